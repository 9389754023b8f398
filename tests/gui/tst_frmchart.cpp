// The bar chart of the charts window and the printed chart page, and the
// charts window: its choice of data, the values it plots, and the way back
// to the main window.
//
// TROPHNET_GRAB_DIR names a folder for pictures of the window.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include "core/Calculations.h"
#include "core/FormatValue.h"
#include "core/NumberText.h"
#include "core/frmMain.h"
#include "core/frmMainSteps.h"
#include "display/frmBarChart.h"
#include "display/frmChart.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/ReferenceCase.h"
#include "tests/gui/tst_frmmain_fixture.h"

using namespace trophnet;

namespace {

BarChartData Data(int n)
{
    BarChartData d;
    d.title = "Organism/Water Fugacity Ratio";
    for (int k = 0; k < n; ++k) {
        d.labels.push_back("Organism " + std::to_string(k));
        d.values.push_back(0.5 + k);
    }
    return d;
}

QStringList Categories(QChart& chart)
{
    const QList<QAbstractAxis*> axes = chart.axes(Qt::Horizontal);
    if (axes.size() != 1)
        return {};
    QStringList out;
    for (QString c : static_cast<QBarCategoryAxis*>(axes[0])->categories())
        out << c.remove(QChar(0x200B));
    return out;
}

QList<qreal> Bars(QChart& chart)
{
    const QList<QAbstractSeries*> series = chart.series();
    if (series.size() != 1)
        return {};
    auto* bars = qobject_cast<QBarSeries*>(series[0]);
    if (!bars || bars->count() != 1)
        return {};
    QList<qreal> out;
    for (int i = 0; i < bars->barSets()[0]->count(); ++i)
        out << bars->barSets()[0]->at(i);
    return out;
}

// The computed worked example (2 organisms), default web (7) or full
// nine-organism web, with names left in the slots past the web as an
// earlier, larger web would have left them.
void FillComputed(SimulationState& s, int n)
{
    if (n == 9) {
        nineweb::FillNineOrganismWeb(s);
    } else if (n == 7) {
        reference::FillReferenceCase(s);
    } else {
        fixture::FillInputs(s);
    }
    for (int k = n; k < kMaxOrgs; ++k)
        s.Web.OrgName[k] = "Stale organism";
    if (!RunModel(s).Ok)
        qFatal("the web does not compute");
}

QStringList Names(const SimulationState& s)
{
    QStringList out;
    for (int k = 0; k < s.Web.OrgCount; ++k)
        out << QString::fromStdString(s.Web.OrgName[k]);
    return out;
}

// Each value as its shortest text, read back.
QList<qreal> Plotted(const OrgArray& values, int n)
{
    QList<qreal> out;
    for (int k = 0; k < n; ++k)
        out << QString::fromStdString(NumberText(values[k])).toDouble();
    return out;
}

int NonWhite(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

}  // namespace

class tst_frmChart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::InstallFontSubstitutions(); }
    void init() { fixture::FreshState(); }
    void oneSeriesOneBarPerOrganism_data();
    void oneSeriesOneBarPerOrganism();
    void reloadReplacesTheBars();
    void repeatedNamesKeepTheirBars();
    void rendersWithoutAWindow();
    void windowAsLaidOut();
    void opensOnFugacity_data();
    void opensOnFugacity();
    void concentrationAndBack_data();
    void concentrationAndBack();
    void concentrationsAsTheTablesShowThem();
    void okAndEscapeHandTheFocusToDisplay_data();
    void okAndEscapeHandTheFocusToDisplay();
    void helpShowsTheChartsTopic();
};

void tst_frmChart::oneSeriesOneBarPerOrganism_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("N = 2") << 2;
    QTest::newRow("N = 9") << 9;
}

void tst_frmChart::oneSeriesOneBarPerOrganism()
{
    QFETCH(int, n);
    const BarChartData data = Data(n);
    const auto chart = CreateBarChart(data, QSizeF(449, 353));
    QVERIFY(!chart->legend()->isVisible());
    QCOMPARE(chart->title(), QStringLiteral("Organism/Water Fugacity Ratio"));
    QCOMPARE(chart->titleFont().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(chart->titleFont().pointSizeF(), 14.0);
    QStringList labels;
    QList<qreal> values;
    for (int k = 0; k < n; ++k) {
        labels << QString::fromStdString(data.labels[k]);
        values << data.values[k];
    }
    QCOMPARE(Categories(*chart), labels);
    QCOMPARE(Bars(*chart), values);
}

void tst_frmChart::reloadReplacesTheBars()
{
    const auto chart = CreateBarChart(Data(9), QSizeF(449, 353));
    BarChartData other = Data(3);
    other.title = "Other";
    LoadBarChart(*chart, other, QSizeF(449, 353));
    QCOMPARE(chart->title(), QStringLiteral("Other"));
    QCOMPARE(chart->series().size(), 1);
    QCOMPARE(chart->axes().size(), 2);
    QCOMPARE(Bars(*chart), QList<qreal>({0.5, 1.5, 2.5}));
}

void tst_frmChart::repeatedNamesKeepTheirBars()
{
    BarChartData data = Data(4);
    data.labels = {"Perch", "Perch", "", "Perch"};
    const auto chart = CreateBarChart(data, QSizeF(449, 353));
    QCOMPARE(Categories(*chart), QStringList({"Perch", "Perch", "", "Perch"}));
    QCOMPARE(Bars(*chart).size(), 4);
}

void tst_frmChart::rendersWithoutAWindow()
{
    const QImage image = BarChartImage(Data(9), QSize(12885, 4500), QSize(859, 300));
    QCOMPARE(image.size(), QSize(859, 300));
    QVERIFY(NonWhite(image) > 1000);
    // The same chart into part of a larger surface leaves the rest alone.
    QImage page(1000, 700, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        RenderBarChart(painter, QRectF(50, 400, 859, 300), Data(9), QSize(12885, 4500));
    }
    QCOMPARE(NonWhite(page.copy(0, 0, 1000, 399)), 0);
    QVERIFY(NonWhite(page.copy(50, 400, 859, 300)) > 1000);
}

void tst_frmChart::windowAsLaidOut()
{
    FillComputed(TheState(), 7);
    frmChart w;
    w.load();
    QCOMPARE(w.objectName(), QStringLiteral("frmChart"));
    QCOMPARE(w.size(), QSize(632, 426));
    QCOMPARE(w.lblTitle->text(), QStringLiteral("Charts"));
    QCOMPARE(w.lblTitle->geometry(), platform::TwipsRect(0, 0, 9495, 255));
    QCOMPARE(w.Chart_0->geometry(), platform::TwipsRect(2160, 480, 6735, 5295));
    QCOMPARE(w.Frame1->title(), QStringLiteral("Data To Display"));
    QCOMPARE(w.Frame1->geometry(), platform::TwipsRect(120, 1200, 1575, 1095));
    QCOMPARE(w.optData[0]->objectName(), QStringLiteral("optData_0"));
    QCOMPARE(w.optData[0]->text(), QStringLiteral("Fugacity"));
    // Option buttons are at least as high as the style's mark, grown about
    // their designed middle.
    const auto designedMiddle = [](int left, int top, int width, int height) {
        return platform::TwipsRect(left, top, width, height).center().y();
    };
    QVERIFY(std::abs(w.optData[0]->geometry().center().y() - designedMiddle(120, 360, 975, 255)) <= 1);
    QCOMPARE(w.optData[0]->x(), platform::Twips(120));
    QCOMPARE(w.optData[0]->width(), platform::Twips(975));
    QCOMPARE(w.optData[1]->text(), QStringLiteral("Concentration"));
    QVERIFY(std::abs(w.optData[1]->geometry().center().y() - designedMiddle(120, 720, 1335, 255)) <= 1);
    QCOMPARE(w.optData[1]->x(), platform::Twips(120));
    QCOMPARE(w.optData[1]->width(), platform::Twips(1335));
    QVERIFY(w.optData[1]->geometry().bottom() < w.Frame1->height());
    QVERIFY(w.optData[0]->isChecked());
    QVERIFY(!w.optData[1]->isChecked());
    QCOMPARE(w.cmdOK->geometry(), platform::TwipsRect(6480, 5880, 1095, 375));
    QCOMPARE(w.cmdHelp->geometry(), platform::TwipsRect(7800, 5880, 1095, 375));
    QVERIFY(w.cmdOK->isDefault());
    // The chart fills its control.
    QCOMPARE(w.Chart_0->chart()->size(), QSizeF(w.Chart_0->size()));
}

void tst_frmChart::opensOnFugacity_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("N = 2") << 2;
    QTest::newRow("N = 7, the default web") << 7;
    QTest::newRow("N = 9") << 9;
}

void tst_frmChart::opensOnFugacity()
{
    QFETCH(int, n);
    SimulationState& s = TheState();
    FillComputed(s, n);
    frmChart w;
    w.load();
    QChart& chart = *w.Chart_0->chart();
    QCOMPARE(chart.title(), QStringLiteral("Organism/Water Fugacity Ratio"));
    QVERIFY(!chart.legend()->isVisible());
    QCOMPARE(Categories(chart), Names(s));
    QCOMPARE(Bars(chart), Plotted(s.Org.FugRatioOrgWater, n));
    // Load filled the concentrations, for the web's organisms only.
    for (int k = 0; k < n; ++k)
        QCOMPARE(s.Chart.ChartConcData[k], QString::fromStdString(FormatValue(s.Org.ConcOrgG[k])).toFloat());
    for (int k = n; k < kMaxOrgs; ++k)
        QCOMPARE(s.Chart.ChartConcData[k], 0.0f);
}

void tst_frmChart::concentrationAndBack_data() { opensOnFugacity_data(); }

void tst_frmChart::concentrationAndBack()
{
    QFETCH(int, n);
    SimulationState& s = TheState();
    FillComputed(s, n);
    frmChart w;
    w.load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QChart& chart = *w.Chart_0->chart();
    const QString title = chart.title();
    const QStringList labels = Categories(chart);
    const QList<qreal> bars = Bars(chart);
    const QImage first = w.Chart_0->grab().toImage();
    dialogtesting::Grab(&w, QStringLiteral("frmChart-fugacity-%1").arg(n));

    QTest::mouseClick(w.optData[1], Qt::LeftButton);
    QVERIFY(w.optData[1]->isChecked());
    QCOMPARE(chart.title(), QStringLiteral("Concentrations (g/m\u00B3)"));
    QCOMPARE(Categories(chart), labels);
    QCOMPARE(Bars(chart), Plotted(s.Chart.ChartConcData, n));
    dialogtesting::Grab(&w, QStringLiteral("frmChart-concentration-%1").arg(n));

    QTest::mouseClick(w.optData[0], Qt::LeftButton);
    QVERIFY(w.optData[0]->isChecked());
    QCOMPARE(chart.title(), title);
    QCOMPARE(Categories(chart), labels);
    QCOMPARE(Bars(chart), bars);
    QCOMPARE(w.Chart_0->grab().toImage(), first);
    w.unload();
}

void tst_frmChart::concentrationsAsTheTablesShowThem()
{
    SimulationState& s = TheState();
    FillComputed(s, 2);
    s.Org.ConcOrgG[0] = 0.0123456f;   // between 0.01 and 0.1: four decimals
    s.Org.ConcOrgG[1] = 0.00123456f;  // below 0.01: three significant digits
    frmChart w;
    w.load();
    w.optData[1]->click();
    QCOMPARE(Bars(*w.Chart_0->chart()), QList<qreal>({0.0123, 0.00123}));
}

void tst_frmChart::okAndEscapeHandTheFocusToDisplay_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("OK") << false;
    QTest::newRow("Esc") << true;
}

void tst_frmChart::okAndEscapeHandTheFocusToDisplay()
{
    QFETCH(bool, escape);
    frmMain main;
    main.load(QPixmap());
    QVERIFY(fixture::ShowActive(main));
    fixture::Compute(main);
    SetOutputWindowFactory({});
    platform::ModalScript windows;
    QStringList labels;
    windows.expect(QStringLiteral("frmChart"), [&](QDialog* d) {
        auto* w = static_cast<frmChart*>(d);
        labels = Categories(*w->Chart_0->chart());
        QVERIFY(w->isVisible());
        if (escape)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->cmdOK->click();
        QVERIFY(!w->isVisible());
    });
    main.cmdChart->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(labels, QStringList({"Plankton", "Fish"}));
    QCOMPARE(fixture::FocusName(main), QStringLiteral("cmdDisplay"));
}

void tst_frmChart::helpShowsTheChartsTopic()
{
    FillComputed(TheState(), 2);
    frmChart w;
    w.load();
    platform::ModalScript windows;
    dialogtesting::HelpSeen help;
    dialogtesting::ExpectHelp(windows, QStringLiteral("frmHelp2"), help);
    w.cmdHelp->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(help.title, QStringLiteral("Help - Charts"));
    QVERIFY(help.hasText);
}

QTEST_MAIN(tst_frmChart)
#include "tst_frmchart.moc"
