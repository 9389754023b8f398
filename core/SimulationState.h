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

constexpr int kMaxOrgs = 9;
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

struct TextConstants {
    std::string SupThree;
    std::string VersionText;
    std::string NoticeText;
    std::string DbPath;
};

struct AbioticResults {
    float Kow = 0;
    float ZSolution = 0;
    float ZLipid = 0;
    float Koc = 0;
    float ZSusParticles = 0;
    float ZSedSolids = 0;
    float SusVolFraction = 0;
    float ZBulkWater = 0;
    float ZBulkSediment = 0;
    float CBulkWaterG = 0, CBulkWaterMol = 0;
    float FugWater = 0;
    float CSolutionMol = 0, CSolutionG = 0;
    float CSusPartMol = 0, CSusPartG = 0;
    float CSusPartWaterMol = 0, CSusPartWaterG = 0;
    float CSedSolidsMol = 0, CSedSolidsG = 0;
    float FugSed = 0;
    float CPoreWaterMol = 0, CPoreWaterG = 0;
    float FugRatioSedWater = 0;
    float CBulkSedMol = 0, CBulkSedG = 0;
};

struct OrganismResults {
    OrgArray OrgVolM3{};
    OrgArray OrgVolL{};
    OrgArray BioHalfLifeH{};
    OrgArray RateBioH{}, RateBioD{};
    OrgArray RateGrowthH{};
    OrgArray LipidVolM3{}, LipidVolCm3{};
    OrgArray FoodIntakeM3H{};
    OrgArray GillWaterLd{}, GillLipidLd{};
    OrgArray RateRespUpD{}, RateRespUpH{};
    OrgArray ZOrg{};
    OrgArray BCF{};
    OrgArray RateRespH{}, RateRespD{};
    OrgArray FoodLipidFraction{};
    OrgArray ZFood{};
    OrgArray FeedRatePctH{};
    OrgArray GrowthRateFracH{};
    OrgArray DResp{}, DBio{}, DGrowth{};
    OrgArray GutEffChemical{};
    OrgArray DFoodGross{}, DFoodNet{};
    OrgArray DEgest{}, DRemovalTot{};
    OrgArray RateEgestH{}, RateEgestD{};
    OrgArray RespShare{};
    OrgArray ExposureVector{};
    OrgArray FugXMatrix{};
    OrgArray FugOrg{};
    OrgArray ConcOrgMol{}, ConcOrgG{};
    OrgArray ConcOrgLipMol{}, ConcOrgLipG{};
    OrgArray ConcFoodMol{}, ConcFoodG{};
    OrgArray ConcFoodLipMol{}, ConcFoodLipG{};
    OrgArray BAF{};
    OrgArray FugRatioOrgWater{};
    OrgArray FugFood{};
    OrgArray FugRatioOrgFood{}, FugRatioFoodWater{}, FugRatioOrgSed{};
    OrgArray AmtOrgMol{}, AmtOrgG{};
    OrgArray AmtOrgLipMol{}, AmtOrgLipG{};
    OrgArray FluxRespUpMol{}, FluxRespUpUg{};
    OrgArray FluxRespMol{}, FluxRespUg{};
    OrgArray FluxFoodGrossMol{}, FluxFoodGrossUg{};
    OrgArray FluxFoodNetMol{}, FluxFoodNetUg{};
    OrgArray FluxEgestMol{}, FluxEgestUg{};
    OrgArray FluxBioMol{}, FluxBioUg{};
    OrgArray FluxGrowthMol{}, FluxGrowthUg{};
    OrgArray FluxUptakeTotMol{}, FluxUptakeTotUg{};
    OrgArray FluxRemovalTotMol{}, FluxRemovalTotUg{};
    OrgArray FluxSpecTotMol{}, FluxSpecTotUg{};
    OrgArray RateFoodGrossH{}, RateFoodGrossD{};
    OrgArray RateFoodNetH{}, RateFoodNetD{};
    OrgArray RateRemovalTotH{}, RateRemovalTotD{};
    OrgArray HalfTimeH{}, HalfTimeD{};
};

struct SpeciesMatrices {
    OrgMatrix DSpecGross{};
    OrgMatrix DSpec{};
    OrgMatrix WebMatrix{};
    OrgMatrix FluxSpecMol{};
    OrgMatrix FluxSpecUg{};
};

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
inline int OrganismCount(const SimulationState& s) { return s.Web.OrgCount < kMaxOrgs ? s.Web.OrgCount : kMaxOrgs; }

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

// Where the program lives; DbPath is built from it. The GUI sets it from the
// executable's folder before InitGlobals runs; tests set a temporary folder.
void SetProgramFolder(const std::string& folder);
const std::string& ProgramFolder();

// Fills the text constants and the message table, in that order.
void InitGlobals();

}  // namespace trophnet
