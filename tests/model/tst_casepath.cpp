// Finding files whatever the letter case of their names: the name as asked
// wins, then the first entry in byte order that differs in case alone; a
// name found in no case is kept as asked.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/CasePath.h"

using namespace trophnet;

class tst_CasePath : public QObject {
    Q_OBJECT

private slots:
    void findsAnEntryInOtherCase_data();
    void findsAnEntryInOtherCase();
    void findsEveryFolderOfAPath();
};

void tst_CasePath::findsAnEntryInOtherCase_data()
{
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found");

    // The asked name exists only in upper case, so the on-disk spelling is returned.
    QTest::newRow("upper case list file") << QStringList{"DIRECTORY.TXT"} << "directory.txt" << "DIRECTORY.TXT";
    // The name as asked exists, so it is returned even though two other case variants sit beside
    // it.
    QTest::newRow("exact name wins") << QStringList{"DATA", "Data", "data"} << "data" << "data";
    // "Data" is absent. "DATA" sorts before "data" because upper-case codes are lower, so "DATA"
    // wins even though "data" was created first.
    QTest::newRow("first in byte order") << QStringList{"data", "DATA"} << "Data" << "DATA";
    QTest::newRow("latin capitals") << QStringList{"LAC ÆRØÉ.TXT"} << "Lac ærøé.txt" << "LAC ÆRØÉ.TXT";
    QTest::newRow("code page letters") << QStringList{"ŠŒŽŸ"} << "šœžÿ" << "ŠŒŽŸ";
    // × and ÷ are not a case pair, so nothing matches and the asked name comes back unchanged.
    QTest::newRow("signs are not letters") << QStringList{"A×B"} << "a÷b" << "a÷b";
    QTest::newRow("no such name in any case") << QStringList{"Other.txt"} << "Missing.txt" << "Missing.txt";
    // The trailing blank makes the lengths differ, so "ab" is no match.
    QTest::newRow("longer name") << QStringList{"ab"} << "AB " << "AB ";
    // The match must still hold across a 202-character name that ends in a non-ASCII letter.
    QTest::newRow("widest letters, long, no blank")
        << QStringList{QString(200, QLatin1Char('W')) + "MÆ"} << QString(200, QLatin1Char('w')) + "mæ"
        << QString(200, QLatin1Char('W')) + "MÆ";
}

void tst_CasePath::findsAnEntryInOtherCase()
{
    QFETCH(QStringList, onDisk);
    QFETCH(QString, asked);
    QFETCH(QString, found);
    // The temporary folder and the empty files created in it are removed when dir goes out of
    // scope.
    QTemporaryDir dir;
    for (const QString& name : onDisk) {
        QFile f(dir.filePath(name));
        QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(name));
    }
    const std::string folder = dir.path().toStdString();
    QCOMPARE(QString::fromStdString(FindEntryIgnoringCase(folder, asked.toStdString())), dir.path() + "/" + found);
    // Every row, including those kept as asked, must count as equal ignoring case.
    QCOMPARE(SameIgnoringCase(asked.toStdString(), found.toStdString()), true);
}

void tst_CasePath::findsEveryFolderOfAPath()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("HelpFile"));
    QFile f(dir.filePath("HelpFile/DBOps.rtf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const std::string base = dir.path().toStdString();
    const QString want = dir.path() + "/HelpFile/DBOps.rtf";
    // Backslashes and slashes both separate folders. A leading separator does not escape the base,
    // and each component is matched in any case.
    QCOMPARE(QString::fromStdString(FindUnderIgnoringCase(base, "\\helpfile\\DbOps.rtf")), want);
    QCOMPARE(QString::fromStdString(FindUnderIgnoringCase(base, "/HELPFILE/dbops.RTF")), want);
    // A folder that exists in no case: the rest is kept as written.
    QCOMPARE(QString::fromStdString(FindUnderIgnoringCase(base, "Images\\Check.ico")), dir.path() + "/Images/Check.ico");
    // This form takes a whole path whose base part is already exact. The folder and file below it
    // are matched.
    QCOMPARE(QString::fromStdString(FindPathIgnoringCase(base + "/HELPFILE/DBOPS.RTF")), want);
    // The folder is found in its on-disk case. The absent file keeps the case it was written in,
    // so the result points into the existing folder.
    QCOMPARE(QString::fromStdString(FindPathIgnoringCase(base + "/HELPFILE/New.rtf")), dir.path() + "/HelpFile/New.rtf");
}

QTEST_GUILESS_MAIN(tst_CasePath)
#include "tst_casepath.moc"
