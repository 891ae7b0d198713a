// Prints the opening of numbered FreeCell deals as a solver reads them: one
// line per column, bottom card first, cards written as rank and suit
// (A 2 .. 9 T J Q K, then S H C D).
//   corvinel_fcdeal FIRST [LAST]   deals FIRST..LAST, a line "#N" before each
//   corvinel_fcdeal N              deal N alone, without the "#N" line
#include "cards/GameCardSet.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int ColumnCount = 8;
constexpr const char* Ranks = "A23456789TJQK";
constexpr const char* Suits = "SHCD"; // by mark: 0 spade, 1 heart, 2 club, 3 diamond

// FreeCell deals in rows: card k goes to column k mod 8, so the first four
// columns get seven cards and the last four six, the last card dealt on top.
std::array<std::string, ColumnCount> Opening(int dealNumber)
{
    std::array<int, GameCardSet::CardCount> order {};
    GameCardSet::NumberedDealOrder(dealNumber, order);
    std::array<std::string, ColumnCount> columns;
    for (int k = 0; k < GameCardSet::CardCount; ++k) {
        std::string& column = columns[static_cast<size_t>(k % ColumnCount)];
        if (!column.empty()) {
            column += ' ';
        }
        const int card = order[static_cast<size_t>(k)];
        column += Ranks[card % GameCardSet::NumberCount];
        column += Suits[card / GameCardSet::NumberCount];
    }
    return columns;
}

bool ReadDealNumber(const char* text, int& number)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > GameCardSet::LastDealNumber) {
        return false;
    }
    number = static_cast<int>(value);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 0;
    int last = 0;
    if (argc < 2 || argc > 3 || !ReadDealNumber(argv[1], first)
        || !ReadDealNumber(argc == 3 ? argv[2] : argv[1], last) || last < first) {
        std::fprintf(
            stderr, "usage: %s FIRST [LAST]   (deal numbers 1..%d)\n", argv[0], GameCardSet::LastDealNumber);
        return 2;
    }
    for (int n = first; n <= last; ++n) {
        if (argc == 3) {
            std::printf("#%d\n", n);
        }
        for (const std::string& column : Opening(n)) {
            std::printf("%s\n", column.c_str());
        }
    }
    return 0;
}
