// Saving a stored environment with other values: CHANGE the stored record
// or RENAME the environment and add it under a new name.
#pragma once

#include "chemenv/LibraryDialogs.h"

namespace trophnet {

class frmDBMessEnv : public LibraryConflict {
    Q_OBJECT
public:
    explicit frmDBMessEnv(LibraryEditor& editor);
};

}  // namespace trophnet
