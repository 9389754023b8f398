// A print job that cannot start says why, each cause in its own words, in
// the warning the window shows: no printer or file chosen, a printer or a
// PDF document that would not begin, pages painted outside the job, a
// queued job that its queue was not asked about, a printer found in its
// error state after a document printed itself, an empty PDF document. The
// faults are real where a test can cause them (a printer whose output
// folder is gone, a painter already busy elsewhere).
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <optional>

#include "core/SimulationState.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/PrintJob.h"
#include "platform/PrintQueue.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/PrintServer.h"

using platform::PrintJob;

namespace {

// A queue that takes every job.
struct TakingQueues : platform::PrintQueues {
    bool asked = false;
    QString notAccepting(const QString&) override { return QString(); }
    void jobStarting(const QString&) override { asked = true; }
    platform::QueuedJob jobEnded(const QString&, const QString&) override { return {}; }
    void cancelJob(const QString&, const QString&) override {}
};

}  // namespace

class tst_PrintJob : public QObject {
    Q_OBJECT
public:
    static void initMain() { printserver::IsolateFromMachinePrinters(); }

private slots:
    void init();
    void cleanup();
    void eachCauseOfANotStartedJobSaysItself_data();
    void eachCauseOfANotStartedJobSaysItself();

private:
    QTemporaryDir out_;
    dialogtesting::ScriptedUser user_;
};

void tst_PrintJob::init()
{
    trophnet::ResetState();
    platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    trophnet::InitGlobals();
    user_.start();
}

void tst_PrintJob::cleanup() { user_.finish(); }

void tst_PrintJob::eachCauseOfANotStartedJobSaysItself_data()
{
    QTest::addColumn<QString>("output");  // "printer", "gone printer", "file" or "none"
    QTest::addColumn<QString>("run");     // how the job is driven
    QTest::addColumn<QString>("reason");

    QTest::newRow("nothing chosen, then painted")
        << "none" << "paint" << "no printer or PDF file was chosen for it";
    QTest::newRow("nothing chosen, then printing itself")
        << "none" << "print itself" << "no printer or PDF file was chosen for it";
    QTest::newRow("printer whose output folder is gone")
        << "gone printer" << "paint" << "the printer did not begin the document";
    QTest::newRow("PDF document on a painter busy elsewhere")
        << "file" << "busy painter" << "the PDF document could not be begun";
    QTest::newRow("pages painted by a painter of another job")
        << "printer" << "other painter" << "its pages were painted by a painter that the job did not begin";
    QTest::newRow("queued document printed without asking its queue")
        << "printer" << "unannounced" << "the printer's queue was not asked for the job before the document was printed";
    QTest::newRow("document printing itself on a printer that could not begin it")
        << "gone printer" << "print itself" << "the printer was in its error state, so the document could not begin on it";
    QTest::newRow("PDF document with nothing printed into it")
        << "file" << "print nothing" << "the PDF document came out empty";
}

void tst_PrintJob::eachCauseOfANotStartedJobSaysItself()
{
    QFETCH(QString, output);
    QFETCH(QString, run);
    QFETCH(QString, reason);

    QString pdf = out_.filePath(QStringLiteral("job.pdf"));
    QFile::remove(pdf);
    TakingQueues queues;
    if (output == QLatin1String("gone printer"))
        pdf = out_.filePath(QStringLiteral("gone/job.pdf"));
    std::optional<platform::PdfPrinterForTests> printer;
    std::optional<platform::PrintQueuesForTests> fakeQueues;
    if (output.endsWith(QLatin1String("printer"))) {
        printer.emplace(pdf);
        fakeQueues.emplace(queues);
    }
    platform::ScriptedSaveAs saveAs(pdf);

    QPainter painter;  // outlives the job, which ends what it began
    PrintJob job(QStringLiteral("Print to PDF"), QStringLiteral("job"));
    if (output != QLatin1String("none"))
        QVERIFY(job.choose());
    // Where the device does not begin, Qt's painter says so too.
    if (output == QLatin1String("gone printer"))
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    if (run == QLatin1String("busy painter"))
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin: Painter already active");
    if (run == QLatin1String("paint")) {
        QVERIFY(!job.begin(painter));
    } else if (run == QLatin1String("busy painter")) {
        QImage elsewhere(8, 8, QImage::Format_RGB32);
        QPainter busy(&elsewhere);
        QVERIFY(!job.begin(busy));
    } else if (run == QLatin1String("other painter")) {
        QVERIFY(job.begin(painter));
        QImage elsewhere(8, 8, QImage::Format_RGB32);
        QPainter other(&elsewhere);
        QVERIFY(!job.finish(other));
        QVERIFY2(!painter.isActive(), "the job is ended, not left open");
    } else if (run == QLatin1String("unannounced")) {
        QTextDocument(QStringLiteral("Trophnet")).print(job.device());
        QVERIFY(!job.finishPrinted());
    } else {
        // beginPrinted() fails at once where there is no device.
        if (job.beginPrinted()) {
            if (run == QLatin1String("print itself"))
                QTextDocument(QStringLiteral("Trophnet")).print(job.device());
            QVERIFY(!job.finishPrinted());
        }
    }

    QCOMPARE(job.failure(), PrintJob::Failure::Start);
    QCOMPARE(job.reason(), reason);
    platform::ScriptedMessages& boxes = user_.boxes();
    boxes.expect("Printing Not Completed", platform::MsgOK);
    job.showFailure();
    QVERIFY(user_.settled());
    const QString target = output == QLatin1String("none") ? QString() : pdf;
    QCOMPARE(QString::fromStdString(boxes.shown().at(0).prompt),
             QStringLiteral("The print job on\r\n%1\r\ncould not be started: %2.\r\nNothing was printed.")
                 .arg(target, reason));
    QCOMPARE(boxes.shown().at(0).style, platform::StyleWarn);
    if (output == QLatin1String("file"))
        QVERIFY2(!QFile::exists(pdf), "nothing is written for a job that did not start");
    if (run == QLatin1String("unannounced"))
        QVERIFY(!queues.asked);
}

QTEST_MAIN(tst_PrintJob)
#include "tst_printjob.moc"
