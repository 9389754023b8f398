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
// locales that bracket the time zone.
//
// The words of every page on the paper are tst_frmprint_words, the pages
// laid out on A4 and Letter and the diagram page's names tst_frmprint_paper.
//
// The machine's printers are never reached: the process sees no print
// server at all (tests/common/PrintServer.h). The printer path through a
// CUPS server the test starts itself, with a queue that takes, refuses or
// holds the job, or a printer that fails it, is tst_frmprint_queue.
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

#include "core/SimulationState.h"
#include "mainwin/frmMain.h"
#include "mainwin/WindowFactories.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/PrintJob.h"
#include "platform/PrintQueue.h"
#include "platform/TestSeams.h"
#include "reports/frmPrint.h"
#include "tests/common/ChildRun.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/FaultyPrintDevice.h"
#include "tests/common/OtherUser.h"
#include "tests/common/PdfText.h"
#include "tests/common/PrintRuns.h"
#include "tests/common/ReferenceCase.h"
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

QString CheckReportText(const QString& pdf)
{
    for (int p = 0; p < 9; ++p) {
        const QString text = pdftext::PageText(pdf, p + 1);
        for (const char* line : printruns::kReportPageTexts[p])
            if (!text.contains(QString::fromUtf8(line)))
                return QStringLiteral("page %1 has no \"%2\"").arg(p + 1).arg(QString::fromUtf8(line));
    }
    return QString();
}

}  // namespace

class tst_frmPrint : public printruns::PrintTest {
    Q_OBJECT
private slots:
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
    void pdfFileThatCannotBeWritten_data();
    void pdfFileThatCannotBeWritten();
    void helpShowsThePrintTopic();
    void mainWindowOpensTheDialog_data();
    void mainWindowOpensTheDialog();
    void timeStampLeavesNoEmptyZoneBrackets_data();
    void timeStampLeavesNoEmptyZoneBrackets();
    void jobTitleNamesTheSimulation_data();
    void jobTitleNamesTheSimulation();
    void longTitleKeptWhole_data();
    void longTitleKeptWhole();
};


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
