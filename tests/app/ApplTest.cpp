/*
 * Tests the application object's start-up, opening, icon handling, page setup, sound levels and
 * the saving of settings on each way out. A FakeMainWindow is installed through the window
 * accessors and made on first request, so the test can observe what the application's open and
 * close steps do to the main window. Each case starts the application through the fixture. Cases
 * that run in a loop delete the window and release the application themselves, so the next case
 * starts fresh.
 */
#include "app/Appl.h"
#include "app/FileTypes.h"
#include "app/Menu.h"
#include "app/WindowAccessors.h"
#include "platform/Files.h"
#include "platform/Window.h"
#include "support/ProgramFixture.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPointer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Stands in for the main window: records what its open and close steps saw.
class FakeMainWindow : public platform::Window {
public:
    // Captured during Event_Open, so the tests can check what services and settings existed at the
    // moment the window opened.
    bool servicesAtOpen = false;
    QByteArray settingsAtOpen;
    // Static, so the count survives across the fresh window each case makes; tests compare the
    // count before and after leaving.
    static inline int closes = 0;
    void Event_Open() override
    {
        Appl* app = App();
        servicesAtOpen = app && app->ItsPrefs && app->ItsSoundPlayer && app->ItsPagePrinter;
        if (servicesAtOpen) {
            settingsAtOpen = app->ItsPrefs->GetData();
        }
    }
    void Event_Close() override { ++closes; }
};

class ApplTest : public ProgramFixture<> {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The window is made lazily on the first request and shown at once. The QPointer becomes
        // null when the window is deleted, so the next request makes a new one.
        InstallWindowAccessors({ [this]() -> platform::Window* {
                                    if (!window) {
                                        window = new FakeMainWindow();
                                        window->Show();
                                    }
                                    return window;
                                },
            {}, {} });
    }
    void TearDown() override
    {
        // Deleting through data() is harmless when a case has already deleted the window, because
        // the QPointer is null by then.
        delete window.data();
        ProgramFixture::TearDown();
        // The file-fault hook is cleared after the fixture's own teardown, so no later test sees
        // it.
        platform::SetFileFaultForTest({});
    }
    QString SettingsPath() const { return platform::PreferencesFolder() + "/" + SettingsFileName(); }
    void WriteSettings(const QByteArray& stored)
    {
        ASSERT_TRUE(platform::MakePreferencesFolder());
        QFile file(SettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stored);
    }
    // Returns the marker "(none)" when no file exists, so a missing file can be compared like any
    // content.
    QByteArray StoredSettings() const
    {
        QFile file(SettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    static void Refresh() { App()->RefreshMenus(); }

    QPointer<FakeMainWindow> window;
};

TEST_F(ApplTest, StartsInOrderAndOpensBeforeTheMainWindow)
{
    // _Startup makes the window but does not open it, and the preferences stay null until Open
    // runs.
    _Startup();
    const FileTypes::FileType* prefs = FileTypes::PrefsData();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->name, "PrefsData");
    EXPECT_EQ(prefs->extensions, "");
    EXPECT_EQ(prefs->type, "PREF");
    EXPECT_EQ(prefs->creator, "Kvtn");
    ASSERT_NE(App(), nullptr);
    EXPECT_EQ(App()->GetMenuBar(), Single::Menu());
    for (const char* name : { "AppleAbout", "HelpApp", "GameMenuSoundVol", "FilePageSetup" }) {
        EXPECT_TRUE(App()->HasMenuHandler(name)) << name;
    }
    ASSERT_NE(window, nullptr) << "the main window is made by the start routine";
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(App()->ItsPrefs, nullptr);

    App()->Open();
    EXPECT_TRUE(window->IsOpened());
    EXPECT_TRUE(window->servicesAtOpen);
    EXPECT_FALSE(App()->ItsPagePrinter->HasPrinter()) << "the printer waits for the first page setup";
    // With no settings file, the data seen at open is "1"; the first-start test shows the same run
    // saving "001".
    EXPECT_EQ(window->settingsAtOpen, "1");
    EXPECT_TRUE(App()->AutoQuit());
    EXPECT_TRUE(App()->AutomaticBusyCursor());
}

TEST_F(ApplTest, TheFirstWindowCarriesTheSmallIconSizesAndEveryDrawnSizeFollows)
{
    struct Case {
        const char* what;
        const char* resources; // the resource folder, under the prefix
        const char* icons; // where the desktop icons lie, under the prefix
    } cases[] = {
        { "build tree", "Resources", "icons/hicolor" },
        { "installed", "share/corvinel/Resources", "share/icons/hicolor" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir prefix;
        ASSERT_TRUE(QDir(prefix.path()).mkpath(c.resources));
        // Three sizes are drawn in solid dark green; only 32 and 48 may reach the icon before a
        // window has shown.
        for (int side : { 32, 48, 256 }) {
            const QString folder = QStringLiteral("%1/%2/%3x%3/apps").arg(prefix.path(), c.icons).arg(side);
            ASSERT_TRUE(QDir().mkpath(folder));
            QImage picture(side, side, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            ASSERT_TRUE(picture.save(folder + "/corvinel.png"));
        }
        platform::SetResourceFolderForTest(prefix.filePath(c.resources));
        // The icon is reset so that the previous case's icon cannot satisfy this case's checks.
        QApplication::setWindowIcon(QIcon());
        _SetApplicationIcon();
        QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(32, 32)) && sizes.contains(QSize(48, 48))) << "the frame's sizes";
        EXPECT_FALSE(sizes.contains(QSize(256, 256))) << "the desktop's large size waits for the window";
        EXPECT_EQ(
            QApplication::windowIcon().pixmap(48, 48).toImage().pixelColor(24, 24), QColor(Qt::darkGreen));
        _AfterFirstWindowShown();
        sizes = QApplication::windowIcon().availableSizes();
        for (int side : { 32, 48, 256 }) {
            EXPECT_TRUE(sizes.contains(QSize(side, side))) << side << " once the window has shown";
        }
    }
}

TEST_F(ApplTest, PageSetupCommandMakesThePrinter)
{
    StartApp();
    int dialogs = 0;
    // The setup step counts its calls and accepts each one, because ++dialogs is always above
    // zero.
    App()->ItsPagePrinter->SetSetupDialogStep([&](QPrinter&) { return ++dialogs > 0; });
    // The menus are refreshed so the page-setup item's action is current before it is triggered.
    Refresh();
    FilePageSetup()->Action()->trigger();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(App()->ItsPagePrinter->HasPrinter());
    EXPECT_TRUE(App()->ItsPagePrinter->IsPrinterReady());
}

TEST_F(ApplTest, SoundLevelItemsFollowTheStoredCode)
{
    struct Case {
        // The file's third character is the sound code: no file or the unknown '?' gives level 0,
        // '0' gives 9 and 'D' gives 3.
        QByteArray stored; // file content, "(none)" for no file
        int level;
    } cases[] = {
        { "(none)", 0 }, { "000", 9 }, { "00D", 3 },
        { "00?", 0 }, // an unknown code plays at the loudest level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.constData());
        QFile::remove(SettingsPath());
        if (c.stored != "(none)") {
            WriteSettings(c.stored);
        }
        StartApp();
        EXPECT_EQ(App()->ItsSoundPlayer->RefVolume(), c.level);
        Refresh();
        EXPECT_TRUE(FilePageSetup()->Enabled());
        // Across the ten levels, exactly the current one is checked and disabled; every other
        // level is enabled.
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(GameMenuSoundVol(i)->Checked(), i == c.level) << i;
            EXPECT_EQ(GameMenuSoundVol(i)->Enabled(), i != c.level) << i;
        }
        delete window.data();
        _ReleaseApplication();
    }
}

TEST_F(ApplTest, SoundCommandSetsLevelAndSettingsPositionOne)
{
    WriteSettings("00A10006600100*********0000001");
    StartApp();
    struct Case {
        int index;
        char code;
    } cases[] = { { 3, 'D' }, { 9, '0' }, { 8, 'I' }, { 0, 'A' } };
    for (const Case& c : cases) {
        Refresh();
        GameMenuSoundVol(c.index)->Action()->trigger();
        EXPECT_EQ(App()->ItsSoundPlayer->RefVolume(), c.index);
        EXPECT_EQ(App()->ItsPrefs->GetData(), QByteArray(1, c.code) + "10006600100*********0000001");
        EXPECT_TRUE(GameMenuSoundVol(c.index)->Checked());
        EXPECT_FALSE(GameMenuSoundVol(c.index)->Enabled()) << "the current level cannot be chosen again";
    }
    // The file keeps its original content because the application has not closed.
    EXPECT_EQ(StoredSettings(), "00A10006600100*********0000001")
        << "written only when the application closes";
}

TEST_F(ApplTest, FirstStartWritesTheSettingsAndAnUnchangedRunWritesNothing)
{
    StartApp();
    App()->Quit();
    EXPECT_EQ(StoredSettings(), "001");
    delete window.data();
    _ReleaseApplication();

    int creates = 0;
    // The hook counts every Create step the file layer reports. The second run changes nothing, so
    // it must create no file.
    platform::SetFileFaultForTest([&](platform::FileStep step, const QString&) {
        creates += step == platform::FileStep::Create;
        return false;
    });
    StartApp();
    App()->Quit();
    EXPECT_EQ(creates, 0);
    EXPECT_EQ(StoredSettings(), "001");
}

TEST_F(ApplTest, EveryWayOutClosesTheMainWindowAndSavesTheSettings)
{
    // Each way out is tried on a fresh start: the menu command, the close box, and three signals
    // raised in-process.
    struct Way {
        const char* name;
        std::function<void(FakeMainWindow*)> leave;
    } ways[] = {
        { "quit command", [](FakeMainWindow*) { Single::Menu()->Find("FileQuit")->Action()->trigger(); } },
        { "close box", [](FakeMainWindow* w) { w->close(); } },
        { "SIGTERM", [](FakeMainWindow*) { raise(SIGTERM); } },
        { "SIGINT", [](FakeMainWindow*) { raise(SIGINT); } },
        { "SIGHUP", [](FakeMainWindow*) { raise(SIGHUP); } },
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        WriteSettings("00A");
        StartApp();
        // Choosing level 3 changes the stored 'A' to 'D', so the saved "00D" proves the settings
        // were written on the way out.
        App()->_GameMenuSoundVol_Action(3);
        const int closesBefore = FakeMainWindow::closes;
        way.leave(window);
        // Queued events are processed so that the close and the signal handling have run before
        // the checks.
        QCoreApplication::processEvents();
        EXPECT_TRUE(App()->IsClosed());
        // Every way out must close the main window exactly once.
        EXPECT_EQ(FakeMainWindow::closes, closesBefore + 1);
        EXPECT_EQ(StoredSettings(), "00D");
        delete window.data();
        _ReleaseApplication();
    }
}

} // namespace
