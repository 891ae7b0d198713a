#pragma once

#include "engine/CardText.h"

#include <algorithm>
#include <array>
#include <functional>
#include <queue>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// What the tests' small solvers share: a best-first search that finds a win
// from a position, each game giving only its own moves, a score (lower is
// nearer a win), a key under which positions that play alike are seen once,
// and its win. The answer is a list of steps, each with the plain clicks that
// play it, so that a test can play it on the field and compare every
// position on the way. Cards are written as mark x 13 + number.
namespace SolverSearch {

constexpr int NoCard = -1;

inline int Mark(int card)
{
    return card / 13;
}

inline int Number(int card)
{
    return card % 13;
}

// The upper card may lie on the lower one: one below it, in the other colour.
inline bool IsDescendingAlternate(int lower, int upper)
{
    return Number(upper) == Number(lower) - 1 && Mark(upper) % 2 != Mark(lower) % 2;
}

// Homes kept as their top numbers, one per mark, NoCard while empty.
using HomeTops = std::array<int, 4>;

inline bool HomeTakes(const HomeTops& tops, int card)
{
    return Number(card) == tops[static_cast<size_t>(Mark(card))] + 1;
}

inline bool AllHome(const HomeTops& tops)
{
    return std::all_of(tops.begin(), tops.end(), [](int top) { return top == 12; });
}

// The number that goes home by itself: one above the lowest home.
inline int LowestHomeTarget(const HomeTops& tops)
{
    return *std::min_element(tops.begin(), tops.end()) + 1;
}

// A pile as CardText writes it, bottom first, each card on the side the
// function gives for its place (0 the bottom card).
inline std::string Text(const std::vector<int>& cards, const std::function<int(size_t)>& side)
{
    std::string text;
    for (size_t i = 0; i < cards.size(); ++i) {
        CardText::AddCard(text, CardText::Name(Mark(cards[i]), Number(cards[i]), side(i)));
    }
    return text;
}

inline std::string FaceUpText(const std::vector<int>& cards)
{
    return Text(cards, [](size_t) { return 1; });
}

// The home of a mark as CardText writes it: Ace up to its top.
inline std::string HomeText(const HomeTops& tops, int mark)
{
    std::vector<int> cards;
    for (int n = 0; n <= tops[static_cast<size_t>(mark)]; ++n) {
        cards.push_back(mark * 13 + n);
    }
    return FaceUpText(cards);
}

struct Click {
    int pile;
    int depth;
};

template <class Position> struct Step {
    std::vector<Click> clicks; // the first one selects, a second names where the cards go
    std::vector<int> weights; // the player's move, then one per automatic move
    Position after;
};

// The steps from the start to the first winning position found, or none when
// the search gives up after nodeLimit positions.
template <class Position, class Moves, class Won, class Score, class Key>
std::vector<Step<Position>> BestFirst(
    const Position& start, Moves moves, Won won, Score score, Key key, int nodeLimit)
{
    struct Node {
        Step<Position> step;
        int parent;
    };
    std::vector<Node> nodes { { { {}, {}, start }, -1 } };
    std::unordered_set<std::string> seen { key(start) };
    std::priority_queue<std::pair<int, int>, std::vector<std::pair<int, int>>, std::greater<>> open;
    open.push({ score(start), 0 });
    while (!open.empty() && static_cast<int>(nodes.size()) < nodeLimit) {
        const int index = open.top().second;
        open.pop();
        for (Step<Position>& next : moves(nodes[static_cast<size_t>(index)].step.after)) {
            if (!seen.insert(key(next.after)).second) {
                continue;
            }
            const bool isWon = won(next.after);
            const int nextScore = score(next.after);
            nodes.push_back({ std::move(next), index });
            if (isWon) {
                std::vector<Step<Position>> path;
                for (int i = static_cast<int>(nodes.size()) - 1; nodes[static_cast<size_t>(i)].parent >= 0;
                     i = nodes[static_cast<size_t>(i)].parent) {
                    path.push_back(nodes[static_cast<size_t>(i)].step);
                }
                std::reverse(path.begin(), path.end());
                return path;
            }
            open.push({ nextScore, static_cast<int>(nodes.size()) - 1 });
        }
    }
    return {};
}

} // namespace SolverSearch
