/*
 * Calls the given callback for each event the application delivers whose type IsInput accepts, and
 * lets every event go on untouched. The filter is installed on the application object at
 * construction and removed at destruction.
 */
#include "platform/InputWatch.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform {

InputWatch::InputWatch(std::function<void()> onInput, QObject* parent)
    : QObject(parent)
    , ItsOnInput(std::move(onInput))
{
    // Made before the application object exists, the watch installs nothing and the callback is
    // never called.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
    }
}

InputWatch::~InputWatch()
{
    // Once the application object is gone there is no filter left to remove.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

bool InputWatch::IsInput(int eventType)
{
    switch (eventType) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Show:
    case QEvent::Expose:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
    case QEvent::ApplicationStateChange:
        return true;
    default:
        return false;
    }
}

bool InputWatch::eventFilter(QObject* watched, QEvent* event)
{
    // An empty callback makes the filter do nothing.
    if (ItsOnInput && IsInput(event->type())) {
        ItsOnInput();
    }
    // The base filter returns false, so the event still reaches its target.
    return QObject::eventFilter(watched, event);
}

} // namespace platform
