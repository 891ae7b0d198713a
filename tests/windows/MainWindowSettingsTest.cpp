/*
 * Tests how the main window takes its settings, its place on the screen and its closing. Each case
 * table restarts the program through the fixture's TearDown and SetUp and runs it through a
 * settings file, a work area or a file fault set up for that case. Launch stops at the end of the
 * open step; Start or BeatUntilReady then drives the field with clock beats until it is ready in
 * play. Checks read the settings both in memory and in the file, and the window's geometry against
 * the work area's.
 */
#include "windows/MainWindowRun.h"

#include "windows/HelpWindow.h"

#include "engine/GameFactory.h"
#include "engine/GameHarness.h"
#include "engine/MiniRules.h"
#include "platform/Files.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <csignal>

namespace {

TEST_F(MainWindowRun, StoredSettingsAreCompletedCheckedAndApplied)
{
    // The positions that the expected strings show: index 1 is the size, 2 to 7 the colour, 8 the
    // speed, 9 challenge, 10 the card type, 20 and 21 the game type, and 22 to 26 the deal number.
    struct Case {
        const char* what;
        QByteArray stored; // null: no settings file
        QByteArray settings; // after the open step
        int size;
        QRgb colour;
        int speed;
        bool challenge;
        int cardType;
        int gameType;
        int dealNumber;
    };
    // In the third case, "A1FF0800211abcdefghi0632000xyz" reads as size 1, colour FF0800, speed 2,
    // challenge and card type 1, type 06 and deal 32000, and the extra "xyz" is kept.
    const Case cases[] = {
        { "first start", QByteArray(), "10006600100*********0000001", 0, 0x006600, 1, false, 0, 0, 1 },
        { "two bytes completed from the default's tail", "B2", "B2006600100*********0000001", 2, 0x006600, 1,
            false, 0, 0, 1 },
        { "a longer string keeps its tail", "A1FF0800211abcdefghi0632000xyz",
            "A1FF0800211abcdefghi0632000xyz", 1, 0xFF0800, 2, true, 1, 6, 32000 },
        { "any byte but 0 turns challenge mode on", "100066001*0*********0500007",
            "100066001*0*********0500007", 0, 0x006600, 1, true, 0, 5, 7 },
        { "the random deal", "10006600100*********0400000", "10006600100*********0400000", 0, 0x006600, 1,
            false, 0, 4, 0 },
        { "a size, design and deal beyond their ranges", "18006600109*********0240000",
            "18006600109*********0200001", 0, 0x006600, 1, false, 0, 2, 1 },
        { "an unknown game type keeps its number", "10006600100*********0900012",
            "10006600100*********0900012", 0, 0x006600, 1, false, 0, 9, 12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts a fresh program; the settings file is removed first, so a null stored
        // value really means no file, because Launch writes none then.
        TearDown();
        QFile::remove(SettingsPath());
        SetUp();
        // Launch alone is enough here: what is read is fixed by the end of the open step, before
        // any beat.
        Launch(c.stored);
        // For the out-of-range case the size 8 and card type 9 stay as stored while only the deal,
        // 40000, is rewritten to 00001; the shown size and design fall back to 0.
        EXPECT_EQ(Settings(), c.settings);
        EXPECT_EQ(main->RefDisplaySize(), c.size);
        EXPECT_EQ(field->RefBackColor(), c.colour);
        EXPECT_EQ(field->RefAnimationSpeed(), c.speed);
        EXPECT_EQ(field->RefChallangeMode(), c.challenge);
        EXPECT_EQ(field->RefCardType(), c.cardType);
        EXPECT_EQ(field->RefGameType(), c.gameType);
        EXPECT_EQ(field->RefGameNumber(), c.dealNumber);
        // The number came after the type, which clears the strip's number.
        EXPECT_EQ(strip->RefGameType(), c.gameType);
        EXPECT_EQ(strip->RefGameNumber(), c.dealNumber);
    }
}

TEST_F(MainWindowRun, AnnouncementsReachTheStripAndTheSettingsFileSoon)
{
    // Ready means the strip is enabled and shows the first deal's number of moves.
    Launch();
    BeatUntilReady();
    EXPECT_EQ(strip->RefPhase(), GamePanel::PhaseEnabled);
    EXPECT_EQ(strip->RefGameStatus(), 1);
    // The strip's value is still 0 because it was announced before the deal was counted in the
    // records.
    EXPECT_EQ(strip->RefGameRecordValue(), 0) << "the value from before the deal was counted";
    EXPECT_EQ(strip->RefMoveCount(), field->RefGameMoveCount());

    field->SetGameNumber(777);
    EXPECT_EQ(strip->RefGameNumber(), 777);
    // The memory copy changes at once, while the file is written only later, which is why
    // SettingsReachTheFile lets the event loop run.
    EXPECT_EQ(Settings().mid(22, 5), "00777");
    EXPECT_TRUE(SettingsReachTheFile());
    EXPECT_EQ(strip->RefPhase(), GamePanel::PhaseDisabled) << "not ready while the new deal is dealt";
    BeatUntilReady();

    // A new game type clears the strip's deal number to -1 until the deal is ready; the deal
    // number 777 is then kept and shown again.
    field->SetGameType(5);
    EXPECT_EQ(strip->RefGameType(), 5);
    EXPECT_EQ(strip->RefGameNumber(), -1);
    EXPECT_EQ(Settings().mid(20, 2), "05");
    BeatUntilReady();
    EXPECT_EQ(strip->RefGameNumber(), 777);
    EXPECT_TRUE(SettingsReachTheFile());
}

TEST_F(MainWindowRun, WindowSizesKeepTheCentreAndRebuildTheStrip)
{
    Launch();
    ASSERT_TRUE(PlacementSettles());
    struct Case {
        int size;
        int dx; // move of the left edge
    };
    // Starting from size 0, the moves are -300, 225, 0 and 75: half of each width change of 150
    // per size step, with 4 to 1 being (1200 - 750) / 2 = 225. Their sum is 0, so the window ends
    // where it began.
    const int left = main->x();
    int expectedLeft = left;
    for (const Case c : { Case { 4, -300 }, Case { 1, 225 }, Case { 1, 0 }, Case { 0, 75 } }) {
        SCOPED_TRACE(c.size);
        const int top = main->y();
        main->ChangeWindowSize(c.size, true);
        expectedLeft += c.dx;
        // Field width and height by size: size 4 gives 1200 x 800, with the 30-pixel strip below
        // it, so the central widget is 1200 x 830.
        const int w = 600 + 150 * c.size;
        const int f = 400 + 100 * c.size;
        EXPECT_EQ(main->x(), expectedLeft);
        EXPECT_EQ(main->y(), std::min(top, main->WorkArea().bottom() + 1 - main->frameGeometry().height()))
            << "the window grows and shrinks at the bottom, above the work area's lower edge";
        EXPECT_EQ(main->centralWidget()->size(), QSize(w, f + 30));
        EXPECT_EQ(field->geometry(), QRect(0, 0, w, f));
        EXPECT_EQ(strip->geometry(), QRect(0, f, w, 30));
        EXPECT_TRUE(strip->RefOffscreenAvail());
        // At every size the field's rightmost pixel maps back to 599, so play keeps the
        // coordinates of a 600-wide field.
        EXPECT_EQ(field->ScaledPosX(w - 1), 599);
        EXPECT_TRUE(main->isVisible());
        ExpectKeptOnScreen();
    }
    EXPECT_EQ(main->x(), left);

    // Put by the player in the lower right corner, a growing window comes
    // back into the work area.
    const QRect room = main->WorkArea();
    // The move sets the window near the lower right corner; growing it to size 1 must bring it
    // back into the work area.
    main->move(room.right() - 100, room.bottom() - 100);
    main->ChangeWindowSize(1, true);
    ExpectKeptOnScreen();
}

// The smallest window opens centred on the work area, frame and all; a
// larger stored size then grows downward, kept whole in the work area. A
// stored size that the work area cannot hold opens as the largest that it
// can, and the setting stays for a larger screen.
TEST_F(MainWindowRun, StoredSizeOpensAsTheLargestThatFitsTheWorkArea)
{
    struct Case {
        const char* what;
        QRect work;
        int stored;
        int shown;
    };
    const Case cases[] = {
        { "a desktop screen", DesktopWorkArea, 4, 4 },
        { "1024 x 768 with a panel: too wide from size 3", { 0, 0, 1024, 738 }, 4, 2 },
        { "a low screen with two panels: too tall at size 3", { 0, 30, 1366, 700 }, 3, 2 },
        { "a size that fits opens as stored", { 0, 30, 1366, 700 }, 1, 1 },
        { "a screen smaller than any size", { 20, 10, 560, 400 }, 2, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        QFile::remove(SettingsPath());
        SetUp();
        // The work area is set before Launch, so the first placement already sees it.
        platform::Window::SetWorkAreaForTest(c.work);
        QByteArray stored = "10006600100*********0000001";
        // Only the size byte is changed in the default settings.
        stored[1] = char('0' + c.stored);
        Launch(stored);
        ASSERT_TRUE(PlacementSettles());
        EXPECT_EQ(main->RefDisplaySize(), c.shown);
        EXPECT_EQ(Settings()[1], stored[1]) << "the stored size stays";
        const QRect frame = main->frameGeometry();
        // Size 0 is never shrunk further: when even its frame cannot fit the work area, the window
        // stands at the area's top left instead of being centred. A 560 x 400 area cannot hold
        // size 0's 600 x 430 content.
        if (c.shown > 0 || c.work.contains(frame.translated(c.work.topLeft() - frame.topLeft()))) {
            ExpectKeptOnScreen();
            EXPECT_NEAR(frame.center().x(), c.work.center().x(), 1) << "centred across";
        } else {
            EXPECT_EQ(frame.topLeft(), c.work.topLeft())
                << "the menu bar and the strip's first buttons reachable";
        }
    }
}

// The manager's answer, or the player's move, decides where a window stands
// within the work area: the program moves it only to bring it there.
TEST_F(MainWindowRun, APlaceChosenByTheManagerOrThePlayerStands)
{
    Launch();
    ASSERT_TRUE(PlacementSettles());
    const QRect room = main->WorkArea();
    struct Case {
        const char* what;
        QPoint to;
        QPoint standing;
    };
    const Case cases[] = {
        { "within the work area", room.topLeft() + QPoint(40, 30), room.topLeft() + QPoint(40, 30) },
        { "past the lower edge", QPoint(room.left() + 40, room.bottom() - 50), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Switching between sizes 0 and 1 makes each case a real size change, so a placement
        // starts every time.
        main->ChangeWindowSize(main->RefDisplaySize() == 1 ? 0 : 1, true);
        // The manager answers the size change with a place of its own.
        main->move(c.to);
        ASSERT_TRUE(PlacementSettles());
        // A null point marks a place that the window cannot keep; for that case only staying
        // within the work area is checked.
        if (!c.standing.isNull()) {
            EXPECT_EQ(main->pos(), c.standing);
        }
        ExpectKeptOnScreen();
        // Later the player moves it; nothing moves it back.
        main->move(c.to);
        // The wait lets any pending placement work run; the player's place has to survive it.
        Wait(200);
        EXPECT_EQ(main->pos(), c.to);
    }
}

TEST_F(MainWindowRun, PlayStandsStillWhileAnotherWindowIsInFront)
{
    Launch();
    Beat(2);
    const int phase = field->RefPhase();
    // The help command brings another window in front of the main window.
    App()->_HelpApp_Action();
    ASSERT_NE(App()->FrontWindow(), main);
    Beat(5);
    // Five beats while the help window is in front leave the field's phase as it was.
    EXPECT_EQ(field->RefPhase(), phase);
    HelpWindow::Instance()->Close();
    Beat();
    // One beat after the help window closes is enough for play to go on.
    EXPECT_NE(field->RefPhase(), phase);
}

TEST_F(MainWindowRun, ClosingSavesTheRecordsOnlyOnceTheStartUpIsOver)
{
    // The records file for game type 0.
    const QString records = PrefPath(GameRecord::RecordFileName(0));
    Launch();
    Beat(2);
    // Closed after two beats, still in start-up, so no records file may exist yet.
    main->close();
    EXPECT_FALSE(QFile::exists(records));
    TearDown();
    SetUp();
    Launch();
    BeatUntilReady();
    main->close();
    EXPECT_TRUE(App()->IsClosed());
    // A deal only dealt and never cleared is stored as -1.
    EXPECT_EQ(GameRecord(0).GetRecordValue(1), -1);
    // StoredSettings drops the file's two leading bytes, so this is the default settings string.
    EXPECT_EQ(StoredSettings(), "10006600100*********0000001");
}

// Every orderly way out lands the automatic moves still under way before
// the records are saved: the win they were bringing is counted, silently.
TEST_F(MainWindowRun, EveryWayOutCountsTheWinThatAutomaticMovesWereBringing)
{
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        { "close box", [this] { main->close(); } },
        { "quit command", [] { Single::Menu()->Find("FileQuit")->Action()->trigger(); } },
        { "SIGTERM",
            [] {
                // Raising the signal alone is not enough for the check; events are processed next
                // so that the program can handle it.
                raise(SIGTERM);
                QCoreApplication::processEvents();
            } },
        { "the event loop ending with the session",
            [] {
                // The exit is queued before exec starts, so exec returns at once, as if the
                // session had ended the event loop.
                QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
                QCoreApplication::exec();
            } },
    };
    const std::string kingsLeft = CardText::State({ "A0 20 30 40 50 60 70 80 90 T0 J0 Q0",
        "A1 21 31 41 51 61 71 81 91 T1 J1 Q1", "A2 22 32 42 52 62 72 82 92 T2 J2 Q2",
        "A3 23 33 43 53 63 73 83 93 T3 J3 Q3", "K0", "K1", "K2", "K3", "" });
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The first way runs on the fixture's own start; each later one restarts the program and
        // removes the records file, so a count cannot carry over from the way before.
        if (&way != ways) {
            TearDown();
            SetUp();
            QFile::remove(PrefPath(GameRecord::RecordFileName(0)));
        }
        // The tests' small game, four kings left: once the first has gone
        // home, the automatic moves send the others after it.
        GameProbe<MiniRules>* game = nullptr;
        // The factory hands back the made view and keeps a raw pointer to it, so the test can load
        // a position into the game and send it a move.
        GameFactory::Install([&game](int, platform::Graphics* graphics) -> std::unique_ptr<GameView> {
            auto made = GameView::Create<GameProbe<MiniRules>>(graphics);
            game = made.get();
            return made;
        });
        Start();
        ASSERT_TRUE(game->LoadFromString(kingsLeft));
        // Moves the first king home; the automatic moves that follow then bring a second one.
        game->Request(MiniRules::Column0, 1, MiniRules::Home0);
        for (int i = 0; i < 200 && field->RefGameMoveCount() < 2; ++i) {
            Beat();
        }
        ASSERT_EQ(field->RefGameMoveCount(), 2) << "two kings home, two still to go";
        // Sounds queued before leaving, for comparison: the automatic moves that land while the
        // program closes may not add any.
        const auto queued = sounds->queued.size();
        way.leave();
        EXPECT_TRUE(App()->IsClosed());
        EXPECT_EQ(sounds->queued.size(), queued) << "the landing queued a sound";
        GameRecord onDisk(0);
        EXPECT_EQ(onDisk.GetRecordValue(1), 4) << "deal 1 cleared in its four moves";
        EXPECT_EQ(onDisk.GetClearCount(), 1);
    }
}

TEST_F(MainWindowRun, ANoticeGivenWhileTheProgramStartsShowsOverTheMainWindow)
{
    // One case per file read at start-up: the settings and the game type 0 records.
    const QString files[] = { SettingsFileName(), GameRecord::RecordFileName(0) };
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        TearDown();
        SetUp();
        WriteBytes(PrefPath(name), "00 there, but not to be read");
        // Opening fails only for the file named in this case; the fault is removed after Start so
        // that later reads go through.
        platform::SetFileFaultForTest([name](platform::FileStep step, const QString& path) {
            return step == platform::FileStep::Open && path.endsWith(name);
        });
        Start();
        platform::SetFileFaultForTest({});
        // The notice is looked for among the top-level widgets once posted events have run.
        QCoreApplication::processEvents();
        QMessageBox* shown = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                shown = box;
            }
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->text().contains(name)) << shown->text().toStdString();
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(shown->parentWidget(), main) << "a box of the main window stays above it";
        shown->close();
    }
}

} // namespace
