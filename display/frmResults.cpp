/*
 * Builds the food web results dialog around a seven-page tab control and handles its first two
 * pages: fugacity tables switched by optFug, and concentration tables switched by optSteadConc.
 * The constructor makes the tabs, has each buildPageK make its page's controls, and installs the
 * dialog as event filter on every tab button and page. load() sets the unit captions, fills every
 * table through buildView from the results view table, and selects the first option on each page.
 * showTab is the refresh: by name through kManaged, it shows the current page's controls and hides
 * the others, then runs that page's switch. Tab clicks reach it, and so do the filtered focus, key
 * and mouse events.
 */
#include "frmResults.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/SimulationState.h"
#include "dialogs/HelpFiles.h"
#include "display/ResultsViews.h"
#include "platform/Platform.h"
#include "platform/TabControl.h"

namespace trophnet {

namespace {

OutputWindowDesign Design()
{
    OutputWindowDesign s;
    s.objectName = "frmResults";
    s.width = 9480;
    s.height = 6390;
    s.title = "Food Web Results";
    s.titleWidth = 9495;
    s.okLeft = 6840;
    s.okTop = 5880;
    s.helpLeft = 8160;
    s.helpTop = 5880;
    s.escapeCloses = true;
    s.helpTitle = "Help - Food Web Results";
    s.helpFile = helpfile::kResults;
    s.secondViewer = false;
    return s;
}

constexpr int kPages = 7;

// Each & marks the mnemonic letter of a tab caption.
const char* const kPageCaptions[kPages] = {"&Fugacity/BCF", "Conc/&Amount", "&Z Values", "&Rate Constant",
                                           "D &Values",     "F&luxes",      "Web Matri&x"};

// The tables and labels the refresh shows for their page and hides on
// every other. Label12, Label13 and Label5(1) belong to page 6's switch,
// the frames to the tab control's pages.
const std::vector<const char*> kManaged[kPages] = {
    {"grdFug", "grdFug2", "grdFug3", "grdFugRat"},
    {"grdSteadChemConc", "grdFood", "Label1", "Label9", "Label10"},
    {"grdZVal1"},
    {"grdRate"},
    {"grdSpecDVal", "grdDVal", "lblDVal", "Label2", "Label3", "Label8"},
    {"grdFlux", "grdSpecFlux", "Label4", "Label5_0"},
    {"grdWebMatrix", "grdExposVec", "grdMassCheck"},
};

}  // namespace

frmResults::frmResults(QWidget* parent) : OutputDialog(Design(), parent)
{
    TabResult = new platform::TabControl(this);
    TabResult->setObjectName(QStringLiteral("TabResult"));
    TabResult->setTabsPerRow(kPages);
    for (const char* caption : kPageCaptions)
        TabResult->addTab(QString::fromUtf8(caption));
    // The tab control takes its size from kTabResultSize, the same size pageGrid passes when it
    // lays out every grid.
    TabResult->setGeometry(platform::TwipsRect(120, 360, kTabResultSize.width, kTabResultSize.height));
    // Keyboard focus runs OK, Help, then the tab control.
    setTabOrder(cmdOK, cmdHelp);
    setTabOrder(cmdHelp, TabResult);

    // Every buildPageK places controls on TabResult->page(K), so the tabs must exist before these
    // calls.
    buildPage0();
    buildPage1();
    buildPage2();
    buildPage3();
    buildPage4();
    buildPage5();
    buildPage6();

    // The refresh runs on the tab control's focus, key and mouse events,
    // after the tab control has set the page the user chose.
    for (int k = 0; k < TabResult->count(); ++k) {
        platform::TabButton* tab = TabResult->tabButton(k);
        tab->installEventFilter(this);
        // A mouse release on a tab is left to this clicked connection; eventFilter refreshes only
        // on releases over a page.
        connect(tab, &QAbstractButton::clicked, this, &frmResults::showTab);
        TabResult->page(k)->installEventFilter(this);
    }
}

ViewGrid* frmResults::pageGrid(int k, const char* name)
{
    return addGrid(name, TabResult->page(k), TabResult, kTabResultSize);
}

QLabel* frmResults::pageLabel(int k, const char* name, int left, int top, int width, int height)
{
    return AddTabPageLabel(TabResult->page(k), TabResult, name, left, top, width, height);
}

QGroupBox* frmResults::pageFrame(int k, const char* name, int left, int top, int width, int height)
{
    QGroupBox* f = AddTabPageFrame(TabResult->page(k), TabResult, name, left, top, width, height);
    // A frame covers what lies under it, as the grids' margin rows.
    f->setAutoFillBackground(true);
    return f;
}

// optFug picks between the pair grdFug and grdFug3 and the pair grdFugRat and grdFug2; the click
// handler ignores the index because showFug reads the buttons' state.
void frmResults::buildPage0()
{
    grdFug = pageGrid(0, "grdFug");
    grdFugRat = pageGrid(0, "grdFugRat");
    grdFug3 = pageGrid(0, "grdFug3");
    grdFug2 = pageGrid(0, "grdFug2");
    Frame8 = pageFrame(0, "Frame8", 7080, 4320, 1935, 975);
    optFug.add(0, Frame8, QStringLiteral("Fugacity/BCF"), 240, 240, 1455, 255);
    optFug.add(1, Frame8, QStringLiteral("Fugacity Ratios"), 240, 600, 1455, 255);
    optFug.onClick(this, [this](int) { showFug(); });
}

// Buttons 0 and 1 (mol, g) sit under the Organism label and buttons 2 and 3 under Food; 2 and 3
// receive their per-volume captions in load().
void frmResults::buildPage1()
{
    Label1 = pageLabel(1, "Label1", 240, 1140, 3255, 375);
    Label9 = pageLabel(1, "Label9", 3120, 1380, 1815, 255);
    Label10 = pageLabel(1, "Label10", 6240, 1380, 1815, 255);
    grdSteadChemConc = pageGrid(1, "grdSteadChemConc");
    grdFood = pageGrid(1, "grdFood");
    Frame1 = pageFrame(1, "Frame1", 6600, 4080, 2415, 1215);
    Label7 = platform::NamedWidget<QLabel>(Frame1, QStringLiteral("Label7"), 240, 240, 735, 255,
                                           QStringLiteral("Organism"));
    Label6 = platform::NamedWidget<QLabel>(Frame1, QStringLiteral("Label6"), 1320, 240, 615, 255,
                                           QStringLiteral("Food"));
    optSteadConc.add(0, Frame1, QStringLiteral("mol"), 240, 600, 855, 195);
    optSteadConc.add(1, Frame1, QStringLiteral("g"), 240, 840, 735, 195);
    optSteadConc.add(2, Frame1, QString(), 1320, 600, 1070, 195);
    optSteadConc.add(3, Frame1, QString(), 1320, 840, 1070, 195);
    optSteadConc.onClick(this, [this](int) { showSteadConc(); });
}

void frmResults::load()
{
    optSteadConc[2]->setText(platform::UnitCaption("mol/m{3}"));
    optSteadConc[3]->setText(platform::UnitCaption("g/m{3}"));
    optSteadConc[0]->setText(QStringLiteral("mol"));
    optSteadConc[1]->setText(QStringLiteral("g"));
    // 0x00B5 is the micro sign. Only optFlux's odd indices get it, and the check skips any index
    // the array does not reach or any empty slot.
    for (int k : {1, 3, 5})
        if (k < optFlux.size() && optFlux[k])
            optFlux[k]->setText(QChar(0x00B5) + QStringLiteral("g/d"));
    OutputDialog::load();

    // The ratio grids grdFugRat and grdFug2 are hidden before their views are built, so the
    // fugacity pair is the one left showing with button 0.
    loadFug();
    grdFugRat->hide();
    loadFugRat();
    grdFug2->hide();
    loadSedWatFugRat();
    optFug.setValue(0, true);
    loadWatSedFug();

    // The organism view in mol is built last, matching button 0, which is selected next.
    loadFoodChemConcM();
    LoadOrgChemConcM();
    optSteadConc.setValue(0, true);

    loadPage2();
    loadPage3();
    loadPage4();
    loadPage5();
    loadPage6();

    // Page 0 is made current only after every page's tables have been built.
    TabResult->setCurrentIndex(0);
    focusOK();
}

// A results view is the single row FindResultsView returns, always shown whole; a missing name
// goes to NameNotFound.
void frmResults::buildView(const char* name)
{
    if (const ViewRow* row = FindResultsView(name))
        showView(*row);
    else
        platform::NameNotFound("results view", name);
}

void frmResults::loadFug() { buildView("loadFug"); }
void frmResults::loadFugRat() { buildView("loadFugRat"); }
void frmResults::loadSedWatFugRat() { buildView("loadSedWatFugRat"); }
void frmResults::loadWatSedFug() { buildView("loadWatSedFug"); }
void frmResults::LoadOrgChemConcM() { buildView("LoadOrgChemConcM"); }
void frmResults::LoadOrgChemConcG() { buildView("LoadOrgChemConcG"); }
void frmResults::loadFoodChemConcM() { buildView("loadFoodChemConcM"); }
void frmResults::loadFoodChemConcG() { buildView("loadFoodChemConcG"); }

void frmResults::showFug()
{
    // When neither button is on, all four grids keep their current visibility.
    if (optFug.value(0)) {
        grdFug->show();
        grdFug3->show();
        grdFugRat->hide();
        grdFug2->hide();
    } else if (optFug.value(1)) {
        grdFugRat->show();
        grdFug2->show();
        grdFug->hide();
        grdFug3->hide();
    }
}

void frmResults::showSteadConc()
{
    // Buttons 0 and 1 show the organism table with Label9 and Label10, and buttons 2 and 3 show
    // the food table; with no button on, the method returns before anything changes.
    const bool organism = optSteadConc.value(0) || optSteadConc.value(1);
    if (optSteadConc.value(0))
        LoadOrgChemConcM();
    else if (optSteadConc.value(1))
        LoadOrgChemConcG();
    else if (optSteadConc.value(2))
        loadFoodChemConcM();
    else if (optSteadConc.value(3))
        loadFoodChemConcG();
    else
        return;
    grdSteadChemConc->setVisible(organism);
    Label9->setVisible(organism);
    Label10->setVisible(organism);
    grdFood->setVisible(!organism);
}

void frmResults::showTab()
{
    const int k = TabResult->currentIndex();
    // Each name is looked up with findChild on every refresh, so a name in kManaged with no
    // matching child is reported through NameNotFound.
    for (int page = 0; page < kPages; ++page)
        for (const char* name : kManaged[page]) {
            if (auto* w = findChild<QWidget*>(QLatin1String(name)))
                w->setVisible(page == k);
            else
                platform::NameNotFound("control", name);
        }
    // Page 2 holds only grdZVal1, so it has no switch to run.
    switch (k) {
    case 0: showFug(); break;
    case 1: showSteadConc(); break;
    case 3: showRate(); break;
    case 4: showDVal(); break;
    case 5: showFlux(); break;
    case 6: showCheck(); break;
    default: break;
    }
}

bool frmResults::eventFilter(QObject* watched, QEvent* event)
{
    // Pages are filtered as well as tab buttons, and onTab tells the two apart.
    const bool onTab = qobject_cast<platform::TabButton*>(watched) != nullptr;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (onTab)
            showTab();
        break;
    case QEvent::KeyPress:
        if (onTab) {
            // Left and right arrows move along the tabs, as on any tab strip.
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Only Left and Right are consumed. Example: Right on the last of seven tabs gives
            // next 7, which fails the bounds check, so the page stays put but the refresh still
            // runs and the key goes no further.
            const int step = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
            if (step != 0) {
                const int next = TabResult->currentIndex() + step;
                if (next >= 0 && next < TabResult->count()) {
                    TabResult->setCurrentIndex(next);
                    TabResult->tabButton(next)->setFocus(Qt::TabFocusReason);
                }
                showTab();
                return true;
            }
        }
        break;
    case QEvent::KeyRelease:
        if (onTab)
            showTab();
        break;
    case QEvent::MouseButtonRelease:
        // On the page itself; a click on a tab runs the refresh by its
        // Click, once the tab control has turned the page.
        if (!onTab)
            showTab();
        break;
    default:
        break;
    }
    // Every event that is not consumed, including the ones that triggered a refresh, goes on to
    // the base class filter.
    return OutputDialog::eventFilter(watched, event);
}

}  // namespace trophnet
