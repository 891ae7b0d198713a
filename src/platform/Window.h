#pragma once

#include "platform/WindowBase.h"

#include <QMainWindow>

namespace platform {

class MenuBar;

// A document window (the main window, the help window).
class Window : public QMainWindow, public WindowBase {
public:
    explicit Window(QWidget* parent = nullptr);

    // Shows the shared bar in this window.
    void SetMenuBar(const MenuBar& bar);
    // The size of the content below the menu bar.
    void SetContentSize(int width, int height);
    // An empty content area of one colour and the given size.
    void SetFilledContent(const QColor& colour, int width, int height);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
};

} // namespace platform
