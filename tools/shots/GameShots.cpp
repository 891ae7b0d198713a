/*
 * Paints game positions into PNG files. A harness plays a game. Shoot then builds a fresh view of
 * the same rules on an offscreen picture, lets it finish dealing, loads the harness's state and
 * selections into it, and paints it. Calculation is advanced by replaying a solver's steps. Golf
 * is advanced by clicks on the stock.
 */
#include "ShotsFolder.h"
#include "engine/GameHarness.h"
#include "games/CalculationSolver.h"
#include "games/GameViewCL.h"
#include "games/GameViewGF.h"
#include "platform/ResourceFolder.h"

#include <gtest/gtest.h>

namespace {

// Dealt and played positions painted with the program's own artwork.
class GameShots : public ::testing::Test {
protected:
    // Paints the position the played game has reached, as the field shows it
    // on its default background.
    template <class Rules> void Shoot(GameHarness<Rules>& played, const char* name)
    {
        platform::SetResourceFolderForTest(QString());
        ResetResourceCatalogueForTest();
        platform::Picture picture(GameView::FieldWidth, GameView::FieldHeight);
        RecordingOwner owner;
        // The view draws into the picture's graphics, so the painting ends up in the saved image.
        auto shot = GameView::Create<GameProbe<Rules>>(picture.GetGraphics());
        shot->OpenView(&owner);
        shot->SetBackColor(0x006600);
        shot->GameReset(1);
        // Steps the deal forward until the view waits for input, so that loading the state
        // replaces a finished deal. The cap of 100 steps ends the loop even if that phase is never
        // reached.
        for (int i = 0; i < 100 && shot->ItsGamePhase != GameView::PhaseWaiting; ++i) {
            shot->GameStep(-100, -100);
        }
        ASSERT_TRUE(shot->LoadFromString(played.State()));
        // Selections are not part of the state string, so they are copied pile by pile from the
        // harness.
        for (size_t i = 0; i < shot->ItsCardStack.size(); ++i) {
            shot->ItsCardStack[i]->SetSelection(played.Selection(static_cast<int>(i)));
        }
        shot->IsViewUpdated = true;
        shot->PaintView();
        EXPECT_TRUE(picture.Image().save(ShotsFolder() + "/" + name + ".png"));
        shot->CloseView();
    }
};

TEST_F(GameShots, CalculationAndGolf)
{
    GameHarness<GameViewCL> calculation;
    calculation.Deal(2);
    Shoot(calculation, "calculation-dealt");
    // Part of the way to a win, the stock's card selected.
    std::array<int, 52> order {};
    GameCardSet::NumberedDealOrder(2, order);
    // Replays at most the first 40 solver steps. Each step moves from the pile of its first click
    // to the pile of its second.
    const auto steps = CalculationSolver(order).Solve();
    for (size_t i = 0; i < steps.size() && i < 40; ++i) {
        calculation.Move(steps[i].clicks[0].pile, 1, steps[i].clicks[1].pile);
    }
    calculation.Click(GameViewCL::Stock);
    Shoot(calculation, "calculation-played");

    GameHarness<GameViewGF> golf;
    golf.Deal(3);
    Shoot(golf, "golf-dealt");
    // Settle after each control-click lets the harness finish that move before the next one.
    for (int pile : { GameViewGF::Stock, GameViewGF::Stock, GameViewGF::Stock, GameViewGF::Stock }) {
        golf.CtrlClick(pile);
        golf.Settle();
    }
    golf.Click(GameViewGF::Column0 + 2);
    Shoot(golf, "golf-played");
}

} // namespace
