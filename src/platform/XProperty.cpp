/*
 * Small Xlib helpers on the display Qt's X11 connection uses: reading 32-bit properties, a
 * window's class name, whether it is a dialog, asking the manager to activate a window, and
 * walking the window tree. XClientIn searches down from a top-level window, level by level, for
 * the first window with WM_STATE; XRootChildOf climbs parents until the parent is the root. Both
 * stop after DeepestFrame levels. Off X11 only XDisplay exists, and it returns null.
 */
#include "platform/XProperty.h"

#ifdef CORVINEL_HAS_X11
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

namespace {
// Windows nest only a few deep under a manager's frame.
constexpr int DeepestFrame = 8;

bool HasState(Display* display, ::Window window)
{
    const Atom state = XInternAtom(display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // A zero-length read tells only the property's type, which stays None when the window has no
    // WM_STATE.
    XGetWindowProperty(
        display, window, state, 0, 0, False, AnyPropertyType, &type, &format, &count, &after, &data);
    if (data) {
        XFree(data);
    }
    return type != None;
}
} // namespace

Display* XDisplay()
{
    // There is no display before the QGuiApplication exists, or when Qt runs on a platform other
    // than X11.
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
    // Up to 4096 items of the asked type are read. Xlib hands back 32-bit items as longs whatever
    // the size of long, so they can be copied as they are.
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

std::string XClassOf(Display* display, unsigned long window)
{
    XClassHint hint {};
    if (!XGetClassHint(display, window, &hint)) {
        return {};
    }
    // A window without a class hint, or without its class part, gives an empty name.
    std::string name = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

bool IsXDialog(Display* display, unsigned long window)
{
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    for (long type : XProperty(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM)) {
        if (static_cast<Atom>(type) == dialog) {
            return true;
        }
    }
    return false;
}

void XAskToActivate(Display* display, unsigned long window)
{
    constexpr long FromPager = 2; // the request's source
    XEvent request {};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = FromPager;
    // CurrentTime stands in for the request's timestamp.
    request.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
        &request);
}

unsigned long XClientIn(Display* display, unsigned long top)
{
    // The search is breadth first: each level's windows are checked for WM_STATE before any of
    // their children, and the top window is returned when none is found within DeepestFrame
    // levels.
    std::vector<::Window> level { top };
    for (int depth = 0; depth < DeepestFrame && !level.empty(); ++depth) {
        std::vector<::Window> next;
        for (::Window window : level) {
            if (HasState(display, window)) {
                return window;
            }
            ::Window root = None;
            ::Window parent = None;
            ::Window* children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(display, window, &root, &parent, &children, &count)) {
                next.insert(next.end(), children, children + count);
                if (children) {
                    XFree(children);
                }
            }
        }
        level = std::move(next);
    }
    return top;
}

unsigned long XRootChildOf(Display* display, unsigned long window)
{
    const ::Window root = DefaultRootWindow(display);
    // This climbs at most DeepestFrame parents. It gives None when X will not tell, or when the
    // root is not reached within that depth.
    for (int depth = 0; depth < DeepestFrame && window != None; ++depth) {
        ::Window rootReturned = None;
        ::Window parent = None;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &rootReturned, &parent, &children, &count)) {
            return None;
        }
        if (children) {
            XFree(children);
        }
        if (parent == root) {
            return window;
        }
        window = parent;
    }
    return None;
}

} // namespace platform
#endif

#ifndef CORVINEL_HAS_X11
namespace platform {

// Without X11 there is never a display, so every caller takes its no-X path.
_XDisplay* XDisplay()
{
    return nullptr;
}

} // namespace platform
#endif
