/*
 * Checks the random order three ways. After construction and after each of 20 shuffles it is a
 * permutation of 0 to size-1. Reads outside 0 to size-1 give -1. With a fixed seed, each of the
 * six orders of three entries comes up about equally often. Entries reads the whole order through
 * GetOrder.
 */
#include "util/RandomOrder.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

std::vector<int> Entries(const RandomOrder& order)
{
    std::vector<int> entries;
    for (int i = 0; i < order.Size(); ++i) {
        entries.push_back(order.GetOrder(i));
    }
    return entries;
}

TEST(RandomOrderTest, OrderIsAlwaysAPermutation)
{
    // A fixed seed makes the shuffled orders the same on every run.
    platform::SeedRandomForTest(7);
    for (int size : { 0, 1, 2, 52 }) {
        RandomOrder order(size);
        for (int round = 0; round < 20; ++round) {
            std::vector<int> sorted = Entries(order);
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < size; ++i) {
                ASSERT_EQ(sorted[i], i) << "size " << size << " round " << round;
            }
            order.Shuffle();
        }
    }
    // A negative size gives an empty order, and shuffling it must not fail.
    RandomOrder negative(-3);
    EXPECT_EQ(negative.Size(), 0);
    negative.Shuffle();
}

TEST(RandomOrderTest, IndicesOutsideTheOrderReadAsMinusOne)
{
    RandomOrder order(52);
    for (int index : { -1, 52, 0x7fffffff, -0x7fffffff - 1 }) {
        EXPECT_EQ(order.GetOrder(index), -1) << index;
    }
}

TEST(RandomOrderTest, EveryOrderIsEquallyLikely)
{
    // Drawing partners from the whole range makes some orders of three
    // entries 25% likelier than others; an unbiased shuffle stays within a
    // few percent.
    platform::SeedRandomForTest(12345);
    constexpr int Rounds = 60000;
    std::map<std::vector<int>, int> seen;
    for (int round = 0; round < Rounds; ++round) {
        // Each round builds a new order, so each count measures the order that construction alone
        // produces.
        seen[Entries(RandomOrder(3))] += 1;
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        // The tolerance is 5% of the expected 10000, that is 500 either way.
        EXPECT_NEAR(count, Rounds / 6, Rounds / 6 / 20) << order[0] << order[1] << order[2];
    }
}

} // namespace
