#include "platform/FocusReturn.h"

#include "platform/KeyboardFocus.h"
#include "platform/WindowManager.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
    // A modal window on the screen: X has mapped it, so it can take the keyboard now.
    if (event->type() == QEvent::Expose) {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && window->isTopLevel() && window->modality() != Qt::NonModal) {
            SettleLater(nullptr);
        }
    }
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
