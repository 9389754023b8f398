// Saving a stored chemical with other values: CHANGE the stored record or
// RENAME the chemical and add it under a new name.
#pragma once

#include "chemenv/LibraryDialogs.h"

namespace trophnet {

class frmDBMessChem : public LibraryConflict {
    Q_OBJECT
public:
    explicit frmDBMessChem(LibraryEditor& editor);
};

}  // namespace trophnet
