/*
 * Tests WaitingCursorController with a 500-ms delay against a test clock in microseconds.
 * ProcessStart begins a busy loop, ProcessContinue is called during it, and ProcessEnd finishes
 * it. The override cursor appears only after strictly more than the delay. While it shows, paints
 * are let through but timers are not. Shown reads the application's override cursor, and TearDown
 * resets the mouse cursor and the clock.
 */
#include "util/WaitingCursorController.h"

#include "platform/Application.h"
#include "platform/Clock.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window that counts its paints.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class WaitingCursorControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetClockForTest([this] { return now; });
    }
    void TearDown() override
    {
        app.SetMouseCursor(nullptr);
        platform::SetClockForTest({});
    }
    static Qt::CursorShape Shown()
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // The tests never set CustomCursor, so it stands for no override at all.
        return cursor ? cursor->shape() : Qt::CustomCursor;
    }

    double now = 1'000'000;
    platform::Application app;
    const QCursor spade { Qt::CrossCursor };
};

constexpr Qt::CursorShape NoOverride = Qt::CustomCursor;

// At exactly 500'000 µs nothing shows; at 500'001 the given cross cursor appears. Ending the loop
// removes it and sets RefStatus back to 0.
TEST_F(WaitingCursorControllerTest, CursorShowsOnlyAfterHalfASecond)
{
    WaitingCursorController busy(500);
    busy.ProcessStart(&spade);
    struct Step {
        double elapsed; // microseconds since the start
        Qt::CursorShape shape;
    } steps[] = {
        { 100'000, NoOverride },
        { 500'000, NoOverride }, // not strictly later yet
        { 500'001, Qt::CrossCursor },
        { 900'000, Qt::CrossCursor },
    };
    const double start = now;
    for (const Step& step : steps) {
        now = start + step.elapsed;
        busy.ProcessContinue();
        EXPECT_EQ(Shown(), step.shape) << step.elapsed;
    }
    busy.ProcessEnd();
    EXPECT_EQ(Shown(), NoOverride);
    EXPECT_EQ(busy.RefStatus(), 0);
}

// A loop that ends before the delay never sets an override, so the application's own I-beam cursor
// is what shows afterwards.
TEST_F(WaitingCursorControllerTest, ShortLoopLeavesTheApplicationCursorAlone)
{
    const QCursor other(Qt::IBeamCursor);
    app.SetMouseCursor(&other);
    WaitingCursorController busy(500);
    busy.ProcessStart(&spade);
    now += 400'000;
    busy.ProcessContinue();
    busy.ProcessEnd();
    EXPECT_EQ(Shown(), Qt::IBeamCursor);
}

TEST_F(WaitingCursorControllerTest, NoCursorGivenShowsTheWaitCursor)
{
    WaitingCursorController busy(500);
    // With no cursor given, the controller falls back to Qt::WaitCursor.
    busy.ProcessStart(nullptr);
    now += 600'000;
    busy.ProcessContinue();
    EXPECT_EQ(Shown(), Qt::WaitCursor);
    busy.ProcessEnd();
}

// A zero-interval timer ticks in any event loop. Its count staying 0 while paints arrive shows
// that ProcessContinue handles paint events but not timer events.
TEST_F(WaitingCursorControllerTest, ShownCursorLetsPaintsThroughButNoTimer)
{
    PaintCounter window;
    window.show();
    QCoreApplication::processEvents();
    int ticks = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++ticks; });
    heartbeat.start(0);

    WaitingCursorController busy(500);
    busy.ProcessStart(&spade);
    // The count is reset after the window was first shown, so only the paint requested by update()
    // is counted.
    window.paints = 0;
    window.update();
    now += 400'000;
    busy.ProcessContinue();
    EXPECT_EQ(window.paints, 0) << "nothing is flushed before the cursor shows";
    now += 200'000;
    busy.ProcessContinue();
    EXPECT_GT(window.paints, 0);
    EXPECT_EQ(ticks, 0) << "the loop has not given way to the heartbeat";
    busy.ProcessEnd();
    QCoreApplication::processEvents();
    EXPECT_GT(ticks, 0) << "the held timer fires once the loop has ended";
}

} // namespace
