// The printed tables report as recorded print items: the whole report of
// the default web and of a nine-organism web against goldens (one line per
// item: page, x, y, font, size, style, text; the same in a comma locale),
// the tab-column rule, the pages on A4 and Letter landscape (nothing below
// the paper, labels counting the pages printed) and a page that cannot be
// added; the fitting rule, and at 2, 7 and 9 organisms with short and with
// 16-letter capital names and the longest identifiers: no item running into
// the next or off the paper, continued tables under their heads, the same
// page count whatever the names; and the widest names with 255-character
// names and identifiers and 5000 characters of comments through the whole
// print run: every text whole, continued sections under their headings;
// an item after a wrapped one at the line's top, on its page or where the
// wrapped one went on.
//
// Set TROPHNET_UPDATE_GOLDEN=1 to rewrite the goldens after a deliberate
// change of the report (the run ends as skipped); the diff then shows which
// lines moved.
#include <QFile>
#include <QtTest>

#include <clocale>
#include <set>

#include "core/Calculations.h"
#include "core/FormatValue.h"
#include "core/SimulationState.h"
#include "reports/PicturePages.h"
#include "reports/PrintSurface.h"
#include "reports/ReportFile.h"
#include "reports/TablesReport.h"
#include "tests/common/CommaLocale.h"
#include "tests/common/Golden.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/PrintLayoutCases.h"
#include "tests/common/ReferenceCase.h"
#include "tests/common/ReportCases.h"
#include "tests/common/Skip.h"

using namespace trophnet;
using printcases::NamedPicture;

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

using commalocale::CommaLocale;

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
    void fitRule_data();
    void fitRule();
    void itemsKeepTheirRoom_data();
    void itemsKeepTheirRoom();
    void continuedTableCarriesItsHeads_data();
    void continuedTableCarriesItsHeads();
    void longTextsWrapAtTheirColumn();
    void extremeTextsPrintWhole_data();
    void extremeTextsPrintWhole();
    void itemAfterAWrappedOneStartsAtTheLinesTop_data();
    void itemAfterAWrappedOneStartsAtTheLinesTop();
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
        TROPHNET_SKIP(QStringLiteral("no de_DE.UTF-8 locale on this machine (tools/test.sh generates it)"));
    ComputeCase(name);
    RecordingSurface r(kLetterLandscape);
    QCOMPARE(PrintTitle(r, TheState(), FixedStamp()), pages);
    const QByteArray got = QByteArray::fromStdString(r.Text());
    const QString path = QString::fromUtf8(kGoldenDir) + QStringLiteral("tables_%1.txt").arg(name);
    TROPHNET_REWRITE_GOLDEN_IF_ASKED(path, got);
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

// The one rule every item is printed by: whole, wrapped at blanks where the
// item may wrap, narrowed to no less than 7 points, then in the narrow face
// from its own size down, and only then on more lines in its own font, a
// word longer than its line broken at any character; never shortened.
void tst_TablesReport::fitRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("room");  // in widths of the text at 10 point, or twips when above 10
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("size");
    QTest::addColumn<QStringList>("lines");
    const QString capitals = QStringLiteral("BENTHIC OMNIVORE");
    const QString ws(16, QLatin1Char('W'));
    const QString aes(16, QChar(0x00C6));
    const QString arial = QStringLiteral("Arial");
    const QString narrow = QStringLiteral("Arial Narrow");
    QTest::newRow("fits whole") << "Org1" << 1.0 << false << arial << 10.0 << QStringList{"Org1"};
    QTest::newRow("capitals a little too wide are narrowed") << capitals << 0.9 << false << arial << 9.0
                                                            << QStringList{capitals};
    QTest::newRow("a free text wraps before it narrows") << "alpha beta gamma" << 0.7 << true << arial << 10.0
                                                          << QStringList{"alpha beta", "gamma"};
    QTest::newRow("a word too wide to wrap is narrowed") << "tiny Supercalifragilistic" << 0.6 << true << arial
                                                          << 7.0 << QStringList{"tiny", "Supercalifragilistic"};
    // 7-point Arial is 0.70 of the 10-point width, the narrow face 0.82 of Arial.
    QTest::newRow("too wide at 7 points: the narrow face at the largest size that fits")
        << ws << 0.68 << false << narrow << 8.0 << QStringList{ws};
    QTest::newRow("sixteen Æ in the narrow face") << aes << 0.6 << false << narrow << 7.0 << QStringList{aes};
    QTest::newRow("a name no face holds takes a second line in its own font")
        << ws << 0.5 << false << arial << 10.0 << QStringList{QString(8, QLatin1Char('W')), QString(8, QLatin1Char('W'))};
    // Six W at 10 point are 1132.8 twips.
    QTest::newRow("a word longer than its line breaks at any character")
        << "ab WWWWWWWWWWWW" << 1133.0 << true << arial << 10.0
        << QStringList{"ab", QString(6, QLatin1Char('W')), QString(6, QLatin1Char('W'))};
    QTest::newRow("a code without blanks keeps every character")
        << "Station_1-Station_2-Station_3" << 1500.0 << true << arial << 10.0
        << QStringList{"Station_1-Statio", "n_2-Station_3"};
}

void tst_TablesReport::fitRule()
{
    QFETCH(QString, text);
    QFETCH(double, room);
    QFETCH(bool, wrap);
    QFETCH(QString, face);
    QFETCH(double, size);
    QFETCH(QStringList, lines);
    RecordingSurface r;
    r.Font.Name = "Arial";
    r.Font.Size = 10;
    const double twips = room > 10 ? room : room * r.TextWidth(text.toStdString());
    const FittedText fitted = r.Fit(text.toStdString(), twips, wrap);
    QCOMPARE(QString::fromStdString(fitted.Font.Name), face);
    QCOMPARE(fitted.Font.Size, size);
    QStringList got;
    for (const std::string& line : fitted.Lines) {
        got << QString::fromStdString(line);
        QVERIFY(NominalTextWidth(fitted.Font, line) <= twips + 0.01);
    }
    QCOMPARE(got, lines);

    // Printed, the lines stand at one x one line under another, a narrowed
    // text on the baseline of the font in effect.
    r.CurrentX = 500;
    r.PrintWithin(text.toStdString(), twips, wrap, true);
    QCOMPARE(int(r.Items().size()), int(lines.size()));
    for (size_t i = 0; i < r.Items().size(); ++i) {
        QCOMPARE(r.Items()[i].X, 500.0);
        QCOMPARE(r.Items()[i].Y + NominalAscent(r.Items()[i].Font),
                 double(i) * NominalLineHeight(r.Font) + NominalAscent(r.Font));
    }
    QCOMPARE(r.CurrentY, double(lines.size()) * NominalLineHeight(r.Font));
}

namespace {

QByteArray CaseName(int count, printcases::Names names, bool longTexts)
{
    return QByteArray::number(count) + " organisms, " +
           (names == printcases::Names::Capitals ? "16-letter capitals" : "short names") +
           (longTexts ? ", longest identifier, comments and chemical name" : "");
}

}  // namespace

// Every item ends one blank before the next item of its line and within
// the printable width, at 7 points or more, whole where narrowing suffices;
// and the page count does not depend on how wide the names are.
void tst_TablesReport::itemsKeepTheirRoom_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("names");
    QTest::addColumn<bool>("longTexts");
    QTest::addColumn<bool>("a4");
    for (bool a4 : {true, false})
        for (int count : {2, 7, 9})
            for (auto names : {printcases::Names::Short, printcases::Names::Capitals})
                for (bool longTexts : {false, true})
                    QTest::newRow(CaseName(count, names, longTexts) + (a4 ? " on A4" : " on Letter"))
                        << count << int(names) << longTexts << a4;
}

void tst_TablesReport::itemsKeepTheirRoom()
{
    QFETCH(int, count);
    QFETCH(int, names);
    QFETCH(bool, longTexts);
    QFETCH(bool, a4);
    const PrintArea area = a4 ? kA4Landscape : kLetterLandscape;
    QVERIFY(printcases::FillPrintCase(TheState(), count, printcases::Names::Short, false));
    RecordingSurface plain(area);
    const int plainPages = PrintTitle(plain, TheState(), FixedStamp());

    QVERIFY(printcases::FillPrintCase(TheState(), count, printcases::Names(names), longTexts));
    RecordingSurface r(area);
    const int pages = PrintTitle(r, TheState(), FixedStamp());
    const std::string fault = printcases::CheckRoom(r);
    QVERIFY2(fault.empty(), fault.c_str());
    // Nothing in the tables is shortened.
    for (const RecordingSurface::Item& i : r.Items())
        QVERIFY2(i.Text.find("\u2026") == std::string::npos, i.Text.c_str());
    // Every row stays on its line: the names change nothing but the names'
    // own size; the long identifiers may take a line or two more on page 1.
    if (!longTexts)
        QCOMPARE(pages, plainPages);
    else
        QVERIFY(pages >= plainPages);
}

// Where a table runs past the page it goes on under its page label, its
// title and its head lines; no page starts with bare rows.
void tst_TablesReport::continuedTableCarriesItsHeads_data()
{
    QTest::addColumn<int>("names");
    QTest::addColumn<bool>("a4");
    for (bool a4 : {true, false})
        for (auto names : {printcases::Names::Short, printcases::Names::Capitals})
            QTest::newRow(CaseName(9, names, false) + (a4 ? " on A4" : " on Letter")) << int(names) << a4;
}

void tst_TablesReport::continuedTableCarriesItsHeads()
{
    QFETCH(int, names);
    QFETCH(bool, a4);
    QVERIFY(printcases::FillPrintCase(TheState(), 9, printcases::Names(names), false));
    RecordingSurface r(a4 ? kA4Landscape : kLetterLandscape);
    const int pages = PrintTitle(r, TheState(), FixedStamp());
    QVERIFY(pages > 9);

    // The tops of the tables as printed lines of text.
    const auto joined = [](const std::vector<std::string>& texts) {
        std::string out;
        for (const std::string& t : texts)
            out += t + "|";
        return out;
    };
    std::vector<std::vector<std::string>> tops;
    const TablesReport report = BuildTablesReport(TheState(), FixedStamp());
    for (const ReportPage& page : report.Pages) {
        for (size_t l = 0; l < page.Lines.size(); ++l) {
            const ReportLine& line = page.Lines[l];
            if (!line.TableTop || line.Items.empty())
                continue;
            if (l == 0 || page.Lines[l - 1].Table != line.Table)
                tops.emplace_back();
            std::vector<std::string> texts;
            for (const ReportItem& i : line.Items)
                texts.push_back(i.Text);
            tops.back().push_back(joined(texts));
        }
    }

    const auto lines = printcases::RecordedLines(r);
    int continued = 0;
    for (int p = 2; p <= pages; ++p) {
        std::vector<std::string> page;
        bool bareRow = false;
        for (const auto& line : lines) {
            if (line.front().Page != p)
                continue;
            std::vector<std::string> texts;
            for (const RecordingSurface::Item& i : line)
                texts.push_back(i.Text);
            if (page.size() == 1)
                bareRow = line.front().Font.Italic;  // a row: its name in italics
            page.push_back(joined(texts));
        }
        QVERIFY2(page.size() > 1, qPrintable(QStringLiteral("page %1 is blank").arg(p)));
        QVERIFY2(page.front().find("Page " + std::to_string(p) + " of " + std::to_string(pages)) != std::string::npos,
                 page.front().c_str());
        QVERIFY2(!bareRow, qPrintable(QStringLiteral("page %1 starts with the row %2")
                                          .arg(p)
                                          .arg(QString::fromStdString(page[1]))));
        // A page that starts with a table's title carries all its heads; it
        // continues a table where the title was printed on an earlier page.
        for (const auto& top : tops) {
            if (page[1] != top.front())
                continue;
            for (size_t k = 0; k < top.size(); ++k)
                QCOMPARE(page.at(1 + k), top[k]);
            for (const auto& line : lines)
                if (line.front().Page < p && line.front().Text + "|" == top.front()) {
                    ++continued;
                    break;
                }
        }
    }
    QVERIFY(continued > 0);
}

// The identifier, the comments and the names wrap at blanks at their own
// column: every word printed, none past the printable width.
void tst_TablesReport::longTextsWrapAtTheirColumn()
{
    QVERIFY(printcases::FillPrintCase(TheState(), 9, printcases::Names::Short, true));
    const SimulationState& s = TheState();
    RecordingSurface r(kLetterLandscape);
    QVERIFY(PrintTitle(r, s, FixedStamp()) > 0);
    for (const std::string& text : {s.Sim.SimID, s.Sim.SimComments}) {
        const auto& items = r.Items();
        size_t first = 0;
        while (first < items.size() && !(items[first].Text.size() > 20 && text.rfind(items[first].Text, 0) == 0))
            ++first;
        QVERIFY2(first < items.size(), text.c_str());
        std::string printed = items[first].Text;
        double y = items[first].Y;
        int lines = 1;
        for (size_t k = first + 1; k < items.size() && printed.size() < text.size(); ++k) {
            QCOMPARE(items[k].X, items[first].X);
            QCOMPARE(items[k].Y, y + NominalLineHeight(items[k].Font));
            QCOMPARE(items[k].Font.Size, 10.0);
            y = items[k].Y;
            printed += " " + items[k].Text;
            ++lines;
        }
        QCOMPARE(printed, text);
        QVERIFY(lines > 1);
    }
    const std::string fault = printcases::CheckRoom(r);
    QVERIFY2(fault.empty(), fault.c_str());
}

namespace {

// The texts of a line of the report as built, "a|b|".
std::string Signature(const ReportLine& line)
{
    std::string out;
    for (const ReportItem& i : line.Items)
        out += i.Text + "|";
    return out;
}

}  // namespace

// The widest names and the longest texts a user types, through the whole
// print run (tables, diagram page, chart page): nothing shortened, every
// name, the identifier and the comments whole, nothing meeting another
// item or a picture or leaving the paper, a section continued under its
// heading, the pictures at their designed places and sizes.
void tst_TablesReport::extremeTextsPrintWhole_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("blanks");
    QTest::addColumn<int>("comments");
    QTest::addColumn<bool>("a4");
    for (int count : {2, 5, 9})
        for (bool blanks : {true, false})
            for (int comments : {700, 5000})
                for (bool a4 : {true, false})
                    QTest::addRow("%d organisms, texts %s blanks, %d characters of comments on %s", count,
                                  blanks ? "with" : "without", comments, a4 ? "A4" : "Letter")
                        << count << blanks << comments << a4;
}

void tst_TablesReport::extremeTextsPrintWhole()
{
    QFETCH(int, count);
    QFETCH(bool, blanks);
    QFETCH(int, comments);
    QFETCH(bool, a4);
    SimulationState& s = TheState();
    QVERIFY(printcases::FillExtremeCase(s, count, blanks, size_t(comments)));
    RecordingSurface r(a4 ? kA4Landscape : kLetterLandscape);
    const int tablePages = PrintTitle(r, s, FixedStamp());
    QVERIFY(tablePages > 9);
    QVERIFY(PrintDiagramPage(r, s, FixedStamp(), true, NamedPicture("diagram")));
    QVERIFY(PrintChartPage(r, s, FixedStamp(), true, NamedPicture("fugacity chart"),
                           NamedPicture("concentration chart")));
    const std::vector<RecordingSurface::Item>& items = r.Items();

    for (const RecordingSurface::Item& i : items)
        QVERIFY2(i.Text.find("\u2026") == std::string::npos, i.Text.c_str());
    std::string fault = printcases::CheckRoom(r);
    QVERIFY2(fault.empty(), fault.c_str());
    fault = printcases::CheckOverlaps(items);
    QVERIFY2(fault.empty(), fault.c_str());

    // The identifier, the comments and the three names on page 1 and in
    // the header of both picture pages.
    for (const std::string& text : {s.Sim.SimID, s.Sim.SimComments, s.Chem.ChemName, s.Env.EnvName, s.Web.WebName})
        QVERIFY2(printcases::TimesWhole(items, text) == 3, text.substr(0, 40).c_str());

    // Every row label of the tables is a whole organism name (numbered in
    // the matrices), and each organism labels as many rows as the first.
    fault = printcases::CheckRowLabels(items, s, count, tablePages, 20);
    QVERIFY2(fault.empty(), fault.c_str());

    // A page that continues another starts with a heading, a title, heads
    // or the rest of a free text, never with the bare lines of a section.
    const TablesReport report = BuildTablesReport(s, FixedStamp());
    std::set<std::string> tops, underTops;
    for (const ReportPage& page : report.Pages)
        for (const ReportLine& line : page.Lines) {
            if (line.Items.empty())
                continue;
            if (line.TableTop || line.SectionTop)
                tops.insert(Signature(line));
            else if (line.Table >= 0 || line.Section >= 0)
                underTops.insert(Signature(line));
        }
    const auto lines = printcases::RecordedLines(r);
    for (int p = 2; p <= tablePages; ++p) {
        std::vector<std::string> page;
        bool italic = false;
        for (const auto& line : lines) {
            if (line.front().Page != p)
                continue;
            std::string texts;
            for (const RecordingSurface::Item& i : line)
                texts += i.Text + "|";
            if (page.size() == 1)
                italic = line.front().Font.Italic && line.front().X == kReportMargin;
            page.push_back(texts);
        }
        QVERIFY2(page.size() > 1, qPrintable(QStringLiteral("page %1 is blank").arg(p)));
        QVERIFY2(!italic && (tops.count(page[1]) || !underTops.count(page[1])),
                 qPrintable(QStringLiteral("page %1 starts with the bare line %2")
                                .arg(p)
                                .arg(QString::fromStdString(page[1]))));
    }

    // The pictures where they were designed, at their size.
    const QRectF designed[] = {{kDiagramPictureLeft, kDiagramPictureTop, kDiagramPictureWidth, kDiagramPictureHeight},
                               {kChartPictureLeft, kFugacityChartTop, kChartPictureWidth, kChartPictureHeight},
                               {kChartPictureLeft, kConcentrationChartTop, kChartPictureWidth, kChartPictureHeight}};
    int k = 0;
    for (const RecordingSurface::Item& p : items)
        if (p.Picture) {
            QVERIFY(k < 3);
            QCOMPARE(QRectF(p.X, p.Y, p.Width, p.Height), designed[k++]);
        }
    QCOMPARE(k, 3);
}

// A line of a wrapped free text and an item at a column after it, under
// lines enough to keep it on its page or to take the free text past the
// page's foot: the item stands on the free text's first line, where it
// starts or where it goes on, never on its last.
void tst_TablesReport::itemAfterAWrappedOneStartsAtTheLinesTop_data()
{
    QTest::addColumn<int>("linesBefore");
    QTest::addColumn<int>("page");
    QTest::newRow("on one page") << 2 << 1;
    QTest::newRow("continued on a new page") << 44 << 2;
}

void tst_TablesReport::itemAfterAWrappedOneStartsAtTheLinesTop()
{
    QFETCH(int, linesBefore);
    QFETCH(int, page);
    TablesReport report;
    report.Pages.emplace_back();
    std::vector<ReportLine>& lines = report.Pages.back().Lines;
    for (int k = 0; k < linesBefore; ++k) {
        lines.emplace_back();
        lines.back().Items.push_back({});
        lines.back().Items.back().Text = "Line " + std::to_string(k + 1);
    }
    std::string freeText;
    for (int k = 1; k <= 40; ++k)
        freeText += (k > 1 ? " word" : "word") + std::to_string(k);
    ReportLine line;
    line.Items.resize(2);
    line.Items[0].Text = freeText;
    line.Items[0].Wrap = true;
    line.Items[1].Column = 60;
    line.Items[1].Text = "After";
    lines.push_back(line);

    RecordingSurface r(kA4Landscape);
    QCOMPARE(PrintTablesReport(r, report), page);
    const RecordingSurface::Item* after = Find(r, "After");
    QVERIFY(after);
    QCOMPARE(after->Page, page);
    // The free text's lines on the item's page, top to bottom.
    std::vector<double> tops;
    int pagesOfText = 0;
    for (const RecordingSurface::Item& i : r.Items()) {
        if (i.Text.rfind("word", 0) != 0)
            continue;
        if (i.Page == page)
            tops.push_back(i.Y);
        pagesOfText |= 1 << i.Page;
    }
    QVERIFY(tops.size() > 1);
    QCOMPARE(pagesOfText, page == 1 ? 0b10 : 0b110);
    QCOMPARE(after->Y, *std::min_element(tops.begin(), tops.end()));
    const std::string fault = printcases::CheckRoom(r);
    QVERIFY2(fault.empty(), fault.c_str());
}

QTEST_GUILESS_MAIN(tst_TablesReport)
#include "tst_tablesreport.moc"
