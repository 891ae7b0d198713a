/*
 * Decides whether a window of another client covers part of one of ours. It reads the root
 * window's children in X's stacking order, bottom first, and judges that list with the overload
 * that takes a list, which works without X. Without X11 nothing ever stands over anything.
 */
#include "platform/WindowStack.h"

#include "platform/KeyboardFocus.h"
#include "platform/XProperty.h"

#include <algorithm>

#ifdef CORVINEL_HAS_X11
#include <X11/Xlib.h>
#endif

namespace platform {

bool WindowStack::AnotherStandsOver(const std::vector<Standing>& bottomFirst, unsigned long window)
{
    // A window missing from the list has nothing over it.
    const auto at = std::find_if(
        bottomFirst.begin(), bottomFirst.end(), [window](const Standing& w) { return w.id == window; });
    if (at == bottomFirst.end()) {
        return false;
    }
    // Only windows after it in the list stand above it. Of those, only one that shows, is not ours
    // and overlaps its area counts.
    return std::any_of(std::next(at), bottomFirst.end(), [&at](const Standing& above) {
        return above.shows && !above.ours && above.area.intersects(at->area);
    });
}

#ifdef CORVINEL_HAS_X11

namespace {

// A window's children, bottom first, and its parent; none when X will not tell.
std::vector<::Window> Children(Display* display, ::Window window, ::Window& parent)
{
    ::Window root = None;
    ::Window* children = nullptr;
    unsigned int count = 0;
    parent = None;
    // When XQueryTree fails the list is empty, so nothing counts as standing over the window.
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
        return {};
    }
    // The ids are copied before Xlib's array is freed.
    std::vector<::Window> found(children, children + count);
    if (children) {
        XFree(children);
    }
    return found;
}

} // namespace

bool WindowStack::AnotherStandsOver(unsigned long window)
{
    Display* display = XDisplay();
    if (!display || !window) {
        return false;
    }
    const ::Window root = DefaultRootWindow(display);
    // The root's child that holds it: itself, or a manager's frame that is
    // still being taken down.
    const ::Window held = XRootChildOf(display, window);
    // A window that cannot be traced to a root child is looked for as itself.
    const ::Window top = held ? held : window;
    ::Window unused = None;
    std::vector<Standing> stack;
    for (::Window child : Children(display, root, unused)) {
        XWindowAttributes attributes {};
        if (!XGetWindowAttributes(display, child, &attributes)) {
            continue; // gone meanwhile
        }
        const int border = attributes.border_width;
        // X's position is the outer corner of the border, so the border counts on both sides: 100
        // wide with a border of 1 gives 102.
        stack.push_back({ child,
            QRect(attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border),
            attributes.map_state == IsViewable && attributes.c_class == InputOutput
                && !attributes.override_redirect,
            child == top || KeyboardFocus::OurWindow(child) != nullptr });
    }
    return AnotherStandsOver(stack, top);
}

#else

bool WindowStack::AnotherStandsOver(unsigned long)
{
    return false;
}

#endif

} // namespace platform
