/*
 * Shows a ViewLayout on a Qt table. ViewGrid is a fixed, read-only QTableWidget that never
 * scrolls, and ApplyView replays a layout onto it, wholly or in parts, then keeps the layout it
 * applied. MeasureCells gives BuildView the pixel widths of texts in a grid's face, so columns are
 * fitted before they are shown. The background comes from a per-grid colour rule, called on each
 * apply that is not a Values pass; by default that rule is ResultsGridColor.
 */
#include "ViewGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <memory>

#include "display/frmChemEnviroPara.h"
#include "platform/Platform.h"
#include "platform/TabControl.h"

namespace trophnet {

namespace {

// LeftCenter falls through to the default: left-aligned and vertically centred.
Qt::Alignment QtAlignment(CellAlign a)
{
    switch (a) {
    case CellAlign::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlign::LeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case CellAlign::LeftCenter: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QColor DefaultRule(const ViewGrid& grid) { return ResultsGridColor(grid); }

}  // namespace

QFont GridFace() { return platform::DialogFont(); }

QFont NarrowGridFace() { return platform::VbFont(QStringLiteral("Arial Narrow"), 8.25); }

CellMeasure MeasureCells(const ViewGrid& grid, const QFont& face)
{
    CellMeasure m;
    // The item views keep this margin on either side of a cell's text; the
    // grid line takes the cell's last pixel.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    // Two margins plus the grid line's pixel when lines are shown: a margin of 3 gives 7.
    m.padding = 2 * margin + (grid.showGrid() ? 1 : 0);
    m.border = grid.frameWidth();
    const QFontMetrics metrics(face);
    // The metrics are captured by value, so the measure stays usable after face is gone.
    m.textWidth = [metrics](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
    return m;
}

QColor ResultsGridColor(const ViewGrid& grid) { return ChemEnviroParaBackColor(&grid); }

QColor OwnWindowColor(const ViewGrid& grid)
{
    const QWidget* w = grid.window();
    // Falls back to the application's button colour when window() gives null.
    return w ? w->palette().color(QPalette::Window) : QApplication::palette().color(QPalette::Button);
}

ViewGrid::ViewGrid(const char* name, QWidget* parent, QWidget* container, TwipsSize containerSize)
    : QTableWidget(parent), container_(container ? container : parent), containerSize_(containerSize),
      colorRule_(&DefaultRule)
{
    setObjectName(QLatin1String(name));
    setFont(GridFace());
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A minimum section size of 1 and fixed sections keep every width and height exactly as set,
    // even very narrow ones.
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->setMinimumSectionSize(1);
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    // No scroll bars, no wrapping and no eliding, so text too wide for its cell is cut off.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAutoScroll(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
}

// The layout places the grid in container coordinates; the rectangle is moved into the parent's
// coordinates, through the tab control's page origin when the container is a tab control.
void ViewGrid::placeTwips(int left, int top, int width, int height)
{
    QRect r = platform::TwipsRect(left, top, width, height);
    QWidget* parent = parentWidget();
    if (container_ && parent && container_ != parent) {
        if (auto* tab = qobject_cast<platform::TabControl*>(container_))
            r.translate(-tab->pageOrigin());
        else
            r.translate(-parent->mapTo(container_, QPoint(0, 0)));
    }
    setGeometry(r);
}

QColor ViewGrid::backgroundColor() const { return colorRule_(*this); }

// Ignored, so the wheel event goes on to the parent and the grid never scrolls.
void ViewGrid::wheelEvent(QWheelEvent* event) { event->ignore(); }

void ViewGrid::scrollContentsBy(int, int)
{
    // The grid never scrolls: its first row and column stay at its corner.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

// Layout skips value cells, Values writes only value cells, and any other part writes every cell;
// only Values leaves the palette, rows and sizes alone.
void ApplyView(ViewGrid& grid, const ViewLayout& l, ViewPart part)
{
    // The hourglass stays until the view is complete, on every path out.
    std::unique_ptr<platform::HourglassGuard> hourglass;
    if (l.steps & StepHourglass)
        hourglass = std::make_unique<platform::HourglassGuard>();

    // Repaints are held off until the last cell is written.
    grid.setUpdatesEnabled(false);
    if (part != ViewPart::Values) {
        QPalette p = grid.palette();
        const QColor back = grid.backgroundColor();
        p.setColor(QPalette::Base, back);
        p.setColor(QPalette::Window, back);
        grid.setPalette(p);
        if (l.steps & StepClear)
            grid.clearContents();
        grid.setRowCount(l.rows);
        grid.setColumnCount(l.columns);
        for (int r = 0; r < l.rows; ++r)
            grid.setRowHeight(r, platform::TwipsToPixels(l.rowHeights[static_cast<size_t>(r)]));
    }
    // The values a filling procedure writes may need wider columns than
    // the layout before it did.
    if (part != ViewPart::Values || l.columnWidths != grid.layout_.columnWidths) {
        // Bounded by the grid's column count, since a Values pass does not set that count.
        for (int c = 0; c < l.columns && c < grid.columnCount(); ++c)
            grid.setColumnWidth(c, platform::TwipsToPixels(l.columnWidths[static_cast<size_t>(c)]));
        grid.placeTwips(l.left, l.top, l.width, l.height);
    }
    for (int r = 0; r < l.rows; ++r) {
        for (int c = 0; c < l.columns; ++c) {
            const bool value = l.valueCell(r, c);
            if ((part == ViewPart::Layout && value) || (part == ViewPart::Values && !value))
                continue;
            QTableWidgetItem* item = grid.item(r, c);
            // Items are made on first use: enabled, but neither selectable nor editable.
            if (!item) {
                item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled);
                grid.setItem(r, c, item);
            }
            item->setText(QString::fromStdString(l.text(r, c)));
            item->setTextAlignment(QtAlignment(l.alignments[static_cast<size_t>(c)]));
        }
    }
    grid.scrollToTop();
    grid.horizontalScrollBar()->setValue(0);
    grid.setUpdatesEnabled(true);
    // Kept so the next Values pass can tell whether its widths changed.
    grid.layout_ = l;
}

}  // namespace trophnet
