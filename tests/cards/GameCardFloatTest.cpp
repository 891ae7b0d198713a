/*
 * Flies a card float between two points one GameMove at a time and records every position it shows
 * until it reports landing. The tables pin the step count for each distance and speed index: 1 is
 * slow, 2 is fast, and 0 or an unknown index lands at once. They also check that each step lies on
 * the straight line, rounded to whole pixels. Finally, a new float flies slow and a landed one
 * stays put.
 */
#include "cards/GameCardFloat.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Point = std::pair<int, int>;

// Every position the float is shown at until it lands (at most 50 steps).
std::vector<Point> Fly(Point from, Point to, int speed, bool setSpeed = true)
{
    GameCardFloat flight;
    flight.SetPosition(from.first, from.second, GameCardGroup::DirectionDown, 918);
    // Left false, the float's own default speed applies.
    if (setSpeed) {
        flight.SetSpeedIndex(speed);
    }
    flight.StartMove(to.first, to.second);
    std::vector<Point> shown;
    bool landed = false;
    // The 50 cap ends the loop for a float that never lands. Recording after every move, the
    // landing one included, makes the vector's size the step count.
    while (!landed && shown.size() < 50) {
        landed = flight.GameMove();
        shown.push_back({ flight.RefPosX(), flight.RefPosY() });
    }
    return shown;
}

TEST(GameCardFloat, FlightsPassTheirSteps)
{
    struct Case {
        const char* name;
        Point from, to;
        int speed;
        std::vector<Point> shown;
    };
    // Step k of n shows from + (to - from) * k / n rounded to the nearest pixel. Diagonal slow has
    // n = 9, so step 2 is 10 + 600 / 9 = 76.7, shown as 77, and 20 + 400 / 9 = 64.4, shown as 64.
    // The "d 80" cases fly to (48, 64), which lies 80 away.
    const std::vector<Case> cases = {
        { "d 80 slow", { 0, 0 }, { 48, 64 }, 1, { { 12, 16 }, { 24, 32 }, { 36, 48 }, { 48, 64 } } },
        { "d 80 fast", { 0, 0 }, { 48, 64 }, 2, { { 24, 32 }, { 48, 64 } } },
        { "d 80 without animation", { 0, 0 }, { 48, 64 }, 0, { { 48, 64 } } },
        { "unknown speed acts as none", { 0, 0 }, { 48, 64 }, 5, { { 48, 64 } } },
        { "100 across slow", { 0, 0 }, { 100, 0 }, 1,
            { { 20, 0 }, { 40, 0 }, { 60, 0 }, { 80, 0 }, { 100, 0 } } },
        { "100 across fast", { 0, 0 }, { 100, 0 }, 2, { { 50, 0 }, { 100, 0 } } },
        { "diagonal slow", { 10, 20 }, { 310, 220 }, 1,
            { { 43, 42 }, { 77, 64 }, { 110, 87 }, { 143, 109 }, { 177, 131 }, { 210, 153 }, { 243, 176 },
                { 277, 198 }, { 310, 220 } } },
        { "diagonal fast", { 10, 20 }, { 310, 220 }, 2,
            { { 70, 60 }, { 130, 100 }, { 190, 140 }, { 250, 180 }, { 310, 220 } } },
        { "a short fast flight counts no step and lands at once", { 0, 0 }, { 3, 0 }, 2, { { 3, 0 } } },
        { "backwards", { 100, 50 }, { 0, 50 }, 2, { { 50, 50 }, { 0, 50 } } },
        { "a slight slope shows its fractions rounded", { 0, 0 }, { 100, 1 }, 1,
            { { 20, 0 }, { 40, 0 }, { 60, 1 }, { 80, 1 }, { 100, 1 } } },
        { "up and left", { 310, 220 }, { 10, 20 }, 2,
            { { 250, 180 }, { 190, 140 }, { 130, 100 }, { 70, 60 }, { 10, 20 } } },
        { "to where it stands", { 40, 40 }, { 40, 40 }, 1, { { 40, 40 } } },
        { "to where it stands, fast", { 40, 40 }, { 40, 40 }, 2, { { 40, 40 } } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fly(c.from, c.to, c.speed), c.shown) << c.name;
    }
}

// Slow flights run along x and fast ones along y, so both axes are counted. The pairs pin
// boundaries: 8 takes one slow step and 9 takes two, 697 takes twelve and 698 thirteen. 34 and 36
// both take 3 slow steps but 1 and 2 fast ones.
TEST(GameCardFloat, StepsGrowWithDistanceAndHalveWhenFast)
{
    struct Case {
        int distance, slow, fast;
    };
    const Case cases[] = {
        { 1, 1, 1 }, // the fast count 0 still takes its one landing step
        { 10, 2, 1 },
        { 32, 3, 1 },
        { 64, 4, 2 },
        { 100, 5, 2 },
        { 200, 7, 3 },
        { 400, 10, 5 },
        { 640, 12, 6 },
        { 721, 13, 6 },
        { 8, 1, 1 },
        { 9, 2, 1 },
        { 3, 1, 1 },
        { 4, 1, 1 },
        { 34, 3, 1 },
        { 36, 3, 2 },
        { 697, 12, 6 },
        { 698, 13, 6 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fly({ 0, 0 }, { c.distance, 0 }, 1).size(), static_cast<size_t>(c.slow)) << c.distance;
        EXPECT_EQ(Fly({ 0, 0 }, { 0, c.distance }, 2).size(), static_cast<size_t>(c.fast)) << c.distance;
    }
}

TEST(GameCardFloat, ANewFloatFliesSlowAndStaysAfterLanding)
{
    EXPECT_EQ(Fly({ 0, 0 }, { 48, 64 }, 0, false).size(), 4u) << "slow until told otherwise";

    GameCardFloat flight;
    flight.SetPosition(5, 5, GameCardGroup::DirectionDown, 0);
    flight.SetSpeedIndex(2);
    flight.StartMove(105, 5);
    // The 100-pixel fast flight lands on its second move; later moves keep returning true without
    // moving it.
    EXPECT_FALSE(flight.GameMove());
    EXPECT_TRUE(flight.GameMove());
    EXPECT_TRUE(flight.GameMove());
    EXPECT_EQ(flight.RefPosX(), 105);
    EXPECT_EQ(flight.RefPosY(), 5);
}

} // namespace
