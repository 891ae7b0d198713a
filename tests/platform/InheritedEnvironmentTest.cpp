/*
 * Tests how root's environment is rebuilt from an inherited one, and how a copy of a display
 * authority file is made for it. RootsEnvironment takes the inherited variables and a RootsOwn of
 * root's home, name, runtime folder and rules on folders, and returns root's variables.
 * RootMayTake and DropWhatRootNeverTakes are the earlier filter applied at start, and the first
 * test checks that what that filter keeps is enough to reach the same result. CopyOfAuthority
 * opens a file as its owner with his groups and names the copy by a /proc/self/fd path.
 * AuthorityCopyTest checks that the thread's fs ids and groups are restored after every call.
 */
#include "platform/InheritedEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// Failures show the variables as text.
static void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}

namespace {

using platform::Environment;

// Root's folders are under /root and /srv/roots; its private runtime folders
// are /run/user/0 and /tmp/runtime-root.
platform::RootsOwn Own(const QByteArray& runtime = "/run/user/0")
{
    // Root's description used by every RootsEnvironment call here; each rule works on the folder's
    // name alone, so no real folders are needed.
    platform::RootsOwn own;
    own.home = "/root";
    own.name = "root";
    own.runtime = runtime;
    // "/root", anything below "/root/", and any name beginning "/srv/roots" count as root's alone.
    own.alone = [](const QByteArray& folder) {
        return folder == "/root" || folder.startsWith("/root/") || folder.startsWith("/srv/roots");
    };
    own.privateRuntime
        = [](const QByteArray& folder) { return folder == "/run/user/0" || folder == "/tmp/runtime-root"; };
    // Only root's default runtime folder has a bus; with "/tmp/runtime-root" the result is empty,
    // and the expected environment then holds NoBus.
    own.bus = [](const QByteArray& runtime) {
        return runtime == "/run/user/0" ? QByteArray("unix:path=/run/user/0/bus") : QByteArray();
    };
    // The player's plain authority files are /home/p/.Xauthority and those
    // under his runtime folder.
    own.visitedAuthority = [](const QByteArray& file, const QByteArray& home) {
        return home == "/home/p" && (file == "/home/p/.Xauthority" || file.startsWith("/run/user/1000/"))
            ? "copy of " + file
            : QByteArray();
    };
    return own;
}

// Root's variables as every case expects them before its own additions; it has no XAUTHORITY,
// which appears only where a case adds it.
const Environment RootsHome {
    { "HOME", "/root" },
    { "USER", "root" },
    { "LOGNAME", "root" },
    { "XDG_CONFIG_HOME", "/root/.config" },
    { "XDG_CACHE_HOME", "/root/.cache" },
    { "XDG_DATA_HOME", "/root/.local/share" },
    { "XDG_STATE_HOME", "/root/.local/state" },
    { "XDG_RUNTIME_DIR", "/run/user/0" },
    { "DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/0/bus" },
};

// A copy of the environment with more's entries added, each replacing a same-named one.
Environment With(Environment environment, const Environment& more)
{
    environment.insert(more);
    return environment;
}

TEST(InheritedEnvironmentTest, RootKeepsTheDisplayLanguageAndRootsAloneFoldersAndDropsTheRest)
{
    const struct {
        const char* name;
        // In the first case everything naming the player's folders, libraries, plugins or sound is
        // dropped. HOME goes back to /root, and XAUTHORITY becomes the copy Own names for
        // /home/p/.Xauthority.
        Environment inherited;
        // In the third case /srv/roots/home is root's alone, so config, cache, state and the
        // authority file go under it. XDG_DATA_HOME, named under /home/p, is dropped and stays
        // root's /root/.local/share.
        Environment expected;
        // The runtime folder given to Own; the fourth case passes "" so root has none, leaving no
        // XDG_RUNTIME_DIR and NoBus.
        QByteArray rootsRuntime = "/run/user/0";
    } cases[] = {
        { "sudo keeping the player's home and much of his environment",
            {
                { "DISPLAY", ":0" },
                { "QT_QPA_PLATFORM", "xcb" },
                { "HOME", "/home/p" },
                { "USER", "p" },
                { "LOGNAME", "p" },
                { "LANG", "ja_JP.UTF-8" },
                { "LC_TIME", "C" },
                { "LANGUAGE", "ja:en" },
                { "TZ", "Asia/Tokyo" },
                { "XDG_CONFIG_HOME", "/home/p/.config" },
                { "XDG_CACHE_HOME", "/home/p/.cache" },
                { "XDG_RUNTIME_DIR", "/run/user/1000" },
                { "XDG_CONFIG_DIRS", "/home/p/etc" },
                { "XDG_DATA_DIRS", "/home/p/share" },
                { "PULSE_SERVER", "unix:/home/p/sound" },
                { "PULSE_COOKIE", "/root/secret" },
                { "FONTCONFIG_FILE", "/home/p/fonts.conf" },
                { "DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus" },
                { "SESSION_MANAGER", "local/host:@/tmp/.ICE-unix/99" },
                { "ICEAUTHORITY", "/home/p/.ICEauthority" },
                { "QT_PLUGIN_PATH", "/home/p/plugins" },
                { "LD_LIBRARY_PATH", "/home/p/lib" },
                { "PATH", "/home/p/bin:/usr/bin" },
            },
            With(RootsHome,
                {
                    { "DISPLAY", ":0" },
                    { "XAUTHORITY", "copy of /home/p/.Xauthority" },
                    { "QT_QPA_PLATFORM", "xcb" },
                    { "LANG", "ja_JP.UTF-8" },
                    { "LC_TIME", "C" },
                    { "LANGUAGE", "ja:en" },
                    { "TZ", "Asia/Tokyo" },
                }) },
        { "root's own environment, its own folders kept",
            {
                { "DISPLAY", ":1" },
                { "XAUTHORITY", "/tmp/xauth-root" },
                { "HOME", "/root" },
                { "XDG_CONFIG_HOME", "/root/other" },
                { "XDG_RUNTIME_DIR", "/tmp/runtime-root" },
                { "PULSE_SERVER", "tcp:sound.example" },
                { "SHELL", "/bin/bash" },
            },
            With(RootsHome,
                {
                    { "DISPLAY", ":1" },
                    { "XAUTHORITY", "/tmp/xauth-root" },
                    { "XDG_CONFIG_HOME", "/root/other" },
                    { "XDG_RUNTIME_DIR", "/tmp/runtime-root" },
                    { "DBUS_SESSION_BUS_ADDRESS", platform::NoBus },
                }) },
        { "a home of root's alone elsewhere, its folders under it",
            {
                { "HOME", "/srv/roots/home" },
                { "XDG_DATA_HOME", "/home/p/share" },
            },
            With(RootsHome,
                {
                    { "HOME", "/srv/roots/home" },
                    { "XAUTHORITY", "/srv/roots/home/.Xauthority" },
                    { "XDG_CONFIG_HOME", "/srv/roots/home/.config" },
                    { "XDG_CACHE_HOME", "/srv/roots/home/.cache" },
                    { "XDG_STATE_HOME", "/srv/roots/home/.local/state" },
                }) },
        { "no home named, a relative one, and no runtime folder of root's",
            {
                { "HOME", "home/p" },
                { "XDG_CACHE_HOME", "cache" },
                { "XDG_RUNTIME_DIR", "/run/user/1000" },
            },
            [] {
                // HOME "home/p" and XDG_CACHE_HOME "cache" are relative and dropped, and
                // /run/user/1000 is not root's private folder, so root's defaults stand without a
                // runtime folder.
                Environment roots = RootsHome;
                roots.remove("XDG_RUNTIME_DIR");
                roots.insert("DBUS_SESSION_BUS_ADDRESS", platform::NoBus);
                return roots;
            }(),
            "" },
        { "an empty environment", {}, RootsHome },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the second case /root/other is root's alone and /tmp/runtime-root is private, so both
        // stay; Own has no bus for that runtime, hence NoBus.
        EXPECT_EQ(platform::RootsEnvironment(c.inherited, Own(c.rootsRuntime)), c.expected);
        // What the start keeps for it, before any library is loaded, is enough.
        Environment startKept;
        for (auto variable = c.inherited.cbegin(); variable != c.inherited.cend(); ++variable) {
            // RootMayTake sees each variable as "KEY=value" text, the form the raw environment
            // holds at start.
            if (platform::RootMayTake((variable.key() + '=' + variable.value()).constData())) {
                startKept.insert(variable.key(), variable.value());
            }
        }
        // The start's filter must keep everything RootsEnvironment needs, so both inputs give the
        // same environment.
        EXPECT_EQ(platform::RootsEnvironment(startKept, Own(c.rootsRuntime)), c.expected);
    }
}

// Before any library's initialiser, root's start keeps only the variables
// that it may take; anyone else's keeps them all.
TEST(InheritedEnvironmentTest, RootsStartDropsTheRestBeforeAnyLibraryIsLoaded)
{
    // Writable arrays, since DropWhatRootNeverTakes edits the null-terminated array in place.
    char display[] = "DISPLAY=:0";
    char profiler[] = "ACC_PROFLIB=/home/p/profiler.so";
    char messages[] = "LC_MESSAGES=ja_JP.UTF-8";
    char preload[] = "G_SLICE=always-malloc";
    char unnamed[] = "NO_EQUALS_SIGN";
    char home[] = "HOME=/home/p";
    char* environment[] = { display, profiler, messages, preload, unnamed, home, nullptr };
    // The six entries as they were, expected unchanged when the test is not run as root.
    const std::vector<std::string> started(environment, environment + 6);
    platform::DropWhatRootNeverTakes(environment);
    std::vector<std::string> kept;
    for (char** entry = environment; *entry; ++entry) {
        kept.emplace_back(*entry);
    }
    // As root only DISPLAY, LC_MESSAGES and HOME are left, in their order; the entry with no '='
    // is dropped too.
    if (geteuid() == 0) {
        EXPECT_EQ(kept, (std::vector<std::string> { display, messages, home }));
    } else {
        EXPECT_EQ(kept, started);
    }
}

// The display's plugin (only one that draws), the language and the time zone
// are taken as names; one that names a file or a folder is dropped.
TEST(InheritedEnvironmentTest, OnlyNamesAreTakenForThePlatformTheLanguageAndTheTimeZone)
{
    const struct {
        QByteArray variable;
        QByteArray value;
        // For QT_QPA_PLATFORM each ';'-separated entry is cut at ':'. So
        // "xcb:fontengine=/home/p/x;wayland" keeps only "xcb", and "vnc:size=800x600;xcb" keeps
        // "xcb" once vnc is dropped.
        QByteArray kept; // empty: dropped
    } cases[] = {
        { "QT_QPA_PLATFORM", "offscreen", "offscreen" },
        { "QT_QPA_PLATFORM", "xcb:fontengine=/home/p/x;wayland", "xcb" },
        { "QT_QPA_PLATFORM", "../../home/p/plugin", "" },
        { "QT_QPA_PLATFORM", "vnc", "" },
        { "QT_QPA_PLATFORM", "vnc:size=800x600;xcb", "xcb" },
        { "QT_QPA_PLATFORM", "linuxfb:fb=/dev/fb0", "" },
        { "QT_QPA_PLATFORM", "eglfs", "" },
        { "QT_QPA_PLATFORM", "xcb;offscreen", "xcb;offscreen" },
        { "LANG", "ja_JP.UTF-8", "ja_JP.UTF-8" },
        { "LANG", "/home/p/locale", "" },
        { "LC_ALL", "C.UTF-8", "C.UTF-8" },
        { "LC_MESSAGES", "../../../home/p/locale", "" },
        { "LANGUAGE", "ja:en_GB:en", "ja:en_GB:en" },
        { "LANGUAGE", "ja:../../home/p", "" },
        { "TZ", "JST-9", "JST-9" },
        { "TZ", ":Asia/Tokyo", ":Asia/Tokyo" },
        { "TZ", ":/etc/localtime", ":/etc/localtime" },
        { "TZ", "/usr/share/zoneinfo/Europe/Paris", "/usr/share/zoneinfo/Europe/Paris" },
        { "TZ", "/home/p/zone", "" },
        { "TZ", "../../home/p/zone", "" },
        { "TZ", "/usr/share/zoneinfo/../../../home/p/zone", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.variable + "=" + c.value).toStdString());
        // Each variable alone in an otherwise empty environment; value() gives empty where the
        // variable was dropped.
        const Environment roots = platform::RootsEnvironment({ { c.variable, c.value } }, Own());
        EXPECT_EQ(roots.value(c.variable), c.kept);
    }
}

// In root's own home the authority named is root's to choose; in a home not
// root's alone it is a copy of its owner's own file, and else none at all,
// never root's own behind the home it was given.
TEST(InheritedEnvironmentTest, TheDisplaysAuthorityInAVisitedHomeIsACopyOfItsOwnersFile)
{
    const struct {
        const char* name;
        Environment inherited;
        // With HOME /root, a named file is kept and none named gives /root/.Xauthority. With
        // /home/p only Own's copy is taken, so root's file, a device or a relative name give
        // NoAuthority.
        QByteArray expected;
    } cases[] = {
        { "root's home, root's file named", { { "HOME", "/root" }, { "XAUTHORITY", "/tmp/xauth-root" } },
            "/tmp/xauth-root" },
        { "root's home, none named", { { "HOME", "/root" } }, "/root/.Xauthority" },
        { "no home, a file named", { { "XAUTHORITY", "/tmp/xauth-root" } }, "/tmp/xauth-root" },
        { "sudo keeping a desktop session's file",
            { { "HOME", "/home/p" }, { "XAUTHORITY", "/run/user/1000/gdm/Xauthority" } },
            "copy of /run/user/1000/gdm/Xauthority" },
        { "an ssh session's, in the home", { { "HOME", "/home/p" } }, "copy of /home/p/.Xauthority" },
        { "root's file named from the player's home",
            { { "HOME", "/home/p" }, { "XAUTHORITY", "/root/.Xauthority" } }, platform::NoAuthority },
        { "a device named", { { "HOME", "/home/p" }, { "XAUTHORITY", "/dev/zero" } }, platform::NoAuthority },
        { "a relative name", { { "HOME", "/home/p" }, { "XAUTHORITY", ".Xauthority" } },
            platform::NoAuthority },
        { "the file of another home's owner", { { "HOME", "/home/q" } }, platform::NoAuthority },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::RootsEnvironment(c.inherited, Own()).value("XAUTHORITY"), c.expected);
    }
}

// This thread's groups as the kernel keeps them, and set for it alone.
std::vector<gid_t> ThreadsGroups()
{
    // getgroups(0, nullptr) returns the count without writing; a failure of -1 becomes 0 through
    // max. The second call's count then trims the vector.
    std::vector<gid_t> groups(std::max(getgroups(0, nullptr), 0));
    groups.resize(std::max(getgroups(static_cast<int>(groups.size()), groups.data()), 0));
    return groups;
}
bool SetThreadsGroups(const std::vector<gid_t>& groups)
{
    // The raw system call changes only the calling thread's groups, unlike the C library's
    // setgroups, which applies them to every thread of the process.
    return syscall(SYS_setgroups, groups.size(), groups.data()) == 0;
}

// What the copy is made from: only a small plain file of the owner's, reached
// as he reaches it, his links and the system's followed; nothing else is
// opened for reading, so a pipe or a device can neither hang the start nor be
// read, and nothing is read that he could not read himself. The homes lie as
// on a machine where they were moved: data/ann is his, reached also through
// a link to it and a link above it. Run as root, he is a user of his own
// with a group besides, and root's files lie beside; root is in root's
// group, as sudo, su and a login leave it, however the suite was started.
// Run as anyone else, he is that user.
class AuthorityCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Where root may not set a thread's groups, it may not take his.
        groupsForbidden = asRoot && !SetThreadsGroups({ RootsGroup });
        ASSERT_TRUE(folder.isValid());
        // 0755 so the player, who is not the owner when run as root, can pass through to data.
        ASSERT_EQ(chmod(Path("").constData(), 0755), 0);
        ASSERT_TRUE(QDir(folder.path()).mkpath("data/ann"));
        // Relative targets resolve inside the folder: "home" leads to data and "ann" to data/ann,
        // his home reached through a link above it and through a link to it.
        ASSERT_EQ(symlink("data", Path("home").constData()), 0);
        ASSERT_EQ(symlink("data/ann", Path("ann").constData()), 0);
    }
    void TearDown() override
    {
        // Groups are put back only where SetUp could set them.
        if (asRoot && !groupsForbidden) {
            SetThreadsGroups(suitesGroups);
        }
    }
    QByteArray Path(const char* name) const { return QFile::encodeName(folder.filePath(name)); }
    void Put(const char* name, const QByteArray& bytes, mode_t mode = 0600) const
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        ASSERT_EQ(chmod(Path(name).constData(), mode), 0);
    }
    // "unreadable" keeps a failed open from matching any expected content, empty included.
    static QByteArray Read(const QByteArray& path)
    {
        QFile file(QFile::decodeName(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }
    // What he made is his, links too; his home closed to others.
    void GiveToPlayer() const
    {
        // lchown changes the links themselves and not what they lead to, so his links to root's
        // files become his while the targets stay root's. The listing does not descend into
        // subfolders.
        QDirIterator entries(folder.filePath("data/ann"),
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            const QByteArray entry = QFile::encodeName(entries.next());
            ASSERT_EQ(lchown(entry.constData(), player, group), 0) << entry.toStdString();
        }
        ASSERT_EQ(chown(Path("data/ann").constData(), player, group), 0);
        ASSERT_EQ(chmod(Path("data/ann").constData(), 0700), 0);
    }

    static constexpr uid_t Ann = 4242; // the player, where the test runs as root
    static constexpr gid_t Students = 4244; // a group of his besides his own
    static constexpr gid_t RootsGroup = 0;
    static constexpr uid_t Stranger = 4343;
    const bool asRoot = geteuid() == 0;
    const uid_t player = asRoot ? Ann : geteuid();
    const gid_t group = asRoot ? Ann : getegid();
    // Taken while the fixture is built, before SetUp puts root in group 0, so TearDown returns the
    // suite's own groups.
    const std::vector<gid_t> suitesGroups = ThreadsGroups();
    // The groups CopyOfAuthority is told to take; as root, Students lets him pass the students
    // folder, while group 0 is not among them.
    const std::vector<gid_t> groups = asRoot ? std::vector<gid_t> { Ann, Students } : suitesGroups;
    bool groupsForbidden = false;
    QTemporaryDir folder;
};

TEST_F(AuthorityCopyTest, OnlyTheOwnersSmallPlainFileReachedAsHeReachesItIsCopied)
{
    const QByteArray entries(200, 'x');
    Put("data/ann/.Xauthority", entries);
    // One file exactly at the limit and one a byte over it bound the size check.
    Put("data/ann/largest", QByteArray(platform::MaxAuthoritySize, 'y'));
    Put("data/ann/large", QByteArray(platform::MaxAuthoritySize + 1, 'z'));
    Put("data/ann/sparse", {});
    // The sparse file reports a size of 4 GiB while holding no data, so only its size can refuse
    // it.
    ASSERT_EQ(truncate(Path("data/ann/sparse").constData(), qint64(1) << 32), 0);
    ASSERT_EQ(symlink(".Xauthority", Path("data/ann/own-link").constData()), 0);
    ASSERT_EQ(symlink("own-link", Path("data/ann/link-to-link").constData()), 0);
    ASSERT_EQ(symlink("loop", Path("data/ann/loop").constData()), 0);
    ASSERT_EQ(symlink("/dev/zero", Path("data/ann/to-device").constData()), 0);
    ASSERT_EQ(mkfifo(Path("data/ann/fifo").constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("data/ann/folder"));
    // Root's files and another user's beside his, with his links to them.
    Put("root-only", "root's entries");
    Put("roots-readable", "root's entries", 0644);
    Put("strangers", "a stranger's entries", 0644);
    ASSERT_TRUE(QDir(folder.path()).mkdir("root-only-folder"));
    Put("root-only-folder/his", entries);
    // His other home behind a folder his group may pass, and his file behind
    // one only root's group may pass.
    ASSERT_TRUE(QDir(folder.path()).mkpath("students/ann"));
    Put("students/ann/.Xauthority", entries);
    ASSERT_TRUE(QDir(folder.path()).mkdir("roots-group-folder"));
    Put("roots-group-folder/his", entries);
    for (const auto& [link, target] :
        { std::pair { "to-root-only", "root-only" }, { "to-roots-readable", "roots-readable" },
            { "to-strangers", "strangers" }, { "through-root-only-folder", "root-only-folder/his" },
            { "through-roots-group-folder", "roots-group-folder/his" } }) {
        ASSERT_EQ(
            symlink(Path(target).constData(), Path((QByteArray("data/ann/") + link).constData()).constData()),
            0);
    }
    ASSERT_NO_FATAL_FAILURE(GiveToPlayer());
    if (asRoot) {
        // Root's inode, whatever folder the name is in.
        ASSERT_EQ(link(Path("root-only").constData(), Path("data/ann/hard-link").constData()), 0);
        ASSERT_EQ(chown(Path("strangers").constData(), Stranger, Stranger), 0);
        ASSERT_EQ(chown(Path("root-only-folder/his").constData(), Ann, Ann), 0);
        // Root's folder closed to everyone else keeps his file inside it out of his reach.
        ASSERT_EQ(chmod(Path("root-only-folder").constData(), 0700), 0);
        for (const char* his : { "students/ann", "students/ann/.Xauthority", "roots-group-folder/his" }) {
            ASSERT_EQ(chown(Path(his).constData(), Ann, Ann), 0);
        }
        ASSERT_EQ(chmod(Path("students/ann").constData(), 0700), 0);
        // Root's folder open to the Students group: he passes only through Students, one of the
        // groups given to CopyOfAuthority.
        ASSERT_EQ(chown(Path("students").constData(), 0, Students), 0);
        ASSERT_EQ(chmod(Path("students").constData(), 0750), 0);
        // Passable only by group 0, which root is in since SetUp; a copy made with root's groups
        // would succeed here, so a refusal shows his groups were used.
        ASSERT_EQ(chown(Path("roots-group-folder").constData(), 0, RootsGroup), 0);
        ASSERT_EQ(chmod(Path("roots-group-folder").constData(), 0710), 0);
    }

    const struct {
        const char* name;
        QByteArray file;
        QByteArray copied; // empty: no copy
        bool asRootOnly = false; // where others' files can be made
        uid_t owner = 0; // when not the player
    } cases[] = {
        { "his plain file", Path("data/ann/.Xauthority"), entries },
        { "as large as allowed", Path("data/ann/largest"), QByteArray(platform::MaxAuthoritySize, 'y') },
        { "one byte larger", Path("data/ann/large"), "" },
        { "a huge sparse file", Path("data/ann/sparse"), "" },
        { "his home a link to where it was moved", Path("ann/.Xauthority"), entries },
        { "a link above his home", Path("home/ann/.Xauthority"), entries },
        { "his own link to his own file", Path("data/ann/own-link"), entries },
        { "his links, one to the next", Path("data/ann/link-to-link"), entries },
        { "his file, for another owner", Path("data/ann/.Xauthority"), "", false, player + 1 },
        { "a link that leads to itself", Path("data/ann/loop"), "" },
        { "a pipe", Path("data/ann/fifo"), "" },
        { "a folder", Path("data/ann/folder"), "" },
        { "a device", "/dev/zero", "" },
        { "his link to a device", Path("data/ann/to-device"), "" },
        { "a relative name", "data/ann/.Xauthority", "" },
        { "nothing there", Path("data/ann/missing"), "" },
        { "root's file named", Path("root-only"), "", true },
        { "his link to root's file", Path("data/ann/to-root-only"), "", true },
        { "his link to root's file anyone may read", Path("data/ann/to-roots-readable"), "", true },
        { "a hard link to root's file", Path("data/ann/hard-link"), "", true },
        { "his link to another user's file", Path("data/ann/to-strangers"), "", true },
        { "his file in a folder only root enters", Path("data/ann/through-root-only-folder"), "", true },
        { "his file behind a folder only root's group may pass", Path("roots-group-folder/his"), "", true },
        { "his link to his file behind a folder only root's group may pass",
            Path("data/ann/through-roots-group-folder"), "", true },
        { "his home behind a folder only his group may pass", Path("students/ann/.Xauthority"), entries,
            true },
    };
    // Root's groups after SetUp, which every call must leave in place.
    const std::vector<gid_t> rootsGroups = ThreadsGroups();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asRootOnly && !asRoot) {
            continue;
        }
        // An owner of 0 in a case stands for the player.
        const QByteArray copy = platform::CopyOfAuthority(c.file, c.owner ? c.owner : player, group, groups);
        // Nothing at all is read as him with root's groups.
        if (c.copied.isEmpty() || groupsForbidden) {
            EXPECT_EQ(copy, QByteArray());
        } else {
            // The copy is named by the /proc/self/fd path of a descriptor left open for it.
            ASSERT_TRUE(copy.startsWith("/proc/self/fd/"));
            EXPECT_EQ(Read(copy), c.copied);
        }
        // -1 is no valid id, so setfsuid changes nothing and returns the current fsuid, which must
        // be the effective uid again.
        EXPECT_EQ(setfsuid(static_cast<uid_t>(-1)), static_cast<int>(geteuid())) << "the identity is back";
        EXPECT_EQ(setfsgid(static_cast<gid_t>(-1)), static_cast<int>(getegid()));
        EXPECT_EQ(ThreadsGroups(), rootsGroups) << "and so are its groups";
    }
}

// His file and his link to root's swapped again and again while the copy is
// made: what is copied is his, or nothing.
TEST_F(AuthorityCopyTest, AFileSwappedInMeanwhileIsNeverRootsCopied)
{
    if (!asRoot || groupsForbidden) {
        GTEST_SKIP() << "root's file can be made only as root, who may take his groups";
    }
    Put("root-only", "root's entries");
    Put("data/ann/.Xauthority", "his entries");
    ASSERT_EQ(symlink(Path("root-only").constData(), Path("data/ann/swapped").constData()), 0);
    ASSERT_NO_FATAL_FAILURE(GiveToPlayer());
    std::atomic<bool> done = false;
    std::thread swapper([&] {
        while (!done) {
            // RENAME_EXCHANGE swaps the two names atomically, so ".Xauthority" is at times his
            // file and at times his link to root's; errors are ignored and the loop swaps again.
            renameat2(AT_FDCWD, Path("data/ann/.Xauthority").constData(), AT_FDCWD,
                Path("data/ann/swapped").constData(), RENAME_EXCHANGE);
        }
    });
    int copied = 0;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray copy
            = platform::CopyOfAuthority(Path("data/ann/.Xauthority"), player, group, groups);
        if (!copy.isEmpty()) {
            ++copied;
            EXPECT_EQ(Read(copy), "his entries");
            // Each copy holds an open descriptor; its number is taken from the path and closed, so
            // 2000 rounds do not use up descriptors.
            close(QByteArray(copy).remove(0, int(std::strlen("/proc/self/fd/"))).toInt());
        }
    }
    done = true;
    swapper.join();
    // Every attempt may fail during the swaps, so at least one copy is needed to show that his own
    // file is still copied.
    EXPECT_GT(copied, 0) << "his file was found at times";
}

TEST_F(AuthorityCopyTest, TheCopyStaysAsReadWhateverBecomesOfTheFile)
{
    if (groupsForbidden) {
        GTEST_SKIP() << "his groups cannot be taken here";
    }
    Put("data/ann/plain", "first entries");
    ASSERT_NO_FATAL_FAILURE(GiveToPlayer());
    const QByteArray copy = platform::CopyOfAuthority(Path("data/ann/plain"), player, group, groups);
    ASSERT_FALSE(copy.isEmpty());
    // The file is rewritten and then removed after the copy; the copy still holding the first
    // entries shows it does not follow the file.
    Put("data/ann/plain", "changed");
    ASSERT_TRUE(QFile::remove(folder.filePath("data/ann/plain")));
    EXPECT_EQ(Read(copy), "first entries");
    // Read opens the path anew each time, so the second read must again see the whole content from
    // its first byte.
    EXPECT_EQ(Read(copy), "first entries") << "read again from its start";
}

} // namespace
