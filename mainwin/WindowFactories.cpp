/*
 * Maps each Step and each OutputWindow to the dialog class that serves it, built with the given
 * parent but not yet loaded. Two file-local factories let tests replace that mapping: each guard
 * class hands its factory to SeamGuard together with the matching global, and while a factory is
 * set every call goes to it instead of the switch. The caller treats a null result as no window.
 */
#include "WindowFactories.h"

#include "chemenv/frmChemProp.h"
#include "chemenv/frmEnviroConc.h"
#include "chemenv/frmEnviroProp.h"
#include "mainwin/frmSimID.h"
#include "display/frmChart.h"
#include "display/frmChemEnviroPara.h"
#include "display/frmDiagram.h"
#include "display/frmOrgPara.h"
#include "display/frmResults.h"
#include "reports/frmPrint.h"
#include "web/frmOrgProp.h"

namespace trophnet {

namespace {
// Empty std::function values, so the checks below are false and the program's own windows are
// built.
StepDialogFactory g_stepFactory;
OutputWindowFactory g_outputFactory;
}  // namespace

StepDialogsForTests::StepDialogsForTests(StepDialogFactory factory) : SeamGuard(g_stepFactory, std::move(factory)) {}
OutputWindowsForTests::OutputWindowsForTests(OutputWindowFactory factory)
    : SeamGuard(g_outputFactory, std::move(factory))
{
}

std::unique_ptr<platform::VbDialog> CreateStepDialog(Step step, StepHost& host,
                                                     QWidget* parent)
{
    // A test factory answers for every step, and its result, null included, is returned unchanged.
    if (g_stepFactory)
        return g_stepFactory(step, host, parent);
    switch (step) {
    case Step::SimID:
        return std::make_unique<frmSimID>(host, parent);
    case Step::ChemProp:
        return std::make_unique<frmChemProp>(host, parent);
    case Step::EnvProp:
        return std::make_unique<frmEnviroProp>(host, parent);
    case Step::OrgProp:
        return std::make_unique<frmOrgProp>(host, parent);
    case Step::EnvConc:
        return std::make_unique<frmEnviroConc>(host, parent);
    }
    // Reached only for a Step value outside the listed cases; the caller then opens nothing.
    return nullptr;
}

std::unique_ptr<platform::VbDialog> CreateOutputWindow(OutputWindow window, QWidget* parent)
{
    if (g_outputFactory)
        return g_outputFactory(window, parent);
    switch (window) {
    case OutputWindow::ChemEnviroPara:
        return std::make_unique<frmChemEnviroPara>(parent);
    case OutputWindow::OrgPara:
        return std::make_unique<frmOrgPara>(parent);
    case OutputWindow::Results:
        return std::make_unique<frmResults>(parent);
    case OutputWindow::Diagram:
        return std::make_unique<frmDiagram>(parent);
    case OutputWindow::Chart:
        return std::make_unique<frmChart>(parent);
    case OutputWindow::Print:
        return std::make_unique<frmPrint>(parent);
    }
    // Every window has its case above, and no default: the compiler names
    // a window added to OutputWindow without one.
    return nullptr;
}

}  // namespace trophnet
