// The food web results window: its frame and tabs, the fugacity and
// concentration pages with their switches, the refresh on the tab
// control's events, closing with the focus on Diagram, Help over it, a new
// opening after a new Compute, and every organism row of the first two
// pages inside its tab and clear of the option frames, at two and nine
// organisms; a view naming a grid or a label the window lacks ends a test
// run and leaves a user's window open.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "core/FormatValue.h"
#include "core/SimulationState.h"
#include "mainwin/frmMain.h"
#include "display/ResultsViews.h"
#include "display/frmResults.h"
#include "platform/Modal.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "tests/common/ChildRun.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/ResultsStates.h"
#include "tests/common/WindowWarnings.h"
#include "tests/gui/tst_frmmain_fixture.h"
#include "platform/TabControl.h"

using namespace trophnet;

namespace {

using dialogtesting::CellText;

QString Format(float v) { return QString::fromStdString(FormatValue(v)); }

// Clicks the tab's own button at its centre, so the tab control handles a real mouse click and
// runs whatever refresh it does on a click; setting currentIndex directly would not exercise that.
void ClickTab(frmResults& w, int k)
{
    platform::TabButton* tab = w.TabResult->tabButton(k);
    QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
}

// The window on a computed state of n organisms, loaded and shown.
struct OpenWindow {
    // The members ok and w are built before this body runs. The window therefore exists before
    // FreshState; it reads the filled state only in load(), which must come after FillComputed.
    explicit OpenWindow(int n)
    {
        fixture::FreshState();
        ok = resultsstates::FillComputed(TheState(), n);
        w.load();
        w.show();
    }
    // A constructor cannot fail a test, so the result of FillComputed is kept here. Each test that
    // depends on the computed state checks it with QVERIFY(o.ok).
    bool ok = false;
    frmResults w;
};

// The part of each organism row that the grid shows, in its page.
std::vector<QRect> OrganismRows(const ViewGrid* g, int headerRows, int n)
{
    // Returns one rectangle per organism, in the grid's parent coordinates (the same space as the
    // tab page and option frame geometries it is compared with). An empty rectangle marks a row
    // not fully visible.
    std::vector<QRect> rows;
    // The viewport's top-left is mapped into the grid's parent, so rows given in viewport
    // coordinates can be moved into the same space as the page and frame.
    const QRect viewport(g->viewport()->mapTo(g->parentWidget(), QPoint(0, 0)), g->viewport()->size());
    for (int i = 0; i < n; ++i) {
        // Organism rows follow the header rows. With the two header rows of the fugacity grid,
        // organism 0 sits at row 2 and organism 1 at row 3.
        const int r = headerRows + i;
        QRect row(g->columnViewportPosition(0), g->rowViewportPosition(r), 0, g->rowHeight(r));
        // The row spans from the first column's left edge to the last column's right edge.
        // setRight keeps the left edge, so the width becomes right - left + 1.
        row.setRight(g->columnViewportPosition(g->columnCount() - 1) + g->columnWidth(g->columnCount() - 1) - 1);
        row.translate(viewport.topLeft());
        // Clipping to the viewport cuts off any part the grid does not show. A row scrolled wholly
        // out of view ends up empty.
        rows.push_back(row.intersected(viewport));
        // The whole height of the row is inside the grid.
        if (row.bottom() > viewport.bottom())
            rows.back() = QRect();
    }
    // Each rectangle is either a whole visible row, clipped only in width, or empty. The caller
    // treats an empty one as a row the tab does not show in full.
    return rows;
}

}  // namespace

class tst_frmResults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void frameTitleAndTabs();
    void opensOnFugacityWhateverWasChosenLastTime();
    void fugacitySwitchOnlyChangesVisibility();
    void concentrationSwitchRebuildsTheChosenView_data();
    void concentrationSwitchRebuildsTheChosenView();
    void gramsViewIsBuiltAgainWhenThePageComesBack();
    void refreshRunsOnTheTabControlsKeysAndFocus();
    void closesWithTheFocusOnDiagram_data();
    void closesWithTheFocusOnDiagram();
    void helpLeavesTheWindowOpen();
    void newComputeShowsNewValuesAtTheNextOpening();
    void organismRowsStayInsideTheirTab_data();
    void organismRowsStayInsideTheirTab();
    void concentrationHeadingsStandWithTheirGrid_data();
    void concentrationHeadingsStandWithTheirGrid();
    void viewNamingWhatTheWindowLacks_data();
    void viewNamingWhatTheWindowLacks();
};

void tst_frmResults::init()
{
    // Any warning the test does not expect fails the test it occurs in.
    windowtests::FailOnUnexpectedWarnings();
    // The faces the program runs with, so the pictures show what a user sees.
    platform::InstallFontSubstitutions();
    // Every test starts from a fresh state. Tests that open the window through OpenWindow reset it
    // again there, before filling.
    fixture::FreshState();
}

void tst_frmResults::cleanup()
{
    // After each test no hourglass cursor may remain, whichever way the window was closed.
    QVERIFY(!platform::HourglassShown());
}

void tst_frmResults::frameTitleAndTabs()
{
    OpenWindow o(2);
    QVERIFY(o.ok);
    frmResults& w = o.w;
    QCOMPARE(w.objectName(), QStringLiteral("frmResults"));
    // Sizes are designed in twips and compared after the same TwipsToPixels conversion the window
    // uses, so the test holds at any screen resolution.
    QCOMPARE(w.size(), QSize(platform::TwipsToPixels(9480), platform::TwipsToPixels(6390)));
    QCOMPARE(w.lblTitle->text(), QStringLiteral("Food Web Results"));
    QCOMPARE(w.lblTitle->height(), platform::TwipsToPixels(255));
    // The & marks the access key, here K.
    QCOMPARE(w.cmdOK->text(), QStringLiteral("O&K"));
    QVERIFY(w.cmdOK->isDefault());
    QCOMPARE(w.cmdHelp->text(), QStringLiteral("&Help"));
    QCOMPARE(w.TabResult->count(), 7);
    QCOMPARE(w.TabResult->rowCount(), 1);
    const QStringList captions = {"&Fugacity/BCF", "Conc/&Amount", "&Z Values", "&Rate Constant",
                                  "D &Values",     "F&luxes",      "Web Matri&x"};
    for (int k = 0; k < 7; ++k)
        QCOMPARE(w.TabResult->tabButton(k)->text(), captions[k]);
    QCOMPARE(w.optSteadConc[2]->text(), QStringLiteral("mol/m\u00B3"));
    QCOMPARE(w.optSteadConc[3]->text(), QStringLiteral("g/m\u00B3"));
    QCOMPARE(w.optFug[1]->text(), QStringLiteral("Fugacity Ratios"));
    QCOMPARE(w.Label7->text(), QStringLiteral("Organism"));
    QCOMPARE(w.Label6->text(), QStringLiteral("Food"));
    // The window keeps a frame, but CustomizeWindowHint without WindowTitleHint leaves it with no
    // title bar.
    QVERIFY(w.windowFlags() & Qt::CustomizeWindowHint);
    QVERIFY(!(w.windowFlags() & Qt::WindowTitleHint));
}

void tst_frmResults::opensOnFugacityWhateverWasChosenLastTime()
{
    fixture::FreshState();
    QVERIFY(resultsstates::FillComputed(TheState(), 2));
    // The script answers each modal frmResults in the order the expectations are given. The first
    // run changes every choice; the second checks that none of them carried over.
    platform::ModalScript windows;
    const auto openAndLook = [](QDialog* d) {
        auto* w = static_cast<frmResults*>(d);
        QCOMPARE(w->TabResult->currentIndex(), 0);
        // The window opens on the first tab with the first fugacity and concentration options, and
        // with OK holding the focus.
        QVERIFY(w->optFug.value(0));
        QVERIFY(w->optSteadConc.value(0));
        QVERIFY(w->grdFug->isVisible());
        QVERIFY(w->grdFug3->isVisible());
        QVERIFY(!w->grdFugRat->isVisible());
        QVERIFY(!w->grdFug2->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdOK));
    };
    windows.expect(QStringLiteral("frmResults"), [&](QDialog* d) {
        openAndLook(d);
        auto* w = static_cast<frmResults*>(d);
        w->optFug[1]->click();
        ClickTab(*w, 1);
        // g is chosen on the concentration page before closing. The second opening must still show
        // mol.
        w->optSteadConc[1]->click();
        w->cmdOK->click();
    });
    windows.expect(QStringLiteral("frmResults"), [&](QDialog* d) {
        openAndLook(d);
        auto* w = static_cast<frmResults*>(d);
        ClickTab(*w, 1);
        // Although g was chosen last time, the organism grid shows ConcOrgMol and the heading
        // reads mol.
        QCOMPARE(CellText(w->grdSteadChemConc, 1, 1), Format(TheState().Org.ConcOrgMol[0]));
        QCOMPARE(w->Label10->text(), QStringLiteral("Amounts mol"));
        w->cmdOK->click();
    });
    // Two separate window objects, each loaded and run modally. Each one consumes the next
    // expectation of the script.
    for (int i = 0; i < 2; ++i) {
        frmResults w;
        w.load();
        platform::RunModal(&w);
    }
    // Fails when an expected window never opened or a check inside a script failed.
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
}

void tst_frmResults::fugacitySwitchOnlyChangesVisibility()
{
    OpenWindow o(2);
    frmResults& w = o.w;
    const QString before = CellText(w.grdFug, 2, 1);
    // The state changes after load. If a click rebuilt page 0, grdFug would show the new value and
    // the comparison at the end would fail.
    TheState().Org.FugOrg[0] = 7.5f;  // page 0's views are built at load only
    w.optFug[1]->click();
    QVERIFY(w.grdFugRat->isVisible() && w.grdFug2->isVisible());
    QVERIFY(!w.grdFug->isVisible() && !w.grdFug3->isVisible());
    w.optFug[0]->click();
    QVERIFY(w.grdFug->isVisible() && w.grdFug3->isVisible());
    QVERIFY(!w.grdFugRat->isVisible() && !w.grdFug2->isVisible());
    // Clicking the current tab again must not rebuild the page either; the cell still reads as
    // before.
    ClickTab(w, 0);
    QCOMPARE(CellText(w.grdFug, 2, 1), before);
    QCOMPARE(CellText(w.grdFug2, 0, 0), QStringLiteral("Sediment to Water Fugacity Ratio"));
    QCOMPARE(CellText(w.grdFug3, 1, 1), Format(TheState().Abiotic.FugSed));
}

void tst_frmResults::concentrationSwitchRebuildsTheChosenView_data()
{
    QTest::addColumn<int>("button");
    // True for the two organism views (grdSteadChemConc with Label9 and Label10), false for the
    // two food views (grdFood).
    QTest::addColumn<bool>("organism");
    QTest::addColumn<QString>("label1");
    QTest::newRow("mol") << 0 << true << QStringLiteral("Chemical Concentrations and Amounts");
    QTest::newRow("g") << 1 << true << QStringLiteral("Chemical Concentrations and Amounts");
    QTest::newRow("mol/m3") << 2 << false << QStringLiteral("Chemical Concentrations in food mol/m\u00B3");
    QTest::newRow("g/m3") << 3 << false << QStringLiteral("Chemical Concentrations in food g/m\u00B3");
}

void tst_frmResults::concentrationSwitchRebuildsTheChosenView()
{
    QFETCH(int, button);
    QFETCH(bool, organism);
    QFETCH(QString, label1);
    // Nine organisms, so every organism row is checked with a full grid.
    OpenWindow o(9);
    frmResults& w = o.w;
    ClickTab(w, 1);
    // Off the first button and back, so that every button's Click runs.
    w.optSteadConc[button == 3 ? 2 : 3]->click();
    w.optSteadConc[button]->click();
    const OrganismResults& r = TheState().Org;
    QVERIFY(w.Label1->isVisible());
    QCOMPARE(w.Label1->text(), label1);
    QCOMPARE(w.grdSteadChemConc->isVisible(), organism);
    QCOMPARE(w.Label9->isVisible(), organism);
    QCOMPARE(w.Label10->isVisible(), organism);
    QCOMPARE(w.grdFood->isVisible(), !organism);
    // The arrays are indexed by button: first data column in shown, last checked column in last.
    // For example, button 1 expects ConcOrgG in column 1 and AmtOrgLipG in column 4.
    const OrgArray* shown[4] = {&r.ConcOrgMol, &r.ConcOrgG, &r.ConcFoodMol, &r.ConcFoodG};
    const OrgArray* last[4] = {&r.AmtOrgLipMol, &r.AmtOrgLipG, &r.ConcFoodLipMol, &r.ConcFoodLipG};
    const QTableWidget* g = organism ? w.grdSteadChemConc : w.grdFood;
    for (int i = 0; i < 9; ++i) {
        // Row 0 holds the headings, so organism i is read at row 1 + i, with its name in column 0.
        QCOMPARE(CellText(g, 1 + i, 0), QString::fromStdString(TheState().Web.OrgName[size_t(i)]));
        QCOMPARE(CellText(g, 1 + i, 1), Format((*shown[button])[size_t(i)]));
        // The organism grid's last checked column is 4; the food grid's is 2.
        QCOMPARE(CellText(g, 1 + i, organism ? 4 : 2), Format((*last[button])[size_t(i)]));
    }
    if (organism) {
        QCOMPARE(w.Label9->text(), button == 0 ? QStringLiteral("Concentrations mol/m\u00B3")
                                               : QStringLiteral("Concentrations g/m\u00B3"));
        QCOMPARE(w.Label10->text(), button == 0 ? QStringLiteral("Amounts mol") : QStringLiteral("Amounts g"));
    }
}

void tst_frmResults::gramsViewIsBuiltAgainWhenThePageComesBack()
{
    OpenWindow o(2);
    frmResults& w = o.w;
    ClickTab(w, 1);
    w.optSteadConc[1]->click();
    QCOMPARE(CellText(w.grdSteadChemConc, 1, 1), Format(TheState().Org.ConcOrgG[0]));
    // Leaving for tab 4 hides the page. The value written next can then only appear if the return
    // to the page rebuilds it.
    ClickTab(w, 4);
    QVERIFY(!w.grdSteadChemConc->isVisible());
    // What the page shows on its return is built then, from the state.
    TheState().Org.ConcOrgG[0] = 42.25f;
    ClickTab(w, 1);
    QVERIFY(w.optSteadConc.value(1));
    QVERIFY(w.grdSteadChemConc->isVisible() && w.Label1->isVisible() && w.Label9->isVisible());
    QVERIFY(!w.grdFood->isVisible());
    // A literal, not Format, so the expected text for 42.25 is pinned exactly.
    QCOMPARE(CellText(w.grdSteadChemConc, 1, 1), QStringLiteral("42.2"));
    QCOMPARE(w.Label9->text(), QStringLiteral("Concentrations g/m\u00B3"));
    QCOMPARE(w.Label10->text(), QStringLiteral("Amounts g"));
}

void tst_frmResults::refreshRunsOnTheTabControlsKeysAndFocus()
{
    OpenWindow o(2);
    frmResults& w = o.w;
    // The window must be active for key clicks to reach the focused tab button.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    platform::TabButton* first = w.TabResult->tabButton(0);
    first->setFocus(Qt::TabFocusReason);
    // The state changes before the page turns. Reading "3.50" afterwards proves that the Right
    // arrow key rebuilt page 1 from the state.
    TheState().Org.ConcOrgMol[1] = 3.5f;
    // The arrow key moves to the next tab, and the focus moves with it.
    QTest::keyClick(first, Qt::Key_Right);
    QCOMPARE(w.TabResult->currentIndex(), 1);
    QVERIFY(w.TabResult->tabButton(1)->hasFocus());
    QCOMPARE(CellText(w.grdSteadChemConc, 2, 1), QStringLiteral("3.50"));
    QVERIFY(w.Label1->isVisible());
    // The access key of a tab caption turns the page too.
    QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    QTest::keyClick(&w, Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE(w.TabResult->currentIndex(), 0);
    QVERIFY(w.grdFug->isVisible());
}

void tst_frmResults::closesWithTheFocusOnDiagram_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "ok";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Enter on an option button") << "option";
    QTest::newRow("Escape on a tab") << "tab";
}

void tst_frmResults::closesWithTheFocusOnDiagram()
{
    QFETCH(QString, how);
    // A shown, active main window with a computed state. Its cmdResults then opens the results
    // window modally, and the focus can return to it afterwards.
    frmMain main;
    main.load(QPixmap());
    QVERIFY(fixture::ShowActive(main));
    fixture::Compute(main);
    platform::ModalScript windows;
    bool closed = false;
    windows.expect(QStringLiteral("frmResults"), [&](QDialog* d) {
        auto* w = static_cast<frmResults*>(d);
        if (how == "ok") {
            w->cmdOK->click();
        } else if (how == "option") {
            ClickTab(*w, 1);
            // Return is pressed on a concentration option button, which must close the window
            // rather than only choose the option.
            w->optSteadConc[2]->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(w->optSteadConc[2], Qt::Key_Return);
        } else if (how == "tab") {
            w->TabResult->tabButton(3)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w->TabResult->tabButton(3), Qt::Key_Escape);
        } else {
            QTest::keyClick(w, how == "enter" ? Qt::Key_Return : Qt::Key_Enter);
            if (how == "escape")
                QTest::keyClick(w, Qt::Key_Escape);
        }
        // Read inside the script, while the modal call is still running, so it tells whether the
        // key or click itself closed the window.
        closed = !w->isVisible();
    });
    main.cmdResults->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY(closed);
    // After any of the ways of closing, the main window's focus lands on cmdDiag.
    QCOMPARE(fixture::FocusName(main), QStringLiteral("cmdDiag"));
}

void tst_frmResults::helpLeavesTheWindowOpen()
{
    QVERIFY(resultsstates::FillComputed(TheState(), 2));
    platform::ModalScript windows;
    bool openAfter = false;
    // Records the help window's title, the widget it was opened over, and whether that widget was
    // visible at the time.
    dialogtesting::HelpSeen help;
    windows.expect(QStringLiteral("frmResults"), [&](QDialog* d) {
        auto* w = static_cast<frmResults*>(d);
        // The help window is modal too; ExpectHelp's script closes it, and only then does the
        // click return. openAfter is read after that.
        w->cmdHelp->click();
        openAfter = w->isVisible();
        w->cmdOK->click();
    });
    // Added after the results expectation, since help opens from inside the results window's
    // script.
    dialogtesting::ExpectHelp(windows, QStringLiteral("frmHelp"), help);
    frmResults w;
    w.load();
    platform::RunModal(&w);
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(help.title, QStringLiteral("Help - Food Web Results"));
    // Help was opened over this results window, while the window was still shown.
    QCOMPARE(help.over, static_cast<QWidget*>(&w));
    QVERIFY(help.overShown);
    QVERIFY(openAfter);
}

void tst_frmResults::newComputeShowsNewValuesAtTheNextOpening()
{
    frmMain main;
    main.load(QPixmap());
    QVERIFY(fixture::ShowActive(main));
    fixture::Compute(main);
    QStringList seen;
    platform::ModalScript windows;
    // Each opening records three cells: organism 1's fugacity (row 3, after two header rows), the
    // first value of grdFug3, and organism 1's amount in mol (row 2, column 3) on page 1.
    const auto read = [&](QDialog* d) {
        auto* w = static_cast<frmResults*>(d);
        seen << CellText(w->grdFug, 3, 1) << CellText(w->grdFug3, 0, 1);
        ClickTab(*w, 1);
        seen << CellText(w->grdSteadChemConc, 2, 3);
        w->cmdOK->click();
    };
    windows.expect(QStringLiteral("frmResults"), read);
    windows.expect(QStringLiteral("frmResults"), read);
    main.cmdResults->click();
    // Expected values from the first computed state. They are taken before WaterConc changes and
    // the state is computed again.
    const QStringList first = {Format(TheState().Org.FugOrg[1]), Format(TheState().Abiotic.FugWater),
                               Format(TheState().Org.AmtOrgMol[1])};
    TheState().Conc.WaterConc = 4;
    // The compute button is enabled again so the second click runs a real compute.
    main.enableCompute();
    main.cmdCompute->click();
    main.cmdResults->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    const QStringList second = {Format(TheState().Org.FugOrg[1]), Format(TheState().Abiotic.FugWater),
                                Format(TheState().Org.AmtOrgMol[1])};
    QCOMPARE(seen.mid(0, 3), first);
    QCOMPARE(seen.mid(3, 3), second);
    // Every value must change, so that equality with second cannot come from the first opening's
    // text left over.
    for (int k = 0; k < 3; ++k)
        QVERIFY(first[k] != second[k]);
}

void tst_frmResults::organismRowsStayInsideTheirTab_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("page");
    for (int n : {2, 9})
        for (int page : {0, 1})
            QTest::addRow("N=%d page %d", n, page) << n << page;
}

void tst_frmResults::organismRowsStayInsideTheirTab()
{
    QFETCH(int, n);
    QFETCH(int, page);
    OpenWindow o(n);
    QVERIFY(o.ok);
    frmResults& w = o.w;
    ClickTab(w, page);
    QWidget* pageWidget = w.TabResult->page(page);
    // The page's own rectangle. The grid and frame geometries compared with it are relative to
    // their parent, which these checks take to be the page.
    const QRect inside = pageWidget->rect();
    // The option frame of the page: Frame8 on the fugacity page, Frame1 on the concentration page.
    QGroupBox* frame = page == 0 ? w.Frame8 : w.Frame1;
    // Each view of the page, with its grid and header rows.
    struct View {
        QRadioButton* button;
        ViewGrid* grid;
        int headerRows;
        const char* name;
    };
    // Fugacity grids carry two header rows and the others one. The organism grid is listed twice,
    // once for mol and once for g, since both views share it.
    const std::vector<View> views =
        page == 0 ? std::vector<View>{{w.optFug[0], w.grdFug, 2, "fugacity"}, {w.optFug[1], w.grdFugRat, 1, "ratios"}}
                  : std::vector<View>{{w.optSteadConc[0], w.grdSteadChemConc, 1, "mol"},
                                      {w.optSteadConc[1], w.grdSteadChemConc, 1, "g"},
                                      {w.optSteadConc[2], w.grdFood, 1, "food mol"},
                                      {w.optSteadConc[3], w.grdFood, 1, "food g"}};
    for (const View& v : views) {
        v.button->click();
        QVERIFY(v.grid->isVisible());
        const QRect grid = v.grid->geometry();
        QVERIFY2(inside.contains(grid), v.name);
        for (const QRect& row : OrganismRows(v.grid, v.headerRows, n)) {
            // An empty row is one the grid's viewport does not show whole.
            QVERIFY2(!row.isEmpty(), v.name);
            QVERIFY2(!row.intersects(frame->geometry()), v.name);
        }
        // Saves a picture of each view, named by organism count, page and view.
        dialogtesting::Grab(&w, QStringLiteral("frmResults_N%1_page%2_%3").arg(n).arg(page).arg(QLatin1String(v.name)));
    }
    // The small tables below the fugacities.
    if (page == 0) {
        // The two small tables on page 0 must lie inside the page and clear of the frame and of
        // both organism grids.
        for (ViewGrid* g : {w.grdFug3, w.grdFug2}) {
            QVERIFY(inside.contains(g->geometry()));
            QVERIFY(!g->geometry().intersects(frame->geometry()));
            QVERIFY(!g->geometry().intersects(w.grdFug->geometry()));
            QVERIFY(!g->geometry().intersects(w.grdFugRat->geometry()));
        }
    }
}

void tst_frmResults::concentrationHeadingsStandWithTheirGrid_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("organismTop");
    QTest::addColumn<int>("foodTop");
    // Two organisms fit at the designed top; at nine each grid rises just
    // clear of the option frame, the strip of its margin row included
    // (4080 - 275 x 10 - 150, and - 50).
    QTest::newRow("N=2") << 2 << 1620 << 1620;
    QTest::newRow("N=9") << 9 << 1180 << 1280;
}

void tst_frmResults::concentrationHeadingsStandWithTheirGrid()
{
    QFETCH(int, n);
    QFETCH(int, organismTop);
    QFETCH(int, foodTop);
    OpenWindow o(n);
    QVERIFY(o.ok);
    frmResults& w = o.w;
    ClickTab(w, 1);
    for (int button = 0; button < 4; ++button) {
        w.optSteadConc[button]->click();
        const ViewGrid* g = button < 2 ? w.grdSteadChemConc : w.grdFood;
        const int top = button < 2 ? organismTop : foodTop;
        // The pixel distance each grid rose from its designed top of 1620 twips. Each end is
        // converted on its own, so the result matches how the window places widgets. At N=2 it is
        // 0; at N=9 the organism grid's 1620 - 1180 twips is 440 twips.
        const int rise = platform::TwipsToPixels(1620) - platform::TwipsToPixels(top);
        // A designed rectangle placed on the tab page, then moved up by the same rise as its grid.
        // Headings stay at their designed distance above the grid.
        const auto designed = [&](int left, int labelTop, int width, int height) {
            return OnTabPage(w.TabResult, left, labelTop, width, height).translated(0, -rise);
        };
        // The grid's layout keeps its top in twips, compared before any conversion to pixels.
        QCOMPARE(g->layout().top, top);
        QCOMPARE(w.Label1->geometry(), designed(240, 1140, 3255, 375));
        if (button < 2) {
            QCOMPARE(w.Label9->geometry(), designed(3120, 1380, 1815, 255));
            QCOMPARE(w.Label10->geometry(), designed(6240, 1380, 1815, 255));
        }
    }
}

// A view whose grid or label the window does not hold names it on the log:
// in a test run (QT_FATAL_CRITICALS, as the suite runs) the run ends there,
// in a user's session the window stays open. Each row runs in a child of
// its own, with the setting given.
void tst_frmResults::viewNamingWhatTheWindowLacks_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("fatal");
    QTest::addColumn<QByteArray>("message");
    // The text the child must print, naming the missing grid or label.
    const QByteArray grid = "no grid named \"grdNoSuchGrid\"";
    const QByteArray label = "no label named \"lblNoSuchLabel\"";
    QTest::newRow("grid, under test") << true << true << grid;
    QTest::newRow("grid, a user's session") << true << false << grid;
    QTest::newRow("label, under test") << false << true << label;
    QTest::newRow("label, a user's session") << false << false << label;
}

void tst_frmResults::viewNamingWhatTheWindowLacks()
{
    QFETCH(bool, grid);
    QFETCH(bool, fatal);
    QFETCH(QByteArray, message);
    const char* const childVariable = "TROPHNET_LOOKUP_CHILD";
    // Set only in the child this test starts. There the row is run for real, and the parent checks
    // its output and exit.
    if (qEnvironmentVariableIsSet(childVariable)) {
        OpenWindow o(2);
        QVERIFY(o.ok);
        const ViewRow* fug = FindResultsView("loadFug");
        QVERIFY(fug);
        // A copy of the loadFug view, with either its grid or its labels replaced by names the
        // window lacks.
        ViewRow row = *fug;
        if (grid)
            row.grid = "grdNoSuchGrid";
        else
            row.labels = {{"lblNoSuchLabel", "Heading", true}};
        // In the fatal setting the child ends at the message logged here. Otherwise it returns and
        // the checks below run.
        o.w.showView(row);
        // Where the run goes on, the window does, its own grid built.
        QVERIFY(o.w.isVisible());
        // With only a label missing, grdFug is still built from loadFug.
        if (!grid)
            QCOMPARE(o.w.grdFug->layout().view, std::string("loadFug"));
        return;
    }
    // The child inherits this environment plus the variable that sends it down the child branch.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    if (fatal) {
        env.insert(QStringLiteral("QT_FATAL_CRITICALS"), QStringLiteral("1"));
        // The abort is the outcome looked for: no debugger attached to
        // print its stack (seconds a row).
        env.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
    } else
        env.remove(QStringLiteral("QT_FATAL_CRITICALS"));
    // Runs this test row again in a child process, with up to 60000 ms to finish.
    const childrun::Result child = childrun::RunCurrentTest(env, 60000);
    QVERIFY2(child.finished, child.output.constData());
    QVERIFY2(child.output.contains(message), child.output.constData());
    // The child exits cleanly exactly when criticals are not fatal.
    QVERIFY2(child.exitedCleanly != fatal, child.output.constData());
}

QTEST_MAIN(tst_frmResults)
#include "tst_frmresults.moc"
