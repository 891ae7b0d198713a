#pragma once

#include "support/PreferencesFixture.h"

#include "app/Appl.h"
#include "app/ResourceCatalogue.h"
#include "app/Startup.h"
#include "app/WindowAccessors.h"
#include "platform/ResourceFolder.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <type_traits>

// The program's application started as main starts it, on the preferences
// folder of the base fixture and a resource folder of the test's own (empty
// unless the test fills it or points elsewhere). The tear-down quits and
// releases whatever a test left running, forgets the windows installed and
// what the resource catalogue loaded, so that no test sees another's.
template <class Base = PreferencesFixture> class ProgramFixture : public Base {
    static_assert(std::is_base_of_v<PreferencesFixture, Base>);

protected:
    void SetUp() override
    {
        // A quit in an earlier test leaves Qt refusing to run any event loop,
        // a modal one included; one short run of the main loop clears that.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        Base::SetUp();
        platform::SetResourceFolderForTest(resources.path());
        ResetResourceCatalogueForTest();
    }

    void TearDown() override
    {
        QuitApp();
        ResetResourceCatalogueForTest();
        InstallWindowAccessors({});
        platform::SetResourceFolderForTest({});
        Base::TearDown();
    }

    // The start routine and the application's open step, before any window's.
    static void StartApp()
    {
        _Startup();
        App()->Open();
    }

    // Quits the application if it runs and releases it, so that the next
    // start begins afresh.
    static void QuitApp()
    {
        if (App() && !App()->IsClosed()) {
            App()->Quit();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _ReleaseApplication();
    }

    QTemporaryDir resources;
};
