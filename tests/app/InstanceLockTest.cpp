#include "app/InstanceLock.h"
#include "app/Startup.h"
#include "platform/Files.h"
#include "platform/Notice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <optional>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Player = 65534; // an ordinary user, for the cases that root would not meet
constexpr uid_t Stranger = 54321; // another user of the same machine

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        setenv("XDG_CONFIG_HOME", Home.path().toLocal8Bit().constData(), 1);
        platform::SetNoticeSinkForTest([this](const QString& text) { Told << text; });
    }
    void TearDown() override
    {
        StopOther(SIGKILL);
        platform::SetNoticeSinkForTest({});
        platform::SetFileFaultForTest({});
    }

    static QByteArray Native(const QString& path) { return path.toLocal8Bit(); }

    // Another program on the same folder: a process that takes the lock and
    // holds it until it is stopped; as the player where one is given.
    void StartOther(uid_t as = 0)
    {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        Other = fork();
        ASSERT_GE(Other, 0);
        if (Other == 0) {
            if (as != 0) {
                setfsuid(as);
            }
            InstanceLock lock;
            const char result = lock.Claim() ? '1' : '0';
            (void)!write(ready[1], &result, 1);
            for (;;) {
                pause();
            }
        }
        close(ready[1]);
        char result = 0;
        ASSERT_EQ(read(ready[0], &result, 1), 1);
        close(ready[0]);
        ASSERT_EQ(result, '1');
    }
    void StopOther(int signal)
    {
        if (Other > 0) {
            kill(Other, signal);
            waitpid(Other, nullptr, 0);
            Other = 0;
        }
    }

    void PutLock(const QByteArray& bytes, mode_t mode = 0600)
    {
        ASSERT_TRUE(platform::MakePreferencesFolder());
        QFile file(InstanceLock::LockPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        ASSERT_EQ(chmod(Native(InstanceLock::LockPath()).constData(), mode), 0);
    }

    QTemporaryDir Home;
    pid_t Other = 0;
    QStringList Told;
};

TEST_F(InstanceLockTest, OnlyALockThatARunningProgramHoldsRefusesAStart)
{
    // What Qt's lock files held: a process number, a program name, a host.
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    const QByteArray liveNumber = QByteArray::number(getpid()) + "\n"
        + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + "\n" + here + "\n";
    enum Setting { Plain, ReadOnlyFolder, OwnedByRoot, PrivateToRoot, NoOpen, NoLocks };
    struct Case {
        const char* what;
        bool otherRunning;
        bool otherKilled;
        std::optional<QByteArray> left; // a file there before the start
        Setting setting;
        bool claimed;
    };
    const Case cases[] = {
        { "alone", false, false, std::nullopt, Plain, true },
        { "another one running", true, false, std::nullopt, Plain, false },
        { "another one killed", true, true, std::nullopt, Plain, true },
        { "an empty file", false, false, QByteArray(), Plain, true },
        { "a garbled file", false, false, QByteArray("\x01\xfe\n\nzz", 6), Plain, true },
        { "another machine's lock", false, false, "4242\ncorvinel\nelsewhere.example\n", Plain, true },
        { "a number now of another running program", false, false, liveNumber, Plain, true },
        { "a lock left in a folder now read-only", false, false, "4242\ncorvinel\n" + here + "\n",
            ReadOnlyFolder, true },
        { "a lock left by root", false, false, "1\ncorvinel\n" + here + "\n", OwnedByRoot, true },
        { "a lock left by root that the player may not open", false, false, "1\ncorvinel\n" + here + "\n",
            PrivateToRoot, true },
        { "another one running beside root's lock that the player may not open", true, false,
            "1\ncorvinel\n" + here + "\n", PrivateToRoot, false },
        { "a file that cannot be opened", false, false, QByteArray(), NoOpen, true },
        { "a filesystem without locks", false, false, QByteArray(), NoLocks, true },
        // The lock in the player's runtime folder, which no filesystem of
        // the settings folder can switch off, still tells of it.
        { "another one running, no locks here", true, false, std::nullopt, NoLocks, false },
    };
    const bool asRoot = geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool asPlayer
            = c.setting == ReadOnlyFolder || c.setting == OwnedByRoot || c.setting == PrivateToRoot;
        if (asPlayer && !asRoot) {
            continue; // the player would be root here
        }
        const QString folder = platform::PreferencesFolder();
        if (c.left) {
            PutLock(*c.left, c.setting == ReadOnlyFolder || c.setting == OwnedByRoot ? 0644 : 0600);
        }
        if (c.setting == ReadOnlyFolder) {
            ASSERT_EQ(chmod(Native(Home.path()).constData(), 0755), 0);
            ASSERT_EQ(chmod(Native(folder).constData(), 0555), 0);
        } else if (c.setting == OwnedByRoot || c.setting == PrivateToRoot) {
            ASSERT_EQ(chmod(Native(Home.path()).constData(), 0755), 0);
            ASSERT_EQ(chown(Native(folder).constData(), Player, Player), 0);
        }
        if (c.otherRunning) {
            StartOther(asPlayer ? Player : 0);
        }
        if (c.otherKilled) {
            StopOther(SIGKILL);
            ASSERT_TRUE(QFile::exists(InstanceLock::LockPath())) << "left behind";
        }
        platform::SetFileFaultForTest([&c, folder](platform::FileStep step, const QString& path) {
            return (path.endsWith("corvinel.lock") || path == folder)
                && ((c.setting == NoOpen && step == platform::FileStep::Open && path != folder)
                    || (c.setting == NoLocks && step == platform::FileStep::Lock));
        });
        if (asPlayer) {
            setfsuid(Player);
        }
        {
            InstanceLock lock;
            EXPECT_EQ(lock.Claim(), c.claimed);
            platform::SetFileFaultForTest({});
            if (c.claimed && (c.setting == Plain || c.setting == PrivateToRoot || c.setting == NoOpen)) {
                InstanceLock second;
                EXPECT_FALSE(second.Claim()) << "held while the program runs";
                struct stat info;
                ASSERT_EQ(stat(Native(InstanceLock::LockPath()).constData(), &info), 0);
                EXPECT_EQ(info.st_mode & 07777, 0600u);
            }
            if (asPlayer) {
                setfsuid(0);
            }
        }
        if (c.claimed && !c.otherRunning) {
            InstanceLock next;
            EXPECT_TRUE(next.Claim()) << "let go at the end";
        }
        StopOther(SIGKILL);
        chmod(Native(folder).constData(), 0700);
        QDir(folder).removeRecursively();
    }
}

TEST_F(InstanceLockTest, OfStartsAtTheSameInstantExactlyOneRuns)
{
    constexpr int Starts = 8;
    int go[2];
    int said[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(said), 0);
    std::vector<pid_t> starts;
    for (int i = 0; i < Starts; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(go[1]);
            char nothing;
            (void)!read(go[0], &nothing, 1); // all of them wait here until the pipe closes
            InstanceLock lock;
            const char result = lock.Claim() ? '1' : '0';
            (void)!write(said[1], &result, 1);
            for (;;) {
                pause();
            }
        }
        starts.push_back(pid);
    }
    close(go[0]);
    close(go[1]);
    close(said[1]);
    int running = 0;
    for (int i = 0; i < Starts; ++i) {
        char result = 0;
        ASSERT_EQ(read(said[0], &result, 1), 1);
        running += result == '1';
    }
    close(said[0]);
    for (pid_t pid : starts) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    EXPECT_EQ(running, 1);
}

TEST_F(InstanceLockTest, ASecondStartNamesTheFolderAndLeavesWithStatusOneWritingNothing)
{
    StartOther();
    const QStringList before = platform::FolderEntryNames(platform::PreferencesFolder());
    QByteArray lockBefore;
    platform::ReadWholeFile(InstanceLock::LockPath(), lockBefore);
    EXPECT_EQ(_Main(), 1);
    EXPECT_EQ(Told, QStringList { InstanceLock::AlreadyRunningText() });
    EXPECT_TRUE(InstanceLock::AlreadyRunningText().contains("既に起動しています"));
    EXPECT_TRUE(InstanceLock::AlreadyRunningText().contains(platform::PreferencesFolder()));
    EXPECT_EQ(platform::FolderEntryNames(platform::PreferencesFolder()), before);
    EXPECT_EQ(before, QStringList { "corvinel.lock" });
    QByteArray lockAfter;
    platform::ReadWholeFile(InstanceLock::LockPath(), lockAfter);
    EXPECT_EQ(lockAfter, lockBefore);
}

// A process of its own that does the work and then waits, holding what it
// took, until it is killed: its answer is the work's.
struct Waiting {
    pid_t pid = 0;
    char answer = 0;
    ~Waiting()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

void RunWaiting(Waiting& process, const std::function<char()>& work)
{
    int said[2];
    ASSERT_EQ(pipe(said), 0);
    process.pid = fork();
    ASSERT_GE(process.pid, 0);
    if (process.pid == 0) {
        close(said[0]);
        const char answer = work();
        (void)!write(said[1], &answer, 1);
        for (;;) {
            pause();
        }
    }
    close(said[1]);
    ASSERT_EQ(read(said[0], &process.answer, 1), 1);
    close(said[0]);
}

bool BecomeUser(uid_t user)
{
    return user == 0
        || (setgroups(0, nullptr) == 0 && setresgid(user, user, user) == 0
            && setresuid(user, user, user) == 0);
}

// Another user may open a folder or a lock file that all may read and lock
// it; that must not keep the player out, while the player's own second
// program, root's program and an earlier version's lock on the file still do.
TEST_F(InstanceLockTest, ALockOfAnotherUserNeverKeepsThePlayerOut)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as three users";
    }
    enum Target { Folder = 1, File = 2, Both = 3 };
    struct Case {
        const char* what;
        uid_t holder;
        int target;
        bool started;
    };
    const Case cases[] = {
        { "another user on the folder", Stranger, Folder, true },
        { "another user on an earlier version's lock file", Stranger, File, true },
        { "another user on both", Stranger, Both, true },
        { "root's program on the folder", 0, Folder, false },
        { "root's program on the lock file", 0, File, false },
        { "an earlier version of the player's, on the lock file only", Player, File, false },
    };
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray runtimePath = Native(runtime.path());
    ASSERT_EQ(chown(runtimePath.constData(), Player, Player), 0);
    ASSERT_EQ(chmod(Native(Home.path()).constData(), 0755), 0);
    const QString folder = platform::PreferencesFolder();
    // The player's program, in a process of the player's own.
    auto playerStarts = [&runtimePath]() -> char {
        if (!BecomeUser(Player)) {
            return 'u';
        }
        setenv("XDG_RUNTIME_DIR", runtimePath.constData(), 1);
        // Held until the process is killed.
        return (new InstanceLock)->Claim() ? '1' : '0';
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As a dotfile tool or an earlier version leaves them: open to all.
        ASSERT_TRUE(platform::MakePreferencesFolder());
        PutLock(QByteArray(), 0644);
        ASSERT_EQ(chown(Native(folder).constData(), Player, Player), 0);
        ASSERT_EQ(chown(Native(InstanceLock::LockPath()).constData(), Player, Player), 0);
        ASSERT_EQ(chmod(Native(folder).constData(), 0755), 0);
        {
            Waiting holder;
            RunWaiting(holder, [&]() -> char {
                if (!BecomeUser(c.holder)) {
                    return 'u';
                }
                for (int target : { Folder, File }) {
                    if (!(c.target & target)) {
                        continue;
                    }
                    const QByteArray path = Native(target == Folder ? folder : InstanceLock::LockPath());
                    const int fd = open(path.constData(), O_RDONLY);
                    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
                        return '0';
                    }
                }
                return '1';
            });
            ASSERT_EQ(holder.answer, '1') << "the holder took its lock";
            Waiting first;
            RunWaiting(first, playerStarts);
            EXPECT_EQ(first.answer, c.started ? '1' : '0');
            if (c.started) {
                Waiting second;
                RunWaiting(second, playerStarts);
                EXPECT_EQ(second.answer, '0') << "the player's second program is refused";
                struct stat info;
                ASSERT_EQ(stat(Native(InstanceLock::LockPath()).constData(), &info), 0);
                EXPECT_EQ(info.st_mode & 07777, 0600u) << "the player's lock file kept private";
            }
        }
        QDir(folder).removeRecursively();
    }
}

} // namespace
