/*
 * Records today's date as month*100 + day, so 31 October gives 1031, and each Test method raises
 * the status when today matches one of its dates.
 */
#include "util/DateChecker.h"

#include "platform/DateTime.h"

#include <initializer_list>

DateChecker::DateChecker()
    : ItsDate(platform::CurrentDateTime())
    , ItsDateValue(ItsDate.date().month() * 100 + ItsDate.date().day())
{
}

void DateChecker::TestDate(int monthDay)
{
    if (monthDay == ItsDateValue) {
        // The status is never lowered, so several tests combine as an or.
        ItsStatus = true;
    }
}

void DateChecker::TestNewYear()
{
    for (int day : { 101, 102, 103 }) {
        TestDate(day);
    }
}

void DateChecker::TestAprilFool()
{
    TestDate(401);
}

void DateChecker::TestHalloween()
{
    TestDate(1031);
}

void DateChecker::TestMacsDay()
{
    TestDate(214);
}

void DateChecker::TestAnyday()
{
    ItsStatus = true;
}

void DateChecker::TestLuckyDay()
{
    for (int day : { 101, 303, 505, 707, 909, 1111 }) {
        TestDate(day);
    }
}
