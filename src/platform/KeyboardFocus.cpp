#include "platform/KeyboardFocus.h"

#include <QApplication>
#include <QWidget>

#ifdef CORVINEL_HAS_X11
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#endif

namespace platform {

#ifdef CORVINEL_HAS_X11

namespace {

Display* TheDisplay()
{
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->display() : nullptr;
}

} // namespace

bool KeyboardFocus::IsKnown()
{
    return TheDisplay() != nullptr;
}

unsigned long KeyboardFocus::Holder()
{
    Display* display = TheDisplay();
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
    Display* display = TheDisplay();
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
    if (!window) {
        return nullptr;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->internalWinId() == window) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace platform
