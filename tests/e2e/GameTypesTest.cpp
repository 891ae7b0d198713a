#include "E2eTest.h"

#include <set>

namespace {

constexpr int LegalMoves = 3;

struct GameCase {
    int type;
    const char* name;
};

class GameTypes : public E2eTest, public ::testing::WithParamInterface<GameCase> {
protected:
    // A wheel notch over open ground, and the field then showing the
    // engine's position after the same step.
    bool Wheel(EngineGame& engine, int button, int command, const QString& name)
    {
        program->WheelOverField(engine.OpenGround(), button);
        engine.Undo(command);
        program->MouseAway();
        return program->WaitForField(Expected(engine), name);
    }
};

// Each game chosen from the menu bar is dealt as the engine deals it; moves
// the rules accept are made by real clicks where the cards lie, a refused
// move leaves the field as it was, and the wheel steps back to the dealt
// position and forward again.
TEST_P(GameTypes, ChosenDealtPlayedRefusedUndoneAndRedoneByTheWheel)
{
    const GameCase game = GetParam();
    ASSERT_TRUE(Launch());
    auto freeCell = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*freeCell, "freecell-dealt"));

    ChooseGameType(0, game.type);
    const int deal = WaitForStoredGame(game.type);
    ASSERT_GE(deal, 1);
    auto engine = EngineGame::Make(game.type, deal);
    ASSERT_TRUE(Shows(*engine, "dealt"));
    program->ShotScreen("dealt-screen");
    const QImage dealt = program->GrabField();

    std::set<std::string> seen { engine->State() };
    for (int i = 1; i <= LegalMoves; ++i) {
        const auto move = engine->FindLegalMove(seen);
        ASSERT_TRUE(move) << "no legal move found for move " << i;
        ASSERT_TRUE(PlayMove(*engine, *move, QStringLiteral("move%1").arg(i))) << "move " << i;
        seen.insert(engine->State());
    }
    const QImage played = program->GrabField();

    const auto refused = engine->FindRefusedMove();
    ASSERT_TRUE(refused) << "no refused move found";
    const auto clicks = engine->Play(*refused);
    program->ClickField(clicks.front().at);
    if (clicks.size() > 1) {
        // The selection shows before the refused destination is clicked.
        const QImage selected = program->Settle([this] { return program->GrabField(); }, 0, played, 2000);
        program->Shot("refused-selected", selected);
        EXPECT_FALSE(Pixels::Same(selected, played)) << "the first click selected cards";
    }
    for (size_t i = 1; i < clicks.size(); ++i) {
        program->ClickField(clicks[i].at);
    }
    program->MouseAway();
    EXPECT_TRUE(program->WaitForField(Expected(*engine), "refused")) << "the refused move changed nothing";
    EXPECT_TRUE(Pixels::Same(program->GrabField(), played));

    for (int i = LegalMoves; i >= 1; --i) {
        ASSERT_TRUE(Wheel(*engine, WheelBack, GameView::UndoOne, QStringLiteral("undo%1").arg(i)))
            << "undo " << i;
    }
    EXPECT_TRUE(Pixels::Same(program->GrabField(), dealt)) << "back at the dealt position";
    program->Shot("undone", program->GrabField());
    for (int i = 1; i <= LegalMoves; ++i) {
        ASSERT_TRUE(Wheel(*engine, WheelForward, GameView::RedoOne, QStringLiteral("redo%1").arg(i)))
            << "redo " << i;
    }
    EXPECT_TRUE(Pixels::Same(program->GrabField(), played)) << "forward at the last move";
    program->Shot("redone", program->GrabField());

    ASSERT_TRUE(program->Quit());
    EXPECT_EQ(StoredGameType(), game.type);
    EXPECT_EQ(program->Records(game.type)->GetRecordValue(deal), -1) << "the deal started, not cleared";
}

INSTANTIATE_TEST_SUITE_P(E2e, GameTypes,
    ::testing::Values(GameCase { 1, "Calculation" }, GameCase { 2, "Klondike" }, GameCase { 3, "Golf" },
        GameCase { 4, "EightOff" }, GameCase { 5, "Yukon" }, GameCase { 6, "Pyramid" }),
    [](const ::testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

} // namespace
