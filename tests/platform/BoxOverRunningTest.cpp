#include "platform/BoxOverRunning.h"

#include <gtest/gtest.h>

namespace {

using Shown = platform::BoxOverRunning::Shown;
using Ids = std::vector<unsigned long>;

const std::string Program = "Corvinel";
constexpr long OwnPid = 100, OtherStart = 200, Running = 300, OtherFolder = 600;
constexpr uid_t Player = 1000, Another = 2000;

Shown Window(unsigned long id, long pid, bool dialog = false, uid_t user = Player)
{
    return { id, Program, pid, true, user, dialog };
}

// Which windows on the screen a refused start's box stands over: the
// running program's, never another program's, another user's or another
// start's box.
TEST(BoxOverRunningTest, StandsOverTheRunningProgramsWindowsAlone)
{
    const Shown ownBox = Window(1, OwnPid, true);
    const Shown otherBox = Window(11, OtherStart, true);
    const Shown main = Window(21, Running);
    const Shown notice = Window(22, Running, true);
    const Shown otherFolders = Window(61, OtherFolder);
    Shown otherProgram = Window(31, 400);
    otherProgram.programClass = "Terminal";
    Shown elsewhere = Window(51, Running);
    elsewhere.onThisMachine = false;
    const struct {
        const char* name;
        std::vector<Shown> bottomFirst;
        long lockHolder;
        Ids expected;
    } cases[] = {
        { "nothing runs yet", { otherBox, ownBox }, 0, {} },
        { "its window over the boxes", { otherBox, ownBox, main }, 0, { 21 } },
        { "its notice too", { ownBox, main, notice }, 0, { 21, 22 } },
        { "another program's window", { ownBox, otherProgram }, 0, {} },
        { "another user's program", { ownBox, Window(41, 700, false, Another) }, 0, {} },
        { "a program on another machine", { ownBox, elsewhere }, 0, {} },
        { "without a process number", { ownBox, Window(71, 0) }, 0, {} },
        { "the lock names it", { ownBox, main, notice }, Running, { 21, 22 } },
        { "the lock tells another folder's program from it", { otherFolders, ownBox, main }, Running,
            { 21 } },
        { "the lock names it before its window shows", { otherFolders, ownBox, otherBox }, Running, {} },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::BoxOverRunning::RunningWindows(
                      c.bottomFirst, Program, OwnPid, c.lockHolder, { Player }),
            c.expected)
            << c.name;
    }
}

} // namespace
