#include "app/InstanceLock.h"

#include "platform/Files.h"
#include "platform/LockHolder.h"

#include <QCryptographicHash>
#include <QDir>

#include <unistd.h>

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock()
{
    // The files stay: removing one would let a start that opened it just
    // before lock an orphan while the next one locks a new file.
    Release();
}

void InstanceLock::Release()
{
    for (int fd : Held) {
        platform::CloseFile(fd);
    }
    Held.clear();
}

QString InstanceLock::LockPath()
{
    return platform::PreferencesFolder() + QStringLiteral("/corvinel.lock");
}

QString InstanceLock::PrivateLockPath(uid_t owner)
{
    // One a user: a run as root leaves its own, never the player's.
    return platform::PreferencesFolder() + QStringLiteral("/corvinel-%1.lock").arg(owner);
}

QStringList InstanceLock::RuntimeLockPaths()
{
    // Named after the settings folder, so that only programs on the same
    // folder exclude each other.
    const QByteArray folder = QDir::cleanPath(platform::PreferencesFolder()).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    QStringList paths;
    for (const QString& runtime : platform::PrivateRuntimeFolders()) {
        paths << runtime + QStringLiteral("/corvinel-") + QString::fromLatin1(digest)
                + QStringLiteral(".lock");
    }
    return paths;
}

QString InstanceLock::AlreadyRunningText()
{
    return QStringLiteral(
        "Corvinelは既に起動しています。\n同じ設定フォルダ（%1）で二つ同時には遊べないため、終了します。")
        .arg(QDir::toNativeSeparators(platform::PreferencesFolder()));
}

namespace {
// Takes the lock on an open descriptor: the descriptor while it holds one,
// -1 otherwise (closed). held tells whether a program of the player's, of
// the folder's owner or of root has it. Another user may lock a folder or
// file that others may open, and a lock stays with whoever its taker handed
// the descriptor to: neither stands for a program on these files.
int KeepLocked(int fd, uid_t owner, bool openToOthers, bool& held)
{
    for (int attempt = 0;; ++attempt) {
        const platform::LockResult result = platform::TryLockFile(fd);
        if (result == platform::LockResult::Taken) {
            return fd;
        }
        if (result == platform::LockResult::Unavailable) {
            break;
        }
        const platform::LockHolder holder = platform::HolderOfLock(fd, owner);
        if (holder == platform::LockHolder::Stranger
            || (holder == platform::LockHolder::Ended && openToOthers)) {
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
    if (!Held.empty()) {
        return true;
    }
    bool held = false;
    const auto keep = [this, &held](int fd, uid_t owner, bool openToOthers) {
        if (const int kept = KeepLocked(fd, owner, openToOthers, held); kept >= 0) {
            Held.push_back(kept);
        }
    };
    // No other user can reach these, and they need no usable settings
    // folder: two programs never run side by side on a folder that is
    // missing, a file, or closed to the player.
    for (const QString& runtime : RuntimeLockPaths()) {
        if (!held) {
            keep(platform::OpenPrivateLockFile(runtime, geteuid()), geteuid(), false);
        }
    }
    // The folder is the player's whoever made the file, so a lock file they
    // may not open (left by a run as root) cannot switch the rule off. The
    // file counts as well: an earlier version locks only it, and across
    // machines on NFS only a file's lock holds. Nothing is made in the
    // folder once a program there is found.
    if (!held && platform::MakePreferencesFolder()) {
        const int folder = platform::OpenLockFolder(platform::PreferencesFolder());
        const uid_t owner = platform::OwnerOf(folder);
        keep(folder, owner, platform::OpenToOthers(folder));
        if (!held) {
            // Judged as it was found: made private now, it may have been
            // open to others when its lock was taken.
            bool openToOthers = false;
            const int file = platform::OpenLockFile(LockPath(), &openToOthers);
            keep(file, owner, openToOthers);
        }
        // Every program of the folder's owner meets this one whatever its
        // environment, and no other user but root can open it. Root's program
        // on another's folder only looks for it: it makes nothing there.
        if (!held) {
            const int mine = platform::OpenPrivateLockFile(PrivateLockPath(owner), owner);
            keep(mine, owner, platform::OpenToOthers(mine));
        }
    }
    if (held) {
        Release();
        return false;
    }
    return true;
}
