#pragma once

#include "windows/MainWindow.h"

#include "app/Appl.h"
#include "app/Menu.h"
#include "app/ResourceCatalogue.h"
#include "app/Startup.h"
#include "engine/GameField.h"
#include "engine/GamePanel.h"
#include "games/InstallGames.h"
#include "platform/Clock.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/ResourceFolder.h"
#include "records/GameRecord.h"
#include "windows/InstallWindows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>


// The program started on a preferences folder of the test's own, with the
// settings file holding what the test wrote (nothing: a first start), and a
// clock that moves only when the test steps the heartbeat.
class MainWindowRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
        QDir(config.path()).mkpath("corvinel");
        platform::SetResourceFolderForTest(resources.path());
        ResetResourceCatalogueForTest();
        platform::SetClockForTest([this] { return now; });
        InstallGames();
        InstallWindows();
    }
    void TearDown() override
    {
        if (App() && !App()->IsClosed()) {
            App()->Quit();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _ReleaseApplication();
        platform::SetClockForTest({});
        platform::SetResourceFolderForTest({});
        unsetenv("XDG_CONFIG_HOME");
    }

    void Start(const QByteArray& stored = {})
    {
        if (!stored.isNull()) {
            QFile file(SettingsPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("00" + stored);
        }
        _Startup();
        App()->Open();
        main = MainWindow::Existing();
        ASSERT_NE(main, nullptr);
        field = main->TheGameField();
        strip = main->TheGamePanel();
    }

    // Heartbeat actions, a tenth of a second of the clock each.
    void Beat(int actions = 1)
    {
        for (int i = 0; i < actions; ++i) {
            now += 100000;
            main->GameHeltz_PeriodicAction(0);
        }
    }
    // Beats until the field is ready in play.
    void BeatUntilReady()
    {
        for (int i = 0; i < 2000; ++i) {
            Beat();
            if (field->RefPhase() == GameField::PhasePlay && field->RefGameReady()) {
                return;
            }
        }
        FAIL() << "the field never became ready";
    }

    QString SettingsPath() const { return config.path() + "/corvinel/" + SettingsFileName(); }
    QByteArray Settings() const { return App()->ItsPrefs->GetData(); }
    QByteArray StoredSettings() const
    {
        QFile file(SettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll().mid(2) : QByteArray("(none)");
    }
    // Lets the event loop run until the settings file holds what is in
    // memory, or gives up after two seconds.
    bool SettingsReachTheFile()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (StoredSettings() == Settings()) {
                return true;
            }
        }
        return false;
    }

    QTemporaryDir config;
    QTemporaryDir resources;
    double now = 1e9;
    MainWindow* main = nullptr;
    GameField* field = nullptr;
    GamePanel* strip = nullptr;
};
