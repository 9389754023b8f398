#include "BarChartData.h"

#include "core/FieldTests.h"
#include "core/FormatValue.h"
#include "core/NumberText.h"
#include "core/UnitText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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
    d.title = fugacity ? "Organism/Water Fugacity Ratio" : ComposeUnits("Concentrations (g/m{3})");
    const OrgArray& values = fugacity ? s.Org.FugRatioOrgWater : s.Chart.ChartConcData;
    for (int k = 0; k < s.Web.OrgCount && k < kMaxOrgs; ++k) {
        d.labels.push_back(s.Web.OrgName[k]);
        d.values.push_back(LeadingNumber(NumberText(values[k])));
    }
    return d;
}

namespace {

// Fixed-point tick labels serve where the result tables write the values
// fixed-point too.
constexpr double kPlainLow = 0.01;
constexpr double kPlainHigh = 100000;
constexpr int kMaxIntervals = 5;
// Room for the rounding of a division, so that a top of exactly 2 (as its
// text reads) does not open another step.
constexpr double kSlack = 1E-9;

double PowerOfTen(int exponent)
{
    // 10^-n as 1 / 10^n: the positive powers up to 10^22 are exact.
    return exponent >= 0 ? std::pow(10.0, exponent) : 1.0 / std::pow(10.0, -exponent);
}

// The exponent of the leading digit of a positive finite value. The
// logarithm and the division each round, which must not turn 1E-30 into
// 9.99...E-31; a single-precision value is never that close below a power
// of ten.
int DecimalExponent(double value)
{
    constexpr double kNear = 1 - 1E-12;
    int e = int(std::floor(std::log10(value)));
    const double leading = value / PowerOfTen(e);
    if (leading >= 10 * kNear)
        ++e;
    else if (leading < kNear)
        --e;
    return e;
}

std::string PowerText(int exponent)
{
    char text[16];
    std::snprintf(text, sizeof text, "1E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text;
}

}  // namespace

double ValueAxisScale::Plotted(double value) const
{
    return exponent >= 0 ? value / PowerOfTen(exponent) : value * PowerOfTen(-exponent);
}

std::vector<std::string> ValueAxisScale::TickLabels() const
{
    std::vector<std::string> labels;
    const double step = (maximum - minimum) / (tickCount - 1);
    for (int i = 0; i < tickCount; ++i) {
        double v = minimum + step * i;
        if (std::abs(v) < step * 1E-6)
            v = 0;  // never "-0.0"
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
        labels.emplace_back(text);
    }
    return labels;
}

ValueAxisScale ScaleValueAxis(const std::vector<double>& values)
{
    // Bars grow from 0, so the range holds 0.
    double low = 0, high = 0;
    for (double v : values) {
        if (!std::isfinite(v))
            continue;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    ValueAxisScale scale;
    const double largest = std::max(-low, high);
    if (largest == 0)
        return scale;  // a chart of zeros still gets a scale: 0 to 1
    if (largest < kPlainLow || largest >= kPlainHigh) {
        scale.exponent = DecimalExponent(largest);
        scale.title = "\u00D7 " + PowerText(scale.exponent);
    }
    low = scale.Plotted(low);
    high = scale.Plotted(high);

    // The smallest step of 1, 2 or 5 times a power of ten that spans the
    // bars in at most five intervals.
    const double span = high - low;
    int power = DecimalExponent(span / kMaxIntervals);
    double step = 0;
    long first = 0, last = 0;
    for (;; ++power) {
        bool found = false;
        for (int multiple : {1, 2, 5}) {
            step = multiple * PowerOfTen(power);
            first = long(std::floor(low / step + kSlack));
            last = long(std::ceil(high / step - kSlack));
            if (last - first <= kMaxIntervals) {
                found = true;
                break;
            }
        }
        if (found)
            break;
    }
    scale.minimum = first * step;
    scale.maximum = last * step;
    scale.tickCount = int(last - first) + 1;
    scale.decimals = std::max(0, -power);
    return scale;
}

}  // namespace trophnet
