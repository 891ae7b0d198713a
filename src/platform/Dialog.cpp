#include "platform/Dialog.h"

#include <QApplication>
#include <QCloseEvent>

namespace platform {

Dialog::Dialog(QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr)
    , WindowBase(this)
{
    setModal(true);
    if (QWidget* window = parentWidget()) {
        window->installEventFilter(this);
    }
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
    // Some window managers minimise a dialog alone: its owner, blocked while
    // the dialog is up, would be left on the screen with nothing to answer.
    QWidget* owner = parentWidget();
    if (event->type() == QEvent::WindowStateChange && isMinimized() && owner && !owner->isMinimized()) {
        owner->showMinimized();
    }
    QDialog::changeEvent(event);
}

bool Dialog::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* owner = parentWidget();
    if (watched == owner && isVisible() && !IsClosed()) {
        const bool restored = event->type() == QEvent::WindowStateChange && !owner->isMinimized();
        const bool clicked = event->type() == QEvent::ActivationChange && owner->isActiveWindow();
        if (restored || clicked) {
            BringForward();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Dialog::BringForward()
{
    // A notice or a dialog opened over this one answers first.
    if (QApplication::activeModalWidget() != this) {
        return;
    }
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    raise();
    activateWindow();
}

} // namespace platform
