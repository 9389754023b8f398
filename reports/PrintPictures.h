// The pictures of the diagram and chart pages, built from the simulation
// state at the moment of printing and painted straight onto the page: the
// diagram from the same drawing the diagram window shows, the charts from
// the same chart builder as the charts window, without a window on screen
// and without the clipboard.
#pragma once

#include "display/BarChartData.h"
#include "display/DiagramDrawing.h"
#include "reports/PainterSurface.h"

namespace trophnet {

class DiagramPicture : public PainterPicture {
public:
    explicit DiagramPicture(const SimulationState& s);
    std::string Name() const override { return "diagram"; }
    void Paint(QPainter& painter, const QRectF& target) const override;

private:
    DiagramDrawing drawing_;
};

class ChartPicture : public PainterPicture {
public:
    // The chart is laid out as a control of the printed size, 12885 x 4500 twips.
    ChartPicture(const SimulationState& s, ChartKind kind);
    std::string Name() const override { return "chart " + data_.title; }
    void Paint(QPainter& painter, const QRectF& target) const override;

private:
    BarChartData data_;
};

}  // namespace trophnet
