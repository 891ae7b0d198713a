#include "records/GameRecord.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// One records file: loaded, one deal started and cleared, and saved, as the
// playing field does on a change of game type.
void BM_RecordsLoadChangeSave(benchmark::State& state)
{
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
    { // a records file with something in it
        GameRecord record(0);
        for (int n = 1; n <= 3000; n += 3) {
            record.GameStart(n);
            if (n % 2 == 1) {
                record.GameEnd(n % 200 + 40);
            }
        }
        record.SaveRecord();
    }
    int deal = 5000;
    for (auto _ : state) {
        GameRecord record(0);
        record.GameStart(++deal > 32000 ? (deal = 1) : deal);
        record.GameEnd(77);
        benchmark::DoNotOptimize(record.SaveRecord());
    }
    unsetenv("XDG_CONFIG_HOME");
}
BENCHMARK(BM_RecordsLoadChangeSave)->Unit(benchmark::kMillisecond);

// A records save with nothing changed since the last one, as after a start of
// the deal last started.
void BM_RecordsSaveUnchanged(benchmark::State& state)
{
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
    {
        GameRecord record(0);
        for (int n = 1; n <= 3000; n += 3) {
            record.GameStart(n);
        }
        record.SaveRecord();
    }
    GameRecord record(0);
    record.GameStart(4000);
    record.SaveRecord();
    for (auto _ : state) {
        record.GameStart(4000);
        benchmark::DoNotOptimize(record.SaveRecord());
    }
    unsetenv("XDG_CONFIG_HOME");
}
BENCHMARK(BM_RecordsSaveUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
