/*
 * Checks GameCardQueue as a first-in, first-out line of card pointers. QueueOut gives null when
 * nothing waits. Each place serves one card until QueueReset, so once 52 cards have passed,
 * further cards are dropped.
 */
#include "cards/GameCardQueue.h"
#include "cards/GameCard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct QueueFixture : ::testing::Test {
    std::vector<std::unique_ptr<GameCard>> cards;
    GameCardQueue queue;
    QueueFixture()
    {
        for (int k = 0; k < 53; ++k) {
            // Card 52 wraps through % 4 to mark 0, number 0, a separate object with the first
            // card's values.
            cards.push_back(std::make_unique<GameCard>(k / 13 % 4, k % 13));
        }
    }
    GameCard* C(int k) { return cards[k].get(); }
};

TEST_F(QueueFixture, CardsComeOutInTheOrderTheyWentIn)
{
    EXPECT_FALSE(queue.IsOutAvail()) << "a new queue is empty";
    EXPECT_EQ(queue.QueueOut(), nullptr);
    for (int k : { 0, 1, 2 }) {
        queue.QueueIn(C(k));
    }
    for (int k : { 0, 1, 2 }) {
        EXPECT_TRUE(queue.IsOutAvail());
        EXPECT_EQ(queue.QueueOut(), C(k));
    }
    EXPECT_FALSE(queue.IsOutAvail());
    EXPECT_EQ(queue.QueueOut(), nullptr);

    queue.QueueIn(C(3)); // an exhausted queue still gives a later card
    EXPECT_EQ(queue.QueueOut(), C(3));
}

TEST_F(QueueFixture, PlacesAreUsedOnceUntilReset)
{
    for (int k = 0; k < 53; ++k) {
        queue.QueueIn(C(k));
        // Taking each card out at once shows the limit counts cards ever queued, not cards
        // waiting.
        queue.QueueOut();
    }
    EXPECT_FALSE(queue.IsOutAvail()) << "the 53rd card finds no place";
    queue.QueueIn(C(0));
    EXPECT_EQ(queue.QueueOut(), nullptr);

    queue.QueueReset();
    EXPECT_FALSE(queue.IsOutAvail());
    queue.QueueIn(C(7));
    queue.QueueIn(C(8));
    EXPECT_EQ(queue.QueueOut(), C(7));
    EXPECT_EQ(queue.QueueOut(), C(8));
}

} // namespace
