// The food web name-conflict dialog: Save found the shown name stored with
// other values; the user replaces the stored web (CHANGE) or stores the
// window's web under a new name (RENAME), and the confirmation dialog does
// the store.
#pragma once

#include "dialogs/NameConflict.h"
#include "web/WebWindowParts.h"

namespace trophnet {

class frmDBMessOrg : public NameConflictDialog {
    Q_OBJECT
public:
    explicit frmDBMessOrg(WebWindow& window, QWidget* parent = nullptr);
};

}  // namespace trophnet
