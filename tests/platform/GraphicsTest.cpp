/*
 * These tests draw into small white Pictures through their Graphics and check the pixels that
 * result. InkOf counts every pixel that is not white and gathers their bounding box, so each
 * expectation can be a count, a box or a single pixel. The tests cover where rectangles and lines
 * put their pen, that the older renderer draws without blending, scaling and clipping in
 * DrawPicture, how text is measured and wrapped, drawing on a null picture, and the changed-area
 * bookkeeping both inside and outside a Graphics::Batch. Every Picture starts white, which the ink
 * count depends on.
 */
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <QRect>

#include <optional>

using platform::Graphics;
using platform::Picture;

namespace {

constexpr QRgb Ink = 0x102030;
constexpr QRgb White = 0xFFFFFF;

// The pixels of the picture that are not white, and their bounding box.
struct Inked {
    int count = 0;
    // Uniting a single-pixel rectangle into the default empty QRect yields that pixel, so the box
    // starts at the first inked pixel.
    QRect box;
};

Inked InkOf(const Picture& picture)
{
    Inked inked;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.Pixel(x, y) != White) {
                ++inked.count;
                inked.box |= QRect(x, y, 1, 1);
            }
        }
    }
    return inked;
}

} // namespace

TEST(Graphics, RectanglesCoverExactlyTheirSizeWithThePenInside)
{
    struct Case {
        const char* what;
        bool framed;
        int pen;
        QRect rect;
        int count;
    };
    // The expected counts are area minus inner hole. A frame with pen 1 on 5x4 inks 20 - 3*2 = 14
    // pixels. Pen 2 on 8x6 leaves a 4x2 hole, so 48 - 8 = 40.
    const Case cases[] = {
        { "filled", false, 1, QRect(2, 3, 5, 4), 20 },
        { "filled ignores the pen", false, 3, QRect(2, 3, 5, 4), 20 },
        { "framed, pen 1", true, 1, QRect(2, 3, 5, 4), 5 * 4 - 3 * 2 },
        { "framed, pen 2", true, 2, QRect(1, 1, 8, 6), 8 * 6 - 4 * 2 },
        { "framed, pen wider than half fills", true, 3, QRect(1, 1, 5, 9), 45 },
        { "empty width draws nothing", true, 1, QRect(1, 1, 0, 5), 0 },
    };
    for (const Case& c : cases) {
        Picture picture(12, 12);
        Graphics* g = picture.GetGraphics();
        g->SetOldRenderer(true);
        g->SetForeColor(Ink);
        g->SetPenSize(c.pen);
        if (c.framed) {
            g->DrawRect(c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height());
        } else {
            g->FillRect(c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height());
        }
        const Inked inked = InkOf(picture);
        EXPECT_EQ(inked.count, c.count) << c.what;
        if (c.count > 0) {
            // The box must equal the rectangle exactly, so the pen never reaches outside the given
            // size.
            EXPECT_EQ(inked.box, c.rect) << c.what;
        }
    }
}

TEST(Graphics, LinesHangTheirPenRightAndBelowThePath)
{
    Picture picture(10, 10);
    Graphics* g = picture.GetGraphics();
    g->SetOldRenderer(true);
    g->SetForeColor(Ink);
    g->SetPenSize(2);
    g->DrawLine(1, 1, 5, 1);
    const Inked inked = InkOf(picture);
    // A pen of 2 on the line from (1,1) to (5,1) covers x 1 to 6 and y 1 to 2: 6 * 2 = 12 pixels,
    // extending right of and below the path.
    EXPECT_EQ(inked.box, QRect(1, 1, 6, 2));
    EXPECT_EQ(inked.count, 12);
}

TEST(Graphics, OlderRenderingPathDrawsDiagonalsWithoutBlending)
{
    Picture picture(20, 20);
    Graphics* g = picture.GetGraphics();
    g->SetOldRenderer(true);
    g->SetForeColor(Ink);
    g->DrawLine(0, 0, 19, 7);
    g->SetPenSize(3);
    g->DrawLine(0, 10, 15, 19);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const QRgb pixel = picture.Pixel(x, y);
            // With no blending, every pixel must be exactly the ink or exactly white, including
            // along the thick diagonal.
            ASSERT_TRUE(pixel == Ink || pixel == White) << x << "," << y;
        }
    }
    EXPECT_EQ(picture.Pixel(0, 0), Ink);
    EXPECT_EQ(picture.Pixel(19, 7), Ink);
}

TEST(Graphics, DrawsASourceRectangleScaledIntoTheDestination)
{
    // Source 4 x 2: left half red, right half blue.
    Picture source(4, 2);
    source.GetGraphics()->SetForeColor(0xFF0000);
    source.GetGraphics()->FillRect(0, 0, 2, 2);
    source.GetGraphics()->SetForeColor(0x0000FF);
    source.GetGraphics()->FillRect(2, 0, 2, 2);

    Picture target(10, 10);
    // Only the blue half, doubled, at (1, 1): 4 x 4 of blue.
    target.GetGraphics()->DrawPicture(source, 1, 1, 4, 4, 2, 0, 2, 2);
    const Inked inked = InkOf(target);
    EXPECT_EQ(inked.box, QRect(1, 1, 4, 4));
    EXPECT_EQ(target.Pixel(2, 2), 0x0000FFu);

    // A source reaching past the picture draws only the part inside.
    Picture clipped(10, 10);
    // The source rectangle runs from x 2 to x 6 over a 4-wide picture, so only its inner 2x2
    // reaches the destination at (0,0).
    clipped.GetGraphics()->DrawPicture(source, 0, 0, 4, 2, 2, 0, 4, 2);
    EXPECT_EQ(InkOf(clipped).box, QRect(0, 0, 2, 2));
}

TEST(Graphics, JapaneseTextIsMeasuredAndDrawnNearItsBaseline)
{
    Picture picture(120, 40);
    Graphics* g = picture.GetGraphics();
    g->SetTextSize(16);
    g->SetForeColor(0x000000);
    const QString text = QStringLiteral("成績の記録");
    const int width = g->StringWidth(text);
    EXPECT_GT(width, 40);
    // The text height should be at least the ascent.
    EXPECT_GT(g->TextHeight(), g->TextAscent() - 1);
    g->DrawString(text, 4, 24);
    const Inked inked = InkOf(picture);
    ASSERT_GT(inked.count, 0);
    EXPECT_GE(inked.box.left(), 4);
    EXPECT_LE(inked.box.right(), 4 + width + 1);
    // The string is drawn with its baseline at y 24, so the ink must start at or above 24 and
    // reach down to at least 18.
    EXPECT_LE(inked.box.top(), 24);
    EXPECT_GE(inked.box.bottom(), 18);
}

TEST(Graphics, WrappedTextStaysWithinItsWidth)
{
    Picture picture(200, 200);
    Graphics* g = picture.GetGraphics();
    g->SetTextSize(12);
    // The last argument, 80, is the width to wrap at. The test expects the text to stay inside x
    // 10 to 90, and the wrapped lines plus the carriage-return line breaks to run past three line
    // heights below y 20.
    g->DrawString(QStringLiteral("遊んだ回数 12 回、クリアした回数 3 回。\r\r次の行"), 10, 20, 80);
    const Inked inked = InkOf(picture);
    EXPECT_LE(inked.box.right(), 10 + 80);
    EXPECT_GT(inked.box.bottom(), 20 + 3 * g->TextHeight());
}

TEST(Graphics, DrawingOnANullPictureDoesNothing)
{
    Picture picture(0, 0);
    Graphics* g = picture.GetGraphics();
    g->FillRect(0, 0, 10, 10);
    g->DrawString(QStringLiteral("x"), 0, 10);
    // Drawing on a 0x0 picture must change nothing, and the picture stays null.
    EXPECT_TRUE(picture.IsNull());
}

TEST(Graphics, WholeNumberEnlargementsRepeatPixelsAndOtherSizesAreSmoothed)
{
    Picture source(2, 1);
    source.SetPixel(0, 0, 0xFF0000);
    source.SetPixel(1, 0, 0x0000FF);

    Picture doubled(4, 1);
    doubled.GetGraphics()->DrawPicture(source, 0, 0, 4, 1, 0, 0, 2, 1);
    EXPECT_EQ(doubled.Pixel(1, 0), 0xFF0000u);
    EXPECT_EQ(doubled.Pixel(2, 0), 0x0000FFu);

    // Doubled into a clipped part of a larger picture: every pixel inside
    // comes from its source pixel, nothing outside is touched.
    Picture grid(3, 2);
    for (int i = 0; i < 6; ++i) {
        // Each of the six grid pixels gets a distinct color, so a wrong source pixel would show in
        // the comparison.
        grid.SetPixel(i % 3, i / 3, 0x100000u * (i + 1) + 0x33);
    }
    Picture target(12, 8);
    // Width 7 and height 3 mean the clip covers x 2 to 8 and y 2 to 4. Intersected with the
    // destination, which covers x 1 to 6 and y 1 to 4, the drawn area is x 2 to 6 and y 2 to 4.
    target.GetGraphics()->SetClip(2, 2, 7, 3);
    target.GetGraphics()->DrawPicture(grid, 1, 1, 6, 4, 0, 0, 3, 2);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 2 && y < 5;
            // Doubling from x 1 maps target pixel x to source (x-1)/2. For example, x 2 maps to
            // source pixel 0 and x 3 to source pixel 1.
            EXPECT_EQ(target.Pixel(x, y), inside ? grid.Pixel((x - 1) / 2, (y - 1) / 2) : White)
                << x << "," << y;
        }
    }

    Picture halfAgain(3, 1);
    halfAgain.GetGraphics()->DrawPicture(source, 0, 0, 3, 1, 0, 0, 2, 1);
    const QRgb middle = halfAgain.Pixel(1, 0);
    // Enlarging 2 to 3 pixels is not a whole-number scale, so the middle pixel is expected to
    // blend red and blue.
    EXPECT_TRUE(qRed(middle) > 0 && qBlue(middle) > 0) << std::hex << middle;
}

TEST(Graphics, DrawingStaysInTheClipAndMarksWhatItCoveredAsChanged)
{
    for (const bool batch : { false, true }) {
        Picture picture(20, 20);
        // A new picture reports its whole area as changed. Taking the area resets it, so the
        // second call is empty.
        EXPECT_EQ(picture.TakeChangedArea(), QRect(0, 0, 20, 20)) << "a new picture is changed whole";
        EXPECT_TRUE(picture.TakeChangedArea().isEmpty());
        Graphics* g = picture.GetGraphics();
        std::optional<Graphics::Batch> open;
        if (batch) {
            open.emplace(*g);
        }
        g->SetForeColor(Ink);
        g->FillRect(2, 3, 5, 4);
        // Even while a batch is open, GetPixel sees what was just drawn.
        EXPECT_EQ(g->GetPixel(2, 3), Ink) << "drawn pixels read back at once";
        EXPECT_EQ(picture.TakeChangedArea(), QRect(2, 3, 5, 4)) << batch;

        g->SetClip(10, 10, 6, 5);
        g->FillRect(0, 0, 20, 20);
        g->FillRect(0, 0, 5, 5); // wholly outside
        // A fill over the whole picture marks only the clip as changed, and the fill wholly
        // outside the clip adds nothing.
        EXPECT_EQ(picture.TakeChangedArea(), QRect(10, 10, 6, 5)) << batch;
        g->ClearClip();
        // The batch ends before InkOf reads the picture's pixels.
        open.reset();
        const Inked inked = InkOf(picture);
        // 5*4 pixels come from the first fill and 6*5 from the clipped one. The pixel at (9,10),
        // just left of the clip, stays white.
        EXPECT_EQ(inked.count, 20 + 30) << batch;
        EXPECT_EQ(picture.Pixel(9, 10), White) << batch;
    }
}
