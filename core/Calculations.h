// The steady-state fugacity model of one chemical in a food web.
//
// RunModel reads the input records of the simulation state (chemical,
// environment, measured concentrations, food web) and writes only the result
// records, in ten stages: the suspended-particle volume fraction, the
// partition coefficients and Z values, the environmental concentrations and
// fugacities, the organism parameters and D values, the balance matrix, its
// solution by Gaussian elimination with partial pivoting, the derived
// concentrations, fluxes and amounts, and the mass-balance check vector.
//
// Every quantity is stored as a float; each formula is evaluated in double
// from its float operands in the order the model writes it and rounded once
// when stored, and running sums are rounded after every addition. The
// top-level build turns off fused multiply-add contraction and fast-math for
// exactly this reason: either would change the results in the last digit.
//
// Only the first OrgCount organism slots and the OrgCount x OrgCount block of
// every matrix are written; the other slots keep what an earlier, larger web
// left there.
//
// A stored value that is not a number, infinite or beyond the float range
// (a division by zero, 0/0, an overflow; underflow passes) and a zero pivot
// stop the computation. The returned status names the quantity, so the
// caller can tell the user instead of showing results built on it.
//
// Entry points: RunModel(SimulationState&) and RunModel() on TheState(); the
// stages below for tests; ModelFaultPrompt for the warning text.
#pragma once

#include <string>

#include "SimulationState.h"

namespace trophnet {

struct [[nodiscard]] ModelStatus {
    bool Ok = true;
    // Name of the stored quantity that faulted, as the state names it
    // ("FugSed", "WebMatrix"...); empty when Ok.
    const char* Quantity = "";
    // Organism slot (0-based) the quantity belongs to; for a matrix cell the
    // predator; -1 for a quantity of the chemical or the environment.
    int Organism = -1;
    // The system has no pivot for Organism's fugacity (its quantity is
    // "WebMatrix", as for a balance coefficient without a value).
    bool NoPivot = false;
};

// The solver's working copy of the system, reduced in place. A[r][c] of the
// system is MatrixWork[Cell(c, r)], so a row is one contiguous predator block.
struct SolverWork {
    OrgMatrix MatrixWork{};
    OrgArray ExposureWork{};
    int PivotRow = 0;
    float PivotMax = 0;
    float ElimFactor = 0;
};

ModelStatus RunModel(SimulationState& s);
ModelStatus RunModel();  // on TheState()

// The stages, in the order RunModel runs them. Each stops at the first
// faulting value. SusVolFraction is RunModel's own first step.
ModelStatus ComputeChemicalZ(SimulationState& s);
ModelStatus ComputeEnvironment(SimulationState& s);
ModelStatus ComputeOrganismDValues(SimulationState& s);
ModelStatus BuildWebMatrix(SimulationState& s, SolverWork& w);
// A zero pivot in any column is a fault ("WebMatrix", the column's organism)
// and FugOrg is then left as it was; otherwise all OrgCount fugacities are
// written.
ModelStatus SolveFugacities(SimulationState& s, SolverWork& w);
ModelStatus ComputeConcentrations(SimulationState& s);
ModelStatus ComputeFluxes(SimulationState& s);
ModelStatus ComputeAmounts(SimulationState& s);
ModelStatus ComputeFugXMatrix(SimulationState& s);

// Text of the warning box for a failed computation: the message table's
// lead line, the quantity (and organism, by number and name) that has no
// defined value, and the input most likely responsible. Shown with
// TitleModelFault and MsgStyleWarn.
std::string ModelFaultPrompt(const ModelStatus& status, const SimulationState& s);
std::string ModelFaultPrompt(const ModelStatus& status);  // on TheState()

}  // namespace trophnet
