#pragma once

#include <QRect>

#include <array>
#include <vector>

class GameCard;
namespace platform {
class Graphics;
} // namespace platform

// A pile of up to 52 cards laid out from a position along one spread
// direction within a room. Cards slide from their shown offsets toward their
// target offsets one step at a time, and a squeezed spread opens a gap above
// the hovered card. Base of the clickable pile and of the cards in flight.
class GameCardGroup {
public:
    static constexpr int Capacity = 52;
    static constexpr int DirectionUp = 0;
    static constexpr int DirectionRight = 1;
    static constexpr int DirectionDown = 2;
    static constexpr int DirectionLeft = 3;
    static constexpr int VerticalSpread = 18;
    static constexpr int HorizontalSpread = 9;
    static constexpr int FillEmpty = 0;
    static constexpr int FillOne = 1;
    static constexpr int FillMore = 2;

    GameCardGroup();
    virtual ~GameCardGroup() = default;
    GameCardGroup(const GameCardGroup&) = delete;
    GameCardGroup& operator=(const GameCardGroup&) = delete;

    void SetPosition(int x, int y, int direction, int size);
    // 1..count from the bottom, -1..-count from the top; anything else
    // (including 0, the place above the top card) gives none.
    GameCard* GetCard(int address) const;
    GameCard* PopCard();
    // Does nothing on a full pile.
    void PushCard(GameCard* card);
    int RefCardCount() const { return ItsCardCount; }
    void PaintGroup(platform::Graphics& g);
    // What the group shows, appended as numbers that stay the same as long as
    // a paint would draw the same pixels, so that an unchanged group need not
    // be painted again.
    virtual void AppendLook(std::vector<int>& look) const;
    // Every pixel a paint may draw: the cards where they are shown, or the
    // place of the bottom card while the group is empty.
    QRect PaintedArea() const;
    void GroupClear();
    // The shown offsets jump to their targets.
    void ApplySpread();
    // Shown distance of the addressed card beyond the card below it along the
    // spread; 0 for the bottom card, without spread, or outside the pile.
    int GetOffset(int address) const;
    // Places the top card that far beyond the card below it.
    void SetTopOffset(int distance);

    // Read-only views for owners that lay out or test piles.
    int RefPosX() const { return ItsPosX; }
    int RefPosY() const { return ItsPosY; }
    int RefLeft() const { return ItsLeft; }
    int RefTop() const { return ItsTop; }
    int RefWidth() const { return ItsWidth; }
    int RefHeight() const { return ItsHeight; }
    int RefSpreadOffset() const { return ItsSpreadOffset; }
    // Target and shown offset of a slot (0 the bottom card); (0, 0) outside.
    std::array<int, 2> RefTarget(int slot) const;
    std::array<int, 2> RefShown(int slot) const;
    // The shown offsets may still move on the next spread step: the targets
    // or the offsets changed since a step last found nothing to move.
    bool RefSpreadSettling() const { return IsSpreadSettling; }

protected:
    void MakeSpreadTable();
    void PaintGroup1(platform::Graphics& g);
    void PaintGroup2(platform::Graphics& g);
    virtual void MemberChanged() { }
    virtual void PaintOverlay(platform::Graphics& g, int fillState) { }
    // hovered: 1-based card under the mouse, 0 or -1 for none. True when a
    // shown offset moved.
    bool StepSpread(int hovered);
    // Unit vector of the spread direction; (0, 0) for an unknown direction.
    std::array<int, 2> DirectionUnit() const;
    // Slot of an address, or -1 outside the pile.
    int SlotOf(int address) const;

    std::array<GameCard*, Capacity> ItsCard {};
    int ItsCardCount = 0;
    int ItsPosX = 0;
    int ItsPosY = 0;
    int ItsSpreadDirection = DirectionUp;
    int ItsSpreadSize = 0;
    int ItsSpreadTable[Capacity][2] {};
    int ItsLeft = 0;
    int ItsTop = 0;
    int ItsHeight = 0;
    int ItsWidth = 0;
    int ItsSpreadOffset = 0;
    int ItsSpreadAct[Capacity][2] {};
    bool IsSpreadSettling = false;
};
