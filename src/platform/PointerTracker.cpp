/*
 * Keeps one tracker per application, made on first use as the application's child and installed as
 * its event filter, so that every event the application dispatches passes through eventFilter. The
 * filter records the global position from pointer events and marks it unknown when the pointer
 * leaves a window or a modal state changes; Position asks QCursor only while it is unknown.
 */
#include "platform/PointerTracker.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

namespace platform {

namespace {
// A QPointer reads null once the application deletes its child tracker, and Instance then makes a
// new one.
QPointer<PointerTracker> tracker;
}

PointerTracker::PointerTracker(QObject* parent)
    : QObject(parent)
{
}

PointerTracker* PointerTracker::Instance()
{
    if (!tracker) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) {
            return nullptr;
        }
        tracker = new PointerTracker(app);
        app->installEventFilter(tracker);
    }
    return tracker;
}

void PointerTracker::Install()
{
    Instance();
}

QPoint PointerTracker::Position()
{
    PointerTracker* self = Instance();
    if (!self) {
        return QCursor::pos();
    }
    if (!self->IsPositionKnown) {
        self->ItsPosition = QCursor::pos();
        self->IsPositionKnown = true;
    }
    return self->ItsPosition;
}

bool PointerTracker::IsKnown()
{
    return tracker && tracker->IsPositionKnown;
}

bool PointerTracker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Enter:
    case QEvent::Wheel:
        // The cast skips any of these events that does not arrive as a single-point event.
        if (const auto* point = dynamic_cast<const QSinglePointEvent*>(event)) {
            ItsPosition = point->globalPosition().toPoint();
            IsPositionKnown = true;
        }
        break;
    case QEvent::Leave:
        // Between the program's own widgets the next enter tells; out of a
        // window the pointer moves on where no event follows it.
        if (watched->isWindowType()) {
            IsPositionKnown = false;
        }
        break;
    // While a modal dialog holds events back, the last position can go stale.
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        IsPositionKnown = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
