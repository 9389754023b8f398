#include "BarChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QSet>
#include <QValueAxis>

#include <algorithm>
#include <functional>

#include "platform/Platform.h"

namespace trophnet {

namespace {

// The labels' face of the chart's theme, kept on the axis so that a chart
// refilled with shorter names gets it back.
constexpr const char* kThemeFont = "themeLabelsFont";

// The chart reads its titles and labels as markup; a stored name shows as
// typed ("Perch<sm1" is not a tag, "<b>Lake</b>" is not bold).
QString Typed(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// A name broken at its blanks into lines of at most `width` (a word wider
// than that stands alone on its line); no width leaves it whole.
QStringList NameLines(const std::string& name, const QFontMetricsF& metrics, qreal width)
{
    const QString text = QString::fromStdString(name);
    if (width <= 0)
        return {text};
    QStringList lines;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) <= width)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines;
}

qreal WidestLine(const std::vector<std::string>& names, const QFont& font, qreal width)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const std::string& name : names)
        for (const QString& line : NameLines(name, metrics, width))
            widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// A category axis keeps one category per distinct text and drops repeats,
// yet two organisms may share a name (or have none): each repeat gets zero-
// width spaces appended, so every organism keeps its own labelled bar and
// the label still reads as its name.
QStringList CategoryLabels(const std::vector<std::string>& names, const QFont& font, qreal width)
{
    const QFontMetricsF metrics(font);
    QStringList labels;
    QSet<QString> used;
    for (const std::string& name : names) {
        QStringList lines = NameLines(name, metrics, width);
        for (QString& line : lines)
            line = line.toHtmlEscaped();
        QString label = lines.join(QStringLiteral("<br>"));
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

// Whether every text of the chart stands inside it. The toolkit keeps the
// axes to part of the chart's height and lets longer labels run past its
// edge, where the picture cuts them.
bool TextsInside(QChart& chart)
{
    const QRectF inside = chart.rect();
    std::function<bool(QGraphicsItem*)> fits = [&](QGraphicsItem* item) {
        if (!item->isVisible())
            return true;
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            if (!inside.contains(text->mapRectToItem(&chart, text->boundingRect())))
                return false;
        const QList<QGraphicsItem*> children = item->childItems();
        return std::all_of(children.begin(), children.end(), fits);
    };
    const QList<QGraphicsItem*> children = chart.childItems();
    return std::all_of(children.begin(), children.end(), fits);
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
        categories->setProperty(kThemeFont, categories->labelsFont());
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
    QFont namesFont = categories->property(kThemeFont).value<QFont>();
    categories->setLabelsFont(namesFont);
    categories->setLabelsAngle(0);
    categories->setTruncateLabels(false);
    categories->setCategories(CategoryLabels(data.labels, namesFont, 0));
    values->setRange(scale.minimum, scale.maximum);
    values->setTickCount(scale.tickCount);
    values->setLabelFormat(QStringLiteral("%.%1f").arg(scale.decimals));
    values->setTitleText(Typed(scale.title));
    values->setTitleVisible(!scale.title.empty());

    // Names are never cut. Where they are wider than their bars they stand
    // upright; where they are then longer than the room below the bars,
    // they break into lines at their blanks (across again if each line fits
    // its bar); a name that still does not fit takes a smaller face.
    Layout(chart, pixels);
    const qreal slot = chart.plotArea().width() / std::max<size_t>(1, data.labels.size());
    const qreal room = slot - QFontMetricsF(namesFont).averageCharWidth();
    if (WidestLine(data.labels, namesFont, 0) > room) {
        categories->setLabelsAngle(-90);
        Layout(chart, pixels);
        if (!TextsInside(chart)) {
            categories->setCategories(CategoryLabels(data.labels, namesFont, room));
            if (WidestLine(data.labels, namesFont, room) <= room)
                categories->setLabelsAngle(0);
            Layout(chart, pixels);
        }
        constexpr qreal kSmallestPoints = 5;
        while (!TextsInside(chart) && namesFont.pointSizeF() > kSmallestPoints) {
            namesFont.setPointSizeF(namesFont.pointSizeF() - 0.5);
            categories->setLabelsFont(namesFont);
            Layout(chart, pixels);
        }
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
    const QRectF layout(0, 0, platform::TwipsToPixels(layoutTwips.width()), platform::TwipsToPixels(layoutTwips.height()));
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
