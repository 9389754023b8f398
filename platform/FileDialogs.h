// The save-as dialog and the printer behind seams that tests answer: a
// test picks the file name the user would have typed, and prints to a PDF.
#pragma once

#include <QString>
#include <memory>

#include "core/TestSeam.h"

class QPrinter;

namespace platform {

struct SaveAsOptions {
    QString title;
    QString defaultExtension;  // without the dot, added when the user types none
    QString filterDescription; // "CSV (*.csv)"
    QString initialFolder;
    QString fileName;
    bool promptOverwrite = true;
};

// The chosen full path, or an empty text when the user cancelled.
QString GetSaveFileName(const SaveAsOptions& options);

// A printer for one print job: the system's default printer in the
// program, a PDF file when a test asked for one.
// True when something other than a folder stands at `path` (a file, a
// FIFO, a link even to nothing): what a refused write of a file of that
// name leaves as it was.
bool FileStandsAt(const QString& path);

std::unique_ptr<QPrinter> CreatePrinter();
bool PrinterPdfOutputSet();

// Tests only: every printer is the PDF file `pdfPath` for as long as this
// lives (an empty path: the real printer).
class PdfPrinterForTests : private trophnet::SeamGuard<QString> {
public:
    explicit PdfPrinterForTests(const QString& pdfPath);
};

}  // namespace platform
