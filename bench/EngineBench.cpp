#include "engine/GamePanel.h"

#include <benchmark/benchmark.h>

namespace {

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
