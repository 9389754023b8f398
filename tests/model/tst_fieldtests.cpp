/*
 * Checks how field text becomes numbers and back, always with a point as the decimal mark. A
 * lenient reader takes whatever number begins a field, and a strict test demands the whole field
 * be one number. Counts round half to even, singles are written back as text, and a double is
 * narrowed to a single at the edge of the float range. The lenient and strict readers are expected
 * to disagree on inner blanks and on an exponent letter without digits.
 */
#include <QtTest>
#include <clocale>
#include <cmath>

#include "core/FieldTests.h"
#include "core/NumberText.h"
#include "core/SinglePrecision.h"
#include "tests/common/CommaLocale.h"

using namespace trophnet;

class tst_FieldTests : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void numericText_data();
    void numericText();
    void countRoundsHalvesToEven_data();
    void countRoundsHalvesToEven();
    void parseIgnoresCommaLocale();
    void numberText_data();
    void numberText();
    void toSingleLeavesTheRangeOnlyBeyondTheLastFloat_data();
    void toSingleLeavesTheRangeOnlyBeyondTheLastFloat();
};

void tst_FieldTests::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12" << 12.0;
    QTest::newRow("blanks around") << "  12  " << 12.0;
    // The lenient reader skips inner blanks, while IsNumeric rejects "1 2".
    QTest::newRow("blanks inside are skipped") << "1 2" << 12.0;
    QTest::newRow("stops at letter") << "12g" << 12.0;
    // A comma is never a decimal mark or a group separator here, so reading stops at it.
    QTest::newRow("comma ends the number") << "2,5" << 2.0;
    QTest::newRow("thousands separator ends it") << "1,000" << 1.0;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("exponent") << "5.3E-08" << 5.3e-08;
    QTest::newRow("lower-case exponent") << "1e3" << 1000.0;
    // A trailing E without digits is dropped and the number before it is kept. IsNumeric rejects
    // "1E" outright.
    QTest::newRow("exponent without digits ignored") << "7E" << 7.0;
    QTest::newRow("only E marks an exponent") << "1D3" << 1.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("negative") << "-3.5" << -3.5;
    // Text with no digits reads as 0 rather than failing.
    QTest::newRow("no digits") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
}

void tst_FieldTests::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(LeadingNumber(text.toStdString()), value);
}

void tst_FieldTests::numericText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("integer") << "12" << true;
    QTest::newRow("blanks around") << " 12 " << true;
    QTest::newRow("decimal point") << "0.25" << true;
    // This is a text test only, so a value below float's normal range still counts as numeric.
    QTest::newRow("exponent") << "1E-40" << true;
    QTest::newRow("signed exponent") << "-2.5e+3" << true;
    QTest::newRow("trailing letter") << "12g" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("decimal comma") << "2,5" << false;
    QTest::newRow("digit grouping") << "1,000" << false;
    QTest::newRow("blanks alone") << "   " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("exponent without digits") << "1E" << false;
    QTest::newRow("blank inside") << "1 2" << false;
}

void tst_FieldTests::numericText()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QCOMPARE(IsNumeric(text.toStdString()), numeric);
}

void tst_FieldTests::countRoundsHalvesToEven_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, 8.5 gives 8 and 9.5 gives 10.
    // Non-numbers and negatives give a count of 0.
    QTest::newRow("2.5 to 2") << "2.5" << 2;
    QTest::newRow("3.5 to 4") << "3.5" << 4;
    QTest::newRow("8.5 to 8") << "8.5" << 8;
    QTest::newRow("9.5 to 10") << "9.5" << 10;
    QTest::newRow("text") << "abc" << 0;
    QTest::newRow("negative") << "-4" << 0;
}

void tst_FieldTests::countRoundsHalvesToEven()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(int(CountFromText(text.toStdString())), count);
}

void tst_FieldTests::parseIgnoresCommaLocale()
{
    // While this object lives, the comma-decimal locale is in effect. Parsing and NumberText must
    // still use a point.
    const commalocale::CommaLocale locale;
    QCOMPARE(LeadingNumber("2.5"), 2.5);
    QVERIFY(!IsNumeric("2,5"));
    QCOMPARE(QString::fromStdString(NumberText(2.5f)), QStringLiteral("2.5"));
    // A value beyond the double range fails the magnitude test, not the parse.
    QVERIFY(std::isinf(LeadingNumber("1E400")));
    QVERIFY(FieldFails(FieldTest::Magnitude, "1E400"));
    QVERIFY(FieldFails(FieldTest::Magnitude, "1E-400"));
    // The zero test lets "1E-400" pass, even though the magnitude test rejects it.
    QVERIFY(!FieldFails(FieldTest::Zero, "1E-400"));
}

void tst_FieldTests::numberText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("negligible half-life") << 1E+11f << "1E+11";
    QTest::newRow("gut parameter") << 5.3E-08f << "5.3E-08";
    // NumberText keeps at most seven significant digits. Fixed notation holds up to 1234567 and
    // down to 0.0005, and E notation with a signed two-digit exponent is used beyond that.
    QTest::newRow("one third") << float(1.0 / 3.0) << "0.3333333";
    QTest::newRow("whole") << 1500.0f << "1500";
    QTest::newRow("seven digits stay fixed") << 1234567.0f << "1234567";
    QTest::newRow("eight digits go to E") << 12345678.0f << "1.234568E+07";
    QTest::newRow("small fixed") << 0.0005f << "0.0005";
    QTest::newRow("smaller is E") << 0.00005f << "5E-05";
    // The float nearest 0.1 is slightly off, but seven digits round that error away.
    QTest::newRow("float of 0.1") << 0.1f << "0.1";
    QTest::newRow("negative") << -3.5f << "-3.5";
    QTest::newRow("zero") << 0.0f << "0";
}

void tst_FieldTests::numberText()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(NumberText(value)), text);
}

void tst_FieldTests::toSingleLeavesTheRangeOnlyBeyondTheLastFloat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<float>("single");
    const float top = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("largest float") << double(top) << top;
    QTest::newRow("just above it rounds down") << std::nextafter(double(top), HUGE_VAL) << top;
    // kFloatOverflow is the narrowing threshold. The largest double below it still gives the
    // largest float, while it and anything beyond give infinity, with the sign kept.
    QTest::newRow("below the midpoint") << std::nextafter(kFloatOverflow, 0.0) << top;
    QTest::newRow("the midpoint") << kFloatOverflow << inf;
    QTest::newRow("negative midpoint") << -kFloatOverflow << -inf;
    QTest::newRow("beyond") << 1e300 << inf;
    QTest::newRow("negative beyond") << -1e300 << -inf;
    QTest::newRow("ordinary") << 0.1 << 0.1f;
    // A value below the smallest float narrows to zero.
    QTest::newRow("underflow") << 1e-50 << 0.0f;
}

void tst_FieldTests::toSingleLeavesTheRangeOnlyBeyondTheLastFloat()
{
    QFETCH(double, value);
    QFETCH(float, single);
    QCOMPARE(ToSingle(value), single);
    // NaN passes through as NaN. This check does not depend on the row.
    QVERIFY(std::isnan(ToSingle(std::nan(""))));
}

QTEST_GUILESS_MAIN(tst_FieldTests)
#include "tst_fieldtests.moc"
