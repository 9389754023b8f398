// Reading a printout back as a reader would: a PDF's page count and title
// (pdfinfo) and the text of a page (pdftotext -layout), both from
// poppler-utils; a print queue's PostScript output by its page comments.
#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace pdftext {

inline bool Available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// -1 when the file is no readable PDF.
inline int Pages(const QString& path)
{
    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Page size in points, "842 x 595".
inline QString PageSize(const QString& path)
{
    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+)"), QRegularExpression::MultilineOption)
            .match(info);
    return m.hasMatch() ? QStringLiteral("%1 x %2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()))
                        : QString();
}

// The document's title as pdfinfo reads it; empty when it has none.
inline QString Title(const QString& path)
{
    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption).match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

inline QString PageText(const QString& path, int page)
{
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
}

// Word boxes of the whole document (pdftotext -bbox), for checks that
// nothing stands off the page: each word with its page's size.
struct Word {
    int page;
    double xMin, yMin, xMax, yMax, pageWidth, pageHeight;
    QString text;
};
inline std::vector<Word> Words(const QString& path)
{
    const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    std::vector<Word> words;
    const QRegularExpression pageRe(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = 0;
    double w = 0, h = 0;
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch pm = pageRe.match(line);
        if (pm.hasMatch()) {
            ++page;
            w = pm.captured(1).toDouble();
            h = pm.captured(2).toDouble();
            continue;
        }
        const QRegularExpressionMatch m = wordRe.match(line);
        if (m.hasMatch()) {
            // The words come as XHTML text.
            QString word = m.captured(5);
            word.replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&apos;"), QLatin1String("'"))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), w, h, word});
        }
    }
    return words;
}

// What a PostScript printer was sent (the output of a print queue): its
// page count from the page comments, -1 when the file cannot be read.
inline int PostScriptPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int pages = 0;
    while (!f.atEnd())
        if (f.readLine().startsWith("%%Page:"))
            ++pages;
    return pages;
}

// A page as a grey picture at `dpi` (pdftoppm); a null image when it
// cannot be made.
inline QImage PageImage(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".pgm"));
}

// Where a page has ink: the box around it, and for each row whether it has
// any. Ink is darker than the light grey of grid lines, so that the
// mid-tone bars of a chart count however a device turned them grey.
struct Ink {
    QRect box;
    std::vector<bool> rows;
};
inline Ink InkOf(const QImage& page)
{
    Ink ink;
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    ink.rows.assign(size_t(grey.height()), false);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 160) {
                ink.rows[size_t(y)] = true;
                ink.box |= QRect(x, y, 1, 1);
            }
    }
    return ink;
}

// The same as a PDF (Ghostscript's ps2pdf), to look at its pages.
inline bool PostScriptToPdf(const QString& ps, const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("ps2pdf"), {ps, pdf});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace pdftext
