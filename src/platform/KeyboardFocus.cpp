#include "platform/KeyboardFocus.h"

#include "platform/XProperty.h"

#include <QWidget>

#ifdef CORVINEL_HAS_X11
#include <X11/Xlib.h>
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
    if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(display)) {
        return 0;
    }
    return focus;
}

bool KeyboardFocus::Give(unsigned long window)
{
    Display* display = XDisplay();
    XWindowAttributes attributes {};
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

#else

bool KeyboardFocus::IsKnown()
{
    return false;
}

unsigned long KeyboardFocus::Holder()
{
    return 0;
}

bool KeyboardFocus::Give(unsigned long)
{
    return false;
}

#endif

QWidget* KeyboardFocus::OurWindow(unsigned long window)
{
    QWidget* widget = window ? QWidget::find(window) : nullptr;
    return widget && widget->isWindow() ? widget : nullptr;
}

} // namespace platform
