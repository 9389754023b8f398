#include "frmOrgProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "core/DeleteSnapshot.h"
#include "core/FieldTests.h"
#include "core/LibraryProtocol.h"
#include "core/MessageTable.h"
#include "core/NumberText.h"
#include "dialogs/HelpFiles.h"
#include "dialogs/frmHelp.h"
#include "dialogs/StepProtocol.h"
#include "platform/ComboQuirks.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Platform.h"
#include "platform/TypedNameBox.h"
#include "web/frmConfirmOrg.h"
#include "web/frmDBMessOrg.h"
#include "web/frmNewOrg.h"

namespace trophnet {

namespace {

void ShowFailure(const LibraryOutcome& s)
{
    platform::ShowMessage(s.message, TheState().Msg.MsgStyleWarn, s.title);
}

// The words of a command on a listed web whose file cannot be read, by
// what stands in the file's place: nothing a name could reach (the name
// cannot be a file name), a folder holding anything, an empty folder, or
// a file.
struct UnreadWords {
    std::string MessageTable::*noFileName;
    std::string MessageTable::*folderKept;
    std::string MessageTable::*emptyFolder;
    std::string MessageTable::*file;
};
constexpr UnreadWords kOKUnread{&MessageTable::MsgWebNameNotChecked, &MessageTable::MsgWebFileNotChecked,
                                &MessageTable::MsgWebFileNotChecked, &MessageTable::MsgWebFileNotChecked};
constexpr UnreadWords kNewUnread{&MessageTable::MsgWebNewNameUnread, &MessageTable::MsgWebNewUnread,
                                 &MessageTable::MsgWebNewUnread, &MessageTable::MsgWebNewUnread};
constexpr UnreadWords kSaveUnread{&MessageTable::MsgWebNotSavedEntryOnly, &MessageTable::MsgWebNotSavedFolderKept,
                                  &MessageTable::MsgWebNotSavedEmptyFolder, &MessageTable::MsgWebNotSavedUnread};
constexpr UnreadWords kDeleteUnread{&MessageTable::MsgWebDeleteEntryOnly, &MessageTable::MsgWebDeleteFolderKept,
                                    &MessageTable::MsgWebDeleteEmptyFolder, &MessageTable::MsgWebDeleteUnread};

std::string UnreadPrompt(const WebLibrary& library, const std::string& name, const std::string& reason,
                         const UnreadWords& words)
{
    std::string MessageTable::*text = !library.hasFileName(name) ? words.noFileName
                                      : library.keepsFolder(name)  ? words.folderKept
                                      : library.isEmptyFolder(name) ? words.emptyFolder
                                                                    : words.file;
    return FillPrompt(TheState().Msg.*text, {library.fileShownFor(name), reason, name});
}

QPushButton* BoldButton(QPushButton* b)
{
    b->setFont(platform::DialogFont(true));
    return b;
}

// Whether the box lists exactly `names`, in that order.
bool SameNames(const QComboBox* box, const std::vector<std::string>& names)
{
    if (box->count() != static_cast<int>(names.size()))
        return false;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).toStdString() != names[static_cast<size_t>(i)])
            return false;
    return true;
}

std::vector<QString> NameTexts(const std::vector<std::string>& names)
{
    std::vector<QString> texts;
    texts.reserve(names.size());
    for (const std::string& n : names)
        texts.push_back(QString::fromStdString(n));
    return texts;
}

}  // namespace

frmOrgProp::frmOrgProp(StepHost& host, QWidget* parent)
    : WebEditor(parent, OrgCaptions{}), host_(host), library_(ProgramFolder())
{
    setObjectName(QStringLiteral("frmOrgProp"));
    setTwipsSize(9000, 6585);
    lblTitle = addTitleStrip(QStringLiteral("Food Web Properties"), 9000, 10.0);

    Frame13 = makeNameFrame();
    cmbWebName = new platform::NameListBox(Frame13);
    cmbWebName->setObjectName(QStringLiteral("cmbWebName"));
    cmbWebName->setEditable(true);
    cmbWebName->setInsertPolicy(QComboBox::NoInsert);
    cmbWebName->setCompleter(nullptr);
    // Leaving the box or Enter in it would otherwise count as a pick of
    // the typed name and read the stored web over what the window shows
    // (the user's edits, or the simulation's web).
    platform::PickOnlyFromList(cmbWebName);
    placeNameBox(cmbWebName);

    Frame12 = makeCountFrame();
    // The list is there from the start with an empty text, so that the
    // window's own setting of the count is a change of the text.
    for (int n = kMinOrgs; n <= kMaxOrgs; ++n)
        cmbOrgCount->addItem(QString::number(n));
    cmbOrgCount->setEditText(QString());

    cmdNewOrg = platform::NamedWidget<QPushButton>(this, QStringLiteral("cmdNewOrg"), 6480, 510, 2400, 450,
                                                   QStringLiteral("&New Food Web"));

    Frame21 = platform::NamedWidget<QGroupBox>(this, QStringLiteral("Frame21"), 120, 5370, 3240, 1080,
                                               QStringLiteral("Database Operations"));
    cmdSave = platform::NamedWidget<QPushButton>(Frame21, QStringLiteral("cmdSave"), 180, 420, 1335, 450,
                                                 QStringLiteral("&Save"));
    cmdDelete = platform::NamedWidget<QPushButton>(Frame21, QStringLiteral("cmdDelete"), 1695, 420, 1335, 450,
                                                   QStringLiteral("&Delete"));

    BoldButton(cmdOK)->setGeometry(platform::TwipsRect(4680, 5790, 1335, 450));
    BoldButton(cmdCancel)->setGeometry(platform::TwipsRect(6120, 5790, 1335, 450));
    BoldButton(cmdHelp)->setGeometry(platform::TwipsRect(7560, 5790, 1335, 450));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);

    platform::TypedNameBox::Library names;
    names.lookUp = [this](bool) { return lookUpShownName(); };
    // Another copy may have added or removed webs since the list was read.
    names.readNames = [this](std::vector<QString>& list) {
        std::vector<std::string> stored;
        if (!readNames(stored))
            return false;
        list = NameTexts(stored);
        return true;
    };
    names.tellPickGone = [this](const QString& picked) {
        const MessageTable& m = TheState().Msg;
        // Listed in other letters now (the list the lookup just read), the
        // web was renamed, not removed.
        const std::string name = picked.toStdString();
        const std::string other = library_.listedInOtherLetters(name);
        platform::ShowMessage(other.empty() ? FillPrompt(m.MsgPickNotStored, {"food web", name})
                                            : FillPrompt(m.MsgPickRenamed, {"food web", name, other}),
                              m.MsgStyleWarn, m.TitlePickNotStored);
    };
    names.changed = [this] {
        ChartCheck();
        SSTab1->setCurrentIndex(0);
    };
    // The user is elsewhere in the window by then, and stays there.
    names.filled = [this] { ChartCheck(); };
    names.guard = [this] { setGuard(); };
    names.hasPlace = [this](const QLineEdit* b) { return hasPlace(b); };
    names.tellNotKept = [this](const std::vector<std::pair<QLineEdit*, QString>>& notKept) {
        tellNotKept(notKept);
    };
    // Every box of the organisms and of the count is one a user may type
    // into after the name.
    std::vector<QLineEdit*> values;
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e != cmbWebName->lineEdit())
            values.push_back(e);
    std::vector<platform::TypedNameBox::Tick> ticks;
    for (int j = 0; j < kMaxOrgs; ++j)
        ticks.push_back({chkNeg[static_cast<size_t>(j)], txtMetHalf[static_cast<size_t>(j)]});
    typedNames_ = new platform::TypedNameBox(cmbWebName, std::move(values), std::move(names), std::move(ticks));
    cmbWebName->installEventFilter(this);
    cmbWebName->lineEdit()->installEventFilter(this);
    connect(cmbOrgCount, &QComboBox::editTextChanged, this, &frmOrgProp::cmbOrgCount_Change);
    connect(cmbOrgCount, &QComboBox::activated, this, &frmOrgProp::cmbOrgCount_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmOrgProp::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOrgProp::cmdCancel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmOrgProp::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmOrgProp::cmdDelete_Click);
    connect(cmdNewOrg, &QPushButton::clicked, this, &frmOrgProp::cmdNewOrg_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmOrgProp::cmdHelp_Click);
}

frmOrgProp::~frmOrgProp() { typedNames_->detach(); }

// --- Load ----------------------------------------------------------------------

void frmOrgProp::load()
{
    platform::VbDialog::load();
    inputName_ = TheState().Web.WebName;

    showLoadCaptions();

    // Step 4 was done before exactly when its OK enabled the next step.
    const bool doneBefore = host_.isStepEnabled(Step::EnvConc);
    if (!doneBefore)
        cmbOrgCount->setEditText(QStringLiteral("2"));

    showFirstTabs();
    ChartCheck();

    fillNameList();

    if (!doneBefore) {
        {
            const QSignalBlocker block(cmbWebName);
            cmbWebName->setEditText(QString::fromUtf8(DefaultName));
        }
        // The window's first web: its organisms come from its file only.
        typedNames_->change(true);
        // The Change loaded the default web when the list names it; the
        // default web is shown whether or not it is listed.
        if (TheState().Edit.RecordFound == kFalse)
            loadWebFile(DefaultName);
    } else {
        LoadOrgProp();
    }
}

void frmOrgProp::fillNameList()
{
    const std::string listPath = library_.listPath();
    if (!QFileInfo::exists(QString::fromStdString(listPath))) {
        // A missing list is an empty library; the user hears of it once and
        // can still type a web and store it.
        const std::string prompt = FillPrompt(TheState().Msg.MsgWebListNotRead, {listPath, "the file does not exist"});
        platform::ShowMessage(prompt, TheState().Msg.MsgStyleWarn, TheState().Msg.TitleWebNotRead);
        return;
    }
    std::vector<std::string> names;
    const LibraryOutcome listed = library_.refreshCombo(names);
    if (!listed.ok()) {
        ShowFailure(listed);
        listFailureShown_ = true;
        return;
    }
    typedNames_->putNames(NameTexts(names));
}

// --- Shaping -----------------------------------------------------------------------

void frmOrgProp::ChartCheck()
{
    const int n = orgCount_;
    showMatrixBlock(n);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < kMaxOrgs; ++k)
            if (dietBox(i, k)->text().isEmpty())
                dietBox(i, k)->setText(QStringLiteral("0"));
}

void frmOrgProp::shapeFor(int n)
{
    orgCount_ = n;
    library_.buffers().FormOrgCount = static_cast<uint8_t>(n);
    showTabs(n);
    SSTab1->setTabsPerRow(TabsPerRowFor(n));
}

void frmOrgProp::cmbOrgCount_Change()
{
    const std::string text = cmbOrgCount->currentText().toStdString();
    const double v = LeadingNumber(text);
    if (!OrgCountInRange(v)) {
        cmbOrgCount->setEditText(QStringLiteral("2"));
        // As a text box does when its text is set: the caret goes to the
        // start, so a digit typed next does not make the count too big again.
        cmbOrgCount->lineEdit()->setCursorPosition(0);
        const MessageTable& m = TheState().Msg;
        platform::ShowMessage(m.MsgOrgCountRange, platform::StyleOkOnly, m.TitleInvalidEntry);
        return;
    }
    shapeFor(CountFromText(text));
    ChartCheck();
}

void frmOrgProp::cmbOrgCount_Click()
{
    shapeFor(CountFromText(cmbOrgCount->currentText().toStdString()));
    SSTab1->setCurrentIndex(0);
    ChartCheck();
}

// --- Name box ---------------------------------------------------------------------

void frmOrgProp::setGuard()
{
    // The default web's file is reached from its name in any letters.
    const bool editable = !WebLibrary::IsDefaultWeb(cmbWebName->currentText().toStdString());
    cmdSave->setEnabled(editable);
    cmdDelete->setEnabled(editable);
}

bool frmOrgProp::search(const std::string& name)
{
    const LibraryOutcome failure = library_.searchFile(name);
    lastSearch_ = failure;
    if (failure.ok()) {
        listFailureShown_ = false;
        typedNames_->libraryRead();
        return true;
    }
    if (!listFailureShown_)
        typedNames_->tell([failure] { ShowFailure(failure); }, platform::TypedNameBox::About::Library);
    listFailureShown_ = true;
    return false;
}

bool frmOrgProp::loadWebFile(const std::string& name)
{
    WebFileContents contents;
    LibraryOutcome failure;
    switch (library_.loadFile(name, contents, failure)) {
    case LoadResult::EmptyName:
        return true;
    case LoadResult::Failed:
        lastLoad_ = failure;
        typedNames_->tell([failure] { ShowFailure(failure); }, platform::TypedNameBox::About::Name);
        return false;
    case LoadResult::Loaded:
        break;
    }
    clearFields();
    clearHighlights();
    const int n = contents.Count;
    cmbOrgCount->setEditText(QString::number(n));
    for (int i = 0; i < n; ++i)
        for (int f = 0; f < kOrgFieldCount; ++f)
            setText(box(static_cast<OrgField>(f), i), contents.Texts.at(static_cast<OrgField>(f), i));
    for (int k = 0; k < kMaxOrgs; ++k)
        for (int i = 0; i < kMaxOrgs; ++i)
            dietBox(i, k)->clear();
    for (int k = 0; k < kMaxOrgs; ++k)
        for (int i = 0; i < n; ++i)
            setText(dietBox(i, k), contents.Texts.diet(i, k));
    return true;
}

platform::TypedNameBox::Found frmOrgProp::lookUpShownName()
{
    using Found = platform::TypedNameBox::Found;
    const std::string name = cmbWebName->currentText().toStdString();
    if (!search(name))
        return Found::Unreadable;
    // The lookup read the list file: a list that holds other names now was
    // changed by another copy.
    if (!SameNames(cmbWebName, library_.buffers().WebList))
        typedNames_->relistSoon();
    if (TheState().Edit.RecordFound == kFalse)
        return Found::NotStored;
    // The default web renamed by OK keeps the edits under the new name.
    if (keepEdits_)
        return Found::Stored;
    return loadWebFile(name) ? Found::Stored : Found::ItemUnreadable;
}

frmOrgProp::BoxPlace frmOrgProp::placeOf(const QLineEdit* b) const
{
    for (int i = 0; i < kMaxOrgs; ++i) {
        for (int f = 0; f < kOrgFieldCount; ++f)
            if (box(static_cast<OrgField>(f), i) == b)
                return {i, f, -1};
        for (int k = 0; k < kMaxOrgs; ++k)
            if (dietBox(i, k) == b)
                return {i, -1, k};
    }
    return {};
}

bool frmOrgProp::hasPlace(const QLineEdit* b) const
{
    // The count box always has its place; an organism's box and a diet
    // cell have theirs when the web shown has the organism, and the cell's
    // predator too (a hidden column's cells are stored, but no one sees
    // them).
    const int n = orgCount_;
    const BoxPlace p = placeOf(b);
    if (p.org < 0)
        return true;
    return p.org < n && p.predator < n;
}

std::string frmOrgProp::fieldWords(int field, int org) const
{
    // As the page shows it; a caption under a heading is read with it.
    const OrgPageFrame& page = orgFrames[static_cast<size_t>(org)];
    const QString caption = page.captions[static_cast<size_t>(field)]->text();
    QLabel* heading = nullptr;
    switch (static_cast<OrgField>(field)) {
    case OrgField::RespWSed:
    case OrgField::RespSedW: heading = page.Label15; break;
    case OrgField::GutW:
    case OrgField::GutOrg: heading = page.Label14; break;
    default: break;
    }
    return (heading ? heading->text() + QStringLiteral(", ") + caption : caption).toStdString();
}

void frmOrgProp::tellNotKept(const std::vector<std::pair<QLineEdit*, QString>>& notKept)
{
    const MessageTable& m = TheState().Msg;
    std::string lines;
    for (const auto& [b, text] : notKept) {
        const BoxPlace p = placeOf(b);
        if (p.org < 0)
            continue;
        const std::string org = std::to_string(p.org + 1);
        if (!lines.empty())
            lines += "\r\n";
        const std::string typed = text.toStdString();
        lines += p.field >= 0 ? FillPrompt(m.MsgWebOrgValueNotKept, {org, fieldWords(p.field, p.org), typed})
                              : FillPrompt(m.MsgWebDietValueNotKept, {org, std::to_string(p.predator + 1), typed});
    }
    if (lines.empty())
        return;
    notKeptTold_ = true;
    const std::string prompt =
        FillPrompt(m.MsgWebValuesNotKept, {webNameText(), std::to_string(orgCount_), lines});
    typedNames_->tell(
        [prompt] {
            const MessageTable& msg = TheState().Msg;
            platform::ShowMessage(prompt, msg.MsgStyleWarn, msg.TitleWebValuesNotKept);
        },
        platform::TypedNameBox::About::Window);
}

bool frmOrgProp::readNames(std::vector<std::string>& names)
{
    const LibraryOutcome listed = library_.refreshCombo(names);
    if (!listed.ok()) {
        // As the lookups tell it: once, until the list reads again; the
        // list shown stays.
        if (!listFailureShown_)
            typedNames_->tell([listed] { ShowFailure(listed); }, platform::TypedNameBox::About::Library);
        listFailureShown_ = true;
        return false;
    }
    listFailureShown_ = false;
    typedNames_->libraryRead();
    return true;
}

bool frmOrgProp::event(QEvent* e)
{
    const bool handled = WebEditor::event(e);
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        setGuard();
    return handled;
}

bool frmOrgProp::eventFilter(QObject* watched, QEvent* e)
{
    // Opening the box's own list keeps the user in the box.
    if (e->type() == QEvent::FocusOut && (watched == cmbWebName || watched == cmbWebName->lineEdit()) &&
        !platform::OpensOwnList(cmbWebName, static_cast<QFocusEvent*>(e)))
        setGuard();
    return WebEditor::eventFilter(watched, e);
}

QWidget* frmOrgProp::webNameWidget() const { return cmbWebName; }
std::string frmOrgProp::webNameBoxText() const { return cmbWebName->currentText().toStdString(); }

// --- State transfer ------------------------------------------------------------------

void frmOrgProp::StoreOrgProp()
{
    WebInput& w = TheState().Web;
    w.OrgCount = CountFromText(cmbOrgCount->currentText().toStdString());
    w.WebName = cmbWebName->currentText().toStdString();
    for (std::string& n : w.OrgName)
        n.clear();
    for (OrgArray* a : {&w.OrgVol, &w.LipFrac, &w.MetHalf, &w.DigestFac, &w.GrowRt, &w.FeedRt, &w.RespWSed,
                        &w.RespSedW, &w.GutW, &w.GutOrg})
        a->fill(0.0f);
    w.DietMatrix.fill(0.0f);

    auto parse = [](const QLineEdit* b) { return ToSingle(LeadingNumber(b->text().toStdString())); };
    const int n = ClampOrgCount(w.OrgCount);
    for (int j = 0; j < n; ++j) {
        const size_t u = static_cast<size_t>(j);
        w.OrgName[u] = txtOrgName[u]->text().toStdString();
        w.OrgVol[u] = parse(txtOrgVol[u]);
        w.LipFrac[u] = parse(txtLipVol[u]);
        w.MetHalf[u] = chkNeg[u]->isChecked() ? static_cast<float>(kNegligibleMetHalf) : parse(txtMetHalf[u]);
        w.DigestFac[u] = parse(txtDigFac[u]);
        w.GrowRt[u] = parse(txtGrowRt[u]);
        w.FeedRt[u] = parse(txtFeedRt[u]);
        w.RespWSed[u] = parse(txtRespWatSed[u]);
        w.RespSedW[u] = parse(txtRespSedWat[u]);
        w.GutW[u] = parse(txtGutAbsWat[u]);
        w.GutOrg[u] = parse(txtGutAbsOrg[u]);
    }
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < kMaxOrgs; ++k)
            w.DietMatrix[static_cast<size_t>(Cell(i, k))] = parse(dietBox(i, k));
    // The check sums shown with the simulation are this web's own, added
    // as the validation adds them; nothing else writes them.
    const std::array<float, kMaxOrgs> totals = DietTotals(boxTexts(), n);
    std::copy(totals.begin(), totals.end(), w.DietSum.begin());
    inputName_ = w.WebName;
}

void frmOrgProp::LoadOrgProp()
{
    // A copy: the name box's Change may read a web file, which sets WebName.
    const WebInput w = TheState().Web;
    clearHighlights();
    cmbWebName->setEditText(QString::fromStdString(w.WebName));
    cmbOrgCount->setEditText(QString::number(w.OrgCount));
    const int n = ClampOrgCount(w.OrgCount);
    for (int j = 0; j < n; ++j)
        showOrganism(j, w.OrgName[static_cast<size_t>(j)],
                     {&w.OrgVol, &w.LipFrac, &w.MetHalf, &w.DigestFac, &w.GrowRt, &w.FeedRt, &w.RespWSed,
                      &w.RespSedW, &w.GutW, &w.GutOrg},
                     w.DietMatrix);
    setGuard();
}

// --- WebWindow ------------------------------------------------------------------------

std::string frmOrgProp::webNameText() const { return cmbWebName->currentText().toStdString(); }
std::string frmOrgProp::orgCountText() const { return cmbOrgCount->currentText().toStdString(); }

void frmOrgProp::setWebNameText(const std::string& name) { cmbWebName->setEditText(QString::fromStdString(name)); }

void frmOrgProp::refillNames(const std::vector<std::string>& names, const std::string& select)
{
    // The library operation just wrote WebName for the web now in
    // WebInput; the web shown next changes WebName again.
    inputName_ = TheState().Web.WebName;
    typedNames_->putNames(NameTexts(names));
    // Emptying the box is a change of its text, as is the selection after.
    cmbWebName->setEditText(QString());
    cmbWebName->setEditText(QString::fromStdString(select));
}

void frmOrgProp::relistNames() { typedNames_->relist(); }

void frmOrgProp::loadNewWeb(const std::string& name, int count, const TempWeb& newWeb)
{
    // A copy: a stored web of the same name is loaded first, and its
    // half-life boxes write their values into the shared TempMetHalf.
    const TempWeb web = newWeb;
    cmbWebName->setEditText(QString::fromStdString(name));
    cmbOrgCount->setEditText(QString::number(count));
    SSTab1->setCurrentIndex(0);
    clearHighlights();
    for (int k = 0; k < kMaxOrgs; ++k)
        for (int i = 0; i < kMaxOrgs; ++i)
            dietBox(i, k)->clear();
    const int n = ClampOrgCount(count);
    for (int i = 0; i < n; ++i)
        showOrganism(i, web.TempOrgName[static_cast<size_t>(i)],
                     {&web.TempOrgVol, &web.TempLipFrac, &web.TempMetHalf, &web.TempDigestFac, &web.TempGrowRt,
                      &web.TempFeedRt, &web.TempRespWSed, &web.TempRespSedW, &web.TempGutW, &web.TempGutOrg},
                     web.TempDiet);
}

int frmOrgProp::runChild(platform::VbDialog* dialog)
{
    const int result = platform::RunModal(dialog);
    // The window is the active window again once its child has closed.
    setGuard();
    return result;
}

// --- Commands ---------------------------------------------------------------------------

void frmOrgProp::cmdOK_Click()
{
    if (!catchUp())
        return;
    SimulationState& s = TheState();
    // A web whose file cannot be read, left by the user's Cancel, leaves the
    // simulation as it was: the window may show another web's organisms
    // under its name.
    DeleteSnapshot before(s, s.Flow.OrgPropDone);
    const std::string inputNameBefore = inputName_;
    bool leftUnread = false;
    StepActions a;
    a.step = Step::OrgProp;
    a.validate = [this] {
        // The window still shows another web's organisms under the name,
        // whose list or file could not be read: never store or simulate
        // them under it.
        if (typedNames_->showsOthersValues()) {
            ShowFailure(lastSearch_.ok() ? lastLoad_ : lastSearch_);
            listFailureShown_ = true;
            return false;
        }
        return runCheckFields();
    };
    a.afterValidate = [this] {
        const std::string name = webNameText();
        if (!WebLibrary::IsDefaultWeb(name))
            return;
        // Compared with the default's own file, whatever letters the name
        // is typed in; an unreadable default web reads as edited.
        WebBoxTexts shown = boxTexts();
        shown.WebName = DefaultName;
        if (!library_.compareFields(shown).ok() || TheState().Edit.RecordSame == kFalse) {
            // A stored web of the new name must not replace the edits that
            // are about to be stored under it.
            keepEdits_ = true;
            cmbWebName->setEditText(QString::fromStdString(std::string(kUserDefinedPrefix) + name));
            keepEdits_ = false;
        }
    };
    a.store = [this] { StoreOrgProp(); };
    a.lookup = [this, &leftUnread] {
        switch (lookUp()) {
        case Lookup::Unreadable:
            // Not known whether it is stored: never say it is not. The
            // question names the list and the reason, as New Food Web's.
            return askNotChecked() ? LibraryMatch::NotCheckedGoOn : LibraryMatch::NotCheckedStay;
        case Lookup::NotFound:
            return LibraryMatch::NotStored;
        case Lookup::Found:
            break;
        }
        shownItem_.clear();
        const LibraryOutcome compared = library_.compareFields(boxTexts());
        if (!compared.ok()) {
            // Nothing could be compared: never say that values differ.
            if (askFileNotChecked(compared))
                return LibraryMatch::NotCheckedGoOn;
            leftUnread = true;
            return LibraryMatch::NotCheckedStay;
        }
        return TheState().Edit.RecordSame != kFalse ? LibraryMatch::StoredSame
                                                    : LibraryMatch::StoredDifferent;
    };
    a.close = [this] { unload(QDialog::Accepted); };
    RunStepProtocol(host_, s.Flow.OrgPropDone, a);
    if (leftUnread)
        inputName_ = inputNameBefore;
    else
        before.keep();
}

void frmOrgProp::cmdCancel_Click()
{
    TheState().Web.WebName = inputName_;
    unload(QDialog::Rejected);
}

void frmOrgProp::cmdSave_Click()
{
    if (!catchUp())
        return;
    // A failed check keeps the failing box's tab in front, as a refused
    // organism name keeps its own.
    if (!runCheckFields())
        return;
    SimulationState& s = TheState();
    // A Save refused over a stored web that cannot be read leaves the
    // simulation as it was (the window may show another web's organisms).
    DeleteSnapshot before(s, s.Flow.OrgPropDone);
    comparedUnread_ = false;
    refusedOnPage_ = false;
    RunSave(*this, s);
    if (comparedUnread_)
        inputName_ = inputNameBefore_;
    else
        before.keep();
    comparedUnread_ = false;
    if (!refusedOnPage_)
        SSTab1->setCurrentIndex(0);
    refusedOnPage_ = false;
}

void frmOrgProp::cmdDelete_Click()
{
    if (!catchUp())
        return;
    RunDelete(*this, TheState());
    SSTab1->setCurrentIndex(0);
}

void frmOrgProp::cmdNewOrg_Click()
{
    if (!catchUp())
        return;
    RunNew(*this);
    setGuard();
    SSTab1->setCurrentIndex(0);
}

bool frmOrgProp::catchUp()
{
    // A web file read in vain leaves the simulation's name as it was.
    const std::string name = TheState().Web.WebName;
    notKeptTold_ = false;
    if (!typedNames_->catchUp())
        TheState().Web.WebName = name;
    // A web read only now that has no place for values the user typed: the
    // user, just told, sees what the window shows before a command acts on
    // it.
    return !notKeptTold_;
}

// --- LibraryEditing ------------------------------------------------------------------

Lookup frmOrgProp::lookUp()
{
    // What follows tells an unreadable list: Save and Delete refuse and
    // say so every time (refuseUnread); New asks whether to go on, in a
    // question that names the list and the reason (askNotChecked), so no
    // warning comes before it.
    // A lookup still owed whose list could not be read even now: the
    // command tells why, on what the last try found.
    if (typedNames_->owed() && !lastSearch_.ok()) {
        lastLookup_ = lastSearch_;
        return Lookup::Unreadable;
    }
    lastLookup_ = library_.searchFile(webNameText());
    if (!lastLookup_.ok())
        return Lookup::Unreadable;
    listFailureShown_ = false;
    return TheState().Edit.RecordFound != kFalse ? Lookup::Found : Lookup::NotFound;
}

bool frmOrgProp::refuseName()
{
    const std::string name = webNameText();
    LibraryOutcome refused = library_.nameRefusal(name);
    if (!refused.ok() && TheState().Edit.RecordFound != kFalse && !library_.hasFileName(name)) {
        // A listed name no file may carry (a hand-edited list): said as
        // Save on a web whose file cannot be read says it, with what
        // Delete would remove of it.
        const MessageTable& m = TheState().Msg;
        platform::ShowMessage(FillPrompt(m.MsgWebNotSavedEntryOnly, {std::string(), refused.reason, name}),
                              m.MsgStyleWarn, m.TitleWebNotRead);
        return true;
    }
    // The user is taken to the box to mend, its text selected, as a check
    // of the boxes does: the web name, or the organism name the web file
    // cannot carry, on its page.
    if (!refused.ok()) {
        platform::RefuseName(cmbWebName, refused.message, refused.title);
        return true;
    }
    // The web the add or the change would write: refused before any
    // confirmation, as the name is.
    refused = library_.recordRefusal();
    if (refused.ok())
        return false;
    const WebInput& web = TheState().Web;
    for (int i = 0; i < web.OrgCount && i < kMaxOrgs; ++i) {
        if (OrganismNameProblem(web.OrgName[static_cast<size_t>(i)])) {
            SSTab1->setCurrentIndex(i + 1);
            refusedOnPage_ = true;
            platform::RefuseName(txtOrgName[static_cast<size_t>(i)], refused.message, refused.title);
            return true;
        }
    }
    ShowFailure(refused);
    return true;
}

void frmOrgProp::refuseUnread()
{
    ShowFailure(lastLookup_);
    listFailureShown_ = true;
}

Comparison frmOrgProp::compare()
{
    // A web whose file cannot be read is told once, in the words of the
    // command: Save's refusal (openConflict), Delete's question
    // (askDeleteUnread), New's question (askItemNotChecked).
    shownItem_.clear();
    lastCompare_ = library_.compareFields(boxTexts(), &shownItem_);
    comparedUnread_ = !lastCompare_.ok();
    if (comparedUnread_) {
        shownItem_.clear();
        // What a delete of it is then decided on.
        library_.unreadableImage(webNameText(), unreadImage_);
        return Comparison::Unreadable;
    }
    return TheState().Edit.RecordSame != kFalse ? Comparison::Same : Comparison::Different;
}

void frmOrgProp::storeItem()
{
    inputNameBefore_ = inputName_;
    StoreOrgProp();
}

void frmOrgProp::tellExists()
{
    const MessageTable& m = TheState().Msg;
    platform::ShowMessage(m.MsgWebExists, m.MsgStyleWarn, m.TitleCannotSaveWeb);
}

bool frmOrgProp::askNotStored()
{
    const MessageTable& m = TheState().Msg;
    return platform::ShowMessage(m.MsgWebNotInDb, m.MsgStyleAsk, m.TitleWebNotInDb) == platform::MsgOK;
}

bool frmOrgProp::askNotChecked()
{
    const MessageTable& m = TheState().Msg;
    const std::string prompt = FillPrompt(m.MsgWebNotChecked, {library_.listPath(), lastLookup_.reason});
    return platform::ShowMessage(prompt, m.MsgStyleAsk, m.TitleWebNotChecked) == platform::MsgOK;
}

bool frmOrgProp::askFileNotChecked(const LibraryOutcome& failure)
{
    const MessageTable& m = TheState().Msg;
    const std::string prompt = UnreadPrompt(library_, webNameText(), failure.reason, kOKUnread);
    return platform::ShowMessage(prompt, m.MsgStyleAsk, m.TitleWebNotRead) == platform::MsgOK;
}

bool frmOrgProp::askDiffers()
{
    const MessageTable& m = TheState().Msg;
    return platform::ShowMessage(m.MsgCurWebDiffers, m.MsgStyleAsk, m.TitleWebNotSaved) == platform::MsgOK;
}

bool frmOrgProp::askItemNotChecked()
{
    const MessageTable& m = TheState().Msg;
    const std::string prompt = UnreadPrompt(library_, webNameText(), lastCompare_.reason, kNewUnread);
    return platform::ShowMessage(prompt, m.MsgStyleAsk, m.TitleWebNotRead) == platform::MsgOK;
}

bool frmOrgProp::askDeleteUnread()
{
    const MessageTable& m = TheState().Msg;
    // A listed name that cannot be a file name (a hand-edited list) has no
    // file: the delete takes out only its entry, and no path is named. A
    // folder of the file's name that holds anything stays as it is; an
    // empty one goes with the entry.
    const std::string prompt = UnreadPrompt(library_, webNameText(), lastCompare_.reason, kDeleteUnread);
    return platform::ShowMessage(prompt, m.MsgStyleAsk, m.TitleWebNotRead) == platform::MsgOK;
}

int frmOrgProp::deleteUnread()
{
    const std::string name = webNameText();
    const LibraryOutcome done = library_.deleteWeb(name, Premise::unreadable(unreadImage_));
    if (!done.ok()) {
        ShowFailure(done);
        if (!done.libraryChanged())
            return kDialogStaysOpen;
        // A file that reads now shows its stored values, which Delete then
        // decides on as on any stored web: through the lookup still owed,
        // or read here when none is (the name came with the window's own
        // values, the simulation's web shown on opening). A web removed or
        // still unreadable shows nothing new.
        std::string found;
        if (typedNames_->owed())
            catchUp();
        else if (done.kind == LibraryOutcome::Kind::Changed && !library_.unreadableImage(name, found) &&
                 loadWebFile(name))
            ChartCheck();  // as after the lookup that shows a stored web
        return kLibraryChanged;
    }
    // As the confirmation's Delete leaves the window: the first stored web.
    std::vector<std::string> names;
    const LibraryOutcome listed = library_.refreshCombo(names);
    if (!listed.ok())
        ShowFailure(listed);
    refillNames(names, NameAfterConfirm(DbDelete, name, names.empty() ? std::string() : names.front()));
    return kDialogAccepted;
}

int frmOrgProp::openConfirm(const Premise& premise)
{
    frmConfirmOrg d(*this, this);
    d.setPremise(premise);
    // Delete stores the boxes without a field check.
    const int32_t op = TheState().Edit.DbOperation;
    const MessageTable& m = TheState().Msg;
    const WebBoxTexts texts = boxTexts();
    WebBoxTexts words;
    for (int i = 0; i < kMaxOrgs; ++i) {
        for (int f = 1; f < kOrgFieldCount; ++f)
            words.at(static_cast<OrgField>(f), i) = DroppedBoxWords(op, texts.at(static_cast<OrgField>(f), i), m);
        for (int k = 0; k < kMaxOrgs; ++k)
            words.diet(i, k) = DroppedBoxWords(op, texts.diet(i, k), m);
    }
    d.setNoNumberWords(words);
    d.load();
    return runChild(&d);
}

int frmOrgProp::openConflict()
{
    if (comparedUnread_) {
        // The name-conflict dialog would say that the stored values differ;
        // nothing could be compared, and nothing is saved.
        const MessageTable& m = TheState().Msg;
        platform::ShowMessage(UnreadPrompt(library_, webNameText(), lastCompare_.reason, kSaveUnread),
                              m.MsgStyleWarn, m.TitleWebNotRead);
        return kDialogStaysOpen;
    }
    frmDBMessOrg d(*this, this);
    d.load();
    return runChild(&d);
}

void frmOrgProp::openNewItem()
{
    frmNewOrg d(*this, this);
    d.load();
    runChild(&d);
}

void frmOrgProp::deleteDone(bool storedKept)
{
    // The window's own name of its web follows the simulation's record.
    if (!storedKept)
        inputName_ = inputNameBefore_;
}

void frmOrgProp::cmdHelp_Click()
{
    trophnet::ShowHelpTopic(QStringLiteral("Help - Food Web Properties"), helpfile::kOrgProp);
}

}  // namespace trophnet
