// The save-as dialog and the printer behind seams that tests answer: a
// test picks the file name the user would have typed, and prints to a PDF.
#pragma once

#include <QString>
#include <functional>
#include <memory>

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

// Tests answer the dialog; an empty function restores the real one.
using SaveAsAnswerer = std::function<QString(const SaveAsOptions&)>;
void SetSaveAsAnswerer(SaveAsAnswerer answerer);

// A printer for one print job: the system's default printer in the
// program, a PDF file when a test asked for one.
// True when something other than a folder stands at `path` (a file, a
// FIFO, a link even to nothing): what a refused write of a file of that
// name leaves as it was.
bool FileStandsAt(const QString& path);

std::unique_ptr<QPrinter> CreatePrinter();
void SetPrinterPdfOutput(const QString& pdfPath);  // an empty path restores the real printer
bool PrinterPdfOutputSet();

}  // namespace platform
