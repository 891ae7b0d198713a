#pragma once

#include "EngineGame.h"
#include "InstalledProgram.h"
#include "ManagedDisplay.h"
#include "Pixels.h"
#include "XSession.h"
#include "engine/GameView.h"
#include "records/GameRecord.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// A scenario of the installed program on the X server: started with a fresh
// preferences folder named after the test, played through its window, and
// compared with the same deal played headless.
class E2eTest : public ::testing::Test {
protected:
    static constexpr const char* SettingsDefault = "10006600100*********0000001";
    // Positions (1-based) in the settings string.
    static constexpr int WindowSizePos = 2, AnimationPos = 9, GameTypePos = 21, DealNumberPos = 23;
    static constexpr int WheelBack = 4, WheelForward = 5; // X buttons

    static XSession& X()
    {
        static XSession session;
        return session;
    }

    void SetUp() override { ASSERT_TRUE(X().IsOpen()) << "no X server with the XTest extension on DISPLAY"; }

    // The program ends before the X server it runs on, however the
    // scenario ended.
    void TearDown() override
    {
        if (program && HasFailure()) {
            program->ShotScreen("at-failure");
        }
        program.reset();
        ownX.reset();
        ownDisplay.reset();
    }

    static QString ScenarioName()
    {
        return InstalledProgram::FolderName(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // An X server of the scenario's own under a window manager (or none),
    // kept until the scenario's program has ended; null when it could not
    // be had, the failure recorded.
    // A server given an authority file asks its clients for the cookie there,
    // which the scenario's own session then presents.
    XSession* OwnDisplay(QSize screen, ManagedDisplay::Manager manager = ManagedDisplay::Manager::Openbox,
        const QString& authority = {})
    {
        ownDisplay = std::make_unique<ManagedDisplay>(screen, manager, authority);
        if (ownDisplay->Name().isEmpty()) {
            ADD_FAILURE() << qPrintable(ownDisplay->Problem());
            return nullptr;
        }
        const QByteArray suites = qgetenv("XAUTHORITY");
        if (!authority.isEmpty()) {
            qputenv("XAUTHORITY", QFile::encodeName(authority));
        }
        ownX = std::make_unique<XSession>(ownDisplay->Name());
        if (!authority.isEmpty() && suites.isNull()) {
            qunsetenv("XAUTHORITY");
        } else if (!authority.isEmpty()) {
            qputenv("XAUTHORITY", suites);
        }
        if (!ownX->IsOpen()) {
            ADD_FAILURE() << "no X session on " << qPrintable(ownDisplay->Name());
            return nullptr;
        }
        return ownX.get();
    }

    // Starts the program; the caller asserts on the answer.
    bool Launch()
    {
        program = std::make_unique<InstalledProgram>(X(), ScenarioName());
        return program->Start();
    }

    static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    // A number the settings file holds, -1 when unreadable.
    static int SettingAt(const QByteArray& file, int pos, int width)
    {
        // The file holds "00" and then the settings string.
        bool ok = false;
        const int value = file.mid(2 + pos - 1, width).toInt(&ok);
        return ok ? value : -1;
    }
    int StoredGameType() const { return SettingAt(program->Settings(), GameTypePos, 2); }

    // Waits until the settings file names this game type, and answers the
    // deal number it names then.
    int WaitForStoredGame(int gameType) const
    {
        const QByteArray file = program->WaitForSettings(
            [gameType](const QByteArray& bytes) { return SettingAt(bytes, GameTypePos, 2) == gameType; });
        EXPECT_EQ(SettingAt(file, GameTypePos, 2), gameType) << "the settings file names the game type";
        return SettingAt(file, DealNumberPos, 5);
    }

    QImage Expected(EngineGame& engine) const
    {
        return engine.Render(InstalledProgram::DefaultBackground, program->FieldSize());
    }

    // The field shows the engine's position; `name` names the shot kept.
    bool Shows(EngineGame& engine, const QString& name)
    {
        const bool shown = program->WaitForField(Expected(engine), name);
        program->Shot(name, program->GrabField());
        return shown;
    }

    // A move made by real clicks where the engine's cards lay, and the field
    // then showing what the engine shows after the same clicks.
    bool PlayMove(
        EngineGame& engine, const EngineGame::Clicks& clicks, const QString& name, bool keepShot = true)
    {
        for (const EngineGame::Click& click : engine.Play(clicks)) {
            program->ClickField(click.at);
        }
        program->MouseAway();
        const bool shown = program->WaitForField(Expected(engine), name);
        if (keepShot) {
            program->Shot(name, program->GrabField());
        }
        return shown;
    }

    // A game type chosen through the menu bar by keyboard: the game menu, up
    // from its first item to the game types, into their list and down to the
    // type. The type in play is checked and disabled, and the keys pass over it.
    void ChooseGameType(int current, int wanted)
    {
        program->OpenMenu(InstalledProgram::GameMenu);
        ChooseFromList(GameTypesUp, current, wanted);
    }
    void ChooseWindowSize(int current, int wanted)
    {
        program->OpenMenu(InstalledProgram::GameMenu);
        ChooseFromList(WindowSizesUp, current, wanted);
    }
    // Animation speeds: 0 none, 1 slow (the default), 2 fast.
    void ChooseAnimation(int current, int wanted)
    {
        program->OpenMenu(InstalledProgram::GameMenu);
        ChooseFromList(AnimationsUp, current, wanted);
    }
    // The game menu's items below its first, counted down.
    void ChooseGameCommand(int down)
    {
        program->OpenMenu(InstalledProgram::GameMenu);
        std::vector<std::string> keys(static_cast<size_t>(down), "Down");
        keys.push_back("Return");
        program->Keys(keys);
    }
    static constexpr int NextNumber = 1, NumberDialog = 2, DealMap = 3;

    // Declared before the program, which refers to them.
    std::unique_ptr<ManagedDisplay> ownDisplay;
    std::unique_ptr<XSession> ownX;
    std::unique_ptr<InstalledProgram> program;

private:
    // From the game menu's first item up (round to its last) to a submenu:
    // sound, challenge, animation, card, colour, size, game type. These are
    // always enabled, unlike some items above them.
    static constexpr int AnimationsUp = 3, WindowSizesUp = 6, GameTypesUp = 7;

    void ChooseFromList(int up, int current, int wanted)
    {
        std::vector<std::string> keys(static_cast<size_t>(up), "Up");
        keys.push_back("Right");
        const int downs = wanted - (wanted > current ? 1 : 0);
        for (int i = 0; i < downs; ++i) {
            keys.push_back("Down");
        }
        keys.push_back("Return");
        program->Keys(keys);
    }
};
