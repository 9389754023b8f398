#include <QtTest>
#include <clocale>
#include <limits>

#include "core/FormatValue.h"
#include "tests/common/CommaLocale.h"

using trophnet::FormatValue;

class tst_FormatValue : public QObject {
    Q_OBJECT
private slots:
    void rangesAndCarries_data();
    void rangesAndCarries();
    void textParsesBackUnderCommaLocale();
};

void tst_FormatValue::rangesAndCarries_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("hundred") << 100.0 << "100";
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
    QTest::newRow("float 0.01 lies below 0.01") << double(0.01f) << "1.00E-02";
    QTest::newRow("float 0.1 lies above 0.1") << double(0.1f) << "0.100";
    QTest::newRow("carry 99.99") << 99.99 << "100.0";
    QTest::newRow("carry 0.099999") << 0.099999 << "0.1000";
    QTest::newRow("carry -99.999") << -99.999 << "-100.00";
    QTest::newRow("exponent of three digits") << 1.5e120 << "1.50E+120";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
}

void tst_FormatValue::rangesAndCarries()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatValue(value)), text);
}

void tst_FormatValue::textParsesBackUnderCommaLocale()
{
    const commalocale::CommaLocale locale;
    if (!locale.active())
        std::setlocale(LC_NUMERIC, "C.UTF-8");
    for (double v : {0.05, 3.1, -0.25, 12345.6, 0.00457, 1e30}) {
        const std::string s = FormatValue(v);
        QVERIFY2(s.find(',') == std::string::npos, s.c_str());
        bool ok = false;
        QString::fromStdString(s).toDouble(&ok);  // QString parses in the C locale
        QVERIFY2(ok, s.c_str());
    }
}

QTEST_GUILESS_MAIN(tst_FormatValue)
#include "tst_formatvalue.moc"
