#pragma once

#include "app/Appl.h"
#include "app/Menu.h"
#include "app/WindowAccessors.h"
#include "platform/Window.h"
#include "support/ProgramFixture.h"
#include "windows/AboutWindow.h"
#include "windows/HelpWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include <gtest/gtest.h>

// The running application with its menu bar, the about box and the help
// window, beside a plain stand-in for the main window, so that these windows
// are tested on their own. Pictures come from a folder the test fills.
class StandInApp : public ProgramFixture<> {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        InstallWindowAccessors(WindowAccessors {
            [this] { return MainStandIn(); },
            [] { return static_cast<platform::Dialog*>(AboutWindow::Instance()); },
            [] { return static_cast<platform::Window*>(HelpWindow::Instance()); },
        });
        StartApp();
    }

    platform::Window* MainStandIn()
    {
        if (!main) {
            main = new platform::Window();
            main->SetMenuBar(*Single::Menu());
            main->SetFilledContent(Qt::darkGreen, 600, 430);
            main->move(100, 80);
            main->Show();
        }
        return main;
    }

    static void Choose(const char* name)
    {
        App()->RefreshMenus();
        Single::Menu()->Find(QString::fromLatin1(name))->Action()->trigger();
    }

    // A key as the user types it, shortcuts first.
    static void Type(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
        const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(receiver, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(receiver, &release);
    }

    QPointer<platform::Window> main;
};
