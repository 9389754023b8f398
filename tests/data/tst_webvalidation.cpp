// The food web validation over the texts of an editor's boxes: the order of
// the checks, each field's tests in order, the rounded diet totals, the
// respiration total, and what the first failure reports.
#include <QtTest>

#include <cstdlib>

#include "core/SimulationState.h"
#include "web/WebLibrary.h"
#include "web/WebValidation.h"

using namespace trophnet;

namespace {

// Four organisms that pass: predator 2 eats prey 1, predator 3 eats prey 1
// and 2 half and half, predator 4 eats prey 3; predator 1 eats nothing.
WebBoxTexts BaseWeb()
{
    WebBoxTexts b;
    b.WebName = "Test Lake";
    b.OrgCount = "4";
    // Rows follow the field order of kFieldKeys below, with one column per organism; the eighth
    // and ninth rows, respiration from water and from sediment, add to exactly 1 for each organism
    // (1+0, 0.3+0.7, 0.5+0.5, 1+0), so the base web passes the respiration total.
    const char* const values[kOrgFieldCount][4] = {
        {"Algae", "Snail", "Perch", "Pike"},
        {"1E-06", "0.5", "20", "3000"},
        {"0.005", "0.02", "0.05", "0.16"},
        {"1.00E+11", "12.5", "1.00E+11", "100"},
        {"3", "3", "3.5", "4"},
        {"0.1", "0.05", "0.003", "0.0005"},
        {"0", "50", "4", "1.5"},
        {"1", "0.3", "0.5", "1"},
        {"0", "0.7", "0.5", "0"},
        {"5.3E-08", "5.3E-08", "5.3E-08", "5.3E-08"},
        {"2", "2", "2", "2"},
    };
    // Each table row is stored under the OrgField whose value is its index, so the row order above
    // must match that numbering.
    for (int f = 0; f < kOrgFieldCount; ++f)
        for (int i = 0; i < 4; ++i)
            b.at(static_cast<OrgField>(f), i) = values[f][i];
    // The window fills the web's rows of every column with "0"; rows below
    // the count stay empty.
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < kMaxOrgs; ++k)
            b.diet(i, k) = "0";
    // diet(row, column) holds the share of prey row in predator column: column 1 totals 1, column
    // 2 totals 0.5 + 0.5, column 3 totals 1, and column 0 totals 0, which also passes.
    b.diet(0, 1) = "1";
    b.diet(0, 2) = "0.5";
    b.diet(1, 2) = "0.5";
    b.diet(2, 3) = "1";
    return b;
}

// Short keys of the edit strings in field order; a key matches only with exactly one organism
// digit after it, so Grow3 and GutW3 cannot be taken for each other.
const char* const kFieldKeys[kOrgFieldCount] = {"Name", "Vol",  "Lip",   "Met",  "Dig", "Grow",
                                                "Feed", "RespW", "RespS", "GutW", "GutO"};
// The field names the outcome strings print, indexed like kFieldKeys.
const char* const kFieldNames[kOrgFieldCount] = {"Name",   "Vol",      "LipFrac",  "MetHalf", "DigestFac", "GrowRt",
                                                 "FeedRt", "RespWSed", "RespSedW", "GutW",    "GutOrg"};

// "name=...;count=...;D<row><K>=...;<field><org>=..." applied to the base.
void Apply(WebBoxTexts& b, const QString& edits)
{
    // Empty pieces from a trailing or doubled ';' are skipped, so col4 on its own, col4 followed
    // by more edits, and the empty edit string all work.
    for (const QString& e : edits.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = e.section(QLatin1Char('='), 0, 0);
        // section(1) with no end keeps everything after the first '=', and a piece with no '='
        // gives an empty value, the same as writing "Name0=".
        const std::string value = e.section(QLatin1Char('='), 1).toStdString();
        if (key == "name") {
            b.WebName = value;
        } else if (key == "count") {
            b.OrgCount = value;
        } else if (key.size() == 3 && key.startsWith('D')) {
            // D<row><K>: the row digit is the 0-based prey row and K is 1-based, so D12 writes
            // diet(1, 1); outcomes name the column by K again, as in DietCell 1 2 or DietColumn 2.
            // The three-character check keeps Dig<n> out of this branch.
            b.diet(key.mid(1, 1).toInt(), key.mid(2, 1).toInt() - 1) = value;
        } else {
            bool known = false;
            for (int f = 0; f < kOrgFieldCount; ++f) {
                const QString k = QString::fromLatin1(kFieldKeys[f]);
                // Vol1 matches Vol with organism 1, while Vol12 or Vo1 match nothing.
                if (key.startsWith(k) && key.size() == k.size() + 1) {
                    b.at(static_cast<OrgField>(f), key.right(1).toInt()) = value;
                    known = true;
                }
            }
            // A key left unmatched records a failure that names it.
            QVERIFY2(known, qPrintable(key));
        }
    }
}

QString TestName(const std::optional<FieldTest>& t)
{
    // No test, as on a passing result, gives an empty name.
    if (!t)
        return QString();
    switch (*t) {
    case FieldTest::Empty: return "Empty";
    case FieldTest::Numeric: return "Numeric";
    case FieldTest::Negative: return "Negative";
    case FieldTest::Magnitude: return "Magnitude";
    case FieldTest::Zero: return "Zero";
    case FieldTest::Fraction: return "Fraction";
    case FieldTest::LogKowRange: return "LogKowRange";
    case FieldTest::Control: return "Control";
    }
    // Reached only for a value outside the listed enumerators.
    return QString();
}

// The outcome in the words of the table.
QString Describe(const CheckResult& r)
{
    // Each target prints just the result fields the table row names, so fields that do not belong
    // to the target are never compared.
    switch (r.target) {
    case CheckTarget::None: return "pass";
    case CheckTarget::OrgCount: return "OrgCount";
    case CheckTarget::WebName: return "WebName";
    case CheckTarget::DietCell: return QStringLiteral("DietCell %1 %2 %3").arg(r.row).arg(r.column).arg(TestName(r.test));
    case CheckTarget::DietColumn: return QStringLiteral("DietColumn %1").arg(r.column);
    case CheckTarget::OrgName:
        // A name that is too long prints Long in place of the test.
        return QStringLiteral("OrgName %1 %2").arg(r.org).arg(r.nameTooLong ? "Long" : TestName(r.test));
    case CheckTarget::OrgField:
        return QStringLiteral("OrgField %1 %2 %3")
            .arg(r.org)
            .arg(kFieldNames[static_cast<int>(r.field)])
            .arg(TestName(r.test));
    case CheckTarget::Respiration: return QStringLiteral("Respiration %1").arg(r.org);
    }
    return "?";
}

// Turns the table's message key into the prompt and title CheckFields must report; MsgFraction,
// MsgDietSum and MsgOrgCountRange share TitleInvalidEntry, and MsgExponent goes with
// TitleOutOfBounds.
std::pair<std::string, std::string> Message(const QString& key)
{
    const MessageTable& m = TheState().Msg;
    if (key == "MsgIncomplete") return {m.MsgIncomplete, m.TitleIncomplete};
    if (key == "MsgNonNumeric") return {m.MsgNonNumeric, m.TitleNonNumeric};
    if (key == "MsgExponent") return {m.MsgExponent, m.TitleOutOfBounds};
    if (key == "MsgNegative") return {m.MsgNegative, m.TitleNegative};
    if (key == "MsgZero") return {m.MsgZero, m.TitleZero};
    if (key == "MsgFraction") return {m.MsgFraction, m.TitleInvalidEntry};
    if (key == "MsgNameLong") return {m.MsgNameLong, m.TitleNameLong};
    if (key == "MsgDietSum") return {m.MsgDietSum, m.TitleInvalidEntry};
    if (key == "MsgOrgCountRange") return {m.MsgOrgCountRange, m.TitleInvalidEntry};
    // An empty or unknown key gives two empty strings, which is what a passing result must carry.
    return {};
}

}  // namespace

class tst_WebValidation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void checkFields_data();
    void checkFields();
};

void tst_WebValidation::init()
{
    // Each row starts from fresh global state, since checkFields sets the Edit flags and diet sums
    // of TheState() and checks them afterwards.
    ResetState();
    InitGlobals();
}

void tst_WebValidation::checkFields_data()
{
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QString>("outcome");
    // The editor tab the check leaves selected: 0 is the diet tab, n+1 is organism n, -1 keeps the
    // current tab; a pass ends on the tab of the last counted organism.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("messageFirst");
    QTest::addColumn<QString>("dietSum");  // "K:value" of total K-1, "-" not summed, "" not checked

    // Passing webs end on the last organism's tab.
    QTest::newRow("valid web passes") << "" << "pass" << 4 << "" << false << false << "4:1";
    QTest::newRow("web name of blanks passes") << "name=   " << "pass" << 4 << "" << false << false << "";
    // With count 2 only rows 0 and 1 are summed, so column 3, zeroed in both, totals 0, and Name2,
    // though blank, is never tested.
    QTest::newRow("count 2 ignores organisms 3 and 4")
        << "count=2;D01=0;Name2=;D03=0;D13=0" << "pass" << 2 << "" << false << false << "3:0";
    // Count 1 is rejected before the web name or any box is looked at.
    QTest::newRow("count outside 2 to 9 never passes") << "count=1" << "OrgCount" << -1 << "MsgOrgCountRange" << false
                                                       << false << "";

    // The web name comes before everything else and keeps the tab.
    QTest::newRow("empty web name first") << "name=;D01=abc;Name0=" << "WebName" << -1 << "MsgIncomplete" << false
                                          << false << "";

    // Diet cells: empty, numeric, magnitude, negative; row by row.
    QTest::newRow("diet cell empty") << "D12=" << "DietCell 1 2 Empty" << 0 << "MsgIncomplete" << false << false << "";
    // "-" shows that a non-numeric cell stops the column totals from being computed at all.
    QTest::newRow("diet cell abc") << "D12=abc" << "DietCell 1 2 Numeric" << 0 << "MsgNonNumeric" << true << false
                                   << "-";
    // Blanks are not trimmed into an empty cell: they fail as non-numeric, not as empty.
    QTest::newRow("diet cell of blanks") << "D12=  " << "DietCell 1 2 Numeric" << 0 << "MsgNonNumeric" << true
                                         << false << "";
    QTest::newRow("diet cell 1E-39") << "D12=1E-39" << "DietCell 1 2 Magnitude" << 0 << "MsgExponent" << true << true
                                     << "";
    // The magnitude test runs before the sign, so -1E+39 never reaches Negative.
    QTest::newRow("diet cell -1E+39 is a magnitude fault first")
        << "D12=-1E+39" << "DietCell 1 2 Magnitude" << 0 << "MsgExponent" << true << true << "";
    QTest::newRow("diet cell -0.1") << "D12=-0.1" << "DietCell 1 2 Negative" << 0 << "MsgNegative" << true << false
                                    << "";
    // D11 is row 1 and D03 is row 0, so the row 0 cell is reported although its column comes
    // later.
    QTest::newRow("rows before columns") << "D11=abc;D03=abc" << "DietCell 0 3 Numeric" << 0 << "MsgNonNumeric"
                                         << true << false << "";
    // Column 1 would total 0.3, yet the bad cell in row 3 is found first because every cell is
    // tested before any total.
    QTest::newRow("every cell before any total") << "D01=0.3;D33=abc" << "DietCell 3 3 Numeric" << 0
                                                 << "MsgNonNumeric" << true << false << "";
    // 3E+38 is inside single range, but column 2 then totals 1 + 3E+38, which as a float is 3E+38.
    QTest::newRow("diet cell 3E+38 passes its tests, not its total")
        << "D12=3E+38" << "DietColumn 2" << 0 << "MsgDietSum" << true << true << "2:3E+38";
    QTest::newRow("diet cell 1.5 fails its total") << "D02=1.5" << "DietColumn 2" << 0 << "MsgDietSum" << true << true
                                                   << "2:1.5";

    // Column totals, rounded through the display after every addition.
    const QString col4 = "D24=0;";
    // col4 zeroes diet(2, 3), the base web's only entry in column 4, so each row below builds that
    // column from nothing.
    QTest::newRow("0.5 + 0.5") << col4 + "D04=0.5;D14=0.5" << "pass" << 4 << "" << false << false << "4:1";
    QTest::newRow("four times 0.25") << col4 + "D04=0.25;D14=0.25;D24=0.25;D34=0.25" << "pass" << 4 << "" << false
                                     << false << "4:1";
    QTest::newRow("0.33 + 0.33 + 0.34") << col4 + "D04=0.33;D14=0.33;D34=0.34" << "pass" << 4 << "" << false << false
                                        << "4:1";
    QTest::newRow("0.3 + 0.3 + 0.4") << col4 + "D04=0.3;D14=0.3;D34=0.4" << "pass" << 4 << "" << false << false
                                     << "4:1";
    // Each addition is rounded for display: 0.3333 three times gives 0.999, which fails, while
    // 0.33 + 0.33 + 0.34 above gives 1.
    QTest::newRow("three times 0.3333") << col4 + "D04=0.3333;D14=0.3333;D34=0.3333" << "DietColumn 4" << 0
                                        << "MsgDietSum" << true << true << "4:0.999";
    QTest::newRow("0.3334 + 0.3333 + 0.3333") << col4 + "D04=0.3334;D14=0.3333;D34=0.3333" << "DietColumn 4" << 0
                                              << "MsgDietSum" << true << true << "4:0.999";
    // These four rows pin the rounding: 0.9996 goes up to 1, 0.9994 stays 0.999, 1.004 goes down
    // to 1 and 1.006 up to 1.01.
    QTest::newRow("0.9996 rounds to 1.000") << "D24=0.9996" << "pass" << 4 << "" << false << false << "4:1";
    QTest::newRow("0.9994 rounds to 0.999") << "D24=0.9994" << "DietColumn 4" << 0 << "MsgDietSum" << true << true
                                            << "4:0.999";
    QTest::newRow("1.004 rounds to 1.00") << "D24=1.004" << "pass" << 4 << "" << false << false << "4:1";
    QTest::newRow("1.006 rounds to 1.01") << "D24=1.006" << "DietColumn 4" << 0 << "MsgDietSum" << true << true
                                          << "4:1.01";
    // The expected 0.999 follows from adding the three values as floats, where the sum lands below
    // the 0.9995 that would round up as a decimal.
    QTest::newRow("0.6 + 0.3 + 0.0995 held in single precision")
        << col4 + "D04=0.6;D14=0.3;D34=0.0995" << "DietColumn 4" << 0 << "MsgDietSum" << true << true << "4:0.999";
    QTest::newRow("column of zeros passes") << col4 << "pass" << 4 << "" << false << false << "4:0";
    QTest::newRow("first failing column reported") << "D01=0.5;D24=0.5" << "DietColumn 1" << 0 << "MsgDietSum" << true
                                                   << true << "4:0.5";
    // Column 5 lies beyond the count of 4, yet its total over the counted rows is still checked:
    // 0.2 + 0.3 = 0.5 fails.
    QTest::newRow("hidden column fails its total") << "D05=0.2;D15=0.3" << "DietColumn 5" << 0 << "MsgDietSum" << true
                                                   << true << "5:0.5";
    // Hidden cells skip the sign and fraction tests: 1.5 and -0.5 sum to 1 and pass.
    QTest::newRow("hidden cells are only summed") << "D05=1.5;D15=-0.5" << "pass" << 4 << "" << false << false
                                                  << "5:1";
    // Text that is not a number in a hidden cell adds nothing, so the column totals 0 and passes.
    QTest::newRow("hidden cell text is not tested") << "D05=abc" << "pass" << 4 << "" << false << false << "5:0";
    // Rows 4 and 8 are outside the count of 4, so neither 0.7 nor 5 changes any total.
    QTest::newRow("rows beyond the count count nowhere") << "D44=0.7;D82=5" << "pass" << 4 << "" << false << false
                                                         << "4:1";
    // Two values of 3E+38 overflow single range when added, so the column fails and its sum is not
    // compared.
    QTest::newRow("hidden total beyond single range") << "D05=3E+38;D15=3E+38" << "DietColumn 5" << 0 << "MsgDietSum"
                                                      << true << true << "";
    // 1E+400 does not fit even a double; since hidden cells are not tested, it fails as a column
    // total.
    QTest::newRow("hidden cell beyond double range") << "D05=1E+400" << "DietColumn 5" << 0 << "MsgDietSum" << true
                                                     << true << "";

    // Organisms, one after the other, each on its own tab.
    QTest::newRow("organism name empty") << "Name0=" << "OrgName 0 Empty" << 1 << "MsgIncomplete" << false << false
                                         << "4:1";
    // Names up to 16 characters pass.
    QTest::newRow("name of 16 passes") << "Name0=abcdefghijklmnop" << "pass" << 4 << "" << false << false << "";
    // Sixteen é are 32 bytes in the UTF-8 text that toStdString gives, so the limit counts
    // characters, not bytes.
    QTest::newRow("name of 16 letters with accents passes")
        << "Name0=\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9"
        << "pass" << 4 << "" << false << false << "";
    QTest::newRow("name of 17") << "Name0=abcdefghijklmnopq" << "OrgName 0 Long" << 1 << "MsgNameLong" << true << false
                                << "";
    QTest::newRow("name of blanks passes") << "Name0=   " << "pass" << 4 << "" << false << false << "";
    // All of organism 0's boxes are tested before organism 1's name.
    QTest::newRow("organism 1 before organism 2") << "Name1=;Vol0=abc" << "OrgField 0 Vol Numeric" << 1
                                                  << "MsgNonNumeric" << true << false << "";
    QTest::newRow("bad name of organism 2 on tab 2") << "Name1=" << "OrgName 1 Empty" << 2 << "MsgIncomplete" << false
                                                     << false << "";
    // Diet totals are computed before any organism and stay in the result when an organism fails:
    // column 4 is 0.25 + 0.75 = 1.
    QTest::newRow("totals kept when an organism fails") << col4 + "D04=0.25;D14=0.75;Vol0=abc"
                                                        << "OrgField 0 Vol Numeric" << 1 << "MsgNonNumeric" << true
                                                        << false << "4:1";

    // Each numeric box's tests in their order.
    QTest::newRow("volume empty") << "Vol1=" << "OrgField 1 Vol Empty" << 2 << "MsgIncomplete" << false << false << "";
    QTest::newRow("volume x") << "Vol1=x" << "OrgField 1 Vol Numeric" << 2 << "MsgNonNumeric" << true << false << "";
    // A comma is not taken as a decimal point.
    QTest::newRow("volume 2,5") << "Vol1=2,5" << "OrgField 1 Vol Numeric" << 2 << "MsgNonNumeric" << true << false
                                << "";
    QTest::newRow("volume 1E+39") << "Vol1=1E+39" << "OrgField 1 Vol Magnitude" << 2 << "MsgExponent" << true << true
                                  << "";
    // Values at both ends of single range pass the magnitude test.
    QTest::newRow("volume 3E+38 and 3E-38 pass") << "Vol1=3E+38;Vol2=3E-38" << "pass" << 4 << "" << false << false
                                                 << "";
    QTest::newRow("volume -1") << "Vol1=-1" << "OrgField 1 Vol Negative" << 2 << "MsgNegative" << true << false << "";
    QTest::newRow("volume 0") << "Vol1=0" << "OrgField 1 Vol Zero" << 2 << "MsgZero" << true << false << "";
    // Volume, half-life and gut lipid have no upper limit of 1.
    QTest::newRow("volume 5 is no fraction") << "Vol1=5" << "pass" << 4 << "" << false << false << "";
    QTest::newRow("lipid 1 passes") << "Lip1=1" << "pass" << 4 << "" << false << false << "";
    // Lipid fraction allows exactly 1, but 1.0000001 is already too much.
    QTest::newRow("lipid 1.0000001") << "Lip1=1.0000001" << "OrgField 1 LipFrac Fraction" << 2 << "MsgFraction"
                                     << true << true << "";
    QTest::newRow("lipid 0") << "Lip1=0" << "OrgField 1 LipFrac Zero" << 2 << "MsgZero" << true << false << "";
    QTest::newRow("half-life 0") << "Met3=0" << "OrgField 3 MetHalf Zero" << 4 << "MsgZero" << true << false << "";
    QTest::newRow("half-life 2E11 is no fraction") << "Met3=2E11" << "pass" << 4 << "" << false << false << "";
    QTest::newRow("digestion factor 0") << "Dig2=0" << "OrgField 2 DigestFac Zero" << 3 << "MsgZero" << true << false
                                        << "";
    QTest::newRow("growth rate 1.5") << "Grow0=1.5" << "OrgField 0 GrowRt Fraction" << 1 << "MsgFraction" << true
                                     << true << "";
    QTest::newRow("growth rate 0") << "Grow0=0" << "OrgField 0 GrowRt Zero" << 1 << "MsgZero" << true << false << "";
    // Feeding rate skips the zero test and the fraction limit.
    QTest::newRow("feeding rate 0 passes") << "Feed1=0" << "pass" << 4 << "" << false << false << "";
    QTest::newRow("feeding rate 200 passes") << "Feed1=200" << "pass" << 4 << "" << false << false << "";
    QTest::newRow("feeding rate -1") << "Feed1=-1" << "OrgField 1 FeedRt Negative" << 2 << "MsgNegative" << true
                                     << false << "";
    QTest::newRow("respiration from water 1.2") << "RespW1=1.2" << "OrgField 1 RespWSed Fraction" << 2
                                                << "MsgFraction" << true << true << "";
    QTest::newRow("respiration from sediment empty") << "RespS1=" << "OrgField 1 RespSedW Empty" << 2
                                                     << "MsgIncomplete" << false << false << "";
    // Both respiration boxes pass alone, but their sum of 0 must be 1, which reports MsgDietSum on
    // the organism's tab.
    QTest::newRow("respiration 0 and 0") << "RespW1=0;RespS1=0" << "Respiration 1" << 2 << "MsgDietSum" << true
                                         << false << "";
    QTest::newRow("respiration 0.5 and 0.49") << "RespW2=0.5;RespS2=0.49" << "Respiration 2" << 3 << "MsgDietSum"
                                              << true << false << "";
    QTest::newRow("respiration 0.3 and 0.7 make exactly 1") << "RespW2=0.3;RespS2=0.7" << "pass" << 4 << "" << false
                                                            << false << "";
    // Unlike the diet totals, this sum is not rounded: 0.9999 fails.
    QTest::newRow("respiration 0.9995 and 0.0004 not rounded") << "RespW2=0.9995;RespS2=0.0004" << "Respiration 2" << 3
                                                           << "MsgDietSum" << true << false << "";
    // With water at 0.5, 0.4 makes 0.9, which fails before that organism's gut boxes are tested.
    QTest::newRow("respiration total before the gut")
        << "RespS2=0.4;GutW2=abc" << "Respiration 2" << 3 << "MsgDietSum" << true << false << "";
    QTest::newRow("gut water 0") << "GutW3=0" << "OrgField 3 GutW Zero" << 4 << "MsgZero" << true << false << "";
    QTest::newRow("gut lipid -2") << "GutO3=-2" << "OrgField 3 GutOrg Negative" << 4 << "MsgNegative" << true << false
                                  << "";
    QTest::newRow("gut lipid 5 is no fraction") << "GutO3=5" << "pass" << 4 << "" << false << false << "";
}

void tst_WebValidation::checkFields()
{
    QFETCH(QString, edits);
    QFETCH(QString, outcome);
    QFETCH(int, tab);
    QFETCH(QString, message);
    QFETCH(bool, cleared);
    QFETCH(bool, messageFirst);
    QFETCH(QString, dietSum);

    WebBoxTexts boxes = BaseWeb();
    Apply(boxes, edits);
    SimulationState& s = TheState();
    s.Web.DietSum.fill(7.0f);  // the simulation's check sums, which no check may change
    // Both flags start true so the compares below show CheckFields setting them: InputError turns
    // false only on a pass, and MatrixError turns false every time.
    s.Edit.InputError = kTrue;
    s.Edit.MatrixError = kTrue;

    const CheckResult r = CheckFields(boxes, s);
    QCOMPARE(Describe(r), outcome);
    QCOMPARE(r.passed, outcome == "pass");
    QCOMPARE(s.Edit.InputError, r.passed ? kFalse : kTrue);
    QCOMPARE(s.Edit.MatrixError, kFalse);
    // The result's count is the count box read as CountFromText reads it, even when the count
    // itself fails.
    QCOMPARE(r.count, CountFromText(boxes.OrgCount));
    QCOMPARE(r.tab, tab);
    // A passing row has an empty key, so it expects an empty prompt and title.
    const auto [prompt, title] = Message(message);
    QCOMPARE(r.prompt, prompt);
    QCOMPARE(r.title, title);
    QCOMPARE(r.clearText, cleared);
    QCOMPARE(r.messageFirst, messageFirst);
    if (dietSum == "-") {
        QVERIFY(!r.dietSummed);
    } else if (!dietSum.isEmpty()) {
        const int k = dietSum.section(':', 0, 0).toInt();
        // strtof turns the expected text into the nearest float, so an exact compare matches a
        // total held as a float, such as 0.999.
        const float expected = std::strtof(dietSum.section(':', 1).toLatin1().constData(), nullptr);
        QVERIFY(r.dietSummed);
        // dietSum holds totals by 0-based column, so K 4 reads index 3.
        QCOMPARE(r.dietSum[static_cast<size_t>(k - 1)], expected);
    }
    for (float sum : s.Web.DietSum)
        QCOMPARE(sum, 7.0f);
}

QTEST_GUILESS_MAIN(tst_WebValidation)
#include "tst_webvalidation.moc"
