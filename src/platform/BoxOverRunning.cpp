#include "platform/BoxOverRunning.h"

#include "platform/GuestFolder.h"
#include "platform/KeyboardFocus.h"
#include "platform/WindowManager.h"
#include "platform/WindowStack.h"
#include "platform/XProperty.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <thread>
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

namespace {

using Shown = BoxOverRunning::Shown;

// A refused start shows its box alone.
bool IsWaitingBox(
    const std::vector<Shown>& bottomFirst, const Shown& window, const std::string& programClass, long running)
{
    const auto ofOurProgram = [&programClass](const Shown& other) {
        return !programClass.empty() && other.programClass == programClass && other.onThisMachine;
    };
    return ofOurProgram(window) && window.dialog && window.pid > 0 && window.pid != running
        && std::none_of(bottomFirst.begin(), bottomFirst.end(), [&](const Shown& other) {
               return ofOurProgram(other) && other.pid == window.pid && !other.dialog;
           });
}

// A window of the program that runs, its notices as well as its main window.
bool IsRunnings(const Shown& window, const std::string& programClass, long running)
{
    return running > 0 && !programClass.empty() && window.programClass == programClass && window.onThisMachine
        && window.pid == running;
}

std::vector<Shown>::const_iterator Find(const std::vector<Shown>& bottomFirst, unsigned long id)
{
    return std::find_if(
        bottomFirst.begin(), bottomFirst.end(), [id](const Shown& window) { return window.id == id; });
}

bool IsWaitingBoxId(
    const std::vector<Shown>& bottomFirst, unsigned long id, const std::string& programClass, long running)
{
    const auto at = Find(bottomFirst, id);
    return at != bottomFirst.end() && IsWaitingBox(bottomFirst, *at, programClass, running);
}

} // namespace

unsigned long BoxOverRunning::KeysBelong(const std::vector<Shown>& bottomFirst,
    const std::string& programClass, long running, unsigned long leaving, const QRect& area)
{
    for (auto at = bottomFirst.rbegin(); at != bottomFirst.rend(); ++at) {
        if (at->id == leaving) {
            continue;
        }
        if (IsWaitingBox(bottomFirst, *at, programClass, running)
            || (at->takesKeys && at->area.intersects(area))) {
            return at->id;
        }
    }
    return 0;
}

bool BoxOverRunning::MovesKeys(const std::vector<Shown>& bottomFirst, const std::string& programClass,
    long running, unsigned long holder, unsigned long target, bool hadKeys)
{
    if (!holder) {
        return true;
    }
    const auto from = Find(bottomFirst, holder);
    const auto to = Find(bottomFirst, target);
    if (from == bottomFirst.end() || to == bottomFirst.end() || from >= to) {
        return false;
    }
    return !hadKeys || IsWaitingBox(bottomFirst, *from, programClass, running)
        || IsRunnings(*from, programClass, running);
}

unsigned long BoxOverRunning::KeysHandedTo(const std::vector<Shown>& bottomFirst,
    const std::string& programClass, long running, unsigned long leaving, unsigned long before,
    const QRect& area)
{
    for (auto at = bottomFirst.rbegin(); at != bottomFirst.rend(); ++at) {
        if (at->id != leaving && IsWaitingBox(bottomFirst, *at, programClass, running)) {
            return at->id;
        }
    }
    if (before && before != leaving && Find(bottomFirst, before) != bottomFirst.end()) {
        return before;
    }
    return KeysBelong(bottomFirst, programClass, running, leaving, area);
}

bool BoxOverRunning::OverMain(
    const std::vector<Shown>& bottomFirst, unsigned long main, const std::string& programClass)
{
    const auto at = Find(bottomFirst, main);
    return at != bottomFirst.end() && std::none_of(std::next(at), bottomFirst.end(), [&](const Shown& above) {
        return above.takesKeys && above.programClass != programClass && above.area.intersects(at->area);
    });
}

#ifdef CORVINEL_HAS_X11

namespace {

// A refused start's box is gone a moment after X has taken it down: the
// manager may still give the keys somewhere once it has let go of it.
constexpr int KeysPollMs = 20;
// Resting this long, the keys are where the manager leaves them.
constexpr int KeysRestMs = 100;
// A manager that never lets go of the box is not waited for longer: the
// start ends within a second of its answer.
constexpr int KeysLongestMs = 700;
// Where a box tells which window had the keys before the boxes came, so
// that a box that comes after it, and is answered last, knows it too.
constexpr char KeysBeforeProperty[] = "_CORVINEL_KEYS_BEFORE";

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

// A panel or the desktop may stand over a window, and takes no keys from it.
bool TakesKeys(Display* display, ::Window window)
{
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    const Atom desktop = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
    for (long type : XProperty(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM)) {
        if (static_cast<Atom>(type) == dock || static_cast<Atom>(type) == desktop) {
            return false;
        }
    }
    return true;
}

// The window on the screen with the keys, as listed: 0 when they are on
// none, the manager's own window among them; a window not listed (a menu)
// as itself.
unsigned long KeysHolder(Display* display, const std::vector<TopLevel>& tops)
{
    const unsigned long holder = KeyboardFocus::Holder();
    if (holder && holder == WindowManager::OwnWindow()) {
        return 0;
    }
    const ::Window child = holder ? XRootChildOf(display, holder) : None;
    for (const TopLevel& top : tops) {
        if (top.child == child) {
            return top.client.id;
        }
    }
    return holder;
}

// The keys go to a window: asked of the manager where one runs. With none,
// a box that gets them stands on top; another window stays where the
// player put it.
void HandKeys(Display* display, ::Window window, bool box)
{
    if (WindowManager::IsRunning()) {
        // Some managers give the keyboard to a window they are asked to
        // activate but leave it where it stands.
        XAskToActivate(display, window);
        XRaiseWindow(display, window);
        XFlush(display);
    } else {
        if (box) {
            XRaiseWindow(display, window);
        }
        KeyboardFocus::Give(window);
    }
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
        XWindowAttributes clientAttributes {};
        if ((!managed && attributes.override_redirect)
            || (managed
                && (!XGetWindowAttributes(display, client.id, &clientAttributes)
                    || clientAttributes.map_state != IsViewable))) {
            continue; // a frame whose client has gone is let go of in a moment
        }
        const int border = attributes.border_width;
        client.area = QRect(
            attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border);
        client.takesKeys = TakesKeys(display, client.id);
        client.programClass = XClassOf(display, client.id);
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

// What a box's choice rests on: the windows on the screen in their order,
// and the window with the keys.
struct Scene {
    std::vector<::Window> stack;
    unsigned long keys = 0;
    bool operator==(const Scene&) const = default;
};

Scene SceneNow(Display* display)
{
    Scene scene;
    ::Window root = None;
    ::Window parent = None;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) && children) {
        scene.stack.assign(children, children + count);
        XFree(children);
    }
    scene.keys = KeyboardFocus::Holder();
    return scene;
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

BoxOverRunning::BoxOverRunning(QWidget* box, std::function<pid_t()> running, unsigned long before)
    : ItsBox(box)
    , ItsRunningProcess(std::move(running))
{
    Display* display = XDisplay();
    XWindowAttributes attributes {};
    if (!display || !XGetWindowAttributes(display, DefaultRootWindow(display), &attributes)) {
        return;
    }
    // Known still once the box and its window have gone.
    ItsBoxId = box->winId();
    ItsFrame = ItsBoxId;
    ItsProgramClass = XClassOf(display, ItsBoxId);
    ItsMachine = MachineOf(display, ItsBoxId);
    // Another start's box that had the keys tells where they were before it.
    const ::Window beforeTop = before ? XRootChildOf(display, before) : None;
    const ::Window beforeClient = beforeTop ? XClientIn(display, beforeTop) : None;
    const std::vector<long> told = beforeClient && XClassOf(display, beforeClient) == ItsProgramClass
        ? XProperty(display, beforeClient, KeysBeforeProperty, XA_WINDOW)
        : std::vector<long>();
    ItsBefore = told.size() == 1 ? static_cast<unsigned long>(told.front()) : beforeClient;
    const long published = static_cast<long>(ItsBefore);
    XChangeProperty(display, ItsBoxId, XInternAtom(display, KeysBeforeProperty, False), XA_WINDOW, 32,
        PropModeReplace, reinterpret_cast<const unsigned char*>(&published), 1);
    // Told of every window that maps, goes or is restacked on the screen,
    // and of the keyboard falling back to the root, added to what Qt asks
    // of the root window.
    ItsRootMask = attributes.your_event_mask;
    XSelectInput(display, DefaultRootWindow(display), ItsRootMask | SubstructureNotifyMask | FocusChangeMask);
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
    XSelectInput(display, DefaultRootWindow(display), ItsRootMask);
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
    case XCB_UNMAP_NOTIFY:
        // Another start's box gone: this one may be the top one now.
        if (KeyboardFocus::IsRoot(static_cast<const xcb_unmap_notify_event_t*>(message)->event)) {
            StandOverLater();
        }
        break;
    case XCB_CONFIGURE_NOTIFY:
        if (KeyboardFocus::IsRoot(static_cast<const xcb_configure_notify_event_t*>(message)->event)) {
            StandOverLater();
        }
        break;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        // The keyboard gone from the box, or come to any window on the
        // screen or back to the root: a manager, or X with none, gives it
        // somewhere once another start's box closes, maybe to a window
        // that the boxes cover. (xcb's focus-out event is the same as its
        // focus-in.)
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        if ((event->response_type & ~0x80) == XCB_FOCUS_IN && focus->event == ItsBox->internalWinId()
            && focus->detail != XCB_NOTIFY_DETAIL_POINTER) {
            HadKeys = true;
        }
        const bool watched = (event->response_type & ~0x80) == XCB_FOCUS_IN
            ? KeyboardFocus::IsRoot(focus->event)
                || std::find(ItsWatched.begin(), ItsWatched.end(), focus->event) != ItsWatched.end()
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

void BoxOverRunning::Watch(const std::vector<unsigned long>& rootChildren)
{
    // X tells the root nothing when the keyboard goes from one window on
    // the screen to another.
    Display* display = XDisplay();
    for (unsigned long child : rootChildren) {
        // Qt's own mask on a window of ours is not to be replaced.
        if (KeyboardFocus::OurWindow(child)
            || std::find(ItsWatched.begin(), ItsWatched.end(), child) != ItsWatched.end()) {
            continue;
        }
        XSelectInput(display, child, FocusChangeMask);
        ItsWatched.push_back(child);
    }
}

long BoxOverRunning::RunningProcess(const std::vector<Shown>& shown) const
{
    if (ItsProcess > 0) {
        return ItsProcess;
    }
    const auto main = Find(shown, ItsRunning);
    return main != shown.end() ? main->pid : 0;
}

void BoxOverRunning::StandOver()
{
    IsPending = false;
    Display* display = XDisplay();
    QWidget* box = ItsBox;
    if (!display || !box || !box->isVisible()) {
        return;
    }
    const auto boxId = static_cast<::Window>(ItsBoxId);
    const std::string& programClass = ItsProgramClass;
    const Scene seen = SceneNow(display);
    const std::vector<TopLevel> tops = TopLevels(display, ItsMachine);
    ItsArea = box->frameGeometry();
    if (const ::Window frame = XRootChildOf(display, boxId)) {
        ItsFrame = frame;
    }
    std::vector<Shown> shown;
    std::vector<unsigned long> rootChildren;
    for (const TopLevel& top : tops) {
        shown.push_back(top.client);
        rootChildren.push_back(top.child);
    }
    Watch(rootChildren);
    // Asked again once its windows are all gone: another program may run by now.
    std::vector<unsigned long> running;
    for (int ask = 0; ask < 2 && running.empty(); ++ask) {
        if ((ask == 1 || !ItsProcess) && ItsRunningProcess) {
            ItsProcess = ItsRunningProcess();
        }
        running = RunningWindows(shown, programClass, getpid(), ItsProcess, RunningUsers());
    }
    const unsigned long holder = KeysHolder(display, tops);
    // Reading the screen takes a while, with other starts' boxes reading
    // and changing it too: a box that chose from a stack since changed,
    // with the keys where they are now, handed them round the boxes in a
    // ring. It chooses again once the screen stands still.
    if (SceneNow(display) != seen) {
        StandOverLater();
        return;
    }
    if (!running.empty() && RaiseOverRunning(display, shown, running)) {
        XFlush(display);
        return; // heard again once restacked
    }
    // Every waiting box hands the keys to the top one: all read the same
    // stack, and the one that has them may be hidden under another.
    const long runningProcess = RunningProcess(shown);
    if (IsWaitingBoxId(shown, holder, programClass, runningProcess)) {
        HadKeys = true;
    }
    const unsigned long target = KeysBelong(shown, programClass, runningProcess, 0, ItsArea);
    if (IsWaitingBoxId(shown, target, programClass, runningProcess)
        && MovesKeys(shown, programClass, runningProcess, holder, target, HadKeys)) {
        // With no manager, only on top: another program's window put over
        // it keeps the keyboard.
        if (WindowManager::IsRunning() || target != boxId || !WindowStack::AnotherStandsOver(boxId)) {
            HandKeys(display, target, true);
        }
    }
    XFlush(display);
}

bool BoxOverRunning::RaiseOverRunning(
    Display* display, const std::vector<Shown>& shown, const std::vector<unsigned long>& running)
{
    const auto boxId = static_cast<::Window>(ItsBoxId);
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
    const auto boxAt = Find(shown, boxId);
    const bool covered = boxAt != shown.end()
        && std::any_of(
            std::next(boxAt), shown.end(), [&](const Shown& above) { return isRunning(above.id); });
    // A manager may keep a transient below its owner once it stands there
    // (icewm does): the box is raised as the window of its own that it was,
    // and made transient again once it stands above.
    ::Window owner = None;
    const bool hasOwner = XGetTransientForHint(display, boxId, &owner);
    if (hasOwner && !isRunning(owner) && !ItsOwnOwner) {
        ItsOwnOwner = owner;
    }
    const ::Window own = ItsOwnOwner ? ItsOwnOwner : DefaultRootWindow(display);
    const ::Window wanted = covered || !OverMain(shown, main, ItsProgramClass) ? own : main;
    if (!hasOwner || owner != wanted) {
        XSetTransientForHint(display, boxId, wanted);
    }
    if (!covered) {
        return false;
    }
    if (WindowManager::IsRunning()) {
        HandKeys(display, boxId, true);
        return true;
    }
    XRaiseWindow(display, boxId);
    // Only on top: another program's window put over it keeps the keyboard.
    if (!WindowStack::AnotherStandsOver(boxId)) {
        KeyboardFocus::Give(boxId);
    }
    return true;
}

void BoxOverRunning::PassKeysOn()
{
    Display* display = XDisplay();
    if (!display || !ItsBoxId) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer still;
    still.start();
    unsigned long last = 0;
    // Asked once for each place the keys go wrong.
    bool asked = false;
    unsigned long askedFrom = 0;
    while (clock.elapsed() < KeysLongestMs) {
        const Scene seen = SceneNow(display);
        const std::vector<TopLevel> tops = TopLevels(display, ItsMachine);
        std::vector<Shown> shown;
        for (const TopLevel& top : tops) {
            shown.push_back(top.client);
        }
        const long running = RunningProcess(shown);
        unsigned long target = KeysHandedTo(shown, ItsProgramClass, running, ItsBoxId, ItsBefore, ItsArea);
        if (!target && !WindowManager::IsRunning()) {
            target = ItsRunning;
        }
        const unsigned long holder = KeysHolder(display, tops);
        // As the waiting boxes, only from a screen that stood still.
        if (SceneNow(display) != seen) {
            std::this_thread::sleep_for(std::chrono::milliseconds(KeysPollMs));
            continue;
        }
        if (holder != last) {
            last = holder;
            still.restart();
        }
        // From any window: the manager or X put them there as the box went.
        const bool moves = target && holder != target;
        if (!moves) {
            asked = false;
        } else if (!asked || askedFrom != holder) {
            HandKeys(display, target, IsWaitingBoxId(shown, target, ItsProgramClass, running));
            asked = true;
            askedFrom = holder;
        }
        // Until the manager has let go of the box, it may still give the
        // keys somewhere as it does.
        XWindowAttributes frame {};
        const bool letGo = !XGetWindowAttributes(display, ItsFrame, &frame) || frame.map_state != IsViewable;
        if (!moves && letGo && still.elapsed() >= KeysRestMs) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(KeysPollMs));
    }
}

#else

BoxOverRunning::BoxOverRunning(QWidget* box, std::function<pid_t()> running, unsigned long)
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

void BoxOverRunning::PassKeysOn()
{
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
