// Seeded random play through the real engine, for every game: clicks,
// contextual and double clicks anywhere, undo and redo steps as the wheel
// gives them, inputs arriving while cards fly, the mouse wandering over the
// piles. Random clicking alone never wins, so about half the deals start a
// few moves before a win (or part of the way along a search's winning moves)
// and are now and then given the next winning move, which carries play
// through the won pause, the cleared display and undo from a cleared deal.
//
// Checked throughout: after every action each of the 52 cards lies exactly
// once on the piles or in flight; every committed position loads into a
// fresh game and saves the same bytes; at the end of each deal, undo to the
// start and redo to the end return the last position.
//
// CORVINEL_RANDOM_INPUTS sets the inputs per game (100000 by default, 1000000
// for a thorough local run); CORVINEL_RANDOM_SEED the seed (1 by default).
#include "games/GameViewCD.h"
#include "games/GameViewCL.h"
#include "games/GameViewEO.h"
#include "games/GameViewFC.h"
#include "games/GameViewGF.h"
#include "games/GameViewPY.h"
#include "games/GameViewYK.h"

#include "CalculationSolver.h"
#include "FreeCellSolver.h"
#include "GamesFixture.h"
#include "GolfSolver.h"
#include "KlondikeSolver.h"
#include "PyramidSolver.h"
#include "records/GameRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Click {
    int pile;
    int depth;
    int kind = GameView::PlainClick;
};
using Move = std::vector<Click>;

// A way to a win: a numbered deal, a position put in place of its first one
// (none: the dealt position), and the moves from there that win.
struct Route {
    int deal = 1;
    std::string start;
    std::vector<Move> moves;
};

long EnvNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

std::vector<int> Codes(const GameCardGroup& pile)
{
    std::vector<int> cards;
    for (int i = 1; i <= pile.RefCardCount(); ++i) {
        cards.push_back(pile.GetCard(i)->RefMark() * 13 + pile.GetCard(i)->RefNumber());
    }
    return cards;
}

std::array<int, 52> DealOrder(int deal)
{
    std::array<int, 52> order {};
    GameCardSet::NumberedDealOrder(deal, order);
    return order;
}

template <class Steps> std::vector<Move> ClickMoves(const Steps& steps)
{
    std::vector<Move> moves;
    for (const auto& step : steps) {
        Move move;
        for (const auto& click : step.clicks) {
            move.push_back({ click.pile, click.depth });
        }
        moves.push_back(move);
    }
    return moves;
}

template <class Rules> Route MakeRoute();

template <> Route MakeRoute<GameViewFC>()
{
    GameHarness<GameViewFC> play;
    play.Deal(1);
    FreeCellSolver::Position start;
    for (int h = 0; h < 4; ++h) {
        start.homeTop[static_cast<size_t>(h)] = play.Count(GameViewFC::Home0 + h) - 1;
    }
    for (int c = 0; c < 4; ++c) {
        const auto cards = Codes(play.Pile(GameViewFC::Cell0 + c));
        start.cell[static_cast<size_t>(c)] = cards.empty() ? FreeCellSolver::NoCard : cards.front();
    }
    for (int c = 0; c < 8; ++c) {
        start.column[static_cast<size_t>(c)] = Codes(play.Pile(GameViewFC::Column0 + c));
    }
    return { 1, {}, ClickMoves(FreeCellSolver::Solve(start)) };
}

template <> Route MakeRoute<GameViewCL>()
{
    return { 2, {}, ClickMoves(CalculationSolver(DealOrder(2)).Solve()) };
}

template <> Route MakeRoute<GameViewCD>()
{
    GameHarness<GameViewCD> play;
    play.Deal(2);
    KlondikeSolver::Position start;
    for (int h = 0; h < 4; ++h) {
        start.homeTop[static_cast<size_t>(h)] = play.Count(GameViewCD::Home0 + h) - 1;
    }
    for (int c = 0; c < 7; ++c) {
        start.column[static_cast<size_t>(c)] = Codes(play.Pile(GameViewCD::Column0 + c));
        start.faceDown[static_cast<size_t>(c)] = std::max(play.Count(GameViewCD::Column0 + c) - 1, 0);
    }
    start.stock = Codes(play.Pile(GameViewCD::Stock));
    return { 2, {}, ClickMoves(KlondikeSolver::Solve(start)) };
}

template <> Route MakeRoute<GameViewGF>()
{
    return { 3, {}, ClickMoves(GolfSolver(DealOrder(3)).Solve()) };
}

template <> Route MakeRoute<GameViewPY>()
{
    GameHarness<GameViewPY> play;
    play.Deal(1);
    PyramidSolver::Position start;
    for (int i = 0; i < GameViewPY::CellCount; ++i) {
        const auto cards = Codes(play.Pile(i));
        start.cell[static_cast<size_t>(i)] = cards.empty() ? PyramidSolver::NoCard : cards.front();
    }
    start.stock = Codes(play.Pile(GameViewPY::Stock));
    start.goal = Codes(play.Pile(GameViewPY::Goal));
    start.redeals = play->ItsOptionValue;
    return { 1, {}, ClickMoves(PyramidSolver::Solve(start)) };
}

// Two Kings to free cells release a cascade home.
template <> Route MakeRoute<GameViewEO>()
{
    using namespace GamesFixture;
    constexpr int H0 = GameViewEO::Home0, C0 = GameViewEO::Cell0, K0 = GameViewEO::Column0;
    return { 3,
        State(GameViewEO::PileCount,
            { { H0, HomeUpTo(0, 7) }, { H0 + 1, HomeUpTo(1, 8) }, { H0 + 2, HomeUpTo(2, 12) },
                { H0 + 3, HomeUpTo(3, 12) }, { C0, "T0" }, { K0, "90 K1 Q1" }, { K0 + 1, "T1 Q0 J0" },
                { K0 + 2, "K0 J1" } },
            -1),
        { { { K0, 1 }, { C0 + 1, 1 } }, { { K0, 1 }, { C0 + 2, 1 } } } };
}

// The Queen on the face-down Queen goes home, the rest follows by itself.
template <> Route MakeRoute<GameViewYK>()
{
    using namespace GamesFixture;
    constexpr int H0 = GameViewYK::Home0, K0 = GameViewYK::Column0;
    return { 5,
        State(GameViewYK::PileCount,
            { { H0, HomeUpTo(0, 10) }, { H0 + 1, HomeUpTo(1, 10) }, { H0 + 2, HomeUpTo(2, 12) },
                { H0 + 3, HomeUpTo(3, 12) }, { K0, "~Q0 Q1" }, { K0 + 1, "K0" }, { K0 + 2, "K1" } },
            -1),
        { { { K0, 1, GameView::ContextualClick } } } };
}

template <class Rules> class RandomPlay : public ::testing::Test {
protected:
    using Probe = typename GameHarness<Rules>::Probe;

    void SetUp() override
    {
        route = MakeRoute<Rules>();
        ASSERT_FALSE(route.moves.empty()) << "no winning moves found";
        fresh = GameView::Create<Probe>(nullptr);
        // The real sound queue, in place of the harness's recording one.
        App()->ItsSoundPlayer = std::make_unique<SoundPlayer>();
        game.owner.watch = [this](std::string_view call) {
            if (call == "commit") {
                CheckCommitted();
            }
        };
    }

    // The committed position, as the history holds it, is the one shown and
    // comes back byte for byte from a game that never played.
    void CheckCommitted()
    {
        const QByteArray entry = game->ItsGameHistory->GetCurrentData().toLatin1();
        const std::string committed(entry.constData(), static_cast<size_t>(entry.size()));
        EXPECT_EQ(committed, game.State()) << Where();
        EXPECT_TRUE(fresh->LoadFromString(committed)) << Where();
        EXPECT_EQ(fresh->SaveToString(), committed) << Where();
        ++commits;
        wins += game.owner.commits.back() ? 1 : 0;
    }

    std::string Where() const
    {
        return "seed " + std::to_string(seed) + ", deal " + std::to_string(deals) + ", input "
            + std::to_string(inputs);
    }

    // Every card once, on the piles or in the air.
    bool EveryCardOnce()
    {
        std::array<int, 52> seen {};
        auto count = [&](const GameCardGroup& group) {
            for (int code : Codes(group)) {
                ++seen[static_cast<size_t>(code)];
            }
        };
        for (const auto& pile : game->ItsCardStack) {
            if (pile) {
                count(*pile);
            }
        }
        if (game->ItsCardFloat) {
            count(*game->ItsCardFloat);
        }
        for (int n : seen) {
            if (n != 1) {
                return false;
            }
        }
        return true;
    }

    int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    bool Chance(int percent) { return Random(0, 99) < percent; }

    // One action with the mouse somewhere: over the field most of the time,
    // so that squeezed piles open under it.
    void Act()
    {
        if (Chance(70)) {
            game->GameStep(Random(-20, GameView::FieldWidth + 20), Random(-20, GameView::FieldHeight + 20));
        } else {
            game.Step();
        }
        App()->ItsSoundPlayer->PlayQueue();
        ASSERT_TRUE(EveryCardOnce()) << Where();
    }

    void Settle()
    {
        for (int i = 0; i < GameHarness<Rules>::StepCap; ++i) {
            Act();
            const int phase = game.Phase();
            if (phase == GameView::PhaseWaiting || phase == GameView::PhaseCleared) {
                return;
            }
        }
        FAIL() << "never settled, " << Where();
    }

    void RandomClick(int kind)
    {
        if (Chance(10)) {
            game.ClickAt(
                Random(-10, GameView::FieldWidth + 10), Random(-10, GameView::FieldHeight + 10), kind);
            return;
        }
        const int pile = Random(0, Rules::PileCount - 1);
        const int count = game.Count(pile);
        const int depth = count <= 1 || Chance(60) ? 1 : Random(1, count);
        if (kind == GameView::DoubleClick) {
            game.DoubleClick(pile, depth);
        } else if (kind == GameView::ContextualClick) {
            game.CtrlClick(pile, depth);
        } else {
            game.Click(pile, depth);
        }
    }

    // The next winning move when the position lies on the route.
    bool PlayRouteMove()
    {
        const auto at = onRoute.find(game.State());
        if (!game.Waiting() || at == onRoute.end() || at->second >= route.moves.size()) {
            return false;
        }
        for (const Click& click : route.moves[at->second]) {
            if (click.kind == GameView::ContextualClick) {
                game.CtrlClick(click.pile, click.depth);
            } else {
                game.Click(click.pile, click.depth);
            }
        }
        return true;
    }

    void Input(bool routeHints)
    {
        const bool wasCleared = game.ShowsCleared();
        const int roll = Random(0, 99);
        const bool hinted = routeHints && roll < 30 && PlayRouteMove();
        if (hinted) {
            // The winning move was played.
        } else if (roll < 60) {
            RandomClick(GameView::PlainClick);
        } else if (roll < 72) {
            RandomClick(GameView::ContextualClick);
        } else if (roll < 82) {
            RandomClick(GameView::DoubleClick);
        } else {
            static constexpr int Commands[]
                = { GameView::UndoOne, GameView::UndoOne, GameView::UndoOne, GameView::RedoOne,
                      GameView::RedoOne, GameView::RedoOne, GameView::UndoToStart, GameView::RedoToEnd };
            const int command = Commands[Random(0, 7)];
            undosFromCleared += wasCleared && command <= GameView::UndoOne ? 1 : 0;
            game->UndoCommand(command);
        }
        ++inputs;
        // Mostly the player waits for the game; now and then the next input
        // arrives while cards fly, or the cleared display runs its course.
        if (Chance(80)) {
            Settle();
        } else {
            const int actions = game.ShowsCleared() && Chance(50) ? 110 : Random(1, 4);
            for (int i = 0; i < actions && !HasFatalFailure(); ++i) {
                Act();
            }
        }
        if (inputs % 64 == 0) {
            game->PaintView();
        }
    }

    // The positions after each winning move, found by playing the route.
    void MapRoute()
    {
        onRoute.clear();
        GameHarness<Rules> walk;
        Begin(walk);
        onRoute[walk.State()] = 0;
        for (size_t i = 0; i < route.moves.size(); ++i) {
            for (const Click& click : route.moves[i]) {
                walk->MouseClick(walk.PointOn(click.pile, click.depth).first,
                    walk.PointOn(click.pile, click.depth).second, click.kind);
            }
            walk.Settle();
            onRoute[walk.State()] = i + 1;
        }
        ASSERT_TRUE(walk.ShowsCleared()) << "the route does not win";
    }

    // The route's deal, with its own first position put in place and
    // committed as the start of the history.
    template <class Harness> void Begin(Harness& play)
    {
        play.Deal(route.deal);
        if (!route.start.empty()) {
            ASSERT_TRUE(play.Load(route.start));
            play->ItsGameHistory->ResetHistory();
            play->GameCommit(false);
        }
    }

    void PlayDeal(int inputCount)
    {
        ++deals;
        game.owner.moves.clear();
        game.owner.commits.clear();
        const bool onRouteDeal = Chance(50);
        game->SetAnimationSpeed(Random(GameCardFloat::SpeedNone, GameCardFloat::SpeedFast));
        if (onRouteDeal) {
            Begin(game);
            // A few moves before the win, or part of the way.
            const int length = static_cast<int>(route.moves.size());
            const int follow = Chance(50) ? std::max(0, length - Random(1, 3)) : Random(0, length - 1);
            for (int i = 0; i < follow && PlayRouteMove(); ++i) {
                Settle();
            }
        } else {
            game.Deal(Random(1, GameCardSet::LastDealNumber));
        }
        for (int i = 0; i < inputCount && !HasFatalFailure(); ++i) {
            Input(onRouteDeal);
        }
        Settle();
        if (HasFatalFailure()) {
            return;
        }
        game->UndoCommand(GameView::RedoToEnd);
        Settle();
        const std::string last = game.State();
        game->UndoCommand(GameView::UndoToStart);
        Settle();
        game->UndoCommand(GameView::RedoToEnd);
        Settle();
        EXPECT_EQ(game.State(), last) << "undo to the start and redo to the end, " << Where();
    }

    void Run()
    {
        MapRoute();
        const long total = EnvNumber("CORVINEL_RANDOM_INPUTS", 100000);
        seed = static_cast<unsigned>(EnvNumber("CORVINEL_RANDOM_SEED", 1));
        rng.seed(seed);
        while (inputs < total && !HasFailure()) {
            PlayDeal(static_cast<int>(std::min<long>(Random(50, 400), total - inputs)));
        }
        std::cout << "[ random   ] " << inputs << " inputs in " << deals << " deals, " << commits
                  << " commits, " << wins << " wins, " << undosFromCleared << " undos from a cleared deal\n";
        EXPECT_GT(wins, 0) << Where();
        EXPECT_GT(undosFromCleared, 0) << Where();
    }

    GameHarness<Rules> game;
    std::unique_ptr<Probe> fresh;
    Route route;
    std::map<std::string, size_t> onRoute;
    std::mt19937 rng;
    unsigned seed = 1;
    long inputs = 0;
    long deals = 0;
    long commits = 0;
    long wins = 0;
    long undosFromCleared = 0;
};

struct GameNames {
    template <class Rules> static std::string GetName(int)
    {
        if constexpr (std::is_same_v<Rules, GameViewFC>) {
            return "FreeCell";
        } else if constexpr (std::is_same_v<Rules, GameViewCL>) {
            return "Calculation";
        } else if constexpr (std::is_same_v<Rules, GameViewCD>) {
            return "Klondike";
        } else if constexpr (std::is_same_v<Rules, GameViewGF>) {
            return "Golf";
        } else if constexpr (std::is_same_v<Rules, GameViewEO>) {
            return "EightOff";
        } else if constexpr (std::is_same_v<Rules, GameViewYK>) {
            return "Yukon";
        } else {
            return "Pyramid";
        }
    }
};

using Games
    = ::testing::Types<GameViewFC, GameViewCL, GameViewCD, GameViewGF, GameViewEO, GameViewYK, GameViewPY>;
TYPED_TEST_SUITE(RandomPlay, Games, GameNames);

TYPED_TEST(RandomPlay, KeepsEveryCardAndEveryPositionThroughUndoAndRedo)
{
    this->Run();
}

} // namespace
