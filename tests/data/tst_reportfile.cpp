// The report file's bytes: two computed simulations against their
// checked-in files, byte for byte, in the C and a comma-decimal locale;
// the files read back as comma-separated records with the field count
// each section gives; the number forms of the file; names that open like
// a formula kept texts, in the bytes (that a real spreadsheet shows them
// as typed is tst_reportfile_spreadsheet).
//
// Set TROPHNET_UPDATE_GOLDEN=1 to rewrite the checked-in files after a
// deliberate change of the layout (the run ends as skipped).
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/Calculations.h"
#include "core/NumberText.h"
#include "core/SimulationState.h"
#include "reports/ReportFile.h"
#include "platform/UnicodeText.h"
#include "tests/common/CommaLocale.h"
#include "tests/common/Golden.h"
#include "tests/common/ReportCases.h"
#include "tests/common/ReportFileCases.h"
#include "tests/common/Skip.h"
#include "web/WebFile.h"

using namespace trophnet;
using reportfilecases::Case;
using reportfilecases::Computed;

namespace {

const char* const kNineOrganismGolden = TROPHNET_SOURCE_DIR "/tests/data/golden/report_nine_organisms.csv";

// Numbers in the C locale or in German, where the system's decimal mark
// is a comma.
using commalocale::CommaLocale;

// Turns a UTF-8 text into the bytes the report holds for it, through the replacing conversion, so
// that expected fields can be compared with the fields ReadCsv returns from the file's bytes.
QByteArray Cp1252(const std::string& utf8) { return QByteArray::fromStdString(Utf8ToCp1252Replacing(utf8)); }

// The first line where two files differ, for a readable failure.
QString FirstDifference(const QByteArray& got, const QByteArray& want)
{
    // Splits on '\n' only, so each piece keeps the '\r' of the CRLF ending; both sides keep it
    // alike, so the comparison of lines is unaffected.
    const QList<QByteArray> a = got.split('\n'), b = want.split('\n');
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = i < a.size() ? a[i] : QByteArray("<none>");
        const QByteArray y = i < b.size() ? b[i] : QByteArray("<none>");
        if (x != y)
            return QStringLiteral("line %1:\n got  %2\n want %3")
                .arg(i + 1)
                .arg(QString::fromLatin1(x), QString::fromLatin1(y));
    }
    // Empty when every split line matches, as for two equal byte arrays.
    return QString();
}

// Where each organism table of the file stands: the line that opens it,
// the lines between that one and the first organism row, and the fields
// of a row, `fields + perOrganism * N`.
struct Section {
    // The first field of the line that opens the table; the check requires it to open exactly one
    // line of the file.
    const char* title;
    // Lines from the title line to the first organism row; for matrix blocks the last of them is
    // the names line, read at title + skip.
    int skip;
    // Fields every row of the table holds whatever the organism count.
    int fields;
    // Fields added per organism; nonzero only for matrix blocks, which also get the names-line
    // check.
    int perOrganism;
    // Rows labelled "<number> <name>" counting from 1 instead of the bare organism name.
    bool numberedRows;
};

const Section kSections[] = {
    {"Volumes", 2, 6, 0, false},
    {"Biotransformation", 2, 10, 0, false},
    {"Transport Rates", 3, 7, 0, false},
    {"Respiration", 3, 3, 0, false},
    {"Feeding Matrix", 3, 1, 1, false},
    {"Fugacity/BCF", 3, 5, 0, false},
    {"Fugacity Ratios", 1, 5, 0, false},
    {"Organism Concentrations", 3, 9, 0, false},
    {"Food Concentrations", 3, 5, 0, false},
    {"Z Values mol/m\xB3Pa", 2, 3, 0, false},
    {"Rate Constants - Uptake", 4, 9, 0, false},
    {"Rate Constants - Removal", 3, 11, 0, false},
    {"D Values - Uptake", 3, 4, 0, false},
    {"D Values - Removal", 2, 6, 0, false},
    {"D Values - Species-to-Species", 3, 1, 1, false},
    {"Fluxes - Uptake", 4, 9, 0, false},
    {"Fluxes - Removal", 3, 11, 0, false},
    {"mol/h", 3, 1, 1, false},
    {"\xB5g/d", 3, 1, 1, false},
    {"Trophnet Matrix", 3, 1, 1, true},
    {"Exposure Vector", 1, 2, 0, false},
    {"Mass Balance Check", 2, 3, 0, false},
};

}  // namespace

class tst_ReportFile : public QObject {
    Q_OBJECT

private slots:
    // Puts the global state back before every row, so a case computed or edited by an earlier row
    // cannot reach the next.
    void init() { ResetState(); }

    void numberForms_data();
    void numberForms();
    void matchesCheckedInFile_data();
    void matchesCheckedInFile();
    void readsBackWithEachSectionsFieldCount_data();
    void readsBackWithEachSectionsFieldCount();
    void textsAreQuotedOnlyWhenTheyWouldSplitAField_data();
    void textsAreQuotedOnlyWhenTheyWouldSplitAField();
    void organismCountBeyondTheArraysReadsOnlyWhatTheyHold();
    void textsThatOpenLikeAFormulaStayTexts_data();
    void textsThatOpenLikeAFormulaStayTexts();
    void textsAreWrittenInTheirComposedForm_data();
    void textsAreWrittenInTheirComposedForm();
    void charactersThatCannotShowAloneAreNamed_data();
    void charactersThatCannotShowAloneAreNamed();
};

// Each value runs once in the C locale and once with a comma decimal mark, the latter named with a
// " de_DE" suffix; the expected texts are the same in both, so neither form may follow the
// locale's decimal mark.
void tst_ReportFile::numberForms_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("plain");
    // NumberItem's form: the NumberText form with a trailing blank, and a leading blank unless a
    // minus sign takes that place, e.g. 1 gives " 1 " and -2 gives "-2 ".
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("german");

    struct Row {
        const char* name;
        float value;
        const char* plain;
        const char* number;
    };
    // The range runs from zero and the smallest denormal to the largest float, with 7 significant
    // digits at most ("3.402823E+38"), and 24 * 1E+11f written "2.4E+12".
    const Row rows[] = {
        {"1", 1.0f, "1", " 1 "},
        {"100", 100.0f, "100", " 100 "},
        {"0.5", 0.5f, "0.5", " 0.5 "},
        {"1E+11", 1E+11f, "1E+11", " 1E+11 "},
        {"5E-07", 5E-07f, "5E-07", " 5E-07 "},
        {"0.000986", 0.000986f, "0.000986", " 0.000986 "},
        {"123456.7", 123456.7f, "123456.7", " 123456.7 "},
        {"-0.25", -0.25f, "-0.25", "-0.25 "},
        {"-2", -2.0f, "-2", "-2 "},
        {"0", 0.0f, "0", " 0 "},
        {"largest single", std::numeric_limits<float>::max(), "3.402823E+38", " 3.402823E+38 "},
        {"smallest denormal", std::numeric_limits<float>::denorm_min(), "1E-45", " 1E-45 "},
        {"a denormal", 1E-40f, "1E-40", " 1E-40 "},
        {"24 times 1E+11", 24 * 1E+11f, "2.4E+12", " 2.4E+12 "},
    };
    for (bool german : {false, true})
        for (const Row& r : rows)
            QTest::addRow("%s%s", r.name, german ? " de_DE" : "")
                << r.value << QString::fromLatin1(r.plain) << QString::fromLatin1(r.number) << german;
}

void tst_ReportFile::numberForms()
{
    QFETCH(float, value);
    QFETCH(QString, plain);
    QFETCH(QString, number);
    QFETCH(bool, german);
    // The locale object stays alive for the whole test, so both calls below format under it.
    const CommaLocale locale(german);
    // Only the comma-locale rows can skip; without that locale on the machine the rows would test
    // the C locale twice.
    if (german && !locale.active())
        TROPHNET_SKIP(QStringLiteral("no de_DE.UTF-8 locale on this machine (tools/test.sh generates it)"));
    QCOMPARE(QString::fromStdString(NumberText(value)), plain);
    QCOMPARE(QString::fromStdString(NumberItem(value)), number);
}

// Both locales compare against the same checked-in file, so the report's bytes must not depend on
// the process locale.
void tst_ReportFile::matchesCheckedInFile_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<bool>("german");
    for (bool german : {false, true}) {
        const char* suffix = german ? " de_DE" : "";
        QTest::addRow("default web, PCB-153, default lake%s", suffix)
            << int(Case::DefaultWeb) << QString::fromLatin1(reportcases::kDefaultWebGolden) << german;
        QTest::addRow("nine organisms, self-feeding, one without prey%s", suffix)
            << int(Case::NineOrganisms) << QString::fromLatin1(kNineOrganismGolden) << german;
    }
}

void tst_ReportFile::matchesCheckedInFile()
{
    QFETCH(int, which);
    QFETCH(QString, golden);
    QFETCH(bool, german);
    const CommaLocale locale(german);
    if (german && !locale.active())
        TROPHNET_SKIP(QStringLiteral("no de_DE.UTF-8 locale on this machine (tools/test.sh generates it)"));

    SimulationState& s = TheState();
    // The case must be computed successfully before its report means anything; Case(which) turns
    // the int column back into the enum.
    QVERIFY(Computed(Case(which), s));
    // The fixed date and time keep the bytes the same from run to run, which a byte comparison
    // needs.
    const QByteArray bytes =
        QByteArray::fromStdString(ReportFileBytes(s, reportcases::kDate, reportcases::kTime));

    // Comes before the read, so a rewriting run compares against the file it has just written.
    TROPHNET_REWRITE_GOLDEN_IF_ASKED(golden, bytes);
    const QByteArray want = reportcases::ReadFileBytes(golden);
    QVERIFY2(!want.isEmpty(), qPrintable(golden));
    // Byte for byte; on failure the message shows the first line that differs.
    QVERIFY2(bytes == want, qPrintable(FirstDifference(bytes, want)));
}

void tst_ReportFile::readsBackWithEachSectionsFieldCount_data()
{
    QTest::addColumn<int>("which");
    // The two-organism row has no checked-in file and parses the bytes ReportFileBytes makes
    // directly.
    QTest::addColumn<QString>("golden");  // empty: the bytes the function makes
    QTest::addRow("default web, checked-in file")
        << int(Case::DefaultWeb) << QString::fromLatin1(reportcases::kDefaultWebGolden);
    QTest::addRow("nine organisms, checked-in file")
        << int(Case::NineOrganisms) << QString::fromLatin1(kNineOrganismGolden);
    QTest::addRow("two organisms") << int(Case::TwoOrganisms) << QString();
}

void tst_ReportFile::readsBackWithEachSectionsFieldCount()
{
    QFETCH(int, which);
    QFETCH(QString, golden);
    SimulationState& s = TheState();
    QVERIFY(Computed(Case(which), s));
    // Parses the checked-in file when one is given, so that file, not just the current writer, is
    // held to the field counts.
    const QByteArray bytes = golden.isEmpty() ? QByteArray::fromStdString(ReportFileBytes(s, reportcases::kDate,
                                                                                          reportcases::kTime))
                                              : reportcases::ReadFileBytes(golden);
    const reportcases::Csv csv = reportcases::ReadCsv(bytes);
    // ReadCsv reports malformed quoting or records in error; nothing below is read until it is
    // empty.
    QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
    const auto& lines = csv.records;
    const int n = s.Web.OrgCount;

    const bool comments = !s.Sim.SimComments.empty();
    // 175 lines of fixed layout, 22 per organism and one more for a comments line: 9 organisms
    // with comments give 175 + 1 + 198 = 374 records.
    QCOMPARE(int(lines.size()), (comments ? 176 : 175) + 22 * n);
    QCOMPARE(lines.front(), std::vector<QByteArray>{"Trophnet Model"});
    QCOMPARE(lines[2].size(), size_t(2));
    // The writer sets two blanks before the identifier; Cp1252 gives the bytes the file holds for
    // it.
    QCOMPARE(lines[2][1], "  " + Cp1252(s.Sim.SimID));
    if (comments)
        QCOMPARE(lines[3][1], "  " + Cp1252(s.Sim.SimComments));
    // The comments line, when present, pushes the date line down by one.
    const auto& date = lines[comments ? 4 : 3];
    // The date field carries eight trailing blanks before the "Time:" label.
    QCOMPARE(date, (std::vector<QByteArray>{"Date:", QByteArray("  ") + reportcases::kDate + "        ", "Time:",
                                             QByteArray("  ") + reportcases::kTime}));
    // The closing sentence holds the file's one literal comma inside a text.
    QCOMPARE(lines.back().size(), size_t(2));
    QVERIFY(lines.back().front().startsWith("To ensure that the model has achieved mass balance"));
    QCOMPARE(lines.back().back(), QByteArray(" i.e. Exposure = (Fugacity) x (Trophnet Matrix)"));

    // Every title is looked for across all records; a second line it opens fails the row, as does
    // none.
    for (const Section& section : kSections) {
        int at = -1;
        for (int i = 0; i < int(lines.size()); ++i) {
            if (lines[size_t(i)].front() == section.title) {
                QVERIFY2(at < 0, section.title);
                at = i;
            }
        }
        QVERIFY2(at >= 0, section.title);
        // The row width this file must have, e.g. 10 for a matrix block of 9 organisms.
        const int fields = section.fields + section.perOrganism * n;
        for (int i = 0; i < n; ++i) {
            // The organism rows follow the title line and its skip lines in web order, one per
            // organism.
            const auto& row = lines[size_t(at + section.skip + 1 + i)];
            const QByteArray name = Cp1252(s.Web.OrgName[size_t(i)]);
            // Numbered rows read e.g. "1 " followed by the first organism's name.
            const QByteArray label = section.numberedRows ? QByteArray::number(i + 1) + " " + name : name;
            QVERIFY2(row.front() == label, qPrintable(QStringLiteral("%1 row %2").arg(section.title).arg(i)));
            QVERIFY2(int(row.size()) == fields,
                     qPrintable(QStringLiteral("%1 row %2: %3 fields").arg(section.title).arg(i).arg(row.size())));
        }
        // Matrix blocks have a names line above their rows, one name a predator.
        if (section.perOrganism) {
            // The names line holds one leading field and then the n organism names in web order,
            // hence n + 1 fields.
            const auto& names = lines[size_t(at + section.skip)];
            QCOMPARE(int(names.size()), n + 1);
            for (int q = 0; q < n; ++q)
                QCOMPARE(names[size_t(q + 1)], Cp1252(s.Web.OrgName[size_t(q)]));
        }
    }
}

// Only a comma, a quote or a line break makes a field quoted, and a quote inside is doubled;
// blanks and apostrophes pass as typed, after the two blanks the writer adds. Windows-1252
// characters become their single bytes and others beyond the code page become "?".
void tst_ReportFile::textsAreQuotedOnlyWhenTheyWouldSplitAField_data()
{
    QTest::addColumn<QString>("simID");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << QStringLiteral("Run 1") << QByteArray("Simulation ID:,  Run 1");
    QTest::newRow("blanks and apostrophe") << QStringLiteral(" Lake's run ") << QByteArray("Simulation ID:,   Lake's run ");
    QTest::newRow("comma") << QStringLiteral("Run 1, lake") << QByteArray("Simulation ID:,\"  Run 1, lake\"");
    QTest::newRow("quote") << QStringLiteral("Run \"A\"") << QByteArray("Simulation ID:,\"  Run \"\"A\"\"\"");
    QTest::newRow("line break") << QStringLiteral("Run\r\n2") << QByteArray("Simulation ID:,\"  Run\r\n2\"");
    QTest::newRow("Windows-1252 characters") << QStringLiteral("5 \u20AC \u00B5g") << QByteArray("Simulation ID:,  5 \x80 \xB5g");
    QTest::newRow("characters beyond it") << QStringLiteral("\u2192 \u4E2D") << QByteArray("Simulation ID:,  ? ?");
}

void tst_ReportFile::textsAreQuotedOnlyWhenTheyWouldSplitAField()
{
    QFETCH(QString, simID);
    QFETCH(QByteArray, line);
    SimulationState& s = TheState();
    QVERIFY(Computed(Case::TwoOrganisms, s));
    s.Sim.SimID = simID.toStdString();
    const QByteArray bytes = QByteArray::fromStdString(ReportFileBytes(s, reportcases::kDate, reportcases::kTime));
    // The line must stand between two CRLFs, so it is a whole line of the file; the break inside
    // the "line break" identifier lies within the quoted field.
    QVERIFY2(bytes.contains("\r\n" + line + "\r\n"), bytes.left(200).constData());
    const reportcases::Csv csv = reportcases::ReadCsv(bytes);
    QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
    // 175 + 22 * 2 records for two organisms with no comments line; an identifier holding a comma
    // or a line break must not add a field or a record.
    QCOMPARE(int(csv.records.size()), 175 + 22 * 2);
}

// A state need not have passed a Compute (an edit since can set any
// count): the report reads no organism past the nine the arrays hold.
void tst_ReportFile::organismCountBeyondTheArraysReadsOnlyWhatTheyHold()
{
    SimulationState& s = TheState();
    QVERIFY(Computed(Case::NineOrganisms, s));
    const std::string nine = ReportFileBytes(s, reportcases::kDate, reportcases::kTime);
    // No Compute follows this edit, so the writer sees a count of 255 with arrays of nine; the
    // identical bytes show it stops at the nine.
    s.Web.OrgCount = 255;
    QCOMPARE(ReportFileBytes(s, reportcases::kDate, reportcases::kTime), nine);
}

// Every field that holds a stored text and opens with a formula's first
// character gets an apostrophe in front, inside the quotes of a quoted
// field; a name holding such a character further on, a field that a
// literal opens (the identifier, the numbered balance matrix rows) and
// every number stay byte for byte as they were.
void tst_ReportFile::textsThatOpenLikeAFormulaStayTexts_data()
{
    // Marked rows open with =, +, -, @, a tab or a carriage return and gain an apostrophe; a field
    // that also needs quoting puts the apostrophe inside the quotes.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QByteArray>("chemicalLine");
    QTest::newRow("=") << QStringLiteral("=1+2") << true << QByteArray("Chemical Name:,'=1+2");
    QTest::newRow("= link, quoted") << QStringLiteral("=HYPERLINK(\"http://example.org/x\";\"click\")") << true
                                    << QByteArray("Chemical Name:,\"'=HYPERLINK(\"\"http://example.org/x\"\";\"\"click\"\")\"");
    QTest::newRow("+") << QStringLiteral("+49 lake") << true << QByteArray("Chemical Name:,'+49 lake");
    QTest::newRow("-") << QStringLiteral("-2+3") << true << QByteArray("Chemical Name:,'-2+3");
    QTest::newRow("@") << QStringLiteral("@SUM(1)") << true << QByteArray("Chemical Name:,'@SUM(1)");
    QTest::newRow("tab") << QStringLiteral("\t=1+2") << true << QByteArray("Chemical Name:,'\t=1+2");
    QTest::newRow("carriage return, quoted") << QStringLiteral("\r=1+2") << true
                                             << QByteArray("Chemical Name:,\"'\r=1+2\"");
    QTest::newRow("= with a comma, quoted") << QStringLiteral("=1,2") << true << QByteArray("Chemical Name:,\"'=1,2\"");
    QTest::newRow("wide letters, =") << QStringLiteral("=\u00C6WM") << true << QByteArray("Chemical Name:,'=\xC6WM");
    QTest::newRow("= later") << QStringLiteral("Pike=1+2") << false << QByteArray("Chemical Name:,Pike=1+2");
    QTest::newRow("+ later") << QStringLiteral("Perch+") << false << QByteArray("Chemical Name:,Perch+");
    QTest::newRow("- later") << QStringLiteral("C-14 label") << false << QByteArray("Chemical Name:,C-14 label");
    QTest::newRow("@ later") << QStringLiteral("pike@lake") << false << QByteArray("Chemical Name:,pike@lake");
    QTest::newRow("tab later") << QStringLiteral("Pike\t2") << false << QByteArray("Chemical Name:,Pike\t2");
    QTest::newRow("carriage return later, quoted") << QStringLiteral("Pike\r2") << false
                                                   << QByteArray("Chemical Name:,\"Pike\r2\"");
    // A blank or an apostrophe first leaves the text unmarked: the "apostrophe, then =" row writes
    // the same bytes as the marked "=" row, and the field check below tells them apart.
    QTest::newRow("blank, then =") << QStringLiteral(" =1+2") << false << QByteArray("Chemical Name:, =1+2");
    QTest::newRow("apostrophe, then =") << QStringLiteral("'=1+2") << false << QByteArray("Chemical Name:,'=1+2");
}

void tst_ReportFile::textsThatOpenLikeAFormulaStayTexts()
{
    QFETCH(QString, name);
    QFETCH(bool, marked);
    QFETCH(QByteArray, chemicalLine);
    // The same report with a plain placeholder in every stored text, and
    // with the name in its place.
    const auto report = [](const std::string& text) {
        SimulationState& s = TheState();
        ResetState();
        // An empty result for a failed Compute is caught by the check on both reports below.
        if (!Computed(Case::TwoOrganisms, s))
            return QByteArray();
        for (std::string* t : {&s.Sim.SimID, &s.Sim.SimComments, &s.Chem.ChemName, &s.Env.EnvName, &s.Web.WebName,
                               &s.Web.OrgName[0], &s.Web.OrgName[1]})
            *t = text;
        return QByteArray::fromStdString(ReportFileBytes(s, reportcases::kDate, reportcases::kTime));
    };
    // A text that needs neither quoting nor marking, so in the plain report it is a whole field
    // where a stored text opens the field and part of one where a literal comes first.
    const QByteArray placeholder = "Zqx";
    const QByteArray plainBytes = report(placeholder.toStdString());
    const QByteArray bytes = report(name.toStdString());
    QVERIFY(!plainBytes.isEmpty() && !bytes.isEmpty());
    QVERIFY2(bytes.contains("\r\n" + chemicalLine + "\r\n"), bytes.left(300).constData());

    const reportcases::Csv plain = reportcases::ReadCsv(plainBytes);
    const reportcases::Csv got = reportcases::ReadCsv(bytes);
    QVERIFY2(plain.error.isEmpty() && got.error.isEmpty(), qPrintable(plain.error + got.error));
    QCOMPARE(got.records.size(), plain.records.size());
    const QByteArray typed = Cp1252(name.toStdString());
    int names = 0, opened = 0;
    // Compares every field with the plain report's: a field equal to the placeholder is one a
    // stored text opens and must hold the typed text, with the apostrophe when marked; a field
    // merely containing it follows a literal and takes the text unmarked.
    for (size_t r = 0; r < plain.records.size(); ++r) {
        const std::vector<QByteArray>& want = plain.records[r];
        QCOMPARE(got.records[r].size(), want.size());
        for (size_t f = 0; f < want.size(); ++f) {
            QByteArray expected = want[f];
            if (expected == placeholder) {
                // ReadCsv has already removed quoting, so the apostrophe is the only mark left to
                // expect.
                expected = marked ? "'" + typed : typed;
                ++opened;
            } else if (expected.contains(placeholder)) {
                expected.replace(placeholder, typed);
                ++names;
            }
            QVERIFY2(got.records[r][f] == expected,
                     qPrintable(QStringLiteral("line %1, field %2: %3").arg(r + 1).arg(f + 1)
                                    .arg(QString::fromLatin1(got.records[r][f]))));
        }
    }
    // Names open their fields in the header (3), in both rows of the 17
    // organism tables, in the names line and the rows of the four plain
    // matrices and in the names line of the balance matrix; the
    // identifier, the comments and the numbered rows follow a literal.
    QCOMPARE(opened, 3 + 17 * 2 + 4 * (2 + 2) + 2);
    // The identifier and comments fields, after their two blanks, and the two numbered balance
    // rows: 2 + 2.
    QCOMPARE(names, 2 + 2);
}

// An accent pasted as a combining mark after its letter is written as the
// code page's accented letter, byte for byte the file of the composed text,
// and nothing is told; what still cannot be carried is told in the
// composed text, its characters and what the file holds matching one to
// one.
void tst_ReportFile::textsAreWrittenInTheirComposedForm_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("text");      // UTF-8, as given
    // For a text that is already composed, or has nothing to compose, this equals text.
    QTest::addColumn<QByteArray>("composed");  // the same text composed, written out
    QTest::addColumn<QByteArray>("line");      // the file's bytes for it
    // Empty when the report lists no uncarried text; otherwise the characters of the one text it
    // lists, in the order given.
    QTest::addColumn<QByteArrayList>("characters");  // those told; none: nothing told
    // In UTF-8, with "?" where the file holds a question mark, e.g. "Baq? Lake".
    QTest::addColumn<QByteArray>("written");   // the text as told the file holds it

    QTest::newRow("e and acute in the identifier")
        << "SimID" << QByteArray("Lac Le\u0301man") << QByteArray("Lac L\u00E9man")
        << QByteArray("Simulation ID:,  Lac L\xE9man") << QByteArrayList() << QByteArray();
    QTest::newRow("u and diaeresis in the comments")
        << "SimComments" << QByteArray("Mu\u0308ggelsee, n\u0303 and C\u0327")
        << QByteArray("M\u00FCggelsee, \u00F1 and \u00C7")
        << QByteArray("Additional Comments:,\"  M\xFCggelsee, \xF1 and \xC7\"") << QByteArrayList()
        << QByteArray();
    QTest::newRow("carons of the code page's high bytes in the chemical name")
        << "ChemName" << QByteArray("Z\u030Cinc S\u030Cpinel") << QByteArray("\u017Dinc \u0160pinel")
        << QByteArray("Chemical Name:,\x8Einc \x8Apinel") << QByteArrayList() << QByteArray();
    QTest::newRow("e and acute in the environment name")
        << "EnvName" << QByteArray("Lac Le\u0301man") << QByteArray("Lac L\u00E9man")
        << QByteArray("Environment Name:,Lac L\xE9man") << QByteArrayList() << QByteArray();
    QTest::newRow("ring, diaeresis and the angstrom sign in the food web name")
        << "WebName" << QByteArray("Y\u0308 A\u030Angstro\u0308m \u212B") << QByteArray("\u0178 \u00C5ngstr\u00F6m \u00C5")
        << QByteArray("Trophnet Name:,\x9F \xC5ngstr\xF6m \xC5") << QByteArrayList() << QByteArray();
    QTest::newRow("grave in an organism name, every row")
        << "OrgName2" << QByteArray("Truite a\u0300 gorge") << QByteArray("Truite \u00E0 gorge")
        << QByteArray("\r\nTruite \xE0 gorge,") << QByteArrayList() << QByteArray();
    QTest::newRow("acute in the date")
        << "Date" << QByteArray("16 de\u0301c. 2026") << QByteArray("16 d\u00E9c. 2026")
        << QByteArray("Date:,  16 d\xE9" "c. 2026        ,Time:,  ") << QByteArrayList() << QByteArray();
    QTest::newRow("already composed") << "EnvName" << QByteArray("Lac L\u00E9man") << QByteArray("Lac L\u00E9man")
                                      << QByteArray("Environment Name:,Lac L\xE9man") << QByteArrayList()
                                      << QByteArray();
    QTest::newRow("q and acute: no such letter")
        << "WebName" << QByteArray("Baq\u0301 Lake") << QByteArray("Baq\u0301 Lake")
        << QByteArray("Trophnet Name:,Baq? Lake") << QByteArrayList{"\u0301"} << QByteArray("Baq? Lake");
    QTest::newRow("composed letter beside a mark that stays")
        << "EnvName" << QByteArray("Le\u0301man q\u0332") << QByteArray("L\u00E9man q\u0332")
        << QByteArray("Environment Name:,L\xE9man q?") << QByteArrayList{"\u0332"} << QByteArray("L\u00E9man q?");
    QTest::newRow("two marks composing into a letter beyond the code page")
        << "ChemName" << QByteArray("e\u0327\u0306-PCB") << QByteArray("\u1E1D-PCB")
        << QByteArray("Chemical Name:,?-PCB") << QByteArrayList{"\u1E1D"} << QByteArray("?-PCB");
    QTest::newRow("a leading zero width no-break space stays")
        << "EnvName" << QByteArray("\uFEFFLe\u0301man") << QByteArray("\uFEFFL\u00E9man")
        << QByteArray("Environment Name:,?L\xE9man") << QByteArrayList{"\uFEFF"} << QByteArray("?L\u00E9man");
    // The malformed byte is reported as U+FFFD, encoded as three UTF-8 bytes, and written as "?",
    // while the mark after it still composes with its letter.
    QTest::newRow("a malformed byte before a mark")
        << "SimID" << QByteArray("Run \xFF" "e\u0301") << QByteArray("Run \xFF\u00E9")
        << QByteArray("Simulation ID:,  Run ?\xE9") << QByteArrayList{"\xEF\xBF\xBD"} << QByteArray("Run ?\u00E9");
}

void tst_ReportFile::textsAreWrittenInTheirComposedForm()
{
    QFETCH(QString, field);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, composed);
    QFETCH(QByteArray, line);
    QFETCH(QByteArrayList, characters);
    QFETCH(QByteArray, written);

    // ComposedText alone must already give the composed form, before any report is built.
    QCOMPARE(QByteArray::fromStdString(ComposedText(text.toStdString())), composed);
    // The field column picks the stored text that takes the value; any other name, here "Date",
    // replaces the date the report is built with.
    const auto report = [&field](const QByteArray& t) {
        SimulationState& s = TheState();
        ResetState();
        if (!Computed(Case::TwoOrganisms, s))
            return ReportFile{};
        std::string date = reportcases::kDate;
        const std::string value = t.toStdString();
        if (field == QLatin1String("SimID"))
            s.Sim.SimID = value;
        else if (field == QLatin1String("SimComments"))
            s.Sim.SimComments = value;
        else if (field == QLatin1String("ChemName"))
            s.Chem.ChemName = value;
        else if (field == QLatin1String("EnvName"))
            s.Env.EnvName = value;
        else if (field == QLatin1String("WebName"))
            s.Web.WebName = value;
        else if (field == QLatin1String("OrgName2"))
            s.Web.OrgName[1] = value;
        else
            date = value;
        // BuildReportFile gives both the bytes and the list of texts the code page could not
        // carry.
        return BuildReportFile(s, date, reportcases::kTime);
    };
    const ReportFile given = report(text);
    const ReportFile wanted = report(composed);
    const QByteArray bytes = QByteArray::fromStdString(given.bytes);
    QVERIFY2(bytes.contains(line), bytes.left(300).constData());
    // The report of the text as given and that of its composed form must match byte for byte, so
    // composing happens before conversion.
    QVERIFY2(given.bytes == wanted.bytes,
             qPrintable(FirstDifference(bytes, QByteArray::fromStdString(wanted.bytes))));
    if (characters.isEmpty()) {
        // Everything carried, every mark composed into a code-page letter: nothing is listed.
        QCOMPARE(given.uncarried.size(), size_t(0));
        return;
    }
    // Exactly one text listed; it is compared in its composed form, as the file holds it and with
    // the characters that failed.
    QCOMPARE(given.uncarried.size(), size_t(1));
    const UncarriedText& u = given.uncarried.front();
    QCOMPARE(QByteArray::fromStdString(u.text), composed);
    QCOMPARE(QByteArray::fromStdString(u.written), written);
    QByteArrayList told;
    for (const std::string& c : u.characters)
        told << QByteArray::fromStdString(c);
    QCOMPARE(told, characters);
}

// A character that shows by itself is quoted; one that cannot is named by
// its code point and name, or its code point and kind.
void tst_ReportFile::charactersThatCannotShowAloneAreNamed_data()
{
    // Characters that show by themselves come back quoted; others come back as their code point
    // and name, or, where the name is not known, the code point and a kind in parentheses, as for
    // the tag letter and the C1 control.
    QTest::addColumn<QByteArray>("character");
    QTest::addColumn<QByteArray>("named");
    QTest::newRow("a Greek letter") << QByteArray("\u03A9") << QByteArray("\"\u03A9\"");
    QTest::newRow("a fish") << QByteArray("\U0001F41F") << QByteArray("\"\U0001F41F\"");
    QTest::newRow("a malformed byte's stand-in") << QByteArray("\uFFFD") << QByteArray("\"\uFFFD\"");
    QTest::newRow("acute") << QByteArray("\u0301") << QByteArray("U+0301 COMBINING ACUTE ACCENT");
    QTest::newRow("low line") << QByteArray("\u0332") << QByteArray("U+0332 COMBINING LOW LINE");
    QTest::newRow("the last of the accents") << QByteArray("\u036F")
                                             << QByteArray("U+036F COMBINING LATIN SMALL LETTER X");
    QTest::newRow("keycap") << QByteArray("\u20E3") << QByteArray("U+20E3 COMBINING ENCLOSING KEYCAP");
    QTest::newRow("zero width space") << QByteArray("\u200B") << QByteArray("U+200B ZERO WIDTH SPACE");
    QTest::newRow("zero width joiner") << QByteArray("\u200D") << QByteArray("U+200D ZERO WIDTH JOINER");
    QTest::newRow("right-to-left override") << QByteArray("\u202E") << QByteArray("U+202E RIGHT-TO-LEFT OVERRIDE");
    QTest::newRow("byte order mark") << QByteArray("\uFEFF") << QByteArray("U+FEFF ZERO WIDTH NO-BREAK SPACE");
    QTest::newRow("em space") << QByteArray("\u2003") << QByteArray("U+2003 EM SPACE");
    QTest::newRow("ideographic space") << QByteArray("\u3000") << QByteArray("U+3000 IDEOGRAPHIC SPACE");
    QTest::newRow("hangul filler") << QByteArray("\u3164") << QByteArray("U+3164 HANGUL FILLER");
    QTest::newRow("emoji presentation selector") << QByteArray("\uFE0F") << QByteArray("U+FE0F VARIATION SELECTOR-16");
    QTest::newRow("first text selector") << QByteArray("\uFE00") << QByteArray("U+FE00 VARIATION SELECTOR-1");
    QTest::newRow("first supplementary selector") << QByteArray("\U000E0100")
                                                  << QByteArray("U+E0100 VARIATION SELECTOR-17");
    QTest::newRow("last supplementary selector") << QByteArray("\U000E01EF")
                                                 << QByteArray("U+E01EF VARIATION SELECTOR-256");
    QTest::newRow("a mark the names lack") << QByteArray("\u1DC4") << QByteArray("U+1DC4 (a combining mark)");
    QTest::newRow("a spacing mark") << QByteArray("\u0903") << QByteArray("U+0903 (a combining mark)");
    QTest::newRow("a tag letter") << QByteArray("\U000E0041") << QByteArray("U+E0041 (a format character)");
    QTest::newRow("a C1 control") << QByteArray("\u0085") << QByteArray("U+0085 (a control character)");
    QTest::newRow("line separator") << QByteArray("\u2028") << QByteArray("U+2028 LINE SEPARATOR");
}

void tst_ReportFile::charactersThatCannotShowAloneAreNamed()
{
    QFETCH(QByteArray, character);
    QFETCH(QByteArray, named);
    // Each row passes a single character as its UTF-8 bytes and compares the whole result text.
    QCOMPARE(QByteArray::fromStdString(NamedCharacter(character.toStdString())), named);
}

QTEST_GUILESS_MAIN(tst_ReportFile)
#include "tst_reportfile.moc"
