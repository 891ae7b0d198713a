#pragma once

#include <vector>

struct _XDisplay;

namespace platform {

// Qt's own connection to the X server; none off X11 (the tests' offscreen
// platform), or where Xlib is not linked.
_XDisplay* XDisplay();

// A window property of 32-bit items (longs in Xlib's hands), as the window
// manager sets them; empty when it is not set. Only where Xlib is linked.
std::vector<long> XProperty(
    _XDisplay* display, unsigned long window, const char* name, unsigned long itemType);

} // namespace platform
