// The food web name-conflict dialog: Save found the shown name stored with
// other values; the user replaces the stored web (CHANGE) or stores the
// window's web under a new name (RENAME), and the confirmation dialog does
// the store.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/LibraryOutcome.h"
#include "platform/VbDialog.h"
#include "web/WebWindowParts.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trophnet {

class WebLibrary;

class frmDBMessOrg : public platform::VbDialog {
    Q_OBJECT
public:
    frmDBMessOrg(WebWindow& window, QWidget* parent = nullptr);

    void load() override;

    // The stored web Save compared the window with (its file's bytes),
    // which a CHANGE is decided on.
    void setShownItem(std::string image) { shownItem_ = std::move(image); }
    const std::string& shownItem() const { return shownItem_; }
    // The library the new name is looked up in: the window's.
    WebLibrary& library() { return library_; }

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
    // Shows the confirmation for what the user decided on; its result code.
    int openConfirmation(const Premise& premise);
    void markNewName();

    WebWindow& window_;
    // The food web window's library; one of the program's folder for a
    // window that has none.
    std::unique_ptr<WebLibrary> ownLibrary_;
    WebLibrary& library_;
    std::string shownItem_;
};

}  // namespace trophnet
