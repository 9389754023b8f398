// The program's icons load as pictures; a missing file gives an empty one.
#include <QTemporaryDir>
#include <QtTest>

#include "platform/Platform.h"
#include "tests/common/WindowWarnings.h"

class TstPictures : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        windowtests::FailOnUnexpectedWarnings();
        platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    }
    // Clearing the folder keeps the next test from inheriting it, including the temporary folder
    // that missingFileGivesEmptyPicture deletes on return.
    void cleanup() { platform::SetProgramFolder(QString()); }
    void iconLoads_data();
    void iconLoads();
    void missingFileGivesEmptyPicture_data();
    void missingFileGivesEmptyPicture();
};

void TstPictures::iconLoads_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("check mark") << QStringLiteral("Images/Check.ico");
    // The rows mix slash kinds and letter case, "Images\\Point.ico" and lower-case "images/", so
    // each spelling must still find the file.
    QTest::newRow("pointing hand") << QStringLiteral("Images\\Point.ico");
    QTest::newRow("program icon") << QStringLiteral("images/trophneticon.ico");
    QTest::newRow("information") << QStringLiteral("Images/W95Info.ico");
}

void TstPictures::iconLoads()
{
    QFETCH(QString, path);
    const QPixmap pic = platform::LoadPicture(path);
    QVERIFY(!pic.isNull());
    QCOMPARE(pic.size(), QSize(32, 32));
    // Drawn on a transparent ground: the corner is clear and a good part of
    // the picture is not.
    const QImage img = pic.toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    int opaque = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            opaque += qAlpha(img.pixel(x, y)) == 255 ? 1 : 0;
    // For the 32 by 32 icon this needs more than 1024 / 8 = 128 fully opaque pixels; on failure
    // the count found is printed.
    QVERIFY2(opaque > img.width() * img.height() / 8, qPrintable(QString::number(opaque)));
}

void TstPictures::missingFileGivesEmptyPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("no such file") << QStringLiteral("Images/NoSuch.ico");
    QTest::newRow("no such folder") << QStringLiteral("Nowhere/Check.ico");
    QTest::newRow("a folder, not a file") << QStringLiteral("Images");
    QTest::newRow("not a picture") << QStringLiteral("garbage.ico");
}

void TstPictures::missingFileGivesEmptyPicture()
{
    QFETCH(QString, path);
    // Each row runs against a fresh folder holding an empty Images folder and a garbage.ico of
    // plain text, so the four rows cover an absent file, an absent folder, a folder named as a
    // file and a file that is no icon.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Images")));
    QFile junk(dir.filePath(QStringLiteral("garbage.ico")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not an icon at all");
    junk.close();
    // Switching the program folder makes every row's relative path resolve inside the temporary
    // folder; cleanup() clears it again.
    platform::SetProgramFolder(dir.path());
    QVERIFY(platform::LoadPicture(path).isNull());
}

QTEST_MAIN(TstPictures)
#include "tst_pictures.moc"
