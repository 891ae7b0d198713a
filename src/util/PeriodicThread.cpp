/*
 * Calls a PeriodicTimer's ExternalTrigger from a precise 1 ms QTimer; Event_Run starts the loop,
 * and StopThread ends it at the next pass.
 */
#include "util/PeriodicThread.h"

#include "platform/Clock.h"
#include "util/PeriodicTimer.h"

namespace {
constexpr double FirstTriggerDelay = 15000; // microseconds
constexpr double TriggerSpacing = 1000;
} // namespace

PeriodicThread::PeriodicThread()
{
    ItsPass.setTimerType(Qt::PreciseTimer);
    ItsPass.setInterval(1);
    connect(&ItsPass, &QTimer::timeout, this, &PeriodicThread::Pass);
}

void PeriodicThread::Event_Run()
{
    if (!ItsOwner) {
        return;
    }
    ItsLastTime = platform::MicrosecondClock();
    ItsNextTime = ItsLastTime + FirstTriggerDelay;
    ItsEndFlag = false;
    ItsPass.start();
}

void PeriodicThread::Pass()
{
    if (ItsEndFlag || !ItsOwner) {
        ItsPass.stop();
        return;
    }
    const double t = platform::MicrosecondClock();
    // Triggers once the due time has strictly passed or the clock reads before the last trigger,
    // then sets the next due time 1000 microseconds later.
    if (ItsNextTime < t || t < ItsLastTime) {
        ItsOwner->ExternalTrigger();
        ItsLastTime = t;
        ItsNextTime = t + TriggerSpacing;
    }
}
