/*
 * Tests GameCardStack, a pile laid out from a position in one of four directions within a room of
 * pixels. It covers hit testing by StackClick, a blinking selection of top cards driven by
 * GameStep, and painting of cards, frames and empty outlines in fixture colours. It also covers
 * moves: SplitFloat lifts the selection into a GameCardFloat, DestFloat aims it, GameMove flies it
 * and DropFloat hands it over. The target then settles over GameSteps.
 */
#include "CardFixture.h"

#include "cards/GameCard.h"
#include "cards/GameCardFloat.h"
#include "cards/GameCardSet.h"
#include "cards/GameCardStack.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int Up = GameCardGroup::DirectionUp;
constexpr int Right = GameCardGroup::DirectionRight;
constexpr int Down = GameCardGroup::DirectionDown;
constexpr int Left = GameCardGroup::DirectionLeft;

// Owns 52 cards, mark k / 13 and number k % 13, which the piles take by pointer.
class GameCardStackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cardfixture::UseFixtureResources();
        for (int k = 0; k < 52; ++k) {
            cards.push_back(std::make_unique<GameCard>(k / 13, k % 13));
        }
    }
    // A settled pile of `count` cards.
    std::unique_ptr<GameCardStack> MakePile(
        int x, int y, int direction, int size, int count, int mark = -1, int design = 0)
    {
        auto pile = std::make_unique<GameCardStack>(mark, design);
        pile->SetPosition(x, y, direction, size);
        for (int k = 0; k < count; ++k) {
            // next runs on across piles in one test, so piles get different cards until 52 are
            // handed out, then the same cards come round again.
            pile->PushCard(cards[next++ % 52].get());
        }
        // Without this the pushed cards stay unsettled and are shown at full spacing, as the
        // painting test shows with room 18.
        pile->ApplySpread();
        return pile;
    }
    std::vector<std::unique_ptr<GameCard>> cards;
    int next = 0;
};

// StackClick gives the clicked card's depth with the top card as 1, 0 for the base of an empty
// outlined pile and -1 for a miss. Spacing is 18 down and up, 9 right and left: five cards down
// from (10, 10) stand at 10, 28, 46, 64 and 82. So y 50 lies on the third card from the top, and
// the top card ends at 82 + 62 = 144.
TEST_F(GameCardStackTest, ClickDepthCountsFromTheTopCard)
{
    struct Case {
        const char* name;
        int direction, size, count, mark;
        int x, y;
        int depth;
    };
    // Left piles grow leftwards: three cards from x 10 stand at 10, 1 and -8, so x -8 is the top
    // card and -9 misses. Up piles from y 10 likewise stand at 10, -8 and -26.
    const Case cases[] = {
        { "down: on the top card", Down, 240, 5, -1, 20, 90, 1 },
        { "down: on the third card", Down, 240, 5, -1, 20, 50, 3 },
        { "down: beyond the top card's edge", Down, 240, 5, -1, 20, 150, -1 },
        { "down: beside the pile", Down, 240, 5, -1, 60, 50, -1 },
        { "down: last row of the top card", Down, 240, 5, -1, 20, 10 + 134, 1 },
        { "down: just past the top card", Down, 240, 5, -1, 20, 10 + 135, -1 },
        { "down: first row of the top card", Down, 240, 5, -1, 20, 10 + 72, 1 },
        { "down: just short of the top card", Down, 240, 5, -1, 20, 10 + 71, 2 },
        { "down: last column", Down, 240, 5, -1, 56, 50, 3 },
        { "down: above the pile", Down, 240, 5, -1, 20, 9, -1 },
        { "right: top card", Right, 459, 3, -1, 30, 20, 1 },
        { "right: bottom card", Right, 459, 3, -1, 15, 20, 3 },
        { "right: beyond the top card", Right, 459, 3, -1, 75, 20, -1 },
        { "right: last column of the top card", Right, 459, 3, -1, 74, 20, 1 },
        { "right: first column of the top card", Right, 459, 3, -1, 28, 20, 1 },
        { "right: just short of the top card", Right, 459, 3, -1, 27, 20, 2 },
        { "left: top card", Left, 90, 3, -1, -5, 20, 1 },
        { "left: bottom card", Left, 90, 3, -1, 50, 20, 3 },
        { "left: beyond the top card", Left, 90, 3, -1, -40, 20, -1 },
        { "left: first column of the top card", Left, 90, 3, -1, -8, 20, 1 },
        { "left: just past the top card", Left, 90, 3, -1, -9, 20, -1 },
        { "left: just short of the top card", Left, 90, 3, -1, 39, 20, 2 },
        { "left: last column of the bottom card", Left, 90, 3, -1, 56, 20, 3 },
        { "left: beside the bottom card", Left, 90, 3, -1, 57, 20, -1 },
        { "up: top card", Up, 72, 3, -1, 20, -20, 1 },
        { "up: bottom card", Up, 72, 3, -1, 20, 70, 3 },
        { "up: beyond the top card", Up, 72, 3, -1, 20, -50, -1 },
        { "up: first row of the top card", Up, 72, 3, -1, 20, -26, 1 },
        { "up: just past the top card", Up, 72, 3, -1, 20, -27, -1 },
        { "up: just short of the top card's bottom", Up, 72, 3, -1, 20, 36, 1 },
        { "up: the second card below the top card", Up, 72, 3, -1, 20, 37, 2 },
        { "up: last row of the bottom card", Up, 72, 3, -1, 20, 72, 3 },
        { "up: below the bottom card", Up, 72, 3, -1, 20, 73, -1 },
        { "no spread: any card is the top", Down, 0, 5, -1, 20, 70, 1 },
        { "empty outline: the base", Down, 240, 0, -1, 20, 20, 0 },
        { "empty outline: below the base", Down, 240, 0, -1, 20, 110, -1 },
        { "empty outline: last pixel of the base", Down, 240, 0, -1, 56, 72, 0 },
        { "empty outline: just below the base", Down, 240, 0, -1, 56, 73, -1 },
        { "one card of a spread pile: only the card counts", Down, 240, 1, -1, 20, 73, -1 },
        { "one card: its last pixel", Down, 240, 1, -1, 56, 72, 1 },
        { "empty suit pile: the base", Up, 0, 0, 3, 56, 72, 0 },
        { "empty pile without outline", Down, 240, 0, -2, 20, 20, -1 },
        { "without outline, with cards", Down, 240, 2, -2, 20, 20, 2 },
    };
    for (const Case& c : cases) {
        auto pile = MakePile(10, 10, c.direction, c.size, c.count, c.mark);
        EXPECT_EQ(pile->StackClick(c.x, c.y), c.depth) << c.name;
    }
}

// SetSelection clamps to 0..count, and a selection of 0 has no frame. A new selection is framed
// for that step and the next two GameSteps, hidden for two, then framed again, and GameStep asks
// for a repaint only on a change.
TEST_F(GameCardStackTest, SelectionIsClampedAndBlinksThreeOnTwoOff)
{
    auto pile = MakePile(10, 10, Down, 240, 3);
    pile->SetSelection(10);
    EXPECT_EQ(pile->RefSelection(), 3);
    pile->SetSelection(-4);
    EXPECT_EQ(pile->RefSelection(), 0);
    EXPECT_FALSE(pile->RefBlinkFlag());

    pile->SetSelection(2);
    EXPECT_TRUE(pile->RefBlinkFlag()) << "a new selection is framed at once";
    struct Step {
        bool repaint;
        bool framed;
    };
    const Step steps[] = { { false, true }, { false, true }, { true, false }, { false, false },
        { true, true }, { false, true } };
    for (const Step& s : steps) {
        EXPECT_EQ(pile->GameStep(500, 500), s.repaint);
        EXPECT_EQ(pile->RefBlinkFlag(), s.framed);
    }
    pile->PushCard(cards[51].get());
    EXPECT_EQ(pile->RefSelection(), 0) << "a change of contents clears the selection";
}

TEST_F(GameCardStackTest, HoveringASqueezedPileAsksForRepaints)
{
    // Ten cards cannot take 18 each in room 72, so the pile is squeezed and hovering can open a
    // gap.
    auto pile = MakePile(10, 10, Down, 72, 10);
    pile->GameStep(500, 500); // blink phase 1: no repaint from the blink
    // Gaps of 8 put the cards at 0, 8, 16, 24 and on, so y 30, which is 20 into the pile, falls on
    // the third card from the bottom.
    EXPECT_TRUE(pile->GameStep(20, 30)) << "the gap starts to open";
    EXPECT_EQ(pile->RefMousePoint(), 3);
}

// The bounding box of the pixels of one colour, and how many there are.
struct Box {
    // Starts past any pixel for the minimums and at -1 for the maximums, so the first matching
    // pixel sets all four edges.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
    // The defaulted comparison lets EXPECT_EQ match a whole box, count included.
    bool operator==(const Box&) const = default;
};

Box Find(const platform::Picture& picture, QRgb color)
{
    Box box;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if ((picture.Pixel(x, y) & 0xFFFFFF) == color) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
        }
    }
    return box;
}

std::unique_ptr<platform::Picture> Canvas(QRgb background)
{
    auto picture = std::make_unique<platform::Picture>(200, 200);
    // Opaque alpha is ORed in to make a full pixel; Find masks it off again.
    picture->Image().fill(background | 0xFF000000);
    picture->Changed();
    return picture;
}

// The frame spans from the lowest selected card to the top one. For down, two of five, the top two
// stand at 64 and 82, so the frame runs from y 64 to 144, 81 high. An up pile from y 70 puts four
// cards at 70, 52, 34 and 16.
TEST_F(GameCardStackTest, SelectionFrameSpansTheSelectedCards)
{
    struct Case {
        const char* name;
        int direction, size, count, selected;
        int left, top, width, height;
    };
    const Case cases[] = {
        { "down, two of five", Down, 240, 5, 2, 100, 10 + 54, 47, 18 + 63 },
        { "down, one of one", Down, 240, 1, 1, 100, 10, 47, 63 },
        { "right, two of three", Right, 459, 3, 2, 100 + 9, 10, 9 + 47, 63 },
        { "left, three of three", Left, 90, 3, 3, 100 - 18, 10, 18 + 47, 63 },
        { "up, two of four", Up, 72, 4, 2, 100, 70 - 54, 47, 18 + 63 },
        { "no spread", Down, 0, 4, 3, 100, 10, 47, 63 },
    };
    for (const Case& c : cases) {
        int y = c.direction == Up ? 70 : 10;
        auto pile = MakePile(100, y, c.direction, c.size, c.count);
        pile->SetSelection(c.selected);
        auto picture = Canvas(0x336699);
        pile->PaintGroup(*picture->GetGraphics());
        Box frame = Find(*picture, GameCardStack::SelectionColor);
        // A 2-pixel frame covering exactly the rectangle, the pen inside.
        int ring = c.width * c.height - (c.width - 4) * (c.height - 4);
        // A 47 x 81 rectangle gives 47 * 81 - 43 * 77 = 496 ring pixels, and the count shows
        // nothing else uses the selection colour.
        EXPECT_EQ(frame, (Box { c.left, c.top, c.left + c.width - 1, c.top + c.height - 1, ring })) << c.name;

        pile->GameStep(500, 500);
        pile->GameStep(500, 500);
        pile->GameStep(500, 500); // blink phase 3: hidden
        auto hidden = Canvas(0x336699);
        pile->PaintGroup(*hidden->GetGraphics());
        EXPECT_EQ(Find(*hidden, GameCardStack::SelectionColor).count, 0) << c.name;
    }
}

TEST_F(GameCardStackTest, CardsArePaintedBottomFirstWhereTheyAreShown)
{
    // Room 18 for three cards: the targets are 0, 9 and 18, but unsettled
    // cards are still shown at 0, 18 and 36.
    GameCardSet deck(0);
    // The pile starts empty so the cards pushed next skip ApplySpread and stay at their unsettled
    // places.
    auto pile = MakePile(10, 10, Down, 18, 0);
    for (int number = 0; number < 3; ++number) {
        pile->PushCard(deck.GetCard(1, number, 1));
    }
    auto picture = Canvas(0x336699);
    pile->PaintGroup(*picture->GetGraphics());
    struct Probe {
        int y;
        QRgb color;
    };
    // Each card covers the one below from its shown place, so along x 30 the bottom card shows
    // only rows 10 to 27.
    const Probe probes[] = {
        { 10, cardfixture::FaceColor(0, 1, 0) },
        { 10 + 17, cardfixture::FaceColor(0, 1, 0) },
        { 10 + 18, cardfixture::FaceColor(0, 1, 1) },
        { 10 + 36, cardfixture::FaceColor(0, 1, 2) },
        { 10 + 36 + 62, cardfixture::FaceColor(0, 1, 2) },
        { 10 + 36 + 63, 0x336699 },
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(picture->Pixel(30, p.y) & 0xFFFFFF, p.color) << p.y;
    }

    // One card in room 240 covers 47 x 63 from (10, 10), ending at (56, 72).
    auto single = MakePile(10, 10, Down, 240, 0);
    single->PushCard(deck.GetCard(3, 12, 1));
    auto one = Canvas(0x336699);
    single->PaintGroup(*one->GetGraphics());
    EXPECT_EQ(one->Pixel(10, 10) & 0xFFFFFF, cardfixture::FaceColor(0, 3, 12));
    EXPECT_EQ(one->Pixel(56, 72) & 0xFFFFFF, cardfixture::FaceColor(0, 3, 12));
    EXPECT_EQ(one->Pixel(57, 72) & 0xFFFFFF, 0x336699u);
}

TEST_F(GameCardStackTest, BackgroundsAreLightByRedOrGreen)
{
    struct Case {
        QRgb color;
        bool light;
    };
    // Light means red above 153 or green above 127, with blue ignored: red 153, green 127 with
    // full blue is dark, while red 154 alone or green 128 alone is light.
    for (Case c : std::vector<Case> { { qRgb(153, 127, 255), false }, { qRgb(154, 0, 0), true },
             { qRgb(0, 128, 0), true }, { qRgb(0, 0, 0), false }, { qRgb(255, 255, 255), true } }) {
        EXPECT_EQ(GameCardStack::IsLightBackground(c.color), c.light) << std::hex << c.color;
    }
}

// Mark -2 draws nothing, mark -1 a blank outline, other marks a 21 x 21 cell from the pile's
// design, and design 5 shows as design 0.
TEST_F(GameCardStackTest, EmptyPilesShowTheirOutlineAndMark)
{
    struct Case {
        const char* name;
        int mark, design;
        QRgb corner; // at the pile's position
        QRgb centre; // inside the mark cell
    };
    // Red 192 makes this a light background, so the light cells are drawn.
    const QRgb light = 0xC0C0C0;
    const QRgb outline = cardfixture::OutlineColor(true);
    const Case cases[] = {
        { "no outline", -2, 0, light, light },
        { "blank outline", -1, 0, outline, outline },
        { "suit 2, design 1", 2, 1, outline, cardfixture::MarkColor(1, true, 2) },
        { "mark 7, design 2", 7, 2, outline, cardfixture::MarkColor(2, true, 7) },
        { "unknown design shows design 0", 0, 5, outline, cardfixture::MarkColor(0, true, 0) },
    };
    for (const Case& c : cases) {
        auto pile = MakePile(20, 30, Down, 240, 0, c.mark, c.design);
        auto picture = Canvas(light);
        pile->PaintGroup(*picture->GetGraphics());
        EXPECT_EQ(picture->Pixel(20, 30) & 0xFFFFFF, c.corner) << c.name;
        // The mark cell is 21 x 21 at 13 right of and 21 below the position.
        EXPECT_EQ(picture->Pixel(33, 51) & 0xFFFFFF, c.centre) << c.name;
        EXPECT_EQ(picture->Pixel(53, 71) & 0xFFFFFF, c.centre) << c.name;
        // One pixel outside the mark cell on either side matches the corner, so the outline is one
        // colour around the mark.
        EXPECT_EQ(picture->Pixel(32, 50) & 0xFFFFFF, c.corner) << c.name;
        EXPECT_EQ(picture->Pixel(54, 72) & 0xFFFFFF, c.corner) << c.name;
        EXPECT_EQ(picture->Pixel(67, 30) & 0xFFFFFF, light) << c.name << ": outline is 47 wide";
    }
}

TEST_F(GameCardStackTest, EmptyPilesOnDarkBackgroundsUseTheDarkCells)
{
    // Red 153 and green 127 sit just under the light thresholds, so the dark outline and mark
    // cells are drawn.
    const QRgb dark = qRgb(153, 127, 0) & 0xFFFFFF;
    auto pile = MakePile(20, 30, Down, 240, 0, 2, 0);
    auto picture = Canvas(dark);
    pile->PaintGroup(*picture->GetGraphics());
    EXPECT_EQ(picture->Pixel(20, 30) & 0xFFFFFF, cardfixture::OutlineColor(false));
    EXPECT_EQ(picture->Pixel(33, 51) & 0xFFFFFF, cardfixture::MarkColor(0, false, 2));

    // SetCardType changes the design the empty pile's mark comes from.
    pile->SetCardType(2);
    auto redrawn = Canvas(dark);
    pile->PaintGroup(*redrawn->GetGraphics());
    EXPECT_EQ(redrawn->Pixel(33, 51) & 0xFFFFFF, cardfixture::MarkColor(2, false, 2))
        << "a new design's marks";
}

// A ten-card pile spaced 18 lifts its top three. The float takes the lowest selected card as its
// card 1 and keeps the 18-pixel gaps to the cards above in GetOffset.
TEST_F(GameCardStackTest, SelectedCardsFlyWithTheirGaps)
{
    auto source = MakePile(10, 10, Down, 240, 10);
    EXPECT_EQ(source->SplitFloat(), nullptr) << "nothing selected, nothing lifted";
    EXPECT_EQ(source->RefCardCount(), 10);

    // GetCard counts from 1 at the bottom, so card 8 of 10 is the lowest of the three selected.
    GameCard* eighth = source->GetCard(8);
    source->SetSelection(3);
    std::unique_ptr<GameCardFloat> flight = source->SplitFloat();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->RefPosX(), 10 + 1) << "one pixel right of the eighth card";
    EXPECT_EQ(flight->RefPosY(), 10 + 7 * 18 + 1) << "one pixel below the eighth card";
    EXPECT_EQ(flight->RefCardCount(), 3);
    EXPECT_EQ(flight->GetCard(1), eighth);
    EXPECT_EQ(flight->GetOffset(2), 18);
    EXPECT_EQ(flight->GetOffset(3), 18);
    EXPECT_EQ(source->RefCardCount(), 7);
    EXPECT_EQ(source->RefSelection(), 0);

    auto empty = MakePile(200, 30, Down, 240, 0);
    // With speed index 0 a single GameMove lands the flight on its target, which each check after
    // GameMove relies on.
    flight->SetSpeedIndex(0);
    empty->DestFloat(*flight);
    flight->GameMove();
    EXPECT_EQ(flight->RefPosX(), 200);
    EXPECT_EQ(flight->RefPosY(), 31);

    // Four cards put the top at 54, so the flight aims one spacing further at 72, plus one pixel.
    auto four = MakePile(300, 30, Down, 240, 4);
    four->DestFloat(*flight);
    flight->GameMove();
    EXPECT_EQ(flight->RefPosY(), 30 + 54 + 18 + 1);

    // The pile takes every card, keeps the flight's gaps and starts the first card at 0.
    empty->DropFloat(*flight);
    EXPECT_EQ(flight->RefCardCount(), 0);
    ASSERT_EQ(empty->RefCardCount(), 3);
    EXPECT_EQ(empty->GetCard(1), eighth) << "the cards keep their order";
    EXPECT_EQ(empty->RefShown(0)[1], 0);
    EXPECT_EQ(empty->GetOffset(2), 18);
    EXPECT_EQ(empty->GetOffset(3), 18);
}

// Three cards right put the top at 18, so the flight aims at 27. A squeezed pile counts from where
// its top card is shown, 72 in room 72, not from 9 * 18.
TEST_F(GameCardStackTest, FlightsAimOneSpacingBeyondTheTopCardAndOnePixelDown)
{
    struct Case {
        const char* name;
        int direction, size, count;
        int x, y; // where the flight lands
    };
    const Case cases[] = {
        { "empty", Down, 240, 0, 100, 201 },
        { "down", Down, 240, 3, 100, 200 + 54 + 1 },
        { "up", Up, 72, 3, 100, 200 - 54 + 1 },
        { "right", Right, 459, 3, 100 + 27, 201 },
        { "left", Left, 90, 3, 100 - 27, 201 },
        { "no spread", Down, 0, 3, 100, 201 },
        { "squeezed: from the shown top card", Down, 72, 10, 100, 200 + 72 + 18 + 1 },
    };
    for (const Case& c : cases) {
        auto pile = MakePile(100, 200, c.direction, c.size, c.count);
        GameCardFloat flight;
        flight.SetPosition(5, 5, Down, 918);
        flight.SetSpeedIndex(0);
        pile->DestFloat(flight);
        EXPECT_TRUE(flight.GameMove()) << c.name;
        EXPECT_EQ(flight.RefPosX(), c.x) << c.name;
        EXPECT_EQ(flight.RefPosY(), c.y) << c.name;
    }
}

// For left, three of five from x 100, the cards stand at 100, 91, 82, 73 and 64 and the lowest
// selected is at 82, so the float starts at 83. Twenty cards cannot have 18 each in room 240; the
// 18th stands at 214 with gaps of 13 above it.
TEST_F(GameCardStackTest, LiftsStartOnePixelRightAndBelowTheLowestSelectedCard)
{
    struct Case {
        const char* name;
        int direction, size, count, selected;
        int x, y; // the float's position
        std::vector<int> gaps; // the float's GetOffset of its cards 2 and up
    };
    const Case cases[] = {
        { "right", Right, 459, 5, 2, 100 + 27 + 1, 201, { 9 } },
        { "left", Left, 90, 5, 3, 100 - 18 + 1, 201, { 9, 9 } },
        { "up", Up, 72, 4, 2, 101, 200 - 36 + 1, { 18 } },
        { "squeezed: the gaps of 13 travel along", Down, 240, 20, 3, 101, 200 + 214 + 1, { 13, 13 } },
        { "no spread", Down, 0, 5, 3, 101, 201, { 0, 0 } },
    };
    for (const Case& c : cases) {
        auto pile = MakePile(100, 200, c.direction, c.size, c.count);
        pile->SetSelection(c.selected);
        auto flight = pile->SplitFloat();
        ASSERT_NE(flight, nullptr) << c.name;
        EXPECT_EQ(flight->RefPosX(), c.x) << c.name;
        EXPECT_EQ(flight->RefPosY(), c.y) << c.name;
        std::vector<int> gaps;
        for (int k = 2; k <= flight->RefCardCount(); ++k) {
            gaps.push_back(flight->GetOffset(k));
        }
        EXPECT_EQ(gaps, c.gaps) << c.name;
    }
}

// Cards from a pile without spread arrive with gaps of 0, so they start stacked on the base or on
// the top card. They reach 18 only over later GameSteps.
TEST_F(GameCardStackTest, DroppedCardsStartFromTheirGapsInFlight)
{
    struct Case {
        const char* name;
        int sourceSize; // 0: the source pile has no spread
        int targetCount;
        std::vector<int> shownAfterDrop; // along the target's spread
    };
    const Case cases[] = {
        { "from a spread pile onto an empty one", 240, 0, { 0, 18 } },
        { "from a pile without spread onto an empty one", 0, 0, { 0, 0 } },
        { "from a pile without spread onto two cards", 0, 2, { 0, 18, 36, 36 } },
    };
    for (const Case& c : cases) {
        auto source = MakePile(10, 10, Down, c.sourceSize, 5);
        source->SetSelection(2);
        auto flight = source->SplitFloat();
        auto target = MakePile(200, 10, Down, 240, c.targetCount);
        target->SetSelection(1);
        target->DropFloat(*flight);
        std::vector<int> shown;
        for (int i = 0; i < target->RefCardCount(); ++i) {
            shown.push_back(target->RefShown(i)[1]);
        }
        EXPECT_EQ(shown, c.shownAfterDrop) << c.name;
        EXPECT_EQ(target->RefSelection(), 0) << c.name;
        EXPECT_TRUE(target->RefSpreadSettling()) << c.name << ": steps are due before the drop is in place";
        // The 30-step cap keeps a pile that never settles from hanging the test.
        int steps = 0;
        while (target->RefSpreadSettling() && steps < 30) {
            target->GameStep(500, 500);
            ++steps;
        }
        const int top = target->RefCardCount() - 1;
        EXPECT_EQ(target->RefShown(top)[1], top * 18) << c.name << ": the spread then settles";
        EXPECT_FALSE(target->RefSpreadSettling()) << c.name << ": and says so";
    }
}

// 51 cards plus two would make 53, more than a deck's 52, and the drop takes none of them.
TEST_F(GameCardStackTest, ADropNeverOverfillsAPile)
{
    auto full = MakePile(10, 10, Down, 240, 51);
    auto source = MakePile(200, 10, Down, 240, 2);
    source->SetSelection(2);
    auto flight = source->SplitFloat();
    full->DropFloat(*flight);
    EXPECT_EQ(full->RefCardCount(), 51);
    EXPECT_EQ(flight->RefCardCount(), 2) << "the cards stay in flight";
}

} // namespace
