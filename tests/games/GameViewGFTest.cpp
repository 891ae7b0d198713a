/*
 * Checks the Golf rules of GameViewGF through the RulesTest fixture and GameHarness: where the
 * piles stand, how the deal is laid out step by step, which cards may go to the goal, how clicks
 * select, refuse or send, when a deal counts as won, and whole solved deals. Each test builds a
 * position with Start, Load or Deal, drives clicks or steps, and calls Settle to finish pending
 * animation. It then compares pile texts, sound counts and the owner's record of moves and
 * commits. In pile texts each card is a rank character then a mark digit, and a leading ~ marks a
 * face-down card.
 */
#include "games/GameViewGF.h"

#include "GolfSolver.h"
#include "RulesTest.h"

#include <gtest/gtest.h>

using namespace GamesFixture;

namespace {

constexpr int Goal = GameViewGF::Goal;
constexpr int Stock = GameViewGF::Stock;
constexpr int K0 = GameViewGF::Column0;
// Piles is handed to State so a loaded position covers every pile.
constexpr int Piles = GameViewGF::PileCount;

using GolfTest = RulesTest<GameViewGF>; // the unused cards lie on the last column

TEST_F(GolfTest, PilesStandWhereTheFieldShowsThem)
{
    struct Place {
        int pile, left, top, width, height;
    };
    // The goal has room for the whole deck to its right, a column for its five cards.
    std::vector<Place> places { { Goal, 56, 16, 47 + 459, 63 }, { Stock, 56, 95, 47, 63 } };
    for (int i = 0; i < 7; ++i) {
        // Columns start at 119 and step 63 apart, so column 6 sits at 119 + 378 = 497. Each column
        // is 72 taller than a single card.
        places.push_back({ K0 + i, 119 + 63 * i, 95, 47, 63 + 72 });
    }
    // Comparing the counts first means a pile missing from the list fails here instead of going
    // unchecked; the list has nine piles: goal, stock and seven columns.
    ASSERT_EQ(game->ItsCardStack.size(), places.size());
    for (const Place& p : places) {
        SCOPED_TRACE(testing::Message() << "pile " << p.pile);
        const GameCardStack& pile = game.Pile(p.pile);
        EXPECT_EQ(pile.RefLeft(), p.left);
        EXPECT_EQ(pile.RefTop(), p.top);
        EXPECT_EQ(pile.RefWidth(), p.width);
        EXPECT_EQ(pile.RefHeight(), p.height);
    }
}

TEST_F(GolfTest, DealsTheStockThenOneColumnPerStepThenTheGoal)
{
    // Several deal numbers, including 1 and 32000, so the layout check does not rest on one
    // shuffle.
    for (int deal : { 1, 2, 617, 32000 }) {
        GameHarness<GameViewGF> fresh;
        EXPECT_EQ(DealWithoutAutoMoves(fresh, deal), 10) << "nine steps that deal and one that ends";
        // The card sound is expected queued ten times, as many as the deal takes steps.
        EXPECT_EQ(fresh.sounds.QueuedCount(Card1Snd(), 5), 10);
        // Builds the expected text of deal positions first..last, all with the given side, where 0
        // is face down and 1 face up.
        auto cards = [&](int first, int last, int side) {
            std::string text;
            for (int k = first; k <= last; ++k) {
                CardText::AddCard(text, DealtCard(deal, k, side));
            }
            return text;
        };
        // Deal positions 0 to 15 form the stock, all face down.
        EXPECT_EQ(fresh.Cards(Stock), cards(0, 15, 0)) << "deal " << deal;
        for (int i = 0; i < 7; ++i) {
            // Column i takes the next five positions, face up; column 6, for example, gets
            // positions 46 to 50.
            EXPECT_EQ(fresh.Cards(K0 + i), cards(16 + 5 * i, 20 + 5 * i, 1))
                << "deal " << deal << " column " << i;
        }
        // The last deal position, 51, opens the goal, so 16 + 35 + 1 covers all 52 cards.
        EXPECT_EQ(fresh.Cards(Goal), DealtCard(deal, 51)) << "deal " << deal;
        fresh.Settle();
        EXPECT_EQ(fresh.Cards(Stock), cards(0, 15, 0)) << "no card turns or moves by itself";
        // Exactly one commit is recorded, and it is not flagged as a win.
        EXPECT_EQ(fresh.owner.commits, std::vector<bool> { false });
        EXPECT_TRUE(fresh.owner.moves.empty());
    }
}

TEST_F(GolfTest, AColumnCardGoesOnlyOneAwayFromTheGoalAndNeverOnAKing)
{
    // A card is accepted only when its rank is one above or one below the goal's top card. There
    // is no wrap between King and Ace, nothing is played on a King except from the stock, and the
    // stock's card goes on whatever the goal shows.
    const MoveCase cases[] = {
        { "a 2 on an Ace", { { Goal, "A0" }, { K0, "21" } }, K0, 1, Goal, true, 1 },
        { "an Ace on a 2", { { Goal, "20" }, { K0, "A1" } }, K0, 1, Goal, true, 1 },
        { "a Jack on a Queen", { { Goal, "Q0" }, { K0, "J2" } }, K0, 1, Goal, true, 1 },
        { "a King on a Queen", { { Goal, "Q0" }, { K0, "K2" } }, K0, 1, Goal, true, 1 },
        { "a King on an Ace: no wrap", { { Goal, "A0" }, { K0, "K1" } }, K0, 1, Goal, false, 0 },
        { "an Ace on a King: no wrap", { { Goal, "K0" }, { K0, "A1" } }, K0, 1, Goal, false, 0 },
        { "a Queen on a King", { { Goal, "K0" }, { K0, "Q1" } }, K0, 1, Goal, false, 0 },
        { "the same number", { { Goal, "70" }, { K0, "71" } }, K0, 1, Goal, false, 0 },
        { "two apart", { { Goal, "70" }, { K0, "91" } }, K0, 1, Goal, false, 0 },
        { "the top card goes, whichever card was clicked", { { Goal, "70" }, { K0, "T1 81" } }, K0, 2, Goal,
            true, 1 },
        { "the stock's card on a King", { { Goal, "K0" }, { Stock, "~A1 ~51" } }, Stock, 1, Goal, true, 1 },
    };
    for (const MoveCase& c : cases) {
        PlayMoveCase(c);
        if (c.accepted) {
            // The expected goal is its old text plus the last two characters of the source's text.
            // So "T1 81" adds "81", and "~A1 ~51" adds "51" with the tilde dropped, because the
            // sent card turns face up.
            const std::string& cards = c.piles.at(c.source);
            EXPECT_EQ(game.Cards(Goal), c.piles.at(Goal) + " " + cards.substr(cards.size() - 2))
                << c.rule << ": the source's top card lands face up";
        }
    }
}

TEST_F(GolfTest, ClicksSelectSilentlyRefuseOrSendToTheGoal)
{
    // A case with this pile value clicks at its x and y instead of on a pile.
    constexpr int Miss = -1; // a click at the point given
    constexpr int Plain = GameView::PlainClick;
    constexpr int Ctrl = GameView::ContextualClick;
    struct Case {
        const char* rule;
        int selectFirst; // pile selected by a plain click before, -1 none
        int kind, pile, depth;
        int sent; // pile whose top card goes to the goal, -1 none
        // Expected counts of beep and click sounds, read before Settle.
        int beeps, clicks;
        int selectedAfter; // when nothing is sent
        // Used only by the Miss cases.
        int x = 0, y = 0;
    };
    // The goal shows a 5; column 1 a 6 over an Ace, column 2 an 8, column 3 empty.
    const Case cases[] = {
        { "plain on the goal, nothing selected", -1, Plain, Goal, 1, -1, 1, 0, -1 },
        { "contextual on the goal, nothing selected", -1, Ctrl, Goal, 1, -1, 1, 0, -1 },
        { "plain on an empty column", -1, Plain, K0 + 2, 0, -1, 0, 0, -1 },
        { "contextual on an empty column", -1, Ctrl, K0 + 2, 0, -1, 0, 0, -1 },
        { "plain on a lower card selects the top card", -1, Plain, K0, 2, -1, 0, 0, K0 },
        { "plain on the stock selects its card face down", -1, Plain, Stock, 1, -1, 0, 0, Stock },
        { "beside every pile, nothing selected", -1, Plain, Miss, 0, -1, 0, 0, -1, MissX, MissY },
        { "contextual on a column whose card fits", -1, Ctrl, K0, 1, K0, 0, 0, -1 },
        { "contextual on a column whose card does not fit", -1, Ctrl, K0 + 1, 1, -1, 1, 0, -1 },
        { "contextual on the stock", -1, Ctrl, Stock, 1, Stock, 0, 0, -1 },
        { "plain on the goal sends a selected card that fits", K0, Plain, Goal, 1, K0, 0, 0, -1 },
        { "plain on the goal sends the selected stock card", Stock, Plain, Goal, 1, Stock, 0, 0, -1 },
        { "plain on the goal, the selected card does not fit", K0 + 1, Plain, Goal, 1, -1, 1, 0, K0 + 1 },
        { "contextual on the selected column whose card fits", K0, Ctrl, K0, 1, K0, 0, 0, -1 },
        { "contextual on the selected column whose card does not fit", K0 + 1, Ctrl, K0 + 1, 1, -1, 1, 0,
            K0 + 1 },
        { "contextual on the selected stock", Stock, Ctrl, Stock, 1, Stock, 0, 0, -1 },
        { "contextual on the goal does not play the selection", K0, Ctrl, Goal, 1, -1, 1, 0, K0 },
        { "plain on another column", K0, Plain, K0 + 1, 1, -1, 1, 0, K0 },
        { "plain on an empty column", K0, Plain, K0 + 2, 0, -1, 1, 0, K0 },
        { "plain on the stock", K0, Plain, Stock, 1, -1, 1, 0, K0 },
        { "contextual on another pile", K0, Ctrl, Stock, 1, -1, 1, 0, K0 },
        { "plain on the selected column again", K0, Plain, K0, 1, -1, 0, 0, K0 },
        { "beside every pile cancels", K0, Plain, Miss, 0, -1, 0, 1, -1, MissX, MissY },
        { "contextual beside every pile cancels", K0, Ctrl, Miss, 0, -1, 0, 1, -1, MissX, MissY },
        { "right of the goal's top card is beside every pile", Stock, Plain, Miss, 0, -1, 0, 1, -1,
            56 + 47 + 9, 40 },
        { "below a column's top card is beside every pile", K0, Plain, Miss, 0, -1, 0, 1, -1, 119 + 20,
            95 + 18 + 63 + 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The stock's top card is a 7, two away from the goal's 5, yet the cases expect it sent.
        // The stock's card goes to the goal whatever its rank.
        Start({ { Goal, "50" }, { Stock, "~K2 ~72" }, { K0, "A0 60" }, { K0 + 1, "81" }, { K0 + 2, "" } });
        if (c.selectFirst >= 0) {
            // A plain click picks the pile first, and the assert makes sure the selection took
            // before the case's own click.
            game.Click(c.selectFirst);
            ASSERT_EQ(game->ItsSelectStackIndex, c.selectFirst);
        }
        EXPECT_EQ(Clicks() + Beeps(), 0) << "a selection is made silently";
        const std::string before = game.State();
        // Taken before the click; the last two characters drop the ~, so a face-down "~72" is
        // expected to land as "72".
        const std::string sentCard
            = c.sent >= 0 ? game.Cards(c.sent).substr(game.Cards(c.sent).size() - 2) : "";
        if (c.pile == Miss) {
            game.ClickAt(c.x, c.y, c.kind);
        } else if (c.kind == Plain) {
            game.Click(c.pile, c.depth);
        } else {
            game.CtrlClick(c.pile, c.depth);
        }
        // Sounds are checked before Settle, so they belong to the click itself and not to anything
        // the animation plays.
        EXPECT_EQ(Beeps(), c.beeps);
        EXPECT_EQ(Clicks(), c.clicks);
        game.Settle();
        if (c.sent >= 0) {
            EXPECT_EQ(game.Cards(Goal), "50 " + sentCard);
            EXPECT_EQ(game.owner.moves, std::vector<int> { 1 });
        } else {
            // When nothing is sent, the whole state must equal the earlier one, so neither a
            // selection nor a refusal changes any pile.
            EXPECT_EQ(game.State(), before) << "the stock's card stays face down";
            EXPECT_EQ(game->ItsSelectStackIndex, c.selectedAfter);
            if (c.selectedAfter >= 0) {
                // Selection returns how many cards of the pile are selected; here only the top
                // card.
                EXPECT_EQ(game.Selection(c.selectedAfter), 1);
            }
            EXPECT_TRUE(game.owner.moves.empty());
        }
    }

    Start({ { Goal, "50" }, { K0, "60" } });
    // The 6 on column 0 fits the goal's 5, yet the double click reports false and moves nothing.
    EXPECT_FALSE(game.DoubleClick(K0));
    game.Settle();
    EXPECT_TRUE(game.owner.moves.empty()) << "a double click moves nothing";
}

TEST_F(GolfTest, WonOnlyWhenTheStockIsPlayedOutToo)
{
    // Everything else on the goal, a King on top.
    game.Deal(1);
    // Goal is given as the pile that takes every card the map does not list.
    ASSERT_TRUE(game.Load(State(Piles, { { Stock, "~50 ~61" } }, Goal)));
    // The first contextual click sends the stock's 61 and leaves 50 in the stock with every column
    // empty.
    game.CtrlClick(Stock);
    game.Settle();
    EXPECT_TRUE(game.Waiting()) << "empty columns with a card in the stock are no win";
    game.CtrlClick(Stock);
    game.Settle();
    EXPECT_TRUE(game.ShowsCleared());
    EXPECT_EQ(game.Cards(Goal).substr(game.Cards(Goal).size() - 5), "61 50");
    // Three commits, and only the last one, made after the stock empties, is flagged as a win.
    EXPECT_EQ(game.owner.commits, (std::vector<bool> { false, false, true }));

    // No move left: nothing tells, the game waits.
    game.Undo(GameView::UndoToStart);
    ASSERT_TRUE(game.Load(State(Piles, { { K0, "50" } }, Goal)));
    // Ten steps with the 5 on column 0 left unplayable; the game neither beeps nor ends.
    game.Step(10);
    EXPECT_TRUE(game.Waiting());
    EXPECT_EQ(game.sounds.PlayedCount(BeepSnd()), 0);
}

// Whole deals from their first position to a win, played with plain clicks
// only: a search finds the moves, and every position, every card that lands
// and every commit on the way must be what the rules make of them.
TEST_F(GolfTest, DealsPlayFromTheFirstPositionToAWin)
{
    for (int deal : { 3, 11 }) {
        SCOPED_TRACE(deal);
        // The same numbered deal order the game uses, so the solver sees the cards the harness
        // deals.
        std::array<int, 52> order {};
        GameCardSet::NumberedDealOrder(deal, order);
        const GolfSolver solver(order);
        const auto steps = solver.Solve();
        // 51 steps are every card but the one dealt onto the goal.
        ASSERT_EQ(steps.size(), 51u) << "no win found";

        GameHarness<GameViewGF> play;
        play.Deal(deal);
        // Cards left in each column and in the stock, counted down to find the deal position of
        // each card sent.
        std::array<int, 7> height { 5, 5, 5, 5, 5, 5, 5 };
        int stock = 16;
        PlayStepsToWin(
            play, steps, [&](const auto& p, int pile) { return solver.Text(p, pile); },
            [&](size_t i, const GolfSolver::Step& step) {
                const int from = step.clicks.front().pile;
                // A stock draw takes the stock's top position, 15 for the first one. A card from
                // column 2 at full height takes position 16 + 10 + 4 = 30.
                const int position = from == Stock
                    ? --stock
                    : 16 + 5 * (from - K0) + --height[static_cast<size_t>(from - K0)];
                // The goal holds its dealt card plus the i + 1 cards sent so far.
                ASSERT_EQ(play.Count(Goal), static_cast<int>(i) + 2);
                const std::string goal = play.Cards(Goal);
                ASSERT_EQ(goal.substr(goal.size() - 2), DealtCard(deal, position))
                    << "the card sent lands face up";
            });
        EXPECT_EQ(play.owner.moveCount, 51) << "35 column cards and 16 stock cards";
        // Every move, from a column or from the stock, is recorded with weight 1.
        EXPECT_EQ(play.owner.moves, std::vector<int>(51, 1));
    }
}

} // namespace
