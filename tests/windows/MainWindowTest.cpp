/*
 * Checks the main window right after start-up: its title, content size and menu bar, the single
 * help window and how it serves the close command, closing with the help window open, and the
 * about box. The fixture starts the application with the window factories installed before each
 * test, and Choose triggers a menu command by its name.
 */
#include "windows/MainWindow.h"
#include "app/Appl.h"
#include "app/Menu.h"
#include "support/ProgramFixture.h"
#include "windows/AboutWindow.h"
#include "windows/HelpWindow.h"
#include "windows/InstallWindows.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ProgramFixture<> {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        InstallWindows();
        StartApp();
    }
    // The menus are refreshed before the command is triggered, as they are before any check of an
    // item's Enabled state.
    static void Choose(const char* name)
    {
        App()->RefreshMenus();
        Single::Menu()->Find(name)->Action()->trigger();
    }
    // The whole file, including its two leading bytes, which the expected value in the closing
    // test shows as "00".
    QByteArray StoredSettings() const
    {
        QFile file(PrefPath(SettingsFileName()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
};

TEST_F(MainWindowTest, OpensWithTitleContentSizeAndTheWholeBar)
{
    MainWindow* main = MainWindow::Instance();
    EXPECT_EQ(main->windowTitle(), "Corvinel");
    // 600 x 400 for the size-0 field plus the 30-pixel strip.
    EXPECT_EQ(main->centralWidget()->size(), QSize(600, 430));
    QStringList titles;
    for (QAction* action : main->menuBar()->actions()) {
        titles << action->text();
    }
    EXPECT_EQ(titles, (QStringList { "ファイル", "編集", "ゲーム", "help" }));
    EXPECT_EQ(App()->ItsPrefs->GetData(), "10006600100*********0000001");
    EXPECT_EQ(App()->FrontWindow(), main);
}

TEST_F(MainWindowTest, HelpWindowIsSingleAndServesTheCloseCommand)
{
    EXPECT_FALSE((App()->RefreshMenus(), FileClose()->Enabled()))
        << "no one serves close while the main window is in front";
    Choose("HelpApp");
    HelpWindow* help = HelpWindow::Instance();
    // Choosing the command again keeps the same help window.
    Choose("HelpApp");
    EXPECT_EQ(HelpWindow::Instance(), help);
    EXPECT_EQ(App()->WindowCount(), 2);
    EXPECT_EQ(App()->FrontWindow(), help);

    App()->RefreshMenus();
    EXPECT_TRUE(FileClose()->Enabled());
    EXPECT_TRUE(FilePageSetup()->Enabled()) << "the application serves it whatever window is in front";
    for (int i = 0; i < 10; ++i) {
        // Only the item for the current volume is disabled.
        EXPECT_EQ(GameMenuSoundVol(i)->Enabled(), i != App()->ItsSoundPlayer->RefVolume()) << i;
    }
    Choose("FileClose");
    EXPECT_EQ(App()->WindowCount(), 1);
    EXPECT_FALSE(App()->IsClosed());
    EXPECT_EQ(App()->FrontWindow(), MainWindow::Instance());
}

TEST_F(MainWindowTest, ClosingTheMainWindowClosesTheHelpWindowAndQuits)
{
    Choose("HelpApp");
    App()->_GameMenuSoundVol_Action(9);
    MainWindow::Instance()->close();
    EXPECT_EQ(App()->WindowCount(), 0);
    EXPECT_TRUE(App()->IsClosed());
    EXPECT_EQ(StoredSettings(),
        "00"
        "00006600100*********0000001"); // "00", then the data
}

TEST_F(MainWindowTest, AboutBoxClosesOnAKeyAndTheCommandReturns)
{
    // The key press is queued before the command runs, so it reaches the about box while its modal
    // loop is running, and Choose returns once it closes.
    QTimer::singleShot(0, [] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(AboutWindow::Instance(), &press);
    });
    Choose("AppleAbout");
    EXPECT_EQ(App()->WindowCount(), 1);
    EXPECT_EQ(App()->FrontWindow(), MainWindow::Instance());
}

} // namespace
