#include "engine/GameField.h"
#include "engine/GamePanel.h"
#include "records/GameRecord.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// The field with its records set directly, so that the challenge search can
// run without a game.
class SearchField : public GameField {
public:
    explicit SearchField(std::unique_ptr<GameRecord> records) { ItsGameRecord = std::move(records); }
    using GameField::ApplyChallengeMode;
};

// Records in which every deal has been played except the last one: the
// challenge search looks at all 32000 before it finds it.
std::unique_ptr<GameRecord> AllButLastPlayed(const QString& folder)
{
    struct Maker : GameRecord {
        using GameRecord::GameRecord;
        using GameRecord::MakeDefault;
        using GameRecord::NumPack;
    };
    Maker maker(0);
    QByteArray s = maker.MakeDefault();
    const QByteArray started = Maker::NumPack(GameRecord::RecordValueBias - 1, 4);
    for (int n = 1; n < GameCardSet::LastDealNumber; ++n) {
        s.replace(GameRecord::FirstDealPos + 2 * n - 1, 2, started);
    }
    QFile file(folder + "/corvinel/" + GameRecord::RecordFileName(0));
    file.open(QIODevice::WriteOnly);
    file.write("00" + s);
    file.close();
    return std::make_unique<GameRecord>(0);
}

// New game in challenge mode when only the last deal was never played,
// searched from deal 1.
void BM_ChallengeSearchAllButLastPlayed(benchmark::State& state)
{
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
    QDir(home.path()).mkpath("corvinel");
    SearchField field(AllButLastPlayed(home.path()));
    field.SetChallangeMode(true);
    for (auto _ : state) {
        field.ApplyChallengeMode(1);
        benchmark::DoNotOptimize(field.RefGameNumber());
    }
    if (field.RefGameNumber() != GameCardSet::LastDealNumber) {
        state.SkipWithError("the search did not find the last deal");
    }
    unsetenv("XDG_CONFIG_HOME");
}
BENCHMARK(BM_ChallengeSearchAllButLastPlayed)->Unit(benchmark::kMillisecond);

// One heartbeat step of the strip at its widest after the move count changed:
// background, name, number, record, moves and both button groups.
void BM_PanelStepAfterMove(benchmark::State& state)
{
    GamePanel panel;
    panel.resize(int(state.range(0)), GamePanel::PanelHeight);
    panel.Open();
    panel.CreateOffscreen(8, true);
    panel.SetOperationEnable(true, 3);
    panel.SetGameType(0);
    panel.SetGameNumber(31234);
    panel.SetGameRecordValue(87);
    panel.SetGameStatus(1);
    int moves = 0;
    for (auto _ : state) {
        moves = moves % 999 + 1;
        panel.SetMoveCount(moves);
        panel.GameStep();
    }
}
BENCHMARK(BM_PanelStepAfterMove)->Arg(600)->Arg(1200)->Unit(benchmark::kMicrosecond);

} // namespace
