/*
 * Tests how platform::JudgeGuest decides whether the settings folder named through XDG_CONFIG_HOME
 * is another user's, and how reads and lock files then go through the folder it judged. Each test
 * builds a tree in a temporary folder, points XDG_CONFIG_HOME into it and calls JudgeGuest. It
 * then checks the judgement, or reads files by name under PreferencesFolder(). The judgement is
 * shared state: later reads use the folder judged then, and TearDown judges again under the
 * restored variable. The fixture needs root, since it chowns entries to the player and acts as him
 * with setfsuid.
 */
#include "platform/GuestFolder.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The uid given to every entry the player owns, and taken with setfsuid where the program runs as
// him.
constexpr uid_t Player = 65534;

// What a guest reads of a file of its folder by name; empty: not read.
struct Read {
    const char* name;
    QByteArray read;
};

// Reads each named file under PreferencesFolder() with a 1 MiB limit. A case with empty expected
// bytes passes only when the result is not Read and the bytes stay empty, so any content taken
// from a refused file fails both checks.
template <std::size_t N> void ExpectReads(const Read (&cases)[N])
{
    for (const Read& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        const auto result
            = platform::ReadFileUpTo(platform::PreferencesFolder() + "/" + c.name, bytes, 1 << 20);
        EXPECT_EQ(result == platform::ReadResult::Read, !c.read.isEmpty());
        EXPECT_EQ(bytes, c.read);
    }
}

// A player's home beside a folder of root's, and the settings folder named
// through XDG_CONFIG_HOME; root acts as the player with setfsuid.
class GuestFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root to act as the player";
        }
        ASSERT_TRUE(Top.isValid());
        // The temporary folder is made 0755 so the player, acting through setfsuid, can pass
        // through it to his home.
        ASSERT_EQ(chmod(Native(Top.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir(Top.path()).mkpath("home/.config"));
        ASSERT_TRUE(QDir(Top.path()).mkpath("roots/corvinel"));
        // Root's files get owner 0, so whatever link leads to them, they stay root's and a guest
        // must refuse them.
        PutFile("roots/secret", "root's own\n", 0);
        PutFile("roots/corvinel/Corvinelの設定", "00root's settings", 0);
        ASSERT_EQ(chown(Native(Path("home")).constData(), Player, Player), 0);
        ASSERT_EQ(chown(Native(Path("home/.config")).constData(), Player, Player), 0);
        // Kept here for TearDown, since every test overwrites the variable.
        Saved = qgetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override
    {
        // The fsuid goes back to root first, so the restore and the new judgement run as root even
        // when a test stopped while acting as the player.
        setfsuid(0);
        setenv("XDG_CONFIG_HOME", Saved.constData(), 1);
        // Judges again under the restored variable, so the folder judged for whatever runs next is
        // not one in this temporary tree.
        platform::JudgeGuest();
    }

    QString Path(const QString& name) const { return Top.path() + "/" + name; }
    static QByteArray Native(const QString& path) { return QFile::encodeName(path); }
    void PutFile(const QString& name, const QByteArray& bytes, uid_t owner)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_EQ(chown(Native(Path(name)).constData(), owner, owner), 0);
    }
    void Link(const QString& name, const QString& target, uid_t owner)
    {
        ASSERT_EQ(symlink(Native(target).constData(), Native(Path(name)).constData()), 0);
        ASSERT_EQ(lchown(Native(Path(name)).constData(), owner, owner), 0);
    }
    // His own settings folder, private to him (0700), under his .config.
    void PlayersFolder()
    {
        ASSERT_EQ(mkdir(Native(Path("home/.config/corvinel")).constData(), 0700), 0);
        ASSERT_EQ(chown(Native(Path("home/.config/corvinel")).constData(), Player, Player), 0);
    }

    QTemporaryDir Top;
    QByteArray Saved;
};

// Whose folder it is, judged from every entry on the way, each as opened.
TEST_F(GuestFolderTest, RootIsAGuestWhereAnythingOnTheWayIsAnotherUsers)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        QString config; // XDG_CONFIG_HOME below the test's folder
        bool asPlayer;
        bool guest;
        bool opened; // the folder itself was there to open
        // Expected owner, checked only for a guest; the cases where root's folder is opened to
        // others expect 0.
        uid_t owner = Player;
    };
    // Gives a folder back to root with the given group and mode; cases use it to open root's
    // folders to others, and the loop uses it to reset both folders to 0755.
    const auto mode = [&](const char* folder, mode_t mode, gid_t group = 0) {
        ASSERT_EQ(chown(Native(Path(folder)).constData(), 0, group), 0);
        ASSERT_EQ(chmod(Native(Path(folder)).constData(), mode), 0);
    };
    const Case cases[] = {
        { "root's own folder", [] {}, "roots", false, false, true },
        { "the player's folder", [&] { PlayersFolder(); }, "home/.config", false, true, true },
        { "missing under the player's", [] {}, "home/.config", false, true, false },
        { "missing under root's", [] {}, "roots/none", false, false, false },
        { "root's folder through the player's link",
            [&] { Link("home/.config/corvinel", Path("roots/corvinel"), Player); }, "home/.config", false,
            true, true },
        { "the player's folder through root's link to the home",
            [&] {
                PlayersFolder();
                Link("linked-home", Path("home"), 0);
            },
            "linked-home/.config", false, true, true },
        { "the player's own program", [&] { PlayersFolder(); }, "home/.config", true, false, true },
        { "root's folder open to everyone", [&] { mode("roots/corvinel", 0777); }, "roots", false, true, true,
            0 },
        { "root's folder in a folder open to everyone", [&] { mode("roots", 0777); }, "roots", false, true,
            true, 0 },
        { "root's folder in one open to the player's group", [&] { mode("roots", 0770, Player); }, "roots",
            false, true, true, 0 },
        { "root's folder in a sticky folder open to everyone", [&] { mode("roots", 01777); }, "roots", false,
            false, true },
        { "missing under a sticky folder open to everyone", [&] { mode("roots", 01777); }, "roots/none",
            false, true, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // For example, with "roots/none" no corvinel lies below, and the case expects no guest;
        // "roots" instead reaches root's corvinel folder.
        setenv("XDG_CONFIG_HOME", Native(Path(c.config)).constData(), 1);
        // Only the "player's own program" case judges with the fsuid set to the player; his folder
        // is then his own, so there is no guest.
        if (c.asPlayer) {
            setfsuid(Player);
        }
        const platform::GuestFolder& judged = platform::JudgeGuest();
        // Back to root before the checks, so the cleanup can chmod and remove root's folders.
        setfsuid(0);
        EXPECT_EQ(judged.guest, c.guest);
        // Owner and descriptor are compared only for a guest.
        if (c.guest) {
            EXPECT_EQ(judged.owner, c.owner);
            EXPECT_EQ(judged.folderFd >= 0, c.opened);
        }
        mode("roots", 0755);
        mode("roots/corvinel", 0755);
        // The name is first removed as a file, so a link is deleted as a link and only a real
        // folder is left for the recursive removal.
        QFile::remove(Path("home/.config/corvinel"));
        QDir(Path("home/.config/corvinel")).removeRecursively();
        QFile::remove(Path("linked-home"));
    }
}

// A guest reads only the owner's plain files, from the folder it judged:
// never root's file that a player's link leads to, nor what is put in the
// folder's place afterwards.
TEST_F(GuestFolderTest, AGuestReadsOnlyTheOwnersPlainFilesFromTheFolderItJudged)
{
    PlayersFolder();
    PutFile("home/.config/corvinel/plain", "00the player's", Player);
    PutFile("home/.config/corvinel/strangers", "00another's", 54321);
    PutFile("home/.config/corvinel/other", "00the player's too", Player);
    Link("home/.config/corvinel/to-roots", Path("roots/secret"), Player);
    Link("home/.config/corvinel/to-players", "other", Player);
    ASSERT_EQ(mkfifo(Native(Path("home/.config/corvinel/fifo")).constData(), 0600), 0);
    ASSERT_EQ(chown(Native(Path("home/.config/corvinel/fifo")).constData(), Player, Player), 0);
    setenv("XDG_CONFIG_HOME", Native(Path("home/.config")).constData(), 1);
    ASSERT_TRUE(platform::JudgeGuest().guest);
    // The folder swapped for a link to root's after the judgement.
    ASSERT_EQ(
        rename(Native(Path("home/.config/corvinel")).constData(), Native(Path("home/moved")).constData()), 0);
    Link("home/.config/corvinel", Path("roots/corvinel"), Player);
    // "to-players" is his relative link to his own file and is read; "to-roots" leads to root's
    // file, "strangers" is owned by 54321, and the fifo is no plain file. Root's settings exist
    // only behind the new link, so all four read nothing.
    const Read cases[] = {
        { "plain", "00the player's" },
        { "to-players", "00the player's too" },
        { "to-roots", {} },
        { "strangers", {} },
        { "fifo", {} },
        { "Corvinelの設定", {} },
    };
    ExpectReads(cases);
    EXPECT_EQ(platform::OpenGuestLockFile("to-players"), -1) << "a lock file never through a link";
}

// In a folder others may write, root's own files are the folder's: a guest
// reads them, but never through a link another user put there.
TEST_F(GuestFolderTest, AGuestInAFolderOthersMayWriteFollowsNoOtherUsersLink)
{
    // Root's own folder made writable by anyone, so the player could have placed the link in it.
    ASSERT_EQ(chmod(Native(Path("roots/corvinel")).constData(), 0777), 0);
    Link("roots/corvinel/to-roots", Path("roots/secret"), Player);
    setenv("XDG_CONFIG_HOME", Native(Path("roots")).constData(), 1);
    ASSERT_TRUE(platform::JudgeGuest().guest);
    const Read cases[] = {
        { "Corvinelの設定", "00root's settings" },
        { "to-roots", {} },
    };
    ExpectReads(cases);
}

} // namespace
