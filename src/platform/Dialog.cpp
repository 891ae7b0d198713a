#include "platform/Dialog.h"

#include <QCloseEvent>

namespace platform {

Dialog::Dialog(QWidget* parent)
    : QDialog(parent)
    , WindowBase(this)
{
    setModal(true);
}

void Dialog::ShowModal()
{
    RunOpen();
    // Shown first, so that it counts as the front window from the start;
    // it is modal already, so the loop below changes nothing of that.
    show();
    NoteInFront();
    exec();
}

void Dialog::done(int result)
{
    HandleClosed();
    QDialog::done(result);
}

void Dialog::closeEvent(QCloseEvent* event)
{
    HandleCloseEvent(event);
    if (event->isAccepted()) {
        QDialog::closeEvent(event);
    }
}

void Dialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        HandleActivation();
    }
    QDialog::changeEvent(event);
}

} // namespace platform
