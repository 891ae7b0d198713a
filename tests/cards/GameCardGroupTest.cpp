/*
 * Checks how a pile lays out its cards along one of four directions within a room of a given size.
 * It covers the hit rectangle and card spacing, how the pile squeezes to fit, how shown offsets
 * step toward their targets, the gap a hovered card opens, addressing cards from both ends, and
 * when the hooks run. Pile opens the protected stepping, records the hooks and reads each card's
 * shown or target offset as one signed distance along the spread.
 */
#include "cards/GameCardGroup.h"
#include "cards/GameCard.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int Up = GameCardGroup::DirectionUp;
constexpr int Right = GameCardGroup::DirectionRight;
constexpr int Down = GameCardGroup::DirectionDown;
constexpr int Left = GameCardGroup::DirectionLeft;

// Card objects for the piles of a test: a deck of 52 and one more, for a
// push onto a full pile.
struct Cards {
    std::vector<std::unique_ptr<GameCard>> all;
    Cards()
    {
        // 53 cards, so a full pile of 52 can be offered one more; k / 13 % 4 wraps to 0, so the
        // 53rd gets the first card's arguments.
        for (int k = 0; k < 53; ++k) {
            all.push_back(std::make_unique<GameCard>(k / 13 % 4, k % 13));
        }
    }
    GameCard* operator[](int k) const { return all[k].get(); }
};

// A pile that opens its protected steps and counts its hooks.
class Pile : public GameCardGroup {
public:
    using GameCardGroup::StepSpread;
    int changes = 0;
    std::vector<int> fillStates;

    Pile() = default;
    // Placed, then filled with the first `count` cards.
    Pile(int x, int y, int direction, int size, const Cards& cards, int count)
    {
        SetPosition(x, y, direction, size);
        for (int k = 0; k < count; ++k) {
            PushCard(cards[k]);
        }
    }

    // Steps without hover until the pile rests; returns the steps that moved.
    int Settle(int hovered = -1)
    {
        int steps = 0;
        // StepSpread returns true while something moved. The 1000 cap stops a pile that never
        // rests, and the final call that returned false is not counted.
        while (StepSpread(hovered) && steps < 1000) {
            ++steps;
        }
        return steps;
    }
    // Shown and target distance of each card from the position, signed, along
    // the spread's axis.
    std::vector<int> Shown() const { return Along(&GameCardGroup::RefShown); }
    std::vector<int> Targets() const { return Along(&GameCardGroup::RefTarget); }

protected:
    void MemberChanged() override { ++changes; }
    void PaintOverlay(platform::Graphics&, int fillState) override { fillStates.push_back(fillState); }

private:
    std::vector<int> Along(std::array<int, 2> (GameCardGroup::*row)(int) const) const
    {
        std::vector<int> out;
        for (int i = 0; i < RefCardCount(); ++i) {
            const auto offset = (this->*row)(i);
            // The sum is the signed distance because the other axis stays 0, which
            // SpreadFitsItsRoom checks.
            out.push_back(offset[0] + offset[1]);
        }
        return out;
    }
};

std::vector<int> Multiples(int step, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(step * i);
    }
    return out;
}

TEST(GameCardGroup, PositionGivesTheHitRectangleAndSpacing)
{
    struct Case {
        int x, y, direction, size;
        int left, top, width, height, offset;
    };
    // A card is 47 x 63, and the rectangle grows by the size along the spread, toward the top or
    // left for up and left: up at y 200 with 72 starts at 128 and is 135 high. Vertical spreads
    // space cards 18 apart and horizontal ones 9; a size of 0 or less spreads nothing.
    const Case cases[] = {
        { 56, 95, Down, 240, 56, 95, 47, 303, 18 },
        { 56, 16, Right, 459, 56, 16, 506, 63, 9 },
        { 100, 200, Up, 72, 100, 128, 47, 135, 18 },
        { 300, 10, Left, 90, 210, 10, 137, 63, 9 },
        { 40, 50, 7, 30, 40, 20, 47, 93, 18 }, // an unknown direction lays out as up
        { 40, 50, Down, 0, 40, 50, 47, 63, 0 },
        { 40, 50, Right, -5, 40, 50, 47, 63, 0 },
    };
    for (const Case& c : cases) {
        Pile pile;
        pile.SetPosition(c.x, c.y, c.direction, c.size);
        EXPECT_EQ(pile.RefLeft(), c.left) << c.direction << "/" << c.size;
        EXPECT_EQ(pile.RefTop(), c.top) << c.direction << "/" << c.size;
        EXPECT_EQ(pile.RefWidth(), c.width) << c.direction << "/" << c.size;
        EXPECT_EQ(pile.RefHeight(), c.height) << c.direction << "/" << c.size;
        EXPECT_EQ(pile.RefSpreadOffset(), c.offset) << c.direction << "/" << c.size;
    }
}

TEST(GameCardGroup, SpreadFitsItsRoom)
{
    struct Case {
        const char* name;
        int direction, size, count;
        std::vector<int> targets; // signed distance along the axis
    };
    std::vector<int> fifteen = Multiples(17, 13);
    fifteen.push_back(222);
    fifteen.push_back(240);
    std::vector<int> up14 = Multiples(-18, 14);
    // The gap is the spacing when the cards fit. Otherwise it is the room divided by the gaps,
    // rounded down, with the leftover pixels added one each to the topmost gaps. For example, 15
    // cards in 240 take 14 gaps of 17, which is 238, so the last two gaps are 18. Direction 9
    // stacks here.
    const std::vector<Case> cases = {
        { "14 cards fit 240 at 18", Down, 240, 14, Multiples(18, 14) },
        { "15 cards squeeze to 17, the last two gaps 18", Down, 240, 15, fifteen },
        { "20 cards: seven gaps of 12, twelve of 13", Down, 240, 20,
            { 0, 12, 24, 36, 48, 60, 72, 84, 97, 110, 123, 136, 149, 162, 175, 188, 201, 214, 227, 240 } },
        { "21 cards at exactly 12", Down, 240, 21, Multiples(12, 21) },
        { "10 cards in 160", Down, 160, 10, { 0, 17, 34, 52, 70, 88, 106, 124, 142, 160 } },
        { "52 cards right in 459 never squeeze", Right, 459, 52, Multiples(9, 52) },
        { "52 cards in flight room 918 never squeeze", Down, 918, 52, Multiples(18, 52) },
        { "up runs negative", Up, 240, 14, up14 },
        { "left runs negative", Left, 459, 5, Multiples(-9, 5) },
        { "no spread", Down, 0, 5, Multiples(0, 5) },
        { "an unknown direction stacks", 9, 240, 5, Multiples(0, 5) },
    };
    Cards cards;
    for (const Case& c : cases) {
        Pile pile(10, 300, c.direction, c.size, cards, c.count);
        EXPECT_EQ(pile.Targets(), c.targets) << c.name;
        // The other axis stays 0.
        for (int i = 0; i < c.count; ++i) {
            auto t = pile.RefTarget(i);
            EXPECT_TRUE(t[0] == 0 || t[1] == 0) << c.name;
        }
    }
}

TEST(GameCardGroup, NewCardsSlideInFromOneSpacingBeyondTheCardBelow)
{
    Cards cards;
    Pile pile(0, 0, Down, 240, cards, 5);
    EXPECT_EQ(pile.Shown(), Multiples(18, 5)) << "not squeezed: each card lands on its target";
    // Pushed onto a pile that isn't squeezed, each card lands on its target, so no step is left.
    EXPECT_FALSE(pile.StepSpread(-1));

    Pile squeezed(0, 0, Down, 240, cards, 20);
    squeezed.ApplySpread();
    squeezed.PushCard(cards[20]);
    // The 21st card appears at 258, the 240 of the card below plus the full 18. Its target is 240,
    // since 21 cards share 20 gaps of 12. Closing a tenth plus one per step, its 18 pixels go 16,
    // 14, 12, 10, 8, 7 and then one at a time, 13 steps in all.
    EXPECT_EQ(squeezed.Shown()[20], 258);
    EXPECT_EQ(squeezed.Targets()[20], 240);
    EXPECT_EQ(squeezed.Settle(), 13) << "the new card's 18 pixels take longest";
    EXPECT_EQ(squeezed.Shown(), Multiples(12, 21));

    // A pop leaves the cards where they are shown; they then follow the
    // wider targets of the smaller pile.
    EXPECT_EQ(squeezed.PopCard(), cards[20]);
    // Slot 19 stays at 228 (19 x 12), but the 20-card target is 240; the 12 pixels close by 12 /
    // 10 + 1 = 2 in one step.
    EXPECT_EQ(squeezed.Shown()[19], 228);
    EXPECT_EQ(squeezed.Targets()[19], 240);
    EXPECT_TRUE(squeezed.StepSpread(-1));
    EXPECT_EQ(squeezed.Shown()[19], 230);
}

TEST(GameCardGroup, ApproachClosesATenthPlusOnePerStep)
{
    struct Case {
        int distance;
        size_t steps;
        std::vector<int> first; // distance covered after each of the first steps
        std::vector<int> last; // and after the last ones
    };
    const Case cases[] = {
        { 100, 27, { 11, 20, 29, 37, 44, 50, 56, 61, 65, 69 }, { 98, 99, 100 } },
        { 25, 16, { 3, 6, 8, 10, 12, 14, 16, 17 }, { 24, 25 } },
        { 1, 1, { 1 }, { 1 } },
    };
    Cards cards;
    for (const Case& c : cases) {
        Pile pile(0, 0, Right, 459, cards, 2);
        // Puts the top card the given distance short of its target 9. Each step closes the
        // remaining distance divided by 10, rounded down, plus one: 100 closes 11 and leaves 89,
        // which closes 9, then 80 closes 9.
        pile.SetTopOffset(9 - c.distance); // target 9
        std::vector<int> travelled;
        while (pile.StepSpread(-1)) {
            travelled.push_back(pile.Shown()[1] - 9 + c.distance);
        }
        ASSERT_EQ(travelled.size(), c.steps) << c.distance;
        EXPECT_EQ(std::vector<int>(travelled.begin(), travelled.begin() + c.first.size()), c.first)
            << c.distance;
        EXPECT_EQ(std::vector<int>(travelled.end() - c.last.size(), travelled.end()), c.last) << c.distance;
    }
}

TEST(GameCardGroup, HoverOpensAGapAboveTheHoveredCardOfASqueezedPile)
{
    // 20 cards, card 10 (slot 9) hovered. Down and up: d = 12 of 19; right
    // and left in 120: d = 6 of 10. The hovered card and those below draw
    // back by i / 20 of (C - d), the cards above move out by (20 - i) / 20.
    struct Case {
        const char* name;
        int direction, size;
        int sign; // of distances along the spread
        int widest; // C
        int baseGap; // d
    };
    const Case cases[] = {
        { "down", Down, 240, 1, 19, 12 },
        { "up", Up, 240, -1, 19, 12 },
        { "right", Right, 120, 1, 10, 6 },
        { "left", Left, 120, -1, 10, 6 },
    };
    Cards cards;
    for (const Case& c : cases) {
        Pile pile(0, 300, c.direction, c.size, cards, 20);
        pile.ApplySpread();
        std::vector<int> targets = pile.Targets();
        pile.Settle(10);
        std::vector<int> shown = pile.Shown();
        const int open = c.widest - c.baseGap;
        for (int i = 1; i <= 18; ++i) {
            // The cast truncates toward zero, so a draw-back of 5 / 20 of 7, which is -1.75,
            // becomes -1, and a move-out of 3.5 becomes 3.
            int gap = i < 10 ? static_cast<int>(i / 20.0 * -open) : static_cast<int>((20 - i) / 20.0 * open);
            EXPECT_EQ(shown[i], targets[i] + c.sign * gap) << c.name << " slot " << i;
        }
        EXPECT_EQ(shown[0], 0) << c.name;
        EXPECT_EQ(shown[19], c.sign * c.size) << c.name << ": the top card keeps its place";
        EXPECT_GT(c.sign * (shown[10] - shown[9]), c.widest - 3)
            << c.name << ": the gap above the hovered card opens to nearly C";

        pile.Settle(-1);
        EXPECT_EQ(pile.Shown(), targets) << c.name << ": leaving the pile closes the gap";
    }

    // The fractions are dropped: downward, slots 1 to 18 settle this far from
    // their targets, and the gap above the hovered card grows from 13 to 19.
    Pile pile(0, 0, Down, 240, cards, 20);
    pile.ApplySpread();
    pile.Settle(10);
    // Slot 9, the hovered card, draws back 9 / 20 of 7, which is -3.15, kept as -3. Slot 10 moves
    // out 3, so the 13 between their targets 110 and 123 grows to 19.
    const std::vector<int> drift = { 0, 0, -1, -1, -1, -2, -2, -2, -3, 3, 3, 2, 2, 2, 1, 1, 1, 0 };
    for (int i = 1; i <= 18; ++i) {
        EXPECT_EQ(pile.Shown()[i] - pile.Targets()[i], drift[i - 1]) << "slot " << i;
    }
    EXPECT_EQ(pile.Shown()[10] - pile.Shown()[9], 19);
}

// Hover numbers cards from 1, with 0 for none. Nothing moves for the top card, an unsqueezed pile,
// a pile whose direction or size spreads nothing, or two cards, since the bottom and top cards
// keep their places as the test above shows.
TEST(GameCardGroup, HoverOpensNoGapWhereNothingIsSqueezed)
{
    struct Case {
        const char* name;
        int direction, size, count, hovered;
    };
    const Case cases[] = {
        { "top card hovered", Down, 240, 20, 20 },
        { "nothing hovered", Down, 240, 20, 0 },
        { "not squeezed", Down, 240, 10, 4 },
        { "two cards", Down, 10, 2, 1 },
        { "unknown direction", 6, 240, 20, 5 },
        { "no spread", Down, 0, 20, 5 },
    };
    Cards cards;
    for (const Case& c : cases) {
        Pile pile(0, 0, c.direction, c.size, cards, c.count);
        pile.ApplySpread();
        EXPECT_FALSE(pile.StepSpread(c.hovered)) << c.name;
    }
}

TEST(GameCardGroup, OffsetsAreReadAndSetOnlyInsideASpreadPile)
{
    Cards cards;
    Pile pile(0, 0, Down, 240, cards, 5);
    // Addresses count from 1 at the bottom and from -1 at the top. The bottom card and any address
    // outside the five read 0; the others read the distance from the card below.
    EXPECT_EQ(pile.GetOffset(1), 0) << "the bottom card";
    EXPECT_EQ(pile.GetOffset(-1), 18);
    EXPECT_EQ(pile.GetOffset(3), 18);
    for (int address : { 0, 6, -6, 100, -100 }) {
        EXPECT_EQ(pile.GetOffset(address), 0) << address;
    }
    pile.SetTopOffset(5);
    // The top card moves to 5 past the card below, which sits at 54.
    EXPECT_EQ(pile.Shown()[4], 54 + 5);

    // Offsets count along the spread, whichever way it runs.
    struct Case {
        const char* name;
        int direction, size, spacing, sign;
    };
    for (const Case& c : { Case { "up", Up, 240, 18, -1 }, Case { "right", Right, 459, 9, 1 },
             Case { "left", Left, 459, 9, -1 } }) {
        Pile spread(0, 300, c.direction, c.size, cards, 5);
        EXPECT_EQ(spread.GetOffset(-1), c.spacing) << c.name;
        spread.SetTopOffset(5);
        EXPECT_EQ(spread.Shown()[4], c.sign * (3 * c.spacing + 5)) << c.name;
        // GetOffset now reads what SetTopOffset set, not the 18 or 9 spacing.
        EXPECT_EQ(spread.GetOffset(-1), 5) << c.name;
    }

    Pile flat(0, 0, Down, 0, cards, 5);
    flat.SetTopOffset(30);
    // A pile with no spread takes no top offset and reads 0.
    EXPECT_EQ(flat.GetOffset(-1), 0);
    EXPECT_EQ(flat.Shown(), Multiples(0, 5));
}

TEST(GameCardGroup, CardsAreAddressedFromBothEndsAndNeverOutsideThePile)
{
    Cards cards;
    Pile pile(0, 0, Down, 240, cards, 52);
    int changes = pile.changes;
    pile.PushCard(cards[52]);
    // The refused 53rd push changes neither the count nor the MemberChanged tally.
    EXPECT_EQ(pile.RefCardCount(), 52) << "a full pile takes no 53rd card";
    EXPECT_EQ(pile.changes, changes);
    // Addresses run 1 to 52 from the bottom and -1 to -52 from the top; 0 and anything past the
    // count give null.
    EXPECT_EQ(pile.GetCard(1), cards[0]);
    EXPECT_EQ(pile.GetCard(-1), cards[51]);
    EXPECT_EQ(pile.GetCard(-52), cards[0]);
    EXPECT_EQ(pile.GetCard(52), cards[51]);
    for (int address : { 0, 53, -53, 1000, -1000 }) {
        EXPECT_EQ(pile.GetCard(address), nullptr) << address;
    }
    EXPECT_EQ(pile.PopCard(), cards[51]);
    EXPECT_EQ(pile.GetCard(52), nullptr);
}

TEST(GameCardGroup, HooksFollowEveryChangeOfContents)
{
    Cards cards;
    Pile pile;
    pile.SetPosition(0, 0, Down, 240);
    EXPECT_EQ(pile.PopCard(), nullptr);
    EXPECT_EQ(pile.changes, 0) << "popping an empty pile calls no hook";
    pile.PushCard(nullptr);
    EXPECT_EQ(pile.RefCardCount(), 0);
    EXPECT_EQ(pile.changes, 0);

    platform::Picture picture(100, 100);
    platform::Graphics& g = *picture.GetGraphics();
    pile.PaintGroup(g);
    pile.PushCard(cards[0]);
    pile.PaintGroup(g);
    pile.PushCard(cards[1]);
    pile.PaintGroup(g);
    pile.PopCard();
    pile.GroupClear();
    // Two pushes, a pop and a clear make 4 changes; the empty pop and the null push made none.
    EXPECT_EQ(pile.changes, 4);
    // In each of these paints the fill state passed to the overlay equals the card count at the
    // time: 0, 1 and 2.
    EXPECT_EQ(pile.fillStates, (std::vector<int> { 0, 1, 2 }));
}

} // namespace
