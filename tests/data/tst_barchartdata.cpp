// What the bar charts plot: one bar per organism in index order with its
// name, fugacity ratios as their shortest text read back, concentrations
// as the result tables round them (the ChartData record).
#include <QtTest>

#include <cmath>

#include <string>

#include "display/BarChartData.h"

using namespace trophnet;

namespace {

// Organism k is named "Organism k", with fugacity ratio 1.5 + k and concentration 0.25 (k + 1);
// for n = 2 that gives ratios 1.5, 2.5 and concentrations 0.25, 0.5.
SimulationState Web(int n)
{
    SimulationState s;
    // InitGlobals runs before the global state's Text is copied, so the copy is of the initialised
    // text.
    InitGlobals();
    s.Text = TheState().Text;
    s.Web.OrgCount = uint8_t(n);
    for (int k = 0; k < n; ++k) {
        s.Web.OrgName[k] = "Organism " + std::to_string(k);
        s.Org.FugRatioOrgWater[k] = 1.5f + float(k);
        s.Org.ConcOrgG[k] = 0.25f * float(k + 1);
    }
    // Slots past the web hold an earlier run's values; none is plotted.
    for (int k = n; k < kMaxOrgs; ++k) {
        s.Web.OrgName[k] = "stale";
        s.Org.ConcOrgG[k] = 99;
    }
    return s;
}

}  // namespace

class tst_BarChartData : public QObject {
    Q_OBJECT

private slots:
    void oneBarPerOrganismInOrder_data();
    void oneBarPerOrganismInOrder();
    void fugacityIsShortestTextReadBack_data();
    void fugacityIsShortestTextReadBack();
    void concentrationAsTablesRoundIt_data();
    void concentrationAsTablesRoundIt();
    void titles();
    void valueAxisReadsTheBars_data();
    void valueAxisReadsTheBars();
};

void tst_BarChartData::oneBarPerOrganismInOrder_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("kind");
    // Four rows in all: webs of 2 and 9 organisms, each under both chart kinds; the kind travels
    // as an int because the column is int.
    for (int n : {2, 9})
        for (ChartKind kind : {ChartKind::Fugacity, ChartKind::Concentration})
            QTest::addRow("N = %d, %s", n, kind == ChartKind::Fugacity ? "fugacity" : "concentration")
                << n << int(kind);
}

void tst_BarChartData::oneBarPerOrganismInOrder()
{
    QFETCH(int, n);
    QFETCH(int, kind);
    SimulationState s = Web(n);
    // The concentration chart reads ChartConcData, so that array is filled before the chart is
    // built.
    FillChartConcData(s);
    const BarChartData d = BuildBarChartData(s, ChartKind(kind));
    QCOMPARE(int(d.labels.size()), n);
    QCOMPARE(int(d.values.size()), n);
    for (int k = 0; k < n; ++k) {
        QCOMPARE(d.labels[k], "Organism " + std::to_string(k));
        // Both expected series are exact in float, e.g. k = 1 gives 2.5 or 0.5, so an exact
        // compare holds.
        QCOMPARE(d.values[k], ChartKind(kind) == ChartKind::Fugacity ? 1.5 + k : 0.25 * (k + 1));
    }
    // The last organism's slot holds its concentration, 2.25 for n = 9; the slot just past the web
    // stays zero although ConcOrgG there holds 99.
    QCOMPARE(s.Chart.ChartConcData[n - 1], 0.25f * float(n));
    // Index n exists in the array only when n is below kMaxOrgs.
    if (n < kMaxOrgs)
        QCOMPARE(s.Chart.ChartConcData[n], 0.0f);  // left alone
}

void tst_BarChartData::fugacityIsShortestTextReadBack_data()
{
    // The plotted value is the shortest decimal text of the float read back as a double: 0.1f
    // plots as 0.1, not as the float widened to double, and 0.0123456 keeps digits the tables
    // would round off.
    QTest::addColumn<float>("ratio");
    QTest::addColumn<double>("plotted");
    QTest::newRow("seven digits") << 1.23456789f << 1.234568;
    QTest::newRow("0.1 is 0.1, not the float") << 0.1f << 0.1;
    QTest::newRow("E-notation") << 3.2E-08f << 3.2E-08;
    QTest::newRow("large") << 123456789.0f << 123456800.0;
    QTest::newRow("not rounded as the tables") << 0.0123456f << 0.0123456;
}

void tst_BarChartData::fugacityIsShortestTextReadBack()
{
    QFETCH(float, ratio);
    QFETCH(double, plotted);
    SimulationState s = Web(2);
    // Only organism 1's ratio is replaced; the fugacity chart needs no FillChartConcData.
    s.Org.FugRatioOrgWater[1] = ratio;
    QCOMPARE(BuildBarChartData(s, ChartKind::Fugacity).values[1], plotted);
}

void tst_BarChartData::concentrationAsTablesRoundIt_data()
{
    // stored is the float left in ChartConcData; plotted is the exact decimal it stands for, e.g.
    // 0.142f plots as 0.142, not as 0.142f widened to double.
    QTest::addColumn<float>("conc");
    QTest::addColumn<float>("stored");
    QTest::addColumn<double>("plotted");
    QTest::newRow("between 0.01 and 0.1: four decimals") << 0.0123456f << 0.0123f << 0.0123;
    QTest::newRow("just under 0.1") << 0.099996f << 0.1f << 0.1;
    QTest::newRow("below 0.01: three significant digits") << 0.00123456f << 0.00123f << 0.00123;
    QTest::newRow("the float nearest 0.01 is below it") << 0.01f << 0.01f << 0.01;
    QTest::newRow("very small") << 4.5678E-09f << 4.57E-09f << 4.57E-09;
    QTest::newRow("below 1: three decimals") << 0.142094307f << 0.142f << 0.142;
    QTest::newRow("from 1: two decimals") << 1.69833247f << 1.7f << 1.7;
    QTest::newRow("large") << 123456.7f << 123000.0f << 123000.0;
    QTest::newRow("zero") << 0.0f << 0.0f << 0.0;
}

void tst_BarChartData::concentrationAsTablesRoundIt()
{
    QFETCH(float, conc);
    QFETCH(float, stored);
    QFETCH(double, plotted);
    SimulationState s = Web(3);
    s.Org.ConcOrgG[2] = conc;
    FillChartConcData(s);
    QCOMPARE(s.Chart.ChartConcData[2], stored);
    QCOMPARE(BuildBarChartData(s, ChartKind::Concentration).values[2], plotted);
}

void tst_BarChartData::titles()
{
    const SimulationState s = Web(2);
    QCOMPARE(BuildBarChartData(s, ChartKind::Fugacity).title, std::string("Organism/Water Fugacity Ratio"));
    QCOMPARE(BuildBarChartData(s, ChartKind::Concentration).title, std::string("Concentrations (g/m\u00B3)"));
}

// Whatever the magnitude, the axis is labelled in everyday numbers, the
// title carries the power of ten they stand for, and every bar stands
// within the axis at its value in the axis' units.
void tst_BarChartData::valueAxisReadsTheBars_data()
{
    // Each row gives the bar values, the power of ten expected in the title, the title and the
    // tick texts.
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("ticks");
    const QStringList halves{"0.0", "0.5", "1.0", "1.5", "2.0"};
    // Bars of 1 and 2 in axis units give ticks from 0 to 2 by 0.5, whatever power of ten the title
    // carries.
    QTest::newRow("1E-30") << QList<double>{1E-30, 2E-30} << -30 << "\u00D7 1E-30" << halves;
    QTest::newRow("1E-15, the concentrations of 1E-15 ng/L in water")
        << QList<double>{1.5E-15, 2E-15} << -15 << "\u00D7 1E-15" << halves;
    QTest::newRow("1E-03") << QList<double>{1E-3, 2E-3} << -3 << "\u00D7 1E-03" << halves;
    QTest::newRow("1") << QList<double>{1, 2} << 0 << "" << halves;
    QTest::newRow("1E+30") << QList<double>{1E+30, 2E+30} << 30 << "\u00D7 1E+30" << halves;
    // 3E+38 sets the exponent to 38, so 1 plots as 1E-38 and stands almost at zero.
    QTest::newRow("the largest value a field takes")
        << QList<double>{3E+38, 1} << 38 << "\u00D7 1E+38" << QStringList{"0", "1", "2", "3"};
    // 9.999999E-13 takes exponent -13 and is plotted as 9.999999, so the axis runs to 10 rather
    // than moving into the next decade.
    QTest::newRow("just under a power of ten stays in its decade")
        << QList<double>{9.999999E-13} << -13 << "\u00D7 1E-13"
        << QStringList{"0", "2", "4", "6", "8", "10"};
    QTest::newRow("a power of ten exactly") << QList<double>{1E-20} << -20 << "\u00D7 1E-20"
                                            << QStringList{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"};
    QTest::newRow("fixed-point from 0.01, as the tables")
        << QList<double>{0.0123, 0.00123} << 0 << "" << QStringList{"0.000", "0.005", "0.010", "0.015"};
    QTest::newRow("fixed-point below 100000") << QList<double>{99999} << 0 << ""
                                              << QStringList{"0", "20000", "40000", "60000", "80000", "100000"};
    // 123000 takes exponent 5 and plots as 1.23, below the top tick of 1.5.
    QTest::newRow("100000 up in E-notation") << QList<double>{123000} << 5 << "\u00D7 1E+05"
                                              << QStringList{"0.0", "0.5", "1.0", "1.5"};
    // With every value zero the axis still spans 0 to 1.
    QTest::newRow("a web of zeros") << QList<double>{0, 0} << 0 << ""
                                    << QStringList{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"};
    QTest::newRow("far apart: the small bar is true to scale")
        << QList<double>{1E-30, 4.2E+30} << 30 << "\u00D7 1E+30" << QStringList{"0", "1", "2", "3", "4", "5"};
}

void tst_BarChartData::valueAxisReadsTheBars()
{
    QFETCH(QList<double>, values);
    QFETCH(int, exponent);
    QFETCH(QString, title);
    QFETCH(QStringList, ticks);
    const ValueAxisScale scale = ScaleValueAxis(std::vector<double>(values.begin(), values.end()));
    QCOMPARE(scale.exponent, exponent);
    QCOMPARE(QString::fromStdString(scale.title), title);
    QStringList labels;
    for (const std::string& t : scale.TickLabels())
        labels << QString::fromStdString(t);
    QCOMPARE(labels, ticks);
    // Tick count and axis ends must agree with the tick texts, the ends read back from the first
    // and last label.
    QCOMPARE(scale.tickCount, int(ticks.size()));
    QCOMPARE(scale.minimum, ticks.first().toDouble());
    QCOMPARE(scale.maximum, ticks.last().toDouble());
    for (double v : values) {
        const double bar = scale.Plotted(v);
        // The small relative slack lets a bar equal to the maximum pass despite rounding in the
        // division by the power of ten.
        QVERIFY2(bar >= scale.minimum && bar <= scale.maximum * (1 + 1E-12), qPrintable(QString::number(bar)));
        // The bar times the title's power of ten is the value.
        QVERIFY2(qAbs(bar * std::pow(10.0, exponent) - v) <= 1E-12 * v, qPrintable(QString::number(bar)));
    }
}

QTEST_GUILESS_MAIN(tst_BarChartData)
#include "tst_barchartdata.moc"
