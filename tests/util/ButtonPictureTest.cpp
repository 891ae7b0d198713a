/*
 * Tests ButtonPicture, which composes a strip of buttons over a base picture and places it at an
 * offset in the owner's coordinates. The fixture builds one 40 x 10 strip with four buttons. Each
 * button has a normal overlay, a pushed overlay and a mask. The tests drive the group through
 * MouseDown, MouseMove and MouseUp, and force the mouse-button state through
 * platform::SetMouseButtonDownForTest. They read the composed picture to see which look a button
 * shows, and the returned number to see which button was hit, with -1 meaning none.
 */
#include "util/ButtonPicture.h"

#include "platform/Graphics.h"
#include "platform/MouseButton.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

using platform::Picture;

namespace {

// A strip 40 x 10 at (100, 50) with four buttons side by side, each 10 wide.
// Button 1's mask also reaches over the right half of button 0.
constexpr int OffsetX = 100;
constexpr int OffsetY = 50;
// Fills the whole base strip; any button not enabled shows this colour.
constexpr QRgb Base = 0x808080;
// Normal and Pushed differ from Base and from each other, so Look can tell all three states apart.
constexpr QRgb Normal = 0x00A000;
constexpr QRgb Pushed = 0xA00000;

// Builds a strip-sized picture with only this button's 10-pixel column filled (button 2 fills x 20
// to 29); the rest is left unfilled and the picture is marked transparent.
std::unique_ptr<Picture> Overlay(int button, QRgb color)
{
    auto picture = std::make_unique<Picture>(40, 10);
    picture->GetGraphics()->SetForeColor(color);
    picture->GetGraphics()->FillRect(button * 10, 0, 10, 10);
    picture->SetTransparent(true);
    return picture;
}

// 0x303030 has every channel below 0x80, so each filled pixel hits under the rule checked in
// MaskPixelsHitWhenTheirBrightestChannelIsBelowHalf. Unfilled pixels read white, as the paint test
// shows for a fresh picture, and do not hit.
std::unique_ptr<Picture> Mask(int left, int width)
{
    auto picture = std::make_unique<Picture>(40, 10);
    picture->GetGraphics()->SetForeColor(0x303030);
    picture->GetGraphics()->FillRect(left, 0, width, 10);
    return picture;
}

class ButtonPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts every test with the button forced up; TearDown passes nullopt to drop the forced
        // value.
        platform::SetMouseButtonDownForTest(false);
        BasePicture = std::make_unique<Picture>(40, 10);
        BasePicture->GetGraphics()->SetForeColor(Base);
        BasePicture->GetGraphics()->FillRect(0, 0, 40, 10);
        // The strip sits at (100, 50) and is asked for depth 8, which the first test reads back.
        Group = std::make_unique<ButtonPicture>(BasePicture.get(), OffsetX, OffsetY, 8, true);
        for (int i = 0; i < 4; ++i) {
            Pictures.push_back(Overlay(i, Normal));
            Pictures.push_back(Overlay(i, Pushed));
            // Button 1's mask covers x 5 to 19, so it overlaps x 5 to 9 of button 0's column;
            // every other mask covers just its own column.
            Pictures.push_back(i == 1 ? Mask(5, 15) : Mask(i * 10, 10));
            // Button i's normal, pushed and mask pictures sit at 3i, 3i + 1 and 3i + 2 in
            // Pictures.
            Group->AddButton(Pictures[3 * i].get(), Pictures[3 * i + 1].get(), Pictures[3 * i + 2].get());
        }
    }
    void TearDown() override { platform::SetMouseButtonDownForTest(std::nullopt); }

    // Points in the owner's coordinates at the middle of a button; button 0's
    // point lies outside button 1's mask.
    static int X(int button) { return OffsetX + button * 10 + (button == 0 ? 2 : 5); }
    // Row 55 in the owner's coordinates is row 5 of the strip, its middle.
    static constexpr int Y = OffsetY + 5;

    // What the composed strip shows at the button.
    QRgb Look(int button) { return Group->GetPicture()->Pixel(X(button) - OffsetX, 5); }

    std::unique_ptr<Picture> BasePicture;
    std::vector<std::unique_ptr<Picture>> Pictures;
    // Declared last, so it is destroyed before the pictures it was given pointers to.
    std::unique_ptr<ButtonPicture> Group;
};

} // namespace

// Buttons start disabled, so the strip shows only the base.
TEST_F(ButtonPictureTest, DisabledButtonsShowTheBaseAndCannotBeHit)
{
    EXPECT_EQ(Group->MouseDown(X(2), Y), -1);
    EXPECT_EQ(Group->MouseUp(X(2), Y), -1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Look(i), Base) << i;
    }
    EXPECT_EQ(Group->GetPicture()->Depth(), 8);
}

TEST_F(ButtonPictureTest, ClickCountsOnlyWhenReleasedOnThePressedButton)
{
    for (int i = 0; i < 4; ++i) {
        Group->ButtonEnable(i);
    }
    struct Case {
        const char* what;
        int releaseX;
        int result;
    };
    // Each case presses button 2 again. "Released outside" releases at x 95, five pixels left of
    // the strip.
    const Case cases[] = {
        { "released on it", X(2), 2 },
        { "released on another button", X(3), -1 },
        { "released outside", OffsetX - 5, -1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Group->MouseDown(X(2), Y), 2) << c.what;
        EXPECT_EQ(Look(2), Pushed) << c.what;
        EXPECT_EQ(Look(3), Normal) << c.what;
        EXPECT_EQ(Group->MouseUp(c.releaseX, Y), c.result) << c.what;
        EXPECT_EQ(Look(2), Normal) << c.what;
    }
}

// While the mouse is held, MouseMove keeps reporting the pressed button and switches only its look
// as the pointer leaves and returns.
TEST_F(ButtonPictureTest, DraggingOffAndBackTogglesThePushedLook)
{
    Group->ButtonEnable(2);
    platform::SetMouseButtonDownForTest(true);
    ASSERT_EQ(Group->MouseDown(X(2), Y), 2);
    EXPECT_EQ(Group->MouseMove(X(3), Y), 2);
    EXPECT_EQ(Look(2), Normal);
    EXPECT_EQ(Group->MouseMove(X(2), Y), 2);
    EXPECT_EQ(Look(2), Pushed);
    platform::SetMouseButtonDownForTest(false);
    EXPECT_EQ(Group->MouseUp(X(2), Y), 2);
}

// Disabling the held button redraws it with the base, and the release then clicks nothing.
TEST_F(ButtonPictureTest, ButtonDisabledWhileHeldCannotBeClicked)
{
    Group->ButtonEnable(2);
    ASSERT_EQ(Group->MouseDown(X(2), Y), 2);
    Group->ButtonDisable(2);
    EXPECT_EQ(Look(2), Base);
    EXPECT_EQ(Group->MouseUp(X(2), Y), -1);
}

TEST_F(ButtonPictureTest, EnablingAnotherButtonWhileOneIsHeldDropsThePushedLookButNotThePress)
{
    Group->ButtonEnable(2);
    platform::SetMouseButtonDownForTest(true);
    ASSERT_EQ(Group->MouseDown(X(2), Y), 2);
    Group->ButtonEnable(3);
    EXPECT_EQ(Look(2), Normal);
    EXPECT_EQ(Group->MouseMove(X(2), Y), 2);
    EXPECT_EQ(Look(2), Normal) << "the pointer never left, so nothing is recomposed";
    platform::SetMouseButtonDownForTest(false);
    EXPECT_EQ(Group->MouseUp(X(2), Y), 2);
}

TEST_F(ButtonPictureTest, MaskPixelsHitWhenTheirBrightestChannelIsBelowHalf)
{
    // 0x7F is the highest channel value that hits. 0x00007F hits through its blue channel alone.
    // 0xFF0000 misses on its red channel although the others are zero, so only the brightest
    // channel decides.
    struct Case {
        QRgb mask;
        bool hits;
    } cases[] = { { 0x7F7F7F, true }, { 0x808080, false }, { 0x00007F, true }, { 0xFF0000, false } };
    for (const Case& c : cases) {
        // A fresh group per case at offset (0, 0), so the point (3, 3) lies in button 0's column
        // in strip coordinates.
        ButtonPicture group(BasePicture.get(), 0, 0, 32, true);
        Picture mask(40, 10);
        mask.GetGraphics()->SetForeColor(c.mask);
        mask.GetGraphics()->FillRect(0, 0, 40, 10);
        group.AddButton(Pictures[0].get(), Pictures[1].get(), &mask);
        group.ButtonEnable(0);
        EXPECT_EQ(group.MouseDown(3, 3), c.hits ? 0 : -1) << std::hex << c.mask;
        group.MouseUp(3, 3);
    }
}

// x 107 lies in button 0's column (100 to 109) and also in button 1's mask (105 to 119).
TEST_F(ButtonPictureTest, OverlappingMasksHitTheLowerNumberFirst)
{
    const int both = OffsetX + 7;
    Group->ButtonEnable(0);
    Group->ButtonEnable(1);
    EXPECT_EQ(Group->MouseDown(both, Y), 0);
    Group->MouseUp(both, Y);
    Group->ButtonDisable(0);
    EXPECT_EQ(Group->MouseDown(both, Y), 1);
    Group->MouseUp(both, Y);
}

// x 139 is the strip's last column and hits button 3. The four points below lie one pixel past
// each edge: x 140, x 99, y 49 and y 60.
TEST_F(ButtonPictureTest, PointsJustOutsideTheStripHitNothing)
{
    Group->ButtonEnable(0);
    Group->ButtonEnable(3);
    EXPECT_EQ(Group->MouseDown(OffsetX + 39, Y), 3);
    Group->MouseUp(0, 0);
    for (QPoint outside : { QPoint(OffsetX + 40, Y), QPoint(OffsetX - 1, Y), QPoint(OffsetX + 1, OffsetY - 1),
             QPoint(OffsetX + 1, OffsetY + 10) }) {
        EXPECT_EQ(Group->MouseDown(outside.x(), outside.y()), -1) << outside.x() << "," << outside.y();
        Group->MouseUp(outside.x(), outside.y());
    }
}

// A press that was already down on the previous call did not begin on this group, so hovering
// reports nothing.
TEST_F(ButtonPictureTest, HoverReportsTheButtonUnlessADragBeganElsewhere)
{
    Group->ButtonEnable(1);
    EXPECT_EQ(Group->MouseMove(X(1), Y), 1) << "mouse up";
    platform::SetMouseButtonDownForTest(true);
    EXPECT_EQ(Group->MouseMove(X(1), Y), 1) << "newly down";
    EXPECT_EQ(Group->MouseMove(X(1), Y), -1) << "held since the last call";
}

TEST_F(ButtonPictureTest, ReleaseWithNothingPressedChangesNothing)
{
    Group->ButtonEnable(1);
    // Reading the picture here, like PaintButton in the paint test, comes before the RefUpdated
    // check, so the false below speaks for MouseUp alone.
    Group->GetPicture();
    EXPECT_EQ(Group->MouseUp(X(1), Y), -1);
    EXPECT_FALSE(Group->RefUpdated());
}

// 4, -1 and 99 all fall outside 0 to 3, so nothing is enabled and button 2 still cannot be hit.
TEST_F(ButtonPictureTest, ButtonNumbersOutsideTheGroupAreIgnored)
{
    Group->ButtonEnable(4);
    Group->ButtonEnable(-1);
    Group->ButtonDisable(99);
    EXPECT_EQ(Group->MouseDown(X(2), Y), -1);
}

TEST_F(ButtonPictureTest, PaintsTheComposedStripAtItsOffset)
{
    Group->ButtonEnable(1);
    Picture owner(200, 100);
    // The owner is a fresh 200 x 100 picture; the pixel just left of the strip keeps its white.
    Group->PaintButton(*owner.GetGraphics());
    EXPECT_EQ(owner.Pixel(OffsetX, OffsetY), Base);
    EXPECT_EQ(owner.Pixel(X(1), Y), Normal);
    EXPECT_EQ(owner.Pixel(OffsetX - 1, OffsetY), 0xFFFFFFu);
    EXPECT_FALSE(Group->RefUpdated());

    // A request for depth 24 with false yields a 32-bit picture.
    ButtonPicture deep(BasePicture.get(), 0, 0, 24, false);
    EXPECT_EQ(deep.GetPicture()->Depth(), 32);
}
