#include "MessageBox.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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

// What of the screen a box may take.
QRect Available(const QMessageBox& box)
{
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// The box wraps its text at about half the screen, 500 pixels at most.
int WrapWidth(const QMessageBox& box) { return std::min(Available(box).width() / 2, 500); }

// The widest run without blanks a box can show on one line: the wrap
// width, less its icon and margins.
int WidestRun(const QMessageBox& box) { return std::max(120, WrapWidth(box) - 120); }

// What a box needs beside its text: its title bar, margins and buttons.
constexpr int kRoomBesideText = 160;

// A text taller than the screen (many texts told at once) would push the
// lines below it and the buttons off the screen: it scrolls in a pane as
// tall as the screen holds, and the buttons stay in sight. A text that fits
// is laid out as the box lays it out.
void ScrollTextTooTall(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid)
        return;
    // As wide as the box's own limit for a wrapped text: the box then keeps
    // its text wrapped.
    const int width = WrapWidth(box);
    const int most = std::max(120, Available(box).height() - kRoomBesideText);
    if (WrappedHeight(label->text(), QFontMetrics(label->font()), width) <= most)
        return;
    const int index = grid->indexOf(label);
    if (index < 0)
        return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* pane = new QScrollArea(&box);
    pane->setObjectName(QStringLiteral("messageTextPane"));
    pane->setFrameShape(QFrame::NoFrame);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setWidgetResizable(true);
    label->setWordWrap(true);
    pane->setWidget(label);
    pane->setFixedSize(width + pane->verticalScrollBar()->sizeHint().width(), most);
    grid->addWidget(pane, row, column, rows, columns);
}

}  // namespace

BoxChoices ChoicesOf(int style)
{
    if ((style & StyleButtonsMask) == StyleOkCancel)
        return {true, MsgCancel};
    return {false, MsgOK};
}

bool CanAnswer(int style, int answer)
{
    return answer == MsgOK || (answer == MsgCancel && ChoicesOf(style).hasCancel);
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
    const int icon = style & StyleIconMask;
    if (icon == StyleExclamation)
        box.setIcon(QMessageBox::Warning);
    else if (icon == StyleQuestion)
        box.setIcon(QMessageBox::Question);
    else if (icon == StyleCritical)
        box.setIcon(QMessageBox::Critical);
    else if (icon == StyleInformation)
        box.setIcon(QMessageBox::Information);
    if (ChoicesOf(style).hasCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        // Its only button is the one Escape and the close of its title bar
        // press.
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    ScrollTextTooTall(box);
}

int ShowMessage(const std::string& prompt, int style, const std::string& title)
{
    if (ScriptedMessages* script = ScriptedMessages::answering())
        return script->answer(prompt, style, title);

    QMessageBox box;
    SetUpMessageBox(box, prompt, style, title);
    const int r = box.exec();
    if (!ChoicesOf(style).hasCancel)
        return MsgOK;
    return r == QMessageBox::Ok ? MsgOK : MsgCancel;
}

}  // namespace platform
