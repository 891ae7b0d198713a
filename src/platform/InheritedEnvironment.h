#pragma once

#include <QByteArray>
#include <QMap>

#include <functional>
#include <sys/types.h>
#include <vector>

namespace platform {

using Environment = QMap<QByteArray, QByteArray>;

// What root's own environment is made of, and how its folders are judged.
struct RootsOwn {
    QByteArray home; // from the password database
    QByteArray name;
    QByteArray runtime; // its fixed private runtime folder; empty where none can be had
    // Root alone controls the folder, or the one it would be made in.
    std::function<bool(const QByteArray& folder)> alone;
    // A runtime folder of root's, closed to others and root's alone.
    std::function<bool(const QByteArray& folder)> privateRuntime;
    // Root's own session bus in that private runtime folder, as an address;
    // empty where none runs there.
    std::function<QByteArray(const QByteArray& runtime)> bus;
    // The display's authority file named for a home that is not root's
    // alone, as a copy of the program's own made from a plain file of that
    // home's owner, reached as he reaches it; empty where there is no such file.
    std::function<QByteArray(const QByteArray& file, const QByteArray& home)> visitedAuthority;
};

// What root's program is given where its display needs no authority or the
// one named cannot be trusted: an authority file with nothing in it.
inline constexpr char NoAuthority[] = "/dev/null";
// A session bus address of no kind, so that the bus library connects to
// nothing rather than asking the display for one.
inline constexpr char NoBus[] = "disabled:";
// The largest authority file read for a visited home: a few entries a
// display are a few KiB, however many sessions have added theirs.
inline constexpr qint64 MaxAuthoritySize = 64 * 1024;

// The authority file `file` as a copy of the program's own, named by a path
// that only this process can open, where it is a plain file of `owner`'s of
// at most MaxAuthoritySize bytes, reached and opened as that user would, with
// his primary `group` and his `groups` (and none of the caller's), links
// followed; empty otherwise, and wherever his groups cannot be taken. It is
// judged before it is opened, so no device, pipe or file of another user's is
// ever read, nor anything the owner could not read himself.
QByteArray CopyOfAuthority(
    const QByteArray& file, uid_t owner, gid_t group, const std::vector<gid_t>& groups);

// The environment root's program runs its libraries in, from the one it was
// started with (sudo keeping HOME, or more of a player's). A library reads
// configuration from the home and folders the environment names and obeys
// variables that name files, servers and plugins, and whatever a player can
// name there root would read, write or load. So only the display (and its
// authority, which is only read), the language and the time zone are taken
// from it, each as a name; the home, the user and the XDG folders are root's
// own, where a folder it was given is kept only where it is root's alone;
// everything else is dropped. The display is drawn on only through xcb (or
// offscreen), never a platform that listens on the network or opens a
// console; its authority in another user's home is that user's own plain
// file, copied; and the session bus is root's own or none, never one that
// the bus library would find through the display.
Environment RootsEnvironment(const Environment& inherited, const RootsOwn& own);

// Whether RootsEnvironment reads the variable of this "name=value" entry.
bool RootMayTake(const char* entry);
// Root's program (effective user 0) only: drops from the environment array
// the program started with every variable that RootsEnvironment does not
// read, without Qt. Some libraries read their variables as they are loaded,
// and one loads the library that a variable names, so this runs from the
// program's preinit array, before any library's initialiser (and before the
// C library has taken the array as its environment).
void DropWhatRootNeverTakes(char** environment);

// Root's program (effective user 0) only: pins the settings folder the
// inherited environment names, which it visits as a guest where it is not
// root's, and then replaces the whole environment by RootsEnvironment.
// Called first, before Qt or any library has read the environment.
void RunRootsLibrariesInItsOwnEnvironment();

} // namespace platform
