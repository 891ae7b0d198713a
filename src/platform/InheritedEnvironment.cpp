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
#include <fcntl.h>
#include <grp.h>
#include <iterator>
#include <pwd.h>
#include <string_view>
#include <sys/fsuid.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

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

// Qt's platforms that only draw, by name, in the order asked; others listen
// on the network or take over a console device, and options may name files.
QByteArray DrawingPlatforms(const QByteArray& value)
{
    QByteArrayList names;
    for (const QByteArray& platform : value.split(';')) {
        if (const QByteArray name = platform.split(':').first(); name == "xcb" || name == "offscreen") {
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

// A path as a session bus address spells it.
QByteArray BusAddress(const QByteArray& socket)
{
    QByteArray address = "unix:path=";
    for (const char c : socket) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || std::strchr("-_/.*", c)) {
            address += c;
        } else {
            address += '%' + QByteArray(1, c).toHex();
        }
    }
    return address;
}

QByteArray RootsBusIn(const QByteArray& runtime)
{
    const QByteArray socket = runtime + "/bus";
    struct stat info;
    if (lstat(socket.constData(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != 0) {
        return {};
    }
    return BusAddress(socket);
}

// The groups of a user of the password database, his primary one among
// them; that one alone where they cannot be listed.
std::vector<gid_t> GroupsOf(const QByteArray& name, gid_t group)
{
    // Asked for none, it tells how many there are.
    int count = 0;
    getgrouplist(name.constData(), group, nullptr, &count);
    std::vector<gid_t> groups(std::max(count, 0));
    if (count <= 0 || getgrouplist(name.constData(), group, groups.data(), &count) < 0) {
        return { group };
    }
    groups.resize(count);
    return groups;
}

QByteArray VisitedAuthority(const QByteArray& file, const QByteArray& home)
{
    // The home's owner's, and only where the home is a user's: a folder of
    // root's that others may write is no one's to vouch for.
    struct stat info;
    if (stat(home.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid == 0) {
        return {};
    }
    const passwd* owner = getpwuid(info.st_uid);
    if (!owner) {
        // No user of the database: no groups of his but the home's.
        return CopyOfAuthority(file, info.st_uid, info.st_gid, { info.st_gid });
    }
    const gid_t group = owner->pw_gid;
    return CopyOfAuthority(file, info.st_uid, group, GroupsOf(owner->pw_name, group));
}

// This thread's own groups, as the kernel keeps them.
std::vector<gid_t> ThreadsGroups()
{
    std::vector<gid_t> groups(std::max(getgroups(0, nullptr), 0));
    groups.resize(std::max(getgroups(static_cast<int>(groups.size()), groups.data()), 0));
    return groups;
}

std::vector<gid_t> AsSet(std::vector<gid_t> groups)
{
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    return groups;
}

// This thread's filesystem identity and groups as another user's for as
// long as it lives, so that a file is reached and opened only as he could
// himself: root's powers over files, and its groups, come back with root's
// identity. The groups are set by the system call itself, since the C
// library's setgroups sets them for every thread of the process.
class FilesystemIdentity {
public:
    FilesystemIdentity(uid_t user, gid_t group, const std::vector<gid_t>& groups)
        : ItsGroups(ThreadsGroups())
    {
        // Set only where they differ: a user who is already himself may not
        // set them. His groups before his user, and back in reverse order.
        const std::vector<gid_t> his = AsSet(groups);
        const bool grouped = AsSet(ItsGroups) == his || syscall(SYS_setgroups, his.size(), his.data()) == 0;
        ItsGroup = setfsgid(group);
        ItsUser = setfsuid(user);
        // Neither call tells of a failure: the identity is read back.
        IsTaken = grouped && AsSet(ThreadsGroups()) == his
            && setfsuid(static_cast<uid_t>(-1)) == static_cast<int>(user)
            && setfsgid(static_cast<gid_t>(-1)) == static_cast<int>(group);
    }
    ~FilesystemIdentity()
    {
        setfsuid(ItsUser);
        setfsgid(ItsGroup);
        if (ThreadsGroups() != ItsGroups) {
            syscall(SYS_setgroups, ItsGroups.size(), ItsGroups.data());
        }
    }
    FilesystemIdentity(const FilesystemIdentity&) = delete;
    FilesystemIdentity& operator=(const FilesystemIdentity&) = delete;

    bool Taken() const { return IsTaken; }

private:
    std::vector<gid_t> ItsGroups;
    int ItsGroup;
    int ItsUser;
    bool IsTaken;
};
} // namespace

QByteArray CopyOfAuthority(const QByteArray& file, uid_t owner, gid_t group, const std::vector<gid_t>& groups)
{
    if (!file.startsWith('/')) {
        return {};
    }
    struct stat found;
    int fd = -1;
    {
        // Reached as the owner reaches it, with his groups and none of
        // root's, through his links and those of the system (a home moved
        // and linked back), as many as the kernel follows; a link of his to
        // a file he may not read leads nowhere.
        const FilesystemIdentity asOwner(owner, group, groups);
        // Placed, not opened, so that a device or a pipe is judged before
        // anything opens it; the place is held, so what is judged is what
        // is read, whatever is renamed meanwhile.
        const int at = asOwner.Taken() ? open(file.constData(), O_PATH | O_CLOEXEC) : -1;
        const bool plain = at >= 0 && fstat(at, &found) == 0 && S_ISREG(found.st_mode)
            && found.st_uid == owner && found.st_size <= MaxAuthoritySize;
        fd = plain ? open(QByteArray("/proc/self/fd/" + QByteArray::number(at)).constData(),
                 O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                   : -1;
        if (at >= 0) {
            close(at);
        }
    }
    QByteArray bytes;
    struct stat opened;
    const bool copied = fd >= 0 && fstat(fd, &opened) == 0 && opened.st_dev == found.st_dev
        && opened.st_ino == found.st_ino && ReadOpenFileUpTo(fd, bytes, MaxAuthoritySize) == ReadResult::Read;
    if (fd >= 0) {
        close(fd);
    }
    if (!copied) {
        return {};
    }
    // The library reads the program's own copy, which no one can change.
    const int copy = memfd_create("xauthority", MFD_CLOEXEC);
    if (copy < 0) {
        return {};
    }
    if (!WriteWhole(copy, bytes)) {
        close(copy);
        return {};
    }
    return "/proc/self/fd/" + QByteArray::number(copy);
}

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
    keep("QT_QPA_PLATFORM", DrawingPlatforms(inherited.value("QT_QPA_PLATFORM")));
    const QByteArray home = Absolute(inherited, "HOME");
    // Where none is named, the library reads the one in the home it was given.
    const QByteArray authority = inherited.contains("XAUTHORITY") ? inherited.value("XAUTHORITY")
        : home.isEmpty()                                          ? QByteArray()
                                                                  : home + "/.Xauthority";
    if (home.isEmpty() || own.alone(home)) {
        keep("XAUTHORITY", authority);
    } else {
        // Without one the library would read root's own, in root's home.
        const QByteArray copy
            = authority.startsWith('/') ? own.visitedAuthority(authority, home) : QByteArray();
        keep("XAUTHORITY", copy.isEmpty() ? NoAuthority : copy);
    }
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
    // Named always: with none, the bus library asks the display, which any
    // of its clients may answer, or starts a bus that outlives the program.
    const QByteArray bus
        = kept.contains("XDG_RUNTIME_DIR") ? own.bus(kept.value("XDG_RUNTIME_DIR")) : QByteArray();
    keep("DBUS_SESSION_BUS_ADDRESS", bus.isEmpty() ? NoBus : bus);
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
    own.bus = RootsBusIn;
    own.visitedAuthority = VisitedAuthority;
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
