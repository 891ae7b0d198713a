/*
 * Checks the program's very first start. The window must be at size 0 and centred on the screen.
 * The start-up banners must show on a black field with a welcome in the strip, and then FreeCell
 * deal 1 must appear as the headless engine draws it. Field and strip are polled every 20 ms, and
 * a frame is kept only when one of them changed, so the banners are picked out afterwards. After
 * quitting, the default settings and a records file with that one started deal are checked.
 */
#include "E2eTest.h"

#include <QElapsedTimer>

namespace {

constexpr int StartUpTimeoutMs = 15000;
// A banner frame has more than half its pixels black but not all of them, which leaves out a
// wholly black field and the dealt field.
constexpr double BannerBackShare = 0.5; // the start-up banners stand on black

TEST_F(E2eTest, FirstStartShowsTheBannersThenDealsFreeCellOne)
{
    ASSERT_TRUE(Launch());
    const QRect screen = X().ScreenRect();
    const QRect window = program->WindowRect();
    EXPECT_EQ(program->FieldSize(), QSize(600, 400)) << "window size 0";
    // A distance of up to 2 pixels allows for rounding when the window is centred.
    EXPECT_LE((window.center() - screen.center()).manhattanLength(), 2) << "the window stands in the middle";

    // Every new picture of the field and the strip until the deal lies there.
    auto engine = EngineGame::Make(0, 1);
    const QImage dealt = Expected(*engine);
    struct Frame {
        QImage field, strip;
    };
    std::vector<Frame> frames;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < StartUpTimeoutMs) {
        Frame frame { program->GrabField(), program->GrabStrip() };
        if (frames.empty() || frame.field != frames.back().field || frame.strip != frames.back().strip) {
            frames.push_back(frame);
        }
        // The loop ends at the first frame matching the deal. On timeout the last frame is not the
        // deal, and the assertion below fails.
        if (Pixels::Same(frame.field, dealt)) {
            break;
        }
        Pause(20);
    }
    ASSERT_FALSE(frames.empty());
    ASSERT_TRUE(Pixels::Same(frames.back().field, dealt)) << "FreeCell deal 1 is dealt";

    // Banners on black first, then the background fading in.
    std::vector<size_t> banners;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (Pixels::ShareOf(frames[i].field, 0x000000) > BannerBackShare
            && Pixels::ShareOf(frames[i].field, 0x000000) < 1.0) {
            banners.push_back(i);
        }
    }
    ASSERT_FALSE(banners.empty()) << "a banner on the black field";
    // The first and last banner frames differ once the second banner has been drawn beside the
    // first.
    EXPECT_NE(frames[banners.front()].field, frames[banners.back()].field)
        << "the second banner joins the first";
    EXPECT_NE(frames[banners.front()].strip, frames.back().strip) << "a welcome in the strip, then the game";
    program->Shot("first-banner", frames[banners.front()].field);
    program->Shot("both-banners", frames[banners.back()].field);
    program->Shot("welcome-strip", frames[banners.front()].strip);
    program->Shot("dealt", frames.back().field);
    // The deal counts as started once it has settled, a moment after its last card lands.
    program->Shot("game-strip", program->Settle([this] { return program->GrabStrip(); }, 500));
    program->ShotScreen("screen");
    ASSERT_TRUE(program->Quit());
    // The settings file holds "00" followed by the default settings string.
    EXPECT_EQ(program->Settings(), QByteArray("00") + SettingsDefault);
    const auto records = program->Records(0);
    // Together with one game in total and none cleared, -1 is the record for deal 1 started and
    // not cleared.
    EXPECT_EQ(records->GetRecordValue(1), -1) << "deal 1 started once";
    EXPECT_EQ(records->GetTotalCount(), 1);
    EXPECT_EQ(records->GetClearCount(), 0);
    EXPECT_EQ(records->RefGameNumber(), 1);
}

} // namespace
