/*
 * Builds the charts window from a fixed design and adds a chart view and a two-option frame to it.
 * On load, the first option is selected and the concentration data is filled from the simulation
 * state before the first draw. After that, each click on either option redraws the chart in place
 * through LoadBarChart, using the view's current size.
 */
#include "frmChart.h"

#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/HelpFiles.h"
#include "display/BarChart.h"
#include "platform/Platform.h"

namespace trophnet {

namespace {

OutputWindowDesign Design()
{
    OutputWindowDesign s;
    s.objectName = "frmChart";
    s.width = 9480;
    s.height = 6390;
    s.title = "Charts";
    s.titleWidth = 9495;
    s.okLeft = 6480;
    s.okTop = 5880;
    s.helpLeft = 7800;
    s.helpTop = 5880;
    s.escapeCloses = true;
    s.helpTitle = "Help - Charts";
    s.helpFile = helpfile::kCharts;
    s.secondViewer = true;
    return s;
}

}  // namespace

frmChart::frmChart(QWidget* parent) : OutputDialog(Design(), parent)
{
    // The view starts with an empty chart. LoadBarChart adds the bar series and axes on the first
    // fill and only refills them later, so the series, axes and labels of earlier fills are not
    // left standing beside the new ones.
    Chart_0 = platform::NamedWidget<QChartView>(this, QStringLiteral("Chart_0"), 2160, 480, 6735, 5295, new QChart);
    Chart_0->setFrameShape(QFrame::NoFrame);
    Chart_0->setRenderHint(QPainter::Antialiasing);
    Chart_0->setFocusPolicy(Qt::NoFocus);

    Frame1 = platform::NamedWidget<QGroupBox>(this, QStringLiteral("Frame1"), 120, 1200, 1575, 1095,
                                              QStringLiteral("Data To Display"));
    optData.add(0, Frame1, QStringLiteral("Fugacity"), 120, 360, 975, 255);
    optData.add(1, Frame1, QStringLiteral("Concentration"), 120, 720, 1335, 255);
    // The clicked index is ignored because loadBarChart reads the buttons itself.
    optData.onClick(this, [this](int) { loadBarChart(); });

    setTabOrder(optData[0], optData[1]);
    setTabOrder(optData[1], cmdOK);
}

void frmChart::load()
{
    OutputDialog::load();
    optData.setValue(0, true);
    // This runs before the first draw, so the concentration data is ready before either option can
    // select it.
    FillChartConcData(TheState());
    loadBarChart();
    focusOK();
}

void frmChart::loadBarChart()
{
    // Option 1 set gives Concentration. Otherwise, including when neither option is set, the chart
    // shows Fugacity.
    const ChartKind kind = optData.value(1) ? ChartKind::Concentration : ChartKind::Fugacity;
    LoadBarChart(*Chart_0->chart(), BuildBarChartData(TheState(), kind), Chart_0->size());
}

}  // namespace trophnet
