// The main window's step workflow as the input dialogs run it: the sequence
// the OK button of every input dialog runs to complete its step (flag
// false, validate, store, flag true, the library question for steps 2 to 4,
// close, then the main window's next button, mark and focus).
#pragma once

#include <functional>

#include "core/SimulationState.h"
#include "dialogs/StepHost.h"

namespace trophnet {

// NotCheckedGoOn / NotCheckedStay: the library could not be read, so the
// lookup asked its own question; the user chose to go on, or to return to
// the dialog.
enum class LibraryMatch { StoredSame, StoredDifferent, NotStored, NotCheckedGoOn, NotCheckedStay };

struct StepActions {
    Step step = Step::SimID;
    // Runs the dialog's validation; false when a field was rejected.
    std::function<bool()> validate;
    // Writes the dialog's record into the simulation state.
    std::function<void()> store;
    // Steps 2 to 4: looks the item up in its library.
    std::function<LibraryMatch()> lookup;
    // Hides and unloads the dialog.
    std::function<void()> close;
    // Run on either side of the validation: the environment dialog's
    // default-name rule comes before it, the food web dialog's rename of an
    // edited default web after it (only when every field passed).
    std::function<void()> beforeValidate;
    std::function<void()> afterValidate;
};

// Returns true when the step completed and the dialog closed; false when a
// field was rejected or the user cancelled the library question (the dialog
// stays open; after a Cancel the record and the flag stay written).
bool RunStepProtocol(StepHost& host, Flag& flag, const StepActions& actions);

// What happens on the main window once the dialog has closed (items 7 and 8
// of the protocol).
void FinishStep(StepHost& host, Step step);

}  // namespace trophnet
