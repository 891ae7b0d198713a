/*
 * Reads and sets the X server's input focus through the display XDisplay gives, and finds a
 * program's dialogs among the root window's children by their class and IsXDialog. Each call asks
 * the server anew, and nothing is kept between calls. Without a display, or in a build without
 * X11, every query answers 0 or false. OurWindow maps a window id back to one of Qt's top-level
 * widgets.
 */
#include "platform/KeyboardFocus.h"

#include "platform/XProperty.h"

#include <QWidget>

#ifdef CORVINEL_HAS_X11
#include <X11/Xlib.h>

#include <string>
#endif

namespace platform {

#ifdef CORVINEL_HAS_X11

bool KeyboardFocus::IsKnown()
{
    return XDisplay() != nullptr;
}

unsigned long KeyboardFocus::Holder()
{
    Display* display = XDisplay();
    if (!display) {
        return 0;
    }
    ::Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    // PointerRoot means the focus follows the pointer, so no one window holds it. All three of
    // these count as no holder.
    if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(display)) {
        return 0;
    }
    return focus;
}

void KeyboardFocus::WatchForReturnToRoot()
{
    Display* display = XDisplay();
    XWindowAttributes attributes {};
    // XSelectInput replaces this client's mask rather than adding to it, so the mask Qt set is
    // read back first and kept.
    if (!display || !XGetWindowAttributes(display, DefaultRootWindow(display), &attributes)) {
        return;
    }
    // Added to what Qt asks of the root window, which it asks once, at the start.
    XSelectInput(display, DefaultRootWindow(display), attributes.your_event_mask | FocusChangeMask);
    // Flushed so that the request reaches the server now rather than with a later batch.
    XFlush(display);
}

bool KeyboardFocus::IsRoot(unsigned long window)
{
    Display* display = XDisplay();
    return display && window == DefaultRootWindow(display);
}

bool KeyboardFocus::Give(unsigned long window)
{
    Display* display = XDisplay();
    XWindowAttributes attributes {};
    // Setting the focus on a window that is not viewable is a BadMatch error, so only viewable
    // windows are given it.
    if (!display || !window || !XGetWindowAttributes(display, window, &attributes)
        || attributes.map_state != IsViewable) {
        return false;
    }
    // The server's own time: a stamp of the last event the program read may
    // be older than the focus's last change, and would be ignored.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
    return true;
}

unsigned long KeyboardFocus::DialogLike(unsigned long window)
{
    Display* display = XDisplay();
    const std::string program = display && window ? XClassOf(display, window) : std::string();
    ::Window root = None;
    ::Window parent = None;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // An empty class (no display, window 0, or no class found) ends the search at once with 0.
    if (program.empty()
        || !XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        return 0;
    }
    unsigned long found = 0;
    // Bottom first: the frontmost is the last.
    for (unsigned int i = count; i-- > 0 && !found;) {
        XWindowAttributes attributes {};
        const ::Window child = children[i];
        if (XGetWindowAttributes(display, child, &attributes) && attributes.map_state == IsViewable
            && IsXDialog(display, child) && XClassOf(display, child) == program) {
            found = child;
        }
    }
    // children may be left null when the root has none, and the list must be freed with XFree.
    if (children) {
        XFree(children);
    }
    return found;
}

#else

bool KeyboardFocus::IsKnown()
{
    return false;
}

unsigned long KeyboardFocus::Holder()
{
    return 0;
}

void KeyboardFocus::WatchForReturnToRoot()
{
}

bool KeyboardFocus::IsRoot(unsigned long)
{
    return false;
}

bool KeyboardFocus::Give(unsigned long)
{
    return false;
}

unsigned long KeyboardFocus::DialogLike(unsigned long)
{
    return 0;
}

#endif

QWidget* KeyboardFocus::OurWindow(unsigned long window)
{
    // A foreign id or 0 gives nullptr. A child widget with a native id of its own is refused by
    // isWindow.
    QWidget* widget = window ? QWidget::find(window) : nullptr;
    return widget && widget->isWindow() ? widget : nullptr;
}

} // namespace platform
