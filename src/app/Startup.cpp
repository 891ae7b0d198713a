#include "app/Startup.h"

#include "app/Appl.h"
#include "app/FileTypes.h"
#include "app/InstanceLock.h"
#include "app/Menu.h"
#include "app/WindowAccessors.h"
#include "platform/Notice.h"
#include "platform/Window.h"

#include <QApplication>

#include <memory>

namespace {
std::unique_ptr<Appl> application;
}

int _Main()
{
    // Before anything is read, so that a second start changes nothing.
    InstanceLock lock;
    if (!lock.Claim()) {
        platform::ShowNoticeAndWait(InstanceLock::AlreadyRunningText());
        return 1;
    }
    _Startup();
    App()->Open();
    const int result = QApplication::exec();
    _ReleaseApplication();
    return result;
}

void _Startup()
{
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
    _MakeDefaultView();
}

void _InitFileTypes()
{
    FileTypes::_Initialize();
}

void _NewAppInstance()
{
    application = std::make_unique<Appl>();
    application->SetMenuBar(Single::Menu());
    application->SetTextEditItems(QStringLiteral("EditCut"), QStringLiteral("EditCopy"),
        QStringLiteral("EditPaste"), QStringLiteral("EditClear"));
    application->InstallQuitSignals();
}

void _ApplicationAddMenuHandlers()
{
    Appl* app = App();
    app->AddMenuHandler(
        QStringLiteral("AppleAbout"), std::function<bool()>([app] { return app->_AppleAbout_Action(); }));
    app->AddMenuHandler(
        QStringLiteral("HelpApp"), std::function<bool()>([app] { return app->_HelpApp_Action(); }));
    app->AddMenuHandler(QStringLiteral("GameMenuSoundVol"),
        std::function<bool(int)>([app](int index) { return app->_GameMenuSoundVol_Action(index); }));
    app->AddMenuHandler(QStringLiteral("FilePageSetup"),
        std::function<bool()>([app] { return app->_FilePageSetup_Action(); }));
}

void _MakeDefaultView()
{
    // The window lives on by itself; the start routine keeps no reference.
    Single::MainWindow();
}

void _ReleaseApplication()
{
    application.reset();
    Single::ReleaseMenu();
}
