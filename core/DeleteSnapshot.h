// Delete in the chemical, environment and food web editors stores the
// window's values in the simulation before its confirmation dialog shows
// them, although no check has passed on them. They may stay only when a
// stored item was really deleted: a delete that does not go through, a
// revert and a discard leave the simulation's records and the step's flag
// as they were, or Compute would run on unchecked values.
#pragma once

#include "SimulationState.h"

namespace trophnet {

class DeleteSnapshot {
public:
    // Taken before Delete stores anything; `stepDone` is the editor's step flag.
    DeleteSnapshot(SimulationState& s, Flag& stepDone)
        : state_(s), done_(stepDone), chem_(s.Chem), env_(s.Env), web_(s.Web), doneBefore_(stepDone)
    {
    }
    DeleteSnapshot(const DeleteSnapshot&) = delete;
    DeleteSnapshot& operator=(const DeleteSnapshot&) = delete;

    // A stored item was deleted: what Delete stored stays.
    void keep() { kept_ = true; }

    ~DeleteSnapshot()
    {
        if (kept_)
            return;
        state_.Chem = chem_;
        state_.Env = env_;
        state_.Web = web_;
        done_ = doneBefore_;
    }

private:
    SimulationState& state_;
    Flag& done_;
    const ChemicalInput chem_;
    const EnvironmentInput env_;
    const WebInput web_;
    const Flag doneBefore_;
    bool kept_ = false;
};

}  // namespace trophnet
