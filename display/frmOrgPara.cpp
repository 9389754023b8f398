/*
 * Builds the food web parameters dialog: a five-page tab control with one view grid per page, two
 * unit option frames, and heading labels over the gill-and-gut and feeding-matrix grids. The
 * constructor places the controls, sets the tab order and connects the option arrays and the tab
 * change. load() fills every grid from the named views of OrgParaViews, selects the cm³ and Days
 * buttons and shows page 0. Each grid is filled through buildView, either whole or in a layout
 * part and a values part. Headings are placed once their grid is built, moved by however far their
 * column shifted from its designed place, and showTab hides every control except those of the
 * current page.
 */
#include "frmOrgPara.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <numeric>

#include "core/SimulationState.h"
#include "dialogs/HelpFiles.h"
#include "display/ParameterViews.h"
#include "display/ViewGrid.h"
#include "platform/Platform.h"
#include "platform/TabControl.h"

namespace trophnet {

namespace {

// Height in twips of every heading, used both when the heading is made and each time placeHeading
// moves it.
constexpr int kHeadingHeight = 255;
// Headings stand this far above the top of their grid.
constexpr int kHeadingRise = 250;

// Designed size, title, button places and help topic, in twips, handed to the OutputDialog base by
// the constructor.
OutputWindowDesign Design()
{
    OutputWindowDesign s;
    s.objectName = "frmOrgPara";
    s.width = 8940;
    s.height = 6390;
    s.title = "Food Web Parameters";
    s.titleWidth = 9015;
    s.okLeft = 6360;
    s.okTop = 5880;
    s.helpLeft = 7680;
    s.helpTop = 5880;
    // OK is the default button but not the cancel button: Esc does nothing.
    s.escapeCloses = false;
    s.helpTitle = "Help - Organism Parameters";
    s.helpFile = helpfile::kOrgPara;
    s.secondViewer = true;
    return s;
}

// Makes a heading at top 0 of its page; placeHeading gives it its real top once the grid under it
// has been built.
QLabel* MakeHeading(QWidget* page, const platform::TabControl* tab, const char* name, int left, int width)
{
    QLabel* l = AddTabPageLabel(page, tab, name, left, 0, width, kHeadingHeight);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// Frame2 on the Volumes page and Frame3 on the Biotransformation page share this one place and
// size.
QGroupBox* MakeUnitFrame(QWidget* page, const platform::TabControl* tab, const char* name)
{
    return AddTabPageFrame(page, tab, name, 7200, 4320, 975, 735);
}

}  // namespace

frmOrgPara::frmOrgPara(QWidget* parent) : OutputDialog(Design(), parent)
{
    const TwipsSize tab = orgpara::SSTab1;
    SSTab1 =
        platform::NamedWidget<platform::TabControl>(this, QStringLiteral("SSTab1"), 120, 480, tab.width, tab.height);
    SSTab1->setTabsPerRow(5);
    QWidget* page0 = SSTab1->addTab(QStringLiteral("&Volumes"));
    QWidget* page1 = SSTab1->addTab(QStringLiteral("&Biotransformation"));
    QWidget* page2 = SSTab1->addTab(QStringLiteral("&Transport Rates"));
    QWidget* page3 = SSTab1->addTab(QStringLiteral("&Respiration"));
    QWidget* page4 = SSTab1->addTab(QStringLiteral("&Feeding Matrix"));

    grdGenOrgPara = addGrid("grdGenOrgPara", page0, SSTab1, tab);
    Frame2 = MakeUnitFrame(page0, SSTab1, "Frame2");
    // Option1 uses only indices 2 and 3, matching the header's m³ and cm³ numbering; their
    // captions stay empty until load() sets the unit captions.
    Option1.add(2, Frame2, QString(), 120, 120, 615, 255);
    Option1.add(3, Frame2, QString(), 120, 360, 735, 255);

    grdOrgRtPara = addGrid("grdOrgRtPara", page1, SSTab1, tab);
    Frame3 = MakeUnitFrame(page1, SSTab1, "Frame3");
    Option4.add(0, Frame3, QStringLiteral("Hours"), 120, 120, 735, 255);
    Option4.add(1, Frame3, QStringLiteral("Days"), 120, 360, 735, 255);

    Label4 = MakeHeading(page2, SSTab1, "Label4", 2160, 1575);
    Label5[0] = MakeHeading(page2, SSTab1, "Label5_0", 4320, 2655);
    Label6 = MakeHeading(page2, SSTab1, "Label6", 7200, 1215);
    grdGillGut = addGrid("grdGillGut", page2, SSTab1, tab);

    grdOrgRespPara = addGrid("grdOrgRespPara", page3, SSTab1, tab);

    Label2 = MakeHeading(page4, SSTab1, "Label2", 0, 855);
    Label1 = MakeHeading(page4, SSTab1, "Label1", 4680, 735);
    grdFoodPref = addGrid("grdFoodPref", page4, SSTab1, tab);

    for (ViewGrid* g : {grdGenOrgPara, grdOrgRtPara, grdGillGut, grdOrgRespPara, grdFoodPref})
        g->setColorRule(&OwnWindowColor);

    // The focus chain runs OK, Help, each tab button in page order, then the four unit buttons;
    // previous holds the last widget linked so far.
    setTabOrder(cmdOK, cmdHelp);
    QWidget* previous = cmdHelp;
    for (int i = 0; i < SSTab1->count(); ++i) {
        setTabOrder(previous, SSTab1->tabButton(i));
        previous = SSTab1->tabButton(i);
    }
    for (QWidget* w : {Option1[2], Option1[3], Option4[0], Option4[1]}) {
        setTabOrder(previous, w);
        previous = w;
    }

    // Clicks reach the handlers with the button's index; a tab change reruns showTab, so only the
    // new page's grids and headings stay visible.
    Option1.onClick(this, [this](int index) { Option1_Click(index); });
    Option4.onClick(this, [this](int index) { Option4_Click(index); });
    connect(SSTab1, &platform::TabControl::currentChanged, this, &frmOrgPara::showTab);
}

void frmOrgPara::load()
{
    // Each Layout call comes before the Values call for the same grid, and the headings are placed
    // inside the gill-and-gut and feeding loads, after their grids exist.
    OutputDialog::load();
    Option1[2]->setText(platform::UnitCaption("m{3}"));
    Option1[3]->setText(platform::UnitCaption("cm{3}"));
    widenForViews(OrgParaViews());
    loadGenOrgPara();
    loadGenOrgParaCm();
    loadOrgRtPara();
    loadOrgRtParaDays();
    loadOrgGillGut();
    loadOrgRespPara();
    loadFoodPref();
    // These selections match the units just filled: cm³ for the volumes and Days for the rates.
    Option1.setValue(3, true);
    Option4.setValue(1, true);
    SSTab1->setCurrentIndex(0);
    showTab();
    focusOK();
}

// Shows every row ViewsNamed finds for the view, in order, passing the part on to showView; a name
// with no rows goes to NameNotFound and the loop then has nothing to show.
void frmOrgPara::buildView(const char* view, ViewPart part)
{
    const std::vector<const ViewRow*> rows = ViewsNamed(OrgParaViews(), view);
    if (rows.empty())
        platform::NameNotFound("organism parameter view", view);
    for (const ViewRow* row : rows)
        showView(*row, part);
}

void frmOrgPara::placeHeading(QLabel* label, int left, int top, int width)
{
    // The face standing in for the designed one is a little wider: a
    // heading keeps its place and grows to the right rather than cut its
    // last letters off.
    QRect r = OnTabPage(SSTab1, left, top, width, kHeadingHeight);
    // Example: a rectangle 57 pixels wide under a text 60 pixels wide becomes 61 pixels, one pixel
    // to spare; a wider rectangle is kept as it is.
    r.setWidth(std::max(r.width(), label->fontMetrics().horizontalAdvance(label->text()) + 1));
    label->setGeometry(r);
}

// The layout, the names, row 0 and the lipid fractions are the same in
// both units: the layout procedures take them from the first unit's row.
void frmOrgPara::loadGenOrgPara() { buildView("loadGenOrgParaCm", ViewPart::Layout); }
void frmOrgPara::loadGenOrgParaCm() { buildView("loadGenOrgParaCm", ViewPart::Values); }
void frmOrgPara::loadGenOrgParaM() { buildView("loadGenOrgParaM", ViewPart::Values); }
// The rate table's layout likewise comes from the Days view, and the Hours values fill that same
// layout.
void frmOrgPara::loadOrgRtPara() { buildView("loadOrgRtParaDays", ViewPart::Layout); }
void frmOrgPara::loadOrgRtParaDays() { buildView("loadOrgRtParaDays", ViewPart::Values); }
void frmOrgPara::loadOrgRtParaHours() { buildView("loadOrgRtParaHours", ViewPart::Values); }

// How far column `column` of the grid's view stands right of where the
// designed widths put it (a column before it widened for its texts, or the
// tab widened), so a heading over it moves along.
int frmOrgPara::columnShift(const ViewGrid* grid, int column) const
{
    const ViewLayout& shown = grid->layout();
    const std::vector<const ViewRow*> rows = ViewsNamed(OrgParaViews(), shown.view.c_str());
    if (rows.empty()) {
        platform::NameNotFound("organism parameter view", shown.view.c_str());
        // With no designed view to compare against, the shift is 0 and the heading keeps its
        // designed left.
        return 0;
    }
    // Rebuilds the layout the view's first row gives on the designed tab size, then compares the
    // column's left edge in both layouts. Example: shown left 120 with widths 1500, 900 against
    // designed left 120 with widths 1400, 900 gives column 2 edges of 2520 and 2420, a shift of
    // 100. column must not exceed the number of widths in either layout.
    const ViewLayout designed = BuildView(TheState(), *rows.front(), orgpara::SSTab1);
    const auto edge = [column](const ViewLayout& l) {
        return l.left + std::accumulate(l.columnWidths.begin(), l.columnWidths.begin() + column, 0);
    };
    return edge(shown) - edge(designed);
}

void frmOrgPara::loadOrgGillGut()
{
    buildView("loadOrgGillGut");
    // All three headings share one top, kHeadingRise above the grid, and keep their designed lefts
    // plus the shift of columns 1, 3 and 6.
    const int top = grdGillGut->layout().top - kHeadingRise;
    placeHeading(Label4, 2160 + columnShift(grdGillGut, 1), top, 1575);
    placeHeading(Label5[0], 4320 + columnShift(grdGillGut, 3), top, 2655);
    placeHeading(Label6, 7200 + columnShift(grdGillGut, 6), top, 1215);
}

void frmOrgPara::loadOrgRespPara() { buildView("loadOrgRespPara"); }

void frmOrgPara::loadFoodPref()
{
    buildView("loadFoodPref");
    const ViewLayout& l = grdFoodPref->layout();
    // "Consumed" over the prey names, "Consumer" over the predator columns.
    placeHeading(Label2, l.left, l.top - kHeadingRise, 855);
    // Label2 follows the grid's left edge directly, while Label1 keeps its designed left plus the
    // shift of column 1.
    placeHeading(Label1, 4680 + columnShift(grdFoodPref, 1), l.top - kHeadingRise, 735);
}

void frmOrgPara::Option1_Click(int index)
{
    // Refills only the volume values in the chosen unit, leaving the layout built by load() in
    // place; any other index does nothing.
    if (index == 2)
        loadGenOrgParaM();
    else if (index == 3)
        loadGenOrgParaCm();
}

void frmOrgPara::Option4_Click(int index)
{
    // Refills only the rate values, Hours for index 0 and Days for index 1; any other index does
    // nothing.
    if (index == 0)
        loadOrgRtParaHours();
    else if (index == 1)
        loadOrgRtParaDays();
}

void frmOrgPara::showTab()
{
    const int page = SSTab1->currentIndex();
    // An index outside the five pages, such as -1 when no tab is current, leaves every control's
    // visibility unchanged.
    if (page < 0 || page > 4)
        return;
    grdGenOrgPara->setVisible(page == 0);
    grdOrgRtPara->setVisible(page == 1);
    // The static_casts give the initializer list a single element type, QWidget*.
    for (QWidget* w : {static_cast<QWidget*>(grdGillGut), static_cast<QWidget*>(Label4),
                       static_cast<QWidget*>(Label5[0]), static_cast<QWidget*>(Label6)})
        w->setVisible(page == 2);
    grdOrgRespPara->setVisible(page == 3);
    for (QWidget* w : {static_cast<QWidget*>(grdFoodPref), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(Label2)})
        w->setVisible(page == 4);
}

}  // namespace trophnet
