/*
 * These tests check the platform file helpers against a fresh temporary folder. They cover where
 * the preferences folder lies and its permissions, the type and creator codes stored with a file,
 * creation that refuses existing names and links, swapping two files, telling files from folders,
 * and reading with a size limit. The fixture's PathOf, PutFile and Bytes helpers build paths
 * inside that folder and write or read whole files. Each test starts from an empty folder that
 * QTemporaryDir removes afterwards.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Dir is created with the fixture, so every test gets its own empty folder.
class FilesTest : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return Dir.path() + QLatin1Char('/') + QString::fromUtf8(name); }
    void PutFile(const char* name, const QByteArray& bytes)
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Bytes(const char* name) const
    {
        QByteArray bytes;
        // The read's result is ignored, so a failed read shows up as whatever bytes it left, which
        // is empty in the folder case below.
        platform::ReadWholeFile(PathOf(name), bytes);
        return bytes;
    }
    QTemporaryDir Dir;
};

TEST_F(FilesTest, PreferencesFolderFollowsXdgConfigHomeAndIsPrivate)
{
    // The variable is saved so it can be restored at the end, including the case where it was
    // unset.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const QString home = PathOf("config home");
    setenv("XDG_CONFIG_HOME", home.toLocal8Bit().constData(), 1);
    EXPECT_EQ(platform::PreferencesFolder(), home + "/corvinel");
    ASSERT_TRUE(platform::MakePreferencesFolder());
    // Both the chosen base folder and the corvinel folder inside it are expected to be created
    // with mode 0700.
    for (const QString& folder : { home, home + "/corvinel" }) {
        struct stat info;
        ASSERT_EQ(stat(folder.toLocal8Bit().constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder.toStdString();
    }
    EXPECT_TRUE(platform::MakePreferencesFolder()) << "an existing folder is fine";

    setenv("XDG_CONFIG_HOME", "relative/path", 1);
    // A relative XDG_CONFIG_HOME is ignored and the default .config under home is used, as the XDG
    // base directory rule requires.
    EXPECT_TRUE(platform::PreferencesFolder().endsWith("/.config/corvinel")) << "a relative base is ignored";
    if (saved.isNull()) {
        unsetenv("XDG_CONFIG_HOME");
    } else {
        setenv("XDG_CONFIG_HOME", saved.constData(), 1);
    }
}

TEST_F(FilesTest, CodesAreKeptAsAttributesAndMissingOnesReadEmpty)
{
    PutFile("marked", "x");
    PutFile("plain", "y");
    ASSERT_TRUE(platform::WriteFileCodes(PathOf("marked"), "PREF", "Kvtn"));
    const platform::FileCodes marked = platform::ReadFileCodes(PathOf("marked"));
    EXPECT_EQ(marked.type, "PREF");
    EXPECT_EQ(marked.creator, "Kvtn");
    const platform::FileCodes plain = platform::ReadFileCodes(PathOf("plain"));
    EXPECT_TRUE(plain.type.isEmpty());
    EXPECT_TRUE(plain.creator.isEmpty());
    // A file that does not exist reads as empty codes, not as an error.
    EXPECT_TRUE(platform::ReadFileCodes(PathOf("missing")).type.isEmpty());

    PutFile("long", "z");
    // A 300-byte creator code checks that reading is not cut off at some fixed buffer size.
    const QByteArray longCode(300, 'L');
    ASSERT_TRUE(platform::WriteFileCodes(PathOf("long"), "PREF", longCode));
    EXPECT_EQ(platform::ReadFileCodes(PathOf("long")).creator, longCode) << "a long code is read whole";
}

TEST_F(FilesTest, ExclusiveCreationRefusesExistingNamesAndLinks)
{
    PutFile("taken", "keep");
    // The link points at a name that does not exist yet, so only a refusal to follow links keeps
    // "elsewhere" from being created.
    ASSERT_EQ(
        symlink(PathOf("elsewhere").toLocal8Bit().constData(), PathOf("link").toLocal8Bit().constData()), 0);
    for (const char* name : { "taken", "link" }) {
        bool nameTaken = false;
        // Both names fail with -1 and set nameTaken. That flag tells "the name exists" apart from
        // other failures.
        EXPECT_EQ(platform::CreateExclusive(PathOf(name), &nameTaken), -1) << name;
        EXPECT_TRUE(nameTaken) << name;
    }
    EXPECT_EQ(Bytes("taken"), "keep");
    EXPECT_FALSE(platform::NameTaken(PathOf("elsewhere"))) << "never written through the link";

    const int fd = platform::CreateExclusive(PathOf("new"));
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(platform::WriteWhole(fd, "content"));
    EXPECT_TRUE(platform::SyncFile(fd));
    EXPECT_TRUE(platform::CloseFile(fd));
    EXPECT_EQ(Bytes("new"), "content");
    struct stat info;
    ASSERT_EQ(stat(PathOf("new").toLocal8Bit().constData(), &info), 0);
    // A newly created file gets mode 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FilesTest, ExchangeSwapsTwoFilesWhole)
{
    PutFile("one", "first");
    PutFile("two", "second");
    ASSERT_TRUE(platform::WriteFileCodes(PathOf("two"), "PREF", "Kvtn"));
    ASSERT_TRUE(platform::ExchangeFiles(PathOf("one"), PathOf("two")));
    EXPECT_EQ(Bytes("one"), "second");
    EXPECT_EQ(Bytes("two"), "first");
    // The codes written on "two" are found on "one" after the swap, so the swap moves the file's
    // attributes along with its content.
    EXPECT_EQ(platform::ReadFileCodes(PathOf("one")).creator, "Kvtn") << "the codes travel with the content";
    EXPECT_FALSE(platform::ExchangeFiles(PathOf("one"), PathOf("missing")));
    // When the swap fails because the other file is missing, "one" is left as it was.
    EXPECT_EQ(Bytes("one"), "second");
}

TEST_F(FilesTest, KindsOfEntries)
{
    PutFile("file", "");
    EXPECT_EQ(platform::KindOf(PathOf("file")), platform::EntryKind::File);
    EXPECT_EQ(platform::KindOf(Dir.path()), platform::EntryKind::Folder);
    EXPECT_EQ(platform::KindOf(PathOf("missing")), platform::EntryKind::None);
    // An empty path counts as None, like a missing entry.
    EXPECT_EQ(platform::KindOf(QString()), platform::EntryKind::None);
    QByteArray bytes = "stale";
    // Reading a folder fails and empties the buffer, so "stale" cannot survive into the result.
    EXPECT_FALSE(platform::ReadWholeFile(Dir.path(), bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

TEST_F(FilesTest, ReadsOnlyPlainFilesAndNoMoreThanAsked)
{
    using platform::ReadResult;
    PutFile("five", "12345");
    ASSERT_EQ(mkfifo(PathOf("fifo").toLocal8Bit().constData(), 0600), 0);
    // A fifo stands behind a link too; neither may hold the reader up.
    ASSERT_EQ(symlink("fifo", PathOf("link").toLocal8Bit().constData()), 0);
    struct Case {
        const char* name;
        qint64 limit;
        ReadResult result;
        QByteArray bytes;
    };
    // When the limit equals the size, the read is Read. One byte less gives TooLong with only the
    // first 4 bytes, and a limit of 0 gives TooLong with nothing.
    const Case cases[] = {
        { "five", 5, ReadResult::Read, "12345" },
        { "five", 4, ReadResult::TooLong, "1234" },
        { "five", 0, ReadResult::TooLong, "" },
        { "fifo", 100, ReadResult::NotAFile, "" },
        { "link", 100, ReadResult::NotAFile, "" },
        { "missing", 100, ReadResult::NotAFile, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " up to " << c.limit);
        // Every case starts from "stale", so a refusal must clear the buffer too.
        QByteArray bytes = "stale";
        EXPECT_EQ(platform::ReadFileUpTo(PathOf(c.name), bytes, c.limit), c.result);
        EXPECT_EQ(bytes, c.bytes);
    }
}

} // namespace
