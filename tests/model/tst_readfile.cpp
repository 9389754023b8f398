/*
 * Checks that ReadRegularFile, given a bound of 1024 bytes, reads small, empty, exactly-bounded
 * and linked regular files, reports a missing path as Missing, and fails on anything larger, on
 * FIFOs, devices, folders and paths through a file. Each data row names a kind, the expected
 * outcome and a piece of text the error must contain. The test builds that kind at web.txt inside
 * a fresh temporary folder, calls the reader once and compares the outcome, the error text and the
 * bytes.
 */
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "core/ReadFile.h"

using trophnet::ReadOutcome;
using trophnet::ReadRegularFile;

class tst_ReadFile : public QObject {
    Q_OBJECT
private slots:
    void refusesWhatIsNoFileOrTooLarge_data();
    void refusesWhatIsNoFileOrTooLarge();
};

void tst_ReadFile::refusesWhatIsNoFileOrTooLarge_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason");
    QTest::newRow("small regular file") << "small" << int(ReadOutcome::Read) << "";
    QTest::newRow("file of exactly the bound") << "bound" << int(ReadOutcome::Read) << "";
    QTest::newRow("empty file") << "empty" << int(ReadOutcome::Read) << "";
    QTest::newRow("link to a regular file") << "link" << int(ReadOutcome::Read) << "";
    QTest::newRow("missing file") << "missing" << int(ReadOutcome::Missing) << "";
    // The bound is inclusive: 1024 bytes still read, 1025 already fail.
    QTest::newRow("one byte past the bound") << "past" << int(ReadOutcome::Failed) << "larger than 1024 bytes";
    QTest::newRow("100 MB file") << "huge" << int(ReadOutcome::Failed) << "larger than 1024 bytes";
    QTest::newRow("FIFO with no writer") << "fifo" << int(ReadOutcome::Failed) << "FIFO";
    QTest::newRow("link to /dev/zero") << "zero" << int(ReadOutcome::Failed) << "device";
    QTest::newRow("folder in place of the file") << "folder" << int(ReadOutcome::Failed) << "folder";
    QTest::newRow("path through a file") << "notdir" << int(ReadOutcome::Failed) << "Not a directory";
}

void tst_ReadFile::refusesWhatIsNoFileOrTooLarge()
{
    QFETCH(QString, kind);
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    // A new folder per row keeps the rows from seeing each other's files.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("web.txt"));
    const QByteArray p = path.toLocal8Bit();
    QByteArray content;
    // Writes the file and records what a successful read must return.
    auto put = [&](const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
        content = bytes;
    };
    if (kind == QLatin1String("small")) {
        put("a,b\r\n");
    } else if (kind == QLatin1String("bound")) {
        put(QByteArray(1024, ','));
    } else if (kind == QLatin1String("empty")) {
        put(QByteArray());
    } else if (kind == QLatin1String("link")) {
        const QString target = dir.filePath(QStringLiteral("real.txt"));
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("linked");
        f.close();
        content = "linked";
        // The path itself is the link, so a Read outcome shows the link is followed to its regular
        // target.
        QCOMPARE(::symlink(target.toLocal8Bit().constData(), p.constData()), 0);
    } else if (kind == QLatin1String("past")) {
        put(QByteArray(1025, ','));
    } else if (kind == QLatin1String("huge")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Only the size is set and nothing is written, so no content is recorded for this row.
        QVERIFY(f.resize(100LL * 1000 * 1000));
    } else if (kind == QLatin1String("fifo")) {
        // With no writer, a blocking open for reading would wait, so this row also shows the call
        // returns.
        QCOMPARE(::mkfifo(p.constData(), 0644), 0);
    } else if (kind == QLatin1String("zero")) {
        // The link is followed to a character device that never ends, so the type must decide and
        // not the size.
        QCOMPARE(::symlink("/dev/zero", p.constData()), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("web.txt")));
    } else if (kind == QLatin1String("notdir")) {
        put("x");
        // Going through a regular file as if it were a folder makes the system report "Not a
        // directory".
        path += QStringLiteral("/inner.txt");
    }
    const auto r = ReadRegularFile(path.toStdString(), 1024);
    QCOMPARE(int(r.outcome), outcome);
    // An empty reason is contained in any text, so those rows accept any error, including none.
    QVERIFY2(QString::fromStdString(r.error).contains(reason), r.error.c_str());
    if (r.outcome == ReadOutcome::Read)
        QCOMPARE(QByteArray::fromStdString(r.bytes), content);
    else
        QVERIFY(r.bytes.empty());
    // Missing rows are not checked here, so they may carry an empty error.
    if (r.outcome == ReadOutcome::Failed)
        QVERIFY(!r.error.empty());
}

QTEST_GUILESS_MAIN(tst_ReadFile)
#include "tst_readfile.moc"
