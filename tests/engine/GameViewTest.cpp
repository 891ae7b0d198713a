/*
 * Drives a GameView through GameHarness one heartbeat action at a time, and checks what each
 * action leaves behind: the phase, the cursor, the piles written as CardText, the owner's recorded
 * starts, moves, commits and status changes, and the sounds queued or played. Most tests use
 * MiniRules dealt from the sorted deck, and set its fields (badDeal, autoRefusals, autoRequest,
 * turnUpInAuto and others) to steer the answers the rules give. Input arrives through Click,
 * UndoCommand, GameReset or a direct Request, and Step, Settle or LandMoves then carry it out, so
 * each test orders its calls as a player and a timer would. Undo is checked through HistoryQueue,
 * and painting through the harness picture's changed area. Two small GameView subclasses at the
 * end test hit testing on overlapping piles and a game with no piles.
 */
#include "engine/GameHarness.h"
#include "engine/MiniRules.h"
#include "platform/SilentSound.h"
#include "support/BuiltResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <utility>

namespace {

// Pile indices used throughout: homes counted from Home0 (four are checked), columns from Col0 up
// to Col0 + 3, and one cell.
constexpr int Home0 = MiniRules::Home0;
constexpr int Col0 = MiniRules::Column0;
constexpr int Cell = MiniRules::Cell;
// Game number for GameReset and Deal; with it the first column is dealt A0 to K0 in order, as the
// first test checks, so the positions below can be written out card by card.
constexpr int SortedDeck = -1;

// Homes holding ace to queen of their mark, a king on each column.
std::string KingsLeft()
{
    // Nine piles, in the order the state lists them: four homes, four columns, then the empty
    // cell. Each king can go home in one move, so one player move followed by automatic moves
    // wins.
    return CardText::State({ "A0 20 30 40 50 60 70 80 90 T0 J0 Q0", "A1 21 31 41 51 61 71 81 91 T1 J1 Q1",
        "A2 22 32 42 52 62 72 82 92 T2 J2 Q2", "A3 23 33 43 53 63 73 83 93 T3 J3 Q3", "K0", "K1", "K2", "K3",
        "" });
}

// Kings left, but the king of mark 3 lies on its queen: the first three
// kings go home and the position then settles unwon.
std::string KingsLeftOneBuried()
{
    // The same nine piles, but the fourth home stops at J3 and the fourth column holds Q3 under
    // K3, so neither card of mark 3 can go home.
    return CardText::State({ "A0 20 30 40 50 60 70 80 90 T0 J0 Q0", "A1 21 31 41 51 61 71 81 91 T1 J1 Q1",
        "A2 22 32 42 52 62 72 82 92 T2 J2 Q2", "A3 23 33 43 53 63 73 83 93 T3 J3", "K0", "K1", "K2", "Q3 K3",
        "" });
}

// Each test gets a fresh harness; rules() reaches the MiniRules object so a test can set its
// fields and read its counters.
class GameViewTest : public ::testing::Test {
protected:
    GameHarness<MiniRules> game;
    MiniRules& rules() { return game.Game(); }
};

TEST_F(GameViewTest, DealGoesThroughResetDealingAndAutomaticMovesToTheFirstCommit)
{
    // GameReset only records the request: the phase already reads PhaseReset and the owner hears
    // one status change, but no start is reported before the first Step.
    game->GameReset(SortedDeck);
    EXPECT_EQ(game.Phase(), GameView::PhaseReset);
    EXPECT_EQ(game.owner.statusChanges, 1);
    EXPECT_EQ(game.CursorIndex(), GameView::NopCursorIndex);

    game.Step(); // empties the piles and starts the deal
    EXPECT_EQ(game.owner.starts, 1);
    game.Step(2); // waits, then shuffles
    EXPECT_EQ(game.Phase(), GameView::PhaseDealing);
    // Four deal steps, so MiniRules' setup runs once per step, four times in all, before the phase
    // turns automatic.
    game.Step(4); // one column per step
    EXPECT_EQ(rules().setupCalls, 4);
    EXPECT_EQ(game.Phase(), GameView::PhaseAuto);
    EXPECT_EQ(game.owner.statusChanges, 2);
    // One deal sound per step that was not the last, and one for the passed check.
    EXPECT_EQ(game.sounds.QueuedCount(Card1Snd(), 5), 4);
    // Those four deal sounds are the only ones queued.
    EXPECT_EQ(game.sounds.queued.size(), 4u);

    game.Step(2); // clears, then asks for automatic moves: none with the sorted deck
    EXPECT_TRUE(game.Waiting());
    // The dealt position is committed once, not as a win; it is the single history entry, so
    // neither undo nor redo is possible yet (status 0).
    EXPECT_EQ(game.owner.commits, std::vector<bool> { false });
    EXPECT_EQ(game.owner.statusChanges, 3);
    EXPECT_EQ(game.CursorIndex(), GameView::StandardCursorIndex);
    EXPECT_EQ(game.UndoStatus(), 0);
    EXPECT_EQ(game->ItsGameHistory->GetQueueSize(), 1);
    EXPECT_EQ(game.Cards(Col0), "A0 20 30 40 50 60 70 80 90 T0 J0 Q0 K0");
}

TEST_F(GameViewTest, AnInconsistentDealSoundsTheAlertAndPlayGoesOn)
{
    // With badDeal set, the alert is played at once rather than queued. One deal sound fewer is
    // queued (3 instead of 4) because the sound for the passed check is left out, yet the deal
    // still reaches the waiting phase.
    rules().badDeal = true;
    // The alert object is cast to SilentSound so its play count can be read; the ASSERT stops the
    // test if another sound class is installed.
    auto* alert = dynamic_cast<platform::SilentSound*>(AlartSnd());
    ASSERT_NE(alert, nullptr);
    const int alertsBefore = alert->PlayCount();
    game.Deal(SortedDeck);
    EXPECT_EQ(alert->PlayCount(), alertsBefore + 1);
    EXPECT_EQ(game.sounds.QueuedCount(Card1Snd(), 5), 3);
    EXPECT_TRUE(game.Waiting());
}

TEST_F(GameViewTest, ClickSelectsAndASecondClickFliesTheCards)
{
    game.Deal(SortedDeck);
    // Clearing the deal's sounds lets the counts below see only the sounds of this move.
    game.sounds.Clear();

    EXPECT_TRUE(game.Click(Col0)); // the rules allow a double click after a selection
    EXPECT_EQ(game.Selection(Col0), 1);
    EXPECT_EQ(game.sounds.PlayedCount(ClickSnd()), 1);
    // A selection alone leaves RefIdle false, because it blinks, while RefSettled stays true;
    // naming a destination then makes RefSettled false.
    EXPECT_FALSE(game->RefIdle()) << "the selection blinks";
    EXPECT_TRUE(game->RefSettled()) << "but nothing else is under way";
    // The second click names the destination; nothing flies until the next Step.
    game.Click(Col0 + 1);
    EXPECT_TRUE(game.Waiting()); // a named move takes effect on the next action
    EXPECT_FALSE(game->RefSettled()) << "a move named";

    // The first Step switches to PhaseMoving, reports one status change and shows the busy cursor
    // for the whole flight.
    const int statusBefore = game.owner.statusChanges;
    game.Step();
    EXPECT_EQ(game.Phase(), GameView::PhaseMoving);
    EXPECT_EQ(game.owner.statusChanges, statusBefore + 1);
    EXPECT_EQ(game.CursorIndex(), GameView::NopCursorIndex);
    // The lift takes K0 off Col0 (13 cards down to 12) into ItsCardFloat and queues the lift
    // sound.
    game.Step(); // lift
    EXPECT_EQ(game.Count(Col0), 12);
    ASSERT_TRUE(game->ItsCardFloat);
    EXPECT_EQ(game.sounds.QueuedCount(CardOffSnd(), 2), 1);

    // Settle runs the remaining actions. The flight lands, the drop sound is queued, K0 lies on
    // K1, the owner hears one move of weight 1 and a second commit, and status 2 says a step back
    // is now possible.
    game.Settle();
    EXPECT_FALSE(game->ItsCardFloat);
    EXPECT_EQ(game.sounds.QueuedCount(Card0Snd(), 5), 1);
    EXPECT_EQ(game.Cards(Col0 + 1), "A1 21 31 41 51 61 71 81 91 T1 J1 Q1 K1 K0");
    EXPECT_EQ(game.owner.moves, std::vector<int> { 1 });
    EXPECT_EQ(game.owner.commits, (std::vector<bool> { false, false }));
    EXPECT_EQ(game.UndoStatus(), 2);
    EXPECT_EQ(game.CursorIndex(), GameView::StandardCursorIndex);
}

TEST_F(GameViewTest, AGroupMoveAddsItsWeightToTheMoveCount)
{
    game.Deal(SortedDeck);
    // Three cards (J0 Q0 K0) move together and the owner hears a weight of 5, not 3.
    game.Move(Col0, 3, Col0 + 1);
    EXPECT_EQ(game.Cards(Col0 + 1), "A1 21 31 41 51 61 71 81 91 T1 J1 Q1 K1 J0 Q0 K0");
    EXPECT_EQ(game.owner.moves, std::vector<int> { 5 });
    // One card from the third column to the cell adds 1, so moveCount reaches 5 + 1 = 6: it sums
    // the weights.
    game.Move(Col0 + 2, 1, Cell);
    EXPECT_EQ(game.owner.moveCount, 6);
}

TEST_F(GameViewTest, ClicksReachTheRulesWithThePileAndDepthUnderTheMouse)
{
    game.Deal(SortedDeck);
    struct Case {
        int pile;
        int depth;
    };
    // Depth counts from the top card: 1 is the top card, 13 is the bottom card of a dealt 13-card
    // column, and 0 is the empty cell.
    for (const Case c : { Case { Col0, 1 }, Case { Col0 + 1, 5 }, Case { Col0 + 3, 13 }, Case { Cell, 0 } }) {
        game.Click(c.pile, c.depth);
        EXPECT_EQ(rules().clicks.back(), std::pair(c.pile, c.depth));
        game.Click(c.pile, c.depth); // cancels a selection it made
    }
    // The point (590, 390) lies on no pile, and the rules still receive the click as (-1, -1).
    game.ClickAt(590, 390, GameView::PlainClick);
    EXPECT_EQ(rules().clicks.back(), std::pair(-1, -1));
}

TEST_F(GameViewTest, DoubleClickPassesOnlyWhenTheClickBeforeAllowedIt)
{
    game.Deal(SortedDeck);
    EXPECT_FALSE(game.DoubleClick(Cell)); // a click on the cell selects nothing
    // No destination is named, so nothing is under way.
    EXPECT_EQ(game->ItsDestStackIndex, -1);

    game.CtrlClick(Col0); // refused, and a contextual click never allows a double click
    // The double click right after the contextual click returns false.
    EXPECT_FALSE(game.ClickAt(0, 0, GameView::DoubleClick));

    // The call returns false even though the move goes ahead, so the result is checked by where K2
    // lands after Settle.
    EXPECT_FALSE(game.DoubleClick(Col0 + 2)); // selects, then the double click sends it to the cell
    game.Settle();
    EXPECT_EQ(game.Cards(Cell), "K2");
}

TEST_F(GameViewTest, InputIsTakenOnlyWhileWaiting)
{
    // Four steps in, the deal is still running, and the click, undo command and new reset given
    // now must all be dropped: after Settle no click reached the rules, the game number is
    // unchanged and only one start was reported.
    game->GameReset(SortedDeck);
    game.Step(4); // dealing
    game.Click(Col0);
    game->UndoCommand(GameView::UndoOne);
    game->GameReset(7);
    game.Settle();
    EXPECT_TRUE(rules().clicks.empty());
    EXPECT_EQ(game->ItsGameNumber, SortedDeck);
    EXPECT_EQ(game.owner.starts, 1);

    // Select and name a move, then step until the cards are in flight before poking again.
    game.Click(Col0);
    game.Click(Col0 + 1);
    game.Step(2); // cards in flight
    const auto clicksBefore = rules().clicks.size();
    game.Click(Col0 + 2);
    game->UndoCommand(GameView::UndoOne);
    game->GameReset(7);
    EXPECT_EQ(rules().clicks.size(), clicksBefore);
    // No undo command was stored, and the flight carries on.
    EXPECT_EQ(game->ItsUndoCommandIndex, -1);
    EXPECT_EQ(game.Phase(), GameView::PhaseMoving);
}

TEST_F(GameViewTest, ShiftHeldAtTheLiftFliesTheMoveInOneStep)
{
    // Builds a fresh harness for each run and counts its actions: the two steps up to the lift
    // plus whatever Settle returns for the rest.
    auto actionsOfOneMove = [this](int speed, bool shift, bool shiftInFlight = false) {
        GameHarness<MiniRules> g;
        g->SetAnimationSpeed(speed);
        g.Deal(SortedDeck);
        g.Click(Col0);
        g.Click(Col0 + 2);
        // SetShiftKeyForTest swaps the key reading for a lambda; the first answer is seen by the
        // lift, the second by the steps in flight.
        engine::SetShiftKeyForTest([shift] { return shift; });
        g.Step(2); // the lift reads the key
        engine::SetShiftKeyForTest([shiftInFlight] { return shiftInFlight; });
        const int rest = g.Settle();
        // The empty function clears the override so later harnesses do not see it.
        engine::SetShiftKeyForTest({});
        return 2 + rest;
    };
    const int single = actionsOfOneMove(GameCardFloat::SpeedNone, false);
    EXPECT_EQ(single, 6); // phase change, lift, one flight step, drop, clear, settle
    EXPECT_GT(actionsOfOneMove(GameCardFloat::SpeedSlow, false), single);
    EXPECT_GT(actionsOfOneMove(GameCardFloat::SpeedFast, false), single);
    // Shift held at the lift makes both slow and fast speeds take as many actions as SpeedNone, 6.
    EXPECT_EQ(actionsOfOneMove(GameCardFloat::SpeedSlow, true), single);
    EXPECT_EQ(actionsOfOneMove(GameCardFloat::SpeedFast, true), single);
    EXPECT_EQ(actionsOfOneMove(GameCardFloat::SpeedSlow, false, true),
        actionsOfOneMove(GameCardFloat::SpeedSlow, false)); // too late for this flight
}

TEST_F(GameViewTest, ARequestThatCannotFlyIsNoMove)
{
    struct Case {
        const char* name;
        int source;
        int selection;
        int dest;
    };
    // Each case is refused for its own reason: no source, nothing selected, a source index past
    // the piles, or a destination index past them.
    const Case cases[] = {
        { "destination without source", -1, 0, Col0 + 1 },
        { "source with nothing selected", Col0, 0, Col0 + 1 },
        { "source outside the piles", 42, 1, Col0 + 1 },
        { "destination outside the piles", Col0, 1, 42 },
    };
    // Each case gets its own harness, so a failure in one cannot leak into the next.
    for (const auto& c : cases) {
        GameHarness<MiniRules> g;
        g.Deal(SortedDeck);
        const std::string before = g.State();
        // The request goes straight to the rules, without clicks, so even requests a click could
        // never form can be tried.
        g.Game().Request(c.source, c.selection, c.dest);
        // Painting first clears IsViewUpdated, so only the next Step can set it again.
        g->PaintView();
        g.Step();
        // Only the last case names Col0 with one card selected; the test expects that request
        // alone to leave the view marked for repaint, and every other request to leave it as
        // painted.
        EXPECT_EQ(g->IsViewUpdated, c.selection > 0 && c.source == Col0)
            << c.name << ": a dropped frame is repainted";
        // Three more steps, and nothing has changed: no move, still only the deal's commit, and no
        // selection or destination left behind.
        g.Step(3);
        EXPECT_TRUE(g.Waiting()) << c.name;
        EXPECT_EQ(g.State(), before) << c.name;
        EXPECT_TRUE(g.owner.moves.empty()) << c.name;
        EXPECT_EQ(g.owner.commits.size(), 1u) << c.name;
        EXPECT_EQ(g.Selection(Col0), 0) << c.name;
        EXPECT_EQ(g->ItsSelectStackIndex, -1) << c.name;
        EXPECT_EQ(g->ItsDestStackIndex, -1) << c.name;

        // The same request from the automatic moves ends them and settles the position.
        g.Game().autoRequest = std::array { c.source, c.selection, c.dest };
        // A valid move of K3 to the cell. The bad automatic request then ends the automatic moves,
        // leaving one move, a second commit and status 2.
        g.Move(Col0 + 3, 1, Cell);
        EXPECT_EQ(g.owner.moves.size(), 1u) << c.name;
        EXPECT_EQ(g.owner.commits, (std::vector<bool> { false, false })) << c.name;
        EXPECT_EQ(g.UndoStatus(), 2) << c.name;
    }
}

TEST_F(GameViewTest, AutomaticMovesFlyUntilTheWinWhichIsCommittedAndShown)
{
    game.Deal(SortedDeck);
    ASSERT_TRUE(game.Load(KingsLeft()));
    rules().autoRefusals = 2; // the rules may ask to be called again
    // The counter is reset after the deal, so only the calls caused by this move are counted.
    rules().autoCalls = 0;

    // The contextual click names K0 for home, and the next Step starts the player's flight with
    // the busy cursor.
    game.CtrlClick(Col0);
    game.Step();
    EXPECT_EQ(game.CursorIndex(), GameView::NopCursorIndex); // the player's move
    // Step until the automatic phase, then on until the next flight starts.
    while (game.Phase() != GameView::PhaseAuto) {
        game.Step();
    }
    while (game.Phase() != GameView::PhaseMoving) {
        game.Step();
    }
    EXPECT_EQ(game.CursorIndex(), GameView::AutoCursorIndex);
    // Three calls: two refusals, then the call that named K1.
    EXPECT_EQ(rules().autoCalls, 3);

    const auto commitsBefore = game.owner.commits.size();
    while (game.Phase() != GameView::PhaseWonPause) {
        game.Step();
    }
    // K0 and the three automatic kings each report weight 1, and the one new commit is marked as
    // won.
    EXPECT_EQ(game.owner.moves, (std::vector<int> { 1, 1, 1, 1 }));
    EXPECT_EQ(game.owner.commits.size(), commitsBefore + 1);
    EXPECT_TRUE(game.owner.commits.back());
    EXPECT_EQ(game.CursorIndex(), GameView::ClearCursorIndex);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(game.Count(Home0 + i), 13);
    }

    // Five steps into the won pause stay in it; the sixth step shows the cleared display.
    game->PaintView();
    game.Step(5);
    EXPECT_EQ(game.Phase(), GameView::PhaseWonPause);
    game.Step();
    EXPECT_TRUE(game.ShowsCleared());
    // A paint before the marking step does not reach the owner's clearDisplays; the paint after it
    // does, once.
    game->PaintView(); // nothing new to paint yet
    EXPECT_EQ(game.owner.clearDisplays, 0);
    game.Step(); // marks the picture for the cleared display
    game->PaintView();
    EXPECT_EQ(game.owner.clearDisplays, 1);
    // The clear sound is queued one action after the display is marked, and only then does RefIdle
    // turn true.
    EXPECT_EQ(game.sounds.QueuedCount(ClearSnd(), 4), 0);
    EXPECT_FALSE(game->RefIdle()) << "the clear sound is still to come";
    game.Step();
    EXPECT_EQ(game.sounds.QueuedCount(ClearSnd(), 4), 1);
    EXPECT_TRUE(game->RefIdle()) << "the cleared display complete: nothing more shows or sounds";
    // After 200 more steps ItsSubPhase reads 100: the count stops there, and the clear sound is
    // not repeated.
    game.Step(200);
    EXPECT_EQ(game->ItsSubPhase, 100);
    // Call 3 named K1, call 4 named K2 and call 5 named K3; the drop that won made no sixth call.
    EXPECT_EQ(rules().autoCalls, 5) << "a won drop runs no automatic move";
    EXPECT_EQ(game.sounds.QueuedCount(ClearSnd(), 4), 1);
    game->UndoCommand(GameView::UndoOne); // still taken after the count has stopped
    EXPECT_FALSE(game->RefIdle()) << "an undo command waits";
    game.Step();
    EXPECT_EQ(game.Phase(), GameView::PhaseUndo);
}

// However far the steps of a move and its automatic moves have gone, landing
// them ends where the steps would have ended, the owner told the same moves
// and commits, with no flight left in the air and no sound queued.
TEST_F(GameViewTest, LandingAtAnyMomentOfAMoveEndsWhereItsStepsWouldSilently)
{
    struct Case {
        const char* name;
        std::string position;
        int endPhase;
    };
    const Case cases[] = {
        { "automatic moves that win", KingsLeft(), GameView::PhaseWonPause },
        { "automatic moves that settle unwon", KingsLeftOneBuried(), GameView::PhaseWaiting },
    };
    // Each run starts from the same dealt and loaded position with K0 named for home but not yet
    // lifted.
    auto startMove = [](GameHarness<MiniRules>& g, const std::string& position) {
        g.Deal(SortedDeck);
        EXPECT_TRUE(g.Load(position));
        g.CtrlClick(Col0); // the king of mark 0 is named for home
    };
    auto underWay = [](const GameHarness<MiniRules>& g) {
        return g.Phase() == GameView::PhaseMoving || g.Phase() == GameView::PhaseAuto;
    };
    for (const Case& c : cases) {
        GameHarness<MiniRules> stepped;
        startMove(stepped, c.position);
        int steps = 0;
        // At least one step, then on while a move or automatic moves are under way, capped by
        // StepCap; the count sets how many starting points the landing runs try.
        do {
            stepped.Step();
            ++steps;
        } while (underWay(stepped) && steps < GameHarness<MiniRules>::StepCap);
        // This stepped run is the reference that every landing must match.
        ASSERT_EQ(stepped.Phase(), c.endPhase) << c.name;

        // From the move named and not yet lifted to the steps' own end.
        for (int k = 0; k <= steps; ++k) {
            GameHarness<MiniRules> landed;
            startMove(landed, c.position);
            landed.Step(k);
            // Sound counts are taken before landing; if they are unchanged afterwards, landing
            // queued and played nothing.
            const auto queued = landed.sounds.queued.size();
            const auto played = landed.sounds.played.size();
            // LandMoves returns true when it brings everything to rest.
            EXPECT_TRUE(landed->LandMoves()) << c.name << " after " << k;
            EXPECT_EQ(landed.Phase(), c.endPhase) << c.name << " after " << k;
            EXPECT_EQ(landed.State(), stepped.State()) << c.name << " after " << k;
            EXPECT_EQ(landed.owner.moves, stepped.owner.moves) << c.name << " after " << k;
            EXPECT_EQ(landed.owner.commits, stepped.owner.commits) << c.name << " after " << k;
            EXPECT_FALSE(landed->ItsCardFloat) << c.name << " after " << k;
            EXPECT_EQ(landed.sounds.queued.size(), queued) << c.name << " after " << k;
            EXPECT_EQ(landed.sounds.played.size(), played) << c.name << " after " << k;
        }
    }
}

// Landing takes a bounded number of steps: rules that keep asking to be
// called again cannot hang a close, and the steps carry on from there.
TEST_F(GameViewTest, LandingGivesUpOnRulesThatNeverSettle)
{
    game.Deal(SortedDeck);
    // K0 is named for the cell.
    game.Click(Col0);
    game.Click(Cell);
    // With refusals at the int maximum, the rules keep asking to be called again.
    rules().autoRefusals = std::numeric_limits<int>::max();
    // LandMoves gives up and returns false. It leaves the phase automatic, with the player's move
    // already landed and reported.
    EXPECT_FALSE(game->LandMoves());
    EXPECT_EQ(game.Phase(), GameView::PhaseAuto);
    EXPECT_EQ(game.Cards(Cell), "K0") << "the move landed before the automatic moves";
    EXPECT_EQ(game.owner.moves, std::vector<int> { 1 });

    // With refusals off, the ordinary steps finish the automatic moves and add the second commit.
    rules().autoRefusals = 0;
    game.Settle();
    EXPECT_EQ(game.owner.commits, (std::vector<bool> { false, false }));
}

// Nothing under way, or an undo command waiting: landing leaves it all to
// the steps.
TEST_F(GameViewTest, LandingWithNoMoveUnderWayChangesNothing)
{
    game.Deal(SortedDeck);
    // One move first, so the history has a step back for the undo cases.
    game.Move(Col0, 1, Cell);
    const std::string before = game.State();
    const auto commits = game.owner.commits;
    struct Case {
        const char* name;
        std::function<void()> input;
        int phase;
    };
    // The cases run in order on the same game, each building on the input before it: a selection,
    // then an undo command and a named move, then the Step that starts the undo.
    const Case cases[] = {
        { "waiting", [] {}, GameView::PhaseWaiting },
        { "a selection waits", [&] { game.Click(Col0 + 1); }, GameView::PhaseWaiting },
        { "an undo command waits before a named move",
            [&] {
                game->UndoCommand(GameView::UndoOne);
                game.Click(Col0 + 2);
            },
            GameView::PhaseWaiting },
        { "an undo under way", [&] { game.Step(); }, GameView::PhaseUndo },
    };
    for (const Case& c : cases) {
        c.input();
        const auto queued = game.sounds.queued.size();
        // LandMoves returns true but leaves the phase, the piles, the commits and the queued
        // sounds as they were.
        EXPECT_TRUE(game->LandMoves()) << c.name;
        EXPECT_EQ(game.Phase(), c.phase) << c.name;
        EXPECT_EQ(game.State(), before) << c.name;
        EXPECT_EQ(game.owner.commits, commits) << c.name;
        EXPECT_EQ(game.sounds.queued.size(), queued) << c.name;
    }
}

// A card the automatic step turns in place, in the same call that settles
// the position, must not stay drawn as it lay.
TEST_F(GameViewTest, ACardTurnedByTheSettlingAutomaticStepIsRepainted)
{
    game.Deal(SortedDeck);
    rules().autoHome = false;
    // A reference to Col0's top card is kept across the steps. It is turned face down here, and
    // turnUpInAuto names Col0 for the automatic step.
    const GameCard& turned = *game.Pile(Col0).GetCard(-1);
    game.Pile(Col0).GetCard(-1)->SetSide(0);
    rules().turnUpInAuto = Col0;
    // K1 goes to the cell, which starts the steps that end with the card turned face up.
    game.Click(Col0 + 1);
    game.Click(Cell);
    // Step by step as the field paints.
    for (int i = 0; i < 100 && !(i > 0 && game.Waiting()); ++i) {
        const bool faceDown = turned.RefSide() == 0;
        game.Step();
        // The step that turned the card face up must also leave the view marked, so the paint
        // right after it draws the card face up.
        if (faceDown && turned.RefSide() == 1) {
            EXPECT_TRUE(game->IsViewUpdated) << "the turned card waits for a repaint";
        }
        // A paint after every step clears the mark, so the final check sees nothing left to draw.
        game->PaintView();
    }
    EXPECT_TRUE(game.Waiting());
    EXPECT_EQ(turned.RefSide(), 1);
    EXPECT_EQ(game.owner.commits.back(), false);
    EXPECT_FALSE(game->IsViewUpdated) << "painted once, nothing left to paint";
}

TEST_F(GameViewTest, UndoCommandsWalkTheHistory)
{
    game.Deal(SortedDeck);
    const std::string dealt = game.State();
    game.Move(Col0, 1, Col0 + 1);
    const std::string first = game.State();
    game.Move(Col0, 1, Col0 + 2);
    const std::string second = game.State();

    struct Case {
        int command;
        const std::string& state;
        int status;
    };
    // The cases run in order on the same game, each from where the last left it. In these cases
    // status 2 means a step back is possible, 1 a step forward, and 3 both; 1 at the dealt
    // position and 2 at the last one.
    const Case cases[] = {
        { GameView::UndoOne, first, 3 }, // back one
        { GameView::UndoToStart, dealt, 1 }, // back to the start
        { GameView::UndoOne, dealt, 1 }, // nothing behind the first position
        { GameView::RedoToEnd, second, 2 }, // forward to the end
        { GameView::RedoOne, second, 2 }, // nothing ahead of the last
        { GameView::UndoOne, first, 3 }, // back one
        { GameView::RedoOne, second, 2 }, // forward one
        { 9, second, 2 }, // not a command: the redo sound, no change
        { 0, second, 2 }, // not a command: the undo sound, no change
    };
    for (const auto& c : cases) {
        game.sounds.Clear();
        game.Undo(c.command);
        EXPECT_EQ(game.State(), c.state) << "command " << c.command;
        EXPECT_EQ(game.UndoStatus(), c.status) << "command " << c.command;
        // Commands below RedoOne count as backward, so 0 gets the undo sound and 9 gets the redo
        // sound, and neither moves the position.
        const bool back = c.command < GameView::RedoOne;
        EXPECT_EQ(game.sounds.QueuedCount(back ? UndoSnd() : RedoSnd(), 4), 1) << "command " << c.command;
    }
    // Three commits, the deal and two moves; the undo steps added none.
    EXPECT_EQ(game.owner.commits.size(), 3u); // undo steps report nothing
    EXPECT_EQ(game.owner.moves.size(), 2u);

    // Two steps back, then a move: the two positions ahead are gone.
    game.Undo(GameView::UndoToStart);
    game.Move(Col0 + 3, 1, Cell);
    EXPECT_EQ(game.UndoStatus(), 2);
    EXPECT_EQ(game->ItsGameHistory->GetQueueSize(), 2);
    const std::string latest = game.State();
    game.Undo(GameView::UndoOne);
    // Redo to the end reaches the latest move, not the dropped second position.
    game.Undo(GameView::RedoToEnd);
    EXPECT_EQ(game.State(), latest) << "the last valid position, not a dropped one";
}

TEST_F(GameViewTest, TheOptionValueTravelsWithThePositionThroughUndo)
{
    game.Deal(SortedDeck); // committed with 0
    // ItsOptionValue is stored with each commit, and undo and redo restore the stored value,
    // overwriting the current 1.
    game->ItsOptionValue = 2;
    game.Move(Col0, 1, Col0 + 1); // committed with 2
    game->ItsOptionValue = 1;
    game.Undo(GameView::UndoOne);
    EXPECT_EQ(game->ItsOptionValue, 0);
    game.Undo(GameView::RedoOne);
    EXPECT_EQ(game->ItsOptionValue, 2);
}

// A deal that failed its check commits positions that cannot be loaded; a step
// onto one is refused, so the current entry always names the cards shown.
TEST_F(GameViewTest, AStepOntoAPositionThatDoesNotLoadIsRefused)
{
    rules().badDeal = true;
    game.Deal(SortedDeck);
    // The bad deal is committed, but its state will not load again.
    const std::string bad = game.State();
    ASSERT_FALSE(game.Load(bad));
    // The move is committed after the bad entry; the undo step onto that entry is refused, so the
    // current index stays 1 and status stays 2.
    game.Move(Col0, 1, Col0 + 1);
    game.Undo(GameView::UndoOne);
    EXPECT_EQ(game->ItsGameHistory->GetCurrentIndex(), 1);
    EXPECT_EQ(game.UndoStatus(), 2);

    rules().badDeal = false;
    game.Deal(SortedDeck);
    const std::string dealt = game.State();
    game.Move(Col0, 1, Col0 + 1);
    const std::string moved = game.State();
    // Each case rebuilds the history from its entries, marks one entry as current and loads it,
    // then checks that the command leaves both the index and the field on that entry.
    struct Case {
        int command;
        std::vector<std::string> entries;
        int shown; // place of the entry on the field, from 1
    } cases[] = {
        { GameView::UndoOne, { bad, moved }, 2 },
        { GameView::UndoToStart, { bad, dealt, moved }, 3 },
        { GameView::RedoOne, { dealt, bad }, 1 },
        { GameView::RedoToEnd, { dealt, moved, bad }, 1 },
    };
    for (const Case& c : cases) {
        HistoryQueue& history = *game->ItsGameHistory;
        // The history is emptied, then each entry is added in order as Latin-1 text.
        history.ResetHistory();
        for (const std::string& entry : c.entries) {
            history.SetHistory(QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size())));
        }
        // LocateCurrent counts from 1 and GetCurrentIndex from 0, hence c.shown - 1 below. For
        // example, UndoToStart from the third entry would land on the bad first entry, so the game
        // stays on the third.
        history.LocateCurrent(c.shown);
        const std::string& shown = c.entries[c.shown - 1];
        ASSERT_TRUE(game.Load(shown));
        game.Undo(c.command);
        EXPECT_EQ(history.GetCurrentIndex(), c.shown - 1) << "command " << c.command;
        EXPECT_EQ(game.State(), shown) << "command " << c.command;
    }
}

TEST_F(GameViewTest, OnlyTheLastOfTwoUndoCommandsIsCarriedOut)
{
    game.Deal(SortedDeck);
    const std::string dealt = game.State();
    game.Move(Col0, 1, Col0 + 1);
    // The redo command replaces the stored undo before any step runs. Redo at the last position
    // sounds and changes nothing, so the move stays on the field.
    game->UndoCommand(GameView::UndoOne);
    game->UndoCommand(GameView::RedoOne);
    game.Settle();
    EXPECT_EQ(game.sounds.QueuedCount(RedoSnd(), 4), 1);
    EXPECT_EQ(game.sounds.QueuedCount(UndoSnd(), 4), 0);
    EXPECT_NE(game.State(), dealt);
}

TEST_F(GameViewTest, UndoingAWinPlaysOnAndRedoingItShowsTheClearedDealAgain)
{
    game.Deal(SortedDeck);
    ASSERT_TRUE(game.Load(KingsLeft()));
    game.CtrlClick(Col0);
    game.Settle();
    // The won position shows the cleared display.
    ASSERT_TRUE(game.ShowsCleared());
    const auto commits = game.owner.commits;

    // Undoing the win returns to ordinary play with the standard cursor; redo shows the cleared
    // display again without a new commit.
    game.Undo(GameView::UndoOne);
    EXPECT_TRUE(game.Waiting());
    EXPECT_EQ(game.CursorIndex(), GameView::StandardCursorIndex);
    game.Undo(GameView::RedoOne);
    EXPECT_TRUE(game.ShowsCleared());
    EXPECT_EQ(game.owner.commits, commits);
}

// What the field learns, call by call: each commit already counted in the undo
// status, and every commit or undo step wrapped in a busy then a ready report.
TEST_F(GameViewTest, TheOwnerHearsEachCommitAndStatusChangeInOrder)
{
    std::vector<std::string> heard;
    // Every owner call is logged with the undo status at that moment; status calls are split into
    // ready and busy by RefOperationAvail, and commits into won or not.
    game.owner.watch = [&](std::string_view call) {
        std::string line(call);
        if (call == "status") {
            line = game->RefOperationAvail() ? "ready" : "busy";
        } else if (call == "commit") {
            line = game.owner.commits.back() ? "won" : "commit";
        }
        heard.push_back(line + " " + std::to_string(game.UndoStatus()));
    };
    // take returns what has been heard so far and starts a fresh list.
    auto take = [&] { return std::exchange(heard, {}); };
    using Heard = std::vector<std::string>;

    game.Deal(SortedDeck);
    EXPECT_EQ(take(), (Heard { "busy 0", "start 0", "busy 0", "commit 0", "ready 0" }));
    game.Move(Col0, 1, Col0 + 1);
    // The commit already counts the new step back: status is 2 when the commit is heard, not only
    // at the ready report.
    EXPECT_EQ(take(), (Heard { "busy 0", "moved 0", "commit 2", "ready 2" }));
    game.Undo(GameView::UndoOne);
    EXPECT_EQ(take(), (Heard { "busy 2", "ready 1" }));
    game.Move(Col0 + 3, 1, Cell);
    EXPECT_EQ(take(), (Heard { "busy 1", "moved 1", "commit 2", "ready 2" }));
    game.Deal(SortedDeck); // the history goes only when the reset runs
    EXPECT_EQ(take(), (Heard { "busy 2", "start 0", "busy 0", "commit 0", "ready 0" }));

    ASSERT_TRUE(game.Load(KingsLeft()));
    game.CtrlClick(Col0);
    game.Settle();
    // Four moves, the player's king and three automatic ones, then one commit marked as won.
    EXPECT_EQ(take(), (Heard { "busy 0", "moved 0", "moved 0", "moved 0", "moved 0", "won 2", "ready 2" }));
    game.Undo(GameView::UndoOne);
    EXPECT_EQ(take(), (Heard { "busy 2", "ready 1" }));
    game.Undo(GameView::RedoOne);
    EXPECT_EQ(take(), (Heard { "busy 1", "ready 2" }));
}

// The phase after each heartbeat action, with moves flown in one step.
TEST_F(GameViewTest, EachStepHappensOnItsAction)
{
    // SpeedNone flies each move in one step, which keeps the phase strings short.
    game->SetAnimationSpeed(GameCardFloat::SpeedNone);
    // Gives the input, then records one digit of the phase per action until the game waits or the
    // cleared display has reached its second sub-phase; the string's length is the number of
    // actions.
    auto phases = [&](std::function<void()> input) {
        input();
        std::string seen;
        do {
            game.Step();
            seen += std::to_string(game.Phase());
        } while (!game.Waiting() && !(game.ShowsCleared() && game->ItsSubPhase >= 2));
        return seen;
    };
    struct Case {
        const char* name;
        std::function<void()> input;
        const char* phases;
    };
    // The cases run in order on the same game; each string has one digit for each action named in
    // the case.
    const Case cases[] = {
        { "deal: reset, wait, shuffle, four deal steps, clear, settle", [&] { game->GameReset(SortedDeck); },
            "223333664" },
        { "move: switch, lift, arrive, drop, clear, settle",
            [&] {
                game.Click(Col0);
                game.Click(Col0 + 1);
            },
            "555664" },
        { "undo: switch, carry out", [&] { game->UndoCommand(GameView::UndoOne); }, "74" },
        { "unavailable undo", [&] { game->UndoCommand(GameView::UndoOne); }, "74" },
        { "a move that sets off three more and wins, the pause, the display",
            [&] {
                ASSERT_TRUE(game.Load(KingsLeft()));
                game.CtrlClick(Col0);
            },
            "5556"
            "65556"
            "65556"
            "65558"
            "88888"
            "999" },
        { "undo from the cleared display", [&] { game->UndoCommand(GameView::UndoOne); }, "74" },
        { "redo onto the won position", [&] { game->UndoCommand(GameView::RedoOne); },
            "78888889"
            "99" },
        { "redo at the last position shows it again", [&] { game->UndoCommand(GameView::RedoOne); },
            "78888889"
            "99" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(phases(c.input), c.phases) << c.name;
    }
    // Each entry into the cleared display sounds once, on its second action.
    EXPECT_EQ(game.sounds.QueuedCount(ClearSnd(), 4), 3);
}

TEST_F(GameViewTest, BusyPhasesTakeNoInput)
{
    std::set<int> busyPhases;
    // Steps until the game waits or shows the cleared display. At each step where no operation is
    // available, it tries every input and checks that none of it took effect.
    auto stepPoking = [&] {
        do {
            game.Step();
            const int phase = game.Phase();
            if (game->RefOperationAvail()) {
                continue;
            }
            busyPhases.insert(phase);
            const auto clicks = rules().clicks.size();
            const int deal = game->ItsGameNumber;
            const int pending = game->ItsUndoCommandIndex;
            // Each of click kinds 0 to 2 at a point on the field.
            for (int kind : { 0, 1, 2 }) {
                game.ClickAt(30, 300, kind);
            }
            game->UndoCommand(GameView::UndoToStart);
            game->GameReset(deal + 1);
            EXPECT_EQ(rules().clicks.size(), clicks) << "phase " << phase;
            EXPECT_EQ(game->ItsUndoCommandIndex, pending) << "phase " << phase;
            EXPECT_EQ(game->ItsGameNumber, deal) << "phase " << phase;
            EXPECT_EQ(game.Phase(), phase);
        } while (!game.Waiting() && !game.ShowsCleared());
    };
    game->GameReset(SortedDeck);
    stepPoking();
    game->UndoCommand(GameView::UndoOne);
    stepPoking();
    ASSERT_TRUE(game.Load(KingsLeft()));
    game.CtrlClick(Col0);
    stepPoking();
    // The phases seen busy across a deal, an undo and a winning move.
    EXPECT_EQ(busyPhases, (std::set<int> { 2, 3, 5, 6, 7, 8 }));

    // The cleared display takes no click either, but a new deal or an undo.
    const auto clicks = rules().clicks.size();
    game.ClickAt(30, 300, GameView::PlainClick);
    EXPECT_EQ(rules().clicks.size(), clicks);
}

TEST_F(GameViewTest, ThePilesAndTheRulesStepOnlyWhileNothingIsPending)
{
    game.Deal(SortedDeck);
    struct Case {
        const char* name;
        std::function<void()> input;
        int stepCalls;
    };
    const Case cases[] = {
        { "idle", [] {}, 1 },
        { "a selection waits", [&] { game.Click(Col0); }, 1 },
        { "a destination is named", [&] { game.Click(Col0 + 1); }, 0 },
        { "an undo command is pending", [&] { game->UndoCommand(GameView::UndoOne); }, 0 },
    };
    // Each case settles first, then gives its input and counts the rules' step calls over one
    // Step: one when nothing is pending, none while a destination or an undo command waits.
    for (const auto& c : cases) {
        game.Settle();
        c.input();
        const int before = rules().stepCalls;
        game.Step();
        EXPECT_EQ(rules().stepCalls - before, c.stepCalls) << c.name;
    }
}

TEST_F(GameViewTest, PaintingAndCardDesign)
{
    game->PaintView();
    EXPECT_FALSE(game->IsViewUpdated);
    game->SetBackColor(0);
    // Setting the colour the field already has still marks it for repaint; the whole-field test
    // below relies on this.
    EXPECT_TRUE(game->IsViewUpdated); // the same colour still repaints

    // With no card on the field, changing the design queues no sound; after the deal it queues
    // one.
    game->SetCardType(1); // no card on the field: no sound
    EXPECT_EQ(game.sounds.QueuedCount(Card1Snd(), 5), 0);
    game.Deal(SortedDeck);
    game.sounds.Clear();
    game->SetCardType(2);
    EXPECT_EQ(game.sounds.QueuedCount(Card1Snd(), 5), 1);

    // The test expects a speed of 7 to read back as SpeedSlow.
    game->SetAnimationSpeed(7);
    EXPECT_EQ(game->ItsAnimationSpeed, GameCardFloat::SpeedSlow);
}

TEST_F(GameViewTest, APaintDrawsAgainOnlyWhereAPileOrTheFlightChanged)
{
    // The real artwork is loaded, so a card left out of a partial paint changes pixels.
    BuiltResources artwork; // real cards, so that a card left out shows
    game->SetCardType(0);
    constexpr QRgb Green = 0x006600;
    game->SetBackColor(Green);
    game.Deal(SortedDeck);
    platform::Picture& picture = game.Picture();
    game->PaintView();
    // Taking the changed area empties it, so each later take sees only the latest paint.
    picture.TakeChangedArea();
    game.Step(5); // the blink of no selection among them
    game->PaintView();
    EXPECT_TRUE(picture.TakeChangedArea().isEmpty()) << "nothing changed, nothing drawn";

    game.Click(Col0);
    game->PaintView();
    // Selecting repaints exactly the selected pile's area.
    EXPECT_EQ(picture.TakeChangedArea(), game.Pile(Col0).PaintedArea()) << "the selected pile";
    game.Click(Cell);
    int flying = 0;
    do {
        // The flight's area before the step; together with its area after the step, it must be the
        // whole change.
        const QRect before = game->ItsCardFloat ? game->ItsCardFloat->PaintedArea() : QRect();
        game.Step();
        game->PaintView();
        const QRect changed = picture.TakeChangedArea();
        if (!before.isEmpty() && game->ItsCardFloat) {
            EXPECT_EQ(changed, before | game->ItsCardFloat->PaintedArea())
                << "the flight's old and new place";
            ++flying;
        }
    } while (!game.Waiting());
    // More than two flight frames were compared.
    EXPECT_GT(flying, 2);

    // The image built up from partial paints must equal a whole-field repaint, which the
    // same-colour SetBackColor forces.
    const QImage drawnInParts = picture.Image().copy();
    game->SetBackColor(Green);
    game->PaintView();
    EXPECT_EQ(picture.TakeChangedArea(), QRect(0, 0, GameView::FieldWidth, GameView::FieldHeight));
    EXPECT_TRUE(picture.Image() == drawnInParts) << "as a whole repaint draws it";
}

TEST_F(GameViewTest, StatesRoundTripThroughThePilesAndBadOnesChangeNothing)
{
    game.Deal(SortedDeck);
    // A selection made before a successful load is dropped by it.
    game.Click(Col0);
    const std::string kings = KingsLeft();
    ASSERT_TRUE(game.Load(kings));
    EXPECT_EQ(game.State(), kings);
    EXPECT_EQ(game.Cards(Col0), "K0");
    EXPECT_EQ(game->ItsSelectStackIndex, -1);

    // Three bad states: the first five characters replaced, the last character cut off, and a
    // one-pile state built with -1.
    const std::string damaged[]
        = { "Kvtm:" + kings.substr(5), kings.substr(0, kings.size() - 1), CardText::State({ "K0" }, -1) };
    for (const auto& state : damaged) {
        // A selection is made before each failed load; it survives the failure and is cancelled by
        // the next click.
        game.Click(Col0 + 1);
        EXPECT_FALSE(game.Load(state));
        EXPECT_EQ(game.State(), kings);
        EXPECT_EQ(game->ItsSelectStackIndex, Col0 + 1);
        game.Click(Col0 + 1);
    }
}

} // namespace

namespace {

// Three piles lying on one another: the ace-to-king of mark 0 spread down, the
// rest of the deck on a pile across it, and an empty pile that takes no click
// on top of both.
class OverlapRules : public GameView {
public:
    using GameView::GameView;
    // Every click the rules receive, as pile and depth.
    std::vector<std::pair<int, int>> clicks;

protected:
    // Piles 0 and 2 share one corner; pile 2 is pushed last, so it is drawn on top, and pile 1
    // lies across pile 0.
    void ViewCreate() override
    {
        ItsCardStack.push_back(
            MakeCardStack(GameCardStack::MarkBlank, 100, 100, GameCardGroup::DirectionDown, 240));
        ItsCardStack.push_back(
            MakeCardStack(GameCardStack::MarkBlank, 120, 150, GameCardGroup::DirectionUp, 0));
        ItsCardStack.push_back(
            MakeCardStack(GameCardStack::MarkNone, 100, 100, GameCardGroup::DirectionUp, 0));
    }
    // The first 13 shuffled cards go to pile 0 and the other 39 to pile 1; the step argument is
    // not read.
    bool ViewSetup(int step) override
    {
        for (int k = 0; k < 52; ++k) {
            ItsCardStack[k < 13 ? 0 : 1]->PushCard(ItsCardSet->GetShuffledCard(k, 1));
        }
        return true;
    }
    bool ViewAuto() override { return true; }
    void ViewClick(int pile, int depth) override { clicks.emplace_back(pile, depth); }
};

TEST(GameViewHitTest, TheTopmostPileDrawnAtThePointTakesTheClick)
{
    GameHarness<OverlapRules> game;
    game.Deal(-1);
    struct Case {
        int x, y;
        std::pair<int, int> hit;
    };
    // Each point and the pile and depth expected: the empty top pile lets the click through to
    // pile 0's 13 cards, pile 1 wins where it covers pile 0, and a bare point gives (-1, -1).
    const Case cases[] = {
        { 101, 101, { 0, 13 } }, // under the empty pile that takes no click
        { 125, 160, { 1, 1 } }, // where the second pile covers the first
        { 101, 330, { 0, 1 } }, // the first pile's top card
        { 300, 300, { -1, -1 } },
    };
    for (const auto& c : cases) {
        game.ClickAt(c.x, c.y, GameView::PlainClick);
        EXPECT_EQ(game.Game().clicks.back(), c.hit) << c.x << "," << c.y;
    }
}

// A game without piles: every click misses, and the deal check fails.
class NoPileRules : public GameView {
public:
    using GameView::GameView;
    std::vector<std::pair<int, int>> clicks;

protected:
    // No ViewCreate override, so no pile is ever made.
    bool ViewSetup(int) override { return true; }
    bool ViewAuto() override { return true; }
    void ViewClick(int pile, int depth) override { clicks.emplace_back(pile, depth); }
    void ViewCtrlClick(int pile, int depth) override { clicks.emplace_back(pile, depth); }
};

TEST(GameViewNoPiles, AGameWithoutPilesIsDealtCommittedAndClickedOnNothing)
{
    GameHarness<NoPileRules> game;
    auto* alert = dynamic_cast<platform::SilentSound*>(AlartSnd());
    ASSERT_NE(alert, nullptr);
    const int alertsBefore = alert->PlayCount();
    // The deal check fails and sounds the alert, with no deal sound queued; the empty position is
    // still committed.
    game.Deal(1);
    EXPECT_EQ(alert->PlayCount(), alertsBefore + 1);
    EXPECT_EQ(game.sounds.QueuedCount(Card1Snd(), 5), 0);
    // The state is compared with a fixed seven-character string that holds a zero byte, so it is
    // built with its length.
    EXPECT_EQ(game.State(), std::string("Kvtn:\0 ", 7));
    EXPECT_EQ(game.owner.commits, std::vector<bool> { false });

    game.ClickAt(300, 200, GameView::PlainClick);
    game.ClickAt(10, 10, GameView::ContextualClick);
    // Both the plain and the contextual click miss and reach the rules as (-1, -1).
    EXPECT_EQ(game.Game().clicks, (std::vector<std::pair<int, int>> { { -1, -1 }, { -1, -1 } }));
}

TEST(GameViewLifecycle, ClosedAndUndealtGamesStandStill)
{
    GameHarness<MiniRules> game;
    const int statusBefore = game.owner.statusChanges;
    // Three steps without a deal stay in PhaseOpened, with no start and no status change.
    game.Step(3); // opened, no deal
    EXPECT_EQ(game.Phase(), GameView::PhaseOpened);
    EXPECT_EQ(game.owner.starts, 0);
    EXPECT_EQ(game.owner.statusChanges, statusBefore);

    game.Deal(-1);
    // Closing moves to PhaseClosed and releases the cursor changer; the steps and the reset after
    // it leave the phase closed.
    game->CloseView();
    EXPECT_EQ(game.Phase(), GameView::PhaseClosed);
    EXPECT_FALSE(game->ItsCursorChanger);
    game.Step(3);
    game->GameReset(1);
    EXPECT_EQ(game.Phase(), GameView::PhaseClosed);
    game->OpenView(&game.owner); // the harness closes it again
}

} // namespace
