// The About box: the program's name, title, version and maker, the
// reference of its model, and the way to the New Features document.
#pragma once

#include "platform/VbDialog.h"

class QFrame;
class QLabel;
class QPushButton;

namespace trophnet {

class frmAbout : public platform::VbDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    void load() override;

    QFrame* Frame1;
    QLabel* imgIcon;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label7;
    QPushButton* CmdNFeat;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* cmdClose;

public slots:
    void cmdClose_Click();
    void CmdNFeat_Click();
};

}  // namespace trophnet
