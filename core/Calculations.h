// The steady-state fugacity model of one chemical in a food web.
//
// RunModel reads the input records of the simulation state (chemical,
// environment, measured concentrations, food web) and writes only the result
// records, in ten stages: the suspended-particle volume fraction, the
// partition coefficients and Z values, the environmental concentrations and
// fugacities, the organism parameters and D values, the balance matrix, its
// solution by Gaussian elimination with partial pivoting (checked to be a
// steady state within the normal float range), the derived concentrations,
// fluxes and amounts, and the mass-balance check vector.
//
// Every quantity is stored as a float; each formula is evaluated in double
// from its float operands in the order the model writes it and rounded once
// when stored, and running sums are rounded after every addition (the check
// vector's alone is summed in double and rounded once). The top-level build
// turns off fused multiply-add contraction and fast-math for exactly this
// reason: either would change the results in the last digit.
//
// Only the first OrgCount organism slots and the OrgCount x OrgCount block of
// every matrix are written; the other slots keep what an earlier, larger web
// left there.
//
// A stored value that is not a number, infinite or beyond the float range
// (a division by zero, 0/0, an overflow; underflow passes elsewhere), a zero
// pivot, an organism fugacity below zero and a water, sediment or organism
// fugacity below the normal float range stop the computation. The returned
// status names the quantity, so the caller can tell the user instead of
// showing results built on it (the words for the user are
// core/ModelFaultText.h's, not the model's).
//
// Entry points: RunModel(SimulationState&) and RunModel() on TheState(); the
// stages below for tests.
#pragma once

#include <string>

#include "SimulationState.h"

namespace trophnet {

// Every quantity a failed computation can name, by its name in the state:
// the organism count, every result of the three result records and the
// solver's working values. The model names a fault only through this list,
// so a table keyed by it covers whatever the model can report.
#define TROPHNET_SOLVER_QUANTITIES(X) X(ElimFactor) X(MatrixWork) X(ExposureWork)
#define TROPHNET_MODEL_QUANTITIES(X) \
    X(OrgCount) TROPHNET_ABIOTIC_RESULTS(X) TROPHNET_ORGANISM_RESULTS(X) TROPHNET_SPECIES_RESULTS(X) \
    TROPHNET_SOLVER_QUANTITIES(X)

enum class ModelQuantity {
#define TROPHNET_QUANTITY_ENUM(name) name,
    TROPHNET_MODEL_QUANTITIES(TROPHNET_QUANTITY_ENUM)
#undef TROPHNET_QUANTITY_ENUM
};

#define TROPHNET_QUANTITY_COUNT(name) +1
constexpr int kModelQuantityCount = 0 TROPHNET_MODEL_QUANTITIES(TROPHNET_QUANTITY_COUNT);
#undef TROPHNET_QUANTITY_COUNT

// The names, in the order of ModelQuantity.
extern const char* const kModelQuantityNames[kModelQuantityCount];

// Why a quantity has no result that can be shown.
enum class ModelFault {
    // Not a number, infinite or beyond the float range.
    NoValue,
    // The system has no pivot for Organism's fugacity (the quantity is
    // "WebMatrix", as for a balance coefficient without a value).
    NoPivot,
    // An organism's fugacity solved to below zero: the feeding cycles gain
    // more than the organisms lose, so the web has no steady state.
    BelowZero,
    // A fugacity below the normal float range (or lost to zero from a
    // measured concentration that is not zero): what follows from it would
    // be shown with only a few digits, or none, of its value.
    BelowNormal,
};

struct [[nodiscard]] ModelStatus {
    bool Ok = true;
    // Name of the stored quantity that faulted, one of kModelQuantityNames
    // ("FugSed", "WebMatrix"...); empty when Ok.
    const char* Quantity = "";
    // Organism slot (0-based) the quantity belongs to; for a matrix cell the
    // predator; -1 for a quantity of the chemical or the environment.
    int Organism = -1;
    ModelFault Kind = ModelFault::NoValue;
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

// The names outside the result records stay the names of what they name.
static_assert(sizeof(WebInput::OrgCount) != 0, "OrgCount names the food web's organism count");
#define TROPHNET_SOLVER_MEMBER(name) static_assert(sizeof(SolverWork::name) != 0, #name " is a member of SolverWork");
TROPHNET_SOLVER_QUANTITIES(TROPHNET_SOLVER_MEMBER)
#undef TROPHNET_SOLVER_MEMBER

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
// The solved fugacities as results: one below zero, or one too small for a
// normal float, is a fault (the first such organism, below zero first).
ModelStatus CheckFugacities(const SimulationState& s);
ModelStatus ComputeConcentrations(SimulationState& s);
ModelStatus ComputeFluxes(SimulationState& s);
ModelStatus ComputeAmounts(SimulationState& s);
ModelStatus ComputeFugXMatrix(SimulationState& s);

}  // namespace trophnet
