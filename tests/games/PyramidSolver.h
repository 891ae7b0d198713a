#pragma once

#include "SolverSearch.h"

#include <array>
#include <string>
#include <vector>

// A small search that finds a Pyramid win from a settled position, written
// from the rules as a player reads them: a card is free when no card of the
// next row lies on it, and the tops of the waste and the stock are free as
// well; two free cards whose numbers make 13 go to the goal, the card clicked
// first laid on its partner (a stock card is only ever the partner); a click
// on the stock draws its top card, a click on the empty stock turns the waste
// back, its bottom card on top, while redeals are left; every free King goes
// to the goal by itself, the pyramid from the apex first, then the waste,
// then the stock.
class PyramidSolver {
public:
    static constexpr int CellCount = 28;
    static constexpr int Waste = 28;
    static constexpr int Stock = 29;
    static constexpr int Goal = 30;
    static constexpr int NoCard = SolverSearch::NoCard;

    struct Position {
        std::array<int, CellCount> cell {};
        std::vector<int> stock; // bottom first; only the top card face up
        std::vector<int> waste; // bottom first, face up
        std::vector<int> goal; // in the order the cards arrived
        int redeals = 0;
    };

    using Click = SolverSearch::Click;
    using Step = SolverSearch::Step<Position>;

    static std::vector<Step> Solve(const Position& start, int nodeLimit = 300000)
    {
        return SolverSearch::BestFirst(
            start, Moves, [](const Position& p) { return p.goal.size() == 52; }, Score, Key, nodeLimit);
    }

    // A pile as CardText writes it, bottom first.
    static std::string Text(const Position& p, int pile)
    {
        if (pile < CellCount) {
            const int card = p.cell[static_cast<size_t>(pile)];
            return SolverSearch::FaceUpText(card == NoCard ? std::vector<int> {} : std::vector<int> { card });
        }
        const std::vector<int>& cards = pile == Waste ? p.waste : pile == Stock ? p.stock : p.goal;
        return SolverSearch::Text(
            cards, [&](size_t i) { return pile != Stock || i + 1 == cards.size() ? 1 : 0; });
    }

private:
    static int Number(int card) { return SolverSearch::Number(card); }

    static int Row(int cell)
    {
        int row = 1;
        while (cell >= row * (row + 1) / 2) {
            ++row;
        }
        return row;
    }

    // The free card of a pile, or NoCard.
    static int FreeCard(const Position& p, int pile)
    {
        if (pile == Waste || pile == Stock) {
            const auto& cards = pile == Waste ? p.waste : p.stock;
            return cards.empty() ? NoCard : cards.back();
        }
        const int card = p.cell[static_cast<size_t>(pile)];
        if (card == NoCard || pile >= 21) {
            return card;
        }
        const int below = pile + Row(pile);
        return p.cell[static_cast<size_t>(below)] == NoCard
                && p.cell[static_cast<size_t>(below + 1)] == NoCard
            ? card
            : NoCard;
    }

    static void Take(Position& p, int pile)
    {
        if (pile < CellCount) {
            p.cell[static_cast<size_t>(pile)] = NoCard;
        } else {
            (pile == Waste ? p.waste : p.stock).pop_back();
        }
    }

    // Free Kings to the goal, one at a time, the first pile in order first.
    static void DiscardKings(Step& step)
    {
        Position& p = step.after;
        for (bool moved = true; moved;) {
            moved = false;
            for (int pile = 0; pile <= Stock && !moved; ++pile) {
                const int card = FreeCard(p, pile);
                if (card != NoCard && Number(card) == 12) {
                    p.goal.push_back(card);
                    Take(p, pile);
                    step.weights.push_back(1);
                    moved = true;
                }
            }
        }
    }

    static void Add(std::vector<Step>& moves, Step step)
    {
        DiscardKings(step);
        moves.push_back(std::move(step));
    }

    static std::vector<Step> Moves(const Position& p)
    {
        std::vector<Step> moves;
        for (int a = 0; a < Stock; ++a) {
            const int first = FreeCard(p, a);
            if (first == NoCard) {
                continue;
            }
            for (int b = a + 1; b <= Stock; ++b) {
                const int partner = FreeCard(p, b);
                if (partner == NoCard || Number(first) + Number(partner) != 11) {
                    continue;
                }
                Step step { { { a, 1 }, { b, 1 } }, { 0, 1 }, p };
                step.after.goal.push_back(partner);
                step.after.goal.push_back(first);
                Take(step.after, a);
                Take(step.after, b);
                Add(moves, std::move(step));
            }
        }
        if (!p.stock.empty()) {
            Step step { { { Stock, 1 } }, { 1 }, p };
            step.after.waste.push_back(p.stock.back());
            step.after.stock.pop_back();
            Add(moves, std::move(step));
        } else if (p.redeals > 0 && !p.waste.empty()) {
            Step step { { { Stock, 0 } }, { 0 }, p };
            step.after.stock.assign(p.waste.rbegin(), p.waste.rend());
            step.after.waste.clear();
            step.after.redeals -= 1;
            Add(moves, std::move(step));
        }
        return moves;
    }

    // Lower is nearer a win: pyramid cards weigh most, and a card still on
    // the stock or the waste with fewer redeals left weighs more.
    static int Score(const Position& p)
    {
        int score = 0;
        for (int card : p.cell) {
            score += card != NoCard ? 6 : 0;
        }
        return score + static_cast<int>(p.stock.size() + p.waste.size()) * (3 - p.redeals);
    }

    static std::string Key(const Position& p)
    {
        std::string key(p.cell.begin(), p.cell.end());
        key += '|';
        key.append(p.stock.begin(), p.stock.end());
        key += '|';
        key.append(p.waste.begin(), p.waste.end());
        key += static_cast<char>('0' + p.redeals);
        return key;
    }
};
