#include "NameLabel.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QToolTip>
#include <algorithm>
#include <numeric>

#include "Platform.h"
#include "TextFit.h"

namespace platform {

namespace {

const char* const kWholeName = "wholeName";
const char* const kDesignedHeight = "designedHeight";

// Where a label lays out its plain text: inside its frame and margin, and
// clear of the indent a framed label keeps on its aligned sides.
QRect TextArea(const QLabel* label)
{
    QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    if (indent > 0) {
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - indent);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + indent);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent);
    }
    return area;
}

// Frames grow with what they hold, and so does the window, up to the
// screen; any other widget (a tab control's page) keeps its size and gives
// what it holds only the room it has below them.
bool Grows(const QWidget* w) { return w->isWindow() || qobject_cast<const QGroupBox*>(w); }

// The widget whose size limits how far a name's label may grow.
QWidget* Holder(QWidget* label)
{
    QWidget* w = label->parentWidget();
    while (w && !w->isWindow() && Grows(w))
        w = w->parentWidget();
    return w ? w : label;
}

// `w` `by` pixels taller; what stands below it in its parent moves down
// as much, and the parent grows with it, up to the window or a widget
// that keeps its size.
void Lengthen(QWidget* w, int by)
{
    if (by == 0)
        return;
    if (w->isWindow()) {
        w->setFixedHeight(w->height() + by);
        CenterOnScreen(w);
        return;
    }
    const int bottom = w->y() + w->height();
    w->resize(w->width(), w->height() + by);
    QWidget* parent = w->parentWidget();
    if (!parent)
        return;
    for (QObject* child : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling && sibling != w && !sibling->isWindow() && sibling->y() >= bottom)
            sibling->move(sibling->x(), sibling->y() + by);
    }
    if (Grows(parent))
        Lengthen(parent, by);
}

// How much taller than now the labels in `holder` may grow together: the
// window up to the screen's height less its edges, another holder as far
// as it has room below what it holds.
int Room(const QWidget* holder)
{
    const int edge = TwipsToPixels(kWindowEdgeTwips);
    if (holder->isWindow())
        return DesktopSize().height() - 2 * edge - holder->height();
    int lowest = 0;
    for (const QObject* child : holder->children())
        if (const auto* w = qobject_cast<const QWidget*>(child); w && !w->isWindow())
            lowest = std::max(lowest, w->y() + w->height());
    return holder->height() - edge - lowest;
}

int DesignedHeight(QLabel* label)
{
    QVariant designed = label->property(kDesignedHeight);
    if (!designed.isValid()) {
        designed = label->height();
        label->setProperty(kDesignedHeight, designed);
    }
    return designed.toInt();
}

}  // namespace

void ShowNames(const std::vector<NameInLabel>& names)
{
    if (names.empty())
        return;
    // Each label back at its designed height, and the window with them.
    std::vector<int> designed;
    for (const NameInLabel& n : names) {
        designed.push_back(DesignedHeight(n.label));
        Lengthen(n.label, designed.back() - n.label->height());
    }

    // What each name needs whole, label and all.
    const size_t count = names.size();
    std::vector<int> needs(count);
    for (size_t i = 0; i < count; ++i) {
        const QLabel* l = names[i].label;
        const QFontMetrics metrics(l->font());
        const int width = TextArea(l).width();
        const int chrome = l->height() - TextArea(l).height();
        const int whole = WrappedHeight(WrapRuns(names[i].name, metrics, width), metrics, width);
        needs[i] = std::max(designed[i], whole + chrome);
    }

    // The labels share the room of what holds them, each at least as tall
    // as designed. A label that needs less than an equal share leaves the
    // rest to the others.
    int room = Room(Holder(names.front().label)) + std::accumulate(designed.begin(), designed.end(), 0);
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return needs[a] < needs[b]; });
    std::vector<int> most(count);
    size_t left = count;
    for (size_t i : order) {
        most[i] = std::max(designed[i], std::min(needs[i], room / int(left)));
        room -= most[i];
        --left;
    }

    for (size_t i = 0; i < count; ++i) {
        QLabel* l = names[i].label;
        const QFontMetrics metrics(l->font());
        const int width = TextArea(l).width();
        const int chrome = l->height() - TextArea(l).height();
        const FittedName fitted = FitName(names[i].name, QString(), metrics, width, most[i] - chrome);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setText(fitted.text);
        l->setToolTip(fitted.shortened ? WrappedToolTip(names[i].name) : QString());
        l->setProperty(kWholeName, names[i].name);
        const int height = std::max(designed[i], WrappedHeight(fitted.text, metrics, width) + chrome);
        Lengthen(l, height - l->height());
    }
}

void ShowName(QLabel* label, const QString& name) { ShowNames({{label, name}}); }

QString ShownName(const QLabel* label)
{
    const QVariant whole = label->property(kWholeName);
    return whole.isValid() ? whole.toString() : label->text();
}

void ShowNameInPlace(QLabel* label, const QString& name, const QString& tail)
{
    const QRect area = TextArea(label);
    const FittedName fitted = FitName(name, tail, QFontMetrics(label->font()), area.width(), area.height());
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(fitted.text);
    label->setToolTip(fitted.shortened ? WrappedToolTip(name + tail) : QString());
    label->setProperty(kWholeName, name);
}

QString WrappedToolTip(const QString& text)
{
    // As wide as a tool tip lays out its lines (eighty x), or as the screen
    // less its edges where that is narrower or the lines would not fit its
    // height.
    const QFont font = QToolTip::font();
    const QFontMetrics metrics(font);
    const int edge = TwipsToPixels(kWindowEdgeTwips);
    const QSize screen = DesktopSize() - QSize(4 * edge, 4 * edge);
    const int widest = std::max(metrics.horizontalAdvance(QChar(0xC6)), screen.width());
    QStringList lines = WrappedLines(text, font, std::min(widest, 80 * metrics.horizontalAdvance(QLatin1Char('x'))));
    if (lines.size() * metrics.lineSpacing() > screen.height())
        lines = WrappedLines(text, font, widest);
    // Rich text, so that no name is ever taken for markup; the lines as
    // laid out here, their blanks kept.
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

}  // namespace platform
