// The calculations document: the model's equations, shown and printed.
#pragma once

#include "platform/VbDialog.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace trophnet {

class frmCalcs : public platform::VbDialog {
    Q_OBJECT
public:
    explicit frmCalcs(QWidget* parent = nullptr);

    void load() override;

    QLabel* lblTitle;
    QTextEdit* rtbCalc;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

public slots:
    void cmdPrint_Click();
    void cmdClose_Click();
};

}  // namespace trophnet
