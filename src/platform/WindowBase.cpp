/*
 * Ties every Qt window of the program to the Application object. Construction registers the window
 * and destruction removes it. Show() runs the open step once, optionally centring the window over
 * the front one; if the application has not opened yet, it only marks the show as pending. Every
 * close goes through Qt's close event into HandleCloseEvent, which asks Event_CancelClose and then
 * HandleClosed runs Event_Close and reports the window as closed; activation is reported as the
 * front window.
 */
#include "platform/WindowBase.h"

#include "platform/Application.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

WindowBase::WindowBase(QWidget* self)
    : ItsWidget(self)
{
    // Qt deletes the widget after an accepted close, so the destructor and WindowGone follow every
    // close.
    ItsWidget->setAttribute(Qt::WA_DeleteOnClose);
    if (Application* app = Application::Instance()) {
        app->WindowCreated(this);
    }
}

WindowBase::~WindowBase()
{
    if (Application* app = Application::Instance()) {
        app->WindowGone(this);
    }
}

void WindowBase::Show()
{
    Application* app = Application::Instance();
    if (app && !app->IsOpened()) {
        // The pending flag records the request for the application's own open step.
        IsShowPending = true;
        return;
    }
    RunOpen();
    ShowNow();
}

void WindowBase::RunOpen()
{
    // Later shows skip both the centring and Event_Open.
    if (IsOpenDone) {
        return;
    }
    IsOpenDone = true;
    if (IsCentredOverFront) {
        CentreOverFront();
    }
    Event_Open();
}

void WindowBase::CentreOverFront()
{
    Application* app = Application::Instance();
    WindowBase* front = app ? app->FrontWindow() : nullptr;
    QRect over;
    if (front && front != this) {
        over = front->Widget()->geometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        over = screen->availableGeometry();
    } else {
        return;
    }
    // Content over content: both frames are the window system's.
    QRect placed(QPoint(0, 0), ItsWidget->size());
    // For example, a 400x300 window over a 1920x1040 area at the origin gets its corner at (760,
    // 370).
    placed.moveCenter(over.center());
    ItsWidget->setGeometry(placed);
}

void WindowBase::ShowNow()
{
    IsShowPending = false;
    // A minimised window asked to show comes back as it was before.
    ItsWidget->setWindowState(ItsWidget->windowState() & ~Qt::WindowMinimized);
    ItsWidget->show();
    ItsWidget->raise();
    ItsWidget->activateWindow();
    NoteInFront();
}

void WindowBase::NoteInFront()
{
    if (Application* app = Application::Instance()) {
        app->WindowActivated(this);
    }
}

bool WindowBase::Close()
{
    return ItsWidget->close();
}

void WindowBase::RedrawNow()
{
    // The marked areas wait for one update request to the window; a repaint
    // of the window itself would paint all of it.
    QCoreApplication::sendPostedEvents(ItsWidget, QEvent::UpdateRequest);
}

void WindowBase::HandleCloseEvent(QCloseEvent* event)
{
    // A close event that arrives after the window has already closed is accepted without asking
    // again.
    if (IsClosedDone) {
        event->accept();
        return;
    }
    Application* app = Application::Instance();
    if (Event_CancelClose(app && app->IsQuitting())) {
        event->ignore();
        return;
    }
    event->accept();
    HandleClosed();
}

void WindowBase::HandleClosed()
{
    // Closing can be reached by more than one path; the flag keeps Event_Close and WindowClosed to
    // a single run.
    if (IsClosedDone) {
        return;
    }
    IsClosedDone = true;
    Event_Close();
    if (Application* app = Application::Instance()) {
        app->WindowClosed(this);
    }
}

void WindowBase::HandleActivation()
{
    Application* app = Application::Instance();
    // Windows that have closed are never reported as the front window.
    if (app && ItsWidget->isActiveWindow() && !IsClosedDone) {
        app->WindowActivated(this);
    }
}

} // namespace platform
