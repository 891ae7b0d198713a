#pragma once

#include "engine/CardText.h"

#include <algorithm>
#include <array>
#include <queue>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// A small best-first search that finds a Klondike win from a settled
// position, written from the rules as a player reads them: a click on the
// stock turns up to three cards onto the waste, the top one of them lowest;
// a click on the empty stock turns the waste back, its bottom card on top;
// face-up runs in alternate colours move as a unit, a King's run onto an
// empty column; single cards go home; after every move the uncovered column
// cards turn up and cards one above the lowest home go home by themselves,
// the columns before the waste. Each step gives the clicks that play it, the
// move weights the field should be told of and the position after it.
class KlondikeSolver {
public:
    static constexpr int Home0 = 0;
    static constexpr int Column0 = 4;
    static constexpr int Waste = 11;
    static constexpr int Stock = 12;
    static constexpr int NoCard = -1;

    // Cards as mark x 13 + number; homes keep only their top number; each
    // column's lowest faceDown cards lie face down.
    struct Position {
        std::array<int, 4> homeTop { NoCard, NoCard, NoCard, NoCard };
        std::array<std::vector<int>, 7> column;
        std::array<int, 7> faceDown {};
        std::vector<int> stock; // bottom first, all face down
        std::vector<int> waste; // bottom first, all face up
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
                const bool won = IsWon(next.after);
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
        std::vector<std::pair<int, int>> cards; // card, side
        if (pile < Column0) {
            for (int n = 0; n <= p.homeTop[static_cast<size_t>(pile)]; ++n) {
                cards.push_back({ pile * 13 + n, 1 });
            }
        } else if (pile < Waste) {
            const size_t c = static_cast<size_t>(pile - Column0);
            for (size_t i = 0; i < p.column[c].size(); ++i) {
                cards.push_back({ p.column[c][i], static_cast<int>(i) < p.faceDown[c] ? 0 : 1 });
            }
        } else {
            for (int card : pile == Waste ? p.waste : p.stock) {
                cards.push_back({ card, pile == Waste ? 1 : 0 });
            }
        }
        std::string text;
        for (const auto& [card, side] : cards) {
            text += (text.empty() ? "" : " ") + CardText::Name(card / 13, card % 13, side);
        }
        return text;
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
            const int target = *std::min_element(p.homeTop.begin(), p.homeTop.end()) + 1;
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

    static int Mark(int card) { return card / 13; }
    static int Number(int card) { return card % 13; }
    static bool Fits(int lower, int upper)
    {
        return Number(upper) == Number(lower) - 1 && Mark(upper) % 2 != Mark(lower) % 2;
    }
    static bool HomeTakes(const Position& p, int card)
    {
        return Number(card) == p.homeTop[static_cast<size_t>(Mark(card))] + 1;
    }
    static bool IsWon(const Position& p)
    {
        return std::all_of(p.homeTop.begin(), p.homeTop.end(), [](int top) { return top == 12; });
    }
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
