#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>

namespace platform {

// The folder that holds the settings and records files:
// $XDG_CONFIG_HOME/corvinel, or ~/.config/corvinel. Not created here.
QString PreferencesFolder();
// From now on the preferences folder is this one, whatever the environment
// names: root's program visits the folder its inherited environment named.
void PinPreferencesFolder(const QString& folder);
// Creates the folder (mode 0700) when it is missing; true when it exists afterwards.
bool MakePreferencesFolder();

enum class EntryKind { None, File, Folder, Other };
// What a path names, following a final symbolic link.
EntryKind KindOf(const QString& path);
// True when anything, even a dangling link, has this name.
bool NameTaken(const QString& path);

// Reads a regular file whole. False (bytes emptied) when it cannot be opened or read.
bool ReadWholeFile(const QString& path, QByteArray& bytes);

enum class ReadResult {
    Read, // bytes hold the file (or its first limit bytes)
    NotAFile, // nothing there, or not a regular file: never opened
    Refused, // a regular file that may not be opened (permission)
    Failed, // opened, but reading failed
    TooLong, // more than limit bytes; bytes hold the first limit
};
// Reads a regular file, at most limit bytes of it. Anything else (a fifo, a
// device, a folder) is never opened, so reading can neither hang nor grow
// without bound. Bytes are empty unless the result is Read or TooLong.
ReadResult ReadFileUpTo(const QString& path, QByteArray& bytes, qint64 limit);
// The same from a regular file already opened, from where it stands.
ReadResult ReadOpenFileUpTo(int fd, QByteArray& bytes, qint64 limit);

// Four-character type and creator codes, kept as user extended attributes.
// A code that is not there (or a filesystem without attributes) reads empty.
struct FileCodes {
    QByteArray type;
    QByteArray creator;
};
FileCodes ReadFileCodes(const QString& path);
bool WriteFileCodes(const QString& path, const QByteArray& type, const QByteArray& creator);

// Creates a new regular file for writing, exclusively, never through a link
// (mode 0600 unless told otherwise; the umask applies). Returns the
// descriptor, or -1; nameTaken tells whether the failure was only that the
// name exists already.
int CreateExclusive(const QString& path, bool* nameTaken = nullptr, unsigned mode = 0600);
// The permission bits (never set-uid, set-gid or sticky) of the file at path,
// followed through links; -1 when there is none.
int PermissionsOf(const QString& path);
// The mode a new document gets: 0666 less the umask.
int NewDocumentMode();
// Sets the permission bits of the open file.
bool SetPermissions(int fd, int mode);

// Links followed on one path at the most, as the kernel's own limit.
constexpr int MaxLinksFollowed = 40;

// Where a path leads once every symbolic link on the way is followed, each
// only as the kernel's protected-links rule would follow it: a link in a
// sticky, world-writable folder only when it belongs to the user or to that
// folder's owner.
struct Destination {
    enum Kind {
        Exists, // path names something that exists
        Missing, // nothing there yet, but its folder exists
        Nowhere, // a folder on the way is missing, or the links loop
        Refused, // a link on the way is one the rule does not follow
    };
    Kind kind = Nowhere;
    QString path; // with the links resolved; the path as given when none was followed
    bool throughLink = false;
};
Destination FollowLinks(const QString& path);
// True when path itself is a symbolic link.
bool IsLink(const QString& path);
// Writes all bytes, retrying short writes.
bool WriteWhole(int fd, const QByteArray& bytes);
bool SyncFile(int fd);
bool CloseFile(int fd);
// A second descriptor of the same open file; -1 on failure.
int DuplicateFd(int fd);

// The owner of the open file; the player where it cannot be told.
uid_t OwnerOf(int fd);
// Opens (creating it 0600 when missing, where told to) a file to hold an
// advisory lock on; read-only where it may not be written. -1 when it
// cannot be opened.
int OpenLockFile(const QString& path, bool create);
// Opens, never through a link, a file to hold a lock that no user but its
// owner can reach: -1 where it is not a plain file of that owner's closed to
// others, which someone else may hold open. Made 0600 when missing where the
// owner is the player.
int OpenPrivateLockFile(const QString& path, uid_t owner);
// Opens a folder to hold an advisory lock on; -1 when it cannot be opened.
int OpenLockFolder(const QString& path);
enum class LockResult { Taken, HeldElsewhere, Unavailable };
// Tries an exclusive advisory lock on the open file without waiting. It
// lasts until every descriptor of that open is closed, and the kernel drops
// it at any exit. Unavailable where the filesystem has no locks.
LockResult TryLockFile(int fd);
// Tries the lock on the player's own lock file at path in the player's own
// folder, open on folderFd (never by its path again). Whatever else has the
// name (another user's file, one open to others, a link, a fifo, a folder) is
// replaced by a fresh file, never followed or opened. Taken only while the
// name still names the locked file; fd then holds it. Once it is taken, what
// starts killed while replacing the name left under their hidden names is
// disposed of the same way, unless a start still running may use it.
LockResult TryOwnLockFile(int folderFd, const QString& path, int& fd);

// Takes an exclusive advisory lock on the open file, waiting while another
// open of it holds one; it lasts until every descriptor of that open is
// closed. False where the filesystem has no locks.
bool LockFile(int fd);
// True when path itself (never through a link) names the file open on fd.
bool NamesOpenFile(const QString& path, int fd);
// Removes a regular file, never through a link, unless some open of it holds
// an advisory lock; true when it was removed. Where the filesystem has no
// locks nothing can tell whose a file is, and it stays.
bool RemoveUnlockedFile(const QString& path);
// Opens a regular file read-only, never through a link; -1 otherwise.
int OpenHeldFile(const QString& path);
// Removes path, never through a link, while it still names the file open on
// fd; true when it was removed.
bool RemoveHeldFile(const QString& path, int fd);
// The names in a folder, without "." and ".."; empty when it cannot be read.
QStringList FolderEntryNames(const QString& folder);

// Swaps two names in one atomic step (both must exist, same filesystem).
// False when the swap is unsupported or failed; nothing has changed then.
bool ExchangeFiles(const QString& first, const QString& second);
// Moves a file to a new name, atomically replacing what had that name.
bool RenameFile(const QString& from, const QString& to);
bool RemoveFile(const QString& path);
// A second name for an existing file; fails when newPath exists.
bool LinkFile(const QString& existing, const QString& newPath);
// Makes a finished rename durable.
void SyncFolderOf(const QString& path);

// The error of the last create, write, sync or folder making that failed, 0
// after ClearWriteError: what a failed save ran into (a full disk, say).
int LastWriteError();
void ClearWriteError();

// Steps at which a test can make the file layer fail.
enum class FileStep { Create, Write, Sync, Exchange, Rename, Remove, Link, WriteCodes, Lock, Open };
// The fault function returns true to make that step fail for that path (with
// the errno it sets, else EIO); an empty function restores normal operation.
using FileFault = std::function<bool(FileStep step, const QString& path)>;
void SetFileFaultForTest(FileFault fault);

} // namespace platform
