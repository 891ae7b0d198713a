#include "E2eTest.h"
#include "FreeCellWin.h"
#include "support/FolderSnapshot.h"
#include "support/LockTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Stranger = 54321; // another user of the same machine
constexpr uid_t Player = 65534; // an ordinary user, as most players are
constexpr int NoticeTimeoutMs = 15000;

// An X authority file's entry for every address of the display numbered.
QByteArray AuthorityEntry(int display, const QByteArray& cookie)
{
    const auto field = [](const QByteArray& bytes) {
        return QByteArray(1, char(bytes.size() >> 8)) + char(bytes.size() & 0xff) + bytes;
    };
    return QByteArray("\xff\xff", 2) + field({}) + field(QByteArray::number(display))
        + field("MIT-MAGIC-COOKIE-1") + field(cookie);
}

// What the process has open: files by their names, sockets as socket:[inode].
QStringList OpenedBy(qint64 pid)
{
    QStringList opened;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        opened << QFile::symLinkTarget(fds + "/" + fd);
    }
    return opened;
}

// Whether any socket of the process listens on the network.
bool ListensOnTheNetwork(qint64 pid)
{
    const QStringList opened = OpenedBy(pid);
    for (const char* table : { "/proc/net/tcp", "/proc/net/tcp6" }) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& line : file.readAll().split('\n')) {
            // sl local remote st ... inode: a socket that listens is in state 0A.
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 9 && fields.at(3) == "0A"
                && opened.contains("socket:[" + fields.at(9) + "]")) {
                return true;
            }
        }
    }
    return false;
}

// Session buses started for root through the display, and the programs
// that start them: what the bus library's autolaunch leaves running.
QList<qint64> AutolaunchedBuses()
{
    QList<qint64> buses;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile command("/proc/" + pid + "/cmdline");
        struct stat info;
        if (pid.toLongLong() <= 0 || stat(QFile::encodeName("/proc/" + pid).constData(), &info) != 0
            || info.st_uid != 0 || !command.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QList<QByteArray> arguments = command.readAll().split('\0');
        const QByteArray name = QFileInfo(QFile::decodeName(arguments.value(0))).fileName().toUtf8();
        if (name == "dbus-launch" || (name == "dbus-daemon" && arguments.contains("--fork"))) {
            buses << pid.toLongLong();
        }
    }
    return buses;
}

// A group of the machine's with the user among its members, as a class's or
// a team's, for as long as it lives.
class MachineGroup {
public:
    explicit MachineGroup(uid_t member)
        : ItsName(QStringLiteral("corvinel-e2e-%1").arg(getpid()))
    {
        const passwd* user = getpwuid(member);
        if (user && QProcess::execute("groupadd", { "--users", user->pw_name, ItsName }) == 0) {
            const group* made = getgrnam(ItsName.toUtf8().constData());
            ItsId = made ? std::optional<gid_t>(made->gr_gid) : std::nullopt;
        }
    }
    ~MachineGroup() { QProcess::execute("groupdel", { ItsName }); }
    MachineGroup(const MachineGroup&) = delete;
    MachineGroup& operator=(const MachineGroup&) = delete;

    std::optional<gid_t> Id() const { return ItsId; }

private:
    QString ItsName;
    std::optional<gid_t> ItsId;
};

// OK in the box, as the player presses it: the box has the keyboard and
// Return is its default button.
void Acknowledge(XSession& x, const XSession::Window& notice)
{
    x.Focus(notice.id);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    x.Key("Return");
}

class SettingsFolder : public E2eTest {
protected:
    void TearDown() override
    {
        TearDownHolder();
        E2eTest::TearDown();
    }
    void TearDownHolder()
    {
        if (heardFd >= 0) {
            close(heardFd);
            heardFd = -1;
        }
        if (holder > 0) {
            kill(holder, SIGKILL);
            waitpid(holder, nullptr, 0);
            holder = 0;
        }
    }

    // Another user holds the lock on a folder that all may read, as anyone
    // on the machine can: a process of its own, or a shell script that took
    // it with flock(1) on a descriptor of its own and goes on holding it after
    // flock has ended (`exec 3<folder; flock -n 3; exec sleep 600`).
    // Or by a process of its own that then fills the kernel's table of locks
    // with locks of its own, listed before the folder's.
    enum class Held { ByItself, ByShell, BehindALongTable };
    void LockAsStranger(const QString& folder, Held held = Held::ByItself)
    {
        const bool byShell = held == Held::ByShell;
        if (held == Held::BehindALongTable) {
            ranges = std::make_unique<QTemporaryDir>();
            ASSERT_TRUE(ranges->isValid());
            ASSERT_EQ(chown(QFile::encodeName(ranges->path()).constData(), Stranger, Stranger), 0);
        }
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t parent = getpid();
        holder = fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            // Opened first: the folders above the scenario's need not be
            // open to all here, as a home's are.
            const int fd = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
            if (byShell) {
                if (fd >= 0 && dup2(fd, 3) == 3 && dup2(ready[1], 4) == 4) {
                    // Only descriptor 4 may hold the pipe, or its end never comes.
                    close(ready[0]);
                    if (ready[1] != 4) {
                        close(ready[1]);
                    }
                    execlp("setpriv", "setpriv", "--reuid=54321", "--regid=54321", "--clear-groups", "bash",
                        "-c", "flock -n 3 & p=$!; wait $p && printf %s $p >&4; exec 4>&-; exec sleep 600",
                        static_cast<char*>(nullptr));
                }
                _exit(1);
            }
            const bool user = setgroups(0, nullptr) == 0 && setresgid(Stranger, Stranger, Stranger) == 0
                && setresuid(Stranger, Stranger, Stranger) == 0;
            // Set after the change of user, which clears it: the holder ends
            // with the driver, however the driver ends.
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) {
                _exit(1);
            }
            const bool locked = user && fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0
                && (held != Held::BehindALongTable || FillLockTable(QFile::encodeName(ranges->path())));
            const char answer = locked ? '1' : '0';
            (void)!write(ready[1], &answer, 1);
            for (;;) {
                pause();
            }
        }
        close(ready[1]);
        QByteArray answer;
        char byte = 0;
        // The shell's answer ends where it lets go of the pipe; the process's
        // is one byte, and it keeps the pipe.
        while ((byShell || answer.isEmpty()) && read(ready[0], &byte, 1) == 1) {
            answer += byte;
        }
        close(ready[0]);
        // The shell tells the number its flock had.
        if (byShell) {
            taker = answer.toInt();
            ASSERT_GT(taker, 0) << "the other user's shell holds the folder's lock";
        } else {
            ASSERT_EQ(answer, "1") << "the other user holds the folder's lock";
        }
    }

    // Root's program started on a folder it visits, on the display of the
    // session given, and told so.
    void StartRootsGuest(XSession& x = X())
    {
        ASSERT_TRUE(program->RunAs(0));
        ASSERT_TRUE(program->Start()) << "root's program started";
        const auto notice = program->WaitForNotice(NoticeTimeoutMs);
        ASSERT_TRUE(notice) << "root is told it is a guest";
        Acknowledge(x, *notice);
    }
    void DealTwice()
    {
        ASSERT_TRUE(Shows(*EngineGame::Make(0, 1), "roots-first-deal"));
        ChooseGameCommand(NextNumber);
        ASSERT_TRUE(Shows(*EngineGame::Make(0, 2), "roots-next-deal"));
    }

    // The player listens on a socket of his until the scenario ends: a path,
    // or, where it starts with a zero byte, a name of the abstract namespace,
    // which anyone may take. Each caller is heard until it hangs up or has
    // been quiet for a moment, as one that waits for an answer is, and let
    // go; what the callers said is Heard().
    void ListenAsPlayer(const QByteArray& address)
    {
        int ready[2], heard[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe2(heard, O_NONBLOCK), 0);
        const pid_t parent = getpid();
        holder = fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            sockaddr_un named {};
            named.sun_family = AF_UNIX;
            const size_t length = std::min<size_t>(address.size(), sizeof named.sun_path - 1);
            memcpy(named.sun_path, address.constData(), length);
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            const bool listening = setgroups(0, nullptr) == 0 && setresgid(Player, Player, Player) == 0
                && setresuid(Player, Player, Player) == 0 && prctl(PR_SET_PDEATHSIG, SIGKILL) == 0
                && getppid() == parent && fd >= 0
                && bind(fd, reinterpret_cast<const sockaddr*>(&named),
                       static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length))
                    == 0
                && listen(fd, 16) == 0;
            const char answer = listening ? '1' : '0';
            (void)!write(ready[1], &answer, 1);
            for (;;) {
                const int caller = accept(fd, nullptr, nullptr);
                pollfd said { caller, POLLIN, 0 };
                char bytes[4096];
                ssize_t got = 0;
                while (
                    caller >= 0 && poll(&said, 1, 500) > 0 && (got = read(caller, bytes, sizeof bytes)) > 0) {
                    (void)!write(heard[1], bytes, static_cast<size_t>(got));
                }
                close(caller);
            }
        }
        close(ready[1]);
        close(heard[1]);
        heardFd = heard[0];
        char answer = 0;
        ASSERT_EQ(read(ready[0], &answer, 1), 1);
        close(ready[0]);
        ASSERT_EQ(answer, '1') << "the player listens";
    }
    QByteArray Heard() const
    {
        QByteArray all;
        char bytes[4096];
        for (ssize_t got; heardFd >= 0 && (got = read(heardFd, bytes, sizeof bytes)) > 0;) {
            all.append(bytes, got);
        }
        return all;
    }

    // The scenario's program, on a settings folder that all may read.
    void MakeOpenFolder()
    {
        program = std::make_unique<InstalledProgram>(X(), ScenarioName());
        const QString folder = program->PreferencesFolder();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }

    // The player's program deals beside another user's lock; a second one
    // of the player's is refused; the first plays on and saves its records.
    void PlaysBesideTheLockAndRefusesASecond(bool secondWithRuntime)
    {
        ASSERT_TRUE(program->Start()) << "the player's program started";
        auto freeCell = EngineGame::Make(0, 1);
        ASSERT_TRUE(Shows(*freeCell, "dealt-beside-another-users-lock"));
        ExpectSecondProgramRefused(secondWithRuntime);
        EXPECT_TRUE(program->IsRunning());
        ASSERT_TRUE(PlayMove(*freeCell, FreeCellWin(1).front(), "played-after-the-refusal"));
        ASSERT_TRUE(program->Quit());
        EXPECT_EQ(program->Records(0)->GetRecordValue(1), -1) << "the records were saved";
    }

    // A second program on the same folder, with or without a runtime folder
    // in its environment, as the suite's user or as the player from a shell
    // with the folder spelled as given: it tells why it does not start and
    // leaves with status 1.
    void ExpectSecondProgramRefused(
        bool withRuntime, std::optional<uid_t> as = std::nullopt, const QString& configHome = QString())
    {
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME",
            configHome.isEmpty() ? QFileInfo(program->PreferencesFolder()).path() : configHome);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", X().Name());
        if (!withRuntime) {
            environment.remove("XDG_RUNTIME_DIR");
        }
        QString command = InstalledProgram::ProgramPath();
        QStringList arguments;
        if (as) {
            environment.insert("HOME", QFileInfo(environment.value("XDG_CONFIG_HOME")).path());
            const QString id = QString::number(*as);
            arguments = QStringList { "--reuid=" + id, "--regid=" + id, "--clear-groups", command };
            command = "setpriv";
        }
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(command, arguments);
        ASSERT_TRUE(second.waitForStarted());
        const auto notice = program->WaitForNotice(NoticeTimeoutMs);
        ASSERT_TRUE(notice) << "the second program told why it does not start";
        program->Shot(withRuntime ? "second-program-refused" : "second-program-without-runtime-refused",
            program->Settle([this] { return program->GrabScreen(); }, 500));
        Acknowledge(X(), *notice);
        ASSERT_TRUE(second.waitForFinished(5000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 1);
    }

    // Every entry of the folder is the player's and closed to others.
    static void ExpectOnlyThePlayersFiles(const QString& folder)
    {
        for (const QString& name :
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            SCOPED_TRACE(name.toStdString());
            struct stat info;
            ASSERT_EQ(lstat(QFile::encodeName(folder + "/" + name).constData(), &info), 0);
            EXPECT_EQ(info.st_uid, Player) << "the player's";
            EXPECT_EQ(info.st_mode & 077, 0u) << "closed to others";
        }
    }

    // The player's program, as the player, on a settings folder that all may
    // read, made by the player.
    void MakePlayersOpenFolder()
    {
        program = std::make_unique<InstalledProgram>(X(), ScenarioName());
        ASSERT_TRUE(program->RunAs(Player));
        const QByteArray folder = QFile::encodeName(program->PreferencesFolder());
        ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
        ASSERT_EQ(chown(folder.constData(), Player, Player), 0);
    }

    pid_t holder = 0;
    int heardFd = -1;
    pid_t taker = 0;
    std::unique_ptr<QTemporaryDir> ranges; // the other user's files for its long table
};

// Another user holds the lock on the player's settings folder, open to all
// to read: the player's program deals all the same, and the player's second
// program is still refused with its message and status 1.
TEST_F(SettingsFolder, AnotherUsersLockDoesNotKeepThePlayerOutButASecondProgramIsRefused)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    ASSERT_NO_FATAL_FAILURE(MakeOpenFolder());
    LockAsStranger(program->PreferencesFolder());
    PlaysBesideTheLockAndRefusesASecond(true);
}

// The same with the lock taken by another user's shell through flock(1),
// which has ended while the shell keeps the descriptor: the player deals,
// and a second program of the player's started from a shell that names no
// runtime folder is refused all the same.
TEST_F(SettingsFolder, AnotherUsersShellLockDoesNotKeepThePlayerOutWhateverTheEnvironment)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    ASSERT_NO_FATAL_FAILURE(MakeOpenFolder());
    LockAsStranger(program->PreferencesFolder(), Held::ByShell);
    PlaysBesideTheLockAndRefusesASecond(false);
}

// The kernel's table of locks names the process that took a lock, and once
// another user's flock(1) has ended, its number goes to whatever process is
// made next: here the player's own program. It deals all the same.
TEST_F(SettingsFolder, AnotherUsersEndedLockWhoseNumberThePlayersProgramGetsDoesNotKeepItOut)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as two users and to choose the next process number";
    }
    ASSERT_NO_FATAL_FAILURE(MakePlayersOpenFolder());
    bool numbered = false;
    for (int attempt = 0; attempt < 5 && !numbered; ++attempt) {
        TearDownHolder();
        ASSERT_NO_FATAL_FAILURE(LockAsStranger(program->PreferencesFolder(), Held::ByShell));
        QFile last("/proc/sys/kernel/ns_last_pid");
        ASSERT_TRUE(last.open(QIODevice::WriteOnly));
        last.write(QByteArray::number(taker - 1));
        last.close();
        const bool started = program->Start();
        numbered = program->ProcessId() == taker;
        if (numbered) {
            ASSERT_TRUE(started) << "the player's program started";
        } else if (program->IsRunning()) {
            program->Kill(); // another process took the number first
        }
    }
    ASSERT_TRUE(numbered) << "the player's program got the flock's number";
    auto freeCell = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*freeCell, "dealt-with-the-ended-flocks-number"));
    ASSERT_TRUE(program->Quit());
}

// Another user fills the kernel's table of locks far beyond what a reader
// of it would take in, with the lock on the player's folder listed last:
// the player's program deals all the same.
TEST_F(SettingsFolder, AnotherUsersLongTableOfLocksDoesNotKeepThePlayerOut)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as two users";
    }
    ASSERT_NO_FATAL_FAILURE(MakePlayersOpenFolder());
    ASSERT_NO_FATAL_FAILURE(LockAsStranger(program->PreferencesFolder(), Held::BehindALongTable));
    ASSERT_TRUE(program->Start()) << "the player's program started";
    auto freeCell = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*freeCell, "dealt-behind-a-long-table"));
    ASSERT_TRUE(program->Quit());
}

// Root's program run on the player's folder (sudo keeping HOME) is a guest
// there: it says so once, naming the folder and its owner, plays the
// player's last deal from the player's settings, deals twice more and quits,
// and nothing under the player's config folder differs afterwards; the
// player's next start deals the player's own last deal again.
TEST_F(SettingsFolder, RootsProgramIsAGuestOnThePlayersFolderAndChangesNothingThere)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    program = std::make_unique<InstalledProgram>(X(), ScenarioName());
    ASSERT_TRUE(program->RunAs(Player));
    ASSERT_TRUE(program->Start()) << "the player's program started";
    auto first = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*first, "the-players-deal"));
    ASSERT_TRUE(program->Quit());
    const QString config = QFileInfo(program->PreferencesFolder()).path();
    const std::string before = FolderSnapshot(config);
    ASSERT_FALSE(before.empty());

    ASSERT_TRUE(program->RunAs(0));
    ASSERT_TRUE(program->Start()) << "root's program started";
    const auto notice = program->WaitForNotice(NoticeTimeoutMs);
    ASSERT_TRUE(notice) << "root is told it is a guest";
    program->Shot("told-it-is-a-guest", program->Settle([this] { return program->GrabScreen(); }, 500));
    Acknowledge(X(), *notice);
    ASSERT_TRUE(Shows(*first, "roots-deal-the-players-last"));
    ChooseGameCommand(NextNumber);
    auto second = EngineGame::Make(0, 2);
    ASSERT_TRUE(Shows(*second, "roots-next-deal"));
    ChooseGameCommand(NextNumber);
    auto third = EngineGame::Make(0, 3);
    ASSERT_TRUE(Shows(*third, "roots-third-deal"));
    EXPECT_FALSE(program->FindNotice()) << "told once";
    ASSERT_TRUE(program->Quit());
    EXPECT_EQ(FolderSnapshot(config), before) << "nothing under the player's config folder changed";

    ASSERT_TRUE(program->RunAs(Player));
    ASSERT_TRUE(program->Start()) << "the player's program started again";
    ASSERT_TRUE(Shows(*first, "the-players-next-start"));
    EXPECT_FALSE(program->WaitForNotice(3000)) << "no notice";
    ASSERT_TRUE(program->Quit());
    EXPECT_EQ(program->Records(0)->GetTotalCount(), 1) << "only the player's own start counted";
}

// Root's program run with an environment it inherited, whose runtime folder
// is missing in the player's home, or is the player's link to a folder of
// root's, or is not named at all while the configuration folder is open to
// everyone: the libraries make their folders in root's own, and nothing
// appears in the home, its configuration folder or root's folder behind the
// link.
TEST_F(SettingsFolder, RootsProgramMakesNothingThroughTheFoldersOfAnInheritedEnvironment)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    const struct {
        const char* name;
        bool linked;
        bool named; // the environment names a runtime folder
        bool playersHome; // else root's own, with a configuration folder open to all
    } cases[] = {
        { "missing", false, true, true },
        { "linked", true, true, true },
        { "none", false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program = std::make_unique<InstalledProgram>(X(), ScenarioName() + "-" + c.name);
        ASSERT_TRUE(program->RunAs(c.playersHome ? Player : 0));
        const QString config = QFileInfo(program->PreferencesFolder()).path();
        const QString home = QFileInfo(config).path();
        if (!c.playersHome) {
            ASSERT_EQ(chmod(QFile::encodeName(config).constData(), 0777), 0);
        }
        QTemporaryDir roots;
        ASSERT_TRUE(roots.isValid());
        const QByteArray runtime = QFile::encodeName(home + "/run");
        if (c.linked) {
            ASSERT_EQ(symlink(QFile::encodeName(roots.path()).constData(), runtime.constData()), 0);
            ASSERT_EQ(lchown(runtime.constData(), Player, Player), 0);
        }
        program->SetVariable("XDG_RUNTIME_DIR", c.named ? QFile::decodeName(runtime) : QString());
        for (const char* variable : { "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME" }) {
            program->SetVariable(variable, QString()); // as most shells leave them: under HOME
        }
        const std::string configBefore = FolderSnapshot(config);
        const std::string homeBefore = c.playersHome ? FolderSnapshot(home) : std::string();
        const std::string rootsBefore = FolderSnapshot(roots.path());

        ASSERT_NO_FATAL_FAILURE(StartRootsGuest());
        ASSERT_NO_FATAL_FAILURE(DealTwice());
        ASSERT_TRUE(program->Quit());
        EXPECT_EQ(FolderSnapshot(config), configBefore) << "nothing made in the configuration folder";
        if (c.playersHome) {
            EXPECT_EQ(FolderSnapshot(home), homeBefore) << "nothing made in the player's home";
        }
        EXPECT_EQ(FolderSnapshot(roots.path()), rootsBefore) << "nothing made behind the player's link";
    }
}

// Root's program run with the player's home, whose configuration names a
// sound server he listens on and a file of root's as its cookie, and a folder
// of his fonts with a cache folder among root's: root's program plays as a
// guest and quits, root's file is unchanged and nothing is made among root's
// folders.
TEST_F(SettingsFolder, RootsProgramFollowsNoConfigurationOfThePlayers)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    program = std::make_unique<InstalledProgram>(X(), ScenarioName());
    ASSERT_TRUE(program->RunAs(Player));
    const QString config = QFileInfo(program->PreferencesFolder()).path();
    const QString home = QFileInfo(config).path();
    QTemporaryDir roots;
    ASSERT_TRUE(roots.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(roots.path()).constData(), 0755), 0);
    const QString secret = roots.path() + "/secret";
    const auto put = [](const QString& path, const QByteArray& text, uid_t owner) {
        QFile file(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
        file.close();
        ASSERT_EQ(chown(QFile::encodeName(path).constData(), owner, owner), 0);
        ASSERT_EQ(chown(QFile::encodeName(QFileInfo(path).path()).constData(), owner, owner), 0);
    };
    put(secret, "root's own\n", 0);
    ASSERT_EQ(chmod(QFile::encodeName(secret).constData(), 0600), 0);
    const QString server = home + "/sound";
    ListenAsPlayer(QFile::encodeName(server));
    const QByteArray sound = "default-server = unix:" + QFile::encodeName(server)
        + "\ncookie-file = " + QFile::encodeName(secret) + "\nautospawn = no\n";
    // The sound library reads it under the home, whatever the configuration folder.
    ASSERT_TRUE(QDir(home).mkdir(".config"));
    ASSERT_EQ(chown(QFile::encodeName(home + "/.config").constData(), Player, Player), 0);
    put(home + "/.config/pulse/client.conf", sound, Player);
    // A font the setup installs, by a link of the player's.
    const QString font = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    ASSERT_TRUE(QFileInfo(font).isFile()) << "a font for the player's folder";
    ASSERT_TRUE(QDir(home).mkdir("fonts"));
    ASSERT_EQ(chown(QFile::encodeName(home + "/fonts").constData(), Player, Player), 0);
    ASSERT_TRUE(QFile::link(font, home + "/fonts/player.ttc"));
    ASSERT_EQ(lchown(QFile::encodeName(home + "/fonts/player.ttc").constData(), Player, Player), 0);
    const QByteArray fonts = "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + QFile::encodeName(home)
        + "/fonts</dir><cachedir>" + QFile::encodeName(roots.path()) + "/fonts</cachedir></fontconfig>\n";
    put(config + "/fontconfig/fonts.conf", fonts, Player);
    const std::string rootsBefore = FolderSnapshot(roots.path());

    ASSERT_NO_FATAL_FAILURE(StartRootsGuest());
    EXPECT_EQ(FolderSnapshot(roots.path()), rootsBefore) << "root's file unchanged as the program started";
    // Root's folder is looked at however the game went: a program that
    // waits on the player's sound server plays nothing.
    DealTwice();
    EXPECT_FALSE(program->FindNotice()) << "told once";
    const bool quit = program->Quit();
    EXPECT_EQ(FolderSnapshot(roots.path()), rootsBefore) << "root's file unchanged, nothing made beside it";
    EXPECT_TRUE(quit);
}

// Root's program asked, from the player's environment, for a platform that
// listens on the network or one that takes over the console draws on the
// display all the same, and opens no device for it.
TEST_F(SettingsFolder, RootsProgramDrawsOnlyOnTheDisplay)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    for (const char* platform : { "vnc", "linuxfb" }) {
        SCOPED_TRACE(platform);
        program = std::make_unique<InstalledProgram>(X(), ScenarioName() + "-" + platform);
        ASSERT_TRUE(program->RunAs(Player));
        program->SetVariable("QT_QPA_PLATFORM", platform);
        ASSERT_NO_FATAL_FAILURE(StartRootsGuest());
        EXPECT_FALSE(ListensOnTheNetwork(program->ProcessId())) << "nothing listens";
        for (const QString& file : OpenedBy(program->ProcessId())) {
            EXPECT_FALSE(file.startsWith("/dev/tty") || file.startsWith("/dev/fb")) << file.toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(DealTwice());
        ASSERT_TRUE(program->Quit());
    }
}

// With no session bus named and none of root's own, root's program connects
// to none: not to the one the player publishes on his display, and, where
// none is published, it starts none, leaves none running and writes nothing
// in root's home for it. Each case on a display of its own, which ends with
// whatever bus was published on it.
TEST_F(SettingsFolder, RootsProgramUsesNoSessionBusFoundThroughTheDisplay)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    ASSERT_TRUE(QFileInfo("/usr/bin/dbus-launch").isExecutable()) << "the setup installs dbus-x11";
    const passwd* root = getpwuid(0);
    ASSERT_TRUE(root && root->pw_dir);
    const QString rootsBuses = QFile::decodeName(root->pw_dir) + "/.dbus";
    QFile machine("/etc/machine-id");
    ASSERT_TRUE(machine.open(QIODevice::ReadOnly));
    const QString machineId = QString::fromLatin1(machine.readAll().trimmed());

    for (const bool published : { true, false }) {
        SCOPED_TRACE(published ? "the player's bus published on the display" : "none published");
        XSession* const own = OwnDisplay({ 1400, 1000 }, ManagedDisplay::Manager::None);
        ASSERT_TRUE(own);
        program
            = std::make_unique<InstalledProgram>(*own, ScenarioName() + (published ? "-published" : "-none"));
        ASSERT_TRUE(program->RunAs(Player));
        const QString home = QFileInfo(QFileInfo(program->PreferencesFolder()).path()).path();
        if (published) {
            // A bus of his: a socket that hears whoever calls.
            const QString bus = home + "/bus";
            ASSERT_NO_FATAL_FAILURE(ListenAsPlayer(QFile::encodeName(bus)));
            // Published for root, as any client of the display may.
            own->OwnSelection(("_DBUS_SESSION_BUS_SELECTION_root_" + machineId).toStdString(),
                "_DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus.toStdString(), "_DBUS_SESSION_BUS_PID", 1);
        }
        const bool hadBuses = QFileInfo::exists(rootsBuses);
        const QList<qint64> before = AutolaunchedBuses();
        program->SetVariable("DBUS_SESSION_BUS_ADDRESS", QString());
        ASSERT_NO_FATAL_FAILURE(StartRootsGuest(*own));
        ASSERT_NO_FATAL_FAILURE(DealTwice());
        EXPECT_EQ(Heard().toStdString(), "") << "root's program called the bus the player published";
        ASSERT_TRUE(program->Quit());
        QList<qint64> started = AutolaunchedBuses();
        started.removeIf([&](qint64 pid) { return before.contains(pid); });
        EXPECT_TRUE(started.isEmpty()) << "no bus started, the first of them " << started.value(0);
        EXPECT_EQ(QFileInfo::exists(rootsBuses), hadBuses) << "nothing made in root's home";
        program.reset();
        ownX.reset();
        ownDisplay.reset();
    }
}

// Root's program with the player's home, where he names a file of root's as
// the display's authority or links his own to it, and a display that he
// serves himself: his server hears a start, never root's cookie.
TEST_F(SettingsFolder, RootsProgramSendsRootsCookieToNoDisplayOfThePlayers)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    QTemporaryDir roots;
    ASSERT_TRUE(roots.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(roots.path()).constData(), 0755), 0);
    // A display number no server has here.
    int display = 600 + getpid() % 300;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))) {
        ++display;
    }
    const QByteArray cookie = QUuid::createUuid().toRfc4122();
    const QString secret = roots.path() + "/xauthority";
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(AuthorityEntry(display, cookie)), AuthorityEntry(display, cookie).size());
    file.close();
    ASSERT_EQ(chmod(QFile::encodeName(secret).constData(), 0600), 0);
    ListenAsPlayer('\0' + QByteArray("/tmp/.X11-unix/X") + QByteArray::number(display));

    for (const bool linked : { false, true }) {
        SCOPED_TRACE(linked ? "linked from his home" : "named");
        program = std::make_unique<InstalledProgram>(X(), ScenarioName() + (linked ? "-linked" : "-named"));
        ASSERT_TRUE(program->RunAs(Player));
        const QString home = QFileInfo(QFileInfo(program->PreferencesFolder()).path()).path();
        if (linked) {
            const QByteArray link = QFile::encodeName(home + "/.Xauthority");
            ASSERT_EQ(symlink(QFile::encodeName(secret).constData(), link.constData()), 0);
            ASSERT_EQ(lchown(link.constData(), Player, Player), 0);
        }
        program->SetVariable("XAUTHORITY", linked ? QString() : secret);
        program->SetVariable("DISPLAY", QStringLiteral(":%1").arg(display));
        ASSERT_TRUE(program->RunAs(0));
        EXPECT_FALSE(program->Start()) << "no window on the player's server";
        EXPECT_TRUE(program->WaitForEnd(NoticeTimeoutMs) || !program->IsRunning()) << "the program ended";
        const QByteArray heard = Heard();
        EXPECT_TRUE(heard.startsWith('l') || heard.startsWith('B')) << "his server heard the program";
        EXPECT_FALSE(heard.contains(cookie)) << "root's cookie was sent";
    }
}

// Root's program with the player's home, where he names a pipe or a device
// as the display's authority: the start reads neither, and the window shows
// on the display that needs none.
TEST_F(SettingsFolder, RootsProgramReadsNoPipeOrDeviceAsTheDisplaysAuthority)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    for (const char* named : { "pipe", "/dev/zero" }) {
        SCOPED_TRACE(named);
        program = std::make_unique<InstalledProgram>(X(), ScenarioName() + "-" + QFileInfo(named).fileName());
        ASSERT_TRUE(program->RunAs(Player));
        QString authority = named;
        if (!authority.startsWith('/')) {
            authority = QFileInfo(QFileInfo(program->PreferencesFolder()).path()).path() + "/" + named;
            ASSERT_EQ(mkfifo(QFile::encodeName(authority).constData(), 0600), 0);
            ASSERT_EQ(chown(QFile::encodeName(authority).constData(), Player, Player), 0);
        }
        program->SetVariable("XAUTHORITY", authority);
        ASSERT_NO_FATAL_FAILURE(StartRootsGuest());
        ASSERT_NO_FATAL_FAILURE(DealTwice());
        ASSERT_TRUE(program->Quit());
    }
}

// The usual case: root's program with the player's home, on a display that
// asks for the cookie his own authority file holds, shows its window there;
// and so it does where the file is reached through links, as on machines
// whose homes were moved and linked back, or whose dotfiles are his links,
// and where his home lies behind a folder that only a group of his may pass.
// His file behind a folder that only root's group may pass, which he cannot
// read himself, it does not read: no window there.
TEST_F(SettingsFolder, RootsProgramOpensADisplayWithThePlayersOwnAuthority)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    const MachineGroup students(Player);
    ASSERT_TRUE(students.Id()) << "the player's group was made";
    QTemporaryDir server;
    ASSERT_TRUE(server.isValid());
    const QByteArray cookie = QUuid::createUuid().toRfc4122();
    // Every display number, since the server picks its own.
    QByteArray entries;
    for (int display = 0; display < 1000; ++display) {
        entries += AuthorityEntry(display, cookie);
    }
    const QString serversAuthority = server.path() + "/authority";
    QFile serversFile(serversAuthority);
    ASSERT_TRUE(serversFile.open(QIODevice::WriteOnly));
    ASSERT_EQ(serversFile.write(entries), entries.size());
    serversFile.close();
    XSession* const own = OwnDisplay({ 1400, 1000 }, ManagedDisplay::Manager::None, serversAuthority);
    ASSERT_TRUE(own);
    EXPECT_FALSE(XSession(own->Name()).IsOpen()) << "the display asks for the cookie";
    const int display = own->Name().mid(1).toInt();

    enum class Reached {
        Directly,
        HomeLinked,
        LinkAboveHome,
        FileLinked,
        HomeBehind,
        NamedBehind,
        LinkedBehind
    };
    const struct {
        const char* name;
        Reached reached;
        gid_t behind = 0; // the group alone that may pass the folder in between
        bool shows = true;
    } cases[] = {
        { "his own file in his home", Reached::Directly },
        { "his home a link to where it was moved", Reached::HomeLinked },
        { "a link above his home", Reached::LinkAboveHome },
        { "his own link to his own file", Reached::FileLinked },
        { "his home behind a folder only his group may pass", Reached::HomeBehind, *students.Id() },
        { "his file named, behind a folder only root's group may pass", Reached::NamedBehind, 0, false },
        { "his link to his file behind a folder only root's group may pass", Reached::LinkedBehind, 0,
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program = std::make_unique<InstalledProgram>(
            *own, ScenarioName() + "-" + QString::number(static_cast<int>(c.reached)));
        ASSERT_TRUE(program->RunAs(Player));
        const QString home = QFileInfo(QFileInfo(program->PreferencesFolder()).path()).path();
        // Root's folder beside the homes, that only one group may pass.
        const QString behind = home + "-behind";
        const bool fileBehind = c.reached == Reached::NamedBehind || c.reached == Reached::LinkedBehind;
        if (c.reached == Reached::HomeBehind || fileBehind) {
            ASSERT_EQ(mkdir(QFile::encodeName(behind).constData(), 0750), 0);
            ASSERT_EQ(chown(QFile::encodeName(behind).constData(), 0, c.behind), 0);
        }
        // His file holds only the entry for this display.
        const QString file = fileBehind
            ? behind + "/Xauthority"
            : home + (c.reached == Reached::FileLinked ? "/.kept/Xauthority" : "/.Xauthority");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile players(file);
        ASSERT_TRUE(players.open(QIODevice::WriteOnly));
        ASSERT_EQ(players.write(AuthorityEntry(display, cookie)), AuthorityEntry(display, cookie).size());
        players.close();
        ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0600), 0);
        ASSERT_EQ(chown(QFile::encodeName(file).constData(), Player, Player), 0);
        if (!fileBehind) {
            ASSERT_EQ(chown(QFile::encodeName(QFileInfo(file).path()).constData(), Player, Player), 0);
        }
        // Root's links, made beside the homes, or his own.
        const QByteArray beside = QFile::encodeName(home + "-linked");
        QString named = home;
        if (c.reached == Reached::HomeLinked) {
            ASSERT_EQ(symlink(QFile::encodeName(home).constData(), beside.constData()), 0);
            named = QFile::decodeName(beside);
        } else if (c.reached == Reached::LinkAboveHome) {
            const QString homes = QFileInfo(home).path();
            ASSERT_EQ(symlink(QFile::encodeName(homes).constData(), beside.constData()), 0);
            named = QFile::decodeName(beside) + "/" + QFileInfo(home).fileName();
        } else if (c.reached == Reached::HomeBehind) {
            named = behind + "/home";
            ASSERT_EQ(symlink(QFile::encodeName(home).constData(), QFile::encodeName(named).constData()), 0);
        } else if (c.reached == Reached::FileLinked || c.reached == Reached::LinkedBehind) {
            const QByteArray link = QFile::encodeName(home + "/.Xauthority");
            const QByteArray target
                = c.reached == Reached::FileLinked ? ".kept/Xauthority" : QFile::encodeName(file);
            ASSERT_EQ(symlink(target.constData(), link.constData()), 0);
            ASSERT_EQ(lchown(link.constData(), Player, Player), 0);
        }
        program->SetVariable("HOME", named);
        program->SetVariable("XAUTHORITY", c.reached == Reached::NamedBehind ? file : QString());
        if (c.shows) {
            ASSERT_NO_FATAL_FAILURE(StartRootsGuest(*own));
            ASSERT_NO_FATAL_FAILURE(DealTwice());
            ASSERT_TRUE(program->Quit());
        } else {
            ASSERT_TRUE(program->RunAs(0));
            EXPECT_FALSE(program->Start()) << "a window from a file he cannot read himself";
        }
        program.reset();
        unlink(beside.constData());
        QDir(behind).removeRecursively();
    }
}

// The settings folder removed and made again while the program runs: a
// second start on the same path is refused with its message and status 1,
// and the first plays on and saves its next deal into the new folder.
TEST_F(SettingsFolder, AFolderMadeAgainUnderTheRunningProgramStillKeepsASecondOut)
{
    program = std::make_unique<InstalledProgram>(X(), ScenarioName());
    ASSERT_TRUE(program->Start());
    auto freeCell = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*freeCell, "dealt"));
    const QString folder = program->PreferencesFolder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_EQ(mkdir(QFile::encodeName(folder).constData(), 0700), 0);
    ExpectSecondProgramRefused(true);
    EXPECT_TRUE(program->IsRunning());
    ChooseGameCommand(NextNumber);
    auto next = EngineGame::Make(0, 2);
    ASSERT_TRUE(Shows(*next, "dealt-after-the-refusal"));
    ASSERT_TRUE(program->Quit());
    EXPECT_EQ(program->Records(0)->GetRecordValue(2), -1) << "the records were saved in the new folder";
}

// A file stands where the settings folder should be: the game deals, a
// message box names the folder within moments of the start, and the file is
// left as it was.
TEST_F(SettingsFolder, AFileInPlaceOfTheFolderIsToldAtTheStartAndLeftAlone)
{
    program = std::make_unique<InstalledProgram>(X(), ScenarioName());
    const QString folder = program->PreferencesFolder();
    {
        QFile file(folder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a folder\n");
    }
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(program->Start());
    const auto notice = program->WaitForNotice(NoticeTimeoutMs);
    ASSERT_TRUE(notice) << "the player is told";
    EXPECT_LT(clock.elapsed(), NoticeTimeoutMs);
    program->Shot("told-at-the-start", program->Settle([this] { return program->GrabScreen(); }, 500));
    Acknowledge(X(), *notice);
    auto freeCell = EngineGame::Make(0, 1);
    ASSERT_TRUE(Shows(*freeCell, "dealt-all-the-same"));
    EXPECT_FALSE(program->FindNotice()) << "told once";
    ASSERT_TRUE(program->Quit());
    QFile file(folder);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "not a folder\n");
}

} // namespace
