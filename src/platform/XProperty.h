#pragma once

#include <vector>

struct _XDisplay;

namespace platform {

// A window property of 32-bit items (longs in Xlib's hands), as the window
// manager sets them; empty when it is not set. Only where Xlib is linked.
std::vector<long> XProperty(
    _XDisplay* display, unsigned long window, const char* name, unsigned long itemType);

} // namespace platform
