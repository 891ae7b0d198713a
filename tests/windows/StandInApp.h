#pragma once

#include "app/Appl.h"
#include "app/Menu.h"
#include "app/ResourceCatalogue.h"
#include "app/Startup.h"
#include "app/WindowAccessors.h"
#include "platform/ResourceFolder.h"
#include "platform/Window.h"
#include "windows/AboutWindow.h"
#include "windows/HelpWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

// The running application with its menu bar, the about box and the help
// window, beside a plain stand-in for the main window, so that these windows
// are tested on their own. Pictures come from a folder the test fills.
class StandInApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A quit in an earlier test leaves Qt refusing to run any event loop,
        // a modal one included; one short run of the main loop clears that.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
        platform::SetResourceFolderForTest(resources.path());
        ResetResourceCatalogueForTest();
        InstallWindowAccessors(WindowAccessors {
            [this] { return MainStandIn(); },
            [] { return static_cast<platform::Dialog*>(AboutWindow::Instance()); },
            [] { return static_cast<platform::Window*>(HelpWindow::Instance()); },
        });
        _Startup();
        App()->Open();
    }
    void TearDown() override
    {
        if (!App()->IsClosed()) {
            App()->Quit();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _ReleaseApplication();
        ResetResourceCatalogueForTest();
        platform::SetResourceFolderForTest({});
        unsetenv("XDG_CONFIG_HOME");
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

    QTemporaryDir config;
    QTemporaryDir resources;
    QPointer<platform::Window> main;
};
