// The grid a table view is shown in, and the one routine that replays a
// laid-out view (display/TableView.h) onto it. The grid is read-only and
// fixed: no editing, no selection, no focus, no scrolling; what does not
// fit its size is cut off, as the views intend for the margin row and the
// last column past its texts (the layout widens a column too narrow for
// its texts, display/TableView.h).
#pragma once

#include <QColor>
#include <QFont>
#include <QTableWidget>

#include "display/TableView.h"

namespace trophnet {

class ViewGrid;

// Whole: every build step. Layout: steps up to the row labels (value cells
// are emptied where the view clears its grid, else kept). Values: only the
// value cells, as a filling procedure after its layout.
enum class ViewPart { Whole, Layout, Values };

// The background colour of every grid of the results window: that of the
// abiotic parameters window, loaded hidden for the grid's window when it is
// not loaded (display/frmChemEnviroPara.h). Read at every build of a view,
// through this one function.
QColor ResultsGridColor(const ViewGrid& grid);

// The colour of the window that holds the grid (the parameter windows'
// grids take their own window's colour).
QColor OwnWindowColor(const ViewGrid& grid);

class ViewGrid : public QTableWidget {
    Q_OBJECT
public:
    // `container` is the widget the view's places are given in (a tab
    // control or a frame; the grid's parent or one of its ancestors) and
    // `containerSize` its designed size in twips.
    ViewGrid(const char* name, QWidget* parent, QWidget* container, TwipsSize containerSize);

    TwipsSize containerSize() const { return containerSize_; }
    // The container's size after its window widened it for a view.
    void setContainerSize(TwipsSize size) { containerSize_ = size; }
    QWidget* container() const { return container_; }

    // Moves and sizes the grid by a place given in the container, in twips.
    void placeTwips(int left, int top, int width, int height);

    using ColorRule = QColor (*)(const ViewGrid&);
    void setColorRule(ColorRule rule) { colorRule_ = rule; }
    QColor backgroundColor() const;

    // The laid-out view as last applied (tests read places and sizes in
    // twips from here).
    const ViewLayout& layout() const { return layout_; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend void ApplyView(ViewGrid&, const ViewLayout&, ViewPart);
    QWidget* container_;
    TwipsSize containerSize_;
    ColorRule colorRule_;
    ViewLayout layout_;
};

void ApplyView(ViewGrid& grid, const ViewLayout& layout, ViewPart part = ViewPart::Whole);

// The face of every grid, and the narrower one a grid takes where its
// texts in the first would need more room than its container has.
QFont GridFace();
QFont NarrowGridFace();

// How the grid shows a cell's text in `face` (display/TableView.h).
CellMeasure MeasureCells(const ViewGrid& grid, const QFont& face);

}  // namespace trophnet
