// The food web results window: the results of the last Compute on the
// seven pages of TabResult, every table a view of the view table
// (display/ResultsViews.h) built when the window loads and rebuilt by the
// page switches. Pages 0 and 1 are here (frmResults.cpp); pages 2 to 6
// have their controls, views and switches in their own files, which the
// constructor and load() call through the page hooks below.
#pragma once

#include <array>

#include "display/ResultsPageViews.h"
#include "display/OutputDialog.h"
#include "display/UnitChoiceButtons.h"

class QGroupBox;
class QLabel;

namespace platform {
class TabControl;
}

namespace trophnet {

class frmResults : public OutputDialog {
    Q_OBJECT
public:
    explicit frmResults(QWidget* parent = nullptr);

    void load() override;

    platform::TabControl* TabResult = nullptr;

    // Page 0 "&Fugacity/BCF".
    ViewGrid* grdFug = nullptr;
    ViewGrid* grdFugRat = nullptr;
    ViewGrid* grdFug2 = nullptr;
    ViewGrid* grdFug3 = nullptr;
    QGroupBox* Frame8 = nullptr;
    OptionArray optFug{"optFug"};

    // Page 1 "Conc/&Amount".
    QLabel* Label1 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    ViewGrid* grdSteadChemConc = nullptr;
    ViewGrid* grdFood = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label6 = nullptr;
    OptionArray optSteadConc{"optSteadConc"};

    // Page 2 "&Z Values".
    ViewGrid* grdZVal1 = nullptr;
    // Page 3 "&Rate Constant".
    ViewGrid* grdRate = nullptr;
    QGroupBox* Frame6 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame9 = nullptr;
    OptionArray optFeedMet{"optFeedMet"};
    OptionArray optRate{"optRate"};
    // Page 4 "D &Values".
    ViewGrid* grdDVal = nullptr;
    ViewGrid* grdSpecDVal = nullptr;
    QLabel* lblDVal = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label8 = nullptr;
    QGroupBox* Frame5 = nullptr;
    OptionArray optDVal{"optDVal"};
    // Page 5 "F&luxes"; Label5[0] is on this page, Label5[1] on page 6.
    ViewGrid* grdFlux = nullptr;
    ViewGrid* grdSpecFlux = nullptr;
    QLabel* Label4 = nullptr;
    std::array<QLabel*, 2> Label5{};
    QGroupBox* Frame7 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame11 = nullptr;
    OptionArray optFluxPick{"optFluxPick"};
    OptionArray optFlux{"optFlux"};
    // Page 6 "Web Matri&x".
    ViewGrid* grdWebMatrix = nullptr;
    ViewGrid* grdExposVec = nullptr;
    ViewGrid* grdMassCheck = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QGroupBox* Frame10 = nullptr;
    OptionArray optCheck{"optCheck"};

    // The kind-and-unit choices of pages 3 and 5, each one rule over two
    // control arrays (frmResultsPages.cpp).
    UnitChoiceButtons rateChoice{optFeedMet, optRate, RateChoice()};
    UnitChoiceButtons fluxChoice{optFluxPick, optFlux, FluxChoice()};
    // The Click handlers of the unit arrays, given the button's index.
    void optRate_Click(int index);
    void optFlux_Click(int index);

    // The table views of pages 0 and 1.
    void loadFug();
    void loadFugRat();
    void loadSedWatFugRat();
    void loadWatSedFug();
    void LoadOrgChemConcM();
    void LoadOrgChemConcG();
    void loadFoodChemConcM();
    void loadFoodChemConcG();

    // The table views of pages 2 to 6 (frmResultsPages.cpp).
    void LoadZVal();
    void layoutRateUp();
    void loadRateUpH();
    void loadRateUpD();
    void layoutRateRem();
    void loadRateRemH();
    void loadRateRemD();
    void loadDValUp();
    void loadDValRem();
    void loadSpecDVal();
    void loadTotFluxUpM();
    void loadTotFluxUpG();
    void loadTotFluxRemM();
    void loadTotFluxRemG();
    void loadSpecFluxM();
    void loadSpecFluxG();
    void loadWebMatrix();
    void loadExposVec();
    void loadMassCheck();

    // The view switches of the pages, and the refresh that runs the
    // current page's switch.
    void showFug();
    void showSteadConc();
    void showRate();
    void showDVal();
    void showFlux();
    void showCheck();
    void showTab();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the named view of the view table.
    void buildView(const char* name);
    // Controls of page k, placed in twips relative to the whole TabResult
    // as the designed places are; a frame's own controls are placed in
    // the frame.
    ViewGrid* pageGrid(int k, const char* name);
    QLabel* pageLabel(int k, const char* name, int left, int top, int width, int height);
    QGroupBox* pageFrame(int k, const char* name, int left, int top, int width, int height);
    // A frame of the page frame table (display/ResultsPageViews.h), on its page.
    QGroupBox* pageFrame(const char* name);
    void buildPage0();
    void buildPage1();

    // Pages 2 to 6 (frmResultsPages.cpp): buildPageK makes the page's
    // controls on TabResult->page(K) and connects their Click handlers;
    // loadPageK is the page's part of the window's Load.
    void buildPage2();
    void buildPage3();
    void buildPage4();
    void buildPage5();
    void buildPage6();
    void loadPage2();
    void loadPage3();
    void loadPage4();
    void loadPage5();
    void loadPage6();
};

}  // namespace trophnet
