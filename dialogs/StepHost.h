// What an input dialog may do to the main window, and nothing more: read
// and enable the next step's button, mark its own step, enable Compute and
// move the focus. The main window implements it; tests can too.
#pragma once

namespace trophnet {

enum class Step { SimID = 1, ChemProp = 2, EnvProp = 3, OrgProp = 4, EnvConc = 5 };

class StepHost {
public:
    virtual ~StepHost() = default;

    // The enabled state of a step's button (the dialogs of steps 1 and 4
    // read the next step's button to tell whether they were done before).
    virtual bool isStepEnabled(Step step) const = 0;
    virtual void enableStep(Step step) = 0;
    // Gives the step's mark the check picture and shows it.
    virtual void markStepDone(Step step) = 0;
    virtual void enableCompute() = 0;
    virtual void focusStep(Step step) = 0;
    virtual void focusCompute() = 0;
};

}  // namespace trophnet
