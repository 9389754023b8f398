// Save to File on the main window: the save-as dialog it asks with, the
// report file it writes, Cancel, and every way the write can fail (a
// folder that does not exist, a read-only and a full file system, a
// failing disk through the writer's seam, a file the user protected from
// writing): each failure is told in one warning box naming the file and
// the reason, leaves the file that stood there byte for byte, leaves no
// temporary file behind, and keeps the focus on Save to File. A save also
// clears away what a killed earlier save left in the folder.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

#include "core/AtomicFile.h"
#include "core/SimulationState.h"
#include "mainwin/frmMain.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "tests/common/OtherUser.h"
#include "tests/common/ReportCases.h"
#include "tests/common/ScratchMount.h"
#include "tests/common/Skip.h"
#include "tests/common/DialogTesting.h"
#include "tst_frmmain_fixture.h"

using namespace trophnet;

namespace {

// Opening WriteOnly truncates any existing file. True only when the open, a full-length write and
// the flush all succeed.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// Hidden and system entries are listed so that a dot-named temporary file left by a save shows up.
// Sorting by name keeps list comparisons stable.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

}  // namespace

// Every test function gets a new main window from init and loses it in cleanup, so no window state
// carries between rows.
class tst_SaveFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savesTheReportWhereTheDialogSays();
    void cancelWritesNothing();
    void stampsTheSystemsDateAndTime();
    void failureIsToldAndLeavesTheFileWhole_data();
    void failureIsToldAndLeavesTheFileWhole();
    void saveRemovesWhatAKilledSaveLeft();

private:
    std::unique_ptr<frmMain> main_;

private:
    // Started in init and finished in cleanup, it answers the dialogs and message boxes a test has
    // set up.
    dialogtesting::ScriptedUser user_;
};

// The state is reset, the clock fixed and the default web case filled before the window is built,
// so the report matches the golden text. Compute is clicked with all flags set because Save is
// enabled only once there are results.
void tst_SaveFile::init()
{
    user_.start();
    fixture::FreshState();
    platform::SetClockForTesting(reportcases::Moment());
    reportcases::FillDefaultWebCase(TheState());
    main_ = std::make_unique<frmMain>();
    main_->load(QPixmap());
    QVERIFY(fixture::ShowActive(*main_));
    fixture::SetAllFlags(kTrue);
    main_->UpdateComputeButton();
    main_->cmdCompute->click();
    QVERIFY(main_->cmdSave->isEnabled());
    // The user's click on the button gives it the focus.
    main_->cmdSave->setFocus(Qt::MouseFocusReason);
}

// The write fault and the clock are seams shared with later tests, so both are put back after
// every test, passing or failing.
void tst_SaveFile::cleanup()
{
    main_.reset();
    SetWriteFaultForTesting(WriteFault::None);
    platform::SetClockForTesting(QDateTime());
    user_.finish();
}

void tst_SaveFile::savesTheReportWhereTheDialogSays()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sim.csv"));
    // A longer file of that name is replaced whole.
    QVERIFY(WriteBytes(path, QByteArray(100000, 'x')));

    platform::ScriptedSaveAs saveAs(path);
    main_->cmdSave->click();

    QCOMPARE(saveAs.calls, 1);
    QCOMPARE(saveAs.lastTitle, QStringLiteral("Save Simulation Data"));
    QCOMPARE(saveAs.lastExtension, QStringLiteral("csv"));
    QCOMPARE(saveAs.lastFilter, QStringLiteral("CSV (*.csv)"));
    QCOMPARE(saveAs.lastFolder, platform::ProgramFolder());
    QCOMPARE(saveAs.lastFileName, QStringLiteral("Sim"));
    QVERIFY(saveAs.lastPromptOverwrite);

    const QByteArray want =
        reportcases::GoldenWithStamp(QString::fromLatin1(reportcases::kDefaultWebGolden),
                                     platform::DateText(reportcases::Moment()), platform::TimeText(reportcases::Moment()));
    QVERIFY(reportcases::ReadFileBytes(path) == want);
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("Sim.csv")});
    // After a successful save the focus moves on to cmdAbout. Cancel and failures keep it on
    // cmdSave.
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdAbout"));
    QVERIFY(!platform::HourglassShown());
}

void tst_SaveFile::cancelWritesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sim.csv"));
    QVERIFY(WriteBytes(path, "old report\r\n"));

    // An empty path from the scripted dialog stands for the user's Cancel.
    platform::ScriptedSaveAs cancel{QString()};
    main_->cmdSave->click();

    QCOMPARE(cancel.calls, 1);
    QVERIFY(user_.settled());
    QCOMPARE(reportcases::ReadFileBytes(path), QByteArray("old report\r\n"));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("Sim.csv")});
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdSave"));
    QVERIFY(!platform::HourglassShown());
}

void tst_SaveFile::stampsTheSystemsDateAndTime()
{
    const QDateTime moment(QDate(2027, 3, 5), QTime(7, 8, 9));
    platform::SetClockForTesting(moment);
    const QLocale system = QLocale::system();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sim.csv"));
    platform::ScriptedSaveAs saveAs(path);
    main_->cmdSave->click();
    // The report's lines end in "\r\n", so splitting on '\n' leaves the '\r' that ends want.
    const QList<QByteArray> lines = reportcases::ReadFileBytes(path).split('\n');
    QVERIFY(lines.size() > 4);
    const QByteArray want = "Date:,  " + system.toString(moment.date(), QLocale::ShortFormat).toUtf8() +
                            "        ,Time:,  " + platform::TimeText(moment).toUtf8() + "\r";
    QCOMPARE(lines[3], want);
    // The hour may come with or without a leading zero depending on the system locale, so only the
    // rest of the time is fixed.
    QVERIFY2(QRegularExpression(QStringLiteral("^0?7:08:09")).match(platform::TimeText(moment)).hasMatch(),
             qPrintable(platform::TimeText(moment)));
}

void tst_SaveFile::failureIsToldAndLeavesTheFileWhole_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("existing");  // an older file stands at the path
    QTest::addColumn<QString>("reason");  // the reason the box gives
    // An error of 0 means no system error text is looked for in the prompt.
    QTest::addColumn<int>("error");       // and the system's words for this error, if any

    QTest::newRow("folder does not exist") << "missing folder" << false << "its folder cannot be reached" << ENOENT;
    QTest::newRow("read-only file system") << "read-only" << true << "the file cannot be created" << EROFS;
    QTest::newRow("read-only file system, no file before")
        << "read-only" << false << "the file cannot be created" << EROFS;
    QTest::newRow("full file system") << "full" << true << "the file cannot be written" << ENOSPC;
    QTest::newRow("a folder of that name") << "folder" << false << "it is not a regular file" << 0;
    QTest::newRow("write fails part-way") << "write" << true << "the file cannot be written" << 0;
    QTest::newRow("write fails part-way, no file before") << "write" << false << "the file cannot be written" << 0;
    QTest::newRow("flush to the disk fails") << "flush" << true << "the file cannot be written to the disk" << 0;
    QTest::newRow("rename over the file fails") << "commit" << true << "the file cannot be replaced" << 0;
    // In a folder the user may write, as an ordinary user (not root).
    QTest::newRow("write-protected file") << "protected" << true << "the file is write-protected" << 0;
}

void tst_SaveFile::failureIsToldAndLeavesTheFileWhole()
{
    QFETCH(QString, fault);
    QFETCH(bool, existing);
    QFETCH(QString, reason);
    QFETCH(int, error);
    if (fault == QLatin1String("protected"))
        TROPHNET_RUN_AS_ORDINARY_USER();

    QTemporaryDir dir;
    QString folder = dir.path();
    std::unique_ptr<scratchmount::Tmpfs> mount;
    if (fault == QLatin1String("read-only") || fault == QLatin1String("full")) {
        folder = dir.filePath(QStringLiteral("mnt"));
        QVERIFY(QDir().mkpath(folder));
        // A 64 KiB tmpfs is used so it can be made read-only or filled without touching the real
        // disk. When it cannot be mounted the test is skipped, and the seam rows cover writing
        // faults.
        mount = std::make_unique<scratchmount::Tmpfs>(folder, 64 * 1024);
        if (!mount->mounted())
            TROPHNET_SKIP(QStringLiteral("no tmpfs can be mounted here (%1); the write seam rows stand in")
                              .arg(mount->why()));
    }
    // The "missing folder" row points into a "gone" subfolder that is never made; the "folder" row
    // makes a directory at the path itself.
    QString path = folder + QStringLiteral("/Sim.csv");
    if (fault == QLatin1String("missing folder"))
        path = folder + QStringLiteral("/gone/Sim.csv");
    if (fault == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));

    const QByteArray old("an older report\r\nof two lines\r\n");
    // The older file is written before chmod, makeReadOnly or fill, since any of those would stop
    // it being written.
    if (existing)
        QVERIFY(WriteBytes(path, old));
    if (fault == QLatin1String("protected"))
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    if (fault == QLatin1String("read-only"))
        QVERIFY(mount->makeReadOnly());
    if (fault == QLatin1String("full"))
        QVERIFY(mount->fill());
    if (fault == QLatin1String("write"))
        SetWriteFaultForTesting(WriteFault::Write);
    if (fault == QLatin1String("flush"))
        SetWriteFaultForTesting(WriteFault::Flush);
    if (fault == QLatin1String("commit"))
        SetWriteFaultForTesting(WriteFault::Commit);
    // Taken after all setup, so any difference afterwards can only be a file the save left behind.
    const QStringList before = Entries(folder);

    platform::ScriptedMessages& boxes = user_.boxes();
    // Exactly one box with the not-saved title is expected, answered with OK.
    boxes.expect(TheState().Msg.TitleReportNotSaved, platform::MsgOK);
    platform::ScriptedSaveAs saveAs(path);
    main_->cmdSave->click();

    QVERIFY(user_.settled());
    const QString prompt = QString::fromStdString(boxes.shown().at(0).prompt);
    QVERIFY2(prompt.startsWith(QStringLiteral("The simulation data could not be saved to the file\r\n") + path +
                               QStringLiteral("\r\nbecause ")),
             qPrintable(prompt));
    QVERIFY2(prompt.contains(QStringLiteral("\r\nbecause ") + reason), qPrintable(prompt));
    if (error)
        QVERIFY2(prompt.contains(QString::fromLocal8Bit(std::strerror(error))), qPrintable(prompt));
    // A file already stored under that name is spoken of only where one was.
    const QString kept = QStringLiteral(".\r\nA file already stored under that name was left as it was.");
    // The closing sentence about the kept file must appear exactly when an older file stood at the
    // path.
    QVERIFY2(prompt.endsWith(kept) == existing, qPrintable(prompt));
    QVERIFY2(prompt.endsWith(QLatin1Char('.')), qPrintable(prompt));
    QCOMPARE(boxes.shown().at(0).style, 48);

    // An older file must read back byte for byte. With the folder missing, no file may have been
    // made at the path.
    if (existing)
        QCOMPARE(reportcases::ReadFileBytes(path), old);
    else if (fault == QLatin1String("missing folder"))
        QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(Entries(folder), before);  // no temporary file left behind
    QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdSave"));
    QVERIFY(!platform::HourglassShown());
}

void tst_SaveFile::saveRemovesWhatAKilledSaveLeft()
{
    // The id of a process that has ended, as a save killed mid-way.
    const pid_t ended = ::fork();
    QVERIFY(ended >= 0);
    if (ended == 0)
        ::_exit(0);
    int status = 0;
    QCOMPARE(::waitpid(ended, &status, 0), ended);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sim.csv"));
    // A dot-named temporary file in the save's folder, carrying the ended process's id.
    const QString left = dir.filePath(QStringLiteral(".trophnet-%1-0-5f3e2a.tmp").arg(ended));
    QVERIFY(WriteBytes(left, QByteArray(15000, 'p')));
    // Long enough ago that no running save can own it.
    const timespec longAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(left).constData(), longAgo, 0), 0);
    // An unrelated file of the user's that the clean-up must not touch.
    QVERIFY(WriteBytes(dir.filePath(QStringLiteral("notes.txt")), "the user's"));

    platform::ScriptedSaveAs saveAs(path);
    main_->cmdSave->click();
    // Only the report and the user's own file remain: the leftover was removed and no new
    // temporary file stayed.
    QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("Sim.csv"), QStringLiteral("notes.txt")}));
    QVERIFY(reportcases::ReadFileBytes(path).startsWith("Trophnet Model\r\n"));
}

QTEST_MAIN(tst_SaveFile)
#include "tst_savefile.moc"
