#pragma once

#include "app/Appl.h"
#include "engine/GameField.h"
#include "engine/GamePanel.h"
#include "engine/RecordingSoundPlayer.h"
#include "games/InstallGames.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/SilentSound.h"
#include "records/RecordFixture.h"
#include "support/ProgramFixture.h"
#include "windows/InstallWindows.h"
#include "windows/MainWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <functional>

// The whole program on a preferences folder of the test's own, drawn with the
// program's own pictures, with silent sounds, a sound player that remembers
// what it played, and a clock that moves only when the test beats.
class ProgramRun : public ProgramFixture<RecordFixture> {
protected:
    static constexpr QRect DesktopWorkArea { 0, 0, 1920, 1050 };

    void SetUp() override
    {
        ProgramFixture::SetUp();
        platform::Sound::SetSilentForTest(true);
        platform::SetResourceFolderForTest({});
        platform::SetClockForTest([this] { return now; });
        // A desktop's screen, where every window size fits.
        platform::Window::SetWorkAreaForTest(DesktopWorkArea);
        InstallGames();
        InstallWindows();
    }
    void TearDown() override
    {
        ProgramFixture::TearDown();
        platform::SetClockForTest({});
        platform::Window::SetWorkAreaForTest({});
    }

    // Starts the program with the stored settings (none: a first start) and
    // beats until the field is ready in play.
    void Start(const QByteArray& settings = {})
    {
        Launch(settings);
        BeatUntilReady();
    }

    // Starts the program and leaves it at the end of its open step.
    void Launch(const QByteArray& settings = {})
    {
        if (!settings.isNull()) {
            WriteBytes(PrefPath(SettingsFileName()), "00" + settings);
        }
        StartApp();
        main = MainWindow::Existing();
        ASSERT_NE(main, nullptr);
        field = main->TheGameField();
        strip = main->TheGamePanel();
        App()->ItsSoundPlayer = std::make_unique<RecordingSoundPlayer>();
        sounds = static_cast<RecordingSoundPlayer*>(App()->ItsSoundPlayer.get());
    }

    // Heartbeat actions, a tenth of a second of the clock each.
    void Beat(int actions = 1)
    {
        for (int i = 0; i < actions; ++i) {
            now += 100000;
            main->GameHeltz_PeriodicAction(0);
        }
    }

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

    // Deals the number and plays until the field is ready again.
    void Deal(int number)
    {
        field->SetGameNumber(number);
        BeatUntilReady();
    }

    // Shows the dialog modally, as the commands do, and runs the act while it
    // is up; a dialog that the act leaves open is closed after it, and
    // reported unless the act meant to leave it open.
    void WhileShown(platform::Dialog* dialog, const std::function<void()>& act, bool leftOpen = false)
    {
        QPointer<platform::Dialog> shown(dialog);
        bool wasShownModally = false;
        QTimer::singleShot(0, [&] {
            wasShownModally = shown && shown->isVisible() && shown->isModal()
                && App()->FrontWindow() == static_cast<platform::WindowBase*>(shown.data());
            act();
            if (shown && !shown->IsClosed()) {
                EXPECT_TRUE(leftOpen) << "the dialog stayed open";
                shown->Close();
            } else {
                EXPECT_FALSE(leftOpen) << "the dialog closed";
            }
        });
        dialog->ShowModal();
        EXPECT_TRUE(wasShownModally);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(App()->FrontWindow(), static_cast<platform::WindowBase*>(main))
            << "the main window is in front again";
    }

    // A key as the user types it, to whatever has the focus.
    static void Type(QWidget* receiver, int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(receiver, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(receiver, &release);
    }
    static void TypeReturn(QWidget* receiver) { Type(receiver, Qt::Key_Return, QStringLiteral("\r")); }
    static void TypeEscape(QWidget* receiver) { Type(receiver, Qt::Key_Escape, QStringLiteral("\x1b")); }

    static int PlayCount(platform::Sound* sound)
    {
        auto* silent = dynamic_cast<platform::SilentSound*>(sound);
        return silent ? silent->PlayCount() : -1;
    }

    double now = 1e9;
    MainWindow* main = nullptr;
    GameField* field = nullptr;
    GamePanel* strip = nullptr;
    RecordingSoundPlayer* sounds = nullptr;
};
