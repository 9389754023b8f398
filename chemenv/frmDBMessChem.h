// Saving a stored chemical with other values: CHANGE the stored record or
// RENAME the chemical and store it under a new name.
#pragma once

#include "chemenv/LibraryDialogs.h"
#include "dialogs/NameConflict.h"

namespace trophnet {

class frmDBMessChem : public NameConflictDialog {
    Q_OBJECT
public:
    explicit frmDBMessChem(LibraryEditor& editor);
};

}  // namespace trophnet
