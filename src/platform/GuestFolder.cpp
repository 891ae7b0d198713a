#include "platform/GuestFolder.h"

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <linux/limits.h>
#include <optional>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// As this process opens files: by its filesystem user (its effective one,
// unless set apart as a test does to act as a player).
uid_t FileUser()
{
    return static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1)));
}

struct Judged {
    bool done = false;
    QString folder;
    uid_t user = 0;
    GuestFolder visit;
};

// Whether a user other than the owner may add, rename or remove entries: a
// group or everyone may write it. The sticky bit keeps others from renaming
// or removing the owner's entries, which is all a folder on the way must
// keep; where something is still to be made, or within the settings folder
// itself, it keeps nothing.
bool OthersMayWrite(const struct stat& folder, bool stickyKeeps)
{
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !(stickyKeeps && (folder.st_mode & S_ISVTX) != 0);
}

// One entry at a time from the top, each folder opened before it is judged,
// so that what is judged is what is then read from.
GuestFolder Judge(const QString& folder)
{
    GuestFolder visit;
    if (FileUser() != 0) {
        return visit;
    }
    QStringList todo = QDir::cleanPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    int at = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::optional<uid_t> other; // the deepest user's entry met on the way
    bool othersMayWrite = false;
    const auto judgeFolder = [&](bool stickyKeeps) {
        struct stat info;
        if (fstat(at, &info) != 0) {
            return;
        }
        if (info.st_uid != 0) {
            other = info.st_uid;
        }
        othersMayWrite = othersMayWrite || OthersMayWrite(info, stickyKeeps);
    };
    bool reached = at >= 0;
    if (reached) {
        judgeFolder(true);
    }
    int links = 0;
    while (reached && !todo.isEmpty()) {
        const QByteArray name = QFile::encodeName(todo.takeFirst());
        if (name == ".") {
            continue;
        }
        struct stat info;
        if (fstatat(at, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            reached = false;
            break;
        }
        if (S_ISLNK(info.st_mode)) {
            if (info.st_uid != 0) {
                other = info.st_uid;
            }
            QByteArray target(PATH_MAX, '\0');
            const ssize_t length = readlinkat(at, name.constData(), target.data(), target.size());
            if (++links > MaxLinksFollowed || length <= 0 || length >= target.size()) {
                reached = false;
                break;
            }
            target.truncate(length);
            if (target.startsWith('/')) {
                close(at);
                at = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                reached = at >= 0;
            }
            todo = QFile::decodeName(target).split(QLatin1Char('/'), Qt::SkipEmptyParts) + todo;
            continue;
        }
        const int next = openat(at, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            reached = false; // no folder there: it cannot be the settings folder
            break;
        }
        close(at);
        at = next;
        judgeFolder(true);
    }
    // The settings folder, or the folder it would be made in: anything that
    // others may put there is something root's saves would write through.
    if (at >= 0) {
        judgeFolder(false);
    }
    if (!other && !othersMayWrite) {
        if (at >= 0) {
            close(at);
        }
        return visit;
    }
    visit.guest = true;
    visit.owner = other.value_or(0);
    visit.othersMayWrite = othersMayWrite;
    if (reached) {
        visit.folderFd = at;
    } else if (at >= 0) {
        close(at);
    }
    return visit;
}

Judged& Current()
{
    static Judged judged;
    return judged;
}
} // namespace

const GuestFolder& JudgeGuest()
{
    Judged& judged = Current();
    if (judged.visit.folderFd >= 0) {
        close(judged.visit.folderFd);
    }
    const QString folder = PreferencesFolder();
    judged = { true, folder, FileUser(), Judge(folder) };
    return judged.visit;
}

const GuestFolder& Guest()
{
    const Judged& judged = Current();
    if (!judged.done || judged.folder != PreferencesFolder() || judged.user != FileUser()) {
        return JudgeGuest();
    }
    return judged.visit;
}

bool IsRootsAlone(const QString& folder)
{
    const GuestFolder judged = Judge(folder);
    if (judged.folderFd >= 0) {
        close(judged.folderFd);
    }
    return !judged.guest;
}

namespace {
int OpenInGuestFolder(const QString& name, int flags, bool followLink)
{
    const GuestFolder& visit = Guest();
    const QByteArray native = QFile::encodeName(name);
    if (!visit.guest || visit.folderFd < 0 || native.isEmpty() || native.contains('/')) {
        return -1;
    }
    struct stat before;
    // Looked at before it is opened: root opening a device has effects of its own.
    // A link is followed only where the owner made it too: in a folder others
    // may write, root's own files are the owner's, and another's link must
    // not lead root to read a file of root's elsewhere.
    if (fstatat(visit.folderFd, native.constData(), &before, AT_SYMLINK_NOFOLLOW) != 0
        || before.st_uid != visit.owner
        || (followLink && S_ISLNK(before.st_mode)
            && fstatat(visit.folderFd, native.constData(), &before, 0) != 0)
        || !S_ISREG(before.st_mode) || before.st_uid != visit.owner) {
        return -1;
    }
    flags |= O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW);
    int fd = openat(visit.folderFd, native.constData(), flags | O_NOATIME);
    if (fd < 0 && errno == EPERM) {
        fd = openat(visit.folderFd, native.constData(), flags);
    }
    struct stat opened;
    if (fd >= 0
        && (fstat(fd, &opened) != 0 || opened.st_dev != before.st_dev || opened.st_ino != before.st_ino
            || opened.st_uid != visit.owner)) {
        close(fd);
        return -1;
    }
    return fd;
}
} // namespace

int OpenGuestFile(const QString& name)
{
    return OpenInGuestFolder(name, O_RDONLY, true);
}

int OpenGuestLockFile(const QString& name)
{
    const int fd = OpenInGuestFolder(name, O_RDONLY, false);
    struct stat info;
    if (fd >= 0 && (fstat(fd, &info) != 0 || (info.st_mode & 077) != 0)) {
        close(fd);
        return -1;
    }
    return fd;
}

void KeepToolkitSettingsWithRoot()
{
    const passwd* root = getpwuid(0);
    const QString home = root && root->pw_dir ? QFile::decodeName(root->pw_dir) : QStringLiteral("/root");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home + QStringLiteral("/.config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home + QStringLiteral("/.config"));
}

} // namespace platform
