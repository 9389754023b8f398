// Print Simulation: the dialog as it loads, and the print run as a user
// meets it, on real PDF output read back with poppler: nothing ticked,
// the tables alone, Cancel after an edit, a machine without a printer (the
// PDF file asked for, or the file dialog cancelled), a job that cannot
// start, a page that cannot be added, printing that stops, and a PDF file
// that cannot be written (a full or read-only disk, a file the user
// protected from writing), each failure with its own message;
// every combination of the tables report, the diagram page and the chart
// page in one job, and the clipboard left alone. Also the main window's
// Print Simulation button and where the focus goes, and the time stamp in
// locales that bracket the time zone. The words of every page, at 2, 7 and
// 9 organisms with short and with 16-letter capital names and with the
// longest identifiers, stand apart and on the paper.
//
// The machine's printers are never reached: the process sees no print
// server at all (tests/common/PrintServer.h). The printer path through a
// CUPS server the test starts itself, with a queue that takes, refuses or
// holds the job, or a printer that fails it, is tst_frmprint_queue.
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

#include "core/Calculations.h"
#include "core/SimulationState.h"
#include "mainwin/frmMain.h"
#include "mainwin/WindowFactories.h"
#include "display/DiagramDrawing.h"
#include "display/DiagramPainting.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/PrintJob.h"
#include "platform/PrintQueue.h"
#include "platform/TestSeams.h"
#include "reports/PainterSurface.h"
#include "reports/PicturePages.h"
#include "reports/frmPrint.h"
#include "reports/PrintPictures.h"
#include "reports/TablesReport.h"
#include "tests/common/ChildRun.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/FaultyPrintDevice.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/OtherUser.h"
#include "tests/common/PdfText.h"
#include "tests/common/PrintRuns.h"
#include "tests/common/PrintLayoutCases.h"
#include "tests/common/ReferenceCase.h"
#include "tests/common/ReportCases.h"
#include "tests/common/PrintServer.h"
#include "tests/common/ScratchMount.h"
#include "tests/common/Skip.h"

using namespace trophnet;
using printruns::ComputedReferenceCase;
using printruns::kMoment;

namespace {

// A print server whose queue answers as a test sets it, for the printer
// path without a server of the test's own.
struct FakeQueues : platform::PrintQueues {
    QString refusesJobs;  // the reason the queue gives before a job, if any
    platform::QueuedJob ended;
    QString asked;
    QString endedName;
    QString notAccepting(const QString& printer) override
    {
        asked = printer;
        return refusesJobs;
    }
    void jobStarting(const QString&) override {}
    void cancelJob(const QString&, const QString&) override {}
    platform::QueuedJob jobEnded(const QString&, const QString& jobName) override
    {
        endedName = jobName;
        return ended;
    }
};

// A queue that did not take the job, after the printer's output was
// written.
FakeQueues Refusing()
{
    FakeQueues q;
    q.ended = {platform::QueuedJob::Outcome::Missing, QStringLiteral("out of paper for the test")};
    return q;
}

// A few lines of every page of the tables report, as pdftotext reads them.
const char* const kPageTexts[9][2] = {
    {"Trophnet Model", "CHEMICAL AND ENVIRONMENTAL PARAMETERS"},
    {"Page 2 of 9", "FOOD WEB PARAMETERS"},
    {"Page 3 of 9", "Check Sum"},
    {"RESULTS", "Organism Concentrations"},
    {"Page 5 of 9", "Rate Constants - Removal"},
    {"Page 6 of 9", "D Values - Species-to-Species"},
    {"Page 7 of 9", "Fluxes - Removal"},
    {"Page 8 of 9", "Total Uptake Flux"},
    {"Trophnet Matrix", "Mass Balance Check"},
};

QString CheckReportText(const QString& pdf)
{
    for (int p = 0; p < 9; ++p) {
        const QString text = pdftext::PageText(pdf, p + 1);
        for (const char* line : kPageTexts[p])
            if (!text.contains(QString::fromUtf8(line)))
                return QStringLiteral("page %1 has no \"%2\"").arg(p + 1).arg(QString::fromUtf8(line));
    }
    return QString();
}

// The page set-up of a print run laid out straight onto a PDF writer.
void SetLandscapePaper(QPdfWriter& writer, int paper, double marginMm)
{
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Landscape,
                                     QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter));
}

bool WritePdf(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

}  // namespace

class tst_frmPrint : public QObject, private printruns::PrintTest {
    Q_OBJECT
public:
    // Before the application, so before Qt's print support asks CUPS.
    static void initMain() { printserver::IsolateFromMachinePrinters(); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadShowsTheSimulation();
    void printRun_data();
    void printRun();
    void eachFailureSaysItsCause_data();
    void eachFailureSaysItsCause();
    void printoutsInOneJob_data();
    void printoutsInOneJob();
    void clipboardKeepsWhatTheUserCopied();
    void picturePagesTakeTheSamePaths_data();
    void picturePagesTakeTheSamePaths();
    void keysPressPrintAndCancel_data();
    void keysPressPrintAndCancel();
    void reportReadsBackFromThePdf();
    void nothingPrintedOffThePaper_data();
    void nothingPrintedOffThePaper();
    void pdfFileThatCannotBeWritten_data();
    void pdfFileThatCannotBeWritten();
    void helpShowsThePrintTopic();
    void mainWindowOpensTheDialog_data();
    void mainWindowOpensTheDialog();
    void timeStampLeavesNoEmptyZoneBrackets_data();
    void timeStampLeavesNoEmptyZoneBrackets();
    void wordsStandApartOnThePaper_data();
    void wordsStandApartOnThePaper();
    void diagramPageShowsEveryNameWhole_data();
    void diagramPageShowsEveryNameWhole();
    void jobTitleNamesTheSimulation_data();
    void jobTitleNamesTheSimulation();
    void longTitleKeptWhole_data();
    void longTitleKeptWhole();
};


void tst_frmPrint::initTestCase() { startTestCase(); }

void tst_frmPrint::init() { startTest(); }

void tst_frmPrint::cleanup() { finishTest(); }

void tst_frmPrint::loadShowsTheSimulation()
{
    frmPrint d;
    d.load();
    QCOMPARE(d.objectName(), QStringLiteral("frmPrint"));
    QCOMPARE(d.size(), QSize(platform::TwipsToPixels(6420), platform::TwipsToPixels(6300)));
    QCOMPARE(d.lblTitle->text(), QStringLiteral("Print Simulation"));
    QCOMPARE(d.lblName[0]->text(), QStringLiteral("PCB-153"));
    QCOMPARE(d.lblName[1]->text(), QStringLiteral("Lake Merrowin"));
    QCOMPARE(d.lblName[2]->text(), QStringLiteral("Lake Merrowin"));
    QVERIFY(d.lblName[0]->font().bold());
    QCOMPARE(d.lblName[0]->font().pointSizeF(), 9.75);
    QCOMPARE(d.txtSimID->text(), QStringLiteral("Original ID"));
    QCOMPARE(d.txtComments->text(), QStringLiteral("Original comments"));
    QCOMPARE(d.chkDate->text(), QStringLiteral("Print Date and Time Stamp   (") + platform::DateText(kMoment) +
                                    QStringLiteral("; ") + platform::TimeText(kMoment) + QStringLiteral(")"));
    QVERIFY(d.chkDate->isChecked());
    for (QCheckBox* c : d.chkPrint)
        QVERIFY(!c->isChecked());
    QCOMPARE(d.chkPrint[0]->text(), QStringLiteral("Tables"));
    QCOMPARE(d.chkPrint[1]->text(), QStringLiteral("Diagram"));
    QCOMPARE(d.chkPrint[2]->text(), QStringLiteral("Charts"));
    QCOMPARE(d.Frame2->title(), QStringLiteral("Print - select all the items to print"));
    QCOMPARE(d.Frame2->geometry(), platform::TwipsRect(360, 4440, 5655, 855));
    QCOMPARE(d.chkPrint[1]->geometry(), platform::TwipsRect(2280, 360, 1095, 255));
    QCOMPARE(d.txtComments->geometry(), platform::TwipsRect(240, 1440, 5055, 285));
    QCOMPARE(d.cmdPS_Print->text(), QStringLiteral("&Print"));
    QCOMPARE(d.cmdPS_Canc->text(), QStringLiteral("&Cancel"));
    QCOMPARE(d.cmdPS_Help->text(), QStringLiteral("&Help"));
    QVERIFY(d.cmdPS_Print->isDefault());
    if (!out_.autoRemove())
        d.grab().save(out_.filePath(QStringLiteral("frmPrint.png")));
    // The caption keeps the moment of loading, not of printing.
    const platform::FixedClock later(kMoment.addSecs(3600));
    QVERIFY(d.chkDate->text().contains(platform::TimeText(kMoment)));
}

// How the run ends for each way of pressing Print (or Cancel).
void tst_frmPrint::printRun_data()
{
    QTest::addColumn<bool>("tables");
    QTest::addColumn<QString>("button");   // "print" or "cancel"
    QTest::addColumn<QString>("output");   // printer, missing folder, file, file cancelled, page fault
    QTest::addColumn<int>("pages");        // of the PDF, 0: none written
    QTest::addColumn<QString>("box");      // the one message box shown, if any
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<QString>("simID");    // in the state afterwards

    QTest::newRow("nothing ticked") << false << "print" << "printer" << 0 << "Select Print Option" << true
                                    << "Edited ID";
    QTest::newRow("tables alone") << true << "print" << "printer" << 9 << "" << false << "Edited ID";
    QTest::newRow("cancel after an edit") << true << "cancel" << "printer" << 0 << "" << false << "Original ID";
    QTest::newRow("no printer: into a PDF file") << true << "print" << "file" << 9 << "" << false << "Edited ID";
    QTest::newRow("no printer: file dialog cancelled")
        << true << "print" << "file cancelled" << 0 << "" << true << "Edited ID";
    QTest::newRow("job that cannot start") << true << "print" << "missing folder" << 0 << "Printing Not Completed"
                                           << true << "Edited ID";
    QTest::newRow("page that cannot be added") << true << "print" << "page fault" << 0
                                               << "Printing Not Completed" << true << "Edited ID";
    // The device ends the painting on its own after a page was added: the
    // printout stops, and the run counts as failed though no page failed.
    QTest::newRow("printing that stops") << true << "print" << "painting lost" << 0 << "Printing Not Completed"
                                         << true << "Edited ID";
    // The printer's output is written, but its queue says it did not take
    // the job.
    QTest::newRow("queue that refuses the job") << true << "print" << "refused" << 9 << "Printing Not Completed"
                                                << true << "Edited ID";
}

void tst_frmPrint::printRun()
{
    QFETCH(bool, tables);
    QFETCH(QString, button);
    QFETCH(QString, output);
    QFETCH(int, pages);
    QFETCH(QString, box);
    QFETCH(bool, stillOpen);
    QFETCH(QString, simID);

    const bool toFile = output.startsWith(QLatin1String("file")) || output == QLatin1String("page fault") ||
                        output == QLatin1String("painting lost");

    const QString pdf = out_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()).replace(QLatin1Char(':'), QLatin1Char('-')));
    QFile::remove(pdf);
    FakeQueues refusing = Refusing();
    std::optional<platform::PrintQueuesForTests> queues;
    if (output == QLatin1String("refused"))
        queues.emplace(refusing);
    std::optional<platform::PdfPrinterForTests> printer;
    if (output == QLatin1String("printer") || output == QLatin1String("refused"))
        printer.emplace(pdf);
    else if (output == QLatin1String("missing folder"))
        printer.emplace(out_.filePath(QStringLiteral("no such folder/") + QFileInfo(pdf).fileName()));
    printfaults::FaultyDevice device;
    if (output == QLatin1String("page fault"))
        device.refusePage = 1;
    if (output == QLatin1String("painting lost"))
        device.losePainting = 1;
    platform::ScriptedSaveAs saveAs(output == QLatin1String("file cancelled") ? QString() : pdf);

    frmPrint d;
    d.load();
    d.show();
    d.txtSimID->setText(QStringLiteral("Edited ID"));
    d.chkPrint[0]->setChecked(tables);

    platform::ScriptedMessages& boxes = user_.boxes();
    if (!box.isEmpty())
        boxes.expect(box.toStdString(), platform::MsgOK);
    // A printer that does not begin the document: Qt's painter says so too.
    if (output == QLatin1String("missing folder"))
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    if (button == QLatin1String("print"))
        d.cmdPS_Print->click();
    else
        d.cmdPS_Canc->click();

    QVERIFY(user_.settled());
    QVERIFY(!platform::HourglassShown());
    QCOMPARE(d.isVisible(), stillOpen);
    QCOMPARE(QString::fromStdString(TheState().Sim.SimID), simID);
    if (pages > 0) {
        QCOMPARE(pdftext::Pages(pdf), pages);
        // pdftotext reads runs of blanks as one.
        QVERIFY(pdftext::PageText(pdf, 1).simplified().contains(QStringLiteral("Simulation ID: Edited ID")));
    } else {
        QVERIFY2(!QFile::exists(pdf), "no file is written");
    }
    if (toFile)
        QCOMPARE(saveAs.calls, 1);
    if (output == QLatin1String("file")) {
        QCOMPARE(saveAs.lastTitle, QStringLiteral("Print Simulation to PDF"));
        QCOMPARE(saveAs.lastFilter, QStringLiteral("PDF (*.pdf)"));
        QCOMPARE(saveAs.lastExtension, QStringLiteral("pdf"));
    }
    if (box == QLatin1String("Select Print Option")) {
        QCOMPARE(QString::fromStdString(boxes.shown().at(0).prompt),
                 QStringLiteral("Please check the desired print option before continuing with printing procedure."));
        QCOMPARE(boxes.shown().at(0).style, 48);
    }
    if (box == QLatin1String("Printing Not Completed")) {
        // The warning names the printer's file or the chosen file.
        const QString prompt = QString::fromStdString(boxes.shown().at(0).prompt);
        QVERIFY2(prompt.contains(QFileInfo(pdf).fileName()), qPrintable(prompt));
        QCOMPARE(boxes.shown().at(0).style, 48);
        if (output == QLatin1String("refused"))
            QVERIFY2(prompt.contains(QStringLiteral("did not accept the print job: out of paper for the test.")),
                     qPrintable(prompt));
    }
    if (stillOpen) {
        // Every field as it was: a second Print goes on from there.
        QCOMPARE(d.txtSimID->text(), QStringLiteral("Edited ID"));
        QCOMPARE(d.chkPrint[0]->isChecked(), tables);
        QVERIFY(d.chkDate->isChecked());
    }
}

// Every way a print run fails gives its own message, naming the printer or
// the file and saying what went wrong, and leaves the dialog open as it was.
// The device faults a test cannot cause come from a faulty device; the
// disk, the folder and the file are real here, the queues of the test's
// own print server elsewhere in this test.
void tst_frmPrint::eachFailureSaysItsCause_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("prompt");  // "%1": the printer's output file
    QTest::newRow("job that cannot start: the printer's folder is gone")
        << "missing folder"
        << "The print job on\r\n%1\r\ncould not be started: the printer did not begin the document.\r\n"
           "Nothing was printed.";
    QTest::newRow("job that cannot start: the printer's folder is read-only")
        << "read-only printer folder"
        << "The print job on\r\n%1\r\ncould not be started: the printer did not begin the document.\r\n"
           "Nothing was printed.";
    QTest::newRow("queue that does not accept jobs")
        << "not accepting"
        << "The printer\r\n%1\r\ndoes not accept print jobs: closed for the test.\r\nNothing was printed.";
    QTest::newRow("page that cannot be added")
        << "page" << "The print job on\r\n%1\r\ncould not be completed: a page could not be added.\r\n"
                     "The print job was cancelled.";
    QTest::newRow("printing that stops")
        << "painting lost" << "The print job on\r\n%1\r\ncould not be completed: printing stopped before the job "
                              "was done.\r\nThe print job was cancelled.";
    QTest::newRow("document that cannot be closed")
        << "painter end" << "The print job on\r\n%1\r\ncould not be completed: the document could not be closed "
                            "after its last page.";
    QTest::newRow("printer in its error state after the last page")
        << "printer error" << "The printer\r\n%1\r\nreported an error after the last page was sent to it.\r\n"
                              "The printout may be missing or incomplete.";
    // A file of that name is spoken of only where one stood there before.
    QTest::newRow("PDF file on a full disk")
        << "full disk" << "The PDF file\r\n%1\r\ncould not be written: the file cannot be written (No space left "
                          "on device).";
    QTest::newRow("PDF file in a read-only folder")
        << "read-only folder" << "The PDF file\r\n%1\r\ncould not be written: the file cannot be created "
                                 "(Read-only file system).";
    QTest::newRow("PDF file over an older one in a read-only folder")
        << "read-only folder, older file" << "The PDF file\r\n%1\r\ncould not be written: the file cannot be "
                                             "created (Read-only file system).\r\nA file of that name was left as it was.";
    QTest::newRow("PDF file over a FIFO")
        << "fifo" << "The PDF file\r\n%1\r\ncould not be written: it is not a regular file.\r\n"
                     "A file of that name was left as it was.";
    QTest::newRow("queue that did not take the job")
        << "refused"
        << "The printer\r\n%1\r\ndid not accept the print job: out of paper for the test.\r\nNothing was printed.";
    QTest::newRow("job the server took and did not print")
        << "not printed" << "The printer\r\n%1\r\ntook the print job but did not print it: the print server "
                            "aborted it (jammed for the test).";
}

void tst_frmPrint::eachFailureSaysItsCause()
{
    QFETCH(QString, fault);
    QFETCH(QString, prompt);
    QTemporaryDir scratch;
    std::unique_ptr<scratchmount::Tmpfs> fs;
    QString pdf = scratch.filePath(QStringLiteral("Sim.pdf"));
    FakeQueues queues;
    const bool toFile = fault == QLatin1String("full disk") ||
                        fault.startsWith(QLatin1String("read-only folder")) || fault == QLatin1String("fifo");
    if (fault == QLatin1String("full disk") || fault.startsWith(QLatin1String("read-only"))) {
        fs = std::make_unique<scratchmount::Tmpfs>(scratch.path(), 256 * 1024);
        if (!fs->mounted())
            TROPHNET_SKIP(QStringLiteral("no tmpfs can be mounted here: ") + fs->why());
        if (fault.endsWith(QLatin1String("older file"))) {
            QFile older(pdf);
            QVERIFY(older.open(QIODevice::WriteOnly) && older.write("an older PDF") == 12);
        }
        QVERIFY(fault == QLatin1String("full disk") ? fs->fill() : fs->makeReadOnly());
    }
    if (fault == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(pdf).constData(), 0644), 0);
    std::optional<platform::PdfPrinterForTests> printer;
    std::optional<platform::PrintQueuesForTests> fakeQueues;
    if (fault == QLatin1String("missing folder")) {
        pdf = scratch.filePath(QStringLiteral("no such folder/Sim.pdf"));
        printer.emplace(pdf);
    } else if (!toFile) {
        printer.emplace(pdf);
        fakeQueues.emplace(queues);
    }
    if (fault == QLatin1String("not accepting"))
        queues.refusesJobs = QStringLiteral("closed for the test");
    printfaults::FaultyDevice device;
    device.refusePage = fault == QLatin1String("page") ? 1 : 0;
    device.losePainting = fault == QLatin1String("painting lost") ? 1 : 0;
    device.failEnd = fault == QLatin1String("painter end");
    device.printerError = fault == QLatin1String("printer error");
    if (fault == QLatin1String("refused"))
        queues.ended = {platform::QueuedJob::Outcome::Missing, QStringLiteral("out of paper for the test")};
    if (fault == QLatin1String("not printed"))
        queues.ended = {platform::QueuedJob::Outcome::Failed,
                        QStringLiteral("the print server aborted it (jammed for the test)")};

    platform::ScriptedSaveAs saveAs(pdf);
    frmPrint d;
    d.load();
    d.show();
    d.txtSimID->setText(QStringLiteral("Edited ID"));
    d.chkPrint[0]->setChecked(true);
    platform::ScriptedMessages& boxes = user_.boxes();
    boxes.expect("Printing Not Completed", platform::MsgOK);
    // A printer that does not begin the document: Qt's painter says so too.
    if (fault == QLatin1String("missing folder") || fault == QLatin1String("read-only printer folder"))
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    d.cmdPS_Print->click();
    QCOMPARE(boxes.shown().at(0).style, 48);
    QCOMPARE(QString::fromStdString(boxes.shown().at(0).prompt), prompt.arg(pdf));
    QVERIFY(d.isVisible());
    QVERIFY(!platform::HourglassShown());
    QCOMPARE(d.txtSimID->text(), QStringLiteral("Edited ID"));
    QVERIFY(d.chkPrint[0]->isChecked());
    QCOMPARE(saveAs.calls, toFile ? 1 : 0);
    if (fault == QLatin1String("fifo"))
        QVERIFY2(QFileInfo(pdf).isFile() == false && QFileInfo::exists(pdf), "the FIFO is left in its place");
    if (fault.endsWith(QLatin1String("older file"))) {
        QFile older(pdf);
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), QByteArray("an older PDF"));
    } else if (fault == QLatin1String("full disk") || fault == QLatin1String("read-only folder")) {
        QVERIFY2(!QFileInfo::exists(pdf), "no file of that name is left behind");
    }
    if (fault == QLatin1String("not accepting")) {
        // Asked before anything was painted: the printer's output was never
        // begun.
        QVERIFY2(!QFile::exists(pdf), "nothing is painted for a queue that does not accept jobs");
        QVERIFY(queues.endedName.isNull());
    }
    if (fault == QLatin1String("refused") || fault == QLatin1String("not printed"))
        QCOMPARE(queues.endedName, QStringLiteral("Trophnet - Edited ID"));
}

// Every combination of the printouts in one job, in the fixed order, each
// after the first on a new page and never a blank one.
void tst_frmPrint::printoutsInOneJob_data()
{
    QTest::addColumn<bool>("tables");
    QTest::addColumn<bool>("diagram");
    QTest::addColumn<bool>("charts");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("diagramPage");  // 0: none
    QTest::addColumn<int>("chartPage");
    QTest::newRow("diagram alone") << false << true << false << 1 << 1 << 0;
    QTest::newRow("charts alone") << false << false << true << 1 << 0 << 1;
    QTest::newRow("diagram and charts") << false << true << true << 2 << 1 << 2;
    QTest::newRow("tables and diagram") << true << true << false << 10 << 10 << 0;
    QTest::newRow("tables and charts") << true << false << true << 10 << 0 << 10;
    QTest::newRow("all three") << true << true << true << 11 << 10 << 11;
}

void tst_frmPrint::printoutsInOneJob()
{
    QFETCH(bool, tables);
    QFETCH(bool, diagram);
    QFETCH(bool, charts);
    QFETCH(int, pages);
    QFETCH(int, diagramPage);
    QFETCH(int, chartPage);
    const QString pdf = out_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    const platform::PdfPrinterForTests printer(pdf);
    frmPrint d;
    d.load();
    d.show();
    d.chkPrint[0]->setChecked(tables);
    d.chkPrint[1]->setChecked(diagram);
    d.chkPrint[2]->setChecked(charts);
    d.cmdPS_Print->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(pdftext::Pages(pdf), pages);
    for (int p = 1; p <= pages; ++p) {
        const QString text = pdftext::PageText(pdf, p).simplified();
        QVERIFY2(text.startsWith(QStringLiteral("Trophnet Model")) || (tables && p > 1 && p < 10),
                 qPrintable(QStringLiteral("page %1: %2").arg(p).arg(text.left(80))));
        const bool isPicturePage = p == diagramPage || p == chartPage;
        if (isPicturePage) {
            // The header's right-hand names.
            QVERIFY(text.contains(QStringLiteral("Chemical Name: PCB-153")));
            QVERIFY(text.contains(QStringLiteral("Simulation ID: Original ID")));
            QVERIFY(text.contains(QStringLiteral("Additional comments: Original comments")));
        }
        // The chart page carries both chart titles, the diagram the names
        // in its boxes.
        QCOMPARE(text.contains(QStringLiteral("Organism/Water Fugacity Ratio")), p == chartPage);
        if (p == diagramPage)
            QVERIFY(text.contains(QStringLiteral("Piscivore")));
    }
}

// The charts are rendered straight onto the page: whatever the user had
// copied is still there after a run with the chart page.
void tst_frmPrint::clipboardKeepsWhatTheUserCopied()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("copied by the user"));
    const platform::PdfPrinterForTests printer(out_.filePath(QStringLiteral("clipboard.pdf")));
    frmPrint d;
    d.load();
    d.show();
    d.chkPrint[1]->setChecked(true);
    d.chkPrint[2]->setChecked(true);
    d.cmdPS_Print->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(clipboard->text(), QStringLiteral("copied by the user"));
    // The chart page wrote the concentrations it plotted.
    QVERIFY(TheState().Chart.ChartConcData[6] > 1.69f && TheState().Chart.ChartConcData[6] < 1.71f);
}

// The no-printer path and the page errors hold for the picture pages too.
void tst_frmPrint::picturePagesTakeTheSamePaths_data()
{
    QTest::addColumn<bool>("pageFault");
    QTest::newRow("no printer: diagram and charts into a PDF file") << false;
    QTest::newRow("the chart page cannot be added") << true;
}

void tst_frmPrint::picturePagesTakeTheSamePaths()
{
    QFETCH(bool, pageFault);
    const QString pdf = out_.filePath(QStringLiteral("pictures-%1.pdf").arg(pageFault));
    platform::ScriptedSaveAs saveAs(pdf);
    printfaults::FaultyDevice device;
    device.refusePage = pageFault ? 1 : 0;
    frmPrint d;
    d.load();
    d.show();
    d.chkPrint[1]->setChecked(true);
    d.chkPrint[2]->setChecked(true);
    platform::ScriptedMessages& boxes = user_.boxes();
    if (pageFault)
        boxes.expect("Printing Not Completed", platform::MsgOK);
    d.cmdPS_Print->click();
    QCOMPARE(saveAs.calls, 1);
    QCOMPARE(d.isVisible(), pageFault);
    QVERIFY(!platform::HourglassShown());
    if (pageFault)
        QVERIFY(!QFile::exists(pdf));
    else
        QCOMPARE(pdftext::Pages(pdf), 2);
}

void tst_frmPrint::keysPressPrintAndCancel_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("printed");
    QTest::newRow("Enter prints") << int(Qt::Key_Return) << true;
    QTest::newRow("Esc cancels") << int(Qt::Key_Escape) << false;
}

void tst_frmPrint::keysPressPrintAndCancel()
{
    QFETCH(int, key);
    QFETCH(bool, printed);
    const QString pdf = out_.filePath(QStringLiteral("key-%1.pdf").arg(key));
    const platform::PdfPrinterForTests printer(pdf);
    frmPrint d;
    d.load();
    d.show();
    QApplication::setActiveWindow(&d);
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.chkPrint[0]->setChecked(true);
    d.txtSimID->setFocus();
    QTest::keyClicks(d.txtSimID, QStringLiteral(" typed"));
    QTest::keyClick(d.txtSimID, Qt::Key(key));
    QVERIFY(!d.isVisible());
    QCOMPARE(QFile::exists(pdf), printed);
    QCOMPARE(TheState().Sim.SimID, std::string(printed ? "Original ID typed" : "Original ID"));
}

void tst_frmPrint::reportReadsBackFromThePdf()
{
    const QString pdf = out_.filePath(QStringLiteral("report.pdf"));
    const platform::PdfPrinterForTests printer(pdf);
    frmPrint d;
    d.load();
    d.show();
    d.txtComments->setText(QString());
    d.chkPrint[0]->setChecked(true);
    d.cmdPS_Print->click();
    QCOMPARE(pdftext::Pages(pdf), 9);
    const QString problem = CheckReportText(pdf);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QString page1 = pdftext::PageText(pdf, 1).simplified();
    QVERIFY(page1.contains(QStringLiteral("Date: ") + platform::DateText(kMoment) + QStringLiteral(" Time: ") +
                           platform::TimeText(kMoment)));
    QVERIFY(!page1.contains(QStringLiteral("Additional Comments")));
    QVERIFY(page1.contains(QStringLiteral("Pa m\u00B3/mol")));
    QVERIFY(pdftext::PageText(pdf, 7).contains(QStringLiteral("\u00B5g/d")));
    for (const pdftext::Word& w : pdftext::Words(pdf))
        QVERIFY2(w.pageWidth > w.pageHeight, qPrintable(QString::number(w.page)));
}

// Every word of a nine-organism report lies on its page, on A4 and Letter.
void tst_frmPrint::nothingPrintedOffThePaper_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("pages");
    // Page 5 and, on A4, page 4 of nine organisms run past the paper.
    QTest::newRow("A4") << int(QPageSize::A4) << 11;
    QTest::newRow("Letter") << int(QPageSize::Letter) << 10;
}

void tst_frmPrint::nothingPrintedOffThePaper()
{
    QFETCH(int, paper);
    QFETCH(int, pages);
    ResetState();
    InitGlobals();
    nineweb::FillNineOrganismWeb(TheState());
    reportcases::SetDietSums(TheState());
    QVERIFY(RunModel(TheState()).Ok);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const double margin = 6.35;
    {
        QPdfWriter writer(&buffer);
        SetLandscapePaper(writer, paper, margin);
        QPainter painter(&writer);
        PainterSurface surface(painter, writer, [&writer] { return writer.newPage(); });
        QCOMPARE(PrintTitle(surface, TheState(), {true, "16/12/2026", "10:15:30"}), pages);
    }
    const QString pdf = out_.filePath(QStringLiteral("paper-%1.pdf").arg(QTest::currentDataTag()));
    QVERIFY(WritePdf(pdf, buffer.data()));
    QCOMPARE(pdftext::Pages(pdf), pages);

    const double marginPt = margin / 25.4 * 72;
    std::vector<double> lowest(size_t(pages + 1), 0);
    for (const pdftext::Word& w : pdftext::Words(pdf)) {
        QVERIFY2(w.pageWidth > w.pageHeight, "landscape");
        QVERIFY2(w.xMin >= marginPt - 0.5 && w.xMax <= w.pageWidth - marginPt + 0.5 &&
                     w.yMin >= marginPt - 0.5 && w.yMax <= w.pageHeight - marginPt + 0.5,
                 qPrintable(QStringLiteral("page %1: \"%2\" at %3,%4-%5,%6").arg(w.page).arg(w.text)
                                .arg(w.xMin).arg(w.yMin).arg(w.xMax).arg(w.yMax)));
        lowest[size_t(w.page)] = std::max(lowest[size_t(w.page)], w.yMax);
    }
    QString heights;
    for (int p = 1; p <= pages; ++p)
        heights += QStringLiteral(" %1").arg((lowest[size_t(p)] - marginPt) * 20, 0, 'f', 0);
    qInfo("%s: printable height %.0f twips; lowest text (twips from the top of the printable area):%s",
          QTest::currentDataTag(),
          (QPageSize(QPageSize::PageSizeId(paper)).sizePoints().width() - 2 * marginPt) * 20, qPrintable(heights));
}

void tst_frmPrint::pdfFileThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder read-only") << "read-only" << "Read-only file system";
    QTest::newRow("disk full") << "full" << "No space left on device";
    // In a folder the user may write, as an ordinary user (not root).
    QTest::newRow("file write-protected") << "protected" << "the file is write-protected";
}

void tst_frmPrint::pdfFileThatCannotBeWritten()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    if (fault == QLatin1String("protected"))
        TROPHNET_RUN_AS_ORDINARY_USER();
    QTemporaryDir scratch;
    std::unique_ptr<scratchmount::Tmpfs> fs;
    if (fault != QLatin1String("protected")) {
        fs = std::make_unique<scratchmount::Tmpfs>(scratch.path(), 256 * 1024);
        if (!fs->mounted())
            TROPHNET_SKIP(QStringLiteral("no tmpfs can be mounted here: ") + fs->why());
    }
    const QString pdf = scratch.filePath(QStringLiteral("Sim.pdf"));
    {
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }
    if (fault == QLatin1String("protected"))
        QVERIFY(QFile::setPermissions(pdf, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    else
        QVERIFY(fault == QLatin1String("full") ? fs->fill() : fs->makeReadOnly());
    const QDir folder(scratch.path());
    const QStringList before = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    platform::ScriptedSaveAs saveAs(pdf);
    frmPrint d;
    d.load();
    d.show();
    d.chkPrint[0]->setChecked(true);
    platform::ScriptedMessages& boxes = user_.boxes();
    boxes.expect("Printing Not Completed", platform::MsgOK);
    d.cmdPS_Print->click();
    QVERIFY(user_.settled());
    const QString prompt = QString::fromStdString(boxes.shown().at(0).prompt);
    QVERIFY2(prompt.contains(pdf), qPrintable(prompt));
    QVERIFY2(prompt.contains(reason), qPrintable(prompt));
    QVERIFY(d.isVisible());
    QVERIFY(!platform::HourglassShown());
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old file"));
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

void tst_frmPrint::helpShowsThePrintTopic()
{
    frmPrint d;
    d.load();
    d.show();
    platform::ModalScript& windows = user_.windows();
    dialogtesting::HelpSeen help;
    dialogtesting::ExpectHelp(windows, QStringLiteral("frmHelp"), help);
    d.cmdPS_Help->click();
    QCOMPARE(help.title, QStringLiteral("Help - Print Simulation"));
    QVERIFY(d.isVisible());
}

void tst_frmPrint::mainWindowOpensTheDialog_data()
{
    QTest::addColumn<bool>("print");
    QTest::newRow("after a print run") << true;
    QTest::newRow("after Cancel") << false;
}

void tst_frmPrint::mainWindowOpensTheDialog()
{
    QFETCH(bool, print);
    const QString pdf = out_.filePath(QStringLiteral("main-%1.pdf").arg(print));
    const platform::PdfPrinterForTests printer(pdf);
    frmMain main;
    main.load(QPixmap());
    main.show();
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    SimulationState& s = TheState();
    s.Flow.SimIDDone = s.Flow.ChemPropDone = s.Flow.EnvPropDone = s.Flow.OrgPropDone = s.Flow.EnvConcDone = kTrue;
    main.enableCompute();
    main.cmdCompute->click();
    QVERIFY(main.cmdPrint->isEnabled());

    platform::ModalScript& windows = user_.windows();
    windows.expect(QStringLiteral("frmPrint"), [print](QDialog* dialog) {
        auto* d = static_cast<frmPrint*>(dialog);
        QCOMPARE(d->lblName[0]->text(), QStringLiteral("PCB-153"));
        d->chkPrint[0]->setChecked(true);
        (print ? d->cmdPS_Print : d->cmdPS_Canc)->click();
    });
    main.cmdPrint->click();
    QCOMPARE(main.focusWidget() ? main.focusWidget()->objectName() : QString(), QStringLiteral("cmdAbout"));
    QCOMPARE(QFile::exists(pdf), print);
}

// The time stamp is the locale's time without its time zone, and without
// the brackets some locales put the zone in. The system locale is read
// once at start, so each locale is checked in a child run of this test.
void tst_frmPrint::timeStampLeavesNoEmptyZoneBrackets_data()
{
    QTest::addColumn<QString>("locale");
    for (const char* name : {"ca_ES", "eu_ES", "zh_TW", "nds_DE", "en_US", "de_DE"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_frmPrint::timeStampLeavesNoEmptyZoneBrackets()
{
    QFETCH(QString, locale);
    if (qEnvironmentVariableIsSet("TROPHNET_TIME_CHILD")) {
        if (QLocale::system().name() != locale)
            TROPHNET_SKIP(QStringLiteral("the locale %1 is not installed here (the system locale is %2)")
                              .arg(locale, QLocale::system().name()));
        const QString time = platform::TimeText(kMoment);
        QVERIFY2(!time.contains(QStringLiteral("()")) && !time.contains(QStringLiteral("[]")), qPrintable(time));
        QVERIFY2(time.contains(QLatin1String("15")) && time == time.trimmed(), qPrintable(time));
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale + QStringLiteral(".UTF-8"));
    env.insert(QStringLiteral("TROPHNET_TIME_CHILD"), QStringLiteral("1"));
    const childrun::Result child = childrun::RunCurrentTest(env, 60000);
    QVERIFY(child.finished);
    QVERIFY2(child.exitedCleanly, child.output.constData());
    // A child that could not take the locale skipped: so does this run.
    for (const QByteArray& line : child.output.split('\n'))
        if (line.startsWith("SKIP   :"))
            TROPHNET_SKIP(QString::fromLocal8Bit(line));
    QVERIFY2(child.output.contains("PASS   : tst_frmPrint::timeStampLeavesNoEmptyZoneBrackets"),
             child.output.constData());
}

namespace {

// The painter surface noting where its pictures go, in twips, and every
// text it draws, as a recorder would.
class PictureNotingSurface : public PainterSurface {
public:
    using PainterSurface::PainterSurface;
    std::vector<std::pair<int, QRectF>> pictures;
    std::vector<RecordingSurface::Item> texts;

protected:
    void drawText(double x, double y, const PrintFont& font, const std::string& text) override
    {
        RecordingSurface::Item item;
        item.Page = Page();
        item.X = x;
        item.Y = y;
        item.Font = font;
        item.Text = text;
        item.Width = textWidth(font, text);
        item.Height = lineHeight(font);
        texts.push_back(item);
        PainterSurface::drawText(x, y, font, text);
    }
    void drawPicture(const PrintPicture& picture, double x, double y, double width, double height) override
    {
        pictures.emplace_back(Page(), QRectF(x, y, width, height));
        PainterSurface::drawPicture(picture, x, y, width, height);
    }
};

}  // namespace

// The tables, the diagram and the charts as pdftotext reads them: every
// word outside the pictures within the printable area and not meeting
// another (a name run into a value reads as one word, or as two whose boxes
// touch); and, with the widest names and the longest texts a user types,
// every item drawn reads back as drawn, so that each name, the identifier
// and the comments read whole and distinct rows stay distinct.
void tst_frmPrint::wordsStandApartOnThePaper_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("names");
    QTest::addColumn<bool>("longTexts");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("extreme");  // the length of the comments of the extreme case, 0: none
    QTest::addColumn<bool>("blanks");
    for (int count : {2, 7, 9})
        for (auto names : {printcases::Names::Short, printcases::Names::Capitals})
            QTest::addRow("%d organisms, %s", count, names == printcases::Names::Short ? "short names" : "capitals")
                << count << int(names) << false << int(QPageSize::A4) << 0 << true;
    for (int paper : {int(QPageSize::A4), int(QPageSize::Letter)})
        QTest::addRow("9 organisms, capitals, longest texts on %s", paper == int(QPageSize::A4) ? "A4" : "Letter")
            << 9 << int(printcases::Names::Capitals) << true << paper << 0 << true;
    for (int count : {2, 5, 9}) {
        QTest::addRow("%d widest names, texts with blanks, 700 characters of comments on A4", count)
            << count << int(printcases::Names::Capitals) << true << int(QPageSize::A4) << 700 << true;
        QTest::addRow("%d widest names, texts without blanks, 5000 characters of comments on Letter", count)
            << count << int(printcases::Names::Capitals) << true << int(QPageSize::Letter) << 5000 << false;
    }
}

void tst_frmPrint::wordsStandApartOnThePaper()
{
    QFETCH(int, count);
    QFETCH(int, names);
    QFETCH(bool, longTexts);
    QFETCH(int, paper);
    QFETCH(int, extreme);
    QFETCH(bool, blanks);
    SimulationState& s = TheState();
    if (extreme > 0)
        QVERIFY(printcases::FillExtremeCase(s, count, blanks, size_t(extreme)));
    else
        QVERIFY(printcases::FillPrintCase(s, count, printcases::Names(names), longTexts));
    const ReportStamp stamp{true, "16/12/2026", "10:15:30"};

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const double margin = 6.35;
    int pages = 0;
    int tablePages = 0;
    std::vector<std::pair<int, QRectF>> pictures;
    std::vector<RecordingSurface::Item> drawn;
    {
        QPdfWriter writer(&buffer);
        SetLandscapePaper(writer, paper, margin);
        QPainter painter(&writer);
        PictureNotingSurface surface(painter, writer, [&writer] { return writer.newPage(); });
        tablePages = PrintTitle(surface, s, stamp);
        QVERIFY(tablePages >= 9);
        QVERIFY(PrintDiagramPage(surface, s, stamp, true, DiagramPicture(s)));
        QVERIFY(PrintChartPage(surface, s, stamp, true, ChartPicture(s, ChartKind::Fugacity),
                               ChartPicture(s, ChartKind::Concentration)));
        pages = surface.Page();
        pictures = surface.pictures;
        drawn = surface.texts;
    }
    const QString pdf = out_.filePath(QStringLiteral("words-%1.pdf").arg(QString::fromUtf8(QTest::currentDataTag())
                                                                            .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                                            .remove(QLatin1Char(','))));
    QVERIFY(WritePdf(pdf, buffer.data()));
    QCOMPARE(pdftext::Pages(pdf), pages);

    const double marginPt = margin / 25.4 * 72;
    const auto inPicture = [&](const pdftext::Word& w) {
        for (const auto& [page, twips] : pictures) {
            const QRectF pt(twips.x() / 20 + marginPt, twips.y() / 20 + marginPt, twips.width() / 20,
                            twips.height() / 20);
            if (page == w.page && pt.contains(QPointF((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2)))
                return true;
        }
        return false;
    };
    std::vector<pdftext::Word> text;
    for (const pdftext::Word& w : pdftext::Words(pdf)) {
        const QString where = QStringLiteral("page %1: \"%2\" at %3,%4-%5,%6")
                                  .arg(w.page).arg(w.text).arg(w.xMin).arg(w.yMin).arg(w.xMax).arg(w.yMax);
        // The words the diagram and the charts draw inside their pictures
        // are laid out by the pictures themselves.
        if (inPicture(w))
            continue;
        QVERIFY2(w.xMin >= marginPt - 0.5 && w.xMax <= w.pageWidth - marginPt + 0.5 &&
                     w.yMin >= marginPt - 0.5 && w.yMax <= w.pageHeight - marginPt + 0.5,
                 qPrintable(where));
        text.push_back(w);
    }
    // Words of one line share most of their height (a narrowed word stands
    // on the line's baseline, inside the taller words' height); such words
    // must keep apart in width.
    for (size_t a = 0; a < text.size(); ++a)
        for (size_t b = a + 1; b < text.size() && text[b].page == text[a].page; ++b) {
            const pdftext::Word& u = text[a];
            const pdftext::Word& v = text[b];
            const double high = std::min(u.yMax, v.yMax) - std::max(u.yMin, v.yMin);
            const double wide = std::min(u.xMax, v.xMax) - std::max(u.xMin, v.xMin);
            const double lower = std::min(u.yMax - u.yMin, v.yMax - v.yMin);
            QVERIFY2(high <= 0.5 * lower || wide <= -1.0,
                     qPrintable(QStringLiteral("page %1: \"%2\" meets \"%3\"").arg(u.page).arg(u.text, v.text)));
        }
    // Each organism name is read whole, never glued to a value.
    const QStringList words = [&] {
        QStringList all;
        for (const pdftext::Word& w : text)
            all << w.text;
        return all;
    }();
    for (int i = 0; i < count; ++i)
        for (const QString& part : QString::fromStdString(s.Web.OrgName[size_t(i)]).split(QLatin1Char(' ')))
            QVERIFY2(words.contains(part), qPrintable(part));
    if (extreme == 0)
        return;

    // Each item drawn reads back from its place on the paper as it was
    // drawn, none shortened: the words inside its box are its words.
    for (const RecordingSurface::Item& item : drawn)
        QVERIFY2(item.Text.find("\u2026") == std::string::npos, item.Text.c_str());
    const auto readBack = [&](const RecordingSurface::Item& item) {
        const QRectF box(item.X / 20 + marginPt - 0.5, item.Y / 20 + marginPt, item.Width / 20,
                         item.Height / 20);
        QStringList inside;
        for (const pdftext::Word& w : text)
            if (w.page == item.Page && box.contains(QPointF(w.xMin + 0.5, (w.yMin + w.yMax) / 2)))
                inside << w.text;
        return inside.join(QLatin1Char(' '));
    };
    for (const RecordingSurface::Item& item : drawn) {
        const QString want = QString::fromStdString(item.Text).simplified();
        if (!want.isEmpty())
            QVERIFY2(readBack(item) == want, qPrintable(QStringLiteral("page %1: drawn \"%2\", read \"%3\"")
                                                          .arg(item.Page)
                                                          .arg(want, readBack(item))));
    }
    // With the lines of each text joined: the identifier, the comments and
    // the names on page 1 and both picture pages, and every row label a
    // whole organism name.
    for (const std::string& t : {s.Sim.SimID, s.Sim.SimComments, s.Chem.ChemName, s.Env.EnvName, s.Web.WebName})
        QVERIFY2(printcases::TimesWhole(drawn, t) == 3, t.substr(0, 40).c_str());
    const std::string fault = printcases::CheckRowLabels(drawn, s, count, tablePages, 20);
    QVERIFY2(fault.empty(), fault.c_str());
}

// The diagram page with chemical, environment and web names of the widest
// capitals in words, over webs where every organism eats every one: each
// name reads whole on the paper, in the order of its letters; every word
// stands on the page, and within the picture no two words meet (a share
// label over an organism's name or another label reads as words that
// overlap).
void tst_frmPrint::diagramPageShowsEveryNameWhole_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("blanks");
    QTest::addColumn<bool>("widest");
    for (int count : {2, 5, 9})
        for (int length : {80, 100, 255})
            for (bool blanks : {true, false})
                QTest::addRow("%d organisms, %d characters %s", count, length, blanks ? "in words" : "without blanks")
                    << count << length << blanks << false;
    // Organism names of sixteen of the widest letters, set in two lines.
    for (int count : {2, 9})
        QTest::addRow("%d organisms of the widest letters", count) << count << 80 << true << true;
}

void tst_frmPrint::diagramPageShowsEveryNameWhole()
{
    QFETCH(int, count);
    QFETCH(int, length);
    QFETCH(bool, blanks);
    QFETCH(bool, widest);
    SimulationState& s = TheState();
    QVERIFY(printcases::FillPrintCase(s, count, printcases::Names::Capitals, false));
    if (widest) {
        for (int i = 0; i < kMaxOrgs; ++i)
            s.Web.OrgName[size_t(i)] = printcases::kWidestNames[i];
        QVERIFY(RunModel(s).Ok);
    }
    const QString letters = QStringLiteral("WM\u00C6");
    QString name;
    while (name.size() < length)
        name += blanks && name.size() % 12 == 11 ? QLatin1Char(' ') : letters[name.size() % 3];
    s.Chem.ChemName = (QStringLiteral("C") + name.mid(1)).toStdString();
    s.Env.EnvName = (QStringLiteral("E") + name.mid(1)).toStdString();
    s.Web.WebName = (QStringLiteral("T") + name.mid(1)).toStdString();
    const ReportStamp stamp{true, "16/12/2026", "10:15:30"};

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const double margin = 6.35;
    QRectF picture;
    {
        QPdfWriter writer(&buffer);
        SetLandscapePaper(writer, int(QPageSize::A4), margin);
        QPainter painter(&writer);
        PictureNotingSurface surface(painter, writer, [&writer] { return writer.newPage(); });
        QVERIFY(PrintDiagramPage(surface, s, stamp, false, DiagramPicture(s)));
        QCOMPARE(int(surface.pictures.size()), 1);
        picture = surface.pictures.front().second;
    }
    const QString pdf = out_.filePath(QStringLiteral("diagram-names-%1.pdf")
                                          .arg(QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','))));
    QVERIFY(WritePdf(pdf, buffer.data()));
    // Names too long for the room above the picture continue below it and,
    // where that is full too, on a page of their own: the picture stays on
    // the first page at its size.
    QVERIFY(pdftext::Pages(pdf) >= 1);

    const double marginPt = margin / 25.4 * 72;
    const QRectF inPoints(picture.x() / 20 + marginPt, picture.y() / 20 + marginPt, picture.width() / 20,
                          picture.height() / 20);
    QStringList words;
    std::vector<pdftext::Word> drawn;
    std::vector<pdftext::Word> header;
    for (const pdftext::Word& w : pdftext::Words(pdf)) {
        const QString where = QStringLiteral("\"%1\" at %2,%3-%4,%5").arg(w.text).arg(w.xMin).arg(w.yMin).arg(w.xMax).arg(w.yMax);
        QVERIFY2(w.xMin >= marginPt - 0.5 && w.xMax <= w.pageWidth - marginPt + 0.5 && w.yMin >= marginPt - 0.5 &&
                     w.yMax <= w.pageHeight - marginPt + 0.5,
                 qPrintable(where));
        words << w.text;
        if (w.page == 1 && inPoints.contains(QPointF((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2))) {
            QVERIFY2(inPoints.contains(QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax))), qPrintable(where));
            drawn.push_back(w);
        } else {
            header.push_back(w);
        }
    }
    // The header as a reader reads it, page by page, line by line, left to
    // right: a name that continues below the picture or overleaf must read on
    // from where it stopped.
    std::stable_sort(header.begin(), header.end(), [](const pdftext::Word& a, const pdftext::Word& b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (std::lround(a.yMax) != std::lround(b.yMax))
            return a.yMax < b.yMax;
        return a.xMin < b.xMin;
    });
    QString read;
    for (const pdftext::Word& w : header)
        read += w.text;
    for (const std::string* n : {&s.Chem.ChemName, &s.Env.EnvName, &s.Web.WebName}) {
        const QString whole = QString::fromStdString(*n).remove(QLatin1Char(' '));
        QVERIFY2(read.contains(whole), qPrintable(QString::fromStdString(*n)));
    }
    // Each name reads whole inside its own box, line by line.
    const DiagramDrawing diagram = BuildDiagram(s, DiagramFaceMeasure());
    const double scale = inPoints.width() / kDiagramWidth;
    int boxes = 0;
    for (size_t k = 0; k + 1 < diagram.items.size(); ++k) {
        const DiagramItem& box = diagram.items[k + 1];
        if (diagram.items[k].kind != DiagramItem::Kind::Text || box.kind != DiagramItem::Kind::Box)
            continue;
        const QRectF inBox(QPointF(inPoints.x() + box.x1 * scale, inPoints.y() + box.y1 * scale),
                           QPointF(inPoints.x() + box.x2 * scale, inPoints.y() + box.y2 * scale));
        std::vector<pdftext::Word> inside;
        // The reader's box of a word reaches the face's full height above
        // and below its letters: across, it must keep inside the box.
        for (const pdftext::Word& w : drawn)
            if (inBox.contains(QPointF((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2))) {
                QVERIFY2(w.xMin >= inBox.left() && w.xMax <= inBox.right(),
                         qPrintable(QStringLiteral("\"%1\" from %2 to %3 in a box from %4 to %5")
                                        .arg(w.text).arg(w.xMin).arg(w.xMax).arg(inBox.left()).arg(inBox.right())));
                inside.push_back(w);
            }
        std::stable_sort(inside.begin(), inside.end(), [](const pdftext::Word& a, const pdftext::Word& b) {
            return std::lround(a.yMax) != std::lround(b.yMax) ? a.yMax < b.yMax : a.xMin < b.xMin;
        });
        QString name;
        for (const pdftext::Word& w : inside)
            name += w.text;
        const QString whole = QString::fromStdString(s.Web.OrgName[size_t(count - 1 - boxes)]).remove(QLatin1Char(' '));
        QCOMPARE(name, whole);
        ++boxes;
    }
    QCOMPARE(boxes, count);
    QCOMPARE(int(std::count(words.begin(), words.end(), QStringLiteral("%"))), count);  // the self links
    for (size_t a = 0; a < drawn.size(); ++a)
        for (size_t b = a + 1; b < drawn.size(); ++b) {
            const pdftext::Word& u = drawn[a];
            const pdftext::Word& v = drawn[b];
            const bool meet = u.xMin < v.xMax && v.xMin < u.xMax && u.yMin < v.yMax && v.yMin < u.yMax;
            QVERIFY2(!meet, qPrintable(QStringLiteral("\"%1\" meets \"%2\" at %3,%4").arg(u.text, v.text).arg(u.xMin).arg(u.yMin)));
        }
}

// A queue lists the job by the simulation's name, and a PDF file carries it
// as its title: on the printer's PDF output and in the file of a machine
// without a printer alike.
void tst_frmPrint::jobTitleNamesTheSimulation_data()
{
    QTest::addColumn<QString>("simID");
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<QString>("title");
    QTest::newRow("identifier, printer") << "Original ID" << false << "Trophnet - Original ID";
    QTest::newRow("identifier, no printer") << "Original ID" << true << "Trophnet - Original ID";
    QTest::newRow("no identifier: the chemical") << "" << false << "Trophnet - PCB-153";
    QTest::newRow("no identifier, no printer") << "" << true << "Trophnet - PCB-153";
}

void tst_frmPrint::jobTitleNamesTheSimulation()
{
    QFETCH(QString, simID);
    QFETCH(bool, toFile);
    QFETCH(QString, title);
    const QString pdf = out_.filePath(QStringLiteral("title-%1.pdf").arg(QTest::currentDataTag()).replace(QLatin1Char(':'), QLatin1Char('-')));
    const platform::PdfPrinterForTests printer(toFile ? QString() : pdf);
    platform::ScriptedSaveAs saveAs(pdf);
    frmPrint d;
    d.load();
    d.show();
    d.txtSimID->setText(simID);
    d.chkPrint[2]->setChecked(true);
    d.cmdPS_Print->click();
    QCOMPARE(saveAs.calls, toFile ? 1 : 0);
    QCOMPARE(pdftext::Title(pdf), title);
}

// An identifier so long that the job's name would pass the 255 octets a
// print server takes: the printer's PDF output and the PDF file of a
// machine without a printer keep the whole title (a queue lists the job by
// its name cut at a whole character: tst_frmprint_queue).
void tst_frmPrint::longTitleKeptWhole_data()
{
    QTest::addColumn<bool>("toFile");
    QTest::newRow("printer's PDF output") << false;
    QTest::newRow("no printer: PDF file") << true;
}

void tst_frmPrint::longTitleKeptWhole()
{
    QFETCH(bool, toFile);
    const QString pdf = out_.filePath(toFile ? QStringLiteral("long-title-file.pdf") : QStringLiteral("long-title-printer's-PDF.pdf"));
    printruns::PrintWithLongIdentifier(toFile ? QString() : pdf, pdf, toFile ? 1 : 0);
    QCOMPARE(pdftext::Title(pdf), printruns::WholeLongTitle());
}

QTEST_MAIN(tst_frmPrint)
#include "tst_frmprint.moc"
