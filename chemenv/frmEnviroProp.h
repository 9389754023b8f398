// Step 3: the environment dialog. Built like the chemical dialog, with the
// protected default environment: Save and Delete leave the stored record
// named DefaultName alone, whatever letters its name is typed in, and an
// edited copy accepted with OK takes a name of its own ("User defined - "
// and the name shown).
#pragma once

#include <array>

#include "chemenv/LibraryEditor.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trophnet {

// The two frames of six labelled value boxes that the environment dialog
// and the new-environment dialog share, in the same places. `boxes` gets
// txtEnviroProp1..6 (column order).
struct EnvFrames {
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 6> labels;  // Label4, Label6, Label1, Label8, Label7, Label2
    std::array<QLabel*, 6> units;   // Label3, Label9, Label10, Label13, Label11, Label12
    std::array<QLineEdit*, 6> boxes;
};
EnvFrames BuildEnvFrames(QWidget* dialog, const QString& suspendedCaption, int top);

class frmEnviroProp : public LibraryEditor {
    Q_OBJECT
public:
    frmEnviroProp(trophnet::StepHost& host, QWidget* parent = nullptr);
    ~frmEnviroProp() override;

    std::unique_ptr<LibraryConfirm> makeConfirm() override;

    QLabel* lblTitle = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* cmbEnvName = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtEnviroProp1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtEnviroProp5 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtEnviroProp3 = nullptr;
    QLabel* Label10 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* txtEnviroProp2 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtEnviroProp6 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtEnviroProp4 = nullptr;
    QLabel* Label12 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    void beforeCheckOnOK() override;
    bool itemProtected() override;
    void applySaveDeleteRule() override;

    std::unique_ptr<platform::VbDialog> makeConflict() override;
    std::unique_ptr<platform::VbDialog> makeNewItem() override;
};

}  // namespace trophnet
