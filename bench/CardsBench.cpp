/*
 * Benchmarks card drawing and numbered dealing. The painting benchmark builds one fixed layout of
 * deal 1 and, on each iteration, paints it into a 600 x 400 picture with the old renderer. It then
 * stretches that picture onto a 1200 x 800 one. The dealing benchmark times shuffling by deal
 * number, cycling through every deal.
 */
#include "cards/GameCardSet.h"
#include "cards/GameCardStack.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int FieldWidth = 600;
constexpr int FieldHeight = 400;
constexpr int LargestWidth = 1200; // the field in window size 4
constexpr int LargestHeight = 800;

// A full deal laid out as eight downward columns under eight empty piles
// (four blank outlines and four suit outlines), all 52 cards face up.
struct Layout {
    GameCardSet deck { 0 };
    std::vector<std::unique_ptr<GameCardStack>> piles;

    Layout()
    {
        deck.ShuffleCard(1);
        for (int i = 0; i < 8; ++i) {
            auto pile = std::make_unique<GameCardStack>(i < 4 ? -1 : i - 4, 0);
            // Piles sit 74 pixels apart from x = 8, so the eighth starts at 526.
            pile->SetPosition(8 + 74 * i, 16, GameCardGroup::DirectionUp, 0);
            piles.push_back(std::move(pile));
        }
        for (int i = 0; i < 8; ++i) {
            auto pile = std::make_unique<GameCardStack>(-1, 0);
            pile->SetPosition(8 + 74 * i, 95, GameCardGroup::DirectionDown, 240);
            piles.push_back(std::move(pile));
        }
        for (int k = 0; k < GameCardSet::CardCount; ++k) {
            // Cards go round-robin across the columns: 52 = 6 × 8 + 4, so columns 8 to 11 get
            // seven cards and 12 to 15 get six.
            piles[8 + k % 8]->PushCard(deck.GetShuffledCard(k, 1));
        }
        for (auto& pile : piles) {
            pile->ApplySpread();
        }
        piles[10]->SetSelection(3);
    }
};

void BM_PaintDealAndStretchToLargestWindow(benchmark::State& state)
{
    Layout layout;
    platform::Picture field(FieldWidth, FieldHeight);
    platform::Graphics& g = *field.GetGraphics();
    g.SetOldRenderer(true);
    platform::Picture window(LargestWidth, LargestHeight);
    platform::Graphics& w = *window.GetGraphics();
    for (auto _ : state) {
        {
            // The inner block ends the batch before the stretch below reads the field picture.
            platform::Graphics::Batch batch(g); // as the field paints
            g.SetForeColor(0x006633);
            g.FillRect(0, 0, FieldWidth, FieldHeight);
            for (auto& pile : layout.piles) {
                pile->PaintGroup(g);
            }
        }
        w.DrawPicture(field, 0, 0, LargestWidth, LargestHeight, 0, 0, FieldWidth, FieldHeight);
        // Point (600, 450) lies inside the stretched area, so reading it depends on the stretch.
        benchmark::DoNotOptimize(window.Pixel(600, 450));
    }
}
// Process time: smoothed stretches run on Qt's worker threads as well.
BENCHMARK(BM_PaintDealAndStretchToLargestWindow)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_NumberedDeal(benchmark::State& state)
{
    GameCardSet deck(0);
    int deal = 1;
    for (auto _ : state) {
        deck.ShuffleCard(deal);
        // Wraps from LastDealNumber back to 1, because the modulo gives 0 there.
        deal = deal % GameCardSet::LastDealNumber + 1;
        benchmark::DoNotOptimize(deck.GetShuffledCard(51, -1));
    }
}
BENCHMARK(BM_NumberedDeal)->Unit(benchmark::kMicrosecond);

} // namespace
