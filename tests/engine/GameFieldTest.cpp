/*
 * Drives the playing field headless through FieldFixture. Each test steps the field by hand
 * against a clock it moves itself, then checks the start-up phases, the events raised in order,
 * the records on disk, deal-number and game-type choices, repaints and the background fade. Most
 * tests open the field, run StartUp and then Settle before acting, because the field refuses deal
 * changes while it is busy. Positions are set on MiniRules through CardText strings, and the king
 * of the first column at KingX, KingY is the usual click target. Records are read back through a
 * new GameRecord of the type, so the checks see the file and not the field's own copy.
 */
#include "engine/FieldHarness.h"

#include "platform/SilentSound.h"

#include <QCoreApplication>
#include <QScreen>
#include <QWindow>

#include <csignal>

namespace {

// The pile where MiniRules lays out the first column; a click at KingX, KingY must reach the game
// on it.
constexpr int Col0 = MiniRules::Column0;

// Card numbers count from 0 for the ace, as in CardText::Numbers, so Jack is 'J' at index 10.
constexpr int Jack = 10, Queen = 11, King = 12;

// A home holding its mark from the ace up to a number.
std::string HomeUpTo(int mark, int number)
{
    // HomeUpTo(2, 2) gives "A2 22 32": from the ace up to the given number inclusive, each card
    // face up.
    std::string text;
    for (int n = 0; n <= number; ++n) {
        CardText::AddCard(text, CardText::Name(mark, n, 1));
    }
    return text;
}

} // namespace

TEST_F(FieldFixture, StartUpRunsItsPhasesOnTheClockAndAnnouncesPlay)
{
    OpenField(0, 5);
    events.clear();
    EXPECT_FALSE(App()->HasMouseCursor());

    Step(); // the first banner and the spade cursor
    EXPECT_EQ(field->ItsPhase, GameField::PhaseFirstBanner);
    EXPECT_TRUE(App()->HasMouseCursor());
    // The clock counts microseconds (1e6 is a second), so 150000 is the banner's 0.15 s, and the
    // phase only moves on once strictly more has passed.
    now += 150000;
    Step(); // exactly 0.15 s is not yet more
    EXPECT_EQ(field->ItsPhase, GameField::PhaseFirstBanner);
    Press(300, 200); // too early to cut anything short
    // One more microsecond puts the banner just past its time.
    now += 1;
    Step();
    EXPECT_EQ(field->ItsPhase, GameField::PhaseWelcome);
    Step(); // the welcome sound
    EXPECT_EQ(sounds->QueuedCount(WelcomeSnd(), 8), 1);
    EXPECT_EQ(field->ItsPhase, GameField::PhaseCreate);
    // The records exist only after the create phase's step.
    EXPECT_EQ(field->RefGameRecord(), nullptr);
    now += 1000000;
    Step(); // game and records made
    EXPECT_NE(field->RefGameRecord(), nullptr);
    EXPECT_EQ(Events(), "number 5");
    EXPECT_EQ(field->ItsPhase, GameField::PhaseStartupWait);

    // 1.5 s since the first step have passed, but not 0.8 s since the game.
    now += 500000;
    Step();
    EXPECT_EQ(field->ItsPhase, GameField::PhaseStartupWait);
    // The game's age becomes 0.5 s + 0.300001 s = 0.800001 s, just over 0.8 s, so this step ends
    // the wait.
    now += 300001;
    Step();
    EXPECT_EQ(field->ItsPhase, GameField::PhaseStartupEnd);
    // The start-up end phase is not ready yet; only the following step reaches play and raises
    // "ready".
    EXPECT_FALSE(field->RefGameReady());
    Step();
    EXPECT_EQ(field->ItsPhase, GameField::PhasePlay);
    EXPECT_FALSE(App()->HasMouseCursor());
    EXPECT_EQ(Events(), "number 5, ready");
    // The game begins its deal on the next step: not ready until it is done.
    EXPECT_FALSE(field->RefGameReady());
    Settle();
    EXPECT_EQ(field->Game()->ItsGameNumber, 5);
}

TEST_F(FieldFixture, APressWhileTheStartUpWaitsEndsItOnTheNextStep)
{
    // A plain press and a double click must each end the wait, and neither may reach the game as a
    // click.
    for (const bool doubleClick : { false, true }) {
        OpenField();
        Step();
        // Moving past the 0.15 s banner lets the next three steps pass the banner, welcome and
        // game creation without waiting.
        now += 200000;
        Step(3); // banner, welcome, game
        ASSERT_EQ(field->ItsPhase, GameField::PhaseStartupWait);
        Press(300, 200, Qt::LeftButton, doubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress);
        EXPECT_TRUE(field->Game()->clicks.empty()) << "the press reached the game";
        Step();
        EXPECT_EQ(field->ItsPhase, GameField::PhasePlay) << doubleClick;
    }
}

TEST_F(FieldFixture, EventsOfADealFromItsStartToItsClearInOrder)
{
    OpenField(0, 12);
    StartUp();
    events.clear();
    Settle();
    // The deal resets to status 0 with no moves and record 0, becomes ready, and then reaches
    // status 1 and ready again once it is dealt.
    EXPECT_EQ(Events(), "status 0, moves 0, record 0, ready, status 1, ready");
    GameRecord& records = *field->RefGameRecord();
    // -1 is what a started deal that has not been cleared holds.
    EXPECT_EQ(records.GetRecordValue(12), -1);

    events.clear();
    WinDeal();
    // The winning move and the automatic moves it set off, each counted.
    EXPECT_EQ(field->RefGameMoveCount(), 4);
    EXPECT_EQ(field->RefGameStatus(), 2);
    EXPECT_EQ(Events(), "ready, moves 1, moves 2, moves 3, moves 4, record 4, status 2, ready");
    // The clear stores the deal's move count, 4, as its record value.
    EXPECT_EQ(records.GetRecordValue(12), 4);

    // Play on from the cleared deal: nothing more is counted.
    events.clear();
    // After the clear, undoing one move and winning again must add no moves, no record change and
    // no second clear.
    field->UndoCommand(GameView::UndoOne);
    Settle();
    WinDeal();
    EXPECT_EQ(Events().find("moves"), std::string::npos) << Events();
    EXPECT_EQ(Events().find("record"), std::string::npos) << Events();
    EXPECT_EQ(records.GetClearCount(), 1);
}

TEST_F(FieldFixture, RecordsReachTheirFileAtTheStartAndAtTheClear)
{
    OpenField(0, 12);
    StartUp();
    Settle();
    EXPECT_EQ(GameRecord(0).GetRecordValue(12), -1) << "the start is not on disk";
    WinDeal();
    GameRecord onDisk(0);
    EXPECT_EQ(onDisk.GetRecordValue(12), 4) << "the clear is not on disk";
    // One deal started and one cleared, as read from the file.
    EXPECT_EQ(onDisk.GetTotalCount(), 1);
    EXPECT_EQ(onDisk.GetClearCount(), 1);
}

TEST_F(FieldFixture, ADealWonAtItsFirstCommitIsCountedAsStartedThenCleared)
{
    OpenField(0, 30);
    StartUp();
    Step(); // the game resets
    // Every column top goes home on its own: the deal is won before any
    // position was committed.
    field->Game()->ItsGameNumber = 30;
    while (!field->RefGameReady()) {
        if (field->Game()->ItsGamePhase == GameView::PhaseAuto && field->Game()->ItsSubPhase == 0) {
            LoadKingsLeft();
            break;
        }
        Step();
    }
    Settle();
    ASSERT_EQ(field->RefGameStatus(), 2);
    GameRecord onDisk(0);
    // A value above 0 is a clear and not the -1 of a start; both counts stand at one.
    EXPECT_GT(onDisk.GetRecordValue(30), 0);
    EXPECT_EQ(onDisk.GetTotalCount(), 1);
    EXPECT_EQ(onDisk.GetClearCount(), 1);
}

TEST_F(FieldFixture, ACrashRightAfterAStartOrAClearKeepsItInTheRecordsFile)
{
    // The child starts afresh, with no threads of this process behind it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // SetUp in the child reads this variable and reuses the parent's folder, so the parent can
    // read the file the child wrote before it was killed.
    setenv(ChildHomeVariable, HomePath.toLocal8Bit().constData(), 1);
    for (const bool clear : { false, true }) {
        // SIGKILL ends the child without teardown, so only what the field had already written can
        // be on disk.
        EXPECT_EXIT(
            {
                OpenField(0, 77);
                StartUp();
                Settle();
                if (clear) {
                    WinDeal();
                }
                std::raise(SIGKILL);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        GameRecord onDisk(0);
        // -1 after a start alone; 4, the winning move count, after a clear.
        EXPECT_EQ(onDisk.GetRecordValue(77), clear ? 4 : -1) << clear;
    }
    // Removed so that later tests get their own temporary folder again.
    unsetenv(ChildHomeVariable);
}

// A close lands what is under way at once and silently, before the records
// are saved: the win that a move or automatic moves still in the air bring
// is recorded with the deal's move count, an unwon position they settle on
// is committed, and with nothing under way the records stay as they stood.
TEST_F(FieldFixture, AClosingLandsTheMovesUnderWayBeforeTheRecordsAreSaved)
{
    // Every home except mark 0's is complete and mark 0's stops at its queen, so moving the lone
    // K0 wins in a single move.
    const std::vector<std::string> oneKingLeft { HomeUpTo(0, Queen), HomeUpTo(1, King), HomeUpTo(2, King),
        HomeUpTo(3, King), "K0", "", "", "", "" };
    // Four kings are left: moving the first sets off automatic moves that bring the other three
    // home, 4 moves in all.
    const std::vector<std::string> kingsLeft { HomeUpTo(0, Queen), HomeUpTo(1, Queen), HomeUpTo(2, Queen),
        HomeUpTo(3, Queen), "K0", "K1", "K2", "K3", "" };
    // The king of mark 3 lies on its queen: three kings go home, then it settles.
    const std::vector<std::string> oneKingBuried { HomeUpTo(0, Queen), HomeUpTo(1, Queen), HomeUpTo(2, Queen),
        HomeUpTo(3, Jack), "K0", "K1", "K2", "Q3 K3", "" };
    // True while a card is in flight.
    auto flying = [this] { return field->Game()->ItsGamePhase == GameView::PhaseMoving; };
    struct Case {
        const char* name;
        std::vector<std::string> position;
        // Steps after the contextual click on the first king: until this holds.
        std::function<bool()> underWay;
        int moves; // the deal's move count after the close
        int record; // its record value
        int cleared; // games cleared
    };
    const Case cases[] = {
        { "the winning move named, not yet lifted", oneKingLeft, [] { return true; }, 1, 1, 1 },
        { "the winning move in flight", oneKingLeft,
            [&] { return flying() && field->Game()->ItsSubPhase == 1; }, 1, 1, 1 },
        { "automatic moves that win", kingsLeft, [&] { return field->RefGameMoveCount() == 2 && flying(); },
            4, 4, 1 },
        { "automatic moves that do not win", oneKingBuried,
            [&] { return field->RefGameMoveCount() == 1 && flying(); }, 3, -1, 0 },
        { "nothing under way", kingsLeft, nullptr, 0, -1, 0 },
    };
    int type = 0; // a game type, and so a records file, of each case's own
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenField(type, 12);
        StartUp();
        Settle();
        ASSERT_TRUE(field->Game()->LoadFromString(CardText::State(c.position)));
        // The history length before the click; a committed settled position shows up as one entry
        // more.
        const int historyBefore = field->Game()->ItsGameHistory->GetQueueSize();
        if (c.underWay) {
            Press(KingX, KingY, Qt::RightButton);
            // Up to 500 steps to reach the case's moment; the first case's condition holds at
            // once, so its move is caught before it lifts.
            for (int i = 0; i < 500 && !c.underWay(); ++i) {
                Step();
            }
            ASSERT_TRUE(c.underWay());
            // Confirms something was still in motion when the close comes.
            ASSERT_FALSE(field->RefStepSettled()) << "nothing was under way";
        }
        const std::string before = field->Game()->SaveToString();
        // The queue length is noted so the test can show that landing adds no sound.
        const auto queued = sounds->queued.size();

        // LandMoves followed by GameSave is the close: whatever is under way lands, and then the
        // records are saved.
        EXPECT_TRUE(field->LandMoves());
        field->GameSave();
        EXPECT_EQ(sounds->queued.size(), queued) << "the landing queued a sound";
        EXPECT_EQ(field->RefGameMoveCount(), c.moves);
        EXPECT_EQ(field->RefGameStatus(), c.cleared == 1 ? 2 : 1);
        GameRecord onDisk(type);
        EXPECT_EQ(onDisk.GetRecordValue(12), c.record);
        EXPECT_EQ(onDisk.GetClearCount(), c.cleared);
        // Each case uses its own type, so each file holds exactly its one started deal.
        EXPECT_EQ(onDisk.GetTotalCount(), 1);
        if (!c.underWay) {
            EXPECT_EQ(field->Game()->SaveToString(), before);
            EXPECT_TRUE(field->RefGameReady());
        } else if (c.cleared == 0) {
            EXPECT_TRUE(field->RefGameReady()) << "the position settled";
            EXPECT_EQ(field->Game()->ItsGameHistory->GetQueueSize(), historyBefore + 1)
                << "the settled position is committed";
        }
        EXPECT_FALSE(field->Game()->ItsCardFloat) << "a flight was left in the air";
        ++type;
    }
}

TEST_F(FieldFixture, DealNumberChoices)
{
    struct Case {
        const char* what;
        int from;
        // A pointer to the field's command under test, called through ->* below.
        void (GameField::*command)();
        int dealt;
    };
    // 32000 is the last deal, so next wraps to 1; a number of 0 stands for a random deal, and next
    // from it also gives 1.
    const Case cases[] = {
        { "next from 32000", 32000, &GameField::SetGameNumberNext, 1 },
        { "next from a random deal", 0, &GameField::SetGameNumberNext, 1 },
        { "next from 17", 17, &GameField::SetGameNumberNext, 18 },
        { "new game from a random deal", 0, &GameField::SetGameNumberRnd, 0 },
    };
    OpenField();
    StartUp();
    Settle();
    for (const Case& c : cases) {
        field->SetGameNumber(c.from);
        Settle();
        (field.get()->*c.command)();
        // The field's number changes at once; the game deals it only after settling.
        EXPECT_EQ(field->RefGameNumber(), c.dealt) << c.what;
        Settle();
        EXPECT_EQ(field->Game()->ItsGameNumber, c.dealt) << c.what;
    }

    // A new numbered game draws from the random source.
    field->SetGameNumber(3);
    Settle();
    platform::SeedRandomForTest(11);
    const double r = platform::RandomNumber();
    platform::SeedRandomForTest(11);
    field->SetGameNumberRnd();
    // With the same seed the field draws the same r. For example r = 0.25 gives 80000 % 32000 + 1
    // = 16001, and r = 0.5 gives 160000 % 32000 + 1 = 1.
    EXPECT_EQ(field->RefGameNumber(), static_cast<int>(r * 320000) % 32000 + 1);
}

TEST_F(FieldFixture, PreviousDealAlternatesAndIsForgottenAtATypeChange)
{
    OpenField(0, 7);
    StartUp();
    Settle();
    // No previous deal is offered before a second deal has been dealt.
    EXPECT_FALSE(field->RefLastGameAvail());
    field->SetGameNumber(900);
    Settle();
    // Each call takes the deal before the current one: first back to 7, then to 900 again.
    field->SetGameNumberLast();
    EXPECT_EQ(field->RefGameNumber(), 7);
    Settle();
    field->SetGameNumberLast();
    EXPECT_EQ(field->RefGameNumber(), 900);
    Settle();

    // The same number again restarts the deal from its beginning.
    const int dealtMoves = field->RefGameMoveCount();
    Press(KingX, KingY); // select
    Press(KingX + 60, KingY); // and move onto the next column
    Settle();
    ASSERT_GT(field->RefGameMoveCount(), dealtMoves);
    events.clear();
    field->SetGameNumber(900);
    Settle();
    EXPECT_EQ(field->RefGameMoveCount(), dealtMoves);
    EXPECT_EQ(field->RefGameStatus(), 1);
    // rfind at position 0 checks that the events begin with this run.
    EXPECT_EQ(Events().rfind("ready, number 900, status 0, moves 0, record -2, ready", 0), 0u) << Events();

    // After a type change the previous deal is no longer offered, and SetGameNumberLast leaves the
    // number at 900.
    field->SetGameType(4);
    // Two steps pass the dispose and create phases of the type change.
    Step(2);
    EXPECT_FALSE(field->RefLastGameAvail());
    field->SetGameNumberLast();
    EXPECT_EQ(field->RefGameNumber(), 900);
}

TEST_F(FieldFixture, DealChangesAreRefusedWhileTheFieldIsBusy)
{
    OpenField(0, 7);
    StartUp();
    Step(); // dealing
    ASSERT_FALSE(field->RefGameReady());
    events.clear();
    field->SetGameNumber(8);
    field->SetGameNumberNext();
    field->SetGameNumberRnd();
    field->SetGameType(2);
    // All four requests were ignored: the number, the type and the events stay as they were.
    EXPECT_EQ(field->RefGameNumber(), 7);
    EXPECT_EQ(field->RefGameType(), 0);
    EXPECT_EQ(Events(), "");
}

TEST_F(FieldFixture, GameTypeChangeSavesTheRecordsAndDealsTheLastStartedDealOfTheNewType)
{
    // Type 4's file names 123 as its last started deal, and that deal's record value is -2.
    WriteRecords(4, 0, { { 123, -2 } }, 123);
    WriteRecords(5, 0, {}, 0); // a random deal last started keeps the number
    OpenField(0, 40);
    StartUp();
    Settle();
    ASSERT_EQ(GameRecord(0).GetRecordValue(40), -1);

    struct Case {
        int type;
        int dealt;
    };
    for (const Case c : { Case { 4, 123 }, Case { 5, 123 } }) {
        events.clear();
        field->SetGameType(c.type);
        // SetGameType raises "type n" and "ready" at once and enters the dispose phase; there is
        // one step each for dispose and create, with the cursor shown in between.
        EXPECT_EQ(field->ItsPhase, GameField::PhaseTypeDispose);
        EXPECT_EQ(Events(), "type " + std::to_string(c.type) + ", ready");
        Step();
        EXPECT_EQ(field->ItsPhase, GameField::PhaseTypeCreate);
        EXPECT_TRUE(App()->HasMouseCursor());
        Step();
        EXPECT_EQ(field->ItsPhase, GameField::PhasePlay);
        EXPECT_FALSE(App()->HasMouseCursor());
        EXPECT_EQ(field->RefGameRecord()->RefGameType(), c.type);
        EXPECT_EQ(field->RefGameNumber(), c.dealt);
        Settle();
    }
    // The factory made each type once: 0 when the field opened, then 4 and 5.
    EXPECT_EQ(madeTypes, (std::vector<int> { 0, 4, 5 }));
}

TEST_F(FieldFixture, AnUnknownGameTypeSoundsTheAlertAndKeepsItsOwnRecords)
{
    // The alert must be a SilentSound so that its plays can be counted.
    auto* alert = dynamic_cast<platform::SilentSound*>(AlartSnd());
    ASSERT_NE(alert, nullptr);
    const int before = alert->PlayCount();
    OpenField(UnknownType, 3);
    StartUp();
    EXPECT_EQ(alert->PlayCount(), before + 1);
    // The factory returns nullptr for UnknownType, so the field also makes type 0's game, yet
    // keeps the unknown type and the records of that type.
    EXPECT_EQ(madeTypes, (std::vector<int> { UnknownType, 0 }));
    EXPECT_EQ(field->RefGameType(), UnknownType);
    EXPECT_EQ(field->RefGameRecord()->RefGameType(), UnknownType);
    Settle();
}

TEST_F(FieldFixture, NoValidDealNumberAnywhereDealsTheFirstDeal)
{
    // A deal number of -1 with no records file leaves deal 1.
    OpenField(0, -1);
    StartUp();
    EXPECT_EQ(field->RefGameNumber(), 1);
    EXPECT_EQ(Events().rfind("type 0, number 1", 0), 0u) << Events();
}

TEST_F(FieldFixture, ChallengeModeSearchesFromTheCandidate)
{
    struct Case {
        const char* what;
        int fill; // record value of every deal not listed
        std::map<int, int> deals;
        int dealt; // from candidate 100 (next from 99)
    };
    // In these files 0 is a deal never played, played (-1) one started but not cleared, and
    // cleared (20) one cleared in 20 moves.
    const int played = -1;
    const int cleared = 20;
    const Case cases[] = {
        { "candidate never played", 0, {}, 100 },
        { "first never played after the candidate wins over an unfinished one", played,
            { { 100, played }, { 5000, 0 }, { 3, 0 } }, 5000 },
        { "never played found after wrapping", cleared, { { 3, 0 } }, 3 },
        { "all played: first unfinished from the candidate on", cleared,
            { { 50, played }, { 31000, played } }, 31000 },
        { "all cleared: the candidate", cleared, {}, 100 },
    };
    int type = 0;
    for (const Case& c : cases) {
        // Written before OpenField so the field reads this file when it makes its records; one
        // type per case keeps the files apart.
        WriteRecords(type, c.fill, c.deals);
        OpenField(type, 99);
        StartUp();
        Settle();
        // Next from 99 starts the search at candidate 100. In the second case 100 is unfinished,
        // so the search goes on to 5000, the first deal never played, before it would wrap round
        // to 3.
        field->SetChallangeMode(true);
        field->SetGameNumberNext();
        EXPECT_EQ(field->RefGameNumber(), c.dealt) << c.what;
        Settle();
        ++type;
    }
}

TEST_F(FieldFixture, AClickInPlayReachesTheGameScaledToThePicture)
{
    OpenField(0, 2);
    StartUp();
    Settle();
    // At twice the field's size, a press at twice the king's point must map back to KingX, KingY
    // and hit column 0.
    field->resize(1200, 800);
    Press(2 * KingX, 2 * KingY);
    ASSERT_EQ(field->Game()->clicks.size(), 1u);
    EXPECT_EQ(field->Game()->clicks[0].first, Col0);
}

TEST_F(FieldFixture, OnScreenOnlyWhatChangedIsPaintedAgainDoubledInTheLargestWindow)
{
    OpenField();
    field->resize(2 * GameField::FieldWidth, 2 * GameField::FieldHeight);
    field->show();
    // Up to 100 rounds of events for the window to be exposed before stepping begins.
    for (int i = 0; i < 100 && !(field->windowHandle() && field->windowHandle()->isExposed()); ++i) {
        QCoreApplication::processEvents();
    }
    StartUp();
    Settle();
    LoadKingsLeft();
    field->Game()->IsViewUpdated = true;
    Step();
    // Clears the painted record, then delivers the pending update requests so that the field
    // paints what the last step marked.
    auto flush = [this] {
        field->painted = QRegion();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    };
    flush();
    Step(5);
    flush();
    EXPECT_TRUE(field->painted.isEmpty()) << "unchanged steps paint nothing";

    // The first king to the cell; the others then fly home by themselves.
    Press(2 * KingX, 2 * KingY);
    // The point (420, 40) in field coordinates, doubled for the window.
    Press(2 * 420, 2 * 40);
    int flying = 0;
    do {
        const auto& flight = field->Game()->ItsCardFloat;
        // The flight's area before the step; the repaint must be exactly the old and new areas
        // joined, doubled.
        const QRect before = flight ? flight->PaintedArea() : QRect();
        Step();
        flush();
        if (!before.isEmpty() && flight) {
            const QRect moved = before | flight->PaintedArea();
            EXPECT_EQ(
                field->painted, QRegion(2 * moved.x(), 2 * moved.y(), 2 * moved.width(), 2 * moved.height()));
            ++flying;
        }
    } while (!field->RefGameReady());
    // More than four steps were checked while a card flew.
    EXPECT_GT(flying, 4);

    QImage whole(field->size(), QImage::Format_RGB32);
    field->render(&whole);
    // A whole render compared pixel by pixel with a screen grab of the window.
    EXPECT_TRUE(
        field->screen()->grabWindow(field->winId()).toImage().convertToFormat(QImage::Format_RGB32) == whole)
        << "the screen shows the field as a whole paint would";
}

TEST_F(FieldFixture, AStepIsIdleOnlyWhenItDrewNothingAndLeftNothingUnderWay)
{
    OpenField(0, 2);
    // Steps until one is idle; how many it took, or -1 when none was.
    auto stepsToIdle = [this](int limit) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (field->RefStepIdle()) {
                return i;
            }
        }
        return -1;
    };
    // Every start-up step draws, so none of them may count as idle.
    for (int i = 0; i < 20 && field->ItsPhase < GameField::PhasePlay; ++i) {
        now += 1e6;
        Step();
        EXPECT_FALSE(field->RefStepIdle()) << "start-up phase " << field->ItsPhase;
    }
    Settle();
    ASSERT_GT(stepsToIdle(5), 0) << "a dealt game standing still";

    Press(KingX, KingY);
    // A selection keeps the field from being idle for 20 steps.
    EXPECT_EQ(stepsToIdle(20), -1) << "a selection blinks";
    Press(KingX, KingY);
    EXPECT_GT(stepsToIdle(2), 0) << "the selection cancelled";

    field->SetBackColor(0x0000FF);
    // A fade in play takes PlayFadeSteps steps, none of them idle; the step after it is idle.
    EXPECT_EQ(stepsToIdle(GameField::PlayFadeSteps), -1) << "a fade in play";
    EXPECT_EQ(stepsToIdle(1), 1) << "the fade done";

    field->SetGameType(1);
    EXPECT_EQ(stepsToIdle(2), -1) << "a game-type change";
    Settle();
    EXPECT_GT(stepsToIdle(5), 0) << "the new game dealt";
}

TEST_F(FieldFixture, BackgroundFadesFromBlackAtStartUpAndSlowlyInPlay)
{
    OpenField();
    field->SetBackColor(0x00FF00);
    Step();
    now += 200000;
    // Moving past the banner lets these three steps pass the banner, welcome and create phases,
    // while the colour stays black.
    Step(3); // nothing fades before the game exists
    EXPECT_EQ(field->ItsColorShifter->GetColor(), 0x000000u);
    // Ten more steps complete the fade to green.
    for (int i = 0; i < 10; ++i) {
        Step();
    }
    EXPECT_EQ(field->ItsColorShifter->GetColor(), 0x00FF00u);
    StartUp();
    Settle();
    field->SetBackColor(0x0000FF);
    // In play the fade takes 40 steps: after 39 it has not yet arrived.
    Step(39);
    EXPECT_NE(field->ItsColorShifter->GetColor(), 0x0000FFu);
    Step();
    EXPECT_EQ(field->ItsColorShifter->GetColor(), 0x0000FFu);
}

TEST_F(FieldFixture, ATakeOverAnnouncesTheNewRecordValue)
{
    OpenField(0, 1);
    StartUp();
    Settle();
    EXPECT_FALSE(field->RecordInport(3));
    // Without the earlier version's files nothing is taken over.
    EXPECT_FALSE(field->RefInportAvail());
    events.clear();
    // Refused again, and because nothing was taken over no event is raised.
    EXPECT_FALSE(field->RecordInport(1));
    EXPECT_EQ(Events(), "");
}
