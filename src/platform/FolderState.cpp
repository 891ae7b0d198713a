/*
 * Checks a folder path with lstat, stat and faccessat and reports the first problem found, in this
 * order: the name is missing, its link target cannot be reached, it is no directory, it cannot be
 * read and entered, it cannot be written, and last the error of a write the caller saw fail. For a
 * missing name the nearest existing entry above it is described instead, so owner and mode belong
 * to the entry that refuses the new folder. UserName and PlayerName turn a user id into a name to
 * show.
 */
#include "platform/FolderState.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <linux/limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
void Describe(FolderState& state, const QString& place, const struct stat& info)
{
    state.place = place;
    state.owner = info.st_uid;
    // Only the permission, set-id and sticky bits are kept; the file type is dropped, so a
    // directory with st_mode 040755 gives 0755.
    state.mode = int(info.st_mode & 07777);
}

bool Allowed(const QByteArray& path, int access)
{
    // As this process opens files: by its filesystem user.
    return faccessat(AT_FDCWD, path.constData(), access, AT_EACCESS) == 0;
}
} // namespace

QString UserName(unsigned uid)
{
    const passwd* user = getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

QString PlayerName()
{
    return UserName(geteuid());
}

FolderState CheckFolder(const QString& folder, int writeError)
{
    FolderState state;
    const QByteArray native = QFile::encodeName(folder);
    struct stat entry;
    // lstat looks at the name itself, so a link is found even when its target is gone.
    if (lstat(native.constData(), &entry) != 0) {
        // A name that is not there hides nothing; one that cannot be looked
        // at (a closed folder above) may.
        state.unread = errno != ENOENT;
        state.problem = FolderState::CannotMake;
        // Walks up one level at a time, "/a/b/c" then "/a/b"; it stops at the first entry lstat
        // accepts, or when the path no longer shortens, leaving place empty.
        for (QString above = QFileInfo(folder).path();; above = QFileInfo(above).path()) {
            struct stat info;
            if (lstat(QFile::encodeName(above).constData(), &info) == 0) {
                Describe(state, above, info);
                break;
            }
            if (above == QFileInfo(above).path()) {
                break;
            }
        }
        return state;
    }
    struct stat info;
    // lstat succeeded, so the name exists; stat following it fails only when the target cannot be
    // reached.
    if (stat(native.constData(), &info) != 0) {
        state.problem
            = S_ISLNK(entry.st_mode) && errno == ENOENT ? FolderState::DeadLink : FolderState::Closed;
        state.unread = true;
        Describe(state, folder, entry);
        // readlink writes no terminator; a result filling the whole buffer may be cut short, so
        // only shorter ones are kept.
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = readlink(native.constData(), target.data(), target.size());
        if (length > 0 && length < target.size()) {
            state.linkTarget = QFile::decodeName(target.left(length));
        }
        return state;
    }
    Describe(state, folder, info);
    if (!S_ISDIR(info.st_mode)) {
        state.problem = FolderState::NotAFolder;
        state.unread = true;
        return state;
    }
    if (!Allowed(native, R_OK | X_OK)) {
        state.problem = FolderState::Closed;
        state.unread = true;
        return state;
    }
    if (!Allowed(native, W_OK)) {
        state.problem = errno == EROFS ? FolderState::ReadOnlyVolume : FolderState::ReadOnly;
        return state;
    }
    // The permissions allow writing, so only the failed write's own error can explain the problem.
    if (writeError == EROFS) {
        state.problem = FolderState::ReadOnlyVolume;
    } else if (writeError == ENOSPC || writeError == EDQUOT) {
        state.problem = FolderState::Full;
    }
    return state;
}

} // namespace platform
