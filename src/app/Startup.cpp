#include "app/Startup.h"

#include "app/Appl.h"
#include "app/FileTypes.h"
#include "app/InstanceLock.h"
#include "app/Menu.h"
#include "app/ResourceCatalogue.h"
#include "app/WindowAccessors.h"
#include "platform/GuestFolder.h"
#include "platform/Notice.h"
#include "platform/Picture.h"
#include "platform/QtTranslation.h"
#include "platform/ResourceFolder.h"
#include "platform/Window.h"
#include "util/ApplPreferences.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

namespace {
std::unique_ptr<Appl> application;

// Sizes above this are drawn only for the desktop's larger views.
constexpr int FirstWindowIconSide = 64;

// Runs the work once the window is first on the screen, after the event that
// showed it has been handled.
class WhenFirstShown : public QObject {
public:
    WhenFirstShown(QWindow* window, std::function<void()> work)
        : QObject(window)
        , ItsWork(std::move(work))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window->isExposed()) {
            window->removeEventFilter(this);
            QTimer::singleShot(0, window, std::move(ItsWork));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> ItsWork;
};
} // namespace

int _Main()
{
    // Before anything is read, so that a second start changes nothing.
    InstanceLock lock;
    if (!lock.Claim()) {
        platform::ShowNoticeAndWait(InstanceLock::AlreadyRunningText(), InstanceLock::RunningProcess);
        return 1;
    }
    // A guest's file dialog keeps its state in root's own configuration:
    // nothing of root's goes into the folders of the user it visits.
    if (platform::Guest().guest) {
        platform::KeepToolkitSettingsWithRoot();
    }
    // Told at once, over the window once it stands: otherwise the player
    // would learn only at the end that nothing of the run was kept.
    ApplPreferences::CheckFolder();
    _Startup();
    App()->Open();
    platform::Window* first = Single::MainWindow();
    if (QWindow* window = first ? first->windowHandle() : nullptr) {
        new WhenFirstShown(window, _AfterFirstWindowShown);
    } else {
        QTimer::singleShot(0, _AfterFirstWindowShown);
    }
    const int result = QApplication::exec();
    _ReleaseApplication();
    return result;
}

void _Startup()
{
    _InitFileTypes();
    _NewAppInstance();
    _SetApplicationIcon();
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

void _SetApplicationIcon(bool allSizes)
{
    // The desktop icons lie beside the resource folder in the build tree
    // (icons/hicolor) and two levels up when installed (share/icons/hicolor).
    QIcon icon;
    const QString resources = platform::ResourceFolder();
    for (const char* themeFolder : { "/../icons/hicolor", "/../../icons/hicolor" }) {
        if (resources.isEmpty() || !icon.isNull()) {
            break;
        }
        const QDir theme(resources + QLatin1String(themeFolder));
        for (const QString& size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString file = theme.filePath(size + QStringLiteral("/apps/corvinel.png"));
            const int side = size.section(QLatin1Char('x'), 0, 0).toInt();
            if (side > 0 && (allSizes || side <= FirstWindowIconSide) && QFileInfo::exists(file)) {
                icon.addFile(file, QSize(side, side)); // read only when that size is shown
            }
        }
    }
    if (icon.isNull()) {
        if (platform::Picture* picture = IconPict()) {
            icon.addPixmap(QPixmap::fromImage(picture->DrawableImage()));
        }
    }
    QApplication::setWindowIcon(icon);
}

void _AfterFirstWindowShown()
{
    platform::InstallQtTranslation();
    _SetApplicationIcon(true);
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
