/*
 * Checks the FreeCell rules of GameViewFC through the RulesTest fixture: layout, the
 * column-by-column deal, alternating-colour moves with the free-pile limit, selection and
 * double-click behaviour, contextual moves home, automatic moves that send only cards one above
 * the lowest home, and a win followed by undo and redo. Positions come from card texts passed to
 * Start, and results are read from sounds, selections and the owner's moves and commits. The last
 * test hands each dealt position to FreeCellSolver and replays its steps as plain clicks.
 */
#include "games/GameViewFC.h"

#include "FreeCellSolver.h"
#include "RulesTest.h"

#include <gtest/gtest.h>

using namespace GamesFixture;

namespace {

// Pile indices as GameViewFC numbers them: homes, then cells, then columns up to Rest.
constexpr int H0 = GameViewFC::Home0;
constexpr int C0 = GameViewFC::Cell0;
constexpr int K0 = GameViewFC::Column0;
constexpr int Rest = GameViewFC::LastPile; // the unused cards lie here

using FreeCellTest = RulesTest<GameViewFC>;

TEST_F(FreeCellTest, PilesStandWhereTheFieldShowsThem)
{
    // Homes beside the cells, which run leftward from pile 4; columns spread down.
    ExpectLayout(game,
        { { H0, { 308, 371, 434, 497 }, 16, 63 }, { C0, { 245, 182, 119, 56 }, 16, 63 },
            { K0, { 56, 119, 182, 245, 308, 371, 434, 497 }, 95, 63 + 240 } });
}

TEST_F(FreeCellTest, DealsColumnByColumnInDealOrder)
{
    for (int deal : { 1, 2, 617, 32000 }) {
        GameHarness<GameViewFC> fresh;
        EXPECT_EQ(DealWithoutAutoMoves(fresh, deal), 8) << "seven steps that deal and one that ends";
        EXPECT_EQ(fresh.sounds.QueuedCount(Card1Snd(), 5), 8) << "the last step's sound after the check";
        for (int i = 0; i < 8; ++i) {
            std::string expected;
            // Column i takes positions i, i + 8, and so on below 52, so columns 0 to 3 get seven
            // cards and columns 4 to 7 six.
            for (int position = i; position < 52; position += 8) {
                CardText::AddCard(expected, DealtCard(deal, position));
            }
            EXPECT_EQ(fresh.Cards(K0 + i), expected) << "deal " << deal << " column " << i;
        }
        // Homes and cells lie between H0 and K0; all are empty right after the deal.
        for (int p = H0; p < K0; ++p) {
            EXPECT_EQ(fresh.Count(p), 0) << "deal " << deal << " pile " << p;
        }
        fresh.Settle();
        EXPECT_EQ(fresh.owner.commits, std::vector<bool> { false });
        EXPECT_EQ(fresh.owner.moveCount, HomeCardCount(fresh)) << "every automatic move counts 1";
        // PileWithSafeCardLeft gives -1 when no pile from the first cell to the last column still
        // holds a card the automatic moves would send home.
        EXPECT_EQ(PileWithSafeCardLeft(fresh, C0, Rest), -1)
            << "deal " << deal
            << ": the Aces, then every card one above the lowest home, go before the first click";
    }
}

TEST_F(FreeCellTest, MovesAreAcceptedOrRefusedByTheRules)
{
    // Cells 4..6 and columns 11..14 full unless a case empties them.
    const std::map<int, std::string> full { { C0, "Q0" }, { C0 + 1, "Q1" }, { C0 + 2, "Q2" },
        { C0 + 3, "J3" }, { K0 + 3, "J0" }, { K0 + 4, "J1" }, { K0 + 5, "J2" }, { K0 + 6, "T0" } };
    // Unlike EightOffTest's try_emplace, assignment lets a case overwrite the full piles, so a
    // case empties a cell with "" or replaces a column.
    auto with = [&](std::map<int, std::string> extra) {
        std::map<int, std::string> piles = full;
        for (auto& [k, v] : extra) {
            piles[k] = v;
        }
        return piles;
    };
    // Cards go down in alternating colour, marks 0 and 2 sharing one colour as the second case
    // shows. A group may hold one more card than the free cells and empty columns, an empty
    // destination column not counting: two free piles allow three cards, three allow four at
    // weight 7, and no cell or home takes a group.
    const MoveCase cases[] = {
        { "7 of mark 1 on 8 of mark 0", with({ { K0, "80" }, { K0 + 1, "71" } }), K0 + 1, 1, K0, true, 1 },
        { "7 of mark 2 on 8 of mark 0: same colour", with({ { K0, "80" }, { K0 + 1, "72" } }), K0 + 1, 1, K0,
            false, 0 },
        { "6 on 8", with({ { K0, "80" }, { K0 + 1, "61" } }), K0 + 1, 1, K0, false, 0 },
        { "one card onto an empty column", with({ { K0 + 1, "61" } }), K0 + 1, 1, K0 + 2, true, 1 },
        { "one card onto an empty cell", with({ { K0 + 1, "61" }, { C0 + 3, "" } }), K0 + 1, 1, C0 + 3, true,
            1 },
        { "one card onto a full cell", with({ { K0 + 1, "61" } }), K0 + 1, 1, C0, false, 0 },
        { "a cell card onto a column", with({ { K0, "K1" }, { C0, "Q0" } }), C0, 1, K0, true, 1 },
        { "a cell card onto another empty cell", with({ { C0 + 3, "" } }), C0, 1, C0 + 3, true, 1 },
        { "3 of mark 0 on home 0 showing 2", with({ { H0, "A0 20" }, { K0, "30" } }), K0, 1, H0, true, 1 },
        { "3 of mark 1 on home 0", with({ { H0, "A0 20" }, { H0 + 1, "A1 21" }, { K0, "31" } }), K0, 1, H0,
            false, 0 },
        { "4 of mark 0 on home 0 showing 2", with({ { H0, "A0 20" }, { K0, "40" } }), K0, 1, H0, false, 0 },
        { "group of 3 onto a card, one free cell and one free column",
            with({ { C0 + 3, "" }, { K0, "90" }, { K0 + 1, "51 81 70 61" } }), K0 + 1, 3, K0, true, 5 },
        { "the same group onto the free column: only the cell counts",
            with({ { C0 + 3, "" }, { K0, "90" }, { K0 + 1, "51 81 70 61" } }), K0 + 1, 3, K0 + 2, false, 0 },
        { "group of 4 with two free piles", with({ { C0 + 3, "" }, { K0, "T1" }, { K0 + 1, "90 81 70 61" } }),
            K0 + 1, 4, K0, false, 0 },
        { "group of 4 with three free piles: at the limit, weight 7",
            with({ { C0 + 2, "" }, { C0 + 3, "" }, { K0, "T1" }, { K0 + 1, "90 81 70 61" } }), K0 + 1, 4, K0,
            true, 7 },
        { "group of 2 onto an empty column, one other free pile",
            with({ { C0 + 3, "" }, { K0 + 1, "81 70 61" } }), K0 + 1, 2, K0, true, 1 },
        { "group of 2 onto a card, no free pile",
            with({ { K0, "81" }, { K0 + 1, "52 70 61" }, { K0 + 2, "K2" } }), K0 + 1, 2, K0, false, 0 },
        { "group onto a cell", with({ { C0 + 3, "" }, { K0 + 1, "70 61" } }), K0 + 1, 2, C0 + 3, false, 0 },
        { "group onto a home", with({ { H0, "A0 20 30 40 50" }, { K0 + 1, "70 61" } }), K0 + 1, 2, H0 + 1,
            false, 0 },
    };
    for (const MoveCase& c : cases) {
        PlayMoveCase(c);
    }
}

TEST_F(FreeCellTest, ClicksSelectShrinkCancelAndAllowTheDoubleClick)
{
    Start({ { H0, "A0" }, { K0, "T0 70 61 50" }, { K0 + 1, "K1" } });
    // The 7, 6 and 5 alternate colour and step down, but the ten does not continue them, so only
    // three are selected.
    game.Click(K0, 4); // the run of three above a break
    EXPECT_EQ(game.Selection(K0), 3);
    EXPECT_FALSE(game.Click(K0, 1)) << "a changed selection does not allow a double click";
    EXPECT_EQ(game.Selection(K0), 1);
    EXPECT_EQ(Clicks(), 2);
    // Clicking the single selected card again returns true, allowing the double click, and makes
    // no click sound.
    EXPECT_TRUE(game.Click(K0, 1)) << "reselecting the single card allows the double click";
    EXPECT_EQ(Clicks(), 2);
    ClickBeside(); // beside every pile
    EXPECT_EQ(game.Selection(K0), 0);
    EXPECT_EQ(game->ItsSelectStackIndex, -1);
    EXPECT_EQ(Clicks(), 3);

    // With nothing selected, a click beside the piles or on an empty column makes no sound at all.
    ClickBeside(); // nothing selected, nothing hit
    game.Click(K0 + 2); // an empty column
    EXPECT_EQ(Clicks() + Beeps(), 3);
    game.Click(H0);
    EXPECT_EQ(Beeps(), 1) << "a home cannot be selected";
    EXPECT_EQ(game->ItsSelectStackIndex, -1);
    game.Click(C0 + 1, 1);
    // Clicking an empty cell selects nothing.
    EXPECT_EQ(game.Selection(C0 + 1), 0) << "an empty cell cannot be selected";
}

TEST_F(FreeCellTest, DoubleClickSendsAColumnCardToTheFirstEmptyCell)
{
    // Cell 0 is full and cell 1 empty, so the 6 of mark 1 lands in cell 1 although cell 3 is empty
    // too.
    Start({ { C0, "Q0" }, { C0 + 2, "Q2" }, { K0, "T0 70 61" } });
    game.Click(K0);
    game.DoubleClick(K0);
    game.Settle();
    EXPECT_EQ(game.Cards(C0 + 1), "61");
    EXPECT_EQ(game.owner.moves, std::vector<int> { 1 });

    // With all four cells full the double click beeps and the card stays selected.
    Start({ { C0, "Q0" }, { C0 + 1, "Q1" }, { C0 + 2, "Q2" }, { C0 + 3, "Q3" }, { K0, "T0 70 61" } });
    game.Click(K0);
    game.DoubleClick(K0);
    game.Settle();
    EXPECT_EQ(Beeps(), 1) << "no empty cell";
    EXPECT_EQ(game.Selection(K0), 1);

    Start({ { C0, "Q0" }, { K0, "T0" } });
    game.Click(C0);
    game.DoubleClick(C0); // reselecting a cell allows no double click
    game.Settle();
    EXPECT_EQ(game.Cards(C0), "Q0");
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(Clicks(), 1) << "reselecting a cell plays nothing";
}

TEST_F(FreeCellTest, ContextualClickSendsATopCardHome)
{
    const HomeClickCase cases[] = {
        { "top card whose home shows one lower", -1, 0, K0, 1, true, 0 },
        { "a cell card", -1, 0, C0, 1, true, 0 },
        { "a selected group shrinks to its top card", K0 + 1, 2, K0 + 1, 1, true, 0 },
        { "card below the top", -1, 0, K0, 2, false, 1 },
        { "a home", -1, 0, H0, 1, false, 1 },
        { "a pile other than the selected one", K0 + 1, 2, K0, 1, false, 1 },
        { "a card whose home is empty", -1, 0, K0 + 2, 1, false, 1 },
        { "a card its home does not take", -1, 0, K0 + 3, 1, false, 1 },
        { "an empty pile", -1, 0, K0 + 4, 0, false, 0 },
        { "an empty pile while a group is selected", K0 + 1, 2, K0 + 4, 0, false, 0 },
    };
    for (const HomeClickCase& c : cases) {
        // Here home 0 takes the 3 on column 0, home 2 the 2 of mark 2 in cell 0, and home 1,
        // showing a seven, the 8 of mark 1 atop column 1's group; the 6 of mark 3 on column 2
        // meets an empty home, and column 3's 9 of mark 1 is not home 1's next card.
        PlayHomeClickCase(c,
            { { H0, "A0 20" }, { H0 + 1, HomeUpTo(1, 6) }, { H0 + 2, "A2" }, { C0, "22" }, { K0, "T1 30" },
                { K0 + 1, "T2 92 81" }, { K0 + 2, "53" }, { K0 + 3, "91" } },
            [] {});
    }
}

TEST_F(FreeCellTest, AutomaticMovesSendOnlyCardsOneAboveTheLowestHome)
{
    // Home tops 6, 4, 5, 4: only 5s go; the 7 of mark 0 waits.
    Start({ { H0, HomeUpTo(0, 5) }, { H0 + 1, HomeUpTo(1, 3) }, { H0 + 2, HomeUpTo(2, 4) },
        { H0 + 3, HomeUpTo(3, 3) }, { C0, "K0" }, { K0, "70" }, { K0 + 1, "Q2 51" }, { K0 + 2, "53" } });
    // The lowest home shows four, so the fives of marks 1 and 3 go: the player's move plus two
    // automatic ones, while the 7 of mark 0 stays although its home shows six.
    game.Move(C0, 1, C0 + 1); // any move sets the automatic moves off
    EXPECT_EQ(game.owner.moves, (std::vector<int> { 1, 1, 1 }));
    EXPECT_EQ(game.Cards(H0 + 1), HomeUpTo(1, 4));
    EXPECT_EQ(game.Cards(H0 + 3), HomeUpTo(3, 4));
    EXPECT_EQ(game.Cards(K0), "70");
    EXPECT_EQ(game.owner.commits, std::vector<bool> { false });

    // With the homes at 4 a cell's 5 goes before the columns', the lower
    // column first.
    Start({ { H0, HomeUpTo(0, 3) }, { H0 + 1, HomeUpTo(1, 3) }, { H0 + 2, HomeUpTo(2, 3) },
        { H0 + 3, HomeUpTo(3, 3) }, { C0, "K0" }, { C0 + 1, "52" }, { K0 + 1, "53" }, { K0 + 3, "50" } });
    // Moving the King from cell 0 to cell 3 sets the automatic moves off.
    game.Click(C0);
    game.Click(C0 + 3);
    EXPECT_EQ(SettleNamingAutoSources(), (std::vector<int> { C0 + 1, K0 + 1, K0 + 3 }));

    // While a home is empty only Aces go.
    Start({ { H0, HomeUpTo(0, 5) }, { C0, "K0" }, { K0, "A1" }, { K0 + 1, "70" } });
    // With homes 1 to 3 empty only the Ace of mark 1 goes; the 7 stays on column 1 although home 0
    // shows six.
    game.Move(C0, 1, C0 + 1);
    EXPECT_EQ(game.Cards(H0 + 1), "A1");
    EXPECT_EQ(game.Cards(K0 + 1), "70");
}

// Deal 1 played on from a position near its end: a move of the player
// uncovers the cards that the automatic moves then carry home.
TEST_F(FreeCellTest, DealPlaysToAWin)
{
    StartNearTheEnd(1,
        { { H0, HomeUpTo(0, 8) }, { H0 + 1, HomeUpTo(1, 9) }, { H0 + 2, HomeUpTo(2, 12) },
            { H0 + 3, HomeUpTo(3, 12) }, { C0, "J0" }, { C0 + 1, "Q1" }, { C0 + 2, "Q0" }, { K0, "T0 J1" },
            { K0 + 2, "K0" }, { K0 + 3, "K1" } });
    // Moving the Jack of mark 1 to empty column 1 uncovers the ten of mark 0 that home 0, at nine,
    // takes next.
    game.Move(K0, 1, K0 + 1);
    ExpectWonAfter(8, "the player's move and seven automatic ones");
    for (int h = 0; h < 4; ++h) {
        EXPECT_EQ(game.Count(H0 + h), 13);
    }

    // Undo returns to the waiting position before the winning move; redo brings the won position
    // back, after which the owner holds two commits.
    game.Undo(GameView::UndoOne);
    EXPECT_TRUE(game.Waiting());
    game.Undo(GameView::RedoOne);
    EXPECT_TRUE(game.ShowsCleared()) << "a won position restored by redo shows the cleared deal";
    EXPECT_EQ(game.owner.commits.size(), 2u);
}

// Whole deals from their first position to a win, played with plain clicks
// only: a search finds the moves, and every position, weight and commit on
// the way must be what the rules make of them.
TEST_F(FreeCellTest, DealsPlayFromTheFirstPositionToAWin)
{
    for (int deal : { 1, 2, 617 }) {
        SCOPED_TRACE(deal);
        GameHarness<GameViewFC> play;
        play.Deal(deal);
        FreeCellSolver::Position start;
        // The solver's start is read from the harness after Deal: home tops, each cell's single
        // card or NoCard, and every column's card codes.
        start.homeTop = HomeTopNumbers(play);
        // K0 - C0 is the number of cells, and Rest - K0 + 1 the number of columns read below.
        for (int c = 0; c < K0 - C0; ++c) {
            const auto cards = CardCodes(play, C0 + c);
            start.cell[static_cast<size_t>(c)] = cards.empty() ? FreeCellSolver::NoCard : cards.front();
        }
        for (int k = 0; k <= Rest - K0; ++k) {
            start.column[static_cast<size_t>(k)] = CardCodes(play, K0 + k);
        }
        const auto steps = FreeCellSolver::Solve(start);
        ASSERT_FALSE(steps.empty()) << "no win found";
        // The per-step callback is empty: this test counts nothing beyond what PlayStepsToWin
        // checks.
        PlayStepsToWin(play, steps, FreeCellSolver::Text, [](size_t, const FreeCellSolver::Step&) {});
    }
}

} // namespace
