// The views of the results window's Z value, rate constant, D value, flux
// and balance matrix pages, laid out without a window at two and at nine
// organisms: shape, places, header texts and every cell against the
// formatter and the array it must show. Slots from N on hold values no
// view may show. Also: no row of any view reaches under its page's option
// frame or out of the tab control, at any organism count.
#include <QtTest>

#include <cmath>
#include <functional>

#include "core/FormatValue.h"
#include "core/SimulationState.h"
#include "display/ResultsPageViews.h"
#include "display/ResultsViews.h"
#include "display/TableView.h"
#include "tests/common/ResultFields.h"
#include "tests/common/ResultsStates.h"

using namespace trophnet;

namespace {

// Stored in every organism slot from n on and in every matrix cell outside the n by n block;
// view() fails on any cell whose text contains "987654", so a view that reads past the organism
// count shows up there.
constexpr float kSentinel = -987654.f;
// Name given to organisms n to 8; no cell of any view may contain it.
constexpr const char* kStaleName = "Stale organism";

// The size must be a whole multiple of one organism array, or the build stops.
static_assert(sizeof(OrganismResults) % sizeof(OrgArray) == 0, "OrganismResults holds only organism arrays");
static_assert(sizeof(SpeciesMatrices) % sizeof(OrgMatrix) == 0, "SpeciesMatrices holds only matrices");

// A value of every range the formatter knows, different for every array
// and organism, and negative now and then as the balance matrix is.
float Distinct(int array, int slot)
{
    // Ranges from 1 up to under 2, and changes with the array and the slot; for array 3, slot 2 it
    // is 1 + 0.411 + 0.022 = 1.433.
    const float mantissa = 1.0f + 0.137f * float(array % 7) + 0.011f * float(slot);
    // The exponent runs from -5 to 5 with array plus slot. For array 3, slot 2 the exponent is 5 %
    // 11 - 5 = 0, which keeps 1.433.
    const float value = mantissa * std::pow(10.0f, float((array + slot) % 11 - 5));
    // Negative where array plus slot is a multiple of 5, so array 3, slot 2 gives -1.433.
    return (array + slot) % 5 == 0 ? -value : value;
}

// Every organism array and matrix of the results filled; the slots of
// organisms n to 8 hold the sentinel.
void FillState(SimulationState& s, int n)
{
    // Starts from a default state, so nothing from an earlier test row stays behind.
    s = SimulationState{};
    s.Web.OrgCount = static_cast<uint8_t>(n);
    // Writes each array listed in resultfields::kOrganism through its member pointer, slot by
    // slot.
    for (size_t a = 0; a < resultfields::kOrganism.size(); ++a)
        for (int i = 0; i < kMaxOrgs; ++i)
            (s.Org.*resultfields::kOrganism[a].member)[size_t(i)] = i < n ? Distinct(int(a), i) : kSentinel;
    // The value of a matrix cell depends on the matrix, the predator column q and the prey row p.
    // Only cells with both indices below n are real; all others hold the sentinel.
    for (size_t m = 0; m < resultfields::kSpecies.size(); ++m)
        for (int p = 0; p < kMaxOrgs; ++p)
            for (int q = 0; q < kMaxOrgs; ++q)
                (s.Species.*resultfields::kSpecies[m].member)[size_t(Cell(p, q))] =
                    p < n && q < n ? Distinct(100 + int(m) * 9 + q, p) : kSentinel;
    // The loop also fills the growth rate, because loadRateRemD reads its growth dilution column
    // from Web.GrowRt and not from an organism array. Organism 3, for example, gets 0.006.
    for (int i = 0; i < kMaxOrgs; ++i) {
        s.Web.OrgName[size_t(i)] = i < n ? "Organism " + std::to_string(i + 1) : kStaleName;
        s.Web.GrowRt[size_t(i)] = i < n ? 0.002f * float(i + 1) : kSentinel;
    }
}

using Element = std::function<float(const SimulationState&, int)>;
using MatrixElement = std::function<float(const SimulationState&, int, int)>;

// Binds one member array of the organism results into a callable that reads slot i. This lets a
// column come from Org or, like growRt, from Web.
Element Org(const OrgArray OrganismResults::*a)
{
    return [a](const SimulationState& s, int i) { return (s.Org.*a)[size_t(i)]; };
}
// Same as Org for a matrix: reads the element at Cell(p, q) of the chosen species matrix.
MatrixElement Species(const OrgMatrix SpeciesMatrices::*m)
{
    return [m](const SimulationState& s, int p, int q) { return (s.Species.*m)[size_t(Cell(p, q))]; };
}

// What a view must look like, for two and for nine organisms.
struct Shape {
    // The expected grid of one view at one organism count, in the layout's units.
    int rows, columns, width, height, top;
};
// One row per view of the rates, fluxes and balance pages. A view is a matrix view when matrix is
// set, and an organism table otherwise.
struct Expected {
    const char* view;
    const char* grid;
    // Results page the grid belongs to, as ResultsPageOf must report it.
    int page;
    // Head rows above the organism rows in an organism table.
    int headerRows;
    Shape two, nine;
    // Height of the last row, the margin row.
    int margin;
    std::vector<int> widths;  // organism tables; a matrix: column 0, then 750 each
    std::vector<std::vector<std::string>> heads;  // from column 1 on
    std::vector<Element> columns;                 // organism tables
    MatrixElement matrix;                         // matrices
    // Text put in front of each predator number in row 0 of a matrix. Where it is empty, the head
    // is the bare number.
    std::string predatorHead;
    Element total;                                // the matrix's "Total Fluxes" row
    // Labels the layout must carry, in order, as name and text.
    std::vector<std::pair<std::string, std::string>> labels;
    bool rebuilt;  // hourglass and clearing
};

// The table is built on the first call only. The local vectors only feed that first
// initialisation.
const std::vector<Expected>& Views()
{
    using R = OrganismResults;
    using S = SpeciesMatrices;
    const std::vector<std::string> rateUp0 = {"Respiration", "Food Uptake", "Effective Food", "Overall"};
    const std::vector<std::string> rateUp1 = {"", "(Gross)", "Uptake (Net)", "Half-time"};
    const std::vector<std::string> rateRem0 = {"Respiration", "Egestion", "Biotransformation", "Growth", "Total"};
    const std::vector<std::string> rateRem1 = {"", "", "", "Dilution", "Loss"};
    const std::vector<std::string> fluxUp0 = {"Respiration", "Food Uptake", "Effective Food", "Total Uptake"};
    const std::vector<std::string> fluxUp1 = {"", "(Gross)", "Uptake (Net)", "(Net)"};
    const std::vector<std::string> removal = {"Respiration", "Egestion", "Biotransformation", "Growth Dilution",
                                              "Total Removal"};
    // Six columns of 1500 for the uptake rate tables. For removal the first column is 1500 and the
    // five value columns are 1200 each.
    const std::vector<int> five1500(5, 1500), removalWidths = {1500, 1200, 1200, 1200, 1200, 1200};
    // The growth dilution column of loadRateRemD, taken from the web's growth rate.
    const Element growRt = [](const SimulationState& s, int i) { return s.Web.GrowRt[size_t(i)]; };
    const std::vector<std::pair<std::string, std::string>> fluxLabels = {{"Label5_0", "Predator"},
                                                                         {"Label4", "Prey"}};
    static const std::vector<Expected> views = {
        {"LoadZVal", "grdZVal1", 2, 2, {5, 3, 4700, 1150, 1320}, {12, 3, 4700, 3075, 1320}, 200,
         {2000, 1400, 1400}, {{"Organism", "Food"}, {"mol/m\u00B3Pa", "mol/m\u00B3Pa"}},
         {Org(&R::ZOrg), Org(&R::ZFood)}, {}, "", {}, {}, true},
        {"loadRateUpH", "grdRate", 3, 2, {5, 5, 7450, 1150, 1140}, {12, 5, 7450, 3075, 1125}, 200, five1500,
         {rateUp0, rateUp1},
         {Org(&R::RateRespUpH), Org(&R::RateFoodGrossH), Org(&R::RateFoodNetH), Org(&R::HalfTimeH)}, {}, "", {},
         {}, true},
        {"loadRateUpD", "grdRate", 3, 2, {5, 5, 7450, 1150, 1140}, {12, 5, 7450, 3075, 1125}, 200, five1500,
         {rateUp0, rateUp1},
         {Org(&R::RateRespUpD), Org(&R::RateFoodGrossD), Org(&R::RateFoodNetD), Org(&R::HalfTimeD)}, {}, "", {},
         {}, true},
        {"loadRateRemH", "grdRate", 3, 2, {5, 6, 7450, 1150, 1140}, {12, 6, 7450, 3075, 1125}, 200, removalWidths,
         {rateRem0, rateRem1},
         {Org(&R::RateRespH), Org(&R::RateEgestH), Org(&R::RateBioH), Org(&R::RateGrowthH),
          Org(&R::RateRemovalTotH)},
         {}, "", {}, {}, true},
        {"loadRateRemD", "grdRate", 3, 2, {5, 6, 7450, 1150, 1140}, {12, 6, 7450, 3075, 1125}, 200, removalWidths,
         {rateRem0, rateRem1},
         {Org(&R::RateRespD), Org(&R::RateEgestD), Org(&R::RateBioD), growRt, Org(&R::RateRemovalTotD)}, {}, "",
         {}, {}, true},
        {"loadDValUp", "grdDVal", 4, 1, {4, 4, 6950, 875, 1620}, {11, 4, 6950, 2800, 1620}, 200,
         std::vector<int>(4, 1750), {{"Respiration", "Total (Gross)", "Effective (Net)"}},
         {Org(&R::DResp), Org(&R::DFoodGross), Org(&R::DFoodNet)}, {}, "", {},
         {{"lblDVal", "D Values for Uptake Processes"}, {"Label8", "Food Consumption"}}, true},
        {"loadDValRem", "grdDVal", 4, 1, {4, 6, 7450, 975, 1620}, {11, 6, 7450, 2900, 1540}, 200, removalWidths,
         {removal},
         {Org(&R::DResp), Org(&R::DEgest), Org(&R::DBio), Org(&R::DGrowth), Org(&R::DRemovalTot)}, {}, "", {},
         {{"lblDVal", "D Values for Removal Processes"}}, true},
        {"loadSpecDVal", "grdSpecDVal", 4, 1, {4, 3, 3150, 875, 1440}, {11, 10, 8400, 2800, 1440}, 200, {1700},
         {}, {}, Species(&S::DSpec), "", {}, {{"Label3", "Predator"}, {"Label2", "Prey"}}, true},
        // At nine organisms the uptake grid would end 75 twips under the
        // flux frame and the species matrix 410: both rise that far (the
        // rate grids 15 under theirs, the removal D values 80).
        {"loadTotFluxUpM", "grdFlux", 5, 2, {5, 5, 8475, 1150, 1200}, {12, 5, 8475, 3075, 1125}, 200,
         std::vector<int>(5, 1700), {fluxUp0, fluxUp1},
         {Org(&R::FluxRespUpMol), Org(&R::FluxFoodGrossMol), Org(&R::FluxFoodNetMol), Org(&R::FluxUptakeTotMol)},
         {}, "", {}, {}, true},
        {"loadTotFluxUpG", "grdFlux", 5, 2, {5, 5, 8475, 1150, 1200}, {12, 5, 8475, 3075, 1125}, 200,
         std::vector<int>(5, 1700), {fluxUp0, fluxUp1},
         {Org(&R::FluxRespUpUg), Org(&R::FluxFoodGrossUg), Org(&R::FluxFoodNetUg), Org(&R::FluxUptakeTotUg)}, {},
         "", {}, {}, true},
        {"loadTotFluxRemM", "grdFlux", 5, 1, {4, 6, 7450, 875, 1200}, {11, 6, 7450, 2800, 1200}, 200,
         removalWidths, {removal},
         {Org(&R::FluxRespMol), Org(&R::FluxEgestMol), Org(&R::FluxBioMol), Org(&R::FluxGrowthMol),
          Org(&R::FluxRemovalTotMol)},
         {}, "", {}, {}, true},
        {"loadTotFluxRemG", "grdFlux", 5, 1, {4, 6, 7450, 975, 1200}, {11, 6, 7450, 2900, 1200}, 200,
         removalWidths, {removal},
         {Org(&R::FluxRespUg), Org(&R::FluxEgestUg), Org(&R::FluxBioUg), Org(&R::FluxGrowthUg),
          Org(&R::FluxRemovalTotUg)},
         {}, "", {}, {}, true},
        {"loadSpecFluxM", "grdSpecFlux", 5, 1, {6, 3, 3150, 1425, 1260}, {13, 10, 8400, 3350, 850}, 200, {1700},
         {}, {}, Species(&S::FluxSpecMol), "", Org(&R::FluxSpecTotMol), fluxLabels, true},
        {"loadSpecFluxG", "grdSpecFlux", 5, 1, {6, 3, 3150, 1425, 1260}, {13, 10, 8400, 3350, 850}, 200, {1700},
         {}, {}, Species(&S::FluxSpecUg), "", Org(&R::FluxSpecTotUg), fluxLabels, true},
        {"loadWebMatrix", "grdWebMatrix", 6, 1, {4, 3, 3100, 875, 1320}, {11, 10, 8350, 2800, 1320}, 200, {1700},
         {}, {}, Species(&S::WebMatrix), "Org. ", {}, {}, false},
        // 50 twips of the margin row show, so the grid's border leaves the
        // last organism whole (the bare rows would be 550 and 2475 high).
        {"loadExposVec", "grdExposVec", 6, 0, {3, 2, 2900, 600, 1320}, {10, 2, 2900, 2525, 1320}, 200,
         {1500, 1500}, {}, {Org(&R::ExposureVector)}, {}, "", {}, {}, false},
        // Wide enough for its three columns and the grid's border.
        {"loadMassCheck", "grdMassCheck", 6, 1, {4, 3, 6060, 875, 1320}, {11, 3, 6060, 2800, 1320}, 200,
         {1500, 1500, 3000}, {{"Exposure", "Fugacity x Matrix"}},
         {Org(&R::ExposureVector), Org(&R::FugXMatrix)}, {}, "", {},
         {{"Label12", "To ensure that this simulation achieves mass balance,\r\n"
                      "check that the two columns above are equal,\n\r"
                      "i.e.  Exposure Vector = (Trophnet Matrix) x (Fugacity Vector)"}},
         false},
    };
    return views;
}

// Linear search by view name; returns nullptr for a name not in the table.
const Expected* Find(const std::string& view)
{
    for (const Expected& e : Views())
        if (view == e.view)
            return &e;
    return nullptr;
}

}  // namespace

class tst_ResultsPageViews : public QObject {
    Q_OBJECT
private slots:
    void everyViewIsListed();
    void view_data();
    void view();
    void massCheckColumnsAgreeOnAComputedWeb_data();
    void massCheckColumnsAgreeOnAComputedWeb();
    void noRowUnderAFrameOrOutsideTheTab_data();
    void noRowUnderAFrameOrOutsideTheTab();
};

void tst_ResultsPageViews::everyViewIsListed()
{
    // The production table and this one must have the same length, and each production view must
    // be found here with the same page and grid.
    QCOMPARE(RatesFluxesBalanceViews().size(), Views().size());
    for (const ViewRow& v : RatesFluxesBalanceViews()) {
        const Expected* e = Find(v.view);
        QVERIFY2(e, v.view);
        QCOMPARE(ResultsPageOf(v.grid), e->page);
        QCOMPARE(std::string(v.grid), std::string(e->grid));
        // Compares addresses: FindResultsView must hand back the row inside
        // RatesFluxesBalanceViews itself.
        QCOMPARE(FindResultsView(v.view), &v);
    }
}

// Two rows per view, for 2 and 9 organisms, tagged like "LoadZVal N=9".
void tst_ResultsPageViews::view_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("n");
    for (const Expected& e : Views())
        for (int n : {2, 9})
            QTest::newRow(qPrintable(QStringLiteral("%1 N=%2").arg(QLatin1String(e.view)).arg(n)))
                << QString::fromLatin1(e.view) << n;
}

void tst_ResultsPageViews::view()
{
    QFETCH(QString, view);
    QFETCH(int, n);
    // Dereferenced without a check, because every data row is made from Views.
    const Expected& e = *Find(view.toStdString());
    SimulationState s;
    FillState(s, n);
    const ViewRow* row = FindResultsView(e.view);
    QVERIFY(row);
    const ViewLayout l = BuildView(s, *row, kTabResultSize);
    // The expected shape is chosen by organism count. view_data only passes 2 or 9, so every other
    // count gets the nine-organism shape.
    const Shape& shape = n == 2 ? e.two : e.nine;
    const int h = e.headerRows;
    const bool matrix = bool(e.matrix);

    // Shape and place.
    QCOMPARE(l.grid, std::string(e.grid));
    QCOMPARE(l.rows, shape.rows);
    QCOMPARE(l.columns, shape.columns);
    QCOMPARE(l.width, shape.width);
    QCOMPARE(l.height, shape.height);
    QCOMPARE(l.top, shape.top);
    // The grid is centred in a width of 9240. A 4700-wide Z value grid, for example, stands at
    // left 2270.
    QCOMPARE(l.left, (9240 - shape.width) / 2);
    // Every row but the last is 275 high.
    for (int r = 0; r + 1 < l.rows; ++r)
        QCOMPARE(l.rowHeights[size_t(r)], 275);
    QCOMPARE(l.rowHeights.back(), e.margin);
    std::vector<int> widths = e.widths;
    // A matrix adds one 750-wide column per organism after its first column. At nine organisms
    // that gives {1700} followed by nine times 750.
    if (matrix)
        widths.insert(widths.end(), size_t(n), 750);
    QCOMPARE(l.columnWidths, widths);
    QCOMPARE(l.alignments, std::vector<CellAlign>(size_t(l.columns), CellAlign::LeftCenter));
    // Both flags are set together for views that are rebuilt, and both are clear for the others.
    QCOMPARE(bool(l.steps & StepHourglass), e.rebuilt);
    QCOMPARE(bool(l.steps & StepClear), e.rebuilt);

    // Every cell: what it must hold, and nothing else anywhere.
    std::vector<std::string> want(size_t(l.rows * l.columns));
    // Maps (r, c) row by row onto want, so each cell not set below stays empty.
    const auto at = [&](int r, int c) -> std::string& { return want[size_t(r * l.columns + c)]; };
    if (matrix) {
        for (int q = 0; q < n; ++q)
            at(0, q + 1) = e.predatorHead + std::to_string(q + 1);
        for (int p = 0; p < n; ++p) {
            // Prey rows are labelled with their number and name, such as "1 Organism 1".
            at(p + 1, 0) = std::to_string(p + 1) + " " + s.Web.OrgName[size_t(p)];
            for (int q = 0; q < n; ++q)
                at(p + 1, q + 1) = FormatValue(e.matrix(s, p, q));  // row prey, column predator
        }
        // The totals row is n + 2, which leaves row n + 1 empty. At two organisms: head row 0,
        // prey rows 1 and 2, empty row 3, totals row 4, and margin row 5, six rows in all.
        if (e.total) {
            at(n + 2, 0) = "Total Fluxes";
            for (int q = 0; q < n; ++q)
                at(n + 2, q + 1) = FormatValue(e.total(s, q));
        }
    } else {
        // Head texts start in column 1; column 0 of each head row stays empty.
        for (int r = 0; r < h; ++r)
            for (size_t c = 0; c < e.heads[size_t(r)].size(); ++c)
                at(r, int(c) + 1) = e.heads[size_t(r)][c];
        for (int i = 0; i < n; ++i) {
            at(h + i, 0) = s.Web.OrgName[size_t(i)];
            for (size_t c = 0; c < e.columns.size(); ++c)
                at(h + i, int(c) + 1) = FormatValue(e.columns[c](s, i));
        }
    }
    // Every cell is compared, so a text where none is expected fails as well.
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.columns; ++c)
            QVERIFY2(l.text(r, c) == at(r, c),
                     qPrintable(QStringLiteral("cell (%1, %2): \"%3\", expected \"%4\"")
                                    .arg(r)
                                    .arg(c)
                                    .arg(QString::fromStdString(l.text(r, c)), QString::fromStdString(at(r, c)))));
    for (const std::string& cell : l.cells) {
        QVERIFY2(cell.find("987654") == std::string::npos, cell.c_str());
        QVERIFY2(cell.find(kStaleName) == std::string::npos, cell.c_str());
    }

    // Count, names and texts of the labels, in order.
    QCOMPARE(int(l.labels.size()), int(e.labels.size()));
    for (size_t i = 0; i < e.labels.size(); ++i) {
        QCOMPARE(std::string(l.labels[i].name), e.labels[i].first);
        QCOMPARE(l.labels[i].text, e.labels[i].second);
    }
}

void tst_ResultsPageViews::massCheckColumnsAgreeOnAComputedWeb_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("worked example") << 2;
    QTest::newRow("nine organisms") << 9;
}

// The same comparison on a state filled by resultsstates::FillComputed rather than by synthetic
// values.
void tst_ResultsPageViews::massCheckColumnsAgreeOnAComputedWeb()
{
    QFETCH(int, n);
    SimulationState s;
    QVERIFY(resultsstates::FillComputed(s, n));
    const ViewLayout l = BuildView(s, *FindResultsView("loadMassCheck"), kTabResultSize);
    // Rows: one head row, n organisms, one margin row.
    QCOMPARE(l.rows, n + 2);
    for (int i = 0; i < n; ++i) {
        QCOMPARE(l.text(i + 1, 0), s.Web.OrgName[size_t(i)]);
        QVERIFY(!l.text(i + 1, 1).empty());
        // On a balanced web the exposure and the fugacity-times-matrix column must format to the
        // same text.
        QCOMPARE(l.text(i + 1, 2), l.text(i + 1, 1));
    }
}

void tst_ResultsPageViews::noRowUnderAFrameOrOutsideTheTab_data()
{
    QTest::addColumn<int>("n");
    // Every organism count from 2 to 9, not only the two shapes view() checks.
    for (int n = 2; n <= 9; ++n)
        QTest::newRow(qPrintable(QStringLiteral("N=%1").arg(n))) << n;
}

void tst_ResultsPageViews::noRowUnderAFrameOrOutsideTheTab()
{
    QFETCH(int, n);
    SimulationState s;
    FillState(s, n);
    constexpr int kTabRow = 330;  // the row of tabs over the pages
    for (const ViewRow& row : RatesFluxesBalanceViews()) {
        const ViewLayout l = BuildView(s, row, kTabResultSize);
        const int page = ResultsPageOf(row.grid);
        // The whole grid width must lie inside the tab control.
        QVERIFY2(l.left >= 0 && l.left + l.width <= kTabResultSize.width, row.view);
        QVERIFY2(l.top >= kTabRow, row.view);
        QVERIFY2(l.top + l.height <= kTabResultSize.height, row.view);
        // Running top of each row, found by adding row heights from the grid's top.
        int rowTop = l.top;
        // Every row but the margin row: the organisms, headers, totals.
        for (int r = 0; r + 1 < l.rows; ++r) {
            const int rowBottom = rowTop + l.rowHeights[size_t(r)];
            // Only the frames of the view's own page are checked.
            for (const PageFrame& f : ResultsPageFrames()) {
                if (f.page != page)
                    continue;
                // Open-interval overlap: edges that only touch do not count. A frame whose right
                // edge is 4000 does not meet a grid starting at 4000.
                const bool across = l.left < f.left + f.width && f.left < l.left + l.width;
                // The same rule downward. A row ending exactly at a frame's top passes.
                const bool down = rowTop < f.top + f.height && f.top < rowBottom;
                QVERIFY2(!(across && down),
                         qPrintable(QStringLiteral("%1 row %2 under %3")
                                        .arg(QLatin1String(row.view))
                                        .arg(r)
                                        .arg(QLatin1String(f.name))));
            }
            rowTop = rowBottom;
        }
    }
}

QTEST_GUILESS_MAIN(tst_ResultsPageViews)
#include "tst_resultspageviews.moc"
