/*
 * Tests DateChecker and its subclasses, which decide from the current date whether a special day
 * applies. The date is fixed through platform::SetDateTimeForTest, and TearDown clears it. Two
 * local subclasses call the base's protected date tests from Initialize, which their constructors
 * run. One combines two tests and the other runs a single chosen test.
 */
#include "util/DateChecker.h"
#include "platform/DateTime.h"
#include "util/DateCheckerAprilfool.h"
#include "util/DateCheckerNewyear.h"

#include <gtest/gtest.h>

namespace {

// A checker whose days are those of two tests together.
class AprilOrNewYear : public DateChecker {
public:
    // Initialize runs from this constructor, where the override is in effect.
    AprilOrNewYear() { Initialize(); }

protected:
    void Initialize() override
    {
        TestAprilFool();
        TestNewYear();
    }
};

// A checker whose days are those of one of the base's date tests.
class OneTest : public DateChecker {
public:
    using Test = void (DateChecker::*)();
    // These pointers must be formed through OneTest to reach the base's protected members, yet
    // their type stays a pointer to a DateChecker member.
    static constexpr Test Halloween = &OneTest::TestHalloween;
    static constexpr Test MacsDay = &OneTest::TestMacsDay;
    static constexpr Test LuckyDay = &OneTest::TestLuckyDay;
    static constexpr Test Anyday = &OneTest::TestAnyday;

    explicit OneTest(Test test)
        : ItsTest(test)
    {
        Initialize();
    }

protected:
    void Initialize() override { (this->*ItsTest)(); }

private:
    Test ItsTest;
};

class DateCheckerTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetDateTimeForTest({}); }
    void Today(int month, int day, int hour = 12)
    {
        // The year is fixed, and the hour defaults to noon.
        const QDateTime when(QDate(2027, month, day), QTime(hour, 0));
        platform::SetDateTimeForTest([when] { return when; });
    }
};

TEST_F(DateCheckerTest, EachCheckerAnswersForItsDays)
{
    // Per the rows: January 1 to 3 count as New Year while January 4 and December 31 do not; April
    // 1 alone counts for April Fool; the base DateChecker answers false on every row.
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

TEST_F(DateCheckerTest, TheOtherDateTestsNameTheirDays)
{
    // LuckyDay holds on January 1 and November 11 but not on December 12; Anyday holds on an
    // arbitrary date.
    struct Case {
        const char* test;
        OneTest::Test call;
        int month, day;
        bool applicable;
    } cases[] = {
        { "Halloween", OneTest::Halloween, 10, 31, true },
        { "Halloween", OneTest::Halloween, 11, 1, false },
        { "MacsDay", OneTest::MacsDay, 2, 14, true },
        { "MacsDay", OneTest::MacsDay, 4, 1, false },
        { "LuckyDay", OneTest::LuckyDay, 1, 1, true },
        { "LuckyDay", OneTest::LuckyDay, 11, 11, true },
        { "LuckyDay", OneTest::LuckyDay, 12, 12, false },
        { "Anyday", OneTest::Anyday, 6, 15, true },
    };
    for (const Case& c : cases) {
        Today(c.month, c.day);
        EXPECT_EQ(OneTest(c.call).IsApplicableDay(), c.applicable)
            << c.test << " " << c.month << "/" << c.day;
    }
}

TEST_F(DateCheckerTest, AnswerIsFixedWhenTheCheckerIsMade)
{
    // A checker built at 23:00 on December 31 keeps its false after the clock moves to January 1.
    Today(12, 31, 23);
    const DateCheckerNewyear beforeMidnight;
    Today(1, 1);
    EXPECT_FALSE(beforeMidnight.IsApplicableDay());
    EXPECT_TRUE(DateCheckerNewyear().IsApplicableDay());
}

} // namespace
