// Every choice of option buttons of every output window keeps exactly one
// button on, whatever the user does: clicks (a second one on the chosen
// button too), Space and the arrow keys on a focused button, and page
// changes between them. The button a click or Space met, or the one an
// arrow key moved to, is the one on in its array, and the window shows
// what it chose: on the food web results window the grid and the labels
// the chosen buttons name, on the parameter windows the grid in the chosen
// unit, on the charts window the chosen chart. The clicks go to the window
// at the button's place, as a user's do, so a button the mouse cannot
// reach is caught.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "core/SimulationState.h"
#include "display/frmChart.h"
#include "display/frmChemEnviroPara.h"
#include "display/frmOrgPara.h"
#include "display/frmResults.h"
#include "display/ViewGrid.h"
#include "platform/Platform.h"
#include "tests/common/ResultsStates.h"
#include "tests/common/WindowWarnings.h"
#include "platform/TabControl.h"

using namespace trophnet;

namespace {

std::unique_ptr<OutputDialog> Make(const QString& window)
{
    if (window == QLatin1String("frmResults"))
        return std::make_unique<frmResults>();
    if (window == QLatin1String("frmChemEnviroPara"))
        return std::make_unique<frmChemEnviroPara>();
    if (window == QLatin1String("frmOrgPara"))
        return std::make_unique<frmOrgPara>();
    return std::make_unique<frmChart>();
}

// The window's option buttons by array ("optFlux_3" is button 3 of optFlux).
std::map<QString, QList<QRadioButton*>> Arrays(QWidget* w)
{
    std::map<QString, QList<QRadioButton*>> arrays;
    for (QRadioButton* b : w->findChildren<QRadioButton*>()) {
        const QString name = b->objectName();
        arrays[name.left(name.lastIndexOf(QLatin1Char('_')))] << b;
    }
    return arrays;
}

// What is wrong with the arrays: each one not holding exactly one button on.
QString NotOneOn(QWidget* w)
{
    QStringList faults;
    for (const auto& [array, buttons] : Arrays(w)) {
        QStringList on;
        for (const QRadioButton* b : buttons)
            if (b->isChecked())
                on << b->objectName();
        if (on.size() != 1)
            faults << QStringLiteral("%1 has %2 on (%3)").arg(array).arg(on.size()).arg(on.join(QLatin1String(", ")));
    }
    return faults.join(QLatin1String("; "));
}

int On(const OptionArray& a) { return a.firstOn(a.size()); }

bool Shown(const QWidget* w) { return w->isVisibleTo(w->window()); }

// On the results window's current page: the grid the chosen buttons name is
// shown with the chosen view, the page's other grids are hidden, and the
// matrices' labels stand only over a matrix.
QString ShownAgainstChosen(const frmResults& w)
{
    struct Expect {
        std::vector<ViewGrid*> grids;
        ViewGrid* shown = nullptr;
        const char* view = "";
    };
    Expect e;
    QString fault;
    const int page = w.TabResult->currentIndex();
    switch (page) {
    case 0: {
        const int k = On(w.optFug);
        e = {{w.grdFug, w.grdFugRat}, k == 0 ? w.grdFug : w.grdFugRat, k == 0 ? "loadFug" : "loadFugRat"};
        break;
    }
    case 1: {
        const char* views[] = {"LoadOrgChemConcM", "LoadOrgChemConcG", "loadFoodChemConcM", "loadFoodChemConcG"};
        const int k = On(w.optSteadConc);
        e = {{w.grdSteadChemConc, w.grdFood}, k < 2 ? w.grdSteadChemConc : w.grdFood, views[k]};
        break;
    }
    case 3: {
        const char* views[] = {"loadRateUpH", "loadRateUpD", "loadRateRemH", "loadRateRemD"};
        const int unit = On(w.optRate);
        if (unit / 2 != On(w.optFeedMet))
            fault = QStringLiteral("unit %1 under process %2").arg(unit).arg(On(w.optFeedMet));
        e = {{w.grdRate}, w.grdRate, views[unit]};
        break;
    }
    case 4: {
        const char* views[] = {"loadDValUp", "loadDValRem", "loadSpecDVal"};
        const int k = On(w.optDVal);
        e = {{w.grdDVal, w.grdSpecDVal}, k == 2 ? w.grdSpecDVal : w.grdDVal, views[k]};
        if (Shown(w.Label2) != (k == 2) || Shown(w.Label3) != (k == 2))
            fault = QStringLiteral("the Prey and Predator labels");
        break;
    }
    case 5: {
        const char* views[] = {"loadTotFluxUpM", "loadTotFluxUpG", "loadTotFluxRemM",
                               "loadTotFluxRemG", "loadSpecFluxM",  "loadSpecFluxG"};
        const int unit = On(w.optFlux);
        if (unit / 2 != On(w.optFluxPick))
            fault = QStringLiteral("unit %1 under kind %2").arg(unit).arg(On(w.optFluxPick));
        e = {{w.grdFlux, w.grdSpecFlux}, unit >= 4 ? w.grdSpecFlux : w.grdFlux, views[unit]};
        if (Shown(w.Label4) != (unit >= 4) || Shown(w.Label5[0]) != (unit >= 4))
            fault = QStringLiteral("the Prey and Predator labels");
        break;
    }
    case 6: {
        const char* views[] = {"loadWebMatrix", "loadExposVec", "loadMassCheck"};
        ViewGrid* grids[] = {w.grdWebMatrix, w.grdExposVec, w.grdMassCheck};
        const int k = On(w.optCheck);
        e = {{grids[0], grids[1], grids[2]}, grids[k], views[k]};
        break;
    }
    default: return QString();
    }
    if (!fault.isEmpty())
        return QStringLiteral("page %1: %2").arg(page).arg(fault);
    for (ViewGrid* g : e.grids)
        if (Shown(g) != (g == e.shown))
            return QStringLiteral("page %1: %2 %3").arg(page).arg(g->objectName(), Shown(g) ? "shown" : "hidden");
    if (e.shown->layout().view != e.view)
        return QStringLiteral("page %1: %2 shows %3, not %4")
            .arg(page)
            .arg(e.shown->objectName(), QString::fromStdString(e.shown->layout().view), QLatin1String(e.view));
    return QString();
}

// The array a button belongs to ("optFlux" for "optFlux_3").
QString ArrayOf(const QWidget* b)
{
    const QString name = b->objectName();
    return name.left(name.lastIndexOf(QLatin1Char('_')));
}

// The button of b's array that is on, nullptr when none is.
QRadioButton* OnIn(const QRadioButton* b)
{
    const std::map<QString, QList<QRadioButton*>> arrays = Arrays(b->window());
    for (QRadioButton* other : arrays.at(ArrayOf(b)))
        if (other->isChecked())
            return other;
    return nullptr;
}

// What the buttons of the parameter windows and of the charts window
// choose: the grid and the view it shows, or the chart's title.
struct Choice {
    const char* button;
    const char* grid;  // nullptr: the chart
    const char* view;  // the chart's title as it begins
};

const Choice kChoices[] = {
    {"optChem_0", "grdSteadEnvConc", "loadSteadEnvConcM"},
    {"optChem_1", "grdSteadEnvConc", "loadSteadEnvConcG"},
    {"Option1_2", "grdGenOrgPara", "loadGenOrgParaM"},
    {"Option1_3", "grdGenOrgPara", "loadGenOrgParaCm"},
    {"Option4_0", "grdOrgRtPara", "loadOrgRtParaHours"},
    {"Option4_1", "grdOrgRtPara", "loadOrgRtParaDays"},
    {"optData_0", nullptr, "Organism/Water Fugacity Ratio"},
    {"optData_1", nullptr, "Concentrations (g/m"},
};

// On a parameter window or the charts window: each button on has its
// grid show its view, or the chart its title; every button of the window
// has its choice here.
QString ChosenShown(QWidget* w)
{
    for (const QRadioButton* b : w->findChildren<QRadioButton*>()) {
        const Choice* c = std::find_if(std::begin(kChoices), std::end(kChoices), [b](const Choice& c) {
            return b->objectName() == QLatin1String(c.button);
        });
        if (c == std::end(kChoices))
            return b->objectName() + QStringLiteral(" chooses nothing known");
        if (!b->isChecked())
            continue;
        if (!c->grid) {
            auto* view = w->findChild<QChartView*>();
            if (!view)
                return QStringLiteral("no chart");
            if (!view->chart()->title().startsWith(QLatin1String(c->view)))
                return QStringLiteral("%1 on, the chart is \"%2\"").arg(b->objectName(), view->chart()->title());
            continue;
        }
        const auto* g = w->findChild<ViewGrid*>(QLatin1String(c->grid));
        if (!g)
            return QStringLiteral("no grid %1").arg(QLatin1String(c->grid));
        if (g->layout().view != c->view)
            return QStringLiteral("%1 on, %2 shows %3, not %4")
                .arg(b->objectName(), g->objectName(), QString::fromStdString(g->layout().view), QLatin1String(c->view));
    }
    return QString();
}

// A left click where a user would make it, on the button's caption: the
// window finds the widget under the mouse.
void ClickAt(QRadioButton* b)
{
    QWidget* top = b->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, b->mapTo(top, QPoint(8, b->height() / 2)));
}

// The page of the window's tab control that holds `b`, -1 if none does.
int PageOf(const platform::TabControl* tab, const QWidget* b)
{
    for (int k = 0; tab && k < tab->count(); ++k)
        if (tab->page(k)->isAncestorOf(b))
            return k;
    return -1;
}

void TurnTo(platform::TabControl* tab, int page)
{
    if (tab && page >= 0 && tab->currentIndex() != page)
        tab->tabButton(page)->click();
}

void PressOn(QRadioButton* b, Qt::Key key)
{
    b->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), b);
    QTest::keyClick(b, key);
}

}  // namespace

class tst_OptionArrays : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::InstallFontSubstitutions(); }
    void init()
    {
        windowtests::FailOnUnexpectedWarnings();
        platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    }

    void everyStepKeepsOneButtonOn_data();
    void everyStepKeepsOneButtonOn();
};

void tst_OptionArrays::everyStepKeepsOneButtonOn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("organisms");
    for (const char* window : {"frmResults", "frmChemEnviroPara", "frmOrgPara", "frmChart"})
        for (int n : {2, 9})
            QTest::addRow("%s, %d organisms", window, n) << QString::fromLatin1(window) << n;
}

// A long walk over every button of the window, each in turn clicked, clicked
// twice, spaced, stepped from by each arrow key, and left for another page
// and come back to; after every step each array holds one button on, the
// button the step met is on, and the window shows what the buttons on
// choose.
void tst_OptionArrays::everyStepKeepsOneButtonOn()
{
    QFETCH(QString, window);
    QFETCH(int, organisms);
    ResetState();
    InitGlobals();
    QVERIFY(resultsstates::FillComputed(TheState(), organisms));
    std::unique_ptr<OutputDialog> w = Make(window);
    w->load();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto* tab = w->findChild<platform::TabControl*>();
    auto* results = qobject_cast<frmResults*>(w.get());
    // `met`: the button the step left on in its array, if the step met one.
    const auto verify = [&](const QString& step, const QRadioButton* met) {
        const QString fault = NotOneOn(w.get());
        QVERIFY2(fault.isEmpty(), qPrintable(step + QStringLiteral(": ") + fault));
        if (met)
            QVERIFY2(met->isChecked(), qPrintable(step + QStringLiteral(": ") + met->objectName() + QStringLiteral(" is off")));
        const QString shown = results ? ShownAgainstChosen(*results) : ChosenShown(w.get());
        QVERIFY2(shown.isEmpty(), qPrintable(step + QStringLiteral(": ") + shown));
    };
    verify(QStringLiteral("opened"), nullptr);

    // Each step, and the button it leaves on: the one clicked or spaced;
    // for an arrow key on the button that is on, the one of the array the
    // key moved the focus to (or the same, where none lies that way); for
    // an arrow key on a button that is off, the one that was on, since the
    // key only moves the focus then.
    const auto key = [](Qt::Key k) {
        return [k](QRadioButton* b) -> QRadioButton* {
            QRadioButton* on = OnIn(b);
            const bool wasOn = b->isChecked();
            PressOn(b, k);
            if (!wasOn)
                return on;
            auto* f = qobject_cast<QRadioButton*>(QApplication::focusWidget());
            return f && ArrayOf(f) == ArrayOf(b) ? f : b;
        };
    };
    const std::vector<std::pair<const char*, std::function<QRadioButton*(QRadioButton*)>>> steps = {
        {"click", [](QRadioButton* b) { ClickAt(b); return b; }},
        {"click again", [](QRadioButton* b) { ClickAt(b); return b; }},
        {"Space", [](QRadioButton* b) { PressOn(b, Qt::Key_Space); return b; }},
        {"Up", key(Qt::Key_Up)},
        {"Down", key(Qt::Key_Down)},
        {"Left", key(Qt::Key_Left)},
        {"Right", key(Qt::Key_Right)},
        {"another page and back",
         [tab](QRadioButton* b) -> QRadioButton* {
             const int page = PageOf(tab, b);
             TurnTo(tab, page == 0 ? 1 : 0);
             TurnTo(tab, page);
             return nullptr;
         }},
    };
    QList<QRadioButton*> buttons = w->findChildren<QRadioButton*>();
    QVERIFY(buttons.size() >= 2);
    // Two rounds, the second in reverse, so each button is met both with
    // its own choice as the earlier buttons left it and as the later ones.
    for (int round = 0; round < 2; ++round) {
        for (QRadioButton* b : buttons) {
            for (const auto& [name, act] : steps) {
                TurnTo(tab, PageOf(tab, b));
                const QString step = QStringLiteral("%1 on %2").arg(QLatin1String(name), b->objectName());
                QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(step + QStringLiteral(": hidden or disabled")));
                QRadioButton* met = act(b);
                verify(step, met);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        std::reverse(buttons.begin(), buttons.end());
    }
}

QTEST_MAIN(tst_OptionArrays)
#include "tst_optionarrays.moc"
