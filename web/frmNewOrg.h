// The new food web dialog: a food web built from empty boxes (name, count,
// feeding matrix, the eleven fields of each organism), validated like the
// food web window's and handed to that window on OK; it is stored only by
// the window's later Save, OK or Delete.
#pragma once

#include <string>

#include "web/WebEditor.h"

namespace trophnet {

class frmNewOrg : public WebEditor {
    Q_OBJECT
public:
    frmNewOrg(WebWindow& window, QWidget* parent = nullptr);

    void load() override;

    QLineEdit* txtWebName = nullptr;

    int shapedCount() const override { return orgCount_; }
    // The food web window's library: the count and the web it is handed
    // go into its buffers.
    WebLibrary& webLibrary() override { return library_; }

    // Boxes into TempWeb, and TempWeb into the food web window.
    void StoreTempOrgProp();
    void LoadTempOrgProp();
    // The count box's count becomes the dialog's count and the one the
    // food web window's buffers hold (FormOrgCount).
    void StoreCount();
    // Shows the N x N block of diet cells for the dialog's count.
    void ShowMatrixCells();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    // Escape: the Cancel button is the cancel button.
    void reject() override { cmdCancel_Click(); }
    void cmdHelp_Click();

protected:
    QWidget* webNameWidget() const override;
    std::string webNameBoxText() const override;

private:
    void cmbOrgCount_Change();
    void cmbOrgCount_Click();
    void reshape();

    WebWindow& window_;
    WebLibrary& library_;
    int orgCount_ = 2;
};

}  // namespace trophnet
