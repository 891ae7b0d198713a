#include "platform/FocusReturn.h"

#include "platform/WindowManager.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

bool CanTakeKeyboard(const QWidget* window)
{
    return window && window->isVisible() && !window->isMinimized();
}

} // namespace

FocusReturn::FocusReturn(std::function<QWidget*()> front)
    : ItsFront(std::move(front))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    // A hide the window system made (a manager's minimise) is the manager's own business.
    if (event->type() != QEvent::Hide || event->spontaneous()) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow()
        || (widget->windowType() != Qt::Window && widget->windowType() != Qt::Dialog)) {
        return false;
    }
    QPointer<QWidget> owner = widget->parentWidget() ? widget->parentWidget()->window() : nullptr;
    // Queued, so that Qt has finished the hide, the modal windows included,
    // before the next window is chosen.
    QTimer::singleShot(0, this, [this, owner] { GiveBack(owner); });
    return false;
}

void FocusReturn::GiveBack(const QPointer<QWidget>& owner) const
{
    if (const QWidget* active = QApplication::activeWindow(); active && active->isVisible()) {
        return;
    }
    if (WindowManager::IsRunning()) {
        return;
    }
    QWidget* front = ItsFront ? ItsFront() : nullptr;
    for (QWidget* next : { QApplication::activeModalWidget(), owner.data(), front }) {
        if (CanTakeKeyboard(next)) {
            next->activateWindow();
            return;
        }
    }
}

} // namespace platform
