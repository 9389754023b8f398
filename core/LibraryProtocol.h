// What the library windows (the chemical, environment and food web editors
// with their confirmation and name-conflict dialogs) agree on beyond the
// pending-operation codes of EditState.
#pragma once

namespace trophnet {

// The result code with which a confirmation or name-conflict dialog closes
// when the add it was to make found the name stored, although it was not
// stored when the user decided on it (another copy of the program stored
// it meanwhile): nothing was written, and the command that opened the
// dialog decides again on what the library holds now, as for any stored
// name. (A change or delete whose item is no longer stored is refused
// with a warning instead, and its dialog stays open.)
constexpr int kLibraryChanged = 2;

}  // namespace trophnet
