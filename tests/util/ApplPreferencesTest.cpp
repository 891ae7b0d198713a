/*
 * Exercises ApplPreferences, a byte store kept in a file under the preferences folder that
 * XDG_CONFIG_HOME points at. Each test gets a fresh temporary home from the fixture. Tests drive
 * the store through Restore, the Set/Get part accessors and Save, then inspect the folder
 * directly: the file's bytes after its two-byte "00" mark, its type and creator codes, leftover
 * shadows, damaged copies and the notices shown to the player. Faults are injected per file step
 * with platform::SetFileFaultForTest, and notices are captured with SetNoticeSinkForTest. TearDown
 * clears only the fault hook, so every test that installs a notice sink resets it itself.
 */
#include "util/ApplPreferences.h"
#include "platform/Files.h"
#include "platform/Notice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds non-ASCII characters, so every path built from it goes through toLocal8Bit or toUtf8
// conversion before reaching the system calls below.
const QString StoreName = QStringLiteral("Corvinelの設定");
// Compared with the creator code read back from saved files; a file carrying a different creator
// is treated as another program's.
const QByteArray Creator = "Kvtn";

// Each test gets its own QTemporaryDir as home, and the directory is removed when the fixture is
// destroyed.
class ApplPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        // Overwrites the variable (third argument 1) before any store is built, so the preferences
        // folder resolves inside Home; Folder assumes that folder is Home's "corvinel" subfolder.
        setenv("XDG_CONFIG_HOME", Home.path().toLocal8Bit().constData(), 1);
        Folder = Home.path() + QStringLiteral("/corvinel");
    }
    // Clears any injected fault so it cannot carry over into the next test; the notice sink is not
    // reset here.
    void TearDown() override { platform::SetFileFaultForTest({}); }

    // Names containing a slash, such as "dotfiles/settings", reach into subfolders of Folder.
    QString PathOf(const QString& name) const { return Folder + QLatin1Char('/') + name; }

    // Creates the preferences folder first and truncates any existing file. Codes are written only
    // when a type is given, so the default leaves a file without codes. An ASSERT failing inside
    // this void helper ends only the helper, not the calling test.
    void PutFile(const QString& name, const QByteArray& bytes, const QByteArray& type = {},
        const QByteArray& creator = {})
    {
        ASSERT_TRUE(platform::MakePreferencesFolder());
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        if (!type.isEmpty()) {
            ASSERT_TRUE(platform::WriteFileCodes(PathOf(name), type, creator));
        }
    }

    // Reads through the platform layer, so an active fault hook can affect it; the success result
    // of ReadWholeFile is ignored and the initially empty array is returned as left.
    QByteArray FileBytes(const QString& name) const
    {
        QByteArray bytes;
        platform::ReadWholeFile(PathOf(name), bytes);
        return bytes;
    }

    // Goes straight through QFile; used by the root-only test to write files it then chowns to the
    // player.
    static void WriteAs(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadAs(const QString& path)
    {
        QFile file(path);
        // Returns a marker text when the file cannot be opened, so a comparison fails visibly
        // instead of matching an empty expectation.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    QStringList FolderEntries() const
    {
        // Sorted by name and including hidden entries, so dot-prefixed shadows show up in the
        // listing.
        return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir Home;
    QString Folder;
};

TEST_F(ApplPreferencesTest, SavedFileHoldsExactlyTheMarkAndTheBytesAndRestoresThem)
{
    // The explicit length of 10 (NUL, 01, ff, 80, space, a, b, c, CR, LF) is needed because the
    // literal starts with a NUL; without it the array would be empty.
    const QByteArray data("\x00\x01\xff\x80 abc\r\n", 10);
    ApplPreferences store(StoreName, Creator);
    store.Restore();
    store.SetData(data);
    ASSERT_TRUE(store.Save());

    EXPECT_EQ(FileBytes(StoreName), QByteArray("00") + data);
    const platform::FileCodes codes = platform::ReadFileCodes(PathOf(StoreName));
    EXPECT_EQ(codes.type, "PREF");
    EXPECT_EQ(codes.creator, Creator);
    EXPECT_EQ(FolderEntries(), QStringList { StoreName }) << "no shadow may be left behind";
    struct stat info;
    ASSERT_EQ(stat(Folder.toLocal8Bit().constData(), &info), 0);
    // Masking with 0777 keeps only the permission bits, so the folder itself must have been
    // created as 0700.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ApplPreferences again(StoreName, Creator);
    again.Restore();
    EXPECT_EQ(again.GetData(), data);
}

// Restore accepts only content that begins with "00". "01abc", a lone "0" and an empty file all
// restore as empty data, as does a missing file.
TEST_F(ApplPreferencesTest, RestoreReadsOnlyFilesOpenedByTheMark)
{
    struct Case {
        const char* what;
        QByteArray stored;
        QByteArray data;
    } cases[] = {
        { "only the mark", "00", "" },
        { "mark and three bytes", "00abc", "abc" },
        { "second byte 1", "01abc", "" },
        { "one byte", "0", "" },
        { "empty file", "", "" },
    };
    for (const Case& c : cases) {
        // Rewrites the same file each round, and a new store reads it, so no state carries over
        // between cases.
        PutFile(StoreName, c.stored);
        ApplPreferences store(StoreName, Creator);
        store.Restore();
        EXPECT_EQ(store.GetData(), c.data) << c.what;
    }
    QFile::remove(PathOf(StoreName));
    ApplPreferences missing(StoreName, Creator);
    missing.Restore();
    EXPECT_TRUE(missing.GetData().isEmpty());
}

// DefaultData fills only the positions past the current data. Here the stored data is empty, so
// "1" extends it to "1" and returns true. "9006600" then keeps byte 1 as '1' and appends "006600",
// giving "1006600". Defaults no longer than the data return false and change nothing.
TEST_F(ApplPreferencesTest, DefaultsCompleteOnlyTheFieldsBeyondTheStoredData)
{
    PutFile(StoreName, "00");
    ApplPreferences store(StoreName, Creator);
    store.Restore();
    EXPECT_TRUE(store.DefaultData("1"));
    EXPECT_EQ(store.GetData(), "1");
    EXPECT_TRUE(store.DefaultData("9006600"));
    EXPECT_EQ(store.GetData(), "1006600") << "stored bytes keep their values";
    EXPECT_FALSE(store.DefaultData("2222222"));
    EXPECT_FALSE(store.DefaultData("22"));
    EXPECT_EQ(store.GetData(), "1006600");
}

// Both existing names hold files with a foreign creator or type. Restore skips them, and Save
// takes the next free numbered name, "_2", leaving both foreign files untouched. A new store then
// finds its data under "_2".
TEST_F(ApplPreferencesTest, FilesOfOtherProgramsAreSkippedByNumberedNames)
{
    PutFile(StoreName, "00foreign creator", "PREF", "Othr");
    PutFile(StoreName + "_1", "00foreign type", "TEXT", Creator);
    ApplPreferences store(StoreName, Creator);
    store.Restore();
    EXPECT_TRUE(store.GetData().isEmpty());
    store.SetData("mine");
    ASSERT_TRUE(store.Save());

    EXPECT_EQ(FileBytes(StoreName), "00foreign creator");
    EXPECT_EQ(FileBytes(StoreName + "_1"), "00foreign type");
    EXPECT_EQ(FileBytes(StoreName + "_2"), "00mine");

    ApplPreferences again(StoreName, Creator);
    again.Restore();
    EXPECT_EQ(again.GetData(), "mine");
}

// A file with no type or creator codes is read as the store's own.
TEST_F(ApplPreferencesTest, FileWithoutCodesCountsAsOurs)
{
    PutFile(StoreName, "00plain");
    ApplPreferences store(StoreName, Creator);
    store.Restore();
    EXPECT_EQ(store.GetData(), "plain");
}

TEST_F(ApplPreferencesTest, SavesOnlyWhenChangedOrForced)
{
    ApplPreferences store(StoreName, Creator);
    store.Restore();
    // Nothing was restored or set, so Save reports success without creating the file.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(platform::NameTaken(PathOf(StoreName))) << "an unchanged store writes nothing";

    PutFile(StoreName, "00abc");
    store.Restore();
    PutFile(StoreName, "00changed behind its back");
    // The store's data did not change after Restore, so Save leaves the outside rewrite in place.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FileBytes(StoreName), "00changed behind its back");

    // Positions are 1-based: byte 2 of "abc" becomes 'B'. The save writes the store's own data,
    // replacing the outside rewrite.
    store.SetPartData("B", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FileBytes(StoreName), "00aBc");

    store.Restore();
    // Save mode 1 makes Save write even unchanged data, so "00other" is replaced by the restored
    // "00aBc".
    store.SetSaveMode(1);
    PutFile(StoreName, "00other");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FileBytes(StoreName), "00aBc");
}

TEST_F(ApplPreferencesTest, SaveWritesOnlyWhatChangedSinceTheLastSuccessfulSave)
{
    int creates = 0;
    bool writeFails = false;
    // Counts every shadow creation and fails the write step only while writeFails is set.
    platform::SetFileFaultForTest([&](platform::FileStep step, const QString&) {
        creates += step == platform::FileStep::Create;
        return writeFails && step == platform::FileStep::Write;
    });
    ApplPreferences store(StoreName, Creator);
    store.Restore();
    store.SetData("first");
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Save());
    store.SetData("changed and back");
    // Setting data away and back leaves it equal to what the last save wrote, so this save creates
    // nothing. Change is judged against the last successful save, not against whether a setter was
    // called.
    store.SetData("first");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(creates, 1) << "what the last save wrote is not written again";

    store.SetData("second");
    writeFails = true;
    EXPECT_FALSE(store.Save());
    writeFails = false;
    EXPECT_EQ(FileBytes(StoreName), "00first");
    EXPECT_TRUE(store.Save()) << "a failed save is tried again";
    EXPECT_EQ(FileBytes(StoreName), "00second");
    // Three creations: the first save, the failed attempt (which got as far as creating its
    // shadow), and the retry.
    EXPECT_EQ(creates, 3);
}

TEST_F(ApplPreferencesTest, LeftoverShadowsOfTheStoreGoWhenItIsRestoredOrSaved)
{
    // A shadow-style name belonging to a different store; it must survive both cleanups.
    const QString otherShadow = QStringLiteral(".Corvinelの成績00000001");
    // Shadows of this store are hidden files named "." plus the store name plus a six-digit
    // number; Restore and Save each remove any they find.
    const QString shadow1 = "." + StoreName + "000001";
    const QString shadow2 = "." + StoreName + "000002";
    PutFile(StoreName, "00kept");
    PutFile(otherShadow, "another store's");
    PutFile(shadow1, "00half");
    ApplPreferences store(StoreName, Creator);
    store.Restore();
    EXPECT_EQ(store.GetData(), "kept");
    EXPECT_EQ(FolderEntries(), (QStringList { otherShadow, StoreName }));

    PutFile(shadow1, "00half");
    // An empty leftover shadow is removed just like one with content.
    PutFile(shadow2, "");
    store.SetData("new");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FileBytes(StoreName), "00new");
    EXPECT_EQ(FolderEntries(), (QStringList { otherShadow, StoreName }));
}

TEST_F(ApplPreferencesTest, FailedSaveLeavesTheOldFileIntactAndReportsIt)
{
    struct Case {
        const char* what;
        platform::FileStep step;
    } cases[] = {
        { "shadow cannot be created", platform::FileStep::Create },
        { "write fails", platform::FileStep::Write },
        { "sync fails", platform::FileStep::Sync },
        { "neither exchange nor rename", platform::FileStep::Rename },
    };
    // Twelve bytes with codes attached; after each failure the file must still hold exactly these
    // bytes.
    const QByteArray old("00old\xfe bytes", 12);
    for (const Case& c : cases) {
        PutFile(StoreName, old, "PREF", Creator);
        ApplPreferences store(StoreName, Creator);
        store.Restore();
        store.SetData("new data");
        const platform::FileStep failing = c.step;
        // The Rename case also fails Exchange, so Save has neither way to put its shadow in place
        // of the file.
        platform::SetFileFaultForTest([failing](platform::FileStep step, const QString&) {
            return step == failing
                || (failing == platform::FileStep::Rename && step == platform::FileStep::Exchange);
        });
        EXPECT_FALSE(store.Save()) << c.what;
        // Cleared before the checks so the FileBytes reads below run without faults.
        platform::SetFileFaultForTest({});
        EXPECT_EQ(FileBytes(StoreName), old) << c.what;
        // A failed save must also remove its shadow, and the data stays in memory.
        EXPECT_EQ(FolderEntries(), QStringList { StoreName }) << c.what;
        EXPECT_EQ(store.GetData(), "new data") << c.what;
    }
}

TEST_F(ApplPreferencesTest, FullDiskLeavesTheOldFileIntact)
{
    const QByteArray old = "00" + QByteArray(100, 'o');
    PutFile(StoreName, old);
    ApplPreferences store(StoreName, Creator);
    store.Restore();
    // 65536 bytes, well beyond the 4096-byte file size limit set below.
    store.SetData(QByteArray(1 << 16, 'n'));

    // A file size limit makes the kernel refuse the write as a full disk would.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignoring it
    // makes the write fail with an error instead.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = saved;
    tight.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool saved_ok = store.Save();
    // Limit and handler are restored before any expectation is checked, so later writes in this
    // process are unaffected.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(FileBytes(StoreName), old);
    EXPECT_EQ(FolderEntries(), QStringList { StoreName });
}

TEST_F(ApplPreferencesTest, ReadOnlyFolderLeavesTheOldFileIntact)
{
    PutFile(StoreName, "00old");
    ApplPreferences store(StoreName, Creator);
    store.Restore();
    store.SetData("new");
    // Permissions do not bind root: save as an ordinary user then.
    const bool asRoot = geteuid() == 0;
    // Home is opened to 0755 so the filesystem uid used under root can still reach Folder; Folder
    // at 0555 allows reading but no new shadow.
    chmod(Home.path().toLocal8Bit().constData(), 0755);
    chmod(Folder.toLocal8Bit().constData(), 0555);
    if (asRoot) {
        // setfsuid changes only the uid used for file access checks, so the permission bits bind
        // again when the test runs as root.
        setfsuid(65534);
    }
    const bool saved = store.Save();
    if (asRoot) {
        setfsuid(0);
    }
    // Write permission comes back before the checks and before the temporary directory is cleaned
    // up.
    chmod(Folder.toLocal8Bit().constData(), 0700);
    EXPECT_FALSE(saved);
    EXPECT_EQ(FileBytes(StoreName), "00old");
    EXPECT_EQ(FolderEntries(), QStringList { StoreName });
}

// A settings folder the player cannot use (left by a run as root, turned
// read-only, a file or a dead link in its place, a full disk) is named to the
// player once, play goes on in memory, nothing in it changes, and a save
// after it is put right tries again, never over a file it could not read.
TEST_F(ApplPreferencesTest, AFolderThatCannotBeUsedIsToldOnceAndLeftAsItIs)
{
    // The cases need chown and setfsuid, which only root may use freely.
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to give the folder away";
    }
    // Used both as the owner for chown and as the filesystem uid the store runs under.
    constexpr uid_t Player = 65534;
    enum Setting { OwnedByRoot, ReadOnly, TurnedReadOnly, AFile, DeadLink, NoRoomAbove, DiskFull };
    struct Case {
        const char* what;
        Setting setting;
        const char* says; // besides the folder's name
        QByteArray read; // what the store holds after restoring
        bool savedOnceRight; // the save after it is put right writes
    };
    // `says` is a fragment the single notice must contain besides the folder path; `read` is what
    // Restore yields; `savedOnceRight` says whether the save after the repair writes the file.
    const Case cases[] = {
        { "owned by root, closed", OwnedByRoot, "所有者 root、アクセス権 0700", "", false },
        { "read-only over existing settings", ReadOnly, "アクセス権 0500", "kept", true },
        { "turned read-only in play", TurnedReadOnly, "アクセス権 0500", "kept", true },
        { "a file at its name", AFile, "フォルダではない", "", true },
        { "a link to a drive not mounted", DeadLink, "リンク先", "", false },
        { "a folder above that refuses it", NoRoomAbove, "作れませんでした", "", true },
        { "a full disk", DiskFull, "空きがない", "kept", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        // The temporary directory is made 0700 and root-owned; 0755 lets Player reach the folder
        // beneath it.
        ASSERT_EQ(chmod(home.path().toLocal8Bit().constData(), 0755), 0);
        // For NoRoomAbove, the config home sits one level deeper, inside a root-owned 0755 folder,
        // where Player cannot create the preferences folder.
        const QString config = home.path() + (c.setting == NoRoomAbove ? "/config" : "");
        setenv("XDG_CONFIG_HOME", config.toLocal8Bit().constData(), 1);
        const QString folder = platform::PreferencesFolder();
        const QByteArray native = folder.toLocal8Bit();
        const QString file = folder + "/" + StoreName;
        const QString drive = home.path() + "/drive";
        // AFile puts a plain file where the folder should be, and DeadLink puts a link to a path
        // that does not exist. The default case builds a folder holding "00kept", owned by Player
        // (root for OwnedByRoot), 0500 for ReadOnly and 0700 otherwise. TurnedReadOnly and
        // DiskFull therefore start out usable.
        switch (c.setting) {
        case AFile:
        case DeadLink:
            if (c.setting == AFile) {
                QFile plain(folder);
                ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
                plain.write("not a folder");
            } else {
                ASSERT_EQ(symlink(drive.toLocal8Bit().constData(), native.constData()), 0);
            }
            break;
        case NoRoomAbove:
            ASSERT_TRUE(QDir().mkpath(config)); // root's, open to all to read
            ASSERT_EQ(chmod(config.toLocal8Bit().constData(), 0755), 0);
            break;
        default:
            ASSERT_TRUE(QDir().mkpath(folder));
            WriteAs(file, "00kept");
            ASSERT_EQ(chown(native.constData(), c.setting == OwnedByRoot ? 0 : Player, 0), 0);
            ASSERT_EQ(chown(file.toLocal8Bit().constData(), c.setting == OwnedByRoot ? 0 : Player, 0), 0);
            ASSERT_EQ(chmod(native.constData(), c.setting == ReadOnly ? 0500 : 0700), 0);
            break;
        }
        // Snapshot of the home folder, used to show that nothing in it was created or removed.
        const QStringList before
            = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QStringList told;
        platform::SetNoticeSinkForTest([&](const QString& text) { told << text; });
        setfsuid(Player);
        // As the program starts: told at once where the folder shows it.
        const bool usable = ApplPreferences::CheckFolder();
        ApplPreferences store(StoreName, Creator);
        store.Restore();
        const QByteArray read = store.GetData();
        store.SetData("new");
        setfsuid(0);
        if (c.setting == TurnedReadOnly) {
            ASSERT_EQ(chmod(native.constData(), 0500), 0);
        }
        if (c.setting == DiskFull) {
            // errno is set to ENOSPC before the fault is reported, so the store sees a no-space
            // error and its notice must carry the matching fragment.
            platform::SetFileFaultForTest([](platform::FileStep step, const QString&) {
                errno = ENOSPC;
                return step == platform::FileStep::Write;
            });
        }
        setfsuid(Player);
        const bool firstSave = store.Save();
        // Both saves fail. Across CheckFolder, Restore and both saves, exactly one notice may be
        // shown.
        const bool secondSave = store.Save();
        setfsuid(0);
        platform::SetFileFaultForTest({});

        EXPECT_EQ(usable, c.setting == TurnedReadOnly || c.setting == DiskFull);
        EXPECT_EQ(read, c.read);
        EXPECT_FALSE(firstSave);
        EXPECT_FALSE(secondSave);
        EXPECT_EQ(store.GetData(), "new") << "kept in memory";
        ASSERT_EQ(told.size(), 1) << "told once: " << told.join(" | ").toStdString();
        EXPECT_TRUE(told[0].contains(folder)) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(c.says)) << told[0].toStdString();
        EXPECT_EQ(
            QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        // The file's content can be checked only where one was created: the "kept" cases and
        // OwnedByRoot, whose file Player could not read.
        if (c.read == "kept" || c.setting == OwnedByRoot) {
            EXPECT_EQ(ReadAs(file), "00kept") << "nothing in the folder changed";
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList { StoreName });
        }

        // Put right: the folder given back, made writable, the file moved
        // away, the drive mounted with its settings, room made.
        switch (c.setting) {
        // Gives the folder and file to Player; the file was never read by this run, so the next
        // save still must not replace it.
        case OwnedByRoot:
            ASSERT_EQ(chown(native.constData(), Player, 0), 0);
            ASSERT_EQ(chown(file.toLocal8Bit().constData(), Player, 0), 0);
            break;
        case ReadOnly:
        case TurnedReadOnly:
            ASSERT_EQ(chmod(native.constData(), 0700), 0);
            break;
        case AFile:
            // With the plain file gone and home owned by Player, the save can create the folder
            // itself.
            ASSERT_TRUE(QFile::remove(folder));
            ASSERT_EQ(chown(home.path().toLocal8Bit().constData(), Player, 0), 0);
            break;
        case DeadLink:
            // The link now resolves to a folder holding settings this run never read, so they must
            // be kept and reported.
            ASSERT_TRUE(QDir().mkpath(drive));
            WriteAs(drive + "/" + StoreName, "00on the drive");
            ASSERT_EQ(chown(drive.toLocal8Bit().constData(), Player, 0), 0);
            ASSERT_EQ(chown((drive + "/" + StoreName).toLocal8Bit().constData(), Player, 0), 0);
            break;
        case NoRoomAbove:
            // Player now owns the config home, so the preferences folder can be made inside it.
            ASSERT_EQ(chown(config.toLocal8Bit().constData(), Player, 0), 0);
            break;
        default:
            break;
        }
        setfsuid(Player);
        const bool savedOnceRight = store.Save();
        setfsuid(0);
        // Reset here because TearDown clears only the fault hook.
        platform::SetNoticeSinkForTest({});
        EXPECT_EQ(savedOnceRight, c.savedOnceRight);
        if (c.savedOnceRight) {
            EXPECT_EQ(ReadAs(file), "00new");
        } else {
            // Never read by this run: what it holds is not this run's to replace.
            EXPECT_EQ(ReadAs(file), c.setting == DeadLink ? "00on the drive" : "00kept");
            // The refused save adds a second notice with the same unreadable-file fragment checked
            // in AFileWeMayNotReadIsLeftAloneAndNamedToThePlayerOnce.
            EXPECT_TRUE(told.last().contains("読み込めませんでした")) << told.last().toStdString();
        }
    }
}

TEST_F(ApplPreferencesTest, EveryDamagedFileIsKeptAsideUnderANameOfItsOwn)
{
    // Each damaged content lacks a valid "00" start: "0X…", text with no mark, and a single byte.
    const QByteArray damaged[] = { QByteArray("0X\x01records", 10), "garbage again", "1" };
    // The first damaged copy takes ".damaged", and later ones take ".2" and ".3" so that none
    // overwrites an earlier copy.
    const QString copies[] = { StoreName + ".damaged", StoreName + ".damaged.2", StoreName + ".damaged.3" };
    ApplPreferences store(StoreName, Creator);
    for (int i = 0; i < 3; ++i) {
        PutFile(StoreName, damaged[i]);
        store.Restore();
        EXPECT_TRUE(store.GetData().isEmpty());
        store.DefaultData("fresh");
        // Overwrites byte 1 of the defaults "fresh", so round 1 saves "1resh" after the mark.
        store.SetPartData(QByteArray::number(i), 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(FileBytes(StoreName), "00" + QByteArray::number(i) + "resh");
        for (int kept = 0; kept <= i; ++kept) {
            EXPECT_EQ(FileBytes(copies[kept]), damaged[kept]) << "copy " << kept << " after incident " << i;
        }
    }
}

TEST_F(ApplPreferencesTest, AFileWeMayNotReadIsLeftAloneAndNamedToThePlayerOnce)
{
    QStringList told;
    platform::SetNoticeSinkForTest([&](const QString& text) { told << text; });
    PutFile(StoreName, "00kept");
    // Present, but not ours to open (as without permission).
    platform::SetFileFaultForTest([](platform::FileStep step, const QString& path) {
        return step == platform::FileStep::Open && path.endsWith(StoreName);
    });
    // Two separate store objects together produce only one notice, so the once-only telling is not
    // kept per object.
    for (int run = 0; run < 2; ++run) {
        ApplPreferences store(StoreName, Creator);
        store.Restore();
        EXPECT_TRUE(store.GetData().isEmpty()) << "played with defaults in memory";
        store.DefaultData("fresh");
        EXPECT_FALSE(store.Save());
    }
    platform::SetFileFaultForTest({});
    platform::SetNoticeSinkForTest({});
    ASSERT_EQ(told.size(), 1) << "told once";
    EXPECT_TRUE(told[0].contains(PathOf(StoreName))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("読み込めませんでした")) << told[0].toStdString();
    EXPECT_EQ(FileBytes(StoreName), "00kept");
    // An unread file gets no damaged copy, and a refused save leaves no shadow.
    EXPECT_EQ(FolderEntries(), QStringList { StoreName }) << "no damaged copy, no shadow";
}

TEST_F(ApplPreferencesTest, AStoreKeptAsALinkStaysALink)
{
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray data; // what Restore reads
        QStringList besideTheFile; // in the folder the link leads into
    };
    const Case cases[] = {
        { "sound file", "00old", "old", { "settings" } },
        { "damaged file", "garbage", "", { "settings", "settings.damaged" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Folder).removeRecursively();
        ASSERT_TRUE(platform::MakePreferencesFolder());
        ASSERT_TRUE(QDir(Folder).mkdir("dotfiles"));
        PutFile("dotfiles/settings", c.before);
        // A relative link target is resolved from the link's own folder, so it points at Folder's
        // "dotfiles/settings".
        ASSERT_EQ(symlink("dotfiles/settings", PathOf(StoreName).toUtf8().constData()), 0);
        ApplPreferences store(StoreName, Creator);
        store.Restore();
        EXPECT_EQ(store.GetData(), c.data);
        store.SetData("new");
        ASSERT_TRUE(store.Save());
        // Save writes through the link into its target rather than replacing the link with a
        // regular file.
        EXPECT_TRUE(platform::IsLink(PathOf(StoreName)));
        EXPECT_EQ(FileBytes("dotfiles/settings"), "00new");
        EXPECT_EQ(FolderEntries(), (QStringList { StoreName, "dotfiles" }));
        EXPECT_EQ(QDir(PathOf("dotfiles")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            c.besideTheFile);
        if (c.data.isEmpty()) {
            // The damaged copy sits beside the target as a regular file, not as a second link.
            EXPECT_FALSE(platform::IsLink(PathOf("dotfiles/settings.damaged")));
            EXPECT_EQ(FileBytes("dotfiles/settings.damaged"), c.before);
        }
    }
}

TEST_F(ApplPreferencesTest, ALinkLeadingToNoFileMakesItThereOrTellsThePlayerOnce)
{
    struct Case {
        const char* what;
        bool folderThere; // the folder the link points into
        bool saved;
    };
    const Case cases[] = {
        { "into a folder that is there", true, true },
        { "into a folder that is not", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList told;
        platform::SetNoticeSinkForTest([&](const QString& text) { told << text; });
        // Each case gets a distinct link name, so their notices and files cannot mix.
        const QString link = QStringLiteral("%1 %2").arg(StoreName).arg(c.folderThere);
        ASSERT_TRUE(platform::MakePreferencesFolder());
        if (c.folderThere) {
            ASSERT_TRUE(QDir(Folder).mkpath("dotfiles"));
        }
        ASSERT_EQ(symlink("dotfiles/settings", PathOf(link).toUtf8().constData()), 0);
        for (int run = 0; run < 2; ++run) {
            ApplPreferences store(link, Creator);
            store.Restore();
            // In the second run a successful case reads back what the first run saved through the
            // link.
            EXPECT_EQ(store.GetData(), run == 1 && c.saved ? "new 0" : "") << "read back where it was made";
            store.SetData(QByteArray("new ") + char('0' + run));
            EXPECT_EQ(store.Save(), c.saved);
            EXPECT_EQ(store.Save(), c.saved) << "and tried again";
            EXPECT_EQ(store.GetData(), QByteArray("new ") + char('0' + run)) << "kept in memory";
        }
        platform::SetNoticeSinkForTest({});
        EXPECT_TRUE(platform::IsLink(PathOf(link)));
        if (c.saved) {
            EXPECT_EQ(FileBytes("dotfiles/settings"), "00new 1");
            // A file created at the link's target may be read and written only by its owner.
            EXPECT_EQ(QFile::permissions(PathOf("dotfiles/settings")),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
            EXPECT_TRUE(told.isEmpty());
        } else {
            ASSERT_EQ(told.size(), 1) << "told once";
            EXPECT_TRUE(told[0].contains(PathOf(link))) << told[0].toStdString();
            // A failed save must not create the missing target folder.
            EXPECT_FALSE(platform::NameTaken(PathOf("dotfiles")));
        }
        // Nor may the store fall back to a numbered name beside the link.
        EXPECT_FALSE(platform::NameTaken(PathOf(link + "_1"))) << "nothing saved elsewhere";
        QDir(Folder).removeRecursively();
    }
}

TEST_F(ApplPreferencesTest, AFileFarLongerThanOursIsKeptAsideWholeWithoutBeingRead)
{
    // 64 << 20 = 67108864 bytes. QFile::resize extends the file with a hole.
    constexpr qint64 Length = qint64(64) << 20;
    struct Case {
        const char* what;
        bool hardLinks;
    };
    const Case cases[] = { { "hard links", true }, { "no hard links", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A valid start, then 64 MB (sparse: it costs no disk).
        PutFile(StoreName, "00" + QByteArray(100, 's'));
        ASSERT_TRUE(QFile::resize(PathOf(StoreName), Length));
        struct stat before;
        ASSERT_EQ(stat(PathOf(StoreName).toLocal8Bit().constData(), &before), 0);
        // Failing the Link step makes the store keep the file aside without a hard link; in both
        // cases the inode must stay the same.
        platform::SetFileFaultForTest([&c](platform::FileStep step, const QString&) {
            return !c.hardLinks && step == platform::FileStep::Link;
        });
        ApplPreferences store(StoreName, Creator);
        store.Restore();
        EXPECT_TRUE(store.GetData().isEmpty()) << "counted as damaged";
        store.DefaultData("fresh");
        ASSERT_TRUE(store.Save());
        platform::SetFileFaultForTest({});
        EXPECT_EQ(FileBytes(StoreName), "00fresh");
        struct stat kept;
        ASSERT_EQ(stat(PathOf(StoreName + ".damaged").toLocal8Bit().constData(), &kept), 0);
        // The same inode shows the file was moved or linked into place, not read and rewritten.
        EXPECT_EQ(kept.st_ino, before.st_ino) << "the file itself, never a copy made through memory";
        EXPECT_EQ(kept.st_size, Length);
        QDir(Folder).removeRecursively();
    }
}

// Returns 0 when stat fails, so two missing paths compare as the same device.
dev_t DeviceOf(const QString& path)
{
    struct stat info;
    return stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_dev : 0;
}

TEST_F(ApplPreferencesTest, ALongDamagedFileBehindALinkIsKeptBesideTheFileItLeadsTo)
{
    // 2 << 20 = 2097152 bytes.
    constexpr qint64 Length = qint64(2) << 20; // beyond what is ever copied through memory
    // A tmpfs where the machine has one apart from the test's folder; the
    // file layer's word for another filesystem everywhere.
    QTemporaryDir shm(QStringLiteral("/dev/shm/corvinel-XXXXXX"));
    enum Elsewhere { Tmpfs, AcrossFilesystems, NoCopyAnywhere };
    struct Case {
        const char* what;
        Elsewhere where;
        bool saved;
    };
    const Case cases[] = {
        { "a link into a tmpfs", Tmpfs, true },
        { "a link into another filesystem", AcrossFilesystems, true },
        { "a link to a file that no copy can be kept of", NoCopyAnywhere, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Folder).removeRecursively();
        ASSERT_TRUE(platform::MakePreferencesFolder());
        QString elsewhere = Home.path() + QStringLiteral("/dotfiles");
        if (c.where == Tmpfs) {
            // The tmpfs case is skipped unless /dev/shm is usable and lies on a different device
            // from Home.
            if (!shm.isValid() || DeviceOf(shm.path()) == DeviceOf(Home.path())) {
                continue;
            }
            elsewhere = shm.path();
        }
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        const QString file = elsewhere + QStringLiteral("/records");
        {
            QFile damaged(file);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            damaged.write("00" + QByteArray(100, 's'));
        }
        ASSERT_TRUE(QFile::resize(file, Length));
        struct stat before;
        ASSERT_EQ(stat(file.toLocal8Bit().constData(), &before), 0);
        ASSERT_EQ(symlink(file.toLocal8Bit().constData(), PathOf(StoreName).toLocal8Bit().constData()), 0);
        // For AcrossFilesystems, Link and Rename fail on any path outside `elsewhere` and on the
        // records file itself. For NoCopyAnywhere they fail on any path starting with the records
        // file's path, including its ".damaged" name.
        platform::SetFileFaultForTest([&](platform::FileStep step, const QString& path) {
            // No second name and no move from one folder into another, nor
            // anywhere when no copy can be kept.
            const bool across = !path.startsWith(elsewhere) || path == file;
            return (c.where == AcrossFilesystems && across
                       && (step == platform::FileStep::Link || step == platform::FileStep::Rename))
                || (c.where == NoCopyAnywhere && path.startsWith(file)
                    && (step == platform::FileStep::Link || step == platform::FileStep::Rename));
        });
        QStringList told;
        platform::SetNoticeSinkForTest([&](const QString& text) { told << text; });
        ApplPreferences store(StoreName, Creator);
        store.Restore();
        EXPECT_TRUE(store.GetData().isEmpty()) << "counted as damaged";
        store.DefaultData("fresh");
        // Two saves, so a second attempt must neither succeed nor add a second notice where the
        // first failed.
        for (int save = 0; save < 2; ++save) {
            EXPECT_EQ(store.Save(), c.saved);
        }
        EXPECT_EQ(store.GetData(), "fresh") << "played on in memory";
        platform::SetFileFaultForTest({});
        platform::SetNoticeSinkForTest({});
        EXPECT_TRUE(platform::IsLink(PathOf(StoreName)));
        // Nothing is written beside the link: the damaged copy and the new file both belong in the
        // target's folder.
        EXPECT_EQ(FolderEntries(), QStringList { StoreName }) << "nothing beside the link";
        struct stat kept;
        if (c.saved) {
            QByteArray bytes;
            platform::ReadWholeFile(file, bytes);
            EXPECT_EQ(bytes, "00fresh");
            ASSERT_EQ(stat((file + ".damaged").toLocal8Bit().constData(), &kept), 0);
            EXPECT_TRUE(told.isEmpty());
        } else {
            ASSERT_EQ(stat(file.toLocal8Bit().constData(), &kept), 0);
            // When no copy can be kept, the damaged file stays whole at its own name and the store
            // writes nothing over it.
            EXPECT_FALSE(platform::NameTaken(file + ".damaged"));
            ASSERT_EQ(told.size(), 1) << "told once";
            EXPECT_TRUE(told[0].contains(file)) << told[0].toStdString();
        }
        EXPECT_EQ(kept.st_ino, before.st_ino) << "the damaged file itself, whole";
        EXPECT_EQ(kept.st_size, Length);
        QStringList names = platform::FolderEntryNames(elsewhere);
        names.sort();
        // No shadow remains in the target's folder.
        EXPECT_EQ(names, c.saved ? QStringList({ "records", "records.damaged" }) : QStringList { "records" })
            << "no shadow left";
        QDir(elsewhere).removeRecursively();
    }
}

TEST_F(ApplPreferencesTest, ANonFileAtTheNameIsLeftAloneAndNothingIsSavedPastIt)
{
    enum Kind { AFifo, AFolder, ALinkToADevice };
    struct Case {
        const char* what;
        Kind kind;
    };
    const Case cases[] = {
        { "a fifo", AFifo },
        { "a folder", AFolder },
        { "a link to a device", ALinkToADevice },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Folder).removeRecursively();
        ASSERT_TRUE(platform::MakePreferencesFolder());
        // The kind is added to the name so each case gets its own notice.
        const QString store = QStringLiteral("%1 %2").arg(StoreName).arg(int(c.kind)); // told once each
        const QByteArray name = PathOf(store).toLocal8Bit();
        if (c.kind == AFifo) {
            ASSERT_EQ(mkfifo(name.constData(), 0600), 0);
        } else if (c.kind == AFolder) {
            ASSERT_EQ(mkdir(name.constData(), 0700), 0);
        } else {
            // A link resolving to a device counts as a non-file, the same as a fifo or a folder.
            ASSERT_EQ(symlink("/dev/null", name.constData()), 0);
        }
        QStringList told;
        platform::SetNoticeSinkForTest([&](const QString& text) { told << text; });
        for (int run = 0; run < 2; ++run) {
            ApplPreferences saved(store, Creator);
            saved.Restore();
            EXPECT_TRUE(saved.GetData().isEmpty());
            saved.DefaultData("played");
            // Save fails rather than writing under a numbered name, which a later Restore would
            // not read from this name.
            EXPECT_FALSE(saved.Save()) << "nowhere to save that would be read again";
            EXPECT_EQ(saved.GetData(), "played") << "kept in memory";
        }
        platform::SetNoticeSinkForTest({});
        ASSERT_EQ(told.size(), 1) << "told once";
        EXPECT_TRUE(told[0].contains(PathOf(store))) << told[0].toStdString();
        EXPECT_EQ(platform::FolderEntryNames(Folder), QStringList { store }) << "no _1, no shadow";
        // The entry keeps its kind. A followed link to a device reports Other, like the fifo.
        EXPECT_EQ(platform::KindOf(PathOf(store)),
            c.kind == AFolder ? platform::EntryKind::Folder : platform::EntryKind::Other)
            << "left as it was";
    }
}

TEST_F(ApplPreferencesTest, ADamagedFileIsKeptOnceHoweverManySavesFail)
{
    PutFile(StoreName, "garbage");
    ApplPreferences store(StoreName, Creator);
    store.Restore();
    store.DefaultData("fresh");
    // Every write fails, so the store cannot save after making its damaged copy.
    platform::SetFileFaultForTest(
        [](platform::FileStep step, const QString&) { return step == platform::FileStep::Write; });
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(store.Save()); // a full disk
    }
    platform::SetFileFaultForTest({});
    ASSERT_TRUE(store.Save());
    // Three failed saves and a final good one leave exactly one damaged copy, holding the original
    // bytes.
    EXPECT_EQ(FolderEntries(), (QStringList { StoreName, StoreName + ".damaged" }));
    EXPECT_EQ(FileBytes(StoreName + ".damaged"), "garbage");
    EXPECT_EQ(FileBytes(StoreName), "00fresh");
}

// Positions are 1-based and lengths are clipped to the end of the data. A start of 0 or less, or a
// length of 0 or less, reads nothing. Start and length near INT_MAX must not overflow: (3,
// INT_MAX) still reads "cdef".
TEST_F(ApplPreferencesTest, PartCodecsStayInsideTheData)
{
    ApplPreferences store(StoreName, Creator);
    store.SetData("abcdef");
    struct Read {
        int pos, len;
        QByteArray part;
    } reads[] = {
        { 1, 2, "ab" },
        { 5, 10, "ef" },
        { 6, 1, "f" },
        { 7, 1, "" },
        { 0, 3, "" },
        { -5, 3, "" },
        { 2, 0, "" },
        { 2, -1, "" },
        { 3, 0x7fffffff, "cdef" },
        { 0x7fffffff, 2, "" },
    };
    for (const Read& r : reads) {
        EXPECT_EQ(store.GetPartData(r.pos, r.len), r.part) << r.pos << "," << r.len;
    }

    struct Write {
        QByteArray text;
        int pos;
        QByteArray data;
    } writes[] = {
        { "XY", 6, "abcdef" },
        { "XY", 5, "abcdXY" },
        { "X", 1, "Xbcdef" },
        { "X", 0, "abcdef" },
        { "X", -3, "abcdef" },
        { "X", 7, "abcdef" },
        { "XY", 0x7fffffff, "abcdef" },
        { "", 7, "abcdef" },
    };
    for (const Write& w : writes) {
        store.SetData("abcdef");
        store.SetPartData(w.text, w.pos);
        EXPECT_EQ(store.GetData(), w.data) << w.text.constData() << " at " << w.pos;
    }

    struct Tail {
        int pos;
        // SetTailData replaces everything from pos to the end. pos may be one past the end (7
        // appends "ZZ"), but 8, 0 and INT_MAX leave the data unchanged.
        QByteArray after;
    } tails[] = {
        { 7, "abcdefZZ" },
        { 8, "abcdef" },
        { 1, "ZZ" },
        { 3, "abZZ" },
        { 0, "abcdef" },
        { 0x7fffffff, "abcdef" },
    };
    for (const Tail& t : tails) {
        store.SetData("abcdef");
        store.SetTailData("ZZ", t.pos);
        EXPECT_EQ(store.GetData(), t.after) << t.pos;
    }
    store.SetData("abcdef");
    // Reads from 1-based position 4 to the end; position 7 is one past the end of the 6 bytes and
    // reads empty.
    EXPECT_EQ(store.GetTailData(4), "def");
    EXPECT_EQ(store.GetTailData(7), "");
    EXPECT_EQ(store.GetTailData(-1), "");
}

TEST_F(ApplPreferencesTest, IntegersBooleansAndColoursUseFixedWidthFields)
{
    struct IntegerCase {
        int value, width;
        QByteArray field;
    } integers[] = {
        { 7, 1, "7" },
        { 3, 2, "03" },
        { 1, 5, "00001" },
        { 123, 2, "23" },
        { 5, 5, "00005" },
        { 2147483647, 12, "2147483647" },
        { 42, 0, "" },
    };
    for (const IntegerCase& c : integers) {
        ApplPreferences store(StoreName, Creator);
        store.SetData(QByteArray(12, '*'));
        store.SetPartInteger(c.value, 1, c.width);
        EXPECT_EQ(store.GetData().left(c.field.size()), c.field) << c.value << " width " << c.width;
        if (!c.field.isEmpty()) {
            EXPECT_EQ(store.GetData().mid(c.field.size()), QByteArray(12 - c.field.size(), '*'));
        }
    }

    ApplPreferences store(StoreName, Creator);
    // Layout: "0042" at 1–4, '*' at 5, "7x" at 6–7, twelve 9s at 8–19 and '0' at 20.
    store.SetData("0042*7x9999999999990");
    EXPECT_EQ(store.GetPartInteger(1, 4), 42);
    EXPECT_EQ(store.GetPartInteger(5, 1), 0) << "a field of *";
    EXPECT_EQ(store.GetPartInteger(6, 2), 7) << "the number at the start";
    // Twelve 9s overflow an int, and the reader clamps to INT_MAX instead of wrapping.
    EXPECT_EQ(store.GetPartInteger(8, 12), 2147483647) << "too large reads as the largest";
    EXPECT_EQ(store.GetPartInteger(30, 2), 0);
    EXPECT_FALSE(store.GetPartBoolean(20));
    EXPECT_TRUE(store.GetPartBoolean(6));
    // Only a '0' byte reads false; a '7' and a position past the end both read true.
    EXPECT_TRUE(store.GetPartBoolean(21)) << "past the end reads true";
    store.SetPartBoolean(true, 20);
    EXPECT_EQ(store.GetData().right(1), "1");

    store.SetData("xx006600abcdEFyy");
    // Six hex digits are read in either case: "abcdEF" at 9 gives 0xABCDEF.
    EXPECT_EQ(store.GetPartColor(3), QRgb(0x006600));
    EXPECT_EQ(store.GetPartColor(9), QRgb(0xABCDEF));
    // Position 12 leaves only bytes 12–16, five of them, too few for six digits, so the read gives
    // 0.
    EXPECT_EQ(store.GetPartColor(12), QRgb(0)) << "only five bytes left";
    // qRgb sets full alpha, but only the six RGB digits "006600" are written, replacing "abcdEF"
    // at 9–14.
    store.SetPartColor(qRgb(0, 102, 0), 9);
    EXPECT_EQ(store.GetData(), "xx006600006600yy");
    store.SetPartColor(0x0A0B0C, 12);
    EXPECT_EQ(store.GetData(), "xx006600006600yy") << "a colour reaching past the end is not written";
    // At 11 the digits fill bytes 11–16, exactly up to the end, and uppercase hex "0A0B0C"
    // replaces "0600yy".
    store.SetPartColor(0xFF0A0B0C, 11);
    EXPECT_EQ(store.GetData(), "xx006600000A0B0C") << "alpha bits are ignored";
}

} // namespace
