/*
 * Tests CounterPicture, which draws an integer into a target picture by copying cells from a
 * vertical digit strip. The number is placed left of, right of, or centred on an anchor x. The
 * strip's eleven cells are filled with colours 1 to 11, so reading row 2 of the target shows which
 * cell landed at each x. Row maps colour d + 1 to digit d, colour 11 to '-', and white to '.'. The
 * tests cover justification, cell height, range clamping, when drawing happens, stepping with
 * wraparound, and missing pictures.
 */
#include "util/CounterPicture.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using platform::Picture;

namespace {

// The cell width equals the strip width. The height follows from the default strip: 77 / 11 = 7.
constexpr int CellWidth = 7;
constexpr int CellHeight = 7;
constexpr QRgb Background = 0xFFFFFF;

// Cell d of the strip is filled with the colour d + 1, so the target tells
// which cell landed where.
std::unique_ptr<Picture> DigitStrip(int height)
{
    auto strip = std::make_unique<Picture>(CellWidth, height);
    // Eleven cells: digits 0 to 9 in cells 0 to 9, then the minus sign in cell 10 with colour 11.
    for (int d = 0; d < 11; ++d) {
        strip->GetGraphics()->SetForeColor(QRgb(d + 1));
        // Each cell is height / 11 rows tall, rounded down. For 80 that is 7, which leaves rows 77
        // to 79 unfilled.
        strip->GetGraphics()->FillRect(0, d * (height / 11), CellWidth, height / 11);
    }
    return strip;
}

struct CounterTest : ::testing::Test {
    // The cells drawn in a row at y 2, read from x 0: digits, '-' or '.' for none.
    std::string Row() const
    {
        std::string row;
        for (int x = 0; x < Target.Width(); ++x) {
            const QRgb pixel = Target.Pixel(x, 2);
            row += pixel == Background ? '.' : pixel == 11 ? '-' : char('0' + int(pixel) - 1);
        }
        return row;
    }
    // Reads the first column of each of count cells, starting at x from and stepping by CellWidth.
    std::string Cells(int from, int count) const
    {
        std::string cells;
        const std::string row = Row();
        for (int i = 0; i < count; ++i) {
            cells += row[from + i * CellWidth];
        }
        return cells;
    }
    void Clear()
    {
        Target.GetGraphics()->SetForeColor(Background);
        Target.GetGraphics()->FillRect(0, 0, Target.Width(), Target.Height());
    }

    // At 200 wide, 11 cells (77 pixels) fit on either side of the anchor at 100; 12 rows hold one
    // 7-row cell.
    Picture Target { 200, 12 };
    std::unique_ptr<Picture> Strip = DigitStrip(77);
};

int FirstInk(const std::string& row)
{
    // A row with no ink gives npos, which the tests expect to read as -1.
    return int(row.find_first_not_of('.'));
}
int LastInk(const std::string& row)
{
    return int(row.find_last_not_of('.'));
}

} // namespace

TEST_F(CounterTest, JustifiesTheNumberAtItsAnchor)
{
    struct Case {
        const char* justify;
        int value;
        int firstX;
        std::string cells;
    };
    // For "R", three cells span 21 pixels ending at the anchor, so ink starts at 79. For "C", 100
    // - 21 / 2 = 89.5, which starts at 89. An unknown justification "x" places like "L". INT_MIN
    // needs 11 cells (77 pixels), so it starts at 23.
    const Case cases[] = {
        { "L", -25, 100, "-25" },
        { "R", 123, 79, "123" },
        { "C", 123, 89, "123" },
        { "L", 0, 100, "0" },
        { "x", 7, 100, "7" },
        { "R", INT_MIN, 100 - 11 * CellWidth, "-2147483648" },
    };
    for (const Case& c : cases) {
        Clear();
        CounterPicture counter(&Target, Strip.get(), 100, 0, QString::fromLatin1(c.justify));
        counter.SetVisible(true);
        counter.SetValue(c.value, true);
        const std::string row = Row();
        EXPECT_EQ(FirstInk(row), c.firstX) << c.justify << " " << c.value;
        EXPECT_EQ(LastInk(row), c.firstX + int(c.cells.size()) * CellWidth - 1) << c.value;
        EXPECT_EQ(Cells(c.firstX, int(c.cells.size())), c.cells) << c.value;
    }
}

TEST_F(CounterTest, CentringMovesAHalfPixelLeftAlsoLeftOfTheEdge)
{
    // 5 - 21 / 2 = -5.5: the number starts at -6, so the second cell starts at 1.
    CounterPicture counter(&Target, Strip.get(), 5, 0, QStringLiteral("C"));
    counter.SetVisible(true);
    counter.SetValue(123, true);
    EXPECT_EQ(Row().substr(0, 16), "122222223333333.");
}

TEST_F(CounterTest, CellHeightIsTheStripHeightOverElevenRoundedDown)
{
    // 80 / 11 = 7, so digit 9, colour 10, is copied 7 rows deep.
    Strip = DigitStrip(80);
    CounterPicture counter(&Target, Strip.get(), 0, 0, QStringLiteral("L"));
    counter.SetVisible(true);
    counter.SetValue(9, true);
    EXPECT_EQ(Target.Pixel(0, 6), 10u);
    EXPECT_EQ(Target.Pixel(0, 7), Background) << "only 7 rows of the cell are drawn";
}

TEST_F(CounterTest, RangeClampsLowerBoundFirst)
{
    // SetRange(10, 5) applies the lower bound first and then the upper, so every value ends at 5.
    CounterPicture counter(&Target, Strip.get(), 0, 0, QStringLiteral("L"));
    counter.SetRange(0, 999);
    counter.SetValue(1234, false);
    EXPECT_EQ(counter.GetValue(), 999);
    counter.SetValue(-3, false);
    EXPECT_EQ(counter.GetValue(), 0);
    counter.SetRange(10, 5);
    EXPECT_EQ(counter.GetValue(), 5);
    counter.SetValue(-100, false);
    EXPECT_EQ(counter.GetValue(), 5);
}

TEST_F(CounterTest, DrawsOnlyWhenVisibleAndOnlyOnChangeUnlessForced)
{
    CounterPicture counter(&Target, Strip.get(), 0, 0, QStringLiteral("L"));
    // Not yet visible, so nothing is drawn; making it visible then draws the value already held.
    counter.SetValue(4, false);
    EXPECT_EQ(FirstInk(Row()), -1) << "invisible";
    counter.SetVisible(true);
    EXPECT_EQ(Cells(0, 1), "4");

    Clear();
    counter.SetValue(4, false);
    EXPECT_EQ(FirstInk(Row()), -1) << "unchanged, not forced";
    counter.SetValue(4, true);
    EXPECT_EQ(Cells(0, 1), "4");

    // A new range clamps at once without drawing; a change that clamps back
    // to the value shown is still a change, and draws.
    Clear();
    counter.SetRange(0, 3);
    EXPECT_EQ(counter.GetValue(), 3);
    EXPECT_EQ(FirstInk(Row()), -1);
    counter.SetValue(9, false);
    EXPECT_EQ(counter.GetValue(), 3);
    EXPECT_EQ(Cells(0, 1), "3");
}

TEST_F(CounterTest, StepsAndTestsChangeTheValueAsTheyShould)
{
    CounterPicture counter(&Target, Strip.get(), 0, 0, QStringLiteral("L"));
    // 0 + 5 - 1 + 1 - 2 = 3. TestHigh(n) returns true and takes n only when n is above the value,
    // and TestLow(n) does the same when n is below: 3 becomes 8, then 8 becomes -2.
    counter.Increase(5);
    counter.Decrease1();
    counter.Increase1();
    counter.Decrease(2);
    EXPECT_EQ(counter.GetValue(), 3);
    EXPECT_TRUE(counter.TestHigh(8));
    EXPECT_FALSE(counter.TestHigh(8));
    EXPECT_TRUE(counter.TestLow(-2));
    EXPECT_FALSE(counter.TestLow(0));
    EXPECT_EQ(counter.GetValue(), -2);

    // Steps past the 32-bit ends wrap instead of overflowing.
    counter.Increase(INT_MAX);
    counter.Increase(INT_MAX);
    EXPECT_EQ(counter.GetValue(), -4);
    counter.Decrease(INT_MIN);
    EXPECT_EQ(counter.GetValue(), INT_MAX - 3);
}

TEST_F(CounterTest, MissingPicturesDrawNothingAndDoNotCrash)
{
    // One counter has no strip, the other no target; both are driven fully, and the shared target
    // stays blank.
    CounterPicture noStrip(&Target, nullptr, 0, 0, QStringLiteral("L"));
    noStrip.SetVisible(true);
    noStrip.SetValue(12, true);
    CounterPicture noTarget(nullptr, Strip.get(), 0, 0, QStringLiteral("L"));
    noTarget.SetVisible(true);
    noTarget.SetValue(12, true);
    EXPECT_EQ(FirstInk(Row()), -1);
}
