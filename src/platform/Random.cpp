/*
 * Holds one 64-bit Mersenne Twister, made on first call from four entropy words, and maps its
 * output to [0, 1); a test seed replaces that state for every later call.
 */
#include "platform/Random.h"

#include <random>

namespace platform {

namespace {
std::mt19937_64& Generator()
{
    static std::mt19937_64 generator { [] {
        std::random_device entropy;
        std::seed_seq seed { entropy(), entropy(), entropy(), entropy() };
        return std::mt19937_64(seed);
    }() };
    return generator;
}
} // namespace

double RandomNumber()
{
    // generate_canonical may round up to 1.0 with some libraries; keep [0, 1).
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double r = unit(Generator());
    return r < 1.0 ? r : 0.0;
}

void SeedRandomForTest(std::uint64_t seed)
{
    Generator().seed(seed);
}

} // namespace platform
