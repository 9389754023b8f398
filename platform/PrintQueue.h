// What the printer's queue made of a print job. Qt hands the finished
// document to the printing system and keeps no word of how that went, so a
// queue that refuses jobs, or a job the server takes and then cancels or
// stops, would pass for a good print and the printout would be lost
// unseen. This asks the print server (CUPS) itself, about the queue before
// the job and about the job itself after it; a test puts a fake in its
// place.
//
//   platform::PrintQueues& queues = platform::Queues();
//   if (const QString why = queues.notAccepting(printer); !why.isEmpty()) ...
//   queues.jobStarting(printer);          // before the job is handed over
//   ... the job ends ...
//   const platform::QueuedJob job = queues.jobEnded(printer, jobName);
#pragma once

#include <QString>

#include "core/TestSeam.h"

namespace platform {

// What became of a job handed to a queue.
struct QueuedJob {
    enum class Outcome {
        Taken,    // printed, on its way, or held by the queue
        Missing,  // the queue has no such job: it did not take it
        Failed,   // taken, then cancelled, aborted or stopped by the server
    };
    Outcome outcome = Outcome::Taken;
    QString reason;  // the server's word, for Missing and Failed
};

class PrintQueues {
public:
    virtual ~PrintQueues() = default;
    // Empty when the queue accepts jobs now (or the server cannot be
    // asked: then the job itself tells), otherwise the server's reason.
    virtual QString notAccepting(const QString& printer) = 0;
    // Before the job for `printer` is handed over.
    virtual void jobStarting(const QString& printer) = 0;
    // After the job was handed over under the name `jobName`.
    virtual QueuedJob jobEnded(const QString& printer, const QString& jobName) = 0;
    // After a job that was cancelled here was handed over all the same
    // (Qt's printer cannot drop a document it began): the queue drops it.
    virtual void cancelJob(const QString& printer, const QString& jobName) = 0;
};

// The print server's queues, or the fake a test set.
PrintQueues& Queues();
bool PrintQueuesFakedForTesting();

// Tests only: for as long as this lives, `queues` answers for every
// printer job, the PDF output of tests included.
class PrintQueuesForTests : private trophnet::SeamGuard<PrintQueues*> {
public:
    explicit PrintQueuesForTests(PrintQueues& queues);
};

}  // namespace platform
