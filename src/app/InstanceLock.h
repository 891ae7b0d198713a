#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One running program per preferences folder: each keeps its records in
// memory and writes them back whole, so a second one would undo the first
// one's records. The lock is a file in that folder; one left behind by a
// program that was killed does not count.
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False only when another running program holds the lock. Where no lock
    // can be made at all (no folder, a read-only one) the program runs: it
    // cannot save anything there either.
    bool Claim();

    static QString LockPath();
    // What a second start tells the player before it leaves.
    static QString AlreadyRunningText();

private:
    std::unique_ptr<QLockFile> ItsLock;
};
