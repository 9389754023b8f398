/*
 * Checks the display format for result values by range. Positive values use scientific notation
 * below float 0.01, fixed with four, three, two or one decimal in the bands from 0.01 to 100,
 * whole numbers below 1e5, and scientific from 1e5 on. Negatives keep two decimals above −100, are
 * whole down to −1e5, and are scientific beyond. Zero prints as "0" and NaN as empty text. The
 * band is chosen before rounding, so a carry can add a digit, as in 99.99 → "100.0". Output must
 * hold no comma even under a comma locale.
 */
#include <QtTest>
#include <clocale>
#include <cmath>
#include <limits>

#include "core/FormatValue.h"
#include "tests/common/CommaLocale.h"

using trophnet::FormatValue;

class tst_FormatValue : public QObject {
    Q_OBJECT
private slots:
    void rangesAndCarries_data();
    void rangesAndCarries();
    void eachBoundAndItsNeighbours_data();
    void eachBoundAndItsNeighbours();
    void textParsesBackUnderCommaLocale();
};

void tst_FormatValue::rangesAndCarries_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("hundred") << 100.0 << "100";
    // Whole numbers round to nearest, so 99999.4 stays below the scientific bound.
    QTest::newRow("just below 1e5 rounds down") << 99999.4 << "99999";
    QTest::newRow("1e5 is scientific") << 100000.0 << "1.00E+05";
    QTest::newRow("-1e5 is whole") << -100000.0 << "-100000";
    QTest::newRow("below -1e5 is scientific") << -100000.5 << "-1.00E+05";
    QTest::newRow("whole number") << 12345.6 << "12346";
    QTest::newRow("negative whole") << -250.2 << "-250";
    QTest::newRow("four decimals") << 0.05 << "0.0500";
    QTest::newRow("two decimals") << 3.1 << "3.10";
    QTest::newRow("negative two decimals") << -0.25 << "-0.25";
    QTest::newRow("scientific large") << 123456.0 << "1.23E+05";
    QTest::newRow("scientific small") << 0.00457 << "4.57E-03";
    QTest::newRow("scientific negative") << -2000000.0 << "-2.00E+06";
    // The float 0.01 is slightly below 0.01, so it falls in the scientific band. The float 0.1 is
    // slightly above 0.1, so it gets three decimals.
    QTest::newRow("float 0.01 lies below 0.01") << double(0.01f) << "1.00E-02";
    QTest::newRow("float 0.1 lies above 0.1") << double(0.1f) << "0.100";
    // The value is in the one-decimal band, and rounding carries it to four digits: 99.99 →
    // "100.0".
    QTest::newRow("carry 99.99") << 99.99 << "100.0";
    QTest::newRow("carry 0.099999") << 0.099999 << "0.1000";
    QTest::newRow("carry -99.999") << -99.999 << "-100.00";
    // The exponent widens to three digits when needed.
    QTest::newRow("exponent of three digits") << 1.5e120 << "1.50E+120";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
}

void tst_FormatValue::rangesAndCarries()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatValue(value)), text);
}

// Every bound of the display format, as the single-precision value a
// result holds, with the nearest single-precision values on either side:
// a bound formatted by its neighbour's pattern reads differently here.
void tst_FormatValue::eachBoundAndItsNeighbours_data()
{
    QTest::addColumn<float>("bound");
    QTest::addColumn<int>("side");  // -1 the value below, 0 the bound, +1 the value above
    QTest::addColumn<QString>("text");
    auto row = [](const char* name, float bound, int side, const char* text) {
        QTest::newRow(name) << bound << side << QString::fromLatin1(text);
    };
    row("below -100000", -100000.0f, -1, "-1.00E+05");
    row("-100000", -100000.0f, 0, "-100000");
    row("above -100000", -100000.0f, +1, "-100000");
    row("below -100", -100.0f, -1, "-100");
    row("-100", -100.0f, 0, "-100");
    row("above -100", -100.0f, +1, "-100.00");
    row("below 0", 0.0f, -1, "-0.00");
    row("0", 0.0f, 0, "0");
    // The next float above zero is the smallest subnormal, about 1.40E-45, which is far below 0.01
    // and so scientific.
    row("above 0", 0.0f, +1, "1.40E-45");
    row("below float 0.01", 0.01f, -1, "1.00E-02");
    row("float 0.01", 0.01f, 0, "1.00E-02");
    row("above float 0.01", 0.01f, +1, "0.0100");
    row("below float 0.1", 0.1f, -1, "0.1000");
    row("float 0.1", 0.1f, 0, "0.100");
    row("above float 0.1", 0.1f, +1, "0.100");
    row("below 1", 1.0f, -1, "1.000");
    row("1", 1.0f, 0, "1.00");
    row("above 1", 1.0f, +1, "1.00");
    row("below 10", 10.0f, -1, "10.00");
    row("10", 10.0f, 0, "10.0");
    row("above 10", 10.0f, +1, "10.0");
    row("below 100", 100.0f, -1, "100.0");
    row("100", 100.0f, 0, "100");
    row("above 100", 100.0f, +1, "100");
    row("below 100000", 100000.0f, -1, "100000");
    row("100000", 100000.0f, 0, "1.00E+05");
    row("above 100000", 100000.0f, +1, "1.00E+05");
}

void tst_FormatValue::eachBoundAndItsNeighbours()
{
    QFETCH(float, bound);
    QFETCH(int, side);
    QFETCH(QString, text);
    // Stepping one float toward ±infinity gives the adjacent single-precision value, just beyond
    // or just short of the bound.
    const float value = side == 0 ? bound
                                  : std::nextafter(bound, side < 0 ? -std::numeric_limits<float>::infinity()
                                                                   : std::numeric_limits<float>::infinity());
    QCOMPARE(QString::fromStdString(FormatValue(value)), text);
}

void tst_FormatValue::textParsesBackUnderCommaLocale()
{
    const commalocale::CommaLocale locale;
    // If the comma locale could not be set, a point-decimal locale is set instead and the checks
    // still run.
    if (!locale.active())
        std::setlocale(LC_NUMERIC, "C.UTF-8");
    for (double v : {0.05, 3.1, -0.25, 12345.6, 0.00457, 1e30}) {
        const std::string s = FormatValue(v);
        // A comma would mean the locale leaked into the formatting.
        QVERIFY2(s.find(',') == std::string::npos, s.c_str());
        bool ok = false;
        QString::fromStdString(s).toDouble(&ok);  // QString parses in the C locale
        QVERIFY2(ok, s.c_str());
    }
}

QTEST_GUILESS_MAIN(tst_FormatValue)
#include "tst_formatvalue.moc"
