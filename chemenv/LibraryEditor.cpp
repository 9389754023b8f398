#include "LibraryEditor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>
#include <utility>

#include "chemenv/ChemEnvChecks.h"
#include "chemenv/LibraryDialogs.h"
#include "core/DefaultItems.h"
#include "core/LibraryProtocol.h"
#include "core/NumberText.h"
#include "core/SimulationState.h"
#include "core/SinglePrecision.h"
#include "dialogs/HelpFiles.h"
#include "dialogs/frmHelp.h"
#include "dialogs/StepProtocol.h"
#include "platform/ComboQuirks.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Platform.h"
#include "platform/TypedNameBox.h"

namespace trophnet {

const LibraryKind& ChemKind()
{
    static const LibraryKind k{DbTable::Chem,
                               trophnet::Step::ChemProp,
                               &MessageTable::MsgChemExists,
                               &MessageTable::TitleCannotSaveChem,
                               &MessageTable::MsgChemNotInDb,
                               &MessageTable::TitleChemNotInDb,
                               &MessageTable::MsgCurChemDiffers,
                               &MessageTable::TitleChemNotSaved,
                               &MessageTable::MsgSaveChemHint,
                               "Help - Chemical Properties",
                               helpfile::kChemProp,
                               "chemical"};
    return k;
}

const LibraryKind& EnvKind()
{
    static const LibraryKind k{DbTable::Env,
                               trophnet::Step::EnvProp,
                               &MessageTable::MsgEnvExists,
                               &MessageTable::TitleCannotSaveEnv,
                               &MessageTable::MsgEnvNotInDb,
                               &MessageTable::TitleEnvNotInDb,
                               &MessageTable::MsgCurEnvDiffers,
                               &MessageTable::TitleEnvNotSaved,
                               &MessageTable::MsgSaveEnvHint,
                               "Help - Environmental Properties",
                               helpfile::kEnvProp,
                               "environment"};
    return k;
}

std::string StateName(DbTable table)
{
    const trophnet::SimulationState& s = TheState();
    return table == DbTable::Chem ? s.Chem.ChemName : s.Env.EnvName;
}

std::vector<float> StateValues(DbTable table)
{
    const trophnet::SimulationState& s = TheState();
    if (table == DbTable::Chem)
        return {s.Chem.MolMass, s.Chem.HenLaw, s.Chem.LogKow};
    const trophnet::EnvironmentInput& e = s.Env;
    return {e.SusMatCon, e.VolFracSol, e.OrgCarbSus, e.OrgCarbSed, e.DenPar, e.DenSed};
}

void SetState(DbTable table, const std::string& name, const std::vector<float>& v)
{
    trophnet::SimulationState& s = TheState();
    auto at = [&v](size_t i) { return i < v.size() ? v[i] : 0.0f; };
    if (table == DbTable::Chem) {
        s.Chem.ChemName = name;
        s.Chem.MolMass = at(0);
        s.Chem.HenLaw = at(1);
        s.Chem.LogKow = at(2);
        return;
    }
    trophnet::EnvironmentInput& e = s.Env;
    e.EnvName = name;
    e.SusMatCon = at(0);
    e.VolFracSol = at(1);
    e.OrgCarbSus = at(2);
    e.OrgCarbSed = at(3);
    e.DenPar = at(4);
    e.DenSed = at(5);
}

bool ReportDbStatus(trophnet::ChemEnvDb& db, const trophnet::LibraryOutcome& status)
{
    // A read-only database reads fine, and is told once all the same.
    if (db.shouldWarn(status))
        ShowDbWarning(status);
    return status.ok();
}

void ShowDbWarning(const trophnet::LibraryOutcome& status)
{
    // The hourglass belongs to the lookup or the load; while the warning
    // waits for the user the pointer is the normal one.
    int depth = 0;
    while (platform::HourglassShown()) {
        platform::RestorePointer();
        ++depth;
    }
    platform::ShowMessage(status.message, TheState().Msg.MsgStyleWarn, status.title);
    while (depth-- > 0)
        platform::ShowHourglass();
}

bool CheckItemFields(DbTable table, QWidget* nameBox, const std::vector<QLineEdit*>& columnBoxes)
{
    std::vector<QWidget*> boxes{nameBox};
    boxes.insert(boxes.end(), columnBoxes.begin(), columnBoxes.end());
    if (table == DbTable::Chem)
        return platform::CheckBoxes(boxes, trophnet::CheckChemTexts);
    return platform::CheckBoxes(boxes, trophnet::CheckEnvTexts);
}

namespace {

std::vector<std::string> NumberTexts(const std::vector<float>& values)
{
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (float v : values)
        texts.push_back(trophnet::NumberText(v));
    return texts;
}

std::vector<float> ParsedValues(const std::vector<QLineEdit*>& boxes)
{
    std::vector<float> values;
    values.reserve(boxes.size());
    for (const QLineEdit* b : boxes)
        values.push_back(trophnet::ToSingle(trophnet::LeadingNumber(b->text().toStdString())));
    return values;
}

void RestoreColourOnChange(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { platform::RestoreFieldColour(box); });
}

}  // namespace

// --- LibraryEditor ---------------------------------------------------------

LibraryEditor::LibraryEditor(const LibraryKind& kind, trophnet::StepHost& host, QWidget* parent)
    : platform::VbDialog(parent),
      kind_(kind),
      host_(host),
      db_(std::make_unique<trophnet::ChemEnvDb>(TheState().Text.DbPath, TheState().Edit, TheState().Msg))
{
}

LibraryEditor::~LibraryEditor()
{
    if (typedNames_)
        typedNames_->detach();
}

void LibraryEditor::setControls(QComboBox* nameBox, std::vector<QLineEdit*> columnBoxes,
                                QPushButton* ok, QPushButton* cancel, QPushButton* help,
                                QPushButton* save, QPushButton* del, QPushButton* newItem)
{
    nameBox_ = nameBox;
    columnBoxes_ = std::move(columnBoxes);
    save_ = save;
    delete_ = del;

    // The name box is free typing over the stored names: no completion
    // that would type ahead of the user, and Enter adds nothing to the list
    // (the list holds stored names only).
    nameBox_->setEditable(true);
    nameBox_->setCompleter(nullptr);
    nameBox_->setInsertPolicy(QComboBox::NoInsert);
    // Leaving the box or pressing Enter in it makes the combo box select
    // the list item of the typed name and report it as picked; that would
    // replace the values shown (the simulation's, or a new item's) with the
    // stored ones. Only a pick from the list is a Click.
    platform::PickOnlyFromList(nameBox_);
    platform::TypedNameBox::Library library;
    library.lookUp = [this](bool wait) { return lookUpShownName(wait); };
    // Another copy may have added or removed items since the list was read.
    library.readNames = [this](std::vector<QString>& names) {
        return readNames(names, trophnet::LockWait::NotWhileLocked);
    };
    library.tellPickGone = [this](const QString& picked) {
        const MessageTable& m = TheState().Msg;
        platform::ShowMessage(trophnet::FillPrompt(m.MsgPickNotStored, {kind_.itemWord, picked.toStdString()}),
                              m.MsgStyleWarn, m.TitlePickNotStored);
    };
    library.changed = [] {};
    library.guard = [this] { applySaveDeleteRule(); };
    typedNames_ = new platform::TypedNameBox(nameBox_, columnBoxes_, std::move(library));
    for (QLineEdit* b : columnBoxes_)
        RestoreColourOnChange(b);

    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &LibraryEditor::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &LibraryEditor::cmdCancel_Click);
    connect(help, &QPushButton::clicked, this, &LibraryEditor::cmdHelp_Click);
    connect(save, &QPushButton::clicked, this, &LibraryEditor::cmdSave_Click);
    connect(del, &QPushButton::clicked, this, &LibraryEditor::cmdDelete_Click);
    connect(newItem, &QPushButton::clicked, this, &LibraryEditor::cmdNew_Click);
}

trophnet::Flag& LibraryEditor::doneFlag()
{
    trophnet::WorkflowState& f = TheState().Flow;
    return kind_.table == DbTable::Chem ? f.ChemPropDone : f.EnvPropDone;
}

void LibraryEditor::load()
{
    platform::VbDialog::load();
    listNames();
    if (doneFlag() == trophnet::kFalse) {
        if (findName())
            fillFromRecord();
    } else {
        showStoredItem();
    }
    applySaveDeleteRule();
}

QString LibraryEditor::nameText() const { return nameBox_->currentText(); }

void LibraryEditor::setNameText(const QString& text)
{
    {
        const QSignalBlocker block(nameBox_);
        nameBox_->setEditText(text);
    }
    typedNames_->change();
}

void LibraryEditor::setValueTexts(const std::vector<std::string>& texts)
{
    for (size_t i = 0; i < columnBoxes_.size() && i < texts.size(); ++i)
        columnBoxes_[i]->setText(QString::fromStdString(texts[i]));
}

std::vector<std::string> LibraryEditor::valueTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(columnBoxes_.size());
    for (const QLineEdit* b : columnBoxes_)
        texts.push_back(b->text().toStdString());
    return texts;
}

void LibraryEditor::fillNameList()
{
    {
        // Emptying the box is none of the user's typing, so no lookup may
        // run for it.
        const QSignalBlocker block(nameBox_);
        nameBox_->setEditText(QString());
    }
    listStoredNames();
}

void LibraryEditor::listStoredNames()
{
    std::vector<QString> names;
    listRead_ = readNames(names, trophnet::LockWait::Always);
    typedNames_->putNames(names);
}

void LibraryEditor::listNames()
{
    fillNameList();
    {
        const QSignalBlocker block(nameBox_);
        nameBox_->setEditText(QString::fromStdString(TheState().Edit.FirstRecordName));
    }
    // The window's first item: its values come from the database only.
    typedNames_->change(true);
}

void LibraryEditor::refillNames() { fillNameList(); }

void LibraryEditor::selectName(const std::string& name)
{
    setNameText(QString::fromStdString(name));
    applySaveDeleteRule();
}

void LibraryEditor::relistNames()
{
    // A command decides again on the list as the library holds it now, and
    // waits for a database another program holds, as its lookups do; a
    // list that cannot be read stays as shown.
    std::vector<QString> names;
    if (readNames(names, trophnet::LockWait::Always))
        typedNames_->putNames(names);
}

bool LibraryEditor::report(const trophnet::LibraryOutcome& status, const std::string& item)
{
    using About = platform::TypedNameBox::About;
    using Kind = trophnet::LibraryOutcome::Kind;
    if (status.ok())
        typedNames_->libraryRead();
    if (db_->shouldWarn(status))
        typedNames_->tell([status] { ShowDbWarning(status); },
                          status.kind == Kind::ReadOnly ? About::Window
                          : status.ok()                 ? About::Name
                                                        : About::Library,
                          item);
    return status.ok();
}

LibraryEditor::Lookup LibraryEditor::lookUp(trophnet::LockWait wait, bool tellFailure)
{
    const platform::HourglassGuard hourglass;
    lookupStatus_ = db_->find(kind_.table, nameText().toStdString(), record_, wait);
    if (!lookupStatus_.ok()) {
        if (tellFailure)
            report(lookupStatus_);
        return Lookup::Unreadable;
    }
    // A stored record that holds a fault is told once for the name shown,
    // not again by each command's lookup of it unless it changed since.
    report(lookupStatus_, trophnet::RecordImage(record_));
    if (!listRead_) {
        // The database could not be listed before and can be read now: the
        // list comes in, the name being typed stays.
        listStoredNames();
    }
    return TheState().Edit.RecordFound != trophnet::kFalse ? Lookup::Found : Lookup::NotFound;
}

trophnet::Comparison LibraryEditor::compareWithRecord()
{
    using trophnet::Comparison;
    const std::vector<std::string> texts = valueTexts();
    if (trophnet::SameValues(record_, texts))
        return Comparison::Same;
    // The boxes as the fill left them show the record, whatever a field
    // of it holds: never told to differ from it.
    if (!trophnet::ShowsRecord(record_, texts))
        return Comparison::Different;
    TheState().Edit.RecordSame = trophnet::kTrue;
    return trophnet::HoldsNumbers(record_) ? Comparison::Same : Comparison::SameNoNumber;
}

std::vector<std::string> LibraryEditor::noNumberWords(const trophnet::Premise& premise) const
{
    std::vector<std::string> words(columnBoxes_.size());
    const int32_t op = TheState().Edit.DbOperation;
    const MessageTable& m = TheState().Msg;
    const std::vector<std::string> texts = valueTexts();
    // A box that holds no number (left by the show of a record another
    // program has changed since, or typed), which a revert or a discard
    // drops.
    for (size_t i = 0; i < words.size() && i < texts.size(); ++i)
        words[i] = trophnet::DroppedBoxWords(op, texts[i], m);
    // A delete or a revert of the stored record of the last comparison: a
    // field that its box shows as stored, in what the record holds.
    if ((op != trophnet::DbDelete && op != trophnet::DbRevert) || premise.kind != trophnet::Premise::Kind::Stored ||
        premise.shown.empty() || premise.shown != trophnet::RecordImage(record_))
        return words;
    for (size_t i = 0; i < words.size() && i < record_.texts.size() && i < texts.size(); ++i)
        if (texts[i] == record_.texts[i]) {
            std::string holds = trophnet::NoNumberWords(record_, i, m);
            if (!holds.empty())
                words[i] = std::move(holds);
        }
    return words;
}

void LibraryEditor::fillFromRecord() { setValueTexts(record_.texts); }

void LibraryEditor::storeItem()
{
    SetState(kind_.table, nameText().toStdString(), ParsedValues(columnBoxes_));
}

void LibraryEditor::showStoredItem()
{
    setNameText(QString::fromStdString(StateName(kind_.table)));
    setValueTexts(NumberTexts(StateValues(kind_.table)));
}

platform::TypedNameBox::Found LibraryEditor::lookUpShownName(bool wait)
{
    using Found = platform::TypedNameBox::Found;
    const Lookup found = lookUp(wait ? trophnet::LockWait::Always : trophnet::LockWait::NotWhileLocked, true);
    if (found == Lookup::Unreadable)
        return Found::Unreadable;
    if (found == Lookup::Found)
        fillFromRecord();
    // A stored name the list lacks, or a listed name the table no longer
    // holds: another copy changed the table.
    const bool stale = found == Lookup::Found ? !listed(QString::fromStdString(record_.name))
                                              : listed(nameText());
    if (stale)
        typedNames_->relistSoon();
    return found == Lookup::Found ? Found::Stored : Found::NotStored;
}

bool LibraryEditor::readNames(std::vector<QString>& names, trophnet::LockWait wait)
{
    std::vector<std::string> stored;
    if (!report(db_->listNames(kind_.table, stored, wait)))
        return false;
    listRead_ = true;
    tellUnnamed();
    for (const std::string& n : stored)
        names.push_back(QString::fromStdString(n));
    return true;
}

void LibraryEditor::tellUnnamed()
{
    const int unnamed = db_->unnamedRecords();
    if (unnamed == 0 || toldUnnamed_)
        return;
    toldUnnamed_ = true;
    const MessageTable& m = TheState().Msg;
    const std::string count = std::to_string(unnamed) + " " + kind_.itemWord + (unnamed == 1 ? " record" : " records");
    trophnet::LibraryOutcome note;
    note.message = trophnet::FillPrompt(
        m.MsgDbUnnamed, {db_->path(), count, unnamed == 1 ? m.MsgDbUnnamedOne : m.MsgDbUnnamedMany});
    note.title = m.TitleDbUnnamed;
    typedNames_->tell([note] { ShowDbWarning(note); }, platform::TypedNameBox::About::Window);
}

bool LibraryEditor::listed(const QString& name) const
{
    if (name.isEmpty())
        return false;
    const std::string folded = FoldName(name.toStdString());
    for (int i = 0; i < nameBox_->count(); ++i)
        if (FoldName(nameBox_->itemText(i).toStdString()) == folded)
            return true;
    return false;
}

bool LibraryEditor::askNotChecked()
{
    const MessageTable& m = TheState().Msg;
    const std::string prompt =
        trophnet::FillPrompt(m.MsgDbNotChecked, {db_->path(), lookupStatus_.reason, kind_.itemWord});
    return platform::ShowMessage(prompt, m.MsgStyleAsk, m.TitleDbNotChecked) == platform::MsgOK;
}

bool LibraryEditor::askQuestionFor(bool stored)
{
    const MessageTable& m = TheState().Msg;
    const std::string& prompt = stored ? m.*kind_.msgDiffers : m.*kind_.msgNotInDb;
    const std::string& title = stored ? m.*kind_.titleNotSaved : m.*kind_.titleNotInDb;
    return platform::ShowMessage(prompt, m.MsgStyleAsk, title) == platform::MsgOK;
}

int LibraryEditor::openDialog(std::unique_ptr<platform::VbDialog> dialog)
{
    dialog->load();
    return platform::RunModal(dialog.get());
}

void LibraryEditor::cmdOK_Click()
{
    typedNames_->catchUp();
    trophnet::StepActions a;
    a.step = kind_.step;
    a.validate = [this] {
        // The boxes still show another item's values under the name, and
        // the database is still held: never store or simulate them under
        // it.
        if (typedNames_->showsOthersValues()) {
            ShowDbWarning(lookupStatus_);
            return false;
        }
        beforeCheckOnOK();
        return CheckItemFields(kind_.table, nameBox_, columnBoxes_);
    };
    a.store = [this] { storeItem(); };
    a.lookup = [this] {
        using trophnet::LibraryMatch;
        switch (lookUp()) {
        case Lookup::Unreadable:
            // Not known whether it is stored: never say it is not.
            return askNotChecked() ? LibraryMatch::NotCheckedGoOn : LibraryMatch::NotCheckedStay;
        case Lookup::NotFound:
            return LibraryMatch::NotStored;
        case Lookup::Found:
            break;
        }
        return compareWithRecord() == trophnet::Comparison::Different ? LibraryMatch::StoredDifferent
                                                                       : LibraryMatch::StoredSame;
    };
    a.close = [this] { unload(QDialog::Accepted); };
    trophnet::RunStepProtocol(host_, doneFlag(), a);
}

void LibraryEditor::cmdSave_Click()
{
    typedNames_->catchUp();
    // Save is disabled while the protected item is shown; a shortcut typed
    // before the rule was applied must not get past that either.
    if (itemProtected()) {
        applySaveDeleteRule();
        return;
    }
    if (!CheckItemFields(kind_.table, nameBox_, columnBoxes_))
        return;
    trophnet::RunSave(*this, TheState());
}

void LibraryEditor::cmdDelete_Click()
{
    typedNames_->catchUp();
    if (TheState().Edit.InputError == trophnet::kFalse && itemProtected()) {
        applySaveDeleteRule();
        return;
    }
    trophnet::RunDelete(*this, TheState());
}

void LibraryEditor::cmdNew_Click()
{
    typedNames_->catchUp();
    trophnet::RunNew(*this);
    applySaveDeleteRule();
}

trophnet::Lookup LibraryEditor::lookUp()
{
    // A lookup still owed after the catch-up waited for the database in
    // vain: the command tells why, without a second wait.
    if (typedNames_->owed())
        return Lookup::Unreadable;
    return lookUp(trophnet::LockWait::Always, false);
}

trophnet::Comparison LibraryEditor::compare()
{
    shownItem_ = trophnet::RecordImage(record_);
    return compareWithRecord();
}

void LibraryEditor::refuseUnread() { ShowDbWarning(db_->writeRefused(lookupStatus_)); }

void LibraryEditor::tellExists()
{
    const MessageTable& m = TheState().Msg;
    platform::ShowMessage(m.*kind_.msgExists, m.MsgStyleWarn, m.*kind_.titleCannotSave);
}

int LibraryEditor::openConfirm(const trophnet::Premise& premise)
{
    std::unique_ptr<LibraryConfirm> confirm = makeConfirm();
    confirm->setPremise(premise);
    confirm->setNoNumberWords(noNumberWords(premise));
    return openDialog(std::move(confirm));
}

void LibraryEditor::cmdCancel_Click() { unload(QDialog::Rejected); }

void LibraryEditor::cmdHelp_Click()
{
    trophnet::ShowHelpTopic(QString::fromUtf8(kind_.helpTitle), QString::fromUtf8(kind_.helpFile));
}

// --- LibraryChild ----------------------------------------------------------

LibraryChild::LibraryChild(LibraryEditor& editor, const char* helpTitle, const char* helpFile)
    : platform::VbDialog(&editor), editor_(editor), helpTitle_(helpTitle), helpFile_(helpFile)
{
}

void LibraryChild::connectButtons(QPushButton* ok, QPushButton* cancel, QPushButton* help)
{
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &LibraryChild::cmdCancel_Click);
    connect(help, &QPushButton::clicked, this, &LibraryChild::cmdHelp_Click);
}

void LibraryChild::cmdCancel_Click() { unload(QDialog::Rejected); }

void LibraryChild::cmdHelp_Click()
{
    trophnet::ShowHelpTopic(QString::fromUtf8(helpTitle_), QString::fromUtf8(helpFile_));
}

// --- LibraryNewItem --------------------------------------------------------

LibraryNewItem::LibraryNewItem(LibraryEditor& editor, const char* helpTitle,
                               const char* helpFile)
    : LibraryChild(editor, helpTitle, helpFile)
{
}

void LibraryNewItem::setControls(QLineEdit* nameBox, std::vector<QLineEdit*> columnBoxes,
                                 QPushButton* ok, QPushButton* cancel, QPushButton* help)
{
    nameBox_ = nameBox;
    columnBoxes_ = std::move(columnBoxes);
    RestoreColourOnChange(nameBox_);
    for (QLineEdit* b : columnBoxes_)
        RestoreColourOnChange(b);
    connectButtons(ok, cancel, help);
    connect(ok, &QPushButton::clicked, this, &LibraryNewItem::cmdOK_Click);
}

void LibraryNewItem::cmdOK_Click()
{
    const DbTable table = editor_.kind().table;
    if (!CheckItemFields(table, nameBox_, columnBoxes_))
        return;
    // The editor could neither save nor delete an item of the default's
    // name, and the hint that follows would send the user to its Save.
    const trophnet::LibraryOutcome refused = ProtectedNameRefusal(editor_.kind(), nameBox_->text().toStdString());
    if (!refused.ok()) {
        platform::RefuseName(nameBox_, refused.message, refused.title);
        return;
    }
    // AssignVars / AssignEnvVars: the item in transit, values in single
    // precision so the editor shows exactly what the state will hold.
    const QString name = nameBox_->text();
    const std::vector<std::string> texts = NumberTexts(ParsedValues(columnBoxes_));
    if (closeBeforeFill_)
        unload(QDialog::Accepted);
    editor_.setNameText(name);
    editor_.setValueTexts(texts);
    if (!closeBeforeFill_)
        unload(QDialog::Accepted);
    const MessageTable& m = TheState().Msg;
    platform::ShowMessage(m.*editor_.kind().msgSaveHint, m.MsgStyleWarn, m.TitleSaveToDb);
}

trophnet::LibraryOutcome ProtectedNameRefusal(const LibraryKind& kind, const std::string& name)
{
    if (!trophnet::ReachesProtectedRecord(kind.table, name))
        return {};
    const trophnet::MessageTable& m = TheState().Msg;
    return trophnet::DefaultRefusal(m, m.*kind.titleCannotSave, kind.itemWord, name);
}

// --- widget builders ----------------------------------------------------------

QPushButton* MakeButton(QWidget* parent, const char* objectName, const QString& text, int left,
                        int top, int width, int height)
{
    auto* b = platform::NamedWidget<QPushButton>(parent, objectName, left, top, width, height, text);
    // Enter presses the button that has the focus; the dialog's default
    // button takes it only while the focus is on another control.
    b->setAutoDefault(true);
    return b;
}

}  // namespace trophnet
