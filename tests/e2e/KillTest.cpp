/*
 * Starts the program and deals FreeCell, then Klondike deals 1 and 2. It kills the program while a
 * move in deal 2 is still under way, but only after the settings show deal 2 was announced. It
 * then checks that the stored settings and records already hold the started deals. Last, it
 * restarts the program and checks that deal 2 is dealt again without a second count.
 */
#include "E2eTest.h"

#include <set>

namespace {

// The game type index that ChooseGameType, EngineGame::Make, WaitForStoredGame and Records are all
// given for Klondike; FreeCell is index 0.
constexpr int Klondike = 2;

// Killed in the middle of a move, the program has already written down that
// the deal was started and which game and deal were last announced; started
// again, it deals that deal afresh without counting it a second time.
TEST_F(E2eTest, KilledInPlayKeepsTheStartedDealAndDealsItAgain)
{
    ASSERT_TRUE(Launch());
    auto freeCell = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*freeCell, "freecell-dealt"));
    ChooseGameType(0, Klondike);
    ASSERT_EQ(WaitForStoredGame(Klondike), 1);
    auto first = EngineGame::Make(Klondike, 1);
    ASSERT_TRUE(Shows(*first, "klondike1-dealt"));
    ChooseGameCommand(NextNumber);
    auto second = EngineGame::Make(Klondike, 2);
    ASSERT_TRUE(Shows(*second, "klondike2-dealt"));

    // The move is found on the deal's starting state, and its clicks are sent below without
    // waiting for the move to finish.
    const auto move = second->FindLegalMove({ second->State() });
    ASSERT_TRUE(move);
    const QImage before = program->GrabField();
    for (const EngineGame::Click& click : second->Play(*move)) {
        program->ClickField(click.at);
    }
    // A grab that differs from `before` shows that the move has begun and is still being drawn
    // when the kill comes.
    const QImage moving = program->Settle([this] { return program->GrabField(); }, 0, before, 2000);
    program->Shot("killed-during-the-move", moving);
    EXPECT_FALSE(Pixels::Same(moving, before)) << "the move is under way";
    // Waits until the stored deal number reads 2, so the kill cannot land before the announcement
    // is written.
    const QByteArray announced = program->WaitForSettings(
        [](const QByteArray& bytes) { return SettingAt(bytes, DealNumberPos, 5) == 2; });
    program->Kill();

    EXPECT_EQ(SettingAt(announced, GameTypePos, 2), Klondike);
    EXPECT_EQ(SettingAt(program->Settings(), GameTypePos, 2), Klondike);
    EXPECT_EQ(SettingAt(program->Settings(), DealNumberPos, 5), 2);
    {
        const auto records = program->Records(Klondike);
        // Before the restart, both Klondike deals already carry the started value, and the total
        // of 2 counts each deal once.
        EXPECT_EQ(records->GetRecordValue(1), -1);
        EXPECT_EQ(records->GetRecordValue(2), -1) << "deal 2 started";
        EXPECT_EQ(records->GetTotalCount(), 2);
        EXPECT_EQ(records->RefGameNumber(), 2);
        EXPECT_EQ(program->Records(0)->GetRecordValue(1), -1) << "FreeCell's deal too";
    }

    ASSERT_TRUE(program->Start());
    auto again = EngineGame::Make(Klondike, 2);
    ASSERT_TRUE(Shows(*again, "restarted-klondike2-dealt"));
    program->ShotScreen("restarted");
    ASSERT_TRUE(program->Quit());
    const auto records = program->Records(Klondike);
    // Dealing deal 2 again after the restart leaves its value and the total of 2 as they were
    // before.
    EXPECT_EQ(records->GetRecordValue(2), -1) << "not counted twice";
    EXPECT_EQ(records->GetTotalCount(), 2);
}

} // namespace
