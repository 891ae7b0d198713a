#pragma once

#include <array>
#include <cstdlib>
#include <unordered_set>
#include <vector>

// A small depth-first search that finds a Golf win from a deal's first
// position, written from the rules as a player reads them: a column's top
// card goes onto the goal when its number is one away from the goal's top
// card and that is no King; the stock's top card always goes. The answer is
// the piles to send from, in order.
class GolfSolver {
public:
    static constexpr int Stock = 1;
    static constexpr int Column0 = 2;

    explicit GolfSolver(const std::array<int, 52>& order)
        : ItsOrder(order)
    {
    }

    std::vector<int> Solve(int nodeLimit = 2000000)
    {
        ItsNodes = 0;
        ItsNodeLimit = nodeLimit;
        ItsSeen.clear();
        std::vector<int> path;
        State start;
        start.goalTop = ItsOrder[51] % 13;
        return Search(start, path) ? path : std::vector<int> {};
    }

private:
    struct State {
        std::array<int, 7> height { 5, 5, 5, 5, 5, 5, 5 };
        int stock = 16;
        int goalTop = 0;
    };

    int ColumnTop(const State& s, int c) const
    {
        return ItsOrder[static_cast<size_t>(16 + 5 * c + s.height[static_cast<size_t>(c)] - 1)] % 13;
    }

    static long Key(const State& s)
    {
        long key = s.goalTop;
        key = key * 17 + s.stock;
        for (int h : s.height) {
            key = key * 6 + h;
        }
        return key;
    }

    bool Search(const State& s, std::vector<int>& path)
    {
        bool columnsEmpty = true;
        for (int h : s.height) {
            columnsEmpty = columnsEmpty && h == 0;
        }
        if (columnsEmpty) {
            // The stock's cards always go.
            for (int k = 0; k < s.stock; ++k) {
                path.push_back(Stock);
            }
            return true;
        }
        if (++ItsNodes > ItsNodeLimit || !ItsSeen.insert(Key(s)).second) {
            return false;
        }
        for (int c = 0; c < 7; ++c) {
            if (s.height[static_cast<size_t>(c)] == 0) {
                continue;
            }
            const int number = ColumnTop(s, c);
            if (s.goalTop == 12 || std::abs(number - s.goalTop) != 1) {
                continue;
            }
            State next = s;
            next.height[static_cast<size_t>(c)] -= 1;
            next.goalTop = number;
            path.push_back(Column0 + c);
            if (Search(next, path)) {
                return true;
            }
            path.pop_back();
        }
        if (s.stock > 0) {
            State next = s;
            next.stock -= 1;
            next.goalTop = ItsOrder[static_cast<size_t>(next.stock)] % 13;
            path.push_back(Stock);
            if (Search(next, path)) {
                return true;
            }
            path.pop_back();
        }
        return false;
    }

    std::array<int, 52> ItsOrder;
    std::unordered_set<long> ItsSeen;
    int ItsNodes = 0;
    int ItsNodeLimit = 0;
};
