#include "platform/LockHolder.h"

#include "platform/Files.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <csignal>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {
// The table lists every lock on the machine; a few lines a program.
constexpr qint64 LockTableLimit = 4 << 20;
constexpr qint64 StatusLimit = 64 * 1024;

// The kernel's tables, read within a limit; nothing when they cannot be.
std::optional<QByteArray> ReadTable(const QString& path, qint64 limit)
{
    QByteArray text;
    const ReadResult read = ReadFileUpTo(path, text, limit);
    if (read != ReadResult::Read && read != ReadResult::TooLong) {
        return std::nullopt;
    }
    return text;
}

// The process numbers that took the locks on one file: 0 where the taker is
// not in this process namespace, -1 for an open file description's lock.
QList<qint64> HoldersOf(dev_t device, ino_t inode)
{
    QList<qint64> holders;
    const std::optional<QByteArray> table = ReadTable(QStringLiteral("/proc/locks"), LockTableLimit);
    if (!table) {
        return holders;
    }
    for (const QByteArray& line : table->split('\n')) {
        // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"; a process waiting
        // for the lock is listed with "->" and holds nothing.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] == "->") {
            continue;
        }
        const QByteArray& kind = fields[1];
        if (kind != "FLOCK" && kind != "POSIX" && kind != "OFDLCK") {
            continue;
        }
        const QList<QByteArray> id = fields[5].split(':');
        bool majorOk = false;
        bool minorOk = false;
        bool inodeOk = false;
        if (id.size() != 3) {
            continue;
        }
        const unsigned major = id[0].toUInt(&majorOk, 16);
        const unsigned minor = id[1].toUInt(&minorOk, 16);
        const qulonglong number = id[2].toULongLong(&inodeOk);
        if (majorOk && minorOk && inodeOk && makedev(major, minor) == device && number == inode) {
            holders.append(fields[4].toLongLong());
        }
    }
    return holders;
}

QString& RunUserBase()
{
    static QString base;
    return base;
}

QString& TemporaryBase()
{
    static QString base;
    return base;
}

// A process that no longer runs. The table shows the taker of a lock, which
// may have handed its descriptor on and ended (a shell's `flock`); as 0 where
// that number is gone from this process namespace, or was never in it.
bool HasEnded(qint64 pid)
{
    return pid == 0 || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

// Judged by the real user alone: a setuid program another user started (su
// at its prompt) is that user's, whatever it runs as.
LockHolder HolderKind(qint64 pid, uid_t owner)
{
    // Below 0: an open file description's lock, which names no process.
    if (pid < 0) {
        return LockHolder::Unknown;
    }
    if (HasEnded(pid)) {
        return LockHolder::Ended;
    }
    const std::optional<QByteArray> status
        = ReadTable(QStringLiteral("/proc/%1/status").arg(pid), StatusLimit);
    if (!status) {
        // Gone since, or hidden from other users (hidepid).
        return HasEnded(pid) ? LockHolder::Ended : LockHolder::Unknown;
    }
    for (const QByteArray& line : status->split('\n')) {
        if (!line.startsWith("Uid:")) {
            continue;
        }
        // Real, effective, saved and filesystem user.
        bool ok = false;
        const uid_t real = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
        if (!ok) {
            return LockHolder::Unknown;
        }
        return real == 0 || real == getuid() || real == geteuid() || real == owner ? LockHolder::Player
                                                                                   : LockHolder::Stranger;
    }
    return LockHolder::Unknown;
}

// A folder of the player's that no one else may enter, never through a link:
// another user could have made one of that name in /tmp.
bool IsPrivateFolder(const QByteArray& path, struct stat& info)
{
    return lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
        && (info.st_mode & 077) == 0;
}
} // namespace

LockHolder HolderOfLock(int fd, uid_t owner)
{
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        return LockHolder::Unknown;
    }
    const QList<qint64> holders = HoldersOf(info.st_dev, info.st_ino);
    // Not in this machine's table: perhaps held on another one through NFS.
    bool unknown = holders.isEmpty();
    bool ended = false;
    for (qint64 pid : holders) {
        switch (HolderKind(pid, owner)) {
        case LockHolder::Player:
            return LockHolder::Player;
        case LockHolder::Unknown:
            unknown = true;
            break;
        case LockHolder::Ended:
            ended = true;
            break;
        case LockHolder::Stranger:
            break;
        }
    }
    return unknown ? LockHolder::Unknown : ended ? LockHolder::Ended : LockHolder::Stranger;
}

QStringList PrivateRuntimeFolders()
{
    QList<QByteArray> candidates;
    if (const QByteArray given = qgetenv("XDG_RUNTIME_DIR"); given.startsWith('/')) {
        candidates << given;
    }
    // The same for every program of the player's, whether or not its
    // environment names a runtime folder.
    const QByteArray runUser
        = QFile::encodeName(RunUserBase().isEmpty() ? QStringLiteral("/run/user") : RunUserBase()) + '/'
        + QByteArray::number(geteuid());
    struct stat info;
    if (IsPrivateFolder(runUser, info)) {
        candidates << runUser;
    } else {
        const passwd* user = getpwuid(geteuid());
        const QByteArray temporary
            = QFile::encodeName(TemporaryBase().isEmpty() ? QStringLiteral("/tmp") : TemporaryBase())
            + "/runtime-" + (user ? QByteArray(user->pw_name) : QByteArray::number(geteuid()));
        mkdir(temporary.constData(), 0700); // there already, or refused: judged below
        candidates << temporary;
    }
    QStringList folders;
    QList<std::pair<dev_t, ino_t>> seen;
    for (const QByteArray& folder : candidates) {
        if (IsPrivateFolder(folder, info) && !seen.contains(std::pair(info.st_dev, info.st_ino))) {
            seen.append({ info.st_dev, info.st_ino });
            folders << QFile::decodeName(folder);
        }
    }
    return folders;
}

void SetRuntimeBasesForTest(const QString& runUser, const QString& temporary)
{
    RunUserBase() = runUser;
    TemporaryBase() = temporary;
}

} // namespace platform
