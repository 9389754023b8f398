// The report file is one table of line layouts (ReportLayout) that one
// routine (WriteLayout) turns into text, organism by organism where a
// layout repeats. Every layout keeps its literals exactly, irregular
// blanks and commas included: spreadsheets and users' macros find the
// values by their place in the file.
//
// The text is built in UTF-8 and converted to Windows-1252 once at the end.
// Each stored text is brought to its composed form and converted on its
// own as it is written, and enters the text as the file will hold it: what
// cannot be carried is noted by the conversion that replaces it, so the
// question Save to File asks and the bytes it writes always agree.
#include "ReportFile.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/CodePage.h"
#include "core/FormatValue.h"
#include "core/NumberText.h"
#include "core/StateField.h"
#include "core/UnitText.h"
#include "platform/UnicodeText.h"

namespace trophnet {

namespace {

struct Source {
    const SimulationState& state;
    std::string_view date;
    std::string_view time;
};

// ---------------------------------------------------------------- state access

using TextFn = std::string_view (*)(const Source&);

template <auto Member> std::string_view Text(const Source& src) { return Field<Member>(src.state); }
std::string_view DateText(const Source& src) { return src.date; }
std::string_view TimeText(const Source& src) { return src.time; }

// ---------------------------------------------------------------- values

enum class Form {
    Number,     // NumberItem: blank or minus sign, number text, blank
    Plain,      // the number text alone
    Formatted,  // FormatValue
};

// The number item: a blank (a minus sign for a negative value), the
// number text and a blank.
void AppendNumberItem(std::string& out, float value)
{
    if (!(value < 0))
        out += ' ';
    out += NumberText(value);
    out += ' ';
}

void AppendValue(std::string& out, float value, Form form)
{
    switch (form) {
    case Form::Number: AppendNumberItem(out, value); return;
    case Form::Plain: out += NumberText(value); return;
    case Form::Formatted: out += FormatValue(value); return;
    }
}

// ---------------------------------------------------------------- fields

// A spreadsheet takes a field that opens with one of the first four for a
// formula, and some drop a leading tab or carriage return before they
// look; an apostrophe in front keeps such a field a text.
constexpr std::string_view kFormulaLeads = "=+-@\t\r";

// Writes the file line by line. Commas of literals separate the fields; a
// field that a stored text would split (a comma, a double quote or a line
// break in it) is written as one quoted field, its quotes doubled. A field
// holding a stored text that opens with a formula's first character gets
// an apostrophe before it, inside the quotes; numbers never do, so a
// negative number stays a number.
class LineWriter {
public:
    LineWriter(std::string& out, std::vector<UncarriedText>& uncarried) : out_(out), uncarried_(uncarried) {}

    void literal(std::string_view text)
    {
        for (;;) {
            const size_t comma = text.find(',');
            field_ += text.substr(0, comma);
            if (comma == std::string_view::npos)
                return;
            separator();
            text.remove_prefix(comma + 1);
        }
    }

    // Number texts hold no comma: "." is the decimal point in every locale.
    void value(float v, Form form) { AppendValue(field_, v, form); }

    void separator()
    {
        endField();
        out_ += ',';
    }

    void text(std::string_view stored, ReportText which, int org = -1)
    {
        const std::string composed = ComposedText(stored);
        Cp1252Noted noted = Utf8ToCp1252Noting(composed);
        if (noted.replaced.empty()) {
            field_ += composed;
        } else {
            std::string written = Cp1252ToUtf8(noted.bytes);
            field_ += written;
            note(which, org, composed, std::move(noted.replaced), std::move(written));
        }
        textual_ = true;
        if (composed.find_first_of(",\"\r\n") != std::string::npos)
            quoted_ = true;
    }

    void end()
    {
        endField();
        out_ += "\r\n";
    }

private:
    void note(ReportText which, int org, const std::string& text, std::vector<std::string> characters,
              std::string written)
    {
        for (const UncarriedText& u : uncarried_)
            if (u.which == which && u.org == org && u.text == text)
                return;  // an organism's name is written in many rows
        uncarried_.push_back(UncarriedText{which, org, text, std::move(characters), std::move(written)});
    }

    void endField()
    {
        if (textual_ && !field_.empty() && kFormulaLeads.find(field_.front()) != std::string_view::npos)
            field_.insert(field_.begin(), '\'');
        if (quoted_) {
            out_ += '"';
            for (char c : field_) {
                if (c == '"')
                    out_ += '"';
                out_ += c;
            }
            out_ += '"';
        } else {
            out_ += field_;
        }
        field_.clear();  // keeps its capacity for the next field
        quoted_ = false;
        textual_ = false;
    }

    std::string& out_;
    std::vector<UncarriedText>& uncarried_;
    std::string field_;
    bool quoted_ = false;
    bool textual_ = false;
};

// ---------------------------------------------------------------- layouts

// One piece of a fixed line: a literal, a stored text or a value.
struct Piece {
    const char* literal = nullptr;
    TextFn text = nullptr;
    ScalarValue value = nullptr;
    Form form = Form::Number;
    ReportText which = ReportText::SimID;  // of a text
};

Piece L(const char* literal) { return Piece{literal, nullptr, nullptr, Form::Number}; }
Piece T(TextFn text, ReportText which) { return Piece{nullptr, text, nullptr, Form::Number, which}; }
Piece N(ScalarValue value) { return Piece{nullptr, nullptr, value, Form::Number}; }
Piece P(ScalarValue value) { return Piece{nullptr, nullptr, value, Form::Plain}; }

enum class Kind {
    Fixed,           // the pieces, once
    OrganismRows,    // per organism: its name, then "," + each column
    MatrixBlock,     // the names line, then per prey: its label, "," + each predator's cell
    PredatorTotals,  // the label, then "," + the column of each predator
    OrganismHeads,   // the label, then "," + "Org. " + number of each predator
};

struct Layout {
    Kind kind = Kind::Fixed;
    std::vector<Piece> pieces;       // Fixed; the label of PredatorTotals and OrganismHeads
    std::vector<OrgValue> columns;   // OrganismRows; the one of PredatorTotals
    MatrixValue cell = nullptr;           // MatrixBlock
    Form form = Form::Number;        // OrganismRows, MatrixBlock
    bool numberedRows = false;       // MatrixBlock: rows labelled "1 name"
    bool onlyWithComments = false;   // Fixed: left out when SimComments is empty
};

Layout Line(std::vector<Piece> pieces) { return Layout{Kind::Fixed, std::move(pieces), {}, nullptr, Form::Number}; }
Layout Line(const char* literal) { return Line(std::vector<Piece>{L(literal)}); }
Layout Empty() { return Line(std::vector<Piece>{}); }

Layout CommentsLine(std::vector<Piece> pieces)
{
    Layout l = Line(std::move(pieces));
    l.onlyWithComments = true;
    return l;
}

// One row per organism: its name, then its value of each column in turn.
Layout Rows(std::vector<OrgValue> columns, Form form = Form::Number)
{
    return Layout{Kind::OrganismRows, {}, std::move(columns), nullptr, form};
}

// An organism matrix below its heading line: the names of the predators,
// then one row per prey.
Layout MatrixRows(MatrixValue cell, Form form = Form::Number, bool numberedRows = false)
{
    Layout l{Kind::MatrixBlock, {}, {}, cell, form};
    l.numberedRows = numberedRows;
    return l;
}

Layout Totals(const char* label, OrgValue column)
{
    return Layout{Kind::PredatorTotals, {L(label)}, {column}, nullptr, Form::Number};
}

Layout OrganismHeads(const char* label) { return Layout{Kind::OrganismHeads, {L(label)}, {}, nullptr, Form::Number}; }

// One environmental concentration line: label, mol value, its unit and
// suffix, g value, its unit and suffix.
Layout Concentration(const char* label, ScalarValue mol, const char* molSuffix, ScalarValue g, const char* gSuffix)
{
    return Line({L(label), N(mol), L(",mol/m{3}"), L(molSuffix), N(g), L(",g/m{3}"), L(gSuffix)});
}

using W = WebInput;
using A = AbioticResults;
using O = OrganismResults;
using S = SpeciesMatrices;

const std::vector<Layout>& ReportLayout()
{
    static const std::vector<Layout> layout = {
        // Header.
        Line("Trophnet Model"),
        Empty(),
        Line({L("Simulation ID:,  "), T(Text<&SimulationInfo::SimID>, ReportText::SimID)}),
        CommentsLine({L("Additional Comments:,  "), T(Text<&SimulationInfo::SimComments>, ReportText::SimComments)}),
        Line({L("Date:,  "), T(DateText, ReportText::Date), L("        ,Time:,  "), T(TimeText, ReportText::Time)}),
        Empty(),
        Line({L("Chemical Name:,"), T(Text<&ChemicalInput::ChemName>, ReportText::ChemName)}),
        Line({L("Environment Name:,"), T(Text<&EnvironmentInput::EnvName>, ReportText::EnvName)}),
        Line({L("Trophnet Name:,"), T(Text<&WebInput::WebName>, ReportText::WebName)}),
        Empty(),

        // Chemical and environmental parameters.
        Line("CHEMICAL AND ENVIRONMENTAL PARAMETERS"),
        Empty(),
        Line("Chemical Parameters"),
        Empty(),
        Line({L("Log Kow,"), N(Scalar<&ChemicalInput::LogKow>)}),
        Line({L("Molar Mass,"), P(Scalar<&ChemicalInput::MolMass>), L(", g/mol")}),
        Line({L("Henry's Law Constant,"), P(Scalar<&ChemicalInput::HenLaw>), L(", Pa.m{3}/mol")}),
        Empty(),
        Empty(),
        Line("Environmental Parameters"),
        Empty(),
        Line("Suspended Particles"),
        Line({L("   Solids Concentration, "), P(Scalar<&EnvironmentInput::SusMatCon>), L(", g/m{3}")}),
        Line({L("   Volume Fraction,"), N(Scalar<&A::SusVolFraction>)}),
        Line({L("   Solids Density,"), P(Scalar<&EnvironmentInput::DenPar>), L(", kg/m{3}")}),
        Line({L("   Organic Carbon Content,"), N(Scalar<&EnvironmentInput::OrgCarbSus>)}),
        Line("Sediment Solids,"),
        Line({L("   Volume Fraction,"), N(Scalar<&EnvironmentInput::VolFracSol>)}),
        Line({L("   Solids Density,"), P(Scalar<&EnvironmentInput::DenSed>), L(" ,kg/m{3}")}),
        Line({L("   Organic Carbon Content,"), N(Scalar<&EnvironmentInput::OrgCarbSed>)}),
        Empty(),
        Line("Chemical Concentrations"),
        Empty(),
        Line({L("Water Total Input,"), P(Scalar<&ConcentrationInput::WaterConc>), L(",ng/L")}),
        Line({L("Sediment Solids Input,"), P(Scalar<&ConcentrationInput::SedConc>), L(",ng/g")}),
        Empty(),
        Concentration("Bulk Water,", Scalar<&A::CBulkWaterMol>, " bulk water,", Scalar<&A::CBulkWaterG>,
                      " bulk water"),
        Concentration("   Solution,", Scalar<&A::CSolutionMol>, " water,", Scalar<&A::CSolutionG>, " water"),
        Concentration("   Suspended Particles,", Scalar<&A::CSusPartWaterMol>, " water,",
                      Scalar<&A::CSusPartWaterG>, " water"),
        Concentration("   Suspended Particles,", Scalar<&A::CSusPartMol>, " particles,", Scalar<&A::CSusPartG>,
                      " particles"),
        Concentration("Bulk Sediment,", Scalar<&A::CBulkSedMol>, " bulk sediment,", Scalar<&A::CBulkSedG>,
                      " bulk sediment,"),
        Concentration("   Sediment Solids,", Scalar<&A::CSedSolidsMol>, " solids,", Scalar<&A::CSedSolidsG>,
                      " solids"),
        Concentration("   Sediment Pore Water,", Scalar<&A::CPoreWaterMol>, " water,", Scalar<&A::CPoreWaterG>,
                      " water"),
        Empty(),
        Line("Environmental Z Values mol/m{3}Pa"),
        Empty(),
        Line({L("Bulk Water,"), N(Scalar<&A::ZBulkWater>)}),
        Line({L("   Solution,"), N(Scalar<&A::ZSolution>)}),
        Line({L("   Suspended Particles,"), N(Scalar<&A::ZSusParticles>)}),
        Line({L("Bulk Sediment,"), N(Scalar<&A::ZBulkSediment>)}),
        Line({L("   Sediment Solids,"), N(Scalar<&A::ZSedSolids>)}),
        Line({L("Lipid (Octanol),"), N(Scalar<&A::ZLipid>)}),
        Empty(),
        Empty(),

        // Food web parameters.
        Line("FOOD WEB PARAMETERS"),
        Empty(),
        Line("Volumes"),
        Line(",Organism Volume,Organism Volume,Lipid Volume,Lipid Volume,Lipid Volume"),
        Line(",cm{3},m{3},Fraction,cm{3},m{3}"),
        Rows({Column<&W::OrgVol>, Column<&O::OrgVolM3>, Column<&W::LipFrac>, Column<&O::LipidVolCm3>,
              Column<&O::LipidVolM3>}),
        Empty(),
        Line("Biotransformation"),
        Line(",Feeding Rate,,Food Lipid,Growth Rate,,Biotransformation Rate Constant,,Biotransformation Half-life"),
        Line(",% vol/d,% vol/h,Fraction,Fract vol/d,Fract vol/h,1/d,1/h,d,h"),
        Rows({Column<&W::FeedRt>, Column<&O::FeedRatePctH>, Column<&O::FoodLipidFraction>, Column<&W::GrowRt>,
              Column<&O::GrowthRateFracH>, Column<&O::RateBioD>, Column<&O::RateBioH>, Column<&W::MetHalf>,
              Column<&O::BioHalfLifeH>}),
        Empty(),
        Line("Transport Rates"),
        Empty(),
        Line(",Gill Transport,Gill Transport,Gut Absorption Efficiency,,,Gut Digestion"),
        // The two blanks after "Water" filled the line up to the next print zone.
        Line(",Water L/d,Lipid L/d,Water  ,Organic,Chemical,Factor"),
        Rows({Column<&O::GillWaterLd>, Column<&O::GillLipidLd>, Column<&W::GutW>, Column<&W::GutOrg>,
              Column<&O::GutEffChemical>, Column<&W::DigestFac>}),
        Empty(),
        Line("Respiration"),
        Empty(),
        Line(",Fraction From,Fraction From"),
        Line(",Water,Sediment"),
        Rows({Column<&W::RespWSed>, Column<&W::RespSedW>}),
        Empty(),
        Line("Feeding Matrix"),
        Empty(),
        Line("Prey,,Predator"),
        MatrixRows(Matrix<&W::DietMatrix>),
        Empty(),
        Totals("Check Sum", Column<&W::DietSum>),
        Empty(),

        // Results: fugacities, ratios, concentrations and Z values.
        Line("RESULTS"),
        Empty(),
        Line("Fugacity/BCF"),
        Empty(),
        Line(",Organism,Food,BCF,BAF"),
        Line(",Fugacity Pa,Fugacity Pa"),
        Rows({Column<&O::FugOrg>, Column<&O::FugFood>, Column<&O::BCF>, Column<&O::BAF>}),
        Empty(),
        Line({L("Fugacity of Water,"), P(Scalar<&A::FugWater>), L(",Pa")}),
        Line({L("Fugacity of Sediment,"), P(Scalar<&A::FugSed>), L(",Pa")}),
        Empty(),
        Line("Fugacity Ratios"),
        Line(",Food / Water,Organism / Water,Organism / Sediment,Organism / Food"),
        Rows({Column<&O::FugRatioFoodWater>, Column<&O::FugRatioOrgWater>, Column<&O::FugRatioOrgSed>,
              Column<&O::FugRatioOrgFood>}),
        Empty(),
        Line({L("Sediment to Water Fugacity Ratio,"), N(Scalar<&A::FugRatioSedWater>)}),
        Empty(),
        Line("Organism Concentrations,,,,,Organism Amounts"),
        Empty(),
        Line(",Whole,Whole,Lipids,Lipids,Whole,Whole,Lipids,Lipids"),
        Line(",g/m{3},mol/m{3},g/m{3},mol/m{3},g,mol,g,mol"),
        Rows({Column<&O::ConcOrgG>, Column<&O::ConcOrgMol>, Column<&O::ConcOrgLipG>, Column<&O::ConcOrgLipMol>,
              Column<&O::AmtOrgG>, Column<&O::AmtOrgMol>, Column<&O::AmtOrgLipG>, Column<&O::AmtOrgLipMol>}),
        Empty(),
        Line("Food Concentrations"),
        Empty(),
        Line(",Whole,Whole,Lipids,Lipids"),
        Line(",g/m{3},mol/m{3},g/m{3},mol/m{3}"),
        Rows({Column<&O::ConcFoodG>, Column<&O::ConcFoodMol>, Column<&O::ConcFoodLipG>,
              Column<&O::ConcFoodLipMol>}),
        Empty(),
        Line("Z Values mol/m{3}Pa"),
        Empty(),
        Line(",Organism,Food"),
        Rows({Column<&O::ZOrg>, Column<&O::ZFood>}),
        Empty(),

        // Rate constants and D values.
        Line("Rate Constants - Uptake"),
        Empty(),
        Line(",,,Food Uptake,,Effective Food"),
        Line(",Respiration,,(Gross),,Uptake (Net),,Overall Half-time"),
        Line(",1/h,1/d,1/h,1/d,1/h,1/d,h,d"),
        Rows({Column<&O::RateRespUpH>, Column<&O::RateRespUpD>, Column<&O::RateFoodGrossH>,
              Column<&O::RateFoodGrossD>, Column<&O::RateFoodNetH>, Column<&O::RateFoodNetD>,
              Column<&O::HalfTimeH>, Column<&O::HalfTimeD>}),
        Empty(),
        Line("Rate Constants - Removal"),
        Empty(),
        Line(",Respiration,,Egestion,,Biotransformation,,Growth Dilution,,Total Removal"),
        Line(",1/h,1/d,1/h,1/d,1/h,1/d,1/h,1/d,1/h,1/d"),
        // The growth rate as entered is the per-day growth dilution constant.
        Rows({Column<&O::RateRespH>, Column<&O::RateRespD>, Column<&O::RateEgestH>, Column<&O::RateEgestD>,
              Column<&O::RateBioH>, Column<&O::RateBioD>, Column<&O::RateGrowthH>, Column<&W::GrowRt>,
              Column<&O::RateRemovalTotH>, Column<&O::RateRemovalTotD>}),
        Empty(),
        Line("D Values - Uptake"),
        Empty(),
        Line(",,Food Consumption"),
        Line(",Respiration,Total (Gross),Effective (Net)"),
        Rows({Column<&O::DResp>, Column<&O::DFoodGross>, Column<&O::DFoodNet>}),
        Empty(),
        Line("D Values - Removal"),
        Empty(),
        Line(",Respiration,Egestion,Biotransformation,Growth Dilution,Total Removal"),
        Rows({Column<&O::DResp>, Column<&O::DEgest>, Column<&O::DBio>, Column<&O::DGrowth>,
              Column<&O::DRemovalTot>}),
        Empty(),
        Line("D Values - Species-to-Species"),
        Empty(),
        Line("Prey,,,Predator"),
        MatrixRows(Matrix<&S::DSpec>),
        Empty(),

        // Fluxes.
        Line("Fluxes - Uptake"),
        Empty(),
        Line(",Respiration,,Food Uptake,,Effective Food,,Total Uptake"),
        Line(",,,(Gross),,Uptake(Net),,(Net)"),
        Line(",mol/h,µg/d,mol/h,µg/d,mol/h,µg/d,mol/h,µg/d"),
        Rows({Column<&O::FluxRespUpMol>, Column<&O::FluxRespUpUg>, Column<&O::FluxFoodGrossMol>,
              Column<&O::FluxFoodGrossUg>, Column<&O::FluxFoodNetMol>, Column<&O::FluxFoodNetUg>,
              Column<&O::FluxUptakeTotMol>, Column<&O::FluxUptakeTotUg>}),
        Empty(),
        Line("Fluxes - Removal"),
        Empty(),
        Line(",Respiration,,Egestion,,Biotransformation,,Growth Dilution,,Total Removal,"),
        Line(",mol/h,µg/d,mol/h,µg/d,mol/h,µg/d,mol/h,µg/d,mol/h,µg/d"),
        Rows({Column<&O::FluxRespMol>, Column<&O::FluxRespUg>, Column<&O::FluxEgestMol>, Column<&O::FluxEgestUg>,
              Column<&O::FluxBioMol>, Column<&O::FluxBioUg>, Column<&O::FluxGrowthMol>, Column<&O::FluxGrowthUg>,
              Column<&O::FluxRemovalTotMol>, Column<&O::FluxRemovalTotUg>}),
        Empty(),
        Line("Fluxes - Species-to-Species"),
        Empty(),
        Line("mol/h"),
        Empty(),
        Line("Prey,,,Predator"),
        MatrixRows(Matrix<&S::FluxSpecMol>),
        Empty(),
        Totals("Total Uptake Flux", Column<&O::FluxSpecTotMol>),
        Empty(),
        Line("µg/d"),
        Empty(),
        Line("Prey,,,Predator"),
        MatrixRows(Matrix<&S::FluxSpecUg>),
        Empty(),
        Totals("Total Uptake Flux", Column<&O::FluxSpecTotUg>),
        Empty(),
        Empty(),

        // Balance matrix, exposure vector and mass balance check, the only
        // sections in the display format.
        Line("Trophnet Matrix"),
        Line(",,,Predator"),
        OrganismHeads("Prey"),
        MatrixRows(Matrix<&S::WebMatrix>, Form::Formatted, true),
        Empty(),
        Line("Exposure Vector"),
        Empty(),
        Rows({Column<&O::ExposureVector>}, Form::Formatted),
        Empty(),
        Line("Mass Balance Check"),
        Empty(),
        Line(",Exposure,Fugacity x Matrix"),
        Rows({Column<&O::ExposureVector>, Column<&O::FugXMatrix>}, Form::Formatted),
        Empty(),
        Line("To ensure that the model has achieved mass balance check that the two above vectors are equal, "
             "i.e. Exposure = (Fugacity) x (Trophnet Matrix)"),
    };
    return layout;
}

void WritePieces(LineWriter& line, const std::vector<Piece>& pieces, const Source& src)
{
    for (const Piece& p : pieces) {
        if (p.literal)
            line.literal(ComposeUnits(p.literal));
        else if (p.text)
            line.text(p.text(src), p.which);
        else
            line.value(p.value(src.state), p.form);
    }
}

void WriteLayout(LineWriter& line, const Layout& layout, const Source& src)
{
    const SimulationState& s = src.state;
    const int n = OrganismCount(s);
    switch (layout.kind) {
    case Kind::Fixed:
        if (layout.onlyWithComments && s.Sim.SimComments.empty())
            return;
        WritePieces(line, layout.pieces, src);
        line.end();
        return;
    case Kind::OrganismRows:
        for (int i = 0; i < n; ++i) {
            line.text(s.Web.OrgName[size_t(i)], ReportText::OrgName, i);
            for (OrgValue column : layout.columns) {
                line.separator();
                line.value(column(s, i), layout.form);
            }
            line.end();
        }
        return;
    case Kind::MatrixBlock:
        for (int q = 0; q < n; ++q) {
            line.separator();
            line.text(s.Web.OrgName[size_t(q)], ReportText::OrgName, q);
        }
        line.end();
        for (int p = 0; p < n; ++p) {
            if (layout.numberedRows)
                line.literal(std::to_string(p + 1) + " ");
            line.text(s.Web.OrgName[size_t(p)], ReportText::OrgName, p);
            for (int q = 0; q < n; ++q) {
                line.separator();
                line.value(layout.cell(s, p, q), layout.form);
            }
            line.end();
        }
        return;
    case Kind::PredatorTotals:
        WritePieces(line, layout.pieces, src);
        for (int q = 0; q < n; ++q) {
            line.separator();
            line.value(layout.columns.front()(s, q), Form::Number);
        }
        line.end();
        return;
    case Kind::OrganismHeads:
        WritePieces(line, layout.pieces, src);
        for (int q = 0; q < n; ++q)
            line.literal(",Org. " + std::to_string(q + 1));
        line.end();
        return;
    }
}

}  // namespace

std::string NumberItem(float value)
{
    std::string item;
    AppendNumberItem(item, value);
    return item;
}

ReportFile BuildReportFile(const SimulationState& state, std::string_view date, std::string_view time)
{
    const Source src{state, date, time};
    ReportFile report;
    std::string text;
    text.reserve(32768);
    LineWriter line(text, report.uncarried);
    for (const Layout& layout : ReportLayout())
        WriteLayout(line, layout, src);
    // The stored texts are already as the file holds them; the literals
    // are all the code page's own.
    report.bytes = Utf8ToCp1252Replacing(text);
    return report;
}

std::string ReportFileBytes(const SimulationState& state, std::string_view date, std::string_view time)
{
    return BuildReportFile(state, date, time).bytes;
}

// The words naming each text, in the order of ReportText.
constexpr std::string MessageTable::* kUncarriedWhat[] = {
    &MessageTable::MsgUncarriedSimID,    &MessageTable::MsgUncarriedComments, &MessageTable::MsgUncarriedDate,
    &MessageTable::MsgUncarriedTime,     &MessageTable::MsgUncarriedChemName, &MessageTable::MsgUncarriedEnvName,
    &MessageTable::MsgUncarriedWebName,  &MessageTable::MsgUncarriedOrgName,
};
static_assert(std::size(kUncarriedWhat) == size_t(ReportText::OrgName) + 1);

namespace {

// A text longer than this is not shown twice in the box (as given and as
// written): a long comment would push the question and its buttons off the
// screen. Its parts around the characters are shown instead, each with
// that many characters on either side, the first few of them.
constexpr size_t kWholeTextUpTo = 160;
constexpr size_t kAround = 24;
constexpr size_t kMostParts = 3;
// The characters named one by one; the rest are counted.
constexpr size_t kMostCharactersNamed = 12;

constexpr const char* kCut = "\u2026";

struct Span {
    size_t from;
    size_t to;
};

// The parts of `text` and of `written` (one character each for each) around
// the characters the file cannot carry; false when the text is short
// enough to show whole.
bool PartsAround(const UncarriedText& u, std::string& text, std::string& written)
{
    const std::vector<std::string_view> given = Utf8Characters(u.text);
    const std::vector<std::string_view> held = Utf8Characters(u.written);
    if (given.size() <= kWholeTextUpTo || given.size() != held.size())
        return false;
    const std::string_view replacement(&kCp1252Replacement, 1);
    std::vector<Span> spans;
    bool more = false;
    for (size_t i = 0; i < given.size(); ++i) {
        if (held[i] != replacement || given[i] == replacement)
            continue;
        const Span s{i > kAround ? i - kAround : 0, std::min(given.size(), i + kAround + 1)};
        if (!spans.empty() && s.from <= spans.back().to) {
            spans.back().to = s.to;
            continue;
        }
        if (spans.size() == kMostParts) {
            more = true;
            break;
        }
        spans.push_back(s);
    }
    auto join = [&spans, more](const std::vector<std::string_view>& characters) {
        std::string out;
        for (size_t k = 0; k < spans.size(); ++k) {
            if (k > 0 || spans[k].from > 0)
                out += kCut;
            for (size_t i = spans[k].from; i < spans[k].to; ++i)
                out += characters[i];
        }
        if (more || spans.back().to < characters.size())
            out += kCut;
        return out;
    };
    if (spans.empty())
        return false;
    text = join(given);
    written = join(held);
    return true;
}

}  // namespace

std::string UncarriedPrompt(const MessageTable& m, const std::vector<UncarriedText>& uncarried)
{
    std::string texts;
    for (const UncarriedText& u : uncarried) {
        const std::string what = FillPrompt(m.*kUncarriedWhat[size_t(u.which)], {std::to_string(u.org + 1)});
        const size_t named = std::min(u.characters.size(), kMostCharactersNamed);
        const size_t others = u.characters.size() - named;
        std::string characters;
        for (size_t k = 0; k < named; ++k) {
            if (k > 0)
                characters += k + 1 < named || others > 0 ? ", " : " and ";
            characters += NamedCharacter(u.characters[k]);
        }
        if (others > 0)
            characters += " and " + FillPrompt(m.MsgUncarriedMoreCharacters, {std::to_string(others)});
        std::string text;
        std::string written;
        const bool parts = PartsAround(u, text, written);
        texts += "\r\n\r\n" + FillPrompt(parts ? m.MsgReportPartUncarried : m.MsgReportTextUncarried,
                                          {what, parts ? text : u.text, characters, parts ? written : u.written});
    }
    return FillPrompt(m.MsgReportUncarried, {std::string(1, kCp1252Replacement), texts});
}

}  // namespace trophnet
