// Saving a stored chemical with other values: CHANGE the stored record or
// RENAME the chemical and add it under a new name.
#pragma once

#include "chemenv/LibraryDialogs.h"

class frmDBMessChem : public chemenv::LibraryConflict {
    Q_OBJECT
public:
    explicit frmDBMessChem(chemenv::LibraryEditor& editor);
};
