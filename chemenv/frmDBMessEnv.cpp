#include "frmDBMessEnv.h"

frmDBMessEnv::frmDBMessEnv(chemenv::LibraryEditor& editor)
    : chemenv::LibraryConflict(
          editor, "frmDBMessEnv",
          {"Environment Database Message",
           "The Environment you have selected to save is in the\n\r"
           "Environment Database, however one or more of the \n\r"
           "Environment properties differ from those in the Database.",
           "RENAME this environment and add to the database."})
{
}
