// Confirms an add, change or delete of a stored environment, or the
// dropping of the environment dialog's edits, and carries it out.
#pragma once

#include <array>

#include "chemenv/LibraryDialogs.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace trophnet {

class frmConfirmEnv : public LibraryConfirm {
    Q_OBJECT
public:
    explicit frmConfirmEnv(LibraryEditor& editor);

    QLabel* lblTitle = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QGroupBox* FrameName = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lblEnviroProp0 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* lblEnviroProp1 = nullptr;
    QLabel* lblEnviroProp2 = nullptr;
    QLabel* lblEnviroProp3 = nullptr;
    QLabel* lblEnviroProp4 = nullptr;
    QLabel* lblEnviroProp5 = nullptr;
    QLabel* lblEnviroProp6 = nullptr;
    std::array<QLabel*, 6> lblText{};
    std::array<QLabel*, 6> lblUnit{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    ConfirmTexts textsFor(int32_t dbOperation) const override;
};

}  // namespace trophnet
