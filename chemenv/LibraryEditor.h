// What the chemical and the environment editors have in common: a name box
// over the stored items of one database table, a column of value boxes, and
// the handlers of OK, Save, Delete, New, Cancel and Help that hand an item
// to the confirmation and name-conflict dialogs. frmChemProp and
// frmEnviroProp build their own widgets and say what differs (their table,
// their state record, their messages, their dialogs); frmEnviroProp adds the
// protection of the default environment through the hooks below.
//
// The new-item dialogs (frmNewChem, frmNewEnv) share LibraryNewItem: a
// name box, the value boxes, and an OK that brings the item into its editor.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "chemenv/ChemEnvDb.h"
#include "core/FieldTests.h"
#include "core/LibraryProtocol.h"
#include "core/MessageTable.h"
#include "dialogs/StepHost.h"
#include "platform/TypedNameBox.h"
#include "platform/VbDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;


namespace trophnet {

class LibraryConfirm;

// The words and places that tell a chemical editor from an environment one.
struct LibraryKind {
    trophnet::DbTable table;
    trophnet::Step step;
    // Message table entries, by member.
    std::string trophnet::MessageTable::*msgExists;
    std::string trophnet::MessageTable::*titleCannotSave;
    std::string trophnet::MessageTable::*msgNotInDb;
    std::string trophnet::MessageTable::*titleNotInDb;
    std::string trophnet::MessageTable::*msgDiffers;
    std::string trophnet::MessageTable::*titleNotSaved;
    std::string trophnet::MessageTable::*msgSaveHint;
    const char* helpTitle;
    const char* helpFile;
    // The item in a message: "chemical" or "environment".
    const char* itemWord;
};

const LibraryKind& ChemKind();
const LibraryKind& EnvKind();

// The state record of the editor's kind, as a name and the values in
// column order.
std::string StateName(trophnet::DbTable table);
std::vector<float> StateValues(trophnet::DbTable table);
void SetState(trophnet::DbTable table, const std::string& name, const std::vector<float>& values);

// Why no item of `kind` may take `name`: the default environment, in any
// letters the lookups take for its own (MsgNameIsDefault, titled
// TitleCannotSave...), or an ok() outcome. The name-conflict dialogs and the
// new-item dialogs refuse such a name before anything else.
trophnet::LibraryOutcome ProtectedNameRefusal(const LibraryKind& kind, const std::string& name);

// Shows a failed database status, or the first read of a read-only one, as
// one warning box; returns whether what was read or written is good.
bool ReportDbStatus(trophnet::ChemEnvDb& db, const trophnet::LibraryOutcome& status);
// The warning box of a failed status, always, with the normal pointer.
void ShowDbWarning(const trophnet::LibraryOutcome& status);

// CheckChemFields / CheckEnvFields over a dialog's name box and value boxes
// (column order): the first failing box is rejected and InputError set.
// Returns true when every field passed.
bool CheckItemFields(trophnet::DbTable table, QWidget* nameBox,
                     const std::vector<QLineEdit*>& columnBoxes);

// Save, Delete and New are the shared library commands (LibraryProtocol.h);
// the editor is their LibraryEditing.
class LibraryEditor : public platform::VbDialog, public trophnet::LibraryEditing {
    Q_OBJECT
public:
    ~LibraryEditor() override;

    void load() override;

    const LibraryKind& kind() const { return kind_; }
    trophnet::ChemEnvDb& db() { return *db_; }

    // The text of the name box.
    QString nameText() const;
    // Sets the name box's text from code; runs the same Change handling as
    // typing (lookup, and the stored values when the name is stored).
    void setNameText(const QString& text);
    void setValueTexts(const std::vector<std::string>& texts);
    std::vector<std::string> valueTexts() const;

    // The last steps of a confirmed operation (RefillChemList /
    // RefillEnvList): the list and the name box emptied and the names
    // listed again; then the name box set to the name the pending code
    // calls for, which shows that item when it is stored.
    void refillNames();
    void selectName(const std::string& name);
    // The names of the list as the table holds them now; the name box and
    // the value boxes keep what they show.
    void relistNames() override;

    // The stored record of the last comparison, as a premise carries it.
    std::string shownItem() const override { return shownItem_; }
    // For the confirmation of the pending code decided on `premise`, each
    // value that holds no number in words (NoNumberWords): for a delete or
    // a revert of the record of the last comparison, a field whose box
    // shows it as stored, as the record holds it; for a revert or a
    // discard, any other box that holds no number, as the box holds it.
    // Empty for every other value, which the confirmation shows from the
    // simulation.
    std::vector<std::string> noNumberWords(const trophnet::Premise& premise) const;

    // The confirmation dialog of this editor's table (frmConfirmChem or
    // frmConfirmEnv), which openConfirm gives what the user decided on.
    virtual std::unique_ptr<LibraryConfirm> makeConfirm() = 0;

public slots:
    void cmdOK_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdNew_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    // Escape is the Cancel button's.
    void reject() override { cmdCancel_Click(); }

protected:
    LibraryEditor(const LibraryKind& kind, trophnet::StepHost& host, QWidget* parent);

    // The subclass creates the widgets and hands them over here: the name
    // box, the value boxes in column order and the buttons.
    void setControls(QComboBox* nameBox, std::vector<QLineEdit*> columnBoxes, QPushButton* ok,
                     QPushButton* cancel,
                     QPushButton* help, QPushButton* save, QPushButton* del, QPushButton* newItem);

    trophnet::Flag& doneFlag();

    // A lookup of the name box's text: FindChem / FindEnv (with the
    // hourglass), leaving the match in lastRecord(). Unreadable says
    // nothing about the name: the database could not be read.
    using Lookup = trophnet::Lookup;
    // LockWait::NotWhileLocked is for the lookups that run by themselves
    // (typing, a pick from the list, the rules), which tell an unreadable
    // database once; Always for the buttons, whose callers tell it.
    // `tellFailure`: a database that could not be read is told here (held
    // while the user types) rather than by the caller.
    Lookup lookUp(trophnet::LockWait wait, bool tellFailure);
    // The lookup as the user types: true when the name is stored.
    bool findName() { return lookUp(trophnet::LockWait::NotWhileLocked, true) == Lookup::Found; }
    const trophnet::StoredRecord& lastRecord() const { return record_; }
    // CompareChem / CompareEnv with the record of the last lookup: Same,
    // Different, or SameNoNumber where the boxes show a record that holds
    // no number in a field.
    trophnet::Comparison compareWithRecord();
    void fillFromRecord();

    void showStoredItem();  // ShowStoredChem / ShowStoredEnv (without the rule)

    // LibraryEditing: the commands' view of this editor.
    Lookup lookUp() override;
    trophnet::Comparison compare() override;
    void storeItem() override;  // StoreChem / StoreEnv
    trophnet::Flag& stepDone() override { return doneFlag(); }
    void refuseUnread() override;
    void tellExists() override;
    bool askNotStored() override { return askQuestionFor(false); }
    bool askDiffers() override { return askQuestionFor(true); }
    bool askNotChecked() override;
    int openConfirm(const trophnet::Premise& premise) override;
    int openConflict() override { return openDialog(makeConflict()); }
    void openNewItem() override { openDialog(makeNewItem()); }

    // Hooks for the default environment: OK's rule before the field
    // check, whether Save and Delete must leave the shown item alone (from
    // the name shown, without reading the library), and the enabling of
    // Save and Delete that follows from it.
    virtual void beforeCheckOnOK() {}
    virtual bool itemProtected() { return false; }
    virtual void applySaveDeleteRule() {}

    virtual std::unique_ptr<platform::VbDialog> makeConflict() = 0;
    virtual std::unique_ptr<platform::VbDialog> makeNewItem() = 0;

    QComboBox* nameBox_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* delete_ = nullptr;

private:
    // The name box's lookup (TypedNameBox): the name shown looked up, and
    // its stored values shown when it is stored.
    platform::TypedNameBox::Found lookUpShownName(bool wait);
    bool readNames(std::vector<QString>& names, trophnet::LockWait wait);
    // A database status as ReportDbStatus tells it, but held while the user
    // types in the name box (TypedNameBox.h). `item`: the record a find
    // read, whose fault is told once for the name shown.
    bool report(const trophnet::LibraryOutcome& status, const std::string& item = {});
    // Records without a name, which the list leaves out: told once a window.
    void tellUnnamed();
    // Whether the list holds `name` as the lookups compare names.
    bool listed(const QString& name) const;
    // The stored names into the name box's list, its text left empty.
    void fillNameList();
    // The same, the text left as it is.
    void listStoredNames();
    void listNames();
    bool askQuestionFor(bool stored);
    // Loads and shows the dialog; its result code once it has closed.
    int openDialog(std::unique_ptr<platform::VbDialog> dialog);

    const LibraryKind& kind_;
    trophnet::StepHost& host_;
    std::unique_ptr<trophnet::ChemEnvDb> db_;
    platform::TypedNameBox* typedNames_ = nullptr;
    trophnet::StoredRecord record_;
    // The status of the last lookup, for the message of a failed one.
    trophnet::LibraryOutcome lookupStatus_;
    // Whether the name list holds what the table held when it was read;
    // false when that read failed, so that the first read that goes
    // through fills it.
    bool listRead_ = false;
    bool toldUnnamed_ = false;
    std::string shownItem_;
    std::vector<QLineEdit*> columnBoxes_;
};

// A dialog an editor opens over itself for one item (confirmation,
// new item): Cancel and Escape close it, Help shows its own topic.
class LibraryChild : public platform::VbDialog {
    Q_OBJECT
public slots:
    void cmdCancel_Click();
    void cmdHelp_Click();
    void reject() override { cmdCancel_Click(); }

protected:
    LibraryChild(LibraryEditor& editor, const char* helpTitle, const char* helpFile);
    // OK is the default button; Cancel and Help get their handlers here,
    // OK's is the subclass's.
    void connectButtons(QPushButton* ok, QPushButton* cancel, QPushButton* help);

    LibraryEditor& editor_;

private:
    const char* helpTitle_;
    const char* helpFile_;
};

// The new-item dialogs' shared part.
class LibraryNewItem : public LibraryChild {
    Q_OBJECT
public slots:
    void cmdOK_Click();

protected:
    LibraryNewItem(LibraryEditor& editor, const char* helpTitle, const char* helpFile);
    void setControls(QLineEdit* nameBox, std::vector<QLineEdit*> columnBoxes, QPushButton* ok,
                     QPushButton* cancel, QPushButton* help);
    // The chemical dialog closes before it fills the editor, the
    // environment one after.
    bool closeBeforeFill_ = true;

private:
    QLineEdit* nameBox_ = nullptr;
    std::vector<QLineEdit*> columnBoxes_;
};

// A command button of the chemical and environment windows at a rectangle
// in twips: Enter presses it while it has the focus.
QPushButton* MakeButton(QWidget* parent, const char* objectName, const QString& text, int left,
                        int top, int width = 1095, int height = 375);

}  // namespace trophnet
