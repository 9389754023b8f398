// Showing windows modally. In the program a window runs its own modal loop;
// under a test, a scripted handler (see ModalScript in TestSeams.h) drives
// the shown window instead, so no test ever blocks on exec().
//
// Every window is created by its caller, given its Load work through an
// explicit load() call, then shown here, then deleted: windows are loaded
// afresh at every opening.
#pragma once

class QDialog;

namespace platform {

// Shows the dialog modally and returns its result code once it has closed.
int RunModal(QDialog* dialog);

// While a test's ModalScript (TestSeams.h) lives, RunModal shows the dialog
// without a modal loop, lets the script drive it and returns once the
// script is done.

}  // namespace platform
