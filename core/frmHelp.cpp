/*
 * Builds the large help viewer and the two helpers that the document windows share.
 * MakeRichTextPane builds a read-only, selectable pane. LoadRichTextPane fills a pane from a
 * document under the program's folder. frmHelp puts a pane between its title strip and a centred
 * Close button, which Esc also triggers.
 */
#include "frmHelp.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "platform/Platform.h"
#include "platform/RtfReader.h"

namespace trophnet {

namespace {
constexpr int kWidth = 8910;
constexpr int kHeight = 5865;
}  // namespace

bool LoadRichTextPane(QTextEdit* pane, const QString& relativePath)
{
    const QString path = platform::ResolvePath(relativePath);
    const bool read = platform::LoadRtfFile(path, pane->document());
    // A document that was partly read keeps what could be read.
    if (!read && pane->document()->isEmpty())
        pane->setPlainText(QStringLiteral("The document %1 could not be read.").arg(QFileInfo(path).fileName()));
    // Moves the cursor back to the start, so the viewer shows the document from its top.
    pane->moveCursor(QTextCursor::Start);
    return read;
}

QTextEdit* MakeRichTextPane(QWidget* window, const char* objectName, int left, int top, int width,
                            int height)
{
    auto* pane = new QTextEdit(window);
    pane->setObjectName(QLatin1String(objectName));
    pane->setGeometry(platform::TwipsRect(left, top, width, height));
    pane->setReadOnly(true);
    // Only mouse and keyboard selection are allowed, so together with read-only the text can be
    // selected and copied but not changed.
    pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return pane;
}

frmHelp::frmHelp(QWidget* parent) : platform::VbDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setTwipsSize(kWidth, kHeight);
    setFont(platform::VbFont(QStringLiteral("MS Sans Serif"), 8.25));

    lblTitle = addTitleStrip(QString(), kWidth);

    rtbHelp = MakeRichTextPane(this, "rtbHelp", 0, 255, kWidth, 5010);

    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // (8910 - 1095) / 2 = 3907 twips from the left centres the button.
    cmdClose->setGeometry(platform::TwipsRect((kWidth - 1095) / 2, 5385, 1095, 375));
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

// Esc closes the dialog through the Close button, so it ends with Accepted, not Rejected.
void frmHelp::reject() { cmdClose_Click(); }

}  // namespace trophnet
