#include "ModelFaultText.h"

#include <initializer_list>

namespace trophnet {

namespace {

struct Entry {
    const char* quantity;
    QuantityWords text;
};

// Organism quantities are followed by " of organism N (name)", matrix
// cells by the predator's number; the words are written for that ending.
// The unit follows the words (", in Pa,").
constexpr Entry kWords[] = {
    {"OrgCount", {"the number of organisms in the food web", ""}},
    {"SusVolFraction", {"the volume fraction of suspended particles in the water", "m³/m³"}},
    {"Kow", {"the octanol-water partition coefficient", ""}},
    {"Koc", {"the organic carbon partition coefficient", "L/kg"}},
    {"ZSolution", {"the Z value of water", "mol/(m³ Pa)"}},
    {"ZLipid", {"the Z value of lipid", "mol/(m³ Pa)"}},
    {"ZSusParticles", {"the Z value of suspended particles", "mol/(m³ Pa)"}},
    {"ZSedSolids", {"the Z value of sediment solids", "mol/(m³ Pa)"}},
    {"ZBulkWater", {"the Z value of bulk water", "mol/(m³ Pa)"}},
    {"ZBulkSediment", {"the Z value of bulk sediment", "mol/(m³ Pa)"}},
    {"CBulkWaterG", {"the concentration in bulk water", "g/m³"}},
    {"CBulkWaterMol", {"the concentration in bulk water", "mol/m³"}},
    {"FugWater", {"the fugacity of the water", "Pa"}},
    {"CSolutionMol", {"the dissolved concentration in the water", "mol/m³"}},
    {"CSolutionG", {"the dissolved concentration in the water", "g/m³"}},
    {"CSusPartMol", {"the concentration on suspended particles", "mol/m³ of particles"}},
    {"CSusPartG", {"the concentration on suspended particles", "g/m³ of particles"}},
    {"CSusPartWaterMol", {"the particle-bound concentration in the water", "mol/m³ of water"}},
    {"CSusPartWaterG", {"the particle-bound concentration in the water", "g/m³ of water"}},
    {"CSedSolidsMol", {"the concentration on sediment solids", "mol/m³ of solids"}},
    {"CSedSolidsG", {"the concentration on sediment solids", "g/m³ of solids"}},
    {"FugSed", {"the fugacity of the sediment", "Pa"}},
    {"CPoreWaterMol", {"the pore water concentration", "mol/m³"}},
    {"CPoreWaterG", {"the pore water concentration", "g/m³"}},
    {"FugRatioSedWater", {"the sediment-to-water fugacity ratio", ""}},
    {"CBulkSedMol", {"the concentration in bulk sediment", "mol/m³"}},
    {"CBulkSedG", {"the concentration in bulk sediment", "g/m³"}},
    {"OrgVolM3", {"the volume", "m³"}},
    {"OrgVolL", {"the volume", "L"}},
    {"BioHalfLifeH", {"the biotransformation half-life", "h"}},
    {"RateBioH", {"the biotransformation rate constant", "1/h"}},
    {"RateBioD", {"the biotransformation rate constant", "1/d"}},
    {"RateGrowthH", {"the growth dilution rate constant", "1/h"}},
    {"LipidVolM3", {"the lipid volume", "m³"}},
    {"LipidVolCm3", {"the lipid volume", "cm³"}},
    {"FoodIntakeM3H", {"the food intake", "m³/h"}},
    {"GillWaterLd", {"the gill ventilation rate of water", "L/d"}},
    {"GillLipidLd", {"the gill transport rate through lipid", "L/d"}},
    {"RateRespUpD", {"the respiratory uptake rate constant", "1/d"}},
    {"RateRespUpH", {"the respiratory uptake rate constant", "1/h"}},
    {"ZOrg", {"the Z value", "mol/(m³ Pa)"}},
    {"BCF", {"the bioconcentration factor", ""}},
    {"RateRespH", {"the respiratory elimination rate constant", "1/h"}},
    {"RateRespD", {"the respiratory elimination rate constant", "1/d"}},
    {"FeedRatePctH", {"the feeding rate", "% of the body volume per hour"}},
    {"GrowthRateFracH", {"the growth rate", "1/h"}},
    {"FoodLipidFraction", {"the lipid fraction of the diet", ""}},
    {"ZFood", {"the Z value of the diet", "mol/(m³ Pa)"}},
    {"DResp", {"the respiration D value", "mol/(Pa h)"}},
    {"DBio", {"the biotransformation D value", "mol/(Pa h)"}},
    {"DGrowth", {"the growth dilution D value", "mol/(Pa h)"}},
    {"GutEffChemical", {"the gut absorption efficiency of the chemical", ""}},
    {"DSpecGross", {"a gross dietary D value of a prey", "mol/(Pa h)"}},
    {"DSpec", {"a net dietary D value of a prey", "mol/(Pa h)"}},
    {"DFoodGross", {"the gross dietary D value", "mol/(Pa h)"}},
    {"DFoodNet", {"the net dietary D value", "mol/(Pa h)"}},
    {"DEgest", {"the egestion D value", "mol/(Pa h)"}},
    {"DRemovalTot", {"the total elimination D value", "mol/(Pa h)"}},
    {"RateEgestH", {"the egestion rate constant", "1/h"}},
    {"RateEgestD", {"the egestion rate constant", "1/d"}},
    {"RespShare", {"the share of respiration in the total elimination", ""}},
    {"WebMatrix", {"a coefficient of the mass balance equation", ""}},
    {"ExposureVector", {"the exposure term of the mass balance equation", "Pa"}},
    {"ElimFactor", {"an elimination multiplier of the mass balance equation", ""}},
    {"MatrixWork", {"a reduced coefficient of the mass balance equation", ""}},
    {"ExposureWork", {"the reduced exposure term of the mass balance equation", "Pa"}},
    {"FugOrg", {"the fugacity", "Pa"}},
    {"ConcOrgMol", {"the whole-body concentration", "mol/m³"}},
    {"ConcOrgG", {"the whole-body concentration", "g/m³"}},
    {"ConcOrgLipMol", {"the lipid-normalized concentration", "mol/m³ of lipid"}},
    {"ConcOrgLipG", {"the lipid-normalized concentration", "g/m³ of lipid"}},
    {"ConcFoodMol", {"the concentration in the diet", "mol/m³"}},
    {"ConcFoodG", {"the concentration in the diet", "g/m³"}},
    {"ConcFoodLipMol", {"the lipid-normalized concentration in the diet", "mol/m³ of lipid"}},
    {"ConcFoodLipG", {"the lipid-normalized concentration in the diet", "g/m³ of lipid"}},
    {"BAF", {"the bioaccumulation factor", ""}},
    {"FugRatioOrgWater", {"the organism-to-water fugacity ratio", ""}},
    {"FugFood", {"the fugacity of the diet", "Pa"}},
    {"FugRatioOrgFood", {"the organism-to-diet fugacity ratio", ""}},
    {"FugRatioFoodWater", {"the diet-to-water fugacity ratio", ""}},
    {"FugRatioOrgSed", {"the organism-to-sediment fugacity ratio", ""}},
    {"AmtOrgMol", {"the amount in the whole body", "mol"}},
    {"AmtOrgG", {"the amount in the whole body", "g"}},
    {"AmtOrgLipMol", {"the amount in the lipid", "mol"}},
    {"AmtOrgLipG", {"the amount in the lipid", "g"}},
    {"FluxRespUpMol", {"the uptake flux by respiration", "mol/h"}},
    {"FluxRespUpUg", {"the uptake flux by respiration", "µg/d"}},
    {"FluxRespMol", {"the elimination flux by respiration", "mol/h"}},
    {"FluxRespUg", {"the elimination flux by respiration", "µg/d"}},
    {"FluxFoodGrossMol", {"the gross dietary uptake flux", "mol/h"}},
    {"FluxFoodGrossUg", {"the gross dietary uptake flux", "µg/d"}},
    {"FluxFoodNetMol", {"the net dietary uptake flux", "mol/h"}},
    {"FluxFoodNetUg", {"the net dietary uptake flux", "µg/d"}},
    {"FluxEgestMol", {"the elimination flux by egestion", "mol/h"}},
    {"FluxEgestUg", {"the elimination flux by egestion", "µg/d"}},
    {"FluxBioMol", {"the elimination flux by biotransformation", "mol/h"}},
    {"FluxBioUg", {"the elimination flux by biotransformation", "µg/d"}},
    {"FluxGrowthMol", {"the elimination flux by growth dilution", "mol/h"}},
    {"FluxGrowthUg", {"the elimination flux by growth dilution", "µg/d"}},
    {"FluxUptakeTotMol", {"the total uptake flux", "mol/h"}},
    {"FluxUptakeTotUg", {"the total uptake flux", "µg/d"}},
    {"FluxRemovalTotMol", {"the total elimination flux", "mol/h"}},
    {"FluxRemovalTotUg", {"the total elimination flux", "µg/d"}},
    {"FluxSpecMol", {"a dietary flux from a prey", "mol/h"}},
    {"FluxSpecUg", {"a dietary flux from a prey", "µg/d"}},
    {"FluxSpecTotMol", {"the total dietary flux from the prey", "mol/h"}},
    {"FluxSpecTotUg", {"the total dietary flux from the prey", "µg/d"}},
    {"RateFoodGrossH", {"the gross dietary uptake rate constant", "1/h"}},
    {"RateFoodGrossD", {"the gross dietary uptake rate constant", "1/d"}},
    {"RateFoodNetH", {"the net dietary uptake rate constant", "1/h"}},
    {"RateFoodNetD", {"the net dietary uptake rate constant", "1/d"}},
    {"RateRemovalTotH", {"the total elimination rate constant", "1/h"}},
    {"RateRemovalTotD", {"the total elimination rate constant", "1/d"}},
    {"HalfTimeH", {"the elimination half-time", "h"}},
    {"HalfTimeD", {"the elimination half-time", "d"}},
    {"FugXMatrix", {"the mass balance check (balance matrix times fugacities)", "Pa"}},
};

bool IsOneOf(const std::string& q, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (q == n)
            return true;
    return false;
}

// Quantities that grow and shrink with the measured concentrations (or with
// the ratio of the two): beyond the float range they are the concentrations'
// doing once the Z and D values, which do not depend on them, have values.
// The ratios of organism to diet and the rate constants are left out: the
// concentrations cancel in them.
bool ScalesWithConcentrations(const std::string& q)
{
    return IsOneOf(q, {"CBulkWaterG",      "CBulkWaterMol",    "FugWater",          "CSolutionMol",
                       "CSolutionG",       "CSusPartMol",      "CSusPartG",         "CSusPartWaterMol",
                       "CSusPartWaterG",   "CSedSolidsMol",    "CSedSolidsG",       "FugSed",
                       "CPoreWaterMol",    "CPoreWaterG",      "FugRatioSedWater",  "CBulkSedMol",
                       "CBulkSedG",        "ExposureVector",   "ConcOrgMol",        "ConcOrgG",
                       "ConcOrgLipMol",    "ConcOrgLipG",      "ConcFoodLipMol",    "ConcFoodLipG",
                       "BAF",              "FugRatioOrgWater", "FugFood",           "FugRatioFoodWater",
                       "FugRatioOrgSed",   "FluxRespUpMol",    "FluxRespMol",       "FluxFoodGrossMol",
                       "FluxFoodNetMol",   "FluxEgestMol",     "FluxBioMol",        "FluxGrowthMol",
                       "FluxUptakeTotMol", "FluxRemovalTotMol", "FluxRespUpUg",     "FluxRespUg",
                       "FluxFoodGrossUg",  "FluxFoodNetUg",    "FluxEgestUg",       "FluxBioUg",
                       "FluxGrowthUg",     "FluxUptakeTotUg",  "FluxRemovalTotUg",  "ConcFoodMol",
                       "ConcFoodG",        "FluxSpecMol",      "FluxSpecUg",        "FluxSpecTotMol",
                       "FluxSpecTotUg",    "AmtOrgMol",        "AmtOrgG",           "AmtOrgLipMol",
                       "AmtOrgLipG",       "FugXMatrix"});
}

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

std::string Capitalized(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

const QuantityWords* WordsFor(const std::string& quantity)
{
    for (const Entry& e : kWords)
        if (quantity == e.quantity)
            return &e.text;
    return nullptr;
}

std::string ModelFaultPrompt(const ModelStatus& status, const SimulationState& s)
{
    const MessageTable& t = s.Msg;
    const std::string q = status.Quantity;
    const std::string crlf = "\r\n";

    // No pivot means the organism's fugacity is not determined.
    const QuantityWords* words = WordsFor(status.Kind == ModelFault::NoPivot ? "FugOrg" : q);
    std::string detail = words ? words->words : q;
    if (words && *words->unit)
        detail += std::string(", in ") + words->unit + ",";
    if (status.Organism >= 0 && status.Organism < kMaxOrgs) {
        detail += t.MsgFaultOfOrganism + std::to_string(status.Organism + 1);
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
    if (q == "OrgCount")
        hint = &t.MsgOrgCountRange;
    else if (status.Kind == ModelFault::BelowZero)
        hint = &t.MsgFaultSteadyState;
    else if (status.Kind == ModelFault::BelowNormal)
        hint = &t.MsgFaultConcRange;
    else if (s.Conc.WaterConc == 0 &&
             IsOneOf(q, {"FugWater", "FugRatioSedWater", "BAF", "FugRatioOrgWater", "FugRatioFoodWater"}))
        hint = &t.MsgFaultWaterConc;
    else if (s.Env.OrgCarbSed == 0 && IsOneOf(q, {"ZSedSolids", "FugSed"}))
        hint = &t.MsgFaultOrgCarbSed;
    else if (s.Conc.SedConc == 0 && IsOneOf(q, {"FugSed", "FugRatioOrgSed"}))
        hint = &t.MsgFaultSedConc;
    else if (IsOneOf(q, {"WebMatrix", "ElimFactor", "MatrixWork", "ExposureWork", "FugOrg"}))
        hint = &t.MsgFaultWebParams;
    else if (ScalesWithConcentrations(q))
        hint = &t.MsgFaultConcRange;

    return t.MsgModelFault + crlf + Capitalized(detail) + crlf + *hint;
}

std::string ModelFaultPrompt(const ModelStatus& status) { return ModelFaultPrompt(status, TheState()); }

}  // namespace trophnet
