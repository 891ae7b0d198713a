#include "platform/AnswerKey.h"

#include "platform/HeldKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

// How often the keys already down when a box got the keyboard are looked at.
constexpr int UpPollMs = 50;

bool IsBox(const QWidget* window)
{
    return window && window->isWindow() && window->isModal();
}

// The keys that answer a box without typing into it.
bool Answers(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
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
    case QEvent::WindowActivate:
        if (IsBox(widget)) {
            ItsActiveBox = widget;
            ItsKeysDownBefore = HeldKey::KeysDown();
            if (!ItsKeysDownBefore.isEmpty() && !ItsUpWatch) {
                ItsUpWatch = startTimer(UpPollMs);
            }
        }
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* press = static_cast<QKeyEvent*>(event);
        QWidget* window = widget->window();

        if (!IsBox(window)) {
            break;
        }
        if (window == ItsActiveBox && Answers(*press)
            && ItsKeysDownBefore.removeAll(press->nativeScanCode()) > 0) {
            // Held since before this box had the keyboard: no answer to it.
            HeldKey::KeepUntilUp(*press);
            event->accept();
            return true;
        }
        if (event->type() != QEvent::KeyPress) {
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

void AnswerKey::timerEvent(QTimerEvent*)
{
    // Only the server tells a key let go: a repeat is a release and a
    // press, and the release may go to another program's window.
    const QList<quint32> down = HeldKey::KeysDown();
    ItsKeysDownBefore.removeIf([&down](quint32 code) { return !down.contains(code); });
    if (ItsKeysDownBefore.isEmpty()) {
        killTimer(ItsUpWatch);
        ItsUpWatch = 0;
    }
}

void AnswerKey::Keep()
{
    HeldKey::KeepUntilUp(*ItsPress);
    ItsPress.reset();
}

} // namespace platform
