/*
 * Builds the food web editing dialog and reports check failures in it. Tab 0 holds a kMaxOrgs by
 * kMaxOrgs grid of diet boxes, and each later tab holds one organism's eleven boxes and its
 * Negligible check box. The show and clear methods fill or empty the boxes and hide the cells and
 * tabs beyond the organism count. boxTexts reads every box back as raw text, and runCheckFields
 * passes that text to CheckFields and then marks the box the result names. The Negligible handlers
 * share TempMetHalf in webLibrary().temp(), and the failure paths share the InputError and
 * MatrixError flags in TheState().Edit.
 */
#include "WebEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/FieldTests.h"
#include "core/FormatValue.h"
#include "core/NumberText.h"
#include "platform/ComboQuirks.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "web/WebLibrary.h"

namespace trophnet {

namespace {

// Each box gets an object name so it can be found by name later, for example "txtOrgName_3" for
// organism 3.
QLineEdit* NewBox(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

}  // namespace

// Lays the diet grid out before the organism tabs, so the matrix is tab 0 and organism j sits on
// tab j + 1.
WebEditor::WebEditor(QWidget* parent, const OrgCaptions& captions, bool tabAccessKeys)
    : platform::VbDialog(parent)
{
    setFont(platform::DialogFont());

    Label12 = new QLabel(this);
    Label12->setObjectName(QStringLiteral("Label12"));
    cmbOrgCount = new QComboBox(this);
    cmbOrgCount->setObjectName(QStringLiteral("cmbOrgCount"));
    // The box stays editable so a count can be typed, but it adds no list item and completes
    // nothing.
    cmbOrgCount->setEditable(true);
    cmbOrgCount->setInsertPolicy(QComboBox::NoInsert);
    cmbOrgCount->setCompleter(nullptr);
    // The window's own code sets the count text; leaving the box with a
    // listed count would otherwise run the Click (tab 0 in front, the focus
    // pulled out of the box the user went to).
    platform::PickOnlyFromList(cmbOrgCount);

    SSTab1 = new platform::TabControl(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    QWidget* matrixPage = SSTab1->addTab(TabCaption(0, tabAccessKeys));
    heads = BuildMatrixHeads(matrixPage);
    for (int k = 0; k < kMaxOrgs; ++k)
        for (int i = 0; i < kMaxOrgs; ++i) {
            // Cell names count the column from 1 and the row from 0, so the first column's top
            // cell is "txtOrg1_0".
            QLineEdit* cell = NewBox(matrixPage, QStringLiteral("txtOrg%1_%2").arg(k + 1).arg(i));
            cell->setGeometry(CellRect(k + 1, i));
            txtOrg[static_cast<size_t>(k)][static_cast<size_t>(i)] = cell;
            // Every cell in column k reports k to dietChanged, so an edit un-highlights the whole
            // column it belongs to.
            connect(cell, &QLineEdit::textChanged, this, [this, k] { dietChanged(k); });
        }

    for (int j = 0; j < kMaxOrgs; ++j) {
        QWidget* page = SSTab1->addTab(TabCaption(j + 1, tabAccessKeys));
        const size_t u = static_cast<size_t>(j);
        // The lambda stores the box for organism j in the given array and returns it, which gives
        // each array one box per tab.
        auto make = [&](Boxes& arr, const char* name) {
            arr[u] = NewBox(page, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(j));
            return arr[u];
        };
        make(txtOrgName, "txtOrgName");
        make(txtOrgVol, "txtOrgVol");
        make(txtLipVol, "txtLipVol");
        make(txtMetHalf, "txtMetHalf");
        make(txtDigFac, "txtDigFac");
        make(txtGrowRt, "txtGrowRt");
        make(txtFeedRt, "txtFeedRt");
        make(txtRespWatSed, "txtRespWatSed");
        make(txtRespSedWat, "txtRespSedWat");
        make(txtGutAbsWat, "txtGutAbsWat");
        make(txtGutAbsOrg, "txtGutAbsOrg");
        chkNeg[u] = new QCheckBox(QStringLiteral("Negligible"), page);
        chkNeg[u]->setObjectName(QStringLiteral("chkNeg_%1").arg(j));
        orgFrames[u] = BuildOrgPage(page, captions,
                                    {txtOrgName[u], txtOrgVol[u], txtLipVol[u], txtMetHalf[u], txtDigFac[u],
                                     txtGrowRt[u], txtFeedRt[u], txtRespWatSed[u], txtRespSedWat[u],
                                     txtGutAbsWat[u], txtGutAbsOrg[u]},
                                    chkNeg[u], j);
        // txtMetHalf is left out here because metHalfChanged restores its colour and also drives
        // the check box.
        for (Boxes* arr : {&txtOrgName, &txtOrgVol, &txtLipVol, &txtDigFac, &txtGrowRt, &txtFeedRt, &txtRespWatSed,
                           &txtRespSedWat, &txtGutAbsWat, &txtGutAbsOrg}) {
            QLineEdit* b = (*arr)[u];
            connect(b, &QLineEdit::textChanged, this, [b] { platform::RestoreFieldColour(b); });
        }
        connect(txtMetHalf[u], &QLineEdit::textChanged, this, [this, j] { metHalfChanged(j); });
        // toggled also fires on setChecked from code, so a tick set by metHalfChanged runs
        // chkNegClicked as well.
        connect(chkNeg[u], &QCheckBox::toggled, this, [this, j] { chkNegClicked(j); });
    }

    cmdOK = new QPushButton(QStringLiteral("O&K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
}

QGroupBox* WebEditor::makeNameFrame()
{
    auto* frame = new QGroupBox(this);
    frame->setGeometry(platform::TwipsRect(120, 330, 3600, 780));
    Label13 = platform::NamedWidget<QLabel>(frame, QStringLiteral("Label13"), 120, 90, 3000, 255);
    return frame;
}

void WebEditor::placeNameBox(QWidget* box) { box->setGeometry(platform::TwipsRect(120, 360, 3360, 330)); }

// Moves Label12 and cmbOrgCount, which the constructor made, into this frame and places the tab
// control. The constructor must have run first.
QGroupBox* WebEditor::makeCountFrame()
{
    auto* frame = new QGroupBox(this);
    frame->setGeometry(platform::TwipsRect(3840, 330, 2280, 780));
    Label12->setParent(frame);
    Label12->setGeometry(platform::TwipsRect(120, 90, 2000, 255));
    cmbOrgCount->setParent(frame);
    cmbOrgCount->setGeometry(platform::TwipsRect(120, 360, 1000, 330));
    SSTab1->setGeometry(platform::TwipsRect(120, 1200, 8775, 4095));
    return frame;
}

void WebEditor::showLoadCaptions()
{
    for (int j = 0; j < kMaxOrgs; ++j)
        orgFrames[static_cast<size_t>(j)].Label18->setText(platform::UnitCaption("cm{3}"));
    Label12->setText(QStringLiteral("Number of Organisms"));
    Label13->setText(QStringLiteral("Trophnet Name"));
    heads.Label16->setText(QStringLiteral("Prey as Fraction of Predator Diet"));
    heads.Label17->setText(QStringLiteral("Predator"));
}

void WebEditor::showFirstTabs()
{
    // Keeps tabs 0 to 2, the matrix and the first two organisms, and hides every later tab.
    for (int k = 3; k < SSTab1->count(); ++k)
        SSTab1->setTabVisible(k, false);
    SSTab1->setCurrentIndex(0);
}

// Field 0 is the name, taken from name. Field f is read from fields[f - 1], so the arrays in
// fields start at Vol.
void WebEditor::showOrganism(int i, const std::string& name, const OrgFieldArrays& fields,
                             const OrgMatrix& diet)
{
    const size_t u = static_cast<size_t>(i);
    setText(txtOrgName[u], name);
    for (int f = 1; f < kOrgFieldCount; ++f)
        setText(box(static_cast<OrgField>(f), i), NumberText((*fields[static_cast<size_t>(f - 1)])[u]));
    for (int k = 0; k < kMaxOrgs; ++k)
        setText(dietBox(i, k), NumberText(diet[static_cast<size_t>(Cell(i, k))]));
}

// The switch covers each OrgField case, so nullptr comes back only for a value outside the
// enumeration.
QLineEdit* WebEditor::box(OrgField field, int org) const
{
    const size_t u = static_cast<size_t>(org);
    switch (field) {
    case OrgField::Name: return txtOrgName[u];
    case OrgField::Vol: return txtOrgVol[u];
    case OrgField::LipFrac: return txtLipVol[u];
    case OrgField::MetHalf: return txtMetHalf[u];
    case OrgField::DigestFac: return txtDigFac[u];
    case OrgField::GrowRt: return txtGrowRt[u];
    case OrgField::FeedRt: return txtFeedRt[u];
    case OrgField::RespWSed: return txtRespWatSed[u];
    case OrgField::RespSedW: return txtRespSedWat[u];
    case OrgField::GutW: return txtGutAbsWat[u];
    case OrgField::GutOrg: return txtGutAbsOrg[u];
    }
    return nullptr;
}

// Copies the texts exactly as typed, count included. Every conversion and check is left to
// CheckFields.
WebBoxTexts WebEditor::boxTexts() const
{
    WebBoxTexts t;
    t.WebName = webNameBoxText();
    t.OrgCount = cmbOrgCount->currentText().toStdString();
    for (int f = 0; f < kOrgFieldCount; ++f)
        for (int i = 0; i < kMaxOrgs; ++i)
            t.at(static_cast<OrgField>(f), i) = box(static_cast<OrgField>(f), i)->text().toStdString();
    for (int k = 0; k < kMaxOrgs; ++k)
        for (int i = 0; i < kMaxOrgs; ++i)
            t.diet(i, k) = dietBox(i, k)->text().toStdString();
    return t;
}

// Shows only the top-left n by n block; with n = 3 that is 9 of the cells.
void WebEditor::showMatrixBlock(int n)
{
    for (int k = 0; k < kMaxOrgs; ++k)
        for (int i = 0; i < kMaxOrgs; ++i)
            dietBox(i, k)->setVisible(i < n && k < n);
    ShowHeads(heads, n);
}

// Tab k shows organism k, so n = 2 leaves tabs 1 and 2 showing.
void WebEditor::showTabs(int n)
{
    // Tab 0 never goes: hiding it first would move the page in front.
    for (int k = 1; k < SSTab1->count(); ++k)
        SSTab1->setTabVisible(k, k <= n);
}

void WebEditor::clearFields()
{
    for (int i = 0; i < kMaxOrgs; ++i) {
        for (int f = 0; f < kOrgFieldCount; ++f)
            box(static_cast<OrgField>(f), i)->clear();
        for (int k = 0; k < kMaxOrgs; ++k)
            dietBox(i, k)->clear();
    }
}

void WebEditor::clearHighlights()
{
    platform::RestoreFieldColour(webNameWidget());
    platform::RestoreFieldColour(cmbOrgCount);
    for (int i = 0; i < kMaxOrgs; ++i) {
        for (int f = 0; f < kOrgFieldCount; ++f)
            platform::RestoreFieldColour(box(static_cast<OrgField>(f), i));
        for (int k = 0; k < kMaxOrgs; ++k)
            platform::RestoreFieldColour(dietBox(i, k));
    }
}

void WebEditor::setText(QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); }

// An editable combo draws its text in its own line edit, so that line edit is painted too.
void WebEditor::highlight(QWidget* box)
{
    auto paint = [](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, platform::VbColor(platform::ErrorHighlightColor));
        w->setPalette(p);
    };
    paint(box);
    if (auto* c = qobject_cast<QComboBox*>(box))
        if (c->lineEdit())
            paint(c->lineEdit());
}

// --- Negligible coupling ---------------------------------------------------------

void WebEditor::metHalfChanged(int org)
{
    const size_t u = static_cast<size_t>(org);
    QLineEdit* b = txtMetHalf[u];
    platform::RestoreFieldColour(b);
    const double v = LeadingNumber(b->text().toStdString());
    // The value is stored before unticking, because the untick's handler writes TempMetHalf back
    // into this box. Typing 5, for example, stores 5 (after ToSingle) and clears the tick.
    if (v < kNegligibleMetHalf) {
        webLibrary().temp().TempMetHalf[u] = ToSingle(v);
        chkNeg[u]->setChecked(false);
    }
    // Unticking may have put the remembered value back: read the text again.
    if (LeadingNumber(b->text().toStdString()) >= kNegligibleMetHalf) {
        // A box already ticked shows the negligible value the same way as
        // one ticked just now.
        if (chkNeg[u]->isChecked())
            chkNegClicked(org);
        else
            chkNeg[u]->setChecked(true);
    }
}

// Ticked, the box shows the negligible value. Unticked, it shows the value remembered in
// TempMetHalf.
void WebEditor::chkNegClicked(int org)
{
    const size_t u = static_cast<size_t>(org);
    if (chkNeg[u]->isChecked())
        // The negligible value in the display format: 1.00E+11.
        txtMetHalf[u]->setText(QString::fromStdString(FormatValue(kNegligibleMetHalf)));
    else
        setText(txtMetHalf[u], NumberText(webLibrary().temp().TempMetHalf[u]));
}

void WebEditor::dietChanged(int predator)
{
    const EditState& e = TheState().Edit;
    // Acts only while an input error stands and no column rejection is in progress. This keeps the
    // clearing in applyFailure from undoing its own highlights.
    if (e.MatrixError != kFalse || e.InputError == kFalse)
        return;
    const int n = shapedCount();
    // Only the first shapedCount() rows lose their highlight; hidden rows keep their colour.
    for (int i = 0; i < n && i < kMaxOrgs; ++i)
        platform::RestoreFieldColour(dietBox(i, predator));
}

// --- Validation --------------------------------------------------------------------

void WebEditor::rejectBox(QWidget* b, bool clearText, bool messageFirst, const std::string& prompt,
                          const std::string& title)
{
    // A QLineEdit is cleared and an editable combo has its edit text emptied. Any other widget
    // keeps its text.
    if (clearText) {
        if (auto* e = qobject_cast<QLineEdit*>(b))
            e->clear();
        else if (auto* c = qobject_cast<QComboBox*>(b))
            c->setEditText(QString());
    }
    highlight(b);
    const std::string& style = TheState().Msg.MsgStyleWarn;
    // messageFirst chooses whether the focus moves before or after the message box.
    if (!messageFirst)
        b->setFocus(Qt::OtherFocusReason);
    platform::ShowMessage(prompt, style, title);
    if (messageFirst)
        b->setFocus(Qt::OtherFocusReason);
    // InputError stays kTrue after return, which lets dietChanged restore colours on the next
    // edit.
    TheState().Edit.InputError = kTrue;
}

bool WebEditor::runCheckFields()
{
    // Every highlight from an earlier check is cleared before the new result is applied.
    clearHighlights();
    const CheckResult r = CheckFields(boxTexts());
    // The count is stored whether or not the check passes.
    webLibrary().buffers().FormOrgCount = r.count;
    // A diet column failure picks its tab itself in applyFailure, so the tab switch is skipped for
    // it here.
    if (r.tab >= 0 && r.target != CheckTarget::DietColumn)
        SSTab1->setCurrentIndex(r.tab);
    if (r.passed)
        return true;
    applyFailure(r);
    return false;
}

void WebEditor::applyFailure(const CheckResult& r)
{
    SimulationState& s = TheState();
    switch (r.target) {
    case CheckTarget::None:
        return;
    case CheckTarget::OrgCount:
        rejectBox(cmbOrgCount, false, false, r.prompt, r.title);
        return;
    case CheckTarget::WebName:
        rejectBox(webNameWidget(), false, false, r.prompt, r.title);
        return;
    case CheckTarget::DietCell:
        // r.column counts from 1, while dietBox takes a column from 0.
        rejectBox(dietBox(r.row, r.column - 1), r.clearText, r.messageFirst, r.prompt, r.title);
        return;
    case CheckTarget::DietColumn: {
        const int k = r.column - 1;
        // MatrixError must be kTrue while the cells are cleared, because each clear fires
        // textChanged and dietChanged would otherwise undo the highlight. It goes back to kFalse
        // at the end.
        s.Edit.MatrixError = kTrue;
        // Only the first r.count rows are cleared and highlighted, matching the block
        // showMatrixBlock leaves shown.
        for (int i = 0; i < r.count && i < kMaxOrgs; ++i) {
            dietBox(i, k)->clear();
            highlight(dietBox(i, k));
        }
        SSTab1->setCurrentIndex(0);
        platform::ShowMessage(r.prompt, s.Msg.MsgStyleWarn, r.title);
        // A hidden column's cells cannot take the focus; the first cell of
        // the matrix, always shown, takes it instead.
        QLineEdit* target = dietBox(0, k);
        if (k >= r.count)
            target = dietBox(0, 0);
        target->setFocus(Qt::OtherFocusReason);
        s.Edit.InputError = kTrue;
        s.Edit.MatrixError = kFalse;
        return;
    }
    case CheckTarget::OrgName:
        rejectBox(txtOrgName[static_cast<size_t>(r.org)], r.clearText, false, r.prompt, r.title);
        return;
    case CheckTarget::OrgField:
        rejectBox(box(r.field, r.org), r.clearText, r.messageFirst, r.prompt, r.title);
        return;
    // Both respiration boxes are cleared and highlighted together, and the focus goes to the water
    // to sediment box before the message shows.
    case CheckTarget::Respiration: {
        const size_t u = static_cast<size_t>(r.org);
        txtRespWatSed[u]->clear();
        txtRespSedWat[u]->clear();
        highlight(txtRespWatSed[u]);
        highlight(txtRespSedWat[u]);
        txtRespWatSed[u]->setFocus(Qt::OtherFocusReason);
        platform::ShowMessage(r.prompt, s.Msg.MsgStyleWarn, r.title);
        s.Edit.InputError = kTrue;
        return;
    }
    }
}

}  // namespace trophnet
