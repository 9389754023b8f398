// Pages 2 to 6 of the food web results window: Z values, rate constants,
// D values, fluxes, and the balance matrix with its check. Their controls
// are made by buildPageK, their part of the Load is loadPageK, and their
// view switches are run by the refresh (frmResults.cpp). The views are
// rows of the view table (display/ResultsPageViews.cpp); the routines
// below only name them.
#include "frmResults.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <string_view>

#include "display/ResultsViews.h"
#include "platform/Platform.h"
#include "platform/TabControl.h"

namespace trophnet {

namespace {

// Labels of these pages are left-aligned and top-aligned: a two-line
// label box with a one-line caption keeps the caption at its top, clear
// of the grid under it.
QLabel* TopAligned(QLabel* label)
{
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Unlike buildView, this takes a view part, so a rate table can be built as its layout and its
// values separately; a missing name goes to NameNotFound and nothing is shown.
void Show(const char* view, OutputDialog& window, ViewPart part)
{
    if (const ViewRow* row = FindResultsView(view))
        window.showView(*row, part);
    else
        platform::NameNotFound("results view", view);
}

// The place of an option frame of these pages (display/ResultsPageViews.cpp,
// where the views' rows keep clear of it).
const PageFrame& FrameOf(const char* name)
{
    // A linear search by name, where the first match wins. A missing name is reported and a
    // default-built static PageFrame is returned, so the caller always gets a reference that
    // outlives the call.
    for (const PageFrame& f : ResultsPageFrames())
        if (std::string_view(f.name) == name)
            return f;
    platform::NameNotFound("option frame", name);
    static const PageFrame none;
    return none;
}

}  // namespace

// --- Controls ------------------------------------------------------------------

QGroupBox* frmResults::pageFrame(const char* name)
{
    // The frame table supplies the page index along with the place, so a frame needs only its name
    // here.
    const PageFrame& f = FrameOf(name);
    return pageFrame(f.page, f.name, f.left, f.top, f.width, f.height);
}

void frmResults::buildPage2() { grdZVal1 = pageGrid(2, "grdZVal1"); }

void frmResults::buildPage3()
{
    // Frame3 and Frame9 nest in Frame6, one under each kind button; optRate 0 and 1 (1/h, 1/d) sit
    // in Frame3 under Uptake, and 2 and 3 in Frame9 under Removal.
    grdRate = pageGrid(3, "grdRate");
    Frame6 = pageFrame("Frame6");
    optFeedMet.add(0, Frame6, QStringLiteral("Uptake"), 120, 160, 975, 195);
    optFeedMet.add(1, Frame6, QStringLiteral("Removal"), 1440, 160, 975, 195);
    Frame3 = platform::NamedWidget<QGroupBox>(Frame6, "Frame3", 360, 360, 975, 615);
    Frame9 = platform::NamedWidget<QGroupBox>(Frame6, "Frame9", 1680, 360, 975, 615);
    optRate.add(0, Frame3, QStringLiteral("1/h"), 120, 120, 735, 195);
    optRate.add(1, Frame3, QStringLiteral("1/d"), 120, 360, 735, 195);
    optRate.add(2, Frame9, QStringLiteral("1/h"), 120, 120, 735, 195);
    optRate.add(3, Frame9, QStringLiteral("1/d"), 120, 360, 735, 195);
    optFeedMet.onClick(this, [this](int) {
        // While rateChoice is itself setting buttons, clicks on the kind buttons are ignored, so a
        // change it makes does not run showRate a second time.
        if (!rateChoice.writing())
            showRate();
    });
    // Unit clicks go through optRate_Click, which runs showRate only when rateChoice.click accepts
    // the click.
    optRate.onClick(this, [this](int k) { optRate_Click(k); });
}

void frmResults::buildPage4()
{
    // lblDVal and Label8 head the uptake and removal grid, while Label2 and Label3 head the
    // species-to-species grid; showDVal shows one set for each choice.
    lblDVal = TopAligned(pageLabel(4, "lblDVal", 360, 1200, 3975, 495));
    Label8 = TopAligned(pageLabel(4, "Label8", 5280, 1260, 2775, 255));
    Label8->setText(QStringLiteral("Food Consumption"));
    Label2 = TopAligned(pageLabel(4, "Label2", 840, 1140, 1815, 615));
    Label2->setText(QStringLiteral("Prey"));
    Label3 = TopAligned(pageLabel(4, "Label3", 4320, 1140, 3015, 255));
    Label3->setText(QStringLiteral("Predator"));
    grdDVal = pageGrid(4, "grdDVal");
    grdSpecDVal = pageGrid(4, "grdSpecDVal");
    Frame5 = pageFrame("Frame5");
    optDVal.add(0, Frame5, QStringLiteral("Uptake"), 120, 120, 975, 195);
    optDVal.add(1, Frame5, QStringLiteral("Removal"), 120, 360, 1215, 195);
    optDVal.add(2, Frame5, QStringLiteral("Species-to-Species"), 120, 600, 1695, 195);
    optDVal.onClick(this, [this](int) { showDVal(); });
}

void frmResults::buildPage5()
{
    // Label4 and Label5[0] head the species-to-species flux grid, and showFlux shows them only for
    // that kind.
    Label4 = TopAligned(pageLabel(5, "Label4", 600, 1020, 1695, 255));
    Label5[0] = TopAligned(pageLabel(5, "Label5_0", 4800, 1020, 3135, 255));
    grdFlux = pageGrid(5, "grdFlux");
    grdSpecFlux = pageGrid(5, "grdSpecFlux");
    Frame7 = pageFrame("Frame7");
    optFluxPick.add(0, Frame7, QStringLiteral("Uptake rates"), 120, 120, 1335, 195);
    optFluxPick.add(1, Frame7, QStringLiteral("Removal rates"), 1680, 120, 1455, 195);
    optFluxPick.add(2, Frame7, QStringLiteral("Species-to-species"), 3240, 120, 1650, 195);
    Frame2 = platform::NamedWidget<QGroupBox>(Frame7, "Frame2", 360, 360, 1215, 615);
    Frame4 = platform::NamedWidget<QGroupBox>(Frame7, "Frame4", 1920, 360, 1215, 615);
    Frame11 = platform::NamedWidget<QGroupBox>(Frame7, "Frame11", 3600, 360, 1215, 615);
    // Each frame holds one unit pair at indices 2k and 2k+1: k=0 puts 0 and 1 in Frame2, and k=2
    // puts 4 and 5 in Frame11. Even indices read mol/hour and odd ones start blank.
    QGroupBox* pairs[] = {Frame2, Frame4, Frame11};
    for (int k = 0; k < 3; ++k) {
        // The micro-g/d captions are composed when the window loads.
        optFlux.add(2 * k, pairs[k], QStringLiteral("mol/hour"), 120, 120, 975, 195);
        optFlux.add(2 * k + 1, pairs[k], QString(), 120, 360, 855, 195);
    }
    optFluxPick.onClick(this, [this](int) {
        if (!fluxChoice.writing())
            showFlux();
    });
    optFlux.onClick(this, [this](int k) { optFlux_Click(k); });
}

void frmResults::buildPage6()
{
    Label13 = TopAligned(pageLabel(6, "Label13", 600, 1000, 1695, 255));
    // Label5[1] is the second element of the Label5 array, whose first element heads page 5;
    // showCheck sets its text and Label13's.
    Label5[1] = TopAligned(pageLabel(6, "Label5_1", 4800, 840, 3135, 255));
    grdWebMatrix = pageGrid(6, "grdWebMatrix");
    grdExposVec = pageGrid(6, "grdExposVec");
    grdMassCheck = pageGrid(6, "grdMassCheck");
    // Label12 sits under the grids and is shown only with the mass balance check.
    Label12 = TopAligned(pageLabel(6, "Label12", 960, 4440, 6495, 735));
    Frame10 = pageFrame("Frame10");
    optCheck.add(0, Frame10, QStringLiteral("Trophnet Matrix"), 120, 120, 1455, 255);
    optCheck.add(1, Frame10, QStringLiteral("Exposure Vector"), 120, 360, 1575, 255);
    optCheck.add(2, Frame10, QStringLiteral("Mass Balance Check"), 120, 600, 1815, 255);
    optCheck.onClick(this, [this](int) { showCheck(); });
}

// --- The pages' part of the Load -------------------------------------------------

void frmResults::loadPage2() { LoadZVal(); }

void frmResults::loadPage3()
{
    // Builds the uptake layout with hourly values, then selects the matching buttons: 1/h under
    // Uptake, and Uptake itself.
    layoutRateUp();
    loadRateUpH();
    optRate.setValue(0, true);
    optFeedMet.setValue(0, true);
}

void frmResults::loadPage4()
{
    // Uptake D values are built and selected first, and the species grid and its Prey and Predator
    // labels are hidden before loadSpecDVal builds that table.
    loadDValUp();
    optDVal.setValue(0, true);
    grdSpecDVal->hide();
    Label3->hide();
    Label2->hide();
    loadSpecDVal();
}

void frmResults::loadPage5()
{
    // Builds the uptake totals and the species fluxes in mol, selects the matching buttons, then
    // runs showFlux so visibility and the table follow the choice.
    loadTotFluxUpM();
    optFlux.setValue(0, true);
    loadSpecFluxM();
    optFluxPick.setValue(0, true);
    showFlux();
}

void frmResults::loadPage6()
{
    // All three check tables are built here; the refresh runs showCheck to show only the one whose
    // button is on, the matrix after load.
    loadWebMatrix();
    loadExposVec();
    loadMassCheck();
    optCheck.setValue(0, true);
}

// --- The views -------------------------------------------------------------------

void frmResults::LoadZVal() { buildView("LoadZVal"); }

// A layout procedure writes the headers and the organism names of its
// table, and one of its two filling procedures the values.
void frmResults::layoutRateUp() { Show("loadRateUpH", *this, ViewPart::Layout); }
void frmResults::loadRateUpH() { Show("loadRateUpH", *this, ViewPart::Values); }
void frmResults::loadRateUpD() { Show("loadRateUpD", *this, ViewPart::Values); }
// The removal layout comes from the hourly removal view, just as the uptake layout comes from the
// hourly uptake view.
void frmResults::layoutRateRem() { Show("loadRateRemH", *this, ViewPart::Layout); }
void frmResults::loadRateRemH() { Show("loadRateRemH", *this, ViewPart::Values); }
void frmResults::loadRateRemD() { Show("loadRateRemD", *this, ViewPart::Values); }

void frmResults::loadDValUp() { buildView("loadDValUp"); }
void frmResults::loadDValRem() { buildView("loadDValRem"); }
void frmResults::loadSpecDVal() { buildView("loadSpecDVal"); }
void frmResults::loadTotFluxUpM() { buildView("loadTotFluxUpM"); }
void frmResults::loadTotFluxUpG() { buildView("loadTotFluxUpG"); }
void frmResults::loadTotFluxRemM() { buildView("loadTotFluxRemM"); }
void frmResults::loadTotFluxRemG() { buildView("loadTotFluxRemG"); }
void frmResults::loadSpecFluxM() { buildView("loadSpecFluxM"); }
void frmResults::loadSpecFluxG() { buildView("loadSpecFluxG"); }
void frmResults::loadWebMatrix() { buildView("loadWebMatrix"); }
void frmResults::loadExposVec() { buildView("loadExposVec"); }
void frmResults::loadMassCheck() { buildView("loadMassCheck"); }

// --- The switches ----------------------------------------------------------------

void frmResults::optRate_Click(int index)
{
    // showRate runs only when rateChoice.click returns true for this index.
    if (rateChoice.click(index))
        showRate();
}

void frmResults::optFlux_Click(int index)
{
    if (fluxChoice.click(index))
        showFlux();
}

// The buttons the switches turn on run nothing of their own (the switch
// goes on to build the view), so each click builds the chosen table once.
void frmResults::showRate()
{
    // When agree() yields no choice, nothing is built. kind 0 builds the uptake table and any
    // other kind the removal table; place 0 fills hours and 1 days, and any other place rebuilds
    // only the layout.
    const std::optional<UnitChoice> c = rateChoice.agree();
    if (!c)
        return;
    const int place = c->place();
    if (c->kind == 0) {
        layoutRateUp();
        if (place == 0)
            loadRateUpH();
        else if (place == 1)
            loadRateUpD();
    } else {
        layoutRateRem();
        if (place == 0)
            loadRateRemH();
        else if (place == 1)
            loadRateRemD();
    }
}

void frmResults::showDVal()
{
    // A negative result, meaning no button is on, returns before any table or label changes.
    const int chosen = optDVal.firstOn(3);
    if (chosen < 0)
        return;
    if (chosen == 0)
        loadDValUp();  // shows Label8 itself
    else if (chosen == 1)
        loadDValRem();
    else
        loadSpecDVal();
    // Example: Removal (1) builds the removal view, shows grdDVal and lblDVal, and hides
    // grdSpecDVal, Label8, Label2 and Label3.
    const bool matrix = chosen == 2;
    grdDVal->setVisible(!matrix);
    grdSpecDVal->setVisible(matrix);
    lblDVal->setVisible(!matrix);
    if (chosen != 0)
        Label8->hide();
    Label2->setVisible(matrix);
    Label3->setVisible(matrix);
}

void frmResults::showFlux()
{
    const std::optional<UnitChoice> c = fluxChoice.agree();
    if (!c)
        return;
    // Visibility follows the kind before the place is checked, so the right grid and headings show
    // even when no valid unit is on. kind 2 is the species-to-species matrix.
    const bool matrix = c->kind == 2;
    Label5[0]->setVisible(matrix);
    Label4->setVisible(matrix);
    grdSpecFlux->setVisible(matrix);
    grdFlux->setVisible(!matrix);
    const int place = c->place();
    if (place < 0)
        return;
    // Place 0 builds the mol table and any other place the g table.
    if (c->kind == 0) {
        if (place == 0)
            loadTotFluxUpM();
        else
            loadTotFluxUpG();
    } else if (c->kind == 1) {
        if (place == 0)
            loadTotFluxRemM();
        else
            loadTotFluxRemG();
    } else if (place == 0) {
        loadSpecFluxM();
    } else {
        loadSpecFluxG();
    }
}

void frmResults::showCheck()
{
    // A negative result leaves every grid and label as it is. Only the matrix choice rewrites the
    // Prey and Predator texts, and those two labels head the matrix alone.
    const int chosen = optCheck.firstOn(3);
    if (chosen < 0)
        return;
    grdWebMatrix->setVisible(chosen == 0);
    grdExposVec->setVisible(chosen == 1);
    grdMassCheck->setVisible(chosen == 2);
    if (chosen == 0) {
        Label13->setText(QStringLiteral("Prey"));
        Label5[1]->setText(QStringLiteral("Predator"));
    }
    Label13->setVisible(chosen == 0);
    Label5[1]->setVisible(chosen == 0);
    Label12->setVisible(chosen == 2);
}

}  // namespace trophnet
