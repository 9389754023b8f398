// The abiotic parameters window: the chemical's properties, the suspended
// particles and sediment solids, and the chemical's concentrations (the
// two measured inputs, the seven environmental concentrations in mol/m³
// or g/m³, the six Z values), each number a stored input or result.
//
// Its background colour is also that of every results grid: see
// ChemEnviroParaBackColor.
#pragma once

#include <QColor>

#include "display/OutputDialog.h"

class QGroupBox;
class QLabel;

namespace platform {
class TabControl;
}

namespace trophnet {

class ViewGrid;

class frmChemEnviroPara : public OutputDialog {
    Q_OBJECT
public:
    explicit frmChemEnviroPara(QWidget* parent = nullptr);

    void load() override;

    void loadChemPara();
    void loadEnviroPara();  // grdSusPar, then grdSedSol
    void loadEnviroConc();
    void loadSteadEnvConcM();
    void loadSteadEnvConcG();
    void showTab();

    QLabel* Label1 = nullptr;
    platform::TabControl* SSTab1 = nullptr;
    ViewGrid* grdChemPara = nullptr;
    QGroupBox* Frame3 = nullptr;
    ViewGrid* grdSusPar = nullptr;
    QGroupBox* Frame4 = nullptr;
    ViewGrid* grdSedSol = nullptr;
    ViewGrid* grdEnviroConc = nullptr;
    QGroupBox* Frame1 = nullptr;
    ViewGrid* grdSteadEnvConc = nullptr;
    QGroupBox* frameZVal = nullptr;
    ViewGrid* grdZVal2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    OptionArray optChem{"optChem"};

public slots:
    void optChem_Click(int index);

private:
    void loadZValues();
    void buildViews(const char* view);
};

// The colour every results grid takes: the background of this window. The
// loaded window is read; when none is loaded, one is loaded hidden (its
// tables built from the state of that moment) and stays loaded until the
// window of `reader` goes, so it neither outlives the results window that
// reads it nor is ever shown: each opening through the main window loads
// a window afresh.
QColor ChemEnviroParaBackColor(const QWidget* reader);

// The window loaded at the moment, shown or hidden; none when closed.
const frmChemEnviroPara* LoadedChemEnviroPara();

}  // namespace trophnet
