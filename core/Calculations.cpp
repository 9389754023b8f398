// The steady-state model: abiotic partitioning, organism D values, the
// balance matrix and its solver, the derived results and the check vector.
//
// Entry points: RunModel and its stages (see Calculations.h).
//
// Every formula below starts from a double (D() of its first float operand,
// or a double constant) so the whole expression is evaluated in double in
// the written order; STORE then rounds it to float once. Running sums are
// floats that go through STORE at every addition, but for the check vector's
// (see ComputeFugXMatrix). Reordering any of this, or letting the compiler
// fuse a multiply and an add, changes results that users compare with their
// own hand calculations.
#include "Calculations.h"

#include <cfloat>
#include <cmath>

#include "SinglePrecision.h"

#ifdef __FAST_MATH__
#error "The model must be built without fast-math: it reorders and contracts the rounding steps."
#endif
#if !defined(FLT_EVAL_METHOD) || (FLT_EVAL_METHOD != 0 && FLT_EVAL_METHOD != 1)
#error "The model needs double expressions evaluated in double, not in a wider format."
#endif

namespace trophnet {

const char* const kModelQuantityNames[kModelQuantityCount] = {
#define TROPHNET_QUANTITY_NAME(name) #name,
    TROPHNET_MODEL_QUANTITIES(TROPHNET_QUANTITY_NAME)
#undef TROPHNET_QUANTITY_NAME
};

namespace {

inline double D(float v) { return v; }

// The design's ln 2 between a half-life and its rate constant. It is not
// ln 2 (0.693147...) and must stay as it is: every rate, half-time and
// result downstream of them was computed with it, and users compare them
// with their own figures.
constexpr double kDesignLn2 = 0.693;

// The design's empirical constants, each a double as written (rounding
// them through float, or rewriting them, changes results).
// Koc = Kow x kDesignKocPerKow (L/kg): organic carbon partitioning from
// the octanol-water partition coefficient.
constexpr double kDesignKocPerKow = 0.41;
// GillWaterLd = OrgVolL ^ kDesignGillExponent x kDesignGillWaterLd (L/d):
// the water an organism of OrgVolL litres passes over its gills, 88.3 L/d
// for one litre, growing with the volume to the power 0.6.
constexpr double kDesignGillExponent = 0.6;
constexpr double kDesignGillWaterLd = 88.3;
// GillLipidLd = GillWaterLd x kDesignGillLipidPerWater (L/d): the
// lipid-phase transport across the gills as a share of the water's.
constexpr double kDesignGillLipidPerWater = 0.001;

// A flux in mol/h as µg/d: 24 hours, the molar mass (g/mol), 1E6 µg/g, in
// that order from the stored mol/h value, in double and rounded once by
// its STORE.
inline double MicrogramsPerDay(float molPerHour, double molMass) { return D(molPerHour) * 24 * molMass * 1E6; }

// Rounds a formula's double value into its float slot and tells whether the
// slot holds a number. 0/0, a division by zero and an overflow (in double or
// in the rounding) all end as a NaN or an infinity, which is stored as such
// so the slot never keeps a stale, valid-looking value; an underflow rounds
// to a tiny or zero float and passes.
inline bool Put(float& slot, double value)
{
    slot = ToSingle(value);
    return std::isfinite(slot);
}

using Q = ModelQuantity;

inline ModelStatus Fault(ModelQuantity quantity, int organism, ModelFault kind = ModelFault::NoValue)
{
    return ModelStatus{false, kModelQuantityNames[static_cast<int>(quantity)], organism, kind};
}

// Below FLT_MIN a float keeps fewer digits the smaller it gets, down to none
// at zero; a fugacity there would carry that loss into every result.
inline bool BelowNormalRange(float v) { return std::fabs(v) < FLT_MIN; }

#define STORE(slot, expr, name, org)         \
    do {                                     \
        if (!Put((slot), (expr)))            \
            return Fault((name), (org));     \
    } while (0)

#define STAGE(call)                   \
    do {                              \
        const ModelStatus st_ = call; \
        if (!st_.Ok)                  \
            return st_;               \
    } while (0)

// The stages index fixed nine-slot arrays; a count beyond that is refused by
// RunModel and clamped here for a stage called on its own.
inline int Orgs(const SimulationState& s) { return s.Web.OrgCount < kMaxOrgs ? s.Web.OrgCount : kMaxOrgs; }

}  // namespace

ModelStatus ComputeChemicalZ(SimulationState& s)
{
    const ChemicalInput& c = s.Chem;
    const EnvironmentInput& e = s.Env;
    AbioticResults& a = s.Abiotic;

    STORE(a.Kow, std::pow(10.0, D(c.LogKow)), Q::Kow, -1);
    STORE(a.Koc, D(a.Kow) * kDesignKocPerKow, Q::Koc, -1);
    STORE(a.ZSolution, 1 / D(c.HenLaw), Q::ZSolution, -1);
    STORE(a.ZLipid, D(a.ZSolution) * a.Kow, Q::ZLipid, -1);
    STORE(a.ZSusParticles, D(e.OrgCarbSus) * a.ZSolution * a.Koc * e.DenPar / 1000, Q::ZSusParticles, -1);
    STORE(a.ZSedSolids, D(e.OrgCarbSed) * a.ZSolution * a.Koc * e.DenSed / 1000, Q::ZSedSolids, -1);
    STORE(a.ZBulkWater, (1 - D(a.SusVolFraction)) * a.ZSolution + D(a.SusVolFraction) * a.ZSusParticles,
          Q::ZBulkWater, -1);
    STORE(a.ZBulkSediment, (1 - D(e.VolFracSol)) * a.ZSolution + D(e.VolFracSol) * a.ZSedSolids,
          Q::ZBulkSediment, -1);
    return {};
}

ModelStatus ComputeEnvironment(SimulationState& s)
{
    const float molMass = s.Chem.MolMass;
    const EnvironmentInput& e = s.Env;
    const ConcentrationInput& m = s.Conc;
    AbioticResults& a = s.Abiotic;

    STORE(a.CBulkWaterG, D(m.WaterConc) / 1E6, Q::CBulkWaterG, -1);
    STORE(a.CBulkWaterMol, D(a.CBulkWaterG) / molMass, Q::CBulkWaterMol, -1);
    STORE(a.FugWater, D(a.CBulkWaterMol) / a.ZBulkWater, Q::FugWater, -1);
    // A water concentration of 0 has its own fault further on; a tiny one
    // must not pass as a fugacity of a few digits or of none.
    if (m.WaterConc != 0 && BelowNormalRange(a.FugWater))
        return Fault(Q::FugWater, -1, ModelFault::BelowNormal);
    STORE(a.CSolutionMol, D(a.ZSolution) * a.FugWater, Q::CSolutionMol, -1);
    STORE(a.CSolutionG, D(a.CSolutionMol) * molMass, Q::CSolutionG, -1);
    STORE(a.CSusPartMol, D(a.ZSusParticles) * a.FugWater, Q::CSusPartMol, -1);
    STORE(a.CSusPartG, D(a.CSusPartMol) * molMass, Q::CSusPartG, -1);
    STORE(a.CSusPartWaterMol, D(a.SusVolFraction) * a.CSusPartMol, Q::CSusPartWaterMol, -1);
    STORE(a.CSusPartWaterG, D(a.CSusPartWaterMol) * molMass, Q::CSusPartWaterG, -1);
    STORE(a.CSedSolidsMol, D(e.DenSed) * m.SedConc / molMass * 1E-6, Q::CSedSolidsMol, -1);
    STORE(a.CSedSolidsG, D(a.CSedSolidsMol) * molMass, Q::CSedSolidsG, -1);
    STORE(a.FugSed, D(a.CSedSolidsMol) / a.ZSedSolids, Q::FugSed, -1);
    if (m.SedConc != 0 && BelowNormalRange(a.FugSed))
        return Fault(Q::FugSed, -1, ModelFault::BelowNormal);
    STORE(a.CPoreWaterMol, D(a.FugSed) * a.ZSolution, Q::CPoreWaterMol, -1);
    STORE(a.CPoreWaterG, D(a.CPoreWaterMol) * molMass, Q::CPoreWaterG, -1);
    STORE(a.FugRatioSedWater, D(a.FugSed) / a.FugWater, Q::FugRatioSedWater, -1);
    STORE(a.CBulkSedMol, D(a.ZBulkSediment) * a.FugSed, Q::CBulkSedMol, -1);
    STORE(a.CBulkSedG, D(a.CBulkSedMol) * molMass, Q::CBulkSedG, -1);
    return {};
}

ModelStatus ComputeOrganismDValues(SimulationState& s)
{
    const int n = Orgs(s);
    const WebInput& w = s.Web;
    const AbioticResults& a = s.Abiotic;
    OrganismResults& o = s.Org;
    SpeciesMatrices& x = s.Species;

    // Pass 1: volumes, rate constants, Z value and BCF of each organism.
    for (int i = 0; i < n; ++i) {
        STORE(o.OrgVolM3[i], D(w.OrgVol[i]) / 1E6, Q::OrgVolM3, i);
        STORE(o.OrgVolL[i], D(o.OrgVolM3[i]) * 1000, Q::OrgVolL, i);
        STORE(o.BioHalfLifeH[i], D(w.MetHalf[i]) * 24, Q::BioHalfLifeH, i);
        STORE(o.RateBioH[i], kDesignLn2 / D(o.BioHalfLifeH[i]), Q::RateBioH, i);
        STORE(o.RateBioD[i], D(o.RateBioH[i]) * 24, Q::RateBioD, i);
        STORE(o.RateGrowthH[i], D(w.GrowRt[i]) / 24, Q::RateGrowthH, i);
        STORE(o.LipidVolM3[i], D(w.LipFrac[i]) * o.OrgVolM3[i], Q::LipidVolM3, i);
        STORE(o.LipidVolCm3[i], D(w.LipFrac[i]) * w.OrgVol[i], Q::LipidVolCm3, i);
        STORE(o.FoodIntakeM3H[i], D(w.FeedRt[i]) * o.OrgVolM3[i] / 100 / 24, Q::FoodIntakeM3H, i);
        STORE(o.GillWaterLd[i], std::pow(D(o.OrgVolL[i]), kDesignGillExponent) * kDesignGillWaterLd, Q::GillWaterLd, i);
        STORE(o.GillLipidLd[i], D(o.GillWaterLd[i]) * kDesignGillLipidPerWater, Q::GillLipidLd, i);
        {
            // The two resistances are checked on their own: an infinite one
            // would vanish in the reciprocal and hide its division by zero.
            const double lipidPath = D(o.OrgVolL[i]) / o.GillLipidLd[i] / a.Kow;
            const double waterPath = D(o.OrgVolL[i]) / o.GillWaterLd[i];
            if (!std::isfinite(lipidPath) || !std::isfinite(waterPath)) {
                o.RateRespUpD[i] = std::nanf("");
                return Fault(Q::RateRespUpD, i);
            }
            STORE(o.RateRespUpD[i], 1 / (lipidPath + waterPath), Q::RateRespUpD, i);
        }
        STORE(o.RateRespUpH[i], D(o.RateRespUpD[i]) / 24, Q::RateRespUpH, i);
        STORE(o.ZOrg[i], D(a.ZSolution) * a.Kow * w.LipFrac[i], Q::ZOrg, i);
        STORE(o.BCF[i], D(o.ZOrg[i]) / a.ZSolution, Q::BCF, i);
        STORE(o.RateRespH[i], D(o.RateRespUpH[i]) / o.BCF[i], Q::RateRespH, i);
        STORE(o.RateRespD[i], D(o.RateRespH[i]) * 24, Q::RateRespD, i);
        STORE(o.FeedRatePctH[i], D(w.FeedRt[i]) / 24, Q::FeedRatePctH, i);
        STORE(o.GrowthRateFracH[i], D(w.GrowRt[i]) / 24, Q::GrowthRateFracH, i);
    }

    // Pass 2: lipid fraction of the food, a float sum over the prey.
    for (int i = 0; i < n; ++i) {
        o.FoodLipidFraction[i] = 0;
        for (int j = 0; j < n; ++j)
            STORE(o.FoodLipidFraction[i], D(w.DietMatrix[Cell(j, i)]) * w.LipFrac[j] + o.FoodLipidFraction[i],
                  Q::FoodLipidFraction, i);
    }

    // Pass 3.
    for (int i = 0; i < n; ++i)
        STORE(o.ZFood[i], D(a.ZLipid) * o.FoodLipidFraction[i], Q::ZFood, i);

    // Pass 4: D values of respiration, biotransformation, growth dilution.
    for (int i = 0; i < n; ++i) {
        STORE(o.DResp[i], D(a.ZSolution) * o.OrgVolM3[i] * o.RateRespUpH[i], Q::DResp, i);
        STORE(o.DBio[i], D(o.ZOrg[i]) * o.OrgVolM3[i] * o.RateBioH[i], Q::DBio, i);
        STORE(o.DGrowth[i], D(o.ZOrg[i]) * o.OrgVolM3[i] * o.RateGrowthH[i], Q::DGrowth, i);
        STORE(o.GutEffChemical[i], 1 / (D(a.Kow) * w.GutW[i] + w.GutOrg[i]), Q::GutEffChemical, i);
    }

    // Pass 5: food D value of each prey j for each predator i.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const int c = Cell(j, i);
            STORE(x.DSpecGross[c], D(w.DietMatrix[c]) * o.FoodIntakeM3H[i] * w.LipFrac[j] * a.ZLipid,
                  Q::DSpecGross, i);
            STORE(x.DSpec[c], D(x.DSpecGross[c]) * o.GutEffChemical[i], Q::DSpec, i);
        }
    }

    // Pass 6: the gross food D value, a float sum over the prey.
    for (int i = 0; i < n; ++i) {
        float sum = 0;
        for (int j = 0; j < n; ++j)
            STORE(sum, D(sum) + x.DSpecGross[Cell(j, i)], Q::DFoodGross, i);
        o.DFoodGross[i] = sum;
    }

    // Pass 7: net food, egestion, total removal.
    for (int i = 0; i < n; ++i) {
        STORE(o.DFoodNet[i], D(o.DFoodGross[i]) * o.GutEffChemical[i], Q::DFoodNet, i);
        STORE(o.DEgest[i], D(o.DFoodNet[i]) / w.DigestFac[i], Q::DEgest, i);
        STORE(o.DRemovalTot[i], D(o.DBio[i]) + o.DResp[i] + o.DGrowth[i] + o.DEgest[i], Q::DRemovalTot, i);
        STORE(o.RateEgestH[i], D(o.DEgest[i]) / o.OrgVolM3[i] / o.ZOrg[i], Q::RateEgestH, i);
        STORE(o.RespShare[i], D(o.DResp[i]) / o.DRemovalTot[i], Q::RespShare, i);
        STORE(o.RateEgestD[i], D(o.RateEgestH[i]) * 24, Q::RateEgestD, i);
    }
    return {};
}

ModelStatus BuildWebMatrix(SimulationState& s, SolverWork& w)
{
    const int n = Orgs(s);
    const WebInput& web = s.Web;
    const AbioticResults& a = s.Abiotic;
    OrganismResults& o = s.Org;
    SpeciesMatrices& x = s.Species;

    // Equation i is predator i's balance divided by its total removal.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const int c = Cell(j, i);
            const double value = j == i ? 1 - D(x.DSpec[c]) / o.DRemovalTot[i] : (-D(x.DSpec[c])) / o.DRemovalTot[i];
            STORE(w.MatrixWork[c], value, Q::WebMatrix, i);
            x.WebMatrix[c] = w.MatrixWork[c];
        }
    }
    for (int i = 0; i < n; ++i) {
        STORE(w.ExposureWork[i], (D(a.FugSed) * web.RespSedW[i] + D(a.FugWater) * web.RespWSed[i]) * o.RespShare[i],
              Q::ExposureVector, i);
        o.ExposureVector[i] = w.ExposureWork[i];
    }
    return {};
}

ModelStatus SolveFugacities(SimulationState& s, SolverWork& w)
{
    const int n = Orgs(s);
    auto A = [&w](int row, int col) -> float& { return w.MatrixWork[Cell(col, row)]; };
    // Whose balance each row holds once rows are exchanged: a fault in a
    // row names that organism, not the row's position.
    int equation[kMaxOrgs];
    for (int r = 0; r < n; ++r)
        equation[r] = r;

    for (int k = 0; k < n; ++k) {
        w.PivotRow = k;
        w.PivotMax = std::fabs(A(k, k));
        // Strictly greater: of equal magnitudes the upper row stays the pivot.
        for (int m = k + 1; m < n; ++m) {
            if (std::fabs(A(m, k)) > w.PivotMax) {
                w.PivotMax = std::fabs(A(m, k));
                w.PivotRow = m;
            }
        }
        if (w.PivotRow != k) {
            for (int c = k; c < n; ++c) {
                const float t = A(k, c);
                A(k, c) = A(w.PivotRow, c);
                A(w.PivotRow, c) = t;
            }
            const float t = w.ExposureWork[k];
            w.ExposureWork[k] = w.ExposureWork[w.PivotRow];
            w.ExposureWork[w.PivotRow] = t;
            const int e = equation[k];
            equation[k] = equation[w.PivotRow];
            equation[w.PivotRow] = e;
        }
        // No non-zero candidate: organism k's fugacity is not determined by
        // the system. Skipping the column would later divide by this zero or
        // leave the previous computation's fugacities in place.
        if (w.PivotMax == 0)
            return Fault(Q::WebMatrix, k, ModelFault::NoPivot);
        for (int m = k + 1; m < n; ++m) {
            STORE(w.ElimFactor, D(A(m, k)) / A(k, k), Q::ElimFactor, equation[m]);
            for (int c = k + 1; c < n; ++c)
                STORE(A(m, c), D(A(m, c)) - D(w.ElimFactor) * A(k, c), Q::MatrixWork, equation[m]);
            A(m, k) = 0;
            STORE(w.ExposureWork[m], D(w.ExposureWork[m]) - D(w.ElimFactor) * w.ExposureWork[k], Q::ExposureWork,
                  equation[m]);
        }
    }

    // Back substitution into a copy, so a fault leaves FugOrg as it was.
    OrgArray fug = s.Org.FugOrg;
    for (int i = n - 1; i >= 0; --i) {
        float sum = w.ExposureWork[i];
        for (int j = i + 1; j < n; ++j)
            STORE(sum, D(sum) - D(A(i, j)) * fug[j], Q::FugOrg, i);
        STORE(fug[i], D(sum) / A(i, i), Q::FugOrg, i);
    }
    s.Org.FugOrg = fug;
    return {};
}

ModelStatus CheckFugacities(const SimulationState& s)
{
    const int n = Orgs(s);
    const OrgArray& f = s.Org.FugOrg;
    // A fugacity below zero is no rounding effect: the system itself has no
    // positive solution, and every result derived from it would be one the
    // web cannot reach. It is the deeper fault, so it is named first.
    for (int i = 0; i < n; ++i)
        if (f[i] < 0)
            return Fault(Q::FugOrg, i, ModelFault::BelowZero);
    // Exactly 0 is exact (an organism without any exposure).
    for (int i = 0; i < n; ++i)
        if (f[i] != 0 && BelowNormalRange(f[i]))
            return Fault(Q::FugOrg, i, ModelFault::BelowNormal);
    return {};
}

ModelStatus ComputeConcentrations(SimulationState& s)
{
    const int n = Orgs(s);
    const float molMass = s.Chem.MolMass;
    const WebInput& w = s.Web;
    const AbioticResults& a = s.Abiotic;
    OrganismResults& o = s.Org;
    const SpeciesMatrices& x = s.Species;

    for (int i = 0; i < n; ++i) {
        STORE(o.ConcOrgMol[i], D(o.ZOrg[i]) * o.FugOrg[i], Q::ConcOrgMol, i);
        STORE(o.ConcOrgG[i], D(molMass) * o.ConcOrgMol[i], Q::ConcOrgG, i);
        STORE(o.ConcOrgLipMol[i], D(a.ZLipid) * o.FugOrg[i], Q::ConcOrgLipMol, i);
        STORE(o.ConcOrgLipG[i], D(molMass) * o.ConcOrgLipMol[i], Q::ConcOrgLipG, i);
    }

    for (int i = 0; i < n; ++i) {
        o.ConcFoodLipMol[i] = 0;
        o.FugFood[i] = 0;
        for (int j = 0; j < n; ++j)
            STORE(o.ConcFoodLipMol[i], D(w.DietMatrix[Cell(j, i)]) * o.FugOrg[j] * a.ZLipid + o.ConcFoodLipMol[i],
                  Q::ConcFoodLipMol, i);
        STORE(o.ConcFoodLipG[i], D(molMass) * o.ConcFoodLipMol[i], Q::ConcFoodLipG, i);
        STORE(o.BAF[i], D(o.ConcOrgMol[i]) / a.CSolutionMol, Q::BAF, i);
        STORE(o.FugRatioOrgWater[i], D(o.FugOrg[i]) / a.FugWater, Q::FugRatioOrgWater, i);
        if (o.DFoodNet[i] != 0) {
            for (int j = 0; j < n; ++j)
                STORE(o.FugFood[i], D(x.DSpec[Cell(j, i)]) * o.FugOrg[j] / o.DFoodNet[i] + o.FugFood[i], Q::FugFood,
                      i);
        }
        if (o.FugFood[i] != 0)
            STORE(o.FugRatioOrgFood[i], D(o.FugOrg[i]) / o.FugFood[i], Q::FugRatioOrgFood, i);
        else
            o.FugRatioOrgFood[i] = 0;
        STORE(o.FugRatioFoodWater[i], D(o.FugFood[i]) / a.FugWater, Q::FugRatioFoodWater, i);
        STORE(o.FugRatioOrgSed[i], D(o.FugOrg[i]) / a.FugSed, Q::FugRatioOrgSed, i);
    }
    return {};
}

ModelStatus ComputeFluxes(SimulationState& s)
{
    const int n = Orgs(s);
    const double molMass = s.Chem.MolMass;
    const WebInput& w = s.Web;
    const AbioticResults& a = s.Abiotic;
    OrganismResults& o = s.Org;
    SpeciesMatrices& x = s.Species;

    for (int i = 0; i < n; ++i) {
        STORE(o.FluxRespUpMol[i], (D(a.FugSed) * w.RespSedW[i] + D(a.FugWater) * w.RespWSed[i]) * o.DResp[i],
              Q::FluxRespUpMol, i);
        STORE(o.FluxRespMol[i], D(o.FugOrg[i]) * o.DResp[i], Q::FluxRespMol, i);
        STORE(o.FluxFoodGrossMol[i], D(o.DFoodGross[i]) * o.FugFood[i], Q::FluxFoodGrossMol, i);
        STORE(o.FluxFoodNetMol[i], D(o.DFoodNet[i]) * o.FugFood[i], Q::FluxFoodNetMol, i);
        STORE(o.FluxEgestMol[i], D(o.DEgest[i]) * o.FugOrg[i], Q::FluxEgestMol, i);
        STORE(o.FluxBioMol[i], D(o.DBio[i]) * o.FugOrg[i], Q::FluxBioMol, i);
        STORE(o.FluxGrowthMol[i], D(o.DGrowth[i]) * o.FugOrg[i], Q::FluxGrowthMol, i);
        STORE(o.FluxUptakeTotMol[i], D(o.FluxFoodNetMol[i]) + o.FluxRespUpMol[i], Q::FluxUptakeTotMol, i);
        STORE(o.FluxRemovalTotMol[i], D(o.FluxEgestMol[i]) + o.FluxRespMol[i] + o.FluxBioMol[i] + o.FluxGrowthMol[i],
              Q::FluxRemovalTotMol, i);

        // mol/h to µg/d, each from its stored mol/h value in one formula.
        STORE(o.FluxRespUpUg[i], MicrogramsPerDay(o.FluxRespUpMol[i], molMass), Q::FluxRespUpUg, i);
        STORE(o.FluxRespUg[i], MicrogramsPerDay(o.FluxRespMol[i], molMass), Q::FluxRespUg, i);
        STORE(o.FluxFoodGrossUg[i], MicrogramsPerDay(o.FluxFoodGrossMol[i], molMass), Q::FluxFoodGrossUg, i);
        STORE(o.FluxFoodNetUg[i], MicrogramsPerDay(o.FluxFoodNetMol[i], molMass), Q::FluxFoodNetUg, i);
        STORE(o.FluxEgestUg[i], MicrogramsPerDay(o.FluxEgestMol[i], molMass), Q::FluxEgestUg, i);
        STORE(o.FluxBioUg[i], MicrogramsPerDay(o.FluxBioMol[i], molMass), Q::FluxBioUg, i);
        STORE(o.FluxGrowthUg[i], MicrogramsPerDay(o.FluxGrowthMol[i], molMass), Q::FluxGrowthUg, i);
        STORE(o.FluxUptakeTotUg[i], MicrogramsPerDay(o.FluxUptakeTotMol[i], molMass), Q::FluxUptakeTotUg, i);
        STORE(o.FluxRemovalTotUg[i], MicrogramsPerDay(o.FluxRemovalTotMol[i], molMass), Q::FluxRemovalTotUg, i);

        STORE(o.ConcFoodMol[i], D(o.ZFood[i]) * o.FugFood[i], Q::ConcFoodMol, i);
        STORE(o.ConcFoodG[i], molMass * o.ConcFoodMol[i], Q::ConcFoodG, i);
        if (o.ConcFoodMol[i] != 0)
            STORE(o.RateFoodGrossH[i],
                  (D(o.DFoodGross[i]) * o.FugFood[i]) / (D(o.OrgVolM3[i]) * o.ConcFoodMol[i]), Q::RateFoodGrossH, i);
        else
            o.RateFoodGrossH[i] = 0;
        STORE(o.RateFoodNetH[i], D(o.GutEffChemical[i]) * o.RateFoodGrossH[i], Q::RateFoodNetH, i);
        STORE(o.RateRemovalTotH[i], D(o.RateGrowthH[i]) + o.RateRespH[i] + o.RateBioH[i] + o.RateEgestH[i],
              Q::RateRemovalTotH, i);
        STORE(o.RateRemovalTotD[i], D(o.RateRemovalTotH[i]) * 24, Q::RateRemovalTotD, i);
        STORE(o.RateFoodNetD[i], D(o.RateFoodNetH[i]) * 24, Q::RateFoodNetD, i);
        STORE(o.RateFoodGrossD[i], D(o.RateFoodGrossH[i]) * 24, Q::RateFoodGrossD, i);
        STORE(o.HalfTimeH[i], kDesignLn2 / D(o.RateRemovalTotH[i]), Q::HalfTimeH, i);
        STORE(o.HalfTimeD[i], D(o.HalfTimeH[i]) / 24, Q::HalfTimeD, i);
    }

    // Species-to-species dietary fluxes and each predator's total.
    for (int i = 0; i < n; ++i) {
        o.FluxSpecTotMol[i] = 0;
        for (int j = 0; j < n; ++j) {
            const int c = Cell(j, i);
            STORE(x.FluxSpecMol[c], D(x.DSpec[c]) * o.FugOrg[j], Q::FluxSpecMol, i);
            STORE(x.FluxSpecUg[c], MicrogramsPerDay(x.FluxSpecMol[c], molMass), Q::FluxSpecUg, i);
            STORE(o.FluxSpecTotMol[i], D(x.FluxSpecMol[c]) + o.FluxSpecTotMol[i], Q::FluxSpecTotMol, i);
        }
        STORE(o.FluxSpecTotUg[i], MicrogramsPerDay(o.FluxSpecTotMol[i], molMass), Q::FluxSpecTotUg, i);
    }
    return {};
}

ModelStatus ComputeAmounts(SimulationState& s)
{
    const int n = Orgs(s);
    OrganismResults& o = s.Org;
    for (int i = 0; i < n; ++i) {
        STORE(o.AmtOrgMol[i], D(o.OrgVolM3[i]) * o.ConcOrgMol[i], Q::AmtOrgMol, i);
        STORE(o.AmtOrgG[i], D(o.ConcOrgG[i]) * o.OrgVolM3[i], Q::AmtOrgG, i);
        STORE(o.AmtOrgLipMol[i], D(o.LipidVolM3[i]) * o.ConcOrgLipMol[i], Q::AmtOrgLipMol, i);
        STORE(o.AmtOrgLipG[i], D(o.ConcOrgLipG[i]) * o.LipidVolM3[i], Q::AmtOrgLipG, i);
    }
    return {};
}

ModelStatus ComputeFugXMatrix(SimulationState& s)
{
    const int n = Orgs(s);
    OrganismResults& o = s.Org;
    const SpeciesMatrices& x = s.Species;
    // The matrix as built, not the solver's reduced copy: this checks the
    // solution against the system the user's inputs define.
    //
    // Unlike the model's other sums, this one is kept in double and rounded
    // once: a row's food terms can cancel the organism's own term almost
    // entirely, and rounding each partial sum to float would then show an
    // imbalance of tens of percent that the solution does not have. The
    // product of two floats is exact in double, so only the additions round.
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        for (int j = 0; j < n; ++j)
            sum += D(x.WebMatrix[Cell(j, i)]) * o.FugOrg[j];
        STORE(o.FugXMatrix[i], sum, Q::FugXMatrix, i);
    }
    return {};
}

ModelStatus RunModel(SimulationState& s)
{
    if (s.Web.OrgCount > kMaxOrgs)
        return Fault(Q::OrgCount, -1);

    STORE(s.Abiotic.SusVolFraction, D(s.Env.SusMatCon) / s.Env.DenPar / 1000, Q::SusVolFraction, -1);
    STAGE(ComputeChemicalZ(s));
    STAGE(ComputeEnvironment(s));
    STAGE(ComputeOrganismDValues(s));
    SolverWork work;
    STAGE(BuildWebMatrix(s, work));
    STAGE(SolveFugacities(s, work));
    STAGE(CheckFugacities(s));
    STAGE(ComputeConcentrations(s));
    STAGE(ComputeFluxes(s));
    STAGE(ComputeAmounts(s));
    STAGE(ComputeFugXMatrix(s));
    return {};
}

ModelStatus RunModel() { return RunModel(TheState()); }

#undef STORE
#undef STAGE

}  // namespace trophnet
