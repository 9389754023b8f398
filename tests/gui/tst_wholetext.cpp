// Every text of every output window shows whole: in each view of each
// window (every page, every choice of options), at two to nine organisms
// with names of sixteen capitals and values at both ends of what the model
// lets through, no label, option caption, frame caption, grid header or
// cell is wider than the part of it a user can see. A text is hidden where
// its own widget, the grid's inside, a frame or page around it, or a
// control standing over it cuts it; a label of several lines is checked
// by all its lines. The parameter windows also take the longest names a
// user can type (255 characters, with and without blanks) and organism
// names of sixteen of the widest letters. No window grows past a 1366 x
// 768 screen. The diagram's names end inside its picture.
//
// With TROPHNET_GRAB_DIR set, every view at two and at nine organisms is
// saved as a picture.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "core/SimulationState.h"
#include "display/frmChart.h"
#include "display/frmChemEnviroPara.h"
#include "display/frmDiagram.h"
#include "display/DiagramPainting.h"
#include "display/OutputDialog.h"
#include "display/frmOrgPara.h"
#include "display/ResultsViews.h"
#include "display/frmResults.h"
#include "display/ViewGrid.h"
#include "platform/Platform.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/ResultFields.h"
#include "tests/common/ResultsStates.h"
#include "tests/common/WindowWarnings.h"
#include "platform/TabControl.h"

using namespace trophnet;

namespace {

// Sixteen letters each, the longest a web allows, in capitals.
const char* const kLongNames[kMaxOrgs] = {
    "BENTHIC OMNIVORE", "PELAGIC OMNIVORE", "WHITEWORM MIDGES", "MOTTLED SCULPINS", "JUVENILE WALLEYE",
    "ADULT LAKE TROUT", "BENTHIC DETRITUS", "MAYFLY NYMPHS MW", "WALLEYE WWMMWWMM",
};

// Every value the windows show set to `v`, the other inputs kept.
void EveryValue(SimulationState& s, float v)
{
    resultfields::ForEachResult(s, [v](const char*, const char*, int, float& f) { f = v; });
    for (OrgArray* a : {&s.Web.OrgVol, &s.Web.LipFrac, &s.Web.MetHalf, &s.Web.DigestFac, &s.Web.GrowRt,
                        &s.Web.FeedRt, &s.Web.RespWSed, &s.Web.RespSedW, &s.Web.GutW, &s.Web.GutOrg})
        a->fill(v);
    s.Web.DietMatrix.fill(v);
    s.Web.DietSum.fill(v);
    s.Chem.MolMass = s.Chem.HenLaw = s.Chem.LogKow = v;
    s.Env.SusMatCon = s.Env.VolFracSol = s.Env.OrgCarbSus = s.Env.OrgCarbSed = s.Env.DenPar = s.Env.DenSed = v;
    s.Conc.WaterConc = s.Conc.SedConc = v;
    s.Chart.ChartConcData.fill(v);
}

// `count` characters of `word` again and again, with a blank between the
// repeats where `blanks` is set, and none at the end.
std::string Repeated(const QString& word, int count, bool blanks)
{
    QString out;
    while (out.size() < count) {
        if (blanks && !out.isEmpty())
            out += QLatin1Char(' ');
        out += word;
    }
    out.truncate(count);
    if (out.endsWith(QLatin1Char(' ')))
        out[count - 1] = word[0];
    return out.toStdString();
}

const QString kAE = QString(QChar(0xC6));

// The names a case is typed with: the chemical, the environment and every
// organism ("" keeps the sixteen-capital names above).
struct TypedNames {
    const char* key;
    std::string chem;
    std::string env;
    std::string organism;
};

const std::vector<TypedNames>& NameCases()
{
    static const std::vector<TypedNames> cases = {
        {"long", "Hexachlorobiphenyl", "User defined - Lake Merrowin", ""},
        {"PCB-153", "2,2',4,4',5,5'-Hexachlorobiphenyl (PCB-153)", "User defined - Lake Merrowin", ""},
        {"255 with blanks", Repeated(QStringLiteral("WWWWWWW"), 255, true), Repeated(QStringLiteral("MMMMMMMMMM"), 255, true), ""},
        {"255 without blanks", Repeated(QStringLiteral("W"), 255, false), Repeated(kAE, 255, false), ""},
        {"255 and 255 mixed", Repeated(QStringLiteral("M"), 255, false), Repeated(QStringLiteral("Lake Merrowin"), 255, true), ""},
        {"600 without blanks", Repeated(QStringLiteral("W"), 600, false), Repeated(kAE, 600, false), ""},
        {"W16", "Hexachlorobiphenyl", "User defined - Lake Merrowin", std::string(16, 'W')},
        {"M16", "Hexachlorobiphenyl", "User defined - Lake Merrowin", std::string(16, 'M')},
        {"AE16", "Hexachlorobiphenyl", "User defined - Lake Merrowin", Repeated(kAE, 16, false)},
    };
    return cases;
}

// The nine-organism web, computed, cut to n organisms with the names of
// `names` and every value set to v.
void LongState(int n, float v, const QString& names = QStringLiteral("long"))
{
    ResetState();
    InitGlobals();
    SimulationState& s = TheState();
    QVERIFY(resultsstates::FillComputed(s, 9));
    s.Web.OrgCount = n;
    const auto typed = std::find_if(NameCases().begin(), NameCases().end(),
                                    [&](const TypedNames& c) { return names == QLatin1String(c.key); });
    QVERIFY(typed != NameCases().end());
    for (int k = 0; k < kMaxOrgs; ++k)
        s.Web.OrgName[static_cast<size_t>(k)] = typed->organism.empty() ? kLongNames[k] : typed->organism;
    s.Chem.ChemName = typed->chem;
    s.Env.EnvName = typed->env;
    s.Web.WebName = "User defined - Lake Merrowin web";
    EveryValue(s, v);
}

bool Shown(const QWidget* w) { return w->isVisibleTo(w->window()); }

QString Name(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString Plain(const QLabel* label)
{
    const QString t = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
        return QTextDocumentFragment::fromHtml(t).toPlainText();
    return t;
}

// Where a text of `size` stands in `box` by `align`.
QRect Aligned(const QRect& box, QSize size, Qt::Alignment align)
{
    return QStyle::alignedRect(Qt::LeftToRight, align, size, box);
}

// The ink of a line of text in its line box: from the left of its first
// letter to the end of its advance, from its highest to its lowest point.
QRect Ink(const QRect& lineBox, const QFontMetrics& fm, const QString& text)
{
    const QRect tight = fm.tightBoundingRect(text);
    const int baseline = lineBox.top() + fm.ascent();
    return QRect(QPoint(lineBox.left() + std::min(0, tight.left()), baseline + tight.top()),
                 QPoint(lineBox.left() + std::max(fm.horizontalAdvance(text), tight.right() + 1) - 1,
                        baseline + tight.bottom()));
}

// Where a label's text stands in it, and the box it has for it.
QRect LabelText(const QLabel* label, QRect* box = nullptr)
{
    const QString text = Plain(label);
    const QFontMetrics fm(label->font());
    const QRect inside =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (box)
        *box = inside;
    QSize size;
    if (label->wordWrap()) {
        size = fm.boundingRect(inside, Qt::TextWordWrap | int(label->alignment()), text).size();
    } else {
        const QStringList lines = text.split(QLatin1Char('\n'));
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, fm.horizontalAdvance(line));
        // Lines stand a fractional line spacing apart: a whole-pixel sum
        // would come up short over many lines.
        const QFontMetricsF exact(label->font());
        size = QSize(width, int(std::ceil(exact.height() + double(lines.size() - 1) * exact.lineSpacing())));
    }
    const QRect r = Aligned(inside, size, label->alignment());
    if (!label->wordWrap() && !text.contains(QLatin1Char('\n')))
        return Ink(r, fm, text);
    return r;
}

// What a control hides of what lies under it, in its own coordinates: a
// label that does not fill its background hides only its text.
QRect Painted(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->autoFillBackground() && label->pixmap().isNull())
        return label->text().isEmpty() ? QRect() : LabelText(label);
    return w->rect();
}

// What paints over `r` (in `from`'s coordinates) or cuts it, or an empty
// text where all of it is seen. With `bothWays`, a control beside `from`
// that `r` reaches into counts too, painted before it or after: a heading
// grown over the control below it hides that control's own texts.
QString Cover(const QWidget* from, const QRect& r, bool bothWays = false)
{
    const QWidget* top = from->window();
    const QRect inTop(from->mapTo(top, r.topLeft()), r.size());
    for (const QWidget* w = from; w && w != top; w = w->parentWidget()) {
        const QRect own(w->mapTo(top, QPoint(0, 0)), w->size());
        if (!own.contains(inTop))
            return QStringLiteral("cut by %1").arg(Name(w));
        const QWidget* parent = w->parentWidget();
        if (!parent)
            break;
        const QObjectList& siblings = parent->children();
        const qsizetype ownAt = siblings.indexOf(const_cast<QWidget*>(w));
        for (qsizetype k = bothWays && w == from ? 0 : ownAt + 1; k < siblings.size(); ++k) {
            const auto* over = qobject_cast<const QWidget*>(siblings[k]);
            if (!over || over == w || !Shown(over) || over->isWindow())
                continue;
            if (const auto* label = qobject_cast<const QLabel*>(over); label && label->text().isEmpty() &&
                                                                        label->pixmap().isNull())
                continue;
            const QRect painted = Painted(over);
            const QRect place(over->mapTo(top, painted.topLeft()), painted.size());
            if (place.intersects(inTop))
                return QStringLiteral("under %1").arg(Name(over));
        }
    }
    if (!top->rect().contains(inTop))
        return QStringLiteral("cut by the window");
    return QString();
}

void CheckLabel(const QLabel* label, QStringList& faults)
{
    const QString text = Plain(label);
    if (text.isEmpty())
        return;
    QRect box;
    const QRect r = LabelText(label, &box);
    if (!box.contains(r))
        faults << QStringLiteral("label %1 \"%2\": %3 x %4 in %5 x %6")
                      .arg(Name(label), text)
                      .arg(r.width())
                      .arg(r.height())
                      .arg(box.width())
                      .arg(box.height());
    else if (const QString c = Cover(label, r, true); !c.isEmpty())
        faults << QStringLiteral("label %1 \"%2\" %3").arg(Name(label), text, c);
}

void CheckButton(const QAbstractButton* b, QStringList& faults)
{
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    if (text.isEmpty())
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QRect contents = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
    const QFontMetrics fm(b->font());
    const QRect r =
        Ink(Aligned(contents, QSize(fm.horizontalAdvance(text), fm.height()), Qt::AlignLeft | Qt::AlignVCenter), fm, text);
    if (!b->rect().contains(r))
        faults << QStringLiteral("option %1 \"%2\": %3 wide, %4 seen")
                      .arg(Name(b), text)
                      .arg(r.right() + 1)
                      .arg(b->width());
    else if (const QString c = Cover(b, r); !c.isEmpty())
        faults << QStringLiteral("option %1 \"%2\" %3").arg(Name(b), text, c);
}

void CheckFrame(const QGroupBox* f, QStringList& faults)
{
    if (f->title().isEmpty())
        return;
    QStyleOptionGroupBox opt;
    opt.initFrom(f);
    opt.text = f->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect r = f->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, f);
    if (!f->rect().contains(r))
        faults << QStringLiteral("frame %1 \"%2\" runs past its frame").arg(Name(f), f->title());
    else if (const QString c = Cover(f, r); !c.isEmpty())
        faults << QStringLiteral("frame %1 \"%2\" %3").arg(Name(f), f->title(), c);
}

void CheckGrid(const ViewGrid* g, QStringList& faults)
{
    const QFontMetrics fm(g->font());
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    // A frame over any part of a grid, even its empty margin strip, hides
    // the grid's corner.
    if (const QString c = Cover(g, g->rect()); !c.isEmpty())
        faults << QStringLiteral("%1 %2").arg(Name(g), c);
    const QWidget* inside = g->viewport();
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c) {
            const QTableWidgetItem* item = g->item(r, c);
            if (!item || item->text().isEmpty())
                continue;
            QRect cell(g->columnViewportPosition(c), g->rowViewportPosition(r), g->columnWidth(c), g->rowHeight(r));
            if (g->showGrid())
                cell.adjust(0, 0, -1, -1);
            const QRect box = cell.adjusted(margin, 0, -margin, 0);
            const QRect t = Ink(Aligned(box, QSize(fm.horizontalAdvance(item->text()), fm.height()),
                                        Qt::Alignment(item->textAlignment())),
                                fm, item->text());
            // The text may use the cell's margins, never more.
            QString fault;
            if (t.left() < cell.left() || t.right() > cell.right() || t.top() < cell.top() || t.bottom() > cell.bottom())
                fault = QStringLiteral("wider than its cell (%1 of %2)").arg(t.width()).arg(cell.width());
            else
                fault = Cover(inside, t);
            if (!fault.isEmpty())
                faults << QStringLiteral("%1 (%2, %3) \"%4\" %5").arg(Name(g)).arg(r).arg(c).arg(item->text(), fault);
        }
}

// The smallest screen the windows are laid out for, in pixels.
constexpr QSize kSmallestScreen(1366, 768);

QStringList Faults(QWidget* window)
{
    QStringList faults;
    const QSize outer = window->frameGeometry().size().expandedTo(window->size());
    if (outer.width() > kSmallestScreen.width() || outer.height() > kSmallestScreen.height())
        faults << QStringLiteral("window %1 x %2 outside a %3 x %4 screen")
                      .arg(outer.width())
                      .arg(outer.height())
                      .arg(kSmallestScreen.width())
                      .arg(kSmallestScreen.height());
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (Shown(l))
            CheckLabel(l, faults);
    for (const QRadioButton* b : window->findChildren<QRadioButton*>())
        if (Shown(b))
            CheckButton(b, faults);
    for (const QGroupBox* f : window->findChildren<QGroupBox*>())
        if (Shown(f))
            CheckFrame(f, faults);
    for (const ViewGrid* g : window->findChildren<ViewGrid*>())
        if (Shown(g))
            CheckGrid(g, faults);
    return faults;
}

// Every view of the window: each page of each tab control, and on it
// every pair of option choices (one button turned on, then another), as a
// user reaches them. `seen` runs at each.
void EveryView(QWidget* window, const std::function<void(const QString&)>& seen)
{
    const QList<platform::TabControl*> tabs = window->findChildren<platform::TabControl*>();
    const auto pageViews = [&](const QString& page) {
        QList<QRadioButton*> options;
        for (QRadioButton* b : window->findChildren<QRadioButton*>())
            if (Shown(b) && b->isEnabled())
                options << b;
        seen(page);
        for (QRadioButton* first : options) {
            if (!first->isChecked())
                first->click();
            seen(page + QLatin1Char('_') + first->objectName());
            for (QRadioButton* second : options) {
                if (second == first || second->isChecked() || !Shown(second))
                    continue;
                second->click();
                seen(page + QLatin1Char('_') + first->objectName() + QLatin1Char('_') + second->objectName());
                if (!first->isChecked())
                    first->click();
            }
        }
    };
    if (tabs.isEmpty()) {
        pageViews(QStringLiteral("window"));
        return;
    }
    for (platform::TabControl* tab : tabs)
        for (int k = 0; k < tab->count(); ++k) {
            tab->tabButton(k)->click();
            pageViews(QStringLiteral("%1_page%2").arg(Name(tab)).arg(k));
        }
}

template <class W>
QStringList WindowFaults(const QString& name, int n, const QString& names)
{
    auto w = std::make_unique<W>();
    w->load();
    w->show();
    // Each fault once, with the first view it was seen in.
    QStringList faults;
    QSet<QString> seen;
    EveryView(w.get(), [&](const QString& view) {
        for (const QString& f : Faults(w.get()))
            if (!seen.contains(f)) {
                seen.insert(f);
                faults << QStringLiteral("%1 %2: %3").arg(name, view, f);
            }
        if (n == 2 || n == 9)
            dialogtesting::Grab(w.get(), QStringLiteral("%1_N%2_%3_%4").arg(name).arg(n).arg(names, view).remove(QLatin1Char(' ')));
    });
    return faults;
}

// A name of `length` characters of the widest capitals, in words of
// eleven letters or in one word.
QString WideName(int length, bool blanks)
{
    const QString letters = QStringLiteral("WM\u00C6");
    QString name;
    while (name.size() < length)
        name += blanks && name.size() % 12 == 11 ? QLatin1Char(' ') : letters[name.size() % 3];
    return name;
}

// Whether the lines of a wrapped label are `text` whole: its pieces in
// order, with the blanks of a break left out.
bool WholeInLines(const QString& text, const QString& shown)
{
    QString rest = text;
    for (const QString& line : shown.split(QLatin1Char('\n'))) {
        if (!rest.startsWith(line))
            return false;
        rest = rest.mid(line.size());
        while (rest.startsWith(QLatin1Char(' ')))
            rest = rest.mid(1);
    }
    return rest.isEmpty();
}

// The names a user may type that are hardest to show whole: of the widest
// letters with and without blanks, with slashes, of letters of two code
// units, and past what the screen holds.
struct LongName {
    const char* row;
    QString name;
    bool pastTheScreen;
};

std::vector<LongName> LongNames()
{
    const auto repeated = [](const QString& piece, int length) {
        QString out;
        while (out.size() < length)
            out += piece;
        out.truncate(length);
        return out;
    };
    return {
        {"ordinary", QStringLiteral("Benzo[a]pyrene"), false},
        {"300 W", repeated(QStringLiteral("W"), 300), false},
        {"300 M with blanks", repeated(QStringLiteral("MMMMMMM "), 299) + QLatin1Char('M'), false},
        {"300 AE", repeated(kAE, 300), false},
        // Pieces of two lengths between the slashes, so that no width of
        // line ends after one by chance.
        {"slashes", QStringLiteral("/home/user/") + repeated(QStringLiteral("WMWMWMW/WM/"), 280), false},
        // Each letter (U+AC01) in the three parts it is made of, as a
        // file name from some systems keeps it; each part drawn on its
        // own, about as wide as a W.
        {"100 letters in parts", repeated(QString::fromUtf16(u"\u1100\u1161\u11A8"), 300), false},
        // The heading, twice the name, takes more lines than the screen
        // holds; its tool tip still fits.
        {"past the screen", repeated(QStringLiteral("W"), 1500), true},
    };
}

// What is wrong with `label`, which shows `whole` in lines of its own: a
// line wider than the label or that ends within a letter, lines the label
// is too short for, a label outside what holds it or over another control
// there; the lines put together not the name (or, with `shortened`, not
// the name shortened in its middle, with the whole name as a tool tip in
// lines that fit the screen); with `afterSlashes`, a line that ends
// neither at a blank nor after a slash.
QStringList NameLabelFaults(const QLabel* label, const QString& whole, bool shortened, bool afterSlashes)
{
    QStringList faults;
    const QString name = Name(label);
    const QFontMetrics fm(label->font());
    const QRect box = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                     -label->margin());
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (fm.horizontalAdvance(line) > box.width())
            faults << QStringLiteral("%1: the line \"%2\" is %3 wide in %4")
                          .arg(name, line.left(30))
                          .arg(fm.horizontalAdvance(line))
                          .arg(box.width());
        if (afterSlashes && i + 1 < lines.size() && !line.endsWith(QLatin1Char('/')) &&
            !line.endsWith(QLatin1Char(' ')))
            faults << QStringLiteral("%1: the line \"%2\" ends within a piece").arg(name, line.right(30));
    }
    const QFontMetricsF exact(label->font());
    const int needed = int(std::ceil(exact.height() + double(lines.size() - 1) * exact.lineSpacing()));
    if (needed > box.height())
        faults << QStringLiteral("%1: %2 lines need %3 of %4").arg(name).arg(lines.size()).arg(needed).arg(box.height());

    faults << dialogtesting::NameLineFaults(label, lines, whole, shortened);
    if (shortened) {
        QTextDocument tip;
        tip.setHtml(label->toolTip());
        QString tipText = tip.toPlainText();
        tipText.replace(QChar::LineSeparator, QLatin1Char('\n'));
        const QStringList tipLines = tipText.split(QLatin1Char('\n'));
        const QFontMetrics tipMetrics(QToolTip::font());
        const QSize screen = platform::DesktopSize();
        for (const QString& line : tipLines)
            if (tipMetrics.horizontalAdvance(line) > screen.width())
                faults << QStringLiteral("%1's tool tip has a line %2 wide").arg(name).arg(tipMetrics.horizontalAdvance(line));
        if (tipLines.size() * tipMetrics.lineSpacing() > screen.height())
            faults << QStringLiteral("%1's tool tip takes %2 lines").arg(name).arg(tipLines.size());
        if (tipLines.join(QString()) != whole)
            faults << QStringLiteral("%1's tool tip holds \"%2\"").arg(name, tipText.left(60));
    }

    const QWidget* holder = label->parentWidget();
    if (!holder->rect().contains(label->geometry()))
        faults << QStringLiteral("%1 lies outside %2").arg(name, Name(holder));
    // Labels of the design may overlap a little; their texts may not.
    const QRect text = LabelText(label).translated(label->pos());
    for (const QObject* child : holder->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (w && w != label && !w->isWindow() && w->isVisibleTo(holder) &&
            Painted(w).translated(w->pos()).intersects(text))
            faults << QStringLiteral("%1 runs into %2").arg(name, Name(w));
    }
    return faults;
}

}  // namespace

class tst_WholeText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::InstallFontSubstitutions(); }
    void init() { windowtests::FailOnUnexpectedWarnings(); }
    void everyTextOfEveryViewIsWhole_data();
    void everyTextOfEveryViewIsWhole();
    void diagramNamesEndInsideThePicture_data();
    void diagramNamesEndInsideThePicture();
    void diagramLabelsWholeAtAnyLength_data();
    void diagramLabelsWholeAtAnyLength();
    void shortNamesAndValuesKeepTheDesignedWidths();
    void labelGrowsWithinItsWindowAndBack_data();
    void labelGrowsWithinItsWindowAndBack();
    void headingWrapsAndMovesWhatLiesBelow_data();
    void headingWrapsAndMovesWhatLiesBelow();
    void typedNamesShowWhole_data();
    void typedNamesShowWhole();
};

void tst_WholeText::everyTextOfEveryViewIsWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("n");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("names");
    const std::initializer_list<std::pair<const char*, float>> values = {
        {"1E-30", 1.11E-30f}, {"2E-12", 2.19E-12f}, {"3E+38", 3.0E+38f}};
    for (const char* w : {"frmResults", "frmChemEnviroPara", "frmOrgPara", "frmDiagram", "frmChart"})
        for (int n = 2; n <= kMaxOrgs; ++n)
            for (const auto& [what, v] : values)
                QTest::addRow("%s N=%d %s", w, n, what) << QString::fromLatin1(w) << n << v << QStringLiteral("long");
    // The extremes a user can type, through both parameter windows: the
    // heading of a long case name, names of 255 characters with and
    // without blanks, and organism names of sixteen of the widest letters.
    for (const char* w : {"frmChemEnviroPara", "frmOrgPara"})
        for (int n : {2, 5, 9})
            for (const TypedNames& names : NameCases()) {
                if (std::strcmp(names.key, "long") == 0)
                    continue;
                for (const auto& [what, v] : values)
                    QTest::addRow("%s N=%d %s %s", w, n, what, names.key)
                        << QString::fromLatin1(w) << n << v << QString::fromLatin1(names.key);
            }
}

void tst_WholeText::everyTextOfEveryViewIsWhole()
{
    QFETCH(QString, window);
    QFETCH(int, n);
    QFETCH(float, value);
    QFETCH(QString, names);
    LongState(n, value, names);
    QStringList faults;
    if (window == QLatin1String("frmResults"))
        faults = WindowFaults<frmResults>(window, n, names);
    else if (window == QLatin1String("frmChemEnviroPara"))
        faults = WindowFaults<frmChemEnviroPara>(window, n, names);
    else if (window == QLatin1String("frmOrgPara"))
        faults = WindowFaults<frmOrgPara>(window, n, names);
    else if (window == QLatin1String("frmDiagram"))
        faults = WindowFaults<frmDiagram>(window, n, names);
    else
        faults = WindowFaults<frmChart>(window, n, names);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 40).join(QLatin1Char('\n'))));
}

void tst_WholeText::diagramNamesEndInsideThePicture_data()
{
    QTest::addColumn<int>("n");
    for (int n = 2; n <= kMaxOrgs; ++n)
        QTest::addRow("N=%d", n) << n;
}

void tst_WholeText::diagramNamesEndInsideThePicture()
{
    QFETCH(int, n);
    LongState(n, 2.19E-12f);
    frmDiagram w;
    w.load();
    int names = 0;
    for (const DiagramItem& item : w.drawing().items) {
        if (item.kind != DiagramItem::Kind::Text || item.text.find('%') != std::string::npos)
            continue;
        ++names;
        const float end = item.x1 + DiagramTextTwips(item.text, item.narrow);
        QVERIFY2(item.x1 >= 0 && end <= kDiagramWidth,
                 qPrintable(QStringLiteral("%1 from %2 to %3").arg(QString::fromStdString(item.text)).arg(item.x1).arg(end)));
    }
    QCOMPARE(names, n);
    w.unload();
}

// The chemical, environment and web names wrap at any length, the labels
// and the picture below move down and the window grows, up to the height
// of a 1366 x 768 screen and scrolling beyond it: scrolled to, every label
// shows whole, clear of the picture and the buttons.
void tst_WholeText::diagramLabelsWholeAtAnyLength_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("blanks");
    for (int n : {2, 5, 9})
        for (int length : {80, 100, 255})
            for (bool blanks : {true, false})
                QTest::addRow("N=%d, %d characters%s", n, length, blanks ? ", words" : ", one word")
                    << n << length << blanks;
}

void tst_WholeText::diagramLabelsWholeAtAnyLength()
{
    QFETCH(int, n);
    QFETCH(int, length);
    QFETCH(bool, blanks);
    LongState(n, 2.19E-12f);
    SimulationState& s = TheState();
    const QString name = WideName(length, blanks);
    s.Chem.ChemName = name.toStdString();
    s.Env.EnvName = (QStringLiteral("E") + name.mid(1)).toStdString();
    s.Web.WebName = (QStringLiteral("T") + name.mid(1)).toStdString();
    const platform::DesktopSizeForTests desktop(QSize(1366, 768));
    frmDiagram w;
    w.load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY2(w.width() <= 1366 && w.height() <= 768, qPrintable(QStringLiteral("%1 x %2").arg(w.width()).arg(w.height())));
    QVERIFY(w.geometry().top() >= 0);
    auto* page = w.findChild<QScrollArea*>();
    QVERIFY(page);
    // It scrolls only where its page is taller than the screen allows, and
    // then the bar stands beside the page, not over it.
    const bool scrolls = page->widget()->height() > w.height();
    QCOMPARE(page->verticalScrollBar()->isVisible(), scrolls);
    QCOMPARE(page->viewport()->width(), page->widget()->width());
    QCOMPARE(scrolls, length == 255);
    QStringList faults;
    for (const QLabel* l : w.findChildren<QLabel*>()) {
        page->ensureWidgetVisible(const_cast<QLabel*>(l), 0, 0);
        CheckLabel(l, faults);
    }
    for (QWidget* c : {static_cast<QWidget*>(w.picDiagram), static_cast<QWidget*>(w.cmdOK)}) {
        page->ensureWidgetVisible(c, 0, 0);
        if (const QString cover = Cover(c, c->rect()); !cover.isEmpty())
            faults << Name(c) + QLatin1Char(' ') + cover;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(WholeInLines(QString::fromStdString(s.Chem.ChemName), w.lblChemName[1]->text()));
    QVERIFY(WholeInLines(QString::fromStdString(s.Env.EnvName), w.lblEnvName[1]->text()));
    QVERIFY(WholeInLines(QString::fromStdString(s.Web.WebName), w.lblWebName[1]->text()));
    // Each pair stands on its name's first line, below the name before it.
    QCOMPARE(w.lblEnvName[0]->y(), w.lblEnvName[1]->y());
    QVERIFY(w.lblEnvName[1]->y() >= w.lblChemName[1]->geometry().bottom());
    QVERIFY(w.lblWebName[1]->y() >= w.lblEnvName[1]->geometry().bottom());
    QVERIFY(w.picDiagram->y() >= w.lblWebName[1]->geometry().bottom());
    QCOMPARE(w.picDiagram->size(), QSize(745, 409));
    page->ensureWidgetVisible(w.cmdOK, 0, 0);
    if (n == 9)
        dialogtesting::Grab(&w, QStringLiteral("frmDiagram_long_%1%2").arg(length).arg(blanks ? "_words" : ""));
    w.unload();
}

// The rule widens only what needs it: with the worked example's short
// names, every column whose texts fit its designed width keeps it.
void tst_WholeText::shortNamesAndValuesKeepTheDesignedWidths()
{
    ResetState();
    InitGlobals();
    QVERIFY(resultsstates::FillComputed(TheState(), 2));
    frmResults w;
    w.load();
    w.show();
    int kept = 0;
    for (const ViewGrid* g : w.findChildren<ViewGrid*>()) {
        const ViewRow* row = FindResultsView(g->layout().view);
        if (!row)
            continue;
        const ViewLayout designed = BuildView(TheState(), *row, kTabResultSize);
        const CellMeasure m = MeasureCells(*g, GridFace());
        for (int c = 0; c + 1 < designed.columns; ++c) {
            int need = 0;
            for (int r = 0; r < designed.rows; ++r)
                if (!designed.text(r, c).empty())
                    need = std::max(need, m.textWidth(designed.text(r, c)) + m.padding);
            if (need <= platform::TwipsToPixels(designed.columnWidths[static_cast<size_t>(c)])) {
                QCOMPARE(g->layout().columnWidths[static_cast<size_t>(c)], designed.columnWidths[static_cast<size_t>(c)]);
                ++kept;
            }
        }
    }
    QVERIFY(kept > 10);
    const ViewGrid* fug = w.findChild<ViewGrid*>(QStringLiteral("grdFug"));
    const ViewLayout designed = BuildView(TheState(), *FindResultsView("loadFug"), kTabResultSize);
    QCOMPARE(fug->layout().width, designed.width);
    QCOMPARE(fug->layout().left, designed.left);
    QCOMPARE(fug->font().family(), GridFace().family());
}

// A heading keeps its designed place while its text fits, grows to the
// right (both ways when centred) for a longer one, moves left only at the
// window's edge, and goes back when the text fits again.
void tst_WholeText::labelGrowsWithinItsWindowAndBack_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("grows");
    QTest::newRow("fits") << int(Qt::AlignLeft) << "Short" << false;
    QTest::newRow("grows to the right") << int(Qt::AlignLeft) << QString(30, QLatin1Char('M')) << true;
    QTest::newRow("grows both ways") << int(Qt::AlignHCenter) << QString(30, QLatin1Char('M')) << true;
    QTest::newRow("moves left at the edge") << int(Qt::AlignLeft) << QString(45, QLatin1Char('M')) << true;
}

void tst_WholeText::labelGrowsWithinItsWindowAndBack()
{
    QFETCH(int, alignment);
    QFETCH(QString, text);
    QFETCH(bool, grows);
    QWidget window;
    window.resize(600, 100);
    auto* label = new QLabel(&window);
    label->setAlignment(Qt::Alignment(alignment) | Qt::AlignVCenter);
    const QRect designed(160, 30, 200, 20);
    label->setGeometry(designed);
    label->setText(text);
    FitLabel(*label);
    const int need = label->fontMetrics().horizontalAdvance(text);
    QCOMPARE(label->geometry() != designed, grows);
    QVERIFY(label->width() >= std::min(need, 600 - 16));
    QVERIFY(label->x() >= 8 && label->geometry().right() < 600 - 8 + 1);
    // Short of the window's edge (8 pixels) it stands where it grows from.
    if (grows && label->geometry().right() + 1 < 600 - 8)
        QCOMPARE(label->x(), alignment == int(Qt::AlignLeft) ? 160 : 160 - (label->width() - 200) / 2);
    else if (grows)
        QVERIFY(label->x() < 160);
    label->setText(QStringLiteral("Short"));
    FitLabel(*label);
    QCOMPARE(label->geometry(), designed);
}

// A heading longer than its window is wide takes further lines: broken at
// blanks, a word longer than a line at any letter, every line within the
// window's edges, the lines together the whole text; the controls below it
// and the window move down by as much, and all goes back for a short text.
void tst_WholeText::headingWrapsAndMovesWhatLiesBelow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("atBlanks");
    QTest::newRow("words") << QString::fromStdString(Repeated(QStringLiteral("Merrowin"), 255, true)) << true;
    QTest::newRow("one word") << QString::fromStdString(Repeated(kAE, 255, false)) << false;
    QTest::newRow("case name") << QStringLiteral("2,2',4,4',5,5'-Hexachlorobiphenyl (PCB-153) in User defined - Lake Merrowin")
                               << true;
}

void tst_WholeText::headingWrapsAndMovesWhatLiesBelow()
{
    QFETCH(QString, text);
    QFETCH(bool, atBlanks);
    QWidget window;
    window.setFixedSize(565, 386);
    auto* heading = new QLabel(&window);
    heading->setFont(platform::VbFont(QStringLiteral("MS Sans Serif"), 12, true));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QRect designed = platform::TwipsRect(2400, 480, 4215, 375);
    heading->setGeometry(designed);
    auto* below = new QWidget(&window);
    below->setGeometry(8, 64, 545, 281);
    auto* above = new QWidget(&window);
    above->setGeometry(0, 0, 569, 17);
    heading->setText(text);
    FitLabel(*heading);

    const QStringList lines = heading->text().split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 1);
    QCOMPARE(heading->text().remove(QLatin1Char('\n')), text);
    const QFontMetrics fm(heading->font());
    for (const QString& line : lines) {
        QVERIFY2(fm.horizontalAdvance(line) <= heading->contentsRect().width(), qPrintable(line));
        if (atBlanks && line != lines.last())
            QVERIFY2(line.endsWith(QLatin1Char(' ')), qPrintable(line));
    }
    QVERIFY(heading->x() >= 8 && heading->geometry().right() < window.width() - 8);
    QCOMPARE(heading->y(), designed.y());
    const int lower = heading->height() - designed.height();
    QVERIFY(lower > 0);
    QCOMPARE(below->y(), 64 + lower);
    QCOMPARE(above->y(), 0);
    QCOMPARE(window.height(), 386 + lower);
    QStringList faults;
    CheckLabel(heading, faults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    heading->setText(QStringLiteral("PCB-153 in Lake Merrowin"));
    FitLabel(*heading);
    QCOMPARE(heading->geometry(), designed);
    QCOMPARE(below->y(), 64);
    QCOMPARE(window.height(), 386);
}

// The chemical, environment and food web names the user typed, in the
// output windows' labels that show them (the heading of the abiotic
// parameters, the diagram's three names), on a 1366 x 768 screen: every
// line within its label, which stands inside its window or its scrolling
// page and clear of every other control there; the lines put together are
// the name, broken after its slashes where it has them, or, only for the
// heading past what the screen holds, the name shortened in its middle,
// whole in a tool tip that fits the screen. The diagram's page scrolls
// instead. The window stays within the screen.
void tst_WholeText::typedNamesShowWhole_data()
{
    QTest::addColumn<bool>("diagram");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pastTheScreen");
    for (bool diagram : {false, true})
        for (const LongName& n : LongNames())
            QTest::addRow("%s, %s", diagram ? "frmDiagram" : "frmChemEnviroPara", n.row)
                << diagram << n.name << n.pastTheScreen;
}

void tst_WholeText::typedNamesShowWhole()
{
    QFETCH(bool, diagram);
    QFETCH(QString, name);
    QFETCH(bool, pastTheScreen);
    LongState(9, 2.19E-12f);
    SimulationState& s = TheState();
    s.Chem.ChemName = s.Env.EnvName = s.Web.WebName = name.toStdString();
    const platform::DesktopSizeForTests desktop(kSmallestScreen);
    const bool afterSlashes = name.contains(QLatin1Char('/'));
    std::unique_ptr<QWidget> window;
    std::vector<std::pair<const QLabel*, QString>> labels;
    if (diagram) {
        auto w = std::make_unique<frmDiagram>();
        w->load();
        for (const QLabel* l : {w->lblChemName[1], w->lblEnvName[1], w->lblWebName[1]})
            labels.emplace_back(l, name);
        window = std::move(w);
    } else {
        auto w = std::make_unique<frmChemEnviroPara>();
        w->load();
        labels.emplace_back(w->Label1, name + QStringLiteral(" in ") + name);
        window = std::move(w);
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    dialogtesting::Grab(window.get(), QStringLiteral("typed names, ") + QString::fromUtf8(QTest::currentDataTag()));
    const QSize outer = window->frameGeometry().size().expandedTo(window->size());
    QVERIFY2(outer.width() <= kSmallestScreen.width() && outer.height() <= kSmallestScreen.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(outer.width()).arg(outer.height())));
    QStringList faults;
    for (const auto& [label, whole] : labels)
        faults << NameLabelFaults(label, whole, pastTheScreen && !diagram, afterSlashes);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(QLatin1Char('\n'))));
    if (diagram && pastTheScreen)
        QVERIFY(window->findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
}

QTEST_MAIN(tst_WholeText)
#include "tst_wholetext.moc"
