#include "util/DateChecker.h"
#include "platform/DateTime.h"
#include "util/DateCheckerAprilfool.h"
#include "util/DateCheckerNewyear.h"

#include <gtest/gtest.h>

namespace {

// A checker whose days are those of two tests together.
class AprilOrNewYear : public DateChecker {
public:
    AprilOrNewYear() { Initialize(); }

protected:
    void Initialize() override
    {
        TestAprilFool();
        TestNewYear();
    }
};

class DateCheckerTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetDateTimeForTest({}); }
    void Today(int month, int day, int hour = 12)
    {
        const QDateTime when(QDate(2027, month, day), QTime(hour, 0));
        platform::SetDateTimeForTest([when] { return when; });
    }
};

TEST_F(DateCheckerTest, EachCheckerAnswersForItsDays)
{
    struct Case {
        int month, day;
        bool newYear, aprilFool, either;
    } cases[] = {
        { 1, 1, true, false, true },
        { 1, 3, true, false, true },
        { 1, 4, false, false, false },
        { 12, 31, false, false, false },
        { 4, 1, false, true, true },
        { 4, 2, false, false, false },
    };
    for (const Case& c : cases) {
        Today(c.month, c.day);
        EXPECT_EQ(DateCheckerNewyear().IsApplicableDay(), c.newYear) << c.month << "/" << c.day;
        EXPECT_EQ(DateCheckerAprilfool().IsApplicableDay(), c.aprilFool) << c.month << "/" << c.day;
        EXPECT_EQ(AprilOrNewYear().IsApplicableDay(), c.either) << c.month << "/" << c.day;
        EXPECT_FALSE(DateChecker().IsApplicableDay());
    }
}

TEST_F(DateCheckerTest, AnswerIsFixedWhenTheCheckerIsMade)
{
    Today(12, 31, 23);
    const DateCheckerNewyear beforeMidnight;
    Today(1, 1);
    EXPECT_FALSE(beforeMidnight.IsApplicableDay());
    EXPECT_TRUE(DateCheckerNewyear().IsApplicableDay());
}

} // namespace
