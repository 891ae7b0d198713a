#pragma once

#include "EngineGame.h"
#include "engine/GameHarness.h"
#include "games/FreeCellSolver.h"
#include "games/GameViewFC.h"

#include <vector>

// The moves of a FreeCell win of a numbered deal, as the tests' solver finds
// it from the dealt position: each move a click on the cards to lift and one
// on where they go.
inline std::vector<EngineGame::Clicks> FreeCellWin(int deal)
{
    GameHarness<GameViewFC> game;
    game.Deal(deal);
    auto codes = [&game](int pile) {
        std::vector<int> cards;
        for (int i = 1; i <= game.Count(pile); ++i) {
            const GameCard& card = *game.Pile(pile).GetCard(i);
            cards.push_back(card.RefMark() * 13 + card.RefNumber());
        }
        return cards;
    };
    FreeCellSolver::Position start;
    for (int home = 0; home < FreeCellSolver::Cell0; ++home) {
        const auto cards = codes(home);
        start.homeTop[static_cast<size_t>(home)] = cards.empty() ? FreeCellSolver::NoCard : cards.back() % 13;
    }
    for (int cell = FreeCellSolver::Cell0; cell < FreeCellSolver::Column0; ++cell) {
        const auto cards = codes(cell);
        start.cell[static_cast<size_t>(cell - FreeCellSolver::Cell0)]
            = cards.empty() ? FreeCellSolver::NoCard : cards.front();
    }
    for (int column = FreeCellSolver::Column0; column < FreeCellSolver::PileCount; ++column) {
        start.column[static_cast<size_t>(column - FreeCellSolver::Column0)] = codes(column);
    }
    std::vector<EngineGame::Clicks> moves;
    for (const FreeCellSolver::Step& step : FreeCellSolver::Solve(start)) {
        EngineGame::Clicks clicks;
        for (const SolverSearch::Click& click : step.clicks) {
            clicks.emplace_back(click.pile, click.depth);
        }
        moves.push_back(clicks);
    }
    return moves;
}
