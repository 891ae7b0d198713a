#include "platform/BoxOverRunning.h"

#include <gtest/gtest.h>

namespace {

using Shown = platform::BoxOverRunning::Shown;
using Ids = std::vector<unsigned long>;

const std::string Program = "Corvinel";
constexpr long OwnPid = 100, OtherStart = 200, Running = 300, OtherFolder = 600;
constexpr uid_t Player = 1000, Another = 2000;

// The game's place on the screen, and the boxes' over its middle.
const QRect GameArea(0, 0, 600, 400);
const QRect BoxArea(200, 150, 200, 100);
const QRect Elsewhere(1000, 600, 50, 50);

Shown Window(unsigned long id, long pid, bool dialog = false, uid_t user = Player, QRect area = BoxArea)
{
    return { id, Program, pid, true, user, dialog, area, true };
}

Shown OtherProgram(unsigned long id, const QRect& area)
{
    return { id, "Terminal", 400, true, Player, false, area, true };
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
    const Shown otherProgram = OtherProgram(31, BoxArea);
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

// A window of each kind that stands on the screen while refused starts'
// boxes wait; ids as in the cases above.
struct BoxesOnTheScreen : ::testing::Test {
    const Shown ownBox = Window(1, OwnPid, true);
    const Shown otherBox = Window(11, OtherStart, true);
    const Shown game = Window(21, Running, false, Player, GameArea);
    const Shown gamesNoticeElsewhere = Window(22, Running, true, Player, Elsewhere);
    const Shown cover = OtherProgram(31, GameArea.adjusted(-20, -20, 20, 20));
    const Shown clockElsewhere = OtherProgram(41, Elsewhere);
    const Shown otherFoldersGame = Window(61, OtherFolder, false, Player, Elsewhere);
    const Shown otherFoldersAbout = Window(62, OtherFolder, true, Player, Elsewhere);
    Shown panel = OtherProgram(81, BoxArea);

    BoxesOnTheScreen() { panel.takesKeys = false; }
};

// Where the keys belong while boxes wait, and once one goes: on the top
// box, and after the last on the window on top where it stood, never on
// a window that another covers.
TEST_F(BoxesOnTheScreen, KeysBelongOnTheTopBoxThenOnTheWindowOnTop)
{
    const struct {
        const char* name;
        std::vector<Shown> bottomFirst;
        unsigned long leaving;
        unsigned long expected;
    } cases[] = {
        { "the top box of two", { game, cover, ownBox, otherBox }, 0, 11 },
        { "the other box once the top one goes", { game, cover, ownBox, otherBox }, 11, 1 },
        { "the window over the game once the last goes", { game, cover, otherBox }, 11, 31 },
        { "the game raised over that window", { cover, game, otherBox }, 11, 21 },
        { "the game's notice elsewhere waits for no answer", { cover, game, gamesNoticeElsewhere, otherBox },
            11, 21 },
        { "another folder's game's dialog waits for no answer",
            { otherFoldersGame, otherFoldersAbout, game, cover, otherBox }, 11, 31 },
        { "a window put over the boxes keeps them", { game, ownBox, otherBox, cover }, 0, 31 },
        { "a panel over the box takes none", { game, cover, otherBox, panel }, 11, 31 },
        { "a window elsewhere takes none", { game, cover, otherBox, clockElsewhere }, 11, 31 },
        { "nothing where the box stood", { clockElsewhere, otherBox }, 11, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::BoxOverRunning::KeysBelong(c.bottomFirst, Program, Running, c.leaving, BoxArea),
            c.expected)
            << c.name;
    }
    // The running program not known: its process shows more than a box.
    EXPECT_EQ(platform::BoxOverRunning::KeysBelong(
                  { cover, game, gamesNoticeElsewhere, otherBox }, Program, 0, 11, BoxArea),
        21u);
}

// Where a waiting box takes the keys from for the top box: from below it,
// where nobody sees them, and there from another box, the game, or none;
// from another program's window only as the boxes come, never once they
// have had the keys and the player gave them to that window.
TEST_F(BoxesOnTheScreen, AWaitingBoxTakesTheKeysOnlyFromBoxesTheGameAndNone)
{
    const Shown beside = OtherProgram(32, Elsewhere);
    const std::vector<Shown> bottomFirst { game, gamesNoticeElsewhere, otherFoldersGame, cover, beside,
        ownBox, otherBox, clockElsewhere };
    const struct {
        const char* name;
        unsigned long holder;
        bool hadKeys;
        bool expected;
    } cases[] = {
        { "on no window", 0, true, true },
        { "on a box under the top one", 1, true, true },
        { "on the game under the boxes", 21, true, true },
        { "on the game's notice", 22, true, true },
        { "on the window under the boxes as they come", 31, false, true },
        { "on that window once they had them", 31, true, false },
        { "on a window beside the boxes the player chose", 32, true, false },
        { "on another folder's game", 61, true, false },
        { "already there", 11, true, false },
        { "on a window put over the boxes", 41, false, false },
        { "on a window not on the screen, a menu", 99, false, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::BoxOverRunning::MovesKeys(bottomFirst, Program, Running, c.holder, 11, c.hadKeys),
            c.expected)
            << c.name;
    }
}

// Where the answered box hands the keys: to the top waiting box even where
// a window covers part of it; after the last back to the window that had
// them, even where another covers part of it; else to the window on top
// where the box stood.
TEST_F(BoxesOnTheScreen, TheAnsweredBoxHandsTheKeysToTheNextBoxThenBack)
{
    const Shown partCover = OtherProgram(33, QRect(300, 100, 400, 200));
    const struct {
        const char* name;
        std::vector<Shown> bottomFirst;
        unsigned long before;
        unsigned long expected;
    } cases[] = {
        { "the other box", { game, cover, ownBox, otherBox }, 31, 1 },
        { "the other box under a window raised over part of it", { game, ownBox, partCover, otherBox }, 21,
            1 },
        { "the game that had them, partly covered", { game, partCover, otherBox }, 21, 21 },
        { "the window over the game that had them", { game, cover, otherBox }, 31, 31 },
        { "the one that had them gone: the window on top", { game, partCover, otherBox }, 99, 33 },
        { "none had them: the window on top", { game, cover, otherBox }, 0, 31 },
        { "nothing where the box stood", { clockElsewhere, otherBox }, 0, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            platform::BoxOverRunning::KeysHandedTo(c.bottomFirst, Program, Running, 11, c.before, BoxArea),
            c.expected)
            << c.name;
    }
}

// A box is transient for the game, which a manager then raises with it,
// only while no other program's window covers the game.
TEST_F(BoxesOnTheScreen, TransientForTheGameOnlyWhereItStandsOnTop)
{
    const struct {
        const char* name;
        std::vector<Shown> bottomFirst;
        bool expected;
    } cases[] = {
        { "the game under the boxes", { game, ownBox, otherBox }, true },
        { "another program's window over it", { game, cover, ownBox }, false },
        { "that window under it", { cover, game, ownBox }, true },
        { "its own notice over it", { game, Window(23, Running, true), ownBox }, true },
        { "a panel over it", { game, panel, ownBox }, true },
        { "a window elsewhere over it", { game, clockElsewhere, ownBox }, true },
        { "not shown yet", { ownBox, otherBox }, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::BoxOverRunning::OverMain(c.bottomFirst, 21, Program), c.expected) << c.name;
    }
}

} // namespace
