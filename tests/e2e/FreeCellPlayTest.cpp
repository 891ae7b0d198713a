#include "E2eTest.h"
#include "FreeCellWin.h"

namespace {

class FreeCellPlay : public E2eTest {
protected:
    // The strip's record and move counters, right-aligned digits centred in
    // the strip with its 400-pixel message area.
    static constexpr int MessageWidth = 400, RecordRight = 272, MoveRight = 396;
    static constexpr int DigitsTop = 10, DigitsHeight = 11, DigitsWidth = 24;
    static constexpr int ClearedQuietMs = 700;

    static QImage Digits(const QImage& strip, int right)
    {
        const int message = strip.width() / 2 - MessageWidth / 2;
        return strip.copy(message + right - DigitsWidth, DigitsTop, DigitsWidth, DigitsHeight);
    }

    // Plays a deal from its dealt position to the cleared display by the
    // solver's clicks; answers the deal's move count.
    int PlayToTheClear(int deal, const QString& name)
    {
        auto engine = EngineGame::Make(0, deal);
        EXPECT_TRUE(Shows(*engine, name + "-dealt"));
        const auto moves = FreeCellWin(deal);
        if (moves.empty()) {
            ADD_FAILURE() << "the solver finds no win of deal " << deal;
            return -1;
        }
        for (size_t i = 0; i + 1 < moves.size(); ++i) {
            const QString step = QStringLiteral("%1-move%2").arg(name).arg(i + 1, 3, 10, QLatin1Char('0'));
            if (!PlayMove(*engine, moves[i], step, i % 10 == 0)) {
                ADD_FAILURE() << "deal " << deal << " move " << i + 1 << " is not shown";
                return -1;
            }
        }
        // The last move wins: the field shows the cleared display over the
        // last position, once the short pause after the win is over, and the
        // strip shows the deal's first record.
        const QImage before = program->GrabField();
        const QImage stripBefore = program->GrabStrip();
        for (const EngineGame::Click& click : engine->Play(moves.back())) {
            program->ClickField(click.at);
        }
        program->MouseAway();
        const QImage cleared
            = program->Settle([this] { return program->GrabField(); }, ClearedQuietMs, before);
        program->Shot(name + "-cleared", cleared);
        EXPECT_FALSE(Pixels::Same(cleared, Expected(*engine))) << "the cleared display shows over the cards";
        const QImage strip = program->Settle([this] { return program->GrabStrip(); }, ClearedQuietMs);
        EXPECT_FALSE(strip.isNull()) << "the strip is on the screen";
        program->Shot(name + "-cleared-strip", strip);
        program->ShotScreen(name + "-cleared-screen");
        EXPECT_NE(Digits(strip, RecordRight), Digits(stripBefore, RecordRight)) << "a record appears";
        EXPECT_EQ(Digits(strip, RecordRight), Digits(strip, MoveRight))
            << "the record shows the deal's move count, now its fewest";
        return engine->MoveCount();
    }
};

TEST_F(FreeCellPlay, DealsArePlayedToTheClearAtWindowSizesZeroAndFour)
{
    ASSERT_TRUE(Launch());
    const int first = PlayToTheClear(1, "size0-deal1");
    ASSERT_GT(first, 0);

    // The larger window with quick flights.
    ChooseWindowSize(0, 4);
    ASSERT_TRUE(program->WaitForWindowSize(4));
    ChooseAnimation(1, 2);
    ChooseGameCommand(NextNumber);
    const int second = PlayToTheClear(2, "size4-deal2");
    ASSERT_GT(second, 0);

    ASSERT_TRUE(program->Quit());
    const auto records = program->Records(0);
    EXPECT_EQ(records->GetRecordValue(1), first) << "deal 1 cleared in its move count";
    EXPECT_EQ(records->GetRecordValue(2), second);
    EXPECT_EQ(records->GetTotalCount(), 2);
    EXPECT_EQ(records->GetClearCount(), 2);
    const QByteArray settings = program->Settings();
    EXPECT_EQ(SettingAt(settings, WindowSizePos, 1), 4) << "window size 4 kept";
    EXPECT_EQ(SettingAt(settings, AnimationPos, 1), 2) << "fast flights kept";
    EXPECT_EQ(SettingAt(settings, DealNumberPos, 5), 2);
}

} // namespace
