// The read-only rich-text pane of the document windows (both help viewers
// and the calculations window) and how a document gets into it.
#pragma once

#include <QString>

class QTextEdit;
class QWidget;

namespace platform {

// Fills a read-only rich-text pane with the RTF document at the path
// relative to the program's folder (letter case and slashes do not
// matter). A missing or unreadable document leaves a line saying so; the
// window still opens. Returns whether the document was read.
bool LoadRichTextPane(QTextEdit* pane, const QString& relativePath);

// Its text can be selected and copied, not edited. The place is in twips.
QTextEdit* MakeRichTextPane(QWidget* window, const char* objectName, int left, int top, int width,
                            int height);

}  // namespace platform
