#include "ParameterViews.h"

#include <cstring>

namespace trophnet {

namespace {

constexpr CellAlign LC = CellAlign::LeftCenter;
constexpr CellAlign RC = CellAlign::RightCenter;
constexpr CellAlign LT = CellAlign::LeftTop;

// The seven environmental concentrations of one unit: the mol/m³ and the
// g/m³ views differ only in their stored arrays, the unit texts (the unit,
// then the reference of the row) and the grid's width.
using UnitTexts = const char* const[7];
constexpr UnitTexts kMolUnits = {"mol/m{3} bulk water", "mol/m{3} water", "mol/m{3} water", "mol/m{3} particles",
                                 "mol/m{3} bulk sediment", "mol/m{3} solids", "mol/m{3} water"};
constexpr UnitTexts kGUnits = {"g/m{3} bulk water", "g/m{3} water", "g/m{3} water", "g/m{3} particles",
                               "g/m{3} bulk sediment", "g/m{3} solids", "g/m{3} water"};

ViewRow SteadEnvConc(const char* view, const UnitTexts& texts, int width, FieldValue bulkWater, FieldValue solution,
                     FieldValue susPartWater, FieldValue susPart, FieldValue bulkSed, FieldValue sedSolids,
                     FieldValue poreWater)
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

std::vector<ViewRow> MakeChemEnviroParaViews()
{
    using A = AbioticResults;
    std::vector<ViewRow> t;
    t.push_back(ParameterTable("loadChemPara", "grdChemPara")
                    .at(1440)
                    .rowsOf(450, 100)
                    .colWidths({2000, 1500})
                    .width(3500)
                    .rows({{"Log Kow", {{ChemField<&ChemicalInput::LogKow>}}},
                           {"Molar Mass", {{ChemField<&ChemicalInput::MolMass>, " g/mol"}}},
                           {"Henry's Law Constant", {{ChemField<&ChemicalInput::HenLaw>, " Pa m{3}/mol"}}}}));
    // The two solids tables: the unit stands in a column of its own, the
    // value right-aligned against it; the width is the sum of the widths
    // the grid reports.
    const auto solids = [](const char* grid) {
        return ParameterTable("loadEnviroPara", grid)
            .at(720)
            .rowsOf(350, 200)
            .colWidths({1900, 950, 550})
            .aligned({LC, RC})
            .widthOfColumnsLess(0)
            .offsetLeft(10);
    };
    t.push_back(solids("grdSusPar")
                    .rows({{"Solids Concentration", {{EnvField<&EnvironmentInput::SusMatCon>}, {nullptr, "g/m{3}"}}},
                           {"Volume Fraction", {{AbioticField<&A::SusVolFraction>}, {nullptr, "m{3}/m{3}"}}},
                           {"Solids Density", {{EnvField<&EnvironmentInput::DenPar>}, {nullptr, "kg/m{3}"}}},
                           {"Organic Carbon Content", {{EnvField<&EnvironmentInput::OrgCarbSus>}, {nullptr, "g/g"}}}}));
    t.push_back(solids("grdSedSol")
                    .rows({{"Volume Fraction", {{EnvField<&EnvironmentInput::VolFracSol>}, {nullptr, "m{3}/m{3}"}}},
                           {"Solids Density", {{EnvField<&EnvironmentInput::DenSed>}, {nullptr, "kg/m{3}"}}},
                           {"Organic Carbon Content", {{EnvField<&EnvironmentInput::OrgCarbSed>}, {nullptr, "g/g"}}}}));
    t.push_back(ParameterTable("loadEnviroConc", "grdEnviroConc")
                    .at(480)
                    .rowsOf(275, 100)
                    .colWidths({3500, 1400})
                    .width(4800)
                    .rows({{"Water Total Input", {{ConcField<&ConcentrationInput::WaterConc>, " ng/L"}}},
                           {"Sediment Solids Input", {{ConcField<&ConcentrationInput::SedConc>, " ng/g"}}}}));
    t.push_back(SteadEnvConc("loadSteadEnvConcM", kMolUnits, 4130, AbioticField<&A::CBulkWaterMol>,
                             AbioticField<&A::CSolutionMol>, AbioticField<&A::CSusPartWaterMol>,
                             AbioticField<&A::CSusPartMol>, AbioticField<&A::CBulkSedMol>,
                             AbioticField<&A::CSedSolidsMol>, AbioticField<&A::CPoreWaterMol>));
    t.push_back(SteadEnvConc("loadSteadEnvConcG", kGUnits, 4045, AbioticField<&A::CBulkWaterG>,
                             AbioticField<&A::CSolutionG>, AbioticField<&A::CSusPartWaterG>,
                             AbioticField<&A::CSusPartG>, AbioticField<&A::CBulkSedG>, AbioticField<&A::CSedSolidsG>,
                             AbioticField<&A::CPoreWaterG>));
    t.push_back(ParameterTable("loadZValues", "grdZVal2")
                    .at(360)
                    .rowsOf(275, 100)
                    .colWidths({2200, 1000})
                    .width(3200)
                    .rows({{"Bulk Water", {{AbioticField<&A::ZBulkWater>}}},
                           {"   Solution", {{AbioticField<&A::ZSolution>}}},
                           {"   Suspended Particles", {{AbioticField<&A::ZSusParticles>}}},
                           {"Bulk Sediment", {{AbioticField<&A::ZBulkSediment>}}},
                           {"   Sediment Solids", {{AbioticField<&A::ZSedSolids>}}},
                           {"Lipid (Octanol)", {{AbioticField<&A::ZLipid>}}}}));
    return t;
}

// Every grid of the food web parameters window is centred on the whole tab
// control, its row of tabs included.
ViewRow CentredTable(const char* view, const char* grid, int headerRows)
{
    return OrganismTable(view, grid, headerRows).centredVertically();
}

std::vector<ViewRow> MakeOrgParaViews()
{
    using O = OrganismResults;
    using W = WebInput;
    std::vector<ViewRow> t;
    // Volumes: the lipid fraction is the same in both units and is written
    // with the layout; row 1 holds the units.
    const auto volumes = [](const char* view, const char* unit, OrgValue volume, OrgValue lipidVolume) {
        return CentredTable(view, "grdGenOrgPara", 2)
            .colWidths(4, 1500)
            .width(5950)
            .heightE(150)
            .head({"Organism Volume", "Lipid Volume", "Lipid Volume"})
            .head({unit, "Fraction", unit})
            .unitsInRow(1)
            .values({{volume}, {WebValue<&W::LipFrac>, "", true}, {lipidVolume}});
    };
    t.push_back(volumes("loadGenOrgParaCm", "cm{3}", WebValue<&W::OrgVol>, OrgResult<&O::LipidVolCm3>));
    t.push_back(volumes("loadGenOrgParaM", "m{3}", OrgResult<&O::OrgVolM3>, OrgResult<&O::LipidVolM3>));

    // Feeding, growth and biotransformation: the width is the sum of the
    // widths the grid reports, less 50, and the grid sits 50 right of centre.
    const auto rates = [](const char* view, std::initializer_list<std::string> units,
                          std::initializer_list<ValueColumn> columns) {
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
    t.push_back(rates("loadOrgRtParaDays", {" % vol/d", "Fraction", "Fract vol/d", "Rate Constant 1/d", "Half-life d"},
                      {{WebValue<&W::FeedRt>}, {OrgResult<&O::FoodLipidFraction>}, {WebValue<&W::GrowRt>},
                       {OrgResult<&O::RateBioD>}, {WebValue<&W::MetHalf>}}));
    t.push_back(rates("loadOrgRtParaHours",
                      {" % vol/h", "Fraction", "Fract vol/h", "Rate Constant 1/h", "Half-life h"},
                      {{OrgResult<&O::FeedRatePctH>}, {OrgResult<&O::FoodLipidFraction>},
                       {OrgResult<&O::GrowthRateFracH>}, {OrgResult<&O::RateBioH>}, {OrgResult<&O::BioHalfLifeH>}}));

    t.push_back(CentredTable("loadOrgGillGut", "grdGillGut", 1)
                    .colWidths({1500, 1100, 1100, 1100, 1100, 1100, 1250})
                    .aligned({LT})
                    .width(8210)
                    .heightE(50)
                    .head({"Water (L/d)", "Lipid (L/d)", "Water", "Lipid", "Chemical ", "Factor"})
                    .values({{OrgResult<&O::GillWaterLd>}, {OrgResult<&O::GillLipidLd>}, {WebValue<&W::GutW>},
                             {WebValue<&W::GutOrg>}, {OrgResult<&O::GutEffChemical>}, {WebValue<&W::DigestFac>}})
                    .label("Label4", "Gill Transport")
                    .label("Label5_0", "Gut Absorption Efficiency")
                    .label("Label6", "Gut Digestion"));

    t.push_back(CentredTable("loadOrgRespPara", "grdOrgRespPara", 2)
                    .colWidths(3, 1500)
                    .width(4450)
                    .heightE(150)
                    .head({"Fraction From", "Fraction From"})
                    .head({"Water", "Sediment"})
                    .values({{WebValue<&W::RespWSed>}, {WebValue<&W::RespSedW>}}));

    // One row per prey, one column per predator, as the diet is indexed;
    // the check sum is the validation's rounded total of each diet.
    t.push_back(OrganismMatrix("loadFoodPref", "grdFoodPref", WebCell<&W::DietMatrix>, "", 1700, 750)
                    .centredVertically()
                    .widthOfColumnsLess(100)
                    .heightE(50)
                    .totals("Check Sum", WebValue<&W::DietSum>)
                    .label("Label2", "Consumed")
                    .label("Label1", "Consumer"));
    return t;
}

}  // namespace

const std::vector<ViewRow>& ChemEnviroParaViews()
{
    static const std::vector<ViewRow> table = MakeChemEnviroParaViews();
    return table;
}

const std::vector<ViewRow>& OrgParaViews()
{
    static const std::vector<ViewRow> table = MakeOrgParaViews();
    return table;
}

std::vector<const ViewRow*> ViewsNamed(const std::vector<ViewRow>& table, const char* view)
{
    std::vector<const ViewRow*> rows;
    for (const ViewRow& r : table)
        if (std::strcmp(r.view, view) == 0)
            rows.push_back(&r);
    return rows;
}

}  // namespace trophnet
