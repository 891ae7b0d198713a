#include "platform/WindowStack.h"

#include <gtest/gtest.h>

namespace {

using Standing = platform::WindowStack::Standing;

constexpr unsigned long Main = 1;
const QRect MainArea(383, 157, 600, 453);

// Another client's window that shows; ours are marked as such.
Standing Others(unsigned long id, QRect area)
{
    return { id, area, true, false };
}

// Whether another client's window stands over the main window, given the
// windows stacked bottom first: the one that has the keyboard with no
// manager is the one on top.
TEST(WindowStackTest, AnotherStandsOverOnlyAWindowItCovers)
{
    const QRect overlapping(423, 288, 500, 112);
    const QRect inACorner(0, 0, 50, 50);
    const Standing main { Main, MainArea, true, true };
    const struct {
        const char* name;
        std::vector<Standing> bottomFirst;
        bool covered;
    } cases[] = {
        { "alone", { main }, false },
        { "another start's box above", { main, Others(2, overlapping) }, true },
        { "another start's box below", { Others(2, overlapping), main }, false },
        { "above, covering a corner of it", { main, Others(2, QRect(970, 600, 40, 40)) }, true },
        { "above, covering none of it", { main, Others(2, inACorner) }, false },
        { "above, touching its edge", { main, Others(2, QRect(983, 157, 40, 40)) }, false },
        { "our own dialog above", { main, { 2, overlapping, true, true } }, false },
        { "an override-redirect or input-only window above", { main, { 2, overlapping, false, false } },
            false },
        { "not on the screen", { Others(2, overlapping) }, false },
        { "covered from further up",
            { Others(3, inACorner), main, Others(4, inACorner), Others(5, MainArea) }, true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::WindowStack::AnotherStandsOver(c.bottomFirst, Main), c.covered) << c.name;
    }
}

} // namespace
