// Step 2: the chemical dialog. Picks a stored chemical by name or takes one
// typed in, and is the editor of the stored chemicals (Save, Delete, New
// Chemical). The handlers are LibraryEditor's.
#pragma once

#include "chemenv/LibraryEditor.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trophnet {

class frmChemProp : public LibraryEditor {
    Q_OBJECT
public:
    frmChemProp(trophnet::StepHost& host, QWidget* parent = nullptr);

    void load() override;

    std::unique_ptr<LibraryConfirm> makeConfirm() override;

    QLabel* lblTitle = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cmbChemName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtChemProp2 = nullptr;
    QLabel* Label7 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtChemProp3 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtChemProp4 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    std::unique_ptr<platform::VbDialog> makeConflict() override;
    std::unique_ptr<platform::VbDialog> makeNewItem() override;
};

}  // namespace trophnet
