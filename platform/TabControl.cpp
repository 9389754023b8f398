/*
 * A multi-row tab control. Each tab is a checkable TabButton drawn with the style's tab shape and
 * paired with one page in a QStackedWidget. setCurrentIndex checks exactly one button, raises its
 * page and emits currentChanged only when the index actually changes. relayout splits the width
 * into perRow_ equal shares, places the visible buttons in rows and puts the page stack below the
 * last row. It runs after every change to the tabs, their visibility, the tabs per row or the
 * widget's size.
 */
#include "TabControl.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <algorithm>

#include "platform/Platform.h"

namespace platform {

// --- TabButton -----------------------------------------------------------------

TabButton::TabButton(const QString& caption, QWidget* parent) : QAbstractButton(parent)
{
    setText(caption);
    setCheckable(true);
    // Auto-exclusivity is off because setCurrentIndex checks and unchecks every button itself.
    setAutoExclusive(false);
    setFocusPolicy(Qt::TabFocus);
    setFont(DialogFont());
}

QSize TabButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // The caption's width plus 16 pixels of margin, one tab row high.
    return QSize(fm.horizontalAdvance(text()) + 16, TabControl::rowHeight());
}

void TabButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionTab opt;
    opt.initFrom(this);
    // Every tab is drawn as a middle tab on top, whatever its place in the row.
    opt.shape = QTabBar::RoundedNorth;
    opt.text = text();
    opt.position = QStyleOptionTab::Middle;
    // Selection follows the checked state alone, not any state the style derived.
    if (isChecked())
        opt.state |= QStyle::State_Selected;
    else
        opt.state &= ~QStyle::State_Selected;
    if (hasFocus())
        opt.state |= QStyle::State_HasFocus;
    // The shape from the style, the caption with a narrow margin of its
    // own: the style's tab padding cuts long captions off in a tab of the
    // designed width.
    p.drawControl(QStyle::CE_TabBarTabShape, opt);
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    // The caption is inset 2 pixels on each side, and the '&' mnemonic is shown underlined.
    p.drawItemText(rect().adjusted(2, 0, -2, 0), flags, palette(), isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame hugs the caption text with 2 pixels to spare, rather than framing the
        // whole tab.
        focus.rect = p.fontMetrics().boundingRect(rect(), flags, text()).adjusted(-2, 0, 2, 0);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// --- TabControl ----------------------------------------------------------------

TabControl::TabControl(QWidget* parent) : QWidget(parent), pages_(new QStackedWidget(this))
{
    pages_->setFrameShape(QFrame::Box);
    pages_->setLineWidth(1);
}

// Static and shared with TabButton::sizeHint, so a button's hinted height matches its row.
int TabControl::rowHeight() { return TwipsToPixels(330); }

QWidget* TabControl::addTab(const QString& caption)
{
    auto* button = new TabButton(caption, this);
    auto* page = new QWidget;
    pages_->addWidget(page);
    // Taken before push_back, so it is this tab's position. The click handler captures it by
    // value.
    const int index = count();
    tabs_.push_back({button, page, true});
    connect(button, &QAbstractButton::clicked, this, [this, index] { setCurrentIndex(index); });
    // While no tab is current, the tab just added becomes current.
    if (current_ < 0)
        setCurrentIndex(index);
    relayout();
    return page;
}

QWidget* TabControl::page(int index) const
{
    return index >= 0 && index < count() ? tabs_[static_cast<size_t>(index)].page : nullptr;
}

TabButton* TabControl::tabButton(int index) const
{
    return index >= 0 && index < count() ? tabs_[static_cast<size_t>(index)].button : nullptr;
}

void TabControl::setTabVisible(int index, bool visible)
{
    if (index < 0 || index >= count())
        return;
    Tab& t = tabs_[static_cast<size_t>(index)];
    // No change means no relayout.
    if (t.visible == visible)
        return;
    t.visible = visible;
    // A hidden tab cannot stay in front: the nearest visible tab before it
    // (or after it) takes its place, as the tab control always shows a page.
    if (!visible && index == current_) {
        int next = -1;
        for (int i = index - 1; i >= 0 && next < 0; --i)
            if (tabs_[static_cast<size_t>(i)].visible)
                next = i;
        for (int i = index + 1; i < count() && next < 0; ++i)
            if (tabs_[static_cast<size_t>(i)].visible)
                next = i;
        // When no other tab is visible, current_ stays on the hidden tab.
        if (next >= 0)
            setCurrentIndex(next);
    }
    relayout();
}

bool TabControl::isTabVisible(int index) const
{
    return index >= 0 && index < count() && tabs_[static_cast<size_t>(index)].visible;
}

int TabControl::visibleCount() const
{
    return static_cast<int>(std::count_if(tabs_.begin(), tabs_.end(), [](const Tab& t) { return t.visible; }));
}

void TabControl::setTabsPerRow(int perRow)
{
    // Kept at 1 or more, so the row and column divisions never divide by zero.
    perRow_ = std::max(1, perRow);
    relayout();
}

int TabControl::rowCount() const
{
    const int v = visibleCount();
    // Rounded up, so 5 visible tabs at 3 per row take 2 rows. With none visible, one row is still
    // reserved.
    return v == 0 ? 1 : (v + perRow_ - 1) / perRow_;
}

int TabControl::rowOf(int index) const
{
    if (!isTabVisible(index))
        return -1;
    // The position counts only the visible tabs before this one, so hidden tabs leave no gaps in
    // the rows.
    int position = 0;
    for (int i = 0; i < index; ++i)
        if (tabs_[static_cast<size_t>(i)].visible)
            ++position;
    return position / perRow_;
}

void TabControl::setCurrentIndex(int index)
{
    // Hidden or out-of-range tabs cannot become current, and such a call changes nothing.
    if (index < 0 || index >= count() || !tabs_[static_cast<size_t>(index)].visible)
        return;
    for (int i = 0; i < count(); ++i)
        tabs_[static_cast<size_t>(i)].button->setChecked(i == index);
    const bool changed = current_ != index;
    current_ = index;
    pages_->setCurrentWidget(tabs_[static_cast<size_t>(index)].page);
    if (changed)
        emit currentChanged(index);
}

void TabControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TabControl::relayout()
{
    const int rows = rowCount();
    const int h = rowHeight();
    const int w = width();
    int position = 0;
    for (const Tab& t : tabs_) {
        if (!t.visible) {
            t.button->hide();
            continue;
        }
        const int row = position / perRow_;
        const int col = position % perRow_;
        // Edges are computed from the whole width each time, so rounding leftovers spread across
        // the columns and the last tab ends at the right edge. Width 100 in 3 columns gives 0–33,
        // 33–66 and 66–100.
        const int left = w * col / perRow_;
        const int right = w * (col + 1) / perRow_;
        t.button->setGeometry(left, row * h, right - left, h);
        t.button->show();
        ++position;
    }
    // The stack starts one pixel above the bottom of the last row, so its frame's top line lies
    // under the buttons' lower edge. lower() keeps it behind them.
    pages_->setGeometry(0, rows * h - 1, w, std::max(0, height() - rows * h + 1));
    pages_->lower();
    // The stack lays its pages out only once it is shown; pages get their
    // place now so that pageOrigin() holds before that.
    for (const Tab& t : tabs_)
        t.page->setGeometry(pages_->contentsRect());
}

// The top-left of the page area inside the frame, in TabControl's coordinates.
QPoint TabControl::pageOrigin() const { return pages_->geometry().topLeft() + pages_->contentsRect().topLeft(); }

}  // namespace platform
