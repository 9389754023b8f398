// The name-conflict dialog of the chemical, environment and food web
// editors: Save found the item stored under its name with other values,
// and the user either changes the stored item to the edited values
// (CHANGE) or stores the edits under a new name (RENAME), through the
// editor's confirmation. One dialog for the three; they differ in their
// words and in their library, which each editor side gives as a
// ConflictLibrary (core/LibraryProtocol.h), where the OK's rules live.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <string>

#include "core/LibraryProtocol.h"
#include "core/MessageTable.h"
#include "platform/VbDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trophnet {

// The words of one editor's dialog.
struct NameConflictTexts {
    const char* objectName;  // frmDBMessChem, frmDBMessEnv, frmDBMessOrg
    const char* title;
    const char* message;  // its breaks are LF CR
    const char* renameCaption;
    // The question when the new name is stored (MsgCurChemDiffers ...).
    std::string MessageTable::*msgNewValues;
};

class NameConflictDialog : public platform::VbDialog {
    Q_OBJECT
public:
    ~NameConflictDialog() override;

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

protected:
    NameConflictDialog(QWidget* parent, const NameConflictTexts& texts, std::unique_ptr<ConflictLibrary> library);

private:
    class Choosing;

    const NameConflictTexts texts_;
    std::unique_ptr<ConflictLibrary> library_;
};

}  // namespace trophnet
