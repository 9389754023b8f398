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

// A category axis keeps one category per distinct text and drops repeats,
// yet two organisms may share a name (or have none): each repeat gets zero-
// width spaces appended, so every organism keeps its own labelled bar and
// the label still reads as its name.
QStringList CategoryLabels(const std::vector<std::string>& names)
{
    QStringList labels;
    QSet<QString> used;
    for (const std::string& name : names) {
        QString label = QString::fromStdString(name);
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
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    chart.legend()->hide();
    chart.setTitleFont(platform::VbFont(QStringLiteral("Times New Roman"), 14));
    chart.setTitle(QString::fromStdString(data.title));

    auto* set = new QBarSet(QString());
    double low = 0, high = 0;
    for (double v : data.values) {
        *set << v;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    auto* series = new QBarSeries;
    series->append(set);
    chart.addSeries(series);

    auto* categories = new QBarCategoryAxis;
    categories->append(CategoryLabels(data.labels));
    chart.addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);

    auto* values = new QValueAxis;
    // Bars grow from 0; a chart of zeros still gets a scale.
    values->setRange(low, high > low ? high : low + 1);
    values->applyNiceNumbers();
    chart.addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);

    Layout(chart, pixels);
    const QFontMetricsF metrics(categories->labelsFont());
    qreal widest = 0;
    for (const QString& label : categories->categories())
        widest = std::max(widest, metrics.horizontalAdvance(label));
    const qreal slot = chart.plotArea().width() / std::max<size_t>(1, data.labels.size());
    if (widest > slot - metrics.averageCharWidth()) {
        categories->setLabelsAngle(-90);
        categories->setTruncateLabels(false);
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
