#include "PrintQueue.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <vector>

#include <cups/cups.h>

namespace platform {

namespace {

// The queue's name without a saved instance ("Office/draft" is the queue
// "Office").
QByteArray QueueName(const QString& printer)
{
    return printer.section(QLatin1Char('/'), 0, 0).toUtf8();
}

QString Text(ipp_t* response, const char* name)
{
    ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_ZERO);
    return a ? QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed() : QString();
}

// The server's word on our own last request.
QString LastError()
{
    QString reason = QString::fromUtf8(cupsLastErrorString()).trimmed();
    if (reason.isEmpty())
        reason = QString::fromUtf8(ippErrorString(cupsLastError()));
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

// The server's answer to `request` (which it takes over), or null where it
// gave none or refused the request.
ipp_t* Answer(ipp_t* request)
{
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (response && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return response;
    ippDelete(response);
    return nullptr;
}

struct QueueState {
    bool asked = false;  // the server answered
    bool accepting = true;
    bool stopped = false;
    QString message;  // the administrator's reason, or the driver's last word
};

QueueState AskQueue(const QByteArray& queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const kWanted[] = {"printer-is-accepting-jobs", "printer-state", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, kWanted);
    QueueState state;
    if (ipp_t* response = Answer(request)) {
        state.asked = true;
        if (ipp_attribute_t* a = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
            state.accepting = ippGetBoolean(a, 0);
        if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
            state.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
        state.message = Text(response, "printer-state-message");
        ippDelete(response);
    }
    return state;
}

QString Refusal(const QueueState& state)
{
    if (!state.asked || state.accepting)
        return QString();
    return state.message.isEmpty() ? QStringLiteral("the print server gives no reason") : state.message;
}

// This user's jobs on the queue, finished ones too (the server keeps them
// listed), newest last; false with the server's word when it cannot list.
struct Listing {
    bool ok = false;
    QString error;
    struct Job {
        int id;
        QString name;
    };
    std::vector<Job> jobs;
};

Listing ListJobs(const QByteArray& queue)
{
    Listing listing;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ALL);
    if (count < 0 || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        listing.error = LastError();
    } else {
        listing.ok = true;
        for (int i = 0; i < count; ++i)
            listing.jobs.push_back({jobs[i].id, QString::fromUtf8(jobs[i].title)});
    }
    cupsFreeJobs(std::max(count, 0), jobs);
    return listing;
}

struct JobState {
    bool asked = false;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    QString message;  // the filters' or backend's last word on it
};

JobState AskJob(int id)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", id);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const kWanted[] = {"job-state", "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
    JobState job;
    if (ipp_t* response = Answer(request)) {
        if (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
            job.asked = true;
            job.state = ipp_jstate_t(ippGetInteger(a, 0));
        }
        job.message = Text(response, "job-printer-state-message");
        ippDelete(response);
    }
    return job;
}

// How long a job is followed: long enough for the server's filters to
// read the document and the backend to take it, which is where a job the
// server took fails. A job still printing after that is on its way; what
// the printer does with it later the printing system reports itself.
constexpr int kFollowMs = 10000;
constexpr int kPollMs = 100;

// The job is identified by the server, not by the status of whatever
// request this thread made last: Qt submits it without a word on how that
// went. Before the job, the newest of this user's jobs on the queue; after
// it, the job of this user that is newer and carries the job's name (or,
// where the server renamed it, the newest), and then its state.
class CupsQueues : public PrintQueues {
public:
    QString notAccepting(const QString& printer) override { return Refusal(AskQueue(QueueName(printer))); }

    void jobStarting(const QString& printer) override
    {
        newestBefore_ = 0;
        const Listing before = ListJobs(QueueName(printer));
        for (const Listing::Job& j : before.jobs)
            newestBefore_ = std::max(newestBefore_, j.id);
    }

    QueuedJob jobEnded(const QString& printer, const QString& jobName) override
    {
        const QByteArray queue = QueueName(printer);
        const Listing after = ListJobs(queue);
        const int id = newJob(after, jobName);
        if (id == 0) {
            QueuedJob missing{QueuedJob::Outcome::Missing, Refusal(AskQueue(queue))};
            if (missing.reason.isEmpty())
                missing.reason = after.ok ? QStringLiteral("the print server lists no such job") : after.error;
            return missing;
        }
        return follow(queue, id);
    }

    void cancelJob(const QString& printer, const QString& jobName) override
    {
        const QByteArray queue = QueueName(printer);
        if (const int id = newJob(ListJobs(queue), jobName))
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), id, 0);
    }

private:
    int newJob(const Listing& after, const QString& jobName) const
    {
        int id = 0;
        bool named = false;
        for (const Listing::Job& j : after.jobs) {
            if (j.id <= newestBefore_)
                continue;
            const bool sameName = j.name == jobName;
            if ((sameName && (!named || j.id > id)) || (!named && !sameName && j.id > id)) {
                id = j.id;
                named = sameName;
            }
        }
        return id;
    }

    static QueuedJob follow(const QByteArray& queue, int id)
    {
        QElapsedTimer followed;
        followed.start();
        for (;;) {
            const JobState job = AskJob(id);
            if (job.asked) {
                QString failed;
                switch (job.state) {
                case IPP_JSTATE_COMPLETED:
                case IPP_JSTATE_HELD:
                    return {};
                case IPP_JSTATE_CANCELED:
                    failed = QStringLiteral("the print server cancelled it");
                    break;
                case IPP_JSTATE_ABORTED:
                    failed = QStringLiteral("the print server aborted it");
                    break;
                case IPP_JSTATE_STOPPED:
                    failed = QStringLiteral("the print server stopped it");
                    break;
                case IPP_JSTATE_PENDING:
                    // A stopped queue holds the job until it starts again.
                    if (AskQueue(queue).stopped)
                        return {};
                    break;
                case IPP_JSTATE_PROCESSING:
                    break;
                }
                if (!failed.isEmpty()) {
                    if (!job.message.isEmpty())
                        failed += QStringLiteral(" (") + job.message + QLatin1Char(')');
                    return {QueuedJob::Outcome::Failed, failed};
                }
            }
            if (followed.elapsed() >= kFollowMs)
                return {};
            QThread::msleep(kPollMs);
        }
    }

    int newestBefore_ = 0;
};

CupsQueues g_cups;
PrintQueues* g_fake = nullptr;

}  // namespace

PrintQueues& Queues() { return g_fake ? *g_fake : g_cups; }
PrintQueuesForTests::PrintQueuesForTests(PrintQueues& queues) : SeamGuard(g_fake, &queues) {}
bool PrintQueuesFakedForTesting() { return g_fake != nullptr; }

}  // namespace platform
