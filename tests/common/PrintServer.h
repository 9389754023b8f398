// Print tests never reach the machine's own printers.
//
// IsolateFromMachinePrinters(), called from a test class's static
// initMain() (Qt Test runs it before the application and so before Qt's
// print support first asks CUPS), points CUPS at a socket that does not
// exist and HOME at a temporary folder, so no user default applies: the
// machine has no printer for the test. A child run of a test started by
// OwnCupsServer::childEnvironment() keeps the server it was given.
//
// OwnCupsServer starts a CUPS server of the test's own (root only): its own
// configuration and folders in a temporary folder, listening on a socket
// there, with one queue that writes each job into a file and is the
// server's default. The test ends it, by its pid, when the object goes.
// Besides the system's backends the server has one of the test's own,
// failingDevice(), for a queue whose printer takes the job and then fails.
#pragma once

#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

namespace printserver {

// Set in a child run that is to print through the server it was given.
inline const char* const kOwnServerVariable = "TROPHNET_OWN_CUPS_SERVER";

inline void IsolateFromMachinePrinters()
{
    static QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsSet(kOwnServerVariable))
        qputenv("CUPS_SERVER", qgetenv(kOwnServerVariable));
    else
        qputenv("CUPS_SERVER", (home.path() + QStringLiteral("/no-print-server.sock")).toLocal8Bit());
}

class OwnCupsServer {
public:
    static constexpr const char* kQueue = "trophnet-test";
    static constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
    static constexpr const char* kSystemBin = "/usr/lib/cups";
    // The backend of the test's own, and what it says as it fails.
    static constexpr const char* kFailingBackend = "trophnet-fails";
    static constexpr const char* kBackendError = "the paper path jammed for the test";

    // The device of a printer that reads the whole job, then fails with
    // kBackendError and the backend status `status` (1: the job failed, the
    // queue's error policy decides; 5: the job is cancelled).
    static QString failingDevice(int status)
    {
        return QLatin1String(kFailingBackend) + QStringLiteral(":/") + QString::number(status);
    }

    // Empty when a server can be started here, else why not: a reason to
    // skip the test.
    static QString cannotStart()
    {
        if (::geteuid() != 0)
            return QStringLiteral("needs root: the test starts a CUPS server of its own (cupsd), which runs as root");
        return QString();
    }

    ~OwnCupsServer() { stop(); }

    // Starts the server with its queue; false with why().
    bool start()
    {
        for (const char* name : {"cupsd", "lpadmin", "lpstat", "cupsreject", "cupsdisable"})
            if (tool(QLatin1String(name)).isEmpty())
                return fail(QStringLiteral("%1 is not installed (tools/test.sh installs cups)").arg(name));
        if (!QDir(QLatin1String(kSystemBin)).exists(QStringLiteral("filter")))
            return fail(QStringLiteral("%1/filter is missing (tools/test.sh installs cups)").arg(kSystemBin));
        if (!QFile::exists(QLatin1String(kPpd)))
            return fail(QStringLiteral("%1 is missing (tools/test.sh installs printer-driver-cups-pdf)").arg(kPpd));
        if (!folder_.isValid())
            return fail(QStringLiteral("no temporary folder"));
        // The filters run as user lp and read from here.
        QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::ExeOther);
        const QDir dir(folder_.path());
        for (const char* sub : {"root", "spool", "spool/tmp", "cache", "state", "log", "out", "bin/backend"})
            if (!dir.mkpath(QLatin1String(sub)))
                return fail(QStringLiteral("cannot make %1").arg(dir.filePath(QLatin1String(sub))));
        const QString d = folder_.path();
        // The system's filters and backends, and the failing backend among
        // them.
        const QDir system{QString::fromLatin1(kSystemBin)};
        for (const QString& sub : system.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (sub != QLatin1String("backend") &&
                !QFile::link(system.filePath(sub), dir.filePath(QStringLiteral("bin/") + sub)))
                return fail(QStringLiteral("cannot link %1").arg(system.filePath(sub)));
        const QDir backends(system.filePath(QStringLiteral("backend")));
        for (const QString& b : backends.entryList(QDir::Files | QDir::NoDotAndDotDot))
            QFile::link(backends.filePath(b), dir.filePath(QStringLiteral("bin/backend/") + b));
        if (!write(QStringLiteral("bin/backend/") + QLatin1String(kFailingBackend),
                   QStringLiteral("#!/bin/sh\n"
                                  "# Lists no printer; given a job, reads it, says why it failed and exits\n"
                                  "# with the status its device names (trophnet-fails:/5 cancels the job).\n"
                                  "[ $# -eq 0 ] && exit 0\n"
                                  "cat > /dev/null\n"
                                  "echo 'ERROR: %1' >&2\n"
                                  "exit \"${DEVICE_URI##*/}\"\n")
                       .arg(QLatin1String(kBackendError))) ||
            !QFile::setPermissions(dir.filePath(QStringLiteral("bin/backend/") + QLatin1String(kFailingBackend)),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
            return fail(QStringLiteral("cannot write the failing backend into %1").arg(d));
        if (!write(QStringLiteral("cupsd.conf"),
                   QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                  "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n")
                       .arg(socket())) ||
            !write(QStringLiteral("cups-files.conf"),
                   QStringLiteral("ServerRoot %1/root\nServerBin %1/bin\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                  "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/log/access_log\n"
                                  "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\nFileDevice Yes\n")
                       .arg(d)))
            return fail(QStringLiteral("cannot write the configuration into %1").arg(d));
        server_ = std::make_unique<QProcess>();
        server_->setProcessChannelMode(QProcess::MergedChannels);
        server_->start(tool(QStringLiteral("cupsd")), {QStringLiteral("-f"), QStringLiteral("-c"), dir.filePath("cupsd.conf"),
                                                 QStringLiteral("-s"), dir.filePath("cups-files.conf")});
        if (!server_->waitForStarted(10000))
            return fail(QStringLiteral("cupsd did not start: ") + server_->errorString());
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(socket()) || !run(QStringLiteral("lpstat"), {QStringLiteral("-r")})) {
            if (server_->state() != QProcess::Running || waited.elapsed() > 20000)
                return fail(QStringLiteral("cupsd did not come up: ") +
                            QString::fromLocal8Bit(server_->readAll()) + log());
            QThread::msleep(50);
        }
        if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QLatin1String(kQueue), QStringLiteral("-E"),
                                            QStringLiteral("-v"), QStringLiteral("file://") + output(),
                                            QStringLiteral("-P"), QLatin1String(kPpd)}) ||
            !run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QLatin1String(kQueue)}))
            return fail(QStringLiteral("the queue could not be set up: ") + lastOutput_);
        return true;
    }

    void stop()
    {
        if (server_ && server_->state() != QProcess::NotRunning) {
            server_->terminate();  // SIGTERM to the pid QProcess started
            if (!server_->waitForFinished(10000)) {
                server_->kill();
                server_->waitForFinished(5000);
            }
        }
        server_.reset();
    }

    QString why() const { return why_; }
    QString socket() const { return folder_.filePath(QStringLiteral("cups.sock")); }
    QString output() const { return folder_.filePath(QStringLiteral("out/job.prn")); }
    // Where the server keeps each job's document as it was sent
    // (d00001-001 for job 1), also after the job printed.
    QString spool() const { return folder_.filePath(QStringLiteral("spool")); }
    QString lastOutput() const { return lastOutput_; }

    // An administration or status command (lpadmin, cupsreject, lpstat...)
    // on this server; true when it exited 0. Its output is lastOutput().
    bool run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(tool(program), args);
        const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        lastOutput_ = QString::fromLocal8Bit(p.readAll());
        return ok;
    }

    // The jobs of the queue in one state ("not-completed", "completed",
    // "all"), as lpstat lists them: one line each.
    QStringList jobs(const QString& which)
    {
        run(QStringLiteral("lpstat"), {QStringLiteral("-W"), which, QStringLiteral("-o"), QLatin1String(kQueue)});
        return lastOutput_.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits until the server has written every job (bounded).
    bool waitForJobsDone(int msec = 120000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!jobs(QStringLiteral("not-completed")).isEmpty()) {
            if (waited.elapsed() > msec)
                return false;
            QThread::msleep(100);
        }
        return true;
    }

    // The environment of a child run that prints through this server.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), socket());
        env.insert(QLatin1String(kOwnServerVariable), socket());
        return env;
    }

    QString log() const
    {
        QFile f(folder_.filePath(QStringLiteral("log/error_log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

private:
    // Administration tools live in sbin, which a test's PATH may lack.
    static QString tool(const QString& name)
    {
        const QString found = QStandardPaths::findExecutable(name);
        return found.isEmpty() ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                               : found;
    }
    bool fail(const QString& why)
    {
        why_ = why;
        return false;
    }
    bool write(const QString& name, const QString& text)
    {
        QFile f(folder_.filePath(name));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0 && f.flush();
    }

    QTemporaryDir folder_;
    std::unique_ptr<QProcess> server_;
    QString why_;
    QString lastOutput_;
};

}  // namespace printserver
