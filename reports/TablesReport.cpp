#include "TablesReport.h"

#include <algorithm>

#include "core/FormatValue.h"
#include "core/StateField.h"
#include "core/UnitText.h"

namespace trophnet {

namespace {

using S = SimulationState;
using O = OrganismResults;
using W = WebInput;

// ---------------------------------------------------------------------------
// Page tables
// ---------------------------------------------------------------------------

// A value of a line: a model quantity printed through FormatValue followed by
// its unit, a stored name, or a literal text.
using NameField = const std::string& (*)(const S&);

struct LineCell {
    double Column = 0;  // 0: the margin
    const char* Text = nullptr;  // the unit after a value, or the literal
    ScalarValue Value = nullptr;
    NameField Name = nullptr;
    bool Italic = false;
};

struct ValueLine {
    LineCell Cells[5];
};

// One column of a printed organism table: its heads, one per head line
// (null where the line has nothing there), the per-organism field printed in
// the rows (none for a head that heads no value of its own) and its style.
struct OrgColumn {
    double Column;
    const char* Head[3];
    OrgValue Value;
    bool Italic;
};

struct OrgTable {
    const OrgColumn* Columns;
    int Count;
    int HeadLines;
};

template <int N>
constexpr OrgTable Table(const OrgColumn (&columns)[N], int headLines)
{
    return {columns, N, headLines};
}

// An organism-by-organism matrix (prey, predator).
struct MatrixTable {
    MatrixValue Value = nullptr;
    bool NumberHeads = false;   // " 1 " over the columns; otherwise "Org. 1"
    bool ItalicValues = false;  // only the diet fractions are inputs
};

#define MICRO "\u00B5"

// Page 1 ---------------------------------------------------------------------

const ValueLine kNameLines[] = {
    {{{0, "Chemical Name:"}, {40, nullptr, nullptr, Field<&ChemicalInput::ChemName>, true}}},
    {{{0, "Environment Name:"}, {40, nullptr, nullptr, Field<&EnvironmentInput::EnvName>, true}}},
    {{{0, "Trophnet Name:"}, {40, nullptr, nullptr, Field<&WebInput::WebName>, true}}},
};

const ValueLine kChemicalLines[] = {
    {{{0, "Log Kow"}, {40, "", Scalar<&ChemicalInput::LogKow>, nullptr, true}}},
    {{{0, "Molar Mass"}, {40, " g/mol", Scalar<&ChemicalInput::MolMass>, nullptr, true}}},
    {{{0, "Henry's Law Constant"}, {40, " Pa m{3}/mol", Scalar<&ChemicalInput::HenLaw>, nullptr, true}}},
};

const ValueLine kSuspendedLines[] = {
    {{{10, "Solids Concentration"}, {45, " g/m{3}", Scalar<&EnvironmentInput::SusMatCon>, nullptr, true}}},
    {{{10, "Volume Fraction"}, {45, " m{3}/m{3}", Scalar<&AbioticResults::SusVolFraction>}}},
    {{{10, "Solids Density"}, {45, " kg/m{3}", Scalar<&EnvironmentInput::DenPar>, nullptr, true}}},
    {{{10, "Organic Carbon Content"}, {45, " g/g", Scalar<&EnvironmentInput::OrgCarbSus>, nullptr, true}}},
};

const ValueLine kSedimentLines[] = {
    {{{10, "Volume Fraction"}, {45, " m{3}/m{3}", Scalar<&EnvironmentInput::VolFracSol>, nullptr, true}}},
    {{{10, "Solids Density"}, {45, " kg/m{3}", Scalar<&EnvironmentInput::DenSed>, nullptr, true}}},
    {{{10, "Organic Carbon Content"}, {45, " g/g", Scalar<&EnvironmentInput::OrgCarbSed>, nullptr, true}}},
};

const ValueLine kConcentrationInputLines[] = {
    {{{0, "Water Total Input"}, {35, " ng/L", Scalar<&ConcentrationInput::WaterConc>, nullptr, true}}},
    {{{0, "Sediment Solids Input"}, {35, " ng/g", Scalar<&ConcentrationInput::SedConc>, nullptr, true}}},
};

// Lines 38 to 44: mol/m³ at 35 with its unit at 46, g/m³ at 70 with its unit at 81.
const ValueLine kEnvironmentalConcentrations[] = {
    {{{0, "Bulk Water"}, {35, "", Scalar<&AbioticResults::CBulkWaterMol>},
      {46, "mol/m{3} bulk water"}, {70, "", Scalar<&AbioticResults::CBulkWaterG>},
      {81, "g/m{3} bulk water"}}},
    {{{0, "   Solution"}, {35, "", Scalar<&AbioticResults::CSolutionMol>},
      {46, "mol/m{3} water"}, {70, "", Scalar<&AbioticResults::CSolutionG>},
      {81, "g/m{3} water"}}},
    {{{0, "   Suspended Particles"}, {35, "", Scalar<&AbioticResults::CSusPartWaterMol>},
      {46, "mol/m{3} water"}, {70, "", Scalar<&AbioticResults::CSusPartWaterG>},
      {81, "g/m{3} water"}}},
    {{{0, "   Suspended Particles"}, {35, "", Scalar<&AbioticResults::CSusPartMol>},
      {46, "mol/m{3} particles"}, {70, "", Scalar<&AbioticResults::CSusPartG>},
      {81, "g/m{3} particles"}}},
    {{{0, "Bulk Sediment"}, {35, "", Scalar<&AbioticResults::CBulkSedMol>},
      {46, "mol/m{3} bulk sediment"}, {70, "", Scalar<&AbioticResults::CBulkSedG>},
      {81, "g/m{3} bulk sediment"}}},
    {{{0, "   Sediment Solids"}, {35, "", Scalar<&AbioticResults::CSedSolidsMol>},
      {46, "mol/m{3} solids"}, {70, "", Scalar<&AbioticResults::CSedSolidsG>},
      {81, "g/m{3} solids"}}},
    {{{0, "   Sediment Pore Water"}, {35, "", Scalar<&AbioticResults::CPoreWaterMol>},
      {46, "mol/m{3} water"}, {70, "", Scalar<&AbioticResults::CPoreWaterG>},
      {81, "g/m{3} water"}}},
};

// Page 2 ---------------------------------------------------------------------

const ValueLine kEnvironmentalZValues[] = {
    {{{0, "Bulk Water"}, {35, "", Scalar<&AbioticResults::ZBulkWater>}}},
    {{{0, "   Solution"}, {35, "", Scalar<&AbioticResults::ZSolution>}}},
    {{{0, "   Suspended Particles"}, {35, "", Scalar<&AbioticResults::ZSusParticles>}}},
    {{{0, "Bulk Sediment"}, {35, "", Scalar<&AbioticResults::ZBulkSediment>}}},
    {{{0, "   Sediment Solids"}, {35, "", Scalar<&AbioticResults::ZSedSolids>}}},
    {{{0, "Lipid (Octanol)"}, {35, "", Scalar<&AbioticResults::ZLipid>}}},
};

const OrgColumn kVolumes[] = {
    {30, {"Organism Volume", "cm{3}"}, Column<&W::OrgVol>, true},
    {55, {"Organism Volume", "m{3}"}, Column<&O::OrgVolM3>, false},
    {80, {"Lipid Volume", "Fraction"}, Column<&W::LipFrac>, true},
    {105, {"Lipid Volume", "cm{3}"}, Column<&O::LipidVolCm3>, false},
    {130, {"Lipid Volume", "m{3}"}, Column<&O::LipidVolM3>, false},
};

const OrgColumn kBiotransformation[] = {
    {30, {"    Feeding Rate", "% vol/d"}, Column<&W::FeedRt>, true},
    {42.5, {nullptr, "% vol/h"}, Column<&O::FeedRatePctH>, false},
    {55, {"Food Lipid", "Fraction"}, Column<&O::FoodLipidFraction>, false},
    {67.5, {"    Growth Rate", "Fract vol/d"}, Column<&W::GrowRt>, true},
    {80, {nullptr, "Fract vol/h"}, Column<&O::GrowthRateFracH>, false},
    {94, {"Biotransformation Rate Constant"}, nullptr, false},
    {98.5, {nullptr, "1/d"}, Column<&O::RateBioD>, false},
    {113.5, {nullptr, "1/h"}, Column<&O::RateBioH>, false},
    {133, {"Biotransformation Half-life", "d"}, Column<&W::MetHalf>, true},
    {145.5, {nullptr, "h"}, Column<&O::BioHalfLifeH>, false},
};

// Page 3 ---------------------------------------------------------------------

const OrgColumn kTransportRates[] = {
    {30, {"Gill Transport", "Water L/d"}, Column<&O::GillWaterLd>, false},
    {55, {"Gill Transport", "Lipid L/d"}, Column<&O::GillLipidLd>, false},
    {80, {"Gut Absorption Efficiency", "Water"}, Column<&W::GutW>, true},
    {92, {nullptr, "Organic"}, nullptr, false},
    {95, {}, Column<&W::GutOrg>, true},
    {105, {nullptr, "Chemical"}, Column<&O::GutEffChemical>, false},
    {120, {"Gut Digestion", "Factor"}, Column<&W::DigestFac>, true},
};

const OrgColumn kRespiration[] = {
    {30, {"Fraction From", "Water"}, Column<&W::RespWSed>, true},
    {50, {"Fraction From", "Sediment"}, Column<&W::RespSedW>, true},
};

// Page 4 ---------------------------------------------------------------------

const OrgColumn kFugacityBcf[] = {
    {30, {"Organism", "Fugacity Pa"}, Column<&O::FugOrg>, false},
    {55, {"Food", "Fugacity Pa"}, Column<&O::FugFood>, false},
    {80, {"BCF"}, Column<&O::BCF>, false},
    {105, {"BAF"}, Column<&O::BAF>, false},
};

const ValueLine kFugacityLines[] = {
    {{{0, "Fugacity of Water"}, {40, " Pa", Scalar<&AbioticResults::FugWater>}}},
    {{{0, "Fugacity of Sediment"}, {40, " Pa", Scalar<&AbioticResults::FugSed>}}},
};

const OrgColumn kFugacityRatios[] = {
    {30, {"Food / Water"}, Column<&O::FugRatioFoodWater>, false},
    {55, {"Organism / Water"}, Column<&O::FugRatioOrgWater>, false},
    {80, {"Organism / Sediment"}, Column<&O::FugRatioOrgSed>, false},
    {105, {"Organism / Food"}, Column<&O::FugRatioOrgFood>, false},
};

const ValueLine kSedimentWaterRatio[] = {
    {{{0, "Sediment to Water Fugacity Ratio"}, {50, "", Scalar<&AbioticResults::FugRatioSedWater>}}},
};

const OrgColumn kConcentrationsAmounts[] = {
    {30, {"Whole", "g/m{3}"}, Column<&O::ConcOrgG>, false},
    {45, {"Whole", "mol/m{3}"}, Column<&O::ConcOrgMol>, false},
    {60, {"Lipids", "g/m{3}"}, Column<&O::ConcOrgLipG>, false},
    {75, {"Lipids", "mol/m{3}"}, Column<&O::ConcOrgLipMol>, false},
    {100, {"Whole", "g"}, Column<&O::AmtOrgG>, false},
    {115, {"Whole", "mol"}, Column<&O::AmtOrgMol>, false},
    {130, {"Lipids", "g"}, Column<&O::AmtOrgLipG>, false},
    {145, {"Lipids", "mol"}, Column<&O::AmtOrgLipMol>, false},
};

// Page 5 ---------------------------------------------------------------------

const OrgColumn kFoodConcentrations[] = {
    {30, {"Whole", "g/m{3}"}, Column<&O::ConcFoodG>, false},
    {45, {"Whole", "mol/m{3}"}, Column<&O::ConcFoodMol>, false},
    {60, {"Lipids", "g/m{3}"}, Column<&O::ConcFoodLipG>, false},
    {75, {"Lipids", "mol/m{3}"}, Column<&O::ConcFoodLipMol>, false},
};

const OrgColumn kZValues[] = {
    {30, {"Organism"}, Column<&O::ZOrg>, false},
    {50, {"Food"}, Column<&O::ZFood>, false},
};

const OrgColumn kRateUptake[] = {
    {30, {nullptr, "Respiration", "1/h"}, Column<&O::RateRespUpH>, false},
    {42.5, {nullptr, nullptr, "1/d"}, Column<&O::RateRespUpD>, false},
    {55, {"Food Uptake", "(Gross)", "1/h"}, Column<&O::RateFoodGrossH>, false},
    {67.5, {nullptr, nullptr, "1/d"}, Column<&O::RateFoodGrossD>, false},
    {80, {"Effective Food", "Uptake (Net)", "1/h"}, Column<&O::RateFoodNetH>, false},
    {92.5, {nullptr, nullptr, "1/d"}, Column<&O::RateFoodNetD>, false},
    {105, {nullptr, "Overall Half-time", "h"}, Column<&O::HalfTimeH>, false},
    {117.5, {nullptr, nullptr, "d"}, Column<&O::HalfTimeD>, false},
};

// The growth rate input is the 1/d growth-dilution rate constant: upright.
const OrgColumn kRateRemoval[] = {
    {30, {"Respiration", "1/h"}, Column<&O::RateRespH>, false},
    {42.5, {nullptr, "1/d"}, Column<&O::RateRespD>, false},
    {55, {"Egestion", "1/h"}, Column<&O::RateEgestH>, false},
    {67.5, {nullptr, "1/d"}, Column<&O::RateEgestD>, false},
    {80, {"Biotransformation", "1/h"}, Column<&O::RateBioH>, false},
    {92.5, {nullptr, "1/d"}, Column<&O::RateBioD>, false},
    {105, {"Growth Dilution", "1/h"}, Column<&O::RateGrowthH>, false},
    {117.5, {nullptr, "1/d"}, Column<&W::GrowRt>, false},
    {130, {"Total Removal", "1/h"}, Column<&O::RateRemovalTotH>, false},
    {142.5, {nullptr, "1/d"}, Column<&O::RateRemovalTotD>, false},
};

// Page 6 ---------------------------------------------------------------------

const OrgColumn kDUptake[] = {
    {30, {nullptr, "Respiration"}, Column<&O::DResp>, false},
    {55, {nullptr, "Total (Gross)"}, Column<&O::DFoodGross>, false},
    {63, {"Food Consumption"}, nullptr, false},
    {80, {nullptr, "Effective (Net)"}, Column<&O::DFoodNet>, false},
};

const OrgColumn kDRemoval[] = {
    {30, {"Respiration"}, Column<&O::DResp>, false},
    {55, {"Egestion"}, Column<&O::DEgest>, false},
    {80, {"Biotransformation"}, Column<&O::DBio>, false},
    {105, {"Growth Dilution"}, Column<&O::DGrowth>, false},
    {130, {"Total Removal"}, Column<&O::DRemovalTot>, false},
};

// Page 7 ---------------------------------------------------------------------
// The unit heads of the flux tables stand where a running column puts them
// (17.5, growing by 12.5 before each head): the value columns below.

const OrgColumn kFluxUptake[] = {
    {30, {"Respiration", nullptr, "mol/h"}, Column<&O::FluxRespUpMol>, false},
    {42.5, {nullptr, nullptr, MICRO "g/d"}, Column<&O::FluxRespUpUg>, false},
    {55, {"Food Uptake", "(Gross)", "mol/h"}, Column<&O::FluxFoodGrossMol>, false},
    {67.5, {nullptr, nullptr, MICRO "g/d"}, Column<&O::FluxFoodGrossUg>, false},
    {80, {"Effective Food", "Uptake (Net)", "mol/h"}, Column<&O::FluxFoodNetMol>, false},
    {92.5, {nullptr, nullptr, MICRO "g/d"}, Column<&O::FluxFoodNetUg>, false},
    {105, {"Total Uptake", "(Net)", "mol/h"}, Column<&O::FluxUptakeTotMol>, false},
    {117.5, {nullptr, nullptr, MICRO "g/d"}, Column<&O::FluxUptakeTotUg>, false},
};

const OrgColumn kFluxRemoval[] = {
    {30, {"Respiration", "mol/h"}, Column<&O::FluxRespMol>, false},
    {42.5, {nullptr, MICRO "g/d"}, Column<&O::FluxRespUg>, false},
    {55, {"Egestion", "mol/h"}, Column<&O::FluxEgestMol>, false},
    {67.5, {nullptr, MICRO "g/d"}, Column<&O::FluxEgestUg>, false},
    {80, {"Biotransformation", "mol/h"}, Column<&O::FluxBioMol>, false},
    {92.5, {nullptr, MICRO "g/d"}, Column<&O::FluxBioUg>, false},
    {105, {"Growth Dilution", "mol/h"}, Column<&O::FluxGrowthMol>, false},
    {117.5, {nullptr, MICRO "g/d"}, Column<&O::FluxGrowthUg>, false},
    {130, {"Total Removal", "mol/h"}, Column<&O::FluxRemovalTotMol>, false},
    {142.5, {nullptr, MICRO "g/d"}, Column<&O::FluxRemovalTotUg>, false},
};

// Page 9 ---------------------------------------------------------------------

const OrgColumn kExposureVector[] = {
    {25, {}, Column<&O::ExposureVector>, false},
};

const OrgColumn kMassBalanceCheck[] = {
    {30, {"Exposure"}, Column<&O::ExposureVector>, false},
    {60, {"Fugacity x Matrix"}, Column<&O::FugXMatrix>, false},
};

#undef MICRO

// ---------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------

int TabColumn(double column) { return int(RoundHalfEven(column)); }

std::string Formatted(float value) { return FormatValue(value); }

// "Page x of y" at its column, the text made at printing.
ReportItem PageLabelItem()
{
    ReportItem label;
    label.Column = kPageLabelColumn;
    label.PageLabel = true;
    return label;
}

class PageBuilder {
public:
    PageBuilder(TablesReport& report, const S& s) : report_(report), s_(s) {}

    // A new page; pages 2 to 9 begin with their label, alone on its line
    // or (pages 4 and 9) after the page's first item.
    void Page(bool labelled)
    {
        report_.Pages.emplace_back();
        titleLine_ = -1;
        EndSection();
        if (labelled)
            PageLabel();
    }
    // The label ends the line that may hold an item before it.
    void PageLabel()
    {
        report_.Pages.back().Labelled = true;
        line_.Items.push_back(PageLabelItem());
        EndLine();
    }

    void Item(double column, const std::string& text, double size = 10, bool italic = false,
              bool underline = false)
    {
        ReportItem item;
        item.Column = column > 0 ? TabColumn(column) : 0;
        item.Size = size;
        item.Italic = italic;
        item.Underline = underline;
        item.Text = text;
        line_.Items.push_back(std::move(item));
    }
    // The last item may take more lines where it does not fit its room.
    void Wraps() { line_.Items.back().Wrap = true; }
    void EndLine()
    {
        line_.Section = section_;
        // The blank lines right under a heading come with it where it is
        // repeated.
        if (openTop_ && line_.Items.empty())
            line_.SectionTop = true;
        else
            openTop_ = false;
        report_.Pages.back().Lines.push_back(std::move(line_));
        line_ = ReportLine();
    }
    // The line just ended heads the lines that follow, up to the next
    // heading, block heading or page.
    void StartSection()
    {
        ReportLine& heading = Lines().back();
        section_ = ++sections_;
        heading.Section = section_;
        heading.SectionTop = true;
        openTop_ = true;
    }
    void EndSection()
    {
        section_ = -1;
        openTop_ = false;
    }
    // A 12-point heading of a block of sections.
    void Block(const std::string& text)
    {
        EndSection();
        Line(text, 12);
    }
    // The line just ended is the title of the table that follows.
    void MarkTitle() { titleLine_ = int(Lines().size()) - 1; }
    void Title(const std::string& text)
    {
        Line(text);
        MarkTitle();
    }
    void Line(const std::string& text, double size = 10, bool italic = false)
    {
        Item(0, text, size, italic);
        EndLine();
    }
    void Blank(int count = 1, double size = 10)
    {
        for (int i = 0; i < count; ++i) {
            line_.Size = size;
            EndLine();
        }
    }
    void Heading(const std::string& text)
    {
        Item(0, text, 10, false, true);
        EndLine();
        MarkTitle();
        StartSection();
    }

    // Lines under a title of their own (page 1's suspended particles and
    // sediment solids), continued under it as a table under its heads.
    template <int N>
    void Group(const char* title, const ValueLine (&lines)[N])
    {
        Title(title);
        BeginTable();
        MarkTop();
        Lines(lines);
        MarkRows();
    }

    template <int N>
    void Lines(const ValueLine (&lines)[N], double size = 10)
    {
        for (const ValueLine& l : lines) {
            for (const LineCell& c : l.Cells) {
                if (c.Value)
                    Item(c.Column, Formatted(c.Value(s_)) + ComposeUnits(c.Text), size, c.Italic);
                else if (c.Name) {
                    Item(c.Column, c.Name(s_), size, c.Italic);
                    Wraps();
                }
                else if (c.Text)
                    Item(c.Column, ComposeUnits(c.Text), size, c.Italic);
            }
            EndLine();
        }
    }

    // The printed organism table: head lines from the margin with each head
    // at its column, then one row per organism, the name in italics at the
    // margin and the values at their columns.
    void Organisms(const OrgTable& t)
    {
        BeginTable();
        for (int h = 0; h < t.HeadLines; ++h) {
            for (int c = 0; c < t.Count; ++c)
                if (const char* head = t.Columns[c].Head[h])
                    Item(t.Columns[c].Column, ComposeUnits(head));
            EndLine();
        }
        MarkTop();
        for (int i = 0; i < OrganismCount(s_); ++i) {
            Item(0, s_.Web.OrgName[size_t(i)], 10, true);
            for (int c = 0; c < t.Count; ++c) {
                const OrgColumn& col = t.Columns[c];
                if (col.Value)
                    Item(col.Column, Formatted(col.Value(s_, i)), 10, col.Italic);
            }
            EndLine();
        }
        MarkRows();
    }

    // The matrix table: prey on rows, predators on columns at a running
    // column that starts at 30 and grows by 15.
    void Matrix(const MatrixTable& m)
    {
        const int n = OrganismCount(s_);
        BeginTable();
        Item(40, "Predator");
        EndLine();
        Item(0, "Prey");
        double column = 30;
        for (int j = 1; j <= n; ++j) {
            Item(column, m.NumberHeads ? " " + std::to_string(j) + " " : "Org. " + std::to_string(j));
            column += 15;
        }
        EndLine();
        Blank();
        MarkTop();
        for (int i = 0; i < n; ++i) {
            Item(0, std::to_string(i + 1) + " " + s_.Web.OrgName[size_t(i)], 10, true);
            column = 30;
            for (int j = 0; j < n; ++j) {
                Item(column, Formatted(m.Value(s_, i, j)), 10, m.ItalicValues);
                column += 15;
            }
            EndLine();
        }
        MarkRows();
    }

    // A totals row under a matrix, at the matrix's columns.
    void Totals(const char* label, OrgValue totals)
    {
        Item(0, label);
        double column = 30;
        for (int j = 0; j < OrganismCount(s_); ++j) {
            Item(column, Formatted(totals(s_, j)));
            column += 15;
        }
        EndLine();
        // The totals and the blank lines before them continue the matrix.
        for (auto l = Lines().rbegin(); l != Lines().rend() && l->Table < 0; ++l)
            l->Table = table_;
    }

private:
    std::vector<ReportLine>& Lines() { return report_.Pages.back().Lines; }
    // A table's top runs from its title (where the page has one since its
    // last table) to its last head line.
    void BeginTable()
    {
        ++table_;
        topStart_ = titleLine_ >= 0 ? size_t(titleLine_) : Lines().size();
        titleLine_ = -1;
    }
    void MarkTop()
    {
        for (size_t l = topStart_; l < Lines().size(); ++l) {
            Lines()[l].Table = table_;
            Lines()[l].TableTop = true;
        }
        rowStart_ = Lines().size();
    }
    void MarkRows()
    {
        for (size_t l = rowStart_; l < Lines().size(); ++l)
            Lines()[l].Table = table_;
    }

    TablesReport& report_;
    const S& s_;
    ReportLine line_;
    int titleLine_ = -1;
    int table_ = -1;
    int section_ = -1;
    int sections_ = -1;
    bool openTop_ = false;
    size_t topStart_ = 0;
    size_t rowStart_ = 0;
};

void Page1(PageBuilder& b, const S& s, const ReportStamp& stamp)
{
    b.Page(false);
    b.Line("Trophnet Model", 14);
    b.Line("Input values are in italics", 10, true);
    b.Blank();
    b.Item(0, "Simulation ID:  ");
    b.Item(0, s.Sim.SimID, 10, true);
    b.Wraps();
    b.EndLine();
    if (!s.Sim.SimComments.empty()) {
        b.Item(0, "Additional Comments:  ");
        b.Item(0, s.Sim.SimComments, 10, true);
        b.Wraps();
        b.EndLine();
    }
    if (stamp.Print)
        b.Line(ReportDateLine(stamp.Date, stamp.Time, 8));
    b.Blank();
    b.Lines(kNameLines, 12);
    b.Blank(1, 12);
    b.Block("CHEMICAL AND ENVIRONMENTAL PARAMETERS");
    b.Blank(1, 12);
    b.Heading("Chemical Parameters");
    b.Blank();
    b.Lines(kChemicalLines);
    b.Blank(2);
    b.Heading("Environmental Parameters");
    b.Blank();
    b.Group("Suspended Particles", kSuspendedLines);
    b.Group("Sediment Solids", kSedimentLines);
    b.Blank();
    b.Heading("Chemical Concentrations");
    b.Blank();
    b.Lines(kConcentrationInputLines);
    b.Blank();
    b.Lines(kEnvironmentalConcentrations);
}

void Pages2To3(PageBuilder& b)
{
    b.Page(true);
    b.Blank(2);
    b.Heading(ComposeUnits("Environmental Z Values mol/m{3}Pa"));
    b.Blank();
    b.Lines(kEnvironmentalZValues);
    b.Blank(2);
    b.Block("FOOD WEB PARAMETERS");
    b.Blank(1, 12);
    b.Heading("Volumes");
    b.Organisms(Table(kVolumes, 2));
    b.Blank();
    b.Heading("Biotransformation");
    b.Organisms(Table(kBiotransformation, 2));

    b.Page(true);
    b.Blank(2);
    b.Heading("Transport Rates");
    b.Organisms(Table(kTransportRates, 2));
    b.Blank();
    b.Heading("Respiration");
    b.Blank();
    b.Organisms(Table(kRespiration, 2));
    b.Blank();
    b.Heading("Feeding Matrix");
    b.Blank();
    b.Matrix({Matrix<&W::DietMatrix>, true, true});
    b.Blank();
    b.Totals("Check Sum", Column<&W::DietSum>);
}

void Pages4To5(PageBuilder& b)
{
    b.Page(false);
    b.Item(0, "RESULTS", 12);
    b.PageLabel();
    b.Blank();
    b.Heading("Fugacity/BCF");
    b.Blank();
    b.Organisms(Table(kFugacityBcf, 2));
    b.Blank();
    b.Lines(kFugacityLines);
    b.Blank();
    b.Heading("Fugacity Ratios");
    b.Blank();
    b.Organisms(Table(kFugacityRatios, 1));
    b.Blank();
    b.Lines(kSedimentWaterRatio);
    b.Blank();
    b.Item(0, "Organism Concentrations", 10, false, true);
    b.Item(100, "Organism Amounts", 10, false, true);
    b.EndLine();
    b.MarkTitle();
    b.StartSection();
    b.Blank();
    b.Organisms(Table(kConcentrationsAmounts, 2));

    b.Page(true);
    b.Heading("Food Concentrations");
    b.Organisms(Table(kFoodConcentrations, 2));
    b.Blank();
    b.Heading(ComposeUnits("Z Values mol/m{3}Pa"));
    b.Organisms(Table(kZValues, 1));
    b.Blank();
    b.Heading("Rate Constants - Uptake");
    b.Organisms(Table(kRateUptake, 3));
    b.Blank();
    b.Heading("Rate Constants - Removal");
    b.Organisms(Table(kRateRemoval, 2));
}

void Pages6To7(PageBuilder& b)
{
    b.Page(true);
    b.Blank();
    b.Heading("D Values - Uptake");
    b.Organisms(Table(kDUptake, 2));
    b.Blank();
    b.Heading("D Values - Removal");
    b.Organisms(Table(kDRemoval, 1));
    b.Blank();
    b.Heading("D Values - Species-to-Species");
    b.Blank();
    b.Matrix({Matrix<&SpeciesMatrices::DSpec>});

    b.Page(true);
    b.Blank(2);
    b.Heading("Fluxes - Uptake");
    b.Blank();
    b.Organisms(Table(kFluxUptake, 3));
    b.Blank();
    b.Heading("Fluxes - Removal");
    b.Blank();
    b.Organisms(Table(kFluxRemoval, 2));
}

void Pages8To9(PageBuilder& b)
{
    b.Page(true);
    b.Blank();
    b.Heading("Fluxes - Species-to-Species");
    b.Blank();
    b.Title("mol/h");
    b.Blank();
    b.Matrix({Matrix<&SpeciesMatrices::FluxSpecMol>});
    b.Blank();
    b.Totals("Total Uptake Flux", Column<&O::FluxSpecTotMol>);
    b.Blank();
    b.Title("\u00B5g/d");
    b.Blank();
    b.Matrix({Matrix<&SpeciesMatrices::FluxSpecUg>});
    b.Blank();
    b.Totals("Total Uptake Flux", Column<&O::FluxSpecTotUg>);

    b.Page(false);
    b.Item(0, "Trophnet Matrix", 10, false, true);
    b.PageLabel();
    b.Blank();
    b.Matrix({Matrix<&SpeciesMatrices::WebMatrix>});
    b.Blank();
    b.Heading("Exposure Vector");
    b.Blank();
    b.Organisms(Table(kExposureVector, 0));
    b.Blank();
    b.Heading("Mass Balance Check");
    b.Blank();
    b.Organisms(Table(kMassBalanceCheck, 1));
    b.Blank();
    b.Item(0, "To ensure that the model has achieved mass balance check that the two above vectors are equal, "
              "i.e. Exposure = (Fugacity) x (Trophnet Matrix)");
    b.Wraps();
    b.EndLine();
}

// ---------------------------------------------------------------------------
// Printing
// ---------------------------------------------------------------------------

void UseItemFont(PrintSurface& surface, double size, bool italic, bool underline)
{
    surface.Font.Name = kReportFace;
    surface.Font.Bold = false;
    surface.Font.Size = size;
    surface.Font.Italic = italic;
    surface.Font.Underline = underline;
}

std::string PageLabelText(int page, int pages)
{
    return "Page " + std::to_string(page) + " of " + std::to_string(pages);
}

// The x of an item at its column, in its own font.
double ColumnXOf(PrintSurface& surface, const ReportItem& item)
{
    UseItemFont(surface, item.Size, item.Italic, item.Underline);
    return surface.ColumnX(item.Column);
}

// Prints the line from the current height and returns how far down its
// text reaches. Each item is fitted to the room up to the next item's
// column less one blank (the next item's column in its own font), the last
// one to the printable width, and starts at the line's top, never on the
// last line of a wrapped item before it; the line then ends as the printer
// ends it, one line height of the last item's font below the last item's
// last line, or below an item that took more lines, whichever is lower.
// An item continued on a new page takes the line with it: the items after
// it start where it went on, at `continuedAt`, the height the printout's
// OnTextBottom moved it to (given where the printout continues texts).
double PrintLine(PrintSurface& surface, const ReportLine& line, int page, int pages,
                 const double* continuedAt = nullptr)
{
    const double top = surface.CurrentY;
    surface.CurrentX = kReportMargin;
    if (line.Items.empty()) {
        UseItemFont(surface, line.Size, false, false);
        surface.Print(std::string(), true);
        return surface.CurrentY - top;
    }
    double lineTop = top;
    double bottom = top;
    double below = 0;
    for (size_t k = 0; k < line.Items.size(); ++k) {
        const ReportItem& item = line.Items[k];
        const std::string text = item.PageLabel ? PageLabelText(page, pages) : item.Text;
        const double x = item.Column > 0 ? ColumnXOf(surface, item) : surface.CurrentX;
        const bool beforeColumn = k + 1 < line.Items.size() && line.Items[k + 1].Column > 0;
        const double end = beforeColumn ? ColumnXOf(surface, line.Items[k + 1]) : surface.PageWidth();
        UseItemFont(surface, item.Size, item.Italic, item.Underline);
        const double room = end - x - (beforeColumn ? surface.BlankWidth() : 0);
        const int itemPage = surface.Page();
        surface.CurrentX = x;
        surface.CurrentY = lineTop;
        surface.PrintWithin(text, room, item.Wrap, false);
        if (surface.Page() != itemPage && continuedAt)
            lineTop = *continuedAt;
        bottom = std::max(bottom, surface.CurrentY + surface.LineHeight());
        if (surface.CurrentY != lineTop)
            below = std::max(below, surface.CurrentY + surface.LineHeight());
    }
    surface.EndLine();
    surface.CurrentY = std::max(surface.CurrentY, below);
    return std::max(bottom, surface.CurrentY) - top;
}

// How far down the line would reach, printed from the top of a page.
double LineExtent(const PrintSurface& surface, const ReportLine& line)
{
    MeasuringSurface measure(surface);
    return PrintLine(measure, line, 99, 99);
}

// The height of a line's first line of text: a free text may start at a
// page's foot and go on on the next page.
double FirstLineExtent(const PrintSurface& surface, const ReportLine& line)
{
    MeasuringSurface measure(surface);
    double height = 0;
    for (const ReportItem& item : line.Items) {
        UseItemFont(measure, item.Size, item.Italic, item.Underline);
        height = std::max(height, measure.LineHeight());
    }
    return height;
}

bool IsTop(const ReportLine& line) { return line.TableTop || line.SectionTop; }
bool Wraps(const ReportLine& line)
{
    return std::any_of(line.Items.begin(), line.Items.end(), [](const ReportItem& i) { return i.Wrap; });
}
// Whether `line` stands under the heads of `top` (its table or section).
bool Under(const ReportLine& line, const ReportLine& top)
{
    return (top.TableTop && top.Table >= 0 && line.Table == top.Table) ||
           (top.SectionTop && top.Section >= 0 && line.Section == top.Section);
}

// What must fit below the current height before the line prints: the line
// itself (of a free text its first line), or, at a heading, title or head
// line, those that follow it with the first line under them, which never
// stand apart.
double NeededExtent(const PrintSurface& surface, const std::vector<ReportLine>& lines, size_t at)
{
    const ReportLine& line = lines[at];
    if (!IsTop(line)) {
        const double whole = LineExtent(surface, line);
        return Wraps(line) ? std::min(whole, FirstLineExtent(surface, line)) : whole;
    }
    double need = 0;
    size_t l = at;
    for (; l < lines.size() && IsTop(lines[l]); ++l)
        need += LineExtent(surface, lines[l]);
    if (l < lines.size() && Under(lines[l], lines[l - 1]))
        need += LineExtent(surface, lines[l]);
    return need;
}

// On a page that continues the one before: the headings, titles and head
// lines over the first line from `at` that has text, unless it is one of
// them itself, in the order they were printed.
void RepeatTops(PrintSurface& surface, const std::vector<ReportLine>& lines, size_t at, int page, int pages)
{
    size_t k = at;
    while (k < lines.size() && lines[k].Items.empty())
        ++k;
    if (k == lines.size() || IsTop(lines[k]))
        return;
    for (size_t t = 0; t < k; ++t)
        if (IsTop(lines[t]) && Under(lines[k], lines[t]))
            PrintLine(surface, lines[t], page, pages);
}

// Prints every page; `pages` is the total for the labels. Returns the pages
// printed, 0 when the surface failed.
int LayOut(PrintSurface& surface, const TablesReport& report, int pages)
{
    surface.SetLandscape();
    UseItemFont(surface, 14, false, false);
    surface.CurrentY = kReportMargin;
    surface.CurrentX = kReportMargin;
    int printed = 1;
    const std::vector<ReportLine>* lines = nullptr;
    size_t current = 0;
    // Continued on a new page under its own label, a table or section under
    // its heads again.
    const auto continueOnNewPage = [&](size_t at) {
        if (!surface.NewPage())
            return false;
        ++printed;
        surface.CurrentY = kReportMargin;
        ReportLine label;
        label.Items.push_back(PageLabelItem());
        PrintLine(surface, label, printed, pages);
        PrintLine(surface, ReportLine(), printed, pages);
        RepeatTops(surface, *lines, at, printed, pages);
        return true;
    };
    // A free text that reaches the foot of the page goes on on the next,
    // and the items of its line after it with it.
    double continuedAt = 0;
    struct Continuation {
        PrintSurface& surface;
        ~Continuation() { surface.OnTextBottom = nullptr; }
    } continuation{surface};
    surface.TextBottom = 0;
    surface.OnTextBottom = [&] {
        continueOnNewPage(current);
        continuedAt = surface.CurrentY;
    };

    for (size_t p = 0; p < report.Pages.size(); ++p) {
        if (p > 0) {
            if (!surface.NewPage())
                return 0;
            ++printed;
            surface.CurrentY = kReportMargin;
        }
        lines = &report.Pages[p].Lines;
        bool pageEmpty = true;
        for (current = 0; current < lines->size(); ++current) {
            const ReportLine& line = (*lines)[current];
            if (!pageEmpty && surface.CurrentY + NeededExtent(surface, *lines, current) > surface.PageHeight()) {
                // A blank line that does not fit is left out, the label
                // line spaces it.
                if (!continueOnNewPage(current))
                    return 0;
                if (line.Items.empty())
                    continue;
            }
            PrintLine(surface, line, printed, pages, &continuedAt);
            pageEmpty = false;
        }
        if (surface.Failed())
            return 0;
    }
    UseItemFont(surface, 10, false, false);
    return surface.Failed() ? 0 : printed;
}

}  // namespace

std::string ReportDateLine(const std::string& date, const std::string& time, int gap)
{
    return "Date:  " + date + std::string(size_t(gap), ' ') + "Time:  " + time;
}

TablesReport BuildTablesReport(const SimulationState& s, const ReportStamp& stamp)
{
    TablesReport report;
    PageBuilder b(report, s);
    Page1(b, s, stamp);
    Pages2To3(b);
    Pages4To5(b);
    Pages6To7(b);
    Pages8To9(b);
    return report;
}

int PrintTablesReport(PrintSurface& surface, const TablesReport& report)
{
    surface.SetLandscape();
    MeasuringSurface measure(surface);
    const int pages = LayOut(measure, report, 0);
    return LayOut(surface, report, pages);
}

int PrintTitle(PrintSurface& surface, const SimulationState& s, const ReportStamp& stamp)
{
    return PrintTablesReport(surface, BuildTablesReport(s, stamp));
}

}  // namespace trophnet
