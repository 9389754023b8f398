// The whole program as a user meets it: the start-up screen opens the main
// window, the five input steps are walked in order on the shipped data
// (a simulation ID, PCB-153 picked from the stored chemicals, the
// environment "Lake Merrowin", the default food web, water 1 ng/L and
// sediment 100 ng/g), Compute runs, the results in the state are compared
// with values computed independently of the program, the output windows
// show the inputs and the results, the simulation is saved as a report
// file and printed to a PDF that is read back.
//
// The program runs on a temporary copy of the built program's folder
// (Data/, HelpFile/, Images/), so nothing it writes can touch the build.
//
// The expected numbers and their tolerance are in tests/common/ReferenceCase.h;
// tests/model/tst_referencecase.cpp checks the same numbers on the same case
// filled straight into the state. Save to File then writes the report file,
// which must be the checked-in one that tests/data/tst_reportfile.cpp makes
// from that case filled straight into the state.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>

#include <string>

#include "chemenv/frmChemProp.h"
#include "chemenv/frmEnviroConc.h"
#include "chemenv/frmEnviroProp.h"
#include "core/FormatValue.h"
#include "core/SimulationState.h"
#include "mainwin/frmMain.h"
#include "mainwin/frmSimID.h"
#include "mainwin/frmSplash.h"
#include "display/frmChart.h"
#include "display/frmChemEnviroPara.h"
#include "display/frmDiagram.h"
#include "display/frmOrgPara.h"
#include "display/frmResults.h"
#include "display/ViewGrid.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "reports/frmPrint.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/PdfText.h"
#include "tests/common/PrintServer.h"
#include "tests/common/ReferenceCase.h"
#include "tests/common/ReportCases.h"
#include "web/frmOrgProp.h"

using namespace trophnet;

namespace {

// Copies the whole tree under from into to, keeping relative paths, and returns false at the first
// folder it cannot create or file it cannot copy. QFile::copy never overwrites, so a file already
// at the target makes the copy fail.
bool CopyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The entry's path relative to the source root, put under the target. For example, from
        // "/p/Data" and entry "/p/Data/sub/x.txt", the target is to + "/sub/x.txt".
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        // Folders are recreated with mkpath and files are copied byte for byte; either failure
        // ends the walk.
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
    }
    return true;
}

// The user opens the name box's list and clicks the item.
bool PickFromList(QComboBox* box, const QString& text)
{
    // An item that is not listed fails at once, before any popup opens.
    const int index = box->findText(text, Qt::MatchExactly);
    if (index < 0)
        return false;
    box->showPopup();
    QAbstractItemView* view = box->view();
    // The index is taken at the box's own model column and root index, so visualRect gives the row
    // the popup actually shows.
    const QModelIndex item = view->model()->index(index, box->modelColumn(), box->rootModelIndex());
    // Scrolling first keeps the click point inside the viewport when the list is longer than the
    // popup.
    view->scrollTo(item);
    // The click goes to the viewport at the item's centre, as the user's would, so the popup's own
    // mouse handling picks the item and closes.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    // The pick counts only if the box then shows exactly the asked text.
    return box->currentText() == text;
}

// Clears the field through key events (select all, then Delete) and types the text key by key, so
// the line edit reacts as it would to a user rather than to setText.
void TypeInto(QLineEdit* box, const QString& text)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// A step counts as marked done when its label is visible and its picture is, pixel for pixel, the
// one shown by Image7.
bool HasCheckMark(const frmMain& w, const QLabel* mark)
{
    return mark->isVisible() && !mark->pixmap().isNull() &&
           mark->pixmap().toImage() == w.Image7->pixmap().toImage();
}

}  // namespace

// The test functions run in their declared order and share one main window and one simulation
// state. walksTheFiveSteps leaves the computed simulation behind, and each later function first
// checks that its output button is enabled, failing with "Compute did not run" otherwise.
class tst_EndToEnd : public QObject {
    Q_OBJECT
public:
    // Before the application: no print server, so printing goes into a
    // PDF file the user names.
    static void initMain() { printserver::IsolateFromMachinePrinters(); }

private slots:
    // Each test function runs between user_.start() and user_.finish(); the modal windows and
    // message boxes it opens are answered by the expectations it registers with user_.
    void init() { user_.start(); }
    void cleanup() { user_.finish(); }
    void initTestCase();
    void cleanupTestCase();

    void startsLikeTheProgram();
    void walksTheFiveSteps();
    void computeMatchesIndependentValues_data();
    void computeMatchesIndependentValues();
    void opensTheParameterWindows();
    void resultsWindowShowsTheIndependentValues();
    void resultsWindowShowsEveryPage();
    void opensTheDiagramAndTheCharts();
    void savesTheReportFile();
    void printsToPdf_data();
    void printsToPdf();

private:
    // Holds the copied Data, HelpFile and Images folders; the program reads and writes only here,
    // and the folder is removed with the test object.
    QTemporaryDir folder_;
    // A QPointer turns null if the main window is destroyed, so the QVERIFY(main_) checks fail
    // instead of reaching a dangling window.
    QPointer<frmMain> main_;

private:
    dialogtesting::ScriptedUser user_;
};

void tst_EndToEnd::initTestCase()
{
    QVERIFY(folder_.isValid());
    // The built program's folder, given to the test at build time as a string macro.
    const QString program = QStringLiteral(TROPHNET_PROGRAM_DIR);
    for (const char* sub : {"Data", "HelpFile", "Images"})
        QVERIFY2(CopyFolder(program + QLatin1Char('/') + QLatin1String(sub),
                            folder_.path() + QLatin1Char('/') + QLatin1String(sub)),
                 sub);
    // The stored chemical database and the default food web file must be in the copy before
    // anything starts.
    QVERIFY(QFile::exists(folder_.path() + QStringLiteral("/Data/dbChemEnv.sqlite")));
    QVERIFY(QFile::exists(folder_.path() + QStringLiteral("/Data/Lake Merrowin.txt")));
    ResetState();
    // The program folder points at the copy, so the start-up screen in the next test finds its
    // database there.
    platform::SetProgramFolder(folder_.path());
}

// data() is null when the window is already gone, and deleting null does nothing.
void tst_EndToEnd::cleanupTestCase() { delete main_.data(); }

void tst_EndToEnd::startsLikeTheProgram()
{
    // The test never deletes the start-up screen; the QPointer only watches for it to go away by
    // itself.
    auto* splash = new frmSplash;
    QPointer<frmSplash> watch(splash);
    splash->load();
    splash->show();
    // Loading the start-up screen fills the database path from the program folder set in
    // initTestCase.
    QCOMPARE(TheState().Text.DbPath,
             (folder_.path() + QStringLiteral("/Data/dbChemEnv.sqlite")).toStdString());

    // The start-up screen's own timer opens the main window after three
    // seconds and the screen goes away.
    const auto findMain = [] {
        // The main window is not handed to the test, so it is found among the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmMain*>(w))
                return m;
        // The cast gives both returns the same type, frmMain*, which the lambda's deduced return
        // type needs.
        return static_cast<frmMain*>(nullptr);
    };
    // Ten seconds leaves room beyond the screen's three-second timer.
    QTRY_VERIFY_WITH_TIMEOUT(findMain() != nullptr && findMain()->isVisible(), 10000);
    main_ = findMain();
    QTRY_VERIFY_WITH_TIMEOUT(watch.isNull(), 5000);

    // At start only the first step is open; each later step button stays disabled until the step
    // before it is done.
    QVERIFY(main_->cmdSimID->isEnabled());
    for (QPushButton* b : {main_->cmdChemProp, main_->cmdEnvProp, main_->cmdOrgProp, main_->cmdEnvConc,
                           main_->cmdCompute})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
}

void tst_EndToEnd::walksTheFiveSteps()
{
    QVERIFY(main_);
    frmMain& w = *main_;
    // No message box at all on the way: every item is stored and unchanged.
    platform::ModalScript& windows = user_.windows();

    // Each expectation runs its handler on the modal window with that object name when the next
    // click opens it; settled() then confirms the script was used up, with no stray window or box.
    windows.expect(QStringLiteral("frmSimID"), [](QDialog* d) {
        auto* dlg = static_cast<frmSimID*>(d);
        TypeInto(dlg->txtSimID, QStringLiteral("End to end PCB-153"));
        dlg->cmdOK->click();
    });
    w.cmdSimID->click();
    QVERIFY(user_.settled());
    QCOMPARE(TheState().Sim.SimID, std::string("End to end PCB-153"));
    // Finishing a step shows its check mark and enables the next step's button.
    QVERIFY(HasCheckMark(w, w.Image1));
    QVERIFY(w.cmdChemProp->isEnabled());

    windows.expect(QStringLiteral("frmChemProp"), [](QDialog* d) {
        auto* dlg = static_cast<frmChemProp*>(d);
        QVERIFY(PickFromList(dlg->cmbChemName, QStringLiteral("PCB-153")));
        // Picking PCB-153 fills its stored molar mass, Henry's constant and log Kow into the form.
        QCOMPARE(dlg->txtChemProp2->text(), QStringLiteral("360.9"));
        QCOMPARE(dlg->txtChemProp3->text(), QStringLiteral("17"));
        QCOMPARE(dlg->txtChemProp4->text(), QStringLiteral("6.92"));
        dlg->cmdOK->click();
    });
    w.cmdChemProp->click();
    QVERIFY(user_.settled());
    QCOMPARE(TheState().Chem.ChemName, std::string("PCB-153"));
    QVERIFY(HasCheckMark(w, w.Image2));
    QVERIFY(w.cmdEnvProp->isEnabled());

    windows.expect(QStringLiteral("frmEnviroProp"), [](QDialog* d) {
        auto* dlg = static_cast<frmEnviroProp*>(d);
        QVERIFY(PickFromList(dlg->cmbEnvName, QString::fromUtf8(DefaultName)));
        QCOMPARE(dlg->txtEnviroProp1->text(), QStringLiteral("2"));
        // Save and Delete stay disabled on the default environment, as they do for the default in
        // tst_defaultrule.
        QVERIFY(!dlg->cmdSave->isEnabled());
        QVERIFY(!dlg->cmdDelete->isEnabled());
        dlg->cmdOK->click();
    });
    w.cmdEnvProp->click();
    QVERIFY(user_.settled());
    QCOMPARE(TheState().Env.EnvName, std::string(DefaultName));
    QVERIFY(HasCheckMark(w, w.Image3));
    QVERIFY(w.cmdOrgProp->isEnabled());

    // The first opening of the food web window shows the default web.
    windows.expect(QStringLiteral("frmOrgProp"), [](QDialog* d) {
        auto* dlg = static_cast<frmOrgProp*>(d);
        // The first opening of the food web window comes already set to the default web of 7
        // organisms, the seventh being the Piscivore.
        QCOMPARE(dlg->cmbWebName->currentText(), QString::fromUtf8(DefaultName));
        QCOMPARE(dlg->cmbOrgCount->currentText(), QStringLiteral("7"));
        QCOMPARE(dlg->txtOrgName[6]->text(), QStringLiteral("Piscivore"));
        QVERIFY(!dlg->cmdSave->isEnabled());
        QVERIFY(!dlg->cmdDelete->isEnabled());
        dlg->cmdOK->click();
    });
    w.cmdOrgProp->click();
    QVERIFY(user_.settled());
    QCOMPARE(TheState().Web.WebName, std::string(DefaultName));
    QCOMPARE(int(TheState().Web.OrgCount), 7);
    QVERIFY(HasCheckMark(w, w.Image4));
    QVERIFY(w.cmdEnvConc->isEnabled());

    windows.expect(QStringLiteral("frmEnviroConc"), [](QDialog* d) {
        auto* dlg = static_cast<frmEnviroConc*>(d);
        TypeInto(dlg->txtchemcon1, QStringLiteral("1"));
        TypeInto(dlg->txtchemcon2, QStringLiteral("100"));
        dlg->cmdOK->click();
    });
    w.cmdEnvConc->click();
    QVERIFY(user_.settled());
    QVERIFY(HasCheckMark(w, w.Image5));
    QVERIFY(user_.settled());

    const SimulationState& s = TheState();
    QCOMPARE(s.Flow.SimIDDone, kTrue);
    QCOMPARE(s.Flow.ChemPropDone, kTrue);
    QCOMPARE(s.Flow.EnvPropDone, kTrue);
    QCOMPARE(s.Flow.OrgPropDone, kTrue);
    QCOMPARE(s.Flow.EnvConcDone, kTrue);
    // QCOMPARE compares floats fuzzily, so 1.0f and 100.0f match the parsed text.
    QCOMPARE(s.Conc.WaterConc, 1.0f);
    QCOMPARE(s.Conc.SedConc, 100.0f);
    for (int i = 0; i < reference::kOrgCount; ++i)
        QCOMPARE(s.Web.OrgName[size_t(i)], std::string(reference::kWeb[i].Name));

    QVERIFY(w.cmdCompute->isEnabled());
    // Compute opens no window. The parameter button is enabled only after Compute, which the later
    // test functions use as the sign that it ran.
    QVERIFY(!w.cmdChemEnviroPara->isEnabled());
    w.cmdCompute->click();
    QVERIFY(w.cmdChemEnviroPara->isEnabled());
}

void tst_EndToEnd::computeMatchesIndependentValues_data()
{
    QTest::addColumn<int>("row");
    // One data row per reference value, named by its Row text, so a failure names the value that
    // differs.
    for (int i = 0; i < reference::kExpectedCount; ++i)
        QTest::newRow(reference::kExpected[i].Row) << i;
}

void tst_EndToEnd::computeMatchesIndependentValues()
{
    QFETCH(int, row);
    QVERIFY2(main_ && main_->cmdChemEnviroPara->isEnabled(), "Compute did not run");
    // An empty text means the state's value agrees with the independent one; otherwise the text
    // describes the difference.
    const std::string mismatch = reference::Mismatch(reference::kExpected[row], TheState());
    QVERIFY2(mismatch.empty(), mismatch.c_str());
}

void tst_EndToEnd::opensTheParameterWindows()
{
    QVERIFY2(main_ && main_->cmdChemEnviroPara->isEnabled(), "Compute did not run");
    frmMain& w = *main_;
    // After Compute the focus sits on the first output button. Closing each output window moves it
    // to the next one: parameters, organisms, results, diagram, chart.
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.cmdChemEnviroPara));
    const auto cell = dialogtesting::CellText;
    platform::ModalScript& windows = user_.windows();
    windows.expect(QStringLiteral("frmChemEnviroPara"), [&](QDialog* d) {
        auto* dlg = static_cast<frmChemEnviroPara*>(d);
        QCOMPARE(dlg->Label1->text(), QStringLiteral("PCB-153 in Lake Merrowin"));
        QCOMPARE(cell(dlg->grdChemPara, 0, 1), QStringLiteral("6.92"));
        // The window rounds what it shows: the stored molar mass 360.9 appears as "361 g/mol" and
        // the stored 17 as "17.0 Pa m³/mol".
        QCOMPARE(cell(dlg->grdChemPara, 1, 1), QStringLiteral("361 g/mol"));
        QCOMPARE(cell(dlg->grdChemPara, 2, 1), QStringLiteral("17.0 Pa m\u00B3/mol"));
        QCOMPARE(cell(dlg->grdSusPar, 0, 1), QStringLiteral("2.00"));
        QCOMPARE(cell(dlg->grdEnviroConc, 1, 1), QStringLiteral("100 ng/g"));
        dlg->cmdOK->click();
    });
    w.cmdChemEnviroPara->click();
    QVERIFY(user_.settled());
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.cmdOrgPara));

    windows.expect(QStringLiteral("frmOrgPara"), [&](QDialog* d) {
        auto* dlg = static_cast<frmOrgPara*>(d);
        // One row for each of the 7 organisms plus three more; the first organism sits in row 2.
        QCOMPARE(dlg->grdGenOrgPara->rowCount(), reference::kOrgCount + 3);
        QCOMPARE(cell(dlg->grdGenOrgPara, 2, 0), QStringLiteral("Phytoplankton"));
        QCOMPARE(cell(dlg->grdGenOrgPara, 2, 1), QStringLiteral("1.00E-06"));
        // Row 7 is the seventh organism. Row 9 is the check sum, where the first organism's column
        // sums to 0 and the Piscivore's column to 1.00.
        QCOMPARE(cell(dlg->grdFoodPref, 7, 0), QStringLiteral("7 Piscivore"));
        QCOMPARE(cell(dlg->grdFoodPref, 5, 7), QStringLiteral("0.700"));
        QCOMPARE(cell(dlg->grdFoodPref, 9, 0), QStringLiteral("Check Sum"));
        QCOMPARE(cell(dlg->grdFoodPref, 9, 1), QStringLiteral("0"));
        QCOMPARE(cell(dlg->grdFoodPref, 9, 7), QStringLiteral("1.00"));
        // Return on the focused OK button closes the window the way the keyboard would, in place
        // of a click.
        QTest::keyClick(dlg->cmdOK, Qt::Key_Return);
    });
    w.cmdOrgPara->click();
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.cmdResults));
}

// Food Web Results after that Compute: the cells read the values computed
// independently of the program, in the program's number format.
void tst_EndToEnd::resultsWindowShowsTheIndependentValues()
{
    QVERIFY(main_);
    // Looks the reference value up by row name and formats it as the program does. An unknown name
    // yields a text that no cell holds, so the compare fails and shows the missing name.
    const auto expected = [](const char* row) {
        for (const reference::Expected& e : reference::kExpected)
            if (std::string(e.Row) == row)
                return QString::fromStdString(FormatValue(e.Value));
        return QStringLiteral("no reference value %1").arg(QLatin1String(row));
    };
    const auto cell = dialogtesting::CellText;
    platform::ModalScript& windows = user_.windows();
    windows.expect(QStringLiteral("frmResults"), [&](QDialog* d) {
        auto* w = static_cast<frmResults*>(d);
        // Two header rows, then the organisms in web order.
        QCOMPARE(cell(w->grdFug, 2 + 6, 0), QStringLiteral("Piscivore"));
        QCOMPARE(cell(w->grdFug, 2 + 6, 1), expected("FugOrg Piscivore"));
        QCOMPARE(cell(w->grdFug, 2 + 4, 1), expected("FugOrg Forage fish"));
        QCOMPARE(cell(w->grdFug, 2 + 6, 4), expected("BAF Piscivore"));
        QCOMPARE(cell(w->grdFug, 2 + 5, 4), expected("BAF Benthic fish"));
        QCOMPARE(cell(w->grdFug3, 0, 1), expected("FugWater"));
        QCOMPARE(cell(w->grdFug3, 1, 1), expected("FugSed"));
        // The second page with the second unit choice shows the per-gram concentrations; there one
        // header row precedes the organisms, so Mysids, index 2, sit in row 3.
        QTest::mouseClick(w->TabResult->tabButton(1), Qt::LeftButton);
        w->optSteadConc[1]->click();
        QCOMPARE(cell(w->grdSteadChemConc, 1 + 2, 1), expected("ConcOrgG Mysids"));
        QCOMPARE(cell(w->grdSteadChemConc, 1 + 6, 1), expected("ConcOrgG Piscivore"));
        w->cmdOK->click();
    });
    main_->cmdResults->click();
    QCOMPARE(main_->focusWidget(), static_cast<QWidget*>(main_->cmdDiag));
}

// Food Web Results after that Compute: on each of its seven pages the
// table shown holds the state's value, as the formatter writes it.
void tst_EndToEnd::resultsWindowShowsEveryPage()
{
    QVERIFY2(main_ && main_->cmdResults->isEnabled(), "Compute did not run");
    const SimulationState& s = TheState();
    // With 7 organisms, last is 6. The rows below take it past each page's header rows, e.g.
    // grdZVal1 row 2 + 6 = 8.
    const int last = s.Web.OrgCount - 1;
    QCOMPARE(last, reference::kOrgCount - 1);
    const auto text = [](float v) { return QString::fromStdString(FormatValue(v)); };
    const auto org = [&s](int i) { return QString::fromStdString(s.Web.OrgName[size_t(i)]); };
    // One entry per results page in tab order: the grid shown on that page, the row whose column 0
    // names the organism, and the column holding the expected state value as FormatValue writes
    // it.
    const struct {
        const char* grid;
        int row, column;
        QString name, value;
    } pages[] = {
        {"grdFug", 2, 1, org(0), text(s.Org.FugOrg[0])},
        {"grdSteadChemConc", 1, 1, org(0), text(s.Org.ConcOrgMol[0])},
        {"grdZVal1", 2 + last, 1, org(last), text(s.Org.ZOrg[size_t(last)])},
        {"grdRate", 2 + last, 1, org(last), text(s.Org.RateRespUpH[size_t(last)])},
        {"grdDVal", 1 + last, 3, org(last), text(s.Org.DFoodNet[size_t(last)])},
        {"grdFlux", 2 + last, 4, org(last), text(s.Org.FluxUptakeTotMol[size_t(last)])},
        {"grdWebMatrix", 1 + last, 1 + last, QStringLiteral("%1 %2").arg(last + 1).arg(org(last)),
         text(s.Species.WebMatrix[size_t(Cell(last, last))])},
    };
    platform::ModalScript& windows = user_.windows();
    windows.expect(QStringLiteral("frmResults"), [&](QDialog* d) {
        auto* w = static_cast<frmResults*>(d);
        // k indexes both the tab and pages[k], so the array order must follow the tab order.
        for (int k = 0; k < 7; ++k) {
            w->TabResult->tabButton(k)->click();
            auto* grid = w->findChild<QTableWidget*>(QLatin1String(pages[k].grid));
            QVERIFY2(grid && grid->isVisible(), pages[k].grid);
            QCOMPARE(grid->item(pages[k].row, 0)->text(), pages[k].name);
            QCOMPARE(grid->item(pages[k].row, pages[k].column)->text(), pages[k].value);
        }
        // The mass balance check of the computed web: both columns agree.
        w->findChild<QRadioButton*>(QStringLiteral("optCheck_2"))->click();
        auto* check = w->findChild<QTableWidget*>(QStringLiteral("grdMassCheck"));
        QVERIFY(check->isVisible());
        for (int i = 0; i <= last; ++i) {
            QCOMPARE(check->item(1 + i, 1)->text(), text(s.Org.ExposureVector[size_t(i)]));
            // Both columns of each organism's mass balance row must show the same text.
            QCOMPARE(check->item(1 + i, 2)->text(), check->item(1 + i, 1)->text());
        }
        w->cmdOK->click();
    });
    main_->cmdResults->click();
    QCOMPARE(main_->focusWidget(), main_->cmdDiag);
}

void tst_EndToEnd::opensTheDiagramAndTheCharts()
{
    QVERIFY2(main_ && main_->cmdDiag->isEnabled(), "Compute did not run");
    frmMain& w = *main_;
    platform::ModalScript& windows = user_.windows();

    QStringList names;
    for (int i = 0; i < reference::kOrgCount; ++i)
        names << QString::fromUtf8(reference::kWeb[i].Name);

    windows.expect(QStringLiteral("frmDiagram"), [&](QDialog* d) {
        auto* dlg = static_cast<frmDiagram*>(d);
        QCOMPARE(dlg->lblChemName[1]->text(), QStringLiteral("PCB-153"));
        QCOMPARE(dlg->lblWebName[1]->text(), QString::fromUtf8(DefaultName));
        // Seven named boxes, the top one the Piscivore's, and the twelve
        // diets of the web as upward links: two segments, a label and the
        // two strokes of the arrow head each.
        QCOMPARE(dlg->drawing().items.size(), size_t(2 * 7 + 12 * 5));
        QCOMPARE(dlg->drawing().items[0].text, std::string("Piscivore"));
        QVERIFY(!dlg->picDiagram->pixmap().isNull());
        dlg->cmdOK->click();
    });
    w.cmdDiag->click();
    QVERIFY(user_.settled());
    QCOMPARE(w.focusWidget(), w.cmdChart);

    windows.expect(QStringLiteral("frmChart"), [&](QDialog* d) {
        auto* dlg = static_cast<frmChart*>(d);
        QChart* chart = dlg->Chart_0->chart();
        // The first bar set is read again on each call, so after a data switch the bars reflect
        // the new chart.
        const auto bars = [chart] {
            QList<qreal> out;
            QBarSet* set = qobject_cast<QBarSeries*>(chart->series().first())->barSets().first();
            for (int i = 0; i < set->count(); ++i)
                out << set->at(i);
            return out;
        };
        QCOMPARE(chart->title(), QStringLiteral("Organism/Water Fugacity Ratio"));
        // The bar categories are the organism names in web order, as listed by the reference web.
        QCOMPARE(qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).first())->categories(), names);
        QCOMPARE(bars().size(), reference::kOrgCount);
        dlg->optData[1]->click();
        QCOMPARE(chart->title(), QStringLiteral("Concentrations (g/m\u00B3)"));
        // The piscivore's 1.69833 g/m3 as the tables show it.
        QCOMPARE(bars().last(), 1.70);
        dlg->cmdOK->click();
    });
    w.cmdChart->click();
    QCOMPARE(w.focusWidget(), w.cmdDisplay);
}

void tst_EndToEnd::savesTheReportFile()
{
    QVERIFY2(main_ && main_->cmdSave->isEnabled(), "Compute did not run");
    frmMain& w = *main_;
    // The report is the golden one only for the simulation ID the walk typed, which must equal the
    // report cases' ID.
    QCOMPARE(TheState().Sim.SimID, std::string(reportcases::kDefaultWebSimID));
    const QString path = folder_.path() + QStringLiteral("/Sim.csv");
    // Answers the program's Save As dialog with this path and counts the calls.
    platform::ScriptedSaveAs saveAs(path);
    {
        // The fixed clock holds only inside the braces, so the report's date and time are those of
        // the reference moment.
        const platform::FixedClock clock(reportcases::Moment());
        // click() alone moves no focus, so the focus a real mouse press would give is set first.
        w.cmdSave->setFocus(Qt::MouseFocusReason);
        w.cmdSave->click();
    }

    QCOMPARE(saveAs.calls, 1);
    // The Save As dialog opens in the program folder, here the temporary copy.
    QCOMPARE(saveAs.lastFolder, folder_.path());
    const QByteArray saved = reportcases::ReadFileBytes(path);
    QVERIFY(!saved.isEmpty());
    // The golden report with the reference moment's date and time text stamped into it.
    const QByteArray want =
        reportcases::GoldenWithStamp(QString::fromLatin1(reportcases::kDefaultWebGolden),
                                     platform::DateText(reportcases::Moment()), platform::TimeText(reportcases::Moment()));
    // QVERIFY on equality checks the files byte for byte; QCOMPARE would print both whole files on
    // a mismatch.
    QVERIFY(saved == want);
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.cmdAbout));
}

// Print Simulation into one PDF, read back: the tables report alone, then
// every printout. Without a printer the user names the file; with one, the
// printer's PDF output stands in for it.
void tst_EndToEnd::printsToPdf_data()
{
    QTest::addColumn<bool>("everything");
    QTest::addColumn<int>("pages");
    // The tables report alone fills 9 pages; the diagram and the chart add one page each.
    QTest::newRow("tables") << false << 9;
    QTest::newRow("tables, diagram and charts") << true << 11;
}

void tst_EndToEnd::printsToPdf()
{
    QFETCH(bool, everything);
    QFETCH(int, pages);
    QVERIFY2(main_ && main_->cmdPrint->isEnabled(), "Compute did not run");
    // Reading the PDF back needs these external tools, so their absence fails the test rather than
    // skipping it.
    if (!pdftext::Available())
        QFAIL("pdfinfo and pdftotext (poppler-utils) are needed to read the printout back");
    const QString pdf = folder_.filePath(QStringLiteral("Simulation-%1.pdf").arg(pages));
    // No print server is reachable: the run takes the no-printer path.
    QVERIFY2(QPrinterInfo::availablePrinters().isEmpty(), "the test reaches a print server");
    platform::ScriptedSaveAs saveAs(pdf);
    platform::ModalScript& windows = user_.windows();
    windows.expect(QStringLiteral("frmPrint"), [everything](QDialog* d) {
        auto* dlg = static_cast<frmPrint*>(d);
        QCOMPARE(dlg->txtSimID->text(), QStringLiteral("End to end PCB-153"));
        // Box 0 prints the tables every time; boxes 1 and 2 add the diagram and the chart only in
        // the "everything" row.
        dlg->chkPrint[0]->setChecked(true);
        dlg->chkPrint[1]->setChecked(everything);
        dlg->chkPrint[2]->setChecked(everything);
        dlg->cmdPS_Print->click();
    });
    main_->cmdPrint->click();
    // The PDF's file name is asked exactly once, and after printing the focus moves to About.
    QCOMPARE(saveAs.calls, 1);
    QCOMPARE(main_->focusWidget()->objectName(), QStringLiteral("cmdAbout"));

    QCOMPARE(pdftext::Pages(pdf), pages);
    const QString page1 = pdftext::PageText(pdf, 1).simplified();
    QVERIFY(page1.contains(QStringLiteral("Simulation ID: End to end PCB-153")));
    QVERIFY(page1.contains(QStringLiteral("Chemical Name: PCB-153")));
    QVERIFY(pdftext::PageText(pdf, 3).contains(QStringLiteral("7 Piscivore")));
    // The tables report numbers its pages out of 9 in both rows; the diagram and the chart follow
    // as pages 10 and 11.
    QVERIFY(pdftext::PageText(pdf, 9).contains(QStringLiteral("Page 9 of 9")));
    if (everything) {
        QVERIFY(pdftext::PageText(pdf, 10).contains(QStringLiteral("Piscivore")));
        QVERIFY(pdftext::PageText(pdf, 11).contains(QStringLiteral("Concentrations (g/m\u00B3)")));
    }
}

QTEST_MAIN(tst_EndToEnd)
#include "tst_endtoend.moc"
