/*
 * Builds the large help viewer and runs every Help button's topic through ShowHelpTopic, which
 * picks this viewer or frmHelp2. Each viewer is built on the stack over the calling window,
 * loaded, given its title and RTF file, then run modally until the Close button or Esc unloads it
 * with Accepted.
 */
#include "frmHelp.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "dialogs/frmHelp2.h"
#include "platform/Modal.h"
#include "platform/Platform.h"
#include "platform/RichTextPane.h"

namespace trophnet {

namespace {

constexpr int kWidth = 8910;
constexpr int kHeight = 5865;

// The viewer stands above the window whose Help button was pressed.
QWidget* CallingWindow()
{
    // A modal input dialog comes before the active window, so the viewer stands above the dialog
    // rather than the main window behind it.
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

template <class Viewer>
void ShowIn(const QString& title, const QString& file)
{
    Viewer viewer(CallingWindow());
    viewer.load();
    viewer.lblTitle->setText(title);
    platform::LoadRichTextPane(viewer.rtbHelp, file);
    platform::RunModal(&viewer);
}

}  // namespace

void ShowHelpTopic(const QString& title, const QString& file, bool secondViewer)
{
    if (secondViewer)
        ShowIn<frmHelp2>(title, file);
    else
        ShowIn<frmHelp>(title, file);
}

frmHelp::frmHelp(QWidget* parent) : platform::VbDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setTwipsSize(kWidth, kHeight);
    setFont(platform::DialogFont());

    lblTitle = addTitleStrip(QString(), kWidth);

    rtbHelp = platform::MakeRichTextPane(this, "rtbHelp", 0, 255, kWidth, 5010);

    // Centred across the window: (8910 - 1095) / 2 = 3907 twips from the left.
    cmdClose =
        platform::NamedWidget<QPushButton>(this, QStringLiteral("cmdClose"), (kWidth - 1095) / 2, 5385, 1095, 375,
                                           QStringLiteral("C&lose"));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &frmHelp::cmdClose_Click);
}

void frmHelp::load()
{
    // The title strip's style comes from addTitleStrip; then the viewer
    // centres itself.
    platform::VbDialog::load();
}

void frmHelp::cmdClose_Click() { unload(QDialog::Accepted); }

void frmHelp::reject() { cmdClose_Click(); }

}  // namespace trophnet
