/*
 * Runs the steps an input dialog takes on OK as a fixed order of optional actions, then moves the
 * main window on through StepHost. A library lookup may end in a question about an unsaved or
 * changed chemical, environment or food web. Declining that question returns false before close.
 */
#include "StepProtocol.h"

#include "platform/MessageBox.h"

namespace trophnet {

namespace {

bool AskLibraryQuestion(Step step, LibraryMatch match)
{
    const MessageTable& m = TheState().Msg;
    const std::string* prompt = nullptr;
    const std::string* title = nullptr;
    const bool differs = match == LibraryMatch::StoredDifferent;
    switch (step) {
    case Step::ChemProp:
        prompt = differs ? &m.MsgCurChemDiffers : &m.MsgChemNotInDb;
        title = differs ? &m.TitleChemNotSaved : &m.TitleChemNotInDb;
        break;
    case Step::EnvProp:
        prompt = differs ? &m.MsgCurEnvDiffers : &m.MsgEnvNotInDb;
        title = differs ? &m.TitleEnvNotSaved : &m.TitleEnvNotInDb;
        break;
    case Step::OrgProp:
        prompt = differs ? &m.MsgCurWebDiffers : &m.MsgWebNotInDb;
        title = differs ? &m.TitleWebNotSaved : &m.TitleWebNotInDb;
        break;
    default:
        // SimID and EnvConc have no library question, so they pass as if answered yes.
        return true;
    }
    return platform::ShowMessage(*prompt, m.MsgStyleAsk, *title) == platform::MsgOK;
}

Step NextStep(Step s) { return static_cast<Step>(static_cast<int>(s) + 1); }

}  // namespace

void FinishStep(StepHost& host, Step step)
{
    // Step 5 is the last and has no next step, so Compute gets enabled and takes the focus
    // instead.
    if (step == Step::EnvConc) {
        host.enableCompute();
        host.focusCompute();
        host.markStepDone(step);
        return;
    }
    const Step next = NextStep(step);
    // Only the first pass enables the next step and marks this one done; a step done again just
    // moves the focus on.
    if (!host.isStepEnabled(next)) {
        host.enableStep(next);
        host.markStepDone(step);
    }
    host.focusStep(next);
}

bool RunStepProtocol(StepHost& host, Flag& flag, const StepActions& a)
{
    // Cleared first, so a failed validation leaves the flag false. It turns true once store has
    // run, even if the lookup later returns false.
    flag = kFalse;
    if (a.beforeValidate)
        a.beforeValidate();
    if (a.validate && !a.validate())
        return false;
    if (a.afterValidate)
        a.afterValidate();
    if (a.store)
        a.store();
    flag = kTrue;
    if (a.lookup) {
        const LibraryMatch match = a.lookup();
        if (match == LibraryMatch::NotCheckedStay)
            return false;
        const bool ask = match == LibraryMatch::StoredDifferent || match == LibraryMatch::NotStored;
        if (ask && !AskLibraryQuestion(a.step, match))
            return false;
    }
    if (a.close)
        a.close();
    FinishStep(host, a.step);
    return true;
}

}  // namespace trophnet
