#pragma once

#include <QByteArray>
#include <QMap>

#include <functional>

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
};

// The environment root's program runs its libraries in, from the one it was
// started with (sudo keeping HOME, or more of a player's). A library reads
// configuration from the home and folders the environment names and obeys
// variables that name files, servers and plugins, and whatever a player can
// name there root would read, write or load. So only the display (and its
// authority, which is only read), the language and the time zone are taken
// from it, each as a name; the home, the user and the XDG folders are root's
// own, where a folder it was given is kept only where it is root's alone;
// everything else is dropped.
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
