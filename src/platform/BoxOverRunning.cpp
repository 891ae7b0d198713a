#include "platform/BoxOverRunning.h"

#include "platform/GuestFolder.h"
#include "platform/KeyboardFocus.h"
#include "platform/WindowManager.h"
#include "platform/WindowStack.h"
#include "platform/XProperty.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <unistd.h>

#ifdef CORVINEL_HAS_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/stat.h>
#include <xcb/xcb.h>
#endif

namespace platform {

std::vector<unsigned long> BoxOverRunning::RunningWindows(const std::vector<Shown>& bottomFirst,
    const std::string& programClass, long ownPid, long running, const std::vector<uid_t>& users)
{
    // A process number names a process only on its own machine.
    const auto ofOurProgram = [&](const Shown& window) {
        return !programClass.empty() && window.programClass == programClass && window.onThisMachine
            && window.pid > 0 && window.pid != ownPid;
    };
    std::vector<long> processes;
    if (running > 0) {
        processes.push_back(running);
    } else {
        for (const Shown& window : bottomFirst) {
            if (ofOurProgram(window) && !window.dialog
                && std::find(users.begin(), users.end(), window.user) != users.end()) {
                processes.push_back(window.pid);
            }
        }
    }
    std::vector<unsigned long> found;
    for (const Shown& window : bottomFirst) {
        if (ofOurProgram(window)
            && std::find(processes.begin(), processes.end(), window.pid) != processes.end()) {
            found.push_back(window.id);
        }
    }
    return found;
}

#ifdef CORVINEL_HAS_X11

namespace {

// A root child on the screen, and the client window in it.
struct TopLevel {
    ::Window child = None;
    BoxOverRunning::Shown client;
};

std::string MachineOf(Display* display, ::Window window)
{
    XTextProperty text {};
    if (!XGetWMClientMachine(display, window, &text) || !text.value) {
        return {};
    }
    std::string machine(reinterpret_cast<const char*>(text.value), text.nitems);
    XFree(text.value);
    return machine;
}

// The user a process runs as; none (-1) when it cannot be told.
uid_t UserOf(long pid)
{
    struct stat process { };
    const std::string path = "/proc/" + std::to_string(pid);
    return pid > 0 && stat(path.c_str(), &process) == 0 ? process.st_uid : static_cast<uid_t>(-1);
}

// The windows on the screen that take the keyboard, bottom first.
std::vector<TopLevel> TopLevels(Display* display, const std::string& machine)
{
    ::Window root = None;
    ::Window parent = None;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        return {};
    }
    std::vector<TopLevel> found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes {};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable
            || attributes.c_class != InputOutput) {
            continue;
        }
        TopLevel top { children[i], {} };
        BoxOverRunning::Shown& client = top.client;
        client.id = XClientIn(display, children[i]);
        // A manager's frame may be override-redirect (icewm's are); a
        // program's own such window (a menu, a tooltip) is none to stand over.
        const bool managed = client.id != children[i];
        client.programClass = XClassOf(display, client.id);
        if ((!managed && attributes.override_redirect) || client.programClass.empty()) {
            continue;
        }
        const std::vector<long> pid = XProperty(display, client.id, "_NET_WM_PID", XA_CARDINAL);
        client.pid = pid.size() == 1 ? pid.front() : 0;
        client.onThisMachine = !machine.empty() && MachineOf(display, client.id) == machine;
        client.user = client.onThisMachine ? UserOf(client.pid) : static_cast<uid_t>(-1);
        client.dialog = IsXDialog(display, client.id);
        found.push_back(top);
    }
    if (children) {
        XFree(children);
    }
    return found;
}

// Those whose program keeps this one out.
std::vector<uid_t> RunningUsers()
{
    std::vector<uid_t> users { geteuid() };
    if (Guest().guest) {
        users.push_back(Guest().owner);
    }
    return users;
}

} // namespace

BoxOverRunning::BoxOverRunning(QWidget* box, std::function<pid_t()> running)
    : ItsBox(box)
    , ItsRunningProcess(std::move(running))
{
    Display* display = XDisplay();
    XWindowAttributes attributes {};
    if (!display || !XGetWindowAttributes(display, DefaultRootWindow(display), &attributes)) {
        return;
    }
    // Told of every window that maps or is restacked on the screen, added
    // to what Qt asks of the root window.
    ItsRootMask = attributes.your_event_mask;
    XSelectInput(display, DefaultRootWindow(display), ItsRootMask | SubstructureNotifyMask);
    XFlush(display);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

BoxOverRunning::~BoxOverRunning()
{
    Display* display = XDisplay();
    if (!display) {
        return;
    }
    for (unsigned long id : ItsWatched) {
        XSelectInput(display, id, NoEventMask);
    }
    if (!(ItsRootMask & SubstructureNotifyMask)) {
        XSelectInput(display, DefaultRootWindow(display), ItsRootMask);
    }
    XFlush(display);
}

bool BoxOverRunning::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !ItsBox) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
    case XCB_MAP_NOTIFY: {
        // A window on the screen, the box itself among them.
        const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
        if (KeyboardFocus::IsRoot(map->event) || map->window == ItsBox->internalWinId()) {
            StandOverLater();
        }
        break;
    }
    case XCB_CONFIGURE_NOTIFY:
        if (KeyboardFocus::IsRoot(static_cast<const xcb_configure_notify_event_t*>(message)->event)) {
            StandOverLater();
        }
        break;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        // The keyboard gone from the box, or come to the running program's
        // window: a manager gives it there once another start's box closes.
        // (xcb's focus-out event is the same as its focus-in.)
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        const bool watched = (event->response_type & ~0x80) == XCB_FOCUS_IN
            ? std::find(ItsWatched.begin(), ItsWatched.end(), focus->event) != ItsWatched.end()
            : focus->event == ItsBox->internalWinId();
        if (watched && focus->mode == XCB_NOTIFY_MODE_NORMAL && focus->detail != XCB_NOTIFY_DETAIL_POINTER) {
            StandOverLater();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void BoxOverRunning::StandOver()
{
    IsPending = false;
    Display* display = XDisplay();
    QWidget* box = ItsBox;
    if (!display || !box || !box->isVisible()) {
        return;
    }
    const auto boxId = static_cast<::Window>(box->internalWinId());
    const std::string programClass = XClassOf(display, boxId);
    const std::vector<TopLevel> tops = TopLevels(display, MachineOf(display, boxId));
    std::vector<Shown> shown;
    for (const TopLevel& top : tops) {
        shown.push_back(top.client);
    }
    // Asked again once its windows are all gone: another program may run by now.
    std::vector<unsigned long> running;
    for (int ask = 0; ask < 2 && running.empty(); ++ask) {
        if ((ask == 1 || !ItsProcess) && ItsRunningProcess) {
            ItsProcess = ItsRunningProcess();
        }
        running = RunningWindows(shown, programClass, getpid(), ItsProcess, RunningUsers());
    }
    if (running.empty()) {
        return;
    }
    // Told when one of them takes the keyboard: nothing tells the box else.
    for (unsigned long id : running) {
        if (std::find(ItsWatched.begin(), ItsWatched.end(), id) == ItsWatched.end()) {
            XSelectInput(display, id, FocusChangeMask);
            ItsWatched.push_back(id);
        }
    }
    // Transient for its main window, rather than for a notice of its own
    // that goes sooner.
    unsigned long main = running.front();
    for (const Shown& window : shown) {
        if (!window.dialog && std::find(running.begin(), running.end(), window.id) != running.end()) {
            main = window.id;
            break;
        }
    }
    ItsRunning = main;
    const auto isRunning = [&running](unsigned long id) {
        return std::find(running.begin(), running.end(), id) != running.end();
    };
    const auto boxAt = std::find_if(
        tops.begin(), tops.end(), [boxId](const TopLevel& top) { return top.client.id == boxId; });
    const bool covered = boxAt != tops.end()
        && std::any_of(
            std::next(boxAt), tops.end(), [&](const TopLevel& top) { return isRunning(top.client.id); });
    // A manager may keep a transient below its owner once it stands there
    // (icewm does): the box is raised as the window of its own that it was,
    // and made transient again once it stands above.
    ::Window owner = None;
    const bool hasOwner = XGetTransientForHint(display, boxId, &owner);
    if (hasOwner && !isRunning(owner) && !ItsOwnOwner) {
        ItsOwnOwner = owner;
    }
    const ::Window wanted = covered ? (ItsOwnOwner ? ItsOwnOwner : DefaultRootWindow(display)) : main;
    if (!hasOwner || owner != wanted) {
        XSetTransientForHint(display, boxId, wanted);
    }
    if (covered || isRunning(KeyboardFocus::Holder())) {
        if (WindowManager::IsRunning()) {
            // Some managers give the keyboard to a window they are asked to
            // activate but leave it where it stands.
            XAskToActivate(display, boxId);
            XRaiseWindow(display, boxId);
        } else {
            if (covered) {
                XRaiseWindow(display, boxId);
            }
            // Only on top: another program's window put over it keeps the keyboard.
            if (!WindowStack::AnotherStandsOver(boxId)) {
                KeyboardFocus::Give(boxId);
            }
        }
    }
    XFlush(display);
}

#else

BoxOverRunning::BoxOverRunning(QWidget* box, std::function<pid_t()> running)
    : ItsBox(box)
    , ItsRunningProcess(std::move(running))
{
}

BoxOverRunning::~BoxOverRunning() = default;

bool BoxOverRunning::nativeEventFilter(const QByteArray&, void*, qintptr*)
{
    return false;
}

void BoxOverRunning::StandOver()
{
    IsPending = false;
}

#endif

void BoxOverRunning::StandOverLater()
{
    // Once for a burst of events, when Qt has handled them.
    if (!IsPending) {
        IsPending = true;
        QTimer::singleShot(0, this, [this] { StandOver(); });
    }
}

} // namespace platform
