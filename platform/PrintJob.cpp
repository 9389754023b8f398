#include "PrintJob.h"

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "core/AtomicFile.h"
#include "core/MessageTable.h"
#include "core/SimulationState.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/PrintDevice.h"
#include "platform/PrintQueue.h"

namespace platform {

namespace {

// The pages keep a quarter inch clear at every edge, as a printer's
// unprintable border would.
constexpr double kCommonMarginMm = 6.35;

// One margin on all four edges, so that turning the page keeps the area:
// the common one, or as much as the widest border that this printer cannot
// print, where that is wider.
QMarginsF CommonMargins(const QPageLayout& deviceLayout)
{
    QPageLayout layout = deviceLayout;
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    const double m = std::max({kCommonMarginMm, least.left(), least.top(), least.right(), least.bottom()});
    return QMarginsF(m, m, m, m);
}

QPageSize LocalPaper()
{
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
               ? QPageSize(QPageSize::Letter)
               : QPageSize(QPageSize::A4);
}

// IPP carries a job's name in at most 255 octets. CUPS takes a longer one
// for a bad job name and lists the job as "Untitled"; a queue holding such
// a job may answer later listings of its jobs with a bad-request error.
constexpr qsizetype kQueueNameOctets = 255;

// The longest beginning of `title` that the queue takes, cut between two
// characters as a reader sees them.
QString QueueJobName(const QString& title)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, title);
    qsizetype fits = 0;
    qsizetype octets = 0;
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
        octets += QStringView(title).mid(fits, at - fits).toUtf8().size();
        if (octets > kQueueNameOctets)
            break;
        fits = at;
    }
    return title.left(fits);
}

// The reasons a job could not start, each its own: they tell a fault of
// the machine's (a printer that would not begin) from a fault of ours.
const char* const kNoDevice = "no printer or PDF file was chosen for it";
const char* const kPrinterNotBegun = "the printer did not begin the document";
const char* const kPdfNotBegun = "the PDF document could not be begun";
const char* const kOtherPainter = "its pages were painted by a painter that the job did not begin";
const char* const kQueueNotAsked = "the printer's queue was not asked for the job before the document was printed";
const char* const kPrinterInError = "the printer was in its error state, so the document could not begin on it";
const char* const kEmptyDocument = "the PDF document came out empty";

}  // namespace

bool PrinterAvailable() { return PrinterPdfOutputSet() || !QPrinterInfo::availablePrinters().isEmpty(); }

PrintJob::PrintJob(QString pdfTitle, QString pdfName)
    : pdfTitle_(std::move(pdfTitle)), pdfName_(std::move(pdfName))
{
}

PrintJob::~PrintJob() { cancel(); }

bool PrintJob::choose()
{
    if (PrinterAvailable()) {
        printer_ = CreatePrinter();
        // Where the printer prints closer to the edge than the PDF, the
        // pages stay at the PDF's place all the same.
        printer_->setPageMargins(CommonMargins(printer_->pageLayout()), QPageLayout::Millimeter);
        setTitle(title_);
        return true;
    }
    SaveAsOptions o;
    o.title = pdfTitle_;
    o.defaultExtension = QStringLiteral("pdf");
    o.filterDescription = QStringLiteral("PDF (*.pdf)");
    o.initialFolder = ProgramFolder();
    o.fileName = pdfName_;
    o.promptOverwrite = true;
    pdfPath_ = GetSaveFileName(o);
    if (pdfPath_.isEmpty())
        return false;
    buffer_ = std::make_unique<QBuffer>();
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    QPageLayout layout(LocalPaper(), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    layout.setMargins(CommonMargins(layout));
    writer_->setPageLayout(layout);
    setTitle(title_);
    return true;
}

// The printing system was handed the document; whether its queue took it
// only the print server knows. A PDF output has no queue.
bool PrintJob::queued() const
{
    return printer_ && (printer_->outputFormat() == QPrinter::NativeFormat || PrintQueuesFakedForTesting());
}

void PrintJob::setTitle(const QString& title)
{
    title_ = title;
    if (printer_)
        printer_->setDocName(title);
    if (writer_)
        writer_->setTitle(title);
}

QPagedPaintDevice* PrintJob::device() const
{
    if (writer_)
        return writer_.get();
    return printer_.get();
}

// Asked before anything is painted, so that a queue that refuses jobs
// costs the user no printout; and the queue's jobs are noted, so that the
// job can be found among them after.
bool PrintJob::queueAccepts()
{
    if (!queued())
        return true;
    const QString refusal = Queues().notAccepting(printer_->printerName());
    if (!refusal.isEmpty())
        return fail(Failure::NotAccepting, refusal);
    Queues().jobStarting(printer_->printerName());
    queueAsked_ = true;
    return true;
}

bool PrintJob::fail(Failure failure, const QString& reason)
{
    failure_ = failure;
    reason_ = reason;
    return false;
}

bool PrintJob::beginPrinted()
{
    if (!device())
        return fail(Failure::Start, QString::fromLatin1(kNoDevice));
    return queueAccepts();
}

bool PrintJob::begin(QPainter& painter)
{
    QPagedPaintDevice* d = device();
    if (!d)
        return fail(Failure::Start, QString::fromLatin1(kNoDevice));
    if (!queueAccepts())
        return false;
    if (!painter.begin(d))
        return fail(Failure::Start, QString::fromLatin1(printer_ ? kPrinterNotBegun : kPdfNotBegun));
    painter_ = &painter;
    // The document took the whole title as it began; the name the queue
    // gets when the job ends is the part of it that the queue can hold.
    if (printer_)
        printer_->printEngine()->setProperty(QPrintEngine::PPK_DocumentName, QueueJobName(title_));
    return true;
}

bool PrintJob::newPage()
{
    QPagedPaintDevice* d = device();
    if (d && painter_ && Devices().newPage(*d, *painter_))
        return true;
    fail(Failure::Page);
    cancel();
    return false;
}

void PrintJob::stopped()
{
    if (failure_ == Failure::None)
        failure_ = Failure::Stopped;
    cancel();
}

bool PrintJob::finish(QPainter& painter)
{
    if (failure_ != Failure::None)
        return false;
    if (painter_ != &painter) {
        fail(Failure::Start, QString::fromLatin1(kOtherPainter));
        cancel();
        return false;
    }
    // Begun here, and ended by the device on its own before the job was
    // done.
    if (!painter.isActive()) {
        stopped();
        return false;
    }
    painter_ = nullptr;
    if (!Devices().end(painter)) {
        fail(Failure::NotClosed);
        cancel();
        return false;
    }
    return complete(true);
}

bool PrintJob::finishPrinted()
{
    if (failure_ != Failure::None)
        return false;
    // A queued job that beginPrinted() did not announce could not be told
    // from the queue's other jobs.
    if (queued() && !queueAsked_)
        return fail(Failure::Start, QString::fromLatin1(kQueueNotAsked));
    return complete(false);
}

// `painted`: this job began and ended the painter, so every page reached
// the device. A document that printed itself leaves only the device's
// state: Qt's devices fall into their error state only when they cannot
// begin, and then that document painted nothing.
bool PrintJob::complete(bool painted)
{
    if (printer_) {
        const QPrinter::PrinterState state = Devices().state(*printer_);
        if (state == QPrinter::Error || state == QPrinter::Aborted)
            return painted ? fail(Failure::PrinterError) : fail(Failure::Start, QString::fromLatin1(kPrinterInError));
        if (queued() && queueAsked_) {
            const QueuedJob job = Queues().jobEnded(printer_->printerName(), QueueJobName(title_));
            if (job.outcome == QueuedJob::Outcome::Missing)
                return fail(Failure::Refused, job.reason);
            if (job.outcome == QueuedJob::Outcome::Failed)
                return fail(Failure::NotPrinted, job.reason);
        }
        return true;
    }
    if (!writer_)
        return fail(Failure::Start, QString::fromLatin1(kNoDevice));
    writer_.reset();  // the writer completes the document when it goes
    const QByteArray& bytes = buffer_->data();
    if (bytes.isEmpty())
        return fail(Failure::Start, QString::fromLatin1(kEmptyDocument));
    pdfFileBefore_ = FileStandsAt(pdfPath_);
    const trophnet::WriteResult written =
        trophnet::WriteFileAtomically(pdfPath_.toStdString(), std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!written.ok)
        return fail(Failure::Write, QString::fromStdString(written.error));
    return true;
}

void PrintJob::cancel()
{
    if (painter_ && painter_->isActive()) {
        if (printer_)
            printer_->abort();
        // Qt's printers cannot abort: the document goes to the queue as
        // far as it was painted, and the queue is told to drop it.
        painter_->end();
        if (queued() && queueAsked_)
            Queues().cancelJob(printer_->printerName(), QueueJobName(title_));
    }
    painter_ = nullptr;
    // Nothing of a cancelled PDF reaches the disk.
    writer_.reset();
    buffer_.reset();
}

QString PrintJob::target() const
{
    if (!pdfPath_.isEmpty())
        return pdfPath_;
    if (printer_)
        return printer_->printerName().isEmpty() ? printer_->outputFileName() : printer_->printerName();
    return QString();
}

void PrintJob::showFailure() const
{
    const trophnet::MessageTable& m = trophnet::TheState().Msg;
    const std::string* text = nullptr;
    switch (failure_) {
    case Failure::None:
        return;
    case Failure::Start:
        text = &m.MsgPrintNotStarted;
        break;
    case Failure::NotAccepting:
        text = &m.MsgPrintNotAccepting;
        break;
    case Failure::Page:
        text = &m.MsgPrintPageFailed;
        break;
    case Failure::Stopped:
        text = &m.MsgPrintStopped;
        break;
    case Failure::NotClosed:
        text = &m.MsgPrintNotClosed;
        break;
    case Failure::PrinterError:
        text = &m.MsgPrintPrinterError;
        break;
    case Failure::Write:
        text = &m.MsgPrintFileFailed;
        break;
    case Failure::Refused:
        text = &m.MsgPrintRefused;
        break;
    case Failure::NotPrinted:
        text = &m.MsgPrintNotPrinted;
        break;
    }
    std::string prompt = trophnet::FillPrompt(*text, {target().toStdString(), reason_.toStdString()});
    // The refused write replaced nothing; that is worth saying only when
    // there was something to replace.
    if (failure_ == Failure::Write && pdfFileBefore_)
        prompt += "\r\n" + m.MsgPrintFileKept;
    ShowMessage(prompt, m.MsgStyleWarn, m.TitlePrintFailed);
}

}  // namespace platform
