#pragma once

#include "cards/GameCard.h"
#include "cards/GameCardStack.h"

#include <utility>

// A point on a card of a pile (depth 0 the top card, counted round the pile),
// on the edge the cards above leave uncovered; on an empty pile its middle.
inline std::pair<int, int> PointOn(const GameCardStack& pile, int depth)
{
    const int count = pile.RefCardCount();
    const int x = pile.RefPosX();
    const int y = pile.RefPosY();
    if (count == 0) {
        return { x + GameCard::Width / 2, y + GameCard::Height / 2 };
    }
    const auto shown = pile.RefShown(count - (depth % count + 1)); // depth 0 the top card
    const int cx = x + shown[0];
    const int cy = y + shown[1];
    if (pile.RefSpreadOffset() == 0) {
        return { cx + GameCard::Width / 2, cy + GameCard::Height / 2 };
    }
    if (pile.RefTop() < y) {
        return { cx + GameCard::Width / 2, cy + GameCard::Height - 1 };
    }
    if (pile.RefLeft() < x) {
        return { cx + GameCard::Width - 1, cy + GameCard::Height / 2 };
    }
    if (pile.RefWidth() > GameCard::Width) {
        return { cx, cy + GameCard::Height / 2 };
    }
    return { cx + GameCard::Width / 2, cy };
}
