// Confirms an add, change or delete of a stored chemical, or the dropping
// of the chemical dialog's edits, and carries it out.
#pragma once

#include <array>

#include "chemenv/LibraryDialogs.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace trophnet {

class frmConfirmChem : public LibraryConfirm {
    Q_OBJECT
public:
    explicit frmConfirmChem(LibraryEditor& editor);

    QLabel* lblTitle = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QGroupBox* FrameName = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblChemProp1 = nullptr;
    QGroupBox* FrameMass = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblChemProp2 = nullptr;
    QGroupBox* FrameType1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lblChemProp3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblChemProp4 = nullptr;
    std::array<QLabel*, 2> Label3{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    ConfirmTexts textsFor(int32_t dbOperation) const override;
};

}  // namespace trophnet
