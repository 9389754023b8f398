// What a test process can set only once (its locale, its print server, its
// user) is tested in a child run: this test program started again on the
// current test function and data row, in an environment of the caller's,
// optionally through a launcher such as setpriv.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace childrun {

struct Result {
    bool finished = false;  // within the time given
    bool exitedCleanly = false;  // finished, and with exit code 0
    QByteArray output;  // all it printed, standard error included
};

inline Result RunCurrentTest(const QProcessEnvironment& env, int timeoutMs, const QString& launcher = QString(),
                             const QStringList& launcherArguments = QStringList())
{
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag() && *QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromLocal8Bit(QTest::currentDataTag());
    const QString program = QCoreApplication::applicationFilePath();
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    if (launcher.isEmpty())
        child.start(program, {function});
    else
        child.start(launcher, launcherArguments + QStringList{program, function});
    Result result;
    result.finished = child.waitForFinished(timeoutMs);
    result.output = child.readAll();
    if (!result.finished) {
        child.kill();
        child.waitForFinished();
    }
    result.exitedCleanly =
        result.finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return result;
}

}  // namespace childrun
