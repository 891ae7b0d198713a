/*
 * Checks that TestTime passes only once the elapsed time, read from the fake clock in
 * microseconds, strictly exceeds the wait, or once the clock has gone back, however long the wait.
 */
#include "util/RealtimeWait.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(RealtimeWaitTest, PassedOnlyStrictlyAfterTheTimeOrWhenTheClockWentBack)
{
    struct Case {
        double elapsed; // microseconds since the start, as the clock reads when asked
        double wait;
        bool passed;
    } cases[] = {
        { 150000, 150000, false },
        { 150001, 150000, true },
        { 0, 0, false },
        { 1, 0, true },
        { -1, 1e12, true },
        { 800000, 1500000, false },
    };
    double now = 1e9;
    platform::SetClockForTest([&] { return now; });
    for (const Case& c : cases) {
        // The clock is reset before each wait is made, since the wait takes its start when it is
        // constructed.
        now = 1e9;
        RealtimeWait wait;
        now += c.elapsed;
        EXPECT_EQ(wait.TestTime(c.wait), c.passed) << c.elapsed << " us after start, waiting " << c.wait;
    }
    platform::SetClockForTest({});
}

} // namespace
