/*
 * Gives the microsecond clock from a test's source when one is set, else from
 * std::chrono::steady_clock counted since its epoch.
 */
#include "platform/Clock.h"

#include <chrono>

namespace platform {

namespace {
ClockSource& InjectedClock()
{
    static ClockSource source;
    return source;
}
} // namespace

double MicrosecondClock()
{
    // An empty function tests false, so clearing the source restores the steady clock.
    if (const auto& source = InjectedClock()) {
        return source();
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

void SetClockForTest(ClockSource source)
{
    InjectedClock() = std::move(source);
}

} // namespace platform
