#include "LibraryProtocol.h"

#include "core/DeleteSnapshot.h"

namespace trophnet {

void RunSave(LibraryEditing& editor, SimulationState& state)
{
    for (;;) {
        if (editor.storesBeforeLookUp())
            editor.storeItem();
        const Lookup found = editor.lookUp(true);
        if (found == Lookup::Unreadable) {
            editor.refuseUnread();
            return;
        }
        if (!editor.storesBeforeLookUp())
            editor.storeItem();
        state.Edit.DbOperation = DbAdd;
        int result = 0;
        if (found == Lookup::NotFound)
            result = editor.openConfirm(false);
        else if (editor.compare() == Comparison::Same)
            editor.tellExists();
        else
            result = editor.openConflict();
        if (result != kLibraryChanged)
            return;
        editor.relistNames();
    }
}

void RunDelete(LibraryEditing& editor, SimulationState& state)
{
    if (state.Edit.InputError != kFalse)
        return;
    // The confirmation dialog shows the item from the simulation's record,
    // which the check has not passed.
    DeleteSnapshot before(state, editor.stepDone());
    if (editor.storesBeforeLookUp())
        editor.storeItem();
    const Lookup found = editor.lookUp(true);
    if (found == Lookup::Unreadable) {
        editor.refuseUnread();
        editor.deleteDone(false);
        return;
    }
    if (!editor.storesBeforeLookUp())
        editor.storeItem();
    // A stored web whose file cannot be read can be neither compared nor
    // reverted to: its deletion is the only way to remove it, and then the
    // window's values, which are not the deleted web's, do not stay.
    Comparison same = Comparison::Different;
    if (found == Lookup::Found) {
        same = editor.compare();
        state.Edit.DbOperation = same == Comparison::Different ? DbRevert : DbDelete;
    } else {
        state.Edit.DbOperation = DbDiscard;
    }
    const int32_t op = state.Edit.DbOperation;
    const bool deleted =
        editor.openConfirm(found == Lookup::Found) == kDialogAccepted && op == DbDelete && same == Comparison::Same;
    if (deleted)
        before.keep();
    editor.deleteDone(deleted);
}

void RunNew(LibraryEditing& editor)
{
    bool open = true;
    switch (editor.lookUp(false)) {
    case Lookup::Unreadable:
        open = editor.askNotChecked();
        break;
    case Lookup::NotFound:
        open = editor.askNotStored();
        break;
    case Lookup::Found:
        open = editor.compare() == Comparison::Same || editor.askDiffers();
        break;
    }
    if (open)
        editor.openNewItem();
}

bool RunConflictOK(ConflictChoosing& dialog, SimulationState& state)
{
    if (dialog.changeChosen()) {
        state.Edit.DbOperation = DbChange;
        dialog.openConfirm(true);
        return true;
    }
    // A new name stored by another copy of the program while the add
    // confirmation was open is then asked about as any stored name.
    for (;;) {
        state.Edit.DbOperation = DbAdd;
        const std::string name = dialog.newName();
        if (name.empty()) {
            dialog.markNewName();
            dialog.tellIncomplete();
            dialog.focusNewName();
            return false;
        }
        const Lookup found = dialog.lookUpNewName(name);
        if (found == Lookup::Unreadable)
            return false;
        const bool stored = found == Lookup::Found;
        if (stored && !dialog.askNewValues()) {
            dialog.markNewName();
            dialog.focusNewName();
            return false;
        }
        dialog.takeNewName(name);
        if (dialog.openConfirm(stored) != kLibraryChanged)
            return true;
        dialog.relistNames();
    }
}

}  // namespace trophnet
