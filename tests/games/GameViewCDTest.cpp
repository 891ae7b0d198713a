/*
 * Tests of the Klondike game view, each run through the RulesTest fixture with GameViewCD as the
 * game. They cover where piles stand, the first deal, the stock drawing three cards at a time and
 * taking the waste back, moves the rules accept or refuse, click selection, sending a card home
 * with a contextual click, automatic moves and the winning move. Most tests lay out piles from
 * card texts with Start, where a leading ~ marks a face-down card. They then click, call Settle so
 * turning and automatic moves run, and compare the cards, move weights, commits, sounds and beeps
 * the harness records. The last test plays whole deals along steps found by KlondikeSolver.
 */
#include "games/GameViewCD.h"

#include "KlondikeSolver.h"
#include "RulesTest.h"

#include <gtest/gtest.h>

using namespace GamesFixture;

namespace {

constexpr int H0 = GameViewCD::Home0;
constexpr int K0 = GameViewCD::Column0;
constexpr int Waste = GameViewCD::Waste;
constexpr int Stock = GameViewCD::Stock;
constexpr int Rest = K0 + 6; // the last column holds the cards a test does not write

class KlondikeTest : public RulesTest<GameViewCD> {
protected:
    // Set in the constructor, before any test body runs, so every Start below uses the seventh
    // column for the rest; the tests write only the first six columns.
    KlondikeTest() { restPile = Rest; }
};

TEST_F(KlondikeTest, PilesStandWhereTheFieldShowsThem)
{
    // Each entry gives a pile kind, the x of each of its piles, then two more layout values; the
    // seven columns step 63 apart from x 56, and the waste and stock share x 527.
    ExpectLayout(game,
        { { H0, { 182, 245, 308, 371 }, 16, 63 }, { K0, { 56, 119, 182, 245, 308, 371, 434 }, 95, 63 + 240 },
            { Waste, { 527 }, 95, 63 }, { Stock, { 527 }, 16, 63 } });
}

TEST_F(KlondikeTest, DealsColumnsAndStockFaceDownThenTurnsTheColumnTops)
{
    // Deal 32000 checks a high deal number beside the low ones.
    for (int deal : { 1, 2, 5, 32000 }) {
        SCOPED_TRACE(deal);
        GameHarness<GameViewCD> fresh;
        EXPECT_EQ(DealWithoutAutoMoves(fresh, deal), 9) << "eight steps that deal and one that ends";
        EXPECT_EQ(fresh.sounds.QueuedCount(Card1Snd(), 5), 9);
        // Column s holds the s + 1 cards from s(s + 1) / 2 on.
        auto column = [&](int s, int count, int topSide) {
            std::string text;
            for (int k = 0; k < count; ++k) {
                CardText::AddCard(text, DealtCard(deal, s * (s + 1) / 2 + k, k + 1 == count ? topSide : 0));
            }
            return text;
        };
        for (int s = 0; s < 7; ++s) {
            EXPECT_EQ(fresh.Cards(K0 + s), column(s, s + 1, 0)) << "column " << s;
        }
        std::string stock;
        // After 28 column cards, positions 28 to 51 form the stock, 24 cards.
        for (int position = 28; position < 52; ++position) {
            CardText::AddCard(stock, DealtCard(deal, position, 0));
        }
        EXPECT_EQ(fresh.Cards(Stock), stock);
        EXPECT_EQ(fresh.Count(Waste) + HomeCardCount(fresh), 0);

        // Settle turns the column tops and sends any uncovered Ace home, and all of it is recorded
        // as one commit.
        fresh.Settle();
        EXPECT_EQ(fresh.owner.commits, std::vector<bool> { false });
        EXPECT_EQ(fresh.owner.moveCount, HomeCardCount(fresh)) << "every Ace that goes home counts 1";
        EXPECT_EQ(PileWithSafeCardLeft(fresh, K0, Waste), -1) << "no Ace left on a column top";
        for (int s = 0; s < 7; ++s) {
            // What is left of each column, all face down but the top.
            EXPECT_EQ(fresh.Cards(K0 + s), column(s, fresh.Count(K0 + s), 1)) << "column " << s;
        }
        EXPECT_EQ(fresh.Cards(Stock), stock) << "the stock stays face down";
    }
}

TEST_F(KlondikeTest, TheStockTurnsUpToThreeCardsOverOntoTheWaste)
{
    game.Deal(1); // cards 46 to 51 hold no Ace
    game.owner.moves.clear();
    game.sounds.Clear();
    game.Click(Stock);
    game.Settle();
    // Lists positions from high to low, so the text starts with the stock's top card, the first
    // card turned.
    auto dealt = [](int from, int to) {
        std::string text;
        for (int k = from; k >= to; --k) {
            CardText::AddCard(text, DealtCard(1, k));
        }
        return text;
    };
    EXPECT_EQ(game.Cards(Waste), dealt(51, 49)) << "the stock's top card lies lowest";
    game.Click(Stock);
    game.Settle();
    EXPECT_EQ(game.Cards(Waste), dealt(51, 46));
    // Two draws of three leave 24 − 6 = 18 cards.
    EXPECT_EQ(game.Count(Stock), 18);
    EXPECT_EQ(game.Pile(Stock).GetCard(-1)->RefSide(), 0);
    EXPECT_EQ(game.owner.moves, (std::vector<int> { 1, 1 }));
    EXPECT_EQ(game.sounds.played.size(), 0u) << "a draw plays no sound of its own";
}

TEST_F(KlondikeTest, TheEmptyStockTakesTheWasteBackWithoutLimitOrMove)
{
    // Five stock cards: the first draw takes three, the second the last two.
    Start({ { Stock, "~20 ~31 ~42 ~53 ~60" } });
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        game.Click(Stock);
        game.Settle();
        EXPECT_EQ(game.Cards(Waste), "60 53 42");
        EXPECT_EQ(game.Cards(Stock), "~20 ~31");
        game.Click(Stock);
        game.Settle();
        EXPECT_EQ(game.Cards(Waste), "60 53 42 31 20") << "the last two cards are drawn as well";
        EXPECT_EQ(game.Cards(Stock), "");
        game.Click(Stock);
        game.Settle();
        EXPECT_EQ(game.Cards(Waste), "");
        EXPECT_EQ(game.Cards(Stock), "~20 ~31 ~42 ~53 ~60") << "face down, the waste's bottom card on top";
    }
    // Each pass records a weight of 1 for each draw and 0 for turning the waste back, but all nine
    // steps commit.
    EXPECT_EQ(game.owner.moves, (std::vector<int> { 1, 1, 0, 1, 1, 0, 1, 1, 0 }));
    EXPECT_EQ(game.owner.commits.size(), 9u);
    EXPECT_EQ(game.sounds.played.size(), 0u);
    EXPECT_EQ(game->ItsOptionValue, 0) << "Klondike keeps no option value";

    // One undo reverses only the last turning back, so the waste holds its five cards again.
    game.Undo(GameView::UndoOne);
    EXPECT_EQ(game.Cards(Waste), "60 53 42 31 20") << "undo gives the waste back";
    EXPECT_EQ(game.Cards(Stock), "");

    // With stock and waste both empty, the click must record neither a move nor a sound.
    Start({ { Waste, "" }, { Stock, "" } });
    game.Click(Stock);
    game.Settle();
    EXPECT_EQ(game.owner.moves.size() + game.sounds.played.size(), 0u) << "nothing to turn back";
}

TEST_F(KlondikeTest, MovesAreAcceptedOrRefusedByTheRules)
{
    // Each case lays out its piles, clicks a pile at a depth, drops on a target, and states
    // whether the move is taken and its weight. The accepted and refused 6s show marks 0 and 2
    // share a colour. A run moves as one move of weight 1 when its bottom card fits: depth 3 lifts
    // 81 70 61 onto the 9, while depth 2 leaves the 7 to land on the 9.
    const MoveCase cases[] = {
        { "6 of mark 1 on 7 of mark 0", { { K0, "70" }, { K0 + 1, "~K3 61" } }, K0 + 1, 1, K0, true, 1 },
        { "6 of mark 2 on 7 of mark 0: same colour", { { K0, "70" }, { K0 + 1, "62" } }, K0 + 1, 1, K0, false,
            0 },
        { "5 on 7", { { K0, "70" }, { K0 + 1, "51" } }, K0 + 1, 1, K0, false, 0 },
        { "a run by its bottom card, one move", { { K0, "90" }, { K0 + 1, "~Q2 81 70 61" } }, K0 + 1, 3, K0,
            true, 1 },
        { "a run whose bottom card does not fit", { { K0, "90" }, { K0 + 1, "~Q2 81 70 61" } }, K0 + 1, 2, K0,
            false, 0 },
        { "a King onto an empty column", { { K0 + 1, "~Q2 K1" } }, K0 + 1, 1, K0, true, 1 },
        { "a run under a King onto an empty column", { { K0 + 1, "~Q2 K1 Q0" } }, K0 + 1, 2, K0, true, 1 },
        { "a Queen onto an empty column", { { K0 + 1, "~Q2 K1 Q0" } }, K0 + 1, 1, K0, false, 0 },
        { "a waste card onto a column", { { K0, "70" }, { Waste, "Q2 61" } }, Waste, 1, K0, true, 1 },
        { "a King from the waste onto an empty column", { { Waste, "Q2 K1" } }, Waste, 1, K0, true, 1 },
        { "a waste card onto its home", { { H0 + 2, "A2 22" }, { Waste, "Q1 32" } }, Waste, 1, H0 + 2, true,
            1 },
        { "a column card onto its home", { { H0 + 2, "A2 22" }, { K0, "~Q1 32" } }, K0, 1, H0 + 2, true, 1 },
        { "onto the home of another mark", { { H0 + 2, "A2 22" }, { H0, "A0 20" }, { K0, "~Q1 32" } }, K0, 1,
            H0, false, 0 },
        { "a 2 onto an empty home", { { K0, "~Q1 22" } }, K0, 1, H0 + 2, false, 0 },
        { "a run of two onto a home whose top card fits it", { { H0 + 2, "A2 22" }, { K0, "~Q1 43 32" } }, K0,
            2, H0 + 2, false, 0 },
        { "a column card onto the waste", { { K0, "~Q1 32" }, { Waste, "Q2" } }, K0, 1, Waste, false, 0 },
        { "a column card onto the stock", { { K0, "~Q1 32" }, { Stock, "~Q2" } }, K0, 1, Stock, false, 0 },
        { "a waste card onto the empty stock", { { Waste, "Q2 32" }, { Stock, "" } }, Waste, 1, Stock, false,
            0 },
    };
    for (const MoveCase& c : cases) {
        PlayMoveCase(c);
    }
}

TEST_F(KlondikeTest, ClicksSelectResizeAndCancel)
{
    Start({ { H0, "A0" }, { K0, "~K2 90 81 70" }, { Waste, "Q2 Q1" } });
    // Depth 4 is the face-down King; the selection becomes the whole face-up run of three above
    // it.
    game.Click(K0, 4); // the face-down card under the run
    EXPECT_EQ(game.Selection(K0), 3);
    game.Click(K0, 2);
    EXPECT_EQ(game.Selection(K0), 2);
    game.Click(K0, 2);
    // The repeated click at depth 2 adds no click to the count.
    EXPECT_EQ(Clicks(), 2) << "the same selection again changes nothing";
    EXPECT_FALSE(game.DoubleClick(K0, 2)) << "Klondike takes no double click";
    game.Settle();
    EXPECT_EQ(game.Count(K0), 4);
    ClickBeside();
    EXPECT_EQ(game.Selection(K0), 0);
    EXPECT_EQ(game->ItsSelectStackIndex, -1);
    EXPECT_EQ(Clicks(), 3);

    game.Click(Waste);
    EXPECT_EQ(game.Selection(Waste), 1);
    game.Click(Waste);
    EXPECT_EQ(Clicks(), 4) << "the selected waste card clicked again does nothing";
    ClickBeside();
    EXPECT_EQ(Clicks(), 5);

    // None of these three clicks selects anything, so neither clicks nor beeps rise above 5.
    ClickBeside(); // nothing selected, nothing hit
    game.Click(K0 + 1); // an empty column
    game.Click(H0 + 1); // an empty home
    EXPECT_EQ(Clicks() + Beeps(), 5);
    game.Click(H0);
    EXPECT_EQ(Beeps(), 1) << "a home card cannot be selected";
    EXPECT_EQ(game->ItsSelectStackIndex, -1);
}

TEST_F(KlondikeTest, ContextualClickSendsOneCardHome)
{
    // The layout gives home 0 top 2 and home 1 top 2, so the 3 of mark 0 on K0 and the waste's 3
    // of mark 1 both fit. The 5 of mark 3 has no home started, and the 5 of mark 1 is too high for
    // its home.
    const HomeClickCase cases[] = {
        { "top card whose home shows one lower", -1, 0, K0, 1, true, 0 },
        { "the waste's top card", -1, 0, Waste, 1, true, 0 },
        { "a selected run narrows to its top card", K0, 2, K0, 1, true, 0 },
        { "card below the top", -1, 0, K0, 2, false, 1 },
        { "a home", -1, 0, H0, 1, false, 1 },
        { "the stock", -1, 0, Stock, 1, false, 1 },
        { "another pile than the selected one", K0, 2, Waste, 1, false, 1 },
        { "a card whose home is empty", -1, 0, K0 + 1, 1, false, 1 },
        { "a card its home does not take", -1, 0, K0 + 2, 1, false, 1 },
        { "an empty pile", -1, 0, K0 + 3, 0, false, 0 },
        { "beside every pile while a run is selected", K0, 2, -1, 0, false, 0 },
    };
    for (const HomeClickCase& c : cases) {
        PlayHomeClickCase(c,
            { { H0, "A0 20" }, { H0 + 1, "A1 21" }, { K0, "~K2 41 30" }, { K0 + 1, "53" }, { K0 + 2, "51" },
                { Waste, "Q3 31" }, { Stock, "~Q0 ~92" } },
            [&] { EXPECT_EQ(game.Count(c.pile == Waste ? H0 + 1 : H0), 3); });
    }
}

TEST_F(KlondikeTest, AutomaticMovesTurnCardsAndFollowTheLowestHome)
{
    // Home tops 3, 3, 4 and 5: the 4 of mark 0 goes as soon as it is turned,
    // then the other 4, then the 5s, the columns before the waste; the 6 of
    // mark 3 waits although its home would take it.
    Start({ { H0, HomeUpTo(0, 2) }, { H0 + 1, HomeUpTo(1, 2) }, { H0 + 2, HomeUpTo(2, 3) },
        { H0 + 3, HomeUpTo(3, 4) }, { K0, "~40 K2 Q1" }, { K0 + 1, "~K0 41" }, { K0 + 2, "63" },
        { K0 + 3, "~Q3 J0 51" }, { Waste, "50" } });
    game.Click(K0, 2);
    game.Click(K0 + 5); // the King's run to an empty column uncovers the face-down 4
    // The turned 4 of mark 0 goes first, then the 4 of mark 1 uncovers the King. The 5s follow
    // once the lowest home shows 4: the column's 5 of mark 1, then the waste's 5 of mark 0.
    EXPECT_EQ(SettleNamingAutoSources(), (std::vector<int> { K0, K0 + 1, K0 + 3, Waste }));
    EXPECT_EQ(game.Cards(K0), "");
    EXPECT_EQ(game.Cards(K0 + 1), "K0") << "a column's new top card is turned up";
    EXPECT_EQ(game.Cards(K0 + 2), "63");
    EXPECT_EQ(game.Cards(K0 + 3), "~Q3 J0");
    EXPECT_EQ(game.Cards(K0 + 5), "K2 Q1");
    // The King's run move and the four automatic moves each weigh 1.
    EXPECT_EQ(game.owner.moves, (std::vector<int> { 1, 1, 1, 1, 1 }));
    EXPECT_EQ(game.owner.commits, std::vector<bool> { false });
}

TEST_F(KlondikeTest, TheLastKingHomeWinsTheDeal)
{
    // The waste's Queen is the only card home 3 still needs before its King; after it both Kings
    // can go home.
    StartNearTheEnd(5,
        { { H0, HomeUpTo(0, 12) }, { H0 + 1, HomeUpTo(1, 12) }, { H0 + 2, HomeUpTo(2, 11) },
            { H0 + 3, HomeUpTo(3, 10) }, { K0, "K2" }, { Waste, "K3 Q3" } });
    game.Click(Waste);
    game.Click(H0 + 3);
    game.Settle();
    ExpectWonAfter(3, "the Queen, then both Kings by themselves");
}

// Whole deals from their first position to a win, played with plain clicks
// only: a search finds the moves, and every position, weight and commit on
// the way must be what the rules make of them.
TEST_F(KlondikeTest, DealsPlayFromTheFirstPositionToAWin)
{
    for (int deal : { 2, 3, 5 }) {
        SCOPED_TRACE(deal);
        GameHarness<GameViewCD> play;
        play.Deal(deal);
        // The solver's start is read straight from the dealt piles: home tops, each column's cards
        // with all but its top card counted face down, and the stock's codes.
        KlondikeSolver::Position start;
        start.homeTop = HomeTopNumbers(play);
        for (int c = 0; c < 7; ++c) {
            start.column[static_cast<size_t>(c)] = CardCodes(play, K0 + c);
            start.faceDown[static_cast<size_t>(c)] = std::max(play.Count(K0 + c) - 1, 0);
        }
        start.stock = CardCodes(play, Stock);
        const auto steps = KlondikeSolver::Solve(start);
        ASSERT_FALSE(steps.empty()) << "no win found";
        // The callback ignores each step, so only the checks inside PlayStepsToWin apply.
        PlayStepsToWin(play, steps, KlondikeSolver::Text, [](size_t, const KlondikeSolver::Step&) {});
    }
}

} // namespace
