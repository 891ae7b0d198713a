#pragma once

#include <functional>

namespace platform {

// Microseconds on a monotonic clock: it never stops or runs back on its own.
// Tests may put a clock of their own in its place.
double MicrosecondClock();

using ClockSource = std::function<double()>;
// An empty source restores the real clock.
void SetClockForTest(ClockSource source);

} // namespace platform
