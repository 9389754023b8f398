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
// - Another copy of the program may change the library while a
//   confirmation is open. What the user decided on travels to the write as
//   a Premise: the name was not stored (an add), or the stored item was as
//   the editor's comparison found it (a change, delete or revert). The
//   write checks it under the library's lock or inside its transaction;
//   when it no longer holds, nothing is written, the user is told (except
//   for Save's own name stored meanwhile, which Save simply asks about),
//   the dialog closes with kLibraryChanged, and the command that opened it
//   decides again on what the library holds now.
//
// The shared cells of EditState are those the confirmation dialogs read:
// RecordFound and RecordSame are set by the editor's lookup and comparison,
// DbOperation by the commands.
//
// Plain C++17. Entry points: LibraryEditing, RunSave, RunDelete, RunNew;
// ConflictChoosing, ConflictLibrary, RunConflictOK; ConfirmPerforming, RunConfirmOK;
// NameAfterConfirm, DroppedBoxWords.
#pragma once

#include <string>

#include "core/LibraryOutcome.h"
#include "core/SimulationState.h"

namespace trophnet {

// The result code with which a confirmation or name-conflict dialog closes
// when the write it was to make found the library changed since the user
// decided on it (another copy of the program stored the name, or changed
// or removed the item): nothing was written, and the command that opened
// the dialog decides again on what the library holds now.
constexpr int kLibraryChanged = 2;

// The result code of a dialog closed by its OK (QDialog::Accepted).
constexpr int kDialogAccepted = 1;

// What RunConfirmOK and RunConflictOK give when their dialog stays open.
constexpr int kDialogStaysOpen = 0;

// What the lookup of the editor's name found.
enum class Lookup { Found, NotFound, Unreadable };

// How the editor's boxes compare with the stored item of that name.
// A stored item that could not be read is Unreadable: Save refuses it
// (openConflict), New asks about the item that could not be read
// (askItemNotChecked, nothing about values that differ), and Delete asks
// whether to delete it although nothing of it can be shown
// (askDeleteUnread): no confirmation shows it, since the boxes do not hold
// its values.
//
// SameNoNumber: the boxes show the stored item as it is stored, and a
// field of it holds no number (a text, nothing, an empty text): nothing
// differs, so New asks nothing and Delete deletes it, but the boxes hold
// nothing the simulation could keep.
enum class Comparison {
    Same,
    Different,
    Unreadable,
    SameNoNumber,
};

class LibraryEditing {
public:
    virtual ~LibraryEditing() = default;

    // FindChem / FindEnv / SearchFile of the name box's text; sets
    // RecordFound. Unreadable when the library could not be read; Save and
    // Delete then refuse (refuseUnread), New asks (askNotChecked).
    virtual Lookup lookUp() = 0;
    // CompareChem / CompareEnv / CompareFields, after a lookup that found
    // the name; sets RecordSame, and keeps the stored item it compared
    // with, in the library's own image of it (shownItem).
    virtual Comparison compare() = 0;
    // The stored item of the last compare, as a Premise::stored carries
    // it; empty when it could not be read.
    virtual std::string shownItem() const = 0;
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
    // After a lookup that could read: true when the library never stores
    // an item under the name shown (a food web name that differs from a
    // stored one in letter case alone, the default's); the editor told
    // why. Save then offers nothing, before any question or confirmation.
    virtual bool refuseName() { return false; }
    // MsgChemExists / MsgEnvExists / MsgWebExists.
    virtual void tellExists() = 0;
    // OK/Cancel questions, true for OK: the item is not stored
    // (MsgChemNotInDb ...), it is stored with other values (MsgCurChemDiffers
    // ... with TitleChemNotSaved ...), the library could not be read to tell.
    virtual bool askNotStored() = 0;
    virtual bool askDiffers() = 0;
    virtual bool askNotChecked() = 0;
    // OK/Cancel, true for OK: New on a stored item that could not be read
    // to compare it (a food web whose file cannot be read).
    virtual bool askItemNotChecked() { return askNotChecked(); }
    // Delete on a stored item that could not be read to compare it: the
    // question of what Delete removes although nothing of it can be shown,
    // true for OK; then its removal, decided under the library's lock on
    // what the library holds then: kDialogAccepted when removed,
    // kLibraryChanged (told) when the item is no longer stored or no longer
    // unreadable as the user was told, and Delete decides again,
    // kDialogStaysOpen when the removal was refused or failed (told). A
    // library whose items are always read whole never gets here.
    virtual bool askDeleteUnread() { return false; }
    virtual int deleteUnread() { return kDialogStaysOpen; }

    // The dialogs, shown modally; each gives its result code. The
    // confirmation is given what the user decided on, which its write
    // checks again; the name-conflict dialog's CHANGE uses shownItem().
    virtual int openConfirm(const Premise& premise) = 0;
    virtual int openConflict() = 0;
    virtual void openNewItem() = 0;
    // The name list as the library holds it now; the boxes keep their texts.
    virtual void relistNames() = 0;
    // Delete is over: `storedKept` when what Delete stored stays in the
    // simulation (a stored item equal to the boxes was deleted); otherwise
    // the simulation's records are as before Delete, also after the
    // deletion of a stored item that could not be read, whose values the
    // boxes do not hold.
    virtual void deleteDone(bool storedKept) { (void)storedKept; }
};

// What the OK of a name-conflict dialog asks of the dialog itself: its
// choice, its new-name box and its two messages. The chemical, environment
// and food web dialogs are one dialog with their own words.
class ConflictChoosing {
public:
    virtual ~ConflictChoosing() = default;

    // optSave(0), CHANGE: the stored item takes the edited values;
    // otherwise RENAME: the item is stored under txtNewNm's name.
    virtual bool changeChosen() const = 0;
    virtual std::string newName() const = 0;
    // The new name box in the error colour, and the focus in it; a
    // message comes between the two.
    virtual void markNewName() = 0;
    virtual void focusNewName() = 0;
    // MsgIncomplete.
    virtual void tellIncomplete() = 0;
    // The warning of a new name the library never takes (refusal()).
    virtual void tellRefused(const LibraryOutcome& refusal) = 0;
    // The new name is stored: MsgCurChemDiffers ... with TitleNewValues,
    // true for OK.
    virtual bool askNewValues() = 0;
};

// What the OK of a name-conflict dialog asks of its editor's library: each
// editor side implements it over its own library and record.
class ConflictLibrary {
public:
    virtual ~ConflictLibrary() = default;

    // The text of the editor's name box, which CHANGE names.
    virtual std::string editorName() const = 0;
    // Looks the new name up, by the library's own comparison of names, and
    // sets RecordFound. When Found, `storedImage` gets the found item in
    // the library's own image of it, which a rename onto it is decided on.
    // Unreadable when the library could not be read, the user told why:
    // nothing is written then.
    virtual Lookup lookUpNewName(const std::string& name, std::string& storedImage) = 0;
    // Asked after a lookup of the name that could read (a new name's, or
    // for CHANGE the editor's name, which Save looked up): why the library
    // never takes the name, or an ok() outcome. A name
    // that reaches the library's protected default (the shipped default
    // environment or food web, which no rename saves over) is refused in
    // words that name the default, one the library would refuse to store
    // in the words of its own check: the user hears of it before any
    // question or confirmation.
    virtual LibraryOutcome refusal(const std::string& name) = 0;
    // After a lookup of the new name that found it: the question asked in
    // place of the one about values that differ when the item found could
    // not be read, so that nothing of it can be compared (its message and
    // title); an ok() outcome when it was read. A library whose items are
    // always read whole keeps the default.
    virtual LibraryOutcome foundUnread() const { return {}; }
    // What a rename onto a stored name does: DbChange where the found
    // record takes the new name and the values (the database), DbAdd where
    // the add of a stored name replaces that item (a food web's file).
    virtual int32_t renameOntoStored() const = 0;
    // ChemName, EnvName or WebName becomes the new name; returns the name
    // it held, which the dialog gives back when it stays open.
    virtual std::string takeNewName(const std::string& name) = 0;
    // The stored item the editor's Save compared with (its shownItem()).
    virtual std::string shownItem() const = 0;
    // The editor's confirmation, shown modally for what the user decided
    // on, which its write checks again; its result code.
    virtual int openConfirm(const Premise& premise) = 0;
    virtual void relistNames() = 0;
};

// The Click event of the name-conflict dialog's OK: kDialogStaysOpen, or
// the code the dialog closes with once its confirmation ran:
// kLibraryChanged when the stored item to be changed was changed or
// removed meanwhile (Save then decides again), else kDialogAccepted. A
// rename onto a stored name that the user confirmed is a write of that
// item (renameOntoStored), decided on it as the lookup found it: never a
// second item of one name, and a change or removal by another copy
// meanwhile is told and decided again, as is a new name stored meanwhile.
// Whenever the dialog stays open after a confirmation, the state's name is
// again the one Save stored, so that its CHANGE changes the item shown
// under its own name; a confirmation the user cancels closes the dialog
// with the new name kept. A new name the library refuses keeps the dialog
// open, as an empty one does; so does CHANGE of an item the library
// refuses to change (the default), told in the same words.
int RunConflictOK(ConflictChoosing& dialog, ConflictLibrary& library, SimulationState& state);

// What the OK of a confirmation dialog asks of it. The chemical and
// environment dialogs and the food web one differ in their library, their
// boxes and their words.
class ConfirmPerforming {
public:
    virtual ~ConfirmPerforming() = default;

    // What the user decided on (given by the command that opened it).
    virtual Premise premise() const = 0;
    // The name the dialog shows (its name label).
    virtual std::string shownName() const = 0;
    // AddChem / ChangeRecord / DeleteChem ..., AddWeb / ChangeWeb /
    // DeleteWeb, of the item the dialog shows, under the premise.
    virtual LibraryOutcome add(const Premise& premise) = 0;
    virtual LibraryOutcome change(const Premise& premise) = 0;
    virtual LibraryOutcome remove(const Premise& premise) = 0;
    // A revert writes nothing: whether the library still holds the item
    // as the premise has it (Ok), or NotStored / Changed, or why it could
    // not be read.
    virtual LibraryOutcome recheck(const Premise& premise) = 0;
    // MsgRestoreOriginal with TitleRestoreOriginal, true for OK.
    virtual bool askRestore() = 0;
    // The warning of an outcome that is not ok(): its message and title.
    virtual void tell(const LibraryOutcome& outcome) = 0;
    // The editor's name list emptied and listed as the library holds it
    // now, then the name box set to `name` (which shows that item, when it
    // is stored).
    virtual void refillNames() = 0;
    virtual std::string firstListedName() const = 0;
    virtual void selectName(const std::string& name) = 0;
};

// The Click event of the confirmation dialog's OK, by DbOperation:
// kDialogStaysOpen, or the code the dialog closes with. A write refused or
// failed is told and the dialog stays open; one that found the library
// changed under its premise closes it with kLibraryChanged (told, except
// for Save's own name stored meanwhile: Premise::unstored). A revert or
// discard asks MsgRestoreOriginal first; a revert whose item is no longer
// stored as it was never asks it.
// After the operation the editor's list is refilled and its name box set
// by NameAfterConfirm.
int RunConfirmOK(ConfirmPerforming& dialog, SimulationState& state);

// The name the editor's box shows after a confirmed operation: the shown
// name for DbAdd, DbChange and DbRevert (for DbChange the name of the
// state's record, which the dialog shows), the first listed name (or ""
// for an empty list) for DbDelete and DbDiscard.
std::string NameAfterConfirm(int32_t dbOperation, const std::string& shownName, const std::string& firstListedName);

// What the confirmation of `dbOperation` shows of a value box holding
// `text`, in place of the number the simulation read from it: a revert or
// a discard drops what the boxes show, which Delete stored without a field
// check, and a box that holds no number is shown as it holds it
// (NoNumberWords), never as that number. Empty for a box that holds a
// number and for the other operations: an add or a change shows what it
// writes, which the field check passed; a delete, boxes equal to the
// stored item.
std::string DroppedBoxWords(int32_t dbOperation, const std::string& text, const MessageTable& msg);

// The Click event of Save, after the editor's field check passed.
void RunSave(LibraryEditing& editor, SimulationState& state);

// The Click event of Delete: nothing while InputError is set. Only a
// stored item equal to the boxes that was really deleted keeps what Delete
// stored; otherwise (a stored item that could not be read, or one that
// holds no number in a field, included) the simulation's records and the
// step's flag are as they were before.
void RunDelete(LibraryEditing& editor, SimulationState& state);

// The Click event of New Chemical / New Environment / New Food Web.
void RunNew(LibraryEditing& editor);

}  // namespace trophnet
