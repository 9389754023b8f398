// The food web name-conflict dialog: Save found the shown name stored with
// other values; the user replaces the stored web (CHANGE) or stores the
// window's web under a new name (RENAME), and the confirmation dialog does
// the store.
#pragma once

#include <array>

#include "platform/VbDialog.h"
#include "web/WebWindowParts.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trophnet {

class frmDBMessOrg : public platform::VbDialog {
    Q_OBJECT
public:
    frmDBMessOrg(WebWindow& window, QWidget* parent = nullptr);

    void load() override;

    QLabel* lblTitle = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* fraSave = nullptr;
    std::array<QRadioButton*, 2> optSave{};  // 0: CHANGE, 1: RENAME
    QLabel* lblOptSave = nullptr;
    QLabel* lblNewNmPrompt = nullptr;
    QLineEdit* txtNewNm = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

private:
    // Shows the confirmation for a web that was listed (or not) when the
    // user decided; its result code.
    int openConfirmation(bool listed);
    void markNewName();

    WebWindow& window_;
};

}  // namespace trophnet
