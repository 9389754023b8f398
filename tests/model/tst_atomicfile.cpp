/*
 * Tests WriteFileAtomically, which writes into a temporary file in the target's folder and puts it
 * in the target's place only once it is complete. Each test compares the target's bytes, mode and
 * owner, and the folder's full listing, before and after, so a failed write that changes the
 * target or leaves a file behind shows. WriteFaultForTests guards make the write, the flush or the
 * commit fail, or stop the process, for every file or for one file name, and an inner guard holds
 * until it goes. Some cases need the superuser (another user's file, chattr) or a tmpfs they can
 * mount, and skip or fail without one; others fork a writer that is stopped and killed, or one
 * that writes as another machine would. The leftover cases show which temporary files, named
 * .trophnet-PID-...[@machine].tmp, a later write in the folder removes.
 */
#include <QProcess>
#include <QtTest>

#include <signal.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

#include "core/AtomicFile.h"
#include "tests/common/OtherUser.h"
#include "tests/common/ScratchMount.h"
#include "tests/common/Skip.h"

using trophnet::WriteFault;
using trophnet::WriteFaultForTests;
using trophnet::WriteFileAtomically;

namespace {

// Gives "<unreadable>" where the file cannot be opened, so that a missing file never compares
// equal to expected bytes, not even to an empty file's.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// QVERIFY and QCOMPARE here return from Put only; the caller goes on, but the test is already
// marked as failed.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Every entry of the folder, hidden ones too: a failed write must leave
// no temporary file behind.
QStringList Entries(const QString& folder)
{
    // Sorted by name, so that two listings compare with QCOMPARE as they stand.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

std::string Std(const QString& s) { return s.toStdString(); }

// The permission, set-id and sticky bits of the entry itself (lstat), or 0 where it does not
// exist.
mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(0);
}

// The id of a process that has ended (and been reaped).
pid_t EndedProcess()
{
    // The child exits at once and waitpid reaps it, so its id names no process, unless the system
    // gives it out again.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A process of this user that runs until the test ends it.
struct RunningProcess {
    // Forked as the member is made, before the constructor body runs; the child waits in pause
    // until the destructor's SIGKILL, and a failed fork leaves pid at -1.
    pid_t pid = ::fork();
    RunningProcess()
    {
        if (pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    // Kills and reaps the child, so that no zombie with that id outlives the test.
    ~RunningProcess()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
};

// A temporary file's name as a write of process `pid` gives it: on this
// machine ("this"), on another one ("other"), or as earlier versions
// named it, without the machine ("plain").
QString LeftoverName(pid_t pid, const QString& machine = QStringLiteral("plain"))
{
    // For pid 4242: "other" gives .trophnet-4242-7-1a2b3c@another-machine.tmp, "this" puts @ and
    // this machine's name for files in the same place, and "plain", or any other word, gives
    // .trophnet-4242-7-1a2b3c.tmp.
    QString host;
    if (machine == QLatin1String("this"))
        host = QLatin1Char('@') + QString::fromStdString(trophnet::ThisHostForFileNames());
    else if (machine == QLatin1String("other"))
        host = QStringLiteral("@another-machine");
    return QStringLiteral(".trophnet-%1-7-1a2b3c%2.tmp").arg(pid).arg(host);
}

// Dates a file (a link itself, not what it names) back by `seconds`.
bool Age(const QString& path, int seconds)
{
    // Sets the access and the modification time to the same moment in the past.
    const timespec then{::time(nullptr) - seconds, 0};
    const timespec times[2] = {then, then};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Older than any write in progress can leave its temporary file.
constexpr int kLongAgo = 3600;

// Ends a child process the test started, should the test stop before it
// did so itself.
struct ChildReaper {
    // The test sets pid to 0 once it has reaped the child itself, so that the destructor never
    // kills an id that may by then be another process's.
    pid_t pid = 0;
    ~ChildReaper()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// The temporary files of the writes of one process in a folder.
QStringList TempFilesOf(const QString& folder, pid_t pid)
{
    // Hidden is needed because the names start with a dot; the pattern takes every write of that
    // one process id, whatever machine part follows.
    return QDir(folder).entryList({QStringLiteral(".trophnet-%1-*.tmp").arg(pid)},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

}  // namespace

class tst_AtomicFile : public QObject {
    Q_OBJECT
private slots:
    void writesNewFileAndReplacesOldOne();
    void keepsPermissionBitsOfReplacedFile();
    void superuserKeepsOwnerOfReplacedFile_data();
    void superuserKeepsOwnerOfReplacedFile();
    void writerThatCannotKeepTheOwnerStillSaves();
    void faultLeavesTargetAsItWas_data();
    void faultLeavesTargetAsItWas();
    void faultForOneFileNameSparesTheOthers_data();
    void faultForOneFileNameSparesTheOthers();
    void innerFaultHoldsUntilItGoes();
    void refusesWhatIsNotAPlainFile_data();
    void refusesWhatIsNotAPlainFile();
    void fullDiskLeavesTargetAsItWas();
    void readOnlyFolderLeavesTargetAsItWas();
    void missingFolderIsReported();
    void writeProtectedFileIsLeftAsItWas_data();
    void writeProtectedFileIsLeftAsItWas();
    void superuserIsStoppedOnlyByTheImmutableAttribute_data();
    void superuserIsStoppedOnlyByTheImmutableAttribute();
    void leftoversOfEndedWritesAreRemoved_data();
    void leftoversOfEndedWritesAreRemoved();
    void killedWriteLeavesNoFileForLong();
    void writeOfAnotherMachineKeepsItsFile();
};

// A new file, then a 300000-byte one, then an empty one, each replacing the last; at the end the
// folder holds web.txt alone, so no temporary file stayed.
void tst_AtomicFile::writesNewFileAndReplacesOldOne()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("web.txt"));
    auto r = WriteFileAtomically(Std(path), "first\r\n");
    QVERIFY2(r.ok, r.error.c_str());
    QVERIFY(r.error.empty());
    QCOMPARE(ReadAll(path), QByteArray("first\r\n"));

    const std::string big(300000, 'z');
    r = WriteFileAtomically(Std(path), big);
    QVERIFY2(r.ok, r.error.c_str());
    QCOMPARE(ReadAll(path), QByteArray::fromStdString(big));

    r = WriteFileAtomically(Std(path), "");
    QVERIFY2(r.ok, r.error.c_str());
    QCOMPARE(ReadAll(path), QByteArray());
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("web.txt")});
}

void tst_AtomicFile::keepsPermissionBitsOfReplacedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    Put(path, "old");
    // The replaced file's mode, which the new file must take over.
    QCOMPARE(::chmod(path.toLocal8Bit().constData(), 0640), 0);
    const auto r = WriteFileAtomically(Std(path), "new");
    QVERIFY2(r.ok, r.error.c_str());
    struct stat st {};
    QCOMPARE(::stat(path.toLocal8Bit().constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
}

// Modes of nobody's file: readable by its owner alone, by owner and group, and one with the
// set-group-id bit.
void tst_AtomicFile::superuserKeepsOwnerOfReplacedFile_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("a report only its owner may read (400)") << 0400;
    QTest::newRow("owner and group (640)") << 0640;
    // A change of owner clears the set-group-id bit; the mode comes after.
    QTest::newRow("set-group-id (2750)") << 02750;
}

void tst_AtomicFile::superuserKeepsOwnerOfReplacedFile()
{
    QFETCH(int, mode);
    if (!otheruser::IsSuperuser())
        QFAIL("only the superuser can save over another user's file; run this test as root");
    const otheruser::Nobody nobody = otheruser::FindNobody();
    QVERIFY2(nobody.found, "this machine has no user nobody");
    QTemporaryDir dir;
    // QTemporaryDir makes the folder for this user alone; opened up so that nobody can reach the
    // file for the cat below.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString path = dir.filePath(QStringLiteral("Sim.csv"));
    const QByteArray p = QFile::encodeName(path);
    Put(path, "nobody's report");
    QCOMPARE(::chown(p.constData(), nobody.uid, nobody.gid), 0);
    QCOMPARE(::chmod(p.constData(), mode_t(mode)), 0);

    // Written by the superuser, who must give the new file back to nobody, with the same group and
    // mode.
    const auto r = WriteFileAtomically(Std(path), "the new report");
    QVERIFY2(r.ok, r.error.c_str());
    struct stat st {};
    QCOMPARE(::lstat(p.constData(), &st), 0);
    QCOMPARE(st.st_uid, nobody.uid);
    QCOMPARE(st.st_gid, nobody.gid);
    QCOMPARE(st.st_mode & 07777, mode_t(mode));
    QCOMPARE(ReadAll(path), QByteArray("the new report"));
    // Its owner still reads it.
    QByteArray seen;
    // Run as nobody, cat must read the file with its kept mode, 0400 included.
    QCOMPARE(otheruser::CommandAsNobody(QStringLiteral("cat"), {path}, &seen), 0);
    QCOMPARE(seen, QByteArray("the new report"));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("Sim.csv")});
}

// The one test function plays two parts: run as the superuser it sets up root's file and runs this
// same test again as nobody through setpriv, with the file's path in
// TROPHNET_FILE_OF_ANOTHER_USER; that run takes the first branch.
void tst_AtomicFile::writerThatCannotKeepTheOwnerStillSaves()
{
    // The part of an ordinary user, who may write the file but not give
    // the new one to the file's owner: the save goes through.
    const QByteArray given = qgetenv("TROPHNET_FILE_OF_ANOTHER_USER");
    if (!given.isEmpty()) {
        const auto r = WriteFileAtomically(given.toStdString(), "saved by nobody");
        QVERIFY2(r.ok, r.error.c_str());
        return;
    }
    if (!otheruser::IsSuperuser())
        QFAIL("a file of another user can be set up only by the superuser; run this test as root");
    const otheruser::Nobody nobody = otheruser::FindNobody();
    QVERIFY2(nobody.found, "this machine has no user nobody");
    QTemporaryDir dir;
    // Nobody must be able to make its temporary file in the folder.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath(QStringLiteral("Sim.csv"));
    const QByteArray p = QFile::encodeName(path);
    Put(path, "root's report");
    QCOMPARE(::chown(p.constData(), 0, 0), 0);
    // Root's file, writable by anyone, so that nobody may replace it.
    QCOMPARE(::chmod(p.constData(), 0666), 0);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TROPHNET_FILE_OF_ANOTHER_USER"), path);
    const childrun::Result run =
        childrun::RunCurrentTest(env, 120000, QStringLiteral("setpriv"), nobody.setprivArguments());
    QVERIFY2(run.exitedCleanly, run.output.constData());
    struct stat st {};
    QCOMPARE(::lstat(p.constData(), &st), 0);
    QCOMPARE(ReadAll(path), QByteArray("saved by nobody"));
    // The new file is nobody's now: nobody could not give it to root, yet the save went through
    // and kept the mode 0666.
    QCOMPARE(st.st_uid, nobody.uid);
    QCOMPARE(st.st_mode & 07777, mode_t(0666));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("Sim.csv")});
}

// Each fault point, over an old file and where there is none yet; reason is a part of the error's
// text that the fault must give.
void tst_AtomicFile::faultLeavesTargetAsItWas_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("existed");
    QTest::addColumn<QString>("reason");
    QTest::newRow("write fails, old file") << int(WriteFault::Write) << true << "No space left on device";
    QTest::newRow("write fails, no file yet") << int(WriteFault::Write) << false << "No space left on device";
    QTest::newRow("flush fails, old file") << int(WriteFault::Flush) << true << "written to the disk";
    QTest::newRow("flush fails, no file yet") << int(WriteFault::Flush) << false << "written to the disk";
    QTest::newRow("commit fails, old file") << int(WriteFault::Commit) << true << "cannot be replaced";
    QTest::newRow("commit fails, no file yet") << int(WriteFault::Commit) << false << "cannot be replaced";
}

void tst_AtomicFile::faultLeavesTargetAsItWas()
{
    QFETCH(int, fault);
    QFETCH(bool, existed);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lake.txt"));
    if (existed)
        Put(path, "old bytes\r\n");
    const QStringList before = Entries(dir.path());

    {
        // The column holds the fault as an int; it goes back to a WriteFault here.
        const WriteFaultForTests faulty(static_cast<WriteFault>(fault));
        // The seam holds for every write until it is lifted.
        for (int run = 0; run < 2; ++run) {
            const auto r = WriteFileAtomically(Std(path), std::string(10000, 'n'));
            QVERIFY(!r.ok);
            QVERIFY2(QString::fromStdString(r.error).contains(reason), r.error.c_str());
            // The listing is as before: no temporary file is left, and no file appears where there
            // was none.
            QCOMPARE(Entries(dir.path()), before);
            if (existed)
                QCOMPARE(ReadAll(path), QByteArray("old bytes\r\n"));
        }
    }
    // Once the guard's scope has ended, writing works again.
    QVERIFY(WriteFileAtomically(Std(path), "fine").ok);
    QCOMPARE(ReadAll(path), QByteArray("fine"));
}

// The fault matches the last part of the path exactly: the same name in another folder fails,
// while another name, a longer name ending alike, or a folder on the path does not.
void tst_AtomicFile::faultForOneFileNameSparesTheOthers_data()
{
    QTest::addColumn<QString>("faulty");  // the file name the fault is for
    QTest::addColumn<QString>("target");  // under the test's folder
    QTest::addColumn<bool>("fails");
    QTest::newRow("the named file") << "directory.txt" << "Data/directory.txt" << true;
    QTest::newRow("the name in another folder") << "directory.txt" << "Other/directory.txt" << true;
    QTest::newRow("another file of the folder") << "directory.txt" << "Data/B.txt" << false;
    QTest::newRow("a name that only ends alike") << "B.txt" << "Data/AB.txt" << false;
    QTest::newRow("the name of a folder on the path") << "Data" << "Data/B.txt" << false;
}

void tst_AtomicFile::faultForOneFileNameSparesTheOthers()
{
    QFETCH(QString, faulty);
    QFETCH(QString, target);
    QFETCH(bool, fails);
    QTemporaryDir dir;
    const QString path = dir.filePath(target);
    // Makes Data or Other under the temporary folder.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    Put(path, "old");
    const WriteFaultForTests fault(WriteFault::Commit, Std(faulty));
    const auto r = WriteFileAtomically(Std(path), "new");
    QCOMPARE(r.ok, !fails);
    QCOMPARE(ReadAll(path), QByteArray(fails ? "old" : "new"));
    if (fails)
        QVERIFY2(QString::fromStdString(r.error).contains(QStringLiteral("cannot be replaced")), r.error.c_str());
}

// The inner guard for B.txt takes the outer one's place while it lives, so A.txt is written
// despite the outer flush fault; once the inner guard goes the outer fault holds for both files,
// and once it goes too both are written.
void tst_AtomicFile::innerFaultHoldsUntilItGoes()
{
    QTemporaryDir dir;
    const std::string a = Std(dir.filePath(QStringLiteral("A.txt")));
    const std::string b = Std(dir.filePath(QStringLiteral("B.txt")));
    const auto failsWith = [](const std::string& path, const char* reason) {
        const auto r = WriteFileAtomically(path, "bytes");
        return !r.ok && r.error.find(reason) != std::string::npos;
    };
    {
        const WriteFaultForTests everyFile(WriteFault::Flush);
        {
            const WriteFaultForTests oneFile(WriteFault::Commit, "B.txt");
            QVERIFY(failsWith(b, "cannot be replaced"));
            QVERIFY(WriteFileAtomically(a, "bytes").ok);
        }
        QVERIFY(failsWith(b, "written to the disk"));
        QVERIFY(failsWith(a, "written to the disk"));
    }
    QVERIFY(WriteFileAtomically(a, "bytes").ok);
    QVERIFY(WriteFileAtomically(b, "bytes").ok);
}

// Links, live or dangling, give "symbolic link"; a folder or a FIFO in the file's place gives "not
// a regular file".
void tst_AtomicFile::refusesWhatIsNotAPlainFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("symbolic link to a file elsewhere") << "link" << "symbolic link";
    QTest::newRow("dangling symbolic link") << "dangling" << "symbolic link";
    QTest::newRow("folder in place of the file") << "folder" << "not a regular file";
    QTest::newRow("FIFO in place of the file") << "fifo" << "not a regular file";
}

void tst_AtomicFile::refusesWhatIsNotAPlainFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // The link's target lies in another folder, so a write through the link would show there.
    QTemporaryDir dir, elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("precious.txt"));
    Put(outside, "precious");
    const QString path = dir.filePath(QStringLiteral("Evil.txt"));
    const QByteArray p = path.toLocal8Bit();
    if (kind == QLatin1String("link"))
        QCOMPARE(::symlink(outside.toLocal8Bit().constData(), p.constData()), 0);
    else if (kind == QLatin1String("dangling"))
        QCOMPARE(::symlink(elsewhere.filePath(QStringLiteral("none.txt")).toLocal8Bit().constData(), p.constData()), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Evil.txt")));
    else
        QCOMPARE(::mkfifo(p.constData(), 0644), 0);
    const QStringList before = Entries(dir.path());

    const auto r = WriteFileAtomically(Std(path), "hostile");
    QVERIFY(!r.ok);
    QVERIFY2(QString::fromStdString(r.error).contains(reason), r.error.c_str());
    QCOMPARE(Entries(dir.path()), before);
    // Nothing reached the file the link names, and nothing was made where a dangling link points.
    QCOMPARE(ReadAll(outside), QByteArray("precious"));
    QCOMPARE(Entries(elsewhere.path()), QStringList{QStringLiteral("precious.txt")});
    struct stat st {};
    // The entry itself is still there, and a link is still a link, not a regular file put in its
    // place.
    QCOMPARE(::lstat(p.constData(), &st), 0);
    if (kind == QLatin1String("link") || kind == QLatin1String("dangling"))
        QVERIFY(S_ISLNK(st.st_mode));
}

void tst_AtomicFile::fullDiskLeavesTargetAsItWas()
{
    QTemporaryDir dir;
    // A 64 KiB tmpfs over the temporary folder gives a disk that can be filled without filling the
    // machine's own.
    scratchmount::Tmpfs disk(dir.path(), 64 * 1024);
    if (!disk.mounted())
        TROPHNET_SKIP(QStringLiteral("no tmpfs can be mounted here: ") + disk.why());
    const QString path = dir.filePath(QStringLiteral("Lake Merrowin.txt"));
    Put(path, "the stored web\r\n");
    // Filled after the target is written, so the old web is on the disk and even one more byte
    // fails below.
    QVERIFY(disk.fill());
    const QStringList before = Entries(dir.path());

    // Writes of 1, 5000 and 200000 bytes each fail, and each leaves the old web and the listing as
    // they were.
    for (const size_t size : {size_t(1), size_t(5000), size_t(200000)}) {
        const auto r = WriteFileAtomically(Std(path), std::string(size, 'w'));
        QVERIFY2(!r.ok, qPrintable(QString::number(size)));
        QVERIFY2(QString::fromStdString(r.error).contains(QLatin1String("No space left on device")), r.error.c_str());
        QCOMPARE(ReadAll(path), QByteArray("the stored web\r\n"));
        QCOMPARE(Entries(dir.path()), before);
    }
    // A new file on the full disk is not left behind empty either.
    const QString fresh = dir.filePath(QStringLiteral("New.txt"));
    QVERIFY(!WriteFileAtomically(Std(fresh), std::string(5000, 'w')).ok);
    QVERIFY(!QFileInfo::exists(fresh));
    QCOMPARE(Entries(dir.path()), before);
}

void tst_AtomicFile::readOnlyFolderLeavesTargetAsItWas()
{
    QTemporaryDir dir;
    scratchmount::Tmpfs disk(dir.path(), 64 * 1024);
    if (!disk.mounted())
        TROPHNET_SKIP(QStringLiteral("no tmpfs can be mounted here: ") + disk.why());
    const QString path = dir.filePath(QStringLiteral("directory.txt"));
    Put(path, "Lake Merrowin\r\n");
    if (!disk.makeReadOnly())
        TROPHNET_SKIP(QStringLiteral("the tmpfs cannot be made read-only here: ") + disk.why());
    const auto r = WriteFileAtomically(Std(path), "Other\r\n");
    QVERIFY(!r.ok);
    // The error carries the text the system gives for a read-only mount.
    QVERIFY2(QString::fromStdString(r.error).contains(QLatin1String("Read-only file system")), r.error.c_str());
    QCOMPARE(ReadAll(path), QByteArray("Lake Merrowin\r\n"));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("directory.txt")});
}

// A path whose folder does not exist gives the system's error and leaves nothing in the temporary
// folder.
void tst_AtomicFile::missingFolderIsReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone/web.txt"));
    const auto r = WriteFileAtomically(Std(path), "bytes");
    QVERIFY(!r.ok);
    QVERIFY2(QString::fromStdString(r.error).contains(QLatin1String("No such file or directory")), r.error.c_str());
    QCOMPARE(Entries(dir.path()), QStringList());
    // An empty path and a path ending in a slash, which names no file, fail too.
    QVERIFY(!WriteFileAtomically("", "x").ok);
    QVERIFY(!WriteFileAtomically(Std(dir.path()) + "/", "x").ok);
}

void tst_AtomicFile::writeProtectedFileIsLeftAsItWas_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("read-only for everyone (444)") << 0444 << false;
    QTest::newRow("read-only for its owner only (400)") << 0400 << false;
    // The owner's own bits decide for the owner, whatever others may do.
    QTest::newRow("others may write, the owner may not (466)") << 0466 << false;
    // Write permission without read is enough to replace the file.
    QTest::newRow("writable, not readable (200)") << 0200 << true;
}

void tst_AtomicFile::writeProtectedFileIsLeftAsItWas()
{
    TROPHNET_RUN_AS_ORDINARY_USER();
    QFETCH(int, mode);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sim.csv"));
    Put(path, "the protected report\r\n");
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    const QStringList before = Entries(dir.path());

    const auto r = WriteFileAtomically(Std(path), "new bytes");
    // The mode stays as it was whether the write was refused or done.
    QCOMPARE(ModeOf(path), mode_t(mode));
    QCOMPARE(Entries(dir.path()), before);
    // Makes the file readable for ReadAll, which would give "<unreadable>" for a 0200 file.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    if (replaced) {
        QVERIFY2(r.ok, r.error.c_str());
        QCOMPARE(ReadAll(path), QByteArray("new bytes"));
        return;
    }
    QVERIFY(!r.ok);
    // The whole error is this text.
    QCOMPARE(QString::fromStdString(r.error), QStringLiteral("the file is write-protected"));
    QCOMPARE(ReadAll(path), QByteArray("the protected report\r\n"));
}

void tst_AtomicFile::superuserIsStoppedOnlyByTheImmutableAttribute_data()
{
    QTest::addColumn<bool>("immutable");
    QTest::newRow("read-only for everyone (444): replaced") << false;
    QTest::newRow("immutable (chattr +i): refused") << true;
}

// The superuser writes past a 0444 file; only the immutable attribute refuses its save.
void tst_AtomicFile::superuserIsStoppedOnlyByTheImmutableAttribute()
{
    QFETCH(bool, immutable);
    if (!otheruser::IsSuperuser())
        TROPHNET_SKIP(QStringLiteral("not run by the superuser, whose case this is"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sim.csv"));
    Put(path, "old");
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // Taken off again whatever the test finds, so the folder can go.
    struct Attribute {
        QString path;
        bool set = false;
        ~Attribute()
        {
            if (set)
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        }
    } attribute{path};
    if (immutable) {
        const int chattr = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
        // set records only a chattr that worked, so the destructor runs chattr -i only then.
        attribute.set = chattr == 0;
        if (!attribute.set)
            TROPHNET_SKIP(QStringLiteral("the immutable attribute cannot be set here: chattr +i %1: %2")
                              .arg(path, skips::ExecuteResult(chattr)));
    }
    const QStringList before = Entries(dir.path());

    const auto r = WriteFileAtomically(Std(path), "new");
    QCOMPARE(ModeOf(path), mode_t(0444));
    QCOMPARE(Entries(dir.path()), before);
    if (immutable) {
        QVERIFY(!r.ok);
        QCOMPARE(QString::fromStdString(r.error), QStringLiteral("the file is write-protected"));
        QCOMPARE(ReadAll(path), QByteArray("old"));
    } else {
        QVERIFY2(r.ok, r.error.c_str());
        QCOMPARE(ReadAll(path), QByteArray("new"));
    }
}

// Only a leftover of an ended process, named plain or with this machine, old, a plain file and
// this user's, is removed; each other row changes one of these and keeps the file.
void tst_AtomicFile::leftoversOfEndedWritesAreRemoved_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("machine");  // as LeftoverName
    QTest::addColumn<bool>("fresh");
    QTest::addColumn<bool>("removed");
    QTest::newRow("left by an ended process") << "ended" << "plain" << false << true;
    QTest::newRow("empty, left by an ended process") << "ended empty" << "plain" << false << true;
    QTest::newRow("named with this machine, left by an ended process") << "ended" << "this" << false << true;
    // A write that runs elsewhere: its id means nothing here.
    QTest::newRow("of another machine") << "ended" << "other" << false << false;
    QTest::newRow("of another machine, empty") << "ended empty" << "other" << false << false;
    // A write from a process this machine cannot see may be running.
    QTest::newRow("fresh, left by an ended process") << "ended" << "plain" << true << false;
    QTest::newRow("fresh, named with this machine") << "ended" << "this" << true << false;
    QTest::newRow("of a process that still runs") << "running" << "this" << false << false;
    QTest::newRow("of a process that still runs, earlier name") << "running" << "plain" << false << false;
    QTest::newRow("of this process") << "this process" << "this" << false << false;
    QTest::newRow("of an ended process, owned by another user") << "other user" << "this" << false << false;
    QTest::newRow("symbolic link of that name") << "link" << "this" << false << false;
    QTest::newRow("folder of that name") << "folder" << "this" << false << false;
    QTest::newRow("a name only like it") << "other name" << "plain" << false << false;
    QTest::newRow("a name only like it, empty machine") << "other name" << "empty" << false << false;
}

void tst_AtomicFile::leftoversOfEndedWritesAreRemoved()
{
    QFETCH(QString, kind);
    QFETCH(QString, machine);
    QFETCH(bool, fresh);
    QFETCH(bool, removed);
    QTemporaryDir dir, elsewhere;
    // What a leftover link points to, which the sweep must leave alone.
    const QString target = elsewhere.filePath(QStringLiteral("precious.txt"));
    Put(target, "precious");
    Put(dir.filePath(QStringLiteral("Sim.csv")), "old report");
    std::unique_ptr<RunningProcess> running;
    // Named after an ended process by default; the rows for a running process, this process or a
    // name only like it make their own name below.
    QString name = LeftoverName(EndedProcess(), machine);
    const QString path = dir.filePath(name);
    if (kind == QLatin1String("ended") || kind == QLatin1String("other user")) {
        Put(path, QByteArray(15000, 'r'));
    } else if (kind == QLatin1String("ended empty")) {
        Put(path, QByteArray());
    } else if (kind == QLatin1String("running")) {
        running = std::make_unique<RunningProcess>();
        QVERIFY(running->pid > 0);
        name = LeftoverName(running->pid, machine);
        Put(dir.filePath(name), "in the making");
    } else if (kind == QLatin1String("this process")) {
        name = LeftoverName(::getpid(), machine);
        Put(dir.filePath(name), "in the making");
    } else if (kind == QLatin1String("link")) {
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else if (machine == QLatin1String("empty")) {
        // An @ with no machine after it.
        name = QStringLiteral(".trophnet-%1-7-1a2b3c@.tmp").arg(EndedProcess());
        Put(dir.filePath(name), "the user's");
    } else {
        // Ends in .tmp.keep, not .tmp.
        name = QStringLiteral(".trophnet-%1-7-1a2b3c.tmp.keep").arg(EndedProcess());
        Put(dir.filePath(name), "the user's");
    }
    if (kind == QLatin1String("other user")) {
        if (!otheruser::IsSuperuser())
            TROPHNET_SKIP(QStringLiteral("not run by the superuser, the only one who can give a file to another user"));
        // Gives the leftover to another user id, which only the superuser can do.
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }
    // Old enough for removal, unless the row is about a fresh one: what
    // keeps the others is what the row names.
    if (!fresh)
        QVERIFY(Age(dir.filePath(name), kLongAgo));

    // It is this write of Sim.csv that must sweep the folder's leftovers.
    const auto r = WriteFileAtomically(Std(dir.filePath(QStringLiteral("Sim.csv"))), "new report");
    QVERIFY2(r.ok, r.error.c_str());
    // Sorted like Entries' listing, so that the two compare.
    QStringList want{QStringLiteral("Sim.csv")};
    if (!removed)
        want << name;
    want.sort();
    QCOMPARE(Entries(dir.path()), want);
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("Sim.csv"))), QByteArray("new report"));
    // The link's target keeps its bytes, whether the link went or stayed.
    QCOMPARE(ReadAll(target), QByteArray("precious"));
}

// A write killed between writing and renaming leaves its temporary file; later writes keep it
// while it is fresh and remove it once it is old.
void tst_AtomicFile::killedWriteLeavesNoFileForLong()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sim.csv"));
    Put(path, "old report");
    const std::string bytes(200000, 'k');

    // A save that is killed with its bytes written and the rename to come.
    const pid_t writer = ::fork();
    QVERIFY(writer >= 0);
    if (writer == 0) {
        // The Stop fault stops this child, which waitpid with WUNTRACED sees below, with its bytes
        // already in the temporary file.
        const WriteFaultForTests stop(WriteFault::Stop);
        (void)WriteFileAtomically(Std(path), bytes);
        ::_exit(0);
    }
    ChildReaper reaper{writer};
    int status = 0;
    QCOMPARE(::waitpid(writer, &status, WUNTRACED), writer);
    QVERIFY(WIFSTOPPED(status));
    const QStringList left = TempFilesOf(dir.path(), writer);
    // Exactly one temporary file, holding all 200000 bytes.
    QCOMPARE(left.size(), 1);
    QCOMPARE(QFileInfo(dir.filePath(left.at(0))).size(), qint64(bytes.size()));
    // Named with the machine, so that no other machine takes it for its own.
    char host[256] = {};
    QCOMPARE(::gethostname(host, sizeof host - 1), 0);
    // The expected machine part: the host name's first 64 characters, with each that is not an
    // ASCII letter, digit or hyphen turned to '_', so lab.example becomes lab_example.
    QString safeHost = QString::fromLocal8Bit(host).left(64);
    for (QChar& c : safeHost) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    QVERIFY2(left.at(0).endsWith(QLatin1Char('@') + safeHost + QStringLiteral(".tmp")), qPrintable(left.at(0)));

    // While that process lives its file is its own.
    QVERIFY(WriteFileAtomically(Std(dir.filePath(QStringLiteral("Other.csv"))), "other").ok);
    QCOMPARE(TempFilesOf(dir.path(), writer), left);

    QCOMPARE(::kill(writer, SIGKILL), 0);
    QCOMPARE(::waitpid(writer, &status, 0), writer);
    // Reaped here, so the reaper must not kill the id again.
    reaper.pid = 0;
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The killed write never reached the target.
    QCOMPARE(ReadAll(path), QByteArray("old report"));
    QCOMPARE(TempFilesOf(dir.path(), writer), left);

    // The next write into the folder keeps it while it is fresh and
    // removes it once no running write can own it.
    QVERIFY(WriteFileAtomically(Std(dir.filePath(QStringLiteral("Other.csv"))), "again").ok);
    QCOMPARE(TempFilesOf(dir.path(), writer), left);
    // Dated an hour back, the same file is now taken as the ended write's leftover.
    QVERIFY(Age(dir.filePath(left.at(0)), kLongAgo));
    QVERIFY(WriteFileAtomically(Std(dir.filePath(QStringLiteral("Other.csv"))), "and again").ok);
    // The next write removes it, so only the two targets are left.
    QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("Other.csv"), QStringLiteral("Sim.csv")}));
    QCOMPARE(ReadAll(path), QByteArray("old report"));
}

void tst_AtomicFile::writeOfAnotherMachineKeepsItsFile()
{
    // Another machine saves into a folder both share: a process that
    // writes a temporary file named as that machine's write would be (its
    // process id means nothing here, and its clock runs an hour behind)
    // all the while this machine saves into the same folder, and then
    // renames it over its target.
    QTemporaryDir dir;
    const QByteArray shared = QFile::encodeName(dir.filePath(QStringLiteral("Shared.csv")));
    // Named with another machine and the id of a process ended here, so only the machine part
    // keeps it from being taken as a leftover.
    const QString theirs = dir.filePath(LeftoverName(EndedProcess(), QStringLiteral("other")));
    const QByteArray temp = QFile::encodeName(theirs);
    // ready tells this process that the temporary file exists; closing done's write end tells the
    // child to finish.
    int ready[2], done[2];
    QCOMPARE(::pipe(ready), 0);
    QCOMPARE(::pipe(done), 0);
    const QByteArray chunk(4096, 'o');
    const pid_t other = ::fork();
    QVERIFY(other >= 0);
    if (other == 0) {
        ::close(ready[0]);
        ::close(done[1]);
        // O_EXCL: the file must be new.
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        bool told = false;
        // Each turn adds 4096 bytes and dates the file an hour back, so that it always looks old
        // to this machine's sweeps.
        for (;;) {
            if (fd < 0 || ::write(fd, chunk.constData(), size_t(chunk.size())) != chunk.size())
                ::_exit(2);
            (void)Age(theirs, kLongAgo);
            if (!told)
                told = ::write(ready[1], "r", 1) == 1;
            pollfd finished{done[0], POLLIN, 0};
            // A zero timeout only looks; once this process closes its end of done, the pipe
            // reports and the loop ends.
            if (::poll(&finished, 1, 0) == 1)
                break;
            ::usleep(100);
        }
        // fsync, close and rename must all succeed; the rename fails, and the child exits 1, if a
        // sweep removed the file.
        const bool saved =
            ::fsync(fd) == 0 && ::close(fd) == 0 && ::rename(temp.constData(), shared.constData()) == 0;
        ::_exit(saved ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(done[0]);
    ChildReaper reaper{other};
    char c = 0;
    QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
    // Forty saves, each sweeping the folder while the other file grows; it must still be there
    // after each.
    for (int save = 0; save < 40; ++save) {
        const auto r = WriteFileAtomically(Std(dir.filePath(QStringLiteral("Sim.csv"))), "this machine's");
        QVERIFY2(r.ok, r.error.c_str());
        QVERIFY(QFileInfo::exists(theirs));
    }
    ::close(done[1]);
    ::close(ready[0]);
    int status = 0;
    // The child exits 0 only if its own rename worked.
    QCOMPARE(::waitpid(other, &status, 0), other);
    reaper.pid = 0;
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the other machine's save lost its file");
    const QByteArray saved = ReadAll(QFile::decodeName(shared));
    // Whole chunks of 'o' only: the file renamed into place is the one written all along.
    QVERIFY(saved.size() >= chunk.size() && saved.size() % chunk.size() == 0);
    QCOMPARE(saved, chunk.repeated(saved.size() / chunk.size()));
    // No temporary file of this machine's saves is left.
    QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("Shared.csv"), QStringLiteral("Sim.csv")}));
}

QTEST_GUILESS_MAIN(tst_AtomicFile)
#include "tst_atomicfile.moc"
