/*
 * Asks the X window manager about itself through the EWMH properties, on the display Qt uses. A
 * manager is counted as running only when its check window names itself. Frame extents are read
 * from the window's property; if that is unset and the manager advertises the request, they are
 * asked for, and the property is polled for a short while. WatchForEnd and IsComingOrGoing let the
 * event loop notice a manager starting or ending. Without X11 every call reports no manager.
 */
#include "platform/WindowManager.h"

#include "platform/XProperty.h"

#include <QWidget>

#ifdef CORVINEL_HAS_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <chrono>
#include <thread>
#include <vector>
#endif

namespace platform {

#ifdef CORVINEL_HAS_X11

namespace {

// A manager answers a request for its frame at once; a wait this long only
// ever comes from one that ignores it.
constexpr auto FrameAnswerWait = std::chrono::milliseconds(200);
// With a 2 ms poll and a 200 ms wait, the property is read at most about a hundred times.
constexpr auto FramePoll = std::chrono::milliseconds(2);

constexpr const char* CheckProperty = "_NET_SUPPORTING_WM_CHECK";

// The manager's check window must name itself too: a stale root property
// left by a manager that has gone would otherwise count.
::Window CheckWindow(Display* display)
{
    const ::Window root = DefaultRootWindow(display);
    const std::vector<long> check = XProperty(display, root, CheckProperty, XA_WINDOW);
    // The property must hold exactly one window id.
    if (check.size() != 1) {
        return None;
    }
    const auto own = static_cast<::Window>(check.front());
    const std::vector<long> again = XProperty(display, own, CheckProperty, XA_WINDOW);
    // The named window must name itself in turn, or there is no manager.
    return again.size() == 1 && static_cast<::Window>(again.front()) == own ? own : None;
}

bool ManagerRuns(Display* display)
{
    return CheckWindow(display) != None;
}

bool ManagerSupports(Display* display, const char* name)
{
    const Atom wanted = XInternAtom(display, name, False);
    for (long atom : XProperty(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM)) {
        if (static_cast<Atom>(atom) == wanted) {
            return true;
        }
    }
    return false;
}

std::optional<QMargins> Extents(Display* display, ::Window window)
{
    const std::vector<long> sides = XProperty(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // The property holds four cardinals as left, right, top, bottom; QMargins takes left, top,
    // right, bottom, hence the indices 0, 2, 1, 3. Anything else, including an unset property,
    // gives none.
    if (sides.size() != 4) {
        return std::nullopt;
    }
    // left, right, top, bottom
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
        static_cast<int>(sides[3]));
}

} // namespace

bool WindowManager::IsRunning()
{
    Display* display = XDisplay();
    return display && ManagerRuns(display);
}

unsigned long WindowManager::OwnWindow()
{
    Display* display = XDisplay();
    return display ? CheckWindow(display) : None;
}

std::optional<QMargins> WindowManager::FrameOf(QWidget* window)
{
    Display* display = XDisplay();
    if (!display || !window || !ManagerRuns(display)) {
        return std::nullopt;
    }
    // winId gives the native window and makes one if it does not exist yet, so the question can be
    // asked before the window is shown.
    const auto id = static_cast<::Window>(window->winId());
    // A manager that has already set the extents is not asked.
    if (std::optional<QMargins> known = Extents(display, id)) {
        return known;
    }
    // Only a manager that lists the request in _NET_SUPPORTED is asked; others would leave the
    // poll to run its full wait.
    if (!ManagerSupports(display, "_NET_REQUEST_FRAME_EXTENTS")) {
        return std::nullopt;
    }
    XEvent request {};
    request.xclient.type = ClientMessage;
    request.xclient.window = id;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    // As EWMH requests are, the message goes to the root window with the redirect and notify
    // masks, for the manager to pick up.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
        &request);
    // The request must leave the buffer before polling, or the manager never sees it.
    XFlush(display);
    const auto until = std::chrono::steady_clock::now() + FrameAnswerWait;
    // The poll blocks the calling thread for up to FrameAnswerWait.
    while (std::chrono::steady_clock::now() < until) {
        if (std::optional<QMargins> answered = Extents(display, id)) {
            return answered;
        }
        std::this_thread::sleep_for(FramePoll);
    }
    return std::nullopt;
}

unsigned long WindowManager::WatchForEnd()
{
    Display* display = XDisplay();
    const ::Window check = display ? CheckWindow(display) : None;
    if (check != None) {
        // Ours is the only mask on a window of the manager's.
        XSelectInput(display, check, StructureNotifyMask);
        XFlush(display);
    }
    return check;
}

bool WindowManager::IsComingOrGoing(const void* xcbEvent, unsigned long watched)
{
    // Asked of every event the program gets: the display only for the few that may tell.
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // The top bit marks events sent by another client; masking it lets those count too.
    switch (event->response_type & ~0x80) {
    case XCB_DESTROY_NOTIFY:
        // A watched id of 0 never matches.
        return watched && static_cast<const xcb_destroy_notify_event_t*>(xcbEvent)->window == watched;
    case XCB_PROPERTY_NOTIFY: {
        Display* display = XDisplay();
        if (!display) {
            return false;
        }
        const auto* change = static_cast<const xcb_property_notify_event_t*>(xcbEvent);
        // The atom is interned once, on the first property event, for the display of that moment.
        static const Atom check = XInternAtom(display, CheckProperty, False);
        return change->window == DefaultRootWindow(display) && change->atom == check;
    }
    default:
        return false;
    }
}

#else

bool WindowManager::IsRunning()
{
    return false;
}

unsigned long WindowManager::OwnWindow()
{
    return 0;
}

std::optional<QMargins> WindowManager::FrameOf(QWidget*)
{
    return std::nullopt;
}

unsigned long WindowManager::WatchForEnd()
{
    return 0;
}

bool WindowManager::IsComingOrGoing(const void*, unsigned long)
{
    return false;
}

#endif

} // namespace platform
