/*
 * Tests the main window's menu commands, strip buttons, mouse wheel, modal dialogs, key handling
 * after the about box, and printing, on the MainWindowRun fixture that starts the program and
 * beats its heartbeat. Commands go through Choose, which runs the enabling pass before triggering
 * the action, so a disabled item is ignored as it would be for a shortcut. Moves are mouse presses
 * at fixed field points of deal 1, and BeatUntilReady lets each step finish before the undo status
 * is read. Colour and save-file pickers are replaced inside a test and reset to empty at its end.
 */
#include "windows/MainWindowRun.h"

#include "engine/GameView.h"
#include "engine/RecordingSoundPlayer.h"
#include "util/PagePrinter.h"
#include "windows/AboutWindow.h"
#include "windows/GameMapWindow.h"
#include "windows/GameNumberWindow.h"
#include "windows/RecordInportDialog.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

// Qt's own hook for its tests: a key as the window system hands it to a
// window, tried as a shortcut first.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
    Qt::KeyboardModifiers modifiers, const QString& text = QString(), bool autoRepeat = false,
    ushort count = 1);

namespace {

// Finds a menu item by name and, for an item of a list, by its index; single items use the default
// NoIndex.
platform::MenuItem* Item(const char* name, int index = platform::MenuItem::NoIndex)
{
    return Single::Menu()->Find(QString::fromLatin1(name), index);
}

// Chooses an item as a shortcut would: the enabling pass runs first, and a
// disabled item does nothing.
void Choose(const char* name, int index = platform::MenuItem::NoIndex)
{
    App()->RefreshMenus();
    Item(name, index)->Action()->trigger();
}

// Which item of a checked list carries the mark, -1 for none; every item
// of the list must be checkable alike.
int CheckedOf(const char* name, int count)
{
    // Stays -1 when no item is checked; if several were checked, the last of them would be
    // returned.
    int checked = -1;
    for (int i = 0; i < count; ++i) {
        QAction* action = Item(name, i)->Action();
        EXPECT_TRUE(action->isCheckable()) << name << " " << i;
        if (action->isChecked()) {
            checked = i;
        }
    }
    return checked;
}

class MainWindowCommands : public MainWindowRun {
protected:
    // Starts with the given stored settings bytes, empty by default, and runs the enabling pass so
    // enabled and checked states are current before the first query.
    void StartReady(const QByteArray& stored = {})
    {
        Start(stored);
        App()->RefreshMenus();
    }
    // The next of two moves of FreeCell deal 1 (at size 0): the 4 of spades
    // onto the 5 of hearts, then the queen of clubs to a free cell.
    void PlayOneMove()
    {
        static constexpr QPoint Moves[2][2] = { { { 268, 265 }, { 142, 255 } }, { { 79, 255 }, { 79, 40 } } };
        const int before = field->GetUndoStatus();
        PressField(Moves[ItsMoves][0]);
        PressField(Moves[ItsMoves][1]);
        // ItsMoves alternates 0, 1, 0, so two calls make the two moves in order; a third call
        // would try the first move again.
        ItsMoves = (ItsMoves + 1) % 2;
        BeatUntilReady();
        // Status 2 after a move: something to undo and nothing to redo, reading bit 1 as undo and
        // bit 0 as redo, as the undo test below does.
        ASSERT_EQ(field->GetUndoStatus(), 2) << "from " << before;
    }
    void PressField(QPoint point)
    {
        const QPointF at(point);
        // The press reports the left button held, and the release reports no buttons, since a
        // mouse event's buttons give the state after the event.
        QMouseEvent press(
            QEvent::MouseButtonPress, at, field->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(field, &press);
        QMouseEvent release(
            QEvent::MouseButtonRelease, at, field->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(field, &release);
    }
    int ItsMoves = 0;
    void Wheel(int deltaY)
    {
        const QPointF at(100, 100);
        // Sends only an angle delta of deltaY at a fixed point of the main window, with no pixel
        // delta, no scroll phase and no inversion.
        QWheelEvent wheel(at, main->mapToGlobal(at), QPoint(), QPoint(0, deltaY), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(main, &wheel);
    }
};

TEST_F(MainWindowCommands, SettingCommandsChangeTheFieldTheSettingsAndTheCheckMarks)
{
    StartReady();
    struct Case {
        const char* name;
        int index;
        int pos; // settings position, 1-based
        QByteArray written;
        std::function<bool()> applied;
    };
    // The replaced picker checks the prompt it is given and answers a fixed colour; colour item 0
    // is the one that asks for it.
    MainWindow::SetColorPickerForTest([](QRgb, const QString& prompt) {
        EXPECT_EQ(prompt, "背景色");
        return QRgb(0xFF0800);
    });
    // Each case chooses an item, checks the field took the value, and checks the bytes written at
    // the setting's position. The challenge item appears twice to toggle it on and then off.
    const Case cases[] = {
        { "GameMenuSize", 2, 2, "2", [&] { return main->RefDisplaySize() == 2; } },
        { "GameMenuColor", 6, 3, "BBCC66", [&] { return field->RefBackColor() == 0xBBCC66; } },
        { "GameMenuColor", 0, 3, "FF0800", [&] { return field->RefBackColor() == 0xFF0800; } },
        { "GameMenuAnimate", 2, 9, "2", [&] { return field->RefAnimationSpeed() == 2; } },
        { "GameMenuChallange", -1, 10, "1", [&] { return field->RefChallangeMode(); } },
        { "GameMenuChallange", -1, 10, "0", [&] { return !field->RefChallangeMode(); } },
        { "GameMenuCardType", 1, 11, "1", [&] { return field->RefCardType() == 1; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
        Choose(c.name, c.index);
        EXPECT_TRUE(c.applied());
        // Converts the 1-based position to a 0-based offset: the colour at position 3 is compared
        // over bytes 2 to 7, six hex digits.
        EXPECT_EQ(Settings().mid(c.pos - 1, c.written.size()), c.written);
    }
    MainWindow::SetColorPickerForTest({});

    App()->RefreshMenus();
    EXPECT_EQ(CheckedOf("GameMenuSize", 5), 2);
    EXPECT_EQ(CheckedOf("GameMenuColor", 8), -1) << "a picked colour that is no preset";
    EXPECT_EQ(CheckedOf("GameMenuAnimate", 3), 2);
    EXPECT_EQ(CheckedOf("GameMenuCardType", 3), 1);
    EXPECT_EQ(CheckedOf("GameMenuType", 7), 0);
    EXPECT_FALSE(Item("GameMenuSize", 2)->Enabled()) << "the value in force cannot be chosen again";
    EXPECT_TRUE(Item("GameMenuSize", 0)->Enabled());
    EXPECT_TRUE(SettingsReachTheFile());

    // After a restart the marks follow the stored settings.
    const QByteArray stored = Settings();
    // Restarts the fixture inside the test and starts again from the saved bytes, so the check
    // marks must come from the stored settings alone.
    TearDown();
    SetUp();
    StartReady(stored);
    EXPECT_EQ(CheckedOf("GameMenuSize", 5), 2);
    EXPECT_EQ(CheckedOf("GameMenuAnimate", 3), 2);
    EXPECT_EQ(CheckedOf("GameMenuCardType", 3), 1);
    EXPECT_FALSE(Item("GameMenuChallange")->Action()->isChecked());
}

// Only the sizes whose framed window fits the work area of the window's
// screen are offered, judged again on every pass: the window may have
// moved to another screen. Size 0 is always offered.
TEST_F(MainWindowCommands, OnlyWindowSizesThatFitTheWorkAreaAreOffered)
{
    StartReady();
    struct Case {
        const char* what;
        QRect work;
        QString offered; // one character a size: + offered, - not
    };
    // The first character is '-' in every case because size 0 is the size in force, and the value
    // in force is disabled.
    const Case cases[] = {
        { "a desktop screen", DesktopWorkArea, "-++++" },
        { "1024 x 768 with a panel", { 0, 0, 1024, 738 }, "-++--" },
        { "a low screen with two panels", { 0, 30, 1366, 700 }, "-++--" },
        { "a screen smaller than any size", { 0, 0, 560, 400 }, "-----" },
        { "back on the desktop screen", DesktopWorkArea, "-++++" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Window::SetWorkAreaForTest(c.work);
        App()->RefreshMenus();
        QString offered;
        for (int i = 0; i < MainWindow::SizeCount; ++i) {
            offered += Item("GameMenuSize", i)->Enabled() ? '+' : '-';
        }
        EXPECT_EQ(offered, c.offered);
        // The check stays on size 0 whatever the work area offers.
        EXPECT_EQ(CheckedOf("GameMenuSize", MainWindow::SizeCount), 0);
    }
    platform::Window::SetWorkAreaForTest(QRect(0, 0, 560, 400));
    // Once size 1 is in force on the smallest work area, size 0 is enabled even though no other
    // size fits.
    main->ChangeWindowSize(1, true);
    App()->RefreshMenus();
    EXPECT_TRUE(Item("GameMenuSize", 0)->Enabled()) << "size 0 is always offered";
}

TEST_F(MainWindowCommands, GameCommandsAreEnabledOnlyWhileTheFieldIsReadyAndDoNothingOtherwise)
{
    Launch();
    Beat(3); // start-up: not ready
    const char* gameItems[] = { "GameMenuNew", "GameMenuNext", "GameMenuNumber", "GameMenuMap", "FileExport",
        "FileImport", "GameMenuLast", "EditUndo", "GameMenuUndo", "GameMenuChallange" };
    App()->RefreshMenus();
    for (const char* name : gameItems) {
        EXPECT_FALSE(Item(name)->Enabled()) << name;
    }
    EXPECT_TRUE(Item("FilePrint")->Enabled());
    // During start-up the type and next-deal commands are disabled, so choosing them leaves type 0
    // and deal 1.
    EXPECT_FALSE(Item("GameMenuType", 3)->Enabled());
    Choose("GameMenuType", 3);
    Choose("GameMenuNext");
    EXPECT_EQ(field->RefGameType(), 0);
    EXPECT_EQ(field->RefGameNumber(), 1);

    BeatUntilReady();
    App()->RefreshMenus();
    struct Case {
        const char* name;
        bool enabled;
    };
    for (const Case c :
        { Case { "GameMenuNew", true }, Case { "GameMenuNext", true }, Case { "GameMenuNumber", true },
            Case { "GameMenuMap", true }, Case { "FileExport", true }, Case { "FileImport", false },
            Case { "GameMenuLast", false }, Case { "EditUndo", false }, Case { "GameMenuUndo", false },
            Case { "GameMenuUndoAll", false }, Case { "GameMenuRedo", false },
            Case { "GameMenuChallange", true }, Case { "FileClose", false }, Case { "EditCopy", false } }) {
        EXPECT_EQ(Item(c.name)->Enabled(), c.enabled) << c.name;
    }

    // The next-deal command advances the number at once, before dealing ends.
    Choose("GameMenuNext");
    EXPECT_EQ(field->RefGameNumber(), 2);
    // Dealing: a shortcut now finds the items disabled.
    App()->RefreshMenus();
    EXPECT_FALSE(Item("GameMenuNext")->Enabled());
    Choose("GameMenuNext");
    EXPECT_EQ(field->RefGameNumber(), 2);
    BeatUntilReady();
    App()->RefreshMenus();
    EXPECT_TRUE(Item("GameMenuLast")->Enabled());
    Choose("GameMenuLast");
    EXPECT_EQ(field->RefGameNumber(), 1);
    BeatUntilReady();

    // Choosing a game type changes it and, once ready, moves the check mark to that type.
    Choose("GameMenuType", 4);
    EXPECT_EQ(field->RefGameType(), 4);
    BeatUntilReady();
    App()->RefreshMenus();
    EXPECT_EQ(CheckedOf("GameMenuType", 7), 4);
}

TEST_F(MainWindowCommands, UndoCommandsFollowTheUndoStatus)
{
    StartReady();
    PlayOneMove();
    PlayOneMove();
    struct Case {
        const char* command;
        int status; // after it
    };
    // From status 2 after two moves: undo one gives 3, undo again gives 1 with nothing left to
    // undo, redo all gives 2, undo all gives 1, and redo one gives 3.
    for (const Case c : { Case { "GameMenuUndo", 3 }, Case { "EditUndo", 1 }, Case { "GameMenuRedoAll", 2 },
             Case { "GameMenuUndoAll", 1 }, Case { "GameMenuRedo", 3 } }) {
        Choose(c.command);
        BeatUntilReady();
        EXPECT_EQ(field->GetUndoStatus(), c.status) << c.command;
        App()->RefreshMenus();
        // The undo items follow bit 1 of the status and redo-all follows bit 0.
        EXPECT_EQ(Item("GameMenuUndo")->Enabled(), c.status / 2 == 1) << c.command;
        EXPECT_EQ(Item("EditUndo")->Enabled(), c.status / 2 == 1) << c.command;
        EXPECT_EQ(Item("GameMenuRedoAll")->Enabled(), c.status % 2 == 1) << c.command;
    }
}

TEST_F(MainWindowCommands, TheWheelStepsOncePerNotchAndStopsAtEitherEnd)
{
    StartReady();
    PlayOneMove();
    PlayOneMove();
    ASSERT_EQ(field->GetUndoStatus(), 2);

    // A positive delta undoes; 360 units in a single event still take only one step, from 2 to 3.
    Wheel(360); // three notches in one event: one step
    BeatUntilReady();
    EXPECT_EQ(field->GetUndoStatus(), 3);
    for (int i = 0; i < 4; ++i) {
        Wheel(30); // a fine-grained wheel: one step per 120 units
    }
    BeatUntilReady();
    EXPECT_EQ(field->GetUndoStatus(), 1);
    // The remainder under 120 is kept between events, so 119 does nothing and the extra 1
    // completes a notch. With nothing left to undo, that notch queues the stop sound instead.
    Wheel(119);
    BeatUntilReady();
    EXPECT_EQ(sounds->QueuedCount(StopSnd(), 9), 0) << "less than a notch";
    Wheel(1); // completes the notch: nothing left to undo
    EXPECT_EQ(sounds->QueuedCount(StopSnd(), 9), 1);
    // A negative delta redoes: -120 takes 1 to 3, -240 takes one step to 2, and a further -120
    // with nothing to redo queues a second stop sound.
    Wheel(-120);
    BeatUntilReady();
    EXPECT_EQ(field->GetUndoStatus(), 3);
    Wheel(-240);
    BeatUntilReady();
    EXPECT_EQ(field->GetUndoStatus(), 2);
    Wheel(-120);
    EXPECT_EQ(sounds->QueuedCount(StopSnd(), 9), 2);
}

TEST_F(MainWindowCommands, StripButtonsAndTheContextualMenuOverTheGameName)
{
    StartReady();
    PlayOneMove();
    PlayOneMove();
    // Two moves in, each undo button ends where none of the other three would.
    struct Step {
        int button;
        int status; // after it
    };
    // The statuses show what each button does, starting from 2. Button 10 undoes all, 13 redoes
    // all, 11 undoes one, and 12 redoes one.
    for (const Step s : { Step { 10, 1 }, Step { 13, 2 }, Step { 11, 3 }, Step { 10, 1 }, Step { 12, 3 } }) {
        main->TheGamePanel_ButtonPushed(s.button);
        BeatUntilReady();
        EXPECT_EQ(field->GetUndoStatus(), s.status) << s.button;
    }
    // Button 1 moves to the next deal.
    main->TheGamePanel_ButtonPushed(1);
    EXPECT_EQ(field->RefGameNumber(), 2);
    BeatUntilReady();

    struct Case {
        int position; // in the strip's message area
        bool offered;
    };
    // The message area starts 200 pixels left of the strip's middle; only positions 1 to 90 inside
    // it build the seven-item menu.
    const int area = strip->width() / 2 - 200;
    for (const Case c : { Case { 1, true }, Case { 90, true }, Case { 0, false }, Case { 91, false },
             Case { -1, false }, Case { 400, false } }) {
        QMenu menu;
        EXPECT_EQ(main->TheGamePanel_ConstructContextualMenu(menu, area + c.position, 10), c.offered)
            << c.position;
        EXPECT_EQ(menu.actions().size(), c.offered ? 7 : 0) << c.position;
    }
    QMenu menu;
    main->TheGamePanel_ConstructContextualMenu(menu, area + 10, 10);
    App()->RefreshMenus();
    // The seventh action of the menu chooses game type 6.
    menu.actions()[6]->trigger();
    EXPECT_EQ(field->RefGameType(), 6);
}

TEST_F(MainWindowCommands, ExportSuggestsTheGameTypesNameAndBeepsWhenItFails)
{
    // The suggested file name follows the game type held in these stored settings.
    StartReady("10006600100*********0300001");
    QString suggested;
    const QString path = Home.path() + "/report.txt";
    MainWindow::SetSaveFilePickerForTest([&](const QString& name) -> std::optional<QString> {
        suggested = name;
        return path;
    });
    Choose("FileExport");
    EXPECT_EQ(suggested, "BattleLog03.txt");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(sounds->PlayedCount(BeepSnd()), 0);

    MainWindow::SetSaveFilePickerForTest(
        [&](const QString&) -> std::optional<QString> { return Home.path() + "/no/such/folder/report.txt"; });
    Choose("FileExport");
    EXPECT_EQ(sounds->PlayedCount(BeepSnd()), 1);

    MainWindow::SetSaveFilePickerForTest(
        [&](const QString&) -> std::optional<QString> { return std::nullopt; });
    Choose("FileExport");
    EXPECT_EQ(sounds->PlayedCount(BeepSnd()), 1) << "a cancelled dialog is no failure";
    MainWindow::SetSaveFilePickerForTest({});
}

} // namespace

namespace {

// Runs an opening command and, once its dialog is up, records which window
// is in front and presses Escape in it; the command returns after that.
template <class Dialog> QString OpenAndEscape(const std::function<void()>& open)
{
    QString front;
    // The single-shot timer fires inside the dialog's modal loop, because open() does not return
    // until the dialog closes.
    QTimer::singleShot(0, [&front] {
        Dialog* dialog = Dialog::Instance();
        front = dialog->windowTitle() + (App()->FrontWindow() == dialog ? " in front" : " behind");
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape goes to the focus widget, or to the dialog when nothing has the focus.
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, &escape);
    });
    open();
    return front;
}

TEST_F(MainWindowCommands, MenuCommandsAndStripButtonsOpenTheirDialogsModally)
{
    StartReady();
    struct Case {
        const char* what;
        std::function<QString()> run;
    };
    const Case cases[] = {
        { "deal number from the menu",
            [] { return OpenAndEscape<GameNumberWindow>([] { Choose("GameMenuNumber"); }); } },
        { "deal number from the strip",
            [this] {
                // Strip button 2 opens the deal number dialog and button 3 opens the deal map.
                return OpenAndEscape<GameNumberWindow>([this] { main->TheGamePanel_ButtonPushed(2); });
            } },
        { "deal map from the menu",
            [] { return OpenAndEscape<GameMapWindow>([] { Choose("GameMenuMap"); }); } },
        { "deal map from the strip",
            [this] { return OpenAndEscape<GameMapWindow>([this] { main->TheGamePanel_ButtonPushed(3); }); } },
        { "take-over",
            [this] { return OpenAndEscape<RecordInportDialog>([this] { main->_FileImport_Action(); }); } },
    };
    for (const Case& c : cases) {
        const QString front = c.run();
        EXPECT_TRUE(front.endsWith(" in front")) << c.what << ": " << front.toStdString();
        // One window left means the dialog was already gone when the command returned.
        EXPECT_EQ(App()->WindowCount(), 1) << c.what << ": the dialog closed before the command returned";
        // Escape dismisses each dialog without changing the deal.
        EXPECT_EQ(field->RefGameNumber(), 1) << c.what;
    }
}

// A chord held down at the about box closes it, and X goes on sending the
// key's repeats, a release and a press each, to the main window once it has
// the keyboard again: none of them is a shortcut or a key there until the
// key is up. A fresh press afterwards is heard.
TEST_F(MainWindowCommands, AChordHeldAtTheAboutBoxReachesNothingUntilItsKeyIsUp)
{
    StartReady();
    const struct {
        const char* what;
        int key;
        const char* command;
    } chords[] = { { "Ctrl+T", Qt::Key_T, "GameMenuNew" }, { "Ctrl+Q", Qt::Key_Q, "FileQuit" } };
    constexpr Qt::KeyboardModifiers Held = Qt::ControlModifier;
    QStringList chosen;
    for (const auto& chord : chords) {
        // Records every trigger of the two commands, whatever route the key would take to them.
        QObject::connect(Item(chord.command)->Action(), &QAction::triggered,
            [&chosen, command = chord.command] { chosen << QString::fromLatin1(command); });
    }
    for (const auto& chord : chords) {
        SCOPED_TRACE(chord.what);
        // Runs inside the about box's loop and presses Control and then the chord key there, which
        // closes the box.
        QTimer::singleShot(0, [&] {
            QWindow* box = AboutWindow::Instance()->windowHandle();
            qt_handleKeyEvent(box, QEvent::KeyPress, Qt::Key_Control, Held);
            qt_handleKeyEvent(box, QEvent::KeyPress, chord.key, Held);
        });
        Choose("AppleAbout");
        ASSERT_EQ(App()->WindowCount(), 1) << "the chord closed the box";
        // Gives the keyboard back to the main window before the held key's repeats arrive.
        main->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), main) << "the keyboard back in the main window";

        QWindow* window = main->windowHandle();
        // Five auto-repeat pairs of release and press arrive while the key stays held.
        for (int repeat = 0; repeat < 5; ++repeat) {
            qt_handleKeyEvent(window, QEvent::KeyRelease, chord.key, Held, {}, true);
            qt_handleKeyEvent(window, QEvent::KeyPress, chord.key, Held, {}, true);
        }
        qt_handleKeyEvent(window, QEvent::KeyRelease, chord.key, Held);
        // Control is released last, with no modifiers left held.
        qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(chosen.join(' ').toStdString(), "") << "no command of the menus";
        ASSERT_FALSE(App()->IsClosed()) << "the program goes on";
        EXPECT_EQ(field->RefGameNumber(), 1) << "the deal stays in play";
    }

    // A new press after every key is up must trigger its command again.
    qt_handleKeyEvent(main->windowHandle(), QEvent::KeyPress, Qt::Key_T, Held);
    EXPECT_EQ(chosen.join(' ').toStdString(), "GameMenuNew") << "a fresh Ctrl+T is heard";
}

} // namespace

namespace {

// The lowest row of the first page of a PDF that is not white, as a share of
// the page's height (rendered by poppler's pdftoppm, which the setup installs).
double InkedShareOfPage(const QString& pdf)
{
    const QString stem = pdf + "-page";
    QProcess render;
    // Renders at 36 dpi into one PNG file named after the stem, so no page number is added to the
    // name.
    render.start("pdftoppm", { "-r", "36", "-png", "-singlefile", pdf, stem });
    // On a timeout of 20 seconds or an error, the test records a failure and returns 0, which the
    // later checks also reject.
    if (!render.waitForFinished(20000) || render.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm could not render " << pdf.toStdString();
        return 0;
    }
    const QImage page(stem + ".png");
    // Scans rows from the bottom and ignores alpha. A 421-row page first inked at row 379 gives
    // 380/421, about 0.90.
    for (int y = page.height() - 1; y >= 0; --y) {
        for (int x = 0; x < page.width(); ++x) {
            if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                return double(y + 1) / page.height();
            }
        }
    }
    return 0;
}

TEST_F(MainWindowCommands, PrintingDrawsOneRecordsPageThatFillsTheSheet)
{
    Launch();
    PagePrinter& printer = *App()->ItsPagePrinter;
    int dialogs = 0;
    const QString pdf = Home.path() + "/records.pdf";
    // The replaced page setup step picks A4, and the replaced print step sends the job to a PDF
    // file; each one counts itself.
    printer.SetSetupDialogStep([&](QPrinter& setup) {
        ++dialogs;
        setup.setPageSize(QPageSize(QPageSize::A4));
        return true;
    });
    printer.SetPrintDialogStep([&](QPrinter& job) {
        ++dialogs;
        job.setOutputFormat(QPrinter::PdfFormat);
        job.setOutputFileName(pdf);
        return true;
    });
    // Before the deal is ready there are no records, so printing shows no dialog and writes no
    // file.
    main->_FilePrint_Action();
    EXPECT_EQ(dialogs, 0) << "no records yet: nothing to print, no dialog";
    EXPECT_FALSE(QFile::exists(pdf));

    BeatUntilReady();
    main->_FilePrint_Action();
    EXPECT_EQ(dialogs, 2) << "the first print sets the page up first";
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The page tree's count in the PDF shows exactly one page.
    EXPECT_TRUE(bytes.contains("/Count 1")) << "one page";
    const double inked = InkedShareOfPage(pdf);
    // The lowest ink sits past 80 percent of the page's height but above its bottom edge.
    EXPECT_GT(inked, 0.8) << "the page's layout reaches down the sheet";
    EXPECT_LT(inked, 1.0);
}

} // namespace
