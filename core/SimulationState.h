// The one process-wide simulation state of a run: inputs, workflow flags,
// shared editing state, text constants, the message table and every model
// result. Plain C++ so the model and the data code can use it without Qt.
//
// Entry points: TheState() (the process-wide instance), InitGlobals(),
// ResetState() (tests start from a fresh state), ClearSimulation (New
// Simulation).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "MessageTable.h"

namespace trophnet {

// Flags are 16-bit integers: true is -1 (all bits set), false is 0.
using Flag = int16_t;
constexpr Flag kTrue = -1;
constexpr Flag kFalse = 0;

// A food web has kMinOrgs to kMaxOrgs organisms.
constexpr int kMinOrgs = 2;
constexpr int kMaxOrgs = 9;
// Whether a count (or a count box's leading number) is one a web may have.
constexpr bool OrgCountInRange(double n) { return n >= kMinOrgs && n <= kMaxOrgs; }
// A count as far as the organism arrays reach: 0 to kMaxOrgs.
constexpr int ClampOrgCount(int n) { return n < 0 ? 0 : n < kMaxOrgs ? n : kMaxOrgs; }
using OrgArray = std::array<float, kMaxOrgs>;
using OrgMatrix = std::array<float, kMaxOrgs * kMaxOrgs>;
using OrgTexts = std::array<std::string, kMaxOrgs>;

// Organism matrices are indexed (prey, predator); one predator's column is
// contiguous, so the cell lies at prey + 9 * predator.
constexpr int Cell(int prey, int predator) { return prey + kMaxOrgs * predator; }

// Pending library operation codes.
constexpr int32_t DbAdd = 1;
constexpr int32_t DbDelete = 2;
constexpr int32_t DbChange = 3;
constexpr int32_t DbRevert = 4;
constexpr int32_t DbDiscard = 5;

// Name of the default environment and of the default food web.
inline const char* const DefaultName = "Lake Merrowin";

// Texts are UTF-8 throughout the program; Windows-1252 exists only at the
// food web file boundary.
struct ChemicalInput {
    std::string ChemName;
    float MolMass = 0;
    float HenLaw = 0;
    float LogKow = 0;
};

struct EnvironmentInput {
    std::string EnvName;
    float SusMatCon = 0;
    float VolFracSol = 0;
    float OrgCarbSus = 0;
    float OrgCarbSed = 0;
    float DenPar = 0;
    float DenSed = 0;
};

struct ConcentrationInput {
    float WaterConc = 0;
    float SedConc = 0;
};

// A biotransformation half-life (days) that counts as negligible: a ticked
// Negligible box stores it, and a typed value of at least this ticks it.
constexpr double kNegligibleMetHalf = 1E+11;

struct WebInput {
    std::string WebName;
    uint8_t OrgCount = 0;
    OrgTexts OrgName;
    OrgArray OrgVol{};
    OrgArray LipFrac{};
    OrgArray MetHalf{};
    OrgArray DigestFac{};
    OrgArray GrowRt{};
    OrgArray FeedRt{};
    OrgArray RespWSed{};
    OrgArray RespSedW{};
    OrgArray GutW{};
    OrgArray GutOrg{};
    OrgMatrix DietMatrix{};
    std::array<float, 10> DietSum{};  // index 9 is never used
};

struct SimulationInfo {
    std::string SimID;
    std::string SimComments;
};

struct WorkflowState {
    Flag SimIDDone = kFalse;
    Flag ChemPropDone = kFalse;
    Flag EnvPropDone = kFalse;
    Flag OrgPropDone = kFalse;
    Flag EnvConcDone = kFalse;
};

struct EditState {
    Flag MatrixError = kFalse;
    Flag InputError = kFalse;
    std::string FirstRecordName;
    Flag RecordFound = kFalse;
    Flag RecordSame = kFalse;
    int32_t DbOperation = 0;
};

// The superscript three of the unit texts is no member: it never changes,
// and core/UnitText.h (ComposeUnits) is the one place that spells it.
struct TextConstants {
    std::string VersionText;
    std::string NoticeText;
    std::string DbPath;
};

// The result records, one list per record. The list declares the record's
// members (below), names every quantity the model can report as faulted
// (Calculations.h) and gives the tests their walk over every result: a
// result added to or renamed in its list is so everywhere, and whatever
// still uses the old name no longer compiles.
#define TROPHNET_ABIOTIC_RESULTS(X) \
    X(Kow) X(ZSolution) X(ZLipid) X(Koc) X(ZSusParticles) X(ZSedSolids) X(SusVolFraction) X(ZBulkWater) \
    X(ZBulkSediment) X(CBulkWaterG) X(CBulkWaterMol) X(FugWater) X(CSolutionMol) X(CSolutionG) \
    X(CSusPartMol) X(CSusPartG) X(CSusPartWaterMol) X(CSusPartWaterG) X(CSedSolidsMol) X(CSedSolidsG) \
    X(FugSed) X(CPoreWaterMol) X(CPoreWaterG) X(FugRatioSedWater) X(CBulkSedMol) X(CBulkSedG)

// One array per quantity, an element per organism slot.
#define TROPHNET_ORGANISM_RESULTS(X) \
    X(OrgVolM3) X(OrgVolL) X(BioHalfLifeH) X(RateBioH) X(RateBioD) X(RateGrowthH) \
    X(LipidVolM3) X(LipidVolCm3) X(FoodIntakeM3H) X(GillWaterLd) X(GillLipidLd) \
    X(RateRespUpD) X(RateRespUpH) X(ZOrg) X(BCF) X(RateRespH) X(RateRespD) X(FoodLipidFraction) X(ZFood) \
    X(FeedRatePctH) X(GrowthRateFracH) X(DResp) X(DBio) X(DGrowth) X(GutEffChemical) \
    X(DFoodGross) X(DFoodNet) X(DEgest) X(DRemovalTot) X(RateEgestH) X(RateEgestD) X(RespShare) \
    X(ExposureVector) X(FugXMatrix) X(FugOrg) X(ConcOrgMol) X(ConcOrgG) X(ConcOrgLipMol) X(ConcOrgLipG) \
    X(ConcFoodMol) X(ConcFoodG) X(ConcFoodLipMol) X(ConcFoodLipG) X(BAF) X(FugRatioOrgWater) X(FugFood) \
    X(FugRatioOrgFood) X(FugRatioFoodWater) X(FugRatioOrgSed) X(AmtOrgMol) X(AmtOrgG) \
    X(AmtOrgLipMol) X(AmtOrgLipG) X(FluxRespUpMol) X(FluxRespUpUg) X(FluxRespMol) X(FluxRespUg) \
    X(FluxFoodGrossMol) X(FluxFoodGrossUg) X(FluxFoodNetMol) X(FluxFoodNetUg) X(FluxEgestMol) X(FluxEgestUg) \
    X(FluxBioMol) X(FluxBioUg) X(FluxGrowthMol) X(FluxGrowthUg) X(FluxUptakeTotMol) X(FluxUptakeTotUg) \
    X(FluxRemovalTotMol) X(FluxRemovalTotUg) X(FluxSpecTotMol) X(FluxSpecTotUg) \
    X(RateFoodGrossH) X(RateFoodGrossD) X(RateFoodNetH) X(RateFoodNetD) \
    X(RateRemovalTotH) X(RateRemovalTotD) X(HalfTimeH) X(HalfTimeD)

// One organism matrix per quantity (see Cell).
#define TROPHNET_SPECIES_RESULTS(X) \
    X(DSpecGross) X(DSpec) X(WebMatrix) X(FluxSpecMol) X(FluxSpecUg)

#define TROPHNET_DECLARE_FLOAT(name) float name = 0;
#define TROPHNET_DECLARE_ORG_ARRAY(name) OrgArray name{};
#define TROPHNET_DECLARE_ORG_MATRIX(name) OrgMatrix name{};

struct AbioticResults {
    TROPHNET_ABIOTIC_RESULTS(TROPHNET_DECLARE_FLOAT)
};

struct OrganismResults {
    TROPHNET_ORGANISM_RESULTS(TROPHNET_DECLARE_ORG_ARRAY)
};

struct SpeciesMatrices {
    TROPHNET_SPECIES_RESULTS(TROPHNET_DECLARE_ORG_MATRIX)
};

#undef TROPHNET_DECLARE_FLOAT
#undef TROPHNET_DECLARE_ORG_ARRAY
#undef TROPHNET_DECLARE_ORG_MATRIX

// The concentrations the bar charts plot: organism k's whole-body
// concentration in g/m3 as the result tables round it. Each chart fills
// organisms 0 to OrgCount - 1 right before it plots them.
struct ChartData {
    OrgArray ChartConcData{};
};

struct SimulationState {
    ChemicalInput Chem;
    EnvironmentInput Env;
    ConcentrationInput Conc;
    WebInput Web;
    SimulationInfo Sim;
    WorkflowState Flow;
    EditState Edit;
    TextConstants Text;
    MessageTable Msg;
    AbioticResults Abiotic;
    OrganismResults Org;
    SpeciesMatrices Species;
    ChartData Chart;
};

// The organisms a table, page or report shows: OrgCount, but never more
// than the arrays hold (a state edited since its Compute can say more).
inline int OrganismCount(const SimulationState& s) { return ClampOrgCount(s.Web.OrgCount); }

// The process-wide state. Windows and the model read and write it directly.
SimulationState& TheState();

// Back to the start values: every number 0, every flag false, every text
// empty. Tests call it between cases; the program never does.
void ResetState();

// New Simulation's reset of the records: the chemical, the environment,
// the nine organisms' parameters and names and the measured concentrations
// become empty or 0, and all five step flags false. It keeps the
// simulation's ID and comments, the food web's name, organism count and
// diet matrix, and every model result.
void ClearSimulation(SimulationState& s);

// Where the program lives, the one record of it: DbPath, the food web
// files and the help files are found from it. The program sets it from the
// executable's folder at start-up, before InitGlobals runs; tests set a
// temporary folder. Unset, or set empty, it is the current folder (".").
void SetProgramFolder(const std::string& folder);
const std::string& ProgramFolder();

// Fills the text constants and the message table, in that order.
void InitGlobals();

}  // namespace trophnet
