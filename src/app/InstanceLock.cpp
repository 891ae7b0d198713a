#include "app/InstanceLock.h"

#include "platform/Files.h"

#include <QDir>

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock()
{
    // The file stays: removing it would let a start that opened it just
    // before lock an orphan while the next one locks a new file.
    platform::CloseFile(LockFd);
    platform::CloseFile(FolderFd);
}

QString InstanceLock::LockPath()
{
    return platform::PreferencesFolder() + QStringLiteral("/corvinel.lock");
}

QString InstanceLock::AlreadyRunningText()
{
    return QStringLiteral(
        "Corvinelは既に起動しています。\n同じ設定フォルダ（%1）で二つ同時には遊べないため、終了します。")
        .arg(QDir::toNativeSeparators(platform::PreferencesFolder()));
}

namespace {
// Takes the lock on an open descriptor: the descriptor while it holds one,
// -1 otherwise (closed); held tells whether another program has it.
int KeepLocked(int fd, bool& held)
{
    const platform::LockResult result = platform::TryLockFile(fd);
    held = held || result == platform::LockResult::HeldElsewhere;
    if (result == platform::LockResult::Taken) {
        return fd;
    }
    platform::CloseFile(fd);
    return -1;
}
} // namespace

bool InstanceLock::Claim()
{
    if (LockFd >= 0 || FolderFd >= 0) {
        return true;
    }
    if (!platform::MakePreferencesFolder()) {
        return true;
    }
    // The folder is the player's whoever made the file, so a lock file they
    // may not open (left by a run as root) cannot switch the rule off. The
    // file counts as well: an earlier version locks only it, and across
    // machines on NFS only a file's lock holds.
    bool held = false;
    FolderFd = KeepLocked(platform::OpenLockFolder(platform::PreferencesFolder()), held);
    if (!held) {
        LockFd = KeepLocked(platform::OpenLockFile(LockPath()), held);
    }
    if (held) {
        platform::CloseFile(FolderFd);
        platform::CloseFile(LockFd);
        FolderFd = LockFd = -1;
        return false;
    }
    return true;
}
