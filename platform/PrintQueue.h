// Whether the printer's queue took a print job. Qt hands the finished
// document to the printing system and keeps no word of how that went, so a
// queue that refuses jobs would pass for a good print and the printout
// would be lost unseen. This asks the print server (CUPS) itself; a test
// puts a fake in its place.
//
//   platform::PrintQueues& queues = platform::Queues();
//   queues.jobStarting(printer);          // before the job is handed over
//   ... the job ends ...
//   const QString why = queues.refusal(printer);   // empty: taken
#pragma once

#include <QString>

namespace platform {

class PrintQueues {
public:
    virtual ~PrintQueues() = default;
    // Before the job for `printer` starts.
    virtual void jobStarting(const QString& printer) = 0;
    // After the job ended: empty when the queue took the job (a stopped
    // queue that holds it has taken it too), otherwise the server's reason.
    virtual QString refusal(const QString& printer) = 0;
};

// The print server's queues, or the fake a test set.
PrintQueues& Queues();
// A fake answers for every printer job, the PDF output of tests included;
// nullptr restores the print server.
void SetPrintQueuesForTesting(PrintQueues* queues);
bool PrintQueuesFakedForTesting();

}  // namespace platform
