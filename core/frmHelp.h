// The large help viewer: a title strip over a rich-text pane and a Close
// button. A caller loads it, sets the title, loads the topic's document
// into rtbHelp (LoadRichTextPane) and shows it modally; see
// platform::ShowHelpTopic.
#pragma once

#include <QString>

#include "platform/VbDialog.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace trophnet {

// Fills a read-only rich-text pane with the RTF document at the path
// relative to the program's folder (letter case and slashes do not
// matter). A missing or unreadable document leaves a line saying so; the
// viewer still opens. Returns whether the document was read.
bool LoadRichTextPane(QTextEdit* pane, const QString& relativePath);

// The read-only rich-text pane of the document windows (both help viewers
// and the calculations window): its text can be selected and copied, not
// edited. The place is in twips.
QTextEdit* MakeRichTextPane(QWidget* window, const char* objectName, int left, int top, int width,
                            int height);

class frmHelp : public platform::VbDialog {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    void load() override;

    QLabel* lblTitle;
    QTextEdit* rtbHelp;
    QPushButton* cmdClose;

public slots:
    void cmdClose_Click();
    void reject() override;  // Esc is the Close button too
};

}  // namespace trophnet
