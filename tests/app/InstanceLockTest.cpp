#include "app/InstanceLock.h"
#include "app/Startup.h"
#include "platform/Files.h"
#include "platform/Notice.h"
#include "platform/PrivateLocks.h"
#include "support/LockTable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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
        // /run/user and /tmp of the test's own, open as the real ones are.
        ASSERT_TRUE(Bases.isValid());
        ASSERT_EQ(chmod(Native(Bases.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir(Bases.path()).mkpath("run/user"));
        ASSERT_TRUE(QDir(Bases.path()).mkpath("tmp"));
        ASSERT_EQ(chmod(Native(Bases.path() + "/run").constData(), 0755), 0);
        ASSERT_EQ(chmod(Native(RunUser()).constData(), 0755), 0);
        ASSERT_EQ(chmod(Native(Temporary()).constData(), 01777), 0);
        platform::SetRuntimeBasesForTest(RunUser(), Temporary());
    }
    void TearDown() override
    {
        StopOther(SIGKILL);
        platform::SetNoticeSinkForTest({});
        platform::SetFileFaultForTest({});
        platform::SetRuntimeBasesForTest({}, {});
    }

    QString RunUser() const { return Bases.path() + "/run/user"; }
    QString Temporary() const { return Bases.path() + "/tmp"; }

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

    // The player's settings folder and an earlier version's lock file, as a
    // dotfile tool or an earlier version leaves them: the file open to all.
    void MakePlayersFolder(mode_t mode)
    {
        const QString folder = platform::PreferencesFolder();
        PutLock(QByteArray(), 0644);
        ASSERT_EQ(chown(Native(folder).constData(), Player, Player), 0);
        ASSERT_EQ(chown(Native(InstanceLock::LockPath()).constData(), Player, Player), 0);
        ASSERT_EQ(chmod(Native(folder).constData(), mode), 0);
    }

    // A runtime folder of the player's, with the home open to all as a
    // home's folders are.
    QByteArray PlayersRuntime()
    {
        const QByteArray runtime = Native(Runtimes.path() + "/player");
        const bool made = Runtimes.isValid() && chmod(Native(Runtimes.path()).constData(), 0755) == 0
            && chmod(Native(Home.path()).constData(), 0755) == 0 && mkdir(runtime.constData(), 0700) == 0
            && chown(runtime.constData(), Player, Player) == 0;
        return made ? runtime : QByteArray();
    }

    QTemporaryDir Home;
    QTemporaryDir Bases;
    QTemporaryDir Runtimes;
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
            return (path == folder || path.startsWith(folder + "/"))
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
    EXPECT_EQ(before.size(), 2);
    EXPECT_TRUE(before.contains("corvinel.lock"));
    EXPECT_TRUE(before.contains(QFileInfo(InstanceLock::PrivateLockPath(geteuid())).fileName()));
    QByteArray lockAfter;
    platform::ReadWholeFile(InstanceLock::LockPath(), lockAfter);
    EXPECT_EQ(lockAfter, lockBefore);
}

// A refused start's box stands over the window of the process that holds
// the lock, and of no other program of the player's.
TEST_F(InstanceLockTest, ARefusedStartIsToldWhichProcessRuns)
{
    EXPECT_EQ(InstanceLock::RunningProcess(), 0) << "none runs";
    StartOther();
    EXPECT_EQ(InstanceLock::RunningProcess(), Other);
    StopOther(SIGKILL);
    EXPECT_EQ(InstanceLock::RunningProcess(), 0) << "it has ended";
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

// A process that another user started from a setuid program: su at its
// prompt runs as root for a user who is not.
bool BecomeSetuidOf(uid_t user)
{
    return setgroups(0, nullptr) == 0 && setresgid(user, 0, 0) == 0 && setresuid(user, 0, 0) == 0;
}

// How the holder takes its lock.
enum class Taken {
    Itself, // holds it while it runs
    HandedOn, // by a child that has ended, as a shell's `flock -n 3` does
    BySetuidProgram, // as another user's setuid program
};

// Takes the locks on the open descriptors, the way taken says, in a holder
// that keeps them open; false when one was refused. The taker's process
// number goes to tell where one is given.
bool TakeLocks(const std::vector<int>& fds, Taken taken, int tell = -1)
{
    const auto lockAll = [&fds] {
        for (int fd : fds) {
            if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
                return false;
            }
        }
        return true;
    };
    if (taken != Taken::HandedOn) {
        return lockAll();
    }
    const pid_t taker = fork();
    if (taker == 0) {
        _exit(lockAll() ? 0 : 1);
    }
    int status = 0;
    const bool locked
        = taker > 0 && waitpid(taker, &status, 0) == taker && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return locked && (tell < 0 || write(tell, &taker, sizeof taker) == sizeof taker);
}

// Runs the work in a process that gets the number given, as the kernel hands
// a number freed by an ended process to the next one made; false when no
// process here got it.
bool RunWaitingAs(Waiting& process, pid_t number, const std::function<char()>& work)
{
    // Any process on a busy machine may take the number between the write
    // and the fork; each miss costs only a fork.
    for (int attempt = 0; attempt < 2000; ++attempt) {
        QFile last("/proc/sys/kernel/ns_last_pid");
        if (!last.open(QIODevice::WriteOnly) || last.write(QByteArray::number(number - 1)) <= 0) {
            return false;
        }
        last.close();
        RunWaiting(process, [&] { return getpid() == number ? work() : 'n'; });
        if (process.pid == number) {
            return true;
        }
        kill(process.pid, SIGKILL);
        waitpid(process.pid, nullptr, 0);
        process.pid = 0;
    }
    return false;
}

// The player's program, in a process of the player's own, with or without
// a runtime folder in its environment; held until the process is killed.
char PlayerStarts(const QByteArray& runtime)
{
    if (!BecomeUser(Player)) {
        return 'u';
    }
    if (runtime.isEmpty()) {
        unsetenv("XDG_RUNTIME_DIR");
    } else {
        setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
    }
    return (new InstanceLock)->Claim() ? '1' : '0';
}

// Another user holds both the settings folder and the lock file.
void StrangerHoldsBoth(Waiting& holder, const QString& folder)
{
    RunWaiting(holder, [&folder]() -> char {
        const std::vector<int> fds { open(folder.toLocal8Bit().constData(), O_RDONLY),
            open(InstanceLock::LockPath().toLocal8Bit().constData(), O_RDONLY) };
        return BecomeUser(Stranger) && TakeLocks(fds, Taken::Itself) ? '1' : '0';
    });
    ASSERT_EQ(holder.answer, '1') << "the other user holds the folder and the file";
}

// A folder of the player's closed to others, for XDG_RUNTIME_DIR.
QByteArray MakePlayersRuntime(const QString& path)
{
    const QByteArray native = path.toLocal8Bit();
    if (mkdir(native.constData(), 0700) != 0 || chown(native.constData(), Player, Player) != 0) {
        return {};
    }
    return native;
}

// Only what no other user can take decides a start. Anyone may lock a folder
// or a file that all may read, the taker of a lock may hand it on and end,
// its number may pass to any process, and the kernel's table of locks may be
// long: none of it keeps the player out. The player's own second program
// and root's program are refused.
TEST_F(InstanceLockTest, OnlyTheLocksNoOtherUserCanTakeDecide)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as three users";
    }
    enum Target { Folder = 1, File = 2, Both = 3 };
    enum class Holder { Lock, PlayersProgram, RootsProgram, StrangersProgram };
    enum class Twist { None, FolderClosedAfter, NumberNowRoots, NumberNowTheStartsOwn, LongTable };
    struct Case {
        const char* what;
        Holder holder;
        uid_t as;
        Taken taken;
        int target;
        mode_t folderMode;
        Twist twist;
        bool started;
    };
    const auto lock = [](const char* what, uid_t as, Taken taken, int target, mode_t mode = 0755,
                          Twist twist = Twist::None) {
        return Case { what, Holder::Lock, as, taken, target, mode, twist, true };
    };
    const Case cases[] = {
        { "the player's second program", Holder::PlayersProgram, Player, Taken::Itself, 0, 0700, Twist::None,
            false },
        // A guest on the player's folder, which writes nothing there.
        { "root's program", Holder::RootsProgram, 0, Taken::Itself, 0, 0700, Twist::None, true },
        { "another user's program on the player's folder", Holder::StrangersProgram, Stranger, Taken::Itself,
            0, 0755, Twist::None, true },
        lock("another user on the folder", Stranger, Taken::Itself, Folder),
        lock("another user on an earlier version's lock file", Stranger, Taken::Itself, File),
        lock("another user on both", Stranger, Taken::Itself, Both),
        lock("another user's shell on the folder, its flock ended", Stranger, Taken::HandedOn, Folder),
        lock("another user's shell on the lock file, its flock ended", Stranger, Taken::HandedOn, File),
        lock("another user's shell on both, its flock ended", Stranger, Taken::HandedOn, Both),
        lock("another user's setuid program on both", Stranger, Taken::BySetuidProgram, Both),
        lock("another user's shell, the folder closed since", Stranger, Taken::HandedOn, Both, 0755,
            Twist::FolderClosedAfter),
        lock("another user's shell, its flock's number now root's", Stranger, Taken::HandedOn, Both, 0755,
            Twist::NumberNowRoots),
        lock("another user's shell, its flock's number now the start's own", Stranger, Taken::HandedOn, Both,
            0755, Twist::NumberNowTheStartsOwn),
        lock("another user on the folder behind a long table of locks", Stranger, Taken::Itself, Folder, 0755,
            Twist::LongTable),
        lock("root on both, not a program", 0, Taken::Itself, Both),
        lock("an earlier version of the player's, on the lock file only", Player, Taken::Itself, File),
        lock("a lock handed on, on a folder closed to others", Player, Taken::HandedOn, Folder, 0700),
    };
    const QByteArray runtime = PlayersRuntime();
    ASSERT_FALSE(runtime.isEmpty());
    const QString folder = platform::PreferencesFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(MakePlayersFolder(c.folderMode));
        {
            int taker[2];
            ASSERT_EQ(pipe(taker), 0);
            Waiting holder;
            const auto hold = [&]() -> char {
                if (c.holder == Holder::PlayersProgram) {
                    return PlayerStarts(runtime);
                }
                if (c.holder != Holder::Lock) {
                    return BecomeUser(c.as) && (new InstanceLock)->Claim() ? '1' : '0';
                }
                // Opened first, as the holder's shell opens them: the
                // folders above need not be open to all here.
                std::vector<int> fds;
                for (int target : { Folder, File }) {
                    if (c.target & target) {
                        fds.push_back(
                            open(Native(target == Folder ? folder : InstanceLock::LockPath()).constData(),
                                O_RDONLY));
                    }
                }
                const bool user = c.taken == Taken::BySetuidProgram ? BecomeSetuidOf(c.as) : BecomeUser(c.as);
                if (!user || !TakeLocks(fds, c.taken, taker[1])) {
                    return '0';
                }
                return c.twist != Twist::LongTable || FillLockTable(Native(Temporary())) ? '1' : '0';
            };
            RunWaiting(holder, [&] {
                const char answer = hold();
                close(taker[1]); // told all there is to tell
                return answer;
            });
            close(taker[1]);
            ASSERT_EQ(holder.answer, '1') << "the holder took its lock";
            pid_t number = 0;
            const bool handedOn = read(taker[0], &number, sizeof number) == sizeof number;
            close(taker[0]);
            Waiting numbersNewHolder;
            if (c.twist == Twist::FolderClosedAfter) {
                ASSERT_EQ(chmod(Native(folder).constData(), 0700), 0);
            } else if (c.twist == Twist::NumberNowRoots) {
                ASSERT_TRUE(handedOn);
                ASSERT_TRUE(RunWaitingAs(numbersNewHolder, number, [] { return '1'; }));
            }
            Waiting first;
            if (c.twist == Twist::NumberNowTheStartsOwn) {
                ASSERT_TRUE(handedOn);
                ASSERT_TRUE(RunWaitingAs(first, number, [&] { return PlayerStarts(runtime); }));
            } else {
                RunWaiting(first, [&] { return PlayerStarts(runtime); });
            }
            EXPECT_EQ(first.answer, c.started ? '1' : '0');
            if (c.started) {
                for (const QByteArray& environment : { runtime, QByteArray() }) {
                    SCOPED_TRACE(
                        environment.isEmpty() ? "no runtime folder named" : "the same runtime folder");
                    Waiting second;
                    RunWaiting(second, [&] { return PlayerStarts(environment); });
                    EXPECT_EQ(second.answer, '0') << "the player's second program is refused";
                }
            }
        }
        QDir(folder).removeRecursively();
    }
}

// Another user holds both the folder and an earlier version's lock file, so
// only the locks no other user can reach keep the player's programs apart:
// they must be met whatever each program's environment names.
TEST_F(InstanceLockTest, ThePlayersProgramsMeetWhateverTheirEnvironment)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as two users";
    }
    enum Runtime { Unnamed, Own, OtherOwn, OpenToAll };
    enum Machine {
        Plain,
        RunUserFolder,
        TemporaryTakenByAnother,
        FileForFolder,
        // No private folder at all: /tmp/runtime-<user> made by another user,
        // no /run/user/<uid>, and a settings folder that cannot be used.
        NoPrivateFolderFileForFolder,
        NoPrivateFolderDeadLink,
        NoPrivateFolderClosed,
    };
    struct Case {
        const char* what;
        Machine machine;
        Runtime first, second;
    };
    const Case cases[] = {
        { "from the desktop, then from a shell without one", Plain, Own, Unnamed },
        { "from a shell without one, then from the desktop", Plain, Unnamed, Own },
        { "two runtime folders of the player's", Plain, Own, OtherOwn },
        { "a runtime folder open to all, then none", Plain, OpenToAll, Unnamed },
        { "with /run/user/<uid>, then without a runtime folder named", RunUserFolder, Own, Unnamed },
        { "/tmp/runtime-<user> made by another user", TemporaryTakenByAnother, Own, Unnamed },
        { "/tmp/runtime-<user> made by another user, two runtime folders", TemporaryTakenByAnother, Own,
            OtherOwn },
        // Nothing in the settings folder can be locked then.
        { "a file in the settings folder's place, from the desktop, then from a shell", FileForFolder, Own,
            Unnamed },
        { "no private folder, a file in the settings folder's place", NoPrivateFolderFileForFolder, Unnamed,
            Unnamed },
        { "no private folder, the settings folder a dead link", NoPrivateFolderDeadLink, Unnamed, Unnamed },
        { "no private folder, the settings folder closed to the player", NoPrivateFolderClosed, Unnamed,
            Unnamed },
    };
    ASSERT_EQ(chmod(Native(Home.path()).constData(), 0755), 0);
    const QString folder = platform::PreferencesFolder();
    const QString temporaryOfPlayer
        = Temporary() + "/runtime-" + QString::fromLocal8Bit(getpwuid(Player)->pw_name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir runtimes;
        ASSERT_TRUE(runtimes.isValid());
        ASSERT_EQ(chmod(Native(runtimes.path()).constData(), 0755), 0);
        const auto runtimeOf = [&](Runtime runtime) -> QByteArray {
            switch (runtime) {
            case Unnamed:
                return {};
            case Own:
            case OtherOwn: {
                const QString path = runtimes.path() + (runtime == Own ? "/own" : "/other");
                return QFileInfo::exists(path) ? Native(path) : MakePlayersRuntime(path);
            }
            case OpenToAll: {
                const QByteArray path = MakePlayersRuntime(runtimes.path() + "/open");
                return chmod(path.constData(), 0755) == 0 ? path : QByteArray();
            }
            }
            return {};
        };
        const QByteArray first = runtimeOf(c.first);
        const QByteArray second = runtimeOf(c.second);
        ASSERT_EQ(first.isEmpty(), c.first == Unnamed);
        ASSERT_EQ(second.isEmpty(), c.second == Unnamed);
        const bool noPrivateFolder = c.machine >= NoPrivateFolderFileForFolder;
        if (c.machine == RunUserFolder) {
            ASSERT_FALSE(MakePlayersRuntime(RunUser() + "/" + QString::number(Player)).isEmpty());
        } else if (c.machine == TemporaryTakenByAnother || noPrivateFolder) {
            ASSERT_EQ(mkdir(Native(temporaryOfPlayer).constData(), 0700), 0);
            ASSERT_EQ(chown(Native(temporaryOfPlayer).constData(), Stranger, Stranger), 0);
        }
        Waiting holder;
        if (c.machine == FileForFolder || c.machine == NoPrivateFolderFileForFolder) {
            QFile file(folder);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        } else if (c.machine == NoPrivateFolderDeadLink) {
            ASSERT_EQ(symlink("nowhere", Native(folder).constData()), 0);
        } else if (c.machine == NoPrivateFolderClosed) {
            ASSERT_EQ(mkdir(Native(folder).constData(), 0700), 0);
        } else {
            ASSERT_NO_FATAL_FAILURE(MakePlayersFolder(0755));
            ASSERT_NO_FATAL_FAILURE(StrangerHoldsBoth(holder, folder));
        }
        {
            Waiting firstProgram;
            RunWaiting(firstProgram, [&] { return PlayerStarts(first); });
            EXPECT_EQ(firstProgram.answer, '1');
            Waiting secondProgram;
            RunWaiting(secondProgram, [&] { return PlayerStarts(second); });
            EXPECT_EQ(secondProgram.answer, '0') << "the player's second program is refused";
        }
        // Nothing written into the folder another user made.
        if (c.machine == TemporaryTakenByAnother || noPrivateFolder) {
            EXPECT_TRUE(QDir(temporaryOfPlayer).isEmpty());
        }
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        QDir(RunUser() + "/" + QString::number(Player)).removeRecursively();
        QDir(temporaryOfPlayer).removeRecursively();
    }
}

// Root's program on the folder of the player's running program is refused
// as the player's own second program is, however the player's program holds
// its locks, and leaves the folder as it was.
TEST_F(InstanceLockTest, RootsProgramOnThePlayersFolderLeavesItAlone)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as the player";
    }
    struct Case {
        const char* what;
        mode_t folderMode;
        bool strangerHoldsBoth; // the player's program then holds neither
    };
    const Case cases[] = {
        { "a folder closed to others", 0700, false },
        { "a folder open to all", 0755, false },
        { "another user holding the folder and the lock file", 0755, true },
    };
    const QByteArray runtime = PlayersRuntime();
    ASSERT_FALSE(runtime.isEmpty());
    const QString folder = platform::PreferencesFolder();
    // Each entry of the folder with its owner, mode and size.
    const auto listing = [&folder] {
        QStringList entries;
        for (const QString& name : platform::FolderEntryNames(folder)) {
            struct stat info;
            lstat(Native(folder + "/" + name).constData(), &info);
            entries << QStringLiteral("%1 %2 %3 %4")
                           .arg(name)
                           .arg(info.st_uid)
                           .arg(info.st_mode, 0, 8)
                           .arg(info.st_size);
        }
        entries.sort();
        return entries;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(MakePlayersFolder(c.folderMode));
        Waiting holder;
        if (c.strangerHoldsBoth) {
            ASSERT_NO_FATAL_FAILURE(StrangerHoldsBoth(holder, folder));
        }
        {
            Waiting player;
            RunWaiting(player, [&] { return PlayerStarts(runtime); });
            ASSERT_EQ(player.answer, '1');
            const QStringList before = listing();
            bool refused = false;
            {
                InstanceLock roots;
                refused = !roots.Claim();
            }
            EXPECT_TRUE(refused) << "root's program is refused";
            // Only then: a start that is let through plays on until closed.
            if (refused) {
                Told.clear();
                EXPECT_EQ(_Main(), 1);
                EXPECT_EQ(Told, QStringList { InstanceLock::AlreadyRunningText() });
            }
            EXPECT_EQ(listing(), before) << "the folder left as it was";
        }
        if (holder.pid > 0) {
            kill(holder.pid, SIGKILL);
            waitpid(holder.pid, nullptr, 0);
            holder.pid = 0;
        }
        QDir(folder).removeRecursively();
    }
}

// Root's program on the player's folder (sudo keeping HOME) is refused while
// the player's runs, however it reaches the folder: through a link, from a
// network namespace of its own, with another user holding the folder's name
// first, or with something in the place of the player's lock file. It
// takes nothing there and leaves the folder as it was.
TEST_F(InstanceLockTest, RootsProgramIsRefusedWhileThePlayersRunsHoweverItReachesTheFolder)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as the player";
    }
    enum InPlace { Nothing, ALink, AFifo, AFolder, AnotherUsersFile };
    struct Case {
        const char* what;
        bool throughALink;
        bool ownNetwork;
        bool nameTakenByAnother;
        InPlace inPlaceOfTheLockFile;
    };
    const Case cases[] = {
        { "through a link", true, false, false, Nothing },
        { "in a network namespace of its own", false, true, false, Nothing },
        { "another user holding the folder's name", false, false, true, Nothing },
        { "through a link, a link in the player's lock file's place", true, false, false, ALink },
        { "in a network namespace of its own, a fifo in the lock file's place", false, true, false, AFifo },
        { "in a network namespace of its own, a folder in the lock file's place", false, true, false,
            AFolder },
        { "in a network namespace of its own, another user's file in the lock file's place", false, true,
            false, AnotherUsersFile },
    };
    const QByteArray runtime = PlayersRuntime();
    ASSERT_FALSE(runtime.isEmpty());
    const QString folder = platform::PreferencesFolder();
    const QString linked = Bases.path() + "/linked-home";
    ASSERT_EQ(symlink(Native(Home.path()).constData(), Native(linked).constData()), 0);
    const QByteArray playersLock = Native(InstanceLock::PrivateLockPath(Player));
    // Each entry of the folder with its owner, mode, size and times.
    const auto listing = [&folder] {
        QStringList entries;
        for (const QString& name : platform::FolderEntryNames(folder)) {
            struct stat info;
            lstat(Native(folder + "/" + name).constData(), &info);
            const auto nanoseconds
                = [](const timespec& at) { return qint64(at.tv_sec) * 1000000000 + at.tv_nsec; };
            entries << QStringLiteral("%1 %2 %3 %4 %5 %6")
                           .arg(name)
                           .arg(info.st_uid)
                           .arg(info.st_mode, 0, 8)
                           .arg(info.st_size)
                           .arg(nanoseconds(info.st_mtim))
                           .arg(nanoseconds(info.st_ctim));
        }
        entries.sort();
        return entries;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(mkdir(Native(folder).constData(), 0700), 0);
        ASSERT_EQ(chown(Native(folder).constData(), Player, Player), 0);
        switch (c.inPlaceOfTheLockFile) {
        case ALink:
            ASSERT_EQ(symlink("elsewhere", playersLock.constData()), 0);
            break;
        case AFifo:
            ASSERT_EQ(mkfifo(playersLock.constData(), 0600), 0);
            break;
        case AFolder:
            ASSERT_EQ(mkdir(playersLock.constData(), 0700), 0);
            break;
        case AnotherUsersFile:
            ASSERT_EQ(close(open(playersLock.constData(), O_CREAT | O_WRONLY, 0600)), 0);
            break;
        case Nothing:
            break;
        }
        if (c.inPlaceOfTheLockFile != Nothing) {
            const uid_t owner = c.inPlaceOfTheLockFile == AnotherUsersFile ? Stranger : Player;
            ASSERT_EQ(lchown(playersLock.constData(), owner, owner), 0);
        }
        {
            Waiting stranger;
            if (c.nameTakenByAnother) {
                RunWaiting(
                    stranger, [] { return BecomeUser(Stranger) && (new InstanceLock)->Claim() ? '1' : '0'; });
                ASSERT_EQ(stranger.answer, '1');
            }
            Waiting player;
            RunWaiting(player, [&] { return PlayerStarts(runtime); });
            ASSERT_EQ(player.answer, '1');
            const QStringList before = listing();
            Waiting roots;
            RunWaiting(roots, [&]() -> char {
                if (c.ownNetwork && unshare(CLONE_NEWNET) != 0) {
                    return 'n';
                }
                if (c.throughALink) {
                    setenv("XDG_CONFIG_HOME", Native(linked).constData(), 1);
                }
                return (new InstanceLock)->Claim() ? '1' : '0';
            });
            EXPECT_EQ(roots.answer, '0') << "root's program is refused";
            EXPECT_EQ(listing(), before) << "the folder left as it was";
        }
        QFile::remove(QFile::decodeName(playersLock));
        QDir(folder).removeRecursively();
    }
}

// One program per path: a folder removed and made again, replaced by a copy,
// renamed away, or with another renamed into its place while a program runs
// on it keeps a second start on that path out; so does another spelling of
// the same folder, through a bind mount.
TEST_F(InstanceLockTest, ASecondStartOnTheSamePathIsRefusedWhateverBecameOfTheFolder)
{
    enum Change { Recreated, ReplacedByACopy, RenamedAway, AnotherRenamedBack, BindMounted };
    struct Case {
        const char* what;
        Change change;
    };
    const Case cases[] = {
        { "removed and made again", Recreated },
        { "replaced by a copy", ReplacedByACopy },
        { "renamed away", RenamedAway },
        { "renamed away, an earlier one renamed back in its place", AnotherRenamedBack },
        { "the same folder through a bind mount", BindMounted },
    };
    const QString folder = platform::PreferencesFolder();
    const QByteArray native = Native(folder);
    const QByteArray away = Native(folder + ".away");
    const QByteArray earlier = Native(folder + ".earlier");
    const QString mounted = Bases.path() + "/mounted";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.change == BindMounted && geteuid() != 0) {
            continue; // only root mounts
        }
        ASSERT_NO_FATAL_FAILURE(PutLock("", 0600));
        ASSERT_EQ(mkdir(earlier.constData(), 0700), 0);
        ASSERT_NO_FATAL_FAILURE(StartOther());
        switch (c.change) {
        case Recreated:
            ASSERT_TRUE(QDir(folder).removeRecursively());
            ASSERT_EQ(mkdir(native.constData(), 0700), 0);
            break;
        case ReplacedByACopy:
            ASSERT_EQ(mkdir(away.constData(), 0700), 0);
            ASSERT_TRUE(QFile::copy(InstanceLock::LockPath(), QFile::decodeName(away) + "/corvinel.lock"));
            ASSERT_TRUE(QDir(folder).removeRecursively());
            ASSERT_EQ(rename(away.constData(), native.constData()), 0);
            break;
        case RenamedAway:
            ASSERT_EQ(rename(native.constData(), away.constData()), 0);
            break;
        case AnotherRenamedBack:
            ASSERT_EQ(rename(native.constData(), away.constData()), 0);
            ASSERT_EQ(rename(earlier.constData(), native.constData()), 0);
            break;
        case BindMounted:
            ASSERT_TRUE(QDir().mkpath(mounted + "/corvinel"));
            break;
        }
        Waiting second;
        RunWaiting(second, [&]() -> char {
            if (c.change == BindMounted) {
                const QByteArray target = Native(mounted + "/corvinel");
                if (unshare(CLONE_NEWNS) != 0
                    || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                    || mount(native.constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0) {
                    return 'm';
                }
                setenv("XDG_CONFIG_HOME", Native(mounted).constData(), 1);
            }
            return (new InstanceLock)->Claim() ? '1' : '0';
        });
        EXPECT_EQ(second.answer, '0') << "the second start is refused";
        StopOther(SIGKILL);
        for (const QByteArray& path : { native, away, earlier }) {
            QDir(QFile::decodeName(path)).removeRecursively();
        }
    }
}

// What a copy or a restore made as root (or another user) may leave at the
// player's lock file's name in the player's own folder.
enum class AtTheName {
    RootsOpenFile,
    AnotherUsersFile,
    OwnOpenFile,
    LinkElsewhere,
    Fifo,
    EmptyFolder,
    FolderWithAFile,
};

// The player's own folder with something at the lock file's name, where
// nothing else can decide a start: the fallback runtime folder is not the
// player's, another user holds both of the folder's names, and no
// XDG_RUNTIME_DIR is given. As root the player is Player; otherwise the test's
// own user, for the cases that need no other user.
class OddLockFileTest : public InstanceLockTest {
protected:
    void SetUp() override
    {
        InstanceLockTest::SetUp();
        AsRoot = geteuid() == 0;
        ASSERT_EQ(chmod(Native(Home.path()).constData(), 0755), 0);
        Folder = platform::PreferencesFolder();
        ASSERT_EQ(mkdir(Native(Folder).constData(), 0700), 0);
        const uid_t player = AsRoot ? Player : geteuid();
        if (AsRoot) {
            ASSERT_EQ(chown(Native(Folder).constData(), Player, Player), 0);
        }
        LockName = Native(InstanceLock::PrivateLockPath(player));
        // Another user's where the test can act as one, else open to others:
        // either way not a private folder of the player's.
        const passwd* entry = getpwuid(player);
        const QByteArray fallback = Native(Temporary()) + "/runtime-"
            + (entry ? QByteArray(entry->pw_name) : QByteArray::number(player));
        ASSERT_EQ(mkdir(fallback.constData(), AsRoot ? 0700 : 0755), 0);
        if (AsRoot) {
            ASSERT_EQ(chown(fallback.constData(), Stranger, Stranger), 0);
        }
        ASSERT_NO_FATAL_FAILURE(TakeNames());
    }

    // Another user listens on both names; without root, names bound and
    // never listened on are passed over the same way.
    void TakeNames()
    {
        const bool asRoot = AsRoot;
        RunWaiting(NamesHolder, [asRoot]() -> char {
            if (asRoot && !BecomeUser(Stranger)) {
                return 'u';
            }
            for (const QByteArray& digest : InstanceLock::FolderDigests()) {
                const QByteArray name = "corvinel-" + digest;
                sockaddr_un address {};
                address.sun_family = AF_UNIX;
                std::memcpy(address.sun_path + 1, name.constData(), name.size());
                const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
                const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0
                    || (asRoot && listen(fd, SOMAXCONN) != 0)) {
                    return '0';
                }
            }
            return InstanceLock::FolderDigests().size() == 2 ? '1' : '2';
        });
        ASSERT_EQ(NamesHolder.answer, '1') << "both names held";
    }

    // The player's program; held until the process is killed.
    char Start() const
    {
        if (AsRoot && !BecomeUser(Player)) {
            return 'u';
        }
        unsetenv("XDG_RUNTIME_DIR");
        return (new InstanceLock)->Claim() ? '1' : '0';
    }

    // Puts what the case names at the lock file's name; false where only root could.
    bool Put(AtTheName what)
    {
        const char* name = LockName.constData();
        uid_t owner = AsRoot ? Player : geteuid();
        switch (what) {
        case AtTheName::RootsOpenFile:
        case AtTheName::AnotherUsersFile:
            if (!AsRoot) {
                return false;
            }
            owner = what == AtTheName::RootsOpenFile ? 0 : Stranger;
            [[fallthrough]];
        case AtTheName::OwnOpenFile: {
            const int fd = open(name, O_CREAT | O_EXCL | O_WRONLY, 0600);
            EXPECT_EQ(write(fd, "1\n", 2), 2);
            close(fd);
            chmod(name, what == AtTheName::AnotherUsersFile ? 0600 : 0644);
            break;
        }
        case AtTheName::LinkElsewhere:
            // A file of the player's elsewhere that would do as a lock file.
            close(open(Native(Elsewhere()).constData(), O_CREAT | O_EXCL | O_WRONLY, 0600));
            if (AsRoot) {
                EXPECT_EQ(chown(Native(Elsewhere()).constData(), owner, owner), 0);
            }
            EXPECT_EQ(symlink(Native(Elsewhere()).constData(), name), 0);
            owner = 0;
            break;
        case AtTheName::Fifo:
            EXPECT_EQ(mkfifo(name, 0600), 0);
            break;
        case AtTheName::EmptyFolder:
        case AtTheName::FolderWithAFile:
            EXPECT_EQ(mkdir(name, 0755), 0);
            if (what == AtTheName::FolderWithAFile) {
                EXPECT_TRUE(QFile(QFile::decodeName(LockName) + "/kept").open(QIODevice::WriteOnly));
            }
            owner = AsRoot ? 0 : owner;
            break;
        }
        if (AsRoot) {
            EXPECT_EQ(lchown(name, owner, owner), 0);
        }
        return true;
    }

    QString Elsewhere() const { return Bases.path() + "/elsewhere"; }

    // A start of the player's killed at that step of replacing what has the
    // lock file's name, as a start killed there by the player or the system.
    void StartKilledAt(platform::FileStep at) const
    {
        const pid_t start = fork();
        ASSERT_GE(start, 0);
        if (start == 0) {
            const QString name = QFileInfo(QFile::decodeName(LockName)).fileName();
            platform::SetFileFaultForTest([at, name](platform::FileStep step, const QString& path) {
                if (step == at && path.contains(name)) {
                    raise(SIGKILL);
                }
                return false;
            });
            Start();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(start, &status, 0), start);
        ASSERT_TRUE(WIFSIGNALED(status)) << "killed while replacing";
    }

    // The hidden names starts replacing the lock file's name use.
    QStringList Spares() const
    {
        const QString prefix = "." + QFileInfo(QFile::decodeName(LockName)).fileName() + ".";
        QStringList spares;
        for (const QString& name : platform::FolderEntryNames(Folder)) {
            if (name.startsWith(prefix)) {
                spares << name;
            }
        }
        return spares;
    }

    // Whether anyone opens the fifo: a writer waiting to open it is let
    // through by the first reader.
    void WatchFifo()
    {
        ASSERT_EQ(pipe(Opened), 0);
        Watcher = fork();
        ASSERT_GE(Watcher, 0);
        if (Watcher == 0) {
            close(Opened[0]);
            if (open(LockName.constData(), O_WRONLY) >= 0) {
                (void)!write(Opened[1], "o", 1);
            }
            _exit(0);
        }
        close(Opened[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // waiting in its open by then
    }
    bool FifoOpened()
    {
        pollfd said { Opened[0], POLLIN, 0 };
        const bool opened = poll(&said, 1, 200) == 1 && (said.revents & POLLIN);
        kill(Watcher, SIGKILL);
        waitpid(Watcher, nullptr, 0);
        close(Opened[0]);
        return opened;
    }

    // What now has the lock file's name is a plain file of the player's
    // closed to others.
    void ExpectAPrivateLockFile()
    {
        struct stat info;
        ASSERT_EQ(lstat(LockName.constData(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_uid, AsRoot ? Player : geteuid());
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }

    // The folder that sat at the name, with what it held, kept in the folder.
    bool FolderKept() const
    {
        for (const QString& name : platform::FolderEntryNames(Folder)) {
            if (QFileInfo(Folder + "/" + name + "/kept").isFile()) {
                return true;
            }
        }
        return false;
    }

    bool AsRoot = false;
    QString Folder;
    QByteArray LockName;
    Waiting NamesHolder;
    pid_t Watcher = 0;
    int Opened[2] = { -1, -1 };
};

// Where only the lock file can decide, one that is not the player's usable
// file is replaced, never followed: a second program is refused while the
// first runs, and what sat there was never written through or opened.
TEST_F(OddLockFileTest, ALockFileThatIsNotThePlayersIsReplacedNeverFollowed)
{
    struct Case {
        const char* what;
        AtTheName at;
    };
    const Case cases[] = {
        { "root's file, open to all", AtTheName::RootsOpenFile },
        { "another user's file", AtTheName::AnotherUsersFile },
        { "the player's file, open to others", AtTheName::OwnOpenFile },
        { "a link to a file of the player's elsewhere", AtTheName::LinkElsewhere },
        { "a fifo", AtTheName::Fifo },
        { "a folder with a file in it", AtTheName::FolderWithAFile },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!Put(c.at)) {
            continue; // needs root to act as another user
        }
        struct stat target { };
        if (c.at == AtTheName::LinkElsewhere) {
            ASSERT_EQ(stat(Native(Elsewhere()).constData(), &target), 0);
        }
        if (c.at == AtTheName::Fifo) {
            ASSERT_NO_FATAL_FAILURE(WatchFifo());
        }
        {
            Waiting first;
            RunWaiting(first, [this] { return Start(); });
            EXPECT_EQ(first.answer, '1');
            Waiting second;
            RunWaiting(second, [this] { return Start(); });
            EXPECT_EQ(second.answer, '0') << "the player's second program is refused";
        }
        ExpectAPrivateLockFile();
        if (c.at == AtTheName::LinkElsewhere) {
            struct stat after;
            ASSERT_EQ(stat(Native(Elsewhere()).constData(), &after), 0);
            EXPECT_EQ(after.st_size, 0);
            EXPECT_EQ(after.st_mode, target.st_mode);
            EXPECT_EQ(after.st_ctim.tv_nsec, target.st_ctim.tv_nsec) << "the link's target left as it was";
            EXPECT_EQ(after.st_ctim.tv_sec, target.st_ctim.tv_sec);
            QFile::remove(Elsewhere());
        }
        if (c.at == AtTheName::Fifo) {
            EXPECT_FALSE(FifoOpened()) << "the fifo never opened";
        }
        if (c.at == AtTheName::FolderWithAFile) {
            EXPECT_TRUE(FolderKept()) << "what the folder held is kept";
        }
        {
            Waiting next;
            RunWaiting(next, [this] { return Start(); });
            EXPECT_EQ(next.answer, '1') << "let go at the end";
        }
        for (const QString& name : platform::FolderEntryNames(Folder)) {
            const QString path = Folder + "/" + name;
            QDir(path).removeRecursively();
            QFile::remove(path);
        }
    }
}

// Starts that meet such a file at the same instant end with one program,
// and leave nothing of theirs beside the lock file.
TEST_F(OddLockFileTest, OfStartsMeetingSuchAFileAtOnceExactlyOneRuns)
{
    constexpr int Starts = 6;
    constexpr int Rounds = 12;
    const AtTheName kinds[] = { AtTheName::OwnOpenFile, AtTheName::LinkElsewhere, AtTheName::Fifo,
        AtTheName::RootsOpenFile, AtTheName::AnotherUsersFile };
    int round = 0;
    for (int n = 0; round < Rounds; ++n) {
        const AtTheName kind = kinds[n % std::size(kinds)];
        if (!Put(kind)) {
            continue;
        }
        SCOPED_TRACE(round);
        ++round;
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<std::unique_ptr<Waiting>> starts;
        std::vector<int> said;
        for (int i = 0; i < Starts; ++i) {
            int answer[2];
            ASSERT_EQ(pipe(answer), 0);
            auto start = std::make_unique<Waiting>();
            start->pid = fork();
            ASSERT_GE(start->pid, 0);
            if (start->pid == 0) {
                close(go[1]);
                char nothing;
                (void)!read(go[0], &nothing, 1); // all wait here until the pipe closes
                const char result = Start();
                (void)!write(answer[1], &result, 1);
                for (;;) {
                    pause();
                }
            }
            close(answer[1]);
            said.push_back(answer[0]);
            starts.push_back(std::move(start));
        }
        close(go[0]);
        close(go[1]);
        int running = 0;
        for (int fd : said) {
            char result = 0;
            ASSERT_EQ(read(fd, &result, 1), 1);
            close(fd);
            running += result == '1';
        }
        EXPECT_EQ(running, 1);
        starts.clear();
        ExpectAPrivateLockFile();
        EXPECT_EQ(platform::FolderEntryNames(Folder).size(), 2) << "the lock file and corvinel.lock only";
        for (const QString& name : platform::FolderEntryNames(Folder)) {
            QFile::remove(Folder + "/" + name);
        }
        QFile::remove(Elsewhere());
    }
}

// A start killed as it replaces what has the lock file's name leaves its
// fresh file, or what had the name, under its hidden name; the next start to
// run disposes of it as the killed one would have, never following or opening
// it.
TEST_F(OddLockFileTest, WhatAStartKilledWhileReplacingLeftIsDisposedOfByTheNext)
{
    using platform::FileStep;
    struct Case {
        const char* what;
        AtTheName at;
        FileStep killedAt;
        bool kept;
    };
    const Case cases[] = {
        { "its fresh file, killed before the exchange", AtTheName::OwnOpenFile, FileStep::Exchange, false },
        { "a link to a file of the player's elsewhere", AtTheName::LinkElsewhere, FileStep::Remove, false },
        { "a fifo", AtTheName::Fifo, FileStep::Remove, false },
        { "an empty folder", AtTheName::EmptyFolder, FileStep::Remove, false },
        { "a folder with a file in it", AtTheName::FolderWithAFile, FileStep::Remove, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Put(c.at));
        struct stat target { };
        if (c.at == AtTheName::LinkElsewhere) {
            ASSERT_EQ(stat(Native(Elsewhere()).constData(), &target), 0);
        }
        if (c.at == AtTheName::Fifo) {
            ASSERT_NO_FATAL_FAILURE(WatchFifo());
        }
        ASSERT_NO_FATAL_FAILURE(StartKilledAt(c.killedAt));
        ASSERT_EQ(Spares().size(), 1) << "left behind";
        {
            Waiting next;
            RunWaiting(next, [this] { return Start(); });
            EXPECT_EQ(next.answer, '1');
        }
        ExpectAPrivateLockFile();
        EXPECT_EQ(Spares().size(), c.kept ? 1 : 0);
        if (c.at == AtTheName::LinkElsewhere) {
            struct stat after;
            ASSERT_EQ(stat(Native(Elsewhere()).constData(), &after), 0);
            EXPECT_EQ(after.st_size, 0);
            EXPECT_EQ(after.st_ctim.tv_nsec, target.st_ctim.tv_nsec) << "the link's target left as it was";
            EXPECT_EQ(after.st_ctim.tv_sec, target.st_ctim.tv_sec);
            QFile::remove(Elsewhere());
        }
        if (c.at == AtTheName::Fifo) {
            EXPECT_FALSE(FifoOpened()) << "the fifo never opened";
        }
        if (c.kept) {
            EXPECT_TRUE(FolderKept()) << "what the folder held is kept";
        }
        for (const QString& name : platform::FolderEntryNames(Folder)) {
            const QString path = Folder + "/" + name;
            QDir(path).removeRecursively();
            QFile::remove(path);
        }
    }
}

// A spare that a start still running may use stays: one under a live
// process's number, and a lock file somebody holds, as a start in another
// pid namespace (whose number means nothing here) holds its fresh file. Once
// neither runs, the next start removes both.
TEST_F(OddLockFileTest, ASpareThatAStartStillRunningMayUseIsLeftAlone)
{
    const QByteArray prefix
        = Native(Folder) + "/." + QFileInfo(QFile::decodeName(LockName)).fileName().toLocal8Bit() + ".";
    auto live = std::make_unique<Waiting>();
    RunWaiting(*live, [] { return '1'; });
    const QByteArray livesLink = prefix + QByteArray::number(live->pid) + "-1";
    ASSERT_EQ(symlink(Native(Elsewhere()).constData(), livesLink.constData()), 0);
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) {
        _exit(0);
    }
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const QByteArray heldFile = prefix + QByteArray::number(ended) + "-1";
    const int fd = open(heldFile.constData(), O_CREAT | O_EXCL | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    if (AsRoot) {
        ASSERT_EQ(fchown(fd, Player, Player), 0);
    }
    auto holder = std::make_unique<Waiting>();
    RunWaiting(*holder, [fd] { return flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0'; });
    close(fd);
    ASSERT_EQ(holder->answer, '1');
    {
        Waiting next;
        RunWaiting(next, [this] { return Start(); });
        EXPECT_EQ(next.answer, '1');
    }
    EXPECT_EQ(Spares().size(), 2) << "both left to their starts";
    live.reset();
    holder.reset();
    {
        Waiting next;
        RunWaiting(next, [this] { return Start(); });
        EXPECT_EQ(next.answer, '1');
    }
    EXPECT_TRUE(Spares().isEmpty()) << "removed once no start may use them";
}

// Callers of the running program's name, however many and however fast,
// never keep it from its events, and a second start is still refused.
TEST_F(InstanceLockTest, AFloodOfCallersNeverStarvesTheProgram)
{
    InstanceLock running;
    ASSERT_TRUE(running.Claim());
    // The name as anyone on the machine finds it: the listening socket of
    // this process's that /proc/net/unix lists.
    QStringList sockets;
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        sockets << fd.symLinkTarget().section('/', -1);
    }
    QByteArray name;
    QFile table("/proc/net/unix");
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 8 && fields[7].startsWith("@corvinel-")
            && sockets.contains(QString("socket:[%1]").arg(QString::fromLatin1(fields[6])))) {
            name = fields[7].mid(1);
        }
    }
    ASSERT_FALSE(name.isEmpty()) << "the program listens on a name";
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.constData(), name.size());
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    // Another user's processes calling without pause, for longer than the
    // deadline below.
    constexpr int Callers = 4;
    std::vector<pid_t> callers;
    for (int i = 0; i < Callers; ++i) {
        const pid_t caller = fork();
        ASSERT_GE(caller, 0);
        if (caller == 0) {
            if (!BecomeUser(Stranger)) {
                _exit(1);
            }
            for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                 std::chrono::steady_clock::now() < until;) {
                const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
                ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
                close(fd);
            }
            _exit(0);
        }
        callers.push_back(caller);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    QElapsedTimer clock;
    clock.start();
    bool fired = false;
    QTimer::singleShot(10, [&fired] { fired = true; });
    while (!fired && clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    EXPECT_TRUE(fired);
    EXPECT_LT(clock.elapsed(), 5000) << "the timer fired in time";
    Waiting second;
    RunWaiting(second, [] { return InstanceLock().Claim() ? '1' : '0'; });
    EXPECT_EQ(second.answer, '0') << "a second start is refused";
    for (pid_t caller : callers) {
        kill(caller, SIGKILL);
        waitpid(caller, nullptr, 0);
    }
}

// The program never hands its lock to a program it starts: once it has
// become another program, its lock is free.
TEST_F(InstanceLockTest, AProgramItStartsHoldsNoneOfItsLocks)
{
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        close(started[0]);
        InstanceLock lock;
        // Told from the new program once it runs: by then the kernel has
        // let go of every descriptor closed on exec.
        if (lock.Claim() && dup2(started[1], 5) == 5) {
            execl(
                "/bin/sh", "sh", "-c", "printf 1 >&5; exec 5>&-; exec sleep 60", static_cast<char*>(nullptr));
        }
        _exit(1);
    }
    close(started[1]);
    char said = 0;
    ASSERT_EQ(read(started[0], &said, 1), 1) << "the program claimed its lock and started another";
    close(started[0]);
    {
        InstanceLock next;
        EXPECT_TRUE(next.Claim()) << "free once the program that held it runs another";
    }
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
}

} // namespace
