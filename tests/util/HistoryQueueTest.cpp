/*
 * Tests HistoryQueue, a list of entries with a current position. SetHistory stores a new entry
 * after the current one and drops any entries ahead of it. LocateCurrent places the current entry
 * at a 1-based position counted from the start, or from the end when negative. MoveCurrent steps
 * relative to the current entry, and both clamp at the ends. WithEntries builds a queue with a
 * bound of 1000 and leaves its last entry current.
 */
#include "util/HistoryQueue.h"

#include <gtest/gtest.h>

namespace {

HistoryQueue WithEntries(std::initializer_list<const char*> entries)
{
    HistoryQueue history(1000);
    for (const char* entry : entries) {
        history.SetHistory(QString::fromLatin1(entry));
    }
    return history;
}

TEST(HistoryQueueTest, EmptyHistoryReturnsNothingAndStaysEmpty)
{
    // A bound of 0 or below still allows storing.
    for (int bound : { 1000, 0, -5 }) {
        HistoryQueue history(bound);
        EXPECT_EQ(history.GetQueueSize(), 0);
        EXPECT_FALSE(history.IsBackwardAvail());
        EXPECT_FALSE(history.IsForwardAvail());
        // On an empty queue every lookup returns an empty string, and the index stays -1.
        EXPECT_EQ(history.LocateCurrent(1), QString());
        EXPECT_EQ(history.MoveCurrent(-1), QString());
        EXPECT_EQ(history.GetCurrentData(), QString());
        history.RemoveHistory();
        EXPECT_EQ(history.GetCurrentIndex(), -1);
        history.SetHistory("first");
        EXPECT_EQ(history.GetCurrentData(), "first") << "bound " << bound;
    }
}

TEST(HistoryQueueTest, StoringAfterAStepBackDropsTheEntriesAhead)
{
    HistoryQueue history = WithEntries({ "A", "B", "C" });
    EXPECT_EQ(history.GetCurrentIndex(), 2);
    EXPECT_EQ(history.GetQueueSize(), 3);
    EXPECT_EQ(history.MoveCurrent(-1), "B");
    EXPECT_TRUE(history.IsForwardAvail());
    // The queue was A B C with B current; storing D drops C and leaves A B D.
    history.SetHistory("D");
    EXPECT_EQ(history.GetQueueSize(), 3);
    EXPECT_FALSE(history.IsForwardAvail());
    EXPECT_EQ(history.LocateCurrent(1), "A");
    EXPECT_EQ(history.MoveCurrent(1), "B");
    EXPECT_EQ(history.MoveCurrent(1), "D");
    EXPECT_EQ(history.MoveCurrent(1), "D") << "C is gone for good";

    // RemoveHistory drops the current D and makes B current. ResetHistory then empties the queue,
    // so E stands alone and is also the last entry.
    history.RemoveHistory();
    EXPECT_EQ(history.GetCurrentData(), "B");
    EXPECT_EQ(history.GetQueueSize(), 2);
    history.ResetHistory();
    history.SetHistory("E");
    EXPECT_EQ(history.GetQueueSize(), 1);
    EXPECT_EQ(history.LocateCurrent(-1), "E");
}

TEST(HistoryQueueTest, PlacesAndStepsStopAtBothEnds)
{
    // Position 0 leaves the current entry in place. INT_MAX and INT_MIN clamp to the ends rather
    // than overflow.
    struct Case {
        const char* call;
        bool locate;
        int argument;
        const char* from; // current entry before the call
        const char* result;
    } cases[] = {
        { "LocateCurrent", true, 1, "C", "A" },
        { "LocateCurrent", true, 3, "A", "C" },
        { "LocateCurrent", true, 100, "A", "C" },
        { "LocateCurrent", true, 0x7fffffff, "A", "C" },
        { "LocateCurrent", true, -1, "A", "C" },
        { "LocateCurrent", true, -3, "C", "A" },
        { "LocateCurrent", true, -10, "C", "A" },
        { "LocateCurrent", true, -0x7fffffff - 1, "C", "A" },
        { "LocateCurrent", true, 0, "B", "B" },
        { "MoveCurrent", false, -5, "C", "A" },
        { "MoveCurrent", false, 5, "A", "C" },
        { "MoveCurrent", false, 0x7fffffff, "B", "C" },
        { "MoveCurrent", false, -0x7fffffff - 1, "B", "A" },
    };
    for (const Case& c : cases) {
        HistoryQueue history = WithEntries({ "A", "B", "C" });
        // Places the starting entry: 'A' is position 1, 'B' position 2, 'C' position 3.
        history.LocateCurrent(QString::fromLatin1(c.from).at(0).unicode() - 'A' + 1);
        const QString got = c.locate ? history.LocateCurrent(c.argument) : history.MoveCurrent(c.argument);
        EXPECT_EQ(got, c.result) << c.call << "(" << c.argument << ") from " << c.from;
        EXPECT_EQ(history.GetCurrentData(), c.result);
    }

    HistoryQueue history = WithEntries({ "A", "B", "C" });
    history.LocateCurrent(1);
    EXPECT_FALSE(history.IsBackwardAvail());
    EXPECT_TRUE(history.IsForwardAvail());
    history.LocateCurrent(-1);
    EXPECT_TRUE(history.IsBackwardAvail());
    EXPECT_FALSE(history.IsForwardAvail());
}

TEST(HistoryQueueTest, GrowsPastItsInitialBoundWithoutLosingEntries)
{
    // 1500 entries go past the bound of 1000 and none is lost.
    HistoryQueue history(1000);
    for (int i = 0; i < 1500; ++i) {
        history.SetHistory(QString::number(i));
    }
    EXPECT_EQ(history.GetQueueSize(), 1500);
    EXPECT_EQ(history.LocateCurrent(1), "0");
    // Entries are numbered from 0 and positions from 1, so position 1001 holds "1000".
    EXPECT_EQ(history.LocateCurrent(1001), "1000");
    EXPECT_EQ(history.LocateCurrent(1002), "1001");
    EXPECT_EQ(history.LocateCurrent(-1), "1499");
}

} // namespace
