// Step 1 of the input workflow: a name or identifier for the simulation
// and a free comment, both kept as typed (an empty text is accepted).
#pragma once

#include "dialogs/StepHost.h"
#include "platform/VbDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace trophnet {

class frmSimID : public platform::VbDialog {
    Q_OBJECT
public:
    frmSimID(StepHost& host, QWidget* parent = nullptr);

    void load() override;

    void StoreSimID();
    void ShowSimID();

    QLabel* lblTitle;
    QLabel* Label1;
    QLineEdit* txtSimID;
    QLabel* Label2;
    QLineEdit* txtSimIDComm;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void reject() override;  // Esc is the Cancel button

private:
    StepHost& host_;
};

}  // namespace trophnet
