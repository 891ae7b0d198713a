/*
 * Pins down how a picture stores and draws pixels. Every picture is held as opaque 32-bit pixels
 * whatever depth it reports, and reads outside its bounds give black. A one-bit picture rounds to
 * black or white. Drawing one picture into another through Graphics honours the source's
 * transparent flag and its mask. RedAndWhite and Filled build the small sources and targets, and
 * each result is read back one pixel at a time.
 */
#include "platform/Picture.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

using platform::Graphics;
using platform::Picture;

namespace {

constexpr QRgb Red = 0xFF0000;
constexpr QRgb Blue = 0x0000FF;
constexpr QRgb White = 0xFFFFFF;

// A 2 x 1 picture: a red pixel and a white one.
std::unique_ptr<Picture> RedAndWhite()
{
    auto picture = std::make_unique<Picture>(2, 1);
    picture->SetPixel(0, 0, Red);
    picture->SetPixel(1, 0, White);
    return picture;
}

// Fills through the picture's own Graphics, so the fill goes the same way as the drawing under
// test.
std::unique_ptr<Picture> Filled(int w, int h, QRgb color)
{
    auto picture = std::make_unique<Picture>(w, h);
    picture->GetGraphics()->SetForeColor(color);
    picture->GetGraphics()->FillRect(0, 0, w, h);
    return picture;
}

} // namespace

TEST(Picture, EveryDepthIsKeptAs32BitPixelsAndUnknownDepthsBecome32)
{
    struct Case {
        int asked;
        int depth;
    };
    // Asked depths 1, 8, 16, 24 and 32 are kept as given; 0 and 4 report 32.
    for (Case c : { Case { 1, 1 }, { 8, 8 }, { 16, 16 }, { 24, 24 }, { 32, 32 }, { 0, 32 }, { 4, 32 } }) {
        Picture picture(3, 2, c.asked);
        EXPECT_EQ(picture.Depth(), c.depth) << c.asked;
        EXPECT_EQ(picture.Image().format(), QImage::Format_RGB32) << "opaque";
        // A new picture reads white, here in its last pixel.
        EXPECT_EQ(picture.Pixel(2, 1), White);
    }
    EXPECT_TRUE(Picture(0, 5).IsNull());
    EXPECT_TRUE(Picture(5, -1).IsNull());
}

TEST(Picture, PixelsOutsideThePictureReadBlackAndAreNotWritten)
{
    Picture picture(2, 2);
    picture.SetPixel(1, 1, 0x123456);
    EXPECT_EQ(picture.Pixel(1, 1), 0x123456u);
    for (QPoint outside : { QPoint(-1, 0), QPoint(2, 0), QPoint(0, 2), QPoint(0, -1) }) {
        picture.SetPixel(outside.x(), outside.y(), Red);
        // A write outside is dropped, and the read there gives 0, not the red just written.
        EXPECT_EQ(picture.Pixel(outside.x(), outside.y()), 0u);
    }
}

TEST(Picture, OneBitPictureReadsBackBlackOrWhiteByBrightness)
{
    Picture mask(4, 1, 1);
    // The expected values split at 0x80 in the strongest channel: 0x7F0000 reads black, 0x008000
    // white.
    const QRgb shades[] = { 0x7F0000, 0x008000, 0x202020, 0xC0C0C0 };
    const QRgb expected[] = { 0x000000, White, 0x000000, White };
    for (int x = 0; x < 4; ++x) {
        mask.GetGraphics()->SetForeColor(shades[x]);
        mask.GetGraphics()->FillRect(x, 0, 1, 1);
    }
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(mask.Pixel(x, 0), expected[x]) << x;
    }
    EXPECT_DOUBLE_EQ(Picture::Brightness(0x10FF20), 1.0);
    EXPECT_DOUBLE_EQ(Picture::Brightness(0x000000), 0.0);
}

TEST(Picture, WhiteIsLeftOutOnlyWhenThePictureIsTransparent)
{
    for (bool transparent : { false, true }) {
        auto source = RedAndWhite();
        source->SetTransparent(transparent);
        auto target = Filled(2, 1, Blue);
        target->GetGraphics()->DrawPicture(*source, 0, 0);
        EXPECT_EQ(target->Pixel(0, 0), Red);
        // Only the white pixel is skipped when transparent; the red one is drawn either way.
        EXPECT_EQ(target->Pixel(1, 0), transparent ? Blue : White) << transparent;
    }
}

TEST(Picture, TransparencyFollowsChangesDrawnIntoTheSourceAfterwards)
{
    auto source = RedAndWhite();
    source->SetTransparent(true);
    auto target = Filled(2, 1, Blue);
    target->GetGraphics()->DrawPicture(*source, 0, 0);
    source->GetGraphics()->SetForeColor(0x00FF00);
    source->GetGraphics()->FillRect(1, 0, 1, 1);
    // The second draw must see the green written after the first, so nothing about the white
    // pixels may be kept from the first draw.
    target->GetGraphics()->DrawPicture(*source, 0, 0);
    EXPECT_EQ(target->Pixel(1, 0), 0x00FF00u);
}

TEST(Picture, MaskShowsUnderBlackHidesUnderWhiteAndBlendsUnderGrey)
{
    auto source = Filled(3, 1, Red);
    Picture* mask = source->CreateMask();
    ASSERT_NE(mask, nullptr);
    mask->SetPixel(1, 0, White);
    // 0x808080 is about half way, so red 255 over blue 255 comes out near 127 red and 128 blue.
    mask->SetPixel(2, 0, 0x808080);
    auto target = Filled(3, 1, Blue);
    target->GetGraphics()->DrawPicture(*source, 0, 0);
    EXPECT_EQ(target->Pixel(0, 0), Red);
    EXPECT_EQ(target->Pixel(1, 0), Blue);
    const QRgb blend = target->Pixel(2, 0);
    EXPECT_NEAR(qRed(blend), 127, 2);
    EXPECT_NEAR(qBlue(blend), 128, 2);
}

TEST(Picture, ANewMaskReplacesWhatTheOldOneHid)
{
    auto source = Filled(2, 1, Red);
    Picture* mask = source->CreateMask();
    ASSERT_NE(mask, nullptr);
    mask->SetPixel(1, 0, White);
    mask->SetPixel(0, 0, 0x000000);
    auto target = Filled(2, 1, Blue);
    target->GetGraphics()->DrawPicture(*source, 0, 0);
    // The old mask's white at pixel 1 hides the red there.
    ASSERT_EQ(target->Pixel(1, 0), Blue);

    // The fresh mask hides nothing, though the picture and its masks have
    // counted as many changes between them as before.
    source->RemoveMask();
    source->CreateMask();
    target->GetGraphics()->DrawPicture(*source, 0, 0);
    EXPECT_EQ(target->Pixel(1, 0), Red);
}
