#include "TextFit.h"

#include <QFontMetrics>
#include <QRect>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

namespace platform {

namespace {

constexpr QChar kWrapPlace(0x200B);

// `run`, wider than `widest`, with a wrap place after each slash and
// wherever the piece since the last wrap place would grow wider; never
// within a letter, so that an accent stays on its letter and a letter
// made of parts or of two code units stays whole.
QString WrappableRun(const QString& run, const QFontMetrics& metrics, int widest)
{
    QString out;
    out.reserve(run.size() + run.size() / 8);
    QString piece;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, run);
    for (qsizetype at = 0, next = letters.toNextBoundary(); next > 0; at = next, next = letters.toNextBoundary()) {
        const QString c = run.mid(at, next - at);
        if (!piece.isEmpty() && metrics.horizontalAdvance(piece + c) > widest) {
            out += piece;
            out += kWrapPlace;
            piece.clear();
        }
        piece += c;
        if (c == u"/" || c == u"\\") {
            out += piece;
            out += kWrapPlace;
            piece.clear();
        }
    }
    out += piece;
    return out;
}

// Every run of `text` wider than `widest` made wrappable; one wider than
// `most` pixels (0: none is too wide) first shortened in its middle.
QString FitEachRun(const QString& text, const QFontMetrics& metrics, int widest, qint64 most)
{
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char(' ') && text[end] != QLatin1Char('\n'))
            ++end;
        QString run = text.mid(start, end - start);
        if (metrics.horizontalAdvance(run) > widest) {
            if (most > 0 && metrics.horizontalAdvance(run) > most)
                run = metrics.elidedText(run, Qt::ElideMiddle, int(most));
            run = WrappableRun(run, metrics, widest);
        }
        out += run;
        if (end < text.size())
            out += text[end];
        start = end + 1;
    }
    return out;
}

}  // namespace

QString WrapRuns(const QString& text, const QFontMetrics& metrics, int widest)
{
    return FitEachRun(text, metrics, widest, 0);
}

QString FitRuns(const QString& text, const QFontMetrics& metrics, int widest)
{
    // Past what a screen can show, a run is shortened before it wraps.
    return FitEachRun(text, metrics, widest, qint64(kMostWrappedLines) * widest);
}

QString WithoutWrapPlaces(const QString& shown)
{
    QString out = shown;
    out.remove(kWrapPlace);
    return out;
}

int WrappedHeight(const QString& text, const QFontMetrics& metrics, int width)
{
    return metrics.boundingRect(QRect(0, 0, width, 1 << 24), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
        .height();
}

QStringList WrappedLines(const QString& text, const QFont& font, int width)
{
    const QString wrappable = WrapRuns(text, QFontMetrics(font), width);
    QString laidOut = wrappable;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QFontMetrics metrics(font);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The layout lets the blanks at a line's end reach past its width;
        // in lines shown as they are they count, and a line they would take
        // too wide gives its last word to the next line.
        line.setLineWidth(width);
        const auto shown = [&] {
            QString l = WithoutWrapPlaces(wrappable.mid(line.textStart(), line.textLength()));
            if (l.endsWith(QLatin1Char('\n')))
                l.chop(1);
            return l;
        };
        for (QString l = shown(); metrics.horizontalAdvance(l) > width && l.endsWith(QLatin1Char(' ')); l = shown()) {
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            const int length = line.textLength();
            line.setLineWidth(std::max(1, metrics.horizontalAdvance(l) - 1));
            if (line.textLength() >= length)
                break;  // one word alone: only its blank may reach past
        }
        lines << shown();
    }
    layout.endLayout();
    return lines;
}

FittedName FitName(const QString& name, const QString& tail, const QFontMetrics& metrics, int width, int height)
{
    const auto wrapped = [&](const QString& shown) { return WrapRuns(shown + tail, metrics, width); };
    const auto fits = [&](const QString& text) { return WrappedHeight(text, metrics, width) <= height; };
    const QString whole = wrapped(name);
    if (fits(whole))
        return {whole, false};
    // The longest shortening that still fits: the more of the name it
    // keeps, the more lines it takes.
    int lo = 0;
    int hi = metrics.horizontalAdvance(name);
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (fits(wrapped(metrics.elidedText(name, Qt::ElideMiddle, mid))))
            lo = mid;
        else
            hi = mid - 1;
    }
    QString shortened = metrics.elidedText(name, Qt::ElideMiddle, lo);
    if (shortened.isEmpty())
        shortened = QString(QChar(0x2026));
    return {wrapped(shortened), true};
}

}  // namespace platform
