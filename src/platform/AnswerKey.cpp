#include "platform/AnswerKey.h"

#include "platform/HeldKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

bool IsBox(const QWidget* window)
{
    return window && window->isWindow() && window->isModal();
}

} // namespace

AnswerKey::AnswerKey()
{
    QCoreApplication::instance()->installEventFilter(this);
}

AnswerKey::~AnswerKey()
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

bool AnswerKey::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) {
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* press = static_cast<QKeyEvent*>(event);
        QWidget* window = widget->window();
        if (!IsBox(window)) {
            break;
        }
        ItsPress.reset(static_cast<QKeyEvent*>(press->clone()));
        ItsBox = window;
        // The press is handled once the event loop is back; a later one
        // clears only its own.
        const unsigned count = ++ItsPressCount;
        QTimer::singleShot(0, this, [this, count] {
            if (count == ItsPressCount) {
                ItsPress.reset();
            }
        });
        break;
    }
    case QEvent::Hide:
        if (ItsPress && widget == ItsBox) {
            Keep();
        }
        break;
    case QEvent::Show:
        // Another box opened by the press, as a replace question over the save dialog.
        if (ItsPress && widget != ItsBox && IsBox(widget)) {
            Keep();
        }
        break;
    default:
        break;
    }
    return false;
}

void AnswerKey::Keep()
{
    HeldKey::KeepUntilUp(*ItsPress);
    ItsPress.reset();
}

} // namespace platform
