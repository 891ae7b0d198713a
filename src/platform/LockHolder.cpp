#include "platform/LockHolder.h"

#include "platform/Files.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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

// The process numbers of the locks on one file: 0 or less where the table
// cannot name the holder (another process namespace, a lock that outlived
// the process that took it, an open file description's lock).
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

// Whether a process runs as the player or as root, by its real, effective
// or filesystem user; nothing when it cannot be seen (gone, or hidden).
std::optional<bool> RunsAsPlayer(qint64 pid)
{
    if (pid <= 0) {
        return std::nullopt;
    }
    const std::optional<QByteArray> status
        = ReadTable(QStringLiteral("/proc/%1/status").arg(pid), StatusLimit);
    if (!status) {
        return std::nullopt;
    }
    for (const QByteArray& line : status->split('\n')) {
        if (!line.startsWith("Uid:")) {
            continue;
        }
        // Real, effective, saved and filesystem user.
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        if (ids.size() < 4) {
            return std::nullopt;
        }
        for (int i : { 0, 1, 3 }) {
            bool ok = false;
            const uid_t id = ids[i].toUInt(&ok);
            if (ok && (id == 0 || id == getuid() || id == geteuid())) {
                return true;
            }
        }
        return false;
    }
    return std::nullopt;
}
} // namespace

LockHolder HolderOfLock(int fd)
{
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        return LockHolder::Unknown;
    }
    const QList<qint64> holders = HoldersOf(info.st_dev, info.st_ino);
    bool unknown = holders.isEmpty();
    for (qint64 pid : holders) {
        const std::optional<bool> players = RunsAsPlayer(pid);
        if (players == true) {
            return LockHolder::Player;
        }
        unknown = unknown || !players;
    }
    return unknown ? LockHolder::Unknown : LockHolder::Stranger;
}

QString PrivateRuntimeFolder()
{
    QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (!folder.startsWith('/')) {
        const passwd* user = getpwuid(geteuid());
        folder = "/tmp/runtime-" + (user ? QByteArray(user->pw_name) : QByteArray::number(geteuid()));
        mkdir(folder.constData(), 0700); // there already, or refused: judged below
    }
    // Never through a link, and only a folder no one else may enter: another
    // user could have made one of that name in /tmp.
    struct stat info;
    if (lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()
        || (info.st_mode & 077) != 0) {
        return {};
    }
    return QFile::decodeName(folder);
}

} // namespace platform
