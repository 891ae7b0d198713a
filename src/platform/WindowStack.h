#pragma once

#include <QRect>

#include <vector>

namespace platform {

// How the windows on an X screen stand over one another. With no window
// manager nobody restacks them: a window mapped later stands over those
// before it, and the keyboard belongs to the one on top. Off X11 (the
// offscreen platform of the tests) nothing stands over anything.
class WindowStack {
public:
    // A child of the root window, as X stacks them.
    struct Standing {
        unsigned long id = 0;
        QRect area; // with its border
        // Seen on the screen and one that takes the keyboard: mapped, drawn
        // (not input-only) and not override-redirect (menus, tooltips,
        // notification bubbles).
        bool shows = false;
        // Ours, or the frame a manager put around a window of ours.
        bool ours = false;
    };

    // Whether a window of another client's stands over part of this one,
    // in a stacking order given bottom first. A window above that covers
    // none of it (a clock in a corner) hides nothing, and would otherwise
    // keep the keyboard from the program for as long as it stands.
    static bool AnotherStandsOver(const std::vector<Standing>& bottomFirst, unsigned long window);
    // The same for a top-level window of ours, read from the X server.
    static bool AnotherStandsOver(unsigned long window);
};

} // namespace platform
