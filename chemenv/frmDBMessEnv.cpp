/*
 * Dialog shown when an environment being saved is already stored with different property values;
 * it passes NameConflictDialog its name, title, "\n\r"-broken message, rename caption, the
 * MsgCurEnvDiffers message and the editor's conflict library.
 */
#include "frmDBMessEnv.h"

namespace trophnet {

frmDBMessEnv::frmDBMessEnv(LibraryEditor& editor)
    : NameConflictDialog(&editor,
                         {"frmDBMessEnv", "Environment Database Message",
                          "The Environment you have selected to save is in the\n\r"
                          "Environment Database, however one or more of the \n\r"
                          "Environment properties differ from those in the Database.",
                          "RENAME this environment and add to the database.", &MessageTable::MsgCurEnvDiffers},
                         ChemEnvConflictLibrary(editor))
{
}

}  // namespace trophnet
