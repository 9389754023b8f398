// The food web confirmation dialog: shows, read-only, the web of WebInput
// that the pending library operation (DbOperation) will add, change or
// delete, or whose edits a revert or discard drops, and carries the
// operation out on OK; the food web window then shows the web the
// operation leaves. OK closes it with Accepted, Cancel with Rejected.
#pragma once

#include <QString>
#include <array>
#include <string>

#include "platform/VbDialog.h"
#include "web/WebLibrary.h"
#include "web/WebWindowParts.h"

class QLabel;
class QPushButton;

namespace trophnet {

class frmConfirmOrg : public platform::VbDialog {
    Q_OBJECT
public:
    using Labels = std::array<QLabel*, kMaxOrgs>;

    frmConfirmOrg(WebWindow& window, QWidget* parent = nullptr);

    void load() override;

    QLabel* lblTitle = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblMsg = nullptr;
    QLabel* lblMsg2 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* lblWebName = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* lblOrgCount = nullptr;
    platform::TabControl* SSTab1 = nullptr;
    MatrixHeads heads;
    // lblOrg[K - 1] is the row array lblOrgK of prey K; element i is the
    // column of predator i + 1.
    std::array<Labels, kMaxOrgs> lblOrg{};
    Labels lblOrgName{}, lblOrgVol{}, lblLipFrac{}, lblMetHalf{}, lblDigestFac{}, lblGrowRt{}, lblFeedRt{},
        lblRespWatSed{}, lblRespSedWat{}, lblGutWat{}, lblGutOrg{};
    std::array<OrgPageFrame, kMaxOrgs> orgFrames{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // The count shown (lblOrgCount) becomes WebInput's OrgCount and the
    // count the food web window is shaped for, as the dialog loads; the
    // caller's store has just written the same number.
    void StoreShownCount();
    // Shows the N x N block of diet labels and their heads.
    void ShowMatrixLabels();

    // What the user decided the write on: the name not listed, or the
    // stored web as the window compared it (its file's bytes); the write
    // checks it again under the library's lock (RunConfirmOK). When the
    // library changed meanwhile nothing is written and the dialog closes
    // with kLibraryChanged.
    void setPremise(const Premise& premise) { premise_ = premise; }
    // For each organism value and diet cell, in words, what its box holds
    // where that is no number (DroppedBoxWords); the label then shows those
    // words in place of the simulation's number, which the box does not
    // hold. An empty text shows the simulation's number.
    void setNoNumberWords(const WebBoxTexts& words) { noNumberWords_ = words; }

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    // Escape: the Cancel button is the cancel button.
    void reject() override { cmdCancel_Click(); }
    void cmdHelp_Click();

private:
    WebWindow& window_;
    // The food web window's library.
    WebLibrary& library_;
    Premise premise_;
    WebBoxTexts noNumberWords_;
};

}  // namespace trophnet
