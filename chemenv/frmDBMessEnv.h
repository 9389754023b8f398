// Saving a stored environment with other values: CHANGE the stored record
// or RENAME the environment and add it under a new name.
#pragma once

#include "chemenv/LibraryDialogs.h"

class frmDBMessEnv : public chemenv::LibraryConflict {
    Q_OBJECT
public:
    explicit frmDBMessEnv(chemenv::LibraryEditor& editor);
};
