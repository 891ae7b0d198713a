#pragma once

class QWidget;

namespace platform {

// The X keyboard focus, read and set by the program itself. With no window
// manager nobody else moves it, and a manager that has gone may leave root
// properties behind that make Qt ask it for the keyboard all the same. Off
// X11 (the offscreen platform of the tests) nothing is known of it.
class KeyboardFocus {
public:
    // Whether there is an X server to ask.
    static bool IsKnown();
    // The window with the keyboard; 0 when it is on the root window or on none.
    static unsigned long Holder();
    // Our top-level window of that id, if it is one of ours.
    static QWidget* OurWindow(unsigned long window);
    // Asks X to tell the program, by focus events on the root window, each
    // time the keyboard falls back to it or to nowhere.
    static void WatchForReturnToRoot();
    // Whether the window is the screen's root window.
    static bool IsRoot(unsigned long window);
    // Gives the keyboard to a window on the screen at once; false when it is not viewable.
    static bool Give(unsigned long window);
    // The frontmost dialog on the screen of the program this window belongs
    // to, whichever of its processes shows it; 0 when none.
    static unsigned long DialogLike(unsigned long window);
};

} // namespace platform
