/*
 * Dialog shown when a chemical being saved is already stored with different values; it only passes
 * NameConflictDialog its name, title, message, rename caption, the MsgCurChemDiffers message and
 * the conflict library for the editor.
 */
#include "frmDBMessChem.h"

namespace trophnet {

frmDBMessChem::frmDBMessChem(LibraryEditor& editor)
    : NameConflictDialog(&editor,
                         {"frmDBMessChem", "Chemical Database Message",
                          "The Chemical you have selected to save is in the\n\r"
                          "Chemical Database, however one or more of the \n\r"
                          "Chemical properties differ from those in the Database.",
                          "RENAME this chemical and add to the database.", &MessageTable::MsgCurChemDiffers},
                         ChemEnvConflictLibrary(editor))
{
}

}  // namespace trophnet
