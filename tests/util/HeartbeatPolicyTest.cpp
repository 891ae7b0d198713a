/*
 * Tests HeartbeatPolicy::IsDue, a function of six findings about the window and the game, against
 * a table of situations.
 */
#include "util/HeartbeatPolicy.h"

#include <gtest/gtest.h>

namespace {

using Findings = HeartbeatPolicy::Findings;

Findings Found(bool shown, bool front, bool still, bool settled, bool queued, bool filler)
{
    // Aggregate initialisation fills Findings in member order, so the arguments must keep the
    // order shown, held, still, settled, queued, filler.
    return Findings { shown, front, still, settled, queued, filler };
}

TEST(HeartbeatPolicy, StopsAsSoonAsNothingIsDue)
{
    // Read across the rows: a queued sound is due in every row; the filler is due only while
    // shown; a move under way is due only in front, even when minimised; a blinking selection is
    // due only when both shown and in front.
    struct Case {
        const char* what;
        Findings found;
        bool due;
    } cases[] = {
        { "a game standing still", Found(true, true, true, true, false, false), false },
        { "a selection blinking", Found(true, true, false, true, false, false), true },
        { "a move under way", Found(true, true, false, false, false, false), true },
        { "a sound queued", Found(true, true, true, true, true, false), true },
        { "the filler following a sound", Found(true, true, true, true, false, true), true },
        { "behind a dialog", Found(true, false, false, false, false, false), false },
        { "behind a dialog, a sound queued", Found(true, false, true, true, true, false), true },
        { "behind a dialog, the filler following", Found(true, false, true, true, false, true), true },
        { "minimised with a selection", Found(false, true, false, true, false, false), false },
        { "minimised, the filler following", Found(false, true, true, true, false, true), false },
        { "minimised, a move still under way", Found(false, true, false, false, false, false), true },
        { "minimised, a sound queued", Found(false, true, true, true, true, false), true },
        { "minimised behind a dialog", Found(false, false, false, false, false, true), false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeartbeatPolicy::IsDue(c.found), c.due) << c.what;
    }
}

} // namespace
