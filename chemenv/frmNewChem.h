// New Chemical: collects a whole chemical and puts it into the chemical
// dialog, where Save stores it and OK takes it into the simulation.
#pragma once

#include "chemenv/LibraryEditor.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trophnet {

class frmNewChem : public LibraryNewItem {
    Q_OBJECT
public:
    explicit frmNewChem(LibraryEditor& editor);

    QLabel* lblTitle = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtChemProp1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtChemProp2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtChemProp3 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtChemProp4 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
};

}  // namespace trophnet
