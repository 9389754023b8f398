// Every choice of option buttons of every output window keeps exactly one
// button on, whatever the user does: clicks (a second one on the chosen
// button too), Space and the arrow keys on a focused button, and page
// changes between them. On the food web results window the grid and the
// labels shown are always those the chosen buttons name.
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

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
#include "web/WebWindowParts.h"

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

// The page of the window's tab control that holds `b`, -1 if none does.
int PageOf(const TabControl* tab, const QWidget* b)
{
    for (int k = 0; tab && k < tab->count(); ++k)
        if (tab->page(k)->isAncestorOf(b))
            return k;
    return -1;
}

void TurnTo(TabControl* tab, int page)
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
    void init() { platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR)); }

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
// and come back to; after every step each array holds one button on.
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
    auto* tab = w->findChild<TabControl*>();
    auto* results = qobject_cast<frmResults*>(w.get());
    const auto verify = [&](const QString& step) {
        const QString fault = NotOneOn(w.get());
        QVERIFY2(fault.isEmpty(), qPrintable(step + QStringLiteral(": ") + fault));
        if (results) {
            const QString shown = ShownAgainstChosen(*results);
            QVERIFY2(shown.isEmpty(), qPrintable(step + QStringLiteral(": ") + shown));
        }
    };
    verify(QStringLiteral("opened"));

    const std::vector<std::pair<const char*, std::function<void(QRadioButton*)>>> steps = {
        {"click", [](QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }},
        {"click again", [](QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }},
        {"Space", [](QRadioButton* b) { PressOn(b, Qt::Key_Space); }},
        {"Up", [](QRadioButton* b) { PressOn(b, Qt::Key_Up); }},
        {"Down", [](QRadioButton* b) { PressOn(b, Qt::Key_Down); }},
        {"Left", [](QRadioButton* b) { PressOn(b, Qt::Key_Left); }},
        {"Right", [](QRadioButton* b) { PressOn(b, Qt::Key_Right); }},
        {"another page and back",
         [tab](QRadioButton* b) {
             const int page = PageOf(tab, b);
             TurnTo(tab, page == 0 ? 1 : 0);
             TurnTo(tab, page);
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
                act(b);
                verify(QStringLiteral("%1 on %2").arg(QLatin1String(name), b->objectName()));
                if (QTest::currentTestFailed())
                    return;
            }
        }
        std::reverse(buttons.begin(), buttons.end());
    }
}

QTEST_MAIN(tst_OptionArrays)
#include "tst_optionarrays.moc"
