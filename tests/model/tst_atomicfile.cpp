#include <QProcess>
#include <QtTest>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/AtomicFile.h"
#include "tests/common/OtherUser.h"
#include "tests/common/ScratchMount.h"

using trophnet::SetWriteFaultForTesting;
using trophnet::WriteFault;
using trophnet::WriteFileAtomically;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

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
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

std::string Std(const QString& s) { return s.toStdString(); }

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(0);
}

// The id of a process that has ended (and been reaped).
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A process of this user that runs until the test ends it.
struct RunningProcess {
    pid_t pid = ::fork();
    RunningProcess()
    {
        if (pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~RunningProcess()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
};

QString LeftoverName(pid_t pid) { return QStringLiteral(".trophnet-%1-7-1a2b3c.tmp").arg(pid); }

// The temporary files of the writes of one process in a folder.
QStringList TempFilesOf(const QString& folder, pid_t pid)
{
    return QDir(folder).entryList({QStringLiteral(".trophnet-%1-*.tmp").arg(pid)},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

}  // namespace

class tst_AtomicFile : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetWriteFaultForTesting(WriteFault::None); }
    void writesNewFileAndReplacesOldOne();
    void keepsPermissionBitsOfReplacedFile();
    void faultLeavesTargetAsItWas_data();
    void faultLeavesTargetAsItWas();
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
};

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
    QCOMPARE(::chmod(path.toLocal8Bit().constData(), 0640), 0);
    const auto r = WriteFileAtomically(Std(path), "new");
    QVERIFY2(r.ok, r.error.c_str());
    struct stat st {};
    QCOMPARE(::stat(path.toLocal8Bit().constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
}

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

    SetWriteFaultForTesting(static_cast<WriteFault>(fault));
    // The seam holds for every write until it is lifted.
    for (int run = 0; run < 2; ++run) {
        const auto r = WriteFileAtomically(Std(path), std::string(10000, 'n'));
        QVERIFY(!r.ok);
        QVERIFY2(QString::fromStdString(r.error).contains(reason), r.error.c_str());
        QCOMPARE(Entries(dir.path()), before);
        if (existed)
            QCOMPARE(ReadAll(path), QByteArray("old bytes\r\n"));
    }
    SetWriteFaultForTesting(WriteFault::None);
    QVERIFY(WriteFileAtomically(Std(path), "fine").ok);
    QCOMPARE(ReadAll(path), QByteArray("fine"));
}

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
    QCOMPARE(ReadAll(outside), QByteArray("precious"));
    QCOMPARE(Entries(elsewhere.path()), QStringList{QStringLiteral("precious.txt")});
    struct stat st {};
    QCOMPARE(::lstat(p.constData(), &st), 0);
    if (kind == QLatin1String("link") || kind == QLatin1String("dangling"))
        QVERIFY(S_ISLNK(st.st_mode));
}

void tst_AtomicFile::fullDiskLeavesTargetAsItWas()
{
    QTemporaryDir dir;
    scratchmount::Tmpfs disk(dir.path(), 64 * 1024);
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("no tmpfs can be mounted here: ") + disk.why()));
    const QString path = dir.filePath(QStringLiteral("Lake Merrowin.txt"));
    Put(path, "the stored web\r\n");
    QVERIFY(disk.fill());
    const QStringList before = Entries(dir.path());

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
        QSKIP(qPrintable(QStringLiteral("no tmpfs can be mounted here: ") + disk.why()));
    const QString path = dir.filePath(QStringLiteral("directory.txt"));
    Put(path, "Lake Merrowin\r\n");
    if (!disk.makeReadOnly())
        QSKIP("the tmpfs cannot be made read-only here");
    const auto r = WriteFileAtomically(Std(path), "Other\r\n");
    QVERIFY(!r.ok);
    QVERIFY2(QString::fromStdString(r.error).contains(QLatin1String("Read-only file system")), r.error.c_str());
    QCOMPARE(ReadAll(path), QByteArray("Lake Merrowin\r\n"));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("directory.txt")});
}

void tst_AtomicFile::missingFolderIsReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone/web.txt"));
    const auto r = WriteFileAtomically(Std(path), "bytes");
    QVERIFY(!r.ok);
    QVERIFY2(QString::fromStdString(r.error).contains(QLatin1String("No such file or directory")), r.error.c_str());
    QCOMPARE(Entries(dir.path()), QStringList());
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
    QCOMPARE(ModeOf(path), mode_t(mode));
    QCOMPARE(Entries(dir.path()), before);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    if (replaced) {
        QVERIFY2(r.ok, r.error.c_str());
        QCOMPARE(ReadAll(path), QByteArray("new bytes"));
        return;
    }
    QVERIFY(!r.ok);
    QCOMPARE(QString::fromStdString(r.error), QStringLiteral("the file is write-protected"));
    QCOMPARE(ReadAll(path), QByteArray("the protected report\r\n"));
}

void tst_AtomicFile::superuserIsStoppedOnlyByTheImmutableAttribute_data()
{
    QTest::addColumn<bool>("immutable");
    QTest::newRow("read-only for everyone (444): replaced") << false;
    QTest::newRow("immutable (chattr +i): refused") << true;
}

void tst_AtomicFile::superuserIsStoppedOnlyByTheImmutableAttribute()
{
    QFETCH(bool, immutable);
    if (!otheruser::IsSuperuser())
        QSKIP("this is what the superuser meets");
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
        attribute.set = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
        if (!attribute.set)
            QSKIP("the immutable attribute cannot be set here");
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

void tst_AtomicFile::leftoversOfEndedWritesAreRemoved_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    QTest::newRow("left by an ended process") << "ended" << true;
    QTest::newRow("empty, left by an ended process") << "ended empty" << true;
    QTest::newRow("of a process that still runs") << "running" << false;
    QTest::newRow("of this process") << "this process" << false;
    QTest::newRow("of an ended process, owned by another user") << "other user" << false;
    QTest::newRow("symbolic link of that name") << "link" << false;
    QTest::newRow("folder of that name") << "folder" << false;
    QTest::newRow("a name only like it") << "other name" << false;
}

void tst_AtomicFile::leftoversOfEndedWritesAreRemoved()
{
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QTemporaryDir dir, elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("precious.txt"));
    Put(target, "precious");
    Put(dir.filePath(QStringLiteral("Sim.csv")), "old report");
    std::unique_ptr<RunningProcess> running;
    QString name = LeftoverName(EndedProcess());
    const QString path = dir.filePath(name);
    if (kind == QLatin1String("ended") || kind == QLatin1String("other user")) {
        Put(path, QByteArray(15000, 'r'));
    } else if (kind == QLatin1String("ended empty")) {
        Put(path, QByteArray());
    } else if (kind == QLatin1String("running")) {
        running = std::make_unique<RunningProcess>();
        QVERIFY(running->pid > 0);
        name = LeftoverName(running->pid);
        Put(dir.filePath(name), "in the making");
    } else if (kind == QLatin1String("this process")) {
        name = LeftoverName(::getpid());
        Put(dir.filePath(name), "in the making");
    } else if (kind == QLatin1String("link")) {
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else {
        name = QStringLiteral(".trophnet-%1-7-1a2b3c.tmp.keep").arg(EndedProcess());
        Put(dir.filePath(name), "the user's");
    }
    if (kind == QLatin1String("other user")) {
        if (!otheruser::IsSuperuser())
            QSKIP("only the superuser can give a file to another user");
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }

    const auto r = WriteFileAtomically(Std(dir.filePath(QStringLiteral("Sim.csv"))), "new report");
    QVERIFY2(r.ok, r.error.c_str());
    QStringList want{QStringLiteral("Sim.csv")};
    if (!removed)
        want << name;
    want.sort();
    QCOMPARE(Entries(dir.path()), want);
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("Sim.csv"))), QByteArray("new report"));
    QCOMPARE(ReadAll(target), QByteArray("precious"));
}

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
        SetWriteFaultForTesting(WriteFault::Stop);
        (void)WriteFileAtomically(Std(path), bytes);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(writer, &status, WUNTRACED), writer);
    QVERIFY(WIFSTOPPED(status));
    const QStringList left = TempFilesOf(dir.path(), writer);
    QCOMPARE(left.size(), 1);
    QCOMPARE(QFileInfo(dir.filePath(left.at(0))).size(), qint64(bytes.size()));

    // While that process lives its file is its own.
    QVERIFY(WriteFileAtomically(Std(dir.filePath(QStringLiteral("Other.csv"))), "other").ok);
    QCOMPARE(TempFilesOf(dir.path(), writer), left);

    QCOMPARE(::kill(writer, SIGKILL), 0);
    QCOMPARE(::waitpid(writer, &status, 0), writer);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(ReadAll(path), QByteArray("old report"));
    QCOMPARE(TempFilesOf(dir.path(), writer), left);

    // The next write into the folder removes what the killed one left.
    QVERIFY(WriteFileAtomically(Std(dir.filePath(QStringLiteral("Other.csv"))), "again").ok);
    QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("Other.csv"), QStringLiteral("Sim.csv")}));
    QCOMPARE(ReadAll(path), QByteArray("old report"));
}

QTEST_GUILESS_MAIN(tst_AtomicFile)
#include "tst_atomicfile.moc"
