/*
 * Tests the periodic timer's schedule against a fake clock. The fixture installs Now as the clock,
 * calls Fire by hand at chosen times, and records each PeriodicAction with its time in ms, its
 * load and its firing number. A handler can move the clock on to stand for its own cost, call
 * TimerSync, or stop the timer. This lets overruns, catch-up, suspension, resume and the fall back
 * to counting firings (when the clock stalls or goes back) be traced step by step. The last test
 * drives the same timer from the worker thread's Pass, one pass at a time.
 */
#include "util/PeriodicTimer.h"
#include "platform/Clock.h"
#include "util/PeriodicThread.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One recorded action. Equality ignores firing, so expected lists give only time and load, and
// tests that care read firing directly.
struct Action {
    double at; // ms after the start, as the clock read when raised
    int load;
    int firing = 0; // 1-based firing number
    bool operator==(const Action& other) const { return at == other.at && load == other.load; }
};

std::ostream& operator<<(std::ostream& out, const Action& a)
{
    return out << "{" << a.at << " ms, load " << a.load << ", firing " << a.firing << "}";
}

// Drives the heartbeat by hand: the clock is a variable, each firing is called
// directly, and each handler may take time by moving the clock on.
class PeriodicTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake clock reads in microseconds, so times in ms are multiplied or divided by 1000
        // around it.
        platform::SetClockForTest([this] { return Now; });
        QObject::connect(&Timer, &PeriodicTimer::PeriodicAction, [this](int load) {
            Actions.push_back({ (Now - Origin) / 1000, load, Firings });
            const size_t index = Actions.size() - 1;
            // Costs[i] is added to the clock before the handler returns, so the timer sees handler
            // i end that many ms later; a negative cost moves the clock back.
            if (index < Costs.size()) {
                Now += Costs[index] * 1000;
            }
            if (index == 0 && SyncInFirstHandler) {
                Timer.TimerSync();
            }
            // A StopAfter of 0 never matches, since the vector holds at least one action by this
            // point.
            if (Actions.size() == StopAfter) {
                Timer.TimerStop();
            }
        });
    }
    // Clears the fake clock installed in SetUp.
    void TearDown() override { platform::SetClockForTest({}); }

    void Start(int suspend = 0)
    {
        // Period 10 ms, interval 50 ms. An action is due every 50 ms and is raised by the first
        // firing strictly after its due time: due at 50, raised at 60.
        Timer.Setup(10, 50);
        Timer.TimerStart(suspend);
    }
    void FireAt(double ms)
    {
        Now = Origin + ms * 1000;
        ++Firings;
        Timer.Fire();
    }

    // 5e9 µs keeps the clock positive even at the earliest time used, -1000 ms, which reads
    // 4.999e9.
    const double Origin = 5e9;
    double Now = Origin;
    int Firings = 0;
    std::vector<double> Costs; // ms each handler takes, by action
    bool SyncInFirstHandler = false;
    size_t StopAfter = 0; // the handler of this action (counted from 1) stops the timer
    std::vector<Action> Actions;
    PeriodicTimer Timer;
};

std::vector<double> Every10(double from, double to)
{
    std::vector<double> times;
    for (double t = from; t <= to; t += 10) {
        times.push_back(t);
    }
    return times;
}

std::vector<double> Join(std::initializer_list<std::vector<double>> parts)
{
    std::vector<double> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST_F(PeriodicTimerTest, ScheduleCatchesUpAndRestartsAfterAnOverrun)
{
    // Load is the last handler's time as a truncated percentage of the 50 ms interval: 20 ms gives
    // 40 and 37.499 ms gives 74. An end more than five intervals after the due time is an overrun.
    // A 300 ms handler at 60 ends at 360, 310 ms after due 50, so the schedule restarts there, the
    // next action waits for 411, and it reports -600. A 240 ms handler ends exactly 250 ms late,
    // so catching up goes on at 301 and 311.
    struct Case {
        const char* what;
        int suspend;
        std::vector<double> costs;
        bool sync;
        std::vector<double> firings;
        std::vector<Action> expected;
    } cases[] = {
        { "first action strictly after one interval", 0, {}, false, Every10(10, 70), { { 60, 0 } } },
        { "late actions caught up one per firing", 0, {}, false,
            Join({ Every10(10, 50), { 53, 173, 183, 193, 203 }, Every10(213, 253) }),
            { { 53, 0 }, { 173, 0 }, { 183, 0 }, { 203, 0 }, { 253, 0 } } },
        { "overrun restarts from its end and reports the negated load", 0, { 300 }, false,
            Join({ { 60 }, Every10(370, 410), { 411 }, Every10(420, 460), { 461 } }),
            { { 60, 0 }, { 411, -600 }, { 461, 0 } } },
        { "an end exactly five intervals after its due time is no overrun", 0, { 240 }, false,
            { 60, 301, 311 }, { { 60, 0 }, { 301, 480 }, { 311, 0 } } },
        { "load is the previous handler's share of the interval", 0, { 20, 37.499 }, false, { 60, 110, 160 },
            { { 60, 0 }, { 110, 40 }, { 160, 74 } } },
        { "suspended actions still advance the schedule", 2, {}, false, Every10(10, 170), { { 160, 0 } } },
        { "a sync from the handler counts from its end", 0, { 10 }, true, Join({ { 60 }, Every10(80, 130) }),
            { { 60, 0 }, { 130, 20 } } },
        { "an overrun's sign lasts through an action counted by firings", 0, { 300, 10 }, false,
            { 60, -1000, -1000, -1000, -1000, -1000, -1000, -945, -895 },
            { { 60, 0 }, { -1000, -600 }, { -945, -20 }, { -895, 0 } } },
    };
    // State is reset per case. The first TimerStop comes before any start and, as a later test
    // shows, is then ignored.
    for (const Case& c : cases) {
        Timer.TimerStop();
        Actions.clear();
        Firings = 0;
        Now = Origin;
        Costs = c.costs;
        SyncInFirstHandler = c.sync;
        // With suspend 2, the actions due at 50 and 100 are dropped but keep their place, so the
        // first one raised comes at 160. A sync in a handler ending at 70 moves the next due time
        // to 120, which 130 then passes.
        Start(c.suspend);
        // In the last case the clock falls to -1000 ms. The sixth firing after the action raises
        // one by count, and it still reports -600; its 10 ms handler then shows as -20 at -945.
        for (double t : c.firings) {
            FireAt(t);
        }
        EXPECT_EQ(Actions, c.expected) << c.what;
    }
}

TEST_F(PeriodicTimerTest, StoppedOrBackwardClockFallsBackToCountingFirings)
{
    Start();
    for (int i = 0; i < 12; ++i) {
        FireAt(0);
    }
    ASSERT_EQ(Actions.size(), 2u) << "a clock that never moves: every sixth firing (10 x 6 > 50)";
    EXPECT_EQ(Actions[0].firing, 6);
    EXPECT_EQ(Actions[1].firing, 12);

    Timer.TimerStop();
    Actions.clear();
    Firings = 0;
    Now = Origin;
    Start();
    // After the action at 60, the firings at 70 and 80 plus four with the clock back near -900
    // make six, which raises one at -880. From there the clock counts again and -820 raises the
    // next.
    for (double t : Join({ Every10(10, 80), Every10(-910, -820) })) {
        FireAt(t);
    }
    const std::vector<Action> expected { { 60, 0 }, { -880, 0 }, { -820, 0 } };
    EXPECT_EQ(Actions, expected) << "the sixth firing after the last action, then the clock again";
}

TEST_F(PeriodicTimerTest, ClockGoingBackDuringTheHandlerGivesNoNegativeLoad)
{
    // The first handler ends 1000 ms before it began. The action raised by count on the sixth
    // firing must then report 0, not a negative share.
    Costs = { -1000, 0 };
    Start();
    FireAt(60);
    for (int i = 0; i < 6; ++i) {
        FireAt(-940);
    }
    ASSERT_EQ(Actions.size(), 2u);
    EXPECT_EQ(Actions[1].load, 0);
}

TEST_F(PeriodicTimerTest, StopFromTheHandlerKeepsThatActionsLoadForTheNextRun)
{
    Costs = { 20 };
    // Slots run in connection order, so this stop comes after the fixture's slot has recorded the
    // action and added its 20 ms.
    QObject::connect(&Timer, &PeriodicTimer::PeriodicAction, [this] {
        if (Actions.size() == 1) {
            Timer.TimerStop();
        }
    });
    Start();
    FireAt(60);
    EXPECT_EQ(Timer.RefStatus(), PeriodicTimer::Stopped);
    Timer.TimerStart(0); // from 80 ms, where the handler ended
    // The restarted schedule is due at 130, so 130 raises nothing and 131 raises an action
    // carrying the 40% load of the handler that ran before the stop.
    FireAt(130);
    FireAt(131);
    const std::vector<Action> expected { { 60, 0 }, { 131, 40 } };
    EXPECT_EQ(Actions, expected);
}

TEST_F(PeriodicTimerTest, ResumeAnswersAtOnceWithoutCatchingUp)
{
    // Stopped by the handler of the action due at 50 ms (raised at 60).
    struct Case {
        const char* what;
        double resumeAt;
        int firstDelay; // ms until the first firing
        std::vector<double> firings;
        std::vector<Action> expected;
    } cases[] = {
        { "a whole interval gone by: at once, then every interval, none of the passed actions", 337, 0,
            { 338, 348, 388, 398, 438 }, { { 338, 0 }, { 388, 0 }, { 438, 0 } } },
        { "soon after the last action: at once all the same, then on the old schedule", 70, 0,
            { 71, 81, 91, 101, 111, 121, 131, 141, 151 }, { { 71, 0 }, { 101, 0 }, { 151, 0 } } },
        { "a clock that went back: at once", -500, 0, { -499, -489, -449 }, { { -499, 0 }, { -449, 0 } } },
    };
    // Resuming sets the first delay to 0, and the next firing raises an action at once. When a
    // whole interval has gone by, the schedule restarts from the resume (337, then 388 and 438);
    // soon after the last action it keeps the old one (71, then 101 and 151).
    for (const Case& c : cases) {
        Actions.clear();
        Now = Origin;
        StopAfter = 1;
        Start();
        FireAt(60);
        ASSERT_EQ(Timer.RefStatus(), PeriodicTimer::Stopped);
        Actions.clear();
        StopAfter = 0;
        // Now is set before TimerResume because the resume time is what separates the three cases.
        Now = Origin + c.resumeAt * 1000;
        Timer.TimerResume();
        EXPECT_EQ(Timer.RefStatus(), PeriodicTimer::OnTimer) << c.what;
        EXPECT_EQ(Timer.RefFirstDelay(), c.firstDelay) << c.what;
        for (double t : c.firings) {
            FireAt(t);
        }
        EXPECT_EQ(Actions, c.expected) << c.what;
        Timer.TimerStop();
        // Stopping resets the first delay to -1.
        EXPECT_EQ(Timer.RefFirstDelay(), -1) << c.what;
    }
}

TEST_F(PeriodicTimerTest, ResumeNeitherStartsANewTimerNorDisturbsARunningOne)
{
    int starts = 0;
    QObject::connect(&Timer, &PeriodicTimer::PeriodicStart, [&] { ++starts; });
    Timer.Setup(10, 50);
    // Before any TimerStart a resume leaves the timer stopped. While the timer runs, a resume
    // emits no second PeriodicStart and leaves the action at 60 ms on schedule.
    Timer.TimerResume();
    EXPECT_EQ(Timer.RefStatus(), PeriodicTimer::Stopped) << "never started";
    Start();
    FireAt(30);
    Timer.TimerResume();
    FireAt(60);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Actions, (std::vector<Action> { { 60, 0 } }));
}

TEST_F(PeriodicTimerTest, StartCorrectsSettingsAndCallsInTheWrongStatusAreIgnored)
{
    struct Case {
        int period, interval;
        bool lowLoad;
        int firesEvery;
    } cases[] = { { 0, 0, false, 1 }, { 80, 50, false, 50 }, { 10, 50, false, 10 }, { 10, 50, true, 50 } };
    // A period of 0 becomes 1, a period longer than the interval is cut to it, and low-load mode
    // raises it to the interval: 10/50 gives 10, or 50 in low-load mode.
    for (const Case& c : cases) {
        PeriodicTimer timer;
        timer.Setup(c.period, c.interval);
        timer.SetLowLoadMode(c.lowLoad);
        timer.TimerStart(0);
        EXPECT_EQ(timer.Period(), c.firesEvery) << c.period << "/" << c.interval;
        EXPECT_EQ(timer.RefMode(), platform::PlatformTimer::Mode::Multiple);
    }

    int starts = 0, stops = 0;
    QObject::connect(&Timer, &PeriodicTimer::PeriodicStart, [&] { ++starts; });
    QObject::connect(&Timer, &PeriodicTimer::PeriodicStop, [&] {
        ++stops;
        // PeriodicStop is emitted while the status reads Switching, before it becomes Stopped.
        EXPECT_EQ(Timer.RefStatus(), PeriodicTimer::Switching);
    });
    // TimerStop before a start emits nothing. Once running, TimerStart, Setup, SetLowLoadMode and
    // SetThreadMode are all ignored, so the period stays 10 and thread mode stays off.
    Timer.TimerStop();
    EXPECT_EQ(stops, 0);
    Start();
    Timer.TimerStart(0);
    Timer.Setup(30, 300);
    Timer.SetLowLoadMode(true);
    Timer.SetThreadMode(true);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Timer.RefStatus(), PeriodicTimer::OnTimer);
    EXPECT_EQ(Timer.Period(), 10);
    EXPECT_FALSE(Timer.RefThreadMode());
    Timer.TimerStop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Timer.RefStatus(), PeriodicTimer::Stopped);
    EXPECT_EQ(Timer.RefMode(), platform::PlatformTimer::Mode::Off);
}

TEST_F(PeriodicTimerTest, ThreadModeIsDrivenByExternalTriggers)
{
    // A trigger before any start raises nothing. In thread mode the platform timer stays Off, so
    // only ExternalTrigger raises actions.
    Timer.ExternalTrigger();
    Timer.SetThreadMode(true);
    Start();
    EXPECT_EQ(Timer.RefStatus(), PeriodicTimer::OnThread);
    EXPECT_EQ(Timer.RefMode(), platform::PlatformTimer::Mode::Off);
    Now = Origin + 60000;
    Timer.ExternalTrigger();
    ASSERT_EQ(Actions.size(), 1u);
    Timer.TimerStop();
    Now = Origin + 200000;
    Timer.ExternalTrigger();
    EXPECT_EQ(Actions.size(), 1u) << "a stopped timer ignores triggers";
}

} // namespace

TEST(PeriodicThreadTest, WorkerTriggersFirstAfter15MsThenEachMillisecond)
{
    double now = 1e9;
    platform::SetClockForTest([&now] { return now; });
    PeriodicTimer timer;
    int actions = 0;
    QObject::connect(&timer, &PeriodicTimer::PeriodicAction, [&actions](int) { ++actions; });
    timer.Setup(1, 1); // every trigger more than 1 ms apart raises an action
    timer.SetThreadMode(true);
    timer.TimerStart(0);

    PeriodicThread worker;
    worker.Event_Run();
    EXPECT_FALSE(worker.IsRunning()) << "no owner: the body ends at once";
    worker.SetOwner(&timer);
    worker.Event_Run();
    EXPECT_TRUE(worker.IsRunning());
    // The worker's first trigger comes after 15 ms (at 15.5, not at 15), and each later one comes
    // more than 1 ms after the last (at 16.6, not at 16.4). A clock going back to 0.5 ms still
    // triggers, and the next trigger at 1.6 ms raises the action.
    struct Pass {
        double at; // ms after the start
        int actions;
    } passes[] = { { 10, 0 }, { 15, 0 }, { 15.5, 1 }, { 16.4, 1 }, { 16.6, 2 },
        { 0.5, 2 } /* clock went back: a trigger, counted */, { 1.6, 3 } };
    for (const Pass& p : passes) {
        now = 1e9 + p.at * 1000;
        worker.Pass();
        EXPECT_EQ(actions, p.actions) << "pass at " << p.at << " ms";
    }
    worker.StopThread();
    worker.Pass();
    EXPECT_FALSE(worker.IsRunning());
    platform::SetClockForTest({});
}
