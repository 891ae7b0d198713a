#include "app/Startup.h"
#include "games/InstallGames.h"
#include "platform/InheritedEnvironment.h"
#include "platform/QtTranslation.h"
#include "windows/InstallWindows.h"

#include <QApplication>

#include <optional>

#ifndef CORVINEL_VERSION
#error "CORVINEL_VERSION must name the project's version"
#endif

namespace {
void DropWhatRootNeverTakes(int, char**, char** environment)
{
    platform::DropWhatRootNeverTakes(environment);
}
// Runs before the initialisers of every library the program loads; only an
// executable has this array.
[[gnu::section(".preinit_array"), gnu::used]] void (*const DropBeforeLibraries)(int, char**, char**)
    = DropWhatRootNeverTakes;
} // namespace

int main(int argc, char** argv)
{
    // Before any library reads the environment.
    platform::RunRootsLibrariesInItsOwnEnvironment();
    auto japanese = std::make_optional<platform::JapaneseLocale>();
    QApplication qtApplication(argc, argv);
    japanese.reset();
    QApplication::setApplicationName(QStringLiteral("Corvinel"));
    // The long version string, which the printed records page shows.
    QApplication::setApplicationVersion(QStringLiteral(CORVINEL_VERSION));
    // Lets a desktop match the windows to the installed corvinel.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("corvinel"));
    InstallGames();
    InstallWindows();
    return _Main();
}
