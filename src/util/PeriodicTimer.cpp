#include "util/PeriodicTimer.h"

#include "platform/Clock.h"
#include "util/PeriodicThread.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int WorkerPriority = 10;
constexpr double OverloadIntervals = 5;

// Whole percent of the interval that the handler took, never below 0.
int LoadPercent(double start, double end, int interval)
{
    const double percent = std::floor(std::max((end - start) / 10 / interval, 0.0));
    return static_cast<int>(std::min(percent, double(std::numeric_limits<int>::max())));
}
} // namespace

PeriodicTimer::PeriodicTimer(QObject* parent)
    : PlatformTimer(parent)
{
}

PeriodicTimer::~PeriodicTimer() = default;

void PeriodicTimer::Setup(int period, int interval)
{
    if (ItsStatus == Stopped) {
        ItsPeriod = period;
        ItsInterval = interval;
    }
}

void PeriodicTimer::SetLowLoadMode(bool flag)
{
    if (ItsStatus == Stopped) {
        LowLoadMode = flag;
    }
}

void PeriodicTimer::SetThreadMode(bool flag)
{
    if (ItsStatus != Stopped) {
        return;
    }
    ItsThreadMode = flag;
    if (flag) {
        ItsPeriodicThread = std::make_unique<PeriodicThread>();
        ItsPeriodicThread->SetPriority(WorkerPriority);
        ItsPeriodicThread->SetOwner(this);
    } else {
        ItsPeriodicThread.reset();
    }
}

void PeriodicTimer::TimerStart(int suspendCount)
{
    if (ItsStatus != Stopped) {
        return;
    }
    ItsStatus = Switching;
    HasStarted = true;
    emit PeriodicStart();
    ItsSuspendCounter = suspendCount;
    LastTime = platform::MicrosecondClock();
    ForceSyncFlag = false;
    ActionCounter = 0;
    if (ItsInterval < 1) {
        ItsInterval = 1;
    }
    if (ItsPeriod < 1) {
        ItsPeriod = 1;
    } else if (ItsInterval < ItsPeriod) {
        ItsPeriod = ItsInterval;
    }
    SetPeriod(LowLoadMode ? ItsInterval : ItsPeriod);
    if (ItsThreadMode && ItsPeriodicThread) {
        ItsPeriodicThread->Event_Run();
        ItsStatus = OnThread;
    } else {
        SetMode(Mode::Multiple);
        ItsStatus = OnTimer;
    }
}

void PeriodicTimer::TimerStop()
{
    if (ItsStatus != OnTimer && ItsStatus != OnThread) {
        return;
    }
    const bool onThread = ItsStatus == OnThread;
    ItsStatus = Switching;
    if (onThread && ItsPeriodicThread) {
        ItsPeriodicThread->StopThread();
    } else {
        SetMode(Mode::Off);
    }
    ItsLoadRate = 0;
    ItsLoadStatus = false;
    emit PeriodicStop();
    ItsStatus = Stopped;
}

void PeriodicTimer::TimerResume()
{
    if (ItsStatus != Stopped || !HasStarted) {
        return;
    }
    const double left = LastTime;
    TimerStart(0);
    if (ItsStatus != OnTimer) {
        return;
    }
    const double now = LastTime;
    const double interval = std::max(ItsInterval, 1) * 1000.0;
    // A clock that went back since counts as a whole interval gone by.
    const double passed = left <= now ? now - left : interval;
    // The action due at the last step passed runs once the event that woke
    // the timer is handled, sooner than any later step; the steps before it
    // are dropped, and the ones after it follow the old schedule.
    LastTime = now - std::fmod(passed, interval) - interval;
    StartAfter(0);
}

void PeriodicTimer::TimerSync()
{
    if (ItsStatus > Stopped) {
        ForceSyncFlag = true;
    }
}

void PeriodicTimer::ExternalTrigger()
{
    if (ItsStatus == OnThread) {
        TimingTest();
    }
}

double PeriodicTimer::DueAction(double now)
{
    if (ItsSuspendCounter > 0) {
        ItsSuspendCounter -= 1;
    } else {
        emit PeriodicAction(ItsLoadStatus ? -ItsLoadRate : ItsLoadRate);
    }
    // One reading serves both the load and the overload test.
    const double end = platform::MicrosecondClock();
    ItsLoadRate = LoadPercent(now, end, std::max(ItsInterval, 1));
    return end;
}

void PeriodicTimer::TimingTest()
{
    ForceSyncFlag = false;
    ActionCounter += 1;
    const double now = platform::MicrosecondClock();
    const double interval = ItsInterval * 1000.0;
    if (LastTime < now) {
        const double next = LastTime + interval;
        if (!(next < now)) {
            return;
        }
        const double end = DueAction(now);
        ItsLoadStatus = next + interval * OverloadIntervals < end;
        if (ItsLoadStatus) {
            ForceSyncFlag = true;
        }
        LastTime = ForceSyncFlag ? end : next;
        ActionCounter = 0;
        return;
    }
    // The clock has not moved, or went back: count firings instead.
    if (!(qint64(ItsInterval) < qint64(Period()) * ActionCounter)) {
        return;
    }
    DueAction(now);
    LastTime = ForceSyncFlag ? platform::MicrosecondClock() : now;
    ActionCounter = 0;
}
