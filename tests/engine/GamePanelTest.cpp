/*
 * Tests the strip that runs along the game window: each test builds a panel at a chosen width,
 * feeds it game values or mouse events, and compares areas of its offscreen picture against the
 * built resource pictures (background, button groups, message pieces, digit strip). Every index
 * sent through ButtonPushed is collected in `pushed`, in the order sent. SetUp fixes the clock so
 * that a fresh panel shows the welcome message, and TearDown drops that clock and any mouse-button
 * override. The order of calls is open, then offscreen picture, then the values, then GameStep,
 * which paints what the values leave.
 */
#include "engine/GamePanel.h"

#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/MouseButton.h"
#include "platform/Window.h"
#include "support/BuiltResources.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The strip with its inner state opened for the tests.
class TestPanel : public GamePanel {
public:
    using GamePanel::MouseRelease;
    using GamePanel::MouseTrace;
    // The offscreen picture that each step paints; every drawing check reads this and never the
    // screen.
    const platform::Picture& Shown() const { return *OffscreenPicture; }
    int MessageLeft() const { return ItsMessageOffset; }
    // In the window test, 1 while the button cursor shows and 0 otherwise.
    int Cursor() const { return ItsCursorChanger->RefCursorIndex(); }
    // Sets the pressed index directly, so a trace and release can follow a "press" on an index
    // that no button has.
    void HoldPress(int index) { ItsButtonIndex = index; }

    // Steps that marked the strip for redrawing on the screen.
    int presented = 0;

protected:
    // Counts each step the base marks for redrawing; the bool adds as 0 or 1, so one marking step
    // adds exactly 1.
    bool RefreshPicture(bool now) override
    {
        const bool marked = GamePanel::RefreshPicture(now);
        presented += marked;
        return marked;
    }
};

// At each width the 400-pixel message area starts at w / 2 - 200: 100 at 600, 250 at 900, 400 at
// 1200.
constexpr int Widths[] = { 600, 750, 900, 1050, 1200 };
constexpr int MessageY = 10;
// GroupY is the top of both button groups; MessageY is the top of the 11-pixel message row.
constexpr int GroupY = 6;

using PictureSource = platform::Picture* (*)();
// One mask per button of a group, in index order 0..3; its dark pixels mark where that button
// lies.
constexpr PictureSource Masks[] = { ButtonPictM1, ButtonPictM2, ButtonPictM3, ButtonPictM4 };

class GamePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A mid-June date, so a panel still welcoming shows the welcome picture and not the new
        // year one.
        platform::SetDateTimeForTest([] { return QDateTime(QDate(2024, 6, 15), QTime(12, 0)); });
    }
    void TearDown() override
    {
        platform::SetDateTimeForTest({});
        platform::SetMouseButtonDownForTest(std::nullopt);
    }

    // A fresh panel is still welcoming and has every button disabled; it paints nothing until a
    // GameStep.
    std::unique_ptr<TestPanel> MakePanel(int width)
    {
        auto panel = std::make_unique<TestPanel>();
        panel->resize(width, GamePanel::PanelHeight);
        panel->Open();
        panel->CreateOffscreen(8, true);
        QObject::connect(
            panel.get(), &GamePanel::ButtonPushed, [this](int index) { pushed.push_back(index); });
        return panel;
    }

    // A strip that shows a deal: past its welcome, with the values given.
    std::unique_ptr<TestPanel> ShowingDeal(int width, int type, int number, int record, int moves, int status)
    {
        auto panel = MakePanel(width);
        // The first readiness report ends the welcome, so the values below show as a deal and not
        // as the welcome message.
        panel->SetOperationEnable(false, 0);
        panel->SetGameType(type);
        panel->SetGameNumber(number);
        panel->SetGameRecordValue(record);
        panel->SetMoveCount(moves);
        panel->SetGameStatus(status);
        panel->GameStep();
        return panel;
    }

    // Whether the w x 11 message area at x shows the strip's background only.
    static bool Blank(const TestPanel& panel, int x, int w)
    {
        // The background lies shifted on the strip, so strip x reads background x + 600 - w / 2: x
        // + 300 at width 600, x itself at 1200.
        return SameArea(
            panel.Shown(), x, MessageY, *PanelPict(), x + 600 - panel.width() / 2, MessageY, w, 11);
    }

    static bool ShowsPicture(const TestPanel& panel, PictureSource source, int x)
    {
        const platform::Picture& p = *source();
        return SameArea(panel.Shown(), x, MessageY, p, 0, 0, p.Width(), p.Height());
    }

    // Whether the digits are drawn from x on.
    static bool ShowsDigits(const TestPanel& panel, int x, const char* digits)
    {
        const platform::Picture& strip = *MsgDigitPict();
        const int w = strip.Width();
        // The digit strip holds 11 glyphs stacked, each h high; digit d starts at row d * h.
        const int h = strip.Height() / 11;
        for (int i = 0; digits[i]; ++i) {
            // Each digit stands one glyph width right of the previous one, with no gap.
            if (!SameArea(panel.Shown(), x + i * w, MessageY, strip, 0, (digits[i] - '0') * h, w, h)) {
                return false;
            }
        }
        return true;
    }

    static int DigitWidth() { return MsgDigitPict()->Width(); }

    // A point on button i (0..3) of the group whose left edge is at groupX.
    static QPoint ButtonPoint(int groupX, int i)
    {
        // Picks the middle of the dark pixels on the mask's middle row, so the point falls inside
        // the button's shape even if the button is not a plain rectangle; at() throws if the row
        // has none.
        const platform::Picture& mask = *Masks[i]();
        const int y = mask.Height() / 2;
        std::vector<int> xs;
        for (int x = 0; x < mask.Width(); ++x) {
            if (platform::Picture::Brightness(mask.Pixel(x, y)) < 0.5) {
                xs.push_back(x);
            }
        }
        return { groupX + xs.at(xs.size() / 2), GroupY + y };
    }
    // The point of a sent index on a strip of that width.
    static QPoint IndexPoint(int width, int index)
    {
        // Indices 0..3 lie in the left group at x = 10 and 10..13 in the right group at width -
        // 87; for example index 12 at width 600 is button 2 of the group at 513.
        return index < 10 ? ButtonPoint(10, index) : ButtonPoint(width - 87, index - 10);
    }

    static void Send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A release carries no held buttons; a press carries the one it presses.
        const Qt::MouseButtons held
            = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, held, modifiers);
        QCoreApplication::sendEvent(&w, &event);
    }
    // The release point may differ from the press point, to test a release away from the pressed
    // button.
    static void Click(QWidget& w, QPoint at, QPoint releaseAt)
    {
        Send(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
        Send(w, QEvent::MouseButtonRelease, releaseAt, Qt::LeftButton);
    }
    static void Click(QWidget& w, QPoint at) { Click(w, at, at); }

    // The indices that a click on each of the eight buttons sends.
    std::vector<int> ClickEveryButton(TestPanel& panel)
    {
        pushed.clear();
        // Clicks in ascending index order, so the vector returned lists the enabled indices
        // ascending.
        for (int index : { 0, 1, 2, 3, 10, 11, 12, 13 }) {
            Click(panel, IndexPoint(panel.width(), index));
        }
        return pushed;
    }

    BuiltResources resources;
    std::vector<int> pushed;
};

TEST_F(GamePanelTest, LayoutAtEveryWindowWidth)
{
    for (int w : Widths) {
        SCOPED_TRACE(w);
        auto panel = ShowingDeal(w, 2, 1234, 0, 0, 1);
        // For example at width 900, m = 250.
        const int m = w / 2 - 200;
        EXPECT_EQ(panel->MessageLeft(), m);
        const platform::Picture& shown = panel->Shown();

        // The background is centred: above and below the buttons it is the
        // background picture moved to x = w / 2 - 600.
        EXPECT_TRUE(SameArea(shown, 0, 0, *PanelPict(), 600 - w / 2, 0, w, GroupY));
        // Rows 24..29 lie below the groups, which are 18 high from row 6.
        EXPECT_TRUE(SameArea(shown, 0, 24, *PanelPict(), 600 - w / 2, 24, w, 6));
        // Both groups, all disabled, at the left edge and 87 from the right.
        EXPECT_TRUE(SameArea(shown, 10, GroupY, *GameButtonPictB(), 0, 0, 77, 18));
        EXPECT_TRUE(SameArea(shown, w - 87, GroupY, *CtrlButtonPictB(), 0, 0, 77, 18));
        // The game's name, the mark and the number in the message area.
        EXPECT_TRUE(SameArea(shown, m + 5, MessageY, *MsgGameTypePict(), 0, 22, 90, 11));
        EXPECT_TRUE(SameArea(shown, m + 95, MessageY, *MsgMarkPict(), 0, 0, 8, 11));
        EXPECT_TRUE(ShowsDigits(*panel, m + 103, "1234"));

        // Positions are relative to the message area: -1 left of it, 0..399 inside, -2 from its
        // right end on.
        EXPECT_EQ(panel->GetDisplayPosition(m - 1), -1);
        EXPECT_EQ(panel->GetDisplayPosition(m), 0);
        EXPECT_EQ(panel->GetDisplayPosition(m + 399), 399);
        EXPECT_EQ(panel->GetDisplayPosition(m + 400), -2);
    }
}

TEST_F(GamePanelTest, ShowsWhatEachAnnouncementLeaves)
{
    // The message area at width 600 starts at 600 / 2 - 200 = 100.
    constexpr int M = 100; // message area at width 600
    struct Case {
        const char* what;
        int number, record, moves, status;
        bool mark;
        const char* recordDigits; // nullptr: none
        bool na;
        const char* moveDigits;
        bool cleared;
    };
    // Number 0 shows neither mark nor digits; a negative record shows the n/a picture; record or
    // moves above 999 show 999; status 2 shows the cleared picture in place of the move picture.
    const Case cases[] = {
        { "new deal", 77, 0, 0, 0, true, nullptr, false, nullptr, false },
        { "random deal shows no number", 0, 0, 0, 0, false, nullptr, false, nullptr, false },
        { "given up three times", 5, -3, 0, 1, true, nullptr, true, nullptr, false },
        { "cleared before in 42", 5, 42, 0, 1, true, "42", false, nullptr, false },
        { "record above 999 shows 999", 5, 1200, 0, 1, true, "999", false, nullptr, false },
        { "moves under way", 5, 0, 12, 1, true, nullptr, false, "12", false },
        { "cleared in 85", 5, 85, 85, 2, true, "85", false, "85", true },
        { "moves above 999 show 999", 5, 0, 1500, 1, true, nullptr, false, "999", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto panel = ShowingDeal(600, 0, c.number, c.record, c.moves, c.status);
        EXPECT_TRUE(SameArea(panel->Shown(), M + 5, MessageY, *MsgGameTypePict(), 0, 0, 90, 11));
        EXPECT_EQ(ShowsPicture(*panel, MsgMarkPict, M + 95), c.mark);
        if (!c.mark) {
            EXPECT_TRUE(Blank(*panel, M + 95, 90));
        }
        EXPECT_EQ(ShowsPicture(*panel, MsgRecordPict, M + 190), c.record != 0);
        EXPECT_EQ(ShowsPicture(*panel, MsgNaPict, M + 248), c.na);
        if (c.recordDigits) {
            // Record digits end at M + 272, so they start one digit width per digit to the left;
            // "42" starts two widths before it.
            EXPECT_TRUE(
                ShowsDigits(*panel, M + 272 - DigitWidth() * int(strlen(c.recordDigits)), c.recordDigits));
        } else if (!c.na) {
            // With neither digits nor n/a, the whole 83-pixel record span from M + 190 is
            // background, the record picture included.
            EXPECT_TRUE(Blank(*panel, M + 190, 83)) << "no record at all";
        }
        EXPECT_EQ(ShowsPicture(*panel, MsgMovePict, M + 325), c.moveDigits && !c.cleared);
        EXPECT_EQ(ShowsPicture(*panel, MsgClearedPict, M + 308), c.cleared);
        if (c.moveDigits) {
            // Move digits end at M + 396, right-aligned like the record.
            EXPECT_TRUE(
                ShowsDigits(*panel, M + 396 - DigitWidth() * int(strlen(c.moveDigits)), c.moveDigits));
        } else {
            EXPECT_TRUE(Blank(*panel, M + 300, 97)) << "no moves at all";
        }
    }
}

TEST_F(GamePanelTest, NewGameTypeClearsNumberRecordAndMovesUntilSentAgain)
{
    // Starts from a cleared deal with number, record and moves all shown, so the blank check below
    // shows they were dropped.
    auto panel = ShowingDeal(600, 0, 123, 42, 85, 2);
    panel->SetGameType(4);
    panel->GameStep();
    // Type 4's name is at row 44 (4 * 11) of the name picture.
    EXPECT_TRUE(SameArea(panel->Shown(), 105, MessageY, *MsgGameTypePict(), 0, 44, 90, 11));
    // 302 pixels from 195 reach 497, covering mark, number, record and moves.
    EXPECT_TRUE(Blank(*panel, 195, 302));
    panel->SetGameNumber(9);
    panel->GameStep();
    // Only the value sent again comes back; 203 is the number's place, m + 103 with m = 100.
    EXPECT_TRUE(ShowsDigits(*panel, 203, "9"));
}

// The cases run in order on one panel, so each change is measured against the values the earlier
// cases left.
TEST_F(GamePanelTest, AStepShowsTheStripAgainOnlyWhenWhatItShowsChanged)
{
    auto panel = ShowingDeal(600, 0, 5, 0, 3, 1);
    struct Case {
        const char* what;
        std::function<void(TestPanel&)> change;
        bool shown;
    } cases[] = {
        { "nothing", [](TestPanel&) {}, false },
        { "the same values again",
            [](TestPanel& p) {
                // The same moves and number that ShowingDeal set, so nothing changes and no redraw
                // follows.
                p.SetMoveCount(3);
                p.SetGameNumber(5);
            },
            false },
        { "a move", [](TestPanel& p) { p.SetMoveCount(4); }, true },
        { "a deal number", [](TestPanel& p) { p.SetGameNumber(6); }, true },
        { "a record value", [](TestPanel& p) { p.SetGameRecordValue(-2); }, true },
        { "a cleared deal", [](TestPanel& p) { p.SetGameStatus(2); }, true },
        { "the buttons enabled", [](TestPanel& p) { p.SetOperationEnable(true, 3); }, true },
        { "a game type", [](TestPanel& p) { p.SetGameType(1); }, true },
        { "nothing after all that", [](TestPanel&) {}, false },
    };
    for (const Case& c : cases) {
        // Reset before each case, so one step's markings are counted alone.
        panel->presented = 0;
        c.change(*panel);
        panel->GameStep();
        EXPECT_EQ(panel->presented, c.shown ? 1 : 0) << c.what;
    }
}

TEST_F(GamePanelTest, WelcomeOrNewYearMessageUntilTheFieldFirstReportsItsStatus)
{
    struct Case {
        QDate today;
        PictureSource message;
        int x;
    };
    // 3 January shows the new year message at m + 116, 4 January and mid-June the welcome at m +
    // 151.
    const Case cases[] = {
        { QDate(2024, 6, 15), MsgWelcomePict, 151 },
        { QDate(2025, 1, 3), MsgNewYearPict, 116 },
        { QDate(2025, 1, 4), MsgWelcomePict, 151 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString().toStdString());
        // Captures the case by reference; the lambda runs only while this iteration's panels live.
        platform::SetDateTimeForTest([&c] { return QDateTime(c.today, QTime(9, 0)); });
        for (int w : { 600, 1200 }) {
            auto panel = MakePanel(w);
            const int m = w / 2 - 200;
            // Values sent while welcoming are kept and shown once the welcome ends.
            panel->SetGameType(1);
            panel->SetGameNumber(500);
            panel->GameStep();
            EXPECT_TRUE(ShowsPicture(*panel, c.message, m + c.x));
            // While welcoming, the first 100 pixels of the message area, where the game's name
            // goes, stay background.
            EXPECT_TRUE(Blank(*panel, m, 100)) << "no game name while welcoming";
            panel->SetOperationEnable(false, 0);
            panel->GameStep();
            // Type 1's name at row 11, and the number 500 kept from before the report.
            EXPECT_TRUE(SameArea(panel->Shown(), m + 5, MessageY, *MsgGameTypePict(), 0, 11, 90, 11));
            EXPECT_TRUE(ShowsDigits(*panel, m + 103, "500"));
        }
    }
}

TEST_F(GamePanelTest, ButtonsFollowReadinessAndUndoStatus)
{
    struct Case {
        bool ready;
        int undoStatus;
        std::vector<int> sent;
    };
    // Readiness enables 0..3; undo status 1 adds 12 and 13, 2 adds 10 and 11, 3 adds all four; an
    // unready strip enables none whatever the status.
    const Case cases[] = {
        { false, 3, {} },
        { true, 0, { 0, 1, 2, 3 } },
        { true, 1, { 0, 1, 2, 3, 12, 13 } },
        { true, 2, { 0, 1, 2, 3, 10, 11 } },
        { true, 3, { 0, 1, 2, 3, 10, 11, 12, 13 } },
    };
    for (const Case& c : cases) {
        // Both widths, so the right group is found at 513 and at 1113.
        for (int w : { 600, 1200 }) {
            SCOPED_TRACE(testing::Message() << c.ready << " " << c.undoStatus << " at " << w);
            auto panel = MakePanel(w);
            EXPECT_TRUE(ClickEveryButton(*panel).empty()) << "nothing is enabled while welcoming";
            // Ends the welcome first, so the next call is measured as a report and not as the
            // first one.
            panel->SetOperationEnable(false, 0);
            panel->SetOperationEnable(c.ready, c.undoStatus);
            EXPECT_EQ(ClickEveryButton(*panel), c.sent);
        }
    }
}

TEST_F(GamePanelTest, UndoStatusReachesTheButtonsOnlyWithAChangeOfReadiness)
{
    auto panel = MakePanel(750);
    panel->SetOperationEnable(true, 0);
    // Readiness stays true, so status 3 does not reach the buttons: only 0..3 answer.
    panel->SetOperationEnable(true, 3);
    EXPECT_EQ(ClickEveryButton(*panel), (std::vector<int> { 0, 1, 2, 3 }));

    // A new picture (a new window size) rebuilds the buttons with the status kept.
    panel->DisposeOffscreen();
    panel->resize(900, GamePanel::PanelHeight);
    // The rebuilt picture applies the status last given, 3, so all eight buttons now answer.
    panel->CreateOffscreen(8, true);
    EXPECT_EQ(ClickEveryButton(*panel), (std::vector<int> { 0, 1, 2, 3, 10, 11, 12, 13 }));

    panel->SetOperationEnable(false, 1);
    // A change of readiness from false to true carries status 1 to the buttons: 12 and 13 join
    // 0..3.
    panel->SetOperationEnable(true, 1);
    EXPECT_EQ(ClickEveryButton(*panel), (std::vector<int> { 0, 1, 2, 3, 12, 13 }));
}

TEST_F(GamePanelTest, OnlyAReleaseOverThePressedButtonPushesIt)
{
    auto panel = MakePanel(600);
    panel->SetOperationEnable(true, 3);
    struct Case {
        int pressed;
        QPoint releaseAt;
        std::vector<int> sent;
    };
    // A push needs the release over the same button that was pressed; releases over a neighbour in
    // the group, over the other group or over the message area send nothing.
    const Case cases[] = {
        { 11, IndexPoint(600, 11), { 11 } },
        { 11, IndexPoint(600, 10), {} },
        { 2, IndexPoint(600, 2), { 2 } },
        { 2, IndexPoint(600, 3), {} },
        { 2, QPoint(300, 15), {} },
        { 13, IndexPoint(600, 0), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        pushed.clear();
        Click(*panel, IndexPoint(600, c.pressed), c.releaseAt);
        EXPECT_EQ(pushed, c.sent);
    }
    // A press beside the buttons starts nothing, whichever group's half it is in.
    pushed.clear();
    // 299 and 300 straddle the middle of a 600-wide strip; 5 and 595 lie outside the groups at the
    // ends.
    for (QPoint at : { QPoint(299, 15), QPoint(300, 15), QPoint(5, 15), QPoint(595, 15) }) {
        Click(*panel, at);
    }
    EXPECT_TRUE(pushed.empty());
}

TEST_F(GamePanelTest, ContextualClicksAreLeftToTheWindowsMenu)
{
    auto panel = MakePanel(600);
    panel->SetOperationEnable(true, 3);
    std::vector<QPoint> asked;
    // Returning false leaves the menu unshown, so the test only records where the handler was
    // asked.
    panel->SetContextualMenuHandler([&asked](QMenu&, int x, int y) {
        asked.emplace_back(x, y);
        return false;
    });
    const QPoint name(100 + 20, 15); // over the game's name
    const QPoint points[] = { IndexPoint(600, 1), IndexPoint(600, 12), name };
    for (QPoint at : points) {
        // A right click and a control-click at each point; each asks the handler once and pushes
        // nothing.
        Send(*panel, QEvent::MouseButtonPress, at, Qt::RightButton);
        Send(*panel, QEvent::MouseButtonRelease, at, Qt::RightButton);
        Send(*panel, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::ControlModifier);
        Send(*panel, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::ControlModifier);
    }
    EXPECT_TRUE(pushed.empty());
    // Two asks for each of the three points.
    ASSERT_EQ(asked.size(), 6u);
    for (size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i], points[i / 2]);
    }
    // The name point lies 20 pixels into the message area.
    EXPECT_EQ(panel->GetDisplayPosition(name.x()), 20);
}

TEST_F(GamePanelTest, AHeldIndexOutsideBothGroupsIsIgnored)
{
    auto panel = MakePanel(600);
    panel->SetOperationEnable(true, 3);
    // None of these indices belongs to a button: 4..9 fall between the groups, 14 and 99 past the
    // right one.
    for (int index : { 4, 9, 14, 99 }) {
        SCOPED_TRACE(index);
        panel->HoldPress(index);
        // Trace and release over button 0 while a foreign index is held; button 0 itself must not
        // fire.
        panel->MouseTrace(IndexPoint(600, 0).x(), IndexPoint(600, 0).y());
        panel->MouseRelease(IndexPoint(600, 0).x(), IndexPoint(600, 0).y());
        EXPECT_TRUE(pushed.empty());
    }
    EXPECT_EQ(ClickEveryButton(*panel).size(), 8u) << "the groups still work";
}

TEST_F(GamePanelTest, ButtonCursorOverEnabledButtonsOfTheFrontWindowOnly)
{
    // A real application and shown windows are needed, so that the panel can tell whether its
    // window is in front.
    platform::Application app;
    app.Open();
    auto* window = new platform::Window;
    auto* panel = new TestPanel;
    // The window takes ownership of the panel, so deleting the window deletes it too.
    window->setCentralWidget(panel);
    window->SetContentSize(600, GamePanel::PanelHeight);
    window->Show();
    panel->CreateOffscreen(8, true);
    panel->SetOperationEnable(true, 2);
    // No mouse button is held, so the trace below picks the cursor from what is under the point.
    platform::SetMouseButtonDownForTest(false);

    const QPoint undo = IndexPoint(600, 10);
    const QPoint redo = IndexPoint(600, 12);
    // Status 2 enables undo (10) and leaves redo (12) disabled.
    panel->MouseTrace(undo.x(), undo.y());
    EXPECT_EQ(panel->Cursor(), 1);
    panel->MouseTrace(redo.x(), redo.y());
    EXPECT_EQ(panel->Cursor(), 0) << "a disabled button";
    panel->MouseTrace(300, 15);
    EXPECT_EQ(panel->Cursor(), 0);

    // During a press the button cursor stays, off the button too.
    Send(*panel, QEvent::MouseButtonPress, undo, Qt::LeftButton);
    // A held button keeps the button cursor while the pointer leaves the pressed button.
    platform::SetMouseButtonDownForTest(true);
    panel->MouseTrace(300, 15);
    EXPECT_EQ(panel->Cursor(), 1);
    Send(*panel, QEvent::MouseButtonRelease, QPoint(300, 15), Qt::LeftButton);
    platform::SetMouseButtonDownForTest(false);

    auto* other = new platform::Window;
    other->SetFilledContent(Qt::white, 100, 100);
    other->Show();
    // The newer window must be in front for the last check to mean anything.
    ASSERT_EQ(app.FrontWindow(), other);
    panel->MouseTrace(undo.x(), undo.y());
    EXPECT_EQ(panel->Cursor(), 0) << "another window is in front";
    delete other;
    delete window;
}

TEST_F(GamePanelTest, WithoutAPictureStepsAndPressesDoNothing)
{
    auto panel = MakePanel(600);
    panel->SetOperationEnable(true, 3);
    // With no picture, setting values, stepping and clicking leave no picture and push nothing.
    panel->DisposeOffscreen();
    panel->SetGameType(0);
    panel->SetMoveCount(5);
    panel->GameStep();
    EXPECT_TRUE(ClickEveryButton(*panel).empty());
    EXPECT_FALSE(panel->RefOffscreenAvail());
}

} // namespace
