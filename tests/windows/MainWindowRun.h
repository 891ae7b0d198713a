#pragma once

#include "windows/ProgramRun.h"

#include "app/Menu.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "records/GameRecord.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>

// The whole program, with the settings as the tests look at them: in
// memory and in the settings file.
class MainWindowRun : public ProgramRun {
protected:
    QString SettingsPath() const { return PrefPath(SettingsFileName()); }
    QByteArray Settings() const { return App()->ItsPrefs->GetData(); }
    QByteArray StoredSettings() const
    {
        QFile file(SettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll().mid(2) : QByteArray("(none)");
    }
    // The window's frame within the screen's free area; one taller than
    // that has its lower edge on the screen's (one wider keeps its place
    // across).
    void ExpectKeptOnScreen() const
    {
        const QRect room = main->WorkArea();
        const QRect frame = main->frameGeometry();
        if (frame.height() <= room.height()) {
            EXPECT_GE(frame.top(), room.top());
            EXPECT_LE(frame.bottom(), room.bottom());
        } else {
            EXPECT_EQ(frame.bottom(), room.bottom()) << "the strip on the screen";
        }
        if (frame.width() <= room.width()) {
            EXPECT_GE(frame.left(), room.left());
            EXPECT_LE(frame.right(), room.right());
        }
    }
    // Lets the event loop run until the window's placement has ended.
    bool PlacementSettles()
    {
        QElapsedTimer waited;
        waited.start();
        while (main->IsPlacing() && waited.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return !main->IsPlacing();
    }
    void Wait(int ms)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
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
};
