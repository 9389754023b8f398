// Tests of what an ordinary user may not do: the superuser may write any
// file, so a test run as root (as on the build machines) hands the test
// function over to a new process of the same test program running as the
// user nobody (setpriv), with a home and temporary folder of its own that
// nobody may write into, and passes when that run passes. Run as an
// ordinary user, the test runs in place. A machine where nobody cannot
// run the test program skips the test (TROPHNET_SKIP), naming the first
// thing that stops nobody: a folder on the way it cannot enter, a home it
// cannot write, no setpriv, no user nobody.
//
//     void tst_X::writeProtectedFile()
//     {
//         TROPHNET_RUN_AS_ORDINARY_USER();
//         ... the test, as an ordinary user ...
//     }
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tests/common/ChildRun.h"
#include "tests/common/Skip.h"

namespace otheruser {

struct Run {
    bool started = false;  // nobody could run the test program here
    QString why;           // if not, why
    bool passed = false;
    bool skipped = false;  // the test skipped itself as nobody
    QString skipReason;    // and the reason it gave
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

// The folders from the root down to (not including) `path`, each of which
// nobody must be able to enter to reach it.
inline QStringList FoldersOnThePathOf(const QString& path)
{
    QStringList folders;
    QString folder = QFileInfo(path).absolutePath();
    for (;;) {
        folders.prepend(folder);
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    return folders;
}

// A path's mode and owner, for the message that nobody cannot use it.
inline QString ModeAndOwner(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QStringLiteral("mode %1, owner uid %2")
        .arg(QString::number(st.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0')))
        .arg(st.st_uid);
}

// What stops nobody from running `program` with `home` as its home and
// temporary folder; empty when nothing does. Each condition is tested as
// nobody (the superuser's view of the permissions says nothing of nobody's),
// and the first one that fails is named.
inline QString WhyNobodyCannotRun(const Nobody& nobody, const QString& program, const QString& home)
{
    struct Check {
        const char* test;  // the test(1) operator
        QString path;
        QString failure;
    };
    std::vector<Check> checks;
    const auto reach = [&checks](const QString& path, const QString& what) {
        for (const QString& folder : FoldersOnThePathOf(path))
            checks.push_back({"-x", folder,
                              QStringLiteral("nobody cannot enter the folder %1 (%2) on the path of %3 %4")
                                  .arg(folder, ModeAndOwner(folder), what, path)});
    };
    reach(program, QStringLiteral("the test program"));
    checks.push_back({"-x", program,
                      QStringLiteral("nobody may not run the test program %1 (%2)")
                          .arg(program, ModeAndOwner(program))});
    reach(home, QStringLiteral("its home folder"));
    checks.push_back({"-w", home,
                      QStringLiteral("nobody cannot write into its home folder %1 (%2)")
                          .arg(home, ModeAndOwner(home))});

    QStringList arguments = nobody.setprivArguments();
    // Prints the failure of the first check that does not hold, and exits 3.
    arguments << QStringLiteral("sh") << QStringLiteral("-c")
              << QStringLiteral("while [ $# -gt 0 ]; do test \"$1\" \"$2\" || { printf '%s\\n' \"$3\"; exit 3; }; "
                                "shift 3; done")
              << QStringLiteral("sh");
    for (const Check& check : checks)
        arguments << QString::fromLatin1(check.test) << check.path << check.failure;
    QProcess probe;
    probe.start(QStringLiteral("setpriv"), arguments);
    if (!probe.waitForStarted(60000))
        return QStringLiteral("setpriv could not be started here (%1)").arg(probe.errorString());
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished();
        return QStringLiteral("setpriv did not finish the probe run as nobody within a minute");
    }
    const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed();
    const QString err = QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
    if (probe.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("the probe run as nobody through setpriv crashed (%1)").arg(err);
    if (probe.exitCode() == 3 && !out.isEmpty())
        return out;
    if (probe.exitCode() != 0)
        return QStringLiteral("setpriv cannot run a shell as nobody here (exit code %1%2)")
            .arg(probe.exitCode())
            .arg(err.isEmpty() ? QString() : QStringLiteral(": ") + err);
    return QString();
}

// The reason a run of the current test function and row gave for skipping,
// from its output; the SKIP line whole when its form is not the one known.
inline QString SkipReasonIn(const QString& output)
{
    QString row = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('(');
    if (QTest::currentDataTag())
        row += QString::fromLocal8Bit(QTest::currentDataTag());
    row += QStringLiteral(") ");
    const QString mark = QStringLiteral("SKIP   : ");
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (!line.startsWith(mark))
            continue;
        const int at = line.indexOf(row);
        return (at < 0 ? line.mid(mark.size()) : line.mid(at + row.size())).trimmed();
    }
    return QString();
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
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
        run.why = QStringLiteral("setpriv, which runs the test as nobody, is not installed (util-linux)");
        return run;
    }
    QTemporaryDir home;
    if (!home.isValid()) {
        run.why = QStringLiteral("no home folder for nobody can be made (%1)").arg(home.errorString());
        return run;
    }
    if (::chown(QFile::encodeName(home.path()).constData(), nobody.uid, nobody.gid) != 0) {
        run.why = QStringLiteral("the home folder %1 cannot be given to nobody (%2)")
                      .arg(home.path(), QString::fromLocal8Bit(std::strerror(errno)));
        return run;
    }
    const QString program = QCoreApplication::applicationFilePath();
    run.why = WhyNobodyCannotRun(nobody, program, home.path());
    if (!run.why.isEmpty())
        return run;
    run.started = true;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // TROPHNET_NO_SKIP goes along with the rest of the environment, so a
    // run that allows no skip fails as nobody where the test cannot run.
    const childrun::Result test =
        childrun::RunCurrentTest(env, 240000, QStringLiteral("setpriv"), nobody.setprivArguments());
    run.output = QString::fromLocal8Bit(test.output);
    run.passed = test.exitedCleanly && run.output.contains(QLatin1String("Totals: "));
    run.skipReason = SkipReasonIn(run.output);
    run.skipped = !run.skipReason.isEmpty() || run.output.contains(QLatin1String("SKIP   :"));
    if (run.skipped && run.skipReason.isEmpty())
        run.skipReason = QStringLiteral("the run as nobody skipped without a reason that can be read:\n") + run.output;
    return run;
}

}  // namespace otheruser

// Hands the rest of the calling test function over to a run as nobody
// when this process is the superuser's. Where nobody cannot run it, or it
// skipped itself as nobody, the test skips with that reason
// (TROPHNET_SKIP: a run that allows no skip fails instead).
#define TROPHNET_RUN_AS_ORDINARY_USER()                                                             \
    do {                                                                                            \
        if (::otheruser::IsSuperuser()) {                                                           \
            const ::otheruser::Run run_ = ::otheruser::RunCurrentTestAsNobody();                    \
            if (!run_.started)                                                                      \
                TROPHNET_SKIP(QStringLiteral("cannot run as the user nobody: ") + run_.why);         \
            QVERIFY2(run_.passed, qPrintable(QStringLiteral("as nobody:\n") + run_.output));        \
            if (run_.skipped)                                                                       \
                TROPHNET_SKIP(QStringLiteral("as nobody: ") + run_.skipReason);                     \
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
                QFAIL(qPrintable(QStringLiteral("cannot run as the user nobody: ") + run_.why));     \
            QVERIFY2(run_.passed && !run_.skipped, qPrintable(QStringLiteral("as nobody:\n") + run_.output)); \
            return;                                                                                 \
        }                                                                                           \
    } while (false)
