#include "BarChartData.h"

#include "core/FieldTests.h"
#include "core/FormatValue.h"
#include "core/NumberText.h"

namespace trophnet {

void FillChartConcData(SimulationState& s)
{
    for (int k = 0; k < s.Web.OrgCount && k < kMaxOrgs; ++k)
        s.Chart.ChartConcData[k] = DisplayedValue(s.Org.ConcOrgG[k]);
}

BarChartData BuildBarChartData(const SimulationState& s, ChartKind kind)
{
    BarChartData d;
    const bool fugacity = kind == ChartKind::Fugacity;
    d.title = fugacity ? "Organism/Water Fugacity Ratio" : "Concentrations (g/m" + s.Text.SupThree + ")";
    const OrgArray& values = fugacity ? s.Org.FugRatioOrgWater : s.Chart.ChartConcData;
    for (int k = 0; k < s.Web.OrgCount && k < kMaxOrgs; ++k) {
        d.labels.push_back(s.Web.OrgName[k]);
        d.values.push_back(LeadingNumber(NumberText(values[k])));
    }
    return d;
}

}  // namespace trophnet
