#include "records/GameMap.h"
#include "records/GameRecord.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The records of a benchmark live in a preferences folder of their own.
class TemporaryHome {
public:
    TemporaryHome() { setenv("XDG_CONFIG_HOME", ItsFolder.path().toLocal8Bit().constData(), 1); }
    ~TemporaryHome() { unsetenv("XDG_CONFIG_HOME"); }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

private:
    QTemporaryDir ItsFolder;
};

// One records file: loaded, one deal started and cleared, and saved, as the
// playing field does on a change of game type.
void BM_RecordsLoadChangeSave(benchmark::State& state)
{
    TemporaryHome home;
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
}
BENCHMARK(BM_RecordsLoadChangeSave)->Unit(benchmark::kMillisecond);

// A records save with nothing changed since the last one, as after a start of
// the deal last started.
void BM_RecordsSaveUnchanged(benchmark::State& state)
{
    TemporaryHome home;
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
}
BENCHMARK(BM_RecordsSaveUnchanged)->Unit(benchmark::kMicrosecond);

// Records of every kind: a third of the deals never played, a third started
// and given up, a third cleared.
void MakeMixedRecord(GameRecord& record)
{
    for (int n = 1; n <= GameCardSet::LastDealNumber; ++n) {
        if (n % 3 == 0) {
            continue;
        }
        record.GameStart(n);
        if (n % 3 == 2) {
            record.GameEnd(n % 150 + 30);
        }
    }
}

// A deal map at its size, opened with its picture, as its window shows it.
void OpenMap(GameMap& map)
{
    map.resize(GameMap::MapWidth, GameMap::MapHeight);
    map.Open();
    map.CreateOffscreen(8, true);
}

// The deal map's whole draw: a new control, its overview of all 32000 deals,
// the information page and the four deal pages, each drawn the first time.
void BM_MapFullDraw(benchmark::State& state)
{
    TemporaryHome home;
    GameRecord record(0);
    MakeMixedRecord(record);
    for (auto _ : state) {
        GameMap map;
        OpenMap(map);
        map.SetGameRecord(&record);
        for (int page = 1; page <= 4; ++page) {
            map.ChangePage(page);
        }
    }
}
BENCHMARK(BM_MapFullDraw)->Unit(benchmark::kMillisecond);

// The overview alone, as a map shows new records.
void BM_MapOverview(benchmark::State& state)
{
    TemporaryHome home;
    GameRecord record(0);
    MakeMixedRecord(record);
    GameMap map;
    OpenMap(map);
    for (auto _ : state) {
        map.SetGameRecord(&record);
    }
}
BENCHMARK(BM_MapOverview)->Unit(benchmark::kMillisecond);

// Changing to a page already drawn: two copies and the selection frame.
void BM_MapPageChange(benchmark::State& state)
{
    TemporaryHome home;
    GameRecord record(0);
    MakeMixedRecord(record);
    GameMap map;
    OpenMap(map);
    map.SetGameRecord(&record);
    int page = 0;
    for (auto _ : state) {
        map.ChangePage(page = page % 4 + 1);
    }
}
BENCHMARK(BM_MapPageChange)->Unit(benchmark::kMicrosecond);

} // namespace
