/*
 * Wraps the simulation's diagram and bar charts as printable pictures. Each one builds its drawing
 * or chart data once, when it is constructed, and paints it into whatever rectangle the page
 * gives.
 */
#include "PrintPictures.h"

#include <QPainter>

#include "display/BarChart.h"
#include "display/DiagramPainting.h"
#include "reports/PicturePages.h"

namespace trophnet {

DiagramPicture::DiagramPicture(const SimulationState& s) : drawing_(BuildDiagram(s, DiagramFaceMeasure())) {}

void DiagramPicture::Paint(QPainter& painter, const QRectF& target) const
{
    PaintDiagram(painter, drawing_, target);
}

ChartPicture::ChartPicture(const SimulationState& s, ChartKind kind) : data_(BuildBarChartData(s, kind)) {}

void ChartPicture::Paint(QPainter& painter, const QRectF& target) const
{
    RenderBarChart(painter, target, data_, QSize(int(kChartPictureWidth), int(kChartPictureHeight)));
}

}  // namespace trophnet
