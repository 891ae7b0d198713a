#include "app/InstanceLock.h"

#include "platform/Files.h"
#include "platform/LockHolder.h"

#include <QCryptographicHash>
#include <QDir>

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock()
{
    // The file stays: removing it would let a start that opened it just
    // before lock an orphan while the next one locks a new file.
    platform::CloseFile(LockFd);
    platform::CloseFile(FolderFd);
    platform::CloseFile(RuntimeFd);
}

QString InstanceLock::LockPath()
{
    return platform::PreferencesFolder() + QStringLiteral("/corvinel.lock");
}

QString InstanceLock::RuntimeLockPath()
{
    const QString runtime = platform::PrivateRuntimeFolder();
    if (runtime.isEmpty()) {
        return {};
    }
    // Named after the settings folder, so that only programs on the same
    // folder exclude each other.
    const QByteArray folder = QDir::cleanPath(platform::PreferencesFolder()).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return runtime + QStringLiteral("/corvinel-") + QString::fromLatin1(digest) + QStringLiteral(".lock");
}

QString InstanceLock::AlreadyRunningText()
{
    return QStringLiteral(
        "Corvinelは既に起動しています。\n同じ設定フォルダ（%1）で二つ同時には遊べないため、終了します。")
        .arg(QDir::toNativeSeparators(platform::PreferencesFolder()));
}

namespace {
// Takes the lock on an open descriptor: the descriptor while it holds one,
// -1 otherwise (closed). held tells whether a program of the player's or of
// root has it. Another user may lock a folder or file that all may read;
// their lock stands for no program on these files and is passed over.
int KeepLocked(int fd, bool& held)
{
    for (int attempt = 0;; ++attempt) {
        const platform::LockResult result = platform::TryLockFile(fd);
        if (result == platform::LockResult::Taken) {
            return fd;
        }
        if (result == platform::LockResult::Unavailable) {
            break;
        }
        const platform::LockHolder holder = platform::HolderOfLock(fd);
        if (holder == platform::LockHolder::Stranger) {
            break;
        }
        // A holder that cannot be told may have let go just now; one that
        // stays unknown is respected, since a lost lock would lose records.
        if (holder == platform::LockHolder::Player || attempt > 0) {
            held = true;
            break;
        }
    }
    platform::CloseFile(fd);
    return -1;
}
} // namespace

bool InstanceLock::Claim()
{
    if (LockFd >= 0 || FolderFd >= 0 || RuntimeFd >= 0) {
        return true;
    }
    bool held = false;
    // No other user can reach this one, and it needs no usable settings
    // folder: two programs never run side by side on a folder that is
    // missing, a file, or closed to the player.
    if (const QString runtime = RuntimeLockPath(); !runtime.isEmpty()) {
        RuntimeFd = KeepLocked(platform::OpenLockFile(runtime), held);
    }
    // The folder is the player's whoever made the file, so a lock file they
    // may not open (left by a run as root) cannot switch the rule off. The
    // file counts as well: an earlier version locks only it, and across
    // machines on NFS only a file's lock holds.
    if (!held && platform::MakePreferencesFolder()) {
        FolderFd = KeepLocked(platform::OpenLockFolder(platform::PreferencesFolder()), held);
        if (!held) {
            LockFd = KeepLocked(platform::OpenLockFile(LockPath()), held);
        }
    }
    if (held) {
        platform::CloseFile(FolderFd);
        platform::CloseFile(LockFd);
        platform::CloseFile(RuntimeFd);
        FolderFd = LockFd = RuntimeFd = -1;
        return false;
    }
    return true;
}
