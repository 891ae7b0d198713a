#pragma once

#include "platform/PrivateLocks.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <sys/types.h>
#include <vector>

// One running program per preferences folder: each keeps its records in
// memory and writes them back whole, so a second one would undo the first
// one's records. Held for the program's life, and decided only by what no
// other user can take: the system's advisory lock on a lock file of the
// player's in the folder that no other user may open (in the player's own
// folder, put in place of whatever else has its name), and on files named
// after the folder's path and identity in the player's private runtime
// folders, and names of the folder's in the abstract socket namespace whose
// holder's user the kernel tells. Root's program as a guest on another
// user's folder takes none: it only meets the owner's. The kernel drops them
// at any exit, so a file left behind, whatever it holds and whoever owns it,
// never counts. The descriptors are closed on exec, so no program this one
// starts ever holds its lock.
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False only when another program of the player's, of the folder's
    // owner or of root holds one of those locks; for a guest, only when the
    // owner's program runs. The folder and corvinel.lock are locked too where
    // they can be, for an earlier version's sake, but whoever holds them
    // refuses nothing. Where no lock can be taken at all (a filesystem
    // without locks) the program runs without one.
    bool Claim();

    static QString LockPath();
    // The lock in the settings folder that only its owner (and root) may
    // open, one for each user whose folder it is.
    static QString PrivateLockPath(uid_t owner);
    // The locks no other user can reach, which also hold where the settings
    // folder cannot be used; none without a private runtime folder.
    static QStringList RuntimeLockPaths();
    // The folder's names: after its path, and after what it is where it exists.
    static QList<QByteArray> FolderDigests();
    // What a second start tells the player before it leaves.
    static QString AlreadyRunningText();
    // The process of the program that runs on the folder, as the kernel
    // tells of the one that holds its names; 0 when none can be told.
    static pid_t RunningProcess();

private:
    static QStringList RuntimeLockPaths(const QStringList& runtimes);
    static bool OwnersProgramRuns(uid_t owner);
    void Release();

    std::vector<int> Held;
    std::vector<std::unique_ptr<platform::AbstractName>> Names;
};
