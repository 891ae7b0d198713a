#pragma once

#include <QString>

namespace platform {

// Why a folder cannot hold the program's files: judged when it could not be
// made, read or written, so that the player can be told what to put right.
struct FolderState {
    enum Problem {
        Usable,
        CannotMake, // missing, and the folder above refuses it (or is no folder)
        NotAFolder, // a file or something else stands at its name
        DeadLink, // a link to a folder that is not there (an unmounted drive)
        Closed, // may not be read or entered
        ReadOnly, // may be read but not written
        ReadOnlyVolume, // on a filesystem mounted read-only
        Full, // the last write found no room (or the player's quota used up)
    };
    Problem problem = Usable;
    // Files may lie in it that cannot be read now: it is there (or a link or
    // a closed folder above hides whether it is) but cannot be read.
    bool unread = false;
    QString place; // the folder, or for CannotMake the nearest entry above it that exists
    unsigned owner = 0; // the user who owns place
    int mode = -1; // the permission bits of place
    QString linkTarget; // where a dead link leads
};

// writeError is the error of the write that failed, 0 when none did.
FolderState CheckFolder(const QString& folder, int writeError = 0);

// A user's name, or the number where the system knows no name.
QString UserName(unsigned uid);
QString PlayerName();

} // namespace platform
