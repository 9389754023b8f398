// What a bar chart of the simulation plots: one bar per organism, in index
// order, labelled with its name. The charts window and the printed chart
// page both build their charts from this, so they plot the same values.
//
// Entry points: FillChartConcData (the ChartData record), BuildBarChartData,
// ScaleValueAxis (how the value axis reads).
#pragma once

#include <string>
#include <vector>

#include "core/SimulationState.h"

namespace trophnet {

enum class ChartKind { Fugacity, Concentration };

struct BarChartData {
    std::string title;
    std::vector<std::string> labels;  // OrgName, organism 0 first
    std::vector<double> values;       // one per label
};

// ChartConcData(k) for organisms 0 to OrgCount - 1: the number that the
// result tables' text of ConcOrgG(k) reads as, so the bars show the
// concentrations rounded as the tables show them.
void FillChartConcData(SimulationState& s);

// The chart of the fugacity ratios to water (FugRatioOrgWater) or of the
// concentrations (ChartConcData, which the caller has filled). Each value
// is the shortest text of the stored single-precision number read back.
BarChartData BuildBarChartData(const SimulationState& s, ChartKind kind);

// The value axis of a chart and the heights its bars are drawn at. Values
// run from 1E-30 to 3E+38, far past what the chart library's own number
// handling copes with (its ranges and labels fail below about 1E-12), so
// the chart is never given them: outside the range that the result tables
// write as fixed-point numbers (0.01 to 100000) the bars are drawn at the
// values divided by a power of ten, which the axis title carries
// ("× 1E-15"), and the tick labels read in those units. The range holds 0
// and the bars, in at most five equal steps of 1, 2 or 5 times a power of
// ten.
struct ValueAxisScale {
    int exponent = 0;              // bars and ticks are values / 10^exponent
    double minimum = 0, maximum = 1;
    int tickCount = 6;             // at equal steps, both ends included
    int decimals = 1;              // of every tick label
    std::string title;             // empty when exponent is 0

    // The height a bar of `value` is drawn at, in the axis' units.
    double Plotted(double value) const;
    // The tick labels from the bottom up, as the chart writes them.
    std::vector<std::string> TickLabels() const;
};

ValueAxisScale ScaleValueAxis(const std::vector<double>& values);

}  // namespace trophnet
