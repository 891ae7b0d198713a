/*
 * Keeps a stack of card pointers, which it never deletes, at one position and spreads them in one
 * direction within a given room. MakeSpreadTable turns the count, spacing and room into each
 * slot's target offset, while ItsSpreadAct holds the offset actually drawn. Pushes, SetTopOffset
 * and hover gaps move shown offsets away from their targets, and repeated StepSpread calls slide
 * them back, with IsSpreadSettling telling whether motion remains. Painting, the painted area and
 * the look list read the shown offsets.
 */
#include "cards/GameCardGroup.h"

#include "cards/GameCard.h"

#include <cstdlib>

GameCardGroup::GameCardGroup()
{
    // Row 0 of both tables stays (0, 0): the bottom card lies on the position.
    MemberChanged();
}

// Room is added on the spread side, and left or up also move the area's origin back: down with
// size 100 at (10, 20) gives 47 x 163 at (10, 20). Nothing here rebuilds the spread table.
void GameCardGroup::SetPosition(int x, int y, int direction, int size)
{
    ItsPosX = x;
    ItsPosY = y;
    ItsSpreadDirection = direction;
    ItsSpreadSize = size;
    ItsLeft = x;
    ItsTop = y;
    ItsWidth = GameCard::Width;
    ItsHeight = GameCard::Height;
    if (size < 1) {
        ItsSpreadOffset = 0;
        return;
    }
    switch (direction) {
    case DirectionRight:
        ItsWidth += size;
        ItsSpreadOffset = HorizontalSpread;
        break;
    case DirectionDown:
        ItsHeight += size;
        ItsSpreadOffset = VerticalSpread;
        break;
    case DirectionLeft:
        ItsLeft -= size;
        ItsWidth += size;
        ItsSpreadOffset = HorizontalSpread;
        break;
    // An unknown direction reserves room upward, but DirectionUnit gives it a zero unit, so its
    // cards stack on the position.
    default: // up, and any unknown direction
        ItsTop -= size;
        ItsHeight += size;
        ItsSpreadOffset = VerticalSpread;
        break;
    }
}

std::array<int, 2> GameCardGroup::DirectionUnit() const
{
    switch (ItsSpreadDirection) {
    case DirectionUp:
        return { 0, -1 };
    case DirectionRight:
        return { 1, 0 };
    case DirectionDown:
        return { 0, 1 };
    case DirectionLeft:
        return { -1, 0 };
    default:
        return { 0, 0 };
    }
}

int GameCardGroup::SlotOf(int address) const
{
    // Positive addresses count up from the bottom card as 1, negative ones down from the top as
    // -1: with five cards, 2 is slot 1, -1 is slot 4 and -5 is slot 0, while 0, 6 and -6 give -1.
    int slot = address >= 1 ? address - 1 : ItsCardCount + address;
    if (address == 0 || slot < 0 || slot >= ItsCardCount) {
        return -1;
    }
    return slot;
}

GameCard* GameCardGroup::GetCard(int address) const
{
    int slot = SlotOf(address);
    return slot < 0 ? nullptr : ItsCard[slot];
}

void GameCardGroup::MakeSpreadTable()
{
    IsSpreadSettling = true;
    int n = ItsCardCount - 1;
    if (n < 1) {
        return;
    }
    std::array<int, 2> unit = DirectionUnit();
    int step = ItsSpreadOffset;
    int k = n;
    // With a spacing of 16, a room of 50 and five cards, the full spread needs 64, so the step is
    // 12 and k is 2: the targets are 12, 24, 37 and 50.
    if (ItsSpreadOffset != 0 && ItsSpreadSize < n * ItsSpreadOffset) {
        // Squeezed: the last gaps take one pixel more so the top card ends
        // exactly at the edge of the room.
        step = ItsSpreadSize / n;
        k = n - ItsSpreadSize % n;
    }
    for (int i = 1; i <= n; ++i) {
        // Gaps past the k-th take the extra pixel, so the remainder of room divided by n is spread
        // over the top gaps.
        int distance = i * step + (i > k ? i - k : 0);
        ItsSpreadTable[i][0] = unit[0] * distance;
        ItsSpreadTable[i][1] = unit[1] * distance;
    }
}

GameCard* GameCardGroup::PopCard()
{
    if (ItsCardCount < 1) {
        return nullptr;
    }
    --ItsCardCount;
    GameCard* card = ItsCard[ItsCardCount];
    ItsCard[ItsCardCount] = nullptr;
    MakeSpreadTable();
    MemberChanged();
    return card;
}

void GameCardGroup::PushCard(GameCard* card)
{
    // A null card or a full group is ignored without notice.
    if (card == nullptr || ItsCardCount >= Capacity) {
        return;
    }
    int slot = ItsCardCount++;
    ItsCard[slot] = card;
    if (slot >= 1) {
        // A new card shows one normal spacing beyond where the card below is
        // shown now, and slides to its target from there.
        std::array<int, 2> unit = DirectionUnit();
        ItsSpreadAct[slot][0] = ItsSpreadAct[slot - 1][0] + unit[0] * ItsSpreadOffset;
        ItsSpreadAct[slot][1] = ItsSpreadAct[slot - 1][1] + unit[1] * ItsSpreadOffset;
    }
    MakeSpreadTable();
    MemberChanged();
}

void GameCardGroup::PaintGroup(platform::Graphics& g)
{
    if (ItsCardCount >= 2) {
        PaintGroup2(g);
        PaintOverlay(g, FillMore);
    } else if (ItsCardCount == 1) {
        PaintGroup1(g);
        PaintOverlay(g, FillOne);
    } else {
        PaintOverlay(g, FillEmpty);
    }
}

void GameCardGroup::AppendLook(std::vector<int>& look) const
{
    // The list holds the count, then five numbers per card from the bottom (mark, number, side,
    // shown x and y offsets), then the position; two cards give 13 numbers.
    look.push_back(ItsCardCount);
    for (int i = 0; i < ItsCardCount; ++i) {
        const GameCard* card = ItsCard[i];
        look.insert(look.end(),
            { card->RefMark(), card->RefNumber(), card->RefSide(), ItsSpreadAct[i][0], ItsSpreadAct[i][1] });
    }
    look.insert(look.end(), { ItsPosX, ItsPosY });
}

QRect GameCardGroup::PaintedArea() const
{
    // With no cards this is still one card's rectangle at the position.
    QRect area(ItsPosX, ItsPosY, GameCard::Width, GameCard::Height);
    // A single card lies on the position whatever its shown offset.
    for (int i = 1; i < ItsCardCount; ++i) {
        area |= QRect(
            ItsPosX + ItsSpreadAct[i][0], ItsPosY + ItsSpreadAct[i][1], GameCard::Width, GameCard::Height);
    }
    return area;
}

void GameCardGroup::PaintGroup1(platform::Graphics& g)
{
    ItsCard[0]->PaintCard(g, ItsPosX, ItsPosY);
}

void GameCardGroup::PaintGroup2(platform::Graphics& g)
{
    for (int i = 0; i < ItsCardCount; ++i) {
        ItsCard[i]->PaintCard(g, ItsPosX + ItsSpreadAct[i][0], ItsPosY + ItsSpreadAct[i][1]);
    }
}

void GameCardGroup::GroupClear()
{
    ItsCardCount = 0;
    MemberChanged();
}

void GameCardGroup::ApplySpread()
{
    // Shown offsets jump to their targets; the flag stays set until a StepSpread finds nothing
    // left to move.
    IsSpreadSettling = true;
    for (int i = 1; i < ItsCardCount; ++i) {
        ItsSpreadAct[i][0] = ItsSpreadTable[i][0];
        ItsSpreadAct[i][1] = ItsSpreadTable[i][1];
    }
}

bool GameCardGroup::StepSpread(int hovered)
{
    if (ItsSpreadSize < 1 || ItsCardCount < 2) {
        IsSpreadSettling = false;
        return false;
    }
    const int count = ItsCardCount;
    int gap[Capacity] {}; // on the direction's axis
    int axis = (ItsSpreadDirection == DirectionRight || ItsSpreadDirection == DirectionLeft) ? 0 : 1;
    if (count > 2 && hovered > 0 && hovered < count) {
        // Signed base gap along the direction, the widest a hovered gap may
        // grow to, and the sign that turns "toward the position" into pixels.
        int d = 0;
        int widest = 0;
        int back = 0;
        switch (ItsSpreadDirection) {
        case DirectionUp:
            d = ItsSpreadTable[0][1] - ItsSpreadTable[1][1];
            widest = VerticalSpread + 1;
            back = 1;
            break;
        case DirectionRight:
            d = ItsSpreadTable[1][0] - ItsSpreadTable[0][0];
            widest = HorizontalSpread + 1;
            back = -1;
            break;
        case DirectionDown:
            d = ItsSpreadTable[1][1] - ItsSpreadTable[0][1];
            widest = VerticalSpread + 1;
            back = -1;
            break;
        case DirectionLeft:
            d = ItsSpreadTable[0][0] - ItsSpreadTable[1][0];
            widest = HorizontalSpread + 1;
            back = 1;
            break;
        default:
            break;
        }
        // Only a squeezed spread, whose base gap is below the normal spacing, opens a hover gap.
        // Slots below the hovered one move toward the position by i/count of the missing width,
        // slots from it on move away by (count-i)/count, and the top slot does not move. With 5
        // cards, hovered 3, a missing width of 10 and a downward spread, slots 1 to 3 get -2, -4
        // and +4, so the gap below slot 3 grows by 8.
        if (widest != 0 && d < widest - 1) {
            for (int i = 1; i <= count - 2; ++i) {
                double share
                    = i < hovered ? static_cast<double>(i) / count : -static_cast<double>(count - i) / count;
                gap[i] = static_cast<int>(share * (back * (widest - d)));
            }
        }
    }
    bool changed = false;
    for (int i = 1; i < count; ++i) {
        for (int a = 0; a < 2; ++a) {
            int diff = ItsSpreadTable[i][a] + (a == axis ? gap[i] : 0) - ItsSpreadAct[i][a];
            if (diff != 0) {
                // Each step covers a tenth of the difference, truncated, plus one pixel, and never
                // overshoots: a difference of 25 moves 3, and one of 5 moves 1.
                ItsSpreadAct[i][a] += (diff > 0 ? 1 : -1) + diff / 10;
                changed = true;
            }
        }
    }
    IsSpreadSettling = changed;
    return changed;
}

int GameCardGroup::GetOffset(int address) const
{
    int j = SlotOf(address);
    // Gives zero for the bottom card, a bad address or no room; otherwise the shown distance to
    // the card below, e.g. 12 for shown y offsets of 24 and 12 going down.
    if (ItsSpreadSize < 1 || j <= 0) {
        return 0;
    }
    std::array<int, 2> unit = DirectionUnit();
    return unit[0] * (ItsSpreadAct[j][0] - ItsSpreadAct[j - 1][0])
        + unit[1] * (ItsSpreadAct[j][1] - ItsSpreadAct[j - 1][1]);
}

void GameCardGroup::SetTopOffset(int distance)
{
    if (ItsSpreadSize < 1 || ItsCardCount < 2) {
        return;
    }
    std::array<int, 2> unit = DirectionUnit();
    int top = ItsCardCount - 1;
    // Only the shown offset on the direction's axis changes, so StepSpread slides the top card
    // back to its target; an unknown direction changes nothing.
    for (int a = 0; a < 2; ++a) {
        if (unit[a] != 0) {
            ItsSpreadAct[top][a] = ItsSpreadAct[top - 1][a] + unit[a] * distance;
            IsSpreadSettling = true;
        }
    }
}

std::array<int, 2> GameCardGroup::RefTarget(int slot) const
{
    // Bounded by Capacity, not by the card count, so a row above the top card gives what it last
    // held.
    if (slot < 0 || slot >= Capacity) {
        return { 0, 0 };
    }
    return { ItsSpreadTable[slot][0], ItsSpreadTable[slot][1] };
}

std::array<int, 2> GameCardGroup::RefShown(int slot) const
{
    if (slot < 0 || slot >= Capacity) {
        return { 0, 0 };
    }
    return { ItsSpreadAct[slot][0], ItsSpreadAct[slot][1] };
}
