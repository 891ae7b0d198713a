#pragma once

#include <string>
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
// The program class a window's WM_CLASS names; empty where it names none.
std::string XClassOf(_XDisplay* display, unsigned long window);
// Whether a window calls itself a dialog.
bool IsXDialog(_XDisplay* display, unsigned long window);
// The client in a root child: the window in it that a manager marked as one
// it manages (its frame may name a program of its own), else the child itself.
unsigned long XClientIn(_XDisplay* display, unsigned long top);
// The root's child that holds a window: itself, or a manager's frame around
// it; 0 when X cannot tell (the window has gone).
unsigned long XRootChildOf(_XDisplay* display, unsigned long window);
// Asks the window manager to activate a window as a pager asks it, for the
// player: no manager's guard against windows taking the keyboard turns that
// down.
void XAskToActivate(_XDisplay* display, unsigned long window);

} // namespace platform
