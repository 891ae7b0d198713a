#pragma once

#include "cards/GameCard.h"

// Small named rules shared by the games: how cards may lie on each other and
// on their homes, and counts derived from the piles. The pile arguments are
// any indexable sequence of pile pointers (the rules base's pile array).
namespace CardRules {

constexpr int Ace = 0;
constexpr int King = 12;
constexpr int HomeCount = 4;
constexpr int CardsPerHome = 13;
constexpr int FaceDown = 0;
constexpr int FaceUp = 1;

inline bool IsOtherColour(const GameCard& a, const GameCard& b)
{
    return a.RefMark() % 2 != b.RefMark() % 2;
}

inline bool IsOneBelow(const GameCard& lower, const GameCard& upper)
{
    return upper.RefNumber() == lower.RefNumber() - 1;
}

// The upper card may lie on the lower one: one below it, in the other colour.
inline bool IsDescendingAlternate(const GameCard& lower, const GameCard& upper)
{
    return IsOneBelow(lower, upper) && IsOtherColour(lower, upper);
}

// The upper card may lie on the lower one: one below it, in the same mark.
inline bool IsDescendingSameMark(const GameCard& lower, const GameCard& upper)
{
    return IsOneBelow(lower, upper) && lower.RefMark() == upper.RefMark();
}

inline bool IsFaceUp(const GameCard& card)
{
    return card.RefSide() == FaceUp;
}

// The number of top cards from the top down to the depth (at least 1) while
// linked(k) holds for the k-th card from the top, k counted from 2.
template <class Pile, class Linked> int RunFromTop(const Pile& pile, int depth, Linked linked)
{
    int n = 1;
    for (int k = 2; k <= depth && k <= pile.RefCardCount(); ++k) {
        if (!linked(k)) {
            break;
        }
        n = k;
    }
    return n;
}

// The card is one above the top card of a home that already holds cards.
template <class Pile> bool IsOneAboveHomeTop(const Pile& home, const GameCard& card)
{
    return home.RefCardCount() > 0 && card.RefNumber() == home.GetCard(-1)->RefNumber() + 1;
}

// The home of the card's mark takes it next: an Ace on an empty home, or the
// card one above the home's top card.
template <class Pile> bool HomeAccepts(const Pile& home, const GameCard& card)
{
    if (home.RefCardCount() == 0) {
        return card.RefNumber() == Ace;
    }
    return IsOneAboveHomeTop(home, card);
}

// The number that may go home safely: one above the lowest home top, an Ace
// while any home is empty (13, no card, once all homes are full).
template <class Piles> int LowestHomeTarget(const Piles& piles, int firstHome)
{
    int lowest = King;
    for (int h = firstHome; h < firstHome + HomeCount; ++h) {
        const auto& home = *piles[h];
        if (home.RefCardCount() == 0) {
            lowest = Ace - 1;
        } else if (home.GetCard(-1)->RefNumber() < lowest) {
            lowest = home.GetCard(-1)->RefNumber();
        }
    }
    return lowest + 1;
}

// Empty piles in first..last, not counting the two piles a move is between.
template <class Piles> int CountEmptyPiles(const Piles& piles, int first, int last, int source, int dest)
{
    int count = 0;
    for (int i = first; i <= last; ++i) {
        if (i != source && i != dest && piles[i]->RefCardCount() == 0) {
            ++count;
        }
    }
    return count;
}

// Every home holds its 13 cards and every other pile up to the last is empty.
template <class Piles> bool IsAllHome(const Piles& piles, int firstHome, int lastPile)
{
    for (int i = firstHome; i <= lastPile; ++i) {
        const bool isHome = i < firstHome + HomeCount;
        if (piles[i]->RefCardCount() != (isHome ? CardsPerHome : 0)) {
            return false;
        }
    }
    return true;
}

} // namespace CardRules
