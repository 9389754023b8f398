#include "OutputDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "core/SimulationState.h"
#include "dialogs/frmHelp.h"
#include "platform/MessageBox.h"
#include "platform/NameLabel.h"
#include "platform/Platform.h"
#include "platform/TabControl.h"
#include "platform/TextFit.h"

namespace trophnet {

QPushButton* BoldButton(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* b = platform::NamedWidget<QPushButton>(parent, name, left, top, 1095, 375, caption);
    b->setFont(platform::DialogFont(true));
    return b;
}

int CaptionWidth(const QRadioButton& button)
{
    const QStyle* style = button.style();
    QString caption = button.text();
    caption.remove(QLatin1Char('&'));
    // The last letter may reach a pixel past its advance ("s", "k").
    const QFontMetrics metrics = button.fontMetrics();
    const int letters = std::max(metrics.horizontalAdvance(caption), metrics.tightBoundingRect(caption).right() + 1);
    return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button) + letters;
}

OutputDialog::OutputDialog(const OutputWindowDesign& design, QWidget* parent)
    : platform::VbDialog(parent), design_(design)
{
    setObjectName(QLatin1String(design.objectName));
    setTwipsSize(design.width, design.height);
    setFont(platform::DialogFont());
    lblTitle = addTitleStrip(QString(), design.titleWidth);

    cmdOK = BoldButton(this, "cmdOK", QStringLiteral("O&K"), design.okLeft, design.okTop);
    cmdOK->setDefault(true);
    cmdHelp = BoldButton(this, "cmdHelp", QStringLiteral("&Help"), design.helpLeft, design.helpTop);
    setTabOrder(cmdOK, cmdHelp);

    connect(cmdOK, &QPushButton::clicked, this, &OutputDialog::cmdOK_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &OutputDialog::cmdHelp_Click);
}

void OutputDialog::load()
{
    lblTitle->setText(QString::fromUtf8(design_.title));
    platform::VbDialog::load();
}

void OutputDialog::focusOK() { cmdOK->setFocus(Qt::OtherFocusReason); }

ViewGrid* OutputDialog::addGrid(const char* name, QWidget* parent, QWidget* container, TwipsSize containerSize)
{
    return new ViewGrid(name, parent, container, containerSize);
}

ViewGrid* OutputDialog::grid(const char* name) const
{
    ViewGrid* g = findChild<ViewGrid*>(QLatin1String(name));
    if (!g)
        platform::NameNotFound("grid", name);
    return g;
}

void OutputDialog::showView(const ViewRow& row, ViewPart part)
{
    ViewGrid* g = grid(row.grid);
    if (!g)
        return;
    // The designed face where the texts fit the container in it, else the
    // narrower one.
    ViewLayout l;
    for (const QFont& face : {GridFace(), NarrowGridFace()}) {
        const CellMeasure measure = MeasureCells(*g, face);
        l = BuildView(TheState(), row, g->containerSize(), &measure);
        g->setFont(face);
        if (l.fits)
            break;
    }
    std::vector<QLabel*> headings;
    for (const LabelText& t : l.labels) {
        auto* label = findChild<QLabel*>(QLatin1String(t.name));
        if (!label) {
            platform::NameNotFound("label", t.name);
            continue;
        }
        // A caption may break its lines with CR LF or LF CR.
        label->setText(platform::DisplayText(t.text));
        if (t.show)
            label->setVisible(true);
        FitLabel(*label);
        headings.push_back(label);
    }
    ApplyView(*g, l, part);
    // The headings over a grid that rose clear of a frame rise with it and
    // go back when it does not.
    const int rise = platform::TwipsToPixels(l.top + l.rise) - platform::TwipsToPixels(l.top);
    const int designedGridTop = g->y() + rise;
    for (QLabel* label : headings) {
        QVariant designed = label->property("designedTop");
        if (!designed.isValid()) {
            designed = label->y();
            label->setProperty("designedTop", designed);
        }
        if (designed.toInt() < designedGridTop)
            label->move(label->x(), designed.toInt() - rise);
    }
}

int OutputDialog::widenForViews(const std::vector<ViewRow>& table)
{
    int more = 0;
    // The views share their names and many of their texts: each is
    // measured once.
    std::unordered_map<std::string, int> widths;
    for (const ViewRow& row : table) {
        ViewGrid* g = grid(row.grid);
        auto* tab = qobject_cast<platform::TabControl*>(g ? g->container() : nullptr);
        if (!tab || tab->parentWidget() != this)
            continue;
        const TwipsSize designed{g->containerSize().width - platform::PixelsToTwips(widened_),
                                 g->containerSize().height};
        // Most views fit in the designed face, which the grid has at hand.
        const CellMeasure face = MeasureCells(*g, GridFace());
        if (BuildView(TheState(), row, designed, &face).fits)
            continue;
        CellMeasure narrow = MeasureCells(*g, NarrowGridFace());
        narrow.textWidth = [&widths, measure = narrow.textWidth](const std::string& text) {
            const auto [at, added] = widths.try_emplace(text, 0);
            if (added)
                at->second = measure(text);
            return at->second;
        };
        if (BuildView(TheState(), row, designed, &narrow).fits)
            continue;
        // The grid widened in a container wide enough for it, then a
        // container that holds it, centred as the view places it, clear of
        // the frame of the tab's pages on either side.
        const ViewLayout wide =
            BuildView(TheState(), row, {platform::PixelsToTwips(kSmallestScreenWidth), designed.height}, &narrow);
        const int need = wide.width + 2 * std::abs(row.leftOffset) +
                         2 * platform::PixelsToTwips(tab->pageOrigin().x() + 1);
        more = std::max(more, platform::TwipsToPixelsUp(need - designed.width));
    }
    more = std::max(atLeast_, std::min(more, std::max(0, kSmallestScreenWidth - (width() - widened_))));
    widenBy(more - widened_);
    return more;
}

void OutputDialog::fitHeading(QLabel& label)
{
    const QString text = label.text();
    label.setToolTip(QString());
    FitLabel(label);
    // Lines that would take the window past the screen's height take it
    // wider instead, a step at a time, as far as the screen's width allows.
    // The window's frame counts: before the window is shown it has none
    // yet, so the room a dialog frame takes is kept for it.
    const QSize frame = (frameGeometry().size() - size()).expandedTo(QSize(8, 8));
    const auto tooTall = [&] { return height() + frame.height() > kSmallestScreenHeight; };
    const int step = platform::TwipsToPixels(600);
    while (tooTall() && width() + frame.width() < kSmallestScreenWidth) {
        widenBy(std::min(step, kSmallestScreenWidth - frame.width() - width()));
        atLeast_ = widened_;
        label.setText(text);
        FitLabel(label);
    }
    if (!tooTall())
        return;
    // Past the lines the screen holds even then, the text is shortened in
    // its middle, as little as the screen needs, and the tool tip holds it
    // whole.
    const QFontMetrics metrics(label.font());
    const int lineWidth = label.contentsRect().width() - 2 * label.margin() - std::max(0, label.indent());
    int room = label.contentsRect().height() - 2 * label.margin() - (height() + frame.height() - kSmallestScreenHeight);
    for (; tooTall() && room > 0; room -= metrics.lineSpacing()) {
        const platform::FittedName fitted = platform::FitName(text, QString(), metrics, lineWidth, room);
        label.setText(platform::WithoutWrapPlaces(fitted.text));
        FitLabel(label);
    }
    label.setToolTip(platform::WrappedToolTip(text));
}

void OutputDialog::widenBy(int by)
{
    if (by == 0)
        return;
    setFixedWidth(width() + by);
    lblTitle->resize(lblTitle->width() + by, lblTitle->height());
    for (QPushButton* b : {cmdOK, cmdHelp})
        b->move(b->x() + by, b->y());
    for (auto* tab : findChildren<platform::TabControl*>(QString(), Qt::FindDirectChildrenOnly)) {
        tab->resize(tab->width() + by, tab->height());
        for (ViewGrid* g : findChildren<ViewGrid*>())
            if (g->container() == tab)
                g->setContainerSize(
                    {g->containerSize().width + platform::PixelsToTwips(by), g->containerSize().height});
    }
    widened_ += by;
    platform::CenterOnScreen(this);
}

namespace {

// The controls beside `label` whose designed tops lie at or below `line`
// stand `by` pixels lower than designed, and a window that holds them is
// as much taller, centred on the screen again.
void MoveWhatLiesBelow(const QLabel& label, int line, int by)
{
    QWidget* parent = label.parentWidget();
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == &label || w->isWindow())
            continue;
        QVariant top = w->property("designedTopBelowHeading");
        if (!top.isValid()) {
            top = w->y();
            w->setProperty("designedTopBelowHeading", top);
        }
        if (top.toInt() >= line)
            w->move(w->x(), top.toInt() + by);
    }
    if (parent->isWindow()) {
        QVariant height = parent->property("designedHeight");
        if (!height.isValid()) {
            height = parent->height();
            parent->setProperty("designedHeight", height);
        }
        parent->setFixedHeight(height.toInt() + by);
        platform::CenterOnScreen(parent);
    }
}

}  // namespace

void FitLabel(QLabel& label)
{
    if (label.wordWrap() || !label.parentWidget())
        return;
    QVariant designed = label.property("designedPlace");
    if (!designed.isValid() || !label.property("grownToText").toBool()) {
        designed = label.geometry();
        label.setProperty("designedPlace", designed);
    }
    QRect place = designed.toRect();
    place.moveTop(label.y());
    const QFontMetrics metrics(label.font());
    const int frame = label.width() - label.contentsRect().width() + 2 * label.margin() + std::max(0, label.indent());
    int need = 0;
    for (const QString& line : label.text().split(QLatin1Char('\n')))
        need = std::max(need, metrics.horizontalAdvance(line));
    need += frame;
    const bool grow = need > place.width();
    const int designedBottom = designed.toRect().bottom() + 1;
    const bool moved = label.property("movedBelow").toBool();
    if (!grow && !label.property("grownToText").toBool())
        return;
    int lower = 0;  // how far what lies below moves down
    if (grow) {
        const int edge = platform::TwipsToPixels(platform::kWindowEdgeTwips);
        const int room = label.parentWidget()->width() - 2 * edge;
        int width = std::min(need, room);
        if (need > room) {
            // Too long for one line across the window: further lines, as
            // many as the text needs, the label as much taller.
            const QStringList lines = platform::WrappedLines(label.text(), label.font(), room - frame);
            label.setText(lines.join(QLatin1Char('\n')));
            // Lines stand a fractional line spacing apart: whole pixels
            // summed over many lines would come up short.
            const QFontMetricsF exact(label.font());
            const int tall = int(std::ceil(exact.height() + double(lines.size() - 1) * exact.lineSpacing())) +
                             label.height() - label.contentsRect().height() + 2 * label.margin();
            lower = std::max(0, tall - place.height());
            place.setHeight(place.height() + lower);
            width = room;
        }
        const int more = width - place.width();
        // A centred label grows on both sides, any other to the right; either
        // moves left only as far as the window's edge needs.
        int left = label.alignment() & Qt::AlignHCenter ? place.left() - more / 2 : place.left();
        left = std::max(edge, std::min(left, label.parentWidget()->width() - edge - width));
        place = QRect(left, place.top(), width, place.height());
    }
    // A label grown for a longer text goes back to its designed place when
    // its text fits again, and what it moved down goes back with it.
    label.setProperty("grownToText", grow);
    label.setGeometry(place);
    if (lower > 0 || moved) {
        MoveWhatLiesBelow(label, designedBottom, lower);
        label.setProperty("movedBelow", lower > 0);
    }
}

void OutputDialog::cmdOK_Click() { unload(QDialog::Accepted); }

void OutputDialog::cmdHelp_Click()
{
    trophnet::ShowHelpTopic(QString::fromUtf8(design_.helpTitle), QString::fromUtf8(design_.helpFile),
                            design_.secondViewer);
}

void OutputDialog::reject()
{
    if (design_.escapeCloses)
        cmdOK->click();
}

QRect OnTabPage(const platform::TabControl* tab, int left, int top, int width, int height)
{
    return platform::TwipsRect(left, top, width, height).translated(-tab->pageOrigin());
}

QGroupBox* AddTabPageFrame(QWidget* page, const platform::TabControl* tab, const char* name, int left, int top, int width,
                           int height, const QString& caption)
{
    return platform::NamedWidget<QGroupBox>(page, QLatin1String(name), OnTabPage(tab, left, top, width, height),
                                            caption);
}

QLabel* AddTabPageLabel(QWidget* page, const platform::TabControl* tab, const char* name, int left, int top, int width,
                        int height)
{
    return platform::NamedWidget<QLabel>(page, QLatin1String(name), OnTabPage(tab, left, top, width, height));
}

QRadioButton* OptionArray::add(int index, QWidget* frame, const QString& caption, int left, int top, int width,
                               int height)
{
    auto* b = new QRadioButton(caption, frame);
    b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name_)).arg(index));
    // A designed height below the style's button mark would cut the mark:
    // the button grows about its designed middle, so its caption stays on
    // the designed line, clear of a frame just below it.
    QRect place = platform::TwipsRect(left, top, width, height);
    if (const int grow = b->sizeHint().height() - place.height(); grow > 0)
        place.adjust(0, -(grow / 2), 0, grow - grow / 2);
    // The face standing in for the designed one is a little wider: a long
    // caption ("Species-to-Species") grows to the right rather than lose its
    // last letters, as far as its frame's line allows. (The captions the
    // windows compose when they load are short units and fit as designed.)
    const int room = frame ? frame->width() - place.left() - 2 : place.width();
    place.setWidth(std::max(place.width(), std::min(CaptionWidth(*b), room)));
    b->setGeometry(place);
    if (!group_) {
        group_ = new QButtonGroup(frame);
        group_->setExclusive(true);
    }
    group_->addButton(b, index);
    if (static_cast<int>(buttons_.size()) <= index)
        buttons_.resize(static_cast<size_t>(index) + 1, nullptr);
    buttons_[static_cast<size_t>(index)] = b;
    return b;
}

bool OptionArray::value(int index) const
{
    const QRadioButton* b = buttons_.at(static_cast<size_t>(index));
    return b && b->isChecked();
}

int OptionArray::firstOn(int count) const
{
    for (int k = 0; k < count && k < size(); ++k)
        if (value(k))
            return k;
    return -1;
}

void OptionArray::setValue(int index, bool on)
{
    QRadioButton* b = buttons_.at(static_cast<size_t>(index));
    if (!b || b->isChecked() == on)
        return;
    if (on) {
        b->setChecked(true);
        return;
    }
    // The group keeps its button on; the program turns it off on purpose
    // only on its way to turning another one on.
    group_->setExclusive(false);
    b->setChecked(false);
    group_->setExclusive(true);
}

void OptionArray::onClick(QObject* context, std::function<void(int)> handler)
{
    for (size_t i = 0; i < buttons_.size(); ++i) {
        QRadioButton* b = buttons_[i];
        if (!b)
            continue;
        const int index = static_cast<int>(i);
        QObject::connect(b, &QRadioButton::toggled, context, [handler, index](bool on) {
            if (on)
                handler(index);
        });
    }
}

}  // namespace trophnet
