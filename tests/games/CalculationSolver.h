#pragma once

#include "SolverSearch.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

// A small search that finds a Calculation win from a deal's first position,
// written from the rules as a player reads them: the stock's top card goes
// onto a foundation that takes it or onto any waste pile, a waste pile's top
// card only onto a foundation; foundation v starts with number v and steps
// by v + 1, counted round past the King, up to 13 cards.
class CalculationSolver {
public:
    static constexpr int Foundation0 = 0;
    static constexpr int Waste0 = 4;
    static constexpr int Stock = 8;
    static constexpr int PileCount = 9;

    // The stock is the deal order's first `stock` cards, the last of them on
    // top.
    struct Position {
        std::array<std::vector<int>, 8> piles; // foundations, then waste piles
        int stock = 52;
    };

    using Step = SolverSearch::Step<Position>;

    explicit CalculationSolver(const std::array<int, 52>& order)
        : ItsOrder(order)
    {
    }

    // The steps to a win, or none when the search gives up.
    std::vector<Step> Solve(int nodeLimit = 300000) const
    {
        auto steps = [this](const Position& p) {
            std::vector<Step> next;
            for (const auto& [from, to] : Moves(p)) {
                next.push_back({ { { from, 1 }, { to, 1 } }, { 1 }, Apply(p, from, to) });
            }
            return next;
        };
        return SolverSearch::BestFirst(Position {}, steps, IsWon, Score, Key, nodeLimit);
    }

    // A pile as CardText writes it, bottom first: the stock face down but
    // for its top card.
    std::string Text(const Position& p, int pile) const
    {
        if (pile == Stock) {
            const std::vector<int> stock(ItsOrder.begin(), ItsOrder.begin() + p.stock);
            return SolverSearch::Text(stock, [&](size_t k) { return k + 1 == stock.size() ? 1 : 0; });
        }
        return SolverSearch::FaceUpText(p.piles[static_cast<size_t>(pile)]);
    }

private:
    static int Number(int card) { return SolverSearch::Number(card); }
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

    std::array<int, 52> ItsOrder;
};
