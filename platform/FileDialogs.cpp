/*
 * Answers the save-as question and makes the printer for each print job through two file-scope
 * seams: a function that, when set, answers in place of the dialog, and a PDF path that, when set,
 * sends every new printer to that file. Both stay in force until they are cleared with an empty
 * value.
 */
#include "FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <sys/stat.h>

namespace platform {

namespace {
SaveAsAnswerer g_saveAs;
QString g_pdfPath;
}  // namespace

void SetSaveAsAnswerer(SaveAsAnswerer answerer) { g_saveAs = std::move(answerer); }

QString GetSaveFileName(const SaveAsOptions& o)
{
    QString chosen;
    if (g_saveAs) {
        chosen = g_saveAs(o);
    } else {
        QFileDialog dlg(nullptr, o.title, o.initialFolder, o.filterDescription);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setDefaultSuffix(o.defaultExtension);
        dlg.selectFile(o.fileName);
        if (!o.promptOverwrite)
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return QString();
        chosen = dlg.selectedFiles().first();
    }
    // The extension is added after either the dialog or the answerer has answered. A test answer
    // "report" with extension "csv" returns "report.csv"; a name with any suffix, or an empty
    // answer (a cancel), is returned unchanged.
    if (!chosen.isEmpty() && !o.defaultExtension.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1Char('.') + o.defaultExtension;
    return chosen;
}

std::unique_ptr<QPrinter> CreatePrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!g_pdfPath.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(g_pdfPath);
    }
    return printer;
}

void SetPrinterPdfOutput(const QString& pdfPath) { g_pdfPath = pdfPath; }
bool PrinterPdfOutputSet() { return !g_pdfPath.isEmpty(); }

bool FileStandsAt(const QString& path)
{
    struct stat info {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace platform
