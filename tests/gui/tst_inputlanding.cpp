// What the user types and turns lands where the user put it, driven with
// real mouse clicks, key presses and wheel turns: leaving a count box is no
// pick from its list; a wheel turn over a combo box (or any box that Qt
// turns with the wheel) changes no choice and takes no focus, and goes on
// to what lies under the box; the check sums that the outputs show belong
// to the web the simulation holds; a web put into the food web boxes shows
// no error colour that no check of it gave.
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSpontaneKeyEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "chemenv/frmChemProp.h"
#include "chemenv/frmEnviroProp.h"
#include "core/SimulationState.h"
#include "display/ViewGrid.h"
#include "display/frmOrgPara.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "platform/VbDialog.h"
#include "reports/ReportFile.h"
#include "tst_frmchemenv_fixture.h"
#include "tst_frmorg_fixture.h"
#include "web/frmNewOrg.h"
#include "web/frmOrgProp.h"
#include "tests/common/WindowWarnings.h"

using trophnet::frmChemProp;
using trophnet::frmEnviroProp;
using trophnet::frmNewOrg;
using trophnet::frmOrgProp;

namespace {

const trophnet::MessageTable& Msg() { return trophnet::TheState().Msg; }

// The main window as the food web windows see it: every input step open.
struct WebHost : dialogtesting::StepHostStub {
    WebHost() : StepHostStub(webtesting::kOpenSteps) {}
};

void Activate(QWidget* w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void ClickOn(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// The user's keys go wherever the keyboard focus is.
void TypeOver(const QString& text)
{
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(f, Qt::Key_Delete);
    else
        QTest::keyClicks(f, text);
}

// Into a box with the mouse, then typing over its text.
void Retype(QLineEdit* box, const QString& text)
{
    ClickOn(box);
    QVERIFY(box->hasFocus());
    TypeOver(text);
}

// Wheel notches (negative: towards the user) with the pointer over the
// middle of `over`, delivered as the windowing system delivers them: to the
// widget under the pointer, as a spontaneous event that goes on up through
// its parents until one takes it.
void Wheel(QWidget* over, int notches)
{
    QWidget* window = over->window();
    const QPoint global = over->mapToGlobal(over->rect().center());
    QWidget* target = window->childAt(window->mapFromGlobal(global));
    if (!target)
        target = window;
    QWheelEvent e(QPointF(target->mapFromGlobal(global)), QPointF(global), QPoint(), QPoint(0, 120 * notches),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(target, &e);
}

// Notes whether a wheel turn reached a widget.
class WheelSeen : public QObject {
public:
    explicit WheelSeen(QWidget* w) { w->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        seen = seen || e->type() == QEvent::Wheel;
        return false;
    }
};

// Everything a window shows that a wheel turn could change.
QStringList Shown(QWidget* w)
{
    QStringList s;
    for (const QLineEdit* e : w->findChildren<QLineEdit*>())
        s << e->objectName() + QLatin1Char('=') + e->text();
    for (const QCheckBox* c : w->findChildren<QCheckBox*>())
        s << c->objectName() + (c->isChecked() ? QLatin1Char('+') : QLatin1Char('-'));
    for (const platform::TabControl* t : w->findChildren<platform::TabControl*>())
        s << QStringLiteral("tab %1 of %2").arg(t->currentIndex()).arg(t->visibleCount());
    return s;
}

// A window open for a wheel test, with what it needs kept alive.
struct Opened {
    std::shared_ptr<void> keep;  // program folder, host, stand-ins
    std::unique_ptr<QDialog> window;
    QComboBox* box = nullptr;
    QLineEdit* typingIn = nullptr;  // where the user's focus rests
};
using Opener = std::function<Opened()>;

template <typename Editor>
Opened OpenLibraryEditor(QComboBox* Editor::*box, QLineEdit* Editor::*typingIn)
{
    struct Keep {
        testing::ProgramFolder folder;
        dialogtesting::StepHostStub host{testing::kOpenSteps};
    };
    auto keep = std::make_shared<Keep>();
    auto d = std::make_unique<Editor>(keep->host);
    d->load();
    d->show();
    Opened o;
    o.box = (*d).*box;
    o.typingIn = (*d).*typingIn;
    o.window = std::move(d);
    o.keep = keep;
    return o;
}

struct WebKeep {
    webtesting::LibraryFolder folder;
    WebHost host;
    webtesting::FakeWebWindow window;
    WebKeep()
    {
        // Webs listed after the default one, for a turn to move to.
        folder.writeWeb(QStringLiteral("Test Web"), webtesting::SimpleWeb(3));
        folder.writeWeb(QStringLiteral("Other Web"), webtesting::SimpleWeb(2));
        folder.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Test Web"), QStringLiteral("Other Web")});
    }
};

Opened OpenOrgProp(bool countBox)
{
    auto keep = std::make_shared<WebKeep>();
    auto w = std::make_unique<frmOrgProp>(keep->host);
    w->load();
    w->show();
    Opened o;
    o.box = countBox ? w->cmbOrgCount : w->cmbWebName;
    o.typingIn = w->txtOrg[0][1];
    o.window = std::move(w);
    o.keep = keep;
    return o;
}

Opened OpenNewOrg()
{
    auto keep = std::make_shared<WebKeep>();
    auto d = std::make_unique<frmNewOrg>(keep->window);
    d->load();
    d->show();
    Opened o;
    o.box = d->cmbOrgCount;
    o.typingIn = d->txtWebName;
    o.window = std::move(d);
    o.keep = keep;
    return o;
}

// The food web window over the simulation's web (step 4 done before).
std::unique_ptr<frmOrgProp> Reopen(WebHost& host)
{
    auto w = std::make_unique<frmOrgProp>(host);
    w->load();
    w->show();
    return w;
}

// The "Check Sum" line of the report file of the simulation as it stands.
QByteArray ReportCheckSums()
{
    const QByteArray report =
        QByteArray::fromStdString(trophnet::ReportFileBytes(trophnet::TheState(), "1/2/2026", "10:00:00"));
    for (const QByteArray& line : report.split('\n'))
        if (line.startsWith("Check Sum"))
            return line;
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(Opener)

class tst_InputLanding : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { trophnet::InitGlobals(); }
    void init() { windowtests::FailOnUnexpectedWarnings(); }

    // --- Leaving a count box --------------------------------------------------

    void leavingCountBoxIsNoPick_data()
    {
        QTest::addColumn<bool>("newWeb");
        QTest::addColumn<bool>("byTab");
        QTest::newRow("food web window, click into another tab's box") << false << false;
        QTest::newRow("food web window, Tab") << false << true;
        QTest::newRow("new food web, click into another tab's box") << true << false;
        QTest::newRow("new food web, Tab") << true << true;
    }
    void leavingCountBoxIsNoPick()
    {
        QFETCH(bool, newWeb);
        QFETCH(bool, byTab);
        webtesting::LibraryFolder lib;
        WebHost host;
        webtesting::FakeWebWindow standIn;
        platform::ScriptedMessages boxes;
        std::unique_ptr<trophnet::WebEditor> w;
        if (newWeb)
            w = std::make_unique<frmNewOrg>(standIn);
        else
            w = std::make_unique<frmOrgProp>(host);
        w->load();
        w->show();
        Activate(w.get());

        ClickOn(w->cmbOrgCount->lineEdit());
        QVERIFY(w->cmbOrgCount->hasFocus());
        if (newWeb)
            TypeOver(QStringLiteral("5"));  // a count of the list, typed
        const QString count = w->cmbOrgCount->currentText();
        const int shaped = w->shapedCount();
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        ClickOn(w->SSTab1->tabButton(2));
        QCOMPARE(w->SSTab1->currentIndex(), 2);
        const QString diet = w->txtOrg[0][0]->text();
        const QString volume = w->txtOrgVol[1]->text();

        if (byTab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(!w->cmbOrgCount->hasFocus());
        } else {
            ClickOn(w->txtOrgVol[1]);
            QCOMPARE(QApplication::focusWidget(), w->txtOrgVol[1]);
            TypeOver(QStringLiteral("1"));
            QCOMPARE(w->txtOrgVol[1]->text(), QStringLiteral("1"));
        }
        QCOMPARE(w->SSTab1->currentIndex(), 2);
        QCOMPARE(w->cmbOrgCount->currentText(), count);
        QCOMPARE(w->shapedCount(), shaped);
        QCOMPARE(w->txtOrg[0][0]->text(), diet);
        if (byTab)
            QCOMPARE(w->txtOrgVol[1]->text(), volume);
        QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    }

    // --- Wheel turns ------------------------------------------------------------

    void wheelChangesNoChoice_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<bool>("focused");
        const std::pair<const char*, Opener> windows[] = {
            {"chemical name", [] { return OpenLibraryEditor(&frmChemProp::cmbChemName,
                                                            &frmChemProp::txtChemProp2); }},
            {"environment name", [] { return OpenLibraryEditor(&frmEnviroProp::cmbEnvName,
                                                               &frmEnviroProp::txtEnviroProp1); }},
            {"food web name", [] { return OpenOrgProp(false); }},
            {"food web count", [] { return OpenOrgProp(true); }},
            {"new food web count", [] { return OpenNewOrg(); }},
        };
        for (const auto& [name, open] : windows) {
            QTest::newRow(qPrintable(QStringLiteral("%1, focus elsewhere").arg(QLatin1String(name)))) << open << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, focus in the box").arg(QLatin1String(name)))) << open << true;
        }
    }
    void wheelChangesNoChoice()
    {
        QFETCH(Opener, open);
        QFETCH(bool, focused);
        platform::ScriptedMessages boxes;
        Opened o = open();
        QVERIFY(o.window && o.box && o.typingIn);
        Activate(o.window.get());
        QVERIFY2(o.box->count() > 2, "the list must leave room for a turn");
        ClickOn(focused ? static_cast<QWidget*>(o.box->lineEdit()) : o.typingIn);
        QWidget* const focus = QApplication::focusWidget();
        QVERIFY(focused ? o.box->hasFocus() : focus == o.typingIn);
        const QStringList before = Shown(o.window.get());
        const int index = o.box->currentIndex();
        WheelSeen under(o.box->parentWidget());

        for (int notches : {-1, -1, 1, -1})
            Wheel(o.box, notches);

        QCOMPARE(Shown(o.window.get()), before);
        QCOMPARE(o.box->currentIndex(), index);
        QCOMPARE(QApplication::focusWidget(), focus);
        QVERIFY2(under.seen, "the turn must go on to what lies under the box");
        QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    }

    // Boxes made at any time, in a scroll area: the area scrolls, the box
    // keeps its value and the focus stays where it was.
    void wheelOverBoxScrollsItsArea_data()
    {
        QTest::addColumn<bool>("spinBox");
        QTest::newRow("combo box") << false;
        QTest::newRow("spin box") << true;
    }
    void wheelOverBoxScrollsItsArea()
    {
        QFETCH(bool, spinBox);
        platform::VbDialog window;
        window.resize(300, 200);
        auto* typing = new QLineEdit(&window);
        auto* area = new QScrollArea(&window);
        area->setGeometry(0, 40, 300, 160);
        auto* content = new QWidget;
        content->resize(280, 2000);
        QWidget* box = nullptr;
        auto* combo = new QComboBox(content);
        combo->addItems({QStringLiteral("W"), QStringLiteral("M"), QStringLiteral("\u00C6")});
        auto* spin = new QSpinBox(content);
        spin->setRange(0, 100);
        spin->setValue(50);
        box = spinBox ? static_cast<QWidget*>(spin) : combo;
        box->setGeometry(10, 10, 120, 24);
        area->setWidget(content);
        window.show();
        Activate(&window);
        ClickOn(typing);
        QCOMPARE(QApplication::focusWidget(), typing);

        Wheel(box, -1);

        QVERIFY(area->verticalScrollBar()->value() > 0);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(spin->value(), 50);
        QCOMPARE(QApplication::focusWidget(), typing);
    }

    // --- Check sums -------------------------------------------------------------

    // After the default web was accepted, the window is opened again and
    // the user gives Org. 1 a diet of its own; what happens then decides
    // which web the simulation holds, and the check sum of predator 1 the
    // outputs show.
    void checkSumsAreTheSimulatedWebs_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("checkSum");  // predator 1's, in the Food Web Parameters window
        QTest::newRow("refused OK, then Cancel") << "refused" << "0";
        QTest::newRow("new web checked, never accepted") << "new web" << "0";
        QTest::newRow("accepted") << "accepted" << "1.00";
    }
    void checkSumsAreTheSimulatedWebs()
    {
        QFETCH(QString, then);
        QFETCH(QString, checkSum);
        webtesting::LibraryFolder lib;
        WebHost host;
        trophnet::SimulationState& s = trophnet::TheState();
        {
            platform::ScriptedMessages boxes;
            auto w = Reopen(host);
            Activate(w.get());
            ClickOn(w->cmdOK);
            QVERIFY(!w->isVisible());
            QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
        }
        QCOMPARE(s.Web.DietSum[0], 0.0f);  // the phytoplankton eats nothing
        const QByteArray reportBefore = ReportCheckSums();
        QVERIFY(!reportBefore.isEmpty());

        QVERIFY(host.isStepEnabled(trophnet::Step::EnvConc));
        platform::ScriptedMessages boxes;
        platform::ModalScript windows;
        auto w = Reopen(host);
        Activate(w.get());
        Retype(w->txtOrg[0][0], QStringLiteral("1"));
        if (then == "refused") {
            ClickOn(w->SSTab1->tabButton(1));
            Retype(w->txtOrgVol[0], QString());
            boxes.expect(Msg().TitleIncomplete);
            ClickOn(w->cmdOK);
            QVERIFY(w->isVisible());
            QVERIFY(platform::FieldHighlighted(w->txtOrgVol[0]));
            ClickOn(w->cmdCancel);
        } else if (then == "new web") {
            windows.expect(QStringLiteral("frmNewOrg"), [&boxes](QDialog* dialog) {
                auto* d = static_cast<frmNewOrg*>(dialog);
                Retype(d->txtWebName, QStringLiteral("Pond"));
                Retype(d->txtOrg[0][0], QStringLiteral("1"));
                Retype(d->txtOrg[0][1], QStringLiteral("0"));
                Retype(d->txtOrg[1][0], QStringLiteral("1"));
                Retype(d->txtOrg[1][1], QStringLiteral("0"));
                // Every diet passes; the first organism has no name.
                boxes.expect(Msg().TitleIncomplete);
                ClickOn(d->cmdOK);
                QVERIFY(d->isVisible());
                ClickOn(d->cmdCancel);
            });
            boxes.expect(Msg().TitleWebNotSaved, platform::MsgOK);
            ClickOn(w->cmdNewOrg);
            QVERIFY2(windows.ok(), qPrintable(windows.failures()));
            ClickOn(w->cmdCancel);
        } else {
            // The edited default web is stored under a name of its own.
            boxes.expect(Msg().TitleWebNotInDb, platform::MsgOK);
            ClickOn(w->cmdOK);
        }
        QVERIFY(!w->isVisible());
        QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));

        QCOMPARE(s.Web.DietMatrix[size_t(trophnet::Cell(0, 0))], then == "accepted" ? 1.0f : 0.0f);
        trophnet::frmOrgPara para;
        para.load();
        const int n = s.Web.OrgCount;
        QCOMPARE(dialogtesting::CellText(para.grdFoodPref, n + 2, 0), QStringLiteral("Check Sum"));
        QCOMPARE(dialogtesting::CellText(para.grdFoodPref, n + 2, 1), checkSum);
        if (then == "accepted")
            QVERIFY(ReportCheckSums() != reportBefore);
        else
            QCOMPARE(ReportCheckSums(), reportBefore);
    }

    // --- Error colours ------------------------------------------------------------

    // Lowering the default web's count to 2 hides predator 5, whose first
    // two prey do not make a whole diet: a Save is refused for that
    // column. The next check passes it (its cells were emptied); the web
    // then shown, by the count or by a web typed by name, shows no error
    // colour.
    void noColourFromAnEarlierCheck_data()
    {
        QTest::addColumn<bool>("loadWeb");
        QTest::newRow("count raised again") << false;
        QTest::newRow("stored web typed by name") << true;
    }
    void noColourFromAnEarlierCheck()
    {
        QFETCH(bool, loadWeb);
        webtesting::LibraryFolder lib;
        QVERIFY(lib.writeWeb(QStringLiteral("Seven"), webtesting::SimpleWeb(7)));
        lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Seven")});
        WebHost host;
        platform::ScriptedMessages boxes;
        platform::ModalScript windows;
        auto w = Reopen(host);
        Activate(w.get());
        ClickOn(w->cmbWebName->lineEdit());
        TypeOver(QStringLiteral("My Lake"));
        ClickOn(w->cmbOrgCount->lineEdit());
        TypeOver(QStringLiteral("2"));
        QCOMPARE(w->shapedCount(), 2);

        boxes.expect(Msg().TitleInvalidEntry, Msg().MsgDietSum, platform::MsgOK);
        ClickOn(w->cmdSave);
        QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
        int failed = -1;
        for (int k = 2; k < trophnet::kMaxOrgs && failed < 0; ++k)
            if (platform::FieldHighlighted(w->txtOrg[size_t(k)][0]))
                failed = k;
        QVERIFY2(failed >= 2, "a hidden column failed its total");

        // The next check passes; the question after it is cancelled.
        boxes.expect(Msg().TitleWebNotInDb, platform::MsgCancel);
        ClickOn(w->cmdOK);
        QVERIFY(w->isVisible());
        QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));

        if (loadWeb) {
            ClickOn(w->cmbWebName->lineEdit());
            TypeOver(QStringLiteral("Seven"));
        } else {
            ClickOn(w->cmbOrgCount->lineEdit());
            TypeOver(QStringLiteral("7"));
        }
        QCOMPARE(w->shapedCount(), 7);
        QStringList coloured;
        for (int k = 0; k < trophnet::kMaxOrgs; ++k)
            for (int i = 0; i < trophnet::kMaxOrgs; ++i)
                if (platform::FieldHighlighted(w->txtOrg[size_t(k)][size_t(i)]))
                    coloured << QStringLiteral("Org. %1 / Org. %2").arg(i + 1).arg(k + 1);
        QVERIFY2(coloured.isEmpty(), qPrintable(coloured.join(QStringLiteral(", "))));
        QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
        QVERIFY2(windows.ok(), qPrintable(windows.failures()));
        w->cmdCancel->click();
    }

    // The default web's last organism fails its empty volume; a smaller web
    // typed by name is shown, then the count raised again: the emptied box
    // of organism 7 belongs to the web now shown, which no check has seen.
    void loadedWebShowsNoColourOfAnotherWebsCheck()
    {
        webtesting::LibraryFolder lib;
        QVERIFY(lib.writeWeb(QStringLiteral("Test Web"), webtesting::SimpleWeb(3)));
        lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Test Web")});
        WebHost host;
        platform::ScriptedMessages boxes;
        auto w = Reopen(host);
        Activate(w.get());
        ClickOn(w->SSTab1->tabButton(7));
        Retype(w->txtOrgVol[6], QString());
        boxes.expect(Msg().TitleIncomplete);
        ClickOn(w->cmdOK);
        QVERIFY(platform::FieldHighlighted(w->txtOrgVol[6]));

        ClickOn(w->cmbWebName->lineEdit());
        TypeOver(QStringLiteral("Test Web"));
        QCOMPARE(w->shapedCount(), 3);
        ClickOn(w->cmbOrgCount->lineEdit());
        TypeOver(QStringLiteral("7"));
        ClickOn(w->SSTab1->tabButton(7));
        QVERIFY(w->txtOrgVol[6]->isVisible());
        QVERIFY(!platform::FieldHighlighted(w->txtOrgVol[6]));
        QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
        w->cmdCancel->click();
    }
};

QTEST_MAIN(tst_InputLanding)
#include "tst_inputlanding.moc"
