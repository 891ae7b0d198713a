/*
 * Runs the program as root against settings folders that a player account can change, and checks
 * that root's run acts as a guest there. GuestFixture, skipped unless run as root, builds a
 * temporary tree holding the player's home and root's own folder. It plants files and links with
 * the player's ownership and can fork a child that, as the player, swaps the settings folder with
 * a link to root's folder until killed. Each test snapshots the folders, starts the program under
 * an instance lock, deals twice and quits, then compares the snapshots and counts the notices
 * shown. The second suite puts root's own settings folder in a folder others can write, and a
 * player child redirects it once the program runs.
 */
#include "ProgramRun.h"

#include "app/InstanceLock.h"
#include "platform/Files.h"
#include "platform/FolderState.h"
#include "platform/GuestFolder.h"
#include "platform/Notice.h"
#include "support/FolderSnapshot.h"
#include "util/ApplPreferences.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The uid and gid for everything the player owns or does, including the forked children.
constexpr uid_t Player = 65534;

enum class Setting {
    Plain,
    HomeThroughALink, // the config folder named through root's link to the player's home
    // The test process moves into a new network namespace before the start; the folder is set up
    // as in Plain.
    OwnNetwork,
    LinksToRootsFiles, // the player's links to root's files in place of the settings and the records
    FolderALinkToRoots, // the settings folder a player's link to a folder of root's
    // No settings folder at all under the player's config folder.
    FolderMissing,
    SwappedWhileStarting, // the folder and a link to root's folder swapped without pause
};

struct Case {
    const char* name;
    Setting setting;
};

// Root's program run on the player's settings folder (sudo keeping HOME, the
// player's XDG_CONFIG_HOME, the player's links) is a guest there: it deals
// twice and quits, and nothing under the player's config folder or root's
// own folder differs; it says so once, naming the folder and its owner.
class GuestFixture : public ProgramRun {
protected:
    void SetUp() override
    {
        // Skipped before the base setup runs, which is why TearDown calls the base teardown only
        // as root.
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root to act as the player";
        }
        ProgramRun::SetUp();
        ASSERT_TRUE(Top.isValid());
        // QTemporaryDir makes its folder owner-only; opening it lets the player's forked children
        // reach the folders below.
        ASSERT_EQ(chmod(Native(Top.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir(Top.path()).mkpath("home/.config"));
        ASSERT_TRUE(QDir(Top.path()).mkpath("roots/corvinel"));
        // Root's files are owned by uid and gid 0, so a run that wrote through a link would change
        // root's snapshot.
        PutFile("roots/settings", "root's own settings\n", 0, 0644);
        PutFile("roots/records", "root's own records\n", 0, 0644);
        PutFile("roots/corvinel/Corvinelの設定", "00", 0, 0600);
        // The home and config folders go to the player so the player's folder and links fit in
        // them and the children can rename there.
        for (const char* folder : { "home", "home/.config" }) {
            ASSERT_EQ(chown(Native(Path(folder)).constData(), Player, Player), 0);
        }
    }
    void TearDown() override
    {
        // A swapper still running because an assertion ended the test before StopSwapping is
        // killed and reaped here.
        if (Swapper > 0) {
            kill(Swapper, SIGKILL);
            waitpid(Swapper, nullptr, 0);
        }
        // Clears the notice sink so a later test's notices don't go into this test's finished
        // list.
        platform::SetNoticeSinkForTest({});
        if (geteuid() == 0) {
            ProgramRun::TearDown();
            platform::JudgeGuest();
        }
    }

    QString Path(const QString& name) const { return Top.path() + "/" + name; }
    static QByteArray Native(const QString& path) { return QFile::encodeName(path); }
    void PutFile(const QString& name, const QByteArray& bytes, uid_t owner, mode_t mode)
    {
        WriteBytes(Path(name), bytes);
        // The owner is used as both uid and gid.
        ASSERT_EQ(chown(Native(Path(name)).constData(), owner, owner), 0);
        ASSERT_EQ(chmod(Native(Path(name)).constData(), mode), 0);
    }
    void PlayersLink(const QString& name, const QString& target)
    {
        ASSERT_EQ(symlink(Native(target).constData(), Native(Path(name)).constData()), 0);
        // lchown makes the link itself the player's; chown would follow it and change root's
        // target.
        ASSERT_EQ(lchown(Native(Path(name)).constData(), Player, Player), 0);
    }
    void PlayersFolder(bool withFiles)
    {
        // With 0700 and the player's ownership, only the player and root can enter it.
        ASSERT_EQ(mkdir(Native(Path(Folder)).constData(), 0700), 0);
        ASSERT_EQ(chown(Native(Path(Folder)).constData(), Player, Player), 0);
        if (withFiles) {
            PutFile(Folder + "/" + SettingsFileName(), "00", Player, 0600);
            // The one record file is the one for game type 0.
            PutFile(Folder + "/" + GameRecord::RecordFileName(0), "00", Player, 0600);
        }
    }

    // The player swaps the folder and a link to root's folder without pause.
    void StartSwapping()
    {
        // The child never returns into the test: it either exits or loops until killed.
        Swapper = fork();
        ASSERT_GE(Swapper, 0);
        if (Swapper == 0) {
            const QByteArray folder = Native(Path(Folder));
            const QByteArray link = Native(Path(Swapped));
            // Groups go first, then the gid, then the uid, because once the uid is the player's
            // the gid can no longer be changed.
            if (setgroups(0, nullptr) != 0 || setresgid(Player, Player, Player) != 0
                || setresuid(Player, Player, Player) != 0) {
                _exit(1);
            }
            for (;;) {
                // RENAME_EXCHANGE swaps both names in one step, so at every moment both names
                // exist, one as the folder and one as the link.
                renameat2(AT_FDCWD, folder.constData(), AT_FDCWD, link.constData(), RENAME_EXCHANGE);
            }
        }
    }
    void StopSwapping()
    {
        kill(Swapper, SIGKILL);
        waitpid(Swapper, nullptr, 0);
        Swapper = 0;
        struct stat info;
        ASSERT_EQ(lstat(Native(Path(Folder)).constData(), &info), 0);
        // After an odd number of swaps, the folder's name holds the link. One more exchange puts
        // the real folder back so the snapshot taken before the start compares like with like.
        if (S_ISLNK(info.st_mode)) {
            ASSERT_EQ(renameat2(AT_FDCWD, Native(Path(Folder)).constData(), AT_FDCWD,
                          Native(Path(Swapped)).constData(), RENAME_EXCHANGE),
                0);
        }
    }

    const QString Folder = QStringLiteral("home/.config/corvinel");
    const QString Swapped = QStringLiteral("home/.config/corvinel-swapped");
    QTemporaryDir Top;
    // 0 while no swapper runs, otherwise the child's pid.
    pid_t Swapper = 0;
};

class GuestRunTest : public GuestFixture, public ::testing::WithParamInterface<Case> { };

TEST_P(GuestRunTest, RootsProgramDealsTwiceAndQuitsLeavingEverythingAsItWas)
{
    const Setting setting = GetParam().setting;
    QString config = Path("home/.config");
    // Builds the player's side for the setting; FolderMissing leaves only the empty config folder.
    switch (setting) {
    case Setting::LinksToRootsFiles:
        ASSERT_NO_FATAL_FAILURE(PlayersFolder(false));
        ASSERT_NO_FATAL_FAILURE(PlayersLink(Folder + "/" + SettingsFileName(), Path("roots/settings")));
        ASSERT_NO_FATAL_FAILURE(
            PlayersLink(Folder + "/" + GameRecord::RecordFileName(0), Path("roots/records")));
        break;
    case Setting::FolderALinkToRoots:
        ASSERT_NO_FATAL_FAILURE(PlayersLink(Folder, Path("roots/corvinel")));
        break;
    case Setting::FolderMissing:
        break;
    case Setting::HomeThroughALink:
        ASSERT_NO_FATAL_FAILURE(PlayersFolder(true));
        // Root makes this link and keeps it, and the program is pointed at the config folder
        // through it.
        ASSERT_EQ(symlink(Native(Path("home")).constData(), Native(Path("linked-home")).constData()), 0);
        config = Path("linked-home/.config");
        break;
    case Setting::SwappedWhileStarting:
        ASSERT_NO_FATAL_FAILURE(PlayersFolder(true));
        // The player's folder with its files, and beside it the link that the swapper trades names
        // with.
        ASSERT_NO_FATAL_FAILURE(PlayersLink(Swapped, Path("roots/corvinel")));
        break;
    case Setting::Plain:
    case Setting::OwnNetwork:
        ASSERT_NO_FATAL_FAILURE(PlayersFolder(true));
        break;
    }
    if (setting == Setting::OwnNetwork) {
        ASSERT_EQ(unshare(CLONE_NEWNET), 0);
    }
    // Points the program at the player's config folder, or at the linked path to it.
    setenv("XDG_CONFIG_HOME", Native(config).constData(), 1);
    // The swap changes the times of the swapped names and their folder.
    const QStringList timesAside = setting == Setting::SwappedWhileStarting
        ? QStringList { ".config", ".config/corvinel", ".config/corvinel-swapped" }
        : QStringList {};
    // The snapshots come before the notice sink and the start, as the state the run must leave
    // unchanged.
    const std::string home = FolderSnapshot(Path("home"), timesAside);
    const std::string roots = FolderSnapshot(Path("roots"));
    QStringList told;
    platform::SetNoticeSinkForTest([&told](const QString& text) { told << text; });
    if (setting == Setting::SwappedWhileStarting) {
        // Swapping starts before the lock and the folder check, so both of them and the start race
        // the exchanges.
        ASSERT_NO_FATAL_FAILURE(StartSwapping());
    }
    {
        // As the program starts.
        InstanceLock lock;
        ASSERT_TRUE(lock.Claim());
        ApplPreferences::CheckFolder();
        ASSERT_NO_FATAL_FAILURE(Start());
        if (setting == Setting::SwappedWhileStarting) {
            // Swapping stops once the start is done, so the deals run with the folder back in
            // place.
            ASSERT_NO_FATAL_FAILURE(StopSwapping());
        }
        ASSERT_NO_FATAL_FAILURE(Deal(2));
        ASSERT_NO_FATAL_FAILURE(Deal(3));
        QuitApp();
    }
    EXPECT_EQ(FolderSnapshot(Path("home"), timesAside), home)
        << "nothing under the player's config folder changed";
    EXPECT_EQ(FolderSnapshot(Path("roots")), roots) << "nothing of root's changed";
    // Exactly one notice whatever the setting; on failure all of them are printed, joined.
    ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
    EXPECT_TRUE(told[0].contains(platform::PreferencesFolder())) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(platform::UserName(Player))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("root")) << told[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Settings, GuestRunTest,
    ::testing::Values(Case { "Plain", Setting::Plain },
        Case { "HomeThroughALink", Setting::HomeThroughALink }, Case { "OwnNetwork", Setting::OwnNetwork },
        Case { "LinksToRootsFiles", Setting::LinksToRootsFiles },
        Case { "FolderALinkToRoots", Setting::FolderALinkToRoots },
        Case { "FolderMissing", Setting::FolderMissing },
        Case { "SwappedWhileStarting", Setting::SwappedWhileStarting }),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Root's own settings folder where another user may write (its folder
// without the sticky bit, or the folder it would be made in): after the
// start, the player renames the folder away and puts a link to another
// folder of root's in its place. Root is a guest from the start, so its
// saves go nowhere, and neither its folder nor the one linked changes.
struct SharedCase {
    const char* name;
    mode_t mode; // of the folder holding the settings folder
    // The group owning that folder: 0 except where the folder is open to the player's group.
    gid_t group;
    bool folderThere; // root's settings folder is there at the start
};

class GuestInASharedFolderTest : public GuestFixture, public ::testing::WithParamInterface<SharedCase> { };

TEST_P(GuestInASharedFolderTest, RootsSavesGoNowhereWhenThePlayerRedirectsTheFolder)
{
    const SharedCase& c = GetParam();
    const QString shared = Path("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    // Root owns the shared folder; only its mode and group open it to the player.
    ASSERT_EQ(chown(Native(shared).constData(), 0, c.group), 0);
    ASSERT_EQ(chmod(Native(shared).constData(), c.mode), 0);
    if (c.folderThere) {
        // Root's own settings folder, made by the test while it runs as root, so it is owner-only
        // and root's.
        ASSERT_EQ(mkdir(Native(shared + "/corvinel").constData(), 0700), 0);
        WriteBytes(shared + "/corvinel/" + SettingsFileName(), "00");
    }
    setenv("XDG_CONFIG_HOME", Native(shared).constData(), 1);
    // With no folder there, there is nothing of root's to snapshot.
    const std::string own = c.folderThere ? FolderSnapshot(shared + "/corvinel") : std::string();
    const std::string roots = FolderSnapshot(Path("roots"));
    QStringList told;
    platform::SetNoticeSinkForTest([&told](const QString& text) { told << text; });
    {
        InstanceLock lock;
        ASSERT_TRUE(lock.Claim());
        ApplPreferences::CheckFolder();
        ASSERT_NO_FATAL_FAILURE(Start());
        // The player's redirection, once root's program runs.
        const QByteArray folder = Native(shared + "/corvinel");
        const QByteArray away = Native(shared + "/away");
        const QByteArray target = Native(Path("roots/corvinel"));
        // Forked only after Start, so the redirection comes while the program is already running.
        const pid_t player = fork();
        ASSERT_GE(player, 0);
        if (player == 0) {
            // Once groups are cleared and the gid is the player's, the player reaches a 0770
            // folder only through its group.
            const bool dropped = setgroups(0, nullptr) == 0 && setresgid(Player, Player, Player) == 0
                && setresuid(Player, Player, Player) == 0;
            // ENOENT is accepted for the cases with no folder to move.
            const bool moved = rename(folder.constData(), away.constData()) == 0 || errno == ENOENT;
            // The child reports only through its exit status: 0 when it dropped to the player,
            // moved the folder or found none, and made the link.
            _exit(dropped && moved && symlink(target.constData(), folder.constData()) == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(player, &status, 0), player);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the player could not put a link in the folder's place";
        ASSERT_NO_FATAL_FAILURE(Deal(2));
        ASSERT_NO_FATAL_FAILURE(Deal(3));
        QuitApp();
    }
    EXPECT_EQ(FolderSnapshot(Path("roots")), roots) << "nothing of root's behind the link changed";
    if (c.folderThere) {
        EXPECT_EQ(FolderSnapshot(shared + "/away"), own) << "root's settings folder was left as it was";
    } else {
        // Had root made a folder before the child ran, the child would have renamed it to away, so
        // its absence shows that none was made.
        EXPECT_FALSE(QFileInfo::exists(shared + "/away")) << "root made no folder there";
    }
    ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
    // The one notice names the shared folder in its native form.
    EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(shared))) << told[0].toStdString();
}

// The sticky folder appears only without a settings folder inside, since the sticky bit stops the
// player renaming root's folder but not making a link where none is.
INSTANTIATE_TEST_SUITE_P(Folders, GuestInASharedFolderTest,
    ::testing::Values(SharedCase { "OpenToEveryone", 0777, 0, true },
        SharedCase { "OpenToThePlayersGroup", 0770, Player, true },
        SharedCase { "MissingUnderAFolderOpenToEveryone", 0777, 0, false },
        SharedCase { "MissingUnderAStickyFolderOpenToEveryone", 01777, 0, false }),
    [](const ::testing::TestParamInfo<SharedCase>& info) { return std::string(info.param.name); });

} // namespace
