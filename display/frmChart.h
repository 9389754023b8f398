// The charts window: one bar chart of the computed simulation, of the
// organisms' fugacity ratios to water or of their concentrations, as the
// frame "Data To Display" picks. The chart is the one the printed chart
// page builds too (display/BarChart.h).
#pragma once

#include "display/BarChartData.h"
#include "display/OutputDialog.h"

class QGroupBox;
QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace trophnet {

class frmChart : public OutputDialog {
    Q_OBJECT
public:
    explicit frmChart(QWidget* parent = nullptr);

    // Opens on "Fugacity"; fills ChartData for the concentration chart.
    void load() override;

    // Rebuilds the chart for the data the option buttons select.
    void loadBarChart();

    QChartView* Chart_0;  // Chart(0)
    QGroupBox* Frame1;
    OptionArray optData{"optData"};
};

}  // namespace trophnet
