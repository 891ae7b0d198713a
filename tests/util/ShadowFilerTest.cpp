/*
 * Tests the shadow filer, which saves to a target by writing a hidden sibling and lets the target
 * change only at CleanUp, by exchange or by rename. The sibling's name is a dot, the target's name
 * cut to 25 bytes, and six digits taking the first free number. The fixture works in a temporary
 * folder. platform::SetFileFaultForTest makes chosen file steps (create, lock, exchange) fail or
 * run extra code, and it is cleared in TearDown. The tests cover leftover removal, locks, file
 * modes, links, and the rules for links in shared folders.
 */
#include "util/ShadowFiler.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class ShadowFilerTest : public ::testing::Test {
protected:
    // Clears any fault hook a test left, so it cannot carry into the next test.
    void TearDown() override { platform::SetFileFaultForTest({}); }

    QString PathOf(const QString& name) const { return Dir.path() + QLatin1Char('/') + name; }
    void PutFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray FileBytes(const QString& name) const
    {
        QByteArray bytes;
        platform::ReadWholeFile(PathOf(name), bytes);
        return bytes;
    }
    QStringList Entries() const
    {
        // Hidden entries are listed too, so a shadow left behind would show up; sorting by name
        // keeps the comparisons fixed.
        return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir Dir;
};

TEST(ShadowBaseTest, NameIsCutTo25BytesOnWholeCharacters)
{
    const QString kana = QStringLiteral("あ"); // three bytes in UTF-8
    struct Case {
        const char* what;
        QString name;
        QByteArray base;
    } cases[] = {
        { "30 single bytes", QString(30, QLatin1Char('a')), QByteArray(25, 'a') },
        { "25 bytes kept whole", QString(25, QLatin1Char('b')), QByteArray(25, 'b') },
        { "short name", QStringLiteral("x"), "x" },
        { "three-byte character from byte 24", QString(23, QLatin1Char('c')) + kana + "zz",
            QByteArray(23, 'c') },
        { "three-byte character from byte 25", QString(24, QLatin1Char('d')) + kana, QByteArray(24, 'd') },
        { "three-byte character ending at byte 25", QString(22, QLatin1Char('e')) + kana + "zz",
            QByteArray(22, 'e') + kana.toUtf8() },
    };
    // The cut never splits a UTF-8 character. A three-byte character on bytes 24 to 26 or 25 to 27
    // is dropped along with everything after it; one on bytes 23 to 25 fits and stays.
    for (const Case& c : cases) {
        EXPECT_EQ(ShadowFiler::ShadowBase(c.name), c.base) << c.what;
    }
}

TEST_F(ShadowFilerTest, ShadowTakesTheFirstFreeNumberAndReplacesTheTarget)
{
    PutFile("settings", "old");
    for (const char* taken : { ".settings000001", ".settings000002", ".settings000003" }) {
        PutFile(taken, "someone else's");
    }
    ShadowFiler filer(PathOf("settings"));
    EXPECT_EQ(filer.RefStatus(), ShadowFiler::Ready);
    // Numbers 1 to 3 are held by others' files, so the shadow takes number 4, giving
    // .settings000004.
    EXPECT_EQ(filer.RefShadowFile(), PathOf(".settings000004"));
    ASSERT_TRUE(filer.WriteShadow("new"));
    EXPECT_EQ(FileBytes("settings"), "old") << "the target changes only at CleanUp";
    EXPECT_TRUE(filer.CleanUp());
    EXPECT_EQ(FileBytes("settings"), "new");
    // After CleanUp the shadow name is free again, and the neighbouring files keep their bytes.
    EXPECT_FALSE(platform::NameTaken(PathOf(".settings000004")));
    EXPECT_EQ(FileBytes(".settings000001"), "someone else's");
    EXPECT_EQ(filer.RefStatus(), ShadowFiler::CleanedUp);
    EXPECT_TRUE(filer.RefShadowFile().isEmpty());
}

TEST_F(ShadowFilerTest, MissingTargetAndFailedExchangeStillPlaceTheShadow)
{
    {
        ShadowFiler filer(PathOf("fresh"));
        ASSERT_TRUE(filer.WriteShadow("first"));
        // From here on the exchange step fails. The hook stays set for the second block too, so
        // both saves place the shadow without an exchange, the first with no target yet.
        platform::SetFileFaultForTest(
            [](platform::FileStep step, const QString&) { return step == platform::FileStep::Exchange; });
        EXPECT_TRUE(filer.CleanUp());
        EXPECT_EQ(FileBytes("fresh"), "first");
    }
    {
        ShadowFiler filer(PathOf("fresh"));
        ASSERT_TRUE(filer.WriteShadow("second"));
        EXPECT_TRUE(filer.CleanUp()) << "no exchange: the shadow is renamed over the target";
        EXPECT_EQ(FileBytes("fresh"), "second");
    }
    // Neither save leaves a shadow behind.
    EXPECT_EQ(Entries(), QStringList { "fresh" });
}

TEST_F(ShadowFilerTest, UnfinishedOrAbortedShadowNeverTouchesTheTarget)
{
    PutFile("target", "kept");
    {
        ShadowFiler filer(PathOf("target"));
        EXPECT_FALSE(filer.CleanUp()) << "nothing was written";
    }
    {
        ShadowFiler filer(PathOf("target"));
        ASSERT_TRUE(filer.WriteShadow("replacement"));
        // Abort clears the shadow path; by the end of the test no shadow from any of the three
        // blocks is left in the folder.
        filer.Abort();
        EXPECT_EQ(filer.RefStatus(), ShadowFiler::Aborted);
        EXPECT_TRUE(filer.RefShadowFile().isEmpty());
        EXPECT_FALSE(filer.CleanUp()) << "a second ending only sets the status";
        EXPECT_EQ(filer.RefStatus(), ShadowFiler::CleanedUp);
    }
    {
        ShadowFiler filer(PathOf("target"));
        ASSERT_TRUE(filer.WriteShadow("dropped with its owner"));
    }
    EXPECT_EQ(FileBytes("target"), "kept");
    EXPECT_EQ(Entries(), QStringList { "target" });
}

TEST_F(ShadowFilerTest, LeftoversGoButNotOtherNamesLinksFoldersOrShadowsInUse)
{
    PutFile("settings", "old");
    PutFile("outside", "not ours");
    enum Kind { File, Link, Folder, OthersFile };
    struct Case {
        const char* name;
        Kind kind;
        bool removed;
    } cases[] = {
        { ".settings000001", File, true }, { ".settings900001", File, true },
        { ".settings00001", File, false }, // five digits
        { ".settings0000001", File, false }, // seven digits
        { ".settings00000x", File, false }, { "settings000001", File, false }, // not hidden
        { ".other000001", File, false }, { ".settings000002", Link, false },
        { ".settings000003", Folder, false },
        { ".settings000005", OthersFile, false }, // another user's, in a shared folder
    };
    // Only root gives a file to another user.
    const auto made = [](const Case& c) { return c.kind != OthersFile || geteuid() == 0; };
    // Only regular files named a dot, the base and exactly six digits, owned by us and not held by
    // a running save, count as leftovers. Here those are .settings000001 and .settings900001,
    // hence 2.
    for (const Case& c : cases) {
        if (!made(c)) {
            continue;
        }
        if (c.kind == File || c.kind == OthersFile) {
            PutFile(c.name, "left");
            if (c.kind == OthersFile) {
                // The file is given to a uid one above ours so that it belongs to someone else;
                // this works only as root.
                ASSERT_EQ(lchown(PathOf(c.name).toLocal8Bit().constData(), geteuid() + 1, getegid()), 0);
            }
        } else if (c.kind == Link) {
            // The link leads to outside, whose bytes are checked afterwards, so removing leftovers
            // must not follow it.
            ASSERT_EQ(symlink(PathOf("outside").toLocal8Bit().constData(),
                          PathOf(c.name).toLocal8Bit().constData()),
                0);
        } else {
            ASSERT_TRUE(QDir(Dir.path()).mkdir(c.name));
        }
    }
    ShadowFiler running(PathOf("settings"));
    // Numbers 1 to 3 are taken by a file, a link and a folder, and number 5 exists only as root,
    // so the running save takes number 4.
    ASSERT_EQ(running.RefShadowFile(), PathOf(".settings000004"));
    ASSERT_TRUE(running.WriteShadow("new"));

    // The running save's shadow is already written, yet it is not among the two removed.
    EXPECT_EQ(ShadowFiler::RemoveLeftovers(PathOf("settings")), 2);
    for (const Case& c : cases) {
        EXPECT_EQ(platform::NameTaken(PathOf(c.name)), made(c) && !c.removed) << c.name;
    }
    EXPECT_EQ(FileBytes("outside"), "not ours");
    EXPECT_TRUE(running.CleanUp()) << "the shadow of a running save is left alone";
    EXPECT_EQ(FileBytes("settings"), "new");
    // A second pass finds nothing, since CleanUp has already moved the running save's shadow onto
    // the target.
    EXPECT_EQ(ShadowFiler::RemoveLeftovers(PathOf("settings")), 0);
}

TEST_F(ShadowFilerTest, ShadowRemovedBeforeItsLockIsTakenGivesWayToTheNextName)
{
    PutFile("settings", "old");
    bool removed = false;
    // The hook returns false, so no step fails. At the first Lock it removes the file being
    // locked, so the filer finds its new shadow gone.
    platform::SetFileFaultForTest([&](platform::FileStep step, const QString& path) {
        if (step == platform::FileStep::Lock && !removed) {
            // Another instance clearing leftovers just then.
            removed = platform::RemoveUnlockedFile(path);
        }
        return false;
    });
    ShadowFiler filer(PathOf("settings"));
    ASSERT_TRUE(removed);
    // Number 1 was created and then removed before its lock, so the filer goes on to number 2.
    EXPECT_EQ(filer.RefShadowFile(), PathOf(".settings000002"));
    ASSERT_TRUE(filer.WriteShadow("new"));
    EXPECT_TRUE(filer.CleanUp());
    EXPECT_EQ(FileBytes("settings"), "new");
    EXPECT_EQ(Entries(), QStringList { "settings" });
}

TEST_F(ShadowFilerTest, WithoutLocksSavesLeaveNoShadowOfTheirOwn)
{
    struct Case {
        const char* what;
        bool targetThere;
        bool exchanges;
        bool leftover; // one a killed save of another run left
    };
    const Case cases[] = {
        { "the target exchanged", true, true, false },
        { "the target renamed over", true, false, false },
        { "no target yet", false, true, false },
        { "beside a leftover of another run", true, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : Entries()) {
            QFile::remove(PathOf(name));
        }
        if (c.targetThere) {
            PutFile("settings", "old");
        }
        if (c.leftover) {
            PutFile(".settings000001", "left");
        }
        // A filesystem without locks (flock fails with ENOLCK there).
        platform::SetFileFaultForTest([&c](platform::FileStep step, const QString&) {
            return step == platform::FileStep::Lock || (!c.exchanges && step == platform::FileStep::Exchange);
        });
        // Each of the four saves replaces the target, and each CleanUp takes its own shadow away
        // even without a lock, whether by exchange or by rename.
        for (int save = 1; save <= 4; ++save) {
            ShadowFiler filer(PathOf("settings"));
            ASSERT_TRUE(filer.WriteShadow(QByteArray::number(save)));
            EXPECT_TRUE(filer.CleanUp());
        }
        EXPECT_EQ(ShadowFiler::RemoveLeftovers(PathOf("settings")), 0) << "nothing tells whose a leftover is";
        platform::SetFileFaultForTest({});
        EXPECT_EQ(FileBytes("settings"), "4");
        // A leftover from another run stays where it is, since without locks RemoveLeftovers
        // removes nothing.
        EXPECT_EQ(Entries(),
            c.leftover ? QStringList({ ".settings000001", "settings" }) : QStringList { "settings" });
    }
}

TEST_F(ShadowFilerTest, FolderOrMissingFolderGetsNoShadow)
{
    ShadowFiler folder(Dir.path());
    EXPECT_EQ(folder.RefStatus(), ShadowFiler::TargetIsFolder);
    // A folder as target refuses the write. A target in a missing folder gets the NoShadowFolder
    // status.
    EXPECT_FALSE(folder.WriteShadow("x"));
    ShadowFiler nowhere(PathOf("missing/target"));
    EXPECT_EQ(nowhere.RefStatus(), ShadowFiler::NoShadowFolder);
    EXPECT_TRUE(nowhere.RefShadowFile().isEmpty()) << "never the target itself";
    EXPECT_FALSE(nowhere.CleanUp());
}

// Returns the permission bits, including set-uid, set-gid and sticky, or 0 when stat fails; so 0
// also reads as a missing file.
mode_t ModeOf(const QString& path)
{
    struct stat info;
    return stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST_F(ShadowFilerTest, ShadowsArePrivateUntilCompleteAndDocumentsThenTakeTheUsualModeOrKeepTheirs)
{
    struct Case {
        const char* what;
        ShadowFiler::Kind kind;
        mode_t umask;
        mode_t existing; // 0: no file yet
        mode_t result;
    };
    const Case cases[] = {
        { "new document", ShadowFiler::Kind::Document, 022, 0, 0644 },
        { "new document, group may write", ShadowFiler::Kind::Document, 002, 0, 0664 },
        { "replaced document", ShadowFiler::Kind::Document, 077, 0644, 0644 },
        { "replaced private document", ShadowFiler::Kind::Document, 022, 0640, 0640 },
        { "new document, no umask", ShadowFiler::Kind::Document, 0, 0, 0666 },
        { "replaced set-uid document", ShadowFiler::Kind::Document, 022, 04755, 0755 },
        { "replaced set-gid sticky document", ShadowFiler::Kind::Document, 022, 03775, 0775 },
        { "new file of ours", ShadowFiler::Kind::Private, 022, 0, 0600 },
        { "replaced file of ours", ShadowFiler::Kind::Private, 022, 0644, 0600 },
    };
    // A new document gets 0666 less the umask. A replaced document keeps its mode without set-uid,
    // set-gid and sticky (04755 gives 0755), and the umask does not narrow it (077 keeps 0644).
    // Private files always end as 0600.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(PathOf("report"));
        if (c.existing != 0) {
            PutFile("report", "old");
            ASSERT_EQ(chmod(PathOf("report").toLocal8Bit().constData(), c.existing), 0);
        }
        // umask is process-wide, so it is put back before ASSERT_TRUE, which would otherwise leave
        // the function with it still changed.
        const mode_t saved = umask(c.umask);
        ShadowFiler filer(PathOf("report"), c.kind);
        EXPECT_EQ(ModeOf(filer.RefShadowFile()), 0600u) << "nobody else may read it unfinished";
        const bool shadowWritten = filer.WriteShadow("new");
        EXPECT_EQ(ModeOf(filer.RefShadowFile()), 0600u) << "nor once it is written";
        const bool written = shadowWritten && filer.CleanUp();
        umask(saved);
        ASSERT_TRUE(written);
        EXPECT_EQ(ModeOf(PathOf("report")), c.result);
        EXPECT_EQ(FileBytes("report"), "new");
    }
}

TEST_F(ShadowFilerTest, ALinkStaysAndTheFileItLeadsToIsReplacedBesideItself)
{
    struct Case {
        const char* what;
        QString link; // what the link named "saved" holds
        QString file; // the file it leads to, in the folder
    };
    const Case cases[] = {
        { "link into another folder", PathOf("dotfiles/settings"), "dotfiles/settings" },
        { "relative link", QStringLiteral("dotfiles/settings"), "dotfiles/settings" },
        { "link to a link", PathOf("chain"), "dotfiles/settings" },
    };
    ASSERT_TRUE(QDir(Dir.path()).mkdir("dotfiles"));
    // chain holds a relative path, which leads to dotfiles/settings in the same folder.
    ASSERT_EQ(symlink("dotfiles/settings", PathOf("chain").toLocal8Bit().constData()), 0);
    // Each case saves through the link named saved. The link itself stays, the file it resolves to
    // in dotfiles is replaced, and the shadow is made beside that file rather than beside the
    // link. The relative case resolves against the link's own folder, and chain adds a second hop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutFile(c.file, "old");
        // The link is made fresh each case, since symlink fails on a name that already exists.
        QFile::remove(PathOf("saved"));
        ASSERT_EQ(symlink(c.link.toLocal8Bit().constData(), PathOf("saved").toLocal8Bit().constData()), 0);
        ShadowFiler filer(PathOf("saved"));
        EXPECT_TRUE(filer.RefShadowFile().startsWith(PathOf("dotfiles/.settings"))) << "beside the file";
        ASSERT_TRUE(filer.WriteShadow("new"));
        EXPECT_TRUE(filer.CleanUp());
        EXPECT_TRUE(platform::IsLink(PathOf("saved")));
        EXPECT_EQ(FileBytes(c.file), "new");
        EXPECT_EQ(Entries(), (QStringList { "chain", "dotfiles", "saved" })) << "nothing left behind";
        EXPECT_EQ(QDir(PathOf("dotfiles")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { "settings" });
    }
}

TEST_F(ShadowFilerTest, ALinkLeadingNowhereOrIntoAFolderThatRefusesFilesFailsCleanly)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir("locked"));
    PutFile("locked/settings", "old");
    ASSERT_EQ(symlink("gone/settings", PathOf("dangling").toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink("locked/settings", PathOf("into locked").toLocal8Bit().constData()), 0);
    // Create fails for any path under locked/, which stands for a folder that refuses new files.
    platform::SetFileFaultForTest([this](platform::FileStep step, const QString& path) {
        return step == platform::FileStep::Create && path.startsWith(PathOf("locked/"));
    });
    struct Case {
        const char* link;
        int status;
    };
    const Case cases[] = {
        { "dangling", ShadowFiler::BrokenLink },
        { "into locked", ShadowFiler::NoShadowFolder },
    };
    // A dangling link reports BrokenLink and a link into locked reports NoShadowFolder. In both
    // cases WriteShadow and CleanUp fail, the links stay, and nothing new appears in either
    // folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        ShadowFiler filer(PathOf(c.link));
        EXPECT_EQ(filer.RefStatus(), c.status);
        EXPECT_FALSE(filer.WriteShadow("new"));
        EXPECT_FALSE(filer.CleanUp());
        EXPECT_TRUE(platform::IsLink(PathOf(c.link)));
    }
    EXPECT_EQ(FileBytes("locked/settings"), "old");
    QStringList names = platform::FolderEntryNames(Dir.path());
    names.sort();
    EXPECT_EQ(names, (QStringList { "dangling", "into locked", "locked" }));
    EXPECT_EQ(platform::FolderEntryNames(PathOf("locked")), QStringList { "settings" });
}

TEST_F(ShadowFilerTest, OurLinkToAMissingFileMakesItWhereADocumentLinkFails)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir("dotfiles"));
    // Both links lead to files that do not exist yet in dotfiles.
    ASSERT_EQ(symlink("dotfiles/settings", PathOf("store").toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink("dotfiles/report", PathOf("report").toLocal8Bit().constData()), 0);
    {
        // The default kind follows the link and creates the missing file with mode 0600. The
        // Document kind below refuses with BrokenLink and creates nothing.
        ShadowFiler filer(PathOf("store"));
        ASSERT_TRUE(filer.WriteShadow("new"));
        EXPECT_TRUE(filer.CleanUp()) << "as a shell redirection would";
    }
    EXPECT_TRUE(platform::IsLink(PathOf("store")));
    EXPECT_EQ(FileBytes("dotfiles/settings"), "new");
    EXPECT_EQ(ModeOf(PathOf("dotfiles/settings")), 0600u);
    ShadowFiler document(PathOf("report"), ShadowFiler::Kind::Document);
    EXPECT_EQ(document.RefStatus(), ShadowFiler::BrokenLink);
    EXPECT_EQ(platform::FolderEntryNames(PathOf("dotfiles")), QStringList { "settings" });
}

// The kernel's protected-links rule, kept by our own following: in a sticky,
// world-writable folder only the player's links and the folder owner's lead
// a save elsewhere.
TEST_F(ShadowFilerTest, AStrangersLinkInASharedFolderIsNeverFollowed)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "links of other users are made as root";
    }
    // Two uids other than ours: one owns the shared folder, the other owns the stranger's links.
    constexpr uid_t FolderOwner = 65533;
    constexpr uid_t Stranger = 65534;
    ASSERT_TRUE(QDir(Dir.path()).mkdir("home"));
    ASSERT_TRUE(QDir(Dir.path()).mkdir("shared"));
    ASSERT_EQ(chown(PathOf("shared").toLocal8Bit().constData(), FolderOwner, FolderOwner), 0);
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t linkOwner;
        const char* link; // in the shared folder
        const char* saved; // the name saved to
        ShadowFiler::Kind kind;
        bool followed;
    };
    const Case cases[] = {
        { "a stranger's link in a sticky shared folder", 01777, Stranger, "BattleLog00.txt",
            "BattleLog00.txt", ShadowFiler::Kind::Document, false },
        { "a stranger's link to a folder on the way", 01777, Stranger, "docs", "docs/.bashrc",
            ShadowFiler::Kind::Document, false },
        { "a stranger's link to our own file's place", 01777, Stranger, "settings", "settings",
            ShadowFiler::Kind::Private, false },
        { "the player's own link", 01777, geteuid(), "BattleLog00.txt", "BattleLog00.txt",
            ShadowFiler::Kind::Document, true },
        { "the folder owner's link", 01777, FolderOwner, "BattleLog00.txt", "BattleLog00.txt",
            ShadowFiler::Kind::Document, true },
        { "a shared folder without the sticky bit", 0777, Stranger, "BattleLog00.txt", "BattleLog00.txt",
            ShadowFiler::Kind::Document, true },
        { "a sticky folder others may not write", 01755, Stranger, "BattleLog00.txt", "BattleLog00.txt",
            ShadowFiler::Kind::Document, true },
    };
    // A stranger's link is refused only when the shared folder is both sticky and world-writable.
    // It is then refused as the final name and as a folder on the way (docs leading to home), for
    // both kinds, with status ForeignLink.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutFile("home/.bashrc", "mine");
        const QString link = PathOf("shared/") + c.link;
        // docs leads to the home folder, so saving docs/.bashrc would reach home/.bashrc through
        // it; every other link leads straight to that file.
        const QString to = QString(c.link) == "docs" ? PathOf("home") : PathOf("home/.bashrc");
        // Empties the shared folder between cases, so only one link is present at a time.
        for (const QString& name : platform::FolderEntryNames(PathOf("shared"))) {
            QFile::remove(PathOf("shared/") + name);
        }
        ASSERT_EQ(chmod(PathOf("shared").toLocal8Bit().constData(), c.folderMode), 0);
        ASSERT_EQ(symlink(to.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
        // lchown sets the owner of the link itself, not of the file it leads to.
        ASSERT_EQ(lchown(link.toLocal8Bit().constData(), c.linkOwner, c.linkOwner), 0);

        ShadowFiler filer(PathOf("shared/") + c.saved, c.kind);
        const bool saved = filer.WriteShadow("report") && filer.CleanUp();
        EXPECT_EQ(saved, c.followed);
        EXPECT_EQ(FileBytes("home/.bashrc"), c.followed ? "report" : "mine");
        if (!c.followed) {
            EXPECT_EQ(filer.RefStatus(), ShadowFiler::ForeignLink);
        }
        EXPECT_TRUE(platform::IsLink(link));
        EXPECT_EQ(platform::FolderEntryNames(PathOf("home")), QStringList { ".bashrc" });
        // Whether the link was followed or not, no shadow is left in either folder and only the
        // link remains in shared.
        EXPECT_EQ(platform::FolderEntryNames(PathOf("shared")), QStringList { c.link });
    }
}

} // namespace
