// Table views: the read-only grids of the parameter and results windows,
// each written as one row of data (ViewRow) and laid out by one builder
// (BuildView) from the simulation state alone, so a test can check a whole
// view without a window. The windows only replay the layout onto a grid
// (display/ViewGrid.h).
//
// Three shapes of table share the builder:
//   organism table   H header rows, one row per organism (column 0 its
//                    name, column j the value of organism i in the j-th
//                    array), the empty margin row;
//   organism matrix  one header row numbering the predators, one row per
//                    prey ("p name"), cell (1 + p, 1 + q) the element
//                    (prey p, predator q); optionally an empty row and a
//                    total row before the margin row;
//   parameter table  a fixed list of rows: a label in column 0, values and
//                    texts after it, the margin row.
//
// Sizes are twips. The grid's height is rowHeight x (rows - 1) + e: the
// rows above the margin row and the top e twips of the margin row (e is 0,
// 50 or 150). Texts may hold "{3}", which becomes the superscript three
// (ComposeUnits).
//
// Entry points: ViewRow (and its makers OrganismTable, OrganismMatrix,
// ParameterTable), BuildView, ViewLayout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/SimulationState.h"
#include "core/StateField.h"

namespace trophnet {

// --- The view table ----------------------------------------------------------

enum class CellAlign : uint8_t { LeftCenter, RightCenter, LeftTop };

// One value column of an organism table: the array and the unit text
// written after each value. A column that is the same in every unit of a
// view (withLayout) is written by its layout procedure, not by a filling.
struct ValueColumn {
    OrgValue value = nullptr;
    const char* unit = "";
    bool withLayout = false;
};

// One cell of a parameter table after its label: a value (with the text
// after it) or, without a value, the text alone.
struct ParamCell {
    ScalarValue value = nullptr;
    const char* text = "";
};
struct ParamRow {
    const char* label = "";
    std::vector<ParamCell> cells;
};

// A heading that a view sets before it builds its grid.
struct LabelText {
    const char* name = "";   // objectName of the label
    std::string text;
    bool show = false;       // the view also makes the label visible
};

// Build steps that only some windows take.
enum ViewStep : unsigned {
    StepHourglass = 1u,  // the hourglass while the view is built
    StepClear = 2u,      // every cell emptied before the layout
};

enum class ViewShape : uint8_t { Organisms, Matrix, Parameters };

struct ViewRow {
    const char* view = "";  // the routine's name ("loadFug")
    const char* grid = "";  // objectName of the grid it fills
    ViewShape shape = ViewShape::Organisms;
    int headerRows = 0;     // H
    int rowHeight = 275;
    int margin = 200;       // height of the last, empty row
    // Column widths from column 0 on; a matrix repeats perOrganism for
    // each predator column after them.
    std::vector<int> widths;
    int perOrganism = 0;
    // Alignment of each column from 0 on; missing ones are LeftCenter.
    std::vector<CellAlign> align;
    // The grid's width: fixedWidth when set, else the sum of the column
    // widths less widthLess.
    int fixedWidth = 0;
    int widthLess = 0;
    int e = 50;
    // Where the grid stands in its container: `top` as designed, or
    // centred vertically; always centred horizontally, plus leftOffset.
    int top = 0;
    bool centreVertically = false;
    int leftOffset = 0;
    // When set, the grid, the strip of its margin row and its border
    // included, must end above this line of the container, the top of a
    // frame below the grid: a grid that would reach under it rises just as
    // far as that needs, and no more.
    int rowsAbove = 0;
    unsigned steps = 0;
    // Header rows 0 to H - 1, cells from column 1 on. Header rows from
    // unitRow on hold units: a filling procedure writes them with the
    // values (-1: none).
    std::vector<std::vector<std::string>> headers;
    int unitRow = -1;
    // Organism tables.
    std::vector<ValueColumn> columns;
    // Matrices: the element, the text before each predator's number in
    // the header row ("" or "Org. "), and the optional total row (an empty
    // row first, then totalLabel and the total of each predator).
    MatrixValue matrix = nullptr;
    const char* predatorHead = "";
    const char* totalLabel = nullptr;
    OrgValue total = nullptr;
    // Parameter tables.
    std::vector<ParamRow> fixedRows;
    std::vector<LabelText> labels;

    // Fluent setters, so a table of views reads row by row.
    ViewRow& at(int topTwips)
    {
        top = topTwips;
        return *this;
    }
    ViewRow& centredVertically()
    {
        centreVertically = true;
        return *this;
    }
    ViewRow& rowsEndAbove(int twips)
    {
        rowsAbove = twips;
        return *this;
    }
    ViewRow& offsetLeft(int twips)
    {
        leftOffset = twips;
        return *this;
    }
    ViewRow& rowsOf(int height, int marginHeight)
    {
        rowHeight = height;
        margin = marginHeight;
        return *this;
    }
    ViewRow& colWidths(std::initializer_list<int> w)
    {
        widths = w;
        return *this;
    }
    // `count` columns of one width.
    ViewRow& colWidths(int count, int width)
    {
        widths.assign(static_cast<size_t>(count), width);
        return *this;
    }
    ViewRow& aligned(std::initializer_list<CellAlign> a)
    {
        align = a;
        return *this;
    }
    ViewRow& width(int twips)
    {
        fixedWidth = twips;
        return *this;
    }
    ViewRow& widthOfColumnsLess(int twips)
    {
        fixedWidth = 0;
        widthLess = twips;
        return *this;
    }
    ViewRow& heightE(int twips)
    {
        e = twips;
        return *this;
    }
    ViewRow& withSteps(unsigned s)
    {
        steps = s;
        return *this;
    }
    ViewRow& head(std::initializer_list<std::string> cells)
    {
        headers.emplace_back(cells);
        return *this;
    }
    ViewRow& unitsInRow(int headerRow)
    {
        unitRow = headerRow;
        return *this;
    }
    ViewRow& values(std::initializer_list<ValueColumn> c)
    {
        columns = c;
        return *this;
    }
    ViewRow& totals(const char* label, OrgValue value)
    {
        totalLabel = label;
        total = value;
        return *this;
    }
    ViewRow& rows(std::initializer_list<ParamRow> r)
    {
        fixedRows = r;
        return *this;
    }
    ViewRow& label(const char* name, std::string text, bool show = false)
    {
        labels.push_back({name, std::move(text), show});
        return *this;
    }
};

ViewRow OrganismTable(const char* view, const char* grid, int headerRows);
// A matrix has one header row; its widths are column 0's, then perOrganism
// for each predator.
ViewRow OrganismMatrix(const char* view, const char* grid, MatrixValue value, const char* predatorHead,
                       int firstWidth, int perOrganism);
ViewRow ParameterTable(const char* view, const char* grid);

// --- The laid-out view -------------------------------------------------------

struct TwipsSize {
    int width = 0;
    int height = 0;
};

struct ViewLayout {
    std::string view;
    std::string grid;
    int rows = 0;
    int columns = 0;
    std::vector<int> rowHeights;
    std::vector<int> columnWidths;
    std::vector<CellAlign> alignments;  // one per column
    int left = 0, top = 0, width = 0, height = 0;  // in the container
    int rise = 0;  // how far the grid stands above its designed top
    // False where a column had to widen past what the container holds: the
    // grid then stands at its designed width and some text stays cut.
    bool fits = true;
    unsigned steps = 0;
    // Every cell's text, row by row; `isValue` marks the value cells (the
    // values, with their units) and the cells of a unit row, which a
    // filling procedure writes alone (ViewPart::Values); a column written
    // with the layout (withLayout) is no value cell.
    std::vector<std::string> cells;
    std::vector<bool> isValue;
    std::vector<LabelText> labels;  // with "{3}" composed

    const std::string& text(int row, int column) const
    {
        return cells[static_cast<size_t>(row * columns + column)];
    }
    bool valueCell(int row, int column) const { return isValue[static_cast<size_t>(row * columns + column)]; }
};

// How the screen shows a cell's text, in pixels (15 twips each): the width
// of a text in the grid's face, what a cell keeps beside its text (the
// margins on both sides and the grid line), the grid's border on either
// side.
struct CellMeasure {
    std::function<int(const std::string&)> textWidth;
    int padding = 0;
    int border = 0;
};

// Lays the view out for the state: N is OrgCount, held to 0 to 9 so that a
// state outside the food web rules never reads past the arrays. A value
// that is not a finite number gives an empty cell, without its unit.
//
// With a measure, a column too narrow for its widest text in that face
// widens to it (the last column as far as the grid shows it), and the grid
// with it, centred as designed, as long as it stays inside the container;
// every column whose texts fit keeps its designed width. Where the grid
// would not fit, the designed widths stay and `fits` is false.
ViewLayout BuildView(const SimulationState& s, const ViewRow& row, TwipsSize container,
                     const CellMeasure* measure = nullptr);

}  // namespace trophnet
