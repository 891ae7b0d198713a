#include "engine/GameFactory.h"
#include "engine/GameField.h"
#include "games/GameViewFC.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdlib>
#include <memory>

namespace {

// The field sizes of the five window sizes: 600 + 150s by 400 + 100s.
constexpr int SizeStepX = 150;
constexpr int SizeStepY = 100;
constexpr QRgb Green = 0x006600;
constexpr QRgb Blue = 0x003399;

// FreeCell with its piles open to the benchmark.
class FreeCellProbe : public GameViewFC {
public:
    explicit FreeCellProbe(platform::Graphics* graphics)
        : GameViewFC(graphics)
    {
    }
    int CardsOn(int pile) const { return ItsCardStack[pile]->RefCardCount(); }
    bool InFlight() const { return ItsCardFloat != nullptr; }
};

// A field shown as a window of its own, with the mouse resting away from
// every pile; it counts the pixels it paints on the screen.
class ShownField : public GameField {
public:
    using GameField::ItsGameView;
    int GetMouseLocalX() const override { return -100; }
    int GetMouseLocalY() const override { return -100; }
    FreeCellProbe& Game() const { return static_cast<FreeCellProbe&>(*ItsGameView); }

    long long PaintedPixels = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        for (const QRect& r : event->region()) {
            PaintedPixels += static_cast<long long>(r.width()) * r.height();
        }
        GameField::paintEvent(event);
    }
};

// What the event loop does after a heartbeat: the pending part of the
// window is painted and handed to the screen.
void Present()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// FreeCell deal 1 on a field of window size s, started up on a fast clock
// and dealt, with one card moved from a column to the first free cell.
class FieldScene {
public:
    explicit FieldScene(int s)
    {
        setenv("XDG_CONFIG_HOME", ItsHome.path().toLocal8Bit().constData(), 1);
        platform::SetClockForTest([this] { return ItsNow; });
        GameFactory::Install([](int, platform::Graphics* graphics) -> std::unique_ptr<GameView> {
            return GameView::Create<FreeCellProbe>(graphics);
        });
        QObject::connect(&Field, &GameField::Created, [this] { Field.CreateOffscreen(32, true); });
        Field.resize(GameField::FieldWidth + SizeStepX * s, GameField::FieldHeight + SizeStepY * s);
        Field.show();
        for (int i = 0; i < 100 && !(Field.windowHandle() && Field.windowHandle()->isExposed()); ++i) {
            QCoreApplication::processEvents();
        }
        Field.SetBackColor(Green);
        Field.SetGameNumber(1);
        for (int i = 0; i < 100 && Field.RefPhase() < GameField::PhasePlay; ++i) {
            Step();
        }
        Settle();
        for (int column = FreeCellProbe::Column0; Field.Game().CardsOn(CellA) == 0; ++column) {
            Click(ColumnX(column), ColumnBottom(column));
            Click(CellX(CellA), CellY);
            Settle();
        }
        Present();
    }

    ~FieldScene()
    {
        Field.hide();
        GameFactory::Install({});
        platform::SetClockForTest({});
        unsetenv("XDG_CONFIG_HOME");
    }

    void Step()
    {
        ItsNow += 50000;
        Field.GameStep();
    }

    void Settle()
    {
        for (int i = 0; i < 1000 && !(Field.RefGameReady() && i > 0); ++i) {
            Step();
        }
        Present();
    }

    // A click at a point of the 600 x 400 field.
    void Click(int x, int y)
    {
        Field.Event_MouseDown(
            x * Field.width() / GameField::FieldWidth, y * Field.height() / GameField::FieldHeight);
    }

    // Once the field is ready again: the card in one of the two cells is
    // sent to the other.
    void SendCardAcross()
    {
        const bool inA = Field.Game().CardsOn(CellA) > 0;
        Click(CellX(inA ? CellA : CellB), CellY);
        Click(CellX(inA ? CellB : CellA), CellY);
    }

    static constexpr int CellA = FreeCellProbe::Cell0;
    static constexpr int CellB = FreeCellProbe::Cell0 + 3;
    static constexpr int CellY = 16 + 31;
    static int CellX(int cell) { return 245 - 63 * (cell - FreeCellProbe::Cell0) + 23; }
    static int ColumnX(int column) { return 56 + 63 * (column - FreeCellProbe::Column0) + 23; }
    int ColumnBottom(int column) const { return 95 + 18 * (Field.Game().CardsOn(column) - 1) + 50; }

    QTemporaryDir ItsHome;
    double ItsNow = 1e9;
    ShownField Field;
};

void Report(benchmark::State& state, const FieldScene& scene, long long frames)
{
    state.counters["pixels/frame"] = frames ? double(scene.Field.PaintedPixels) / double(frames) : 0.0;
}

// A heartbeat in play with nothing changing on the field.
void BM_FieldIdleFrame(benchmark::State& state)
{
    FieldScene scene(int(state.range(0)));
    scene.Field.PaintedPixels = 0;
    long long frames = 0;
    for (auto _ : state) {
        scene.Step();
        Present();
        ++frames;
    }
    Report(state, scene, frames);
}

// Heartbeats while one card flies from one free cell to another and back;
// the field is clicked again as soon as it is ready.
void BM_FieldCardInFlight(benchmark::State& state)
{
    FieldScene scene(int(state.range(0)));
    scene.Field.PaintedPixels = 0;
    long long frames = 0;
    long long flying = 0;
    for (auto _ : state) {
        if (scene.Field.RefGameReady()) {
            scene.SendCardAcross();
        }
        scene.Step();
        Present();
        ++frames;
        flying += scene.Field.Game().InFlight() ? 1 : 0;
    }
    Report(state, scene, frames);
    state.counters["flying"] = frames ? double(flying) / double(frames) : 0.0;
}

// Heartbeats during a background fade: the whole field changes every time.
void BM_FieldFullRepaint(benchmark::State& state)
{
    FieldScene scene(int(state.range(0)));
    scene.Field.PaintedPixels = 0;
    long long frames = 0;
    for (auto _ : state) {
        if (frames % GameField::PlayFadeSteps == 0) {
            scene.Field.SetBackColor((frames / GameField::PlayFadeSteps) % 2 ? Green : Blue);
        }
        scene.Step();
        Present();
        ++frames;
    }
    Report(state, scene, frames);
}

// The whole unchanged field put on the screen again, as when the window is
// uncovered.
void BM_FieldPresent(benchmark::State& state)
{
    FieldScene scene(int(state.range(0)));
    scene.Field.PaintedPixels = 0;
    long long frames = 0;
    for (auto _ : state) {
        scene.Field.repaint();
        ++frames;
    }
    Report(state, scene, frames);
}

void FieldSizes(benchmark::internal::Benchmark* b)
{
    b->DenseRange(0, 4)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_FieldIdleFrame)->Apply(FieldSizes);
BENCHMARK(BM_FieldCardInFlight)->Apply(FieldSizes);
BENCHMARK(BM_FieldFullRepaint)->Apply(FieldSizes);
BENCHMARK(BM_FieldPresent)->Apply(FieldSizes);

} // namespace
