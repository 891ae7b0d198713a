#pragma once

#include "SolverSearch.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

// A small search that finds a Klondike win from a settled position, written
// from the rules as a player reads them: a click on the stock turns up to
// three cards onto the waste, the top one of them lowest; a click on the
// empty stock turns the waste back, its bottom card on top; face-up runs in
// alternate colours move as a unit, a King's run onto an empty column; single
// cards go home; after every move the uncovered column cards turn up and
// cards one above the lowest home go home by themselves, the columns before
// the waste.
class KlondikeSolver {
public:
    static constexpr int Home0 = 0;
    static constexpr int Column0 = 4;
    static constexpr int Waste = 11;
    static constexpr int Stock = 12;
    static constexpr int NoCard = SolverSearch::NoCard;

    // Homes keep only their top number; each column's lowest faceDown cards
    // lie face down.
    struct Position {
        SolverSearch::HomeTops homeTop { NoCard, NoCard, NoCard, NoCard };
        std::array<std::vector<int>, 7> column;
        std::array<int, 7> faceDown {};
        std::vector<int> stock; // bottom first, all face down
        std::vector<int> waste; // bottom first, all face up
    };

    using Click = SolverSearch::Click;
    using Step = SolverSearch::Step<Position>;

    static std::vector<Step> Solve(const Position& start, int nodeLimit = 300000)
    {
        return SolverSearch::BestFirst(start, Moves, IsWon, Score, Key, nodeLimit);
    }

    // A pile as CardText writes it, bottom first.
    static std::string Text(const Position& p, int pile)
    {
        if (pile < Column0) {
            return SolverSearch::HomeText(p.homeTop, pile);
        }
        if (pile < Waste) {
            const size_t c = static_cast<size_t>(pile - Column0);
            return SolverSearch::Text(
                p.column[c], [&](size_t i) { return static_cast<int>(i) < p.faceDown[c] ? 0 : 1; });
        }
        return pile == Waste ? SolverSearch::FaceUpText(p.waste)
                             : SolverSearch::Text(p.stock, [](size_t) { return 0; });
    }

private:
    // The automatic moves after a move: uncovered column cards turn up, and
    // one card at a time goes home, the first pile in order that has one.
    static void Settle(Position& p, std::vector<int>& weights)
    {
        for (;;) {
            for (size_t c = 0; c < 7; ++c) {
                if (p.faceDown[c] > 0 && p.faceDown[c] == static_cast<int>(p.column[c].size())) {
                    --p.faceDown[c];
                }
            }
            const int target = SolverSearch::LowestHomeTarget(p.homeTop);
            bool moved = false;
            for (int pile = Column0; pile <= Waste && !moved; ++pile) {
                std::vector<int>& cards = Cards(p, pile);
                if (!cards.empty() && Number(cards.back()) == target && HomeTakes(p, cards.back())) {
                    p.homeTop[static_cast<size_t>(Mark(cards.back()))] = target;
                    cards.pop_back();
                    weights.push_back(1);
                    moved = true;
                }
            }
            if (!moved) {
                return;
            }
        }
    }

    static int Mark(int card) { return SolverSearch::Mark(card); }
    static int Number(int card) { return SolverSearch::Number(card); }
    static bool Fits(int lower, int upper) { return SolverSearch::IsDescendingAlternate(lower, upper); }
    static bool HomeTakes(const Position& p, int card) { return SolverSearch::HomeTakes(p.homeTop, card); }
    static bool IsWon(const Position& p) { return SolverSearch::AllHome(p.homeTop); }
    static std::vector<int>& Cards(Position& p, int pile)
    {
        return pile == Waste ? p.waste : p.column[static_cast<size_t>(pile - Column0)];
    }

    // The face-up run at the top of a column that moves as a unit.
    static int RunLength(const Position& p, size_t c)
    {
        const auto& cards = p.column[c];
        const int faceUp = static_cast<int>(cards.size()) - p.faceDown[c];
        int n = faceUp > 0 ? 1 : 0;
        while (n < faceUp && Fits(cards[cards.size() - 1 - n], cards[cards.size() - n])) {
            ++n;
        }
        return n;
    }

    static void Add(std::vector<Step>& moves, Position after, std::vector<Click> clicks, int weight)
    {
        Step step { std::move(clicks), { weight }, std::move(after) };
        Settle(step.after, step.weights);
        moves.push_back(std::move(step));
    }

    // From the waste (n = 1) or a column: n cards onto a column or home.
    static void AddMove(std::vector<Step>& moves, const Position& p, int from, int n, int to)
    {
        Position after = p;
        std::vector<int>& source = Cards(after, from);
        std::vector<int> taken(source.end() - n, source.end());
        source.resize(source.size() - static_cast<size_t>(n));
        if (to < Column0) {
            after.homeTop[static_cast<size_t>(to)] = Number(taken.back());
        } else {
            auto& column = after.column[static_cast<size_t>(to - Column0)];
            column.insert(column.end(), taken.begin(), taken.end());
        }
        Add(moves, std::move(after), { { from, n }, { to, 1 } }, 1);
    }

    static std::vector<Step> Moves(const Position& p)
    {
        std::vector<Step> moves;
        for (int from = Column0; from <= Waste; ++from) {
            const bool isWaste = from == Waste;
            const size_t c = static_cast<size_t>(from - Column0);
            const std::vector<int>& cards = isWaste ? p.waste : p.column[c];
            if (cards.empty()) {
                continue;
            }
            if (HomeTakes(p, cards.back())) {
                AddMove(moves, p, from, 1, Home0 + Mark(cards.back()));
            }
            const int run = isWaste ? 1 : RunLength(p, c);
            for (int n = 1; n <= run; ++n) {
                const int bottom = cards.end()[-n];
                const bool wholeColumn = !isWaste && n == static_cast<int>(cards.size());
                for (int to = Column0; to < Waste; ++to) {
                    const auto& target = p.column[static_cast<size_t>(to - Column0)];
                    if (to == from) {
                        continue;
                    }
                    if (target.empty() ? Number(bottom) == 12 && !wholeColumn : Fits(target.back(), bottom)) {
                        AddMove(moves, p, from, n, to);
                    }
                }
            }
        }
        if (!p.stock.empty()) {
            Position after = p;
            const size_t n = std::min<size_t>(3, after.stock.size());
            for (size_t i = 0; i < n; ++i) {
                after.waste.push_back(after.stock.back());
                after.stock.pop_back();
            }
            Add(moves, std::move(after), { { Stock, 1 } }, 1);
        } else if (!p.waste.empty()) {
            Position after = p;
            after.stock.assign(after.waste.rbegin(), after.waste.rend());
            after.waste.clear();
            Add(moves, std::move(after), { { Stock, 0 } }, 0);
        }
        return moves;
    }

    // Lower is nearer a win: cards still out, cards face down, and cards
    // lying on the stock or waste.
    static int Score(const Position& p)
    {
        int score = 0;
        for (int top : p.homeTop) {
            score += (12 - top) * 8;
        }
        for (int down : p.faceDown) {
            score += 6 * down;
        }
        return score + static_cast<int>(p.stock.size() + p.waste.size());
    }

    // The same position whatever order its columns come in.
    static std::string Key(const Position& p)
    {
        std::vector<std::string> columns;
        for (size_t c = 0; c < 7; ++c) {
            columns.emplace_back(p.column[c].begin(), p.column[c].end());
            columns.back() += static_cast<char>('a' + p.faceDown[c]);
        }
        std::sort(columns.begin(), columns.end());
        std::string key(p.homeTop.begin(), p.homeTop.end());
        for (const auto& column : columns) {
            key += column + '|';
        }
        key.append(p.stock.begin(), p.stock.end());
        key += '|';
        key.append(p.waste.begin(), p.waste.end());
        return key;
    }
};
