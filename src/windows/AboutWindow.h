#pragma once

#include "platform/Dialog.h"

// The about box: a small modal window that any key or mouse press closes.
class AboutWindow : public platform::Dialog {
public:
    AboutWindow();

    // The open box, or a new one.
    static AboutWindow* Instance();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
