// The printed tables report as recorded print items: the whole report of
// the default web and of a nine-organism web against goldens (one line per
// item: page, x, y, font, size, style, text; the same in a comma locale),
// the tab-column rule, the pages on A4 and Letter landscape (nothing below
// the paper, labels counting the pages printed) and a page that cannot be
// added.
//
// Set TROPHNET_UPDATE_GOLDEN=1 to rewrite the goldens after a deliberate
// change of the report; the diff then shows which lines moved.
#include <QFile>
#include <QtTest>

#include <clocale>
#include <set>

#include "core/Calculations.h"
#include "core/FormatValue.h"
#include "core/SimulationState.h"
#include "reports/PrintSurface.h"
#include "reports/ReportFile.h"
#include "reports/TablesReport.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/ReferenceCase.h"
#include "tests/common/ReportCases.h"

using namespace trophnet;

namespace {

const char* const kGoldenDir = TROPHNET_SOURCE_DIR "/tests/data/golden/";

void ComputeCase(const QString& name)
{
    ResetState();
    InitGlobals();
    SimulationState& s = TheState();
    if (name == QLatin1String("reference")) {
        reference::FillReferenceCase(s);
        s.Sim.SimID = "Lake run 1";
        s.Sim.SimComments = "Default web";
    } else {
        nineweb::FillNineOrganismWeb(s);
        s.Chem.ChemName = "Test chemical";
        s.Env.EnvName = "Test lake";
        s.Web.WebName = "Nine organisms";
        s.Sim.SimID = "Nine";
    }
    reportcases::SetDietSums(s);
    QVERIFY(RunModel(s).Ok);
}

ReportStamp FixedStamp() { return {true, "16/12/2026", "10:15:30"}; }

std::vector<std::string> Texts(const RecordingSurface& r, int page)
{
    std::vector<std::string> out;
    for (const RecordingSurface::Item& i : r.Items())
        if (i.Page == page)
            out.push_back(i.Text);
    return out;
}

const RecordingSurface::Item* Find(const RecordingSurface& r, const std::string& text, int page = 0)
{
    for (const RecordingSurface::Item& i : r.Items())
        if (i.Text == text && (page == 0 || i.Page == page))
            return &i;
    return nullptr;
}

// The recorded items line by line: the items of one page at one height, in
// the order printed.
std::vector<std::vector<RecordingSurface::Item>> PrintedLines(const RecordingSurface& r)
{
    std::vector<std::vector<RecordingSurface::Item>> lines;
    for (const RecordingSurface::Item& i : r.Items()) {
        if (lines.empty() || lines.back().front().Page != i.Page || lines.back().front().Y != i.Y)
            lines.emplace_back();
        lines.back().push_back(i);
    }
    return lines;
}

// The fields of one line of the report file (ending in CR), as the report
// file test reads its records; the whole line where it is no record.
std::vector<std::string> Fields(const QByteArray& line)
{
    const reportcases::Csv csv = reportcases::ReadCsv(line + '\n');
    if (!csv.error.isEmpty() || csv.records.size() != 1)
        return {line.toStdString()};
    std::vector<std::string> fields;
    for (const QByteArray& f : csv.records.front())
        fields.push_back(f.toStdString());
    return fields;
}

// The C library's and Qt's locale set to German for the test's lifetime.
class CommaLocale {
public:
    explicit CommaLocale(bool german)
    {
        if (german) {
            active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        }
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
    }
    bool active() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace

class tst_TablesReport : public QObject {
    Q_OBJECT
private slots:
    void golden_data();
    void golden();
    void tabColumn_data();
    void tabColumn();
    void halfColumnsRoundToEven_data();
    void halfColumnsRoundToEven();
    void matrixColumns_data();
    void matrixColumns();
    void paper_data();
    void paper();
    void itemPastItsColumnGoesToNextLine();
    void pageThatCannotBeAddedEndsTheReport();
    void organismCountBeyondTheArraysPrintsWhatTheyHold();
    void leavesTheFontAsTheNextPagesExpect();
    void columnsShowWhatTheReportFileShows_data();
    void columnsShowWhatTheReportFileShows();
};

void tst_TablesReport::golden_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("german");
    for (bool german : {false, true}) {
        const char* suffix = german ? " de_DE" : "";
        QTest::addRow("default web after Compute%s", suffix) << QStringLiteral("reference") << 9 << german;
        // Page 5 of nine organisms is longer than the paper: continued on page 6.
        QTest::addRow("nine organisms%s", suffix) << QStringLiteral("nine") << 10 << german;
    }
}

void tst_TablesReport::golden()
{
    QFETCH(QString, name);
    QFETCH(int, pages);
    QFETCH(bool, german);
    // A comma locale changes nothing: numbers take "." everywhere.
    const CommaLocale locale(german);
    if (german && !locale.active())
        QSKIP("no de_DE.UTF-8 locale on this machine");
    ComputeCase(name);
    RecordingSurface r(kLetterLandscape);
    QCOMPARE(PrintTitle(r, TheState(), FixedStamp()), pages);
    const QByteArray got = QByteArray::fromStdString(r.Text());
    const QString path = QString::fromUtf8(kGoldenDir) + QStringLiteral("tables_%1.txt").arg(name);
    QVERIFY(reportcases::UpdateGolden(path, got));
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    const QList<QByteArray> want = f.readAll().split('\n');
    const QList<QByteArray> have = got.split('\n');
    for (int i = 0; i < std::min(want.size(), have.size()); ++i)
        QVERIFY2(want[i] == have[i], qPrintable(QStringLiteral("line %1:\n want %2\n have %3")
                                                     .arg(i + 1)
                                                     .arg(QString::fromUtf8(want[i]), QString::fromUtf8(have[i]))));
    QCOMPARE(have.size(), want.size());

    // Pages 2 on open with their label (on pages 4 and 9 after a heading).
    const TablesReport report = BuildTablesReport(TheState(), FixedStamp());
    QCOMPARE(int(report.Pages.size()), 9);
    for (size_t p = 0; p < report.Pages.size(); ++p)
        QCOMPARE(report.Pages[p].Labelled, p > 0);
}

void tst_TablesReport::tabColumn_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("column");
    for (double size : {10.0, 12.0})
        for (int column : {1, 2, 30, 40, 150})
            QTest::newRow(qPrintable(QStringLiteral("column %1 at %2 point").arg(column).arg(size))) << size << column;
}

void tst_TablesReport::tabColumn()
{
    QFETCH(double, size);
    QFETCH(int, column);
    RecordingSurface r;
    r.Font.Name = "Arial";
    r.Font.Size = size;
    r.PrintAtColumn(column, "x", true);
    const double w = size * 20 * 904.0 / 2048.0;
    QCOMPARE(r.Items().at(0).X, (column - 1) * w);
    // Ending the line went one line height of that font down.
    QCOMPARE(r.CurrentY, size * 20 * 1.15);
}

void tst_TablesReport::halfColumnsRoundToEven_data()
{
    QTest::addColumn<double>("column");
    QTest::addColumn<double>("whole");
    const double rows[][2] = {{42.5, 42},  {67.5, 68},   {92.5, 92},   {98.5, 98},  {113.5, 114},
                              {117.5, 118}, {142.5, 142}, {145.5, 146}, {30, 30},   {42.4, 42}, {42.6, 43}};
    for (const auto& row : rows)
        QTest::newRow(qPrintable(QString::number(row[0]))) << row[0] << row[1];
}

void tst_TablesReport::halfColumnsRoundToEven()
{
    QFETCH(double, column);
    QFETCH(double, whole);
    QCOMPARE(RoundHalfEven(column), whole);
}

// Where the half columns land in the printed report, in heads and rows.
void tst_TablesReport::matrixColumns_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::newRow("predator 1 of the D value matrix") << 6 << "Org. 1" << 30;
    QTest::newRow("predator 5") << 6 << "Org. 5" << 90;
    QTest::newRow("predator 9 at the label's column") << 6 << "Org. 9" << 150;
    QTest::newRow("feeding matrix head 9") << 3 << " 9 " << 150;
    QTest::newRow("Predator head") << 6 << "Predator" << 40;
    QTest::newRow("% vol/h at 42.5") << 2 << "% vol/h" << 42;
    QTest::newRow("Fract vol/d at 67.5") << 2 << "Fract vol/d" << 68;
    QTest::newRow("1/d at 98.5") << 2 << "1/d" << 98;
    QTest::newRow("1/h at 113.5") << 2 << "1/h" << 114;
    QTest::newRow("h at 145.5") << 2 << "h" << 146;
    QTest::newRow("Organic head at 92") << 3 << "Organic" << 92;
    QTest::newRow("page label") << 9 << "Page 10 of 10" << 150;
}

void tst_TablesReport::matrixColumns()
{
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(int, column);
    ComputeCase(QStringLiteral("nine"));
    RecordingSurface r(kLetterLandscape);
    QCOMPARE(PrintTitle(r, TheState(), {}), 10);
    // Page 5 continues on page 6: the later pages come one page on.
    if (page >= 6)
        ++page;
    const RecordingSurface::Item* item = Find(r, text.toStdString(), page);
    QVERIFY2(item, qPrintable(text));
    QCOMPARE(item->X, (column - 1) * NominalAverageCharWidth(item->Font));

    // The rows stand at the columns of their heads: predator 9's values on
    // page 6 are all at column 150.
    if (text == QLatin1String("Org. 9")) {
        std::set<double> xs;
        const double x150 = 149 * NominalAverageCharWidth(item->Font);
        int atColumn = 0;
        for (const RecordingSurface::Item& i : r.Items())
            if (i.Page == page && i.Y > item->Y && i.X == x150)
                ++atColumn;
        QCOMPARE(atColumn, 9);
    }
}

// Every page at N = 9 against the paper: nothing below the printable height
// or past its width, the pages continued where they would run over, and the
// labels counting the pages printed.
void tst_TablesReport::paper_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("a4");
    QTest::addColumn<int>("pages");
    // Pages 4 and 5 run past A4 at N = 9, page 5 past Letter.
    QTest::newRow("nine organisms on A4") << "nine" << true << 11;
    QTest::newRow("nine organisms on Letter") << "nine" << false << 10;
    QTest::newRow("default web on A4") << "reference" << true << 9;
    QTest::newRow("default web on Letter") << "reference" << false << 9;
}

void tst_TablesReport::paper()
{
    QFETCH(QString, name);
    QFETCH(bool, a4);
    QFETCH(int, pages);
    ComputeCase(name);
    const PrintArea area = a4 ? kA4Landscape : kLetterLandscape;
    RecordingSurface r(area);
    const int printed = PrintTitle(r, TheState(), FixedStamp());
    QCOMPARE(r.Pages(), printed);

    std::vector<double> bottom(size_t(printed + 1), 0);
    for (const RecordingSurface::Item& i : r.Items()) {
        const double end = i.Y + NominalLineHeight(i.Font);
        QVERIFY2(end <= area.Height, qPrintable(QStringLiteral("page %1 \"%2\" ends at %3")
                                                    .arg(i.Page)
                                                    .arg(QString::fromStdString(i.Text))
                                                    .arg(end)));
        QVERIFY2(i.X + NominalTextWidth(i.Font, i.Text) <= area.Width, i.Text.c_str());
        bottom[size_t(i.Page)] = std::max(bottom[size_t(i.Page)], end);
    }
    QString heights;
    for (int p = 1; p <= printed; ++p)
        heights += QStringLiteral(" %1").arg(bottom[size_t(p)], 0, 'f', 0);
    qInfo("%s, printable height %.0f twips; text ends at:%s", QTest::currentDataTag(), area.Height,
          qPrintable(heights));
    QCOMPARE(printed, pages);

    // Pages 2 on carry "Page p of n" with the page they stand on.
    for (int p = 2; p <= pages; ++p) {
        const std::string label = "Page " + std::to_string(p) + " of " + std::to_string(pages);
        const RecordingSurface::Item* item = Find(r, label);
        QVERIFY2(item && item->Page == p, label.c_str());
    }
    QVERIFY(!Find(r, "Page 1 of " + std::to_string(pages)));
}

void tst_TablesReport::itemPastItsColumnGoesToNextLine()
{
    RecordingSurface r;
    r.Font.Name = "Arial";
    r.CurrentX = 500;
    r.Print(std::string(40, 'W'), false);
    r.PrintAtColumn(30, "next", true);
    QCOMPARE(r.Items().at(1).Y, NominalLineHeight(r.Font));
    QCOMPARE(r.Items().at(1).X, 29 * NominalAverageCharWidth(r.Font));
}

// A state edited since its Compute can count more organisms than the
// arrays hold: the report prints the nine it has.
void tst_TablesReport::organismCountBeyondTheArraysPrintsWhatTheyHold()
{
    ComputeCase(QStringLiteral("nine"));
    RecordingSurface nine(kLetterLandscape);
    QCOMPARE(PrintTitle(nine, TheState(), FixedStamp()), 10);
    TheState().Web.OrgCount = 255;
    RecordingSurface more(kLetterLandscape);
    QCOMPARE(PrintTitle(more, TheState(), FixedStamp()), 10);
    QCOMPARE(more.Text(), nine.Text());
}

void tst_TablesReport::pageThatCannotBeAddedEndsTheReport()
{
    ComputeCase(QStringLiteral("reference"));
    RecordingSurface r(kLetterLandscape);
    r.FailNextNewPage();
    QCOMPARE(PrintTitle(r, TheState(), {}), 0);
    QVERIFY(r.Failed());
    // Page 1 was printed; nothing after the refused page.
    for (const RecordingSurface::Item& i : r.Items())
        QCOMPARE(i.Page, 1);
    QVERIFY(Find(r, "Trophnet Model"));
    QVERIFY(!Find(r, "Page 2 of 9"));
}

void tst_TablesReport::leavesTheFontAsTheNextPagesExpect()
{
    ComputeCase(QStringLiteral("reference"));
    RecordingSurface r;
    r.Font.Bold = true;
    QCOMPARE(PrintTitle(r, TheState(), {}), 9);
    QCOMPARE(r.Font.Name, std::string("Arial"));
    QCOMPARE(r.Font.Size, 10.0);
    QVERIFY(!r.Font.Bold && !r.Font.Italic && !r.Font.Underline);
    // The last page ends with the closing sentence.
    const std::vector<std::string> last = Texts(r, 9);
    QVERIFY(last.back().rfind("To ensure that the model has achieved mass balance", 0) == 0);
}

// The printed tables and the report file are two layouts of the same state
// quantities: row by row, each printed value is the display text of the
// number the file has in the same place. A column bound to another field in
// one of them shows here, whatever the goldens say.
void tst_TablesReport::columnsShowWhatTheReportFileShows_data()
{
    QTest::addColumn<QByteArray>("fileTitle");  // Windows-1252, as in the file
    QTest::addColumn<int>("fileSkip");          // lines between the title and the first row
    QTest::addColumn<QString>("heading");       // the printed line at the margin that opens the table
    QTest::addColumn<int>("headLines");         // printed lines between it and the first row
    QTest::addColumn<bool>("numberedRows");      // printed rows "1 name": the matrices
    QTest::addColumn<bool>("fileNumberedRows");  // in the file only the balance matrix

    struct Row {
        const char* name;
        const char* fileTitle;
        int fileSkip;
        const char* heading;
        int headLines;
        bool numberedRows;
        bool fileNumberedRows = false;
    };
    const Row rows[] = {
        {"volumes", "Volumes", 2, "Volumes", 2, false},
        {"biotransformation", "Biotransformation", 2, "Biotransformation", 2, false},
        {"transport rates", "Transport Rates", 3, "Transport Rates", 2, false},
        {"respiration", "Respiration", 3, "Respiration", 2, false},
        {"feeding matrix", "Feeding Matrix", 3, "Feeding Matrix", 2, true},
        {"fugacities, BCF and BAF", "Fugacity/BCF", 3, "Fugacity/BCF", 2, false},
        {"fugacity ratios", "Fugacity Ratios", 1, "Fugacity Ratios", 1, false},
        {"organism concentrations and amounts", "Organism Concentrations,,,,,Organism Amounts", 3,
         "Organism Concentrations", 2, false},
        {"food concentrations", "Food Concentrations", 3, "Food Concentrations", 2, false},
        {"Z values", "Z Values mol/m\xB3Pa", 2, "Z Values mol/m\u00B3Pa", 1, false},
        {"uptake rate constants", "Rate Constants - Uptake", 4, "Rate Constants - Uptake", 3, false},
        {"removal rate constants", "Rate Constants - Removal", 3, "Rate Constants - Removal", 2, false},
        {"uptake D values", "D Values - Uptake", 3, "D Values - Uptake", 2, false},
        {"removal D values", "D Values - Removal", 2, "D Values - Removal", 1, false},
        {"species D values", "D Values - Species-to-Species", 3, "D Values - Species-to-Species", 2, true},
        {"uptake fluxes", "Fluxes - Uptake", 4, "Fluxes - Uptake", 3, false},
        {"removal fluxes", "Fluxes - Removal", 3, "Fluxes - Removal", 2, false},
        {"species fluxes in mol/h", "mol/h", 3, "mol/h", 2, true},
        {"species fluxes in \u00B5g/d", "\xB5g/d", 3, "\u00B5g/d", 2, true},
        {"balance matrix", "Trophnet Matrix", 3, "Trophnet Matrix", 2, true, true},
        {"exposure vector", "Exposure Vector", 1, "Exposure Vector", 0, false},
        {"mass balance check", "Mass Balance Check", 2, "Mass Balance Check", 1, false},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << QByteArray(r.fileTitle) << r.fileSkip << QString::fromUtf8(r.heading)
                              << r.headLines << r.numberedRows << r.fileNumberedRows;
}

void tst_TablesReport::columnsShowWhatTheReportFileShows()
{
    QFETCH(QByteArray, fileTitle);
    QFETCH(int, fileSkip);
    QFETCH(QString, heading);
    QFETCH(int, headLines);
    QFETCH(bool, numberedRows);
    QFETCH(bool, fileNumberedRows);
    ComputeCase(QStringLiteral("reference"));
    const SimulationState& s = TheState();
    const int n = s.Web.OrgCount;

    const QList<QByteArray> file = QByteArray::fromStdString(ReportFileBytes(s, "d", "t")).split('\n');
    int at = -1;
    for (int i = 0; i < int(file.size()) && at < 0; ++i)
        if (file[i] == fileTitle + "\r")
            at = i;
    QVERIFY2(at >= 0, fileTitle.constData());

    RecordingSurface r(kLetterLandscape);
    QCOMPARE(PrintTitle(r, s, FixedStamp()), 9);
    const auto printed = PrintedLines(r);
    size_t top = printed.size();
    for (size_t i = 0; i < printed.size() && top == printed.size(); ++i)
        if (printed[i].front().X == kReportMargin && printed[i].front().Text == heading.toStdString())
            top = i;
    QVERIFY2(top < printed.size(), qPrintable(heading));

    for (int k = 0; k < n; ++k) {
        const QByteArray line = file[at + fileSkip + 1 + k];
        const std::vector<std::string> fields = Fields(line);
        const std::vector<RecordingSurface::Item>& row = printed[top + size_t(headLines) + 1 + size_t(k)];
        const std::string name = s.Web.OrgName[size_t(k)];
        const std::string label = numberedRows ? std::to_string(k + 1) + " " + name : name;
        QCOMPARE(fields.front(), fileNumberedRows ? label : name);
        QCOMPARE(row.front().Text, label);
        QCOMPARE(row.size(), fields.size());
        for (size_t c = 1; c < fields.size(); ++c) {
            const std::string shown = FormatValue(std::strtof(fields[c].c_str(), nullptr));
            QVERIFY2(row[c].Text == shown, qPrintable(QStringLiteral("%1, column %2: printed %3, file %4")
                                                          .arg(QString::fromStdString(label))
                                                          .arg(c)
                                                          .arg(QString::fromStdString(row[c].Text),
                                                               QString::fromStdString(fields[c]))));
        }
    }
}

QTEST_GUILESS_MAIN(tst_TablesReport)
#include "tst_tablesreport.moc"
