// A test that fails with test seams set leaves none of them set: the guards
// hand back on the early return of a failed check. The run that fails on
// purpose is a program of its own (seams_after_failure), so that its
// failure is read here rather than counted.
#include <QProcess>
#include <QtTest>

#include "tests/common/WindowWarnings.h"

class tst_SeamGuards : public QObject {
    Q_OBJECT
private slots:
    void init() { windowtests::FailOnUnexpectedWarnings(); }
    void failedTestLeavesNoSeamSet();
};

void tst_SeamGuards::failedTestLeavesNoSeamSet()
{
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral(TROPHNET_SEAMS_AFTER_FAILURE), QStringList());
    QVERIFY2(run.waitForFinished(60000), "the run did not end within a minute");
    const QString output = QString::fromLocal8Bit(run.readAll());
    const QStringList lines = output.split(QLatin1Char('\n'));
    const auto said = [&](const QString& start) {
        for (const QString& line : lines)
            if (line.startsWith(start))
                return true;
        return false;
    };
    QVERIFY2(said(QStringLiteral("FAIL!  : SeamsAfterFailure::failsWithEverySeamSet() 'false' returned FALSE. "
                                 "(fails on purpose, with every seam set)")),
             qPrintable(output));
    QVERIFY2(said(QStringLiteral("PASS   : SeamsAfterFailure::findsEverySeamRestored()")), qPrintable(output));
    QVERIFY2(said(QStringLiteral("Totals: 3 passed, 1 failed, 0 skipped")), qPrintable(output));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 1);
}

QTEST_GUILESS_MAIN(tst_SeamGuards)
#include "tst_seamguards.moc"
