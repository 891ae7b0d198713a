#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace platform {

// What the X window manager tells of itself and of the frames it draws. Off
// X11 (the offscreen platform of the tests) no manager is known.
class WindowManager {
public:
    // Whether a window manager has announced itself on the window's display.
    static bool IsRunning();
    // The window the running manager names itself by, which openbox and
    // xfwm4 give the keys to when no window has them; 0 when none runs.
    static unsigned long OwnWindow();
    // The frame the manager draws, or will draw, around a top-level window:
    // asked of the manager before the window is first shown, so that its
    // size and place can be chosen before anyone sees it. None when no
    // manager answers in a moment.
    static std::optional<QMargins> FrameOf(QWidget* window);
    // Asks X to tell when the running manager ends, by the destruction of
    // the window it names itself by: its id, 0 when none runs.
    static unsigned long WatchForEnd();
    // Whether an X event (xcb's) tells that a manager has come, or gone: its
    // root property changed, or the window watched for its end destroyed.
    static bool IsComingOrGoing(const void* xcbEvent, unsigned long watched);
};

} // namespace platform
