#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace platform {

// Root's program on a settings folder that another user controls (sudo
// keeping HOME, the player's XDG_CONFIG_HOME, a player's link anywhere on the
// way, a folder others may write) is a guest there: it reads only that
// owner's plain files and writes nothing there or through it. Root writing
// into a folder another user controls is how a player's link turns into a
// replaced root file.
struct GuestFolder {
    bool guest = false;
    // Whose folder it is: the deepest other user's entry on the way, else
    // root, where only the folders' modes let others in.
    uid_t owner = 0;
    // Another user may write a folder on the way, the folder itself or the
    // one it would be made in.
    bool othersMayWrite = false;
    // The folder as opened when it was judged, so that a folder or link put
    // in its place afterwards changes nothing; -1 where it was missing.
    int folderFd = -1;
};

// Judges the preferences folder as it is now, walking it one entry at a time
// from the top: a guest where the folder, or a folder or link on the way
// below the top, belongs to another user, or where the folder is missing
// under a folder of another user's; and where another user may write the
// folder, a folder on the way (unless sticky) or the folder the missing one
// would be made in. Never for a program not run as root. The program judges
// once, as it starts.
const GuestFolder& JudgeGuest();
// The last judgement; judged first where none was made for the folder's
// name and the program's user as they are now.
const GuestFolder& Guest();

// Whether root alone controls the folder, or the one it would be made in, as
// the settings folder is judged; true for a program not run as root.
bool IsRootsAlone(const QString& folder);

// Opens for reading a file of the guest's folder by its name, only where it
// is a plain file of the folder's owner, followed through a link only to such
// a file; -1 otherwise. Its access time is left alone where the kernel allows.
int OpenGuestFile(const QString& name);
// Opens a lock file of the guest's folder by its name, never through a link,
// only where it is a plain file of the owner's closed to others; -1 otherwise.
int OpenGuestLockFile(const QString& name);

// Qt's own settings (the file dialog's) go to root's configuration folder
// rather than to the one the environment names, which the guest visits.
void KeepToolkitSettingsWithRoot();

} // namespace platform
