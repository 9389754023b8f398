/*
 * Builds the read-only, selectable rich-text panes and fills them from an RTF file. LoadRtfFile
 * parses the file into the pane's own document, and a placeholder line replaces it only when
 * nothing at all could be read.
 */
#include "RichTextPane.h"

#include <QFileInfo>
#include <QTextEdit>

#include "Platform.h"
#include "RtfReader.h"

namespace platform {

bool LoadRichTextPane(QTextEdit* pane, const QString& relativePath)
{
    const QString path = ResolvePath(relativePath);
    const bool read = LoadRtfFile(path, pane->document());
    // A document that was partly read keeps what could be read.
    if (!read && pane->document()->isEmpty())
        pane->setPlainText(QStringLiteral("The document %1 could not be read.").arg(QFileInfo(path).fileName()));
    // Puts the cursor back at the start, so the pane opens at the top of the document and not
    // where parsing left it.
    pane->moveCursor(QTextCursor::Start);
    return read;
}

QTextEdit* MakeRichTextPane(QWidget* window, const char* objectName, int left, int top, int width,
                            int height)
{
    auto* pane = NamedWidget<QTextEdit>(window, objectName, left, top, width, height);
    pane->setReadOnly(true);
    pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return pane;
}

}  // namespace platform
