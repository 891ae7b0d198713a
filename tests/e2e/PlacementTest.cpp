#include "E2eTest.h"
#include "ManagedDisplay.h"

namespace {

QString Text(const QRect& rect)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// Under a window manager the frame (title bar and borders) comes on top of
// the window's own size, and the program learns it only once the window
// shows. Whatever the size, first chosen from the menu and then opened from
// the settings at the next start, the window stands whole on the screen;
// one too tall for the screen keeps its strip there.
class WindowPlacement : public E2eTest {
protected:
    void ExpectOnScreen(const XSession& x, const QString& when)
    {
        SCOPED_TRACE(when.toStdString());
        ASSERT_TRUE(program->WaitForStillWindow()) << "the window settles";
        const QRect screen = x.ScreenRect();
        const QRect frame = program->FrameRect();
        const QRect window = program->WindowRect();
        program->ShotScreen(when);
        ASSERT_TRUE(frame.contains(window) && frame.top() < window.top()) << "a title bar above the window";
        if (frame.height() <= screen.height()) {
            EXPECT_TRUE(screen.contains(frame)) << "frame " << qPrintable(Text(frame)) << ", window bottom "
                                                << window.bottom() + 1 << " of " << screen.height();
        } else {
            EXPECT_EQ(frame.bottom(), screen.bottom()) << "frame " << qPrintable(Text(frame));
            EXPECT_TRUE(screen.contains(program->StripRect()))
                << "strip " << qPrintable(Text(program->StripRect()));
        }
    }
};

TEST_F(WindowPlacement, TheWindowStaysWholeOnTheScreenUnderAWindowManager)
{
    struct Screen {
        QSize size;
        std::vector<int> windowSizes;
    };
    const Screen screens[] = {
        { { 1366, 768 }, { 2, 4 } }, // at size 4 the window cannot fit
        { { 1400, 1000 }, { 3, 4 } },
        { { 1920, 1080 }, { 3, 4 } },
    };
    for (const Screen& screen : screens) {
        ManagedDisplay display(screen.size);
        ASSERT_FALSE(display.Name().isEmpty()) << qPrintable(display.Problem());
        XSession x(display.Name());
        ASSERT_TRUE(x.IsOpen());
        for (const int size : screen.windowSizes) {
            const QString scenario = QStringLiteral("%1-%2x%3-size%4")
                                         .arg(ScenarioName())
                                         .arg(screen.size.width())
                                         .arg(screen.size.height())
                                         .arg(size);
            SCOPED_TRACE(scenario.toStdString());
            program = std::make_unique<InstalledProgram>(x, scenario);
            ASSERT_TRUE(program->Start());
            auto engine = EngineGame::Make(0, 1);
            ASSERT_TRUE(Shows(*engine, "dealt"));
            ChooseWindowSize(0, size);
            ASSERT_TRUE(program->WaitForWindowSize(size));
            ExpectOnScreen(x, QStringLiteral("size-chosen"));
            ASSERT_TRUE(program->Quit());

            ASSERT_TRUE(program->Start());
            ASSERT_EQ(program->WindowSize(), size) << "the stored size opens";
            ExpectOnScreen(x, QStringLiteral("restarted"));
            ASSERT_TRUE(program->Quit());
            program.reset();
        }
    }
}

} // namespace
