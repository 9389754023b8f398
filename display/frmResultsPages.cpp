// Pages 2 to 6 of the food web results window: Z values, rate constants,
// D values, fluxes, and the balance matrix with its check. Their controls
// are made by buildPageK, their part of the Load is loadPageK, and their
// view switches are run by the refresh (frmResults.cpp).
#include "frmResults.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "display/ResultsViews.h"
#include "platform/Platform.h"
#include "web/frmWebParts.h"

namespace trophnet {

void frmResults::buildPage2() {}
void frmResults::buildPage3() {}
void frmResults::buildPage4() {}
void frmResults::buildPage5() {}
void frmResults::buildPage6() {}

void frmResults::loadPage2() {}
void frmResults::loadPage3() {}
void frmResults::loadPage4() {}
void frmResults::loadPage5() {}
void frmResults::loadPage6() {}

void frmResults::LoadZVal() {}
void frmResults::layoutRateUp() {}
void frmResults::loadRateUpH() {}
void frmResults::loadRateUpD() {}
void frmResults::layoutRateRem() {}
void frmResults::loadRateRemH() {}
void frmResults::loadRateRemD() {}
void frmResults::loadDValUp() {}
void frmResults::loadDValRem() {}
void frmResults::loadSpecDVal() {}
void frmResults::loadTotFluxUpM() {}
void frmResults::loadTotFluxUpG() {}
void frmResults::loadTotFluxRemM() {}
void frmResults::loadTotFluxRemG() {}
void frmResults::loadSpecFluxM() {}
void frmResults::loadSpecFluxG() {}
void frmResults::loadWebMatrix() {}
void frmResults::loadExposVec() {}
void frmResults::loadMassCheck() {}

void frmResults::showRate() {}
void frmResults::showDVal() {}
void frmResults::showFlux() {}
void frmResults::showCheck() {}

}  // namespace trophnet
