// One print job from start to end, wherever it goes: the system's printer,
// or, on a machine without a printer, a PDF file that the user names in the
// save-as dialog. The PDF is made in memory and written in one checked,
// atomic write once the job is complete, so a failed or cancelled job never
// leaves a half-written file.
//
//   platform::PrintJob job(QStringLiteral("Print Simulation to PDF"), QStringLiteral("Sim"));
//   if (!job.choose()) return;                 // the user cancelled the file
//   QPainter painter;
//   if (!job.begin(painter)) { job.showFailure(); return; }
//   ... print; job.newPage() false ends the job ...
//   if (printout stopped) job.stopped();
//   else job.finish(painter);
//   if (job.failure() != platform::PrintJob::Failure::None) job.showFailure();
//
// Every device lays the pages out on one printable area: the paper less a
// quarter inch at every edge, the PDF's margins, which any common printer
// prints. So a printout has the same pages, each item in the same place, on
// paper and in a PDF file.
//
// Every failure leaves the job ended (never open) and says which printer or
// file it was, and what went wrong, each cause in its own words; the window that printed shows it with
// showFailure(). A printer whose queue does not accept jobs is found out
// before anything is painted. A queue that refused the job, or a job that
// the print server took and then cancelled, aborted or stopped, counts as
// failed, as the printout is lost; a stopped queue that holds the job has
// taken it. The device's own faults are asked through Devices()
// (PrintDevice.h), where a test puts a faulty device.
#pragma once

#include <QString>
#include <memory>

class QBuffer;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace platform {

// Whether printing goes to a printer: the machine lists one, or a test
// asked for the printer's PDF output (SetPrinterPdfOutput).
bool PrinterAvailable();

class PrintJob {
public:
    enum class Failure {
        None,
        Start,         // the job could not begin, for the reason()
        NotAccepting,  // the printer's queue refuses jobs: nothing was painted
        Page,          // the device could not add a page
        Stopped,       // the printout stopped before its end (stopped())
        NotClosed,     // the painter could not end the document
        PrinterError,  // the printer was in its error state after the last page
        Write,         // the PDF file could not be written
        Refused,       // the printer's queue did not take the job
        NotPrinted,    // the print server took the job, then did not print it
    };

    // `pdfTitle` titles the save-as dialog where there is no printer;
    // `pdfName` is the file name it proposes.
    PrintJob(QString pdfTitle, QString pdfName);
    ~PrintJob();  // ends a job left open, without printing it
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Where the job goes. False when there is no printer and the user
    // cancelled the file dialog: then nothing at all happens.
    bool choose();

    // The PDF file's title, and the name a print queue lists the job by,
    // cut there to the 255 octets a queue takes. Before begin().
    void setTitle(const QString& title);

    // The device the pages are painted on (after choose()), in portrait
    // unless the caller turns it before begin().
    QPagedPaintDevice* device() const;

    // Starts the job on the painter; false when it cannot start, or the
    // printer's queue does not accept jobs.
    bool begin(QPainter& painter);
    // Before a device painted by someone else (a text document printing
    // itself): false when the printer's queue does not accept jobs.
    bool beginPrinted();
    // A new page; false when the device refuses it: the job is then
    // cancelled and ended.
    bool newPage();
    // Ends the job so the printer receives it, or writes the PDF file.
    bool finish(QPainter& painter);
    // The printout stopped before its end (its surface failed): the job is
    // cancelled, and counts as failed whatever the device said.
    void stopped();
    // For devices painted by someone else (a text document printing
    // itself): checks how that went and writes the PDF file.
    bool finishPrinted();

    Failure failure() const { return failure_; }
    // Why it failed, as a clause for the message: the print server's word
    // for the queue's failures, the file system's for the PDF file's, the
    // cause for a job that could not start; empty for the device's faults,
    // which their messages name.
    QString reason() const { return reason_; }
    // The printer's name or the file's path.
    QString target() const;
    // One warning for the failure, naming the printer or the file.
    void showFailure() const;

private:
    void cancel();
    bool queued() const;
    bool queueAccepts();
    bool complete(bool painted);
    bool fail(Failure failure, const QString& reason = QString());  // false

    QString pdfTitle_;
    QString pdfName_;
    QString pdfPath_;  // set when the job goes to a PDF file of the user's
    bool pdfFileBefore_ = false;  // something stood at pdfPath_ before the write
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter* painter_ = nullptr;
    Failure failure_ = Failure::None;
    QString reason_;
    bool queueAsked_ = false;  // jobStarting() was told
    QString title_;
};

}  // namespace platform
