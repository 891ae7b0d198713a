#include "platform/InheritedEnvironment.h"

#include "platform/Files.h"
#include "platform/GuestFolder.h"
#include "platform/PrivateLocks.h"

#include <QByteArrayList>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace platform {

namespace {
struct HomeFolder {
    const char* variable;
    const char* underHome; // where it lies when the environment names none
};
constexpr HomeFolder HomeFolders[] = {
    { "XDG_CONFIG_HOME", ".config" },
    { "XDG_CACHE_HOME", ".cache" },
    { "XDG_DATA_HOME", ".local/share" },
    { "XDG_STATE_HOME", ".local/state" },
};

// Every variable RootsEnvironment reads, besides LC_*.
constexpr const char* Taken[] = {
    "DISPLAY",
    "QT_QPA_PLATFORM",
    "XAUTHORITY",
    "LANG",
    "LANGUAGE",
    "TZ",
    "HOME",
    "XDG_CONFIG_HOME",
    "XDG_CACHE_HOME",
    "XDG_DATA_HOME",
    "XDG_STATE_HOME",
    "XDG_RUNTIME_DIR",
};

QByteArray Absolute(const Environment& environment, const char* variable)
{
    const QByteArray value = environment.value(variable);
    return value.startsWith('/') ? value : QByteArray();
}

bool IsPlainName(const QByteArray& name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_';
    });
}

// Qt's platforms by name, in the order asked: options may name files.
QByteArray PlatformNames(const QByteArray& value)
{
    QByteArrayList names;
    for (const QByteArray& platform : value.split(';')) {
        if (const QByteArray name = platform.split(':').first(); IsPlainName(name)) {
            names << name;
        }
    }
    return names.join(';');
}

// A locale named, not a folder of locale data: the C library reads any
// folder that a name with a slash leads to.
bool IsLocaleName(const QByteArray& value)
{
    return !value.contains('/');
}

// A zone or a rule, or the system's own zone data: the C library reads the
// file that a path names.
bool IsTimeZone(QByteArray value)
{
    if (value.startsWith(':')) {
        value.remove(0, 1);
    }
    if (value.split('/').contains("..")) {
        return false;
    }
    return !value.startsWith('/') || value == "/etc/localtime" || value.startsWith("/usr/share/zoneinfo/");
}
} // namespace

bool RootMayTake(const char* entry)
{
    const char* equals = std::strchr(entry, '=');
    if (!equals) {
        return false;
    }
    const std::string_view name(entry, equals - entry);
    return name.starts_with("LC_") || std::find(std::begin(Taken), std::end(Taken), name) != std::end(Taken);
}

void DropWhatRootNeverTakes(char** environment)
{
    if (geteuid() != 0 || !environment) {
        return;
    }
    // In place, as unsetenv would: nothing here may need Qt or the heap.
    char** kept = environment;
    for (char** entry = environment; *entry; ++entry) {
        if (RootMayTake(*entry)) {
            *kept++ = *entry;
        }
    }
    *kept = nullptr;
}

Environment RootsEnvironment(const Environment& inherited, const RootsOwn& own)
{
    Environment kept;
    const auto keep = [&](const QByteArray& variable, const QByteArray& value) {
        if (!value.isEmpty()) {
            kept.insert(variable, value);
        }
    };
    keep("DISPLAY", inherited.value("DISPLAY"));
    keep("QT_QPA_PLATFORM", PlatformNames(inherited.value("QT_QPA_PLATFORM")));
    const QByteArray home = Absolute(inherited, "HOME");
    // Where none is named, the library reads the one in the home it was given.
    keep("XAUTHORITY",
        inherited.contains("XAUTHORITY") ? inherited.value("XAUTHORITY")
            : home.isEmpty()             ? QByteArray()
                                         : home + "/.Xauthority");
    for (auto variable = inherited.cbegin(); variable != inherited.cend(); ++variable) {
        const QByteArray& name = variable.key();
        if ((name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_"))
            && IsLocaleName(variable.value())) {
            keep(name, variable.value());
        } else if (name == "TZ" && IsTimeZone(variable.value())) {
            keep(name, variable.value());
        }
    }

    keep("HOME", !home.isEmpty() && own.alone(home) ? home : own.home);
    keep("USER", own.name);
    keep("LOGNAME", own.name);
    for (const HomeFolder& folder : HomeFolders) {
        QByteArray named = Absolute(inherited, folder.variable);
        if (named.isEmpty()) {
            named = (home.isEmpty() ? own.home : home) + '/' + folder.underHome;
        }
        keep(folder.variable, own.alone(named) ? named : own.home + '/' + folder.underHome);
    }
    // Without one, the sound library makes its folder in the configuration
    // folder instead.
    const QByteArray runtime = Absolute(inherited, "XDG_RUNTIME_DIR");
    keep("XDG_RUNTIME_DIR", !runtime.isEmpty() && own.privateRuntime(runtime) ? runtime : own.runtime);
    return kept;
}

void RunRootsLibrariesInItsOwnEnvironment()
{
    if (geteuid() != 0) {
        return;
    }
    // The one thing taken from the player's environment: the folder visited.
    PinPreferencesFolder(PreferencesFolder());

    Environment inherited;
    for (char** entry = environ; entry && *entry; ++entry) {
        const QByteArray variable(*entry);
        if (const qsizetype equals = variable.indexOf('='); equals > 0) {
            inherited.insert(variable.left(equals), variable.mid(equals + 1));
        }
    }
    const passwd* root = getpwuid(0);
    RootsOwn own;
    own.home = root && root->pw_dir && root->pw_dir[0] == '/' ? root->pw_dir : "/root";
    own.name = root && root->pw_name && root->pw_name[0] ? root->pw_name : "root";
    const auto alone = [](const QByteArray& folder) { return IsRootsAlone(QFile::decodeName(folder)); };
    own.alone = alone;
    // Judged while the inherited environment still names its runtime folder.
    const QStringList privateRuntimes = PrivateRuntimeFolders();
    own.privateRuntime = [&](const QByteArray& folder) {
        return privateRuntimes.contains(QFile::decodeName(folder)) && alone(folder);
    };
    if (const QStringList fixed = PrivateRuntimeFoldersOf(0);
        !fixed.isEmpty() && alone(QFile::encodeName(fixed.first()))) {
        own.runtime = QFile::encodeName(fixed.first());
    }
    const Environment roots = RootsEnvironment(inherited, own);

    clearenv();
    for (auto variable = roots.cbegin(); variable != roots.cend(); ++variable) {
        setenv(variable.key().constData(), variable.value().constData(), 1);
    }
}

} // namespace platform
