/*
 * Builds the widget layouts the food web windows share: the Feeding Matrix tab's headings and cell
 * rectangles, an organism tab's two framed columns of captions and value widgets, and the tab
 * captions and tabs-per-row counts. All positions are in twips and go through platform::TwipsRect.
 * Cells from CellRect and heads from BuildMatrixHeads measure from the same kCellLeft/kCellTop
 * origin, so they line up. A window builds the heads once and then calls ShowHeads with its
 * organism count to hide the heads past N.
 */
#include "WebWindowParts.h"

#include <QGroupBox>
#include <QLabel>

#include "core/SimulationState.h"
#include "platform/Platform.h"

namespace trophnet {

// --- Feeding Matrix tab --------------------------------------------------------

namespace {
// Origin of the diet cell grid; the row and column heads are placed relative to it, so changing it
// moves cells and heads together.
constexpr int kCellLeft = 1560;  // twips inside the page
constexpr int kCellTop = 720;

// A caption in the dialog font with no object name or position; callers give it its geometry
// themselves.
QLabel* SmallLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(platform::DialogFont());
    return l;
}

// The same with the object name the tests find it by, at a rectangle in
// twips.
QLabel* SmallLabel(QWidget* parent, const QString& name, int left, int top, int width, int height,
                   const QString& text)
{
    QLabel* l = platform::NamedWidget<QLabel>(parent, name, left, top, width, height, text);
    l->setFont(platform::DialogFont());
    return l;
}
}  // namespace

QRect CellRect(int column, int row)
{
    // Example: CellRect(1, 0) starts at 1560, 720 and CellRect(3, 2) at 1560 + 1200 = 2760, 720 +
    // 480 = 1200. Cells are 615 wide on a 600 step and 285 high on a 240 step, so neighbours
    // overlap by 15 and 45 twips and share their borders.
    return platform::TwipsRect(kCellLeft + (column - 1) * 600, kCellTop + row * 240, 615, 285);
}

MatrixHeads BuildMatrixHeads(QWidget* page)
{
    MatrixHeads h;
    h.Label16 = SmallLabel(page, QStringLiteral("Label16"), 120, 120, 1400, 600,
                           QStringLiteral("Prey as Fraction of Predator Diet"));
    h.Label16->setWordWrap(true);
    // Spans the width of all nine columns, starting just right of the grid origin, above the
    // column heads.
    h.Label17 = SmallLabel(page, QStringLiteral("Label17"), kCellLeft + 60, 180, kMaxOrgs * 600, 240,
                           QStringLiteral("Predator"));
    for (int j = 0; j < kMaxOrgs; ++j) {
        const QString head = QStringLiteral("Org. %1").arg(j + 1);
        // Row heads sit 660 twips left of the grid, 15 twips below their row's top; column heads
        // sit 270 twips above it on the cells' 600 step and 615 width. Object names count from 0
        // (dietper1_0) while captions count from 1 (Org. 1).
        h.dietper1[static_cast<size_t>(j)] = SmallLabel(page, QStringLiteral("dietper1_%1").arg(j), kCellLeft - 660,
                                                        kCellTop + j * 240 + 15, 640, 255, head);
        h.dietper2[static_cast<size_t>(j)] =
            SmallLabel(page, QStringLiteral("dietper2_%1").arg(j), kCellLeft + j * 600, kCellTop - 270, 615, 255, head);
        h.dietper2[static_cast<size_t>(j)]->setAlignment(Qt::AlignCenter);
    }
    return h;
}

void ShowHeads(const MatrixHeads& heads, int n)
{
    for (int j = 0; j < kMaxOrgs; ++j) {
        // A head shows when its index is below n, so n = 3 shows Org. 1 to Org. 3 of each array; n
        // is not range-checked, and any n of kMaxOrgs or more shows all of them.
        heads.dietper1[static_cast<size_t>(j)]->setVisible(j < n);
        heads.dietper2[static_cast<size_t>(j)]->setVisible(j < n);
    }
}

// --- Organism tab --------------------------------------------------------------

OrgPageFrame BuildOrgPage(QWidget* page, const OrgCaptions& c, const std::array<QWidget*, 11>& values,
                          QWidget* underHalfLife, int index)
{
    // A suffix such as "_2" keeps object names unique across the nine organism pages.
    const QString suffix = QStringLiteral("_%1").arg(index);
    OrgPageFrame f;
    f.Frame1 = platform::NamedWidget<QGroupBox>(page, QStringLiteral("Frame1") + suffix, 120, 60, 4200, 3240);
    f.Frame2 = platform::NamedWidget<QGroupBox>(page, QStringLiteral("Frame2") + suffix, 4440, 60, 4140, 3240);

    // Indexes match `values`: the first six go in the left frame, the feeding rate heads the
    // right, and the last four sit under the two headings (respiration water and sediment, then
    // gut water and lipid).
    const std::array<const char*, 11> texts = {c.name,    c.volume,  c.lipid, c.halfLife, c.digestion, c.growth,
                                               c.feeding, "Water",   "Sediment", "Water", "Lipid"};
    // Left frame: six rows, the half-life row followed by the Negligible box.
    const int leftRows[6] = {150, 630, 1110, 1590, 2280, 2760};
    // Rows step 480 twips except from the half-life row to the next (690), which leaves room for
    // the widget placed under the half-life.
    for (int r = 0; r < 6; ++r) {
        QLabel* cap = SmallLabel(QString::fromUtf8(texts[static_cast<size_t>(r)]), f.Frame1);
        cap->setWordWrap(true);
        cap->setGeometry(platform::TwipsRect(90, leftRows[r], 2280, 420));
        cap->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        f.captions[static_cast<size_t>(r)] = cap;
        QWidget* v = values[static_cast<size_t>(r)];
        v->setParent(f.Frame1);
        v->setGeometry(platform::TwipsRect(2400, leftRows[r] + 60, 1335, 300));
    }
    // The unit labels sit just right of the value boxes of the volume row (1) and the half-life
    // row (3).
    f.Label18 = SmallLabel(f.Frame1, QStringLiteral("Label18") + suffix, 3780, leftRows[1] + 90, 400, 255,
                           platform::UnitCaption("cm{3}"));
    f.Label19 =
        SmallLabel(f.Frame1, QStringLiteral("Label19") + suffix, 3780, leftRows[3] + 90, 255, 255, QStringLiteral("d"));
    // With nullptr the space under the half-life row stays empty.
    if (underHalfLife) {
        underHalfLife->setParent(f.Frame1);
        underHalfLife->setGeometry(platform::TwipsRect(2400, leftRows[3] + 390, 1500, 270));
    }

    // Right frame: the feeding rate, then two headed pairs.
    QLabel* feedCap = SmallLabel(QString::fromUtf8(texts[6]), f.Frame2);
    feedCap->setWordWrap(true);
    feedCap->setGeometry(platform::TwipsRect(90, 150, 2280, 420));
    f.captions[6] = feedCap;
    values[6]->setParent(f.Frame2);
    values[6]->setGeometry(platform::TwipsRect(2460, 210, 1335, 300));

    f.Label15 =
        SmallLabel(f.Frame2, QStringLiteral("Label15") + suffix, 90, 780, 3900, 255, QString::fromUtf8(c.respHeading));
    f.Label14 =
        SmallLabel(f.Frame2, QStringLiteral("Label14") + suffix, 90, 1980, 3900, 255, QString::fromUtf8(c.gutHeading));
    // Two pairs: 1080 and 1500 below the respiration heading at 780, 2280 and 2700 below the gut
    // heading at 1980.
    const int rightRows[4] = {1080, 1500, 2280, 2700};
    for (int r = 0; r < 4; ++r) {
        QLabel* cap = SmallLabel(QString::fromUtf8(texts[static_cast<size_t>(7 + r)]), f.Frame2);
        cap->setGeometry(platform::TwipsRect(450, rightRows[r] + 30, 1900, 255));
        f.captions[static_cast<size_t>(7 + r)] = cap;
        QWidget* v = values[static_cast<size_t>(7 + r)];
        v->setParent(f.Frame2);
        v->setGeometry(platform::TwipsRect(2460, rightRows[r], 1335, 300));
    }
    return f;
}

QString TabCaption(int k, bool mnemonic)
{
    if (k == 0)
        return mnemonic ? QStringLiteral("&Feeding Matrix") : QStringLiteral("Feeding Matrix");
    // For k = 3 with `mnemonic` this gives "Organism &3", making 3 the access key.
    return (mnemonic ? QStringLiteral("Organism &%1") : QStringLiteral("Organism %1")).arg(k);
}

// For N = 2 to 9 (3 to 10 tabs) this gives 3, 4, 5, 3, 4, 4, 5, 5 tabs per row: N = 5 lays six
// tabs as two rows of 3, N = 6 seven tabs as 4 and 3. Any other n gets 5.
int TabsPerRowFor(int n)
{
    switch (n) {
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    case 5: return 3;
    case 6: return 4;
    case 7: return 4;
    default: return 5;
    }
}

}  // namespace trophnet
