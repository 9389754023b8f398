#include "frmMainSteps.h"

#include "core/frmSimID.h"

namespace trophnet {

namespace {
StepDialogFactory g_stepFactory;
OutputWindowFactory g_outputFactory;
}  // namespace

void SetStepDialogFactory(StepDialogFactory factory) { g_stepFactory = std::move(factory); }
void SetOutputWindowFactory(OutputWindowFactory factory) { g_outputFactory = std::move(factory); }

std::unique_ptr<platform::VbDialog> CreateStepDialog(platform::Step step, platform::StepHost& host,
                                                     QWidget* parent)
{
    if (g_stepFactory)
        return g_stepFactory(step, host, parent);
    switch (step) {
    case platform::Step::SimID:
        return std::make_unique<frmSimID>(host, parent);
    case platform::Step::ChemProp:
    case platform::Step::EnvProp:
    case platform::Step::OrgProp:
    case platform::Step::EnvConc:
        break;
    }
    return nullptr;
}

std::unique_ptr<platform::VbDialog> CreateOutputWindow(OutputWindow window, QWidget* parent)
{
    if (g_outputFactory)
        return g_outputFactory(window, parent);
    // The results windows and the print dialog are not part of the program
    // yet: their buttons follow the workflow and open nothing.
    (void)window;
    (void)parent;
    return nullptr;
}

}  // namespace trophnet
