// The table-view builder on its own: the three shapes of table, their
// rows, heights, widths and places, every cell, and the values that are
// no number. The views of the windows are tested over their own tables.
#include <QtTest>

#include <cmath>
#include <limits>

#include "core/FormatValue.h"
#include "core/SimulationState.h"
#include "display/TableView.h"

using namespace trophnet;

namespace {

// Slots from N on hold a value no view may show.
constexpr float kSentinel = -987654.f;

// Fills the state for n organisms and puts kSentinel, or the name "Stale", into every slot at or
// beyond n, so a view that reads past the count shows something the tests can catch; slot i below
// n gets values that grow with i, e.g. BCF 12.5 and 25 for the first two organisms.
void FillState(SimulationState& s, int n)
{
    // Reset first, so nothing from an earlier fill or from the defaults survives in the fields the
    // loop leaves alone.
    s = SimulationState{};
    s.Web.OrgCount = static_cast<uint8_t>(n);
    for (int i = 0; i < kMaxOrgs; ++i) {
        const size_t u = static_cast<size_t>(i);
        s.Web.OrgName[u] = i < n ? "Org " + std::to_string(i + 1) : "Stale";
        s.Org.FugOrg[u] = i < n ? 1.5e-8f * float(i + 1) : kSentinel;
        s.Org.BCF[u] = i < n ? 12.5f * float(i + 1) : kSentinel;
        s.Org.FluxSpecTotMol[u] = i < n ? 0.25f * float(i) : kSentinel;
        // The matrix is filled for every pair, and a pair is real only when both indices are below
        // n; its value i + 10 j makes each cell distinct, e.g. Cell(1, 2) holds 21.
        for (int j = 0; j < kMaxOrgs; ++j)
            s.Species.FluxSpecMol[static_cast<size_t>(Cell(i, j))] =
                i < n && j < n ? float(i + 10 * j) : kSentinel;
    }
    s.Abiotic.FugWater = 2.0e-8f;
    s.Chem.MolMass = 360.9f;
}

// Two header rows over three columns of 1700 twips: the name column, fugacity, and BCF with its
// unit appended to each value; column 0 of the data rows takes the organism names, as
// organismTableCells checks.
ViewRow TwoHeaderTable()
{
    return OrganismTable("loadTest", "grdTest", 2)
        .at(1140)
        .colWidths(3, 1700)
        .width(5050)
        .heightE(50)
        .head({"Organism", "BCF"})
        .head({"Fugacity Pa", ""})
        .values({{Column<&OrganismResults::FugOrg>}, {Column<&OrganismResults::BCF>, " L/kg"}});
}

// A flux matrix with a label column of 1700 twips, one 750-twip column per organism and a totals
// row at the end; for two organisms the width checked below is 1700 + 2 x 750 - 50 = 3150.
ViewRow FluxMatrix()
{
    return OrganismMatrix("loadTestMatrix", "grdTestMatrix", Matrix<&SpeciesMatrices::FluxSpecMol>, "Org. ",
                          1700, 750)
        .at(1260)
        .widthOfColumnsLess(50)
        .totals("Total Fluxes", Column<&OrganismResults::FluxSpecTotMol>);
}

// Two parameter rows of 350 twips and a margin row of 200. Only two alignments are given, and the
// test finds the third column LeftCenter. The nullptr entry of the second row puts only its unit
// text in column 2, and "m{3}" is shown as m³.
ViewRow Parameters()
{
    return ParameterTable("loadTestPara", "grdTestPara")
        .rowsOf(350, 200)
        .colWidths({1900, 950, 550})
        .aligned({CellAlign::LeftCenter, CellAlign::RightCenter})
        .widthOfColumnsLess(0)
        .centredVertically()
        .offsetLeft(10)
        .rows({{"Molar Mass", {{Scalar<&ChemicalInput::MolMass>, " g/mol"}}},
               {"   Water", {{Scalar<&AbioticResults::FugWater>}, {nullptr, "m{3}/m{3}"}}}})
        .label("Label1", "Units m{3}", true);
}

}  // namespace

// Each private slot is one Qt Test function; a slot ending in _data runs first and supplies the
// rows that its namesake reads with QFETCH.
class tst_TableView : public QObject {
    Q_OBJECT
private slots:
    void organismTableGeometry_data();
    void organismTableGeometry();
    void organismTableCells();
    void matrixWithTotalRow_data();
    void matrixWithTotalRow();
    void parameterTable();
    void valueThatIsNoNumberLeavesTheCellEmpty_data();
    void valueThatIsNoNumberLeavesTheCellEmpty();
    void rowsEndAboveALine_data();
    void rowsEndAboveALine();
    void columnsWidenToTheirText_data();
    void columnsWidenToTheirText();
    void countOutsideTheWebRulesReadsNoFurtherThanNine_data();
    void countOutsideTheWebRulesReadsNoFurtherThanNine();
};

// Rows are two header rows, n organism rows and one margin row. Every row is 275 high in the grid
// except the margin, which adds 50: two organisms give 275 x 4 + 50 = 1150, nine give 275 x 11 +
// 50 = 3075.
void tst_TableView::organismTableGeometry_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("height");
    QTest::newRow("two organisms") << 2 << 5 << 1150;
    QTest::newRow("nine organisms") << 9 << 12 << 3075;
}

void tst_TableView::organismTableGeometry()
{
    QFETCH(int, n);
    QFETCH(int, rows);
    QFETCH(int, height);
    SimulationState s;
    FillState(s, n);
    const ViewLayout l = BuildView(s, TwoHeaderTable(), {9240, 5415});
    QCOMPARE(l.rows, rows);
    QCOMPARE(l.columns, 3);
    QCOMPARE(l.height, height);
    QCOMPARE(l.width, 5050);
    // The grid is centred across the 9240-twip tab, (9240 - 5050) / 2 = 2095, while its top stays
    // at the 1140 given to at().
    QCOMPARE(l.left, (9240 - 5050) / 2);
    QCOMPARE(l.top, 1140);
    QCOMPARE(int(l.rowHeights.size()), rows);
    for (int r = 0; r + 1 < rows; ++r)
        QCOMPARE(l.rowHeights[size_t(r)], 275);
    // The margin row is 200 high in rowHeights, though it adds only 50 to the grid's height.
    QCOMPARE(l.rowHeights.back(), 200);
    // Every organism row lies wholly inside the grid; the margin row only partly.
    QVERIFY(275 * (rows - 1) <= l.height);
    QVERIFY(275 * (rows - 1) + 200 > l.height);
    QCOMPARE(l.columnWidths, std::vector<int>(3, 1700));
    QCOMPARE(l.alignments, std::vector<CellAlign>(3, CellAlign::LeftCenter));
}

void tst_TableView::organismTableCells()
{
    SimulationState s;
    FillState(s, 2);
    const ViewLayout l = BuildView(s, TwoHeaderTable(), {9240, 5415});
    // The two cells to the left of the headers stay blank, as does the second header of the BCF
    // column.
    QCOMPARE(l.text(0, 0), std::string());
    QCOMPARE(l.text(1, 0), std::string());
    QCOMPARE(l.text(0, 1), std::string("Organism"));
    QCOMPARE(l.text(0, 2), std::string("BCF"));
    QCOMPARE(l.text(1, 1), std::string("Fugacity Pa"));
    QCOMPARE(l.text(1, 2), std::string());
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(l.text(2 + i, 0), s.Web.OrgName[size_t(i)]);
        QCOMPARE(l.text(2 + i, 1), FormatValue(s.Org.FugOrg[size_t(i)]));
        QCOMPARE(l.text(2 + i, 2), FormatValue(s.Org.BCF[size_t(i)]) + " L/kg");
        // Only the number columns are value cells; the name column holds text.
        QVERIFY(l.valueCell(2 + i, 1));
        QVERIFY(!l.valueCell(2 + i, 0));
    }
    // Row 4 is the margin row, empty in all three columns.
    for (int c = 0; c < 3; ++c)
        QCOMPARE(l.text(4, c), std::string());
}

void tst_TableView::matrixWithTotalRow_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("two organisms") << 2;
    QTest::newRow("nine organisms") << 9;
}

void tst_TableView::matrixWithTotalRow()
{
    QFETCH(int, n);
    SimulationState s;
    FillState(s, n);
    const ViewLayout l = BuildView(s, FluxMatrix(), {9240, 5415});
    // Rows are a heading row, n organism rows, an empty row, the totals row and the margin row;
    // columns are the label column and one per organism. For nine organisms the width is 1700 + 9
    // x 750 - 50 = 8400 and the height is 275 x 12 + 50 = 3350.
    QCOMPARE(l.rows, n + 4);
    QCOMPARE(l.columns, n + 1);
    QCOMPARE(l.width, 750 * n + 1650);
    QCOMPARE(l.height, 275 * (n + 3) + 50);
    QCOMPARE(l.columnWidths.front(), 1700);
    QCOMPARE(l.columnWidths.back(), 750);
    QCOMPARE(l.rowHeights[size_t(n + 1)], 275);  // the empty row before the totals
    QCOMPARE(l.text(0, 0), std::string());
    for (int q = 0; q < n; ++q) {
        QCOMPARE(l.text(0, q + 1), "Org. " + std::to_string(q + 1));
        QCOMPARE(l.text(n + 2, q + 1), FormatValue(s.Org.FluxSpecTotMol[size_t(q)]));
        QCOMPARE(l.text(n + 1, q + 1), std::string());
    }
    for (int p = 0; p < n; ++p) {
        // Row labels put the organism's number, counted from 1, before its name, e.g. "1 Org 1".
        QCOMPARE(l.text(p + 1, 0), std::to_string(p + 1) + " " + s.Web.OrgName[size_t(p)]);
        for (int q = 0; q < n; ++q)
            QCOMPARE(l.text(p + 1, q + 1), FormatValue(s.Species.FluxSpecMol[size_t(Cell(p, q))]));
    }
    QCOMPARE(l.text(n + 2, 0), std::string("Total Fluxes"));
    // No cell may show the sentinel's digits or a "Stale" name, so no slot at or beyond the count
    // was read.
    for (const std::string& cell : l.cells)
        QVERIFY2(cell.find("987654") == std::string::npos && cell != "Stale", cell.c_str());
}

void tst_TableView::parameterTable()
{
    SimulationState s;
    FillState(s, 9);
    const ViewLayout l = BuildView(s, Parameters(), {3855, 3015});
    // The width is 1900 + 950 + 550 = 3400 with nothing taken off, and the height is 350 + 350 +
    // 50 = 750. The grid is centred both ways and then moved 10 twips to the right: left = 227 +
    // 10 = 237, top = (3015 - 750) / 2 = 1132.
    QCOMPARE(l.rows, 3);
    QCOMPARE(l.columns, 3);
    QCOMPARE(l.rowHeights, (std::vector<int>{350, 350, 200}));
    QCOMPARE(l.width, 3400);
    QCOMPARE(l.height, 750);
    QCOMPARE(l.left, (3855 - 3400) / 2 + 10);
    QCOMPARE(l.top, (3015 - 750) / 2);
    QCOMPARE(l.alignments[1], CellAlign::RightCenter);
    QCOMPARE(l.alignments[2], CellAlign::LeftCenter);
    QCOMPARE(l.text(0, 0), std::string("Molar Mass"));
    QCOMPARE(l.text(0, 1), FormatValue(360.9f) + " g/mol");
    QCOMPARE(l.text(0, 2), std::string());
    QCOMPARE(l.text(1, 0), std::string("   Water"));
    QCOMPARE(l.text(1, 1), FormatValue(2.0e-8f));
    QCOMPARE(l.text(1, 2), std::string("m\u00B3/m\u00B3"));
    QVERIFY(!l.valueCell(1, 2));
    QCOMPARE(int(l.labels.size()), 1);
    QCOMPARE(l.labels[0].text, std::string("Units m\u00B3"));
    QVERIFY(l.labels[0].show);
}

void tst_TableView::valueThatIsNoNumberLeavesTheCellEmpty_data()
{
    QTest::addColumn<float>("value");
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("plus infinity") << std::numeric_limits<float>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<float>::infinity();
}

void tst_TableView::valueThatIsNoNumberLeavesTheCellEmpty()
{
    QFETCH(float, value);
    SimulationState s;
    FillState(s, 2);
    // Only the second organism's BCF is spoiled, so the first organism's row shows that the other
    // cells still format.
    s.Org.BCF[1] = value;
    s.Chem.MolMass = value;
    const ViewLayout l = BuildView(s, TwoHeaderTable(), {9240, 5415});
    // A unit is appended only to a value that is shown.
    QCOMPARE(l.text(3, 2), std::string());  // no unit standing alone either
    QCOMPARE(l.text(2, 2), FormatValue(s.Org.BCF[0]) + " L/kg");
    const ViewLayout p = BuildView(s, Parameters(), {3855, 3015});
    QCOMPARE(p.text(0, 1), std::string());
}

void tst_TableView::countOutsideTheWebRulesReadsNoFurtherThanNine_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shown");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("ten") << 10 << 9;
    QTest::newRow("255") << 255 << 9;
}

// OrgCount is set past what FillState filled, and the views clamp it at nine: 10 and 255 both give
// the organism table 2 + 9 + 1 = 12 rows, and 0 gives it just its headers and margin row.
void tst_TableView::countOutsideTheWebRulesReadsNoFurtherThanNine()
{
    QFETCH(int, count);
    QFETCH(int, shown);
    SimulationState s;
    FillState(s, 9);
    s.Web.OrgCount = static_cast<uint8_t>(count);
    const ViewLayout t = BuildView(s, TwoHeaderTable(), {9240, 5415});
    QCOMPARE(t.rows, 2 + shown + 1);
    const ViewLayout m = BuildView(s, FluxMatrix(), {9240, 5415});
    QCOMPARE(m.columns, shown + 1);
    QCOMPARE(m.rows, shown + 4);
}

// A grid that would reach under a frame rises just clear of it, the strip
// of its margin row included.
void tst_TableView::rowsEndAboveALine_data()
{
    // The top moves up until top + height reaches the line at most. Nine organisms are 3075 high,
    // so a line at 1140 + 3025 = 4165 moves the top to 4165 - 3075 = 1090, 50 higher, because the
    // margin strip counts in the height. Two organisms are 1150 high, so a line at 2190 gives
    // 1040.
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("top");
    QTest::newRow("clear by far") << 2 << 4200 << 1140;
    QTest::newRow("ends on the line") << 9 << 1140 + 275 * 11 + 50 << 1140;
    QTest::newRow("its margin strip under it") << 9 << 1140 + 275 * 11 << 1090;
    QTest::newRow("25 twips under it") << 9 << 1140 + 275 * 11 + 50 - 25 << 1115;
    QTest::newRow("two organisms, 100 under it") << 2 << 1140 + 275 * 4 + 50 - 100 << 1040;
}

void tst_TableView::rowsEndAboveALine()
{
    QFETCH(int, n);
    QFETCH(int, line);
    QFETCH(int, top);
    SimulationState s;
    FillState(s, n);
    // rise reports how far the top moved up from the designed 1140; moving the grid leaves its
    // height as it was.
    const ViewLayout l = BuildView(s, TwoHeaderTable().rowsEndAbove(line), {9240, 5415});
    QCOMPARE(l.top, top);
    QCOMPARE(l.rise, 1140 - top);
    QVERIFY(l.top + l.height <= line);
    QCOMPARE(l.height, 275 * (l.rows - 1) + 50);
}

// Measured in a face of `perLetter` pixels a letter, a column too narrow for
// its widest text widens to it in whole pixels (the last one as far as the
// grid shows it), the grid by as much, centred; every other column keeps
// its designed width. A grid that would pass its container's edge keeps
// the designed widths and says so.
void tst_TableView::columnsWidenToTheirText_data()
{
    QTest::addColumn<bool>("matrix");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("perLetter");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("width");
    // A twip count t is (t + 7) / 15 pixels, so the 5050-twip grid is 337 pixels and a 1700-twip
    // column is 113. "BENTHIC OMNIVORE" needs 16 x 8 + 7 padding = 135 pixels, 22 more than its
    // column, and the grid grows by the same 22: (337 + 22) x 15 = 5385 twips.
    QTest::newRow("every text fits") << false << 2 << "Org" << 5 << true << 5050;
    QTest::newRow("a long name widens the name column") << false << 9 << "BENTHIC OMNIVORE" << 8 << true
                                                       << (337 + 135 - 113) * 15;
    // Eight predator columns of 55 pixels, and the last one shown whole:
    // 113 + 9 x 55 pixels inside the border of 2 on either side.
    QTest::newRow("the matrix's last value shown whole") << true << 9 << "Org" << 6 << true << (113 + 9 * 55 + 4) * 15;
    // At 7 pixels a letter the matrix would pass the edge of the 9240-twip tab, so it keeps its
    // designed 8400 twips and fits is false.
    QTest::newRow("wider than the tab") << true << 9 << "Org" << 7 << false << 8400;
}

void tst_TableView::columnsWidenToTheirText()
{
    QFETCH(bool, matrix);
    QFETCH(int, n);
    QFETCH(QString, name);
    QFETCH(int, perLetter);
    QFETCH(bool, fits);
    QFETCH(int, width);
    SimulationState s;
    FillState(s, n);
    // Every name and every flux value is the same text, so the widest text of each column is
    // known.
    for (int i = 0; i < n; ++i) {
        s.Web.OrgName[size_t(i)] = name.toStdString();
        for (int j = 0; j < n; ++j)
            s.Species.FluxSpecMol[size_t(Cell(i, j))] = 2.19E-12f;
    }
    CellMeasure m;
    // A text is perLetter pixels for each byte, and the padding is added once to each cell's text,
    // as the need computed below does.
    m.textWidth = [perLetter](const std::string& t) { return perLetter * int(t.size()); };
    m.padding = 7;
    m.border = 2;
    const ViewRow row = matrix ? FluxMatrix() : TwoHeaderTable();
    const TwipsSize tab{9240, 5415};
    // The layout built without a measure gives the designed widths that the measured one is
    // checked against.
    const ViewLayout designed = BuildView(s, row, tab);
    const ViewLayout l = BuildView(s, row, tab, &m);
    QCOMPARE(l.fits, fits);
    QCOMPARE(l.width, width);
    QCOMPARE(l.left, (tab.width - l.width) / 2);
    QCOMPARE(l.top, designed.top);
    QCOMPARE(l.height, designed.height);
    if (!fits) {
        QCOMPARE(l.columnWidths, designed.columnWidths);
        return;
    }
    // Twips to pixels at 15 twips a pixel, rounded to the nearest, e.g. (1700 + 7) / 15 = 113.
    const auto px = [](int twips) { return (twips + 7) / 15; };
    int before = 0;
    for (int c = 0; c < l.columns; ++c) {
        int need = 0;
        for (int r = 0; r < l.rows; ++r)
            if (!l.text(r, c).empty())
                need = std::max(need, m.textWidth(l.text(r, c)) + m.padding);
        // The last column's shown width is whatever the grid leaves inside its two borders after
        // the columns before it, so only the part of a last column that lies inside the grid
        // counts.
        const int shown = c + 1 < l.columns ? px(l.columnWidths[size_t(c)]) : px(l.width) - 2 * m.border - before;
        QVERIFY2(shown >= need, qPrintable(QStringLiteral("column %1: %2 < %3").arg(c).arg(shown).arg(need)));
        // A column whose widest text already fits its designed width must keep that width exactly.
        if (need <= px(designed.columnWidths[size_t(c)]))
            QCOMPARE(l.columnWidths[size_t(c)], designed.columnWidths[size_t(c)]);
        before += px(l.columnWidths[size_t(c)]);
    }
}

// Runs every private slot in the order declared, under a QCoreApplication.
QTEST_GUILESS_MAIN(tst_TableView)
#include "tst_tableview.moc"
