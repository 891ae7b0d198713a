#include "platform/InheritedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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
    platform::RootsOwn own;
    own.home = "/root";
    own.name = "root";
    own.runtime = runtime;
    own.alone = [](const QByteArray& folder) {
        return folder == "/root" || folder.startsWith("/root/") || folder.startsWith("/srv/roots");
    };
    own.privateRuntime
        = [](const QByteArray& folder) { return folder == "/run/user/0" || folder == "/tmp/runtime-root"; };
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

Environment With(Environment environment, const Environment& more)
{
    environment.insert(more);
    return environment;
}

TEST(InheritedEnvironmentTest, RootKeepsTheDisplayLanguageAndRootsAloneFoldersAndDropsTheRest)
{
    const struct {
        const char* name;
        Environment inherited;
        Environment expected;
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
        EXPECT_EQ(platform::RootsEnvironment(c.inherited, Own(c.rootsRuntime)), c.expected);
        // What the start keeps for it, before any library is loaded, is enough.
        Environment startKept;
        for (auto variable = c.inherited.cbegin(); variable != c.inherited.cend(); ++variable) {
            if (platform::RootMayTake((variable.key() + '=' + variable.value()).constData())) {
                startKept.insert(variable.key(), variable.value());
            }
        }
        EXPECT_EQ(platform::RootsEnvironment(startKept, Own(c.rootsRuntime)), c.expected);
    }
}

// Before any library's initialiser, root's start keeps only the variables
// that it may take; anyone else's keeps them all.
TEST(InheritedEnvironmentTest, RootsStartDropsTheRestBeforeAnyLibraryIsLoaded)
{
    char display[] = "DISPLAY=:0";
    char profiler[] = "ACC_PROFLIB=/home/p/profiler.so";
    char messages[] = "LC_MESSAGES=ja_JP.UTF-8";
    char preload[] = "G_SLICE=always-malloc";
    char unnamed[] = "NO_EQUALS_SIGN";
    char home[] = "HOME=/home/p";
    char* environment[] = { display, profiler, messages, preload, unnamed, home, nullptr };
    const std::vector<std::string> started(environment, environment + 6);
    platform::DropWhatRootNeverTakes(environment);
    std::vector<std::string> kept;
    for (char** entry = environment; *entry; ++entry) {
        kept.emplace_back(*entry);
    }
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

// What the copy is made from: only a plain file of the owner's, reached
// without a link and small; nothing else is opened for reading, so a pipe or
// a device can neither hang the start nor be read.
class AuthorityCopyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QByteArray Path(const char* name) const { return QFile::encodeName(folder.filePath(name)); }
    void Put(const char* name, const QByteArray& bytes) const
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray Read(const QByteArray& path)
    {
        QFile file(QFile::decodeName(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }

    QTemporaryDir folder;
};

TEST_F(AuthorityCopyTest, OnlyTheOwnersSmallPlainFileReachedWithoutALinkIsCopied)
{
    const QByteArray entries(200, 'x');
    Put("plain", entries);
    Put("largest", QByteArray(platform::MaxAuthoritySize, 'y'));
    Put("large", QByteArray(platform::MaxAuthoritySize + 1, 'z'));
    Put("sparse", {});
    ASSERT_EQ(truncate(Path("sparse").constData(), qint64(1) << 32), 0);
    ASSERT_EQ(symlink(Path("plain").constData(), Path("link").constData()), 0);
    ASSERT_EQ(symlink(QFile::encodeName(folder.path()).constData(), Path("folder-link").constData()), 0);
    ASSERT_EQ(mkfifo(Path("fifo").constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));

    const uid_t me = geteuid();
    const struct {
        const char* name;
        QByteArray file;
        uid_t owner;
        QByteArray copied; // empty: no copy
    } cases[] = {
        { "the owner's plain file", Path("plain"), me, entries },
        { "as large as allowed", Path("largest"), me, QByteArray(platform::MaxAuthoritySize, 'y') },
        { "one byte larger", Path("large"), me, "" },
        { "a huge sparse file", Path("sparse"), me, "" },
        { "another user's file", Path("plain"), me + 1, "" },
        { "a link to the file", Path("link"), me, "" },
        { "through a linked folder", Path("folder-link") + "/plain", me, "" },
        { "a pipe", Path("fifo"), me, "" },
        { "a folder", Path("folder"), me, "" },
        { "a device", "/dev/zero", 0, "" },
        { "a relative name", "plain", me, "" },
        { "nothing there", Path("missing"), me, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray copy = platform::CopyOfAuthority(c.file, c.owner);
        if (c.copied.isEmpty()) {
            EXPECT_EQ(copy, QByteArray());
        } else {
            ASSERT_TRUE(copy.startsWith("/proc/self/fd/"));
            EXPECT_EQ(Read(copy), c.copied);
        }
    }
}

TEST_F(AuthorityCopyTest, TheCopyStaysAsReadWhateverBecomesOfTheFile)
{
    Put("plain", "first entries");
    const QByteArray copy = platform::CopyOfAuthority(Path("plain"), geteuid());
    ASSERT_FALSE(copy.isEmpty());
    Put("plain", "changed");
    ASSERT_TRUE(QFile::remove(folder.filePath("plain")));
    EXPECT_EQ(Read(copy), "first entries");
    EXPECT_EQ(Read(copy), "first entries") << "read again from its start";
}

} // namespace
