#include "frmBarChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsLayout>
#include <QPainter>
#include <QSet>
#include <QValueAxis>

#include <algorithm>

#include "platform/Platform.h"

namespace trophnet {

namespace {

// The chart reads its titles and labels as markup; a stored name shows as
// typed ("Perch<sm1" is not a tag, "<b>Lake</b>" is not bold).
QString Typed(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// A category axis keeps one category per distinct text and drops repeats,
// yet two organisms may share a name (or have none): each repeat gets zero-
// width spaces appended, so every organism keeps its own labelled bar and
// the label still reads as its name.
QStringList CategoryLabels(const std::vector<std::string>& names)
{
    QStringList labels;
    QSet<QString> used;
    for (const std::string& name : names) {
        QString label = Typed(name);
        while (label.isEmpty() || used.contains(label))
            label += QChar(0x200B);
        used.insert(label);
        labels << label;
    }
    return labels;
}

// The chart's layout normally waits for the event loop; a chart that is
// rendered without being shown, or measured before, needs it now.
void Layout(QChart& chart, const QSizeF& pixels)
{
    chart.resize(pixels);
    if (chart.layout())
        chart.layout()->activate();
}

}  // namespace

void LoadBarChart(QChart& chart, const BarChartData& data, const QSizeF& pixels)
{
    chart.legend()->hide();
    chart.setTitleFont(platform::VbFont(QStringLiteral("Times New Roman"), 14));
    chart.setTitle(Typed(data.title));

    // A chart is built once and then refilled: the toolkit deletes removed
    // series and axes only once the event loop runs, and a chart painted
    // before that would show the old ones beside the new.
    auto* series = chart.series().isEmpty() ? nullptr : qobject_cast<QBarSeries*>(chart.series().first());
    QBarCategoryAxis* categories = nullptr;
    QValueAxis* values = nullptr;
    if (!series) {
        series = new QBarSeries;
        series->append(new QBarSet(QString()));
        chart.addSeries(series);
        categories = new QBarCategoryAxis;
        chart.addAxis(categories, Qt::AlignBottom);
        series->attachAxis(categories);
        values = new QValueAxis;
        chart.addAxis(values, Qt::AlignLeft);
        series->attachAxis(values);
    } else {
        categories = qobject_cast<QBarCategoryAxis*>(chart.axes(Qt::Horizontal).first());
        values = qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).first());
    }

    // The bars and the ticks in the axis' units, so the library only ever
    // meets numbers of everyday size.
    const ValueAxisScale scale = ScaleValueAxis(data.values);
    QBarSet* set = series->barSets().first();
    set->remove(0, set->count());
    QList<qreal> bars;
    for (double v : data.values)
        bars << scale.Plotted(v);
    set->append(bars);
    // Names are never cut: they stand upright where they are wider than
    // their bars (below).
    categories->setLabelsAngle(0);
    categories->setTruncateLabels(false);
    categories->setCategories(CategoryLabels(data.labels));
    values->setRange(scale.minimum, scale.maximum);
    values->setTickCount(scale.tickCount);
    values->setLabelFormat(QStringLiteral("%.%1f").arg(scale.decimals));
    values->setTitleText(Typed(scale.title));
    values->setTitleVisible(!scale.title.empty());

    Layout(chart, pixels);
    const QFontMetricsF metrics(categories->labelsFont());
    qreal widest = 0;
    for (const std::string& name : data.labels)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(name)));
    const qreal slot = chart.plotArea().width() / std::max<size_t>(1, data.labels.size());
    if (widest > slot - metrics.averageCharWidth()) {
        categories->setLabelsAngle(-90);
        Layout(chart, pixels);
    }
}

std::unique_ptr<QChart> CreateBarChart(const BarChartData& data, const QSizeF& pixels)
{
    auto chart = std::make_unique<QChart>();
    LoadBarChart(*chart, data, pixels);
    return chart;
}

void RenderBarChart(QPainter& painter, const QRectF& target, const BarChartData& data,
                    const QSize& layoutTwips)
{
    QGraphicsScene scene;
    const QRectF layout(0, 0, platform::Twips(layoutTwips.width()), platform::Twips(layoutTwips.height()));
    auto* chart = new QChart;
    scene.addItem(chart);  // the scene owns it now
    LoadBarChart(*chart, data, layout.size());
    scene.setSceneRect(layout);
    scene.render(&painter, target, layout, Qt::IgnoreAspectRatio);
}

QImage BarChartImage(const BarChartData& data, const QSize& layoutTwips, const QSize& pixels)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    RenderBarChart(painter, QRectF(QPointF(0, 0), QSizeF(pixels)), data, layoutTwips);
    return image;
}

}  // namespace trophnet
