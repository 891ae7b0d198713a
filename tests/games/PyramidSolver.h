#pragma once

#include "engine/CardText.h"

#include <algorithm>
#include <array>
#include <queue>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// A small best-first search that finds a Pyramid win from a settled
// position, written from the rules as a player reads them: a card is free
// when no card of the next row lies on it, and the tops of the waste and the
// stock are free; two free cards whose numbers make 13 go to the goal, the
// card clicked first laid on its partner (a stock card is only ever the
// partner); a click on the stock draws its top card, a click on the empty
// stock turns the waste back, its bottom card on top, while redeals are
// left; every free King goes to the goal by itself, the pyramid from the apex
// first, then the waste, then the stock. Each step gives the clicks that
// play it, the move weights the field should be told of and the position
// after it.
class PyramidSolver {
public:
    static constexpr int CellCount = 28;
    static constexpr int Waste = 28;
    static constexpr int Stock = 29;
    static constexpr int Goal = 30;
    static constexpr int NoCard = -1;

    // Cards as mark x 13 + number.
    struct Position {
        std::array<int, CellCount> cell {};
        std::vector<int> stock; // bottom first; only the top card face up
        std::vector<int> waste; // bottom first, face up
        std::vector<int> goal; // in the order the cards arrived
        int redeals = 0;
    };

    struct Click {
        int pile;
        int depth;
    };

    struct Step {
        std::vector<Click> clicks;
        std::vector<int> weights; // the player's move, then one per automatic move
        Position after;
    };

    static std::vector<Step> Solve(const Position& start, int nodeLimit = 300000)
    {
        struct Node {
            Step step;
            int parent;
        };
        std::vector<Node> nodes { { { {}, {}, start }, -1 } };
        std::unordered_set<std::string> seen { Key(start) };
        std::priority_queue<std::pair<int, int>, std::vector<std::pair<int, int>>, std::greater<>> open;
        open.push({ Score(start), 0 });
        while (!open.empty() && static_cast<int>(nodes.size()) < nodeLimit) {
            const int index = open.top().second;
            open.pop();
            for (Step& next : Moves(nodes[static_cast<size_t>(index)].step.after)) {
                if (!seen.insert(Key(next.after)).second) {
                    continue;
                }
                const bool won = next.after.goal.size() == 52;
                const int score = Score(next.after);
                nodes.push_back({ std::move(next), index });
                if (won) {
                    return Path(nodes, static_cast<int>(nodes.size()) - 1);
                }
                open.push({ score, static_cast<int>(nodes.size()) - 1 });
            }
        }
        return {};
    }

    // A pile as CardText writes it, bottom first.
    static std::string Text(const Position& p, int pile)
    {
        if (pile < CellCount) {
            const int card = p.cell[static_cast<size_t>(pile)];
            return card == NoCard ? "" : Name(card, 1);
        }
        const std::vector<int>& cards = pile == Waste ? p.waste : pile == Stock ? p.stock : p.goal;
        std::string text;
        for (size_t i = 0; i < cards.size(); ++i) {
            const bool faceUp = pile != Stock || i + 1 == cards.size();
            text += (i > 0 ? " " : "") + Name(cards[i], faceUp ? 1 : 0);
        }
        return text;
    }

private:
    static std::string Name(int card, int side) { return CardText::Name(card / 13, card % 13, side); }
    static int Number(int card) { return card % 13; }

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

    template <class Nodes> static std::vector<Step> Path(const Nodes& nodes, int last)
    {
        std::vector<Step> steps;
        for (int i = last; nodes[static_cast<size_t>(i)].parent >= 0;
             i = nodes[static_cast<size_t>(i)].parent) {
            steps.push_back(nodes[static_cast<size_t>(i)].step);
        }
        std::reverse(steps.begin(), steps.end());
        return steps;
    }
};
