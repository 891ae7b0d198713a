/*
 * Drives Event_Action from two precise QTimers: a repeating one at the period, and a single-shot
 * one that StartAfter arms, which fires once and starts the repeating one.
 */
#include "platform/PlatformTimer.h"

namespace platform {

PlatformTimer::PlatformTimer(QObject* parent)
    : QObject(parent)
{
    ItsTimer.setTimerType(Qt::PreciseTimer);
    ItsTimer.setInterval(ItsPeriod);
    connect(&ItsTimer, &QTimer::timeout, this, [this] { Event_Action(); });
    ItsFirstTimer.setTimerType(Qt::PreciseTimer);
    ItsFirstTimer.setSingleShot(true);
    connect(&ItsFirstTimer, &QTimer::timeout, this, [this] {
        // The repeating timer starts at the first firing, so the period counts from it.
        ItsTimer.start();
        Event_Action();
    });
}

PlatformTimer::~PlatformTimer() = default;

void PlatformTimer::SetPeriod(int milliseconds)
{
    // Zero or negative periods become 1.
    ItsPeriod = milliseconds < 1 ? 1 : milliseconds;
    ItsTimer.setInterval(ItsPeriod);
}

void PlatformTimer::SetMode(Mode mode)
{
    ItsMode = mode;
    // Any SetMode cancels a pending StartAfter.
    ItsFirstTimer.stop();
    if (mode == Mode::Multiple) {
        ItsTimer.start();
    } else {
        ItsTimer.stop();
    }
}

void PlatformTimer::StartAfter(int firstDelay)
{
    ItsMode = Mode::Multiple;
    ItsTimer.stop();
    // A negative delay counts as 0.
    ItsFirstTimer.start(firstDelay < 0 ? 0 : firstDelay);
}

int PlatformTimer::RefFirstDelay() const
{
    // -1 also once the first shot has fired.
    return ItsFirstTimer.isActive() ? ItsFirstTimer.interval() : -1;
}

} // namespace platform
