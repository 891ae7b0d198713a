#include "platform/FocusReturn.h"

#include "platform/KeyboardFocus.h"
#include "platform/WindowManager.h"

#include <QApplication>
#include <QEvent>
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
        if (window && window->isTopLevel() && window->modality() != Qt::NonModal) {
            Settle(nullptr);
        } else if (window && window->isTopLevel() && !IsFirstShown) {
            TakeAtFirstShow(window);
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
    // A box already up over it has taken the keyboard.
    if (KeyboardFocus::IsKnown() && !WindowManager::IsRunning() && CanTakeKeyboard(widget)) {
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
    if ((event->response_type & ~0x80) != XCB_FOCUS_IN) {
        return false;
    }
    const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
    QWidget* window = KeyboardFocus::OurWindow(focus->event);
    if (focus->detail != XCB_NOTIFY_DETAIL_POINTER && IsOurs(window) && IsBlocked(window)) {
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
        if (CanTakeKeyboard(next)) {
            Give(next);
            return;
        }
    }
}

} // namespace platform
