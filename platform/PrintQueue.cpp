#include "PrintQueue.h"

#include <cups/cups.h>

namespace platform {

namespace {

// The queue's name without a saved instance ("Office/draft" is the queue
// "Office").
QByteArray QueueName(const QString& printer)
{
    return printer.section(QLatin1Char('/'), 0, 0).toUtf8();
}

// The text the server keeps on the queue's state: the reason an
// administrator gave when stopping it or refusing jobs, or the driver's
// last word. Empty when there is none or the server cannot be asked.
QString StateMessage(const QByteArray& queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString message;
    if (response) {
        if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
            message = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
        ippDelete(response);
    }
    return message;
}

// CUPS keeps the status of the last request each thread made. Qt submits
// the job from the thread that ends the painter and ignores the answer,
// so right after the job that status is the server's answer to it.
class CupsQueues : public PrintQueues {
public:
    void jobStarting(const QString& printer) override
    {
        // A request of our own first, so that no earlier failure is
        // taken for this job's.
        StateMessage(QueueName(printer));
    }

    QString refusal(const QString& printer) override
    {
        const ipp_status_t status = cupsLastError();
        if (status <= IPP_STATUS_OK_EVENTS_COMPLETE)
            return QString();
        QString reason = QString::fromUtf8(cupsLastErrorString()).trimmed();
        if (reason.isEmpty())
            reason = QString::fromUtf8(ippErrorString(status));
        while (reason.endsWith(QLatin1Char('.')))
            reason.chop(1);
        const QString message = StateMessage(QueueName(printer));
        if (!message.isEmpty() && !reason.contains(message))
            reason += QStringLiteral(" (") + message + QLatin1Char(')');
        return reason;
    }
};

CupsQueues g_cups;
PrintQueues* g_fake = nullptr;

}  // namespace

PrintQueues& Queues() { return g_fake ? *g_fake : g_cups; }
void SetPrintQueuesForTesting(PrintQueues* queues) { g_fake = queues; }
bool PrintQueuesFakedForTesting() { return g_fake != nullptr; }

}  // namespace platform
