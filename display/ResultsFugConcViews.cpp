// The views of the results window's first two pages. Every column is
// left-aligned and vertically centred, every value cell FormatValue of the
// array's element without a unit.
//
// The page-1 grids stand at 1620; where their lower right corner would lie
// under the frame of option buttons (top 4080), as at nine organisms, the
// grid rises just clear of it and its headings with it.
#include "ResultsViews.h"

namespace trophnet {

namespace {

// Both steps apply to the fugacity, ratio, organism concentration and abiotic views of these
// pages.
constexpr unsigned kSteps = StepHourglass | StepClear;
// The food grids always have the same shape and are not cleared.
constexpr unsigned kFoodSteps = StepHourglass;

// OrgConc and FoodConc share this top, so the two concentration grids start at the same height,
// and 4080 bounds both through rowsEndAbove.
constexpr int kConcTop = 1620;
constexpr int kFrame1Top = 4080;

// Five columns of 1500 hold the four headings and four value arrays. The labels are built from the
// unit texts, so "mol/m{3}" and "mol" give "Concentrations mol/m{3}" and "Amounts mol".
ViewRow OrgConc(const char* view, const char* unit, const char* amounts, std::initializer_list<ValueColumn> values)
{
    return OrganismTable(view, "grdSteadChemConc", 1)
        .at(kConcTop)
        .rowsEndAbove(kFrame1Top)
        .colWidths(5, 1500)
        .width(7480)
        .heightE(150)
        .withSteps(kSteps)
        .head({"Organism (Whole)", "Organism (Lipids)", "Organism (Whole)", "Organism (Lipids)"})
        .values(values)
        .label("Label1", "Chemical Concentrations and Amounts")
        .label("Label9", std::string("Concentrations ") + unit)
        .label("Label10", std::string("Amounts ") + amounts);
}

// Three columns of 1500 hold the two food arrays. Only Label1 is set, and its text ends in the
// unit, for example "Chemical Concentrations in food g/m{3}".
ViewRow FoodConc(const char* view, const char* unit, std::initializer_list<ValueColumn> values)
{
    return OrganismTable(view, "grdFood", 1)
        .at(kConcTop)
        .rowsEndAbove(kFrame1Top)
        .colWidths(3, 1500)
        .width(4400)
        .heightE(50)
        .withSteps(kFoodSteps)
        .head({"Food (Whole)", "Food (Lipids)"})
        .values(values)
        .label("Label1", std::string("Chemical Concentrations in food ") + unit);
}

// The rows run in load order: fugacities, fugacity ratios, organism concentrations in mol and then
// g, food concentrations in mol and then g, and last the two abiotic grids. The abiotic grids read
// single values through ParameterTable and set no rowsEndAbove limit. grdFug's second heading row
// gives the fugacity unit to its first two columns and leaves BCF and BAF blank.
std::vector<ViewRow> MakeViews()
{
    return {
        OrganismTable("loadFug", "grdFug", 2)
            .at(1140)
            .colWidths(5, 1700)
            .width(8450)
            .heightE(50)
            .withSteps(kSteps)
            .head({"Organism", "Food", "BCF", "BAF"})
            .head({"Fugacity Pa", "Fugacity Pa", "", ""})
            .values({{Column<&OrganismResults::FugOrg>},
                     {Column<&OrganismResults::FugFood>},
                     {Column<&OrganismResults::BCF>},
                     {Column<&OrganismResults::BAF>}}),
        OrganismTable("loadFugRat", "grdFugRat", 1)
            .at(1500)
            .colWidths(5, 1600)
            .width(7950)
            .heightE(50)
            .withSteps(kSteps)
            .head({"Food / Water", "Organism / Water", "Organism / Sediment", "Organism / Food"})
            .values({{Column<&OrganismResults::FugRatioFoodWater>},
                     {Column<&OrganismResults::FugRatioOrgWater>},
                     {Column<&OrganismResults::FugRatioOrgSed>},
                     {Column<&OrganismResults::FugRatioOrgFood>}}),
        OrgConc("LoadOrgChemConcM", "mol/m{3}", "mol",
                {{Column<&OrganismResults::ConcOrgMol>},
                 {Column<&OrganismResults::ConcOrgLipMol>},
                 {Column<&OrganismResults::AmtOrgMol>},
                 {Column<&OrganismResults::AmtOrgLipMol>}}),
        OrgConc("LoadOrgChemConcG", "g/m{3}", "g",
                {{Column<&OrganismResults::ConcOrgG>},
                 {Column<&OrganismResults::ConcOrgLipG>},
                 {Column<&OrganismResults::AmtOrgG>},
                 {Column<&OrganismResults::AmtOrgLipG>}}),
        FoodConc("loadFoodChemConcM", "mol/m{3}",
                 {{Column<&OrganismResults::ConcFoodMol>}, {Column<&OrganismResults::ConcFoodLipMol>}}),
        FoodConc("loadFoodChemConcG", "g/m{3}",
                 {{Column<&OrganismResults::ConcFoodG>}, {Column<&OrganismResults::ConcFoodLipG>}}),
        ParameterTable("loadSedWatFugRat", "grdFug2")
            .at(4560)
            .rowsOf(275, 100)
            .colWidths({3500, 1400})
            .width(4850)
            .heightE(50)
            .withSteps(kSteps)
            .rows({{"Sediment to Water Fugacity Ratio", {{Scalar<&AbioticResults::FugRatioSedWater>}}}}),
        ParameterTable("loadWatSedFug", "grdFug3")
            .at(4500)
            .rowsOf(275, 200)
            .colWidths({2500, 1500})
            .width(3900)
            .heightE(50)
            .withSteps(kSteps)
            .rows({{"Fugacity of Water Pa", {{Scalar<&AbioticResults::FugWater>}}},
                   {"Fugacity of Sediment Pa", {{Scalar<&AbioticResults::FugSed>}}}}),
    };
}

}  // namespace

// Built on the first call; every later caller gets the same table.
const std::vector<ViewRow>& FugacityConcentrationViews()
{
    static const std::vector<ViewRow> views = MakeViews();
    return views;
}

}  // namespace trophnet
