/*
 * Checks the Calculation rules of GameViewCL through the RulesTest fixture: where the piles stand,
 * the one-step deal to the stock, which moves each foundation, waste pile and the stock accept and
 * at what weight, how plain and contextual clicks select and play, and that no card moves by
 * itself except the stock's top turning face up. Positions are set with Start from card texts,
 * where "~" marks a face-down card. The owner's recorded moves and commits are compared after
 * Settle. The last test plays solver-found deals to a win with plain clicks only.
 */
#include "games/GameViewCL.h"

#include "CalculationSolver.h"
#include "RulesTest.h"

#include <gtest/gtest.h>

using namespace GamesFixture;

namespace {

// Pile indices come from the game class, so foundations, waste piles and the stock are addressed
// exactly as GameViewCL numbers them.
constexpr int F0 = GameViewCL::Foundation0;
constexpr int W0 = GameViewCL::Waste0;
constexpr int Stock = GameViewCL::Stock;
constexpr int Rest = W0 + 3; // the unused cards lie on the last waste pile

using CalculationTest = RulesTest<GameViewCL, Rest>;

// The first `count` cards foundation v is built with, in one mark: it starts
// with number v and steps by v + 1, round past the King.
std::string FoundationRun(int v, int mark, int count)
{
    std::string text;
    for (int k = 0; k < count; ++k) {
        // Since 13 is prime and every step v + 1 from 1 to 4 is below it, 13 cards visit each
        // number once. For v = 1 and count 6 the numbers are 1, 3, 5, 7, 9, 11, ending on the
        // Queen; the next step, 13 % 13 = 0, is the Ace the move cases expect that foundation to
        // take.
        CardText::AddCard(text, CardText::Name(mark, (v + k * (v + 1)) % 13, 1));
    }
    return text;
}

TEST_F(CalculationTest, PilesStandWhereTheFieldShowsThem)
{
    // Each waste pile under its foundation; the stock level with the waste piles.
    ExpectLayout(game,
        { { F0, { 182, 245, 308, 371 }, 16, 63 }, { W0, { 182, 245, 308, 371 }, 95, 63 + 240 },
            { Stock, { 464 }, 95, 63 } });
}

TEST_F(CalculationTest, DealsTheWholeDeckToTheStockInOneStep)
{
    // Every deal number must give the same shape: one step, one sound, and all 52 cards face down
    // on the stock.
    for (int deal : { 1, 2, 617, 32000 }) {
        GameHarness<GameViewCL> fresh;
        // DealWithoutAutoMoves returns how many steps the deal took; Calculation needs only one,
        // as every card goes to the stock at once.
        EXPECT_EQ(DealWithoutAutoMoves(fresh, deal), 1);
        EXPECT_EQ(fresh.sounds.QueuedCount(Card1Snd(), 5), 1) << "one deal sound";
        std::string expected;
        for (int k = 0; k < 52; ++k) {
            // With 0 as its third argument DealtCard gives the card's face-down text, the way the
            // stock holds it before Settle.
            CardText::AddCard(expected, DealtCard(deal, k, 0));
        }
        EXPECT_EQ(fresh.Cards(Stock), expected) << "deal " << deal;
        for (int p = F0; p < Stock; ++p) {
            EXPECT_EQ(fresh.Count(p), 0) << "deal " << deal << " pile " << p;
        }
        fresh.Settle();
        // Dropping the last three characters removes the top card's face-down text, the "~" and
        // its two characters, so the face-up name of card 51 takes its place.
        EXPECT_EQ(fresh.Cards(Stock), expected.substr(0, expected.size() - 3) + DealtCard(deal, 51))
            << "deal " << deal << ": the top card turns face up before the first click";
        // Settling records exactly one commit, flagged false; the win test below expects the flag
        // true only for the winning move's commit.
        EXPECT_EQ(fresh.owner.commits, std::vector<bool> { false });
        EXPECT_TRUE(fresh.owner.moves.empty());
    }
}

TEST_F(CalculationTest, FoundationsStepByTheirOwnNumberWhateverTheMark)
{
    // Each case gives the starting piles, the source, the card count, the destination, whether the
    // move is accepted and the weight the owner must be told. Foundation v opens with number v, so
    // foundation 3 starts with a four and foundation 0 with an Ace, whatever the mark.
    const MoveCase cases[] = {
        { "an Ace of any mark on empty foundation 0", { { Stock, "A2" } }, Stock, 1, F0, true, 1 },
        { "a two on empty foundation 0", { { Stock, "21" } }, Stock, 1, F0, false, 0 },
        { "a four on empty foundation 3", { { Stock, "43" } }, Stock, 1, F0 + 3, true, 1 },
        { "an Ace on empty foundation 3", { { Stock, "A0" } }, Stock, 1, F0 + 3, false, 0 },
        { "a three from a waste pile on empty foundation 2", { { W0, "30" } }, W0, 1, F0 + 2, true, 1 },
        { "foundation 1 showing a Queen takes an Ace",
            { { F0 + 1, FoundationRun(1, 0, 6) }, { Stock, "A1" } }, Stock, 1, F0 + 1, true, 1 },
        { "foundation 3 showing a ten takes an Ace", { { F0 + 3, FoundationRun(3, 0, 9) }, { W0, "A2" } }, W0,
            1, F0 + 3, true, 1 },
        { "foundation 0 showing a Queen takes a King", { { F0, HomeUpTo(2, 11) }, { Stock, "K0" } }, Stock, 1,
            F0, true, 1 },
        { "foundation 0 showing a Queen refuses an Ace", { { F0, HomeUpTo(2, 11) }, { Stock, "A0" } }, Stock,
            1, F0, false, 0 },
        { "a full foundation refuses the card its step comes round to",
            { { F0 + 1, FoundationRun(1, 0, 13) }, { Stock, "21" } }, Stock, 1, F0 + 1, false, 0 },
        { "a full foundation 0 refuses an Ace", { { F0, HomeUpTo(1, 12) }, { W0, "A2" } }, W0, 1, F0, false,
            0 },
        { "the stock's card onto an empty waste pile", { { Stock, "50" } }, Stock, 1, W0, true, 1 },
        { "the stock's card onto a waste pile's cards", { { W0 + 1, "K1 Q1" }, { Stock, "50" } }, Stock, 1,
            W0 + 1, true, 1 },
        { "a waste card onto another waste pile", { { W0, "50" } }, W0, 1, W0 + 1, false, 0 },
        { "a waste card onto its own waste pile", { { W0, "40 50" } }, W0, 1, W0, false, 0 },
        { "a waste card back onto the stock", { { W0, "50" }, { Stock, "60" } }, W0, 1, Stock, false, 0 },
        { "the stock's card onto the stock", { { Stock, "60" } }, Stock, 1, Stock, false, 0 },
    };
    for (const MoveCase& c : cases) {
        PlayMoveCase(c);
        if (c.accepted) {
            // cards[size - 2] is the number character of the source's last card, the '5' of "50";
            // its index in CardText::Numbers is the number the destination's new top card must
            // show.
            const std::string& cards = c.piles.at(c.source);
            EXPECT_EQ(game.Pile(c.dest).GetCard(-1)->RefNumber(),
                static_cast<int>(CardText::Numbers.find(cards[cards.size() - 2])))
                << c.rule << ": the source's top card lands";
        }
    }
}

TEST_F(CalculationTest, ClicksSelectOnlyTopCardsAndCancel)
{
    // Foundation 0 shows an Ace, waste pile 0 holds three cards, and the stock a face-up 9 over a
    // face-down King.
    Start({ { F0, "A0" }, { W0, "50 61 72" }, { Stock, "~K0 93" } });
    game.Click(F0 + 1, 0); // an empty foundation
    game.Click(W0 + 1, 0); // an empty waste pile
    EXPECT_EQ(Clicks() + Beeps(), 0) << "a click on an empty pile means nothing";
    // A click on a foundation holding a card beeps and selects nothing.
    game.Click(F0);
    EXPECT_EQ(Beeps(), 1) << "a foundation cannot be selected";
    EXPECT_EQ(game->ItsSelectStackIndex, -1);

    // A click below the waste pile's top still selects the top card alone, with one click sound;
    // the click beside every pile then drops the selection with a second.
    game.Click(W0, 3);
    EXPECT_EQ(game->ItsSelectStackIndex, W0);
    EXPECT_EQ(game.Selection(W0), 1) << "a lower card selects the top card alone";
    EXPECT_EQ(Clicks(), 1);
    ClickBeside(); // beside every pile
    EXPECT_EQ(game->ItsSelectStackIndex, -1);
    EXPECT_EQ(game.Selection(W0), 0);
    EXPECT_EQ(Clicks(), 2);

    // The stock's top card can be selected, but a double click on it finds no move: DoubleClick
    // returns false and the selection and move list stay as they were.
    game.Click(Stock);
    EXPECT_EQ(game.Selection(Stock), 1);
    EXPECT_FALSE(game.DoubleClick(Stock)) << "no double-click move";
    game.Settle();
    EXPECT_EQ(Beeps(), 2) << "the click before the double click lands on the selected stock";
    EXPECT_EQ(game.Selection(Stock), 1);
    EXPECT_TRUE(game.owner.moves.empty());
}

TEST_F(CalculationTest, ContextualClickPlaysTheStocksTopCard)
{
    // sent marks the cases where the stock's top card is carried to the clicked pile; beeps is how
    // many beeps the contextual click must cost.
    struct Case {
        const char* rule;
        int selectFirst; // pile selected before, -1 none
        int pile; // -1 beside every pile
        bool sent;
        int beeps;
    };
    // The stock shows a three: foundations 0 and 2 take it, 1 and the full 3 do not.
    const Case cases[] = {
        { "onto a foundation that takes it", -1, F0, true, 0 },
        { "onto an empty foundation that takes it", -1, F0 + 2, true, 0 },
        { "onto an empty waste pile", -1, W0 + 1, true, 0 },
        { "onto a waste pile, replacing its selection silently", W0, W0, true, 0 },
        { "onto another waste pile while the stock is selected", Stock, W0 + 2, true, 0 },
        { "onto a foundation that refuses it", W0, F0 + 1, false, 1 },
        { "onto a full foundation", -1, F0 + 3, false, 1 },
        { "on the stock", W0, Stock, false, 0 },
        { "beside every pile", W0, -1, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Foundation 0 shows a two, so it takes the stock's three; empty foundation 2 opens with
        // number 2, the three, while empty foundation 1 opens with a two and foundation 3, full
        // after FoundationRun(3, 3, 13), takes nothing. Under the stock's three lies a face-down
        // Queen.
        Start({ { F0, "A0 21" }, { F0 + 3, FoundationRun(3, 3, 13) }, { W0, "50 61" }, { Stock, "~Q2 32" } });
        if (c.selectFirst >= 0) {
            game.Click(c.selectFirst);
            // The selecting click's sound is cleared so only the contextual click's sounds are
            // counted.
            game.sounds.Clear();
        }
        // The whole position is kept to prove that a refused contextual click changes nothing.
        const std::string before = game.State();
        if (c.pile >= 0) {
            game.CtrlClick(c.pile);
        } else {
            ClickBeside(GameView::ContextualClick);
        }
        EXPECT_EQ(Beeps(), c.beeps);
        EXPECT_EQ(Clicks(), 0);
        if (c.sent) {
            // Before Settle the contextual click has already put the stock's top card into the
            // selection, replacing any other pile's; Settle then carries it over.
            EXPECT_EQ(game->ItsSelectStackIndex, Stock);
            EXPECT_EQ(game.Selection(Stock), 1);
            if (c.selectFirst >= 0 && c.selectFirst != Stock) {
                EXPECT_EQ(game.Selection(c.selectFirst), 0);
            }
            game.Settle();
            // RefNumber 2 is the three the stock showed.
            EXPECT_EQ(game.Pile(c.pile).GetCard(-1)->RefNumber(), 2);
            EXPECT_EQ(game.Cards(Stock), "Q2") << "the next stock card turns face up";
            EXPECT_EQ(game.owner.moves, std::vector<int> { 1 });
        } else {
            game.Settle();
            EXPECT_EQ(game.State(), before);
            if (c.selectFirst >= 0) {
                EXPECT_EQ(game.Selection(c.selectFirst), 1) << "the selection stays";
            }
        }
    }

    // With no stock card to play, contextual clicks on foundations and waste piles neither beep
    // nor click.
    Start({ { W0, "A0" } }); // the stock empty
    for (int pile : { F0, W0, W0 + 2 }) {
        game.CtrlClick(pile);
    }
    game.Settle();
    EXPECT_EQ(Beeps() + Clicks(), 0) << "with the stock empty a contextual click does nothing";
    EXPECT_TRUE(game.owner.moves.empty());
}

TEST_F(CalculationTest, NoCardMovesByItselfButTheStocksTopTurnsUp)
{
    // The first Move takes the stock's 7 to waste pile 1 and turns the 6 up; the clicks then carry
    // that 6 to waste pile 2, uncovering a face-down 5.
    Start({ { W0, "A1" }, { Stock, "~A0 ~50 ~61 72" } });
    game.Move(Stock, 1, W0 + 1); // commits the position to come back to
    game.Click(Stock);
    game.Click(W0 + 2);
    // Step by step as the field paints: the card turned up must be painted.
    for (int i = 0; i < 100 && !(i > 0 && game.Waiting()); ++i) {
        // Records whether the stock's top is face down before the step, so a turn during this very
        // step is caught before PaintView clears the flag.
        const bool faceDown = game.Pile(Stock).GetCard(-1)->RefSide() == 0;
        game.Step();
        if (faceDown && game.Pile(Stock).GetCard(-1)->RefSide() == 1) {
            EXPECT_TRUE(game->IsViewUpdated) << "the turned card waits for a repaint";
        }
        game->PaintView();
    }
    // Only the 5 turned up; the Ace under it stays face down, and waste pile 0's Ace is not
    // carried to empty foundation 0 although that foundation would take it.
    EXPECT_EQ(game.Cards(Stock), "~A0 50");
    EXPECT_EQ(game.Cards(W0), "A1") << "the Ace that foundation 0 takes stays";
    // Two moves of weight 1, each committed with a false flag.
    EXPECT_EQ(game.owner.moves, (std::vector<int> { 1, 1 }));
    EXPECT_EQ(game.owner.commits, (std::vector<bool> { false, false }));

    // Undo returns to the commit after the first move, where the 6 already lay face up and waste
    // pile 2 was still empty.
    game.Undo(GameView::UndoOne);
    EXPECT_EQ(game.Cards(Stock), "~A0 ~50 61") << "undo restores the committed stock";
    EXPECT_EQ(game.Cards(W0 + 2), "");
}

TEST_F(CalculationTest, TheMoveThatBuildsTheLastCardWins)
{
    // Foundations 0 to 2 are full and foundation 3 is one short: FoundationRun(3, 3, 12) stops
    // before number (3 + 12 × 4) % 13 = 12, the King of mark 3 waiting on waste pile 1.
    const std::map<int, std::string> nearly { { F0, FoundationRun(0, 0, 13) },
        { F0 + 1, FoundationRun(1, 1, 13) }, { F0 + 2, FoundationRun(2, 2, 13) },
        { F0 + 3, FoundationRun(3, 3, 12) }, { W0 + 1, "K3" } };
    Start(nearly);
    game.Move(W0 + 1, 1, F0 + 3);
    EXPECT_TRUE(game.ShowsCleared());
    EXPECT_EQ(game.owner.commits, std::vector<bool> { true }) << "no automatic phase after the winning move";

    // No move left: nothing tells, the game waits.
    Start({ { F0, "A0" }, { W0, "51" } });
    game.Step(10);
    EXPECT_TRUE(game.Waiting());
    EXPECT_EQ(Beeps(), 0);
}

// A whole deal from its first position to a win, played with plain clicks
// only: a search finds the moves, and every position, weight and commit on
// the way must be what the rules make of them.
TEST_F(CalculationTest, DealsPlayFromTheFirstPositionToAWin)
{
    for (int deal : { 2, 14 }) {
        SCOPED_TRACE(deal);
        std::array<int, 52> order {};
        // The deal's card order is filled in for the solver to search.
        GameCardSet::NumberedDealOrder(deal, order);
        const CalculationSolver solver(order);
        const auto steps = solver.Solve();
        ASSERT_FALSE(steps.empty()) << "no win found";

        GameHarness<GameViewCL> play;
        play.Deal(deal);
        int wasted = 0;
        PlayStepsToWin(
            play, steps, [&](const auto& p, int pile) { return solver.Text(p, pile); },
            [&](size_t, const CalculationSolver::Step& step) {
                // Counts steps whose second click, the destination, lies at or past the first
                // waste pile; such a card moves once onto the waste pile and once more later.
                wasted += step.clicks[1].pile >= W0 ? 1 : 0;
            });
        // Each of the 52 cards reaches a foundation in one move and every trip through a waste
        // pile adds one, hence 52 plus the waste count.
        EXPECT_EQ(play.owner.moveCount, 52 + wasted) << "each card once, twice by way of a waste pile";
        // Every solver step must be reported as one move of weight 1.
        EXPECT_EQ(play.owner.moves, std::vector<int>(steps.size(), 1));
    }
}

} // namespace
