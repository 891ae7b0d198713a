#include "platform/InheritedEnvironment.h"

#include "platform/GuestFolder.h"
#include "platform/PrivateLocks.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {
struct LibraryFolder {
    const char* variable;
    const char* underHome; // where it lies when the environment names none
};
constexpr LibraryFolder HomeFolders[] = {
    { "XDG_CACHE_HOME", ".cache" },
    { "XDG_DATA_HOME", ".local/share" },
    { "XDG_STATE_HOME", ".local/state" },
};

QByteArray Named(const char* variable)
{
    const QByteArray value = qgetenv(variable);
    return value.startsWith('/') ? value : QByteArray();
}
} // namespace

void KeepRootsLibrariesToItsOwnFolders()
{
    if (geteuid() != 0) {
        return;
    }
    const passwd* root = getpwuid(0);
    const QByteArray rootsHome = root && root->pw_dir && root->pw_dir[0] == '/' ? root->pw_dir : "/root";
    const QByteArray home = Named("HOME");
    for (const LibraryFolder& folder : HomeFolders) {
        QByteArray named = Named(folder.variable);
        if (named.isEmpty()) {
            named = (home.isEmpty() ? rootsHome : home) + '/' + folder.underHome;
        }
        if (!IsRootsAlone(QFile::decodeName(named))) {
            qputenv(folder.variable, rootsHome + '/' + folder.underHome);
        }
    }
    // Without one named, the audio library makes its folder in the
    // configuration folder, which may be the one a guest visits.
    const QString runtime = QFile::decodeName(Named("XDG_RUNTIME_DIR"));
    if (runtime.isEmpty() || !PrivateRuntimeFolders().contains(runtime) || !IsRootsAlone(runtime)) {
        const QStringList fixed = PrivateRuntimeFoldersOf(0);
        if (!fixed.isEmpty() && IsRootsAlone(fixed.first())) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(fixed.first()));
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
    }
}

} // namespace platform
