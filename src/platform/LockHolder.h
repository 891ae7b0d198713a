#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace platform {

// Who holds the advisory lock that another open of a file has taken. Other
// users may open a folder or a file readable by all and lock it, and a lock
// outlives its taker in any process the descriptor was handed to; only a
// running process whose real user is the player, the folder's owner or root
// stands for a program on the player's files. The answer comes from the
// kernel's lock table (/proc/locks) and the holders' credentials
// (/proc/PID/status).
enum class LockHolder {
    Player, // a running process of the player's, of the folder's owner or of root
    Stranger, // only running processes of other users
    Ended, // taken by processes that have ended: held on by whoever they handed it to
    Unknown, // not in the local table (another machine), or a holder that cannot be told
};
LockHolder HolderOfLock(int fd, uid_t owner);

// The folders only the player may enter, for locks no other user can reach:
// $XDG_RUNTIME_DIR, and the one every program of the player's finds whatever
// its environment, /run/user/<uid>, else /tmp/runtime-<user> (made 0700 when
// missing). Each only when it is a folder of the player's closed to others.
QStringList PrivateRuntimeFolders();

// Tests put /run/user and /tmp somewhere of their own; empty restores them.
void SetRuntimeBasesForTest(const QString& runUser, const QString& temporary);

} // namespace platform
