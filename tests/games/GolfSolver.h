#pragma once

#include "SolverSearch.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

// A small search that finds a Golf win from a deal's first position, written
// from the rules as a player reads them: a column's top card goes onto the
// goal when its number is one away from the goal's top card and that is no
// King; the stock's top card always goes.
class GolfSolver {
public:
    static constexpr int Goal = 0;
    static constexpr int Stock = 1;
    static constexpr int Column0 = 2;
    static constexpr int ColumnCount = 7;
    static constexpr int CardsPerColumn = 5;
    static constexpr int StockCount = 16;

    // Each column is the deal order's five cards from 16 + 5 x its number,
    // its first `height` of them left; the stock the first `stock` cards.
    struct Position {
        std::array<int, ColumnCount> height { 5, 5, 5, 5, 5, 5, 5 };
        int stock = StockCount;
        std::vector<int> goal; // in the order the cards arrived
    };

    using Step = SolverSearch::Step<Position>;

    explicit GolfSolver(const std::array<int, 52>& order)
        : ItsOrder(order)
    {
    }

    // The steps to a win, or none when the search gives up.
    std::vector<Step> Solve(int nodeLimit = 2000000) const
    {
        Position start;
        start.goal.push_back(ItsOrder[51]);
        return SolverSearch::BestFirst(
            start, [this](const Position& p) { return Moves(p); }, IsWon, Score, Key, nodeLimit);
    }

    // A pile as CardText writes it, bottom first.
    std::string Text(const Position& p, int pile) const
    {
        if (pile == Goal) {
            return SolverSearch::FaceUpText(p.goal);
        }
        if (pile == Stock) {
            return SolverSearch::Text(Cards(0, p.stock), [](size_t) { return 0; });
        }
        const int c = pile - Column0;
        return SolverSearch::FaceUpText(Cards(First(c), p.height[static_cast<size_t>(c)]));
    }

private:
    static int First(int column) { return StockCount + CardsPerColumn * column; }

    std::vector<int> Cards(int first, int count) const
    {
        return std::vector<int>(ItsOrder.begin() + first, ItsOrder.begin() + first + count);
    }

    std::vector<Step> Moves(const Position& p) const
    {
        std::vector<Step> moves;
        const int goalTop = SolverSearch::Number(p.goal.back());
        for (int c = 0; c < ColumnCount; ++c) {
            const int height = p.height[static_cast<size_t>(c)];
            if (height == 0) {
                continue;
            }
            const int card = ItsOrder[static_cast<size_t>(First(c) + height - 1)];
            if (goalTop == 12 || std::abs(SolverSearch::Number(card) - goalTop) != 1) {
                continue;
            }
            Step step { { { Column0 + c, 1 }, { Goal, 1 } }, { 1 }, p };
            step.after.height[static_cast<size_t>(c)] -= 1;
            step.after.goal.push_back(card);
            moves.push_back(std::move(step));
        }
        if (p.stock > 0) {
            Step step { { { Stock, 1 }, { Goal, 1 } }, { 1 }, p };
            step.after.stock -= 1;
            step.after.goal.push_back(ItsOrder[static_cast<size_t>(step.after.stock)]);
            moves.push_back(std::move(step));
        }
        return moves;
    }

    static bool IsWon(const Position& p) { return p.goal.size() == 52; }

    // Lower is nearer a win: column cards weigh more than stock cards, which
    // can always be played.
    static int Score(const Position& p)
    {
        int score = p.stock;
        for (int h : p.height) {
            score += 3 * h;
        }
        return score;
    }

    // Positions alike but for the order the goal was built in play alike.
    static std::string Key(const Position& p)
    {
        std::string key(p.height.begin(), p.height.end());
        key += static_cast<char>(p.stock);
        key += static_cast<char>(SolverSearch::Number(p.goal.back()));
        return key;
    }

    std::array<int, 52> ItsOrder;
};
