/*
 * Builds the abiotic parameters window: a heading and a three-page tab control holding six view
 * grids. Two grids sit in frames on the second page, and three grids plus a unit option frame sit
 * on the third. Loading fills every grid by replaying the named view rows of ChemEnviroParaViews.
 * showTab shows only the widgets of the current page. A guarded pointer to the loaded window lets
 * ChemEnviroParaBackColor read its background, or load a hidden window when none is loaded.
 */
#include "frmChemEnviroPara.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "core/SimulationState.h"
#include "dialogs/HelpFiles.h"
#include "display/ParameterViews.h"
#include "display/ViewGrid.h"
#include "platform/Platform.h"
#include "platform/TabControl.h"

namespace trophnet {

namespace {

namespace size = chemenviropara;

// The window while it is loaded, shown by its button or hidden for the
// results grids.
QPointer<frmChemEnviroPara> g_loaded;

// Fixed design in twips (size, title, OK and Help places, Escape closing, help topic), handed to
// the OutputDialog constructor.
OutputWindowDesign Design()
{
    OutputWindowDesign s;
    s.objectName = "frmChemEnviroPara";
    s.width = 8475;
    s.height = 5790;
    s.title = "Abiotic  Parameters";
    s.titleWidth = 8535;
    s.okLeft = 5880;
    s.okTop = 5280;
    s.helpLeft = 7200;
    s.helpTop = 5280;
    s.escapeCloses = true;
    s.helpTitle = "Help - Abiotic Parameters";
    s.helpFile = helpfile::kChemPara;
    s.secondViewer = true;
    return s;
}

// Passes the size on to AddTabPageFrame as separate width and height values, together with the tab
// control.
QGroupBox* MakeFrame(QWidget* page, const platform::TabControl* tab, const char* name, const QString& caption, int left,
                     int top, TwipsSize size)
{
    return AddTabPageFrame(page, tab, name, left, top, size.width, size.height, caption);
}

}  // namespace

frmChemEnviroPara::frmChemEnviroPara(QWidget* parent) : OutputDialog(Design(), parent)
{
    Label1 = platform::NamedWidget<QLabel>(this, QStringLiteral("Label1"), 2400, 480, 4215, 375);
    Label1->setFont(platform::DialogFaceFont(12, true));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The names show as they were typed, never as markup.
    Label1->setTextFormat(Qt::PlainText);

    SSTab1 = platform::NamedWidget<platform::TabControl>(this, QStringLiteral("SSTab1"), 120, 960, size::SSTab1.width,
                                                         size::SSTab1.height);
    SSTab1->setTabsPerRow(3);
    QWidget* page0 = SSTab1->addTab(QStringLiteral("C&hemical Parameters"));
    QWidget* page1 = SSTab1->addTab(QStringLiteral("&Environmental Parameters"));
    QWidget* page2 = SSTab1->addTab(QStringLiteral("Chemical Co&ncentrations"));

    // grdChemPara and grdEnviroConc fill a whole tab page, so the tab control is their container
    // and its designed size is theirs. A grid inside a frame takes that frame as its container
    // instead.
    grdChemPara = addGrid("grdChemPara", page0, SSTab1, size::SSTab1);

    Frame3 = MakeFrame(page1, SSTab1, "Frame3", QStringLiteral("Suspended Particles"), 120, 720, size::Frame3);
    grdSusPar = addGrid("grdSusPar", Frame3, Frame3, size::Frame3);
    Frame4 = MakeFrame(page1, SSTab1, "Frame4", QStringLiteral("Sediment Solids"), 4200, 720, size::Frame4);
    grdSedSol = addGrid("grdSedSol", Frame4, Frame4, size::Frame4);

    grdEnviroConc = addGrid("grdEnviroConc", page2, SSTab1, size::SSTab1);
    Frame1 = MakeFrame(page2, SSTab1, "Frame1", QStringLiteral("Chemical Concentrations"), 240, 1080, size::Frame1);
    grdSteadEnvConc = addGrid("grdSteadEnvConc", Frame1, Frame1, size::Frame1);
    frameZVal = MakeFrame(page2, SSTab1, "frameZVal", QString(), 4560, 1080, size::frameZVal);
    grdZVal2 = addGrid("grdZVal2", frameZVal, frameZVal, size::frameZVal);
    // The two unit options get their captions at load, where the unit texts are formatted.
    Frame2 = MakeFrame(page2, SSTab1, "Frame2", QString(), 2280, 3600, {2175, 495});
    optChem.add(0, Frame2, QString(), 120, 160, 975, 255);
    optChem.add(1, Frame2, QString(), 1080, 160, 975, 255);

    // These grids take their own window's colour, unlike the results grids.
    for (ViewGrid* g : {grdChemPara, grdSusPar, grdSedSol, grdEnviroConc, grdSteadEnvConc, grdZVal2})
        g->setColorRule(&OwnWindowColor);

    // Tab order runs OK, Help, the three tab buttons, then the two unit options.
    setTabOrder(cmdOK, cmdHelp);
    setTabOrder(cmdHelp, SSTab1->tabButton(0));
    setTabOrder(SSTab1->tabButton(0), SSTab1->tabButton(1));
    setTabOrder(SSTab1->tabButton(1), SSTab1->tabButton(2));
    setTabOrder(SSTab1->tabButton(2), optChem[0]);
    setTabOrder(optChem[0], optChem[1]);

    optChem.onClick(this, [this](int index) { optChem_Click(index); });
    // Each page change reruns showTab.
    connect(SSTab1, &platform::TabControl::currentChanged, this, &frmChemEnviroPara::showTab);
}

void frmChemEnviroPara::load()
{
    OutputDialog::load();
    // This is set first, so from here on ChemEnviroParaBackColor reads this window instead of
    // loading a hidden one. Being a QPointer, it turns null once the window is destroyed.
    g_loaded = this;
    {
        // The hourglass covers only the inner block, from the heading through every grid build,
        // and ends before showTab runs.
        platform::HourglassGuard hourglass;
        const SimulationState& s = TheState();
        Label1->setText(QString::fromStdString(s.Chem.ChemName + " in " + s.Env.EnvName));
        fitHeading(*Label1);
        optChem[0]->setText(platform::UnitCaption("mol/m{3}"));
        optChem[1]->setText(platform::UnitCaption("g/m{3}"));
        // Option 0 is selected to match the mol/m³ build done below by loadSteadEnvConcM, so the
        // option and the grid agree when the window opens.
        optChem.setValue(0, true);
        frameZVal->setTitle(platform::UnitCaption("Z Values mol/m{3}Pa"));
        widenForViews(ChemEnviroParaViews());
        loadChemPara();
        loadEnviroPara();
        loadEnviroConc();
        loadSteadEnvConcM();
        loadZValues();
        // If page 0 was already current, no currentChanged signal fires, so showTab is called
        // explicitly below.
        SSTab1->setCurrentIndex(0);
    }
    showTab();
    focusOK();
}

// Replays every view row named `view`, in the order ViewsNamed returns them. An unknown name is
// reported through NameNotFound, and the loop then runs over an empty list.
void frmChemEnviroPara::buildViews(const char* view)
{
    const std::vector<const ViewRow*> rows = ViewsNamed(ChemEnviroParaViews(), view);
    if (rows.empty())
        platform::NameNotFound("chemical and environment view", view);
    for (const ViewRow* row : rows)
        showView(*row);
}

void frmChemEnviroPara::loadChemPara() { buildViews("loadChemPara"); }
void frmChemEnviroPara::loadEnviroPara() { buildViews("loadEnviroPara"); }
void frmChemEnviroPara::loadEnviroConc() { buildViews("loadEnviroConc"); }
void frmChemEnviroPara::loadSteadEnvConcM() { buildViews("loadSteadEnvConcM"); }
void frmChemEnviroPara::loadSteadEnvConcG() { buildViews("loadSteadEnvConcG"); }
void frmChemEnviroPara::loadZValues() { buildViews("loadZValues"); }

// Index 0 rebuilds the concentrations in mol/m³ and index 1 in g/m³. Any other index does nothing.
void frmChemEnviroPara::optChem_Click(int index)
{
    if (index == 0)
        loadSteadEnvConcM();
    else if (index == 1)
        loadSteadEnvConcG();
}

void frmChemEnviroPara::showTab()
{
    const int page = SSTab1->currentIndex();
    // An index outside 0..2, such as -1 when no tab is current, leaves visibility unchanged.
    if (page < 0 || page > 2)
        return;
    // Frames are toggled together with their grids, so a frame never shows on another page.
    grdChemPara->setVisible(page == 0);
    for (QWidget* w : {static_cast<QWidget*>(grdSusPar), static_cast<QWidget*>(Frame3),
                       static_cast<QWidget*>(grdSedSol), static_cast<QWidget*>(Frame4)})
        w->setVisible(page == 1);
    for (QWidget* w : {static_cast<QWidget*>(grdEnviroConc), static_cast<QWidget*>(grdSteadEnvConc),
                       static_cast<QWidget*>(Frame1), static_cast<QWidget*>(grdZVal2),
                       static_cast<QWidget*>(frameZVal)})
        w->setVisible(page == 2);
}

// Returns the loaded window's background when one exists. Otherwise it loads a hidden window and
// takes its colour. It then deletes that window at once when there is no reader window, or ties
// its deletion to the reader window's destruction.
QColor ChemEnviroParaBackColor(const QWidget* reader)
{
    if (g_loaded)
        return g_loaded->palette().color(QPalette::Window);
    // The window has no parent, so only the code below deletes it. Its load also sets g_loaded, so
    // later calls reuse this window while it lives.
    auto* hidden = new frmChemEnviroPara;
    hidden->load();
    const QColor colour = hidden->palette().color(QPalette::Window);
    const QWidget* owner = reader ? reader->window() : nullptr;
    if (!owner) {
        delete hidden;
        return colour;
    }
    // Unloaded with the reader's window, whatever else has become of it.
    QPointer<frmChemEnviroPara> keep(hidden);
    // Through the QPointer, the lambda deletes nothing if the hidden window is already gone,
    // because deleting null does nothing.
    QObject::connect(owner, &QObject::destroyed, [keep] { delete keep.data(); });
    return colour;
}

// Returns null when no window is loaded or the loaded one has been destroyed.
const frmChemEnviroPara* LoadedChemEnviroPara() { return g_loaded.data(); }

}  // namespace trophnet
