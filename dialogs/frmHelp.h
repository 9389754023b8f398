// The large help viewer: a title strip over a rich-text pane and a Close
// button, and the one way every Help button shows its topic
// (ShowHelpTopic), in this viewer or the small one (frmHelp2).
#pragma once

#include <QString>

#include "platform/VbDialog.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace trophnet {

// Shows the help viewer with the title ("Help - " and the topic) and the
// RTF document at its stored path under the program's folder
// ("\HelpFile\ChemProp.rtf"; letter case and slashes do not matter),
// modally above the window whose Help button was pressed. `secondViewer`
// picks frmHelp2 over frmHelp.
void ShowHelpTopic(const QString& title, const QString& file, bool secondViewer = false);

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
