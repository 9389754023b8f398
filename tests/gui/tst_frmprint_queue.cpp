// Print Simulation through a print server of the test's own: one child run
// of this test per queue state, the parent starting a CUPS server in a
// temporary folder (root only) with a queue that takes, refuses or holds
// the job, or a printer that fails it, and reading back what the server
// listed and printed. The job of an identifier too long for a queue's job
// name is listed under its name cut at a whole character.
//
// The process itself sees no print server at all (tests/common/PrintServer.h);
// only the child runs print through the one the parent started.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cups/cups.h>

#include <memory>

#include "core/SimulationState.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "reports/frmPrint.h"
#include "tests/common/ChildRun.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/FaultyPrintDevice.h"
#include "tests/common/PdfText.h"
#include "tests/common/PrintRuns.h"
#include "tests/common/PrintServer.h"
#include "tests/common/ScratchMount.h"
#include "tests/common/Skip.h"

using namespace trophnet;
using printruns::ComputedNineOrganismCase;
using printruns::LongIdentifier;
using printruns::WholeLongTitle;

class tst_frmPrintQueue : public printruns::PrintTest {
    Q_OBJECT
private slots:
    void printsThroughAQueueOfItsOwnServer_data();
    void printsThroughAQueueOfItsOwnServer();
    void longTitleFitsTheQueue();

private:
    void printThroughTheGivenServer(const QString& queueState, bool everything);

    bool handOverSeen_ = false;
};

// The printer path through a CUPS server of the test's own, one child run
// of this test per queue state (Qt's print support takes its server once
// per process): a queue that takes the job prints the pages of the PDF
// path, with everything in the same place; a stopped one holds the job,
// which is no failure. Every other state gives its warning, naming the
// cause, and leaves the dialog open: a queue that refuses jobs before
// anything is painted; one that starts refusing them while the job is
// painted, so that Qt hands the job to a queue that does not take it; a
// printer that takes the job and fails, the job then cancelled or aborted;
// and a document cut short on a disk too small for it, which the server
// takes and stops.
void tst_frmPrintQueue::printsThroughAQueueOfItsOwnServer_data()
{
    QTest::addColumn<QString>("queueState");
    QTest::addColumn<bool>("everything");  // the diagram and chart pages too
    QTest::newRow("accepting") << "accepting" << false;
    QTest::newRow("accepting, tables, diagram and charts") << "accepting" << true;
    QTest::newRow("rejecting jobs") << "rejecting" << false;
    QTest::newRow("rejecting jobs once the job is painted") << "rejecting at hand-over" << false;
    QTest::newRow("stopped") << "stopped" << false;
    QTest::newRow("printer that cancels the job") << "cancelling" << false;
    QTest::newRow("printer that fails, jobs aborted") << "aborting" << false;
    QTest::newRow("document cut short on a full disk") << "cut short" << false;
    // Qt's printer hands over what was painted when a page fails; the
    // queue is told to drop it.
    QTest::newRow("page that cannot be added") << "page fault" << false;
}

namespace {

// The jobs of the queue of the server at `socket`, as Get-Jobs lists them,
// with their names and states; the server's word instead when it refuses
// to list them.
struct QueueListing {
    QStringList names;
    QList<int> states;
    QString refusal;
};

QueueListing ListJobs(const QString& socket)
{
    QueueListing listing;
    http_t* http = httpConnect2(socket.toLocal8Bit().constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                30000, nullptr);
    if (!http) {
        listing.refusal = QStringLiteral("no connection to ") + socket;
        return listing;
    }
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, printserver::OwnCupsServer::kQueue, 0, CUPS_WHICHJOBS_ALL);
    if (count < 0)
        listing.refusal = QString::fromUtf8(cupsLastErrorString());
    for (int i = 0; i < count; ++i) {
        listing.names << QString::fromUtf8(jobs[i].title);
        listing.states << int(jobs[i].state);
    }
    cupsFreeJobs(count, jobs);
    httpClose(http);
    return listing;
}

// What the warning of the child run says for a queue state; empty: the
// job printed, or the queue holds it.
QString WarningFor(const QString& queueState)
{
    const QString jammed = QLatin1String(printserver::OwnCupsServer::kBackendError);
    if (queueState == QLatin1String("rejecting"))
        return QStringLiteral("does not accept print jobs: paper jam for the test.\r\nNothing was printed.");
    if (queueState == QLatin1String("rejecting at hand-over"))
        return QStringLiteral("did not accept the print job: closed while printing for the test.\r\n"
                              "Nothing was printed.");
    if (queueState == QLatin1String("cancelling"))
        return QStringLiteral("took the print job but did not print it: the print server cancelled it (") + jammed +
               QStringLiteral(").");
    if (queueState == QLatin1String("aborting"))
        return QStringLiteral("took the print job but did not print it: the print server aborted it (") + jammed +
               QStringLiteral(").");
    if (queueState == QLatin1String("cut short"))
        return QStringLiteral("took the print job but did not print it: the print server stopped it (");
    if (queueState == QLatin1String("page fault"))
        return QStringLiteral("could not be completed: a page could not be added.\r\nThe print job was cancelled.");
    return QString();
}

}  // namespace

void tst_frmPrintQueue::printsThroughAQueueOfItsOwnServer()
{
    QFETCH(QString, queueState);
    QFETCH(bool, everything);
    if (qEnvironmentVariableIsSet(printserver::kOwnServerVariable)) {
        printThroughTheGivenServer(queueState, everything);
        return;
    }
    const QString cannot = printserver::OwnCupsServer::cannotStart();
    if (!cannot.isEmpty())
        TROPHNET_SKIP(cannot);

    // The PDF path first: this process has no printer.
    ComputedNineOrganismCase();
    const bool accepting = queueState == QLatin1String("accepting");
    const QString pdf = out_.filePath(QStringLiteral("queue-%1-%2-file.pdf").arg(queueState).arg(everything));
    int pages = 0;
    if (accepting) {
        platform::ScriptedSaveAs saveAs(pdf);
        frmPrint d;
        d.load();
        d.show();
        for (QCheckBox* c : d.chkPrint)
            c->setChecked(c == d.chkPrint[0] || everything);
        d.cmdPS_Print->click();
        QCOMPARE(saveAs.calls, 1);
        pages = pdftext::Pages(pdf);
        QVERIFY(pages >= 9);
    }

    printserver::OwnCupsServer server;
    QVERIFY2(server.start(), qPrintable(server.why()));
    const QString queue = QLatin1String(printserver::OwnCupsServer::kQueue);
    const auto admin = [&server](const char* program, const QStringList& args) {
        return server.run(QLatin1String(program), args);
    };
    if (queueState == QLatin1String("rejecting"))
        QVERIFY2(admin("cupsreject", {QStringLiteral("-r"), QStringLiteral("paper jam for the test"), queue}),
                 qPrintable(server.lastOutput()));
    if (queueState == QLatin1String("stopped"))
        QVERIFY2(admin("cupsdisable", {QStringLiteral("-r"), QStringLiteral("stopped for the test"), queue}),
                 qPrintable(server.lastOutput()));
    if (queueState == QLatin1String("cancelling"))
        QVERIFY2(admin("lpadmin", {QStringLiteral("-p"), queue, QStringLiteral("-v"),
                                   printserver::OwnCupsServer::failingDevice(5)}),
                 qPrintable(server.lastOutput()));
    if (queueState == QLatin1String("aborting"))
        QVERIFY2(admin("lpadmin", {QStringLiteral("-p"), queue, QStringLiteral("-v"),
                                   printserver::OwnCupsServer::failingDevice(1), QStringLiteral("-o"),
                                   QStringLiteral("printer-error-policy=abort-job")}),
                 qPrintable(server.lastOutput()));
    QProcessEnvironment env = server.environment();
    // The printing system writes the document into the temporary folder
    // before it hands it over; there, a disk far smaller than the document.
    QTemporaryDir small;
    std::unique_ptr<scratchmount::Tmpfs> fs;
    if (queueState == QLatin1String("cut short")) {
        fs = std::make_unique<scratchmount::Tmpfs>(small.path(), 16 * 1024);
        if (!fs->mounted())
            TROPHNET_SKIP(QStringLiteral("no tmpfs can be mounted here: ") + fs->why());
        env.insert(QStringLiteral("TMPDIR"), small.path());
    }

    const childrun::Result child = childrun::RunCurrentTest(env, 180000);
    QVERIFY(child.finished);
    const QByteArray& said = child.output;
    QVERIFY2(child.exitedCleanly, said.constData());
    QVERIFY2(said.contains("PASS   : tst_frmPrintQueue::printsThroughAQueueOfItsOwnServer"), said.constData());

    if (queueState.startsWith(QLatin1String("rejecting"))) {
        QVERIFY2(server.jobs(QStringLiteral("all")).isEmpty(), qPrintable(server.lastOutput()));
        QVERIFY(!QFile::exists(server.output()));
        return;
    }
    if (!WarningFor(queueState).isEmpty()) {
        // The one job, ended by the server without printing it, or, cut
        // short, stopped by it.
        QCOMPARE(server.jobs(QStringLiteral("all")).size(), 1);
        QCOMPARE(server.jobs(QStringLiteral("not-completed")).size(), queueState == QLatin1String("cut short") ? 1 : 0);
        if (queueState == QLatin1String("page fault")) {
            const QueueListing listed = ListJobs(server.socket());
            QCOMPARE(listed.states, QList<int>{IPP_JSTATE_CANCELED});
        }
        // Not a page reached the paper (the printer may have begun its
        // file).
        QVERIFY(pdftext::PostScriptPages(server.output()) <= 0);
        return;
    }
    if (queueState == QLatin1String("stopped")) {
        const QStringList held = server.jobs(QStringLiteral("not-completed"));
        QVERIFY2(held.size() == 1 && held.at(0).startsWith(queue + QLatin1Char('-')), qPrintable(server.lastOutput()));
        QVERIFY(!QFile::exists(server.output()));
        return;
    }
    QVERIFY2(server.waitForJobsDone(), qPrintable(server.log()));
    QCOMPARE(server.jobs(QStringLiteral("completed")).size(), 1);
    const QString ps = server.output();
    QCOMPARE(pdftext::PostScriptPages(ps), pages);
    QFile sent(ps);
    QVERIFY(sent.open(QIODevice::ReadOnly));
    QVERIFY2(sent.readAll().contains("%%Title: (Trophnet - Nine organisms)"), "the job's title");

    // Every page as in the PDF file, everything at its place. The queue
    // sends the landscape pages turned onto portrait paper, and in type
    // that cannot be read back as words: the pages are compared as
    // pictures, turned back.
    const QString printed = out_.filePath(QStringLiteral("queue-%1-%2-printed.pdf").arg(queueState).arg(everything));
    QVERIFY(pdftext::PostScriptToPdf(ps, printed));
    constexpr int kDpi = 72;
    for (int p = 1; p <= pages; ++p) {
        const QImage file = pdftext::PageImage(pdf, p, kDpi);
        const QImage paper = pdftext::PageImage(printed, p, kDpi).transformed(QTransform().rotate(90));
        QVERIFY2(!file.isNull() && !paper.isNull(), "pdftoppm");
        QVERIFY2(qAbs(file.width() - paper.width()) <= 1 && qAbs(file.height() - paper.height()) <= 1,
                 qPrintable(QStringLiteral("page %1: %2 x %3 against %4 x %5").arg(p).arg(paper.width())
                                .arg(paper.height()).arg(file.width()).arg(file.height())));
        const pdftext::Ink want = pdftext::InkOf(file);
        const pdftext::Ink got = pdftext::InkOf(paper);
        const QRect a = got.box, b = want.box;
        QVERIFY2(qAbs(a.left() - b.left()) <= 1 && qAbs(a.top() - b.top()) <= 1 && qAbs(a.right() - b.right()) <= 1 &&
                     qAbs(a.bottom() - b.bottom()) <= 1,
                 qPrintable(QStringLiteral("page %1: ink at %2,%3-%4,%5 on paper, %6,%7-%8,%9 in the file").arg(p)
                                .arg(a.left()).arg(a.top()).arg(a.right()).arg(a.bottom())
                                .arg(b.left()).arg(b.top()).arg(b.right()).arg(b.bottom())));
        // Every line of print at the file's height, give or take a row of
        // pixels that one face inks and the other does not.
        const auto near = [](const std::vector<bool>& rows, size_t y) {
            for (size_t r = y > 0 ? y - 1 : 0; r <= y + 1 && r < rows.size(); ++r)
                if (rows[r])
                    return true;
            return false;
        };
        int differ = 0, inked = 0;
        for (size_t y = 0; y < std::min(want.rows.size(), got.rows.size()); ++y) {
            differ += (want.rows[y] && !near(got.rows, y)) || (got.rows[y] && !near(want.rows, y));
            inked += want.rows[y];
        }
        QVERIFY2(differ * 50 <= inked, qPrintable(QStringLiteral("page %1: %2 of %3 rows of print differ")
                                                      .arg(p).arg(differ).arg(inked)));
    }
}

// The child run: this process's print server is the test's own, and its
// default queue is in the state the parent set.
void tst_frmPrintQueue::printThroughTheGivenServer(const QString& queueState, bool everything)
{
    const QString queue = QLatin1String(printserver::OwnCupsServer::kQueue);
    QCOMPARE(QPrinterInfo::defaultPrinterName(), queue);
    ComputedNineOrganismCase();
    const QString warning = WarningFor(queueState);
    const bool refused = !warning.isEmpty();
    printfaults::FaultyDevice device;
    if (queueState == QLatin1String("page fault"))
        device.refusePage = 1;
    if (queueState == QLatin1String("rejecting at hand-over"))
        device.beforeHandOver = [this, queue] {
            QProcess reject;
            reject.start(QStandardPaths::findExecutable(QStringLiteral("cupsreject"),
                                                        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")}),
                         {QStringLiteral("-r"), QStringLiteral("closed while printing for the test"), queue});
            handOverSeen_ = reject.waitForFinished(30000) && reject.exitCode() == 0;
        };
    frmPrint d;
    d.load();
    d.show();
    for (QCheckBox* c : d.chkPrint)
        c->setChecked(c == d.chkPrint[0] || everything);
    platform::ScriptedSaveAs saveAs(out_.filePath(QStringLiteral("never.pdf")));
    platform::ScriptedMessages& boxes = user_.boxes();
    if (refused)
        boxes.expect("Printing Not Completed", platform::MsgOK);
    d.cmdPS_Print->click();
    QCOMPARE(saveAs.calls, 0);
    QVERIFY(!platform::HourglassShown());
    QCOMPARE(d.isVisible(), refused);
    if (queueState == QLatin1String("rejecting at hand-over"))
        QVERIFY2(handOverSeen_, "the queue was made to refuse jobs as the job was handed over");
    if (refused) {
        const QString prompt = QString::fromStdString(boxes.shown().at(0).prompt);
        QVERIFY2(prompt.contains(QStringLiteral("\r\n") + queue + QStringLiteral("\r\n") + warning), qPrintable(prompt));
        QCOMPARE(boxes.shown().at(0).style, 48);
        QCOMPARE(d.txtSimID->text(), QStringLiteral("Nine organisms"));
        QVERIFY(d.chkPrint[0]->isChecked());
    }
}

namespace {

QString LongTitleForTheQueue() { return QStringLiteral("Trophnet - WMW") + QString(120, QChar(0x00C6)); }

}  // namespace

// An identifier so long that the job's name would pass the 255 octets a
// print server takes: the queue goes on listing its jobs and lists this
// one by its name cut at a whole character, while the document it was
// handed keeps the whole title (the printer's PDF output and the PDF file
// of a machine without a printer keep it too: tst_frmprint).
void tst_frmPrintQueue::longTitleFitsTheQueue()
{
    if (qEnvironmentVariableIsSet(printserver::kOwnServerVariable)) {
        printruns::PrintWithLongIdentifier(QString(), out_.filePath(QStringLiteral("never.pdf")), 0);
        return;
    }
    const QString cannot = printserver::OwnCupsServer::cannotStart();
    if (!cannot.isEmpty())
        TROPHNET_SKIP(cannot);
    printserver::OwnCupsServer server;
    QVERIFY2(server.start(), qPrintable(server.why()));
    const childrun::Result run = childrun::RunCurrentTest(server.environment(), 180000);
    QVERIFY(run.finished);
    QVERIFY2(run.exitedCleanly, run.output.constData());
    QVERIFY2(run.output.contains("PASS   : tst_frmPrintQueue::longTitleFitsTheQueue"), run.output.constData());

    // Listed while the queue holds the job, and after it printed.
    QueueListing listed = ListJobs(server.socket());
    QVERIFY2(listed.refusal.isEmpty(), qPrintable(listed.refusal + server.log()));
    QVERIFY2(server.waitForJobsDone(), qPrintable(server.log()));
    QVERIFY2(server.run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"),
                                                  QLatin1String(printserver::OwnCupsServer::kQueue)}),
             qPrintable(server.lastOutput()));
    QCOMPARE(server.jobs(QStringLiteral("completed")).size(), 1);
    listed = ListJobs(server.socket());
    QVERIFY2(listed.refusal.isEmpty(), qPrintable(listed.refusal + server.log()));
    QCOMPARE(listed.names, QStringList{LongTitleForTheQueue()});
    // The document the queue was handed keeps the whole title.
    QCOMPARE(pdftext::Title(server.spool() + QStringLiteral("/d00001-001")), WholeLongTitle());
}

QTEST_MAIN(tst_frmPrintQueue)
#include "tst_frmprint_queue.moc"
