#include "platform/Clock.h"
#include "util/ApplPreferences.h"
#include "util/PeriodicTimer.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdlib>

namespace {

// One firing of the heartbeat with its bookkeeping, on a clock that moves
// 10 ms per firing, so that every fifth firing raises an action.
void BM_HeartbeatFiring(benchmark::State& state)
{
    double now = 1e9;
    platform::SetClockForTest([&now] { return now; });
    PeriodicTimer timer;
    long actions = 0;
    QObject::connect(&timer, &PeriodicTimer::PeriodicAction, [&actions](int) { ++actions; });
    timer.Setup(10, 50);
    timer.TimerStart(0);
    for (auto _ : state) {
        now += 10000;
        timer.Fire();
    }
    timer.TimerStop();
    platform::SetClockForTest({});
    benchmark::DoNotOptimize(actions);
    state.counters["actions"] = double(actions);
}
BENCHMARK(BM_HeartbeatFiring);

// A full save of a store the size of one game type's records (shadow file,
// sync, exchange), one byte changed each time.
void BM_StoreSave(benchmark::State& state)
{
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
    ApplPreferences store(QStringLiteral("Corvinelの成績00"), "Kvtn");
    store.Restore();
    store.SetData(QByteArray(int(state.range(0)), '0'));
    char digit = '0';
    bool ok = true;
    for (auto _ : state) {
        digit = digit == '9' ? '0' : char(digit + 1);
        store.SetPartData(QByteArray(1, digit), 1);
        ok = store.Save() && ok;
    }
    if (!ok) {
        state.SkipWithError("a save failed");
    }
    if (savedHome.isNull()) {
        unsetenv("XDG_CONFIG_HOME");
    } else {
        setenv("XDG_CONFIG_HOME", savedHome.constData(), 1);
    }
}
BENCHMARK(BM_StoreSave)->Arg(100)->Arg(200000)->Unit(benchmark::kMicrosecond);

} // namespace
