// The grid a table view is replayed on and the output-window frame: pixel
// sizes from the view's twips, a place given in the whole tab control,
// cells that cannot be edited, selected or scrolled, the parts a layout
// and a filling procedure write, and OK, Enter, Esc and Help.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include "core/FormatValue.h"
#include "core/SimulationState.h"
#include "display/TableView.h"
#include "display/OutputDialog.h"
#include "display/ViewGrid.h"
#include "platform/Modal.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/WindowWarnings.h"
#include "platform/TabControl.h"

using namespace trophnet;

namespace {

ViewRow Fugacities()
{
    return OrganismTable("loadTest", "grdTest", 2)
        .at(1140)
        .colWidths(3, 1700)
        .width(5050)
        .heightE(50)
        .withSteps(StepClear | StepHourglass)
        .head({"Organism", "Food"})
        .head({"Fugacity Pa", "Fugacity Pa"})
        .values({{Column<&OrganismResults::FugOrg>}, {Column<&OrganismResults::FugFood>}})
        .label("lblTest", "Heading m{3}", true);
}

// OK and Help share a top of 5880 twips. escapeCloses decides whether Esc closes the window, which
// the two Escape tests rely on. The help title is checked by the Help test.
OutputWindowDesign Design(bool escapeCloses)
{
    OutputWindowDesign s;
    s.objectName = "frmTestOutput";
    s.width = 9480;
    s.height = 6390;
    s.title = "Test Output";
    s.titleWidth = 9495;
    s.okLeft = 6840;
    s.okTop = 5880;
    s.helpLeft = 8160;
    s.helpTop = 5880;
    s.escapeCloses = escapeCloses;
    s.helpTitle = "Help - Food Web Results";
    s.helpFile = "\\HelpFile\\Results.rtf";
    return s;
}

// An output window with one grid on the first page of a tab control.
class TestOutput : public OutputDialog {
public:
    // The grid is given the tab control's full 9240 by 5415 twips, which matches the tab's
    // geometry, so its place is worked out in the whole tab control rather than in the page. The
    // label is hidden here and shares its name with the view's label, so showing it again is left
    // to the view.
    explicit TestOutput(bool escapeCloses = true) : OutputDialog(Design(escapeCloses), nullptr)
    {
        tab = new platform::TabControl(this);
        tab->setGeometry(platform::TwipsRect(120, 360, 9240, 5415));
        tab->setTabsPerRow(2);
        page = tab->addTab(QStringLiteral("&First"));
        tab->addTab(QStringLiteral("&Second"));
        grdTest = addGrid("grdTest", page, tab, {9240, 5415});
        auto* l = new QLabel(page);
        l->setObjectName(QStringLiteral("lblTest"));
        l->hide();
    }
    // The base load runs before showView, and focusOK comes last. okEnterAndEscapeClose expects
    // focus to be on OK when the modal window opens.
    void load() override
    {
        OutputDialog::load();
        showView(Fugacities());
        focusOK();
    }
    platform::TabControl* tab;
    QWidget* page;
    ViewGrid* grdTest;
};

// Only the first OrgCount entries of each nine-slot array are meaningful; the rest hold -1.
// FugFood for Algae is 0, which pixelsFollowTheTwips expects to read as "0".
void FillTwo()
{
    ResetState();
    InitGlobals();
    SimulationState& s = TheState();
    s.Web.OrgCount = 2;
    s.Web.OrgName[0] = "Algae";
    s.Web.OrgName[1] = "Perch";
    s.Org.FugOrg = {1.5e-8f, 3.25e-8f, -1, -1, -1, -1, -1, -1, -1};
    s.Org.FugFood = {0, 1.5e-8f, -1, -1, -1, -1, -1, -1, -1};
}

}  // namespace

class tst_ViewGrid : public QObject {
    Q_OBJECT
private slots:
    void init();

    void pixelsFollowTheTwips();
    void placeIsGivenInTheWholeTabControl();
    void cellsCannotBeEditedSelectedOrScrolled();
    void layoutAndFillingWriteTheirOwnCells();
    void backgroundIsTheButtonFace();
    void okEnterAndEscapeClose_data();
    void okEnterAndEscapeClose();
    void escapeDoesNothingWhereOkIsNotTheCancelButton();
    void helpOpensOverTheWindowAndLeavesItOpen();
    void optionArrayRunsClickOnlyWhenTurnedOn();
};

// Runs before each test, so the state that layoutAndFillingWriteTheirOwnCells changes (FugOrg[0] =
// 4.5) cannot leak into later tests.
void tst_ViewGrid::init()
{
    windowtests::FailOnUnexpectedWarnings();
    platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    FillTwo();
}

void tst_ViewGrid::pixelsFollowTheTwips()
{
    TestOutput w;
    w.load();
    ViewGrid* g = w.grdTest;
    // There are two heading rows, one row per organism, and one further short row, across three
    // columns.
    QCOMPARE(g->rowCount(), 5);
    QCOMPARE(g->columnCount(), 3);
    for (int r = 0; r < 4; ++r)
        QCOMPARE(g->rowHeight(r), platform::TwipsToPixels(275));
    QCOMPARE(g->rowHeight(4), platform::TwipsToPixels(200));
    QCOMPARE(g->columnWidth(0), platform::TwipsToPixels(1700));
    QCOMPARE(g->size(), QSize(platform::TwipsToPixels(5050), platform::TwipsToPixels(1150)));
    QCOMPARE(g->item(2, 0)->text(), QStringLiteral("Algae"));
    // The expected text comes from FormatValue itself, so the check holds whatever number format
    // FormatValue uses.
    QCOMPARE(g->item(3, 1)->text(), QString::fromStdString(FormatValue(3.25e-8f)));
    QCOMPARE(g->item(2, 2)->text(), QStringLiteral("0"));
    QCOMPARE(g->item(0, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // Every organism row lies inside the grid's viewport.
    w.show();
    // Geometry is only real once the window is shown, so the show must come before this check.
    QVERIFY(g->visualItemRect(g->item(3, 0)).bottom() < g->viewport()->height());
    auto* label = w.findChild<QLabel*>(QStringLiteral("lblTest"));
    QCOMPARE(label->text(), QStringLiteral("Heading m\u00B3"));
    QVERIFY(label->isVisible());
    // The view asks for StepHourglass, and no hourglass may remain once loading is over.
    QVERIFY(!platform::HourglassShown());
}

void tst_ViewGrid::placeIsGivenInTheWholeTabControl()
{
    TestOutput w;
    w.load();
    // The offset is measured from the tab control, not the page. Its x is the centring (9240 -
    // 5050) / 2 = 2095 twips, and its y is the view's 1140 twips.
    const QPoint inTab = w.grdTest->mapTo(w.tab, QPoint(0, 0));
    QCOMPARE(inTab, QPoint(platform::TwipsToPixels((9240 - 5050) / 2), platform::TwipsToPixels(1140)));
    // The same before and after the window is first shown.
    w.show();
    QCOMPARE(w.grdTest->mapTo(w.tab, QPoint(0, 0)), inTab);
}

void tst_ViewGrid::cellsCannotBeEditedSelectedOrScrolled()
{
    TestOutput w;
    w.load();
    w.show();
    ViewGrid* g = w.grdTest;
    QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(g->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(g->focusPolicy(), Qt::NoFocus);
    QVERIFY(!(g->item(2, 1)->flags() & Qt::ItemIsEditable));
    // A double-click on a value cell must not create a QLineEdit editor.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(2, 1)).center());
    QVERIFY(!g->findChild<QLineEdit*>());
    // A delta of -480 is four standard 120-unit wheel steps downward. After that, even setting the
    // scroll bars directly must leave both at 0 and row 0 on top.
    QWheelEvent wheel(QPointF(10, 10), g->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -480), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g->viewport(), &wheel);
    g->verticalScrollBar()->setValue(3);
    g->horizontalScrollBar()->setValue(40);
    QCOMPARE(g->verticalScrollBar()->value(), 0);
    QCOMPARE(g->horizontalScrollBar()->value(), 0);
    QCOMPARE(g->rowAt(0), 0);
}

void tst_ViewGrid::layoutAndFillingWriteTheirOwnCells()
{
    TestOutput w;
    w.load();
    // A layout that clears empties the values; its filling writes them.
    ApplyView(*w.grdTest, BuildView(TheState(), Fugacities(), {9240, 5415}), ViewPart::Layout);
    QCOMPARE(w.grdTest->item(2, 0)->text(), QStringLiteral("Algae"));
    QVERIFY(!w.grdTest->item(2, 1) || w.grdTest->item(2, 1)->text().isEmpty());
    // Only the values part is applied next, so 4.5 appears as "4.50" while the heading text stays
    // as the layout left it.
    TheState().Org.FugOrg[0] = 4.5f;
    ApplyView(*w.grdTest, BuildView(TheState(), Fugacities(), {9240, 5415}), ViewPart::Values);
    QCOMPARE(w.grdTest->item(2, 1)->text(), QStringLiteral("4.50"));
    QCOMPARE(w.grdTest->item(0, 1)->text(), QStringLiteral("Organism"));
}

void tst_ViewGrid::backgroundIsTheButtonFace()
{
    TestOutput w;
    w.load();
    // The grid's Base colour must equal the application's Button colour, both directly and through
    // ResultsGridColor.
    QCOMPARE(w.grdTest->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    QCOMPARE(ResultsGridColor(*w.grdTest), QApplication::palette().color(QPalette::Button));
}

void tst_ViewGrid::okEnterAndEscapeClose_data()
{
    // 0 clicks OK, 1 presses Enter, 2 presses Esc. Every row expects the window to close as
    // Accepted.
    QTest::addColumn<int>("how");
    QTest::newRow("OK") << 0;
    QTest::newRow("Enter") << 1;
    QTest::newRow("Escape") << 2;
}

void tst_ViewGrid::okEnterAndEscapeClose()
{
    QFETCH(int, how);
    TestOutput w;
    w.load();
    // The expect callback runs while the window is modal, and RunModal returns once it has closed.
    // windows.ok() then reports any expectation that was not met.
    platform::ModalScript windows;
    bool focusOnOK = false;
    windows.expect(QStringLiteral("frmTestOutput"), [&](QDialog* d) {
        auto* o = static_cast<TestOutput*>(d);
        focusOnOK = QApplication::focusWidget() == o->cmdOK;
        QCOMPARE(o->lblTitle->text(), QStringLiteral("Test Output"));
        if (how == 0)
            o->cmdOK->click();
        else
            QTest::keyClick(o, how == 1 ? Qt::Key_Return : Qt::Key_Escape);
    });
    platform::RunModal(&w);
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY(focusOnOK);
    QVERIFY(!w.isVisible());
    // Escape is also expected to give Accepted, not Rejected.
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void tst_ViewGrid::escapeDoesNothingWhereOkIsNotTheCancelButton()
{
    // With escapeCloses false, Esc must leave the window visible. The callback then clicks OK so
    // that RunModal can return.
    TestOutput w(false);
    w.load();
    platform::ModalScript windows;
    bool openAfterEscape = false;
    windows.expect(QStringLiteral("frmTestOutput"), [&](QDialog* d) {
        QTest::keyClick(d, Qt::Key_Escape);
        openAfterEscape = d->isVisible();
        static_cast<TestOutput*>(d)->cmdOK->click();
    });
    platform::RunModal(&w);
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY(openAfterEscape);
}

void tst_ViewGrid::helpOpensOverTheWindowAndLeavesItOpen()
{
    TestOutput w;
    w.load();
    platform::ModalScript windows;
    // HelpSeen records the title and parent of the help window that ExpectHelp waits for under the
    // name frmHelp. The parent must be the output window, and the output window must stay visible
    // after Help.
    dialogtesting::HelpSeen help;
    bool stillOpen = false;
    windows.expect(QStringLiteral("frmTestOutput"), [&](QDialog* d) {
        auto* o = static_cast<TestOutput*>(d);
        o->cmdHelp->click();
        stillOpen = o->isVisible();
        o->cmdOK->click();
    });
    dialogtesting::ExpectHelp(windows, QStringLiteral("frmHelp"), help);
    platform::RunModal(&w);
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(help.title, QStringLiteral("Help - Food Web Results"));
    QCOMPARE(help.over, static_cast<QWidget*>(&w));
    QVERIFY(stillOpen);
}

void tst_ViewGrid::optionArrayRunsClickOnlyWhenTurnedOn()
{
    // All three buttons behave as one exclusive set even across two frames. The Click handler
    // fires only when a button turns on. Trace: setValue(0) gives "0"; the repeat gives nothing;
    // setValue(2) gives "2"; clicking 2 while it is on gives nothing; turning 2 off gives nothing;
    // setValue(1) gives "1". That yields the expected 0, 2, 1.
    QWidget host;
    auto* frameA = new QWidget(&host);
    auto* frameB = new QWidget(&host);
    OptionArray opt("optTest");
    opt.add(0, frameA, QStringLiteral("a"), 0, 0, 900, 255);
    opt.add(1, frameA, QStringLiteral("b"), 0, 300, 900, 255);
    opt.add(2, frameB, QStringLiteral("c"), 0, 0, 900, 255);
    QStringList clicks;
    opt.onClick(&host, [&](int i) { clicks << QString::number(i); });
    QCOMPARE(opt[1]->objectName(), QStringLiteral("optTest_1"));
    opt.setValue(0, true);
    opt.setValue(0, true);  // on already: no Click
    opt.setValue(2, true);  // another frame: it alone is on
    QVERIFY(!opt.value(0) && opt.value(2));
    opt[2]->click();  // a click on the button that is on leaves it on
    QVERIFY(opt.value(2));
    opt.setValue(2, false);  // off by the program, in whatever frame
    // With every button off, firstOn over three buttons returns -1.
    QCOMPARE(opt.firstOn(3), -1);
    opt.setValue(1, true);
    QVERIFY(!opt.value(0) && !opt.value(2));
    QCOMPARE(clicks, (QStringList{"0", "2", "1"}));
}

QTEST_MAIN(tst_ViewGrid)
#include "tst_viewgrid.moc"
