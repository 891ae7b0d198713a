#pragma once

#include <QString>

namespace platform {

// Who holds the advisory lock that another open of a file has taken. Other
// users may open a folder or a file readable by all and lock it; only a
// holder that is the player or root stands for a program on the player's
// files. The answer comes from the kernel's lock table (/proc/locks) and the
// holders' credentials (/proc/PID/status).
enum class LockHolder {
    Player, // a process of the player's own or of root
    Stranger, // only processes of other users
    Unknown, // no holder seen, or one whose owner cannot be told
};
LockHolder HolderOfLock(int fd);

// A folder only the player may enter, for locks no other user can reach:
// $XDG_RUNTIME_DIR, else /tmp/runtime-<user> (made 0700 when missing).
// Empty when neither is a folder of the player's that is closed to others.
QString PrivateRuntimeFolder();

} // namespace platform
