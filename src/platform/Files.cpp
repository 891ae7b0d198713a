#include "platform/Files.h"

#include "platform/GuestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <linux/limits.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {
FileFault& InjectedFault()
{
    static FileFault fault;
    return fault;
}

int& WriteError()
{
    thread_local int error = 0;
    return error;
}

bool Faulted(FileStep step, const QString& path)
{
    // A fault function may use the file layer itself; that use runs unfaulted.
    thread_local bool inside = false;
    const auto& fault = InjectedFault();
    if (!fault || inside) {
        return false;
    }
    inside = true;
    errno = 0;
    const bool failed = fault(step, path);
    inside = false;
    if (failed) {
        WriteError() = errno != 0 ? errno : EIO;
    }
    return failed;
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

constexpr const char* TypeAttribute = "user.corvinel.type";
constexpr const char* CreatorAttribute = "user.corvinel.creator";

QByteArray ReadAttribute(const QByteArray& path, const char* name)
{
    // Sized first: a long code another program wrote must not read as missing,
    // which would make its file count as ours.
    const ssize_t size = getxattr(path.constData(), name, nullptr, 0);
    if (size <= 0) {
        return {};
    }
    QByteArray value(size, '\0');
    const ssize_t length = getxattr(path.constData(), name, value.data(), value.size());
    return length < 0 ? value : value.left(length);
}

// Which file each open descriptor writes, so that a test's fault can name it.
QString& FdPath(int fd)
{
    static QString none;
    static std::map<int, QString> paths;
    if (fd < 0) {
        none.clear();
        return none;
    }
    return paths[fd];
}
// Missing folders on the way are made private too, as a config home should be.
bool MakePrivateFolder(const QString& folder)
{
    if (KindOf(folder) == EntryKind::Folder) {
        return true;
    }
    const QString parent = QFileInfo(folder).path();
    if (parent == folder || !MakePrivateFolder(parent)) {
        return false;
    }
    if (mkdir(Native(folder).constData(), 0700) != 0 && errno != EEXIST) {
        WriteError() = errno;
        return false;
    }
    return KindOf(folder) == EntryKind::Folder;
}
} // namespace

namespace {
QString& PinnedFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString PreferencesFolder()
{
    if (!PinnedFolder().isEmpty()) {
        return PinnedFolder();
    }
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/corvinel");
}

void PinPreferencesFolder(const QString& folder)
{
    PinnedFolder() = folder;
}

bool MakePreferencesFolder()
{
    return MakePrivateFolder(PreferencesFolder());
}

EntryKind KindOf(const QString& path)
{
    struct stat info;
    if (path.isEmpty() || stat(Native(path).constData(), &info) != 0) {
        return EntryKind::None;
    }
    if (S_ISREG(info.st_mode)) {
        return EntryKind::File;
    }
    return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

bool NameTaken(const QString& path)
{
    struct stat info;
    return !path.isEmpty() && lstat(Native(path).constData(), &info) == 0;
}

bool ReadWholeFile(const QString& path, QByteArray& bytes)
{
    return ReadFileUpTo(path, bytes, std::numeric_limits<qint64>::max()) == ReadResult::Read;
}

ReadResult ReadFileUpTo(const QString& path, QByteArray& bytes, qint64 limit)
{
    bytes.clear();
    const QFileInfo named(path);
    // A guest reads its host's files from the folder it judged, only the
    // owner's own: never what a link of the owner's leads root to.
    const bool guest = Guest().guest && named.path() == PreferencesFolder();
    if (!guest && KindOf(path) != EntryKind::File) {
        return ReadResult::NotAFile;
    }
    if (Faulted(FileStep::Open, path)) {
        return ReadResult::Refused;
    }
    // O_NONBLOCK: a fifo put in the file's place since the test above must
    // not stall the open; it is refused below.
    const int fd = guest ? OpenGuestFile(named.fileName())
                         : open(Native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (guest) {
            return ReadResult::NotAFile;
        }
        return errno == EACCES || errno == EPERM ? ReadResult::Refused : ReadResult::Failed;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return ReadResult::NotAFile;
    }
    const ReadResult result = ReadOpenFileUpTo(fd, bytes, limit);
    close(fd);
    return result;
}

ReadResult ReadOpenFileUpTo(int fd, QByteArray& bytes, qint64 limit)
{
    bytes.clear();
    char buffer[65536];
    ReadResult result = ReadResult::Read;
    for (;;) {
        // One byte past the limit tells a file that is too long.
        const qint64 room = limit - bytes.size();
        const qint64 want = room < qint64(sizeof buffer) ? room + 1 : qint64(sizeof buffer);
        const ssize_t got = read(fd, buffer, static_cast<size_t>(want));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result = ReadResult::Failed;
            break;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<qsizetype>(got));
        if (bytes.size() > limit) {
            bytes.truncate(limit);
            result = ReadResult::TooLong;
            break;
        }
    }
    if (result != ReadResult::Read && result != ReadResult::TooLong) {
        bytes.clear();
    }
    return result;
}

FileCodes ReadFileCodes(const QString& path)
{
    const QByteArray native = Native(path);
    return { ReadAttribute(native, TypeAttribute), ReadAttribute(native, CreatorAttribute) };
}

bool WriteFileCodes(const QString& path, const QByteArray& type, const QByteArray& creator)
{
    if (Faulted(FileStep::WriteCodes, path)) {
        return false;
    }
    const QByteArray native = Native(path);
    return setxattr(native.constData(), TypeAttribute, type.constData(), type.size(), 0) == 0
        && setxattr(native.constData(), CreatorAttribute, creator.constData(), creator.size(), 0) == 0;
}

int CreateExclusive(const QString& path, bool* nameTaken, unsigned mode)
{
    if (nameTaken) {
        *nameTaken = false;
    }
    if (Faulted(FileStep::Create, path)) {
        return -1;
    }
    const int fd = open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
        static_cast<mode_t>(mode));
    if (fd < 0) {
        if (nameTaken) {
            *nameTaken = (errno == EEXIST);
        }
        if (errno != EEXIST) {
            WriteError() = errno;
        }
        return -1;
    }
    FdPath(fd) = path;
    return fd;
}

bool WriteWhole(int fd, const QByteArray& bytes)
{
    if (fd < 0 || Faulted(FileStep::Write, FdPath(fd))) {
        return false;
    }
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t done = write(fd, next, static_cast<size_t>(left));
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            WriteError() = done < 0 ? errno : ENOSPC;
            return false;
        }
        next += done;
        left -= done;
    }
    return true;
}

bool SyncFile(int fd)
{
    if (fd < 0 || Faulted(FileStep::Sync, FdPath(fd))) {
        return false;
    }
    if (fsync(fd) != 0) {
        WriteError() = errno;
        return false;
    }
    return true;
}

bool CloseFile(int fd)
{
    if (fd < 0) {
        return false;
    }
    FdPath(fd).clear();
    return close(fd) == 0;
}

int PermissionsOf(const QString& path)
{
    struct stat info;
    return stat(Native(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

int NewDocumentMode()
{
    // Read where the kernel shows it; setting it to read it back would change
    // it for a moment for every thread.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(4096); !line.isEmpty(); line = status.readLine(4096)) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const int mask = line.mid(6).trimmed().toInt(&ok, 8);
                if (ok) {
                    return 0666 & ~mask;
                }
            }
        }
    }
    const mode_t mask = umask(022);
    umask(mask);
    return 0666 & ~int(mask);
}

bool SetPermissions(int fd, int mode)
{
    return fd >= 0 && fchmod(fd, static_cast<mode_t>(mode & 0777)) == 0;
}

namespace {
// The kernel's protected-links rule for a link in folder.
bool MayFollow(const QString& folder, const struct stat& link)
{
    struct stat holder;
    if (stat(Native(folder.isEmpty() ? QStringLiteral("/") : folder).constData(), &holder) != 0) {
        return false;
    }
    const mode_t shared = S_ISVTX | S_IWOTH;
    return (holder.st_mode & shared) != shared || link.st_uid == holder.st_uid || link.st_uid == geteuid();
}
} // namespace

Destination FollowLinks(const QString& path)
{
    Destination result;
    if (path.isEmpty()) {
        return result;
    }
    const QString absolute
        = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    QStringList todo = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString done; // resolved so far, without links; empty for the root
    int links = 0;
    while (!todo.isEmpty()) {
        const QString name = todo.takeFirst();
        if (name == QLatin1String(".")) {
            continue;
        }
        if (name == QLatin1String("..")) {
            done.truncate(std::max<qsizetype>(done.lastIndexOf(QLatin1Char('/')), 0));
            continue;
        }
        const QString next = done + QLatin1Char('/') + name;
        struct stat info;
        if (lstat(Native(next).constData(), &info) != 0) {
            if (errno == ENOENT && todo.isEmpty()) {
                result.kind = Destination::Missing;
                result.path = result.throughLink ? next : path;
            }
            return result;
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > MaxLinksFollowed) {
                return result;
            }
            if (!MayFollow(done, info)) {
                result.kind = Destination::Refused;
                return result;
            }
            QByteArray target(PATH_MAX, '\0');
            const ssize_t length = readlink(Native(next).constData(), target.data(), target.size());
            if (length <= 0 || length >= target.size()) {
                return result;
            }
            target.truncate(length);
            if (target.startsWith('/')) {
                done.clear();
            }
            todo = QFile::decodeName(target).split(QLatin1Char('/'), Qt::SkipEmptyParts) + todo;
            result.throughLink = true;
            continue;
        }
        if (!todo.isEmpty() && !S_ISDIR(info.st_mode)) {
            return result;
        }
        done = next;
    }
    result.kind = Destination::Exists;
    result.path = result.throughLink ? (done.isEmpty() ? QStringLiteral("/") : done) : path;
    return result;
}

bool IsLink(const QString& path)
{
    struct stat info;
    return !path.isEmpty() && lstat(Native(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

int DuplicateFd(int fd)
{
    return fd < 0 ? -1 : fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

uid_t OwnerOf(int fd)
{
    struct stat info;
    return fd >= 0 && fstat(fd, &info) == 0 ? info.st_uid : geteuid();
}

int OpenLockFile(const QString& path, bool create)
{
    if (Faulted(FileStep::Open, path)) {
        return -1;
    }
    const QByteArray native = Native(path);
    int fd = open(native.constData(), O_RDWR | (create ? O_CREAT : 0) | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        // A lock can be held through a read-only open as well.
        fd = open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd < 0) {
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    if (info.st_uid == geteuid() && (info.st_mode & 07777) != 0600) {
        fchmod(fd, 0600); // private like the other files; a lock of an earlier run may be wider
    }
    FdPath(fd) = path;
    return fd;
}

int OpenPrivateLockFile(const QString& path, uid_t owner)
{
    if (Faulted(FileStep::Open, path)) {
        return -1;
    }
    const int create = owner == geteuid() ? O_CREAT : 0;
    const QByteArray native = Native(path);
    // Looked at first: opening a fifo or a device has effects of its own.
    struct stat named;
    if (lstat(native.constData(), &named) == 0 && !S_ISREG(named.st_mode)) {
        return -1;
    }
    const int fd = open(native.constData(), O_RDWR | create | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != owner
        || (info.st_mode & 077) != 0) {
        close(fd);
        return -1;
    }
    FdPath(fd) = path;
    return fd;
}

int OpenLockFolder(const QString& path)
{
    if (Faulted(FileStep::Open, path)) {
        return -1;
    }
    const int fd = open(Native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        FdPath(fd) = path;
    }
    return fd;
}

LockResult TryLockFile(int fd)
{
    if (fd < 0 || Faulted(FileStep::Lock, FdPath(fd))) {
        return LockResult::Unavailable;
    }
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return LockResult::Taken;
        }
        if (errno == EWOULDBLOCK) {
            return LockResult::HeldElsewhere;
        }
        if (errno != EINTR) {
            return LockResult::Unavailable;
        }
    }
}

namespace {
// Judgements of the name, each bounded: a start that keeps meeting another
// start's changes gives up and runs without this lock, as where there is none.
constexpr int OwnLockTries = 8;
// Exchanges that put back what belongs to another start.
constexpr int PutBackTries = 1000;
// How long a start waits for another start to put back its file.
constexpr auto PutBackWait = std::chrono::seconds(2);

bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// A plain file of the player's that the player may use and no one else may open.
bool IsOwnLockFile(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0677) == 0600;
}

bool Names(int folderFd, const QByteArray& name, const struct stat& file)
{
    struct stat named;
    return fstatat(folderFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(named, file);
}

bool Exchange(int folderFd, const QByteArray& one, const QByteArray& other)
{
    return renameat2(folderFd, one.constData(), folderFd, other.constData(), RENAME_EXCHANGE) == 0;
}

// How the hidden names begin that a start replacing the lock file's name
// gives its fresh file; its process number and a count follow.
QByteArray SparePrefix(const QByteArray& name)
{
    return '.' + name + '.';
}

// The process number in a spare name of the lock file's; 0 where the entry
// is not one.
pid_t SpareOwner(const QByteArray& entry, const QByteArray& name)
{
    const QByteArray prefix = SparePrefix(name);
    if (!entry.startsWith(prefix)) {
        return 0;
    }
    const QList<QByteArray> numbers = entry.mid(prefix.size()).split('-');
    const auto digits = [](const QByteArray& number) {
        return !number.isEmpty()
            && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (numbers.size() != 2 || !digits(numbers[0]) || !digits(numbers[1])) {
        return 0;
    }
    bool read = false;
    const int pid = numbers[0].toInt(&read);
    return read ? pid : 0;
}

// Removes what an exchange put under a spare name, out as looked at: false
// only where it is a lock file of the player's that somebody holds, which
// stays. Anything else is never opened nor followed; a folder with something
// in it stays too, since nothing in it is the program's to remove.
bool RemoveSpare(int folderFd, const QString& path, const QByteArray& spare, const struct stat& out)
{
    if (Faulted(FileStep::Remove, QFileInfo(path).path() + '/' + QFile::decodeName(spare))) {
        return true; // left, as where removing fails
    }
    if (!IsOwnLockFile(out)) {
        unlinkat(folderFd, spare.constData(), S_ISDIR(out.st_mode) ? AT_REMOVEDIR : 0);
        return true;
    }
    const int fd = openat(folderFd, spare.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat opened;
    const bool free
        = fd >= 0 && fstat(fd, &opened) == 0 && SameFile(opened, out) && flock(fd, LOCK_EX | LOCK_NB) == 0;
    // A start that locks it after this finds its name gone and tries again.
    // Looked at again under the lock: the start whose spare it is may have
    // taken this lock for somebody's and exchanged it back meanwhile.
    if (free && Names(folderFd, spare, out)) {
        unlinkat(folderFd, spare.constData(), 0);
    }
    if (fd >= 0) {
        close(fd);
    }
    return free;
}

enum class Aside {
    Removed, // what had the name is gone, or kept under the spare name where it cannot go
    OwnBack, // the fresh file came back: another program's was put back
    Stuck, // another program's could not be put back; it stays under the spare name
};

// Disposes of what an exchange put under the spare name. Another start that
// judged the name earlier may have put its fresh file there, or a running
// program's file may come out: one somebody holds locked goes back, and so
// on with whatever comes out then, until the fresh file does.
Aside PutAside(int folderFd, const QString& path, const QByteArray& name, const QByteArray& spare,
    const struct stat& fresh)
{
    for (int tries = 0; tries < PutBackTries; ++tries) {
        struct stat out;
        if (fstatat(folderFd, spare.constData(), &out, AT_SYMLINK_NOFOLLOW) != 0) {
            return Aside::Removed;
        }
        if (SameFile(out, fresh)) {
            return Aside::OwnBack;
        }
        if (RemoveSpare(folderFd, path, spare, out)) {
            return Aside::Removed;
        }
        if (!Exchange(folderFd, spare, name)) {
            return Aside::Stuck;
        }
    }
    return Aside::Stuck;
}

enum class Replaced { Taken, Again, Unable };

// A fresh file, locked before anyone can meet it, exchanged with what has
// the name, so that nothing that had it is lost from sight.
Replaced ReplaceOwnLockFile(int folderFd, const QString& path, const QByteArray& name, int& held)
{
    static int made = 0;
    QByteArray spare;
    int fd = -1;
    for (int n = 0; fd < 0 && n < 100; ++n) {
        spare = SparePrefix(name) + QByteArray::number(getpid()) + '-' + QByteArray::number(++made);
        fd = openat(folderFd, spare.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            return Replaced::Unable;
        }
    }
    struct stat fresh;
    if (fd < 0 || fstat(fd, &fresh) != 0) {
        return Replaced::Unable;
    }
    FdPath(fd) = path;
    fchmod(fd, 0600); // whatever the umask
    const bool locked = TryLockFile(fd) == LockResult::Taken;
    if (!locked || Faulted(FileStep::Exchange, path) || !Exchange(folderFd, spare, name)) {
        // Where names cannot be exchanged (NFS) nothing is replaced: a plain
        // rename might put aside a running program's file for good.
        const bool gone = locked && errno == ENOENT;
        unlinkat(folderFd, spare.constData(), 0);
        CloseFile(fd);
        return gone ? Replaced::Again : Replaced::Unable;
    }
    const Aside aside = PutAside(folderFd, path, name, spare, fresh);
    if (aside == Aside::OwnBack) {
        unlinkat(folderFd, spare.constData(), 0);
    }
    if (aside != Aside::Removed) {
        CloseFile(fd);
        return Replaced::Again;
    }
    // A start that judged the name earlier may hold the fresh file aside for
    // a moment; it puts it back.
    for (const auto until = std::chrono::steady_clock::now() + PutBackWait; !Names(folderFd, name, fresh);) {
        if (std::chrono::steady_clock::now() > until) {
            CloseFile(fd);
            return Replaced::Again;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    held = fd;
    return Replaced::Taken;
}

// Disposes of the spares that starts killed while replacing the name left
// behind, as those starts would have. One whose start may still run is left
// to it: its number is this process's or a live one's. A start in another
// pid namespace escapes that test, but its spare then holds its locked fresh
// file, a lock file somebody holds, or what it removes anyway.
void RemoveLeftSpares(int folderFd, const QString& path, const QByteArray& name)
{
    const int fd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* folder = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!folder) {
        if (fd >= 0) {
            close(fd);
        }
        return;
    }
    std::vector<QByteArray> left;
    while (const dirent* entry = readdir(folder)) {
        const pid_t pid = SpareOwner(entry->d_name, name);
        if (pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH) {
            left.emplace_back(entry->d_name);
        }
    }
    closedir(folder);
    for (const QByteArray& spare : left) {
        struct stat out;
        if (fstatat(folderFd, spare.constData(), &out, AT_SYMLINK_NOFOLLOW) == 0) {
            RemoveSpare(folderFd, path, spare, out);
        }
    }
}
} // namespace

LockResult TryOwnLockFile(int folderFd, const QString& path, int& fd)
{
    fd = -1;
    if (folderFd < 0 || Faulted(FileStep::Open, path)) {
        return LockResult::Unavailable;
    }
    const QByteArray name = Native(QFileInfo(path).fileName());
    for (int tries = 0; tries < OwnLockTries; ++tries) {
        struct stat named;
        if (fstatat(folderFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && !IsOwnLockFile(named)) {
            switch (ReplaceOwnLockFile(folderFd, path, name, fd)) {
            case Replaced::Taken:
                RemoveLeftSpares(folderFd, path, name);
                return LockResult::Taken;
            case Replaced::Unable:
                return LockResult::Unavailable;
            case Replaced::Again:
                continue;
            }
        }
        // The usual case: the player's file, or none yet.
        const int opened = openat(
            folderFd, name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat info;
        if (opened < 0 || fstat(opened, &info) != 0 || !IsOwnLockFile(info)) {
            if (opened >= 0) {
                close(opened);
            }
            continue;
        }
        FdPath(opened) = path;
        const LockResult result = TryLockFile(opened);
        // A start replacing the name may have put this file aside meanwhile.
        if (result == LockResult::Taken && Names(folderFd, name, info)) {
            fd = opened;
            RemoveLeftSpares(folderFd, path, name);
            return result;
        }
        CloseFile(opened);
        if (result != LockResult::Taken) {
            return result;
        }
    }
    return LockResult::Unavailable;
}

bool LockFile(int fd)
{
    if (fd < 0 || Faulted(FileStep::Lock, FdPath(fd))) {
        return false;
    }
    // A lock of the open itself (not of the process), so that two opens in
    // one process exclude each other as well.
    int result;
    do {
        result = flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool NamesOpenFile(const QString& path, int fd)
{
    struct stat named;
    struct stat opened;
    return fd >= 0 && !path.isEmpty() && lstat(Native(path).constData(), &named) == 0
        && fstat(fd, &opened) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

bool RemoveUnlockedFile(const QString& path)
{
    if (path.isEmpty() || Faulted(FileStep::Remove, path)) {
        return false;
    }
    // O_NOFOLLOW refuses a link; O_NONBLOCK keeps a fifo from stalling the open.
    const int fd = open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info;
    bool removed = false;
    // Only our own file, under our own lock, and only while the name still
    // means the file we locked: nobody can have put another file there in
    // between. Whoever runs us, another user's file in a shared folder stays.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()
        && !Faulted(FileStep::Lock, path) && flock(fd, LOCK_EX | LOCK_NB) == 0 && NamesOpenFile(path, fd)) {
        removed = unlink(Native(path).constData()) == 0;
    }
    close(fd);
    return removed;
}

int OpenHeldFile(const QString& path)
{
    // O_NONBLOCK keeps a fifo from stalling the open; it is refused below.
    const int fd = open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        close(fd);
        return -1;
    }
    if (fd >= 0) {
        FdPath(fd) = path;
    }
    return fd;
}

bool RemoveHeldFile(const QString& path, int fd)
{
    if (Faulted(FileStep::Remove, path) || !NamesOpenFile(path, fd)) {
        return false;
    }
    return unlink(Native(path).constData()) == 0;
}

QStringList FolderEntryNames(const QString& folder)
{
    QStringList names;
    DIR* dir = opendir(Native(folder).constData());
    if (!dir) {
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names.append(QFile::decodeName(name));
        }
    }
    closedir(dir);
    return names;
}

bool ExchangeFiles(const QString& first, const QString& second)
{
    if (Faulted(FileStep::Exchange, first)) {
        return false;
    }
    return renameat2(
               AT_FDCWD, Native(first).constData(), AT_FDCWD, Native(second).constData(), RENAME_EXCHANGE)
        == 0;
}

bool RenameFile(const QString& from, const QString& to)
{
    if (Faulted(FileStep::Rename, from)) {
        return false;
    }
    return rename(Native(from).constData(), Native(to).constData()) == 0;
}

bool RemoveFile(const QString& path)
{
    if (Faulted(FileStep::Remove, path)) {
        return false;
    }
    return unlink(Native(path).constData()) == 0;
}

bool LinkFile(const QString& existing, const QString& newPath)
{
    if (Faulted(FileStep::Link, newPath)) {
        return false;
    }
    return link(Native(existing).constData(), Native(newPath).constData()) == 0;
}

void SyncFolderOf(const QString& path)
{
    const int fd = open(Native(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

int LastWriteError()
{
    return WriteError();
}

void ClearWriteError()
{
    WriteError() = 0;
}

void SetFileFaultForTest(FileFault fault)
{
    InjectedFault() = std::move(fault);
}

} // namespace platform
