#include "E2eTest.h"
#include "FreeCellWin.h"
#include "app/ResourceCatalogue.h"

#include <string>

namespace {

class FreeCellPlay : public E2eTest {
protected:
    // The strip's record and move counters: digits from the program's digit
    // picture (ten digits and a minus, one above the other), right-aligned in
    // the strip's centred 400-pixel message area.
    static constexpr int MessageWidth = 400, RecordRight = 272, MoveRight = 396, DigitsTop = 10;
    static constexpr int DigitCells = 11;
    static constexpr int ClearedQuietMs = 700;
    // How far the cleared display's shadow may lie below and right of it.
    static constexpr int ShadowReach = 8;

    // Whether the counter that ends at `right` shows `value`.
    static bool CounterShows(const QImage& strip, int right, int value)
    {
        const platform::Picture* digits = MsgDigitPict();
        if (!digits) {
            return false;
        }
        const int w = digits->Width();
        const int h = digits->Height() / DigitCells;
        const std::string text = std::to_string(value);
        const int left = strip.width() / 2 - MessageWidth / 2 + right - w * static_cast<int>(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            const QImage shown = strip.copy(left + w * static_cast<int>(i), DigitsTop, w, h);
            if (!Pixels::Same(shown, digits->Image().copy(0, (text[i] - '0') * h, w, h))) {
                return false;
            }
        }
        return true;
    }

    // The cleared display lies centred on the field, enlarged as the field
    // is: its pixels show as they are, and beyond it and its shadow the
    // field still shows the last position.
    void ExpectClearedDisplayOver(const QImage& cleared, EngineGame& engine)
    {
        const platform::Picture* display = ClearSvPict();
        ASSERT_NE(display, nullptr);
        const int scale = cleared.width() / GameView::FieldWidth;
        ASSERT_EQ(cleared.size(), QSize(GameView::FieldWidth, GameView::FieldHeight) * scale)
            << "a window size that enlarges the field a whole number of times";
        const QPoint at(
            (GameView::FieldWidth - display->Width()) / 2, (GameView::FieldHeight - display->Height()) / 2);
        EXPECT_TRUE(Pixels::ShowsTransparentPicture(cleared, display->Image(), at, scale))
            << "the cleared display shows centred over the cards";
        const QRect covered
            = QRect(at, QSize(display->Width(), display->Height())).adjusted(0, 0, ShadowReach, ShadowReach);
        EXPECT_EQ(Pixels::DifferingPixelsOutside(
                      cleared, Expected(engine), QRect(covered.topLeft() * scale, covered.size() * scale)),
            0)
            << "around the display the field shows the last position";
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
        ExpectClearedDisplayOver(cleared, *engine);
        const QImage strip = program->Settle([this] { return program->GrabStrip(); }, ClearedQuietMs);
        program->Shot(name + "-cleared-strip", strip);
        program->ShotScreen(name + "-cleared-screen");
        const int count = engine->MoveCount();
        EXPECT_TRUE(CounterShows(strip, MoveRight, count))
            << "the strip counts the deal's " << count << " moves";
        EXPECT_FALSE(CounterShows(stripBefore, RecordRight, count)) << "no record before the win";
        EXPECT_TRUE(CounterShows(strip, RecordRight, count))
            << "the record shows the move count, now its fewest";
        return count;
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
