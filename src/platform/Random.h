#pragma once

#include <cstdint>

namespace platform {

// The program's one generator of random numbers in [0, 1), seeded from
// entropy on first use.
double RandomNumber();

// Makes the sequence repeatable for tests.
void SeedRandomForTest(std::uint64_t seed);

} // namespace platform
