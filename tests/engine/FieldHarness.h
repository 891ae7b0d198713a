#pragma once

#include "app/Appl.h"
#include "engine/CardText.h"
#include "engine/GameFactory.h"
#include "engine/GameField.h"
#include "engine/GameHarness.h"
#include "engine/MiniRules.h"
#include "engine/RecordingSoundPlayer.h"
#include "engine/TestSounds.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "records/GameRecord.h"
#include "util/ColorShifter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// The field with its protected state opened, the mouse resting away from
// every pile.
class TestField : public GameField {
public:
    using GameField::ItsColorShifter;
    using GameField::ItsGameNumberLast;
    using GameField::ItsGameRecord;
    using GameField::ItsGameView;
    using GameField::ItsPhase;
    using Probe = GameProbe<MiniRules>;

    int GetMouseLocalX() const override { return -100; }
    int GetMouseLocalY() const override { return -100; }
    Probe* Game() const { return static_cast<Probe*>(ItsGameView.get()); }

    // The areas painted on the screen while the field is shown.
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted |= event->region();
        GameField::paintEvent(event);
    }
};

// A playing field headless: its own preferences folder, a clock that moves
// only when told, a recording sound player, and the tests' own small game
// standing in for every game type. Every event the field raises is written
// down in order, as "number 5", "status 1" and so on.
class FieldFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        // A death test's child runs the test again from its start: it keeps
        // the folder of the parent that waits for it.
        const char* parentHome = std::getenv(ChildHomeVariable);
        HomePath = parentHome ? QString::fromLocal8Bit(parentHome) : Home.path();
        const char* old = std::getenv("XDG_CONFIG_HOME");
        HadOldHome = old != nullptr;
        OldHome = old ? old : "";
        setenv("XDG_CONFIG_HOME", HomePath.toLocal8Bit().constData(), 1);
        ASSERT_TRUE(QDir(HomePath).mkpath("corvinel"));

        TestSounds::Install();
        if (!App()) {
            new Appl();
        }
        auto player = std::make_unique<RecordingSoundPlayer>();
        sounds = player.get();
        PreviousPlayer = std::move(App()->ItsSoundPlayer);
        App()->ItsSoundPlayer = std::move(player);

        platform::SetClockForTest([this] { return now; });
        platform::SeedRandomForTest(7);
        GameFactory::Install([this](int type, platform::Graphics* graphics) -> std::unique_ptr<GameView> {
            madeTypes.push_back(type);
            if (type == UnknownType) {
                return nullptr;
            }
            return GameView::Create<TestField::Probe>(graphics);
        });
    }

    void TearDown() override
    {
        field.reset();
        GameFactory::Install({});
        platform::SetClockForTest({});
        App()->ItsSoundPlayer = std::move(PreviousPlayer);
        if (HadOldHome) {
            setenv("XDG_CONFIG_HOME", OldHome.constData(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }

    // Opens the field at 600 x 400 with its picture, the settings applied as
    // the main window applies them.
    void OpenField(int gameType = 0, int dealNumber = 1)
    {
        field = std::make_unique<TestField>();
        field->resize(GameField::FieldWidth, GameField::FieldHeight);
        QObject::connect(field.get(), &GameField::StatusChanged, [this] { events.push_back("ready"); });
        QObject::connect(field.get(), &GameField::GameNumberChanged, [this](int v) { Note("number", v); });
        QObject::connect(field.get(), &GameField::GameTypeChanged, [this](int v) { Note("type", v); });
        QObject::connect(field.get(), &GameField::GameMoveChanged, [this](int v) { Note("moves", v); });
        QObject::connect(field.get(), &GameField::GameStatusChanged, [this](int v) { Note("status", v); });
        QObject::connect(field.get(), &GameField::GameRecordChanged, [this](int v) { Note("record", v); });
        QObject::connect(field.get(), &GameField::Created, [this] { field->CreateOffscreen(32, false); });
        field->Open();
        field->SetGameType(gameType);
        field->SetGameNumber(dealNumber);
    }

    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i) {
            field->GameStep();
        }
    }

    // Runs the start-up to play without a click, a second of the clock per step.
    void StartUp()
    {
        for (int i = 0; i < 20 && field->ItsPhase < GameField::PhasePlay; ++i) {
            now += 1e6;
            Step();
        }
        ASSERT_EQ(field->ItsPhase, GameField::PhasePlay);
    }

    // Steps until the field is ready again; fails the test if it never is.
    void Settle()
    {
        for (int i = 0; i < 5000; ++i) {
            Step();
            if (field->RefGameReady()) {
                return;
            }
        }
        ADD_FAILURE() << "the field did not become ready";
    }

    void Press(
        int x, int y, Qt::MouseButton button = Qt::LeftButton, QEvent::Type type = QEvent::MouseButtonPress)
    {
        const QPointF at(x, y);
        QMouseEvent press(type, at, field->mapToGlobal(at), button, button, {});
        QApplication::sendEvent(field.get(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, field->mapToGlobal(at), button, Qt::NoButton, {});
        QApplication::sendEvent(field.get(), &release);
    }

    // Puts the kings-left position on the field: a contextual click on the
    // king of column 0 then wins the deal.
    void LoadKingsLeft()
    {
        ASSERT_TRUE(field->Game()->LoadFromString(CardText::State({ "A0 20 30 40 50 60 70 80 90 T0 J0 Q0",
            "A1 21 31 41 51 61 71 81 91 T1 J1 Q1", "A2 22 32 42 52 62 72 82 92 T2 J2 Q2",
            "A3 23 33 43 53 63 73 83 93 T3 J3 Q3", "K0", "K1", "K2", "K3", "" })));
    }
    // The king of the first column (where MiniRules lays it out).
    static constexpr int KingX = 10 + 23;
    static constexpr int KingY = 100 + 31;

    void WinDeal()
    {
        LoadKingsLeft();
        Press(KingX, KingY, Qt::RightButton);
        Settle();
    }

    std::string Events() const
    {
        std::string all;
        for (const std::string& e : events) {
            all += (all.empty() ? "" : ", ") + e;
        }
        return all;
    }

    QString RecordPath(int type) const { return HomePath + "/corvinel/" + GameRecord::RecordFileName(type); }

    // Writes a records file for a game type: every deal from 1 to 32000
    // holds `fill`, then the listed deals their own record value.
    void WriteRecords(int type, int fill, const std::map<int, int>& deals, int lastStarted = -1)
    {
        struct Maker : GameRecord {
            using GameRecord::GameRecord;
            using GameRecord::MakeDefault;
            using GameRecord::NumPack;
        };
        Maker maker(UnknownType + 1000);
        QByteArray s = maker.MakeDefault();
        s.replace(0, 2, Maker::NumPack(type, 4));
        for (int n = 1; n <= GameCardSet::LastDealNumber; ++n) {
            const auto it = deals.find(n);
            const int value = it != deals.end() ? it->second : fill;
            s.replace(GameRecord::FirstDealPos + 2 * n - 1, 2,
                Maker::NumPack(value + GameRecord::RecordValueBias, 4));
        }
        if (lastStarted >= 0) {
            s.replace(GameRecord::GameNumberPos - 1, 4, Maker::NumPack(lastStarted, 8));
        }
        QFile file(RecordPath(type));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("00" + s);
    }

    static constexpr int UnknownType = 9;
    static constexpr const char* ChildHomeVariable = "CORVINEL_TEST_FIELD_HOME";

    QTemporaryDir Home;
    QString HomePath;
    double now = 1e9;
    std::unique_ptr<TestField> field;
    std::vector<std::string> events;
    std::vector<int> madeTypes;
    RecordingSoundPlayer* sounds = nullptr;

private:
    void Note(const char* what, int value)
    {
        events.push_back(std::string(what) + " " + std::to_string(value));
    }

    bool HadOldHome = false;
    QByteArray OldHome;
    std::unique_ptr<SoundPlayer> PreviousPlayer;
};
