// The windows the main window opens from its step and output buttons, one
// factory per window. A factory returns no window for a window the program
// does not have; its button then opens nothing.
#pragma once

#include <functional>
#include <memory>

#include "core/TestSeam.h"
#include "dialogs/StepHost.h"
#include "platform/VbDialog.h"

class QWidget;

namespace trophnet {

// The output windows and the print dialog, with the main window's button
// that receives the focus once each has closed.
enum class OutputWindow { ChemEnviroPara, OrgPara, Results, Diagram, Chart, Print };

// The dialog of a step, built but not yet loaded.
std::unique_ptr<platform::VbDialog> CreateStepDialog(Step step, StepHost& host,
                                                     QWidget* parent);

// An output window or the print dialog, built but not yet loaded.
std::unique_ptr<platform::VbDialog> CreateOutputWindow(OutputWindow window, QWidget* parent);

// Tests only: `factory` builds the windows in place of the program's for
// as long as the guard lives.
using StepDialogFactory =
    std::function<std::unique_ptr<platform::VbDialog>(Step, StepHost&, QWidget*)>;
using OutputWindowFactory = std::function<std::unique_ptr<platform::VbDialog>(OutputWindow, QWidget*)>;
class StepDialogsForTests : private SeamGuard<StepDialogFactory> {
public:
    explicit StepDialogsForTests(StepDialogFactory factory);
};
class OutputWindowsForTests : private SeamGuard<OutputWindowFactory> {
public:
    explicit OutputWindowsForTests(OutputWindowFactory factory);
};

}  // namespace trophnet
