/*
 * Builds the New Food Web dialog on the shared web editor: a typed name box, a count box listing
 * kMinOrgs to kMaxOrgs, and OK, Cancel and Help buttons. The count box shapes the dialog. A count
 * in range is stored as orgCount_ and FormOrgCount, and the tabs and diet block are reshown. A
 * count out of range is set back to 2 with a warning. On OK the fields are checked and the name
 * must pass the library's default-name check. The boxes then go into the library's TempWeb and on
 * to the food web window, and the dialog closes Accepted.
 */
#include "frmNewOrg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/FieldTests.h"
#include "dialogs/HelpFiles.h"
#include "dialogs/frmHelp.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "web/WebLibrary.h"

namespace trophnet {

namespace {

// Sets the captions of four fields; every other caption is what OrgCaptions holds by default.
OrgCaptions NewOrgCaptions()
{
    OrgCaptions c;
    c.lipid = "Lipid Volume Fraction for Species";
    c.halfLife = "Biotransformation Half-life in Organism";
    c.digestion = "Digestion Factor QD ";
    c.gutHeading = "Gut Absorption Efficiency";
    return c;
}

}  // namespace

frmNewOrg::frmNewOrg(WebWindow& window, QWidget* parent)
    : WebEditor(parent, NewOrgCaptions(), false), window_(window), library_(*window.library())
{
    setObjectName(QStringLiteral("frmNewOrg"));
    setTwipsSize(9000, 6585);

    txtWebName = new QLineEdit(makeNameFrame());
    txtWebName->setObjectName(QStringLiteral("txtWebName"));
    placeNameBox(txtWebName);
    makeCountFrame();
    SSTab1->setTabsPerRow(5);

    cmdOK->setGeometry(platform::TwipsRect(4680, 5640, 1335, 450));
    cmdCancel->setGeometry(platform::TwipsRect(6120, 5640, 1335, 450));
    cmdHelp->setGeometry(platform::TwipsRect(7560, 5640, 1335, 450));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);

    // Any edit of the name clears the colour a refusal gave the box.
    connect(txtWebName, &QLineEdit::textChanged, this, [this] { platform::RestoreFieldColour(txtWebName); });
    connect(cmbOrgCount, &QComboBox::editTextChanged, this, &frmNewOrg::cmbOrgCount_Change);
    connect(cmbOrgCount, &QComboBox::activated, this, &frmNewOrg::cmbOrgCount_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmNewOrg::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewOrg::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmNewOrg::cmdHelp_Click);
}

void frmNewOrg::load()
{
    lblTitle = addTitleStrip(QStringLiteral("New Food Web"), 9000, 10.0);
    platform::VbDialog::load();
    showLoadCaptions();
    cmbOrgCount->setEditText(QStringLiteral("2"));
    {
        // Adding the first item would put it into the box: the text "2" is
        // already there.
        const bool blocked = cmbOrgCount->blockSignals(true);
        // With signals blocked, filling the list cannot fire the change handler, which would
        // reshape the dialog for each item added.
        for (int n = kMinOrgs; n <= kMaxOrgs; ++n)
            cmbOrgCount->addItem(QString::number(n));
        cmbOrgCount->setEditText(QStringLiteral("2"));
        cmbOrgCount->blockSignals(blocked);
    }
    showFirstTabs();
    // orgCount_ must come from the text "2" before the diet block is shown, so load shows a 2 x 2
    // block.
    StoreCount();
    ShowMatrixCells();
}

void frmNewOrg::StoreCount()
{
    // Its callers pass either an item of the list or text that has already passed OrgCountInRange,
    // so the count is not clamped here.
    orgCount_ = CountFromText(cmbOrgCount->currentText().toStdString());
    library_.buffers().FormOrgCount = static_cast<uint8_t>(orgCount_);
}

void frmNewOrg::ShowMatrixCells() { showMatrixBlock(orgCount_); }

void frmNewOrg::reshape()
{
    StoreCount();
    showTabs(orgCount_);
    // Back to the first tab once the tabs are reshown for the new count.
    SSTab1->setCurrentIndex(0);
    ShowMatrixCells();
}

void frmNewOrg::cmbOrgCount_Change()
{
    const double v = LeadingNumber(cmbOrgCount->currentText().toStdString());
    if (!OrgCountInRange(v)) {
        // Setting the text fires this handler again with "2", which is in range, so the dialog is
        // reshaped to two organisms before the warning.
        cmbOrgCount->setEditText(QStringLiteral("2"));
        // With the caret at the start, a digit typed next lands before the 2.
        cmbOrgCount->lineEdit()->setCursorPosition(0);
        const MessageTable& m = TheState().Msg;
        platform::ShowMessage(m.MsgOrgCountRange, m.MsgStyleWarn, m.TitleTooManyOrgs);
        cmbOrgCount->setFocus(Qt::OtherFocusReason);
        return;
    }
    reshape();
}

void frmNewOrg::cmbOrgCount_Click() { reshape(); }

QWidget* frmNewOrg::webNameWidget() const { return txtWebName; }
std::string frmNewOrg::webNameBoxText() const { return txtWebName->text().toStdString(); }

void frmNewOrg::StoreTempOrgProp()
{
    // Clamped so that the loop below stays inside the arrays.
    const int n = ClampOrgCount(CountFromText(cmbOrgCount->currentText().toStdString()));
    library_.buffers().FormOrgCount = static_cast<uint8_t>(n);
    TheState().Web.WebName = txtWebName->text().toStdString();
    TempWeb& t = library_.temp();
    // Keeps only the leading number of a box's text, as a single.
    auto parse = [](const QLineEdit* b) { return ToSingle(LeadingNumber(b->text().toStdString())); };
    // Only the first n organisms are written; the later slots of TempWeb keep what they held
    // before.
    for (int i = 0; i < n; ++i) {
        const size_t u = static_cast<size_t>(i);
        t.TempOrgName[u] = txtOrgName[u]->text().toStdString();
        t.TempOrgVol[u] = parse(txtOrgVol[u]);
        t.TempLipFrac[u] = parse(txtLipVol[u]);
        t.TempMetHalf[u] = parse(txtMetHalf[u]);
        t.TempDigestFac[u] = parse(txtDigFac[u]);
        t.TempGrowRt[u] = parse(txtGrowRt[u]);
        t.TempFeedRt[u] = parse(txtFeedRt[u]);
        t.TempRespWSed[u] = parse(txtRespWatSed[u]);
        t.TempRespSedW[u] = parse(txtRespSedWat[u]);
        t.TempGutW[u] = parse(txtGutAbsWat[u]);
        t.TempGutOrg[u] = parse(txtGutAbsOrg[u]);
        // Every predator column of prey i is read, including the columns the count hides.
        for (int k = 0; k < kMaxOrgs; ++k)
            t.TempDiet[static_cast<size_t>(Cell(i, k))] = parse(dietBox(i, k));
    }
}

void frmNewOrg::LoadTempOrgProp()
{
    // Relies on StoreTempOrgProp having just set WebName and FormOrgCount.
    window_.loadNewWeb(TheState().Web.WebName, library_.buffers().FormOrgCount, library_.temp());
}

void frmNewOrg::cmdOK_Click()
{
    if (!runCheckFields())
        return;
    // The food web window could neither save nor delete a web of the
    // default's name, and the hint that follows would send the user to
    // its Save.
    const LibraryOutcome refused = library_.defaultRefusal(txtWebName->text().toStdString());
    if (!refused.ok()) {
        platform::RefuseName(txtWebName, refused.message, refused.title);
        return;
    }
    // The web reaches the window only after both checks have passed. The save hint is shown only
    // once the dialog has closed.
    StoreTempOrgProp();
    LoadTempOrgProp();
    unload(QDialog::Accepted);
    const MessageTable& m = TheState().Msg;
    platform::ShowMessage(m.MsgSaveWebHint, m.MsgStyleWarn, m.TitleSaveToDb);
}

void frmNewOrg::cmdCancel_Click() { unload(QDialog::Rejected); }

void frmNewOrg::cmdHelp_Click()
{
    trophnet::ShowHelpTopic(QStringLiteral("Help - New Trophnet"), helpfile::kNewOrg);
}

}  // namespace trophnet
