/*
 * Builds, once, the table of views the results window shows on pages 2 to 6, together with the
 * lookups that keep each grid above its page's frame of option buttons. Every row passes through
 * OnPage as its last step. OnPage asks ResultsPageOf for the page of the row's grid and FrameTop
 * for that page's frame in ResultsPageFrames, then makes the grid's rows end above it. The RateUp,
 * RateRem, FluxUp, FluxRem and SpecFlux builders give both units of a view one layout, so each
 * pair differs only in the arrays it reads.
 */
#include "ResultsPageViews.h"

#include "display/ResultsViews.h"

namespace trophnet {

// The text of Label12 on the loadMassCheck view.
const char* const MassCheckExplanation =
    "To ensure that this simulation achieves mass balance,\r\n"
    "check that the two columns above are equal,\n\r"
    "i.e.  Exposure Vector = (Trophnet Matrix) x (Fugacity Vector)";

namespace {

// These steps apply to every view here except loadWebMatrix, loadExposVec and loadMassCheck, which
// set none.
constexpr unsigned kRebuilt = StepHourglass | StepClear;

// The top of the option frame of a page: its grids end above it (at nine
// organisms most of them would reach under it).
int FrameTop(int page)
{
    // The first entry listed for the page wins. A page without an entry, such as 2, or the -1 of
    // an unknown grid, gives 0.
    for (const PageFrame& f : ResultsPageFrames())
        if (f.page == page)
            return f.top;
    return 0;
}

ViewRow OnPage(ViewRow row)
{
    // A result of 0 means no frame, so the row keeps the bottom its builder gave it; the row
    // arrives by value, and the changed copy is returned.
    if (const int top = FrameTop(ResultsPageOf(row.grid)))
        row.rowsEndAbove(top);
    return row;
}

ViewRow RateUp(const char* view, ValueColumn a, ValueColumn b, ValueColumn c, ValueColumn d)
{
    // These are the grdRate views of page 3: two heading rows, five columns of 1500 and four value
    // arrays. The hour and day rows differ only in the arrays passed.
    return OrganismTable(view, "grdRate", 2)
        .at(1140)
        .colWidths(5, 1500)
        .width(7450)
        .heightE(50)
        .withSteps(kRebuilt)
        .head({"Respiration", "Food Uptake", "Effective Food", "Overall"})
        .head({"", "(Gross)", "Uptake (Net)", "Half-time"})
        .values({a, b, c, d});
}

ViewRow RateRem(const char* view, ValueColumn a, ValueColumn b, ValueColumn c, ValueColumn d, ValueColumn e)
{
    // The six column widths total 7500 under a width of 7450, for five headings and five arrays;
    // the second heading row adds only "Dilution" and "Loss".
    return OrganismTable(view, "grdRate", 2)
        .at(1140)
        .colWidths({1500, 1200, 1200, 1200, 1200, 1200})
        .width(7450)
        .heightE(50)
        .withSteps(kRebuilt)
        .head({"Respiration", "Egestion", "Biotransformation", "Growth", "Total"})
        .head({"", "", "", "Dilution", "Loss"})
        .values({a, b, c, d, e});
}

ViewRow FluxUp(const char* view, ValueColumn a, ValueColumn b, ValueColumn c, ValueColumn d)
{
    // The columns are wider than RateUp's, at 1700, for 8475 twips in all; the uptake fluxes share
    // grdFlux on page 5 with the removal fluxes.
    return OrganismTable(view, "grdFlux", 2)
        .at(1200)
        .colWidths(5, 1700)
        .width(8475)
        .heightE(50)
        .withSteps(kRebuilt)
        .head({"Respiration", "Food Uptake", "Effective Food", "Total Uptake"})
        .head({"", "(Gross)", "Uptake (Net)", "(Net)"})
        .values({a, b, c, d});
}

// The removal view in micro-g/d shows 100 twips more of its margin row.
ViewRow FluxRem(const char* view, int e, ValueColumn a, ValueColumn b, ValueColumn c, ValueColumn d,
                ValueColumn f)
{
    // e goes to heightE: loadTotFluxRemM passes 50 and loadTotFluxRemG passes 150, a difference of
    // 100.
    return OrganismTable(view, "grdFlux", 1)
        .at(1200)
        .colWidths({1500, 1200, 1200, 1200, 1200, 1200})
        .width(7450)
        .heightE(e)
        .withSteps(kRebuilt)
        .head({"Respiration", "Egestion", "Biotransformation", "Growth Dilution", "Total Removal"})
        .values({a, b, c, d, f});
}

ViewRow SpecFlux(const char* view, MatrixValue cell, OrgValue total)
{
    // A prey-by-predator matrix with a totals column headed "Total Fluxes"; the mol and micro-g
    // views differ only in their matrix and totals arrays.
    return OrganismMatrix(view, "grdSpecFlux", cell, "", 1700, 750)
        .at(1260)
        .widthOfColumnsLess(50)
        .heightE(50)
        .withSteps(kRebuilt)
        .totals("Total Fluxes", total)
        .label("Label5_0", "Predator")
        .label("Label4", "Prey");
}

std::vector<ViewRow> MakeViews()
{
    using R = OrganismResults;
    using S = SpeciesMatrices;
    std::vector<ViewRow> v;
    // grdZVal1 is on page 2, which has no frame entry, so FrameTop gives 0 and OnPage leaves this
    // row as built.
    v.push_back(OnPage(OrganismTable("LoadZVal", "grdZVal1", 2)
                          .at(1320)
                          .colWidths({2000, 1400, 1400})
                          .width(4700)
                          .heightE(50)
                          .withSteps(kRebuilt)
                          .head({"Organism", "Food"})
                          .head({"mol/m{3}Pa", "mol/m{3}Pa"})
                          .values({{Column<&R::ZOrg>}, {Column<&R::ZFood>}})));
    // loadDValUp and loadDValRem share grdDVal and lblDVal on page 4, and each writes its own
    // caption into lblDVal.
    v.push_back(OnPage(OrganismTable("loadDValUp", "grdDVal", 1)
                          .at(1620)
                          .colWidths(4, 1750)
                          .width(6950)
                          .heightE(50)
                          .withSteps(kRebuilt)
                          .head({"Respiration", "Total (Gross)", "Effective (Net)"})
                          .values({{Column<&R::DResp>}, {Column<&R::DFoodGross>}, {Column<&R::DFoodNet>}})
                          .label("lblDVal", "D Values for Uptake Processes")
                          .label("Label8", "Food Consumption", true)));
    v.push_back(OnPage(FluxUp("loadTotFluxUpM", {Column<&R::FluxRespUpMol>}, {Column<&R::FluxFoodGrossMol>},
                             {Column<&R::FluxFoodNetMol>}, {Column<&R::FluxUptakeTotMol>})));
    v.push_back(OnPage(RateUp("loadRateUpH", {Column<&R::RateRespUpH>}, {Column<&R::RateFoodGrossH>},
                             {Column<&R::RateFoodNetH>}, {Column<&R::HalfTimeH>})));
    v.push_back(OnPage(RateUp("loadRateUpD", {Column<&R::RateRespUpD>}, {Column<&R::RateFoodGrossD>},
                             {Column<&R::RateFoodNetD>}, {Column<&R::HalfTimeD>})));
    // The same layout in mol and in micro-g (the Ug arrays), one row each.
    v.push_back(OnPage(SpecFlux("loadSpecFluxM", Matrix<&S::FluxSpecMol>, Column<&R::FluxSpecTotMol>)));
    v.push_back(OnPage(SpecFlux("loadSpecFluxG", Matrix<&S::FluxSpecUg>, Column<&R::FluxSpecTotUg>)));
    v.push_back(OnPage(OrganismTable("loadDValRem", "grdDVal", 1)
                          .at(1620)
                          .colWidths({1500, 1200, 1200, 1200, 1200, 1200})
                          .width(7450)
                          .heightE(150)
                          .withSteps(kRebuilt)
                          .head({"Respiration", "Egestion", "Biotransformation", "Growth Dilution", "Total Removal"})
                          .values({{Column<&R::DResp>},
                                   {Column<&R::DEgest>},
                                   {Column<&R::DBio>},
                                   {Column<&R::DGrowth>},
                                   {Column<&R::DRemovalTot>}})
                          .label("lblDVal", "D Values for Removal Processes")));
    // Unlike SpecFlux, this matrix has no totals column.
    v.push_back(OnPage(OrganismMatrix("loadSpecDVal", "grdSpecDVal", Matrix<&S::DSpec>, "", 1700, 750)
                          .at(1440)
                          .widthOfColumnsLess(50)
                          .heightE(50)
                          .withSteps(kRebuilt)
                          .label("Label3", "Predator")
                          .label("Label2", "Prey")));
    v.push_back(OnPage(RateRem("loadRateRemH", {Column<&R::RateRespH>}, {Column<&R::RateEgestH>},
                              {Column<&R::RateBioH>}, {Column<&R::RateGrowthH>},
                              {Column<&R::RateRemovalTotH>})));
    // Per day, growth dilution is the growth rate the web was given.
    v.push_back(OnPage(RateRem("loadRateRemD", {Column<&R::RateRespD>}, {Column<&R::RateEgestD>},
                              {Column<&R::RateBioD>}, {Column<&WebInput::GrowRt>},
                              {Column<&R::RateRemovalTotD>})));
    v.push_back(OnPage(FluxRem("loadTotFluxRemM", 50, {Column<&R::FluxRespMol>}, {Column<&R::FluxEgestMol>},
                              {Column<&R::FluxBioMol>}, {Column<&R::FluxGrowthMol>},
                              {Column<&R::FluxRemovalTotMol>})));
    v.push_back(OnPage(FluxUp("loadTotFluxUpG", {Column<&R::FluxRespUpUg>}, {Column<&R::FluxFoodGrossUg>},
                             {Column<&R::FluxFoodNetUg>}, {Column<&R::FluxUptakeTotUg>})));
    v.push_back(OnPage(FluxRem("loadTotFluxRemG", 150, {Column<&R::FluxRespUg>}, {Column<&R::FluxEgestUg>},
                              {Column<&R::FluxBioUg>}, {Column<&R::FluxGrowthUg>},
                              {Column<&R::FluxRemovalTotUg>})));
    // The balance matrix page keeps one shape per grid: no clearing, and
    // the pointer stays as it is.
    v.push_back(OnPage(OrganismMatrix("loadWebMatrix", "grdWebMatrix", Matrix<&S::WebMatrix>, "Org. ", 1700, 750)
                          .at(1320)
                          .widthOfColumnsLess(100)
                          .heightE(50)));
    // Exactly as high as its rows, the grid's own border would cut into
    // the last organism; like its neighbours it shows the top 50 twips of
    // its margin row instead.
    v.push_back(OnPage(OrganismTable("loadExposVec", "grdExposVec", 0)
                          .at(1320)
                          .colWidths(2, 1500)
                          .width(2900)
                          .heightE(50)
                          .values({{Column<&R::ExposureVector>}})));
    // All three columns inside the grid: their 6000 twips and the grid's
    // border of two pixels (30 twips) on either side.
    v.push_back(OnPage(OrganismTable("loadMassCheck", "grdMassCheck", 1)
                          .at(1320)
                          .colWidths({1500, 1500, 3000})
                          .width(6060)
                          .heightE(50)
                          .head({"Exposure", "Fugacity x Matrix"})
                          .values({{Column<&R::ExposureVector>}, {Column<&R::FugXMatrix>}})
                          .label("Label12", MassCheckExplanation)));
    return v;
}

}  // namespace

// There is one entry for each of pages 3 to 6, so page 2's grid is never raised. FrameTop uses
// only each entry's page and top.
const std::vector<PageFrame>& ResultsPageFrames()
{
    static const std::vector<PageFrame> frames = {
        {3, "Frame6", 6240, 4200, 2775, 1095},
        {4, "Frame5", 7080, 4440, 1935, 855},
        {5, "Frame7", 4080, 4200, 5055, 1095},
        {6, "Frame10", 6960, 4320, 2055, 975},
    };
    return frames;
}

// The grid name's text is compared against each entry. Names used by several views, such as
// grdRate, grdDVal and grdFlux, map to one page, and an unlisted name gives -1, which matches no
// frame.
int ResultsPageOf(std::string_view grid)
{
    static const std::pair<const char*, int> pages[] = {
        {"grdZVal1", 2},     {"grdRate", 3},     {"grdDVal", 4},      {"grdSpecDVal", 4},   {"grdFlux", 5},
        {"grdSpecFlux", 5},  {"grdWebMatrix", 6}, {"grdExposVec", 6}, {"grdMassCheck", 6},
    };
    for (const auto& [name, page] : pages)
        if (grid == name)
            return page;
    return -1;
}

// Every view of pages 2 to 6, in the order the window's method list names
// them. The rate constant views are whole rows; the window writes their
// layout part (layoutRateUp, layoutRateRem) and their values part
// (loadRateUpH, ...) separately.
const std::vector<ViewRow>& RatesFluxesBalanceViews()
{
    // Built on the first call; every later call returns the same table.
    static const std::vector<ViewRow> views = MakeViews();
    return views;
}

}  // namespace trophnet
