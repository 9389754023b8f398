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

// Every quantity a failed computation can name, by its name in the state
// (the solver's working values and the organism count included). The model
// names a fault only through this list, so a table keyed by it covers
// whatever the model can report.
#define TROPHNET_MODEL_QUANTITIES(X) \
    X(OrgCount) X(SusVolFraction) X(Kow) X(Koc) X(ZSolution) X(ZLipid) X(ZSusParticles) X(ZSedSolids) \
    X(ZBulkWater) X(ZBulkSediment) X(CBulkWaterG) X(CBulkWaterMol) X(FugWater) X(CSolutionMol) X(CSolutionG) \
    X(CSusPartMol) X(CSusPartG) X(CSusPartWaterMol) X(CSusPartWaterG) X(CSedSolidsMol) X(CSedSolidsG) \
    X(FugSed) X(CPoreWaterMol) X(CPoreWaterG) X(FugRatioSedWater) X(CBulkSedMol) X(CBulkSedG) X(OrgVolM3) \
    X(OrgVolL) X(BioHalfLifeH) X(RateBioH) X(RateBioD) X(RateGrowthH) X(LipidVolM3) X(LipidVolCm3) \
    X(FoodIntakeM3H) X(GillWaterLd) X(GillLipidLd) X(RateRespUpD) X(RateRespUpH) X(ZOrg) X(BCF) X(RateRespH) \
    X(RateRespD) X(FeedRatePctH) X(GrowthRateFracH) X(FoodLipidFraction) X(ZFood) X(DResp) X(DBio) X(DGrowth) \
    X(GutEffChemical) X(DSpecGross) X(DSpec) X(DFoodGross) X(DFoodNet) X(DEgest) X(DRemovalTot) X(RateEgestH) \
    X(RespShare) X(RateEgestD) X(WebMatrix) X(ExposureVector) X(ElimFactor) X(MatrixWork) X(ExposureWork) \
    X(FugOrg) X(ConcOrgMol) X(ConcOrgG) X(ConcOrgLipMol) X(ConcOrgLipG) X(ConcFoodLipMol) X(ConcFoodLipG) \
    X(BAF) X(FugRatioOrgWater) X(FugFood) X(FugRatioOrgFood) X(FugRatioFoodWater) X(FugRatioOrgSed) \
    X(FluxRespUpMol) X(FluxRespMol) X(FluxFoodGrossMol) X(FluxFoodNetMol) X(FluxEgestMol) X(FluxBioMol) \
    X(FluxGrowthMol) X(FluxUptakeTotMol) X(FluxRemovalTotMol) X(FluxRespUpUg) X(FluxRespUg) X(FluxFoodGrossUg) \
    X(FluxFoodNetUg) X(FluxEgestUg) X(FluxBioUg) X(FluxGrowthUg) X(FluxUptakeTotUg) X(FluxRemovalTotUg) \
    X(ConcFoodMol) X(ConcFoodG) X(RateFoodGrossH) X(RateFoodNetH) X(RateRemovalTotH) X(RateRemovalTotD) \
    X(RateFoodNetD) X(RateFoodGrossD) X(HalfTimeH) X(HalfTimeD) X(FluxSpecMol) X(FluxSpecUg) X(FluxSpecTotMol) \
    X(FluxSpecTotUg) X(AmtOrgMol) X(AmtOrgG) X(AmtOrgLipMol) X(AmtOrgLipG) X(FugXMatrix)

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
