#pragma once

#include "platform/WindowBase.h"

#include <QDialog>

namespace platform {

// A modal dialog window (the about box and the other dialogs).
class Dialog : public QDialog, public WindowBase {
public:
    explicit Dialog(QWidget* parent = nullptr);

    // Runs the open step, shows the dialog and returns once it has closed.
    void ShowModal();
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
};

} // namespace platform
