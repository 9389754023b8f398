/*
 * Runs the entry checks of the chemical, environment and concentration boxes over tables of texts.
 * Each row gives the boxes joined by "|" and expects either that every box passes or the index of
 * the box reported, the kind of test it failed, the message title and whether that message clears
 * the box. run() repeats each row under the C locale and, when it can be set, a German locale with
 * a decimal comma, so a result that depends on the locale fails. initTestCase finds out whether
 * that locale exists, and cleanup puts C back after every row.
 */
#include <QtTest>

#include <clocale>
#include <cstring>

#include "chemenv/ChemEnvChecks.h"
#include "core/SimulationState.h"
#include "tests/common/Skip.h"

using namespace trophnet;

namespace {

// Empty parts are kept, so "B||557" gives three texts with an empty middle one, and "|" gives two
// empty texts.
std::vector<std::string> Split(const QString& texts)
{
    std::vector<std::string> out;
    for (const QString& t : texts.split(QLatin1Char('|')))
        out.push_back(t.toStdString());
    return out;
}

// Turns the failed test into the word the test column holds. A value outside the listed cases
// gives an empty string, so the compare fails instead of matching.
QString TestName(FieldTest t)
{
    switch (t) {
    case FieldTest::Empty: return QStringLiteral("empty");
    case FieldTest::Numeric: return QStringLiteral("numeric");
    case FieldTest::Negative: return QStringLiteral("negative");
    case FieldTest::Magnitude: return QStringLiteral("magnitude");
    case FieldTest::Zero: return QStringLiteral("zero");
    case FieldTest::Fraction: return QStringLiteral("fraction");
    case FieldTest::LogKowRange: return QStringLiteral("logkow");
    case FieldTest::Control: return QStringLiteral("control");
    }
    return {};
}

// Every row runs under the C locale and under a German one (decimal comma);
// a German locale that is not installed is reported, not faked.
const char* const kLocales[] = {"C", "de_DE.UTF-8"};

}  // namespace

class tst_ChemEnvChecks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void chemFields_data();
    void chemFields();
    void envFields_data();
    void envFields();
    void concFields_data();
    void concFields();

private:
    void addColumns();
    void run(std::optional<FieldFailure> (*check)(const std::vector<std::string>&));
    bool germanAvailable_ = false;
};

void tst_ChemEnvChecks::initTestCase()
{
    InitGlobals();
    // setlocale returns null when the locale cannot be set, which is how a locale that is not
    // installed shows. The C locale is put back at once so the probe leaves nothing behind.
    germanAvailable_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_ALL, "C");
    // The German rows left out are a skip: named here, a failure where the
    // run allows none.
    if (!germanAvailable_ && skips::Forbidden())
        QFAIL("de_DE.UTF-8 is not installed, and this run allows no skip (TROPHNET_NO_SKIP)");
    if (!germanAvailable_)
        qWarning("de_DE.UTF-8 is not installed: the rows run under the C locale only");
}

// A QVERIFY that fails inside run() returns while the German locale is still set; this resets it
// before the next row.
void tst_ChemEnvChecks::cleanup() { std::setlocale(LC_ALL, "C"); }

void tst_ChemEnvChecks::addColumns()
{
    QTest::addColumn<QString>("texts");  // the boxes in index order, separated by |
    // With -1 the test and title columns are empty and cleared is false, and none of them is read.
    QTest::addColumn<int>("field");      // -1: every box passes
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("cleared");
}

// check is one of CheckChemTexts, CheckEnvTexts or CheckConcTexts; the row's texts are split
// afresh for each locale.
void tst_ChemEnvChecks::run(std::optional<FieldFailure> (*check)(const std::vector<std::string>&))
{
    QFETCH(QString, texts);
    QFETCH(int, field);
    QFETCH(QString, test);
    QFETCH(QString, title);
    QFETCH(bool, cleared);
    for (const char* loc : kLocales) {
        // Without the German locale the row runs once, under C only.
        if (std::strcmp(loc, "C") != 0 && !germanAvailable_)
            continue;
        QVERIFY(std::setlocale(LC_ALL, loc));
        const auto f = check(Split(texts));
        if (field < 0) {
            // An unexpected failure is reported with the locale, the box index and the test word,
            // so a result that only the German locale gives can be told apart.
            QVERIFY2(!f, qPrintable(QString::fromLatin1(loc) + ": box " + QString::number(f ? f->field : -1) +
                                    " failed " + (f ? TestName(f->test) : QString())));
            continue;
        }
        QVERIFY2(f, loc);
        QCOMPARE(f->field, field);
        QCOMPARE(TestName(f->test), test);
        // The title and the clearing flag come from the message table for the failed test, so each
        // row also checks which message the user would see.
        const FieldMessage m = MessageFor(f->test, TheState().Msg);
        QCOMPARE(QString::fromStdString(m.title), title);
        QCOMPARE(m.clearsText, cleared);
    }
}

void tst_ChemEnvChecks::chemFields_data()
{
    addColumns();
    // Valid mass, Henry constant and log Kow that follow the name in most rows.
    const QString ok = QStringLiteral("|78.11|557|2.13");
    auto row = [](const char* name, const QString& texts, int field, const char* test, const char* title,
                  bool cleared) { QTest::newRow(name) << texts << field << test << title << cleared; };
    row("all valid", "Benzene" + ok, -1, "", "", false);
    // A name of blanks passes, while a mass of blanks fails as non-numeric (the row "mass of
    // blanks is not numeric").
    row("name of blanks passes", "   " + ok, -1, "", "", false);
    row("empty name is kept", "" + ok, 0, "empty", "Incomplete Field", false);
    row("name with a tab", "Ben\tzene" + ok, 0, "control", "Name Not Usable", true);
    // The control character in box 0 is reported although box 1 is empty: the name is judged
    // first.
    row("name with U+0001 before an empty mass", "Ben\x01zene||557|2.13", 0, "control", "Name Not Usable", true);
    row("name with DEL", "Benzene\x7F" + ok, 0, "control", "Name Not Usable", true);
    row("empty name reported before empty mass", "||557|2.13", 0, "empty", "Incomplete Field", false);
    row("mass with blanks around", "B| 12 |557|2.13", -1, "", "", false);
    row("mass with letters", "B|12g|557|2.13", 1, "numeric", "Non-numeric", true);
    row("mass of blanks is not numeric", "B|   |557|2.13", 1, "numeric", "Non-numeric", true);
    row("mass empty", "B||557|2.13", 1, "empty", "Incomplete Field", false);
    row("mass zero", "B|0|557|2.13", 1, "zero", "Zero Not Permitted", true);
    row("mass negative", "B|-5|557|2.13", 1, "negative", "Negative Value Detected", true);
    // The bounds are 3E-38 and 3E+38 inclusive: 1E-40 and 1E+39 fail while the rows at the bounds
    // pass.
    row("mass too small", "B|1E-40|557|2.13", 1, "magnitude", "Outside Reasonable Bounds", true);
    row("mass too large", "B|1E+39|557|2.13", 1, "magnitude", "Outside Reasonable Bounds", true);
    row("mass at lower bound", "B|3E-38|557|2.13", -1, "", "", false);
    row("mass at upper bound", "B|3E+38|557|2.13", -1, "", "", false);
    // 1E400 overflows a double yet fails as magnitude, and with a minus sign as negative, so the
    // negative test is made before the magnitude test.
    row("mass beyond double range", "B|1E400|557|2.13", 1, "magnitude", "Outside Reasonable Bounds", true);
    row("mass negative beyond range", "B|-1E400|557|2.13", 1, "negative", "Negative Value Detected", true);
    // The comma fails under both locales, and the point passes under both, so the check does not
    // follow the C library's locale.
    row("decimal comma is not a number", "B|2,5|557|2.13", 1, "numeric", "Non-numeric", true);
    row("thousands separator is not a number", "B|1,000|557|2.13", 1, "numeric", "Non-numeric", true);
    row("decimal point under any locale", "B|78.11|557|2.13", -1, "", "", false);
    row("Henry zero", "B|78|0|2.13", 2, "zero", "Zero Not Permitted", true);
    row("Henry too small", "B|78|1E-40|2.13", 2, "magnitude", "Outside Reasonable Bounds", true);
    row("Henry negative", "B|78|-1|2.13", 2, "negative", "Negative Value Detected", true);
    // Log Kow passes from -3 to 12 inclusive; 1E-40 fails the magnitude test before that range is
    // looked at.
    row("log Kow -3", "B|78|557|-3", -1, "", "", false);
    row("log Kow 0", "B|78|557|0", -1, "", "", false);
    row("log Kow 12", "B|78|557|12", -1, "", "", false);
    row("log Kow -3.5", "B|78|557|-3.5", 3, "logkow", "Outside Reasonable Bounds", true);
    row("log Kow 12.5", "B|78|557|12.5", 3, "logkow", "Outside Reasonable Bounds", true);
    row("log Kow too small", "B|78|557|1E-40", 3, "magnitude", "Outside Reasonable Bounds", true);
    row("log Kow empty", "B|78|557|", 3, "empty", "Incomplete Field", false);
}

void tst_ChemEnvChecks::chemFields() { run(&CheckChemTexts); }

void tst_ChemEnvChecks::envFields_data()
{
    addColumns();
    // Boxes: name, SusMatCon, VolFracSol, OrgCarbSus, OrgCarbSed, DenPar, DenSed.
    auto row = [](const char* name, const char* texts, int field, const char* test, const char* title,
                  bool cleared) { QTest::newRow(name) << QString::fromUtf8(texts) << field << test << title << cleared; };
    row("all valid", "Lake|2|0.2|0.2|0.04|1500|2400", -1, "", "", false);
    row("empty name", "|2|0.2|0.2|0.04|1500|2400", 0, "empty", "Incomplete Field", false);
    row("name with a line feed", "Po\nnd|2|0.2|0.2|0.04|1500|2400", 0, "control", "Name Not Usable", true);
    row("name with U+0085", "Pond\u0085|2|0.2|0.2|0.04|1500|2400", 0, "control", "Name Not Usable", true);
    // Zero passes for the solids concentration and the sediment carbon but not for the suspended
    // carbon.
    row("solids concentration zero passes", "L|0|0.2|0.2|0.04|1500|2400", -1, "", "", false);
    row("sediment carbon zero passes", "L|2|0.2|0.2|0|1500|2400", -1, "", "", false);
    row("suspended carbon zero", "L|2|0.2|0|0.04|1500|2400", 3, "zero", "Zero Not Permitted", true);
    row("volume fraction one passes", "L|2|1|0.2|0.04|1500|2400", -1, "", "", false);
    row("volume fraction above one", "L|2|1.0001|0.2|0.04|1500|2400", 2, "fraction", "Invalid Entry", true);
    // The same tiny negative fails as magnitude in box 3 but as negative in box 4: the order of
    // the tests differs between these boxes.
    row("suspended carbon tiny negative", "L|2|0.2|-1E-40|0.04|1500|2400", 3, "magnitude",
        "Outside Reasonable Bounds", true);
    row("sediment carbon tiny negative", "L|2|0.2|0.2|-1E-40|1500|2400", 4, "negative",
        "Negative Value Detected", true);
    // These four rows show that the boxes are not judged in index order: box 5 before 3, 3 before
    // 2, 2 before 6 and 6 before 4.
    row("particle density before suspended carbon", "L|2|0.2|x|0.04|0|2400", 5, "zero", "Zero Not Permitted",
        true);
    row("suspended carbon before volume fraction", "L|2|2|5|0.04|1500|2400", 3, "fraction", "Invalid Entry",
        true);
    row("volume fraction before sediment density", "L|2|0|0.2|0.04|1500|0", 2, "zero", "Zero Not Permitted", true);
    row("sediment density before sediment carbon", "L|2|0.2|0.2|7|1500|-1", 6, "negative",
        "Negative Value Detected", true);
    row("sediment carbon above one", "L|2|0.2|0.2|1.5|1500|2400", 4, "fraction", "Invalid Entry", true);
    row("solids concentration negative", "L|-2|0.2|0.2|0.04|1500|2400", 1, "negative",
        "Negative Value Detected", true);
    row("solids concentration decimal comma", "L|2,5|0.2|0.2|0.04|1500|2400", 1, "numeric", "Non-numeric", true);
    row("density with unit", "L|2|0.2|0.2|0.04|1500 kg|2400", 5, "numeric", "Non-numeric", true);
    row("density too large", "L|2|0.2|0.2|0.04|1500|1E39", 6, "magnitude", "Outside Reasonable Bounds", true);
    // é passes while U+0085 (the row "name with U+0085") fails, so the control test covers that
    // character and not all non-ASCII text.
    row("non-ASCII name passes", "Lac Léman|2|0.2|0.2|0.04|1500|2400", -1, "", "", false);
}

void tst_ChemEnvChecks::envFields() { run(&CheckEnvTexts); }

void tst_ChemEnvChecks::concFields_data()
{
    addColumns();
    auto row = [](const char* name, const char* texts, int field, const char* test, const char* title,
                  bool cleared) { QTest::newRow(name) << QString::fromUtf8(texts) << field << test << title << cleared; };
    row("both given", "0.1|5", -1, "", "", false);
    row("both empty flags the water box", "|", 0, "empty", "Incomplete Field", false);
    row("sediment empty", "0.1|", 1, "empty", "Incomplete Field", false);
    // One zero concentration passes; only both at zero fail, reported at the water box, and "0.0"
    // and "-0" count as zero.
    row("water zero", "0|5", -1, "", "", false);
    row("sediment zero", "5|0", -1, "", "", false);
    row("both zero flags the water box", "0|0", 0, "zero", "Zero Not Permitted", true);
    row("both zero in other forms", "0.0|-0", 0, "zero", "Zero Not Permitted", true);
    row("water too small", "1E-40|5", 0, "magnitude", "Outside Reasonable Bounds", true);
    row("water with letters", "abc|5", 0, "numeric", "Non-numeric", true);
    row("water negative", "-1|5", 0, "negative", "Negative Value Detected", true);
    row("sediment with letters", "5|5 ng", 1, "numeric", "Non-numeric", true);
    // 4E+38 lies above the 3E+38 upper bound, which the last row shows passing.
    row("sediment too large", "5|4E+38", 1, "magnitude", "Outside Reasonable Bounds", true);
    row("water decimal comma", "0,5|5", 0, "numeric", "Non-numeric", true);
    row("no upper bound beyond range", "1E+30|3E+38", -1, "", "", false);
}

void tst_ChemEnvChecks::concFields() { run(&CheckConcTexts); }

QTEST_GUILESS_MAIN(tst_ChemEnvChecks)
#include "tst_chemenvchecks.moc"
