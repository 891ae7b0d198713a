/*
 * Adds the behaviour of a playing pile on top of GameCardGroup. On each heartbeat, GameStep traces
 * the mouse to the card under it, moves a five-step blink, and passes the hovered card to
 * StepSpread, which opens a gap there. A click turns the traced card into a depth from the top.
 * The selection is a count of top cards that SplitFloat moves into a GameCardFloat, and DestFloat
 * and DropFloat land a flight on a pile while keeping each card's gap. Any change of the cards
 * goes through MemberChanged, which clears the selection.
 */
#include "cards/GameCardStack.h"

#include "app/ResourceCatalogue.h"
#include "cards/GameCard.h"
#include "cards/GameCardFloat.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <algorithm>

namespace {

// Example: SetSelection shows the frame at count 0. The following steps give 1 and 2 (still
// shown), 3 (hidden), 4, and then 0 (shown again). Only the steps that reach 0 or 3 ask for a
// repaint.
constexpr int BlinkCycle = 5; // frame shown at phases 0..2, hidden at 3 and 4
constexpr int BlinkHide = 3;
constexpr int OutlineDarkX = 48;
constexpr int MarkCell = 21;
constexpr int MarkOffsetX = 13;
constexpr int MarkOffsetY = 21;

platform::Picture* MarkSheetOfDesign(int cardType)
{
    switch (cardType) {
    case 1:
        return BlankMarkPict1();
    case 2:
        return BlankMarkPict2();
    default:
        return BlankMarkPict0();
    }
}

// This is the card rectangle with its corner at (left, top). The right and bottom edges are
// exclusive.
bool InCard(int x, int y, int left, int top)
{
    return left <= x && x < left + GameCard::Width && top <= y && y < top + GameCard::Height;
}

} // namespace

GameCardStack::GameCardStack(int markIndex, int cardType)
    : GameCardGroup()
    , ItsMarkIndex(markIndex)
{
    SetCardType(cardType);
}

bool GameCardStack::IsLightBackground(QRgb color)
{
    return qRed(color) >= 154 || qGreen(color) >= 128;
}

void GameCardStack::SetCardType(int cardType)
{
    ItsCardType = cardType;
    ItsMarkPicture = MarkSheetOfDesign(cardType);
}

// Leaves ItsMousePoint at -1 for no card, 0 for the base of an empty pile, or 1..count for a card
// counted from the bottom. The hit test uses the shown offsets, not the targets, so it follows the
// cards as they slide.
void GameCardStack::MouseTrace(int x, int y)
{
    ItsMousePoint = -1;
    if (!(ItsLeft <= x && x < ItsLeft + ItsWidth && ItsTop <= y && y < ItsTop + ItsHeight)) {
        return;
    }
    // An empty pile or a single card is tested only against the card rectangle at the position. A
    // point on the base of an empty pile gives 0.
    const int c = ItsCardCount;
    if (c < 2) {
        if (InCard(x, y, ItsPosX, ItsPosY)) {
            ItsMousePoint = c;
        }
        return;
    }
    auto cardX = [this](int i) { return ItsPosX + ItsSpreadAct[i - 1][0]; };
    auto cardY = [this](int i) { return ItsPosY + ItsSpreadAct[i - 1][1]; };
    // Along the spread: whether the point lies short of card i's far edge (away
    // from the position), and whether it lies past its near edge. Up also
    // serves an unknown direction, whose cards all lie on the position.
    auto shortOfFarEdge = [&](int i) {
        switch (ItsSpreadDirection) {
        case DirectionRight:
            return x < cardX(i) + GameCard::Width;
        case DirectionDown:
            return y < cardY(i) + GameCard::Height;
        case DirectionLeft:
            return x >= cardX(i);
        default:
            return y >= cardY(i);
        }
    };
    auto pastNearEdge = [&](int i) {
        switch (ItsSpreadDirection) {
        case DirectionRight:
            return cardX(i) <= x;
        case DirectionDown:
            return cardY(i) <= y;
        case DirectionLeft:
            return x < cardX(i) + GameCard::Width;
        default:
            return y < cardY(i) + GameCard::Height;
        }
    };
    // A point in the room but beyond the top card is on no card; across the
    // spread only the hit rectangle counts.
    if (!shortOfFarEdge(c)) {
        return;
    }
    // Cards higher in the pile cover the ones below, so the search goes from the top down.
    // Example: spread down, shown offsets 0, 18 and 36, point at the position's y + 25. Card 3's
    // near edge is at +36, which the point is short of, while card 2's is at +18, so card 2 is
    // hit.
    for (int i = c; i >= 1; --i) {
        if (pastNearEdge(i)) {
            ItsMousePoint = i;
            return;
        }
    }
}

// Turns the 1-based card from the bottom into a depth from the top. Example: with 3 cards, card 2
// gives 3 - 2 + 1 = 2.
int GameCardStack::StackClick(int x, int y)
{
    MouseTrace(x, y);
    if (ItsMousePoint >= 1) {
        return ItsCardCount - ItsMousePoint + 1;
    }
    return ItsMarkIndex == MarkNone ? -1 : ItsMousePoint;
}

// Example: asking for 5 on a pile of 3 selects 3, and a negative n selects nothing.
void GameCardStack::SetSelection(int n)
{
    ItsSelectionCount = std::clamp(n, 0, ItsCardCount);
    if (ItsSelectionCount >= 1) {
        // A new selection is framed at once.
        ItsBlinkCount = 0;
        ItsBlinkFlag = true;
    } else {
        ItsBlinkFlag = false;
    }
}

// The mouse is traced before the spread step, so the gap opens under the card found in this same
// step.
bool GameCardStack::GameStep(int x, int y)
{
    MouseTrace(x, y);
    bool repaint = false;
    ItsBlinkCount = (ItsBlinkCount + 1) % BlinkCycle;
    if (ItsBlinkCount == 0) {
        ItsBlinkFlag = true;
        repaint = true;
    } else if (ItsBlinkCount == BlinkHide) {
        ItsBlinkFlag = false;
        repaint = true;
    }
    if (StepSpread(ItsMousePoint)) {
        repaint = true;
    }
    return repaint;
}

// Blinking changes the look only while something is selected, so an unselected pile needs no
// repaint for it.
void GameCardStack::AppendLook(std::vector<int>& look) const
{
    GameCardGroup::AppendLook(look);
    // The frame shows only while cards are selected and the blink is on; an
    // empty pile shows its mark.
    const bool framed = ItsSelectionCount >= 1 && ItsBlinkFlag;
    look.insert(look.end(), { framed ? ItsSelectionCount : 0, ItsMarkIndex, ItsMarkPicture != nullptr });
}

void GameCardStack::PaintOverlay(platform::Graphics& g, int fillState)
{
    if (fillState != FillEmpty) {
        if (ItsSelectionCount < 1 || !ItsBlinkFlag) {
            return;
        }
        const int c = ItsCardCount;
        const int s = ItsSelectionCount;
        // From the lowest selected card to the top card along the spread.
        const int* low = ItsSpreadAct[c - s];
        const int* top = ItsSpreadAct[c - 1];
        int left = ItsPosX;
        int y = ItsPosY;
        int width = GameCard::Width;
        int height = GameCard::Height;
        // With one card or no spread, the frame is a single card rectangle at the position.
        if (fillState == FillMore && ItsSpreadSize >= 1) {
            switch (ItsSpreadDirection) {
            case DirectionRight:
                left += low[0];
                width += top[0] - low[0];
                break;
            case DirectionDown:
                y += low[1];
                height += top[1] - low[1];
                break;
            // For left and up, the top card lies nearer the origin than the lowest selected card,
            // so the frame starts at the top card.
            case DirectionLeft:
                left += top[0];
                width += low[0] - top[0];
                break;
            default:
                y += top[1];
                height += low[1] - top[1];
                break;
            }
        }
        g.SetForeColor(SelectionColor);
        g.SetPenSize(SelectionPen);
        g.DrawRect(left, y, width, height);
        return;
    }
    if (ItsMarkIndex < MarkBlank) {
        return;
    }
    // The background pixel is read before the outline covers it. It then chooses the column of
    // both the outline and the mark.
    const bool light = IsLightBackground(g.GetPixel(ItsPosX, ItsPosY));
    if (platform::Picture* outline = BlankCardPict()) {
        g.DrawPicture(*outline, ItsPosX, ItsPosY, GameCard::Width, GameCard::Height, light ? 0 : OutlineDarkX,
            0, GameCard::Width, GameCard::Height);
    }
    // A non-negative mark index picks a 21-pixel row of the mark sheet. A missing sheet is looked
    // for again on each paint of the empty base.
    if (ItsMarkIndex >= 0) {
        if (ItsMarkPicture == nullptr) {
            ItsMarkPicture = MarkSheetOfDesign(ItsCardType);
        }
        if (ItsMarkPicture != nullptr) {
            g.DrawPicture(*ItsMarkPicture, ItsPosX + MarkOffsetX, ItsPosY + MarkOffsetY, MarkCell, MarkCell,
                light ? 0 : MarkCell, MarkCell * ItsMarkIndex, MarkCell, MarkCell);
        }
    }
}

// The flight keeps this pile's spread direction. When this pile has any spread, the flight gets
// the full room, so its cards are shown unsqueezed.
std::unique_ptr<GameCardFloat> GameCardStack::SplitFloat()
{
    if (ItsSelectionCount < 1) {
        return nullptr;
    }
    const int c = ItsCardCount;
    const int s = ItsSelectionCount;
    auto flight = std::make_unique<GameCardFloat>();
    // One pixel right of and below the lowest selected card.
    flight->SetPosition(ItsPosX + ItsSpreadAct[c - s][0] + 1, ItsPosY + ItsSpreadAct[c - s][1] + 1,
        ItsSpreadDirection, ItsSpreadSize >= 1 ? FloatRoom : 0);
    // The cards go in from the lowest selected one upward, so the flight keeps their order.
    for (int k = c - s + 1; k <= c; ++k) {
        flight->PushCard(ItsCard[k - 1]);
        flight->SetTopOffset(GetOffset(k)); // keeps the gaps the cards had here
    }
    // Only the count shrinks. MakeSpreadTable then refits the remaining cards to the room, and
    // MemberChanged drops the selection, which no longer exists.
    ItsCardCount = c - s;
    MakeSpreadTable();
    MemberChanged();
    return flight;
}

// The target is one regular spread step beyond the top card's shown place. Example: spread down,
// top card shown at (0, 36), spread offset 18: the flight heads to (x, y + 55), including the
// extra pixel down.
void GameCardStack::DestFloat(GameCardFloat& flight)
{
    int dx = 0;
    int dy = 0;
    if (ItsCardCount >= 1 && ItsSpreadSize >= 1) {
        std::array<int, 2> unit = DirectionUnit();
        dx = ItsSpreadAct[ItsCardCount - 1][0] + unit[0] * ItsSpreadOffset;
        dy = ItsSpreadAct[ItsCardCount - 1][1] + unit[1] * ItsSpreadOffset;
    }
    // One pixel down, not sideways, while the lift shifts by (1, 1).
    flight.StartMove(ItsPosX + dx, ItsPosY + dy + 1);
}

// An empty flight, or one that would take the pile past 52, is ignored, and the flight keeps its
// cards.
void GameCardStack::DropFloat(GameCardFloat& flight)
{
    const int n = flight.RefCardCount();
    const int c = ItsCardCount;
    if (n < 1 || c + n > Capacity) {
        return;
    }
    int gap[Capacity] {};
    // Emptied from the top, so the cards keep their order and their gaps.
    for (int k = c + n - 1; k >= c; --k) {
        gap[k] = flight.GetOffset(-1);
        ItsCard[k] = flight.PopCard();
    }
    // The flight's bottom card is placed one regular step beyond the current top card, whatever
    // gap it had in flight.
    gap[c] = ItsSpreadOffset;
    std::array<int, 2> unit = DirectionUnit();
    // On an empty pile, slot 0 keeps its shown offset and only the cards above it are placed. The
    // shown offsets are set directly so the cards appear where they landed. MakeSpreadTable then
    // sets the targets that later spread steps slide toward.
    for (int k = std::max(c, 1); k < c + n; ++k) {
        ItsSpreadAct[k][0] = ItsSpreadAct[k - 1][0] + unit[0] * gap[k];
        ItsSpreadAct[k][1] = ItsSpreadAct[k - 1][1] + unit[1] * gap[k];
    }
    ItsCardCount = c + n;
    MakeSpreadTable();
    MemberChanged();
}
