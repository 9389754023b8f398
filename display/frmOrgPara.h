// The food web parameters window: organism by organism, the volumes, the
// feeding, growth and biotransformation parameters, the gill and gut
// transport, the respiration fractions and the feeding matrix with each
// consumer's check sum; every number a stored input or result.
#pragma once

#include <array>

#include "display/OutputDialog.h"

class QGroupBox;
class QLabel;

namespace platform {
class TabControl;
}

namespace trophnet {

class ViewGrid;

class frmOrgPara : public OutputDialog {
    Q_OBJECT
public:
    explicit frmOrgPara(QWidget* parent = nullptr);

    void load() override;

    // Layout procedures and the filling procedures of their units.
    void loadGenOrgPara();
    void loadGenOrgParaCm();
    void loadGenOrgParaM();
    void loadOrgRtPara();
    void loadOrgRtParaDays();
    void loadOrgRtParaHours();
    void loadOrgGillGut();
    void loadOrgRespPara();
    void loadFoodPref();
    void showTab();

    platform::TabControl* SSTab1 = nullptr;
    ViewGrid* grdGenOrgPara = nullptr;
    QGroupBox* Frame2 = nullptr;
    OptionArray Option1{"Option1"};  // 2: m³, 3: cm³
    ViewGrid* grdOrgRtPara = nullptr;
    QGroupBox* Frame3 = nullptr;
    OptionArray Option4{"Option4"};  // 0: Hours, 1: Days
    QLabel* Label4 = nullptr;
    std::array<QLabel*, 1> Label5{};
    QLabel* Label6 = nullptr;
    ViewGrid* grdGillGut = nullptr;
    ViewGrid* grdOrgRespPara = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    ViewGrid* grdFoodPref = nullptr;

public slots:
    void Option1_Click(int index);
    void Option4_Click(int index);

private:
    void buildView(const char* view, ViewPart part = ViewPart::Whole);
    // Moves a heading of a page to a new top, in the tab control's twips.
    void placeHeading(QLabel* label, int left, int top, int width);
    int columnShift(const ViewGrid* grid, int column) const;
};

}  // namespace trophnet
