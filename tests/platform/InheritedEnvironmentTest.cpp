#include "platform/InheritedEnvironment.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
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
                    { "XAUTHORITY", "/home/p/.Xauthority" },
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

// The display's plugin, the language and the time zone are taken as names;
// one that names a file or a folder is dropped.
TEST(InheritedEnvironmentTest, OnlyNamesAreTakenForThePlatformTheLanguageAndTheTimeZone)
{
    const struct {
        QByteArray variable;
        QByteArray value;
        QByteArray kept; // empty: dropped
    } cases[] = {
        { "QT_QPA_PLATFORM", "offscreen", "offscreen" },
        { "QT_QPA_PLATFORM", "xcb:fontengine=/home/p/x;wayland", "xcb;wayland" },
        { "QT_QPA_PLATFORM", "../../home/p/plugin", "" },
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

} // namespace
