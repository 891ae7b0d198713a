#include "windows/MainWindowRun.h"

#include "util/PeriodicTimer.h"
#include "windows/GameNumberWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {

// The heartbeat stops once a dealt game stands still, and whatever may set
// the game going again starts it.
class MainWindowHeartbeat : public MainWindowRun {
protected:
    bool Running() const { return main->GameHeltz()->RefStatus() == PeriodicTimer::OnTimer; }

    // The window system's news of the window shown on the screen.
    void LetTheWindowShow()
    {
        QCoreApplication::processEvents();
        ASSERT_TRUE(main->windowHandle() && main->windowHandle()->isExposed());
    }

    // Beats until the heartbeat stops; false when it keeps running.
    bool BeatUntilStill()
    {
        for (int i = 0; i < 20 && Running(); ++i) {
            Beat();
        }
        return !Running();
    }

    void SendToField(QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::NoButton)
    {
        const QPointF at(point);
        QMouseEvent event(type, at, field->mapToGlobal(at), button, button, {});
        QApplication::sendEvent(field, &event);
    }
    void ClickField(QPoint point)
    {
        SendToField(QEvent::MouseButtonPress, point, Qt::LeftButton);
        SendToField(QEvent::MouseButtonRelease, point, Qt::LeftButton);
    }

    // The queen of clubs at the foot of the first column of FreeCell deal 1.
    static constexpr QPoint FirstColumnFoot { 79, 255 };
};

TEST_F(MainWindowHeartbeat, StopsOnlyOnceTheDealtGameStandsStill)
{
    Launch();
    LetTheWindowShow();
    for (int i = 0; i < 2000; ++i) {
        Beat();
        if (field->RefPhase() == GameField::PhasePlay && field->RefGameReady()) {
            break;
        }
        ASSERT_TRUE(Running()) << "start-up, deal and automatic moves go on by themselves (action " << i
                               << ")";
    }
    ASSERT_TRUE(BeatUntilStill());

    // A selection blinks for as long as it stands.
    ClickField(FirstColumnFoot);
    Beat(30);
    EXPECT_TRUE(Running()) << "a selection blinks";
    ClickField({ 590, 390 }); // beside every pile: the selection is cancelled
    EXPECT_TRUE(BeatUntilStill());

    // Behind a dialog the field stands still anyway.
    ClickField(FirstColumnFoot);
    WhileShown(
        GameNumberWindow::Instance(),
        [this] {
            Beat();
            EXPECT_FALSE(Running()) << "the dialog in front";
        },
        true);
}

TEST_F(MainWindowHeartbeat, InputCommandsDialogsAndAnnouncementsStartItAgain)
{
    Start();
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        { "the pointer moving over the field",
            [this] {
                SendToField(QEvent::MouseMove, { 300, 300 });
            } },
        { "a key", [this] { Type(main, Qt::Key_Shift); } },
        { "a menu command",
            [] {
                App()->RefreshMenus();
                Single::Menu()->Find(QStringLiteral("GameMenuAnimate"), 2)->Action()->trigger();
            } },
        { "a deal announced", [this] { field->SetGameNumber(7); } },
        { "a dialog closed",
            [this] {
                WhileShown(GameNumberWindow::Instance(), [this] {
                    Beat();
                    ASSERT_FALSE(Running());
                    GameNumberWindow::Instance()->Close();
                });
            } },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(BeatUntilStill()) << c.what;
        c.act();
        EXPECT_TRUE(Running()) << c.what;
    }
}

TEST_F(MainWindowHeartbeat, AClickAfterAPauseIsAnsweredAsSoonAsItIsHandled)
{
    Start();
    ASSERT_TRUE(BeatUntilStill());
    int actions = 0;
    QObject::connect(main->GameHeltz(), &PeriodicTimer::PeriodicAction, main, [&] { ++actions; });
    now += 10.03e6; // a pause of ten seconds and a bit
    ClickField(FirstColumnFoot);
    QCoreApplication::processEvents(); // no wait: only what is due now
    EXPECT_EQ(actions, 1) << "the action runs once the click is handled, not an interval later";
    EXPECT_TRUE(Running()) << "the selected card blinks";
}

TEST_F(MainWindowHeartbeat, AMinimisedWindowStopsItAndTheBlinkGoesOnWhenShownAgain)
{
    Launch();
    LetTheWindowShow();
    BeatUntilReady();
    ASSERT_TRUE(BeatUntilStill());
    ClickField(FirstColumnFoot);
    Beat(10);
    ASSERT_TRUE(Running()) << "a selection blinks";

    main->showMinimized();
    Beat();
    EXPECT_FALSE(Running()) << "minimised, selection or not";
    main->showNormal();
    EXPECT_TRUE(Running()) << "restored";
    Beat(30);
    EXPECT_TRUE(Running()) << "the selection blinks again";
}

} // namespace
