// Saving a stored chemical with other values: CHANGE the stored record or
// RENAME the chemical and add it under a new name.
#pragma once

#include <array>

#include "chemenv/frmLibraryDialogs.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmDBMessChem : public chemenv::frmLibraryConflict {
    Q_OBJECT
public:
    explicit frmDBMessChem(chemenv::frmLibraryEditor& editor);

    QLabel* lblTitle = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> optSave{};
    QLabel* lblOptSave = nullptr;
    QLabel* lblNewNmPrompt = nullptr;
    QLineEdit* txtNewNm = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
};
