#pragma once

#include <QString>

// One running program per preferences folder: each keeps its records in
// memory and writes them back whole, so a second one would undo the first
// one's records. The lock is the system's advisory lock, held for the
// program's life on the settings folder, on corvinel.lock in it and on a
// file of the folder's name in the player's private runtime folder: the
// kernel drops it at any exit, so a file left behind, whatever it holds and
// whoever owns it, never counts.
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False only when another running program of the player's or of root
    // holds the lock; a lock another user holds is passed over. Where no
    // lock can be taken at all (a filesystem without locks) the program runs
    // without one.
    bool Claim();

    static QString LockPath();
    // The lock no other user can reach, which also holds where the settings
    // folder cannot be used; empty without a private runtime folder.
    static QString RuntimeLockPath();
    // What a second start tells the player before it leaves.
    static QString AlreadyRunningText();

private:
    int LockFd = -1;
    int FolderFd = -1;
    int RuntimeFd = -1;
};
