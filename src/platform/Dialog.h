#pragma once

#include "platform/WindowBase.h"

#include <QDialog>

namespace platform {

// A modal dialog window (the about box and the other dialogs). Given the
// window it belongs to, it stays with that window: the window manager keeps
// it over its owner and raises them together; minimised, it takes its owner
// along and comes back with it; and the owner brought forward brings it to
// the front, since only it can answer while it is up.
class Dialog : public QDialog, public WindowBase {
public:
    explicit Dialog(QWidget* owner = nullptr);

    // Runs the open step, shows the dialog and returns once it has closed.
    void ShowModal();
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BringForward();
};

} // namespace platform
