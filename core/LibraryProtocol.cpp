#include "LibraryProtocol.h"

#include "core/DeleteSnapshot.h"
#include "core/FieldTests.h"

namespace trophnet {

namespace {

// Save and Delete look the editor's item up with its boxes stored into the
// simulation, before or after the lookup as the editor does it; after a
// lookup that could not read, the editor refuses and nothing is stored.
Lookup StoreAndLookUp(LibraryEditing& editor)
{
    if (editor.storesBeforeLookUp())
        editor.storeItem();
    const Lookup found = editor.lookUp();
    if (found == Lookup::Unreadable) {
        editor.refuseUnread();
        return found;
    }
    if (!editor.storesBeforeLookUp())
        editor.storeItem();
    return found;
}

}  // namespace

void RunSave(LibraryEditing& editor, SimulationState& state)
{
    for (;;) {
        const Lookup found = StoreAndLookUp(editor);
        if (found == Lookup::Unreadable)
            return;
        state.Edit.DbOperation = DbAdd;
        if (editor.refuseName())
            return;
        int result = 0;
        if (found == Lookup::NotFound) {
            result = editor.openConfirm(Premise::unstored());
        } else {
            const Comparison same = editor.compare();
            if (same == Comparison::Same || same == Comparison::SameNoNumber)
                editor.tellExists();
            else
                result = editor.openConflict();
        }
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
    bool kept = false;
    for (;;) {
        const Lookup found = StoreAndLookUp(editor);
        if (found == Lookup::Unreadable)
            break;
        Comparison same = Comparison::Different;
        Premise premise = Premise::unstored();
        if (found == Lookup::Found) {
            same = editor.compare();
            if (same == Comparison::Unreadable) {
                // A stored item that cannot be read can be neither shown
                // nor reverted to, and the boxes hold values not read from
                // it: a confirmation would show those under its name. The
                // question says what Delete removes; the window's values,
                // which are not the deleted item's, do not stay.
                state.Edit.DbOperation = DbDelete;
                if (!editor.askDeleteUnread() || editor.deleteUnread() != kLibraryChanged)
                    break;
                editor.relistNames();
                continue;
            }
            state.Edit.DbOperation = same == Comparison::Different ? DbRevert : DbDelete;
            premise = Premise::stored(editor.shownItem());
        } else {
            state.Edit.DbOperation = DbDiscard;
        }
        const int32_t op = state.Edit.DbOperation;
        const int result = editor.openConfirm(premise);
        if (result == kLibraryChanged) {
            editor.relistNames();
            continue;
        }
        // A field that holds no number gave the simulation a number the
        // item never held: the simulation keeps what it had.
        kept = result == kDialogAccepted && op == DbDelete && same == Comparison::Same;
        break;
    }
    if (kept)
        before.keep();
    editor.deleteDone(kept);
}

void RunNew(LibraryEditing& editor)
{
    bool open = true;
    switch (editor.lookUp()) {
    case Lookup::Unreadable:
        open = editor.askNotChecked();
        break;
    case Lookup::NotFound:
        open = editor.askNotStored();
        break;
    case Lookup::Found:
        switch (editor.compare()) {
        case Comparison::Same:
        case Comparison::SameNoNumber:
            // The boxes show what is stored: nothing would be lost.
            open = true;
            break;
        case Comparison::Different:
            open = editor.askDiffers();
            break;
        case Comparison::Unreadable:
            // Nothing could be compared: never say that values differ.
            open = editor.askItemNotChecked();
            break;
        }
        break;
    }
    if (open)
        editor.openNewItem();
}

int RunConflictOK(ConflictChoosing& dialog, ConflictLibrary& library, SimulationState& state)
{
    if (dialog.changeChosen()) {
        state.Edit.DbOperation = DbChange;
        const std::string name = library.editorName();
        // Refused before its confirmation, as a rename onto the same item
        // is: the write would refuse it in the end.
        const LibraryOutcome refused = library.refusal(name);
        if (!refused.ok()) {
            dialog.tellRefused(refused);
            return kDialogStaysOpen;
        }
        // A stored item changed or removed meanwhile: Save decides again.
        return library.openConfirm(Premise::stored(library.shownItem(), name)) == kLibraryChanged ? kLibraryChanged
                                                                                                   : kDialogAccepted;
    }
    // A name stored, changed or removed by another copy of the program
    // while the confirmation was open is then decided on as it is now.
    for (;;) {
        state.Edit.DbOperation = DbAdd;
        const std::string name = dialog.newName();
        if (name.empty()) {
            dialog.markNewName();
            dialog.tellIncomplete();
            dialog.focusNewName();
            return kDialogStaysOpen;
        }
        std::string image;
        const Lookup found = library.lookUpNewName(name, image);
        if (found == Lookup::Unreadable)
            return kDialogStaysOpen;
        // Refused before the user is asked anything: a question or a
        // confirmation would offer a write that can never be made.
        const LibraryOutcome refused = library.refusal(name);
        if (!refused.ok()) {
            dialog.markNewName();
            dialog.tellRefused(refused);
            dialog.focusNewName();
            return kDialogStaysOpen;
        }
        const bool stored = found == Lookup::Found;
        if (stored && !dialog.askNewValues()) {
            dialog.markNewName();
            dialog.focusNewName();
            return kDialogStaysOpen;
        }
        // Onto a stored name the write is one of that item as it was found:
        // an add beside it would store a second item of one name, which
        // no lookup could ever show.
        if (stored)
            state.Edit.DbOperation = library.renameOntoStored();
        const std::string before = library.takeNewName(name);
        if (library.openConfirm(stored ? Premise::stored(image, name) : Premise::typedNewName()) != kLibraryChanged)
            return kDialogAccepted;
        // Nothing was written, and the dialog is open again: its CHANGE
        // changes the item shown under its own name, never under the name
        // of the item stored meanwhile.
        library.takeNewName(before);
        library.relistNames();
    }
}

int RunConfirmOK(ConfirmPerforming& dialog, SimulationState& state)
{
    const int32_t op = state.Edit.DbOperation;
    const Premise premise = dialog.premise();
    LibraryOutcome done;
    switch (op) {
    case DbAdd:
        done = dialog.add(premise);
        break;
    case DbChange:
        done = dialog.change(premise);
        break;
    case DbDelete:
        done = dialog.remove(premise);
        break;
    case DbRevert:
        // Checked before the question, so that it never promises values
        // that are no longer stored, and again after it, which the user may
        // take a while to answer.
        done = dialog.recheck(premise);
        if (done.ok()) {
            if (!dialog.askRestore())
                return kDialogStaysOpen;
            done = dialog.recheck(premise);
        }
        break;
    case DbDiscard:
        if (!dialog.askRestore())
            return kDialogStaysOpen;
        break;
    default:
        return kDialogStaysOpen;
    }
    // Save decides again on its own name, and says that it is stored.
    if (done.kind == LibraryOutcome::Kind::NameStored && premise.kind == Premise::Kind::Unstored &&
        !premise.typedName)
        return kLibraryChanged;
    if (!done.ok()) {
        dialog.tell(done);
        return done.libraryChanged() ? kLibraryChanged : kDialogStaysOpen;
    }
    dialog.refillNames();
    dialog.selectName(NameAfterConfirm(op, dialog.shownName(), dialog.firstListedName()));
    return kDialogAccepted;
}

std::string NameAfterConfirm(int32_t dbOperation, const std::string& shownName, const std::string& firstListedName)
{
    switch (dbOperation) {
    case DbAdd:
    case DbChange:
    case DbRevert:
        return shownName;
    default:
        return firstListedName;
    }
}

std::string DroppedBoxWords(int32_t dbOperation, const std::string& text, const MessageTable& msg)
{
    if ((dbOperation != DbRevert && dbOperation != DbDiscard) || IsNumeric(text))
        return {};
    return NoNumberWords(text, msg);
}

}  // namespace trophnet
