/*
 * Turns a ModelStatus into the text of the warning box. The status names the faulted quantity as
 * text, gives a fault kind and gives an organism index. QuantityNamed maps the name back to a
 * ModelQuantity, and kWords gives that quantity's words and unit. ModelFaultPrompt then joins the
 * words, the composed unit, the organism's number and name and the kind's ending into one
 * sentence. It picks a hint line by testing the organism count, the fault kind, zero inputs and
 * the quantity's group, in that order. A compile-time check keeps kWords in step with
 * ModelQuantity, so every valid quantity has its words.
 */
#include "ModelFaultText.h"

#include <initializer_list>
#include <optional>

#include "UnitText.h"

namespace trophnet {

namespace {

using Q = ModelQuantity;

// Pairs a quantity with its words. The table may list entries in any order, because every lookup
// scans all of it.
struct Entry {
    ModelQuantity quantity;
    QuantityWords text;
};

// Organism quantities are followed by " of organism N (name)", matrix
// cells by the predator's number; the words are written for that ending.
// The unit follows the words (", in Pa,").
constexpr Entry kWords[] = {
    {Q::OrgCount, {"the number of organisms in the food web", ""}},
    {Q::SusVolFraction, {"the volume fraction of suspended particles in the water", "m{3}/m{3}"}},
    {Q::Kow, {"the octanol-water partition coefficient", ""}},
    {Q::Koc, {"the organic carbon partition coefficient", "L/kg"}},
    {Q::ZSolution, {"the Z value of water", "mol/(m{3} Pa)"}},
    {Q::ZLipid, {"the Z value of lipid", "mol/(m{3} Pa)"}},
    {Q::ZSusParticles, {"the Z value of suspended particles", "mol/(m{3} Pa)"}},
    {Q::ZSedSolids, {"the Z value of sediment solids", "mol/(m{3} Pa)"}},
    {Q::ZBulkWater, {"the Z value of bulk water", "mol/(m{3} Pa)"}},
    {Q::ZBulkSediment, {"the Z value of bulk sediment", "mol/(m{3} Pa)"}},
    {Q::CBulkWaterG, {"the concentration in bulk water", "g/m{3}"}},
    {Q::CBulkWaterMol, {"the concentration in bulk water", "mol/m{3}"}},
    {Q::FugWater, {"the fugacity of the water", "Pa"}},
    {Q::CSolutionMol, {"the dissolved concentration in the water", "mol/m{3}"}},
    {Q::CSolutionG, {"the dissolved concentration in the water", "g/m{3}"}},
    {Q::CSusPartMol, {"the concentration on suspended particles", "mol/m{3} of particles"}},
    {Q::CSusPartG, {"the concentration on suspended particles", "g/m{3} of particles"}},
    {Q::CSusPartWaterMol, {"the particle-bound concentration in the water", "mol/m{3} of water"}},
    {Q::CSusPartWaterG, {"the particle-bound concentration in the water", "g/m{3} of water"}},
    {Q::CSedSolidsMol, {"the concentration on sediment solids", "mol/m{3} of solids"}},
    {Q::CSedSolidsG, {"the concentration on sediment solids", "g/m{3} of solids"}},
    {Q::FugSed, {"the fugacity of the sediment", "Pa"}},
    {Q::CPoreWaterMol, {"the pore water concentration", "mol/m{3}"}},
    {Q::CPoreWaterG, {"the pore water concentration", "g/m{3}"}},
    {Q::FugRatioSedWater, {"the sediment-to-water fugacity ratio", ""}},
    {Q::CBulkSedMol, {"the concentration in bulk sediment", "mol/m{3}"}},
    {Q::CBulkSedG, {"the concentration in bulk sediment", "g/m{3}"}},
    {Q::OrgVolM3, {"the volume", "m{3}"}},
    {Q::OrgVolL, {"the volume", "L"}},
    {Q::BioHalfLifeH, {"the biotransformation half-life", "h"}},
    {Q::RateBioH, {"the biotransformation rate constant", "1/h"}},
    {Q::RateBioD, {"the biotransformation rate constant", "1/d"}},
    {Q::RateGrowthH, {"the growth dilution rate constant", "1/h"}},
    {Q::LipidVolM3, {"the lipid volume", "m{3}"}},
    {Q::LipidVolCm3, {"the lipid volume", "cm{3}"}},
    {Q::FoodIntakeM3H, {"the food intake", "m{3}/h"}},
    {Q::GillWaterLd, {"the gill ventilation rate of water", "L/d"}},
    {Q::GillLipidLd, {"the gill transport rate through lipid", "L/d"}},
    {Q::RateRespUpD, {"the respiratory uptake rate constant", "1/d"}},
    {Q::RateRespUpH, {"the respiratory uptake rate constant", "1/h"}},
    {Q::ZOrg, {"the Z value", "mol/(m{3} Pa)"}},
    {Q::BCF, {"the bioconcentration factor", ""}},
    {Q::RateRespH, {"the respiratory elimination rate constant", "1/h"}},
    {Q::RateRespD, {"the respiratory elimination rate constant", "1/d"}},
    {Q::FeedRatePctH, {"the feeding rate", "% of the body volume per hour"}},
    {Q::GrowthRateFracH, {"the growth rate", "1/h"}},
    {Q::FoodLipidFraction, {"the lipid fraction of the diet", ""}},
    {Q::ZFood, {"the Z value of the diet", "mol/(m{3} Pa)"}},
    {Q::DResp, {"the respiration D value", "mol/(Pa h)"}},
    {Q::DBio, {"the biotransformation D value", "mol/(Pa h)"}},
    {Q::DGrowth, {"the growth dilution D value", "mol/(Pa h)"}},
    {Q::GutEffChemical, {"the gut absorption efficiency of the chemical", ""}},
    {Q::DSpecGross, {"a gross dietary D value of a prey", "mol/(Pa h)"}},
    {Q::DSpec, {"a net dietary D value of a prey", "mol/(Pa h)"}},
    {Q::DFoodGross, {"the gross dietary D value", "mol/(Pa h)"}},
    {Q::DFoodNet, {"the net dietary D value", "mol/(Pa h)"}},
    {Q::DEgest, {"the egestion D value", "mol/(Pa h)"}},
    {Q::DRemovalTot, {"the total elimination D value", "mol/(Pa h)"}},
    {Q::RateEgestH, {"the egestion rate constant", "1/h"}},
    {Q::RateEgestD, {"the egestion rate constant", "1/d"}},
    {Q::RespShare, {"the share of respiration in the total elimination", ""}},
    {Q::WebMatrix, {"a coefficient of the mass balance equation", ""}},
    {Q::ExposureVector, {"the exposure term of the mass balance equation", "Pa"}},
    {Q::ElimFactor, {"an elimination multiplier of the mass balance equation", ""}},
    {Q::MatrixWork, {"a reduced coefficient of the mass balance equation", ""}},
    {Q::ExposureWork, {"the reduced exposure term of the mass balance equation", "Pa"}},
    {Q::FugOrg, {"the fugacity", "Pa"}},
    {Q::ConcOrgMol, {"the whole-body concentration", "mol/m{3}"}},
    {Q::ConcOrgG, {"the whole-body concentration", "g/m{3}"}},
    {Q::ConcOrgLipMol, {"the lipid-normalized concentration", "mol/m{3} of lipid"}},
    {Q::ConcOrgLipG, {"the lipid-normalized concentration", "g/m{3} of lipid"}},
    {Q::ConcFoodMol, {"the concentration in the diet", "mol/m{3}"}},
    {Q::ConcFoodG, {"the concentration in the diet", "g/m{3}"}},
    {Q::ConcFoodLipMol, {"the lipid-normalized concentration in the diet", "mol/m{3} of lipid"}},
    {Q::ConcFoodLipG, {"the lipid-normalized concentration in the diet", "g/m{3} of lipid"}},
    {Q::BAF, {"the bioaccumulation factor", ""}},
    {Q::FugRatioOrgWater, {"the organism-to-water fugacity ratio", ""}},
    {Q::FugFood, {"the fugacity of the diet", "Pa"}},
    {Q::FugRatioOrgFood, {"the organism-to-diet fugacity ratio", ""}},
    {Q::FugRatioFoodWater, {"the diet-to-water fugacity ratio", ""}},
    {Q::FugRatioOrgSed, {"the organism-to-sediment fugacity ratio", ""}},
    {Q::AmtOrgMol, {"the amount in the whole body", "mol"}},
    {Q::AmtOrgG, {"the amount in the whole body", "g"}},
    {Q::AmtOrgLipMol, {"the amount in the lipid", "mol"}},
    {Q::AmtOrgLipG, {"the amount in the lipid", "g"}},
    {Q::FluxRespUpMol, {"the uptake flux by respiration", "mol/h"}},
    {Q::FluxRespUpUg, {"the uptake flux by respiration", "µg/d"}},
    {Q::FluxRespMol, {"the elimination flux by respiration", "mol/h"}},
    {Q::FluxRespUg, {"the elimination flux by respiration", "µg/d"}},
    {Q::FluxFoodGrossMol, {"the gross dietary uptake flux", "mol/h"}},
    {Q::FluxFoodGrossUg, {"the gross dietary uptake flux", "µg/d"}},
    {Q::FluxFoodNetMol, {"the net dietary uptake flux", "mol/h"}},
    {Q::FluxFoodNetUg, {"the net dietary uptake flux", "µg/d"}},
    {Q::FluxEgestMol, {"the elimination flux by egestion", "mol/h"}},
    {Q::FluxEgestUg, {"the elimination flux by egestion", "µg/d"}},
    {Q::FluxBioMol, {"the elimination flux by biotransformation", "mol/h"}},
    {Q::FluxBioUg, {"the elimination flux by biotransformation", "µg/d"}},
    {Q::FluxGrowthMol, {"the elimination flux by growth dilution", "mol/h"}},
    {Q::FluxGrowthUg, {"the elimination flux by growth dilution", "µg/d"}},
    {Q::FluxUptakeTotMol, {"the total uptake flux", "mol/h"}},
    {Q::FluxUptakeTotUg, {"the total uptake flux", "µg/d"}},
    {Q::FluxRemovalTotMol, {"the total elimination flux", "mol/h"}},
    {Q::FluxRemovalTotUg, {"the total elimination flux", "µg/d"}},
    {Q::FluxSpecMol, {"a dietary flux from a prey", "mol/h"}},
    {Q::FluxSpecUg, {"a dietary flux from a prey", "µg/d"}},
    {Q::FluxSpecTotMol, {"the total dietary flux from the prey", "mol/h"}},
    {Q::FluxSpecTotUg, {"the total dietary flux from the prey", "µg/d"}},
    {Q::RateFoodGrossH, {"the gross dietary uptake rate constant", "1/h"}},
    {Q::RateFoodGrossD, {"the gross dietary uptake rate constant", "1/d"}},
    {Q::RateFoodNetH, {"the net dietary uptake rate constant", "1/h"}},
    {Q::RateFoodNetD, {"the net dietary uptake rate constant", "1/d"}},
    {Q::RateRemovalTotH, {"the total elimination rate constant", "1/h"}},
    {Q::RateRemovalTotD, {"the total elimination rate constant", "1/d"}},
    {Q::HalfTimeH, {"the elimination half-time", "h"}},
    {Q::HalfTimeD, {"the elimination half-time", "d"}},
    {Q::FugXMatrix, {"the mass balance check (balance matrix times fugacities)", "Pa"}},
};

// A quantity the model adds can only be shown with words for it.
constexpr bool WordsForEveryQuantity()
{
    // For each quantity value from 0 to kModelQuantityCount - 1, counts the entries that name it.
    // A missing entry (count 0) and a duplicate (count 2) both fail the static_assert below, so a
    // quantity added without words stops the build.
    for (int q = 0; q < kModelQuantityCount; ++q) {
        int entries = 0;
        for (const Entry& e : kWords)
            if (static_cast<int>(e.quantity) == q)
                ++entries;
        if (entries != 1)
            return false;
    }
    return true;
}
// Because the check runs at compile time, WordsOf's fallback line is never reached for any enum
// value in range.
static_assert(WordsForEveryQuantity(), "kWords has the words of every quantity of ModelQuantity, once");

// Does a case-sensitive exact match against kModelQuantityNames and returns the index as the enum
// value. This relies on kModelQuantityNames[q] naming the quantity whose value is q. An unknown or
// empty name gives nullopt.
std::optional<ModelQuantity> QuantityNamed(const std::string& name)
{
    for (int q = 0; q < kModelQuantityCount; ++q)
        if (name == kModelQuantityNames[q])
            return static_cast<ModelQuantity>(q);
    return std::nullopt;
}

// Returns a reference into the static table, so the pointer WordsFor builds from it stays valid
// for the whole run.
const QuantityWords& WordsOf(ModelQuantity q)
{
    for (const Entry& e : kWords)
        if (e.quantity == q)
            return e.text;
    return kWords[0].text;  // not reached: every quantity has its entry
}

// An empty optional compares unequal to every enum value, so a quantity name the table does not
// know is never one of the listed quantities.
bool IsOneOf(std::optional<ModelQuantity> q, std::initializer_list<ModelQuantity> quantities)
{
    for (ModelQuantity one : quantities)
        if (q == one)
            return true;
    return false;
}

// Quantities that grow and shrink with the measured concentrations (or with
// the ratio of the two): beyond the float range they are the concentrations'
// doing once the Z and D values, which do not depend on them, have values.
// The ratios of organism to diet and the rate constants are left out: the
// concentrations cancel in them.
bool ScalesWithConcentrations(std::optional<ModelQuantity> q)
{
    // The mol and the g or µg forms of each concentration and flux are both listed, so a fault in
    // either unit points at the same measured inputs. WebMatrix, ElimFactor, MatrixWork,
    // ExposureWork and FugOrg are not in this list.
    return IsOneOf(q, {Q::CBulkWaterG, Q::CBulkWaterMol, Q::FugWater, Q::CSolutionMol, Q::CSolutionG, Q::CSusPartMol,
                       Q::CSusPartG, Q::CSusPartWaterMol, Q::CSusPartWaterG, Q::CSedSolidsMol, Q::CSedSolidsG,
                       Q::FugSed, Q::CPoreWaterMol, Q::CPoreWaterG, Q::FugRatioSedWater, Q::CBulkSedMol, Q::CBulkSedG,
                       Q::ExposureVector, Q::ConcOrgMol, Q::ConcOrgG, Q::ConcOrgLipMol, Q::ConcOrgLipG,
                       Q::ConcFoodLipMol, Q::ConcFoodLipG, Q::BAF, Q::FugRatioOrgWater, Q::FugFood,
                       Q::FugRatioFoodWater, Q::FugRatioOrgSed, Q::FluxRespUpMol, Q::FluxRespMol, Q::FluxFoodGrossMol,
                       Q::FluxFoodNetMol, Q::FluxEgestMol, Q::FluxBioMol, Q::FluxGrowthMol, Q::FluxUptakeTotMol,
                       Q::FluxRemovalTotMol, Q::FluxRespUpUg, Q::FluxRespUg, Q::FluxFoodGrossUg, Q::FluxFoodNetUg,
                       Q::FluxEgestUg, Q::FluxBioUg, Q::FluxGrowthUg, Q::FluxUptakeTotUg, Q::FluxRemovalTotUg,
                       Q::ConcFoodMol, Q::ConcFoodG, Q::FluxSpecMol, Q::FluxSpecUg, Q::FluxSpecTotMol,
                       Q::FluxSpecTotUg, Q::AmtOrgMol, Q::AmtOrgG, Q::AmtOrgLipMol, Q::AmtOrgLipG, Q::FugXMatrix});
}

// Maps the fault kind to the message table's closing clause. NoValue, and any value outside the
// named cases, falls through to MsgFaultNoValue.
const std::string& Ending(ModelFault kind, const MessageTable& t)
{
    switch (kind) {
    case ModelFault::NoPivot:
        return t.MsgFaultNoPivot;
    case ModelFault::BelowZero:
        return t.MsgFaultBelowZero;
    case ModelFault::BelowNormal:
        return t.MsgFaultBelowNormal;
    case ModelFault::NoValue:
        break;
    }
    return t.MsgFaultNoValue;
}

// Upper-cases only an ASCII first letter from a to z, so "the fugacity" becomes "The fugacity".
// Text starting with a digit, a capital or a non-ASCII byte is left as it is, for example a raw
// quantity name shown when the table has no words for it.
std::string Capitalized(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

// The pointer refers to kWords' static storage through WordsOf, so callers may keep it. It is
// nullptr only when QuantityNamed finds no match.
const QuantityWords* WordsFor(const std::string& quantity)
{
    const std::optional<ModelQuantity> q = QuantityNamed(quantity);
    return q ? &WordsOf(*q) : nullptr;
}

// Builds three lines: the lead line, the detail sentence and the hint. Example: a BelowZero fault
// on FugOrg for organism index 2 named "Perch" gives "The fugacity, in" + the composed unit + ","
// + MsgFaultOfOrganism + "3 (Perch)" + MsgFaultBelowZero. The hint for that fault is
// MsgFaultSteadyState.
std::string ModelFaultPrompt(const ModelStatus& status, const SimulationState& s)
{
    const MessageTable& t = s.Msg;
    const std::optional<ModelQuantity> q = QuantityNamed(status.Quantity);
    const std::string crlf = "\r\n";

    // No pivot means the organism's fugacity is not determined.
    const QuantityWords* words = status.Kind == ModelFault::NoPivot ? &WordsOf(Q::FugOrg) : WordsFor(status.Quantity);
    // When the name is not in the table, the raw status.Quantity text is shown without a unit, so
    // an unknown name still reaches the user.
    std::string detail = words ? words->words : status.Quantity;
    // Only a non-empty unit adds the ", in ...," clause, so ratios and pure numbers such as BAF
    // read without one.
    if (words && *words->unit)
        detail += ", in " + ComposeUnits(words->unit) + ",";
    // Only indices 0 to kMaxOrgs - 1 add an organism clause; any other index, such as a negative
    // one, adds none. The bound also keeps the OrgName lookup inside the array. The number shown
    // is one-based, so index 0 reads as organism 1.
    if (status.Organism >= 0 && status.Organism < kMaxOrgs) {
        detail += t.MsgFaultOfOrganism + std::to_string(status.Organism + 1);
        // The name comes from the state that was passed in. An empty name leaves only the number.
        const std::string& name = s.Web.OrgName[static_cast<size_t>(status.Organism)];
        if (!name.empty())
            detail += " (" + name + ")";
    }
    detail += Ending(status.Kind, t);

    // The three zero inputs the dialogs accept are named when they are the
    // cause, and so are the measured concentrations when values that follow
    // them leave the float range; anything else points at the inputs as a
    // whole.
    const std::string* hint = &t.MsgFaultExtreme;
    // The first matching test wins. An OrgCount fault gets the count-range hint whatever its kind.
    // The BelowZero and BelowNormal kinds come next and override every quantity-based hint.
    // Example: a NoValue fault on FugSed with both OrgCarbSed and SedConc at 0 names the organic
    // carbon, because that test comes before the sediment concentration test.
    if (q == Q::OrgCount)
        hint = &t.MsgOrgCountRange;
    else if (status.Kind == ModelFault::BelowZero)
        hint = &t.MsgFaultSteadyState;
    else if (status.Kind == ModelFault::BelowNormal)
        hint = &t.MsgFaultConcRange;
    else if (s.Conc.WaterConc == 0 &&
             IsOneOf(q, {Q::FugWater, Q::FugRatioSedWater, Q::BAF, Q::FugRatioOrgWater, Q::FugRatioFoodWater}))
        hint = &t.MsgFaultWaterConc;
    else if (s.Env.OrgCarbSed == 0 && IsOneOf(q, {Q::ZSedSolids, Q::FugSed}))
        hint = &t.MsgFaultOrgCarbSed;
    else if (s.Conc.SedConc == 0 && IsOneOf(q, {Q::FugSed, Q::FugRatioOrgSed}))
        hint = &t.MsgFaultSedConc;
    else if (IsOneOf(q, {Q::WebMatrix, Q::ElimFactor, Q::MatrixWork, Q::ExposureWork, Q::FugOrg}))
        hint = &t.MsgFaultWebParams;
    else if (ScalesWithConcentrations(q))
        hint = &t.MsgFaultConcRange;

    // CRLF separates the lines. Capitalized touches only the detail line, so the message table's
    // own lines keep their case.
    return t.MsgModelFault + crlf + Capitalized(detail) + crlf + *hint;
}

// Reads the message table and the organism names from TheState(). InitGlobals must already have
// run, or the message texts are not filled.
std::string ModelFaultPrompt(const ModelStatus& status) { return ModelFaultPrompt(status, TheState()); }

}  // namespace trophnet
