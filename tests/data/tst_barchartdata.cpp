// What the bar charts plot: one bar per organism in index order with its
// name, fugacity ratios as their shortest text read back, concentrations
// as the result tables round them (the ChartData record).
#include <QtTest>

#include <string>

#include "display/BarChartData.h"

using namespace trophnet;

namespace {

SimulationState Web(int n)
{
    SimulationState s;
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
};

void tst_BarChartData::oneBarPerOrganismInOrder_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("kind");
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
    FillChartConcData(s);
    const BarChartData d = BuildBarChartData(s, ChartKind(kind));
    QCOMPARE(int(d.labels.size()), n);
    QCOMPARE(int(d.values.size()), n);
    for (int k = 0; k < n; ++k) {
        QCOMPARE(d.labels[k], "Organism " + std::to_string(k));
        QCOMPARE(d.values[k], ChartKind(kind) == ChartKind::Fugacity ? 1.5 + k : 0.25 * (k + 1));
    }
    QCOMPARE(s.Chart.ChartConcData[n - 1], 0.25f * float(n));
    if (n < kMaxOrgs)
        QCOMPARE(s.Chart.ChartConcData[n], 0.0f);  // left alone
}

void tst_BarChartData::fugacityIsShortestTextReadBack_data()
{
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
    s.Org.FugRatioOrgWater[1] = ratio;
    QCOMPARE(BuildBarChartData(s, ChartKind::Fugacity).values[1], plotted);
}

void tst_BarChartData::concentrationAsTablesRoundIt_data()
{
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

QTEST_GUILESS_MAIN(tst_BarChartData)
#include "tst_barchartdata.moc"
