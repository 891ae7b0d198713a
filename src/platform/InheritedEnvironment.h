#pragma once

namespace platform {

// Root's program run with another user's environment (sudo keeping it) must
// make nothing where that user can reach: Qt, fontconfig and the audio
// library make and write folders of their own under the runtime, cache, data
// and state folders the environment names, or under HOME where it names
// none, and a player's link there turns root's files into the player's
// choosing. Each such folder that is not root's alone is replaced by root's
// own (its home's, and a runtime folder closed to others). Called first, before Qt or any
// library has read the environment; nothing for other users' programs.
void KeepRootsLibrariesToItsOwnFolders();

} // namespace platform
