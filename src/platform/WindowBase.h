#pragma once

#include "platform/MenuTarget.h"

class QCloseEvent;
class QWidget;

namespace platform {

// What every window of the program shares, whatever its Qt class: it is
// known to the application object, which tracks the front window and the
// open windows; its open step runs once, before it is first shown and never
// before the application's own open step; and every way of closing it runs
// the cancel-close and close steps.
class WindowBase : public MenuTarget {
public:
    explicit WindowBase(QWidget* self);
    ~WindowBase() override;

    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    QWidget* Widget() const { return ItsWidget; }

    // Shows the window in front of the others. Before the application has
    // opened, the window waits and is shown by the application's Open.
    void Show();
    bool IsOpened() const { return IsOpenDone; }
    // True from the moment the window has closed, also while Qt has not yet
    // destroyed it: a single-instance accessor then makes a fresh window.
    bool IsClosed() const { return IsClosedDone; }
    // Before it is first shown, the window is placed centred over the window
    // in front at that moment (over the screen when there is none).
    void SetCentredOverFront(bool on) { IsCentredOverFront = on; }
    // Asks the window to close through its close path; false when it refused.
    bool Close();
    // Paints at once what is marked for repainting in the window, and nothing
    // else: a window where nothing changed costs nothing.
    void RedrawNow();

    virtual void Event_Open() { }
    // Told whether the application is quitting; true keeps the window open.
    virtual bool Event_CancelClose(bool appQuitting) { return false; }
    virtual void Event_Close() { }

protected:
    // For the Qt subclasses: their close event and their activation.
    void HandleCloseEvent(QCloseEvent* event);
    void HandleActivation();
    // The window has gone, however it went (idempotent).
    void HandleClosed();
    // The open step, once.
    void RunOpen();
    // The window has just been shown in front of the others, whether or not
    // the window system tells of its activation.
    void NoteInFront();

private:
    friend class Application;
    void ShowNow();
    void CentreOverFront();

    QWidget* ItsWidget;
    bool IsOpenDone = false;
    bool IsShowPending = false;
    bool IsClosedDone = false;
    bool IsCentredOverFront = false;
};

} // namespace platform
