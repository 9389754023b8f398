// The bar chart of the charts window and the printed chart page.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "display/frmBarChart.h"
#include "platform/Platform.h"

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
    void oneSeriesOneBarPerOrganism_data();
    void oneSeriesOneBarPerOrganism();
    void reloadReplacesTheBars();
    void repeatedNamesKeepTheirBars();
    void rendersWithoutAWindow();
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

QTEST_MAIN(tst_frmChart)
#include "tst_frmchart.moc"
