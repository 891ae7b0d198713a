#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <vector>

// One running program per preferences folder: each keeps its records in
// memory and writes them back whole, so a second one would undo the first
// one's records. The lock is the system's advisory lock, held for the
// program's life on the settings folder, on corvinel.lock in it, on a lock
// file of the player's in it that no other user may open, and on a file of
// the folder's name in the player's private runtime folders: the kernel drops
// it at any exit, so a file left behind, whatever it holds and whoever owns
// it, never counts. The descriptors are closed on exec, so no program this
// one starts ever holds its lock.
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False only when another running program of the player's, of the
    // folder's owner or of root holds the lock, or a holder that cannot be
    // told. A lock another user holds, or one whose taker has ended, on a
    // folder or file others may open is passed over. Where no lock can be
    // taken at all (a filesystem without locks) the program runs without one.
    bool Claim();

    static QString LockPath();
    // The lock in the settings folder that only its owner (and root) may
    // open, one for each user whose folder it is.
    static QString PrivateLockPath(uid_t owner);
    // The locks no other user can reach, which also hold where the settings
    // folder cannot be used; none without a private runtime folder.
    static QStringList RuntimeLockPaths();
    // What a second start tells the player before it leaves.
    static QString AlreadyRunningText();

private:
    void Release();

    std::vector<int> Held;
};
