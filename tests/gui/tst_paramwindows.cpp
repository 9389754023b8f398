// The abiotic and the food web parameters windows as the main window opens
// them after Compute: every grid replays its view in its place, the pages
// show only their own tables, the unit switches, the edge cases of the two
// windows as one scenario table, Esc and Enter with the focus they hand on,
// and the results grids' colour read from an abiotic window loaded hidden.
//
// With TROPHNET_GRAB_DIR set, every page at two and at nine organisms is
// saved as a picture there.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include <functional>

#include "core/FormatValue.h"
#include "core/SimulationState.h"
#include "mainwin/frmMain.h"
#include "mainwin/WindowFactories.h"
#include "display/ParameterViews.h"
#include "display/frmChemEnviroPara.h"
#include "display/frmOrgPara.h"
#include "display/frmResults.h"
#include "display/ViewGrid.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/WindowWarnings.h"
#include "tst_frmmain_fixture.h"
#include "platform/TabControl.h"

using namespace trophnet;

namespace {

// Expected cell texts are built through FormatValue here, so a comparison fails on a wrong value,
// row or column and not on how a number is written.
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Fv(float v) { return Q(FormatValue(v)); }
// The superscript three used in unit texts: "m" plus kSup is compared against the m³ radio texts
// and unit cells.
const QString kSup = QStringLiteral("\u00B3");

using dialogtesting::CellText;

// The nine-organism lake with names and check sums as the food web step
// would store them.
void FillNine(SimulationState& s)
{
    // The nine-organism web is filled first, then its names are set over whatever it chose, so the
    // heading and file names in the checks below are known.
    nineweb::FillNineOrganismWeb(s);
    s.Chem.ChemName = "Nine chemical";
    s.Env.EnvName = "Nine lake";
    s.Web.WebName = "Nine organisms";
    // Every one of the kMaxOrgs slots gets a check sum of 1, not only the OrgCount organisms, so
    // slots past the web also hold values a view must not show.
    for (int q = 0; q < kMaxOrgs; ++q)
        s.Web.DietSum[size_t(q)] = 1;
}

// The grid shows `view` of the window's table as built from the state now:
// its shape, its place in its container and every cell with its alignment.
// Columns too narrow for their texts in the grid's face are widened as the
// window widens them.
ViewLayout Measured(const ViewGrid* g, const ViewRow& view)
{
    // Cells are measured in the grid's own font. Without the measure BuildView gives the designed
    // widths, and any column the window widened for its texts would fail the width check.
    const CellMeasure m = MeasureCells(*g, g->font());
    return BuildView(TheState(), view, g->containerSize(), &m);
}

void VerifyReplays(const ViewGrid* g, const ViewRow& view)
{
    // Shape first, then each row height and column width: the layout holds twips and the grid
    // holds pixels, so each layout value goes through TwipsToPixels before it is compared.
    const ViewLayout l = Measured(g, view);
    QCOMPARE(g->rowCount(), l.rows);
    QCOMPARE(g->columnCount(), l.columns);
    for (int r = 0; r < l.rows; ++r)
        QCOMPARE(g->rowHeight(r), platform::TwipsToPixels(l.rowHeights[size_t(r)]));
    for (int c = 0; c < l.columns; ++c)
        QCOMPARE(g->columnWidth(c), platform::TwipsToPixels(l.columnWidths[size_t(c)]));
    // The grid's top left is mapped into its container, so the place is checked against the
    // layout's left and top in the container, not in the whole window.
    QCOMPARE(QRect(g->mapTo(g->container(), QPoint(0, 0)), g->size()),
             platform::TwipsRect(l.left, l.top, l.width, l.height));
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.columns; ++c) {
            QCOMPARE(CellText(g, r, c), Q(l.text(r, c)));
            // A cell without an item is checked only by its text; where an item exists its
            // alignment must match the view's alignment for that column.
            if (const QTableWidgetItem* item = g->item(r, c)) {
                // RightCenter maps to right and vertically centred, LeftTop to left and top, and
                // any other CellAlign to left and vertically centred.
                const Qt::Alignment want = l.alignments[size_t(c)] == CellAlign::RightCenter
                                               ? Qt::AlignRight | Qt::AlignVCenter
                                               : l.alignments[size_t(c)] == CellAlign::LeftTop
                                                     ? Qt::AlignLeft | Qt::AlignTop
                                                     : Qt::AlignLeft | Qt::AlignVCenter;
                QCOMPARE(Qt::Alignment(item->textAlignment()), want);
            }
        }
    // Each replayed grid's base colour must equal its window's background colour.
    QCOMPARE(g->palette().color(QPalette::Base), g->window()->palette().color(QPalette::Window));
}

// Two organisms computed after nine: slots 2 to 8 of every input and
// result still hold the larger web's values, which no view may show.
void FillTwoAfterNine(SimulationState& s)
{
    // Nine organisms are filled first so that the later two-organism fill leaves the nine-web
    // values behind in the higher slots.
    FillNine(s);
    // Only the four diet cells between the first two organisms are cleared here; slots 2 to 8 keep
    // what FillNine put in them.
    for (int p = 0; p < 2; ++p)
        for (int q = 0; q < 2; ++q)
            s.Web.DietMatrix[size_t(Cell(p, q))] = 0;
    fixture::FillInputs(s);
}

// Organism names in slot k-1 read "Org" plus k (slot 8 holds "Org9"), so any text holding Org3 to
// Org9 in any cell of any grid is a stale organism shown.
void VerifyNoStaleOrganism(const QList<ViewGrid*>& grids)
{
    for (const ViewGrid* g : grids)
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                for (int k = 3; k <= 9; ++k)
                    QVERIFY2(!CellText(g, r, c).contains(QStringLiteral("Org%1").arg(k)), qPrintable(g->objectName()));
}

// One view name can serve more than one grid, as loadEnviroPara does for the suspended particles
// and the sediment grids, so index picks which of the matching views to use.
const ViewRow& Row(const std::vector<ViewRow>& table, const char* view, int index = 0)
{
    return *ViewsNamed(table, view).at(size_t(index));
}

// The least a results window does for the colour: its grid builds a view
// and takes the results grids' colour.
class StandInResults : public OutputDialog {
public:
    // A results window reduced to one grid; loading it is enough to make the grid read the results
    // grids' colour, which is what the hidden-window test needs.
    explicit StandInResults(QWidget* parent) : OutputDialog(Design(), parent)
    {
        // grdFug is created in the constructor, before load() shows a view in it.
        grdFug = addGrid("grdFug", this, this, {9240, 5415});
    }
    void load() override
    {
        // The base load runs before the view is shown; the test reads LoadedChemEnviroPara right
        // after load() returns, so the colour must have been read inside this call.
        OutputDialog::load();
        showView(FugacityView());
        focusOK();
    }
    ViewGrid* grdFug;

    static ViewRow FugacityView()
    {
        // An organism table for grdFug: one "Organism" heading, one "Fugacity Pa" heading, and a
        // value column taken from OrganismResults::FugOrg.
        return OrganismTable("loadFug", "grdFug", 2)
            .at(1140)
            .colWidths(2, 1700)
            .width(3400)
            .head({"Organism"})
            .head({"Fugacity Pa"})
            .values({{Column<&OrganismResults::FugOrg>}});
    }

private:
    static OutputWindowDesign Design()
    {
        // Only the window's object name, size, title and the OK and Help places; nothing the tests
        // check depends on these beyond the window being buildable.
        OutputWindowDesign s;
        s.objectName = "frmResults";
        s.width = 9480;
        s.height = 6300;
        s.title = "Food Web Results";
        s.titleWidth = 9480;
        s.okLeft = 6840;
        s.okTop = 5760;
        s.helpLeft = 8160;
        s.helpTop = 5760;
        return s;
    }
};

}  // namespace

// Each test function gets a fresh state and a fresh main window from init(), which cleanup()
// destroys again.
class tst_ParamWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void abioticWindowShowsEveryView_data();
    void abioticWindowShowsEveryView();
    void foodWebWindowShowsEveryView_data();
    void foodWebWindowShowsEveryView();
    void pagesShowOnlyTheirOwnTables_data();
    void pagesShowOnlyTheirOwnTables();

    // Edge cases.
    void abioticReopensOnPageZeroInMol();
    void foodWebReopensOnPageZeroInCmAndDays();
    void gramsAndBackNarrowsAndWidensTheGrid();
    void solidsConcentrationZero();
    void defaultEnvironmentInTheHeading();
    void cubicMetresAndBackOnTheVolumesPage();
    void hoursKeepTheFoodLipidColumn();
    void negligibleBiotransformationInBothUnits();
    void predatorWithoutPrey();
    void rowLabelOfOrganismThree();
    void transportNamesSitAtTheTop();
    void abioticEscapeClosesAndFocusesFoodWeb();
    void abioticEnterClosesAndFocusesFoodWeb();
    void abioticEnterOnHelpOpensTheHelp();
    void foodWebEscapeStaysEnterClosesAndFocusesResults();
    void foodWebHelpOpensItsTopic();
    void sharedAccessKeyMovesTheFocusOnly();

    void resultsFirstThenThisWindowShowsTheSecondComputation();
    void theHiddenWindowGoesWithEveryResultsWindow();

private:
    using Fill = void (*)(SimulationState&);
    // Computes with the given fill through the main window and checks that the abiotic button is
    // then enabled and focused.
    void compute(Fill fill);
    // Opens the window through its main-window button and plays the user
    // in it; the result holds what went wrong with the script.
    QString openAbiotic(const std::function<void(frmChemEnviroPara*)>& user);
    QString openFoodWeb(const std::function<void(frmOrgPara*)>& user);

    // Recreated in init() for each test, reset in cleanup().
    std::unique_ptr<frmMain> main_;
};

// Runs once before all tests, so every window and every saved picture uses the program's font
// substitutions.
void tst_ParamWindows::initTestCase()
{
    // The faces the program runs with, so pictures show what a user sees.
    platform::InstallFontSubstitutions();
}

void tst_ParamWindows::init()
{
    // Unexpected warnings fail the test; the state is reset before the main window is built, so
    // the window loads from a clean state.
    windowtests::FailOnUnexpectedWarnings();
    fixture::FreshState();
    main_ = std::make_unique<frmMain>();
    main_->load(QPixmap());
    // Later focus checks, such as which main-window button holds the focus after a window closes,
    // need the main window shown and active.
    QVERIFY(fixture::ShowActive(*main_));
}

void tst_ParamWindows::cleanup()
{
    main_.reset();
}

void tst_ParamWindows::compute(Fill fill)
{
    // Opening a parameters window needs a computation first, since the abiotic button is only
    // checked enabled after one.
    fixture::Compute(*main_, fill);
    QVERIFY(main_->cmdChemEnviroPara->isEnabled());
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdChemEnviroPara"));
}

QString tst_ParamWindows::openAbiotic(const std::function<void(frmChemEnviroPara*)>& user)
{
    // The script answers the modal frmChemEnviroPara window with the user callback; the click on
    // the main-window button returns once the window has closed, and each caller's callback closes
    // it.
    platform::ModalScript windows;
    // A failed QCOMPARE or QVERIFY in the callback returns from the lambda only, skipping its
    // later steps; QtTest still records the failure, and the caller goes on to its own checks.
    windows.expect(QStringLiteral("frmChemEnviroPara"),
                   [&](QDialog* d) { user(static_cast<frmChemEnviroPara*>(d)); });
    main_->cmdChemEnviroPara->click();
    // Failures are read before the local script goes out of scope; an empty string means the
    // window came as expected.
    return windows.failures();
}

QString tst_ParamWindows::openFoodWeb(const std::function<void(frmOrgPara*)>& user)
{
    platform::ModalScript windows;
    // Same as openAbiotic, for the frmOrgPara window opened through cmdOrgPara.
    windows.expect(QStringLiteral("frmOrgPara"), [&](QDialog* d) { user(static_cast<frmOrgPara*>(d)); });
    main_->cmdOrgPara->click();
    return windows.failures();
}

// --- Every view in its place ---------------------------------------------------

void tst_ParamWindows::abioticWindowShowsEveryView_data()
{
    // Each view test runs once with two organisms and once with nine.
    QTest::addColumn<bool>("nine");
    QTest::newRow("N=2") << false;
    QTest::newRow("N=9") << true;
}

void tst_ParamWindows::abioticWindowShowsEveryView()
{
    QFETCH(bool, nine);
    // For two organisms a nine-organism computation runs first, so the higher slots of every input
    // and result hold the larger web's values when the two-organism computation follows.
    if (!nine)
        compute(&FillNine);
    compute(nine ? &FillNine : &FillTwoAfterNine);
    const SimulationState& s = TheState();
    const QString failures = openAbiotic([&](frmChemEnviroPara* d) {
        QCOMPARE(d->lblTitle->text(), QStringLiteral("Abiotic  Parameters"));
        // The hourglass shown during the load must be gone by the time the window is handed to the
        // user.
        QVERIFY(!platform::HourglassShown());  // the load's hourglass is gone
        QCOMPARE(d->Label1->text(), Q(s.Chem.ChemName + " in " + s.Env.EnvName));
        QCOMPARE(d->Label1->font().pointSizeF(), 12.0);
        QVERIFY(d->Label1->font().bold());
        QCOMPARE(d->SSTab1->currentIndex(), 0);
        QCOMPARE(d->SSTab1->tabButton(0)->text(), QStringLiteral("C&hemical Parameters"));
        QCOMPARE(d->SSTab1->tabButton(1)->text(), QStringLiteral("&Environmental Parameters"));
        QCOMPARE(d->SSTab1->tabButton(2)->text(), QStringLiteral("Chemical Co&ncentrations"));
        QCOMPARE(d->SSTab1->rowCount(), 1);
        // Index 0 is mol per cubic metre, index 1 grams; the window opens in mol.
        QCOMPARE(d->optChem[0]->text(), QStringLiteral("mol/m") + kSup);
        QCOMPARE(d->optChem[1]->text(), QStringLiteral("g/m") + kSup);
        QVERIFY(d->optChem.value(0));
        QVERIFY(!d->optChem.value(1));
        QCOMPARE(d->frameZVal->title(), QStringLiteral("Z Values mol/m") + kSup + QStringLiteral("Pa"));
        QCOMPARE(d->Frame3->title(), QStringLiteral("Suspended Particles"));
        QCOMPARE(d->Frame4->title(), QStringLiteral("Sediment Solids"));
        QCOMPARE(d->Frame1->title(), QStringLiteral("Chemical Concentrations"));
        // OK holds the focus and is the default button, which is what makes Enter on a radio
        // button close the window in a later test.
        QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->cmdOK));
        QVERIFY(d->cmdOK->isDefault());
        // Window size is designed in twips and checked after conversion to pixels.
        QCOMPARE(d->size(), QSize(platform::TwipsToPixels(8475), platform::TwipsToPixels(5790)));

        const std::vector<ViewRow>& t = ChemEnviroParaViews();
        // Each grid is replayed against the view of the table its window is built from; the two
        // loadEnviroPara views go to the suspended and the sediment grids in that order.
        VerifyReplays(d->grdChemPara, Row(t, "loadChemPara"));
        VerifyReplays(d->grdSusPar, Row(t, "loadEnviroPara", 0));
        VerifyReplays(d->grdSedSol, Row(t, "loadEnviroPara", 1));
        VerifyReplays(d->grdEnviroConc, Row(t, "loadEnviroConc"));
        VerifyReplays(d->grdSteadEnvConc, Row(t, "loadSteadEnvConcM"));
        VerifyReplays(d->grdZVal2, Row(t, "loadZValues"));
        // A few cells straight from the state, not through the table.
        QCOMPARE(CellText(d->grdChemPara, 1, 1), Fv(s.Chem.MolMass) + QStringLiteral(" g/mol"));
        QCOMPARE(CellText(d->grdSusPar, 1, 1), Fv(s.Abiotic.SusVolFraction));
        QCOMPARE(CellText(d->grdSteadEnvConc, 3, 1), Fv(s.Abiotic.CSusPartMol));
        QCOMPARE(CellText(d->grdZVal2, 5, 1), Fv(s.Abiotic.ZLipid));
        // Four rows for both organism counts.
        QCOMPARE(d->grdChemPara->rowCount(), 4);  // no table depends on the organism count

        // Pictures are named by organism count and page; they are saved only when
        // TROPHNET_GRAB_DIR is set.
        const QString grab = QStringLiteral("frmChemEnviroPara_N%1_").arg(nine ? 9 : 2);
        for (int page = 0; page < 3; ++page) {
            d->SSTab1->tabButton(page)->click();
            dialogtesting::Grab(d, grab + QStringLiteral("page%1").arg(page));
        }
        // Grams are switched on page 2, where the unit frame is shown, and that page is grabbed
        // again.
        d->optChem[1]->click();
        dialogtesting::Grab(d, grab + QStringLiteral("page2_g"));
        d->cmdOK->click();
        QVERIFY(!d->isVisible());
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    // Closing the abiotic window hands the focus to the food web button and leaves no abiotic
    // window loaded.
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdOrgPara"));
    QVERIFY(!LoadedChemEnviroPara());
}

void tst_ParamWindows::foodWebWindowShowsEveryView_data()
{
    QTest::addColumn<bool>("nine");
    QTest::newRow("N=2") << false;
    QTest::newRow("N=9") << true;
}

void tst_ParamWindows::foodWebWindowShowsEveryView()
{
    QFETCH(bool, nine);
    if (!nine)
        compute(&FillNine);
    compute(nine ? &FillNine : &FillTwoAfterNine);
    const SimulationState& s = TheState();
    // n is read after the computation, so for the two-organism row it is 2 even though nine slots
    // are filled.
    const int n = s.Web.OrgCount;
    const QString failures = openFoodWeb([&](frmOrgPara* d) {
        QCOMPARE(d->lblTitle->text(), QStringLiteral("Food Web Parameters"));
        QCOMPARE(d->size(), QSize(platform::TwipsToPixels(8940), platform::TwipsToPixels(6390)));
        QCOMPARE(d->SSTab1->currentIndex(), 0);
        const char* tabs[] = {"&Volumes", "&Biotransformation", "&Transport Rates", "&Respiration", "&Feeding Matrix"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(d->SSTab1->tabButton(i)->text(), QLatin1String(tabs[i]));
        QCOMPARE(d->SSTab1->rowCount(), 1);
        // Option1 index 2 is m³ and index 3 cm³; Option4 index 0 is hours and 1 days. The window
        // opens in cm³ and days.
        QCOMPARE(d->Option1[2]->text(), QStringLiteral("m") + kSup);
        QCOMPARE(d->Option1[3]->text(), QStringLiteral("cm") + kSup);
        QCOMPARE(d->Option4[0]->text(), QStringLiteral("Hours"));
        QCOMPARE(d->Option4[1]->text(), QStringLiteral("Days"));
        QVERIFY(d->Option1.value(3) && !d->Option1.value(2));
        QVERIFY(d->Option4.value(1) && !d->Option4.value(0));
        QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->cmdOK));

        const std::vector<ViewRow>& t = OrgParaViews();
        VerifyReplays(d->grdGenOrgPara, Row(t, "loadGenOrgParaCm"));
        VerifyReplays(d->grdOrgRtPara, Row(t, "loadOrgRtParaDays"));
        VerifyReplays(d->grdGillGut, Row(t, "loadOrgGillGut"));
        VerifyReplays(d->grdOrgRespPara, Row(t, "loadOrgRespPara"));
        VerifyReplays(d->grdFoodPref, Row(t, "loadFoodPref"));
        // Organisms start at row 2 under two heading rows, so the last organism is on row n + 1:
        // for n = 2 that is row 3, holding OrgVol[1].
        QCOMPARE(CellText(d->grdGenOrgPara, 2 + n - 1, 1), Fv(s.Web.OrgVol[size_t(n - 1)]));
        // The feeding matrix has organisms on rows 1 to n, one empty row, then the check sums: for
        // n = 2 the "Check Sum" row is row 4.
        QCOMPARE(CellText(d->grdFoodPref, n + 2, 0), QStringLiteral("Check Sum"));
        if (!nine) {
            // These prove the state still holds the ninth organism, so the stale-organism scan
            // below is searching for names that really are there.
            QCOMPARE(TheState().Web.OrgName[8], std::string("Org9"));  // stale slots, never shown
            QVERIFY(TheState().Org.OrgVolM3[8] > 0);
            VerifyNoStaleOrganism({d->grdGenOrgPara, d->grdOrgRtPara, d->grdGillGut, d->grdOrgRespPara, d->grdFoodPref});
        }

        // The headings over the Transport Rates grid and the feeding matrix.
        const auto tabTop = [&](const QWidget* w) {
            // Designed heading places are relative to the tab control, so label positions are
            // mapped into SSTab1 before comparing.
            return w->mapTo(d->SSTab1, QPoint(0, 0));
        };
        const ViewLayout& gut = d->grdGillGut->layout();
        // A heading keeps its designed place over its column, and moves
        // with the column where a column before it widened for its texts.
        const auto overColumn = [](const ViewLayout& shown, const char* view, int column, int left) {
            // The designed layout is built without measuring cells. The shift is the change of the
            // grid's left plus each earlier column's widening: with the left unchanged and column
            // 0 grown by 120 twips, a heading designed at 2160 over column 1 is expected at 2280.
            const ViewLayout designed = BuildView(TheState(), Row(OrgParaViews(), view), orgpara::SSTab1);
            int moved = shown.left - designed.left;
            for (int c = 0; c < column; ++c)
                moved += shown.columnWidths[size_t(c)] - designed.columnWidths[size_t(c)];
            return left + moved;
        };
        const struct {
            QLabel* label;
            const char* text;
            int left, width;
        } heads[] = {{d->Label4, "Gill Transport", overColumn(gut, "loadOrgGillGut", 1, 2160), 1575},
                     {d->Label5[0], "Gut Absorption Efficiency", overColumn(gut, "loadOrgGillGut", 3, 4320), 2655},
                     {d->Label6, "Gut Digestion", overColumn(gut, "loadOrgGillGut", 6, 7200), 1215}};
        // A heading stands at its place and at least as wide as designed;
        // it grows to the right where the face needs more room.
        const auto placed = [&](const QLabel* label, int left, int top, int width) {
            // Every heading is 255 twips high and sits 250 twips above its grid's top.
            const QRect want = platform::TwipsRect(left, top, width, 255);
            QCOMPARE(tabTop(label), want.topLeft());
            QCOMPARE(label->height(), want.height());
            // Width may exceed the design but never fall short of it, and must exceed the text's
            // pixel advance so none of it is clipped.
            QVERIFY(label->width() >= want.width());
            QVERIFY(label->width() > label->fontMetrics().horizontalAdvance(label->text()));
        };
        for (const auto& h : heads) {
            QCOMPARE(h.label->text(), QLatin1String(h.text));
            placed(h.label, h.left, gut.top - 250, h.width);
        }
        const ViewLayout& diet = d->grdFoodPref->layout();
        QCOMPARE(d->Label2->text(), QStringLiteral("Consumed"));
        // "Consumed" sits at the grid's own left edge over the row labels; "Consumer" follows
        // column 1, the first consumer column.
        placed(d->Label2, diet.left, diet.top - 250, 855);
        QCOMPARE(d->Label1->text(), QStringLiteral("Consumer"));
        placed(d->Label1, overColumn(diet, "loadFoodPref", 1, 4680), diet.top - 250, 735);

        // Pictures are named by the organism count actually computed.
        const QString grab = QStringLiteral("frmOrgPara_N%1_").arg(n);
        for (int page = 0; page < 5; ++page) {
            d->SSTab1->tabButton(page)->click();
            dialogtesting::Grab(d, grab + QStringLiteral("page%1").arg(page));
        }
        // Back on page 0 the volumes are switched to m³ and grabbed, then page 1 in hours.
        d->SSTab1->tabButton(0)->click();
        d->Option1[2]->click();
        dialogtesting::Grab(d, grab + QStringLiteral("page0_m3"));
        d->SSTab1->tabButton(1)->click();
        d->Option4[0]->click();
        dialogtesting::Grab(d, grab + QStringLiteral("page1_hours"));
        d->cmdOK->click();
        QVERIFY(!d->isVisible());
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    // Closing the food web window hands the focus to the results button.
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdResults"));
}

// --- Pages -------------------------------------------------------------------------

void tst_ParamWindows::pagesShowOnlyTheirOwnTables_data()
{
    QTest::addColumn<bool>("abiotic");
    QTest::addColumn<int>("page");
    // Each food web page is reached by click and by its access key; the abiotic page 0 only by
    // click.
    QTest::addColumn<int>("accessKey");  // 0: a click on the tab
    for (int p = 0; p < 3; ++p)
        QTest::addRow("abiotic page %d, clicked", p) << true << p << 0;
    // Alt+H is page 0's and the Help button's: only E and N are the tabs' own.
    QTest::addRow("abiotic page 1, Alt+E") << true << 1 << int(Qt::Key_E);
    QTest::addRow("abiotic page 2, Alt+N") << true << 2 << int(Qt::Key_N);
    // The underlined letters of the five food web tab texts, in page order.
    const Qt::Key keys[] = {Qt::Key_V, Qt::Key_B, Qt::Key_T, Qt::Key_R, Qt::Key_F};
    for (int p = 0; p < 5; ++p) {
        QTest::addRow("food web page %d, clicked", p) << false << p << 0;
        QTest::addRow("food web page %d, access key", p) << false << p << int(keys[p]);
    }
}

void tst_ParamWindows::pagesShowOnlyTheirOwnTables()
{
    QFETCH(bool, abiotic);
    QFETCH(int, page);
    QFETCH(int, accessKey);
    compute(&fixture::FillInputs);
    // An access key goes to the dialog with Alt; otherwise the tab button itself is clicked with
    // the mouse.
    const auto choose = [&](QDialog* d, platform::TabControl* tab) {
        if (accessKey)
            QTest::keyClick(d, Qt::Key(accessKey), Qt::AltModifier);
        else
            QTest::mouseClick(tab->tabButton(page), Qt::LeftButton);
    };
    // For each control the page it belongs to.
    const auto check = [&](const std::vector<std::pair<QWidget*, int>>& owners) {
        // isHidden reads the widget's own hidden flag, independent of whether its parent is shown,
        // so each control must have been hidden or shown by the page change itself.
        for (const auto& [w, on] : owners)
            QVERIFY2(w->isHidden() == (on != page), qPrintable(w->objectName()));
    };
    QString failures;
    if (abiotic) {
        failures = openAbiotic([&](frmChemEnviroPara* d) {
            // Start elsewhere, so that every page is reached by a change.
            d->SSTab1->tabButton(page == 2 ? 1 : 2)->click();
            choose(d, d->SSTab1);
            QTRY_COMPARE(d->SSTab1->currentIndex(), page);  // an access key clicks a moment later
            check({{d->grdChemPara, 0}, {d->grdSusPar, 1}, {d->Frame3, 1}, {d->grdSedSol, 1}, {d->Frame4, 1},
                   {d->grdEnviroConc, 2}, {d->grdSteadEnvConc, 2}, {d->Frame1, 2}, {d->grdZVal2, 2},
                   {d->frameZVal, 2}});
            // The unit frame comes and goes with its page.
            QCOMPARE(d->Frame2->isVisible(), page == 2);
            d->cmdOK->click();
        });
    } else {
        failures = openFoodWeb([&](frmOrgPara* d) {
            // Page 4 starts from page 3, every other page from page 4.
            d->SSTab1->tabButton(page == 4 ? 3 : 4)->click();
            choose(d, d->SSTab1);
            QTRY_COMPARE(d->SSTab1->currentIndex(), page);  // an access key clicks a moment later
            check({{d->grdGenOrgPara, 0}, {d->grdOrgRtPara, 1}, {d->grdGillGut, 2}, {d->Label4, 2},
                   {d->Label5[0], 2}, {d->Label6, 2}, {d->grdOrgRespPara, 3}, {d->grdFoodPref, 4}, {d->Label1, 4},
                   {d->Label2, 4}});
            // Frame2 shows only with the volumes page and Frame3 only with the biotransformation
            // page.
            QCOMPARE(d->Frame2->isVisible(), page == 0);
            QCOMPARE(d->Frame3->isVisible(), page == 1);
            d->cmdOK->click();
        });
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

// --- Edge cases ----------------------------------------------------------------------

void tst_ParamWindows::abioticReopensOnPageZeroInMol()
{
    // The first visit leaves the window on page 2 in grams; the second opening must start again on
    // page 0 in mol.
    compute(&fixture::FillInputs);
    QString failures = openAbiotic([](frmChemEnviroPara* d) {
        d->SSTab1->tabButton(2)->click();
        d->optChem[1]->click();
        QVERIFY(d->optChem.value(1));
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    failures = openAbiotic([](frmChemEnviroPara* d) {
        QCOMPARE(d->SSTab1->currentIndex(), 0);
        QVERIFY(d->optChem.value(0) && !d->optChem.value(1));
        // The concentration grid is rebuilt with the mol view even though it is hidden on page 0.
        VerifyReplays(d->grdSteadEnvConc, Row(ChemEnviroParaViews(), "loadSteadEnvConcM"));
        QVERIFY(!d->grdChemPara->isHidden());
        QVERIFY(d->grdSteadEnvConc->isHidden());
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

void tst_ParamWindows::foodWebReopensOnPageZeroInCmAndDays()
{
    compute(&fixture::FillInputs);
    // m³, hours and page 3 are chosen and left behind; the reopened window must be back on page 0
    // in cm³ and days.
    QString failures = openFoodWeb([](frmOrgPara* d) {
        d->Option1[2]->click();
        d->SSTab1->tabButton(1)->click();
        d->Option4[0]->click();
        d->SSTab1->tabButton(3)->click();
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    failures = openFoodWeb([](frmOrgPara* d) {
        QCOMPARE(d->SSTab1->currentIndex(), 0);
        QVERIFY(d->Option1.value(3) && !d->Option1.value(2));
        QVERIFY(d->Option4.value(1) && !d->Option4.value(0));
        VerifyReplays(d->grdGenOrgPara, Row(OrgParaViews(), "loadGenOrgParaCm"));
        VerifyReplays(d->grdOrgRtPara, Row(OrgParaViews(), "loadOrgRtParaDays"));
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

void tst_ParamWindows::gramsAndBackNarrowsAndWidensTheGrid()
{
    compute(&fixture::FillInputs);
    const QString failures = openAbiotic([](frmChemEnviroPara* d) {
        d->SSTab1->tabButton(2)->click();
        // Every cell of a grid, row by row, so a change anywhere shows up in one list comparison.
        const auto texts = [](const QTableWidget* g) {
            QStringList all;
            for (int r = 0; r < g->rowCount(); ++r)
                for (int c = 0; c < g->columnCount(); ++c)
                    all << CellText(g, r, c);
            return all;
        };
        // Grids the unit switch must leave alone; their texts and places are kept for comparing
        // after the switches.
        const QList<ViewGrid*> others = {d->grdChemPara, d->grdSusPar, d->grdSedSol, d->grdEnviroConc, d->grdZVal2};
        QList<QStringList> before;
        QList<QRect> places;
        for (ViewGrid* g : others) {
            before << texts(g);
            places << g->geometry();
        }
        // The seven row labels must stay the same in both units.
        QStringList labels;
        for (int r = 0; r < 7; ++r)
            labels << CellText(d->grdSteadEnvConc, r, 0);
        // Each unit at its width: the designed 4130 and 4045, or as wide as
        // its longest texts need, centred in the frame (mol/m3 needs more
        // than the frame holds, and shows in the narrow face instead).
        const auto centredAt = [&](const char* view, int designed) {
            // The width is the measured one for that view, at least its designed width, centred in
            // a frame 4215 wide: at 4130 the left is (4215 - 4130) / 2 = 42, at 4045 it is 85.
            const int width = Measured(d->grdSteadEnvConc, Row(ChemEnviroParaViews(), view)).width;
            QVERIFY(width >= designed);
            QCOMPARE(d->grdSteadEnvConc->geometry(), platform::TwipsRect((4215 - width) / 2, 360, width, 1975));
        };
        centredAt("loadSteadEnvConcM", 4130);
        // Two rounds check that going back and forth repeats the same widths and texts.
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(d->optChem[1], Qt::LeftButton);
            QVERIFY(d->optChem.value(1) && !d->optChem.value(0));
            centredAt("loadSteadEnvConcG", 4045);
            VerifyReplays(d->grdSteadEnvConc, Row(ChemEnviroParaViews(), "loadSteadEnvConcG"));
            for (int r = 0; r < 7; ++r) {
                QCOMPARE(CellText(d->grdSteadEnvConc, r, 0), labels[r]);
                // Each value in column 2 must start with the chosen unit and a space.
                QVERIFY(CellText(d->grdSteadEnvConc, r, 2).startsWith(QStringLiteral("g/m") + kSup + QLatin1Char(' ')));
            }
            QTest::mouseClick(d->optChem[0], Qt::LeftButton);
            QVERIFY(d->optChem.value(0) && !d->optChem.value(1));
            centredAt("loadSteadEnvConcM", 4130);
            VerifyReplays(d->grdSteadEnvConc, Row(ChemEnviroParaViews(), "loadSteadEnvConcM"));
            for (int r = 0; r < 7; ++r) {
                QCOMPARE(CellText(d->grdSteadEnvConc, r, 0), labels[r]);
                QVERIFY(CellText(d->grdSteadEnvConc, r, 2).startsWith(QStringLiteral("mol/m") + kSup + QLatin1Char(' ')));
            }
        }
        // After all the switches, the other grids keep their texts and their places.
        for (int i = 0; i < others.size(); ++i) {
            QCOMPARE(texts(others[i]), before[i]);
            QCOMPARE(others[i]->geometry(), places[i]);
        }
        // The switch does not refresh the page.
        QCOMPARE(d->SSTab1->currentIndex(), 2);
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

void tst_ParamWindows::solidsConcentrationZero()
{
    // A solids concentration of zero gives a volume fraction of exactly zero, and both cells must
    // read "0".
    compute([](SimulationState& s) {
        fixture::FillInputs(s);
        s.Env.SusMatCon = 0;
    });
    QCOMPARE(TheState().Abiotic.SusVolFraction, 0.0f);
    const QString failures = openAbiotic([](frmChemEnviroPara* d) {
        QCOMPARE(CellText(d->grdSusPar, 0, 0), QStringLiteral("Solids Concentration"));
        QCOMPARE(CellText(d->grdSusPar, 0, 1), QStringLiteral("0"));
        QCOMPARE(CellText(d->grdSusPar, 1, 0), QStringLiteral("Volume Fraction"));
        QCOMPARE(CellText(d->grdSusPar, 1, 1), QStringLiteral("0"));
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

void tst_ParamWindows::defaultEnvironmentInTheHeading()
{
    // The default environment name must appear in the heading as "Lake Merrowin".
    compute([](SimulationState& s) {
        fixture::FillInputs(s);
        s.Chem.ChemName = "PCB-153";
        s.Env.EnvName = DefaultName;
    });
    const QString failures = openAbiotic([](frmChemEnviroPara* d) {
        QCOMPARE(d->Label1->text(), QStringLiteral("PCB-153 in Lake Merrowin"));
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

void tst_ParamWindows::cubicMetresAndBackOnTheVolumesPage()
{
    // Rows 2 to 10 hold the nine organisms; in m³ the volume and lipid volume columns come from
    // the computed Org values, and the lipid fraction column from the web's inputs.
    compute(&FillNine);
    const SimulationState& s = TheState();
    const QString failures = openFoodWeb([&](frmOrgPara* d) {
        ViewGrid* g = d->grdGenOrgPara;
        const QRect place = g->geometry();
        QTest::mouseClick(d->Option1[2], Qt::LeftButton);
        QCOMPARE(CellText(g, 1, 1), QStringLiteral("m") + kSup);
        QCOMPARE(CellText(g, 1, 2), QStringLiteral("Fraction"));
        QCOMPARE(CellText(g, 1, 3), QStringLiteral("m") + kSup);
        QCOMPARE(CellText(g, 0, 1), QStringLiteral("Organism Volume"));
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(CellText(g, 2 + i, 0), Q(s.Web.OrgName[size_t(i)]));
            QCOMPARE(CellText(g, 2 + i, 1), Fv(s.Org.OrgVolM3[size_t(i)]));
            QCOMPARE(CellText(g, 2 + i, 2), Fv(s.Web.LipFrac[size_t(i)]));
            QCOMPARE(CellText(g, 2 + i, 3), Fv(s.Org.LipidVolM3[size_t(i)]));
        }
        VerifyReplays(g, Row(OrgParaViews(), "loadGenOrgParaM"));
        QTest::mouseClick(d->Option1[3], Qt::LeftButton);
        // Back in cm³ the volume column shows the web's input volumes again, and the grid has not
        // moved.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(CellText(g, 2 + i, 1), Fv(s.Web.OrgVol[size_t(i)]));
        VerifyReplays(g, Row(OrgParaViews(), "loadGenOrgParaCm"));
        QCOMPARE(g->geometry(), place);
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

void tst_ParamWindows::hoursKeepTheFoodLipidColumn()
{
    compute(&FillNine);
    const SimulationState& s = TheState();
    const QString failures = openFoodWeb([&](frmOrgPara* d) {
        d->SSTab1->tabButton(1)->click();
        ViewGrid* g = d->grdOrgRtPara;
        // Rows 1 to 10, the unit row and nine organisms, of the column that must not change with
        // the time unit.
        QStringList lipid;
        for (int r = 1; r < 11; ++r)
            lipid << CellText(g, r, 2);
        QTest::mouseClick(d->Option4[0], Qt::LeftButton);
        VerifyReplays(g, Row(OrgParaViews(), "loadOrgRtParaHours"));
        // In hours the feeding rate shows FeedRatePctH; back in days it shows the input FeedRt.
        QCOMPARE(CellText(g, 1, 1), QStringLiteral(" % vol/h"));
        QCOMPARE(CellText(g, 2, 1), Fv(s.Org.FeedRatePctH[0]));
        for (int r = 1; r < 11; ++r)
            QCOMPARE(CellText(g, r, 2), lipid[r - 1]);
        QTest::mouseClick(d->Option4[1], Qt::LeftButton);
        VerifyReplays(g, Row(OrgParaViews(), "loadOrgRtParaDays"));
        QCOMPARE(CellText(g, 2, 1), Fv(s.Web.FeedRt[0]));
        // The volumes page keeps its own choice.
        QVERIFY(d->Option1.value(3));
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

void tst_ParamWindows::negligibleBiotransformationInBothUnits()
{
    // A half-life of 1E+11 days is 1E+11 × 24 = 2.4E+12 hours, which is the text expected after
    // the switch to hours.
    compute(&fixture::FillInputs);  // the plankton's half-life is 1E+11 days
    const SimulationState& s = TheState();
    QCOMPARE(s.Web.MetHalf[0], 1E+11f);
    const QString failures = openFoodWeb([&](frmOrgPara* d) {
        ViewGrid* g = d->grdOrgRtPara;
        QCOMPARE(CellText(g, 2, 5), QStringLiteral("1.00E+11"));
        QCOMPARE(CellText(g, 2, 4), Fv(s.Org.RateBioD[0]));
        // The rate column is checked in scientific notation with a negative exponent, in days and
        // again in hours.
        QVERIFY(CellText(g, 2, 4).contains(QStringLiteral("E-")));
        QTest::mouseClick(d->Option4[0], Qt::LeftButton);
        QCOMPARE(CellText(g, 2, 5), QStringLiteral("2.40E+12"));
        QCOMPARE(CellText(g, 2, 5), Fv(s.Org.BioHalfLifeH[0]));
        QCOMPARE(CellText(g, 2, 4), Fv(s.Org.RateBioH[0]));
        QVERIFY(CellText(g, 2, 4).contains(QStringLiteral("E-")));
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

void tst_ParamWindows::predatorWithoutPrey()
{
    // Columns are consumers and rows what is consumed: the plankton's column is zero down to its
    // check sum, the fish's has 1.00 for plankton and a check sum of 1.00.
    compute(&fixture::FillInputs);  // the plankton eats nothing, the fish only plankton
    const QString failures = openFoodWeb([](frmOrgPara* d) {
        ViewGrid* g = d->grdFoodPref;
        // Two organisms give six rows: heading, two organisms, an empty row, the check sums and
        // one more.
        QCOMPARE(g->rowCount(), 6);
        QCOMPARE(CellText(g, 1, 1), QStringLiteral("0"));
        QCOMPARE(CellText(g, 2, 1), QStringLiteral("0"));
        QCOMPARE(CellText(g, 4, 1), QStringLiteral("0"));
        QCOMPARE(CellText(g, 1, 2), QStringLiteral("1.00"));
        QCOMPARE(CellText(g, 2, 2), QStringLiteral("0"));
        QCOMPARE(CellText(g, 4, 2), QStringLiteral("1.00"));
        QCOMPARE(CellText(g, 4, 0), QStringLiteral("Check Sum"));
        QCOMPARE(CellText(g, 3, 0), QString());
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

void tst_ParamWindows::rowLabelOfOrganismThree()
{
    compute(&FillNine);
    const QString failures = openFoodWeb([](frmOrgPara* d) {
        // Grid rows and columns are one-based against zero-based slots: row 3 and column 3 show
        // organism 3, the diet cell of slots 2 and 2.
        QCOMPARE(CellText(d->grdFoodPref, 3, 0), QStringLiteral("3 Org3"));
        QCOMPARE(CellText(d->grdFoodPref, 0, 3), QStringLiteral("3"));
        QCOMPARE(CellText(d->grdFoodPref, 3, 3), Fv(TheState().Web.DietMatrix[size_t(Cell(2, 2))]));
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

void tst_ParamWindows::transportNamesSitAtTheTop()
{
    compute(&FillNine);
    const QString failures = openFoodWeb([](frmOrgPara* d) {
        for (int r = 1; r < 10; ++r) {
            // On the transport grid organism names in column 0 sit at the top of their rows and
            // columns 1 to 6 are vertically centred; names on the respiration grid are centred.
            QCOMPARE(Qt::Alignment(d->grdGillGut->item(r, 0)->textAlignment()), Qt::AlignLeft | Qt::AlignTop);
            for (int c = 1; c < 7; ++c)
                QCOMPARE(Qt::Alignment(d->grdGillGut->item(r, c)->textAlignment()),
                         Qt::AlignLeft | Qt::AlignVCenter);
        }
        QCOMPARE(Qt::Alignment(d->grdOrgRespPara->item(2, 0)->textAlignment()), Qt::AlignLeft | Qt::AlignVCenter);
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

void tst_ParamWindows::abioticEscapeClosesAndFocusesFoodWeb()
{
    compute(&fixture::FillInputs);
    const QString failures = openAbiotic([](frmChemEnviroPara* d) {
        // Escape closes the window even with the focus on a tab button, and the food web button
        // takes the focus.
        d->SSTab1->tabButton(1)->setFocus();
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdOrgPara"));
}

void tst_ParamWindows::abioticEnterClosesAndFocusesFoodWeb()
{
    compute(&fixture::FillInputs);
    const QString failures = openAbiotic([](frmChemEnviroPara* d) {
        d->SSTab1->tabButton(2)->click();
        d->optChem[1]->setFocus();
        // Return on a radio button reaches the default OK button and closes the window.
        QTest::keyClick(d->optChem[1], Qt::Key_Return);
        QVERIFY(!d->isVisible());
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdOrgPara"));
}

void tst_ParamWindows::abioticEnterOnHelpOpensTheHelp()
{
    compute(&fixture::FillInputs);
    // One script holds both the abiotic window and the help window it opens, so a missing or extra
    // window shows in its failures.
    platform::ModalScript windows;
    dialogtesting::HelpSeen help;
    bool open = false;
    windows.expect(QStringLiteral("frmChemEnviroPara"), [&](QDialog* d) {
        auto* w = static_cast<frmChemEnviroPara*>(d);
        w->cmdHelp->setFocus();
        QTest::keyClick(w->cmdHelp, Qt::Key_Return);
        // Read after the key returns: Enter on Help must open the help and leave the parameters
        // window open.
        open = w->isVisible();
        w->cmdOK->click();
    });
    dialogtesting::ExpectHelp(windows, QStringLiteral("frmHelp2"), help);
    main_->cmdChemEnviroPara->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(help.title, QStringLiteral("Help - Abiotic Parameters"));
    QVERIFY(help.hasText);
    QVERIFY(open);
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdOrgPara"));
}

void tst_ParamWindows::foodWebEscapeStaysEnterClosesAndFocusesResults()
{
    compute(&fixture::FillInputs);
    const QString failures = openFoodWeb([](frmOrgPara* d) {
        // Escape must not close the food web window, from the focused widget or from a tab button;
        // only Return on OK does.
        QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
        QVERIFY(d->isVisible());
        d->SSTab1->tabButton(4)->setFocus();
        QTest::keyClick(d->SSTab1->tabButton(4), Qt::Key_Escape);
        QVERIFY(d->isVisible());
        d->cmdOK->setFocus();
        QTest::keyClick(d->cmdOK, Qt::Key_Return);
        QVERIFY(!d->isVisible());
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdResults"));
}

void tst_ParamWindows::foodWebHelpOpensItsTopic()
{
    compute(&fixture::FillInputs);
    platform::ModalScript windows;
    dialogtesting::HelpSeen help;
    bool open = false;
    windows.expect(QStringLiteral("frmOrgPara"), [&](QDialog* d) {
        auto* w = static_cast<frmOrgPara*>(d);
        // The Help button opens the help window scripted below, with the organism parameters
        // title, and leaves this window open.
        w->cmdHelp->click();
        open = w->isVisible();
        w->cmdOK->click();
    });
    dialogtesting::ExpectHelp(windows, QStringLiteral("frmHelp2"), help);
    main_->cmdOrgPara->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(help.title, QStringLiteral("Help - Organism Parameters"));
    QVERIFY(help.hasText);
    QVERIFY(open);
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdResults"));
}

void tst_ParamWindows::sharedAccessKeyMovesTheFocusOnly()
{
    compute(&fixture::FillInputs);
    // A help window opening would be an unexpected window of the script.
    const QString failures = openAbiotic([](frmChemEnviroPara* d) {
        d->SSTab1->tabButton(2)->click();
        // Alt+H belongs to both the Help button and the page-0 tab: the first press focuses Help,
        // the second the tab button, and neither press clicks anything.
        QTest::keyClick(d, Qt::Key_H, Qt::AltModifier);
        QTRY_COMPARE(d->focusWidget(), static_cast<QWidget*>(d->cmdHelp));
        QTest::keyClick(d, Qt::Key_H, Qt::AltModifier);
        QTRY_COMPARE(d->focusWidget(), static_cast<QWidget*>(d->SSTab1->tabButton(0)));
        // A button a shortcut clicks is held down until its click comes a
        // moment later: none is.
        for (const QAbstractButton* b : d->findChildren<QAbstractButton*>())
            QVERIFY2(!b->isDown(), qPrintable(b->objectName() + QStringLiteral(" is being clicked")));
        // The page shown has not changed, and the window is still open.
        QCOMPARE(d->SSTab1->currentIndex(), 2);
        QVERIFY(d->isVisible());
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

// --- The results grids' colour -------------------------------------------------

void tst_ParamWindows::resultsFirstThenThisWindowShowsTheSecondComputation()
{
    compute(&fixture::FillInputs);
    // The bulk water value of the first computation, to tell the hidden window's contents from the
    // second computation's.
    const QString first = Fv(TheState().Abiotic.CBulkWaterMol);

    platform::ModalScript windows;
    windows.expect(QStringLiteral("frmResults"), [&](QDialog* d) {
        auto* results = static_cast<frmResults*>(d);
        // Reading the colour loaded the abiotic window hidden, built from
        // the state of that moment.
        const frmChemEnviroPara* hidden = LoadedChemEnviroPara();
        QVERIFY(hidden);
        QVERIFY(!hidden->isVisible());
        QCOMPARE(CellText(hidden->grdSteadEnvConc, 0, 1), first);
        QCOMPARE(results->grdFug->palette().color(QPalette::Base), hidden->palette().color(QPalette::Window));
        // ResultsGridColor gives the same colour the results grid took: the hidden window's
        // background.
        QCOMPARE(ResultsGridColor(*results->grdFug), hidden->palette().color(QPalette::Window));
        // Later views read the same window.
        results->TabResult->tabButton(1)->click();
        QCOMPARE(LoadedChemEnviroPara(), hidden);
        QCOMPARE(results->grdSteadChemConc->palette().color(QPalette::Base), hidden->palette().color(QPalette::Window));
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!(w->objectName() == QLatin1String("frmChemEnviroPara") && w->isVisible()), "shown");
        results->cmdOK->click();
    });
    main_->cmdResults->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    // Closing the results window unloads the hidden abiotic window too.
    QVERIFY(!LoadedChemEnviroPara());

    // An input changes and Compute runs again.
    TheState().Conc.WaterConc *= 10;
    TheState().Chem.ChemName = "Second chemical";
    main_->cmdCompute->click();
    const QString second = Fv(TheState().Abiotic.CBulkWaterMol);
    QVERIFY(second != first);

    const QString failures = openAbiotic([&](frmChemEnviroPara* d) {
        // The window opened now is the loaded one and shows the second computation, not the window
        // read during the first results.
        QCOMPARE(LoadedChemEnviroPara(), d);
        QCOMPARE(d->Label1->text(), QStringLiteral("Second chemical in Example lake"));
        QCOMPARE(CellText(d->grdEnviroConc, 0, 1), Fv(TheState().Conc.WaterConc) + QStringLiteral(" ng/L"));
        QCOMPARE(CellText(d->grdSteadEnvConc, 0, 1), second);
        for (ViewGrid* g : {d->grdChemPara, d->grdSusPar, d->grdSedSol, d->grdEnviroConc, d->grdSteadEnvConc,
                            d->grdZVal2})
            QCOMPARE(g->palette().color(QPalette::Base), d->palette().color(QPalette::Window));
        d->cmdOK->click();
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    QVERIFY(!LoadedChemEnviroPara());
    // The focus goes on to the food web button as after any abiotic window.
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdOrgPara"));
}

void tst_ParamWindows::theHiddenWindowGoesWithEveryResultsWindow()
{
    compute(&fixture::FillInputs);
    // Three rounds check that each results window's hidden window goes with it and none is left
    // over to be reused by the next.
    for (int round = 0; round < 3; ++round) {
        QPointer<const frmChemEnviroPara> hidden;
        {
            StandInResults results(main_.get());
            results.load();
            hidden = LoadedChemEnviroPara();
            QVERIFY(hidden);
            QVERIFY(!hidden->isVisible());
        }
        // QPointer goes null when the hidden window is deleted, so this proves deletion rather
        // than only a cleared lookup.
        QVERIFY(hidden.isNull());
        QVERIFY(!LoadedChemEnviroPara());
    }
    // A grid outside any window is its own window: it keeps the hidden
    // window for as long as it lives.
    {
        // A grid with no parent, whose colour read must still give a valid colour and keep the
        // hidden window loaded while the grid exists.
        ViewGrid lone("grdLone", nullptr, nullptr, {1000, 1000});
        const QColor colour = ResultsGridColor(lone);
        QVERIFY(colour.isValid());
        QVERIFY(LoadedChemEnviroPara());
    }
    QVERIFY(!LoadedChemEnviroPara());
}

// QTest main for this test object; the moc file below supplies its slots.
QTEST_MAIN(tst_ParamWindows)
#include "tst_paramwindows.moc"
