// What a bar chart of the simulation plots: one bar per organism, in index
// order, labelled with its name. The charts window and the printed chart
// page both build their charts from this, so they plot the same values.
//
// Entry points: FillChartConcData (the ChartData record), BuildBarChartData.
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

}  // namespace trophnet
