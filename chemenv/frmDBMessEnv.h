// Saving a stored environment with other values: CHANGE the stored record
// or RENAME the environment and store it under a new name.
#pragma once

#include "chemenv/LibraryDialogs.h"
#include "dialogs/NameConflict.h"

namespace trophnet {

class frmDBMessEnv : public NameConflictDialog {
    Q_OBJECT
public:
    explicit frmDBMessEnv(LibraryEditor& editor);
};

}  // namespace trophnet
