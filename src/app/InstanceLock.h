#pragma once

#include <QString>

// One running program per preferences folder: each keeps its records in
// memory and writes them back whole, so a second one would undo the first
// one's records. The lock is the system's advisory lock on the settings
// folder and on corvinel.lock in it, held for the program's life: the kernel
// drops it at any exit, so a file left behind, whatever it holds and whoever
// owns it, never counts.
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False only when another running program holds the lock. Where no lock
    // can be taken at all (no folder, a filesystem without locks) the
    // program runs without one.
    bool Claim();

    static QString LockPath();
    // What a second start tells the player before it leaves.
    static QString AlreadyRunningText();

private:
    int LockFd = -1;
    int FolderFd = -1;
};
