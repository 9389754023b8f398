// The views of the abiotic and the food web parameters windows, built from
// a state without a window: each view's shape, place and every cell, at two
// and at nine organisms. Every stored array holds values of its own, and
// the slots from N on hold a sentinel, so a cell that shows the wrong
// array, a converted value or a stale slot cannot pass.
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

#include "core/FormatValue.h"
#include "core/SimulationState.h"
#include "display/ParameterViews.h"
#include "display/TableView.h"

using namespace trophnet;

namespace {

// Marks every slot from N on, so that a stale slot reaching a cell shows up as this value.
// VerifyNoStaleSlot searches the cell texts for it.
constexpr float kSentinel = -987654.f;
// The superscript three (U+00B3), used in every cubic unit text below, such as "cm³" and "mol/m³".
const std::string kSup = "\u00B3";

using Array = std::function<float(const SimulationState&, int)>;

// A value of its own for slot i of the k-th array: no two arrays share a
// text, and none is another one converted.
float Own(int k, int i) { return float(k * 100 + i + 1) + 0.25f; }

// Fills one organism array for the k-th listed array: slots below n get Own(k, i) and the rest get
// the sentinel. For example, array 3 at slot 1 holds 302.25 and array 4 at slot 1 holds 402.25, so
// a cell that reads the wrong array or slot shows a different text.
void Fill(OrgArray& a, int k, int n)
{
    // Walks all kMaxOrgs slots, not just n, so that the slots from n on are overwritten with the
    // sentinel.
    for (int i = 0; i < kMaxOrgs; ++i)
        a[size_t(i)] = i < n ? Own(k, i) : kSentinel;
}

// Builds the whole state that the views read: names, per-organism arrays, the diet matrix and its
// sums, and the chemical, environment and abiotic scalars. Each value differs from every other
// value here.
void FillState(SimulationState& s, int n)
{
    // Starts from a default state, so nothing from an earlier data row carries into this one.
    s = SimulationState{};
    s.Web.OrgCount = static_cast<uint8_t>(n);
    for (int i = 0; i < kMaxOrgs; ++i)
        s.Web.OrgName[size_t(i)] = i < n ? "Org " + std::to_string(i + 1) : "Stale";
    WebInput& w = s.Web;
    OrganismResults& o = s.Org;
    int k = 0;
    // The order of this list fixes each array's k, from 1 (OrgVol) to 22 (GutEffChemical). The
    // expected columns in OrgViews read the same fields, so the order only has to keep each k
    // unique.
    for (OrgArray* a : {&w.OrgVol, &w.LipFrac, &w.MetHalf, &w.DigestFac, &w.GrowRt, &w.FeedRt, &w.RespWSed,
                        &w.RespSedW, &w.GutW, &w.GutOrg, &o.OrgVolM3, &o.LipidVolCm3, &o.LipidVolM3,
                        &o.FoodLipidFraction, &o.FeedRatePctH, &o.GrowthRateFracH, &o.RateBioD, &o.RateBioH,
                        &o.BioHalfLifeH, &o.GillWaterLd, &o.GillLipidLd, &o.GutEffChemical})
        Fill(*a, ++k, n);
    // Diet cell (p, q) holds 0.01 × (10p + q + 1) for p and q below n. For example, (1, 0) holds
    // 0.11. Every cell with p or q at or past n holds the sentinel.
    for (int p = 0; p < kMaxOrgs; ++p)
        for (int q = 0; q < kMaxOrgs; ++q)
            w.DietMatrix[size_t(Cell(p, q))] = p < n && q < n ? 0.01f * float(10 * p + q + 1) : kSentinel;
    // The ++k sits in the true branch of the conditional, so it runs only for slots below n. It
    // continues after the 22 arrays, so slot 0 gets Own(23, 0) = 2301.25 and slot 1 gets Own(24,
    // 1) = 2402.25.
    for (int q = 0; q < 10; ++q)
        w.DietSum[size_t(q)] = q < n ? Own(++k, q) : kSentinel;

    // The twelve scalars become 1.5, 2.5, up to 12.5, so none equals another.
    float next = 0.5f;
    for (float* f : {&s.Chem.LogKow, &s.Chem.MolMass, &s.Chem.HenLaw, &s.Env.SusMatCon, &s.Env.DenPar,
                     &s.Env.OrgCarbSus, &s.Env.VolFracSol, &s.Env.DenSed, &s.Env.OrgCarbSed, &s.Conc.WaterConc,
                     &s.Conc.SedConc, &s.Abiotic.SusVolFraction})
        *f = (next += 1.0f);
    // The twenty abiotic results form a geometric run (0.0017, 0.00289, …). These are distinct
    // small values, unlike the whole-plus-half values above.
    next = 0.001f;
    AbioticResults& a = s.Abiotic;
    for (float* f : {&a.CBulkWaterMol, &a.CSolutionMol, &a.CSusPartWaterMol, &a.CSusPartMol, &a.CBulkSedMol,
                     &a.CSedSolidsMol, &a.CPoreWaterMol, &a.CBulkWaterG, &a.CSolutionG, &a.CSusPartWaterG,
                     &a.CSusPartG, &a.CBulkSedG, &a.CSedSolidsG, &a.CPoreWaterG, &a.ZBulkWater, &a.ZSolution,
                     &a.ZSusParticles, &a.ZBulkSediment, &a.ZSedSolids, &a.ZLipid})
        *f = (next *= 1.7f);
}

// Returns the index-th row of the table named view. If there is no such row, it returns a static
// default row instead of indexing past the end, so the test's later comparisons fail rather than
// crash.
const ViewRow& Only(const std::vector<ViewRow>& table, const char* view, int index = 0)
{
    static const ViewRow none;
    const std::vector<const ViewRow*> rows = ViewsNamed(table, view);
    return index < int(rows.size()) ? *rows[size_t(index)] : none;
}

// Expected texts go through the same formatter as the views, so the tests check which value lands
// in which cell, not how numbers are written.
std::string Fv(float v) { return FormatValue(v); }

// --- The food web parameters: the designed table, independently written ---

struct OrgView {
    // The view routine's name, looked up in OrgParaViews().
    const char* view;
    const char* grid;
    // The count of header rows above the organism rows. Organism i sits at row headerRows + i.
    int headerRows;
    std::vector<int> widths;  // without the predator columns of the matrix
    int width;                // at N = 2 for the matrix (750 more per organism)
    // Added to the centred left edge: 50 for the rate grids, 0 for the others.
    int leftOffset;
    // One entry per header row, holding the texts of columns 1 onward. Column 0 of every header
    // row is expected to be empty.
    std::vector<std::vector<std::string>> headers;
    // One accessor per value column, starting at column 1. Each expected cell is Fv of the
    // accessor applied to the state and the organism.
    std::vector<Array> columns;
};

// Turns a pointer to an OrgArray member into a plain function. This lets the table below list its
// columns as data, and each reads one slot of the state's web input or organism results.
template <auto F>
float WebAt(const SimulationState& s, int i) { return (s.Web.*F)[size_t(i)]; }
template <auto F>
float OrgAt(const SimulationState& s, int i) { return (s.Org.*F)[size_t(i)]; }

// Built once on first use. Its order matches the rows of the heights table in foodWebViews_data,
// which indexes both by the same v.
const std::vector<OrgView>& OrgViews()
{
    using W = WebInput;
    using O = OrganismResults;
    // The unit texts of the second header row, such as "cm³" for the volume columns.
    const std::string cm = "cm" + kSup, m = "m" + kSup;
    static const std::vector<OrgView> views = {
        {"loadGenOrgParaCm", "grdGenOrgPara", 2, {1500, 1500, 1500, 1500}, 5950, 0,
         {{"Organism Volume", "Lipid Volume", "Lipid Volume"}, {cm, "Fraction", cm}},
         {WebAt<&W::OrgVol>, WebAt<&W::LipFrac>, OrgAt<&O::LipidVolCm3>}},
        {"loadGenOrgParaM", "grdGenOrgPara", 2, {1500, 1500, 1500, 1500}, 5950, 0,
         {{"Organism Volume", "Lipid Volume", "Lipid Volume"}, {m, "Fraction", m}},
         {OrgAt<&O::OrgVolM3>, WebAt<&W::LipFrac>, OrgAt<&O::LipidVolM3>}},
        {"loadOrgRtParaDays", "grdOrgRtPara", 2, {1500, 1200, 1200, 1200, 1500, 1500}, 8050, 50,
         {{"Feeding Rate", "Food Lipid", "Growth Rate", "Biotransformation", "Biotransformation"},
          {" % vol/d", "Fraction", "Fract vol/d", "Rate Constant 1/d", "Half-life d"}},
         {WebAt<&W::FeedRt>, OrgAt<&O::FoodLipidFraction>, WebAt<&W::GrowRt>, OrgAt<&O::RateBioD>,
          WebAt<&W::MetHalf>}},
        {"loadOrgRtParaHours", "grdOrgRtPara", 2, {1500, 1200, 1200, 1200, 1500, 1500}, 8050, 50,
         {{"Feeding Rate", "Food Lipid", "Growth Rate", "Biotransformation", "Biotransformation"},
          {" % vol/h", "Fraction", "Fract vol/h", "Rate Constant 1/h", "Half-life h"}},
         {OrgAt<&O::FeedRatePctH>, OrgAt<&O::FoodLipidFraction>, OrgAt<&O::GrowthRateFracH>, OrgAt<&O::RateBioH>,
          OrgAt<&O::BioHalfLifeH>}},
        {"loadOrgGillGut", "grdGillGut", 1, {1500, 1100, 1100, 1100, 1100, 1100, 1250}, 8210, 0,
         {{"Water (L/d)", "Lipid (L/d)", "Water", "Lipid", "Chemical ", "Factor"}},
         {OrgAt<&O::GillWaterLd>, OrgAt<&O::GillLipidLd>, WebAt<&W::GutW>, WebAt<&W::GutOrg>,
          OrgAt<&O::GutEffChemical>, WebAt<&W::DigestFac>}},
        {"loadOrgRespPara", "grdOrgRespPara", 2, {1500, 1500, 1500}, 4450, 0,
         {{"Fraction From", "Fraction From"}, {"Water", "Sediment"}},
         {WebAt<&W::RespWSed>, WebAt<&W::RespSedW>}},
    };
    return views;
}

// --- The abiotic parameters -----------------------------------------------------

struct ParamView {
    const char* view;
    const char* grid;
    // The position among the rows that share one view name. loadEnviroPara has two rows, grdSusPar
    // at 0 and grdSedSol at 1.
    int index;  // among the rows of the routine
    // rows counts the margin row. It has height margin, and every other row has height rowHeight.
    int rows, rowHeight, margin;
    std::vector<int> widths;
    int width, height, left, top;
    bool rightValues;  // column 1 aligned right
    // Each row: the label, then the expected texts of columns 1 on.
    std::function<std::vector<std::vector<std::string>>(const SimulationState&)> cells;
};

// Expected cells of both steady-state concentration views, which share labels and differ only in
// unit and field. For example, mol = true gives "mol/m³ water" beside CSolutionMol. The two
// "Suspended Particles" rows are the water-based and the particle-based concentration.
std::vector<std::vector<std::string>> SteadCells(const SimulationState& s, bool mol)
{
    const AbioticResults& a = s.Abiotic;
    const std::string u = (mol ? "mol/m" : "g/m") + kSup;
    return {{"Bulk Water", Fv(mol ? a.CBulkWaterMol : a.CBulkWaterG), u + " bulk water"},
            {"   Solution", Fv(mol ? a.CSolutionMol : a.CSolutionG), u + " water"},
            {"   Suspended Particles", Fv(mol ? a.CSusPartWaterMol : a.CSusPartWaterG), u + " water"},
            {"   Suspended Particles", Fv(mol ? a.CSusPartMol : a.CSusPartG), u + " particles"},
            {"Bulk Sediment", Fv(mol ? a.CBulkSedMol : a.CBulkSedG), u + " bulk sediment"},
            {"   Sediment Solids", Fv(mol ? a.CSedSolidsMol : a.CSedSolidsG), u + " solids"},
            {"   Sediment Pore Water", Fv(mol ? a.CPoreWaterMol : a.CPoreWaterG), u + " water"}};
}

const std::vector<ParamView>& ParamViews()
{
    // Each left value is the centring of width in its container, written as arithmetic. For
    // example, (8175 - 3500) / 2 gives 2337 for the chemical grid.
    static const std::vector<ParamView> views = {
        {"loadChemPara", "grdChemPara", 0, 4, 450, 100, {2000, 1500}, 3500, 1400, (8175 - 3500) / 2, 1440, false,
         [](const SimulationState& s) -> std::vector<std::vector<std::string>> {
             return {{"Log Kow", Fv(s.Chem.LogKow)},
                     {"Molar Mass", Fv(s.Chem.MolMass) + " g/mol"},
                     {"Henry's Law Constant", Fv(s.Chem.HenLaw) + " Pa m" + kSup + "/mol"}};
         }},
        {"loadEnviroPara", "grdSusPar", 0, 5, 350, 200, {1900, 950, 550}, 3400, 1450, (3855 - 3400) / 2 + 10, 720,
         true,
         [](const SimulationState& s) -> std::vector<std::vector<std::string>> {
             return {{"Solids Concentration", Fv(s.Env.SusMatCon), "g/m" + kSup},
                     {"Volume Fraction", Fv(s.Abiotic.SusVolFraction), "m" + kSup + "/m" + kSup},
                     {"Solids Density", Fv(s.Env.DenPar), "kg/m" + kSup},
                     {"Organic Carbon Content", Fv(s.Env.OrgCarbSus), "g/g"}};
         }},
        {"loadEnviroPara", "grdSedSol", 1, 4, 350, 200, {1900, 950, 550}, 3400, 1100, (3855 - 3400) / 2 + 10, 720,
         true,
         [](const SimulationState& s) -> std::vector<std::vector<std::string>> {
             return {{"Volume Fraction", Fv(s.Env.VolFracSol), "m" + kSup + "/m" + kSup},
                     {"Solids Density", Fv(s.Env.DenSed), "kg/m" + kSup},
                     {"Organic Carbon Content", Fv(s.Env.OrgCarbSed), "g/g"}};
         }},
        {"loadEnviroConc", "grdEnviroConc", 0, 3, 275, 100, {3500, 1400}, 4800, 600, (8175 - 4800) / 2, 480, false,
         [](const SimulationState& s) -> std::vector<std::vector<std::string>> {
             return {{"Water Total Input", Fv(s.Conc.WaterConc) + " ng/L"},
                     {"Sediment Solids Input", Fv(s.Conc.SedConc) + " ng/g"}};
         }},
        {"loadSteadEnvConcM", "grdSteadEnvConc", 0, 8, 275, 200, {1750, 780, 1600}, 4130, 1975, (4215 - 4130) / 2,
         360, false, [](const SimulationState& s) { return SteadCells(s, true); }},
        {"loadSteadEnvConcG", "grdSteadEnvConc", 0, 8, 275, 200, {1750, 780, 1600}, 4045, 1975, (4215 - 4045) / 2,
         360, false, [](const SimulationState& s) { return SteadCells(s, false); }},
        {"loadZValues", "grdZVal2", 0, 7, 275, 100, {2200, 1000}, 3200, 1700, (3495 - 3200) / 2, 360, false,
         [](const SimulationState& s) -> std::vector<std::vector<std::string>> {
             const AbioticResults& a = s.Abiotic;
             return {{"Bulk Water", Fv(a.ZBulkWater)},           {"   Solution", Fv(a.ZSolution)},
                     {"   Suspended Particles", Fv(a.ZSusParticles)}, {"Bulk Sediment", Fv(a.ZBulkSediment)},
                     {"   Sediment Solids", Fv(a.ZSedSolids)},   {"Lipid (Octanol)", Fv(a.ZLipid)}};
         }},
    };
    return views;
}

// Picks the container that BuildView centres a grid in. Grids with no frame of their own,
// grdChemPara and grdEnviroConc, fall through to SSTab1.
TwipsSize ParamContainer(const std::string& grid)
{
    if (grid == "grdSusPar")
        return chemenviropara::Frame3;
    if (grid == "grdSedSol")
        return chemenviropara::Frame4;
    if (grid == "grdSteadEnvConc")
        return chemenviropara::Frame1;
    if (grid == "grdZVal2")
        return chemenviropara::frameZVal;
    return chemenviropara::SSTab1;
}

// "9.88E+05" is kSentinel (-987654) rounded to three digits in exponent form, so a cell holding
// it, with or without the sign, came from a slot at or past N.
void VerifyNoStaleSlot(const ViewLayout& l)
{
    for (const std::string& cell : l.cells)
        QVERIFY2(cell.find("9.88E+05") == std::string::npos && cell.find("Stale") == std::string::npos, cell.c_str());
}

}  // namespace

// Each test builds a view from a state made by FillState and compares the layout and every cell
// against the tables above.
class tst_ParameterViews : public QObject {
    Q_OBJECT
private slots:
    void foodWebViews_data();
    void foodWebViews();
    void feedingMatrix_data();
    void feedingMatrix();
    void unitSwitchWritesOnlyTheUnitRowAndColumns_data();
    void unitSwitchWritesOnlyTheUnitRowAndColumns();
    void abioticViews_data();
    void abioticViews();
    void everyRoutineHasItsRows();
};

void tst_ParameterViews::foodWebViews_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("height");
    // The designed heights of the edge cases, at N = 2 and N = 9.
    const int heights[][2] = {{1250, 3175}, {1250, 3175}, {1150, 3075}, {1150, 3075}, {875, 2800}, {1250, 3175}};
    for (int v = 0; v < int(OrgViews().size()); ++v)
        for (int k = 0; k < 2; ++k) {
            const int n = k == 0 ? 2 : 9;
            QTest::addRow("%s N=%d", OrgViews()[size_t(v)].view, n) << v << n << heights[v][k];
        }
}

// Checks one food web view at one N: the grid name, row and column shape, sizes, centring,
// alignment, headers, every organism cell, and that the margin row is blank.
void tst_ParameterViews::foodWebViews()
{
    QFETCH(int, view);
    QFETCH(int, n);
    QFETCH(int, height);
    const OrgView& e = OrgViews()[size_t(view)];
    SimulationState s;
    FillState(s, n);
    const ViewRow& row = Only(OrgParaViews(), e.view);
    QCOMPARE(std::string(row.grid), std::string(e.grid));
    const ViewLayout l = BuildView(s, row, orgpara::SSTab1);

    const int h = e.headerRows;
    // One row per header, one per organism and one margin row. For example, 2 + 9 + 1 = 12 rows
    // for the volumes at N = 9.
    QCOMPARE(l.rows, h + n + 1);
    QCOMPARE(l.columns, int(e.widths.size()));
    QCOMPARE(l.columnWidths, e.widths);
    for (int r = 0; r + 1 < l.rows; ++r)
        QCOMPARE(l.rowHeights[size_t(r)], 275);
    QCOMPARE(l.rowHeights.back(), 200);
    QCOMPARE(l.width, e.width);
    QCOMPARE(l.height, height);
    // Centred both ways on the whole tab control; one grid 50 right of it.
    QCOMPARE(l.left, (8655 - e.width) / 2 + e.leftOffset);
    // For the volumes at N = 2, this is (5175 - 1250) / 2 = 1962.
    QCOMPARE(l.top, (5175 - height) / 2);
    // Every header and organism row inside the grid, the margin row last
    // and only partly inside.
    QVERIFY(275 * (h + n) <= l.height);
    // For the volumes at N = 2: 275 × 4 = 1100 ≤ 1250 < 1300, so the margin row shows 150 of its
    // 200.
    QVERIFY(275 * (h + n) + 200 > l.height);
    for (int c = 0; c < l.columns; ++c) {
        // Only the first column of the gill and gut grid is top-aligned. Every other column of
        // every view is left and centred.
        const CellAlign want = std::string(e.grid) == "grdGillGut" && c == 0 ? CellAlign::LeftTop : CellAlign::LeftCenter;
        QCOMPARE(l.alignments[size_t(c)], want);
    }

    for (int r = 0; r < h; ++r) {
        QCOMPARE(l.text(r, 0), std::string());
        for (size_t c = 0; c < e.headers[size_t(r)].size(); ++c)
            QCOMPARE(l.text(r, int(c) + 1), e.headers[size_t(r)][c]);
    }
    // Row h + i shows organism i: its name in column 0, then each column's value for slot i.
    for (int i = 0; i < n; ++i) {
        QCOMPARE(l.text(h + i, 0), s.Web.OrgName[size_t(i)]);
        for (size_t c = 0; c < e.columns.size(); ++c)
            QCOMPARE(l.text(h + i, int(c) + 1), Fv(e.columns[c](s, i)));
    }
    for (int c = 0; c < l.columns; ++c)
        QCOMPARE(l.text(h + n, c), std::string());
    VerifyNoStaleSlot(l);
}

void tst_ParameterViews::feedingMatrix_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("N=2") << 2 << 3100 << 1425;
    QTest::newRow("N=9") << 9 << 8350 << 3350;
}

// The diet matrix view has a column per predator, so its width grows with N. At N = 2 it has
// columns 1700, 750 and 750, and is 3100 wide.
void tst_ParameterViews::feedingMatrix()
{
    QFETCH(int, n);
    QFETCH(int, width);
    QFETCH(int, height);
    SimulationState s;
    FillState(s, n);
    const ViewLayout l = BuildView(s, Only(OrgParaViews(), "loadFoodPref"), orgpara::SSTab1);
    QCOMPARE(l.grid, std::string("grdFoodPref"));
    // One header row, n prey rows, a blank row, the "Check Sum" row and the margin row.
    QCOMPARE(l.rows, n + 4);
    QCOMPARE(l.columns, n + 1);
    std::vector<int> widths(size_t(n + 1), 750);
    widths[0] = 1700;
    QCOMPARE(l.columnWidths, widths);
    QCOMPARE(l.width, width);
    QCOMPARE(l.height, height);
    QCOMPARE(l.left, (8655 - width) / 2);
    QCOMPARE(l.top, (5175 - height) / 2);
    std::vector<int> heights(size_t(n + 4), 275);
    heights.back() = 200;
    QCOMPARE(l.rowHeights, heights);
    QCOMPARE(l.alignments, std::vector<CellAlign>(size_t(n + 1), CellAlign::LeftCenter));

    QCOMPARE(l.text(0, 0), std::string());
    for (int j = 0; j < n; ++j) {
        QCOMPARE(l.text(0, j + 1), std::to_string(j + 1));
        QCOMPARE(l.text(n + 1, j + 1), std::string());
        // Row n + 2 holds each predator's diet sum. Row n + 1 is left blank as a spacer.
        QCOMPARE(l.text(n + 2, j + 1), Fv(s.Web.DietSum[size_t(j)]));
    }
    // One row per prey, one column per predator, as the diet is indexed.
    for (int i = 0; i < n; ++i) {
        // Prey labels are numbered from 1, for example "1 Org 1", matching the predator numbers in
        // row 0.
        QCOMPARE(l.text(i + 1, 0), std::to_string(i + 1) + " " + s.Web.OrgName[size_t(i)]);
        for (int j = 0; j < n; ++j)
            QCOMPARE(l.text(i + 1, j + 1), Fv(s.Web.DietMatrix[size_t(Cell(i, j))]));
    }
    QCOMPARE(l.text(n + 1, 0), std::string());
    QCOMPARE(l.text(n + 2, 0), std::string("Check Sum"));
    for (int c = 0; c <= n; ++c)
        QCOMPARE(l.text(n + 3, c), std::string());
    VerifyNoStaleSlot(l);

    // The two labels come in this order, Label2 ("Consumed") and then Label1 ("Consumer").
    QCOMPARE(int(l.labels.size()), 2);
    QCOMPARE(l.labels[0].name, "Label2");
    QCOMPARE(l.labels[0].text, std::string("Consumed"));
    QCOMPARE(l.labels[1].name, "Label1");
    QCOMPARE(l.labels[1].text, std::string("Consumer"));
}

void tst_ParameterViews::unitSwitchWritesOnlyTheUnitRowAndColumns_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QList<int>>("unitColumns");
    QTest::newRow("volumes, cm3") << "loadGenOrgParaCm" << QList<int>{1, 3};
    QTest::newRow("volumes, m3") << "loadGenOrgParaM" << QList<int>{1, 3};
    QTest::newRow("rates, days") << "loadOrgRtParaDays" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("rates, hours") << "loadOrgRtParaHours" << QList<int>{1, 2, 3, 4, 5};
}

// Separates the cells the filling procedure writes from those the layout procedure writes, using
// valueCell on a three-organism layout.
void tst_ParameterViews::unitSwitchWritesOnlyTheUnitRowAndColumns()
{
    QFETCH(QString, view);
    QFETCH(QList<int>, unitColumns);
    SimulationState s;
    FillState(s, 3);
    const ViewLayout l = BuildView(s, Only(OrgParaViews(), qPrintable(view)), orgpara::SSTab1);
    // The filling procedure writes row 1 from column 1 on and the unit's
    // value columns; the layout, the names, row 0 and a unit-free column
    // (the lipid fractions) belong to the layout procedure.
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.columns; ++c) {
            // With three organisms and two header rows, the organism rows are 2, 3 and 4.
            const bool data = r >= 2 && r < 2 + 3;
            // Row 1 counts from column 1 onward. Organism rows count only in the listed unit
            // columns, so for the volumes column 2 stays with the layout.
            const bool want = (r == 1 && c >= 1) || (data && unitColumns.contains(c));
            QVERIFY2(l.valueCell(r, c) == want, qPrintable(QStringLiteral("cell %1, %2").arg(r).arg(c)));
        }
}

void tst_ParameterViews::abioticViews_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("n");
    for (int v = 0; v < int(ParamViews().size()); ++v)
        for (int n : {2, 9})
            QTest::addRow("%s %s N=%d", ParamViews()[size_t(v)].view, ParamViews()[size_t(v)].grid, n) << v << n;
}

// Checks one abiotic grid: its place in its container, its sizes and alignment, and every label
// and value cell. N varies only to show that these views do not depend on it.
void tst_ParameterViews::abioticViews()
{
    QFETCH(int, view);
    QFETCH(int, n);
    const ParamView& e = ParamViews()[size_t(view)];
    SimulationState s;
    FillState(s, n);
    // e.index picks between the two loadEnviroPara rows. Every other view has a single row, at
    // index 0.
    const ViewRow& row = Only(ChemEnviroParaViews(), e.view, e.index);
    QCOMPARE(std::string(row.grid), std::string(e.grid));
    const ViewLayout l = BuildView(s, row, ParamContainer(e.grid));

    QCOMPARE(l.rows, e.rows);
    QCOMPARE(l.columnWidths, e.widths);
    std::vector<int> heights(size_t(e.rows), e.rowHeight);
    heights.back() = e.margin;
    QCOMPARE(l.rowHeights, heights);
    QCOMPARE(l.width, e.width);
    QCOMPARE(l.height, e.height);
    QCOMPARE(l.left, e.left);
    QCOMPARE(l.top, e.top);
    for (int c = 0; c < l.columns; ++c)
        QCOMPARE(l.alignments[size_t(c)], e.rightValues && c == 1 ? CellAlign::RightCenter : CellAlign::LeftCenter);

    const std::vector<std::vector<std::string>> cells = e.cells(s);
    // The expected cells leave out the margin row, which is checked separately below as all blank.
    QCOMPARE(int(cells.size()), e.rows - 1);
    for (size_t r = 0; r < cells.size(); ++r) {
        QCOMPARE(l.columns, int(cells[r].size()));
        for (size_t c = 0; c < cells[r].size(); ++c)
            QCOMPARE(l.text(int(r), int(c)), cells[r][c]);
    }
    for (int c = 0; c < l.columns; ++c)
        QCOMPARE(l.text(e.rows - 1, c), std::string());
}

// Fixes how many table rows each routine name has, which Only and the index column of ParamViews
// rely on.
void tst_ParameterViews::everyRoutineHasItsRows()
{
    const auto count = [](const std::vector<ViewRow>& t, const char* view) { return int(ViewsNamed(t, view).size()); };
    QCOMPARE(count(ChemEnviroParaViews(), "loadEnviroPara"), 2);
    for (const char* v : {"loadChemPara", "loadEnviroConc", "loadSteadEnvConcM", "loadSteadEnvConcG", "loadZValues"})
        QCOMPARE(count(ChemEnviroParaViews(), v), 1);
    for (const char* v : {"loadGenOrgParaCm", "loadGenOrgParaM", "loadOrgRtParaDays", "loadOrgRtParaHours",
                          "loadOrgGillGut", "loadOrgRespPara", "loadFoodPref"})
        QCOMPARE(count(OrgParaViews(), v), 1);
    QCOMPARE(count(OrgParaViews(), "loadNothing"), 0);
    // The parameter windows take no step of the results window.
    for (const auto* t : {&ChemEnviroParaViews(), &OrgParaViews()})
        for (const ViewRow& r : *t)
            QCOMPARE(r.steps, 0u);
}

QTEST_GUILESS_MAIN(tst_ParameterViews)
#include "tst_parameterviews.moc"
