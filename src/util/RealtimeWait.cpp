/*
 * Both the start mark and each test read platform::MicrosecondClock; with a start of 1000 and a
 * wait of 500, the test is true above 1500 or below 1000.
 */
#include "util/RealtimeWait.h"

#include "platform/Clock.h"

bool RealtimeWait::TestTime(double microseconds) const
{
    const double now = platform::MicrosecondClock();
    return now < ItsStartTime || ItsStartTime + microseconds < now;
}

void RealtimeWait::SetStartTime()
{
    ItsStartTime = platform::MicrosecondClock();
}
