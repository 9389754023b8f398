// The whole program as a user meets it: the start-up screen opens the main
// window, the five input steps are walked in order on the shipped data
// (a simulation ID, PCB-153 picked from the stored chemicals, the
// environment "Lake Merrowin", the default food web, water 1 ng/L and
// sediment 100 ng/g), Compute runs, the results in the state are compared
// with values computed independently of the program, and the simulation is
// printed to a PDF that is read back.
//
// The program runs on a temporary copy of the built program's folder
// (Data/, HelpFile/, Images/), so nothing it writes can touch the build.
//
// The expected numbers and their tolerance are in tests/common/ReferenceCase.h;
// tests/model/tst_referencecase.cpp checks the same numbers on the same case
// filled straight into the state.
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

#include <string>

#include "chemenv/frmChemProp.h"
#include "chemenv/frmEnviroConc.h"
#include "chemenv/frmEnviroProp.h"
#include "core/FormatValue.h"
#include "core/SimulationState.h"
#include "core/frmMain.h"
#include "core/frmSimID.h"
#include "core/frmSplash.h"
#include "display/frmResults.h"
#include "platform/FileDialogs.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "reports/frmPrint.h"
#include "tests/common/PdfText.h"
#include "tests/common/ReferenceCase.h"
#include "web/frmOrgProp.h"

using namespace trophnet;

namespace {

bool CopyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
    }
    return true;
}

// The user opens the name box's list and clicks the item.
bool PickFromList(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    if (index < 0)
        return false;
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QModelIndex item = view->model()->index(index, box->modelColumn(), box->rootModelIndex());
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    return box->currentText() == text;
}

void TypeInto(QLineEdit* box, const QString& text)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

bool HasCheckMark(const frmMain& w, const QLabel* mark)
{
    return mark->isVisible() && !mark->pixmap().isNull() &&
           mark->pixmap().toImage() == w.Image7->pixmap().toImage();
}

}  // namespace

class tst_EndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startsLikeTheProgram();
    void walksTheFiveSteps();
    void computeMatchesIndependentValues_data();
    void computeMatchesIndependentValues();
    void resultsWindowShowsTheIndependentValues();
    void printsToPdf_data();
    void printsToPdf();

private:
    QTemporaryDir folder_;
    QPointer<frmMain> main_;
};

void tst_EndToEnd::initTestCase()
{
    QVERIFY(folder_.isValid());
    const QString program = QStringLiteral(TROPHNET_PROGRAM_DIR);
    for (const char* sub : {"Data", "HelpFile", "Images"})
        QVERIFY2(CopyFolder(program + QLatin1Char('/') + QLatin1String(sub),
                            folder_.path() + QLatin1Char('/') + QLatin1String(sub)),
                 sub);
    QVERIFY(QFile::exists(folder_.path() + QStringLiteral("/Data/dbChemEnv.sqlite")));
    QVERIFY(QFile::exists(folder_.path() + QStringLiteral("/Data/Lake Merrowin.txt")));
    ResetState();
    platform::SetProgramFolder(folder_.path());
}

void tst_EndToEnd::cleanupTestCase() { delete main_.data(); }

void tst_EndToEnd::startsLikeTheProgram()
{
    platform::ScriptedMessages boxes;
    auto* splash = new frmSplash;
    QPointer<frmSplash> watch(splash);
    splash->load();
    splash->show();
    QCOMPARE(TheState().Text.DbPath,
             (folder_.path() + QStringLiteral("/Data/dbChemEnv.sqlite")).toStdString());

    // The start-up screen's own timer opens the main window after three
    // seconds and the screen goes away.
    const auto findMain = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmMain*>(w))
                return m;
        return static_cast<frmMain*>(nullptr);
    };
    QTRY_VERIFY_WITH_TIMEOUT(findMain() != nullptr && findMain()->isVisible(), 10000);
    main_ = findMain();
    QTRY_VERIFY_WITH_TIMEOUT(watch.isNull(), 5000);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));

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
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;

    windows.expect(QStringLiteral("frmSimID"), [](QDialog* d) {
        auto* dlg = static_cast<frmSimID*>(d);
        TypeInto(dlg->txtSimID, QStringLiteral("End to end PCB-153"));
        dlg->cmdOK->click();
    });
    w.cmdSimID->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(TheState().Sim.SimID, std::string("End to end PCB-153"));
    QVERIFY(HasCheckMark(w, w.Image1));
    QVERIFY(w.cmdChemProp->isEnabled());

    windows.expect(QStringLiteral("frmChemProp"), [](QDialog* d) {
        auto* dlg = static_cast<frmChemProp*>(d);
        QVERIFY(PickFromList(dlg->cmbChemName, QStringLiteral("PCB-153")));
        QCOMPARE(dlg->txtChemProp2->text(), QStringLiteral("360.9"));
        QCOMPARE(dlg->txtChemProp3->text(), QStringLiteral("17"));
        QCOMPARE(dlg->txtChemProp4->text(), QStringLiteral("6.92"));
        dlg->cmdOK->click();
    });
    w.cmdChemProp->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(TheState().Chem.ChemName, std::string("PCB-153"));
    QVERIFY(HasCheckMark(w, w.Image2));
    QVERIFY(w.cmdEnvProp->isEnabled());

    windows.expect(QStringLiteral("frmEnviroProp"), [](QDialog* d) {
        auto* dlg = static_cast<frmEnviroProp*>(d);
        QVERIFY(PickFromList(dlg->cmbEnvName, QString::fromUtf8(DefaultName)));
        QCOMPARE(dlg->txtEnviroProp1->text(), QStringLiteral("2"));
        QVERIFY(!dlg->cmdSave->isEnabled());
        QVERIFY(!dlg->cmdDelete->isEnabled());
        dlg->cmdOK->click();
    });
    w.cmdEnvProp->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(TheState().Env.EnvName, std::string(DefaultName));
    QVERIFY(HasCheckMark(w, w.Image3));
    QVERIFY(w.cmdOrgProp->isEnabled());

    // The first opening of the food web window shows the default web.
    windows.expect(QStringLiteral("frmOrgProp"), [](QDialog* d) {
        auto* dlg = static_cast<frmOrgProp*>(d);
        QCOMPARE(dlg->cmbWebName->currentText(), QString::fromUtf8(DefaultName));
        QCOMPARE(dlg->cmbOrgCount->currentText(), QStringLiteral("7"));
        QCOMPARE(dlg->txtOrgName[6]->text(), QStringLiteral("Piscivore"));
        QVERIFY(!dlg->cmdSave->isEnabled());
        QVERIFY(!dlg->cmdDelete->isEnabled());
        dlg->cmdOK->click();
    });
    w.cmdOrgProp->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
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
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY(HasCheckMark(w, w.Image5));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));

    const SimulationState& s = TheState();
    QCOMPARE(s.Flow.SimIDDone, kTrue);
    QCOMPARE(s.Flow.ChemPropDone, kTrue);
    QCOMPARE(s.Flow.EnvPropDone, kTrue);
    QCOMPARE(s.Flow.OrgPropDone, kTrue);
    QCOMPARE(s.Flow.EnvConcDone, kTrue);
    QCOMPARE(s.Conc.WaterConc, 1.0f);
    QCOMPARE(s.Conc.SedConc, 100.0f);
    for (int i = 0; i < reference::kOrgCount; ++i)
        QCOMPARE(s.Web.OrgName[size_t(i)], std::string(reference::kWeb[i].Name));

    QVERIFY(w.cmdCompute->isEnabled());
    QVERIFY(!w.cmdChemEnviroPara->isEnabled());
    w.cmdCompute->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY(w.cmdChemEnviroPara->isEnabled());
}

void tst_EndToEnd::computeMatchesIndependentValues_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < reference::kExpectedCount; ++i)
        QTest::newRow(reference::kExpected[i].Row) << i;
}

void tst_EndToEnd::computeMatchesIndependentValues()
{
    QFETCH(int, row);
    QVERIFY2(main_ && main_->cmdChemEnviroPara->isEnabled(), "Compute did not run");
    const std::string mismatch = reference::Mismatch(reference::kExpected[row], TheState());
    QVERIFY2(mismatch.empty(), mismatch.c_str());
}

// Food Web Results after that Compute: the cells read the values computed
// independently of the program, in the program's number format.
void tst_EndToEnd::resultsWindowShowsTheIndependentValues()
{
    QVERIFY(main_);
    const auto expected = [](const char* row) {
        for (const reference::Expected& e : reference::kExpected)
            if (std::string(e.Row) == row)
                return QString::fromStdString(FormatValue(e.Value));
        return QStringLiteral("no reference value %1").arg(QLatin1String(row));
    };
    const auto cell = [](const QTableWidget* g, int r, int c) {
        const QTableWidgetItem* item = g->item(r, c);
        return item ? item->text() : QString();
    };
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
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
        QTest::mouseClick(w->TabResult->tabButton(1), Qt::LeftButton);
        w->optSteadConc[1]->click();
        QCOMPARE(cell(w->grdSteadChemConc, 1 + 2, 1), expected("ConcOrgG Mysids"));
        QCOMPARE(cell(w->grdSteadChemConc, 1 + 6, 1), expected("ConcOrgG Piscivore"));
        w->cmdOK->click();
    });
    main_->cmdResults->click();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(main_->focusWidget(), static_cast<QWidget*>(main_->cmdDiag));
}

// Print Simulation into one PDF, read back: the tables report alone, then
// every printout. Without a printer the user names the file; with one, the
// printer's PDF output stands in for it.
void tst_EndToEnd::printsToPdf_data()
{
    QTest::addColumn<bool>("everything");
    QTest::addColumn<int>("pages");
    QTest::newRow("tables") << false << 9;
    QTest::newRow("tables, diagram and charts") << true << 11;
}

void tst_EndToEnd::printsToPdf()
{
    QFETCH(bool, everything);
    QFETCH(int, pages);
    QVERIFY2(main_ && main_->cmdPrint->isEnabled(), "Compute did not run");
    if (!pdftext::Available())
        QFAIL("pdfinfo and pdftotext (poppler-utils) are needed to read the printout back");
    const QString pdf = folder_.filePath(QStringLiteral("Simulation-%1.pdf").arg(pages));
    const bool noPrinter = QPrinterInfo::availablePrinters().isEmpty();
    if (!noPrinter)
        platform::SetPrinterPdfOutput(pdf);
    platform::ScriptedSaveAs saveAs(pdf);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    windows.expect(QStringLiteral("frmPrint"), [everything](QDialog* d) {
        auto* dlg = static_cast<frmPrint*>(d);
        QCOMPARE(dlg->txtSimID->text(), QStringLiteral("End to end PCB-153"));
        dlg->chkPrint[0]->setChecked(true);
        dlg->chkPrint[1]->setChecked(everything);
        dlg->chkPrint[2]->setChecked(everything);
        dlg->cmdPS_Print->click();
    });
    main_->cmdPrint->click();
    platform::SetPrinterPdfOutput(QString());
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(saveAs.calls, noPrinter ? 1 : 0);
    QCOMPARE(main_->focusWidget()->objectName(), QStringLiteral("cmdAbout"));

    QCOMPARE(pdftext::Pages(pdf), pages);
    const QString page1 = pdftext::PageText(pdf, 1).simplified();
    QVERIFY(page1.contains(QStringLiteral("Simulation ID: End to end PCB-153")));
    QVERIFY(page1.contains(QStringLiteral("Chemical Name: PCB-153")));
    QVERIFY(pdftext::PageText(pdf, 3).contains(QStringLiteral("7 Piscivore")));
    QVERIFY(pdftext::PageText(pdf, 9).contains(QStringLiteral("Page 9 of 9")));
    if (everything) {
        QVERIFY(pdftext::PageText(pdf, 10).contains(QStringLiteral("Piscivore")));
        QVERIFY(pdftext::PageText(pdf, 11).contains(QStringLiteral("Concentrations (g/m\u00B3)")));
    }
}

QTEST_MAIN(tst_EndToEnd)
#include "tst_endtoend.moc"
