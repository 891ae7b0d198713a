#pragma once

#include "SolverSearch.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// A small search that finds a FreeCell win from a settled position, written
// from the rules as a player reads them: one card or a run moves at a time,
// a run needs a free cell or column for each card but one, and after every
// move the cards one above the lowest home go home by themselves. Each step
// of the answer is the player's move (pile and depth to click, then the
// destination) with the move weights the field should be told of.
class FreeCellSolver {
public:
    static constexpr int Home0 = 0;
    static constexpr int Cell0 = 4;
    static constexpr int Column0 = 8;
    static constexpr int PileCount = 16;
    static constexpr int NoCard = SolverSearch::NoCard;

    // Homes keep only their top number.
    struct Position {
        SolverSearch::HomeTops homeTop { NoCard, NoCard, NoCard, NoCard };
        std::array<int, 4> cell { NoCard, NoCard, NoCard, NoCard };
        std::array<std::vector<int>, 8> column;
    };

    using Step = SolverSearch::Step<Position>;

    // The steps to a win, or none when the search gives up.
    static std::vector<Step> Solve(const Position& start, int nodeLimit = 200000)
    {
        return SolverSearch::BestFirst(start, Moves, IsWon, Score, Key, nodeLimit);
    }

    // A pile as CardText writes it, bottom first.
    static std::string Text(const Position& p, int pile)
    {
        if (pile < Cell0) {
            return SolverSearch::HomeText(p.homeTop, pile);
        }
        if (pile < Column0) {
            const int card = p.cell[static_cast<size_t>(pile - Cell0)];
            return SolverSearch::FaceUpText(card == NoCard ? std::vector<int> {} : std::vector<int> { card });
        }
        return SolverSearch::FaceUpText(p.column[static_cast<size_t>(pile - Column0)]);
    }

private:
    static int Mark(int card) { return SolverSearch::Mark(card); }
    static int Number(int card) { return SolverSearch::Number(card); }
    static bool Fits(int lower, int upper) { return SolverSearch::IsDescendingAlternate(lower, upper); }
    static bool HomeTakes(const Position& p, int card) { return SolverSearch::HomeTakes(p.homeTop, card); }
    static bool IsWon(const Position& p) { return SolverSearch::AllHome(p.homeTop); }

    // Cells and columns alike: the top card, or NoCard.
    static int Top(const Position& p, int pile)
    {
        if (pile < Column0) {
            return p.cell[static_cast<size_t>(pile - Cell0)];
        }
        const auto& cards = p.column[static_cast<size_t>(pile - Column0)];
        return cards.empty() ? NoCard : cards.back();
    }

    static int RunLength(const std::vector<int>& cards)
    {
        int n = cards.empty() ? 0 : 1;
        while (n < static_cast<int>(cards.size())
            && Fits(cards[cards.size() - 1 - n], cards[cards.size() - n])) {
            ++n;
        }
        return n;
    }

    static int FreePiles(const Position& p, int from, int to)
    {
        int count = 0;
        for (int pile = Cell0; pile < PileCount; ++pile) {
            count += pile != from && pile != to && Top(p, pile) == NoCard ? 1 : 0;
        }
        return count;
    }

    static std::vector<int> Take(Position& p, int pile, int n)
    {
        if (pile < Column0) {
            const int card = p.cell[static_cast<size_t>(pile - Cell0)];
            p.cell[static_cast<size_t>(pile - Cell0)] = NoCard;
            return { card };
        }
        auto& cards = p.column[static_cast<size_t>(pile - Column0)];
        std::vector<int> taken(cards.end() - n, cards.end());
        cards.resize(cards.size() - static_cast<size_t>(n));
        return taken;
    }

    static void Put(Position& p, int pile, const std::vector<int>& cards)
    {
        if (pile < Cell0) {
            p.homeTop[static_cast<size_t>(pile)] = Number(cards.back());
        } else if (pile < Column0) {
            p.cell[static_cast<size_t>(pile - Cell0)] = cards.back();
        } else {
            auto& column = p.column[static_cast<size_t>(pile - Column0)];
            column.insert(column.end(), cards.begin(), cards.end());
        }
    }

    // The automatic moves: one card one above the lowest home at a time,
    // searched from the first cell to the last column.
    static void GoHome(Step& step)
    {
        Position& p = step.after;
        for (bool moved = true; moved;) {
            moved = false;
            const int target = SolverSearch::LowestHomeTarget(p.homeTop);
            for (int pile = Cell0; pile < PileCount && !moved; ++pile) {
                const int card = Top(p, pile);
                if (card != NoCard && Number(card) == target && HomeTakes(p, card)) {
                    Put(p, Mark(card), Take(p, pile, 1));
                    step.weights.push_back(1);
                    moved = true;
                }
            }
        }
    }

    static void Add(std::vector<Step>& moves, const Position& p, int from, int n, int to, int weight)
    {
        Step step { { { from, n }, { to, 1 } }, { weight }, p };
        Put(step.after, to, Take(step.after, from, n));
        GoHome(step);
        moves.push_back(std::move(step));
    }

    static std::vector<Step> Moves(const Position& p)
    {
        std::vector<Step> moves;
        int firstEmptyCell = -1;
        int firstEmptyColumn = -1;
        for (int pile = Cell0; pile < PileCount; ++pile) {
            int& first = pile < Column0 ? firstEmptyCell : firstEmptyColumn;
            if (Top(p, pile) == NoCard && first < 0) {
                first = pile;
            }
        }
        for (int from = Cell0; from < PileCount; ++from) {
            const int card = Top(p, from);
            if (card == NoCard) {
                continue;
            }
            if (HomeTakes(p, card)) {
                Add(moves, p, from, 1, Mark(card), 1);
            }
            const bool fromColumn = from >= Column0;
            const std::vector<int> single { card };
            const std::vector<int>& cards
                = fromColumn ? p.column[static_cast<size_t>(from - Column0)] : single;
            const int run = fromColumn ? RunLength(cards) : 1;
            for (int to = Column0; to < PileCount; ++to) {
                const int top = Top(p, to);
                if (to == from || (top == NoCard && to != firstEmptyColumn)) {
                    continue;
                }
                for (int n = 1; n <= run && n - 1 <= FreePiles(p, from, to); ++n) {
                    if (top == NoCard) {
                        Add(moves, p, from, n, to, 1);
                    } else if (Fits(top, cards.end()[-n])) {
                        Add(moves, p, from, n, to, n > 1 ? 2 * n - 1 : 1);
                    }
                }
            }
            if (from >= Column0 && firstEmptyCell >= 0) {
                Add(moves, p, from, 1, firstEmptyCell, 1);
            }
        }
        return moves;
    }

    // Lower is nearer a win: cards still out, cards lying above a lower card
    // of their column, and cells in use.
    static int Score(const Position& p)
    {
        int score = 0;
        for (int top : p.homeTop) {
            score += (12 - top) * 8;
        }
        for (const auto& cards : p.column) {
            int lowest = 13;
            for (int card : cards) {
                score += Number(card) > lowest ? 3 : 0;
                lowest = std::min(lowest, Number(card));
            }
        }
        for (int card : p.cell) {
            score += card != NoCard ? 1 : 0;
        }
        return score;
    }

    // The same position whatever order its cells and columns come in.
    static std::string Key(const Position& p)
    {
        std::array<int, 4> cells = p.cell;
        std::sort(cells.begin(), cells.end());
        std::vector<std::string> columns;
        for (const auto& cards : p.column) {
            columns.emplace_back(cards.begin(), cards.end());
        }
        std::sort(columns.begin(), columns.end());
        std::string key(p.homeTop.begin(), p.homeTop.end());
        key.append(cells.begin(), cells.end());
        for (const auto& column : columns) {
            key += column + '|';
        }
        return key;
    }
};
