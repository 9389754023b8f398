#include "MessageBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <cstdlib>

#include "TestSeams.h"

namespace platform {

QString DisplayText(const std::string& prompt)
{
    std::string out;
    out.reserve(prompt.size());
    for (size_t i = 0; i < prompt.size(); ++i) {
        const char c = prompt[i];
        if (c == '\r' || c == '\n') {
            const char other = c == '\r' ? '\n' : '\r';
            if (i + 1 < prompt.size() && prompt[i + 1] == other)
                ++i;
            out += '\n';
        } else {
            out += c;
        }
    }
    return QString::fromStdString(out);
}

namespace {

// The widest run without blanks a box can show on one line: the box wraps
// its text at about half the screen (500 pixels at most), less its icon and
// margins.
int WidestRun(const QMessageBox& box)
{
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 800;
    return std::max(120, std::min(screenWidth / 2, 500) - 120);
}

}  // namespace

namespace {

constexpr QChar kWrapPlace(0x200B);

// `run`, wider than `widest`, with a wrap place after each slash and
// wherever the piece since the last wrap place would grow wider.
QString WrappableRun(const QString& run, const QFontMetrics& metrics, int widest)
{
    QString out;
    out.reserve(run.size() + run.size() / 8);
    QString piece;
    for (const QChar c : run) {
        if (!piece.isEmpty() && metrics.horizontalAdvance(piece + c) > widest) {
            out += piece;
            out += kWrapPlace;
            piece.clear();
        }
        piece += c;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) {
            out += piece;
            out += kWrapPlace;
            piece.clear();
        }
    }
    out += piece;
    return out;
}

}  // namespace

QString FitRuns(const QString& text, const QFontMetrics& metrics, int widest)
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
            // Wider than a box can take on one line: wrapped whole, or,
            // past what a screen can show, shortened in its middle first.
            const int most = kMostWrappedLines * widest;
            if (metrics.horizontalAdvance(run) > most)
                run = metrics.elidedText(run, Qt::ElideMiddle, most);
            run = WrappableRun(run, metrics, widest);
        }
        out += run;
        if (end < text.size())
            out += text[end];
        start = end + 1;
    }
    return out;
}

QString WithoutWrapPlaces(const QString& shown)
{
    QString out = shown;
    out.remove(kWrapPlace);
    return out;
}

int ShowMessage(const std::string& prompt, const std::string& styleText, const std::string& title)
{
    return ShowMessage(prompt, std::atoi(styleText.c_str()), title);
}

void SetUpMessageBox(QMessageBox& box, const std::string& prompt, int style, const std::string& title)
{
    box.setWindowTitle(QString::fromStdString(title));
    box.setTextFormat(Qt::PlainText);
    // A run too wide for the box (a long name or path) would widen it past
    // the screen and cut off the lines below it, the reason among them.
    box.setText(FitRuns(DisplayText(prompt), QFontMetrics(box.font()), WidestRun(box)));
    const int buttons = style & StyleButtonsMask;
    const int icon = style & StyleIconMask;
    if (icon == StyleExclamation)
        box.setIcon(QMessageBox::Warning);
    else if (icon == StyleQuestion)
        box.setIcon(QMessageBox::Question);
    else if (icon == StyleCritical)
        box.setIcon(QMessageBox::Critical);
    else if (icon == StyleInformation)
        box.setIcon(QMessageBox::Information);
    if (buttons == StyleOkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
}

int ShowMessage(const std::string& prompt, int style, const std::string& title)
{
    if (ScriptedMessages* script = ScriptedMessages::answering())
        return script->answer(prompt, style, title);

    QMessageBox box;
    SetUpMessageBox(box, prompt, style, title);
    const int r = box.exec();
    if ((style & StyleButtonsMask) != StyleOkCancel)
        return MsgOK;
    return r == QMessageBox::Ok ? MsgOK : MsgCancel;
}

}  // namespace platform
