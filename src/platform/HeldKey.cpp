#include "platform/HeldKey.h"

#include "platform/XProperty.h"

#include <QCoreApplication>
#include <QKeyEvent>

#ifdef CORVINEL_HAS_X11
#include <X11/Xlib.h>
// Xlib's event names would hide Qt's.
#undef KeyPress
#undef KeyRelease
#endif

namespace platform {

namespace {
// The release may go to another program's window; the key is the player's
// again once the server has had it up a while, whether or not the release came here.
constexpr int UpPollMs = 200;
} // namespace

HeldKey::HeldKey(const QKeyEvent& press)
    : QObject(QCoreApplication::instance())
    , ItsKey(press.key())
    , ItsScanCode(press.nativeScanCode())
{
    QCoreApplication::instance()->installEventFilter(this);
    // Only where the server can be asked; elsewhere the release alone ends it.
    if (IsDown().has_value()) {
        startTimer(UpPollMs);
    }
}

void HeldKey::KeepUntilUp(const QKeyEvent& press)
{
    if (QCoreApplication::instance()) {
        new HeldKey(press);
    }
}

bool HeldKey::IsTheKey(const QKeyEvent& event) const
{
    // The key itself, whatever the modifiers let go meanwhile make of its symbol.
    if (ItsScanCode && event.nativeScanCode()) {
        return event.nativeScanCode() == ItsScanCode;
    }
    return event.key() == ItsKey;
}

std::optional<bool> HeldKey::IsDown() const
{
#ifdef CORVINEL_HAS_X11
    // On X the scan code is the server's key code.
    Display* display = XDisplay();
    if (display && ItsScanCode > 0 && ItsScanCode < 256) {
        char keys[32] = {};
        XQueryKeymap(display, keys);
        return (keys[ItsScanCode / 8] >> (ItsScanCode % 8) & 1) != 0;
    }
#endif
    return std::nullopt;
}

QList<quint32> HeldKey::KeysDown()
{
    QList<quint32> down;
#ifdef CORVINEL_HAS_X11
    if (Display* display = XDisplay()) {
        char keys[32] = {};
        XQueryKeymap(display, keys);
        for (quint32 code = 1; code < 256; ++code) {
            if (keys[code / 8] >> (code % 8) & 1) {
                down << code;
            }
        }
    }
#endif
    return down;
}

void HeldKey::LetGo()
{
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
}

bool HeldKey::eventFilter(QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!IsTheKey(*key)) {
        return false;
    }
    // A repeat is a release and a press, and Qt marks the pair as one only
    // when the press has already come: while the server has the key down,
    // an unmarked one is a repeat too.
    const std::optional<bool> down = IsDown();
    const bool repeat = key->isAutoRepeat() || down.value_or(false);
    if (!repeat) {
        LetGo();
        // A fresh press means the release went elsewhere, and the key is the player's again.
        if (type != QEvent::KeyRelease) {
            return false;
        }
    }
    // Accepted, so that no shortcut answers it either; the release that ends the chord is kept too.
    event->accept();
    return true;
}

void HeldKey::timerEvent(QTimerEvent*)
{
    // Up at two looks in a row, so that the events the key sent before it
    // went up have all come and been kept.
    ItsUpLooks = IsDown().value_or(false) ? 0 : ItsUpLooks + 1;
    if (ItsUpLooks >= 2) {
        LetGo();
    }
}

} // namespace platform
