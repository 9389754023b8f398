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
#include <QCheckBox>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QValueAxis>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "core/Calculations.h"
#include "core/FormatValue.h"
#include "core/NumberText.h"
#include "mainwin/frmMain.h"
#include "mainwin/WindowFactories.h"
#include "display/BarChart.h"
#include "display/frmChart.h"
#include "platform/Platform.h"
#include "platform/FileDialogs.h"
#include "platform/TestSeams.h"
#include "reports/frmPrint.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/PdfText.h"
#include "tests/common/ReferenceCase.h"
#include "tests/common/WindowWarnings.h"
#include "tests/gui/tst_frmmain_fixture.h"

using namespace trophnet;

namespace {

// Builds n bars labelled "Organism 0" to "Organism n-1" under the fugacity chart's title. This is
// the plain input the tests give to CreateBarChart and LoadBarChart.
BarChartData Data(int n)
{
    BarChartData d;
    d.title = "Organism/Water Fugacity Ratio";
    for (int k = 0; k < n; ++k) {
        d.labels.push_back("Organism " + std::to_string(k));
        // Each value is half a unit above its index, so no two bars match and none is zero. For n
        // = 3 this gives 0.5, 1.5 and 2.5, the list reloadReplacesTheBars expects.
        d.values.push_back(0.5 + k);
    }
    return d;
}

// Reads the category labels from the chart's one horizontal axis. Any other number of horizontal
// axes gives an empty list, which then fails the caller's comparison instead of indexing past the
// end.
QStringList Categories(QChart& chart)
{
    const QList<QAbstractAxis*> axes = chart.axes(Qt::Horizontal);
    if (axes.size() != 1)
        return {};
    QStringList out;
    // The cast assumes the horizontal axis is a bar category axis. Each label is copied so it can
    // be edited without touching the axis.
    for (QString c : static_cast<QBarCategoryAxis*>(axes[0])->categories())
        out << c.remove(QChar(0x200B));
    return out;
}

// Collects the bar values in category order, but only when the chart has exactly one series, that
// series is a bar series, and it holds exactly one bar set. Any other shape yields an empty list.
QList<qreal> Bars(QChart& chart)
{
    const QList<QAbstractSeries*> series = chart.series();
    if (series.size() != 1)
        return {};
    // qobject_cast gives null for a series of any other type, and the next test turns that into an
    // empty result.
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
    // n chooses the web: 9 and 7 have their own fillers, and any other number falls to the
    // fixture's inputs.
    if (n == 9) {
        nineweb::FillNineOrganismWeb(s);
    } else if (n == 7) {
        reference::FillReferenceCase(s);
    } else {
        fixture::FillInputs(s);
    }
    // Slots from n up to kMaxOrgs get a name. A chart that read past the web's organisms would
    // then show "Stale organism" and fail the name checks.
    for (int k = n; k < kMaxOrgs; ++k)
        s.Web.OrgName[k] = "Stale organism";
    // qFatal ends the whole run, since a web that does not compute leaves nothing for any later
    // check to compare.
    if (!RunModel(s).Ok)
        qFatal("the web does not compute");
}

// Lists the names of the first OrgCount organisms only, the slots the chart is meant to show.
QStringList Names(const SimulationState& s)
{
    QStringList out;
    for (int k = 0; k < s.Web.OrgCount; ++k)
        out << QString::fromStdString(s.Web.OrgName[k]);
    return out;
}

// Each value as its shortest text, read back, at the height the chart
// draws it in its value axis' units.
QList<qreal> Plotted(const OrgArray& values, int n)
{
    // Each value goes through NumberText and back to a double. The expected bar therefore carries
    // the same rounding as the value's shortest text.
    std::vector<double> read;
    for (int k = 0; k < n; ++k)
        read.push_back(QString::fromStdString(NumberText(values[k])).toDouble());
    // The scale is made from the read-back values, and Plotted converts each one into the value
    // axis' units.
    const ValueAxisScale scale = ScaleValueAxis(read);
    QList<qreal> out;
    for (double v : read)
        out << scale.Plotted(v);
    return out;
}

// Counts the pixels that differ from pure white, scanning every row and column. A count of zero
// means nothing was drawn in the image.
int NonWhite(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

// What a reader sees of a chart: every text it shows, as plain text, and
// where, in the chart's coordinates.
struct Shown {
    // The item's text taken as plain text, so markup in a name shows as its characters.
    QString text;
    // The item's bounding rectangle mapped into the chart's coordinates, so it can be compared
    // with plotArea().
    QRectF box;
};

// Walks an item and its children depth first. A hidden item returns at once, so nothing beneath it
// is collected, and text items with empty text are left out.
void CollectShown(QGraphicsItem* item, QGraphicsItem* chart, QList<Shown>& out)
{
    if (!item->isVisible())
        return;
    if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) {
        if (!t->toPlainText().isEmpty())
            out << Shown{t->toPlainText(), t->mapRectToItem(chart, t->boundingRect())};
    }
    for (QGraphicsItem* child : item->childItems())
        CollectShown(child, chart, out);
}

// Starts from the chart's child items and returns each visible, non-empty text below them in
// item-tree order. Because that order is not the order on the page, callers sort what they keep.
QList<Shown> ShownTexts(QChart& chart)
{
    QList<Shown> out;
    for (QGraphicsItem* child : chart.childItems())
        CollectShown(child, &chart, out);
    return out;
}

// The value axis as drawn: its tick labels from the bottom up with the
// height each stands at, and its title.
struct DrawnAxis {
    // Tick label texts, lowest label first.
    QStringList labels;
    QList<qreal> heights;  // centre of each label
    // The axis title as drawn; empty when no text matched the title.
    QString title;
};

// Picks the value axis out of all drawn texts by position and separates the title from the tick
// labels.
DrawnAxis ValueAxisAsDrawn(QChart& chart, const QString& title)
{
    const QRectF plot = chart.plotArea();
    QList<Shown> ticks;
    DrawnAxis axis;
    for (const Shown& t : ShownTexts(chart)) {
        // A text is kept when its right edge lies no more than one pixel past the plot's left edge
        // and its centre is at most 20 pixels above or below the plot. Texts inside the plot,
        // right of it or far below it are skipped.
        if (t.box.right() > plot.left() + 1 || t.box.center().y() < plot.top() - 20 ||
            t.box.center().y() > plot.bottom() + 20)
            continue;
        // The title is matched by its exact text, so with an empty title every kept text counts as
        // a tick label.
        if (!title.isEmpty() && t.text == title)
            axis.title = t.text;
        else
            ticks << t;
    }
    // Larger y is lower on screen, so sorting by falling centre y puts the bottom label first. For
    // example, labels centred at y 300, 200 and 100 come out in that order.
    std::sort(ticks.begin(), ticks.end(), [](const Shown& a, const Shown& b) { return a.box.center().y() > b.box.center().y(); });
    for (const Shown& t : ticks) {
        axis.labels << t.text;
        axis.heights << t.box.center().y();
    }
    return axis;
}

// The organism names under the bars, left to right.
QStringList NamesAsDrawn(QChart& chart)
{
    // Texts whose top sits at or below the plot's bottom edge, with one pixel of slack, are taken
    // as the names under the bars.
    const QRectF plot = chart.plotArea();
    QList<Shown> names;
    for (const Shown& t : ShownTexts(chart))
        if (t.box.top() >= plot.bottom() - 1)
            names << t;
    // Sorting by centre x gives the names left to right, the order of the bars.
    std::sort(names.begin(), names.end(), [](const Shown& a, const Shown& b) { return a.box.center().x() < b.box.center().x(); });
    QStringList out;
    // A name broken into lines at its blanks reads as one.
    for (const Shown& t : names)
        out << QString(t.text).remove(QChar(0x200B)).replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

// The bars as drawn, left to right, in the chart's coordinates.
QList<QRectF> BarsAsDrawn(QChart& chart)
{
    // A rectangle counts as a bar only if it is visible, has positive width, is narrower than half
    // the plot, and lies inside the plot grown by one pixel each way. The last two rules keep out
    // the plot's own background and anything drawn outside the plot.
    const QRectF plot = chart.plotArea();
    QList<QRectF> bars;
    // Unlike CollectShown, this walk still visits the children of a hidden rectangle.
    std::function<void(QGraphicsItem*)> walk = [&](QGraphicsItem* item) {
        if (auto* r = dynamic_cast<QGraphicsRectItem*>(item)) {
            const QRectF box = r->mapRectToItem(&chart, r->rect());
            if (r->isVisible() && box.width() > 0 && box.width() < plot.width() / 2 && plot.adjusted(-1, -1, 1, 1).contains(box))
                bars << box;
        }
        for (QGraphicsItem* child : item->childItems())
            walk(child);
    };
    for (QGraphicsItem* child : chart.childItems())
        walk(child);
    // Sorting by left edge lines the bars up with the categories and with data.values.
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    return bars;
}

// Each bar's top stands where the drawn tick labels put its value, and the
// labels are those of the scale: a reader who reads a bar off the axis
// reads the value it stands for.
QString CheckChartReadsTrue(QChart& chart, const BarChartData& data)
{
    // Returns an empty string when the chart passes, otherwise a description of the first check
    // that failed. The scale is recomputed from the data and serves as the axis the chart should
    // show.
    const ValueAxisScale scale = ScaleValueAxis(data.values);
    const QString title = QString::fromStdString(scale.title);
    // value(0) gives null when the chart has no vertical axis, and the cast gives null for an axis
    // of another type.
    auto* axis = qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).value(0));
    if (!axis)
        return QStringLiteral("no value axis");
    // The range must equal the scale's exactly, so any rounding in the chart's axis shows up here.
    if (axis->min() != scale.minimum || axis->max() != scale.maximum)
        return QStringLiteral("axis range %1 to %2").arg(axis->min()).arg(axis->max());
    // The title must be visible exactly when the scale has one, and then it must carry that text.
    if (axis->isTitleVisible() != !title.isEmpty() || (!title.isEmpty() && axis->titleText() != title))
        return QStringLiteral("axis title \"%1\"").arg(axis->titleText());
    const DrawnAxis drawn = ValueAxisAsDrawn(chart, title);
    QStringList expected;
    for (const std::string& t : scale.TickLabels())
        expected << QString::fromStdString(t);
    // The drawn labels, read bottom up, must match TickLabels in both order and text.
    if (drawn.labels != expected)
        return QStringLiteral("labels drawn \"%1\", not \"%2\"").arg(drawn.labels.join(' '), expected.join(' '));
    if (drawn.title != title)
        return QStringLiteral("axis title drawn \"%1\"").arg(drawn.title);
    const QList<QRectF> bars = BarsAsDrawn(chart);
    if (bars.size() != int(data.values.size()))
        return QStringLiteral("%1 bars drawn").arg(bars.size());
    // The lowest label's centre stands for scale.minimum. perUnit is the number of pixels per axis
    // unit from the lowest label to the highest, which assumes the highest label stands for
    // scale.maximum.
    const qreal bottom = drawn.heights.first();
    const qreal perUnit = (drawn.heights.first() - drawn.heights.last()) / (scale.maximum - scale.minimum);
    for (int k = 0; k < bars.size(); ++k) {
        // Values are taken in data order, matching the bars sorted left to right.
        const double value = data.values[size_t(k)];
        // Read off the axis: the bar's top against the labels, times the
        // title's power of ten.
        const double read = (scale.minimum + (bottom - bars[k].top()) / perUnit) * std::pow(10.0, scale.exponent);
        // The allowed error is 1.5 pixels turned into value units. Example: labels at y 300 and
        // 100 over a range of 0 to 4 give perUnit 50; a bar whose top is at y 200 reads 2 times
        // ten to the exponent, with a tolerance of 0.03 of that unit.
        if (std::abs(read - value) > 1.5 / perUnit * std::pow(10.0, scale.exponent))
            return QStringLiteral("bar %1 reads %2 on the axis, stands for %3").arg(k).arg(read).arg(value);
    }
    // An empty string means every check passed.
    return QString();
}

// Bars of `magnitude` times 1 to 2 under names that look like markup.
BarChartData AtScale(double magnitude, int n = 4)
{
    // Names containing angle brackets and an ampersand, which a label that parsed markup would
    // show differently. One name is read per organism, so n may be at most nine.
    static const char* const names[] = {"Perch<sm1", "Perch<sm3", "<juvenile>0", "Pike & <b>Eel</b>",
                                        "<img src=x>", "Roach", "Bream", "Tench", "Carp"};
    BarChartData d;
    d.title = "Concentrations (g/m\u00B3)";
    for (int k = 0; k < n; ++k) {
        d.labels.push_back(names[k]);
        // Values climb evenly from magnitude to twice magnitude. For n = 4 and magnitude 1 they
        // are 1, 1.333, 1.667 and 2.
        d.values.push_back(magnitude * (1 + double(k) / (n - 1)));
    }
    return d;
}

// The labels as QStrings, the list that NamesAsDrawn must match.
QStringList TypedNames(const BarChartData& d)
{
    QStringList out;
    for (const std::string& name : d.labels)
        out << QString::fromStdString(name);
    return out;
}

// Adds one magnitude column with five rows from 1E-30 to 1E+30, used as the rows of
// printedChartsReadTrue.
void MagnitudeRows()
{
    QTest::addColumn<double>("magnitude");
    QTest::newRow("1E-30") << 1E-30;
    QTest::newRow("1E-15") << 1E-15;
    QTest::newRow("1E-03") << 1E-3;
    QTest::newRow("1") << 1.0;
    QTest::newRow("1E+30") << 1E+30;
}

}  // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows of the
// test with the same name.
class tst_frmChart : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test function.
    void initTestCase() { platform::InstallFontSubstitutions(); }
    // Runs before every test function and every row. Any unexpected warning fails the test, and
    // the program state starts fresh so no row sees another row's web.
    void init()
    {
        windowtests::FailOnUnexpectedWarnings();
        fixture::FreshState();
    }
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
    void axisReadsTheBarsAtEveryScale_data();
    void axisReadsTheBarsAtEveryScale();
    void concentrationAxisAfterFugacity_data();
    void concentrationAxisAfterFugacity();
    void printedChartsReadTrue_data();
    void printedChartsReadTrue();
};

// Two rows: the smallest web and the largest.
void tst_frmChart::oneSeriesOneBarPerOrganism_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("N = 2") << 2;
    QTest::newRow("N = 9") << 9;
}

// Checks a chart built straight from the data, with no window: no legend, the title in its font,
// and one category and one bar per organism in data order.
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

// Loading new data into an existing chart must replace the nine bars rather than add to them. The
// result is one series, two axes and the three new values.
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

// Repeated and empty names each keep a category of their own, so four names give four bars even
// though only two of them differ.
void tst_frmChart::repeatedNamesKeepTheirBars()
{
    BarChartData data = Data(4);
    data.labels = {"Perch", "Perch", "", "Perch"};
    const auto chart = CreateBarChart(data, QSizeF(449, 353));
    QCOMPARE(Categories(*chart), QStringList({"Perch", "Perch", "", "Perch"}));
    QCOMPARE(Bars(*chart).size(), 4);
}

// BarChartImage draws at the first size and returns an image of the second. More than 1000
// non-white pixels shows that a chart was drawn.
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
        // The chart is drawn into a rectangle that starts 400 pixels down the page. The painter
        // ends with the block, before the page is read.
        RenderBarChart(painter, QRectF(50, 400, 859, 300), Data(9), QSize(12885, 4500));
    }
    // Rows 0 to 398 must stay white, so nothing may be drawn above the given rectangle.
    QCOMPARE(NonWhite(page.copy(0, 0, 1000, 399)), 0);
    QVERIFY(NonWhite(page.copy(50, 400, 859, 300)) > 1000);
}

// Compares the window's layout with designed positions given in twips and converted by the
// platform's helpers.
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
    // Option buttons may grow in height, so only their centre is compared, within one pixel. Their
    // x and width must match exactly.
    QVERIFY(std::abs(w.optData[0]->geometry().center().y() - designedMiddle(120, 360, 975, 255)) <= 1);
    QCOMPARE(w.optData[0]->x(), platform::TwipsToPixels(120));
    QCOMPARE(w.optData[0]->width(), platform::TwipsToPixels(975));
    QCOMPARE(w.optData[1]->text(), QStringLiteral("Concentration"));
    QVERIFY(std::abs(w.optData[1]->geometry().center().y() - designedMiddle(120, 720, 1335, 255)) <= 1);
    QCOMPARE(w.optData[1]->x(), platform::TwipsToPixels(120));
    QCOMPARE(w.optData[1]->width(), platform::TwipsToPixels(1335));
    // The second option button must end inside its frame.
    QVERIFY(w.optData[1]->geometry().bottom() < w.Frame1->height());
    QVERIFY(w.optData[0]->isChecked());
    QVERIFY(!w.optData[1]->isChecked());
    QCOMPARE(w.cmdOK->geometry(), platform::TwipsRect(6480, 5880, 1095, 375));
    QCOMPARE(w.cmdHelp->geometry(), platform::TwipsRect(7800, 5880, 1095, 375));
    // OK is the default button, the one that Enter presses.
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

// Opening the window on a computed web shows the fugacity ratios under the organisms' names,
// scaled the way Plotted scales them.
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
    // The expected heights come from the same read-back and axis scaling that Plotted applies.
    QCOMPARE(Bars(chart), Plotted(s.Org.FugRatioOrgWater, n));
    // Load filled the concentrations, for the web's organisms only.
    for (int k = 0; k < n; ++k)
        QCOMPARE(s.Chart.ChartConcData[k], QString::fromStdString(FormatValue(s.Org.ConcOrgG[k])).toFloat());
    // Every slot past the web must hold zero, so the stale names bring no values with them.
    for (int k = n; k < kMaxOrgs; ++k)
        QCOMPARE(s.Chart.ChartConcData[k], 0.0f);
}

// Uses the same rows as opensOnFugacity.
void tst_frmChart::concentrationAndBack_data() { opensOnFugacity_data(); }

// Switches the window to concentrations and back again, and checks that the fugacity chart returns
// unchanged.
void tst_frmChart::concentrationAndBack()
{
    QFETCH(int, n);
    SimulationState& s = TheState();
    FillComputed(s, n);
    frmChart w;
    w.load();
    w.show();
    // The window must be exposed before grab() can paint it.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QChart& chart = *w.Chart_0->chart();
    const QString title = chart.title();
    const QStringList labels = Categories(chart);
    const QList<qreal> bars = Bars(chart);
    // A picture of the fugacity chart taken before any switch, compared pixel for pixel at the
    // end.
    const QImage first = w.Chart_0->grab().toImage();
    dialogtesting::Grab(&w, QStringLiteral("frmChart-fugacity-%1").arg(n));

    // A real mouse click on the option button, so the switch goes through the button's own
    // handling.
    QTest::mouseClick(w.optData[1], Qt::LeftButton);
    QVERIFY(w.optData[1]->isChecked());
    QCOMPARE(chart.title(), QStringLiteral("Concentrations (g/m\u00B3)"));
    QCOMPARE(Categories(chart), labels);
    // The concentration bars must be ChartConcData, the values that load stored, scaled the way
    // the chart scales them.
    QCOMPARE(Bars(chart), Plotted(s.Chart.ChartConcData, n));
    dialogtesting::Grab(&w, QStringLiteral("frmChart-concentration-%1").arg(n));

    QTest::mouseClick(w.optData[0], Qt::LeftButton);
    QVERIFY(w.optData[0]->isChecked());
    QCOMPARE(chart.title(), title);
    QCOMPARE(Categories(chart), labels);
    QCOMPARE(Bars(chart), bars);
    // The chart must look exactly as it did before, so nothing of the concentration chart remains.
    QCOMPARE(w.Chart_0->grab().toImage(), first);
    w.unload();
}

// The concentrations are set after the model has run, so the chart shows these two values rather
// than computed ones.
void tst_frmChart::concentrationsAsTheTablesShowThem()
{
    SimulationState& s = TheState();
    FillComputed(s, 2);
    s.Org.ConcOrgG[0] = 0.0123456f;   // between 0.01 and 0.1: four decimals
    s.Org.ConcOrgG[1] = 0.00123456f;  // below 0.01: three significant digits
    frmChart w;
    w.load();
    w.optData[1]->click();
    // The bars carry the values rounded as the comments above describe, not the raw floats.
    QCOMPARE(Bars(*w.Chart_0->chart()), QList<qreal>({0.0123, 0.00123}));
}

void tst_frmChart::okAndEscapeHandTheFocusToDisplay_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("OK") << false;
    QTest::newRow("Esc") << true;
}

// Opens the chart from the main window, closes it with OK or Escape, and checks where the focus
// lands.
void tst_frmChart::okAndEscapeHandTheFocusToDisplay()
{
    QFETCH(bool, escape);
    frmMain main;
    main.load(QPixmap());
    QVERIFY(fixture::ShowActive(main));
    fixture::Compute(main);
    // The script's handler runs when the window named frmChart opens modally, while
    // main.cmdChart->click() is still running.
    platform::ModalScript windows;
    QStringList labels;
    windows.expect(QStringLiteral("frmChart"), [&](QDialog* d) {
        auto* w = static_cast<frmChart*>(d);
        // The labels are read inside the handler, while the window and its chart still exist.
        labels = Categories(*w->Chart_0->chart());
        QVERIFY(w->isVisible());
        if (escape)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->cmdOK->click();
        QVERIFY(!w->isVisible());
    });
    main.cmdChart->click();
    // ok() is false when the scripted window did not behave as expected, and failures() says why.
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(labels, QStringList({"Plankton", "Fish"}));
    // Either way out leaves the focus on the main window's cmdDisplay.
    QCOMPARE(fixture::FocusName(main), QStringLiteral("cmdDisplay"));
}

// Clicking Help opens frmHelp2, and its recorded title and text show that it is the charts topic.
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

// On screen and at the printed size, at every magnitude: the labels, the
// power of ten and the bars agree, and names read as typed.
void tst_frmChart::axisReadsTheBarsAtEveryScale_data()
{
    QTest::addColumn<double>("magnitude");
    QTest::addColumn<QSizeF>("pixels");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("longName");  // 15 letters, each organism's own 16th after them
    // The chart size in the window. The page size on the next line converts the printed chart's
    // twips into pixels.
    const QSizeF window(449, 353);
    const QSizeF page(platform::TwipsToPixels(12885), platform::TwipsToPixels(4500));
    // One window row and one page row per magnitude. %g writes 1E-30 as 1e-30 in the row name.
    for (double m : {1E-30, 1E-15, 1E-3, 1.0, 1E+30}) {
        QTest::addRow("window, %g", m) << m << window << 4 << QString();
        QTest::addRow("printed page, %g", m) << m << page << 4 << QString();
    }
    QTest::newRow("window, N = 9, 1E-15") << 1E-15 << window << 9 << QString();
    QTest::newRow("printed page, N = 9, 1E-15") << 1E-15 << page << 9 << QString();
    // The long-name rows give every organism a name of 15 letters followed by a final letter of
    // its own.
    QTest::newRow("window, N = 9, 16 capitals, 3E+38") << 3E+38 << window << 9 << "BENTHIC OMNIVOR";
    QTest::newRow("printed page, N = 9, 16 capitals, 3E+38") << 3E+38 << page << 9 << "BENTHIC OMNIVOR";
    QTest::newRow("window, N = 9, 16 capitals in one word") << 1.0 << window << 9 << "BENTHICOMNIVORE";
    QTest::newRow("printed page, N = 9, 16 capitals in one word") << 1.0 << page << 9 << "BENTHICOMNIVORE";
}

void tst_frmChart::axisReadsTheBarsAtEveryScale()
{
    QFETCH(double, magnitude);
    QFETCH(QSizeF, pixels);
    QFETCH(int, n);
    QFETCH(QString, longName);
    BarChartData data = AtScale(magnitude, n);
    // Each label becomes longName plus a letter counting up from A. So k = 0 gives "BENTHIC
    // OMNIVORA" and k = 1 gives "BENTHIC OMNIVORB".
    if (!longName.isEmpty()) {
        // The longest names a web allows, each its own.
        for (size_t k = 0; k < data.labels.size(); ++k)
            data.labels[k] = longName.toStdString() + char('A' + k);
    }
    // When TROPHNET_GRAB_DIR is set, a picture of each row is saved there. Blanks in the row name
    // become underscores and commas are dropped, so "window, 1e-30" saves as
    // chart-window_1e-30.png.
    const QByteArray dir = qgetenv("TROPHNET_GRAB_DIR");
    if (!dir.isEmpty()) {
        QString name = QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        BarChartImage(data, QSize(int(pixels.width() * 15), int(pixels.height() * 15)), pixels.toSize())
            .save(QString::fromLocal8Bit(dir) + QStringLiteral("/chart-%1.png").arg(name.remove(QLatin1Char(','))));
    }
    // The checks run on a chart built at the row's size, not on the saved picture.
    const auto chart = CreateBarChart(data, pixels);
    const QString problem = CheckChartReadsTrue(*chart, data);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The names drawn under the bars, joined across line breaks, must equal the typed names in bar
    // order.
    QCOMPARE(NamesAsDrawn(*chart), TypedNames(data));
    // Nothing runs past the chart's edges, where the picture cuts it.
    for (const Shown& t : ShownTexts(*chart))
        QVERIFY2(QRectF(QPointF(0, 0), pixels).contains(t.box),
                 qPrintable(QStringLiteral("\"%1\" at %2,%3 to %4,%5").arg(t.text).arg(t.box.left()).arg(t.box.top())
                                .arg(t.box.right()).arg(t.box.bottom())));
}

// Concentrations of 1E-15 ng/L in the water and 1E-13 ng/g in the sediment
// (which the input checks accept): the concentration chart, shown after
// the fugacity chart, is labelled with its own values.
void tst_frmChart::concentrationAxisAfterFugacity_data()
{
    QTest::addColumn<float>("water");
    QTest::addColumn<float>("sediment");
    QTest::newRow("1E-15 ng/L and 1E-13 ng/g") << 1E-15f << 1E-13f;
    QTest::newRow("1E-28 ng/L and 1E-26 ng/g") << 1E-28f << 1E-26f;
    QTest::newRow("1E+20 ng/L and 1E+22 ng/g") << 1E+20f << 1E+22f;
}

// Computes the default inputs with the row's water and sediment concentrations, then checks each
// chart's axis in turn in the open window.
void tst_frmChart::concentrationAxisAfterFugacity()
{
    QFETCH(float, water);
    QFETCH(float, sediment);
    SimulationState& s = TheState();
    fixture::FillInputs(s);
    s.Conc.WaterConc = water;
    s.Conc.SedConc = sediment;
    // The model must compute with these concentrations before the window can chart them.
    QVERIFY(RunModel(s).Ok);
    frmChart w;
    w.load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QChart& chart = *w.Chart_0->chart();
    // The expected data comes from BuildBarChartData, so the axis is checked against the values
    // built from the same state.
    QString problem = CheckChartReadsTrue(chart, BuildBarChartData(s, ChartKind::Fugacity));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QTest::mouseClick(w.optData[1], Qt::LeftButton);
    const BarChartData concentration = BuildBarChartData(s, ChartKind::Concentration);
    // A positive first value ensures the concentration chart is not checked on zeros alone.
    QVERIFY(concentration.values[0] > 0);
    problem = CheckChartReadsTrue(chart, concentration);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The picture is named after the water concentration, so each row saves to its own file.
    dialogtesting::Grab(&w, QStringLiteral("frmChart-concentration-%1").arg(QString::number(double(water))));

    // Switching back must rebuild the fugacity axis from its own values rather than keep the
    // concentration scale.
    QTest::mouseClick(w.optData[0], Qt::LeftButton);
    problem = CheckChartReadsTrue(chart, BuildBarChartData(s, ChartKind::Fugacity));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    w.unload();
}

// The printed chart page, read back from the PDF: both charts carry their
// tick labels and their power of ten, and the names as typed.
void tst_frmChart::printedChartsReadTrue_data() { MagnitudeRows(); }

void tst_frmChart::printedChartsReadTrue()
{
    QFETCH(double, magnitude);
    // Without these tools the test fails instead of skipping, so a run cannot pass without reading
    // the printout back.
    if (!pdftext::Available())
        QFAIL("pdfinfo and pdftotext (poppler-utils) are needed to read the printout back");
    // Points the platform at the program folder given by the build before frmPrint loads.
    platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    SimulationState& s = TheState();
    FillComputed(s, 7);
    const BarChartData names = AtScale(1, 5);
    // The first five organisms take the markup-like names. Fugacity is magnitude × 0.25 × (k + 1)
    // and concentration is magnitude × 0.5 × (k + 1), so at magnitude 1 the fourth organism gets 1
    // and 2.
    for (int k = 0; k < s.Web.OrgCount; ++k) {
        s.Web.OrgName[k] = k < 5 ? names.labels[size_t(k)] : "Organism " + std::to_string(k);
        s.Org.FugRatioOrgWater[k] = float(magnitude * 0.25 * (k + 1));
        s.Org.ConcOrgG[k] = float(magnitude * 0.5 * (k + 1));
    }
    // The PDF lives in a temporary folder that is removed when the test ends.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("charts.pdf"));
    {
        const platform::PdfPrinterForTests printer(pdf);
        frmPrint d;
        d.load();
        d.show();
        // Only the third box is ticked, so the printout holds nothing but the chart page.
        d.chkPrint[0]->setChecked(false);
        d.chkPrint[1]->setChecked(false);
        d.chkPrint[2]->setChecked(true);
        d.cmdPS_Print->click();
    }
    // Exactly one page: the chart page.
    QCOMPARE(pdftext::Pages(pdf), 1);

    QStringList words;
    for (const pdftext::Word& w : pdftext::Words(pdf))
        words << QString(w.text).replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&amp;"), QLatin1String("&"));
    const QString page = pdftext::PageText(pdf, 1);
    // For each chart, the expected scale is rebuilt with ScaleValueAxis from BuildBarChartData of
    // that kind.
    for (ChartKind kind : {ChartKind::Fugacity, ChartKind::Concentration}) {
        const BarChartData data = BuildBarChartData(s, kind);
        const ValueAxisScale scale = ScaleValueAxis(data.values);
        // Every tick label must appear as a word on the page.
        for (const std::string& label : scale.TickLabels())
            QVERIFY2(words.contains(QString::fromStdString(label)),
                     qPrintable(QStringLiteral("no tick label %1 in: %2").arg(QString::fromStdString(label), words.join(' '))));
        // The power of ten is looked for only when the scale has one, matching the title from its
        // third character on.
        if (scale.exponent != 0)
            QVERIFY2(page.contains(QString::fromStdString(scale.title).mid(2)),
                     qPrintable(QStringLiteral("no %1 in: %2").arg(QString::fromStdString(scale.title), page)));
    }
    // Each word of every name as typed (a long name may break into lines).
    for (const std::string& name : names.labels)
        for (const QString& word : QString::fromStdString(name).split(QLatin1Char(' ')))
            QVERIFY2(words.contains(word), qPrintable(word));

    // When TROPHNET_GRAB_DIR is set, the PDF is kept there, named after the row.
    const QByteArray grabs = qgetenv("TROPHNET_GRAB_DIR");
    if (!grabs.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(grabs) + QStringLiteral("/chart-page-%1.pdf").arg(QString::fromUtf8(QTest::currentDataTag())));
}

// QTEST_MAIN supplies main, which creates the application and runs the test slots of tst_frmChart.
QTEST_MAIN(tst_frmChart)
#include "tst_frmchart.moc"
