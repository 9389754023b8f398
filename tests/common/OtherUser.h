// Tests of what an ordinary user may not do: the superuser may write any
// file, so a test run as root (as on the build machines) hands the test
// function over to a new process of the same test program running as the
// user nobody (setpriv), with a home and temporary folder of its own that
// nobody may write into, and passes when that run passes. Run as an
// ordinary user, the test runs in place. A machine where nobody cannot
// run the test program skips the test and says why.
//
//     void tst_X::writeProtectedFile()
//     {
//         TROPHNET_RUN_AS_ORDINARY_USER();
//         ... the test, as an ordinary user ...
//     }
#pragma once

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/common/ChildRun.h"

namespace otheruser {

struct Run {
    bool started = false;  // nobody could run the test program here
    QString why;           // if not, why
    bool passed = false;
    bool skipped = false;  // the test skipped itself as nobody
    QString output;        // all the run printed
};

inline bool IsSuperuser() { return ::geteuid() == 0; }

// The user nobody and its group (nogroup where there is one).
struct Nobody {
    bool found = false;
    uid_t uid = 0;
    gid_t gid = 0;
    // setpriv's arguments that run what follows them as nobody.
    QStringList setprivArguments() const
    {
        return {QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(gid),
                QStringLiteral("--clear-groups"), QStringLiteral("--")};
    }
};

inline Nobody FindNobody()
{
    Nobody nobody;
    const passwd* user = ::getpwnam("nobody");
    if (!user)
        return nobody;
    const group* nogroup = ::getgrnam("nogroup");
    nobody.found = true;
    nobody.uid = user->pw_uid;
    nobody.gid = nogroup ? nogroup->gr_gid : user->pw_gid;
    return nobody;
}

// Runs a command as nobody (through setpriv, so the caller must be the
// superuser); its exit code, or -1 when it did not run to its end.
inline int CommandAsNobody(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    const Nobody nobody = FindNobody();
    if (!nobody.found)
        return -1;
    QProcess command;
    command.setProcessChannelMode(QProcess::MergedChannels);
    command.start(QStringLiteral("setpriv"), nobody.setprivArguments() + QStringList{program} + arguments);
    if (!command.waitForFinished(60000) || command.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = command.readAll();
    return command.exitCode();
}

// Runs the current test function (and data row) of this test program as
// nobody.
inline Run RunCurrentTestAsNobody()
{
    Run run;
    const Nobody nobody = FindNobody();
    if (!nobody.found) {
        run.why = QStringLiteral("this machine has no user nobody");
        return run;
    }
    QTemporaryDir home;
    if (!home.isValid() || ::chown(QFile::encodeName(home.path()).constData(), nobody.uid, nobody.gid) != 0) {
        run.why = QStringLiteral("no folder for nobody can be made");
        return run;
    }
    const QStringList asNobody = nobody.setprivArguments();
    const QString program = QCoreApplication::applicationFilePath();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));

    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral("setpriv"),
                asNobody + QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                       QStringLiteral("test -w \"$0\" && test -x \"$1\""), home.path(), program});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        run.why = QStringLiteral("setpriv cannot run this test program as nobody here (%1)")
                      .arg(QString::fromLocal8Bit(probe.readAllStandardError()).trimmed());
        return run;
    }
    run.started = true;

    const childrun::Result test = childrun::RunCurrentTest(env, 240000, QStringLiteral("setpriv"), asNobody);
    run.output = QString::fromLocal8Bit(test.output);
    run.passed = test.exitedCleanly && run.output.contains(QLatin1String("Totals: "));
    run.skipped = run.output.contains(QLatin1String("SKIP   :"));
    return run;
}

}  // namespace otheruser

// Hands the rest of the calling test function over to a run as nobody
// when this process is the superuser's.
#define TROPHNET_RUN_AS_ORDINARY_USER()                                                             \
    do {                                                                                            \
        if (::otheruser::IsSuperuser()) {                                                           \
            const ::otheruser::Run run_ = ::otheruser::RunCurrentTestAsNobody();                    \
            if (!run_.started)                                                                      \
                QSKIP(qPrintable(run_.why));                                                        \
            QVERIFY2(run_.passed, qPrintable(QStringLiteral("as nobody:\n") + run_.output));        \
            if (run_.skipped)                                                                       \
                QSKIP(qPrintable(QStringLiteral("as nobody:\n") + run_.output));                   \
            return;                                                                                 \
        }                                                                                           \
    } while (false)

// As TROPHNET_RUN_AS_ORDINARY_USER, for a test whose fault needs an ordinary
// user: where nobody cannot run it, or it skips itself as nobody, it fails.
#define TROPHNET_RUN_AS_ORDINARY_USER_OR_FAIL()                                                     \
    do {                                                                                            \
        if (::otheruser::IsSuperuser()) {                                                           \
            const ::otheruser::Run run_ = ::otheruser::RunCurrentTestAsNobody();                    \
            if (!run_.started)                                                                      \
                QFAIL(qPrintable(run_.why));                                                        \
            QVERIFY2(run_.passed && !run_.skipped, qPrintable(QStringLiteral("as nobody:\n") + run_.output)); \
            return;                                                                                 \
        }                                                                                           \
    } while (false)
