/*
 * Builds the view tables of the abiotic parameters window and the food web parameters window from
 * chained ParameterTable, OrganismTable and OrganismMatrix builders. Each row names its loading
 * routine, its grid, its layout and the stored arrays its cells read. SteadEnvConc and the volumes
 * and rates lambdas build rows that come in unit pairs, so the two rows of a pair match in
 * everything but their texts and arrays. ChemEnviroParaViews and OrgParaViews hand out tables
 * built on first call. ViewsNamed picks out of either table, as pointers into it, the rows one
 * routine replays.
 */
#include "ParameterViews.h"

#include <cstring>

namespace trophnet {

namespace {

// Short names for the alignments that the aligned() calls below pass.
constexpr CellAlign LC = CellAlign::LeftCenter;
constexpr CellAlign RC = CellAlign::RightCenter;
constexpr CellAlign LT = CellAlign::LeftTop;

// The seven environmental concentrations of one unit: the mol/m³ and the
// g/m³ views differ only in their stored arrays, the unit texts (the unit,
// then the reference of the row) and the grid's width.
using UnitTexts = const char* const[7];
// Entry i is the unit text of row i of SteadEnvConc, so the order must follow its seven rows;
// entries 1, 2 and 6 share a text because those three rows are all per volume of water.
constexpr UnitTexts kMolUnits = {"mol/m{3} bulk water", "mol/m{3} water", "mol/m{3} water", "mol/m{3} particles",
                                 "mol/m{3} bulk sediment", "mol/m{3} solids", "mol/m{3} water"};
constexpr UnitTexts kGUnits = {"g/m{3} bulk water", "g/m{3} water", "g/m{3} water", "g/m{3} particles",
                               "g/m{3} bulk sediment", "g/m{3} solids", "g/m{3} water"};

// Each row pairs a stored value with a cell that holds no value, only texts[i]. For the mol/m³
// view the width of 4130 equals the column widths 1750 + 780 + 1600; the g/m³ view passes 4045.
// The two "Suspended Particles" rows differ only in their unit texts, water at index 2 and
// particles at index 3.
ViewRow SteadEnvConc(const char* view, const UnitTexts& texts, int width, ScalarValue bulkWater, ScalarValue solution,
                     ScalarValue susPartWater, ScalarValue susPart, ScalarValue bulkSed, ScalarValue sedSolids,
                     ScalarValue poreWater)
{
    return ParameterTable(view, "grdSteadEnvConc")
        .at(360)
        .rowsOf(275, 200)
        .colWidths({1750, 780, 1600})
        .width(width)
        .rows({{"Bulk Water", {{bulkWater}, {nullptr, texts[0]}}},
               {"   Solution", {{solution}, {nullptr, texts[1]}}},
               {"   Suspended Particles", {{susPartWater}, {nullptr, texts[2]}}},
               {"   Suspended Particles", {{susPart}, {nullptr, texts[3]}}},
               {"Bulk Sediment", {{bulkSed}, {nullptr, texts[4]}}},
               {"   Sediment Solids", {{sedSolids}, {nullptr, texts[5]}}},
               {"   Sediment Pore Water", {{poreWater}, {nullptr, texts[6]}}}});
}

// Rows are pushed in load order, and ViewsNamed keeps that order, so the two loadEnviroPara rows
// must stay grdSusPar first, then grdSedSol.
std::vector<ViewRow> MakeChemEnviroParaViews()
{
    using A = AbioticResults;
    std::vector<ViewRow> t;
    // The two columns, 2000 + 1500, fill the width of 3500 exactly; a unit text, where there is
    // one, is given in the value's own cell, and Log Kow has none.
    t.push_back(ParameterTable("loadChemPara", "grdChemPara")
                    .at(1440)
                    .rowsOf(450, 100)
                    .colWidths({2000, 1500})
                    .width(3500)
                    .rows({{"Log Kow", {{Scalar<&ChemicalInput::LogKow>}}},
                           {"Molar Mass", {{Scalar<&ChemicalInput::MolMass>, " g/mol"}}},
                           {"Henry's Law Constant", {{Scalar<&ChemicalInput::HenLaw>, " Pa m{3}/mol"}}}}));
    // The two solids tables: the unit stands in a column of its own, the
    // value right-aligned against it; the width is the sum of the widths
    // the grid reports.
    const auto solids = [](const char* grid) {
        // Columns of 1900, 950 and 550 sum to 3400, so where the grid reports its designed widths
        // the table is 3400 twips wide. The label column is left-aligned and the value column
        // right-aligned, so each value meets its unit.
        return ParameterTable("loadEnviroPara", grid)
            .at(720)
            .rowsOf(350, 200)
            .colWidths({1900, 950, 550})
            .aligned({LC, RC})
            .widthOfColumnsLess(0)
            .offsetLeft(10);
    };
    t.push_back(solids("grdSusPar")
                    .rows({{"Solids Concentration", {{Scalar<&EnvironmentInput::SusMatCon>}, {nullptr, "g/m{3}"}}},
                           {"Volume Fraction", {{Scalar<&A::SusVolFraction>}, {nullptr, "m{3}/m{3}"}}},
                           {"Solids Density", {{Scalar<&EnvironmentInput::DenPar>}, {nullptr, "kg/m{3}"}}},
                           {"Organic Carbon Content", {{Scalar<&EnvironmentInput::OrgCarbSus>}, {nullptr, "g/g"}}}}));
    t.push_back(solids("grdSedSol")
                    .rows({{"Volume Fraction", {{Scalar<&EnvironmentInput::VolFracSol>}, {nullptr, "m{3}/m{3}"}}},
                           {"Solids Density", {{Scalar<&EnvironmentInput::DenSed>}, {nullptr, "kg/m{3}"}}},
                           {"Organic Carbon Content", {{Scalar<&EnvironmentInput::OrgCarbSed>}, {nullptr, "g/g"}}}}));
    t.push_back(ParameterTable("loadEnviroConc", "grdEnviroConc")
                    .at(480)
                    .rowsOf(275, 100)
                    .colWidths({3500, 1400})
                    .width(4800)
                    .rows({{"Water Total Input", {{Scalar<&ConcentrationInput::WaterConc>, " ng/L"}}},
                           {"Sediment Solids Input", {{Scalar<&ConcentrationInput::SedConc>, " ng/g"}}}}));
    // One row per unit for the concentrations grid, mol/m³ first; each row reads its own stored
    // result arrays, so neither unit is converted from the other.
    t.push_back(SteadEnvConc("loadSteadEnvConcM", kMolUnits, 4130, Scalar<&A::CBulkWaterMol>,
                             Scalar<&A::CSolutionMol>, Scalar<&A::CSusPartWaterMol>,
                             Scalar<&A::CSusPartMol>, Scalar<&A::CBulkSedMol>,
                             Scalar<&A::CSedSolidsMol>, Scalar<&A::CPoreWaterMol>));
    t.push_back(SteadEnvConc("loadSteadEnvConcG", kGUnits, 4045, Scalar<&A::CBulkWaterG>,
                             Scalar<&A::CSolutionG>, Scalar<&A::CSusPartWaterG>,
                             Scalar<&A::CSusPartG>, Scalar<&A::CBulkSedG>, Scalar<&A::CSedSolidsG>,
                             Scalar<&A::CPoreWaterG>));
    // No unit column here: the columns, 2200 + 1000, make up the whole width of 3200.
    t.push_back(ParameterTable("loadZValues", "grdZVal2")
                    .at(360)
                    .rowsOf(275, 100)
                    .colWidths({2200, 1000})
                    .width(3200)
                    .rows({{"Bulk Water", {{Scalar<&A::ZBulkWater>}}},
                           {"   Solution", {{Scalar<&A::ZSolution>}}},
                           {"   Suspended Particles", {{Scalar<&A::ZSusParticles>}}},
                           {"Bulk Sediment", {{Scalar<&A::ZBulkSediment>}}},
                           {"   Sediment Solids", {{Scalar<&A::ZSedSolids>}}},
                           {"Lipid (Octanol)", {{Scalar<&A::ZLipid>}}}}));
    return t;
}

// Every grid of the food web parameters window is centred on the whole tab
// control, its row of tabs included.
ViewRow CentredTable(const char* view, const char* grid, int headerRows)
{
    // headerRows passes straight to OrganismTable. Every organism grid of this file is built
    // through here except the feeding matrix, which calls centredVertically itself.
    return OrganismTable(view, grid, headerRows).centredVertically();
}

// The Volumes and Biotransformation views come in unit pairs, cm³ before m³ and days before hours,
// so the first row of each pair is the one whose layout part the layout procedure takes.
std::vector<ViewRow> MakeOrgParaViews()
{
    using O = OrganismResults;
    using W = WebInput;
    std::vector<ViewRow> t;
    // Volumes: the lipid fraction is the same in both units and is written
    // with the layout; row 1 holds the units.
    const auto volumes = [](const char* view, const char* unit, OrgValue volume, OrgValue lipidVolume) {
        // Heading row 0 names the quantities and row 1 their units. Of the three value columns,
        // only the first and last take the arrays passed in; the middle one reads LipFrac in both
        // units.
        return CentredTable(view, "grdGenOrgPara", 2)
            .colWidths(4, 1500)
            .width(5950)
            .heightE(150)
            .head({"Organism Volume", "Lipid Volume", "Lipid Volume"})
            .head({unit, "Fraction", unit})
            .unitsInRow(1)
            .values({{volume}, {Column<&W::LipFrac>, "", true}, {lipidVolume}});
    };
    // The cm³ row reads the input volume OrgVol and the m³ row a stored result, so neither is
    // computed from the other here.
    t.push_back(volumes("loadGenOrgParaCm", "cm{3}", Column<&W::OrgVol>, Column<&O::LipidVolCm3>));
    t.push_back(volumes("loadGenOrgParaM", "m{3}", Column<&O::OrgVolM3>, Column<&O::LipidVolM3>));

    // Feeding, growth and biotransformation: the width is the sum of the
    // widths the grid reports, less 50, and the grid sits 50 right of centre.
    const auto rates = [](const char* view, std::initializer_list<std::string> units,
                          std::initializer_list<ValueColumn> columns) {
        // The six column widths sum to 8100, so where the grid reports them the width comes to
        // 8100 - 50 = 8050 twips. There are six widths for the five headings and five value
        // columns.
        return CentredTable(view, "grdOrgRtPara", 2)
            .offsetLeft(50)
            .colWidths({1500, 1200, 1200, 1200, 1500, 1500})
            .widthOfColumnsLess(50)
            .heightE(50)
            .head({"Feeding Rate", "Food Lipid", "Growth Rate", "Biotransformation", "Biotransformation"})
            .head(units)
            .unitsInRow(1)
            .values(columns);
    };
    // The per-day row reads the web's own inputs for feeding, growth and half-life, with results
    // only for the food lipid fraction and the rate constant; the per-hour row reads stored
    // results throughout.
    t.push_back(rates("loadOrgRtParaDays", {" % vol/d", "Fraction", "Fract vol/d", "Rate Constant 1/d", "Half-life d"},
                      {{Column<&W::FeedRt>}, {Column<&O::FoodLipidFraction>}, {Column<&W::GrowRt>},
                       {Column<&O::RateBioD>}, {Column<&W::MetHalf>}}));
    t.push_back(rates("loadOrgRtParaHours",
                      {" % vol/h", "Fraction", "Fract vol/h", "Rate Constant 1/h", "Half-life h"},
                      {{Column<&O::FeedRatePctH>}, {Column<&O::FoodLipidFraction>},
                       {Column<&O::GrowthRateFracH>}, {Column<&O::RateBioH>}, {Column<&O::BioHalfLifeH>}}));

    // One heading row only: Label4, Label5_0 and Label6 carry the group titles above the six
    // headings. Only the first column's alignment, LT, is set.
    t.push_back(CentredTable("loadOrgGillGut", "grdGillGut", 1)
                    .colWidths({1500, 1100, 1100, 1100, 1100, 1100, 1250})
                    .aligned({LT})
                    .width(8210)
                    .heightE(50)
                    .head({"Water (L/d)", "Lipid (L/d)", "Water", "Lipid", "Chemical ", "Factor"})
                    .values({{Column<&O::GillWaterLd>}, {Column<&O::GillLipidLd>}, {Column<&W::GutW>},
                             {Column<&W::GutOrg>}, {Column<&O::GutEffChemical>}, {Column<&W::DigestFac>}})
                    .label("Label4", "Gill Transport")
                    .label("Label5_0", "Gut Absorption Efficiency")
                    .label("Label6", "Gut Digestion"));

    t.push_back(CentredTable("loadOrgRespPara", "grdOrgRespPara", 2)
                    .colWidths(3, 1500)
                    .width(4450)
                    .heightE(150)
                    .head({"Fraction From", "Fraction From"})
                    .head({"Water", "Sediment"})
                    .values({{Column<&W::RespWSed>}, {Column<&W::RespSedW>}}));

    // One row per prey, one column per predator, as the diet is indexed;
    // the check sum is the validation's rounded total of each diet.
    t.push_back(OrganismMatrix("loadFoodPref", "grdFoodPref", Matrix<&W::DietMatrix>, "", 1700, 750)
                    .centredVertically()
                    .widthOfColumnsLess(100)
                    .heightE(50)
                    .totals("Check Sum", Column<&W::DietSum>)
                    .label("Label2", "Consumed")
                    .label("Label1", "Consumer"));
    return t;
}

}  // namespace

// Built on the first call only; the static lasts until the program ends, so the pointers
// ViewsNamed returns into it stay valid.
const std::vector<ViewRow>& ChemEnviroParaViews()
{
    static const std::vector<ViewRow> table = MakeChemEnviroParaViews();
    return table;
}

// Built once, as ChemEnviroParaViews is, for the food web parameters window.
const std::vector<ViewRow>& OrgParaViews()
{
    static const std::vector<ViewRow> table = MakeOrgParaViews();
    return table;
}

// Names are compared by their text, and the rows keep the table's order; a name that no row has
// gives an empty vector. The pointers point into `table` and hold only while it lives unchanged.
std::vector<const ViewRow*> ViewsNamed(const std::vector<ViewRow>& table, const char* view)
{
    std::vector<const ViewRow*> rows;
    for (const ViewRow& r : table)
        if (std::strcmp(r.view, view) == 0)
            rows.push_back(&r);
    return rows;
}

}  // namespace trophnet
