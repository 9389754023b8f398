// Every view of the results window's fugacity and concentration pages, on
// computed two- and nine-organism states whose slots from N on hold
// sentinels: shape, sizes and place in the tab control, headers, headings,
// and every value cell FormatValue of the right element, nothing stale.
#include <QtTest>

#include <string>
#include <vector>

#include "core/FormatValue.h"
#include "core/SimulationState.h"
#include "display/ResultsViews.h"
#include "display/TableView.h"
#include "tests/common/ResultsStates.h"

using namespace trophnet;

namespace {

using Array = OrgArray OrganismResults::*;

// One organism-table view of the fugacity and concentration pages. Each field gives one value that
// organismViews compares against the layout BuildView returns.
struct OrganismView {
    const char* view;
    const char* grid;
    int headerRows;
    // Every column, the name column included, has this width.
    int columnWidth;
    // Column count including the name column.
    int columns;
    int width;
    // Extra height beyond the head and organism rows: height = 275 x (headerRows + n) + e.
    int e;
    // Top of the grid where it does not need to rise.
    int top;
    unsigned steps;
    std::vector<std::vector<std::string>> headers;  // from column 1 on
    // One array per value column, from column 1 on.
    std::vector<Array> arrays;
    std::vector<std::pair<const char*, std::string>> labels;
    // The line the organism rows end above (the option frame's top), 0: none.
    int rowsEndAbove = 0;
};

// The superscript three in UTF-8, used in the unit labels.
const std::string kCube = "\u00B3";

const std::vector<OrganismView>& OrganismViews()
{
    static const std::vector<std::string> orgHeads = {"Organism (Whole)", "Organism (Lipids)", "Organism (Whole)",
                                                      "Organism (Lipids)"};
    static const std::vector<OrganismView> views = {
        {"loadFug", "grdFug", 2, 1700, 5, 8450, 50, 1140, StepHourglass | StepClear,
         {{"Organism", "Food", "BCF", "BAF"}, {"Fugacity Pa", "Fugacity Pa", "", ""}},
         {&OrganismResults::FugOrg, &OrganismResults::FugFood, &OrganismResults::BCF, &OrganismResults::BAF},
         {}},
        {"loadFugRat", "grdFugRat", 1, 1600, 5, 7950, 50, 1500, StepHourglass | StepClear,
         {{"Food / Water", "Organism / Water", "Organism / Sediment", "Organism / Food"}},
         {&OrganismResults::FugRatioFoodWater, &OrganismResults::FugRatioOrgWater,
          &OrganismResults::FugRatioOrgSed, &OrganismResults::FugRatioOrgFood},
         {}},
        // The page-1 grids stand at 1620 and rise just clear of the option
        // frame (top 4080) where their rows would reach under it.
        {"LoadOrgChemConcM", "grdSteadChemConc", 1, 1500, 5, 7480, 150, 1620, StepHourglass | StepClear,
         {orgHeads},
         {&OrganismResults::ConcOrgMol, &OrganismResults::ConcOrgLipMol, &OrganismResults::AmtOrgMol,
          &OrganismResults::AmtOrgLipMol},
         {{"Label1", "Chemical Concentrations and Amounts"},
          {"Label9", "Concentrations mol/m" + kCube},
          {"Label10", "Amounts mol"}},
         4080},
        {"LoadOrgChemConcG", "grdSteadChemConc", 1, 1500, 5, 7480, 150, 1620, StepHourglass | StepClear,
         {orgHeads},
         {&OrganismResults::ConcOrgG, &OrganismResults::ConcOrgLipG, &OrganismResults::AmtOrgG,
          &OrganismResults::AmtOrgLipG},
         {{"Label1", "Chemical Concentrations and Amounts"},
          {"Label9", "Concentrations g/m" + kCube},
          {"Label10", "Amounts g"}},
         4080},
        {"loadFoodChemConcM", "grdFood", 1, 1500, 3, 4400, 50, 1620, StepHourglass,
         {{"Food (Whole)", "Food (Lipids)"}},
         {&OrganismResults::ConcFoodMol, &OrganismResults::ConcFoodLipMol},
         {{"Label1", "Chemical Concentrations in food mol/m" + kCube}},
         4080},
        {"loadFoodChemConcG", "grdFood", 1, 1500, 3, 4400, 50, 1620, StepHourglass,
         {{"Food (Whole)", "Food (Lipids)"}},
         {&OrganismResults::ConcFoodG, &OrganismResults::ConcFoodLipG},
         {{"Label1", "Chemical Concentrations in food g/m" + kCube}},
         4080},
    };
    return views;
}

// Fails where a cell contains the sentinel's text or is exactly the stale organism name.
void NoStaleCell(const ViewLayout& l)
{
    for (const std::string& cell : l.cells) {
        QVERIFY2(cell.find(resultsstates::kSentinelText) == std::string::npos, cell.c_str());
        QVERIFY2(cell != resultsstates::kStaleName, cell.c_str());
    }
}

}  // namespace

class tst_ResultsViews : public QObject {
    Q_OBJECT
private slots:
    void organismViews_data();
    void organismViews();
    void parameterViews_data();
    void parameterViews();
    void everyViewIsInTheTable();
    void exactZeroShowsAsZero();
};

void tst_ResultsViews::organismViews_data()
{
    QTest::addColumn<int>("n");
    // Index into OrganismViews, so each row compares one view.
    QTest::addColumn<int>("index");
    for (int n : {2, 9})
        for (size_t v = 0; v < OrganismViews().size(); ++v)
            QTest::addRow("%s N=%d", OrganismViews()[v].view, n) << n << int(v);
}

void tst_ResultsViews::organismViews()
{
    QFETCH(int, n);
    QFETCH(int, index);
    const OrganismView& want = OrganismViews()[size_t(index)];
    SimulationState s;
    InitGlobals();
    // s takes the Text of the global state that InitGlobals has just prepared, before the computed
    // results are filled in.
    s.Text = TheState().Text;
    QVERIFY(resultsstates::FillComputed(s, n));
    const ViewRow* row = FindResultsView(want.view);
    QVERIFY(row);
    const ViewLayout l = BuildView(s, *row, kTabResultSize);
    const int h = want.headerRows;

    QCOMPARE(l.grid, std::string(want.grid));
    // Head rows, n organism rows and one margin row.
    QCOMPARE(l.rows, h + n + 1);
    QCOMPARE(l.columns, want.columns);
    for (int r = 0; r < l.rows; ++r)
        QCOMPARE(l.rowHeights[size_t(r)], r == l.rows - 1 ? 200 : 275);
    QCOMPARE(l.columnWidths, std::vector<int>(size_t(want.columns), want.columnWidth));
    QCOMPARE(l.alignments, std::vector<CellAlign>(size_t(want.columns), CellAlign::LeftCenter));
    QCOMPARE(l.width, want.width);
    // loadFug at nine organisms, for example: 275 x 11 + 50 = 3075.
    QCOMPARE(l.height, 275 * (h + n) + want.e);
    QCOMPARE(l.left, (9240 - want.width) / 2);
    // A grid rises only as far as it needs to end above the line, the
    // strip of its margin row included: at nine organisms the page-1 grids
    // stand at 4080 - 275 x 10 - e.
    QCOMPARE(l.top, want.rowsEndAbove && n == 9 ? want.rowsEndAbove - 275 * 10 - want.e : want.top);
    // The rise is how far the grid moved up: 1620 - 1180 = 440 for the concentration views at nine
    // organisms, and 0 otherwise.
    QCOMPARE(l.rise, want.top - l.top);
    QCOMPARE(l.steps, want.steps);
    // The last column does not quite fit; every organism row does.
    QVERIFY(l.width < want.columns * want.columnWidth);
    QVERIFY(275 * (h + n) <= l.height);

    // Head rows: column 0 is empty and the heads start at column 1.
    for (int r = 0; r < h; ++r) {
        QCOMPARE(l.text(r, 0), std::string());
        for (int c = 1; c < want.columns; ++c)
            QCOMPARE(l.text(r, c), want.headers[size_t(r)][size_t(c - 1)]);
    }
    for (int i = 0; i < n; ++i) {
        QCOMPARE(l.text(h + i, 0), s.Web.OrgName[size_t(i)]);
        for (int c = 1; c < want.columns; ++c)
            QCOMPARE(l.text(h + i, c), FormatValue((s.Org.*want.arrays[size_t(c - 1)])[size_t(i)]));
    }
    // The margin row holds no text.
    for (int c = 0; c < want.columns; ++c)
        QCOMPARE(l.text(h + n, c), std::string());
    NoStaleCell(l);

    QCOMPARE(l.labels.size(), want.labels.size());
    for (size_t k = 0; k < want.labels.size(); ++k) {
        QCOMPARE(std::string(l.labels[k].name), std::string(want.labels[k].first));
        QCOMPARE(l.labels[k].text, want.labels[k].second);
    }
}

void tst_ResultsViews::parameterViews_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("N=2") << 2;
    QTest::newRow("N=9") << 9;
}

// Two grids whose size does not depend on the organism count; the same checks run at 2 and 9.
void tst_ResultsViews::parameterViews()
{
    QFETCH(int, n);
    SimulationState s;
    QVERIFY(resultsstates::FillComputed(s, n));

    const ViewLayout ratio = BuildView(s, *FindResultsView("loadSedWatFugRat"), kTabResultSize);
    QCOMPARE(ratio.grid, std::string("grdFug2"));
    QCOMPARE(ratio.rows, 2);
    // A value row of 275 over a 100-high margin row.
    QCOMPARE(ratio.rowHeights, (std::vector<int>{275, 100}));
    QCOMPARE(ratio.columnWidths, (std::vector<int>{3500, 1400}));
    QCOMPARE(ratio.width, 4850);
    QCOMPARE(ratio.height, 325);
    QCOMPARE(ratio.left, (9240 - 4850) / 2);
    // Fixed tops: 4560 here and 4500 for the fugacity grid below.
    QCOMPARE(ratio.top, 4560);
    QCOMPARE(ratio.text(0, 0), std::string("Sediment to Water Fugacity Ratio"));
    QCOMPARE(ratio.text(0, 1), FormatValue(s.Abiotic.FugRatioSedWater));
    QCOMPARE(ratio.text(1, 0), std::string());
    QCOMPARE(ratio.text(1, 1), std::string());

    const ViewLayout fug = BuildView(s, *FindResultsView("loadWatSedFug"), kTabResultSize);
    QCOMPARE(fug.grid, std::string("grdFug3"));
    QCOMPARE(fug.rows, 3);
    QCOMPARE(fug.rowHeights, (std::vector<int>{275, 275, 200}));
    QCOMPARE(fug.columnWidths, (std::vector<int>{2500, 1500}));
    QCOMPARE(fug.width, 3900);
    QCOMPARE(fug.height, 600);
    QCOMPARE(fug.left, (9240 - 3900) / 2);
    QCOMPARE(fug.top, 4500);
    QCOMPARE(fug.text(0, 0), std::string("Fugacity of Water Pa"));
    QCOMPARE(fug.text(1, 0), std::string("Fugacity of Sediment Pa"));
    QCOMPARE(fug.text(0, 1), FormatValue(s.Abiotic.FugWater));
    QCOMPARE(fug.text(1, 1), FormatValue(s.Abiotic.FugSed));
    QCOMPARE(fug.text(2, 1), std::string());
    // Checks that apply to both grids: left-centred cells and no sentinel or stale name.
    for (const ViewLayout* l : {&ratio, &fug}) {
        QCOMPARE(l->alignments, std::vector<CellAlign>(2, CellAlign::LeftCenter));
        NoStaleCell(*l);
    }
}

void tst_ResultsViews::everyViewIsInTheTable()
{
    std::vector<std::string> names;
    for (const ViewRow& r : FugacityConcentrationViews())
        names.push_back(r.view);
    // The names must come in exactly this order, not only as the same set.
    QCOMPARE(names, (std::vector<std::string>{"loadFug", "loadFugRat", "LoadOrgChemConcM", "LoadOrgChemConcG",
                                              "loadFoodChemConcM", "loadFoodChemConcG", "loadSedWatFugRat",
                                              "loadWatSedFug"}));
    // An unknown view name gives null.
    QVERIFY(!FindResultsView("loadNothing"));
}

void tst_ResultsViews::exactZeroShowsAsZero()
{
    // The base organism of the worked example eats nothing: its food
    // fugacity is stored as exactly 0.
    SimulationState s;
    QVERIFY(resultsstates::FillComputed(s, 2));
    QCOMPARE(s.Org.FugFood[0], 0.0f);
    const ViewLayout l = BuildView(s, *FindResultsView("loadFug"), kTabResultSize);
    // With two head rows, row 2 is the first organism, and column 2 is its food fugacity.
    QCOMPARE(l.text(2, 2), std::string("0"));
}

QTEST_GUILESS_MAIN(tst_ResultsViews)
#include "tst_resultsviews.moc"
