#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <sys/types.h>

class QSocketNotifier;

namespace platform {

// The folders only the player may enter, for locks no other user can reach:
// $XDG_RUNTIME_DIR, and the one every program of the player's finds whatever
// its environment, /run/user/<uid>, else /tmp/runtime-<user> (made 0700 when
// missing). Each only when it is a folder of the player's closed to others.
QStringList PrivateRuntimeFolders();
// Another user's folder of those every program of theirs finds, whatever its
// environment; nothing is made.
QStringList PrivateRuntimeFoldersOf(uid_t user);

// Tests put /run/user and /tmp somewhere of their own; empty restores them.
void SetRuntimeBasesForTest(const QString& runUser, const QString& temporary);

// A name in the kernel's abstract socket namespace, held by listening on it
// for as long as this object lives. It needs no folder at all, so it holds
// where no private folder can be had. Anyone may take any name, but the
// kernel tells the user that listens on it: a name another user took is
// passed over, never obeyed.
class AbstractName {
public:
    enum Claim {
        Taken, // held here now
        Held, // a process of one of the users given listens on it
        Passed, // another user's, or nothing here can hold one
    };
    AbstractName();
    ~AbstractName();
    AbstractName(const AbstractName&) = delete;
    AbstractName& operator=(const AbstractName&) = delete;

    // Takes the name unless someone listens on it already; a holder counts
    // only when the kernel names one of users as the process's user.
    Claim Take(const QByteArray& name, const QList<uid_t>& users);
    // Whether a process of one of users listens on the name, taking nothing.
    static Claim Probe(const QByteArray& name, const QList<uid_t>& users);
    // The process of one of users that listens on the name, as the kernel
    // tells it; 0 when none does. Good while that process holds the name.
    static pid_t Holder(const QByteArray& name, const QList<uid_t>& users);
    void Release();

private:
    int Fd = -1;
    std::unique_ptr<QSocketNotifier> Callers;
};

} // namespace platform
