#pragma once

#include "engine/CardText.h"

#include <algorithm>
#include <array>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

// A small best-first search that finds a Calculation win from a deal's first
// position, written from the rules as a player reads them: the stock's top
// card goes onto a foundation that takes it or onto any waste pile, a waste
// pile's top card only onto a foundation; foundation v starts with number v
// and steps by v + 1, counted round past the King, up to 13 cards. Each step
// of the answer is a move to click (source, then destination) with the
// position it leaves, so a test can play it and compare every pile.
class CalculationSolver {
public:
    static constexpr int Foundation0 = 0;
    static constexpr int Waste0 = 4;
    static constexpr int Stock = 8;
    static constexpr int PileCount = 9;

    // Cards as mark x 13 + number; the stock is the deal order's first
    // `stock` cards, the last of them on top.
    struct Position {
        std::array<std::vector<int>, 8> piles; // foundations, then waste piles
        int stock = 52;
    };

    struct Step {
        int from = 0;
        int to = 0;
        Position after;
    };

    explicit CalculationSolver(const std::array<int, 52>& order)
        : ItsOrder(order)
    {
    }

    // The steps to a win, or none when the search gives up.
    std::vector<Step> Solve(int nodeLimit = 300000) const
    {
        struct Node {
            Step step;
            int parent;
        };
        std::vector<Node> nodes { { { 0, 0, Position {} }, -1 } };
        std::unordered_set<std::string> seen { Key(nodes[0].step.after) };
        std::priority_queue<std::pair<int, int>, std::vector<std::pair<int, int>>, std::greater<>> open;
        open.push({ Score(nodes[0].step.after), 0 });
        while (!open.empty() && static_cast<int>(nodes.size()) < nodeLimit) {
            const int index = open.top().second;
            open.pop();
            const Position p = nodes[static_cast<size_t>(index)].step.after;
            for (const auto& [from, to] : Moves(p)) {
                Position next = Apply(p, from, to);
                if (!seen.insert(Key(next)).second) {
                    continue;
                }
                const bool won = IsWon(next);
                const int score = Score(next);
                nodes.push_back({ { from, to, std::move(next) }, index });
                if (won) {
                    return Path(nodes, static_cast<int>(nodes.size()) - 1);
                }
                open.push({ score, static_cast<int>(nodes.size()) - 1 });
            }
        }
        return {};
    }

    // A pile as CardText writes it, bottom first: the stock face down but
    // for its top card.
    std::string Text(const Position& p, int pile) const
    {
        std::string text;
        auto add = [&](int card, int side) {
            text += (text.empty() ? "" : " ") + CardText::Name(card / 13, card % 13, side);
        };
        if (pile == Stock) {
            for (int k = 0; k < p.stock; ++k) {
                add(ItsOrder[static_cast<size_t>(k)], k + 1 == p.stock ? 1 : 0);
            }
        } else {
            for (int card : p.piles[static_cast<size_t>(pile)]) {
                add(card, 1);
            }
        }
        return text;
    }

private:
    static int Number(int card) { return card % 13; }
    static int Built(const Position& p, int v)
    {
        return static_cast<int>(p.piles[static_cast<size_t>(v)].size());
    }
    static int Next(const Position& p, int v) { return (v + Built(p, v) * (v + 1)) % 13; }
    static bool Takes(const Position& p, int v, int card)
    {
        return Built(p, v) < 13 && Next(p, v) == Number(card);
    }

    int Top(const Position& p, int pile) const
    {
        if (pile == Stock) {
            return p.stock > 0 ? ItsOrder[static_cast<size_t>(p.stock - 1)] : -1;
        }
        const auto& cards = p.piles[static_cast<size_t>(pile)];
        return cards.empty() ? -1 : cards.back();
    }

    // How many cards some foundation still needs before it takes this number.
    static int Wait(const Position& p, int number)
    {
        int best = 13;
        for (int v = 0; v < 4; ++v) {
            for (int k = Built(p, v); k < 13; ++k) {
                if ((v + k * (v + 1)) % 13 == number) {
                    best = std::min(best, k - Built(p, v));
                    break;
                }
            }
        }
        return best;
    }

    static bool IsWon(const Position& p)
    {
        for (int v = 0; v < 4; ++v) {
            if (Built(p, v) < 13) {
                return false;
            }
        }
        return true;
    }

    // Waste piles are interchangeable, so their order does not count.
    static std::string Key(const Position& p)
    {
        std::vector<std::string> wastes;
        for (int w = Waste0; w < Stock; ++w) {
            std::string numbers;
            for (int card : p.piles[static_cast<size_t>(w)]) {
                numbers += static_cast<char>('a' + Number(card));
            }
            wastes.push_back(numbers);
        }
        std::sort(wastes.begin(), wastes.end());
        std::string key { static_cast<char>(p.stock) };
        for (int v = 0; v < 4; ++v) {
            key += static_cast<char>(Built(p, v));
        }
        for (const auto& w : wastes) {
            key += w + '|';
        }
        return key;
    }

    Position Apply(const Position& p, int from, int to) const
    {
        Position next = p;
        const int card = Top(p, from);
        if (from == Stock) {
            --next.stock;
        } else {
            next.piles[static_cast<size_t>(from)].pop_back();
        }
        next.piles[static_cast<size_t>(to)].push_back(card);
        return next;
    }

    // Foundation moves first, then the stock's card onto the waste pile where
    // it buries the least: best on a card needed later than itself.
    std::vector<std::pair<int, int>> Moves(const Position& p) const
    {
        std::vector<std::pair<int, int>> moves;
        for (int from : { Waste0, Waste0 + 1, Waste0 + 2, Waste0 + 3, Stock }) {
            const int card = Top(p, from);
            for (int v = 0; v < 4 && card >= 0; ++v) {
                if (Takes(p, v, card)) {
                    moves.emplace_back(from, v);
                }
            }
        }
        const int card = Top(p, Stock);
        if (card < 0) {
            return moves;
        }
        std::vector<std::pair<int, int>> ranked; // (cost, waste)
        bool emptyTried = false;
        for (int w = Waste0; w < Stock; ++w) {
            const int top = Top(p, w);
            if (top < 0) {
                if (!emptyTried) {
                    ranked.emplace_back(40, w);
                }
                emptyTried = true;
                continue;
            }
            const int gap = Wait(p, Number(top)) - Wait(p, Number(card));
            ranked.emplace_back(gap >= 0 ? gap : 100 - gap, w);
        }
        std::sort(ranked.begin(), ranked.end());
        for (const auto& [cost, w] : ranked) {
            moves.emplace_back(Stock, w);
        }
        return moves;
    }

    // Lower is nearer a win: cards not yet built, and cards lying on a
    // waste pile above a card that is needed sooner.
    static int Score(const Position& p)
    {
        int score = 0;
        for (int v = 0; v < 4; ++v) {
            score += (13 - Built(p, v)) * 10;
        }
        for (int w = Waste0; w < Stock; ++w) {
            int soonest = 14;
            for (int card : p.piles[static_cast<size_t>(w)]) {
                const int wait = Wait(p, Number(card));
                score += wait > soonest ? 6 : 0;
                soonest = std::min(soonest, wait);
            }
        }
        return score;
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

    std::array<int, 52> ItsOrder;
};
