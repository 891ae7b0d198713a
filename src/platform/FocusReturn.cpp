#include "platform/FocusReturn.h"

#include "platform/KeyboardFocus.h"
#include "platform/WindowManager.h"
#include "platform/WindowStack.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef CORVINEL_HAS_X11
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {

bool CanTakeKeyboard(const QWidget* window)
{
    return window && window->isVisible() && !window->isMinimized() && !FocusReturn::IsBlocked(window);
}

// With no manager the keyboard belongs to the window on top: one of ours
// that another program's window stands over leaves it there.
bool StandsOnTop(const QWidget* window)
{
    return !WindowStack::AnotherStandsOver(window->internalWinId());
}

bool IsOurs(const QWidget* widget)
{
    return widget && widget->isWindow()
        && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog);
}

QWidget* OwnerOf(const QWidget* window)
{
    return window->parentWidget() ? window->parentWidget()->window() : nullptr;
}

// The window that has the keyboard when it is one of ours; `elsewhere` when
// another program's window has it.
QWidget* KeyboardHolder(bool& elsewhere)
{
    elsewhere = false;
    if (!KeyboardFocus::IsKnown()) {
        return QApplication::activeWindow();
    }
    const unsigned long holder = KeyboardFocus::Holder();
    QWidget* ours = KeyboardFocus::OurWindow(holder);
    elsewhere = holder && !ours;
    return ours;
}

void Give(QWidget* window)
{
    // Qt would ask a manager for it, and one that has gone leaves the
    // properties that say it would answer.
    if (!KeyboardFocus::Give(window->internalWinId())) {
        window->activateWindow();
    }
}

} // namespace

FocusReturn::FocusReturn(std::function<QWidget*()> front)
    : ItsFront(std::move(front))
{
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    ItsManagerCheck = WindowManager::WatchForEnd();
    KeyboardFocus::WatchForReturnToRoot();
    // Qt gives up the window it thought active a moment after the keyboard
    // has left it, maybe after the pointer has brought the keys back.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        if (!now) {
            HearByPointer();
        }
    });
}

bool FocusReturn::IsBlocked(const QWidget* window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* w = window; w && modal; w = w->parentWidget()) {
        if (w == modal) {
            return false;
        }
    }
    return modal != nullptr;
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    // A hide the window system made (a manager's minimise) is the manager's own business.
    if (event->type() == QEvent::Hide && !event->spontaneous()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (IsOurs(widget)) {
            SettleLater(OwnerOf(widget));
        }
    }
    // A modal window on the screen: X has mapped it, so it takes the keyboard
    // at once, before a key typed as it shows can go to the window it blocks.
    if (event->type() == QEvent::Expose) {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && window->isTopLevel() && !IsFirstShown) {
            TakeAtFirstShow(window);
        }
        if (window && window->isTopLevel() && window->modality() != Qt::NonModal) {
            Settle(nullptr);
        }
    }
    return false;
}

void FocusReturn::TakeAtFirstShow(QWindow* window)
{
    // The first window of ours shown takes the keyboard, as a program
    // started on a bare server does. Qt would ask a manager for it, and one
    // that has gone leaves the root properties that say it would answer.
    QWidget* widget = KeyboardFocus::OurWindow(window->winId());
    if (!IsOurs(widget) || !widget->isVisible()) {
        return;
    }
    IsFirstShown = true;
    // A box already up over it has taken the keyboard, one of ours or another program's.
    if (KeyboardFocus::IsKnown() && !WindowManager::IsRunning() && CanTakeKeyboard(widget)
        && StandsOnTop(widget)) {
        Give(widget);
    }
}

bool FocusReturn::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
#ifdef CORVINEL_HAS_X11
    // Something gave the keyboard to a window that a modal one blocks, as a
    // menu closing while the dialog it chose opens once did. Qt only asks for
    // the keyboard back for the modal window, with a time the server may
    // ignore; it is taken back at once, as a manager would give it.
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    // A manager that ends leaves the keyboard nowhere; one that comes is watched for its end.
    if (WindowManager::IsComingOrGoing(message, ItsManagerCheck)) {
        if (const unsigned long check = WindowManager::WatchForEnd()) {
            ItsManagerCheck = check;
        }
        SettleLater(nullptr);
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto type = event->response_type & ~0x80;
    if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT) {
        return false;
    }
    // (xcb's focus-out event is the same as its focus-in.)
    const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
    const bool grab = focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB;
    // The keyboard has fallen back to nowhere: a window that had it has
    // gone, or a manager that ends has let it go as it took its frames
    // down, maybe after the end was told.
    if (type == XCB_FOCUS_IN && !grab && KeyboardFocus::IsRoot(focus->event)) {
        SettleLater(nullptr);
        return false;
    }
    QWidget* window = KeyboardFocus::OurWindow(focus->event);
    if (!IsOurs(window)) {
        return false;
    }
    // X tells so when the keyboard is on the root (PointerRoot) and the
    // pointer enters or leaves the window: the keys follow the pointer.
    // A grab's (a menu's) comings and goings change nothing of that.
    if (focus->detail == XCB_NOTIFY_DETAIL_POINTER) {
        if (!grab) {
            FollowPointer(window, type == XCB_FOCUS_IN);
        }
        return false;
    }
    if (type == XCB_FOCUS_IN && IsBlocked(window)) {
        SettleLater(nullptr);
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

void FocusReturn::SettleLater(QWidget* owner)
{
    // Queued, so that Qt has finished the hide or the show, the modal
    // windows included, before the next window is chosen.
    QTimer::singleShot(0, this, [this, owner = QPointer<QWidget>(owner)] { Settle(owner); });
}

void FocusReturn::Settle(const QPointer<QWidget>& owner) const
{
    if (WindowManager::IsRunning()) {
        return;
    }
    bool elsewhere = false;
    QWidget* holder = KeyboardHolder(elsewhere);
    if (elsewhere || CanTakeKeyboard(holder)) {
        return;
    }
    QWidget* front = ItsFront ? ItsFront() : nullptr;
    for (QWidget* next : { QApplication::activeModalWidget(), owner.data(), front }) {
        if (CanTakeKeyboard(next) && StandsOnTop(next)) {
            Give(next);
            return;
        }
    }
}

void FocusReturn::FollowPointer(QWidget* window, bool in)
{
    if (in) {
        ItsPointerWindow = window;
        HearByPointer();
        return;
    }
    if (ItsPointerWindow != window) {
        return;
    }
    ItsPointerWindow = nullptr;
    if (!QGuiApplication::focusWindow() && QApplication::activeWindow() == window) {
        QApplication::setActiveWindow(nullptr);
    }
}

void FocusReturn::HearByPointer()
{
    // Qt takes no notice of the keys the pointer brings: it holds no window
    // of ours active, and so hears no shortcut. The window under the pointer
    // is made active in Qt's eyes alone, and the keyboard stays where X has
    // it, following the pointer into other programs' windows too. While Qt
    // still holds a window active that the keyboard has left, it waits.
    QWidget* window = ItsPointerWindow;
    if (!window || !window->isVisible() || QGuiApplication::focusWindow()) {
        return;
    }
    if (IsBlocked(window)) {
        // Keys to a window that a modal one blocks are dropped; the keyboard
        // on the root is nobody's, and the modal one takes it.
        SettleLater(nullptr);
        return;
    }
    if (QApplication::activeWindow() != window) {
        QApplication::setActiveWindow(window);
    }
}

} // namespace platform
