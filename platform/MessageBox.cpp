#include "MessageBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <cstdlib>

#include "TestSeams.h"
#include "TextFit.h"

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
