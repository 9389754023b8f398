// A test run that fails on purpose: its first test function sets every
// process-wide test seam through its guard and then fails part way, in a
// function it calls; the next test function finds each seam as the
// program has it. tst_seamguards runs it and reads what it printed.
//
//   seams_after_failure   (exit code 1: the one failure it makes)
#include <QDateTime>
#include <QDir>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "core/AtomicFile.h"
#include "core/FolderLock.h"
#include "mainwin/WindowFactories.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Platform.h"
#include "platform/PrintDevice.h"
#include "platform/PrintQueue.h"
#include "tests/common/DialogTesting.h"

namespace {

// Print queues that answer every question with an empty value and do nothing; installing them is
// what makes PrintQueuesFakedForTesting() report the seam as set.
struct IdleQueues : platform::PrintQueues {
    QString notAccepting(const QString&) override { return QString(); }
    void jobStarting(const QString&) override {}
    platform::QueuedJob jobEnded(const QString&, const QString&) override { return {}; }
    void cancelJob(const QString&, const QString&) override {}
};

// Print devices that refuse each page and each end and report an error state; the test knows them
// by their address when it asks platform::Devices() which devices are in use.
struct RefusingDevices : platform::PrintDevices {
    bool newPage(QPagedPaintDevice&, QPainter&) override { return false; }
    bool end(QPainter&) override { return false; }
    QPrinter::PrinterState state(const QPrinter&) override { return QPrinter::Error; }
};

// A time far from today, so that a clock within a minute of the real one afterwards shows the
// fixed clock has gone.
const QDateTime kFixed(QDate(2001, 2, 3), QTime(4, 5, 6));
// A desktop size that initTestCase makes sure the real desktop does not have, so that finding it
// proves the seam holds.
const QSize kDesktop(321, 123);

// Where a test's check fails: QVERIFY returns from here only, and the
// caller goes back out through its own early return.
void CheckThatFails() { QVERIFY2(false, "fails on purpose, with every seam set"); }

}  // namespace

// Qt Test runs the private slots in the order declared, so the second test function sees what the
// first one's failure left behind.
class SeamsAfterFailure : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void failsWithEverySeamSet();
    void findsEverySeamRestored();

private:
    // The program's own values, taken before any seam is set, for the last test function to
    // compare against.
    int lockWait_ = 0;
    QSize desktop_;
    platform::PrintDevices* devices_ = nullptr;
    QTemporaryDir dir_;
};

void SeamsAfterFailure::initTestCase()
{
    QVERIFY(dir_.isValid());
    lockWait_ = trophnet::FolderLockWaitMs();
    desktop_ = platform::DesktopSize();
    devices_ = &platform::Devices();
    // Were the real desktop already this size, the restore could not be told from the seam.
    QVERIFY(desktop_ != kDesktop);
}

void SeamsAfterFailure::failsWithEverySeamSet()
{
    const std::string file = dir_.filePath(QStringLiteral("Sim.csv")).toStdString();
    const std::string list = dir_.filePath(QStringLiteral("directory.txt")).toStdString();
    const trophnet::WriteFaultForTests everyWrite(trophnet::WriteFault::Commit);
    QVERIFY(!trophnet::WriteFileAtomically(file, "report").ok);
    // The inner fault, for one file name, holds in place of the outer one.
    const trophnet::WriteFaultForTests listWrite(trophnet::WriteFault::Flush, "directory.txt");
    // One more than the recorded wait, so that the seam's value differs from the program's.
    const trophnet::FolderLockWaitForTests lockWait(lockWait_ + 1);
    const platform::FixedClock clock(kFixed);
    const platform::DesktopSizeForTests desktop(kDesktop);
    const platform::PdfPrinterForTests printer(dir_.filePath(QStringLiteral("Sim.pdf")));
    IdleQueues queues;
    const platform::PrintQueuesForTests fakeQueues(queues);
    RefusingDevices devices;
    const platform::PrintDevicesForTests fakeDevices(devices);
    const trophnet::OutputWindowsForTests noOutputs(
        [](trophnet::OutputWindow, QWidget*) -> std::unique_ptr<platform::VbDialog> { return nullptr; });
    const trophnet::StepDialogsForTests noSteps(
        [](trophnet::Step, trophnet::StepHost&, QWidget*) -> std::unique_ptr<platform::VbDialog> { return nullptr; });

    // Each seam holds.
    QVERIFY(trophnet::WriteFileAtomically(file, "report").ok);
    // Only the inner fault holds now: Sim.csv was written above, and directory.txt fails at the
    // flush.
    QVERIFY(!trophnet::WriteFileAtomically(list, "list").ok);
    QCOMPARE(trophnet::FolderLockWaitMs(), lockWait_ + 1);
    QCOMPARE(platform::Now(), kFixed);
    QCOMPARE(platform::DesktopSize(), kDesktop);
    QVERIFY(platform::PrinterPdfOutputSet());
    QVERIFY(platform::PrintQueuesFakedForTesting());
    QCOMPARE(&platform::Devices(), static_cast<platform::PrintDevices*>(&devices));
    QVERIFY(!trophnet::CreateOutputWindow(trophnet::OutputWindow::ChemEnviroPara, nullptr));
    dialogtesting::StepHostStub host(1);
    QVERIFY(!trophnet::CreateStepDialog(trophnet::Step::SimID, host, nullptr));

    // QVERIFY leaves only CheckThatFails; asking whether the test has failed lets this function
    // leave too, and its return runs every guard's destructor.
    CheckThatFails();
    if (QTest::currentTestFailed())
        return;
    // Reached only if the check above passed, which would mean the run tests nothing.
    QFAIL("the check above did not fail");
}

void SeamsAfterFailure::findsEverySeamRestored()
{
    const std::string file = dir_.filePath(QStringLiteral("Sim.csv")).toStdString();
    const std::string list = dir_.filePath(QStringLiteral("directory.txt")).toStdString();
    // Both files are written again: neither the outer nor the inner fault is left.
    const trophnet::WriteResult written = trophnet::WriteFileAtomically(file, "report");
    QVERIFY2(written.ok, written.error.c_str());
    const trophnet::WriteResult listed = trophnet::WriteFileAtomically(list, "list");
    QVERIFY2(listed.ok, listed.error.c_str());
    QCOMPARE(trophnet::FolderLockWaitMs(), lockWait_);
    // The clock is back within a minute of the real time; the message shows the time it gives
    // instead.
    QVERIFY2(qAbs(platform::Now().secsTo(QDateTime::currentDateTime())) < 60,
             qPrintable(platform::Now().toString(Qt::ISODate)));
    QCOMPARE(platform::DesktopSize(), desktop_);
    QVERIFY(!platform::PrinterPdfOutputSet());
    QVERIFY(!platform::PrintQueuesFakedForTesting());
    QCOMPARE(&platform::Devices(), devices_);
    // The factories build windows again, no longer the seam's null ones.
    QVERIFY(trophnet::CreateOutputWindow(trophnet::OutputWindow::ChemEnviroPara, nullptr));
    dialogtesting::StepHostStub host(1);
    QVERIFY(trophnet::CreateStepDialog(trophnet::Step::SimID, host, nullptr));
}

QTEST_MAIN(SeamsAfterFailure)
#include "seams_after_failure.moc"
