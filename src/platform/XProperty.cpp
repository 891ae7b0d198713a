#include "platform/XProperty.h"

#ifdef CORVINEL_HAS_X11
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>

namespace platform {

Display* XDisplay()
{
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->display() : nullptr;
}

std::vector<long> XProperty(Display* display, unsigned long window, const char* name, unsigned long itemType)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    const Atom atom = XInternAtom(display, name, False);
    if (XGetWindowProperty(
            display, window, atom, 0, 4096, False, itemType, &type, &format, &count, &after, &data)
            == Success
        && data && format == 32) {
        const auto* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data) {
        XFree(data);
    }
    return items;
}

} // namespace platform
#endif

#ifndef CORVINEL_HAS_X11
namespace platform {

_XDisplay* XDisplay()
{
    return nullptr;
}

} // namespace platform
#endif
