// The fifth input step: the measured concentrations of the chemical in the
// water column (ng/L) and in the sediment solids (ng/g of dry solids),
// checked, stored as entered, and on OK Compute becomes available.
#pragma once

#include "dialogs/StepHost.h"
#include "platform/VbDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trophnet {

class frmEnviroConc : public platform::VbDialog {
    Q_OBJECT
public:
    explicit frmEnviroConc(trophnet::StepHost& host, QWidget* parent = nullptr);

    void load() override;

    // State to boxes and back (WaterConc, SedConc).
    void ShowStoredConc();
    void StoreConc();
    // Clears InputError, rejects the first failing box and sets it then.
    void CheckConcFields();

    QLabel* lblTitle = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtchemcon1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtchemcon2 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void txtchemcon1_Change();
    void txtchemcon2_Change();
    void reject() override;  // Escape is the Cancel button here

private:
    trophnet::StepHost& host_;
};

}  // namespace trophnet
