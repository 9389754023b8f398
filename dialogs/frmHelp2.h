// The small help viewer, used like frmHelp (see ShowHelpTopic).
#pragma once

#include "platform/VbDialog.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace trophnet {

class frmHelp2 : public platform::VbDialog {
    Q_OBJECT
public:
    explicit frmHelp2(QWidget* parent = nullptr);

    QLabel* lblTitle;
    QTextEdit* rtbHelp;
    QPushButton* Command1;

public slots:
    void Command1_Click();
    void reject() override;  // Esc is the Close button too
};

}  // namespace trophnet
