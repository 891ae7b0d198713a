/*
 * Checks the Pyramid rules of GameViewPY: the layout of the 28 cells in seven rows plus waste,
 * stock and goal, the deal and its automatic King discards, which cards are free, pairs that make
 * thirteen, drawing and the limited redeals, winning, and whole solved deals. Cells are numbered
 * row by row from 0 at the apex, so row r begins at cell r(r-1)/2 and the base row is cells 21 to
 * 27. The number of redeals left lives both in the view's ItsOptionValue and as a byte of the
 * state string, and the tests check that the two agree through play, undo and redo.
 */
#include "games/GameViewPY.h"

#include "PyramidSolver.h"
#include "RulesTest.h"

#include <gtest/gtest.h>

using namespace GamesFixture;

namespace {

constexpr int Waste = GameViewPY::Waste;
constexpr int Stock = GameViewPY::Stock;
constexpr int Goal = GameViewPY::Goal; // also holds the cards a test does not write
constexpr int OptionByte = 5; // right after the game-state string's tag

class PyramidTest : public RulesTest<GameViewPY> {
protected:
    // Each Start begins with every redeal left; the redeal test watches it fall to 1 and then 0.
    PyramidTest() { optionValue = GameViewPY::RedealCount; }

    // Read as unsigned char so the byte's value comes back without sign extension.
    int OptionInState() const { return static_cast<unsigned char>(game.State()[OptionByte]); }
};

// The row of a cell, 1 at the apex, and whether a card of the next row lies on it.
int Row(int cell)
{
    int row = 1;
    // Row r ends before cell r(r+1)/2, so cell 4 passes the bounds 1 and 3 and stops at 6, giving
    // row 3.
    while (cell >= row * (row + 1) / 2) {
        ++row;
    }
    return row;
}

template <class Game> bool IsCovered(const Game& game, int cell)
{
    // The two cards lying on cell c are cells c + row and c + row + 1; cell 4 of row 3 lies under
    // 7 and 8. The base row, cells 21 and up, has nothing on it.
    return cell < 21 && (game.Count(cell + Row(cell)) > 0 || game.Count(cell + Row(cell) + 1) > 0);
}

TEST_F(PyramidTest, PilesStandWhereTheFieldShowsThem)
{
    // Each row's first cell with the lefts of its cards: rows step 50 pixels down, each starting
    // 32 further left, with cards 64 apart.
    ExpectLayout(game,
        { { 0, { 278 }, 16, 63 }, { 1, { 246, 310 }, 66, 63 }, { 3, { 214, 278, 342 }, 116, 63 },
            { 6, { 182, 246, 310, 374 }, 166, 63 }, { 10, { 150, 214, 278, 342, 406 }, 216, 63 },
            { 15, { 118, 182, 246, 310, 374, 438 }, 266, 63 },
            { 21, { 86, 150, 214, 278, 342, 406, 470 }, 316, 63 }, { Waste, { 80 }, 16, 63 },
            { Stock, { 16 }, 16, 63 }, { Goal, { 537 }, 16, 63 } });
}

TEST_F(PyramidTest, DealsThePyramidFaceUpAndTheStockThenDiscardsFreeKings)
{
    // Deal 617 has a King in the base row, deal 4 one on top of the stock.
    for (int deal : { 1, 4, 617, 32000 }) {
        SCOPED_TRACE(deal);
        GameHarness<GameViewPY> fresh;
        // Eight dealing steps and one closing step, counted before any automatic move.
        EXPECT_EQ(DealWithoutAutoMoves(fresh, deal), 9) << "eight steps that deal and one that ends";
        for (int i = 0; i < 28; ++i) {
            // Before Settle, each cell holds the card of its own deal position, face up.
            EXPECT_EQ(fresh.Cards(i), DealtCard(deal, i)) << "cell " << i;
        }
        // Stock text for deal positions 28 on; only the last, the top card, takes topSide.
        auto stock = [&](int count, int topSide) {
            std::string text;
            for (int k = 0; k < count; ++k) {
                CardText::AddCard(text, DealtCard(deal, 28 + k, k + 1 == count ? topSide : 0));
            }
            return text;
        };
        EXPECT_EQ(fresh.Cards(Stock), stock(24, 0));
        // A fresh deal starts with two redeals.
        EXPECT_EQ(fresh->ItsOptionValue, 2);

        fresh.Settle();
        EXPECT_EQ(fresh.owner.commits, std::vector<bool> { false });
        // Moves are weighed 1 per King, so moveCount equals the number of cards on the goal.
        EXPECT_EQ(fresh.owner.moveCount, fresh.Count(Goal)) << "every King discarded counts 1";
        for (int i = 1; i <= fresh.Count(Goal); ++i) {
            // GetCard counts from 1 at the bottom, and a negative index counts from the top.
            // RefNumber 12 is a King, as 11 is the Queen and 0 the Ace in the pairing test.
            EXPECT_EQ(fresh.Pile(Goal).GetCard(i)->RefNumber(), 12) << "only Kings go by themselves";
        }
        for (int i = 0; i < 28; ++i) {
            if (fresh.Count(i) == 0) {
                continue;
            }
            EXPECT_EQ(fresh.Cards(i), DealtCard(deal, i)) << "cell " << i;
            // Any cell left must still hold its dealt card, and a King may stay only if a card of
            // the next row lies on it.
            EXPECT_TRUE(fresh.Pile(i).GetCard(-1)->RefNumber() != 12 || IsCovered(fresh, i))
                << "a free King left on cell " << i;
        }
        EXPECT_EQ(fresh.Cards(Stock), stock(fresh.Count(Stock), 1)) << "the stock's top card turned up";
        // A King turned up on top of the stock would have been discarded, which deal 4 puts to the
        // test.
        EXPECT_NE(fresh.Pile(Stock).GetCard(-1)->RefNumber(), 12);
        EXPECT_EQ(fresh.Count(Waste), 0);
    }
}

TEST_F(PyramidTest, OnlyAFreeCardIsSelected)
{
    struct Case {
        const char* rule;
        std::map<int, std::string> piles;
        int pile;
        bool free;
    };
    const Case cases[] = {
        { "a card of the base row", { { 21, "50" }, { 15, "61" } }, 21, true },
        { "a card of row 6 with both cards beneath gone", { { 15, "50" } }, 15, true },
        { "a card of row 6 with its left-hand card beneath left", { { 15, "50" }, { 21, "61" } }, 15, false },
        { "a card of row 6 with its right-hand card beneath left", { { 15, "50" }, { 22, "61" } }, 15,
            false },
        { "the apex with cells 1 and 2 gone", { { 0, "50" }, { 3, "61" } }, 0, true },
        { "the apex with cell 2 left", { { 0, "50" }, { 2, "61" } }, 0, false },
        { "the waste's top card", { { Waste, "61 50" } }, Waste, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Start(c.piles);
        game.Click(c.pile);
        // A free card is selected with a click sound, and a blocked one is refused with a beep.
        EXPECT_EQ(game.Selection(c.pile), c.free ? 1 : 0);
        EXPECT_EQ(Clicks(), c.free ? 1 : 0);
        EXPECT_EQ(Beeps(), c.free ? 0 : 1);
    }

    // The foot of a cell lies under two cards of the next row: a click there
    // reaches the lower card while its cell holds one.
    Start({ { 15, "50" }, { 21, "61" } });
    // y 320 lies both inside cell 15, from 266 to 329, and inside the base row, which starts at
    // 316. The lower card, cell 21, takes the click while it holds one.
    game.ClickAt(125, 320, GameView::PlainClick);
    EXPECT_EQ(game.Selection(21), 1);
    Start({ { 15, "50" } });
    game.ClickAt(125, 320, GameView::PlainClick);
    EXPECT_EQ(game.Selection(15), 1);
    Start({ { 15, "50" } });
    // This point is left of cell 15's 118, so only the empty cell 21 is under it, and the click
    // makes no sound.
    game.ClickAt(109, 360, GameView::PlainClick); // an empty cell of the base row
    EXPECT_EQ(Clicks() + Beeps(), 0);
}

TEST_F(PyramidTest, TwoFreeCardsMakingThirteenArePaired)
{
    // Rank values add to 13 with Ace 1, Jack 11 and Queen 12. A pair needs both cards free, and
    // the stock's face-up top card can be a partner. The goal and empty piles never are.
    const MoveCase cases[] = {
        { "a Queen and an Ace", { { 21, "Q0" }, { 22, "A1" } }, 21, 1, 22, true, 0 },
        { "a Jack and a 2", { { 21, "J0" }, { 22, "21" } }, 21, 1, 22, true, 0 },
        { "a 10 and a 3", { { 21, "T0" }, { 22, "31" } }, 22, 1, 21, true, 0 },
        { "a 6 and a 7", { { 21, "60" }, { 22, "71" } }, 21, 1, 22, true, 0 },
        { "two 6s", { { 21, "60" }, { 22, "61" } }, 21, 1, 22, false, 0 },
        { "a 6 and an 8", { { 21, "60" }, { 22, "81" } }, 21, 1, 22, false, 0 },
        { "a partner with a card on it", { { 15, "A1" }, { 21, "Q0" }, { 22, "52" } }, 21, 1, 15, false, 0 },
        { "the waste's top onto a pyramid card", { { 21, "Q0" }, { Waste, "51 A1" } }, Waste, 1, 21, true,
            0 },
        { "a pyramid card onto the waste's top", { { 21, "Q0" }, { Waste, "51 A1" } }, 21, 1, Waste, true,
            0 },
        { "the waste's top onto the stock's top", { { Waste, "Q0" }, { Stock, "~51 A1" } }, Waste, 1, Stock,
            true, 0 },
        { "a card onto the goal", { { 21, "Q0" } }, 21, 1, Goal, false, 0 },
        { "a card onto the empty waste", { { 21, "Q0" } }, 21, 1, Waste, false, 0 },
        { "a card onto the empty stock", { { 21, "Q0" } }, 21, 1, Stock, false, 0 },
    };
    for (const MoveCase& c : cases) {
        PlayMoveCase(c);
    }
}

TEST_F(PyramidTest, APairGoesToTheGoalAsOneMoveAndComesBackAsOne)
{
    Start({ { 21, "Q0" }, { 22, "A1" }, { Stock, "~61 72" } });
    game.Click(Stock); // a first move commits the position to come back to
    game.Settle();
    const std::string drawn = game.State();
    game.Click(22);
    game.Click(21);
    game.Settle();
    // Both cells empty: the pair left the pyramid together.
    EXPECT_EQ(game.Cards(21) + game.Cards(22), "");
    // The card clicked second, the Queen, lies beneath, and the first-selected Ace goes on top.
    EXPECT_EQ(game.Pile(Goal).GetCard(-2)->RefNumber(), 11) << "the partner beneath";
    EXPECT_EQ(game.Pile(Goal).GetCard(-1)->RefNumber(), 0) << "the card sent on top";
    EXPECT_EQ(game.owner.moves, (std::vector<int> { 1, 0, 1 }));
    EXPECT_EQ(game.owner.commits, (std::vector<bool> { false, false }));
    // Only the selecting click sounds; completing the pair plays no click or beep.
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Beeps(), 0);

    // One undo restores the position right after the draw, so the pair is taken back as a single
    // step.
    game.Undo(GameView::UndoOne);
    EXPECT_EQ(game.State(), drawn);
}

TEST_F(PyramidTest, ClicksThatSelectCancelRefuseOrDoNothing)
{
    Start({ { 21, "Q0" }, { 22, "51" } });
    game.Click(Goal);
    EXPECT_EQ(Beeps(), 1) << "the goal is never selected";
    game.Click(Waste); // empty
    ClickBeside(); // beside every pile
    // The beep from the goal is the only sound; an empty waste and a click beside every pile are
    // silent.
    EXPECT_EQ(Clicks() + Beeps(), 1);

    game.Click(21);
    game.Click(21);
    EXPECT_EQ(Clicks(), 1) << "the selected card clicked again does nothing";
    game.CtrlClick(22);
    EXPECT_FALSE(game.DoubleClick(21));
    game.Settle();
    EXPECT_EQ(game.Selection(21), 1);
    // The one click is from selecting cell 21 and the beep from the goal, so the contextual and
    // double clicks added no sound and kept the selection.
    EXPECT_EQ(Clicks() + Beeps(), 2) << "contextual and double clicks do nothing";
    EXPECT_TRUE(game.owner.moves.empty());
    ClickBeside();
    EXPECT_EQ(game.Selection(21), 0);
    EXPECT_EQ(game->ItsSelectStackIndex, -1);
    // Cancelling the selection plays a click.
    EXPECT_EQ(Clicks(), 2);

    // The cards not written now go to the waste, so the goal is empty, and a click on an empty
    // goal is silent where a full one beeps.
    restPile = Waste;
    Start({ { 21, "Q0" } });
    game.Click(Goal); // empty
    EXPECT_EQ(Clicks() + Beeps(), 0);
}

TEST_F(PyramidTest, TheStockIsDrawnOneCardAtATimeAndRedealtTwice)
{
    Start({ { 21, "Q0" }, { Stock, "~30 ~41 52" } });
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        // Each draw moves the stock's face-up top card to the waste and turns the next one up.
        game.Click(Stock);
        game.Settle();
        EXPECT_EQ(game.Cards(Waste), "52");
        EXPECT_EQ(game.Cards(Stock), "~30 41") << "the next card turned up";
        for (int draw = 0; draw < 2; ++draw) {
            game.Click(Stock);
            game.Settle();
        }
        EXPECT_EQ(game.Cards(Waste), "52 41 30");
        game.sounds.Clear();
        // A click on the empty stock redeals the waste while a redeal is left, and beeps
        // otherwise.
        game.Click(Stock);
        game.Settle();
        if (pass == 2) {
            EXPECT_EQ(Beeps(), 1) << "no redeal left";
            EXPECT_EQ(game.Cards(Waste), "52 41 30");
            break;
        }
        EXPECT_EQ(game.sounds.played.size(), 0u);
        EXPECT_EQ(game.Cards(Waste), "");
        EXPECT_EQ(game.Cards(Stock), "~30 ~41 52") << "the card drawn first on top again";
        // The count of redeals left falls from 2 to 1 and then 0, in the view and in the state
        // byte alike.
        EXPECT_EQ(game->ItsOptionValue, 1 - pass);
        EXPECT_EQ(OptionInState(), 1 - pass);
    }
    // Each draw is recorded with weight 1 and each redeal with 0: three draws, a redeal, three
    // draws, a redeal, three draws.
    EXPECT_EQ(game.owner.moves, (std::vector<int> { 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1 }));
    EXPECT_EQ(game->ItsOptionValue, 0);

    // Undo gives a redeal back with the position, redo takes it again.
    game.Undo(GameView::UndoOne);
    game.Undo(GameView::UndoOne);
    game.Undo(GameView::UndoOne);
    EXPECT_EQ(game.Cards(Stock), "~30 ~41 52");
    EXPECT_EQ(OptionInState(), 0);
    // The fourth undo takes back that redeal and gives it back to the count.
    game.Undo(GameView::UndoOne);
    EXPECT_EQ(game.Cards(Waste), "52 41 30");
    EXPECT_EQ(game->ItsOptionValue, 1);
    EXPECT_EQ(OptionInState(), 1);
    game.Undo(GameView::RedoOne);
    EXPECT_EQ(game->ItsOptionValue, 0);
    EXPECT_EQ(game.Cards(Stock), "~30 ~41 52");
}

TEST_F(PyramidTest, ARedealtStockIsTurnedOverInAnActionOfItsOwn)
{
    Start({ { 21, "Q0" }, { Waste, "52 41 30" }, { Stock, "" } });
    game.Click(Stock);
    // StepCap bounds the loop so a stock that never matches ends the test instead of hanging.
    for (int i = 0; i < GameHarness<GameViewPY>::StepCap && game.Cards(Stock) != "52 41 30"; ++i) {
        game.Step();
    }
    // First the waste's cards land on the stock face up, in the waste's order.
    ASSERT_EQ(game.Cards(Stock), "52 41 30") << "the waste lands in its order, face up";
    std::vector<std::string> shown { game.Cards(Stock) };
    while (!game.Waiting()) {
        game.Step();
        if (shown.empty() || shown.back() != game.Cards(Stock)) {
            shown.push_back(game.Cards(Stock));
        }
    }
    // Next the whole stock is turned over, reversing it face down, and then its new top card is
    // turned up.
    EXPECT_EQ(shown, (std::vector<std::string> { "52 41 30", "~30 ~41 ~52", "~30 ~41 52" }));
    // The whole redeal, turn-over included, is recorded as one move of weight 0.
    EXPECT_EQ(game.owner.moves, std::vector<int> { 0 });

    // Nothing to turn over: a single card stays face up; an empty waste
    // uses no redeal.
    Start({ { 21, "Q0" }, { Waste, "52" }, { Stock, "" } });
    game.Click(Stock);
    game.Settle();
    EXPECT_EQ(game.Cards(Stock), "52");
    // One card still uses a redeal.
    EXPECT_EQ(game->ItsOptionValue, 1);
    Start({ { 21, "Q0" }, { Waste, "" }, { Stock, "" } });
    game.Click(Stock);
    game.Settle();
    EXPECT_EQ(game->ItsOptionValue, 2);
    EXPECT_EQ(game.owner.moves.size() + game.sounds.played.size(), 0u);

    // A damaged position's stock, face up at the bottom under a face-down
    // card, looks redealt but has nothing to turn: play still settles.
    Start({ { 21, "Q0" }, { Stock, "20 ~A1 30" } });
    game.Click(Stock);
    game.Settle();
    EXPECT_TRUE(game.Waiting());
    EXPECT_EQ(game.Cards(Stock), "20 A1");
}

TEST_F(PyramidTest, APairDiscardedBeforeTheKingsItFrees)
{
    // Cell 20 lies under cells 26 and 27; the stock's next card is a King.
    Start({ { 20, "K0" }, { 21, "50" }, { 26, "Q1" }, { Stock, "~K2 A3" } });
    game.Click(26);
    game.Click(Stock);
    // After the pair, each automatic move names its source; cell 20's King is discarded once no
    // card lies on it.
    EXPECT_EQ(SettleNamingAutoSources(), (std::vector<int> { Stock, 20, Stock }));
    // The pair weighs 0, and each of the three automatic moves weighs 1.
    EXPECT_EQ(game.owner.moves, (std::vector<int> { 0, 1, 1, 1 }));
    EXPECT_EQ(game.Count(Stock) + game.Count(20) + game.Count(26), 0);
    // One commit, not a win, since cell 21's 5 is still left.
    EXPECT_EQ(game.owner.commits, std::vector<bool> { false });
}

TEST_F(PyramidTest, APairOnTheStocksLastCardReachesTheGoalFaceUp)
{
    Start({ { 21, "Q0" }, { Waste, "81" }, { Stock, "52" } });
    game.Click(Waste);
    game.Click(Stock);
    game.Settle();
    EXPECT_EQ(game.Count(Stock) + game.Count(Waste), 0);
    const std::string goal = game.Cards(Goal);
    // Searching for a space at or before size - 4 skips the last card and finds the space before
    // the second-to-last, so the text is " 52 81".
    EXPECT_EQ(goal.substr(goal.rfind(' ', goal.size() - 4)), " 52 81")
        << "both cards face up, the partner beneath";
    EXPECT_EQ(game.owner.moves, (std::vector<int> { 0, 1 }));
}

TEST_F(PyramidTest, TheDealIsWonOnlyWithEveryCardOnTheGoal)
{
    for (bool cardLeft : { false, true }) {
        SCOPED_TRACE(cardLeft);
        std::map<int, std::string> piles { { 26, "Q0" }, { 27, "A1" } };
        if (cardLeft) {
            piles[Waste] = "50";
        }
        Start(piles);
        game.Click(27);
        game.Click(26);
        game.Settle();
        EXPECT_EQ(game.ShowsCleared(), !cardLeft);
        EXPECT_EQ(game.owner.moves, (std::vector<int> { 0, 1 }));
        // A commit is flagged as a win exactly when the waste's 5 is not left behind.
        EXPECT_EQ(game.owner.commits, std::vector<bool> { !cardLeft });
    }
}

// Whole deals from their first position to a win, played with plain clicks
// only: a search finds the moves, and every position, weight and commit on
// the way must be what the rules make of them.
TEST_F(PyramidTest, DealsPlayFromTheFirstPositionToAWin)
{
    for (int deal : { 1, 2, 4 }) {
        SCOPED_TRACE(deal);
        GameHarness<GameViewPY> play;
        play.Deal(deal);
        PyramidSolver::Position start;
        for (int i = 0; i < 28; ++i) {
            const auto cards = CardCodes(play, i);
            // The solver sees each cell's top card code, or NoCard for an empty cell.
            start.cell[static_cast<size_t>(i)] = cards.empty() ? PyramidSolver::NoCard : cards.front();
        }
        start.stock = CardCodes(play, Stock);
        start.goal = CardCodes(play, Goal);
        // The solver starts from the redeals the deal left, so its redeal counts can be compared
        // step by step.
        start.redeals = play->ItsOptionValue;
        const auto steps = PyramidSolver::Solve(start);
        ASSERT_FALSE(steps.empty()) << "no win found";
        PlayStepsToWin(play, steps, PyramidSolver::Text, [&](size_t, const PyramidSolver::Step& step) {
            // After every step, the view's redeal count must match the solver's.
            ASSERT_EQ(play->ItsOptionValue, step.after.redeals);
        });
    }
}

} // namespace
