// The bar chart of the charts window and of the printed chart page: one
// bar series without legend, one bar per organism labelled with its name,
// the title in Times New Roman 14 point. Built here once for both, and
// rendered onto any painter at any size without a window on screen.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <memory>

#include "display/BarChartData.h"

class QPainter;
QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace trophnet {

// Replaces what `chart` shows by the bars of `data` and lays it out at
// `pixels`; where the organism names are wider than their bars they stand
// upright below them rather than being cut.
void LoadBarChart(QChart& chart, const BarChartData& data, const QSizeF& pixels);

// A new chart showing `data`, laid out at `pixels`.
std::unique_ptr<QChart> CreateBarChart(const BarChartData& data, const QSizeF& pixels);

// Lays the chart out at `layoutTwips` (the control's size: 6735 x 5295 in
// the window, 12885 x 4500 on the printed page), so its fonts and margins
// are those of a control of that size on screen, and paints it scaled into
// `target`. No window is shown and the clipboard is not used.
void RenderBarChart(QPainter& painter, const QRectF& target, const BarChartData& data,
                    const QSize& layoutTwips);

// The same onto a white image of `pixels`.
QImage BarChartImage(const BarChartData& data, const QSize& layoutTwips, const QSize& pixels);

}  // namespace trophnet
