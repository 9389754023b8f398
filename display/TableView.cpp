/*
 * Turns a ViewRow into a ViewLayout. BuildView counts rows and columns from the shape and the
 * organism count, sets sizes and position in twips, then fills a row-major cell array through
 * Grid. Names, headers and labels go in as plain cells, and values go through ValueText with their
 * unit. When a CellMeasure is given, FitColumns runs last: it may widen columns and recentre the
 * grid, or keep the layout as designed and mark that it does not fit.
 */
#include "TableView.h"

#include <algorithm>
#include <numeric>

#include "core/FormatValue.h"
#include "core/UnitText.h"
#include "platform/Twips.h"

namespace trophnet {

namespace {

// The value's text and its unit; nothing at all for a value that is not a
// number, so no unit stands alone in a cell.
std::string ValueText(float value, const char* unit)
{
    // FormatValue gives an empty text for a value that is not a number, and that empty text is
    // returned before any unit is added.
    std::string t = FormatValue(value);
    if (t.empty())
        return t;
    return t + ComposeUnits(unit ? unit : "");
}

// Writes a cell's text and its value mark in one step, so the two arrays always agree about a
// cell.
class Grid {
public:
    Grid(ViewLayout& l) : l_(l) {}
    void set(int row, int column, std::string text, bool value = false)
    {
        // Cells outside the grid are dropped silently, so a header with more cells than the grid
        // has columns loses the extra ones.
        if (row < 0 || row >= l_.rows || column < 0 || column >= l_.columns)
            return;
        const size_t at = static_cast<size_t>(row * l_.columns + column);
        l_.cells[at] = std::move(text);
        l_.isValue[at] = value;
    }

private:
    ViewLayout& l_;
};

// Widens the columns whose texts need more than their designed width, and
// the grid by as much. Columns go in whole pixels, so the grid shows each
// exactly as measured. Returns false, changing nothing, where the wider
// grid would stand outside the container.
bool FitColumns(ViewLayout& l, TwipsSize container, int leftOffset, const CellMeasure& m)
{
    // With no columns or no way to measure text there is nothing to widen, so the layout counts as
    // fitting.
    if (l.columns == 0 || !m.textWidth)
        return true;
    // For each column, the widest text plus the cell's padding, in pixels; a column of empty cells
    // needs 0.
    std::vector<int> need(static_cast<size_t>(l.columns), 0);
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.columns; ++c)
            if (const std::string& t = l.text(r, c); !t.empty())
                need[static_cast<size_t>(c)] = std::max(need[static_cast<size_t>(c)], m.textWidth(t) + m.padding);

    std::vector<int> widths = l.columnWidths;
    int before = 0;  // pixels of the columns before the last
    int grow = 0;    // pixels the grid gains
    const int last = l.columns - 1;
    // Every column but the last widens to its need. At 15 twips a pixel, a 1500-twip column (100
    // px) that needs 112 px becomes 1680 twips, and the grid grows 12 px; `before` sums the final
    // pixel widths.
    for (int c = 0; c < last; ++c) {
        const int px = platform::TwipsToPixels(widths[static_cast<size_t>(c)]);
        if (need[static_cast<size_t>(c)] > px) {
            widths[static_cast<size_t>(c)] = platform::PixelsToTwips(need[static_cast<size_t>(c)]);
            grow += need[static_cast<size_t>(c)] - px;
        }
        before += platform::TwipsToPixels(widths[static_cast<size_t>(c)]);
    }
    // The last column shows what the grid's inside leaves of it.
    const int needLast = need[static_cast<size_t>(last)];
    if (needLast > platform::TwipsToPixels(widths[static_cast<size_t>(last)]))
        widths[static_cast<size_t>(last)] = platform::PixelsToTwips(needLast);
    // The last column shows only what the inside leaves after the others. A 600 px grid with 12 px
    // growth and 1 px borders has 610 px inside; if the others take 500, the last shows 110, so a
    // need of 120 grows the grid 10 more.
    const int inside = platform::TwipsToPixels(l.width) + grow - 2 * m.border;
    grow += std::max(0, needLast - (inside - before));
    // Nothing widened, so the layout stays exactly as BuildView made it.
    if (grow == 0 && widths == l.columnWidths)
        return true;

    // The new width goes through pixels, so the grid ends on a whole pixel like its columns.
    const int width = grow > 0 ? platform::PixelsToTwips(platform::TwipsToPixels(l.width) + grow) : l.width;
    // Recentred as BuildView placed it; a grid crossing either edge of the container leaves the
    // layout untouched.
    const int left = (container.width - width) / 2 + leftOffset;
    if (left < 0 || left + width > container.width)
        return false;
    l.columnWidths = std::move(widths);
    l.width = width;
    l.left = left;
    return true;
}

}  // namespace

ViewRow OrganismTable(const char* view, const char* grid, int headerRows)
{
    ViewRow r;
    r.view = view;
    r.grid = grid;
    r.shape = ViewShape::Organisms;
    r.headerRows = headerRows;
    return r;
}

ViewRow OrganismMatrix(const char* view, const char* grid, MatrixValue value, const char* predatorHead,
                       int firstWidth, int perOrganism)
{
    ViewRow r;
    r.view = view;
    r.grid = grid;
    r.shape = ViewShape::Matrix;
    r.headerRows = 1;
    r.matrix = value;
    r.predatorHead = predatorHead;
    r.widths = {firstWidth};
    r.perOrganism = perOrganism;
    return r;
}

ViewRow ParameterTable(const char* view, const char* grid)
{
    ViewRow r;
    r.view = view;
    r.grid = grid;
    r.shape = ViewShape::Parameters;
    r.headerRows = 0;
    return r;
}

ViewLayout BuildView(const SimulationState& s, const ViewRow& row, TwipsSize container, const CellMeasure* measure)
{
    const int n = OrganismCount(s);
    const int h = std::max(0, row.headerRows);
    ViewLayout l;
    l.view = row.view;
    l.grid = row.grid;
    l.steps = row.steps;

    // Rows: headers, the body, the matrix's empty and total rows, the margin.
    int body = 0;
    switch (row.shape) {
    case ViewShape::Organisms:
    case ViewShape::Matrix:
        body = n;
        break;
    case ViewShape::Parameters:
        body = static_cast<int>(row.fixedRows.size());
        break;
    }
    const bool totalRow = row.shape == ViewShape::Matrix && row.total != nullptr;
    // An organism table with 2 header rows and 5 organisms has 2 + 5 + 1 = 8 rows; a matrix of 5
    // with totals has 1 + 5 + 2 + 1 = 9.
    l.rows = h + body + (totalRow ? 2 : 0) + 1;

    l.columnWidths = row.widths;
    if (row.shape == ViewShape::Matrix)
        l.columnWidths.insert(l.columnWidths.end(), static_cast<size_t>(n), row.perOrganism);
    l.columns = static_cast<int>(l.columnWidths.size());

    l.rowHeights.assign(static_cast<size_t>(l.rows), row.rowHeight);
    l.rowHeights.back() = row.margin;
    l.alignments.assign(static_cast<size_t>(l.columns), CellAlign::LeftCenter);
    for (size_t c = 0; c < row.align.size() && c < l.alignments.size(); ++c)
        l.alignments[c] = row.align[c];

    const int columnSum = std::accumulate(l.columnWidths.begin(), l.columnWidths.end(), 0);
    l.width = row.fixedWidth > 0 ? row.fixedWidth : columnSum - row.widthLess;
    // The height uses rowHeight, not the margin: 8 rows of 275 with e 50 give 275 x 7 + 50 = 1975.
    l.height = row.rowHeight * (l.rows - 1) + row.e;
    l.left = (container.width - l.width) / 2 + row.leftOffset;
    l.top = row.centreVertically ? (container.height - l.height) / 2 : row.top;
    if (row.rowsAbove > 0) {
        // With top 3000, height 1975 and rowsAbove 4500, the grid would end at 4975, so it rises
        // 475 to a top of 2525; a grid already above the line keeps its top.
        l.rise = std::max(0, l.top + l.height - row.rowsAbove);
        l.top -= l.rise;
    }

    l.cells.assign(static_cast<size_t>(l.rows * l.columns), std::string());
    l.isValue.assign(l.cells.size(), false);
    Grid g(l);

    // Header cells start at column 1, leaving column 0's heading empty; rows from unitRow on are
    // marked as values, so a Values pass rewrites the units along with the numbers.
    for (int r = 0; r < h && r < static_cast<int>(row.headers.size()); ++r) {
        const std::vector<std::string>& cells = row.headers[static_cast<size_t>(r)];
        for (size_t c = 0; c < cells.size(); ++c)
            g.set(r, static_cast<int>(c) + 1, ComposeUnits(cells[c]), row.unitRow >= 0 && r >= row.unitRow);
    }

    switch (row.shape) {
    case ViewShape::Organisms:
        for (int i = 0; i < n; ++i)
            g.set(h + i, 0, s.Web.OrgName[static_cast<size_t>(i)]);
        for (size_t c = 0; c < row.columns.size(); ++c) {
            const ValueColumn& col = row.columns[c];
            if (!col.value)
                continue;
            // A withLayout column is not marked as a value cell, so a Values pass leaves it alone.
            for (int i = 0; i < n; ++i)
                g.set(h + i, static_cast<int>(c) + 1, ValueText(col.value(s, i), col.unit), !col.withLayout);
        }
        break;
    case ViewShape::Matrix:
        for (int q = 0; q < n; ++q)
            g.set(0, q + 1, row.predatorHead + std::to_string(q + 1));
        for (int p = 0; p < n; ++p)
            g.set(h + p, 0, std::to_string(p + 1) + " " + s.Web.OrgName[static_cast<size_t>(p)]);
        // Element (prey p, predator q) lands at row h + p, column q + 1; a null matrix leaves the
        // body empty.
        for (int q = 0; q < n; ++q)
            for (int p = 0; p < n; ++p)
                if (row.matrix)
                    g.set(h + p, q + 1, ValueText(row.matrix(s, p, q), ""), true);
        if (totalRow) {
            const int at = h + n + 1;
            g.set(at, 0, row.totalLabel ? row.totalLabel : "");
            for (int q = 0; q < n; ++q)
                g.set(at, q + 1, ValueText(row.total(s, q), ""), true);
        }
        break;
    case ViewShape::Parameters:
        for (int r = 0; r < body; ++r) {
            const ParamRow& pr = row.fixedRows[static_cast<size_t>(r)];
            g.set(h + r, 0, ComposeUnits(pr.label));
            for (size_t c = 0; c < pr.cells.size(); ++c) {
                const ParamCell& cell = pr.cells[c];
                // With a value, the cell's text serves as its unit; without one, the text alone is
                // written and is not a value cell.
                if (cell.value)
                    g.set(h + r, static_cast<int>(c) + 1, ValueText(cell.value(s), cell.text), true);
                else
                    g.set(h + r, static_cast<int>(c) + 1, ComposeUnits(cell.text ? cell.text : ""));
            }
        }
        break;
    }

    l.labels = row.labels;
    for (LabelText& t : l.labels)
        t.text = ComposeUnits(t.text);
    // Without a measure, the columns keep their designed widths and fits stays true.
    if (measure)
        l.fits = FitColumns(l, container, row.leftOffset, *measure);
    return l;
}

}  // namespace trophnet
