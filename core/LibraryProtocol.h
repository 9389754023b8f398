// The library commands that the chemical, the environment and the food web
// editors share. Save, Delete and New look the editor's item up in its
// library; Save then adds it (not stored), says that it exists (stored,
// equal) or hands it to the name-conflict dialog (stored, different);
// Delete deletes it (stored, equal), reverts its edits (stored, different)
// or discards it (not stored), through the editor's confirmation dialog;
// New opens the new-item dialog, after a question unless the item shown is
// stored as shown. The editors differ in their library, their boxes, their
// words and their dialogs: each implements LibraryEditing, and the
// commands are written once here, without a widget.
//
// Two rules live here and nowhere else:
// - What Save and Delete would offer depends on what the library holds:
//   after a lookup that could not read it, they offer and write nothing
//   (an add would rewrite a list it could not read).
// - Another copy of the program may store the name while the add
//   confirmation is open. The add then writes nothing and the dialog
//   closes with kLibraryChanged; Save decides again, as for a stored name.
//
// The shared cells of EditState are those the confirmation dialogs read:
// RecordFound and RecordSame are set by the editor's lookup and comparison,
// DbOperation by the commands.
//
// Plain C++17. Entry points: LibraryEditing, RunSave, RunDelete, RunNew;
// ConflictChoosing, RunConflictOK.
#pragma once

#include <string>

#include "core/SimulationState.h"

namespace trophnet {

// The result code with which a confirmation or name-conflict dialog closes
// when the add it was to make found the name stored, although it was not
// stored when the user decided on it (another copy of the program stored
// it meanwhile): nothing was written, and Save decides again on what the
// library holds now, as for any stored name. (A change or delete whose
// item is no longer stored is refused with a warning instead, and its
// dialog stays open.)
constexpr int kLibraryChanged = 2;

// The result code of a dialog closed by its OK (QDialog::Accepted).
constexpr int kDialogAccepted = 1;

// What the lookup of the editor's name found.
enum class Lookup { Found, NotFound, Unreadable };

// How the editor's boxes compare with the stored item of that name.
enum class Comparison {
    Same,
    Different,
    Unreadable,  // the stored item could not be read: it counts as different
};

class LibraryEditing {
public:
    virtual ~LibraryEditing() = default;

    // FindChem / FindEnv / SearchFile of the name box's text; sets
    // RecordFound. Unreadable when the library could not be read. `forWrite`
    // for Save and Delete, whose refusal follows (refuseUnread); false for
    // New, which asks.
    virtual Lookup lookUp(bool forWrite) = 0;
    // CompareChem / CompareEnv / CompareFields, after a lookup that found
    // the name; sets RecordSame.
    virtual Comparison compare() = 0;
    // StoreChem / StoreEnv / StoreOrgProp: the boxes into the simulation.
    virtual void storeItem() = 0;
    // The food web window stores before it looks up, the chemical and
    // environment editors after.
    virtual bool storesBeforeLookUp() const { return false; }
    // The flag of the editor's step, which Delete may have to restore.
    virtual Flag& stepDone() = 0;

    // After a lookup that could not read, Save and Delete write nothing:
    // the editor tells the user, if the lookup did not.
    virtual void refuseUnread() = 0;
    // MsgChemExists / MsgEnvExists / MsgWebExists.
    virtual void tellExists() = 0;
    // OK/Cancel questions, true for OK: the item is not stored
    // (MsgChemNotInDb ...), it is stored with other values (MsgCurChemDiffers
    // ... with TitleChemNotSaved ...), the library could not be read to tell.
    virtual bool askNotStored() = 0;
    virtual bool askDiffers() = 0;
    virtual bool askNotChecked() = 0;

    // The dialogs, shown modally; each gives its result code. The
    // confirmation learns whether the item was stored when the user
    // decided, which its write checks again.
    virtual int openConfirm(bool decidedOnStored) = 0;
    virtual int openConflict() = 0;
    virtual void openNewItem() = 0;
    // The name list as the library holds it now; the boxes keep their texts.
    virtual void relistNames() = 0;
    // Delete is over: `deleted` when a stored item was deleted, so that
    // what Delete stored stays in the simulation.
    virtual void deleteDone(bool deleted) { (void)deleted; }
};

// What the OK of a name-conflict dialog asks of it. The chemical and
// environment dialog and the food web one differ in their library, the
// record that takes the new name and their words.
class ConflictChoosing {
public:
    virtual ~ConflictChoosing() = default;

    // optSave(0), CHANGE: the stored item takes the edited values;
    // otherwise RENAME: the item is added under txtNewNm's name.
    virtual bool changeChosen() const = 0;
    virtual std::string newName() const = 0;
    // The new name box in the error colour; then, after the message, the
    // focus in it.
    virtual void markNewName() = 0;
    virtual void focusNewName() = 0;
    // MsgIncomplete.
    virtual void tellIncomplete() = 0;
    // Looks the new name up and sets RecordFound. Unreadable when the
    // library could not be read, the user told why: nothing is added then.
    virtual Lookup lookUpNewName(const std::string& name) = 0;
    // The new name is stored: MsgCurChemDiffers ... with TitleNewValues,
    // true for OK.
    virtual bool askNewValues() = 0;
    // ChemName, EnvName or WebName becomes the new name.
    virtual void takeNewName(const std::string& name) = 0;
    virtual int openConfirm(bool decidedOnStored) = 0;
    virtual void relistNames() = 0;
};

// The Click event of the name-conflict dialog's OK: true when the dialog
// is to close (its confirmation ran), false when it stays open.
bool RunConflictOK(ConflictChoosing& dialog, SimulationState& state);

// The Click event of Save, after the editor's field check passed.
void RunSave(LibraryEditing& editor, SimulationState& state);

// The Click event of Delete: nothing while InputError is set. Only a
// stored item that was really deleted keeps what Delete stored; otherwise
// the simulation's records and the step's flag are as they were before.
void RunDelete(LibraryEditing& editor, SimulationState& state);

// The Click event of New Chemical / New Environment / New Food Web.
void RunNew(LibraryEditing& editor);

}  // namespace trophnet
