// The food web results window's pages 2 to 6 as the user meets them: the
// choices that span several frames keep one button on and switch the kind
// with a unit clicked under another one, each switch shows the grid and
// labels of the chosen view with the cells of its own arrays, the balance
// matrix page's explanation reads as three lines, and no row of any view
// of the window lies under a frame or outside its page, at any organism
// count. Pictures of every page: trophnet_grab_results_pages <folder>.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

#include "core/FormatValue.h"
#include "core/SimulationState.h"
#include "display/ResultsViews.h"
#include "display/OutputDialog.h"
#include "display/frmResults.h"
#include "display/ViewGrid.h"
#include "platform/Platform.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/ResultsStates.h"
#include "tests/common/WindowWarnings.h"
#include "platform/TabControl.h"

using namespace trophnet;

namespace {

void ComputedState(int n)
{
    ResetState();
    InitGlobals();
    QVERIFY(resultsstates::FillComputed(TheState(), n));
}

// Each test gets a fresh window, loaded before it is shown and owned by the caller, so it is
// destroyed when the test function returns.
std::unique_ptr<frmResults> OpenWindow()
{
    auto w = std::make_unique<frmResults>();
    w->load();
    w->show();
    return w;
}

// Finds a radio button among the widget's children by its object name; the callers check for a
// null result themselves.
QRadioButton* Button(QWidget* w, const QString& name) { return dialogtesting::Child<QRadioButton>(w, name); }

// The user clicks the button, as on the screen.
void Click(QWidget* w, const QString& name)
{
    // The press lands 8 pixels from the button's left edge, at half its height, rather than at the
    // widget's centre that QTest picks by default.
    QRadioButton* b = Button(w, name);
    // A missing button fails with its name in the message, so the failing step can be read from
    // the log.
    QVERIFY2(b, qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

void TurnToPage(frmResults& w, int k)
{
    // The tab's own button is clicked, as a user would turn the page; the compare then proves the
    // click really changed the current page.
    w.TabResult->tabButton(k)->click();
    QCOMPARE(w.TabResult->currentIndex(), k);
}

// One step of the user on the window: "optX_k" clicks the button, "space
// optX_k" presses Space on it, "down optX_k" (up, left, right) presses the
// arrow key on it, "page k" turns to page k.
void Act(frmResults& w, const QString& step)
{
    // A step of one word is a click; "page 3" splits into {"page", "3"} and turns to page 3; "down
    // optRate_0" splits into the key word and the button's name.
    const QStringList words = step.split(QLatin1Char(' '));
    if (words.size() == 1) {
        Click(&w, step);
        return;
    }
    if (words[0] == QLatin1String("page")) {
        TurnToPage(w, words[1].toInt());
        return;
    }
    // Built once, on the first keyed step; a key word not in this map fails the check below.
    static const std::map<QString, Qt::Key> keys = {{QStringLiteral("space"), Qt::Key_Space},
                                                     {QStringLiteral("up"), Qt::Key_Up},
                                                     {QStringLiteral("down"), Qt::Key_Down},
                                                     {QStringLiteral("left"), Qt::Key_Left},
                                                     {QStringLiteral("right"), Qt::Key_Right}};
    QRadioButton* b = Button(&w, words[1]);
    // The whole step goes into the message, so both a missing button and an unknown key word
    // report what was asked.
    QVERIFY2(b && keys.count(words[0]), qPrintable(step));
    // Key presses reach only the focused widget of the active window, so the test waits for
    // activation, gives the button focus as a Tab would, and checks that the focus landed there
    // before pressing.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    b->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), b);
    QTest::keyClick(QApplication::focusWidget(), keys.at(words[0]));
}

// The names of the buttons of an array that are on.
QStringList OnButtons(QWidget* w, const QString& array, int count)
{
    // Looks at array_0 up to array_{count-1}, for example optRate_0 to optRate_3 for count 4, and
    // keeps those that are checked; a name with no button is skipped, so it counts as off.
    QStringList on;
    for (int i = 0; i < count; ++i)
        if (QRadioButton* b = Button(w, QStringLiteral("%1_%2").arg(array).arg(i)); b && b->isChecked())
            on << b->objectName();
    return on;
}

// Every cell the grid shows is the cell the view lays out for the state.
QString GridMismatch(const ViewGrid* grid, const char* view)
{
    // Returns an empty string when the grid matches, otherwise a message for the first difference;
    // a name with no view row is reported instead of looked up further.
    const ViewRow* row = FindResultsView(view);
    if (!row)
        return QStringLiteral("no view %1").arg(QLatin1String(view));
    // The expected layout is built afresh from the current state with the window's tab size, so
    // the grid is compared with what the view would show now.
    const ViewLayout l = BuildView(TheState(), *row, kTabResultSize);
    // The sizes are compared first, so the cell loop below never asks for a cell outside either
    // layout; a 10 x 4 grid against an expected 11 x 4 yields "view: 10 x 4, expected 11 x 4".
    if (grid->rowCount() != l.rows || grid->columnCount() != l.columns)
        return QStringLiteral("%1: %2 x %3, expected %4 x %5")
            .arg(QLatin1String(view))
            .arg(grid->rowCount())
            .arg(grid->columnCount())
            .arg(l.rows)
            .arg(l.columns);
    // Cells are compared row by row, left to right, and the first difference is reported with its
    // row and column.
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.columns; ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            // A cell with no item counts as an empty text, so it matches an expected empty cell.
            const QString shown = item ? item->text() : QString();
            if (shown != QString::fromStdString(l.text(r, c)))
                return QStringLiteral("%1 (%2, %3): \"%4\", expected \"%5\"")
                    .arg(QLatin1String(view))
                    .arg(r)
                    .arg(c)
                    .arg(shown, QString::fromStdString(l.text(r, c)));
        }
    return QString();
}

// True when neither the widget nor any of its parents below the window has been hidden, so a grid
// hidden by a switch, or one on a hidden page, reads as not shown.
bool Shown(QWidget* w) { return w->isVisibleTo(w->window()); }

// The grid's inside, from its size (a hidden grid's viewport is laid out
// only when it is first shown).
QSize Inside(const ViewGrid* g) { return g->size() - 2 * QSize(g->frameWidth(), g->frameWidth()); }

// Each view routine of the window by the name of its view; the rate
// constant views run their layout procedure first.
std::map<std::string, std::function<void(frmResults&)>> ViewRoutines()
{
    // Keyed by view name; a std::map keeps the names in sorted order, so the capitalised names
    // such as LoadOrgChemConcG come before the lower-case ones when the map is walked.
    std::map<std::string, std::function<void(frmResults&)>> m;
    // Turns a parameterless member function into a callable that runs it on whichever window it is
    // given.
    const auto add = [&m](const char* name, void (frmResults::*f)()) { m[name] = [f](frmResults& w) { (w.*f)(); }; };
    add("loadFug", &frmResults::loadFug);
    add("loadFugRat", &frmResults::loadFugRat);
    add("loadSedWatFugRat", &frmResults::loadSedWatFugRat);
    add("loadWatSedFug", &frmResults::loadWatSedFug);
    add("LoadOrgChemConcM", &frmResults::LoadOrgChemConcM);
    add("LoadOrgChemConcG", &frmResults::LoadOrgChemConcG);
    add("loadFoodChemConcM", &frmResults::loadFoodChemConcM);
    add("loadFoodChemConcG", &frmResults::loadFoodChemConcG);
    add("LoadZVal", &frmResults::LoadZVal);
    // The comma runs the uptake layout first and then fills it, so the grid has the uptake shape
    // before its cells are written; the other three rate entries pair their layout and load the
    // same way.
    m["loadRateUpH"] = [](frmResults& w) { w.layoutRateUp(), w.loadRateUpH(); };
    m["loadRateUpD"] = [](frmResults& w) { w.layoutRateUp(), w.loadRateUpD(); };
    m["loadRateRemH"] = [](frmResults& w) { w.layoutRateRem(), w.loadRateRemH(); };
    m["loadRateRemD"] = [](frmResults& w) { w.layoutRateRem(), w.loadRateRemD(); };
    add("loadDValUp", &frmResults::loadDValUp);
    add("loadDValRem", &frmResults::loadDValRem);
    add("loadSpecDVal", &frmResults::loadSpecDVal);
    add("loadTotFluxUpM", &frmResults::loadTotFluxUpM);
    add("loadTotFluxUpG", &frmResults::loadTotFluxUpG);
    add("loadTotFluxRemM", &frmResults::loadTotFluxRemM);
    add("loadTotFluxRemG", &frmResults::loadTotFluxRemG);
    add("loadSpecFluxM", &frmResults::loadSpecFluxM);
    add("loadSpecFluxG", &frmResults::loadSpecFluxG);
    add("loadWebMatrix", &frmResults::loadWebMatrix);
    add("loadExposVec", &frmResults::loadExposVec);
    add("loadMassCheck", &frmResults::loadMassCheck);
    return m;
}

}  // namespace

// Each private slot is a test run by QtTest, and a slot ending in _data supplies the rows of the
// test that shares its name.
class tst_frmResultsPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void loadOpensEveryPageOnItsFirstChoice();
    void rateSwitch_data();
    void rateSwitch();
    void dValueSwitch_data();
    void dValueSwitch();
    void fluxSwitch_data();
    void fluxSwitch();
    void checkSwitch_data();
    void checkSwitch();
    void refreshRebuildsTheChosenView();
    void massCheckExplanationReadsAsThreeLines();
    void massCheckGridHoldsAllThreeColumns();
    void everyOptionCaptionIsWholeInsideItsFrame();
    void nineOrganismFluxGridsStayClearOfTheFrame();
    void noRowOfAnyViewUnderAFrameOrOutsideItsPage_data();
    void noRowOfAnyViewUnderAFrameOrOutsideItsPage();
};

// The faces the program runs with, so texts measure as a user sees them.
void tst_frmResultsPages::initTestCase() { platform::InstallFontSubstitutions(); }

// Runs before every test function and before every data row, so each one starts with the warning
// check armed, the program folder set and a freshly computed nine-organism state.
void tst_frmResultsPages::init()
{
    windowtests::FailOnUnexpectedWarnings();
    platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    ComputedState(9);
}

// Right after load, each choice array has only its first button on, every page's grid holds the
// view of that first choice, and the window opens on page 0.
void tst_frmResultsPages::loadOpensEveryPageOnItsFirstChoice()
{
    auto w = OpenWindow();
    QCOMPARE(OnButtons(w.get(), "optFeedMet", 2), QStringList{"optFeedMet_0"});
    QCOMPARE(OnButtons(w.get(), "optRate", 4), QStringList{"optRate_0"});
    QCOMPARE(OnButtons(w.get(), "optDVal", 3), QStringList{"optDVal_0"});
    QCOMPARE(OnButtons(w.get(), "optFluxPick", 3), QStringList{"optFluxPick_0"});
    QCOMPARE(OnButtons(w.get(), "optFlux", 6), QStringList{"optFlux_0"});
    QCOMPARE(OnButtons(w.get(), "optCheck", 3), QStringList{"optCheck_0"});
    // Index 1 is micro-g/d and index 4 is mol/hour: the six flux units stand in pairs, mol/hour
    // first, one pair per kind.
    QCOMPARE(w->optFlux[1]->text(), QStringLiteral("\u00B5g/d"));
    QCOMPARE(w->optFlux[4]->text(), QStringLiteral("mol/hour"));
    QCOMPARE(w->grdZVal1->layout().view, std::string("LoadZVal"));
    QCOMPARE(GridMismatch(w->grdZVal1, "LoadZVal"), QString());
    QCOMPARE(GridMismatch(w->grdRate, "loadRateUpH"), QString());
    QCOMPARE(GridMismatch(w->grdDVal, "loadDValUp"), QString());
    // The matrices are built at load too, hidden.
    QCOMPARE(GridMismatch(w->grdSpecDVal, "loadSpecDVal"), QString());
    QCOMPARE(GridMismatch(w->grdFlux, "loadTotFluxUpM"), QString());
    QCOMPARE(GridMismatch(w->grdSpecFlux, "loadSpecFluxM"), QString());
    QCOMPARE(w->Label4->text(), QStringLiteral("Prey"));
    QCOMPARE(w->Label5[0]->text(), QStringLiteral("Predator"));
    QCOMPARE(GridMismatch(w->grdWebMatrix, "loadWebMatrix"), QString());
    QCOMPARE(GridMismatch(w->grdExposVec, "loadExposVec"), QString());
    QCOMPARE(GridMismatch(w->grdMassCheck, "loadMassCheck"), QString());
    QCOMPARE(w->TabResult->currentIndex(), 0);
}

// A scenario: the clicks from the opened window, then the buttons on and
// the view shown.
void tst_frmResultsPages::rateSwitch_data()
{
    // Each row lists the steps taken from the opened window on page 3, the process button and the
    // unit button expected on, and the view the rate grid must then hold.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("process");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("view");
    QTest::newRow("opened") << QStringList{} << "optFeedMet_0" << "optRate_0" << "loadRateUpH";
    QTest::newRow("Uptake, 1/d") << QStringList{"optRate_1"} << "optFeedMet_0" << "optRate_1" << "loadRateUpD";
    // Choosing another process keeps the time unit and moves it under the new process: optRate_0
    // (1/h under Uptake) becomes optRate_2 (1/h under Removal).
    QTest::newRow("Removal keeps 1/h") << QStringList{"optFeedMet_1"} << "optFeedMet_1" << "optRate_2"
                                       << "loadRateRemH";
    // A unit clicked under the other process switches the process too: optRate_3 is 1/d under
    // Removal, so Removal goes on and loadRateRemD is shown.
    QTest::newRow("Uptake, 1/h, then 1/d under Removal")
        << QStringList{"optRate_3"} << "optFeedMet_1" << "optRate_3" << "loadRateRemD";
    QTest::newRow("Removal 1/d, then Uptake keeps 1/d")
        << QStringList{"optRate_3", "optFeedMet_0"} << "optFeedMet_0" << "optRate_1" << "loadRateUpD";
    QTest::newRow("and Removal again keeps 1/d")
        << QStringList{"optRate_3", "optFeedMet_0", "optFeedMet_1"} << "optFeedMet_1" << "optRate_3"
        << "loadRateRemD";
    QTest::newRow("Removal 1/h, then 1/h under Uptake")
        << QStringList{"optFeedMet_1", "optRate_0"} << "optFeedMet_0" << "optRate_0" << "loadRateUpH";
    // A click on a button that is already on changes neither button nor view.
    QTest::newRow("a click on the unit that is on")
        << QStringList{"optRate_1", "optRate_1"} << "optFeedMet_0" << "optRate_1" << "loadRateUpD";
    QTest::newRow("a click on Uptake that is on") << QStringList{"optFeedMet_0"} << "optFeedMet_0" << "optRate_0"
                                                  << "loadRateUpH";
    QTest::newRow("a second click on Removal")
        << QStringList{"optFeedMet_1", "optFeedMet_1"} << "optFeedMet_1" << "optRate_2" << "loadRateRemH";
    // Leaving the page and coming back rebuilds the chosen view, so these rows check that the
    // rebuild still follows the buttons that are on.
    QTest::newRow("a click on Uptake that is on, another page and back")
        << QStringList{"optFeedMet_0", "page 5", "page 3"} << "optFeedMet_0" << "optRate_0" << "loadRateUpH";
    QTest::newRow("a second click on Removal 1/d, another page and back")
        << QStringList{"optRate_3", "optFeedMet_1", "page 0", "page 3"} << "optFeedMet_1" << "optRate_3"
        << "loadRateRemD";
    QTest::newRow("Space on Uptake that is on") << QStringList{"space optFeedMet_0"} << "optFeedMet_0"
                                                << "optRate_0" << "loadRateUpH";
    QTest::newRow("Space on the unit that is on")
        << QStringList{"space optRate_0", "page 4", "page 3"} << "optFeedMet_0" << "optRate_0" << "loadRateUpH";
    // Arrow keys move between the buttons: right and left cross from one process to the other,
    // while up and down stay within one frame, from one process to the other or from 1/h to 1/d.
    QTest::newRow("right arrow from Uptake chooses Removal")
        << QStringList{"right optFeedMet_0"} << "optFeedMet_1" << "optRate_2" << "loadRateRemH";
    QTest::newRow("down arrow from Uptake stays among the processes")
        << QStringList{"down optFeedMet_0"} << "optFeedMet_0" << "optRate_0" << "loadRateUpH";
    QTest::newRow("down arrow from 1/h chooses 1/d")
        << QStringList{"down optRate_0"} << "optFeedMet_0" << "optRate_1" << "loadRateUpD";
    QTest::newRow("right arrow from 1/d under Uptake to 1/d under Removal")
        << QStringList{"optRate_1", "right optRate_1"} << "optFeedMet_1" << "optRate_3" << "loadRateRemD";
}

// Replays the steps on page 3, then requires exactly one process and one unit on, the rate grid
// shown, and its layout named for and filled with the expected view.
void tst_frmResultsPages::rateSwitch()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, process);
    QFETCH(QString, unit);
    QFETCH(QString, view);
    auto w = OpenWindow();
    TurnToPage(*w, 3);
    for (const QString& c : clicks)
        Act(*w, c);
    QCOMPARE(OnButtons(w.get(), "optFeedMet", 2), QStringList{process});
    QCOMPARE(OnButtons(w.get(), "optRate", 4), QStringList{unit});
    QVERIFY(Shown(w->grdRate));
    QCOMPARE(w->grdRate->layout().view, view.toStdString());
    QCOMPARE(GridMismatch(w->grdRate, qPrintable(view)), QString());
}

void tst_frmResultsPages::dValueSwitch_data()
{
    // The title is empty for the species-to-species matrix because the title label is hidden then
    // and is not compared; the flag says whether the Food Consumption label must show.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("foodConsumption");
    QTest::newRow("opened") << QStringList{} << "optDVal_0" << "loadDValUp" << "D Values for Uptake Processes"
                            << true;
    QTest::newRow("Removal") << QStringList{"optDVal_1"} << "optDVal_1" << "loadDValRem"
                             << "D Values for Removal Processes" << false;
    QTest::newRow("Species-to-Species") << QStringList{"optDVal_2"} << "optDVal_2" << "loadSpecDVal" << QString()
                                        << false;
    QTest::newRow("Species-to-Species, then Uptake")
        << QStringList{"optDVal_2", "optDVal_0"} << "optDVal_0" << "loadDValUp" << "D Values for Uptake Processes"
        << true;
    QTest::newRow("Uptake, Removal, Uptake")
        << QStringList{"optDVal_1", "optDVal_0"} << "optDVal_0" << "loadDValUp" << "D Values for Uptake Processes"
        << true;
    QTest::newRow("a click on Uptake that is on, another page and back")
        << QStringList{"optDVal_0", "page 3", "page 4"} << "optDVal_0" << "loadDValUp"
        << "D Values for Uptake Processes" << true;
    QTest::newRow("a second click on Species-to-Species")
        << QStringList{"optDVal_2", "optDVal_2", "page 5", "page 4"} << "optDVal_2" << "loadSpecDVal" << QString()
        << false;
    QTest::newRow("Space on Removal that is on") << QStringList{"optDVal_1", "space optDVal_1"} << "optDVal_1"
                                                 << "loadDValRem" << "D Values for Removal Processes" << false;
    QTest::newRow("down arrow from Removal") << QStringList{"optDVal_1", "down optDVal_1"} << "optDVal_2"
                                             << "loadSpecDVal" << QString() << false;
}

// Replays the steps on page 4; the matrix grid shows only for loadSpecDVal, the list grid
// otherwise, and each grid keeps its own label set.
void tst_frmResultsPages::dValueSwitch()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, on);
    QFETCH(QString, view);
    QFETCH(QString, title);
    QFETCH(bool, foodConsumption);
    auto w = OpenWindow();
    TurnToPage(*w, 4);
    for (const QString& c : clicks)
        Act(*w, c);
    QCOMPARE(OnButtons(w.get(), "optDVal", 3), QStringList{on});
    const bool matrix = view == QLatin1String("loadSpecDVal");
    ViewGrid* shown = matrix ? w->grdSpecDVal : w->grdDVal;
    QCOMPARE(Shown(w->grdSpecDVal), matrix);
    QCOMPARE(Shown(w->grdDVal), !matrix);
    QCOMPARE(shown->layout().view, view.toStdString());
    QCOMPARE(GridMismatch(shown, qPrintable(view)), QString());
    QCOMPARE(Shown(w->lblDVal), !matrix);
    // Only the list views set a title, so the label's text is compared only when it is shown.
    if (!matrix)
        QCOMPARE(w->lblDVal->text(), title);
    QCOMPARE(Shown(w->Label8), foodConsumption);
    // The label texts are checked whether or not the label is shown, so a switch must hide a label
    // and not clear it.
    QCOMPARE(w->Label8->text(), QStringLiteral("Food Consumption"));
    QCOMPARE(Shown(w->Label2), matrix);
    QCOMPARE(Shown(w->Label3), matrix);
    QCOMPARE(w->Label2->text(), QStringLiteral("Prey"));
    QCOMPARE(w->Label3->text(), QStringLiteral("Predator"));
}

void tst_frmResultsPages::fluxSwitch_data()
{
    // The unit index is two times the kind plus the unit, with 0 for mol/hour and 1 for micro-g/d:
    // optFlux_5 is micro-g/d under Species-to-species (kind 2), so it shows loadSpecFluxG.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("view");
    QTest::newRow("opened") << QStringList{} << "optFluxPick_0" << "optFlux_0" << "loadTotFluxUpM";
    QTest::newRow("Uptake rates, micro-g/d") << QStringList{"optFlux_1"} << "optFluxPick_0" << "optFlux_1"
                                             << "loadTotFluxUpG";
    QTest::newRow("Removal rates keeps mol/hour")
        << QStringList{"optFluxPick_1"} << "optFluxPick_1" << "optFlux_2" << "loadTotFluxRemM";
    QTest::newRow("Removal rates, micro-g/d") << QStringList{"optFluxPick_1", "optFlux_3"} << "optFluxPick_1"
                                              << "optFlux_3" << "loadTotFluxRemG";
    // The chosen mass unit follows a change of kind: micro-g/d under Removal, optFlux_3, becomes
    // optFlux_1 under Uptake.
    QTest::newRow("Removal micro-g/d, then Uptake rates keeps micro-g/d")
        << QStringList{"optFluxPick_1", "optFlux_3", "optFluxPick_0"} << "optFluxPick_0" << "optFlux_1"
        << "loadTotFluxUpG";
    QTest::newRow("and then Species-to-species keeps micro-g/d")
        << QStringList{"optFluxPick_1", "optFlux_3", "optFluxPick_0", "optFluxPick_2"} << "optFluxPick_2"
        << "optFlux_5" << "loadSpecFluxG";
    QTest::newRow("Uptake rates, mol/hour, then micro-g/d under Species-to-species")
        << QStringList{"optFlux_5"} << "optFluxPick_2" << "optFlux_5" << "loadSpecFluxG";
    QTest::newRow("Species-to-species keeps mol/hour")
        << QStringList{"optFluxPick_2"} << "optFluxPick_2" << "optFlux_4" << "loadSpecFluxM";
    // A unit clicked in another kind's frame moves the kind as well: optFlux_2 belongs to Removal
    // rates.
    QTest::newRow("Species-to-species, then mol/hour under Removal rates")
        << QStringList{"optFluxPick_2", "optFlux_2"} << "optFluxPick_1" << "optFlux_2" << "loadTotFluxRemM";
    QTest::newRow("micro-g/d under Removal rates, then under Uptake rates")
        << QStringList{"optFlux_3", "optFlux_1"} << "optFluxPick_0" << "optFlux_1" << "loadTotFluxUpG";
    QTest::newRow("a click on Uptake rates that is on, another page and back")
        << QStringList{"optFluxPick_0", "page 0", "page 5"} << "optFluxPick_0" << "optFlux_0" << "loadTotFluxUpM";
    QTest::newRow("a second click on Removal rates, another page and back")
        << QStringList{"optFluxPick_1", "optFluxPick_1", "page 6", "page 5"} << "optFluxPick_1" << "optFlux_2"
        << "loadTotFluxRemM";
    QTest::newRow("a second click on Species-to-species, another page and back")
        << QStringList{"optFluxPick_2", "optFluxPick_2", "page 3", "page 5"} << "optFluxPick_2" << "optFlux_4"
        << "loadSpecFluxM";
    QTest::newRow("Space on Uptake rates that is on, another page and back")
        << QStringList{"space optFluxPick_0", "page 2", "page 5"} << "optFluxPick_0" << "optFlux_0"
        << "loadTotFluxUpM";
    QTest::newRow("Space on the unit that is on") << QStringList{"optFlux_5", "space optFlux_5"} << "optFluxPick_2"
                                                  << "optFlux_5" << "loadSpecFluxG";
    QTest::newRow("right arrow from Removal rates chooses Species-to-species")
        << QStringList{"optFluxPick_1", "right optFluxPick_1"} << "optFluxPick_2" << "optFlux_4"
        << "loadSpecFluxM";
    // A down arrow on a kind button keeps that kind on; the trip to page 0 and back then rebuilds
    // the view from the buttons.
    QTest::newRow("down arrow from Uptake rates stays among the kinds")
        << QStringList{"down optFluxPick_0", "page 0", "page 5"} << "optFluxPick_0" << "optFlux_0"
        << "loadTotFluxUpM";
    // A down arrow within a unit pair moves from mol/hour to micro-g/d, here from optFlux_2 to
    // optFlux_3.
    QTest::newRow("down arrow from mol/hour under Removal rates")
        << QStringList{"optFluxPick_1", "down optFlux_2"} << "optFluxPick_1" << "optFlux_3" << "loadTotFluxRemG";
}

// Replays the steps on page 5; kind 2 shows the matrix grid with the Prey and Predator labels,
// while the other two kinds share the list grid.
void tst_frmResultsPages::fluxSwitch()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, kind);
    QFETCH(QString, unit);
    QFETCH(QString, view);
    auto w = OpenWindow();
    TurnToPage(*w, 5);
    for (const QString& c : clicks)
        Act(*w, c);
    QCOMPARE(OnButtons(w.get(), "optFluxPick", 3), QStringList{kind});
    // One of the six, though the three pairs stand in three frames.
    QCOMPARE(OnButtons(w.get(), "optFlux", 6), QStringList{unit});
    const bool matrix = kind == QLatin1String("optFluxPick_2");
    ViewGrid* shown = matrix ? w->grdSpecFlux : w->grdFlux;
    QCOMPARE(Shown(w->grdSpecFlux), matrix);
    QCOMPARE(Shown(w->grdFlux), !matrix);
    QCOMPARE(Shown(w->Label4), matrix);
    QCOMPARE(Shown(w->Label5[0]), matrix);
    QCOMPARE(shown->layout().view, view.toStdString());
    QCOMPARE(GridMismatch(shown, qPrintable(view)), QString());
}

void tst_frmResultsPages::checkSwitch_data()
{
    // Each row gives only the index of the button expected on: 0 for Trophnet Matrix, 1 for
    // Exposure Vector and 2 for Mass Balance Check.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("on");
    QTest::newRow("opened") << QStringList{} << 0;
    QTest::newRow("Exposure Vector") << QStringList{"optCheck_1"} << 1;
    QTest::newRow("Mass Balance Check") << QStringList{"optCheck_2"} << 2;
    QTest::newRow("Mass Balance Check, then Trophnet Matrix") << QStringList{"optCheck_2", "optCheck_0"} << 0;
    QTest::newRow("a click on Trophnet Matrix that is on, another page and back")
        << QStringList{"optCheck_0", "page 5", "page 6"} << 0;
    QTest::newRow("a second click on Mass Balance Check") << QStringList{"optCheck_2", "optCheck_2"} << 2;
    QTest::newRow("Space on Exposure Vector that is on") << QStringList{"optCheck_1", "space optCheck_1"} << 1;
    QTest::newRow("up arrow from Exposure Vector") << QStringList{"optCheck_1", "up optCheck_1"} << 0;
}

// Replays the steps on page 6; exactly one of the three grids shows, the Prey and Predator
// headings show with the matrix, and the explanation shows with the mass balance check.
void tst_frmResultsPages::checkSwitch()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, on);
    auto w = OpenWindow();
    TurnToPage(*w, 6);
    for (const QString& c : clicks)
        Act(*w, c);
    QCOMPARE(OnButtons(w.get(), "optCheck", 3), QStringList{QStringLiteral("optCheck_%1").arg(on)});
    QCOMPARE(Shown(w->grdWebMatrix), on == 0);
    QCOMPARE(Shown(w->grdExposVec), on == 1);
    QCOMPARE(Shown(w->grdMassCheck), on == 2);
    QCOMPARE(Shown(w->Label13), on == 0);
    // Label5 is an array: its element 0 heads the flux matrix on page 5 and element 1 heads the
    // web matrix here.
    QCOMPARE(Shown(w->Label5[1]), on == 0);
    QCOMPARE(Shown(w->Label12), on == 2);
    QCOMPARE(w->Label13->text(), QStringLiteral("Prey"));
    QCOMPARE(w->Label5[1]->text(), QStringLiteral("Predator"));
    // The switch builds nothing: the tables are those of the load.
    QCOMPARE(GridMismatch(w->grdWebMatrix, "loadWebMatrix"), QString());
    QCOMPARE(GridMismatch(w->grdExposVec, "loadExposVec"), QString());
    QCOMPARE(GridMismatch(w->grdMassCheck, "loadMassCheck"), QString());
}

// The page's grids are overwritten by hand with a view that is not chosen, then the page is left
// and shown again; its refresh must build the chosen view over them.
void tst_frmResultsPages::refreshRebuildsTheChosenView()
{
    auto w = OpenWindow();
    TurnToPage(*w, 5);
    Click(w.get(), QStringLiteral("optFlux_5"));
    // Another view's cells are written over the grid; the refresh of the
    // page builds the chosen view again.
    w->loadSpecFluxM();
    TurnToPage(*w, 0);
    TurnToPage(*w, 5);
    QCOMPARE(w->grdSpecFlux->layout().view, std::string("loadSpecFluxG"));
    QCOMPARE(GridMismatch(w->grdSpecFlux, "loadSpecFluxG"), QString());
    QVERIFY(!Shown(w->grdFlux));

    TurnToPage(*w, 3);
    Click(w.get(), QStringLiteral("optRate_3"));
    // The uptake layout and cells overwrite the grid while Removal 1/d is chosen; turning to page
    // 4 and back must bring back loadRateRemD.
    w->layoutRateUp();
    w->loadRateUpH();
    TurnToPage(*w, 4);
    TurnToPage(*w, 3);
    QCOMPARE(GridMismatch(w->grdRate, "loadRateRemD"), QString());
}

// The explanation is one text with two line breaks, and each line must match word for word,
// including the double space after "i.e.".
void tst_frmResultsPages::massCheckExplanationReadsAsThreeLines()
{
    auto w = OpenWindow();
    QCOMPARE(w->Label12->text().split(QLatin1Char('\n')),
             (QStringList{"To ensure that this simulation achieves mass balance,",
                          "check that the two columns above are equal,",
                          "i.e.  Exposure Vector = (Trophnet Matrix) x (Fugacity Vector)"}));
    // The three lines fit the label's box.
    const QFontMetrics fm(w->Label12->font());
    // For example, with a line spacing of 16 pixels the label must be at least 48 pixels high, and
    // no line may be wider than the label.
    QVERIFY(3 * fm.lineSpacing() <= w->Label12->height());
    for (const QString& line : w->Label12->text().split(QLatin1Char('\n')))
        QVERIFY2(fm.horizontalAdvance(line) <= w->Label12->width(), qPrintable(line));
}

void tst_frmResultsPages::massCheckGridHoldsAllThreeColumns()
{
    auto w = OpenWindow();
    ViewGrid* g = w->grdMassCheck;
    // The right edge of the third column, in viewport pixels; it must fit inside the frame so that
    // no column needs a scroll.
    const int columns = g->columnViewportPosition(2) + g->columnWidth(2);
    QVERIFY2(columns <= Inside(g).width(),
             qPrintable(QStringLiteral("%1 > %2").arg(columns).arg(Inside(g).width())));
    // Centred on the page.
    const int page = w->TabResult->page(6)->width();
    // The left margin, x, and the right margin, page width minus x minus grid width, may differ by
    // at most 2 pixels: a 600-pixel page with a 300-pixel grid at x = 150 gives 150 on both sides.
    QVERIFY(std::abs(g->x() - (page - g->x() - g->width())) <= 2);
}

// The face standing in for the designed one is a little wider: a caption
// such as "Species-to-Species" or "Mass Balance Check" must not lose its
// last letters, nor its button reach past its frame.
void tst_frmResultsPages::everyOptionCaptionIsWholeInsideItsFrame()
{
    // Every radio button of the window is checked, on all pages; requiring at least 25 guards
    // against a search that finds too few.
    auto w = OpenWindow();
    const QList<QRadioButton*> buttons = w->findChildren<QRadioButton*>();
    QVERIFY(buttons.size() >= 25);
    QStringList faults;
    for (const QRadioButton* b : buttons) {
        const QString what = QStringLiteral("%1 \"%2\"").arg(b->objectName(), b->text());
        // The button must be at least as wide as CaptionWidth reports for it, or its caption would
        // be cut.
        const int need = CaptionWidth(*b);
        if (b->width() < need)
            faults << QStringLiteral("%1 cut: %2 < %3").arg(what).arg(b->width()).arg(need);
        // geometry().right() is x + width - 1, so a value equal to the parent's width already lies
        // one pixel past the frame.
        if (b->geometry().right() >= b->parentWidget()->width())
            faults << QStringLiteral("%1 past its frame").arg(what);
    }
    // Faults are collected for every button rather than stopping at the first, so one run lists
    // them all.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_frmResultsPages::nineOrganismFluxGridsStayClearOfTheFrame()
{
    // For mol/hour under Uptake rates, optFlux_0, and micro-g/d under Species-to-species,
    // optFlux_5, the last organism row must end above the top of Frame7.
    auto w = OpenWindow();
    TurnToPage(*w, 5);
    const QRect frame = w->Frame7->geometry();
    for (const QString& unit : {QStringLiteral("optFlux_0"), QStringLiteral("optFlux_5")}) {
        Click(w.get(), unit);
        // The kind decides which of the two grids is visible, so the grid is picked by its
        // visibility.
        ViewGrid* g = w->grdFlux->isVisibleTo(w.get()) ? w->grdFlux : w->grdSpecFlux;
        // The last row before the margin row: the ninth organism, or the
        // Total Fluxes row of the matrix.
        const int last = g->rowCount() - 2;
        QVERIFY(!g->item(last, 0)->text().isEmpty());
        // The bottom in page coordinates: grid top, plus frame, plus the row's offset in the
        // viewport, plus its height; 100 + 1 + 180 + 20 = 301 must not exceed the frame's top.
        const int bottom = g->y() + g->frameWidth() + g->rowViewportPosition(last) + g->rowHeight(last);
        QVERIFY2(bottom <= frame.top(), qPrintable(QStringLiteral("%1 > %2").arg(bottom).arg(frame.top())));
    }
    // "Prey" and "Predator" stand over the risen matrix as over the
    // designed one, and stay on the page.
    QVERIFY(w->Label4->geometry().bottom() < w->grdSpecFlux->y() + platform::TwipsToPixels(40));
    QVERIFY(w->Label4->y() >= 0);
    QCOMPARE(w->Label4->y(), w->Label5[0]->y());
    // The label keeps the designed gap to the grid, taken as the difference of the two converted
    // positions, 1260 and 1020 twips.
    QCOMPARE(w->grdSpecFlux->y() - w->Label4->y(), platform::TwipsToPixels(1260) - platform::TwipsToPixels(1020));
}

void tst_frmResultsPages::noRowOfAnyViewUnderAFrameOrOutsideItsPage_data()
{
    // One row for each organism count from 2 to 9.
    QTest::addColumn<int>("n");
    for (int n = 2; n <= 9; ++n)
        QTest::newRow(qPrintable(QStringLiteral("N=%1").arg(n))) << n;
}

void tst_frmResultsPages::noRowOfAnyViewUnderAFrameOrOutsideItsPage()
{
    QFETCH(int, n);
    // Only 2 and 9 are computed afresh; the counts in between reuse the nine-organism state left
    // by init.
    if (n != 2 && n != 9) {
        // A web of n organisms: the nine-organism results cut down, as
        // the views read only the first n.
        TheState().Web.OrgCount = static_cast<uint8_t>(n);
    } else {
        ComputedState(n);
    }
    // Every view routine runs in turn on the same window, in the map's sorted order, and each
    // check reads the grid right after its own build.
    auto w = OpenWindow();
    const auto routines = ViewRoutines();
    int checked = 0;
    for (const auto& [name, build] : routines) {
        build(*w);
        const ViewRow* row = FindResultsView(name);
        QVERIFY2(row, name.c_str());
        // The view's row names the grid it fills, and the grid's layout must then carry that
        // view's name.
        ViewGrid* g = w->grid(row->grid);
        QVERIFY2(g, row->grid);
        QCOMPARE(g->layout().view, name);
        QWidget* page = g->parentWidget();
        // Only the frames placed directly on the grid's page are tested for overlap, which is the
        // same parent that gives the grid's coordinates.
        const QList<QGroupBox*> frames = page->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly);
        // The last row, the margin row, is left out, as in the flux grid test.
        for (int r = 0; r + 1 < g->rowCount(); ++r) {
            // The row's cells in page coordinates, as wide as the grid's inside, so they can be
            // compared with the page and its frames.
            const QRect cells(g->x() + g->frameWidth(), g->y() + g->frameWidth() + g->rowViewportPosition(r),
                              Inside(g).width(), g->rowHeight(r));
            // Wholly inside the grid and the page, under no frame.
            QVERIFY2(g->rowViewportPosition(r) + g->rowHeight(r) <= Inside(g).height(),
                     qPrintable(QStringLiteral("%1 row %2 cut off").arg(QString::fromStdString(name)).arg(r)));
            QVERIFY2(page->rect().contains(cells),
                     qPrintable(QStringLiteral("%1 row %2 off the page").arg(QString::fromStdString(name)).arg(r)));
            for (const QGroupBox* f : frames)
                QVERIFY2(!f->geometry().intersects(cells),
                         qPrintable(QStringLiteral("%1 row %2 under %3")
                                        .arg(QString::fromStdString(name))
                                        .arg(r)
                                        .arg(f->objectName())));
        }
        ++checked;
    }
    // Compares the number of views that passed every check with the number of routines.
    QCOMPARE(checked, int(ViewRoutines().size()));
}

// Creates the application and runs every test slot of the class, with each data row of the tests
// that have one.
QTEST_MAIN(tst_frmResultsPages)
#include "tst_frmresultspages.moc"
