#include "E2eTest.h"
#include "ManagedDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace {

using Manager = ManagedDisplay::Manager;

const QString NumberDialogTitle = QStringLiteral("ゲーム番号指定");
const QString TakeOverTitle = QStringLiteral("成績の移行");
const QString AboutTitle = QStringLiteral("Corvinelについて");
const QString PageSetupTitle = QStringLiteral("ページ設定");
const QString PrintTitle = QStringLiteral("印刷");
constexpr int NoticeTimeoutMs = 15000;
// A shortcut that is heard at all ends the program well within this.
constexpr int QuitHeardMs = 5000;
constexpr int QuietMs = 500;
// A new deal heard shows on the field well within this.
constexpr int DealHeardMs = 5000;
constexpr int PollMs = 50;
// Longer than the X server's auto-repeat delay (660 ms).
constexpr int LingeringHandMs = 800;
// A deal heard behind a box would show well within this.
constexpr int NothingDealtMs = 2000;
// The keys come to the next box well within this; they once stayed on a
// hidden one for 8 s.
constexpr int KeysSettleMs = 2000;
// How long the keys are watched on a window the player chose while boxes wait.
constexpr int KeptAwayMs = 3000;
// How closely a refused start's end is timed.
constexpr int ExitPollMs = 10;
// How far another program's window reaches past the game's on each side.
constexpr int CoverMargin = 20;

// A box or a dialog of the program answered with Return, and then Ctrl+Q
// typed to wherever the keyboard is, with no click between, as a player's
// hands would: the program ends. With no window manager nobody but the
// program gives the keyboard back to its main window; under openbox the
// manager does, as it always has.
class KeyboardAfterADialog : public E2eTest, public ::testing::WithParamInterface<Manager> {
protected:
    void SetUp() override
    {
        display = std::make_unique<ManagedDisplay>(QSize(1366, 768), GetParam());
        ASSERT_FALSE(display->Name().isEmpty()) << qPrintable(display->Problem());
        x = std::make_unique<XSession>(display->Name());
        ASSERT_TRUE(x->IsOpen());
        program = std::make_unique<InstalledProgram>(*x, ScenarioName());
    }

    // Return to the window that has the keyboard, once it has had a moment
    // to take it. The pointer rests away from every window, so that it leads
    // no key into one.
    void AnswerWithReturn(const QString& shot)
    {
        program->MouseAway();
        Pause(QuietMs);
        program->ShotScreen(shot);
        x->Key("Return");
    }

    void ExpectCtrlQHeard()
    {
        Pause(QuietMs);
        program->ShotScreen(QStringLiteral("answered"));
        x->Key("q", { "Control_L" });
        EXPECT_TRUE(program->WaitForEnd(QuitHeardMs)) << "Ctrl+Q ends the program with status 0";
    }

    // Ctrl+T typed wherever the keyboard is deals a new game: the field changes.
    void ExpectCtrlTHeard()
    {
        EXPECT_TRUE(CtrlTDeals()) << "Ctrl+T deals a new game";
        EXPECT_TRUE(program->IsRunning());
    }

    bool CtrlTDeals()
    {
        const QImage before = program->Settle([this] { return program->GrabField(); }, QuietMs);
        program->ShotScreen(QStringLiteral("answered"));
        x->Key("t", { "Control_L" });
        QElapsedTimer clock;
        clock.start();
        bool dealt = false;
        while (!dealt && clock.elapsed() < DealHeardMs) {
            Pause(PollMs);
            dealt = program->GrabField() != before;
        }
        program->ShotScreen(QStringLiteral("after-ctrl-t"));
        return dealt;
    }

    // Waits until `holds` is true, polling.
    static bool WaitFor(const std::function<bool()>& holds, int timeoutMs = NoticeTimeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!holds() && clock.elapsed() < timeoutMs) {
            Pause(PollMs);
        }
        return holds();
    }

    // The program's message boxes on the screen.
    int Notices() const
    {
        int count = 0;
        for (const XSession::Window& window : x->Windows()) {
            count += window.title == InstalledProgram::MainTitle
                && window.rect.width() < InstalledProgram::BaseWidth;
        }
        return count;
    }

    std::unique_ptr<ManagedDisplay> display;
    std::unique_ptr<XSession> x;
};

TEST_P(KeyboardAfterADialog, TheStartNoticeAnsweredWithReturn)
{
    {
        // A file where the settings folder should be is told at the start.
        QFile file(program->PreferencesFolder());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a folder\n");
    }
    ASSERT_TRUE(program->Start());
    ASSERT_TRUE(program->WaitForNotice(NoticeTimeoutMs)) << "the player is told";
    AnswerWithReturn(QStringLiteral("notice"));
    Pause(QuietMs);
    ASSERT_FALSE(program->FindNotice()) << "Return answered the notice";
    ExpectCtrlQHeard();
}

TEST_P(KeyboardAfterADialog, TheDealNumberDialogAnsweredWithReturn)
{
    ASSERT_TRUE(program->Start());
    auto freeCell = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*freeCell, "dealt"));
    ChooseGameCommand(NumberDialog);
    ASSERT_TRUE(program->WaitForWindow(NumberDialogTitle)) << "the deal-number dialog opens";
    AnswerWithReturn(QStringLiteral("dialog"));
    ASSERT_TRUE(program->WaitForWindowGone(NumberDialogTitle)) << "Return answered the dialog";
    ExpectCtrlQHeard();
}

// Windows of the program that open over one another, the About box that a
// chord is pressed at, and the box of a second start: the keyboard is never
// left where nothing of the program hears it. xfwm4 is the manager here:
// under it each of these once stranded the keyboard or quit the program.
class KeyboardNeverStranded : public KeyboardAfterADialog {
protected:
    // A second program started on the running one's preferences folder,
    // which tells it is not started and ends.
    // The program on its first deal, the player working in it when a second
    // one starts.
    void StartWithTheKeys()
    {
        ASSERT_TRUE(program->Start());
        ASSERT_TRUE(Shows(*EngineGame::Make(0, 1), "dealt"));
        const auto main = x->FindWindow(InstalledProgram::MainTitle);
        ASSERT_TRUE(main);
        x->Focus(main->id);
    }

    void StartSecond(QProcess& second) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", QFileInfo(program->PreferencesFolder()).path());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", x->Name());
        second.setProcessEnvironment(environment);
        second.setStandardErrorFile(program->Folder() + "/second.log", QIODevice::Append);
        second.start(InstalledProgram::ProgramPath(), {});
    }
    bool WaitForNotices(int count) const
    {
        QElapsedTimer clock;
        clock.start();
        while (Notices() != count && clock.elapsed() < NoticeTimeoutMs) {
            Pause(PollMs);
        }
        return Notices() == count;
    }

    // Every box stands above the window that plays, as X stacks them.
    bool BoxesStandOverTheWindow() const
    {
        bool windowBelow = false;
        for (const XSession::Window& window : x->Windows()) {
            if (window.title != InstalledProgram::MainTitle) {
                continue;
            }
            if (window.rect.width() >= InstalledProgram::BaseWidth) {
                windowBelow = true;
            } else if (!windowBelow) {
                return false;
            }
        }
        return windowBelow;
    }

    // The keys are on the box that stands over the others, the one a player
    // sees whole and answers.
    bool KeysOnTheTopBox() const
    {
        const auto top = TopBox();
        return top && x->Focused() == top->id;
    }

    // The box that stands over the others.
    std::optional<XSession::Window> TopBox() const
    {
        std::optional<XSession::Window> top;
        for (const XSession::Window& window : x->Windows()) {
            if (window.title == InstalledProgram::MainTitle
                && window.rect.width() < InstalledProgram::BaseWidth) {
                top = window;
            }
        }
        return top;
    }

    // The window of that id on the screen.
    std::optional<XSession::Window> Showing(unsigned long id) const
    {
        for (const XSession::Window& window : x->Windows()) {
            if (window.id == id) {
                return window;
            }
        }
        return std::nullopt;
    }

    // Whether one window stands over another, as X stacks them.
    bool StandsOver(unsigned long above, unsigned long below) const
    {
        bool belowFound = false;
        for (const XSession::Window& window : x->Windows()) {
            belowFound = belowFound || window.id == below;
            if (window.id == above) {
                return belowFound;
            }
        }
        return false;
    }
    // Where the keys are, for a failure to tell: the windows bottom first,
    // the one with the keys marked.
    std::string KeysAt() const
    {
        const unsigned long focused = x->Focused();
        std::string listed;
        bool found = false;
        for (const XSession::Window& window : x->Windows()) {
            const bool keys = window.id == focused;
            found = found || keys;
            listed += (keys ? " [" : " ") + window.title.toStdString() + ' '
                + std::to_string(window.rect.width()) + (keys ? "]" : "");
        }
        return "windows bottom first:" + listed + (found ? "" : "; the keys on " + std::to_string(focused));
    }

    // The windows on the screen in their order, and the one with the keys.
    std::string Arrangement() const
    {
        std::string told = "the keys on " + std::to_string(x->Focused()) + ", windows bottom first:";
        for (const XSession::Window& window : x->Windows()) {
            told += ' ' + std::to_string(window.id);
        }
        return told;
    }

    // Whether the windows and the keys stay as they are for a while; what
    // they came to if not.
    bool StandsStill(int ms, std::string& moved) const
    {
        const std::string first = Arrangement();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            Pause(PollMs);
            if (const std::string now = Arrangement(); now != first) {
                moved = first + "; after " + std::to_string(clock.elapsed()) + " ms " + now;
                return false;
            }
        }
        return true;
    }

    void Write(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(program->PreferencesFolder());
        QFile file(program->PreferencesFolder() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Two second starts at once, as a double-clicked launcher makes them:
    // both boxes up, the keys on the top one.
    void StartTwo(QProcess (&seconds)[2]) const
    {
        for (QProcess& second : seconds) {
            StartSecond(second);
        }
        ASSERT_TRUE(WaitForNotices(2)) << "both tell they are not started";
        program->MouseAway();
        ASSERT_TRUE(WaitFor([&] { return KeysOnTheTopBox(); }, KeysSettleMs))
            << "the top box has the keys; " << KeysAt();
    }

    // Each of the two boxes answered by one Return, the keys on the top box
    // before each; both starts then end, refused.
    void AnswerBothInTurn(QProcess (&seconds)[2], const QString& shot) const
    {
        for (int left = 2; left > 0; --left) {
            program->MouseAway();
            EXPECT_TRUE(WaitFor([&] { return KeysOnTheTopBox(); }, KeysSettleMs))
                << "the keys on the top box, " << left << " up; " << KeysAt();
            program->ShotScreen(QStringLiteral("%1-%2-boxes").arg(shot).arg(left));
            x->Key("Return");
            ASSERT_TRUE(WaitForNotices(left - 1)) << "Return answered a box, " << left << " up";
        }
        for (QProcess& second : seconds) {
            ASSERT_TRUE(second.waitForFinished(NoticeTimeoutMs))
                << "each start ends once its box is answered";
            EXPECT_EQ(second.exitCode(), 1);
        }
    }
};

TEST_P(KeyboardNeverStranded, TwoNoticesAtTheStartAnsweredWithReturnTwice)
{
    // Folders where the settings and the records should be: each is told
    // at the start, the two notices one over the other.
    for (const char* name : { "Corvinelの設定", "Corvinelの成績00" }) {
        ASSERT_TRUE(QDir().mkpath(program->PreferencesFolder() + QLatin1Char('/') + QString::fromUtf8(name)));
    }
    ASSERT_TRUE(program->Start());
    // The second comes a moment after the first, longer on a busy machine.
    ASSERT_TRUE(WaitForNotices(2)) << "both are told";
    AnswerWithReturn(QStringLiteral("two-notices"));
    ASSERT_TRUE(WaitForNotices(1)) << "Return answered the notice in front";
    AnswerWithReturn(QStringLiteral("one-notice"));
    ASSERT_TRUE(WaitForNotices(0)) << "Return answered the notice below";
    ExpectCtrlTHeard();
}

TEST_P(KeyboardNeverStranded, TheTakeOversRefusalAnsweredWithReturn)
{
    // The earlier version's files, its settings with a count that is not a number.
    Write(QStringLiteral("corvinel.point"), QByteArray(100, 40));
    Write(QStringLiteral("corvinel.pref"), "1\n2\n3\n4\nnot a number\n3\n");
    ASSERT_TRUE(program->Start());
    auto freeCell = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*freeCell, "dealt"));
    // The file menu's first item that answers is the take-over.
    program->OpenMenu(InstalledProgram::FileMenu);
    x->Key("Return");
    ASSERT_TRUE(program->WaitForWindow(TakeOverTitle)) << "the take-over dialog opens";
    Pause(QuietMs);
    program->ShotScreen(QStringLiteral("take-over"));
    // From the cancel button to the take-over's, which the space bar presses.
    program->Keys({ "Tab", "space" });
    ASSERT_TRUE(program->WaitForNotice(NoticeTimeoutMs)) << "the refusal is told";
    ASSERT_TRUE(program->WaitForWindowGone(TakeOverTitle)) << "the take-over dialog closes";
    AnswerWithReturn(QStringLiteral("refusal"));
    Pause(QuietMs);
    ASSERT_FALSE(program->FindNotice()) << "Return answered the refusal";
    ExpectCtrlTHeard();
}

TEST_P(KeyboardNeverStranded, ChordsAtTheAboutBoxCloseItAlone)
{
    ASSERT_TRUE(program->Start());
    auto freeCell = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*freeCell, "dealt"));
    // Held past the server's auto-repeat delay, a chord's key repeats after
    // the box has gone.
    const struct {
        const char* name;
        std::string key;
        std::string modifier;
        int heldMs;
    } chords[] = {
        { "alt-f4", "F4", "Alt_L", 0 },
        { "ctrl-q", "q", "Control_L", 0 },
        { "ctrl-t", "t", "Control_L", 0 },
        { "ctrl-t-held", "t", "Control_L", LingeringHandMs },
        { "ctrl-q-held", "q", "Control_L", LingeringHandMs },
    };
    for (const auto& chord : chords) {
        SCOPED_TRACE(chord.name);
        program->OpenMenu(InstalledProgram::HelpMenu);
        x->Key("Return");
        ASSERT_TRUE(program->WaitForWindow(AboutTitle)) << "the About box opens";
        Pause(QuietMs);
        if (chord.heldMs) {
            x->Hold(chord.key, { chord.modifier }, chord.heldMs);
        } else {
            x->Chord(chord.key, { chord.modifier });
        }
        EXPECT_TRUE(program->WaitForWindowGone(AboutTitle)) << "the chord closes the About box";
        Pause(QuietMs);
        ASSERT_TRUE(program->IsRunning()) << "the program goes on";
        EXPECT_TRUE(Shows(*freeCell, QStringLiteral("after-") + chord.name)) << "the deal stays in play";
    }
}

TEST_P(KeyboardNeverStranded, TheAlreadyRunningBoxAnsweredLeavesTheKeysToTheRunningProgram)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheKeys());
    QProcess second;
    StartSecond(second);
    ASSERT_TRUE(second.waitForStarted());
    ASSERT_TRUE(program->WaitForNotice(NoticeTimeoutMs)) << "the second program tells it is not started";
    AnswerWithReturn(QStringLiteral("already-running"));
    ASSERT_TRUE(second.waitForFinished(NoticeTimeoutMs)) << "Return answered the box";
    EXPECT_EQ(second.exitCode(), 1);
    ExpectCtrlTHeard();
}

// Two second starts at the same moment, as a double-clicked launcher makes
// them: each box answered with Return in turn, the keyboard going from the
// first answered to the other box before the running program.
TEST_P(KeyboardNeverStranded, TwoAlreadyRunningBoxesAnsweredWithReturnInTurn)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheKeys());
    QProcess seconds[2];
    for (QProcess& second : seconds) {
        StartSecond(second);
    }
    for (QProcess& second : seconds) {
        ASSERT_TRUE(second.waitForStarted());
    }
    ASSERT_TRUE(WaitForNotices(2)) << "both tell they are not started";
    AnswerWithReturn(QStringLiteral("two-boxes"));
    ASSERT_TRUE(WaitForNotices(1)) << "Return answered one box";
    AnswerWithReturn(QStringLiteral("one-box"));
    for (QProcess& second : seconds) {
        ASSERT_TRUE(second.waitForFinished(NoticeTimeoutMs)) << "Return answered the other box";
        EXPECT_EQ(second.exitCode(), 1);
    }
    ExpectCtrlTHeard();
}

// Another start's box stands over the running program, under a window
// manager that then ends: the box keeps the keyboard, so that Ctrl+T deals
// nothing behind it and Return answers it; then Ctrl+T deals in the running
// program. Each of these managers once left the keyboard to the main window
// behind the box, whose process did not watch for the manager's end.
class KeyboardAtABoxWhenTheManagerEnds : public KeyboardNeverStranded {
protected:
    // Waits until the keyboard has rested on a window of the program's, the
    // box or the main window, for a moment, as a player's eyes wait for the
    // screen to be still once the manager has gone.
    bool WaitForKeyboardAtRest() const
    {
        QElapsedTimer still;
        unsigned long last = 0;
        return WaitFor([&] {
            const unsigned long now = x->Focused();
            if (now != last || !IsTheProgramsWindow(now)) {
                last = now;
                still.start();
                return false;
            }
            return still.elapsed() >= QuietMs;
        });
    }

    bool IsTheProgramsWindow(unsigned long id) const
    {
        for (const XSession::Window& window : x->Windows()) {
            if (window.id == id && window.title == InstalledProgram::MainTitle) {
                return true;
            }
        }
        return false;
    }

    // The field with the box's part blanked: only what a deal behind the box changes.
    QImage FieldBesideTheBox() const
    {
        QImage field = program->GrabField();
        if (const auto box = program->FindNotice()) {
            QPainter painter(&field);
            painter.fillRect(box->frame.translated(-program->FieldRect().topLeft()), Qt::black);
        }
        return field;
    }
};

TEST_P(KeyboardAtABoxWhenTheManagerEnds, TheBoxKeepsTheKeysUntilReturnAnswersIt)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheKeys());
    QProcess second;
    StartSecond(second);
    ASSERT_TRUE(second.waitForStarted());
    ASSERT_TRUE(WaitForNotices(1)) << "the second program tells it is not started";
    program->MouseAway();
    display->EndManager();
    ASSERT_TRUE(WaitForKeyboardAtRest()) << "the keyboard rests on a window of the program's";
    program->ShotScreen(QStringLiteral("manager-gone"));
    const QImage before = program->Settle([this] { return FieldBesideTheBox(); }, QuietMs);
    x->Key("t", { "Control_L" });
    EXPECT_FALSE(WaitFor([&] { return FieldBesideTheBox() != before; }, NothingDealtMs))
        << "nothing is dealt behind the box";
    program->ShotScreen(QStringLiteral("ctrl-t-at-the-box"));
    ASSERT_EQ(Notices(), 1) << "the box still shows";
    x->Key("Return");
    ASSERT_TRUE(second.waitForFinished(NoticeTimeoutMs)) << "Return answered the box";
    EXPECT_EQ(second.exitCode(), 1);
    ExpectCtrlTHeard();
}

// With no window manager, another program takes the keyboard and ends: X
// leaves it on the root, from where the keys follow the pointer. With the
// pointer over the field, Ctrl+T deals with no click: where its window
// stands on top the program takes the keyboard, and where another
// program's window stands over a corner of it, it hears the keys that the
// pointer brings.
class KeysAfterAnotherProgramHadThem : public KeyboardNeverStranded { };

TEST_P(KeysAfterAnotherProgramHadThem, CtrlTDealsWithThePointerOverTheField)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheKeys());
    const auto main = x->FindWindow(InstalledProgram::MainTitle);
    ASSERT_TRUE(main);
    const struct {
        const char* name;
        bool cornerCovered;
    } cases[] = {
        { "on-top", false },
        { "a-corner-covered", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XSession cover(x->Name());
        if (c.cornerCovered) {
            cover.Map(QRect(main->rect.topLeft(), QSize(40, 40)));
        }
        // Bare table, where the pointer opens no pile's spread.
        const QPoint bare = program->ToScreen(
            QPoint(InstalledProgram::BaseWidth / 2, InstalledProgram::BaseFieldHeight - 10));
        x->MoveTo(bare.x(), bare.y());
        unsigned long others = 0;
        {
            XSession other(x->Name());
            others = other.Map(QRect(0, 0, 40, 40));
            other.Focus(others);
            ASSERT_TRUE(WaitFor([&] { return x->Focused() == others; })) << "the other program has the keys";
        }
        ASSERT_TRUE(WaitFor([&] { return x->Focused() != others; })) << "the other program has ended";
        ExpectCtrlTHeard();
    }
}

// Another program's window stands over the game with the keys when two
// starts at once show their boxes over both: each Return answers one box
// and the keys go to the other, whatever the manager does as the first
// goes; after the last, they are back on the other program's window, which
// still covers the game, and not on the game nobody sees. xfwm4 gave them
// back to the other window with a box still up, and openbox brought the
// game up over that window with the boxes and left them on it.
class KeysAfterTheBoxes : public KeyboardNeverStranded { };

TEST_P(KeysAfterTheBoxes, EachReturnAnswersOneBoxAndTheKeysEndOnTheWindowOnTop)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheKeys());
    const auto main = x->FindWindow(InstalledProgram::MainTitle);
    ASSERT_TRUE(main);
    XSession other(x->Name());
    const unsigned long cover
        = other.Map(main->frame.adjusted(-CoverMargin, -CoverMargin, CoverMargin, CoverMargin));
    const auto coversTheGame = [&] { return StandsOver(cover, main->id); };
    // A manager gives the keys only to a window it already manages.
    ASSERT_TRUE(WaitFor(coversTheGame)) << "the other program's window covers the game";
    if (x->HasWindowManager()) {
        x->Activate(cover);
    } else {
        other.Focus(cover);
    }
    ASSERT_TRUE(WaitFor([&] { return x->Focused() == cover; })) << "the other program's window has the keys";
    QProcess seconds[2];
    for (QProcess& second : seconds) {
        StartSecond(second);
    }
    ASSERT_TRUE(WaitForNotices(2)) << "both tell they are not started";
    for (int left = 2; left > 0; --left) {
        program->MouseAway();
        Pause(QuietMs);
        EXPECT_TRUE(WaitFor([&] { return KeysOnTheTopBox(); }, KeysSettleMs))
            << "the keys on the top box, " << left << " up; " << KeysAt();
        // Where openbox and xfwm4 put the keys when no window is to have
        // them: on a window of the manager's that nobody sees.
        if (const unsigned long managers = x->ManagerWindow(); managers && left == 2) {
            x->Focus(managers);
            EXPECT_TRUE(WaitFor([&] { return KeysOnTheTopBox(); }, KeysSettleMs))
                << "the keys back on the top box from the manager's window; " << KeysAt();
        }
        program->ShotScreen(QStringLiteral("%1-boxes").arg(left));
        x->Key("Return");
        ASSERT_TRUE(WaitForNotices(left - 1)) << "Return answered a box, " << left << " up";
    }
    for (QProcess& second : seconds) {
        ASSERT_TRUE(second.waitForFinished(NoticeTimeoutMs)) << "each start ends once its box is answered";
        EXPECT_EQ(second.exitCode(), 1);
    }
    Pause(QuietMs);
    program->ShotScreen(QStringLiteral("answered"));
    EXPECT_TRUE(WaitFor([&] { return x->Focused() == cover; }, KeysSettleMs))
        << "the keys back on the other program's window";
    Pause(QuietMs);
    EXPECT_EQ(x->Focused(), cover) << "and rest there";
    EXPECT_TRUE(coversTheGame()) << "which still covers the game";
}

// Two starts' boxes wait over the game, and the player clicks another
// program's window beside them to type there: the keys stay where he put
// them, and the boxes wait until he comes back to one. Under managers that
// focus a clicked window without raising it the top box took them back
// within a second, and under stock openbox now and then, raising the game
// over the window he clicked.
class KeysWhereThePlayerPutsThem : public KeyboardNeverStranded { };

TEST_P(KeysWhereThePlayerPutsThem, AClickOnAnotherWindowKeepsTheKeysThereUntilHeComesBack)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheKeys());
    const auto main = x->FindWindow(InstalledProgram::MainTitle);
    ASSERT_TRUE(main);
    // Over the game's lower corner, away from where the boxes show, and
    // under the game once it has the keys again.
    XSession other(x->Name());
    const QRect asked(main->frame.right() - 100, main->frame.bottom() - 60, 300, 140);
    const unsigned long beside = other.Map(asked);
    ASSERT_TRUE(WaitFor([&] { return Showing(beside).has_value(); })) << "the other window shows";
    x->Activate(main->id);
    ASSERT_TRUE(WaitFor([&] { return x->Focused() == main->id; })) << "the game has the keys again";
    QProcess seconds[2];
    ASSERT_NO_FATAL_FAILURE(StartTwo(seconds));
    const std::optional<XSession::Window> shown = Showing(beside);
    ASSERT_TRUE(shown);
    for (const XSession::Window& window : x->Windows()) {
        if (window.title == InstalledProgram::MainTitle
            && window.rect.width() < InstalledProgram::BaseWidth) {
            ASSERT_FALSE(window.frame.intersects(shown->rect)) << "the window stands beside the boxes";
        }
    }
    // Its corner that nothing else covers.
    x->Click(shown->rect.right() - 10, shown->rect.bottom() - 10);
    ASSERT_TRUE(WaitFor([&] { return x->Focused() == beside; }, KeysSettleMs))
        << "the click gives that window the keys; " << KeysAt();
    const auto overTheGame = [&] { return StandsOver(beside, main->id); };
    const bool raisedByTheClick = overTheGame();
    program->ShotScreen(QStringLiteral("clicked-away"));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < KeptAwayMs && x->Focused() == beside && (!raisedByTheClick || overTheGame())) {
        Pause(PollMs);
    }
    program->ShotScreen(QStringLiteral("kept-away"));
    EXPECT_EQ(x->Focused(), beside) << "the keys stay on the window he clicked; " << KeysAt();
    if (raisedByTheClick) {
        EXPECT_TRUE(overTheGame()) << "which stays over the game";
    }
    // Back to the top box, by a click beside its button.
    const std::optional<XSession::Window> top = TopBox();
    ASSERT_TRUE(top);
    x->Click(top->rect.left() + 10, top->rect.top() + 10);
    ASSERT_NO_FATAL_FAILURE(AnswerBothInTurn(seconds, QStringLiteral("back")));
    EXPECT_TRUE(WaitFor([&] { return x->Focused() == main->id; }, KeysSettleMs))
        << "the keys back on the game that had them; " << KeysAt();
    ExpectCtrlTHeard();
}

// With no manager, the game has the keys and another program's window
// stands over part of it and of where the boxes show, or raises itself
// over part of them once they show: each Return answers one box, the keys
// are on the other box between the two, and after the last they are back
// on the game. They went to that window, which never had them, and the
// second box then waited without them.
class KeysBackOnThePartlyCoveredGame : public KeyboardNeverStranded { };

TEST_P(KeysBackOnThePartlyCoveredGame, EachReturnAnswersOneBoxAndTheGameGetsTheKeysBack)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheKeys());
    const auto main = x->FindWindow(InstalledProgram::MainTitle);
    ASSERT_TRUE(main);
    const struct {
        const char* name;
        bool raisesItself;
    } cases[] = {
        { "under-the-boxes", false },
        { "raised-over-the-boxes", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        x->Focus(main->id);
        // From the screen's middle, where the boxes show, to its right.
        const QPoint middle = x->ScreenRect().center();
        const QRect reach(middle.x(), middle.y() - 150, 400, 300);
        XSession other(x->Name());
        const unsigned long part = other.Map(reach);
        ASSERT_TRUE(WaitFor([&] { return x->Focused() == main->id; })) << "the game has the keys";
        QProcess seconds[2];
        ASSERT_NO_FATAL_FAILURE(StartTwo(seconds));
        const auto box = program->FindNotice();
        ASSERT_TRUE(box);
        ASSERT_TRUE(box->frame.intersects(reach)) << "the window reaches where the boxes show";
        if (c.raisesItself) {
            other.Raise(part);
            Pause(QuietMs);
            EXPECT_TRUE(KeysOnTheTopBox()) << "the top box keeps the keys; " << KeysAt();
        }
        ASSERT_NO_FATAL_FAILURE(AnswerBothInTurn(seconds, QLatin1String(c.name)));
        EXPECT_TRUE(WaitFor([&] { return x->Focused() == main->id; }, KeysSettleMs))
            << "the keys back on the game; " << KeysAt();
        Pause(QuietMs);
        EXPECT_EQ(x->Focused(), main->id) << "and rest there; " << KeysAt();
    }
    ExpectCtrlTHeard();
}

// A window manager that has ended leaves the keyboard nowhere, and icewm
// and xfwm4 leave the root properties that say they run: the program gives
// the keyboard to its front window itself, with the pointer away from it.
class KeyboardWhenTheManagerHasGone : public KeyboardAfterADialog { };
class KeyboardWhenTheManagerEnds : public KeyboardAfterADialog { };

TEST_P(KeyboardWhenTheManagerHasGone, CtrlTDealsInAProgramStartedAfterIt)
{
    display->EndManager();
    ASSERT_TRUE(program->Start());
    ASSERT_TRUE(Shows(*EngineGame::Make(0, 1), "dealt"));
    program->MouseAway();
    ExpectCtrlTHeard();
}

TEST_P(KeyboardWhenTheManagerEnds, CtrlTDealsInTheProgramStillRunning)
{
    ASSERT_TRUE(program->Start());
    ASSERT_TRUE(Shows(*EngineGame::Make(0, 1), "dealt"));
    program->MouseAway();
    display->EndManager();
    ExpectCtrlTHeard();
}

// Return held past the auto-repeat delay at a box answers that box alone:
// its repeats neither answer the box that opens next nor the one beneath.
class KeyHeldAtABox : public KeyboardNeverStranded {
protected:
    // Return held at the front one of two boxes answers it alone.
    void HoldReturnAtTheFrontOfTwo(const char* what)
    {
        program->MouseAway();
        Pause(QuietMs);
        x->Hold("Return", {}, LingeringHandMs);
        ASSERT_TRUE(WaitForNotices(1)) << "Return answered the " << what << " in front";
        Pause(QuietMs);
        program->ShotScreen(QStringLiteral("held"));
        EXPECT_EQ(Notices(), 1) << "the other " << what << " still shows";
    }
};

TEST_P(KeyHeldAtABox, ReturnHeldAtPageSetupLeavesThePrintDialogUp)
{
    // A home of its own, where the print dialog prints to a file when no
    // printer is known, as here.
    ASSERT_TRUE(program->RunAs(geteuid()));
    const QString printed = QDir(program->PreferencesFolder() + "/../..").absolutePath() + "/print.pdf";
    ASSERT_TRUE(program->Start());
    ASSERT_TRUE(Shows(*EngineGame::Make(0, 1), "dealt"));
    program->MouseAway();
    x->Key("p", { "Control_L" });
    ASSERT_TRUE(program->WaitForWindow(PageSetupTitle)) << "page setup opens";
    Pause(QuietMs);
    program->ShotScreen(QStringLiteral("page-setup"));
    x->Hold("Return", {}, LingeringHandMs);
    ASSERT_TRUE(program->WaitForWindowGone(PageSetupTitle)) << "Return answered page setup";
    Pause(QuietMs);
    program->ShotScreen(QStringLiteral("held"));
    ASSERT_TRUE(program->WaitForWindow(PrintTitle)) << "the print dialog still shows";
    EXPECT_FALSE(QFile::exists(printed)) << "nothing is printed";
    // Return tapped there prints, where the check above looks.
    x->Key("Return");
    ASSERT_TRUE(program->WaitForWindowGone(PrintTitle)) << "Return answered the print dialog";
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(printed) && clock.elapsed() < DealHeardMs) {
        Pause(PollMs);
    }
    EXPECT_TRUE(QFile::exists(printed)) << "printed once asked";
}

TEST_P(KeyHeldAtABox, ReturnHeldAtTwoStartNoticesAnswersTheFrontOne)
{
    for (const char* name : { "Corvinelの設定", "Corvinelの成績00" }) {
        ASSERT_TRUE(QDir().mkpath(program->PreferencesFolder() + QLatin1Char('/') + QString::fromUtf8(name)));
    }
    ASSERT_TRUE(program->Start());
    ASSERT_TRUE(WaitForNotices(2)) << "both are told";
    ASSERT_NO_FATAL_FAILURE(HoldReturnAtTheFrontOfTwo("notice"));
    AnswerWithReturn(QStringLiteral("one-notice"));
    ASSERT_TRUE(WaitForNotices(0)) << "a fresh Return answers it";
}

// Two second starts at the same moment, and Return held at the front box:
// the other start's box gets the keyboard while the key is still down, and
// stays up until a fresh Return answers it.
TEST_P(KeyHeldAtABox, ReturnHeldAtTwoAlreadyRunningBoxesAnswersTheFrontOne)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheKeys());
    QProcess seconds[2];
    for (QProcess& second : seconds) {
        StartSecond(second);
    }
    ASSERT_TRUE(WaitForNotices(2)) << "both tell they are not started";
    ASSERT_NO_FATAL_FAILURE(HoldReturnAtTheFrontOfTwo("box"));
    AnswerWithReturn(QStringLiteral("one-box"));
    for (QProcess& second : seconds) {
        ASSERT_TRUE(second.waitForFinished(NoticeTimeoutMs)) << "a fresh Return answered the other box";
        EXPECT_EQ(second.exitCode(), 1);
    }
    ExpectCtrlTHeard();
}

// With no window manager, on one X server across several starts: the deal
// number dialog opened by keys right after a deal has the keyboard as soon
// as it shows, so a number typed at once is the one dealt. A closing menu
// once gave the keyboard back to the main window after the dialog had it:
// the dialog takes it back, whoever gives it to the window it blocks.
class DialogByKeysOnAKeptServer : public KeyboardAfterADialog { };

TEST_P(DialogByKeysOnAKeptServer, TheNumberTypedAtOnceIsDealt)
{
    const struct {
        const char* name;
        bool keysToTheMainWindow;
    } starts[] = {
        { "typed-as-it-shows", false },
        { "keys-given-to-the-main-window", true },
        { "typed-as-it-shows-again", false },
        { "keys-given-to-the-main-window-again", true },
    };
    int dealt = 1;
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        ASSERT_TRUE(program->Start());
        auto shown = EngineGame::Make(0, dealt);
        ASSERT_TRUE(Shows(*shown, QStringLiteral("dealt")));
        const auto main = x->FindWindow(InstalledProgram::MainTitle);
        ASSERT_TRUE(main);
        ChooseGameCommand(NumberDialog);
        ASSERT_TRUE(program->WaitForWindow(NumberDialogTitle)) << "the deal-number dialog opens";
        if (start.keysToTheMainWindow) {
            x->Focus(main->id);
            Pause(QuietMs);
        }
        const int typed = dealt + 100;
        x->Type(std::to_string(typed));
        x->Key("Return");
        ASSERT_TRUE(program->WaitForWindowGone(NumberDialogTitle)) << "Return answered the dialog";
        auto chosen = EngineGame::Make(0, typed);
        EXPECT_TRUE(Shows(*chosen, QStringLiteral("deal%1").arg(typed))) << "the number typed is dealt";
        ASSERT_TRUE(program->Quit());
        dealt = typed;
    }
}

// Starts at once on a folder where none runs yet, as a double-clicked
// launcher makes them: one plays, and its window may open after the others'
// boxes. Each box stands over that window with the keyboard, however they
// race, so that Return answers each box in turn and not the game.
class StartsAtOnce : public KeyboardNeverStranded {
protected:
    // One round on a fresh folder: every box answered with one Return, the
    // refused starts ended with status 1, and the one that plays deals on
    // Ctrl+T and ends on Ctrl+Q.
    void AnswerEachBox(int starts, const QString& round)
    {
        program = std::make_unique<InstalledProgram>(*x, ScenarioName() + QLatin1Char('-') + round);
        std::vector<std::unique_ptr<QProcess>> started;
        for (int i = 0; i < starts; ++i) {
            started.push_back(std::make_unique<QProcess>());
            StartSecond(*started.back());
        }
        for (const auto& start : started) {
            ASSERT_TRUE(start->waitForStarted());
        }
        const int boxes = starts - 1;
        ASSERT_TRUE(WaitFor([&] { return program->WindowRect().isValid() && Notices() == boxes; }))
            << "one window, and a box from each other start";
        const auto ended = [&] {
            int count = 0;
            for (const auto& start : started) {
                count += start->state() == QProcess::NotRunning || start->waitForFinished(0);
            }
            return count;
        };
        for (int left = boxes; left > 0; --left) {
            program->MouseAway();
            Pause(QuietMs);
            // A moment as a player's eyes take for the boxes to settle, but
            // not one as long as they once stayed wrong.
            // What was wrong, told as it was seen: by the time it is told
            // it may have come right.
            std::string wrong;
            const bool settled = WaitFor(
                [&] {
                    const bool right = BoxesStandOverTheWindow() && KeysOnTheTopBox();
                    wrong = right ? std::string() : KeysAt();
                    return right;
                },
                KeysSettleMs);
            program->ShotScreen(QStringLiteral("%1-boxes").arg(left));
            EXPECT_TRUE(settled) << "each box stands over the window that plays, the keys on the top one, "
                                 << left << " up; " << wrong;
            // Boxes that handed the keys round in a ring were right now and then.
            std::string moved;
            EXPECT_TRUE(StandsStill(QuietMs, moved))
                << "the boxes and the keys stand still, " << left << " up; " << moved;
            const int endedBefore = ended();
            x->Key("Return");
            QElapsedTimer sinceReturn;
            sinceReturn.start();
            ASSERT_TRUE(WaitForNotices(left - 1)) << "Return answered a box, " << left << " up";
            // How long the answered start takes to end: told, not judged,
            // since a busy machine stretches it.
            while (ended() == endedBefore && sinceReturn.elapsed() < NoticeTimeoutMs) {
                Pause(ExitPollMs);
            }
            if (ended() > endedBefore) {
                ExitsMs.push_back(sinceReturn.elapsed());
            }
        }
        QProcess* playing = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            int ended = 0;
            for (const auto& start : started) {
                if (start->state() == QProcess::NotRunning || start->waitForFinished(0)) {
                    ++ended;
                } else {
                    playing = start.get();
                }
            }
            return ended == boxes;
        })) << "each refused start ends";
        for (const auto& start : started) {
            if (start.get() != playing) {
                EXPECT_EQ(start->exitCode(), 1);
            }
        }
        ASSERT_TRUE(playing);
        ASSERT_TRUE(Shows(*EngineGame::Make(0, 1), "dealt")) << "the start that plays deals its first game";
        EXPECT_TRUE(CtrlTDeals()) << "Ctrl+T deals a new game";
        x->Key("q", { "Control_L" });
        ASSERT_TRUE(playing->waitForFinished(QuitHeardMs)) << "Ctrl+Q ends the start that plays";
        EXPECT_EQ(playing->exitCode(), 0);
    }

    std::vector<qint64> ExitsMs;
};

// Rounds enough that a box left under the window once in a few would show.
TEST_P(StartsAtOnce, EachBoxAnsweredWithReturnInTurn)
{
    const struct {
        const char* name;
        int starts;
        int rounds;
    } cases[] = {
        { "two", 2, 4 },
        { "six", 6, 2 },
    };
    for (const auto& c : cases) {
        for (int round = 1; round <= c.rounds; ++round) {
            const QString name = QStringLiteral("%1-%2").arg(QLatin1String(c.name)).arg(round);
            SCOPED_TRACE(name.toStdString());
            ASSERT_NO_FATAL_FAILURE(AnswerEachBox(c.starts, name));
        }
    }
    std::sort(ExitsMs.begin(), ExitsMs.end());
    if (!ExitsMs.empty()) {
        const std::string told = std::to_string(ExitsMs.size())
            + " refused starts ended, from their Return, in " + std::to_string(ExitsMs.front()) + " to "
            + std::to_string(ExitsMs.back()) + " ms, median " + std::to_string(ExitsMs[ExitsMs.size() / 2])
            + " ms";
        RecordProperty("exits", told);
        std::printf("%s: %s\n", ManagedDisplay::NameOf(GetParam()).toUtf8().constData(), told.c_str());
    }
}

std::string CaseName(const ::testing::TestParamInfo<Manager>& info)
{
    return ManagedDisplay::NameOf(info.param).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Managers, KeyboardAfterADialog, ::testing::Values(Manager::None, Manager::Openbox), CaseName);
INSTANTIATE_TEST_SUITE_P(Managers, DialogByKeysOnAKeptServer, ::testing::Values(Manager::None), CaseName);
INSTANTIATE_TEST_SUITE_P(
    Managers, KeyboardNeverStranded, ::testing::Values(Manager::None, Manager::Xfwm4), CaseName);
INSTANTIATE_TEST_SUITE_P(
    Managers, KeyboardWhenTheManagerHasGone, ::testing::Values(Manager::Icewm, Manager::Xfwm4), CaseName);
INSTANTIATE_TEST_SUITE_P(Managers, KeyboardWhenTheManagerEnds, ::testing::Values(Manager::Openbox), CaseName);
INSTANTIATE_TEST_SUITE_P(Managers, KeyboardAtABoxWhenTheManagerEnds,
    ::testing::Values(Manager::Openbox, Manager::Icewm, Manager::Xfwm4), CaseName);
INSTANTIATE_TEST_SUITE_P(
    Managers, KeysAfterAnotherProgramHadThem, ::testing::Values(Manager::None), CaseName);
INSTANTIATE_TEST_SUITE_P(Managers, KeysAfterTheBoxes,
    ::testing::Values(Manager::None, Manager::Openbox, Manager::Icewm, Manager::Xfwm4), CaseName);
INSTANTIATE_TEST_SUITE_P(Managers, KeysWhereThePlayerPutsThem,
    ::testing::Values(Manager::OpenboxFocusOnly, Manager::Xfwm4FocusOnly, Manager::Openbox), CaseName);
INSTANTIATE_TEST_SUITE_P(
    Managers, KeysBackOnThePartlyCoveredGame, ::testing::Values(Manager::None), CaseName);
INSTANTIATE_TEST_SUITE_P(Managers, KeyHeldAtABox, ::testing::Values(Manager::None), CaseName);
INSTANTIATE_TEST_SUITE_P(Managers, StartsAtOnce,
    ::testing::Values(Manager::None, Manager::Openbox, Manager::Icewm, Manager::Xfwm4), CaseName);

} // namespace
