/*
 * Tests ColorShifter, which moves a colour toward a target over a given number of ShiftColor
 * calls. Fade calls ShiftColor until it returns false and collects the colour after each true
 * step, so its length is the number of steps taken. The tests check equal steps, that each channel
 * approaches its target, a zero-step switch, and retargeting from the colour reached part way
 * through a fade.
 */
#include "util/ColorShifter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<QRgb> Fade(ColorShifter& shifter)
{
    std::vector<QRgb> steps;
    while (shifter.ShiftColor()) {
        steps.push_back(shifter.GetColor());
    }
    return steps;
}

TEST(ColorShifterTest, FadeMovesInEqualStepsAndEndsOnTheTarget)
{
    ColorShifter shifter(0x000000);
    shifter.SetTargetColor(0xFF0000, 5);
    EXPECT_FALSE(shifter.IsColorMatch());
    // 0xFF over 5 steps is 0x33 per step, and the last step lands exactly on the target.
    const std::vector<QRgb> expected { 0x330000, 0x660000, 0x990000, 0xCC0000, 0xFF0000 };
    EXPECT_EQ(Fade(shifter), expected);
    EXPECT_FALSE(shifter.ShiftColor());
    EXPECT_EQ(shifter.GetColor(), QRgb(0xFF0000));
    EXPECT_TRUE(shifter.IsColorMatch());
}

TEST(ColorShifterTest, EveryChannelMovesMonotonicallyInEitherDirection)
{
    // The 0xF00F80 case keeps blue at 0x80 throughout. The last case has no change at all yet
    // still reports its three steps.
    struct Case {
        QRgb from, to;
        int steps;
    } cases[] = { { 0xFFFFFF, 0x000000, 10 }, { 0x102030, 0xF0E0D0, 7 }, { 0xF00F80, 0x0FF080, 40 },
        { 0x123456, 0x123456, 3 } };
    for (const Case& c : cases) {
        ColorShifter shifter(c.from);
        shifter.SetTargetColor(c.to, c.steps);
        const std::vector<QRgb> steps = Fade(shifter);
        ASSERT_EQ(int(steps.size()), c.steps);
        EXPECT_EQ(steps.back(), c.to);
        QRgb previous = c.from;
        for (QRgb colour : steps) {
            for (auto channel : { qRed, qGreen, qBlue }) {
                const int was = channel(previous), now = channel(colour), goal = channel(c.to);
                EXPECT_LE(std::abs(goal - now), std::abs(goal - was)) << std::hex << c.from << " to " << c.to;
            }
            previous = colour;
        }
    }
}

TEST(ColorShifterTest, ImmediateSwitchAndNewTargetMidFade)
{
    ColorShifter shifter(0x000000);
    // With zero steps the colour switches at once, and ShiftColor has nothing left to do.
    shifter.SetTargetColor(0x00FF00, 0);
    EXPECT_EQ(shifter.GetColor(), QRgb(0x00FF00));
    EXPECT_FALSE(shifter.ShiftColor());
    EXPECT_TRUE(shifter.IsColorMatch());

    shifter.SetTargetColor(0x0000FF, 1);
    EXPECT_TRUE(shifter.ShiftColor());
    EXPECT_EQ(shifter.GetColor(), QRgb(0x0000FF));

    ColorShifter midway(0x000000);
    midway.SetTargetColor(0xC8C8C8, 10);
    midway.ShiftColor();
    midway.ShiftColor();
    const QRgb reached = midway.GetColor();
    midway.SetTargetColor(0x000000, 2);
    midway.ShiftColor();
    // Example: if red reached 40 after two of ten steps toward 200, the first of two steps back to
    // 0 gives 40 - 40 * 128 / 255 = 40 - 20 = 20.
    EXPECT_EQ(qRed(midway.GetColor()), qRed(reached) - qRed(reached) * 128 / 255)
        << "the new fade starts from the colour reached, not the first start";
}

} // namespace
