// The food web properties window driven as a user would: first opening on
// the default web, OK with and without edits, Save, Delete, New Food Web,
// the count box, the Negligible coupling, shaping and storing, and the
// library failures the window must survive.
#include <QtTest>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "core/NumberText.h"
#include "core/SimulationState.h"
#include "platform/MessageBox.h"
#include "platform/FieldReject.h"
#include "platform/TestSeams.h"
#include "tests/common/ScratchMount.h"
#include "tests/common/Skip.h"
#include "tst_frmorg_fixture.h"
#include "web/frmConfirmOrg.h"
#include "web/frmDBMessOrg.h"
#include "web/frmNewOrg.h"
#include "web/frmOrgProp.h"

using namespace webtesting;
using trophnet::frmOrgProp;
using trophnet::kFalse;
using trophnet::kTrue;

namespace {

// Drives the food web properties window through Qt Test the way a user would, and checks the
// window's widgets, the library folder's files and list, and the shared simulation state from
// TheState. Each slot builds a fresh LibraryFolder, a StepHostStub and a window through Open,
// which loads before it shows. Message boxes and modal dialogs are queued on the scripted user
// before the click that raises them, because they run modally inside that click. Several slots
// overwrite TheState().Web after the window has opened, so the checks that follow show whether an
// action wrote to the simulation. The helpers above the class imitate a pick from the name list,
// leaving the name box and retyping a box.
std::unique_ptr<frmOrgProp> Open(trophnet::StepHost& host)
{
    auto w = std::make_unique<frmOrgProp>(host);
    w->load();
    w->show();
    return w;
}

// Picking a name from the name box's list: the text changes, then Click.
void Pick(frmOrgProp& w, const QString& name)
{
    // findText gives -1 for a name that is not listed; QVERIFY2 then fails with the name as its
    // message and returns from Pick before any index is set.
    const int i = w.cmbWebName->findText(name);
    QVERIFY2(i >= 0, qPrintable(name));
    // setCurrentIndex alone changes the text, but Qt emits activated only for a user's choice, so
    // the signal is emitted by hand to make this count as a pick.
    w.cmbWebName->setCurrentIndex(i);
    emit w.cmbWebName->activated(i);
}

// The name box loses the focus.
void Blur(frmOrgProp& w)
{
    // The focus-out event is sent straight to the combo's line edit, so the window's leave
    // handling runs without another widget taking the focus and without the window being active.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w.cmbWebName->lineEdit(), &out);
}

// Gives a box a new text the way typing replaces it.
void Retype(QLineEdit* box, const QString& text)
{
    // Selecting everything first makes the keystrokes replace the old text instead of adding to
    // it; an empty text needs Delete, because keyClicks with no characters sends no key at all.
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

// Lets std::string values from the simulation state be compared with QString values from widgets
// and data rows; the conversion reads the bytes as UTF-8.
QString T(const std::string& s) { return QString::fromStdString(s); }

// The message table whose titles and prompts the scripted boxes are matched against. Data
// functions call it too, which works because initTestCase fills it before any data function runs.
const trophnet::MessageTable& Msg() { return trophnet::TheState().Msg; }

}  // namespace

// QTEST_MAIN runs each private slot in turn; a slot ending in _data feeds the slot of the same
// stem one row at a time, and user_ scripts the boxes and dialogs that appear in between.
class tst_frmOrgProp : public QObject {
    Q_OBJECT

private:
    // "Test Web" (3 organisms) and "Other Web" (2) stored and listed after
    // the default web.
    void storeTestWebs(const LibraryFolder& lib)
    {
        // writeWeb reports failure, so each write is verified; writeList returns nothing that is
        // checked here.
        QVERIFY(lib.writeWeb(QStringLiteral("Test Web"), SimpleWeb(3)));
        QVERIFY(lib.writeWeb(QStringLiteral("Other Web"), SimpleWeb(2)));
        // The list sets the name box's entries and their order, with the default web first; later
        // slots compare the library list against this same order after Save or Delete.
        lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Test Web"), QStringLiteral("Other Web")});
    }

    // Save pressed on an organism tab: everything scripted has come, the
    // window stays open on the matrix tab.
    void pressSave(frmOrgProp& w)
    {
        // Tab 1 is chosen before Save so that the window's jump back to the matrix tab, index 0,
        // can be seen afterwards.
        w.SSTab1->setCurrentIndex(1);
        w.cmdSave->click();
        // Checked straight after the click, because Save's confirmations and conflict dialogs all
        // run modally inside it.
        QVERIFY(user_.settled());
        QVERIFY(w.isVisible());
        QCOMPARE(w.SSTab1->currentIndex(), 0);
    }

    // "Test Web" picked from the list, its first volume retyped to 7 where
    // `edited`.
    static void pickTestWeb(frmOrgProp& w, bool edited)
    {
        // A pick loads the stored web and enables Save, and the count box follows the three
        // organisms of "Test Web".
        Pick(w, QStringLiteral("Test Web"));
        QVERIFY(w.cmdSave->isEnabled());
        QCOMPARE(w.cmbOrgCount->currentText(), QStringLiteral("3"));
        if (edited)
            Retype(w.txtOrgVol[0], QStringLiteral("7"));
    }

    // The confirmation of a Save, answered with OK or Cancel once its title
    // has been read.
    void expectConfirm(const QString& title, bool ok)
    {
        // title and ok are captured by value because the lambda runs later, inside a click, after
        // expectConfirm has returned.
        user_.windows().expect(QStringLiteral("frmConfirmOrg"), [title, ok](QDialog* d) {
            auto* c = static_cast<trophnet::frmConfirmOrg*>(d);
            // The title is read before any button is clicked, because a click closes the dialog.
            // The comparison comes after the click, so a failing QCOMPARE, which returns from the
            // lambda, still leaves the dialog answered instead of stuck in its modal loop.
            const QString shown = c->lblTitle->text();
            // The picture is named after the OK button's text, so "Add" and "Change" confirmations
            // give different files.
            Grab(c, QStringLiteral("frmConfirmOrg_") + c->cmdOK->text());
            (ok ? c->cmdOK : c->cmdCancel)->click();
            QCOMPARE(shown, title);
        });
    }

    // The name-conflict dialog of a changed stored web: it opens on RENAME
    // with no new name; `play` does the rest.
    void expectConflict(std::function<void(trophnet::frmDBMessOrg*)> play)
    {
        // play is captured by value for the same reason as in expectConfirm: it runs inside Save's
        // click, after this function has returned.
        user_.windows().expect(QStringLiteral("frmDBMessOrg"), [play](QDialog* d) {
            auto* m = static_cast<trophnet::frmDBMessOrg*>(d);
            QVERIFY(m->optSave[1]->isChecked());
            QVERIFY(m->txtNewNm->text().isEmpty());
            Grab(m, QStringLiteral("frmDBMessOrg"));
            play(m);
        });
    }

private slots:
    // Qt calls init before every test function, and before every row of a data-driven one, so each
    // row starts with an empty script.
    void init() { user_.start(); }
    // Runs after every row; unanswered or unexpected boxes and dialogs are caught here by the
    // scripted user.
    void cleanup() { user_.finish(); }
    // The message titles that the data tables name.
    void initTestCase() { trophnet::InitGlobals(); }

    // With a fresh library and nothing picked yet, opening shows the default web of seven
    // organisms, and the simulation's web name already takes the default's name.
    void firstOpeningShowsTheDefaultWeb()
    {
        LibraryFolder lib;
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Lake Merrowin"));
        QCOMPARE(w->cmbWebName->count(), 1);
        QCOMPARE(w->cmbOrgCount->currentText(), QStringLiteral("7"));
        // The count box offers the counts 2 to 9, which is eight entries.
        QCOMPARE(w->cmbOrgCount->count(), 8);
        QCOMPARE(w->shapedCount(), 7);
        // The matrix tab plus seven organism tabs gives eight visible tabs, shown as two rows of
        // four.
        QCOMPARE(w->SSTab1->visibleCount(), 8);
        QCOMPARE(w->SSTab1->tabsPerRow(), 4);
        QCOMPARE(w->SSTab1->rowCount(), 2);
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        // On the default web, Save and Delete both start disabled.
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(!w->cmdDelete->isEnabled());
        QCOMPARE(w->txtOrgName[0]->text(), QStringLiteral("Phytoplankton"));
        QCOMPARE(w->txtOrgName[6]->text(), QStringLiteral("Piscivore"));
        // Numbers are shown in the window's own number text: 1E-06 and 5.3E-08 here.
        QCOMPARE(w->txtOrgVol[0]->text(), QStringLiteral("1E-06"));
        QCOMPARE(w->txtGutAbsWat[0]->text(), QStringLiteral("5.3E-08"));
        // A stored negligible half-life comes back ticked.
        QVERIFY(w->chkNeg[0]->isChecked());
        QCOMPARE(w->txtMetHalf[0]->text(), QStringLiteral("1.00E+11"));
        QCOMPARE(w->txtOrg[1][0]->text(), QStringLiteral("1"));  // predator 2 eats prey 1 only
        // The first index of txtOrg is the predator and the second the prey, both counted from 0;
        // every cell of an eighth predator or prey stays hidden while seven organisms are shaped.
        QVERIFY(!w->txtOrg[1][0]->isHidden());
        QVERIFY(!w->txtOrg[6][6]->isHidden());
        QVERIFY(w->txtOrg[7][0]->isHidden());
        QVERIFY(w->txtOrg[0][7]->isHidden());
        // Each predator's column heading follows the count in the same way: the seventh is visible
        // and the eighth is not.
        QVERIFY(w->heads.dietper2[6]->isVisible());
        QVERIFY(!w->heads.dietper2[7]->isVisible());
        QCOMPARE(trophnet::TheState().Web.WebName, std::string("Lake Merrowin"));
        QCOMPARE(w->lblTitle->text(), QStringLiteral("Food Web Properties"));
        QCOMPARE(w->SSTab1->tabButton(0)->text(), QStringLiteral("&Feeding Matrix"));
        // Tab 0 is the matrix and tabs 1 to 9 are the organisms, so index 9 exists even while only
        // seven organism tabs are shown.
        QCOMPARE(w->SSTab1->tabButton(9)->text(), QStringLiteral("Organism &9"));
        Grab(w.get(), QStringLiteral("frmOrgProp_matrix"));
        // A second picture shows the first organism's tab.
        w->SSTab1->setCurrentIndex(1);
        Grab(w.get(), QStringLiteral("frmOrgProp_organism1"));
    }

    void organismTabCaptions_data()
    {
        // caption indexes each organism frame's captions array. The two respiration captions and
        // the two gut captions read only "Water", "Sediment" and "Lipid", because the headings in
        // organismFramesAreNamedPerOrganism name their pairs.
        QTest::addColumn<int>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << 0 << "Organism Name";
        QTest::newRow("volume") << 1 << "Organism Volume";
        QTest::newRow("lipid") << 2 << "Lipid Volume Fraction";
        QTest::newRow("half-life") << 3 << "Biotransformation Half-life";
        QTest::newRow("digestion") << 4 << "Digestion Factor QD";
        QTest::newRow("growth") << 5 << "Growth Rate as Fraction of Volume per Day";
        QTest::newRow("feeding") << 6 << "Feeding Rate as % of Body Mass per Day";
        QTest::newRow("respiration water") << 7 << "Water";
        QTest::newRow("respiration sediment") << 8 << "Sediment";
        QTest::newRow("gut water") << 9 << "Water";
        QTest::newRow("gut lipid") << 10 << "Lipid";
    }
    void organismTabCaptions()
    {
        QFETCH(int, caption);
        QFETCH(QString, text);
        LibraryFolder lib;
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        // All nine organism frames are checked, the two hidden ones included, even though the
        // default web shapes only seven.
        for (size_t j = 0; j < 9; ++j)
            QCOMPARE(w->orgFrames[j].captions[static_cast<size_t>(caption)]->text(), text);
    }

    // Each organism tab's frames and headings carry the organism's index,
    // like its boxes: the left frame holds name to growth rate and the
    // Negligible box, the right one the feeding rate and the two pairs.
    void organismFramesAreNamedPerOrganism()
    {
        LibraryFolder lib;
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        // Only the first and the last index are checked; the object names end in the organism's
        // index from 0.
        for (int j : {0, 8}) {
            const size_t u = static_cast<size_t>(j);
            auto* left = Child<QGroupBox>(w.get(), QStringLiteral("Frame1_%1").arg(j));
            auto* right = Child<QGroupBox>(w.get(), QStringLiteral("Frame2_%1").arg(j));
            QVERIFY(left && right);
            QVERIFY(left->isAncestorOf(w->txtOrgName[u]) && left->isAncestorOf(w->txtGrowRt[u]));
            QVERIFY(left->isAncestorOf(w->chkNeg[u]));
            QVERIFY(right->isAncestorOf(w->txtFeedRt[u]) && right->isAncestorOf(w->txtGutAbsOrg[u]));
            auto* resp = Child<QLabel>(w.get(), QStringLiteral("Label15_%1").arg(j));
            auto* gut = Child<QLabel>(w.get(), QStringLiteral("Label14_%1").arg(j));
            auto* cm3 = Child<QLabel>(w.get(), QStringLiteral("Label18_%1").arg(j));
            auto* days = Child<QLabel>(w.get(), QStringLiteral("Label19_%1").arg(j));
            QVERIFY(resp && gut && cm3 && days);
            QCOMPARE(resp->text(), QStringLiteral("Fractional Respiration"));
            QCOMPARE(gut->text(), QStringLiteral("Gut Absorption Efficiency Parameters"));
            // The caption is "cm" followed by U+00B3, the superscript three.
            QCOMPARE(cm3->text(), QStringLiteral("cm") + QChar(0x00B3));
            QCOMPARE(days->text(), QStringLiteral("d"));
        }
    }

    void tabsPerRowFollowTheCount_data()
    {
        // The rows encode one rule for count + 1 tabs: up to five tabs fit in one row, and more
        // are split into two rows of ceil(tabs / 2). For example, 7 organisms give 8 tabs, which
        // become two rows of 4, and 9 organisms give 10 tabs, which become two rows of 5.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("perRow");
        QTest::addColumn<int>("rows");
        QTest::newRow("2 organisms: one row of 3") << 2 << 3 << 1;
        QTest::newRow("3 organisms: one row of 4") << 3 << 4 << 1;
        QTest::newRow("4 organisms: one row of 5") << 4 << 5 << 1;
        QTest::newRow("5 organisms: two rows of 3") << 5 << 3 << 2;
        QTest::newRow("6 organisms: two rows of 4") << 6 << 4 << 2;
        QTest::newRow("7 organisms: two rows of 4") << 7 << 4 << 2;
        QTest::newRow("8 organisms: two rows of 5") << 8 << 5 << 2;
        QTest::newRow("9 organisms: two rows of 5") << 9 << 5 << 2;
    }
    void tabsPerRowFollowTheCount()
    {
        QFETCH(int, count);
        QFETCH(int, perRow);
        QFETCH(int, rows);
        LibraryFolder lib;
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        // Tab 2 is selected first, so the check below can show that a typed count leaves the
        // current tab alone.
        w->SSTab1->setCurrentIndex(2);
        // setEditText changes the text without emitting activated, which is how typing reaches the
        // window.
        w->cmbOrgCount->setEditText(QString::number(count));
        QCOMPARE(w->SSTab1->visibleCount(), count + 1);
        QCOMPARE(w->SSTab1->tabsPerRow(), perRow);
        QCOMPARE(w->SSTab1->rowCount(), rows);
        // The last organism tab, whose index equals the count, sits in the last row.
        QCOMPARE(w->SSTab1->rowOf(count), rows - 1);
        // Typing a count selects no tab; picking one selects the matrix.
        QCOMPARE(w->SSTab1->currentIndex(), 2);
        // The count box's entries start at 2, so a count's index in the box is count - 2; for
        // example, 5 is at index 3.
        emit w->cmbOrgCount->activated(count - 2);
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        if (count == 5)
            Grab(w.get(), QStringLiteral("frmOrgProp_five"));
        if (count == 9)
            Grab(w.get(), QStringLiteral("frmOrgProp_nine"));
    }

    void okOnTheDefaultWeb_data()
    {
        // question is empty and answer 0 where no box is expected. After an edit, storedName is
        // the default's name with a "User defined - " prefix.
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("renamedStored");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("storedName");
        const QString merrowin = QStringLiteral("Lake Merrowin");
        const QString user = QStringLiteral("User defined - Lake Merrowin");
        // An untouched default web is stored under its own name without any question, and the
        // window closes.
        QTest::newRow("unchanged: stored as it is, no question")
            << false << false << QString() << 0 << true << merrowin;
        QTest::newRow("edited: renamed, not in the library, OK")
            << true << false << T(Msg().TitleWebNotInDb) << platform::MsgOK << true << user;
        QTest::newRow("edited: renamed, not in the library, Cancel keeps it open")
            << true << false << T(Msg().TitleWebNotInDb) << platform::MsgCancel << false << user;
        // When a web of the renamed name already exists in the library, the question changes to
        // "not saved" while the edited values are still the ones stored.
        QTest::newRow("edited: the renamed web is stored, the edits stay")
            << true << true << T(Msg().TitleWebNotSaved) << platform::MsgOK << true << user;
    }
    void okOnTheDefaultWeb()
    {
        QFETCH(bool, edit);
        QFETCH(bool, renamedStored);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QString, storedName);
        LibraryFolder lib;
        // Seeding a stored web under the prefixed name makes the renamed web count as stored but
        // different.
        if (renamedStored) {
            QVERIFY(lib.writeWeb(QStringLiteral("User defined - Lake Merrowin"), SimpleWeb(3)));
            lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("User defined - Lake Merrowin")});
        }
        StepHostStub host(kOpenSteps);
        platform::ScriptedMessages& boxes = user_.boxes();
        auto w = Open(host);
        if (edit)
            Retype(w->txtOrgVol[0], QStringLiteral("2E-06"));
        // No box is queued where the row expects none, so any box that did appear would be
        // unscripted.
        if (!question.isEmpty())
            boxes.expect(question.toStdString(), answer);
        w->cmdOK->click();

        const trophnet::SimulationState& s = trophnet::TheState();
        // The window closes unless the question was cancelled.
        QCOMPARE(w->isVisible(), !closes);
        // The flag is set and the values are stored in every row, including Cancel; Cancel only
        // keeps the window open.
        QCOMPARE(s.Flow.OrgPropDone, kTrue);
        QCOMPARE(T(s.Web.WebName), storedName);
        QCOMPARE(w->cmbWebName->currentText(), storedName);
        QCOMPARE(int(s.Web.OrgCount), 7);
        QCOMPARE(s.Web.OrgName[6], std::string("Piscivore"));
        // The retyped first volume reaches the simulation's web, including in the row that stays
        // open.
        QCOMPARE(s.Web.OrgVol[0], edit ? 2E-06f : 1E-06f);
        QCOMPARE(s.Web.MetHalf[0], static_cast<float>(1E+11));
        QCOMPARE(s.Web.DietMatrix[trophnet::Cell(0, 1)], 1.0f);
        // The host records the step calls; they come only when the window closes: step 5 enabled,
        // step 4 marked, then the focus moved to step 5.
        const QStringList expectedCalls = closes ? QStringList{"enable5", "mark4", "focus5"} : QStringList{};
        QCOMPARE(host.calls, expectedCalls);
    }

    void secondOkOnlyMovesTheFocus()
    {
        LibraryFolder lib;
        StepHostStub host(kOpenSteps);
        // The simulation holds a two-organism web under the default's name, and the window opens
        // on it instead of the library's seven-organism default.
        trophnet::TheState().Web = SimpleWeb(2);
        trophnet::TheState().Web.WebName = "Lake Merrowin";
        // This models step 4 already done, so the window opens on the simulation's web.
        host.enabled[5] = true;  // step 4 done before: the window shows WebInput
        auto w = Open(host);
        QCOMPARE(w->cmbOrgCount->currentText(), QStringLiteral("2"));
        QCOMPARE(w->txtOrgName[1]->text(), QStringLiteral("Org2"));
        platform::ScriptedMessages& boxes = user_.boxes();
        // WebInput differs from the stored default: renamed, and not stored.
        boxes.expect(Msg().TitleWebNotInDb, platform::MsgOK);
        w->cmdOK->click();
        // With step 5 already enabled, a second OK only moves the focus; it neither re-enables
        // step 5 nor marks step 4.
        QCOMPARE(host.calls, QStringList{"focus5"});
    }

    // Save, one function a case. The window is open on "Test Web" picked
    // from the library of storeTestWebs (edited: its first volume retyped
    // to 7), or on a new name; Save is pressed on an organism tab.
    void saveUnderANewNameAddsTheWeb()
    {
        LibraryFolder lib;
        storeTestWebs(lib);
        const QStringList listed = lib.list();
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        // Typing a new name and then leaving the box lets the window re-evaluate Save, which is
        // enabled for a name not in the library.
        w->cmbWebName->setEditText(QStringLiteral("Brand New"));
        Blur(*w);
        expectConfirm(QStringLiteral("Add Food Web"), true);
        pressSave(*w);
        QVERIFY(lib.exists(QStringLiteral("Brand New")));
        // The new name is added at the end of the list, after the three entries from
        // storeTestWebs.
        QCOMPARE(lib.list(), listed + QStringList{"Brand New"});
        QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Brand New"));
        // Three listed webs plus the new one give four entries in the name box.
        QCOMPARE(w->cmbWebName->count(), 4);
        // The saved file carries the window's values, which here are the default's seven
        // organisms.
        QCOMPARE(lib.readWeb(QStringLiteral("Brand New")).OrgName[6], std::string("Piscivore"));
        QVERIFY(w->cmdSave->isEnabled());
    }

    void saveOfTheStoredWebUnchangedSaysItExists()
    {
        LibraryFolder lib;
        storeTestWebs(lib);
        const QStringList listed = lib.list();
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        pickTestWeb(*w, false);
        // The expectation names both the title and the prompt, so a different message under the
        // same title would not match.
        user_.boxes().expect(Msg().TitleCannotSaveWeb, Msg().MsgWebExists, platform::MsgOK);
        pressSave(*w);
        // Nothing is written: the list is unchanged.
        QCOMPARE(lib.list(), listed);
    }

    void saveChangedWithChangeRewritesTheStoredWeb()
    {
        LibraryFolder lib;
        storeTestWebs(lib);
        const QStringList listed = lib.list();
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        pickTestWeb(*w, true);
        expectConflict([](trophnet::frmDBMessOrg* m) {
            // With CHANGE chosen, the text typed into the new-name box is not used.
            m->txtNewNm->setText(QStringLiteral("ignored"));
            m->optSave[0]->setChecked(true);
            m->cmdOK->click();
        });
        expectConfirm(QStringLiteral("Change Food Web"), true);
        pressSave(*w);
        // The stored "Test Web" now holds the retyped first volume of 7, and no entry is added to
        // the list.
        QCOMPARE(lib.readWeb(QStringLiteral("Test Web")).OrgVol[0], 7.0f);
        QCOMPARE(lib.list(), listed);
        QCOMPARE(T(trophnet::TheState().Web.WebName), QStringLiteral("Test Web"));
        QCOMPARE(w->txtOrgVol[0]->text(), QStringLiteral("7"));
    }

    void saveChangedWithRenameToAnEmptyNameAsksForOne()
    {
        LibraryFolder lib;
        storeTestWebs(lib);
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        pickTestWeb(*w, true);
        // The "incomplete" box is raised from inside the conflict dialog's OK, so it is queued
        // before Save is pressed.
        user_.boxes().expect(Msg().TitleIncomplete, platform::MsgOK);
        expectConflict([](trophnet::frmDBMessOrg* m) {
            m->cmdOK->click();
            // OK with an empty new name leaves the dialog open, highlights the name box and sets
            // the operation to add.
            QVERIFY(m->isVisible());
            QVERIFY(platform::FieldHighlighted(m->txtNewNm));
            QCOMPARE(trophnet::TheState().Edit.DbOperation, trophnet::DbAdd);
            m->txtNewNm->setText(QStringLiteral("x"));
            // Any new text in the name box takes the highlight off.
            QVERIFY(!platform::FieldHighlighted(m->txtNewNm));
            m->cmdCancel->click();
        });
        pressSave(*w);
        // Cancel in the conflict dialog stores nothing: the stored first volume is still 1.
        QCOMPARE(lib.readWeb(QStringLiteral("Test Web")).OrgVol[0], 1.0f);
    }

    void saveChangedWithRenameToAListedNameReplacesIt()
    {
        LibraryFolder lib;
        storeTestWebs(lib);
        const QStringList listed = lib.list();
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        pickTestWeb(*w, true);
        // Renaming onto a listed web first warns that the current web differs, then asks for the
        // usual "Add" confirmation.
        user_.boxes().expect(Msg().TitleNewValues, Msg().MsgCurWebDiffers, platform::MsgOK);
        expectConflict([](trophnet::frmDBMessOrg* m) {
            m->txtNewNm->setText(QStringLiteral("Other Web"));
            m->cmdOK->click();
        });
        expectConfirm(QStringLiteral("Add Food Web"), true);
        pressSave(*w);
        // "Other Web" is overwritten as a whole: it now has three organisms and the edited first
        // volume, and the list keeps a single entry for it.
        const trophnet::WebInput other = lib.readWeb(QStringLiteral("Other Web"));
        QCOMPARE(int(other.OrgCount), 3);
        QCOMPARE(other.OrgVol[0], 7.0f);
        QCOMPARE(lib.list(), listed);
        QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Other Web"));
    }

    void saveChangedWithRenameThenCancelInTheConfirmationStoresNothing()
    {
        LibraryFolder lib;
        storeTestWebs(lib);
        const QStringList listed = lib.list();
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        pickTestWeb(*w, true);
        expectConflict([](trophnet::frmDBMessOrg* m) {
            m->txtNewNm->setText(QStringLiteral("Renamed"));
            m->cmdOK->click();
        });
        expectConfirm(QStringLiteral("Add Food Web"), false);
        pressSave(*w);
        QVERIFY(!lib.exists(QStringLiteral("Renamed")));
        QCOMPARE(lib.list(), listed);
        // Cancel in the confirmation leaves the library untouched, yet the simulation's web
        // already carries the new name, while the name box still shows the picked web.
        QCOMPARE(T(trophnet::TheState().Web.WebName), QStringLiteral("Renamed"));
        QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Test Web"));
        QCOMPARE(w->txtOrgVol[0]->text(), QStringLiteral("7"));
    }

    void del_data()
    {
        // After "Test Web" is picked: its first volume retyped, or another
        // name typed (empty: neither).
        QTest::addColumn<QString>("volume");
        // operation is the DbOperation the confirmation must find, firstLine its message label,
        // and shownAfter the name box's text after Delete.
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("restoreAnswer");  // 0: no question
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<bool>("recordKept");  // WebInput and the flag as before Delete
        const QString deletion = QStringLiteral("The Following Deletion will be made from your Trophnet database\n");
        const QString simulation = QStringLiteral("The following deletion will be made from the current simulation");
        // An unedited stored web is removed, and the window falls back to the default web.
        QTest::newRow("stored: deleted")
            << "" << "" << int(trophnet::DbDelete) << deletion << true << 0 << QStringLiteral("Lake Merrowin") << false;
        QTest::newRow("stored: delete cancelled")
            << "" << "" << int(trophnet::DbDelete) << deletion << false << 0 << QStringLiteral("Test Web") << true;
        // An edited stored web is reverted to its stored values instead; the restore question
        // follows the confirmation's OK.
        QTest::newRow("edited: reverted")
            << "7" << "" << int(trophnet::DbRevert) << simulation << true << platform::MsgOK
            << QStringLiteral("Test Web") << true;
        // When the restore question is cancelled, the confirmation stays open and is then
        // cancelled too.
        QTest::newRow("edited: restore question cancelled, then Cancel")
            << "7" << "" << int(trophnet::DbRevert) << simulation << true << platform::MsgCancel
            << QStringLiteral("Test Web") << true;
        // A name that is not stored is discarded, and the window returns to the default web.
        QTest::newRow("not stored: discarded")
            << "" << "Unsaved Web" << int(trophnet::DbDiscard) << simulation << true << platform::MsgOK
            << QStringLiteral("Lake Merrowin") << true;
        QTest::newRow("not stored: discard cancelled")
            << "" << "Unsaved Web" << int(trophnet::DbDiscard) << simulation << false << 0
            << QStringLiteral("Unsaved Web") << true;
    }
    void del()
    {
        QFETCH(QString, volume);
        QFETCH(QString, typedName);
        QFETCH(int, operation);
        QFETCH(QString, firstLine);
        QFETCH(bool, confirm);
        QFETCH(int, restoreAnswer);
        QFETCH(QString, shownAfter);
        QFETCH(bool, recordKept);
        LibraryFolder lib;
        storeTestWebs(lib);
        const QStringList listed = lib.list();
        StepHostStub host(kOpenSteps);
        platform::ScriptedMessages& boxes = user_.boxes();
        platform::ModalScript& windows = user_.windows();
        auto w = Open(host);
        Pick(*w, QStringLiteral("Test Web"));
        if (!volume.isEmpty())
            Retype(w->txtOrgVol[0], volume);
        if (!typedName.isEmpty())
            w->cmbWebName->setEditText(typedName);

        // These values are seeded after the window's edits and stand for a web validated earlier;
        // they show whether Delete writes to the simulation.
        trophnet::SimulationState& s = trophnet::TheState();
        trophnet::WebInput before = SimpleWeb(2);
        before.WebName = "Validated before";
        s.Web = before;
        s.Flow.OrgPropDone = kTrue;

        if (restoreAnswer)
            boxes.expect(Msg().TitleRestoreOriginal, Msg().MsgRestoreOriginal, restoreAnswer);
        // Capturing by reference works because the dialog runs modally inside the Delete click
        // below, while every local is still alive.
        windows.expect(QStringLiteral("frmConfirmOrg"), [&](QDialog* d) {
            auto* c = static_cast<trophnet::frmConfirmOrg*>(d);
            // The operation is checked while the confirmation is up, which is when the window has
            // already chosen it.
            QCOMPARE(s.Edit.DbOperation, operation);
            QCOMPARE(c->lblTitle->text(), QStringLiteral("Delete Food Web"));
            QCOMPARE(c->cmdOK->text(), QStringLiteral("Delete"));
            QCOMPARE(c->lblMsg->text(), firstLine);
            if (operation == trophnet::DbRevert)
                Grab(c, QStringLiteral("frmConfirmOrg_revert"));
            if (!confirm) {
                c->cmdCancel->click();
                return;
            }
            c->cmdOK->click();
            // After the restore question is cancelled, the confirmation is still visible and needs
            // its own Cancel.
            if (restoreAnswer == platform::MsgCancel) {
                QVERIFY(c->isVisible());
                c->cmdCancel->click();
            }
        });
        w->cmdDelete->click();
        QCOMPARE(w->cmbWebName->currentText(), shownAfter);
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        if (operation == trophnet::DbDelete && confirm) {
            QVERIFY(!lib.exists(QStringLiteral("Test Web")));
            // A confirmed delete drops "Test Web" from the list and shows the default web's seven
            // organisms.
            QCOMPARE(lib.list(), (QStringList{"Lake Merrowin", "Other Web"}));
            QCOMPARE(w->cmbOrgCount->currentText(), QStringLiteral("7"));
        } else {
            QCOMPARE(lib.list(), listed);
            QVERIFY(lib.exists(QStringLiteral("Test Web")));
        }
        if (operation == trophnet::DbRevert)
            QCOMPARE(w->txtOrgVol[0]->text(), restoreAnswer == platform::MsgOK ? QStringLiteral("1") : QStringLiteral("7"));
        if (recordKept) {
            QCOMPARE(s.Web.WebName, before.WebName);
            QCOMPARE(int(s.Web.OrgCount), 2);
            QCOMPARE(s.Web.OrgName[1], std::string("Org2"));
        } else {
            // Only a confirmed delete of a stored web replaces the simulation's web; every other
            // row keeps the seeded two-organism web.
            QCOMPARE(int(s.Web.OrgCount), 3);  // the deleted web's values, stored by Delete
        }
        // The done flag stays set in every row, confirmed or not.
        QCOMPARE(s.Flow.OrgPropDone, kTrue);
    }

    void deleteShowsABoxHoldingNoNumberAsItHoldsIt_data()
    {
        // In "Test Web" (stored: organism 2's volume 2, organism 3 eats
        // organism 1 at 1), or in it typed under a name not stored.
        QTest::addColumn<bool>("diet");      // prey 1 of predator 3, else organism 2's volume
        // The rows cover three texts that are not numbers, each in two boxes, each reverted or
        // discarded: twelve cases. shown is how the confirmation must print the box's text.
        QTest::addColumn<QString>("typed");  // the box's new text
        QTest::addColumn<bool>("stored");    // reverted to "Test Web", else discarded
        QTest::addColumn<QString>("shown");  // the confirmation's label of the box
        QTest::newRow("volume \"abc\": reverted") << false << "abc" << true << "\"abc\"";
        QTest::newRow("volume emptied: reverted") << false << "" << true << "an empty text";
        QTest::newRow("volume \"1,5\": reverted") << false << "1,5" << true << "\"1,5\"";
        QTest::newRow("diet cell \"abc\": reverted") << true << "abc" << true << "\"abc\"";
        QTest::newRow("diet cell emptied: reverted") << true << "" << true << "an empty text";
        QTest::newRow("diet cell \"1,5\": reverted") << true << "1,5" << true << "\"1,5\"";
        QTest::newRow("volume \"abc\": discarded") << false << "abc" << false << "\"abc\"";
        QTest::newRow("volume emptied: discarded") << false << "" << false << "an empty text";
        QTest::newRow("volume \"1,5\": discarded") << false << "1,5" << false << "\"1,5\"";
        QTest::newRow("diet cell \"abc\": discarded") << true << "abc" << false << "\"abc\"";
        QTest::newRow("diet cell emptied: discarded") << true << "" << false << "an empty text";
        QTest::newRow("diet cell \"1,5\": discarded") << true << "1,5" << false << "\"1,5\"";
    }
    // Delete runs no field check: a box the user typed no number into is
    // dropped with the rest. The confirmation shows it as it holds it,
    // never the number the simulation read from it, which neither the box
    // nor the stored web holds; OK and the restore question then leave the
    // library and the simulation as they were.
    void deleteShowsABoxHoldingNoNumberAsItHoldsIt()
    {
        QFETCH(bool, diet);
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(QString, shown);
        LibraryFolder lib;
        storeTestWebs(lib);
        const QStringList listed = lib.list();
        // The stored file is kept byte for byte, so the check after Delete can show that it was
        // not rewritten at all.
        const QByteArray file = lib.read(QStringLiteral("Test Web.txt"));
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        Pick(*w, QStringLiteral("Test Web"));
        // An unstored name in the name box turns Delete into a discard instead of a revert.
        if (!stored)
            w->cmbWebName->setEditText(QStringLiteral("Unsaved Web"));
        // dietBox(0, 2) is prey 1 of predator 3, and txtOrgVol[1] is organism 2's volume.
        QLineEdit* box = diet ? w->dietBox(0, 2) : w->txtOrgVol[1];
        // These are the stored values before the retype, and the values a revert must restore.
        QCOMPARE(box->text(), QString::fromLatin1(diet ? "1" : "2"));
        Retype(box, typed);
        QCOMPARE(box->text(), typed);

        trophnet::SimulationState& s = trophnet::TheState();
        trophnet::WebInput before = SimpleWeb(2);
        before.WebName = "Validated before";
        s.Web = before;
        s.Flow.OrgPropDone = kTrue;

        QString label, tip, neighbour;
        bool clear = true;
        // The restore question is answered OK in every row.
        user_.boxes().expect(Msg().TitleRestoreOriginal, Msg().MsgRestoreOriginal, platform::MsgOK);
        user_.windows().expect(QStringLiteral("frmConfirmOrg"), [&](QDialog* d) {
            auto* c = static_cast<trophnet::frmConfirmOrg*>(d);
            QCOMPARE(s.Edit.DbOperation, stored ? int(trophnet::DbRevert) : int(trophnet::DbDiscard));
            // The label sits at the same indexes as the retyped box in the confirmation's grid.
            const QLabel* l = diet ? c->lblOrg[0][2] : c->lblOrgVol[1];
            label = l->text();
            // Whole: not shortened.
            tip = l->toolTip();
            // The neighbouring label holds a readable number, so it shows the number in the
            // simulation's format.
            neighbour = (diet ? c->lblOrg[0][1] : c->lblOrgVol[0])->text();
            if (diet) {
                // The rows overlap at their borders by design, and by no
                // more where a cell grows; the row's head stays beside it.
                const int overlap = trophnet::CellRect(1, 0).bottom() - trophnet::CellRect(1, 1).top();
                for (const QLabel* below : {c->lblOrg[1][2], c->lblOrg[1][0], c->heads.dietper1[1]})
                    clear &= below->y() >= l->y() + l->height() - 1 - overlap;
                // The label's own row head must start within one cell height of the label's top,
                // so it stays level with the row.
                clear &= c->heads.dietper1[0]->y() < l->y() + trophnet::CellRect(1, 0).height();
            }
            // For a volume, the confirmation is switched to the tab that holds organism 2's values
            // before its picture is taken.
            if (!diet)
                c->SSTab1->setCurrentIndex(2);
            // The data tag names the picture, with its double quotes removed so the file name
            // holds none.
            Grab(c, QStringLiteral("frmConfirmOrg_noNumber_%1").arg(QTest::currentDataTag()).remove(QLatin1Char('"')));
            c->cmdOK->click();
        });
        w->cmdDelete->click();
        QVERIFY(user_.settled());
        QCOMPARE(label, shown);
        // An empty tooltip, together with the label holding the whole text.
        QCOMPARE(tip, QString());
        QVERIFY(clear);
        // The boxes beside it hold numbers, shown as the simulation has them.
        QCOMPARE(neighbour, QStringLiteral("1.00"));
        QCOMPARE(lib.list(), listed);
        // The file compares equal byte for byte: neither revert nor discard rewrote it.
        QCOMPARE(lib.read(QStringLiteral("Test Web.txt")), file);
        // A revert stays on "Test Web", and a discard goes back to the default web.
        QCOMPARE(w->cmbWebName->currentText(), QString::fromLatin1(stored ? "Test Web" : "Lake Merrowin"));
        if (stored)
            QCOMPARE(box->text(), QString::fromLatin1(diet ? "1" : "2"));
        // The simulation keeps the seeded web: Delete never passed the box's text to it.
        QCOMPARE(s.Web.WebName, before.WebName);
        QCOMPARE(int(s.Web.OrgCount), 2);
        QCOMPARE(s.Web.OrgVol[1], 2.0f);
        QCOMPARE(s.Flow.OrgPropDone, kTrue);
    }

    void deleteAfterARejectedOkDoesNothing()
    {
        LibraryFolder lib;
        storeTestWebs(lib);
        StepHostStub host(kOpenSteps);
        platform::ScriptedMessages& boxes = user_.boxes();
        auto w = Open(host);
        Pick(*w, QStringLiteral("Test Web"));
        // "abc" in a lipid box makes OK's field check fail.
        Retype(w->txtLipVol[0], QStringLiteral("abc"));
        boxes.expect(Msg().TitleNonNumeric, platform::MsgOK);
        w->cmdOK->click();
        QVERIFY(w->isVisible());
        // After the rejection, the window shows organism 1's tab, where the rejected box is
        // highlighted, and the done flag stays cleared.
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QVERIFY(platform::FieldHighlighted(w->txtLipVol[0]));
        QCOMPARE(trophnet::TheState().Flow.OrgPropDone, kFalse);
        // Neither a box nor a dialog is scripted for this Delete; the only effect checked is the
        // return to the matrix tab.
        w->cmdDelete->click();
        QCOMPARE(w->SSTab1->currentIndex(), 0);
    }

    void countBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typed");
        // shaped is the organism count the window lays out, messages the number of range warnings
        // and stored the count StoreOrgProp writes.
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<int>("shaped");
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("stored");
        // Counts below 2 and texts that are not numbers are put back to "2" with one warning.
        QTest::newRow("1: back to 2 with the message") << "1" << false << "2" << 2 << 1 << 2;
        QTest::newRow("abc: back to 2 with the message") << "abc" << false << "2" << 2 << 1 << 2;
        QTest::newRow("emptied: back to 2 with the message") << "" << false << "2" << 2 << 1 << 2;
        // The two halves show how a fractional count is read: 2.5 shapes two organisms and 3.5
        // four, so a half goes to the even neighbour.
        QTest::newRow("2.5: two organisms") << "2.5" << false << "2.5" << 2 << 0 << 2;
        QTest::newRow("3.5: four organisms") << "3.5" << false << "3.5" << 4 << 0 << 4;
        // Typed one key at a time, the "1" is out of range and the box goes back to "2" with a
        // warning; the "0" then gives "02", which reads as 2 without a second warning.
        QTest::newRow("10 typed: fails at its first character") << "10" << true << "02" << 2 << 1 << 2;
    }
    void countBox()
    {
        QFETCH(QString, text);
        QFETCH(bool, typed);
        QFETCH(QString, shownText);
        QFETCH(int, shaped);
        QFETCH(int, messages);
        QFETCH(int, stored);
        LibraryFolder lib;
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        platform::ScriptedMessages& boxes = user_.boxes();
        // One warning is queued for each message the row expects.
        for (int i = 0; i < messages; ++i)
            boxes.expect(Msg().TitleInvalidEntry, Msg().MsgOrgCountRange, platform::MsgOK);
        if (typed) {
            // Selecting first and then sending keys checks each character as it comes, unlike
            // setEditText, which hands over the whole text at once.
            w->cmbOrgCount->lineEdit()->selectAll();
            QTest::keyClicks(w->cmbOrgCount->lineEdit(), text);
        } else {
            w->cmbOrgCount->setEditText(text);
        }
        // The range warning offers only an OK button.
        if (messages)
            QCOMPARE(boxes.shown().front().style, platform::StyleOkOnly);
        QCOMPARE(w->cmbOrgCount->currentText(), shownText);
        QCOMPARE(w->shapedCount(), shaped);
        QCOMPARE(w->SSTab1->visibleCount(), shaped + 1);
        // The last shaped cell is visible, and the first cell of the next predator is hidden.
        QVERIFY(!w->txtOrg[shaped - 1][shaped - 1]->isHidden());
        QVERIFY(w->txtOrg[shaped][0]->isHidden());
        // StoreOrgProp is called directly, so the stored count can be read without the OK path's
        // checks and questions.
        w->StoreOrgProp();
        QCOMPARE(int(trophnet::TheState().Web.OrgCount), stored);
    }

    void negligible_data()
    {
        // remembered is the half-life the window keeps for unticking. While "2E11" is typed, the
        // keys pass through 2, 2E, 2E1 and 2E11; 2E1 is 20, the last value below 1E+11, so 20 is
        // remembered. 2E11 then reaches the threshold, which ticks the box and shows 1.00E+11.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<float>("remembered");
        QTest::addColumn<float>("stored");
        QTest::newRow("2E11 typed: ticked, 20 remembered on the way")
            << "2E11" << "1.00E+11" << true << 20.0f << static_cast<float>(1E+11);
        QTest::newRow("12.5 typed: not ticked") << "12.5" << "12.5" << false << 12.5f << 12.5f;
        // 5E10 is below 1E+11, so it is kept as typed and stored as it is.
        QTest::newRow("5E10 typed: below 1E+11, not ticked") << "5E10" << "5E10" << false << 5E10f << 5E10f;
    }
    void negligible()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, ticked);
        QFETCH(float, remembered);
        QFETCH(float, stored);
        LibraryFolder lib;
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        QLineEdit* box = w->txtMetHalf[0];
        QCheckBox* neg = w->chkNeg[0];
        // Emptying a ticked box unticks it, which shows the remembered "0".
        Retype(box, QString());
        QCOMPARE(box->text(), QStringLiteral("0"));
        QVERIFY(!neg->isChecked());
        // The box is now unticked, so a second emptying leaves it empty instead of showing a
        // number.
        Retype(box, QString());
        QVERIFY(box->text().isEmpty());
        // The focus is given to the box so the keys arrive as typing and each one is handled.
        box->setFocus();
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), shown);
        QCOMPARE(neg->isChecked(), ticked);
        // The remembered value lives in the library's temporary record for organism 1.
        QCOMPARE(w->library()->temp().TempMetHalf[0], remembered);
        w->StoreOrgProp();
        // A ticked box stores 1E+11, whatever value is remembered.
        QCOMPARE(trophnet::TheState().Web.MetHalf[0], stored);
        // Ticking shows 1.00E+11; unticking the remembered half-life.
        neg->setChecked(true);
        QCOMPARE(box->text(), QStringLiteral("1.00E+11"));
        neg->setChecked(false);
        // Unticking shows the remembered value in the window's number text, so 12.5 comes back as
        // NumberText(12.5f).
        QCOMPARE(box->text(), QString::fromStdString(trophnet::NumberText(remembered)));
    }

    void negligibleAfterClearFieldsShowsZero()
    {
        LibraryFolder lib;
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        // ClearFields unticks all nine Negligible boxes and leaves zero as the remembered
        // half-life.
        w->ClearFields();
        for (int j = 0; j < 9; ++j)
            QVERIFY(!w->chkNeg[static_cast<size_t>(j)]->isChecked());
        w->chkNeg[2]->setChecked(true);
        QCOMPARE(w->txtMetHalf[2]->text(), QStringLiteral("1.00E+11"));
        w->chkNeg[2]->setChecked(false);
        // After a clear, unticking shows the remembered 0.
        QCOMPARE(w->txtMetHalf[2]->text(), QStringLiteral("0"));
    }

    void fiveOrganismsStoredAfterShapingToThree()
    {
        LibraryFolder lib;
        trophnet::WebInput five = SimpleWeb(5);
        // Cell takes the prey first and the predator second, so both cells are in predator 4's
        // column.
        five.DietMatrix[trophnet::Cell(1, 3)] = 0.25f;  // predator 4 eats prey 1 and 2
        five.DietMatrix[trophnet::Cell(0, 3)] = 0.75f;
        QVERIFY(lib.writeWeb(QStringLiteral("Five"), five));
        lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Five")});
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        Pick(*w, QStringLiteral("Five"));
        QCOMPARE(w->shapedCount(), 5);
        // Shaping down to three hides the fourth predator and the fourth prey, but every box keeps
        // its text.
        w->cmbOrgCount->setEditText(QStringLiteral("3"));
        QVERIFY(w->txtOrg[3][0]->isHidden());
        QVERIFY(w->txtOrg[0][3]->isHidden());
        QCOMPARE(w->txtOrg[3][1]->text(), QStringLiteral("0.25"));
        // txtOrg[3][1] is prey 2 of predator 4, matching Cell(1, 3), and txtOrg[4][3] is prey 4 of
        // predator 5.
        QCOMPARE(w->txtOrg[4][3]->text(), QStringLiteral("0"));
        w->StoreOrgProp();
        const trophnet::WebInput& s = trophnet::TheState().Web;
        QCOMPARE(int(s.OrgCount), 3);
        QCOMPARE(s.WebName, std::string("Five"));
        // For organisms 4 to 9, the stored values are zeroed: names, volumes, gut values and each
        // of their prey rows across all nine predators.
        for (size_t j = 3; j < 9; ++j) {
            QVERIFY(s.OrgName[j].empty());
            QCOMPARE(s.OrgVol[j], 0.0f);
            QCOMPARE(s.GutOrg[j], 0.0f);
            for (int k = 0; k < 9; ++k)
                QCOMPARE(s.DietMatrix[trophnet::Cell(static_cast<int>(j), k)], 0.0f);
        }
        // Organism 3's volume is kept from the stored web.
        QCOMPARE(s.OrgVol[2], 3.0f);
        // The hidden predator columns 4 and 5 keep what their boxes hold.
        QCOMPARE(s.DietMatrix[trophnet::Cell(0, 3)], 0.75f);
        QCOMPARE(s.DietMatrix[trophnet::Cell(1, 3)], 0.25f);
        QCOMPARE(s.DietMatrix[trophnet::Cell(0, 4)], 1.0f);
        // Raising the count again shows the old texts.
        w->cmbOrgCount->setEditText(QStringLiteral("5"));
        QCOMPARE(w->txtOrgName[4]->text(), QStringLiteral("Org5"));
        QCOMPARE(w->txtOrg[3][3]->text(), QStringLiteral("0"));
        QVERIFY(!w->txtOrg[4][4]->isHidden());
    }

    void failingDietColumn_data()
    {
        // The predator column whose first three cells are set to a total of 0.5; focusColumn is
        // where the focus must land after the rejection.
        QTest::addColumn<int>("column");  // predator K
        QTest::addColumn<int>("focusColumn");
        QTest::newRow("visible column 2: focus on its first cell") << 2 << 2;
        // With the count at 3, predator 5's column is hidden, so the focus falls back to the first
        // visible cell, in column 1.
        QTest::newRow("hidden column 5: focus on the first visible cell") << 5 << 1;
    }
    void failingDietColumn()
    {
        QFETCH(int, column);
        QFETCH(int, focusColumn);
        LibraryFolder lib;
        QVERIFY(lib.writeWeb(QStringLiteral("Five"), SimpleWeb(5)));
        lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Five")});
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        Pick(*w, QStringLiteral("Five"));
        // Shaping "Five" down to three makes column 2 visible and column 5 hidden.
        w->cmbOrgCount->setEditText(QStringLiteral("3"));
        const size_t k = static_cast<size_t>(column - 1);
        w->txtOrg[k][0]->setText(QStringLiteral("0.2"));
        w->txtOrg[k][1]->setText(QStringLiteral("0.3"));
        // The first three cells of the column now total 0.2 + 0.3 + 0 = 0.5, which is not 1.
        w->txtOrg[k][2]->setText(QStringLiteral("0"));
        // Tab 2 is chosen so the window's jump back to the matrix on rejection can be seen.
        w->SSTab1->setCurrentIndex(2);
        platform::ScriptedMessages& boxes = user_.boxes();
        boxes.expect(Msg().TitleInvalidEntry, Msg().MsgDietSum, platform::MsgOK);
        w->cmdOK->click();
        QVERIFY(user_.settled());
        QVERIFY(w->isVisible());
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        // Each of the column's first three cells is emptied and highlighted.
        for (size_t i = 0; i < 3; ++i) {
            QVERIFY(w->txtOrg[k][i]->text().isEmpty());
            QVERIFY(platform::FieldHighlighted(w->txtOrg[k][i]));
        }
        QCOMPARE(w->focusWidget(), w->txtOrg[static_cast<size_t>(focusColumn - 1)][0]);
        QVERIFY(w->focusWidget()->isVisibleTo(w.get()));
        // A column that does not total 1 sets the input error, not the matrix error.
        QCOMPARE(trophnet::TheState().Edit.InputError, kTrue);
        QCOMPARE(trophnet::TheState().Edit.MatrixError, kFalse);
        Grab(w.get(), QStringLiteral("frmOrgProp_column_rejected"));
        // Typing into one cell of the column takes the highlight off the whole column.
        w->txtOrg[k][1]->setText(QStringLiteral("1"));
        for (size_t i = 0; i < 3; ++i)
            QVERIFY(!platform::FieldHighlighted(w->txtOrg[k][i]));
        // The next OK passes: the emptied column totals 1 now.
        w->txtOrg[k][0]->setText(QStringLiteral("0"));
        w->txtOrg[k][2]->setText(QStringLiteral("0"));
        // The values now differ from the stored "Five", so OK asks whether to go on unsaved; OK
        // closes the window.
        boxes.expect(Msg().TitleWebNotSaved, platform::MsgOK);
        w->cmdOK->click();
        QVERIFY(!w->isVisible());
    }

    // New Food Web on a list that cannot be read: the question says that
    // whether the web is stored could not be checked, naming the list and
    // the reason, never that the web is not stored; OK opens the new food
    // web dialog, Cancel returns.
    void newFoodWebOnAnUnreadableListAsksAsUnchecked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK opens the dialog") << platform::MsgOK;
        QTest::newRow("Cancel returns") << platform::MsgCancel;
    }
    void newFoodWebOnAnUnreadableListAsksAsUnchecked()
    {
        QFETCH(int, answer);
        LibraryFolder lib;
        // A list that exists but cannot be read as a file.
        QVERIFY(QFile::remove(lib.data(QStringLiteral("directory.txt"))));
        QVERIFY(QDir().mkpath(lib.data(QStringLiteral("directory.txt"))));
        StepHostStub host(kOpenSteps);
        platform::ScriptedMessages& boxes = user_.boxes();
        platform::ModalScript& windows = user_.windows();
        // Opening warns once about the list.
        boxes.expect(Msg().TitleWebNotRead, platform::MsgOK);  // the opening's warning
        auto w = Open(host);
        QVERIFY(user_.settled());
        // The count is taken after opening, so only the boxes raised by New Food Web are counted
        // below.
        const size_t before = boxes.shown().size();
        boxes.expect(Msg().TitleWebNotChecked, answer);
        bool opened = false;
        if (answer == platform::MsgOK)
            windows.expect(QStringLiteral("frmNewOrg"), [&](QDialog* d) {
                opened = true;
                static_cast<trophnet::frmNewOrg*>(d)->cmdCancel->click();
            });
        w->cmdNewOrg->click();
        QVERIFY(user_.settled());
        QCOMPARE(opened, answer == platform::MsgOK);
        // One box only: the question.
        QCOMPARE(boxes.shown().size(), before + 1);
        const std::string& prompt = boxes.shown().back().prompt;
        // The expected path comes from the same library class over the program folder, so it
        // matches the path the window reports.
        const std::string listPath = trophnet::WebLibrary(trophnet::ProgramFolder()).listPath();
        QVERIFY2(prompt.find(listPath) != std::string::npos, prompt.c_str());
        QVERIFY2(prompt.find("could not be checked") != std::string::npos, prompt.c_str());
        // The prompt must not claim the web is missing from the library; it must only say the
        // check could not be made.
        QVERIFY2(prompt.find(Msg().MsgWebNotInDb) == std::string::npos, prompt.c_str());
        QVERIFY(w->isVisible());
    }

    void newFoodWeb_data()
    {
        QTest::addColumn<bool>("edited");
        // questionAnswer is 0 where no question is expected: an unchanged default goes straight to
        // the dialog.
        QTest::addColumn<int>("questionAnswer");  // 0: no question
        QTest::addColumn<bool>("accept");         // OK in the new food web dialog
        QTest::newRow("unchanged default: dialog at once, OK") << false << 0 << true;
        QTest::newRow("unchanged default: dialog at once, Cancel") << false << 0 << false;
        QTest::newRow("edited default: question OK, then OK") << true << platform::MsgOK << true;
        QTest::newRow("edited default: question Cancel, no dialog") << true << platform::MsgCancel << false;
    }
    void newFoodWeb()
    {
        QFETCH(bool, edited);
        QFETCH(int, questionAnswer);
        QFETCH(bool, accept);
        LibraryFolder lib;
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        if (edited)
            Retype(w->txtOrgVol[0], QStringLiteral("2E-06"));
        platform::ScriptedMessages& boxes = user_.boxes();
        platform::ModalScript& windows = user_.windows();
        if (questionAnswer)
            boxes.expect(Msg().TitleWebNotSaved, Msg().MsgCurWebDiffers, questionAnswer);
        // The dialog opens when no question is asked or the question is answered OK.
        const bool opens = !questionAnswer || questionAnswer == platform::MsgOK;
        if (opens)
            windows.expect(QStringLiteral("frmNewOrg"), [&](QDialog* d) {
                auto* n = static_cast<trophnet::frmNewOrg*>(d);
                if (!accept) {
                    // The count is changed before Cancel, so the else branch can show that nothing
                    // from a cancelled dialog reaches the window.
                    n->cmbOrgCount->setEditText(QStringLiteral("4"));
                    n->cmdCancel->click();
                    return;
                }
                n->txtWebName->setText(QStringLiteral("Pond"));
                // A two-organism web in which predator 2 eats prey 1 with 1 and predator 1 eats
                // nothing.
                n->cmbOrgCount->setEditText(QStringLiteral("2"));
                n->txtOrg[1][0]->setText(QStringLiteral("1"));
                n->txtOrg[0][0]->setText(QStringLiteral("0"));
                n->txtOrg[0][1]->setText(QStringLiteral("0"));
                n->txtOrg[1][1]->setText(QStringLiteral("0"));
                for (size_t i = 0; i < 2; ++i) {
                    n->txtOrgName[i]->setText(i == 0 ? QStringLiteral("Algae") : QStringLiteral("Snail"));
                    n->txtOrgVol[i]->setText(QStringLiteral("2.5"));
                    n->txtLipVol[i]->setText(QStringLiteral("0.02"));
                    n->txtMetHalf[i]->setText(QStringLiteral("30"));
                    n->txtDigFac[i]->setText(QStringLiteral("3"));
                    n->txtGrowRt[i]->setText(QStringLiteral("0.01"));
                    n->txtFeedRt[i]->setText(QStringLiteral("2"));
                    n->txtRespWatSed[i]->setText(QStringLiteral("0.3"));
                    n->txtRespSedWat[i]->setText(QStringLiteral("0.7"));
                    n->txtGutAbsWat[i]->setText(QStringLiteral("5.3E-08"));
                    n->txtGutAbsOrg[i]->setText(QStringLiteral("2"));
                }
                // Organism 2 is marked Negligible, which the window must carry over as a ticked
                // box showing 1.00E+11.
                n->chkNeg[1]->setChecked(true);
                n->cmdOK->click();
            });
        if (opens && accept)
            boxes.expect(Msg().TitleSaveToDb, Msg().MsgSaveWebHint, platform::MsgOK);
        // Tab 3 is chosen first, so the return to the matrix is visible in every row.
        w->SSTab1->setCurrentIndex(3);
        w->cmdNewOrg->click();
        QVERIFY(user_.settled());
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        if (opens && accept) {
            QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Pond"));
            QCOMPARE(w->cmbOrgCount->currentText(), QStringLiteral("2"));
            QCOMPARE(w->shapedCount(), 2);
            QCOMPARE(w->SSTab1->visibleCount(), 3);
            QCOMPARE(w->txtOrgName[1]->text(), QStringLiteral("Snail"));
            QCOMPARE(w->txtOrgVol[1]->text(), QStringLiteral("2.5"));
            QCOMPARE(w->txtMetHalf[0]->text(), QStringLiteral("30"));
            QVERIFY(w->chkNeg[1]->isChecked());
            QCOMPARE(w->txtMetHalf[1]->text(), QStringLiteral("1.00E+11"));
            QCOMPARE(w->txtOrg[1][0]->text(), QStringLiteral("1"));
            // Hidden cells within the dialog's nine-by-nine grid are copied, while rows beyond the
            // count stay empty.
            QCOMPARE(w->txtOrg[2][0]->text(), QStringLiteral("0"));  // a hidden cell, copied
            QCOMPARE(w->txtOrg[0][2]->text(), QString());            // rows beyond the count stay empty
            // A new web enables Save and Delete at once.
            QVERIFY(w->cmdSave->isEnabled());
            QVERIFY(w->cmdDelete->isEnabled());
            // Nothing is stored until OK, Save or Delete.
            QCOMPARE(trophnet::TheState().Flow.OrgPropDone, kFalse);
            // The new web lives only in the window: the done flag is clear and no file is written.
            QVERIFY(!lib.exists(QStringLiteral("Pond")));
        } else {
            QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Lake Merrowin"));
            // On Cancel at either step, the window keeps the default web of seven and Save and
            // Delete stay disabled.
            QCOMPARE(w->shapedCount(), 7);
            QCOMPARE(w->SSTab1->visibleCount(), 8);
            QVERIFY(!w->cmdSave->isEnabled());
            QVERIFY(!w->cmdDelete->isEnabled());
        }
    }

    // A file of the library missing at opening: one message, and the window
    // opens all the same.
    void libraryFileMissingAtOpening_data()
    {
        QTest::addColumn<QString>("missing");
        // Without the default web's file, the window shows an empty web of two organisms; without
        // the list, it still shows the default web.
        QTest::addColumn<QString>("countAfter");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("picture");
        QTest::newRow("missing default web: an empty web of two")
            << "Lake Merrowin.txt" << "2" << "" << "frmOrgProp_no_default";
        QTest::newRow("missing list: the default web all the same")
            << "directory.txt" << "7" << "Phytoplankton" << "frmOrgProp_no_list";
    }
    void libraryFileMissingAtOpening()
    {
        QFETCH(QString, missing);
        QFETCH(QString, countAfter);
        QFETCH(QString, firstName);
        QFETCH(QString, picture);
        LibraryFolder lib;
        // The file is removed from the library's data folder before the window opens.
        QVERIFY(QFile::remove(lib.data(missing)));
        StepHostStub host(kOpenSteps);
        user_.boxes().expect(Msg().TitleWebNotRead, platform::MsgOK);
        auto w = Open(host);
        QVERIFY(user_.settled());
        QVERIFY(w->isVisible());
        QCOMPARE(w->cmbOrgCount->currentText(), countAfter);
        // Both rows show a number in the first matrix cell.
        QCOMPARE(w->txtOrg[0][0]->text(), QStringLiteral("0"));
        QCOMPARE(w->txtOrgName[0]->text(), firstName);
        // What is shown, even an empty web, takes typing and can be stored.
        QVERIFY(!w->txtOrgName[0]->isReadOnly());
        Grab(w.get(), picture);
    }

    // A listed web whose file does not read, picked: one message, and the
    // web shown before stays.
    void unreadableWebPickedLeavesTheShownWeb_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("unreadable web file") << QByteArray("not,a,web\r\n");
        std::string bytes, error;
        // The encoder must succeed for the row to be built; a failing QVERIFY returns from the
        // data function before the row is added.
        QVERIFY(trophnet::EncodeWebFile(SimpleWeb(9), &bytes, &error));
        // Ten names before the first end marker.
        QTest::newRow("web file with a count of 10") << QByteArray("Extra,") + QByteArray::fromStdString(bytes);
    }
    void unreadableWebPickedLeavesTheShownWeb()
    {
        QFETCH(QByteArray, file);
        LibraryFolder lib;
        // "Broken" is listed, so it can be picked from the name list.
        lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Broken")});
        lib.write(QStringLiteral("Broken.txt"), file);
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        QVERIFY(user_.settled());
        platform::ScriptedMessages& boxes = user_.boxes();
        boxes.expect(Msg().TitleWebNotRead, platform::MsgOK);
        Pick(*w, QStringLiteral("Broken"));
        // The box check's failures are printed when it does not pass.
        QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
        // A pick that cannot be read leaves the default web's values, count and matrix on show.
        QCOMPARE(w->txtOrgName[0]->text(), QStringLiteral("Phytoplankton"));
        QVERIFY(w->isVisible());
        QCOMPARE(w->cmbOrgCount->currentText(), QStringLiteral("7"));
        QCOMPARE(w->txtOrg[0][0]->text(), QStringLiteral("0"));
    }

    void cancelGivesWebNameBack_data()
    {
        // A Save before Cancel changes the name Cancel gives back.
        QTest::addColumn<bool>("saveFirst");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("webName");
        QTest::newRow("nothing stored: the name at opening") << false << false << "Earlier web";
        QTest::newRow("Escape is Cancel") << false << true << "Earlier web";
        QTest::newRow("after a Save: the saved web's name") << true << false << "Saved web";
    }
    void cancelGivesWebNameBack()
    {
        QFETCH(bool, saveFirst);
        QFETCH(bool, escape);
        QFETCH(QString, webName);
        LibraryFolder lib;
        // The simulation's web name before opening, which Cancel must restore in the rows without
        // a Save.
        trophnet::TheState().Web.WebName = "Earlier web";
        StepHostStub host(kOpenSteps);
        platform::ModalScript& windows = user_.windows();
        auto w = Open(host);
        // Opening already puts the default's name into the simulation.
        QCOMPARE(trophnet::TheState().Web.WebName, std::string("Lake Merrowin"));
        if (saveFirst) {
            // A new typed name, then leaving the box, enables Save.
            w->cmbWebName->setEditText(QStringLiteral("Saved web"));
            Blur(*w);
            windows.expect(QStringLiteral("frmConfirmOrg"), [](QDialog* d) {
                static_cast<trophnet::frmConfirmOrg*>(d)->cmdOK->click();
            });
            w->cmdSave->click();
            QVERIFY(lib.exists(QStringLiteral("Saved web")));
            // Going back to the default disables Save again, while the saved name stays the one
            // Cancel restores.
            Pick(*w, QStringLiteral("Lake Merrowin"));
            QVERIFY(!w->cmdSave->isEnabled());
        }
        // The flag is recorded so the check below can show that Cancel leaves it unchanged.
        const trophnet::Flag done = trophnet::TheState().Flow.OrgPropDone;
        if (escape)
            QTest::keyClick(w->txtOrgVol[0], Qt::Key_Escape);
        else
            w->cmdCancel->click();
        QVERIFY(!w->isVisible());
        // Cancel gives back the name from before opening, or the name of the last web saved.
        QCOMPARE(T(trophnet::TheState().Web.WebName), webName);
        QCOMPARE(trophnet::TheState().Flow.OrgPropDone, done);
    }

    void newWebNamedLikeAStoredWebKeepsItsHalfLives()
    {
        LibraryFolder lib;
        // The library's "Test Web" holds three organisms, so a third organism exists beyond the
        // new web's count of two.
        storeTestWebs(lib);  // "Test Web": half-lives of 10 days
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        platform::ScriptedMessages& boxes = user_.boxes();
        platform::ModalScript& windows = user_.windows();
        windows.expect(QStringLiteral("frmNewOrg"), [](QDialog* d) {
            auto* n = static_cast<trophnet::frmNewOrg*>(d);
            // The new web is given the name of a stored web.
            n->txtWebName->setText(QStringLiteral("Test Web"));
            n->txtOrg[0][0]->setText(QStringLiteral("0"));
            n->txtOrg[0][1]->setText(QStringLiteral("1"));
            n->txtOrg[1][0]->setText(QStringLiteral("0"));
            n->txtOrg[1][1]->setText(QStringLiteral("0"));
            for (size_t i = 0; i < 2; ++i) {
                n->txtOrgName[i]->setText(QStringLiteral("New %1").arg(i));
                // Volume, digestion and both gut values are set to 2 for each organism.
                for (QLineEdit* b : {n->txtOrgVol[i], n->txtDigFac[i], n->txtGutAbsOrg[i], n->txtGutAbsWat[i]})
                    b->setText(QStringLiteral("2"));
                n->txtLipVol[i]->setText(QStringLiteral("0.1"));
                n->txtGrowRt[i]->setText(QStringLiteral("0.1"));
                n->txtFeedRt[i]->setText(QStringLiteral("1"));
                n->txtRespWatSed[i]->setText(QStringLiteral("1"));
                n->txtRespSedWat[i]->setText(QStringLiteral("0"));
                n->txtMetHalf[i]->setText(QStringLiteral("30"));
            }
            n->cmdOK->click();
        });
        // The hint to save the new web to the library, answered OK.
        boxes.expect(Msg().TitleSaveToDb, platform::MsgOK);
        w->cmdNewOrg->click();
        // The stored web of that name was read first; the new web's values win.
        QCOMPARE(w->cmbOrgCount->currentText(), QStringLiteral("2"));
        QCOMPARE(w->txtOrgName[0]->text(), QStringLiteral("New 0"));
        QCOMPARE(w->txtMetHalf[0]->text(), QStringLiteral("30"));
        QCOMPARE(w->txtMetHalf[1]->text(), QStringLiteral("30"));
        // The stored web was read first and the new values then overwrote organisms 1 and 2, so
        // organism 3 still shows the stored web's name.
        QCOMPARE(w->txtOrgName[2]->text(), QStringLiteral("Org3"));  // beyond the count: as the stored web left it
    }

    void unreadableListWarnsOnceAndStopsSaveAndDelete()
    {
        LibraryFolder lib;
        // A list that exists but cannot be read as a file.
        QVERIFY(QFile::remove(lib.data(QStringLiteral("directory.txt"))));
        // The list path is made a folder again, so opening and every later lookup fail as reads.
        QVERIFY(QDir().mkpath(lib.data(QStringLiteral("directory.txt"))));
        StepHostStub host(kOpenSteps);
        platform::ScriptedMessages& boxes = user_.boxes();
        boxes.expect(Msg().TitleWebNotRead, platform::MsgOK);  // once for the whole opening
        auto w = Open(host);
        QVERIFY(user_.settled());
        QCOMPARE(w->cmbOrgCount->currentText(), QStringLiteral("7"));  // the default web all the same
        // Every keystroke looks the name up; none repeats the warning.
        Retype(w->cmbWebName->lineEdit(), QStringLiteral("Another"));
        QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Another"));
        Blur(*w);
        QVERIFY(user_.settled());
        // Save and Delete each warn once: neither writes anything nor opens a confirmation.
        boxes.expect(Msg().TitleWebNotRead, platform::MsgOK);  // Save's lookup: nothing is written
        boxes.expect(Msg().TitleWebNotRead, platform::MsgOK);  // Delete's lookup: nothing is opened
        w->cmdSave->click();
        w->cmdDelete->click();
        QVERIFY(user_.settled());
        QVERIFY(!lib.exists(QStringLiteral("Another")));
        // The folder standing in for the list is still there, and no web file was made.
        QVERIFY(QFileInfo(lib.data(QStringLiteral("directory.txt"))).isDir());
        QVERIFY(w->isVisible());

        // Once the list reads again, a later failure is told again, once.
        QVERIFY(QDir(lib.data(QStringLiteral("directory.txt"))).removeRecursively());
        lib.writeList({QStringLiteral("Lake Merrowin")});
        Retype(w->cmbWebName->lineEdit(), QStringLiteral("Again"));
        // The list is broken again: this failure is new and is told once more.
        QVERIFY(QFile::remove(lib.data(QStringLiteral("directory.txt"))));
        QVERIFY(QDir().mkpath(lib.data(QStringLiteral("directory.txt"))));
        Retype(w->cmbWebName->lineEdit(), QStringLiteral("Third"));
        QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Third"));
        // Told when the user leaves the box, not while the keys come.
        QVERIFY(user_.settled());
        boxes.expect(Msg().TitleWebNotRead, platform::MsgOK);
        Blur(*w);
        // Lets anything queued by leaving the box run before cleanup checks the script.
        QCoreApplication::processEvents();
    }

    // Delete from the window on a full disk: the confirmation dialog warns,
    // naming the list file and the reason, stays open for Cancel, and the
    // library and the simulation are as they were.
    void deleteOnAFullDiskKeepsTheLibrary()
    {
        LibraryFolder lib;
        storeTestWebs(lib);
        // A 64 KiB filesystem is mounted over the data folder while keeping its files, so writes
        // there can run out of space.
        auto disk = scratchmount::MountOverKeepingFiles(lib.data(QString()), 64 * 1024);
        // Where no tmpfs can be mounted, the slot is skipped instead of failing.
        if (!disk->mounted())
            TROPHNET_SKIP(QStringLiteral("no tmpfs can be mounted here: ") + disk->why());
        // The disk is filled so Delete's write of the list fails.
        QVERIFY(disk->fill());
        QDir data(lib.data(QString()));
        // Snapshots every file in the data folder, hidden ones included, as name to contents; a
        // file that will not open is recorded as empty.
        auto files = [&data] {
            QMap<QString, QByteArray> m;
            for (const QString& f : data.entryList(QDir::Files | QDir::Hidden)) {
                QFile file(data.filePath(f));
                m.insert(f, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
            }
            return m;
        };
        const auto before = files();
        StepHostStub host(kOpenSteps);
        platform::ScriptedMessages& boxes = user_.boxes();
        platform::ModalScript& windows = user_.windows();
        auto w = Open(host);
        Pick(*w, QStringLiteral("Test Web"));
        trophnet::SimulationState& s = trophnet::TheState();
        // A seeded simulation web, which the failing Delete must leave in place.
        trophnet::WebInput kept = SimpleWeb(2);
        kept.WebName = "Validated before";
        s.Web = kept;

        // The write failure is told from inside the confirmation's OK.
        boxes.expect(Msg().TitleWebWriteFailed, platform::MsgOK);
        windows.expect(QStringLiteral("frmConfirmOrg"), [&](QDialog* d) {
            auto* c = static_cast<trophnet::frmConfirmOrg*>(d);
            QCOMPARE(s.Edit.DbOperation, int(trophnet::DbDelete));
            c->cmdOK->click();
            // After the failed write, the confirmation stays open and is then cancelled.
            QVERIFY(c->isVisible());
            c->cmdCancel->click();
        });
        w->cmdDelete->click();
        const QString prompt = QString::fromStdString(boxes.shown().front().prompt);
        // The warning names the list file and the system's reason text.
        QVERIFY2(prompt.contains(lib.data(QStringLiteral("directory.txt"))), qPrintable(prompt));
        QVERIFY2(prompt.contains(QStringLiteral("No space left on device")), qPrintable(prompt));
        // Every file in the data folder is unchanged, byte for byte.
        QCOMPARE(files(), before);
        QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Test Web"));
        QCOMPARE(s.Web.WebName, kept.WebName);
        QCOMPARE(int(s.Web.OrgCount), 2);
    }

    void deleteRemovesABrokenStoredWeb_data()
    {
        // file is "-" where the listed web has no file, and refused marks a name from which no
        // file path is made.
        QTest::addColumn<QByteArray>("file");  // "-" for a listed web without a file
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");  // a name no file may be made of
        QTest::newRow("damaged file: deleted") << QByteArray("not,a,web\r\n") << true << "Broken" << false;
        QTest::newRow("empty file: deleted") << QByteArray() << true << "Broken" << false;
        QTest::newRow("missing file: taken out of the list") << QByteArray("-") << true << "Broken" << false;
        QTest::newRow("damaged file: delete cancelled") << QByteArray("not,a,web\r\n") << false << "Broken" << false;
        // A trailing blank, a path that climbs out of the data folder and the name of the database
        // note are each refused as a file name.
        QTest::newRow("listed name ending in a blank: only the entry goes")
            << QByteArray("-") << true << "Broken " << true;
        QTest::newRow("listed name leading out of Data: only the entry goes")
            << QByteArray("-") << true << "../Broken" << true;
        QTest::newRow("listed name of the database note: only the entry goes")
            << QByteArray("-") << true << "About-dbChemEnv" << true;
    }
    void deleteRemovesABrokenStoredWeb()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, confirm);
        QFETCH(QString, name);
        QFETCH(bool, refused);
        LibraryFolder lib;
        storeTestWebs(lib);
        // The tested name is listed between the default and "Test Web".
        lib.writeList({QStringLiteral("Lake Merrowin"), name, QStringLiteral("Test Web")});
        // What a refused name would lead to, were a path made of it.
        if (refused)
            lib.write(name + QStringLiteral(".txt"), "precious\r\n");
        // The database note's contents are kept, to check later that Delete did not touch them.
        const QByteArray note = lib.read(QStringLiteral("About-dbChemEnv.txt"));
        // "-" stands for a missing file: no "Broken.txt" is written.
        const bool present = file != "-";
        if (present)
            lib.write(QStringLiteral("Broken.txt"), file);
        const QStringList listed = lib.list();
        StepHostStub host(kOpenSteps);
        platform::ScriptedMessages& boxes = user_.boxes();
        platform::ModalScript& windows = user_.windows();
        auto w = Open(host);
        const std::string& warning = refused ? Msg().TitleWebNameRefused : Msg().TitleWebNotRead;
        // The name typed: a pick of a web that cannot be read goes back to
        // the web shown before, so typing is the way to such a web.
        w->cmbWebName->lineEdit()->clear();
        QTest::keyClicks(w->cmbWebName->lineEdit(), name);
        // Typing the name raises no box while the keys come.
        QVERIFY(boxes.shown().empty());
        boxes.expect(warning, platform::MsgOK);  // told on leaving: the web cannot be read
        Blur(*w);
        QCoreApplication::processEvents();
        QVERIFY(user_.settled());
        // The unreadable web is not shown: the default's seven organisms stay.
        QCOMPARE(w->cmbOrgCount->currentText(), QStringLiteral("7"));  // the default web stays shown

        trophnet::SimulationState& s = trophnet::TheState();
        trophnet::WebInput before = SimpleWeb(2);
        before.WebName = "Validated before";
        s.Web = before;
        s.Flow.OrgPropDone = kTrue;

        // Delete asks what it removes, naming the web: no confirmation
        // shows the default web's values under its name.
        boxes.expect(Msg().TitleWebNotRead, confirm ? platform::MsgOK : platform::MsgCancel);
        w->cmdDelete->click();
        QVERIFY2(windows.ok(), qPrintable(windows.failures()));
        // The question names the web in double quotes.
        QVERIFY(boxes.shown().back().prompt.find("\"" + name.toStdString() + "\"") != std::string::npos);
        QCOMPARE(s.Edit.DbOperation, int(trophnet::DbDelete));
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        if (confirm) {
            // On confirmation, only the entry leaves the list in every row.
            QCOMPARE(lib.list(), (QStringList{"Lake Merrowin", "Test Web"}));
            if (refused)
                QCOMPARE(lib.read(name + QStringLiteral(".txt")), QByteArray("precious\r\n"));
            else
                QVERIFY(!lib.exists(QStringLiteral("Broken")));
            QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Lake Merrowin"));
            QVERIFY(lib.exists(QStringLiteral("Test Web")));
        } else {
            QCOMPARE(lib.list(), listed);
            QCOMPARE(lib.exists(QStringLiteral("Broken")), present);
            // On Cancel, the list, the file and the typed name all stay as they were.
            QCOMPARE(w->cmbWebName->currentText(), name);
        }
        // For the note's own name, the file was overwritten with the "precious" text, and the
        // refused branch above already checks it.
        if (name != QLatin1String("About-dbChemEnv"))
            QCOMPARE(lib.read(QStringLiteral("About-dbChemEnv.txt")), note);
        // The window's values were never the broken web's: the simulation
        // keeps the web it had.
        QCOMPARE(s.Web.WebName, before.WebName);
        // The seeded two-organism web and the done flag are kept in every row.
        QCOMPARE(int(s.Web.OrgCount), 2);
        QCOMPARE(s.Flow.OrgPropDone, kTrue);
    }

    void helpShowsItsTopic()
    {
        LibraryFolder lib;
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        platform::ModalScript& windows = user_.windows();
        // ExpectHelp scripts the help window and checks its title.
        ExpectHelp(windows, QStringLiteral("Help - Food Web Properties"));
        w->cmdHelp->click();
        // Help leaves the properties window open.
        QVERIFY(w->isVisible());
    }

    void typedNamesLoadExactlyAndGuardWaitsForFocus()
    {
        LibraryFolder lib;
        storeTestWebs(lib);
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        // The name lookup is case-sensitive: "test web" finds nothing, so the default stays shown.
        w->cmbWebName->setEditText(QStringLiteral("test web"));  // other letter case: not found
        QCOMPARE(w->cmbOrgCount->currentText(), QStringLiteral("7"));
        w->cmbWebName->setEditText(QStringLiteral("Test Web"));
        // Typing the exact stored name loads that web at once.
        QCOMPARE(w->cmbOrgCount->currentText(), QStringLiteral("3"));
        QCOMPARE(w->txtOrgName[2]->text(), QStringLiteral("Org3"));
        // Only leaving the box evaluates Save, which is enabled for a stored web.
        QVERIFY(!w->cmdSave->isEnabled());  // typing does not evaluate the guard
        Blur(*w);
        QVERIFY(w->cmdSave->isEnabled());
        w->cmbWebName->setEditText(QStringLiteral("Lake Merrowin"));
        // Typing the default's name keeps Save enabled; only a pick or a later leave disables it.
        QVERIFY(w->cmdSave->isEnabled());
        Pick(*w, QStringLiteral("Lake Merrowin"));
        QVERIFY(!w->cmdSave->isEnabled());
    }

    // Leaving the name box, or Enter in it, while it shows the name of a
    // stored web is no pick from its list: what the window shows stays,
    // whether the user edited the stored web or it is the simulation's web.
    void leavingNameBoxKeepsShownValues_data()
    {
        QTest::addColumn<bool>("simulationWeb");
        QTest::addColumn<bool>("enter");
        QTest::newRow("edited stored web, Tab") << false << false;
        QTest::newRow("edited stored web, Enter") << false << true;
        QTest::newRow("simulation's web, Tab") << true << false;
        QTest::newRow("simulation's web, Enter") << true << true;
    }
    void leavingNameBoxKeepsShownValues()
    {
        QFETCH(bool, simulationWeb);
        QFETCH(bool, enter);
        LibraryFolder lib;
        storeTestWebs(lib);
        StepHostStub host(kOpenSteps);
        std::unique_ptr<frmOrgProp> w;
        // The simulation already holds "Test Web" with a first volume of 7 and step 5 done, so the
        // window opens on the simulation's web instead of the stored one.
        if (simulationWeb) {
            // The simulation holds "Test Web" with a value of its own.
            trophnet::WebInput web = SimpleWeb(3);
            web.WebName = "Test Web";
            web.OrgVol[0] = 7;
            trophnet::TheState().Web = web;
            trophnet::TheState().Flow.OrgPropDone = kTrue;
            host.enabled[5] = true;
            w = Open(host);
        } else {
            w = Open(host);
            // The typed name loads the stored web, and the first volume is then edited to 7.
            w->cmbWebName->setEditText(QStringLiteral("Test Web"));  // typed: the stored web is shown
            QCOMPARE(w->cmbOrgCount->currentText(), QStringLiteral("3"));
            Retype(w->txtOrgVol[0], QStringLiteral("7"));
        }
        QCOMPARE(w->txtOrgVol[0]->text(), QStringLiteral("7"));
        // An active window is needed for real focus and key events in the name box.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->cmbWebName->setFocus();
        QVERIFY(w->cmbWebName->hasFocus());
        platform::ScriptedMessages& boxes = user_.boxes();
        if (enter) {
            // Enter is OK, which stores the values shown: they differ from
            // the stored web's.
            boxes.expect(Msg().TitleWebNotSaved, Msg().MsgCurWebDiffers, platform::MsgCancel);
            QTest::keyClick(w->cmbWebName, Qt::Key_Return);
            QCOMPARE(trophnet::TheState().Web.OrgVol[0], 7.0f);
        } else {
            // Tab moves the focus out of the name box, which is a leave and not a pick.
            QTest::keyClick(w->cmbWebName, Qt::Key_Tab);
            QVERIFY(!w->cmbWebName->hasFocus());
        }
        QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Test Web"));
        QCOMPARE(w->txtOrgVol[0]->text(), QStringLiteral("7"));
        QVERIFY(w->isVisible());
    }

    // Opening the name box's list and closing it again without a pick
    // does not leave the box: the typed default name does not disable
    // Save and Delete until the user leaves.
    void openingNameListIsNotLeavingBox()
    {
        LibraryFolder lib;
        storeTestWebs(lib);
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->cmbWebName->setFocus();
        QVERIFY(w->cmbWebName->hasFocus());
        w->cmbWebName->setEditText(QStringLiteral("Test Web"));
        // Leaving on a stored name enables Save.
        Blur(*w);
        QVERIFY(w->cmdSave->isEnabled());
        // Typing the default's name does not disable Save yet.
        w->cmbWebName->setEditText(QStringLiteral("Lake Merrowin"));
        QVERIFY(w->cmdSave->isEnabled());
        w->cmbWebName->showPopup();
        // The popup opens and closes asynchronously, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(w->cmbWebName->view()->isVisible());
        w->cmbWebName->hidePopup();
        QTRY_VERIFY(!w->cmbWebName->view()->isVisible());
        QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Lake Merrowin"));
        // Opening and closing the list is no leave: Save and Delete keep their state.
        QVERIFY(w->cmdSave->isEnabled());
        QVERIFY(w->cmdDelete->isEnabled());
        Blur(*w);
        // The real leave on the default's name disables both buttons.
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(!w->cmdDelete->isEnabled());
    }

    // A name clicked in the open list is still a pick: the stored web is
    // read and Save and Delete follow the name at once.
    void clickInOpenListPicksTheWeb()
    {
        LibraryFolder lib;
        storeTestWebs(lib);
        StepHostStub host(kOpenSteps);
        auto w = Open(host);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->cmbWebName->setFocus();
        w->cmbWebName->setEditText(QStringLiteral("Test Web"));
        // Typing and retyping without leaving keeps Save disabled.
        Retype(w->txtOrgVol[0], QStringLiteral("7"));
        QVERIFY(!w->cmdSave->isEnabled());
        w->cmbWebName->showPopup();
        QAbstractItemView* list = w->cmbWebName->view();
        QTRY_VERIFY(list->isVisible());
        // What the window queued while the name was typed runs before the
        // user's next action, as it does between any two of a user's.
        QCoreApplication::processEvents();
        const QModelIndex item = list->model()->index(w->cmbWebName->findText(QStringLiteral("Test Web")), 0);
        // A click at the centre of the item's rectangle is a user's pick.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(w->cmbWebName->currentText(), QStringLiteral("Test Web"));
        // The pick reloads the stored web, dropping the retyped 7 for the stored 1, and enables
        // Save at once.
        QCOMPARE(w->txtOrgVol[0]->text(), QStringLiteral("1"));
        QVERIFY(w->cmdSave->isEnabled());
    }

private:
    // One scripted user serves every slot; init starts it and cleanup finishes it around each row.
    dialogtesting::ScriptedUser user_;
};

// QTEST_MAIN builds the application and runs every slot; the moc file included after it supplies
// the meta-object that Q_OBJECT declares, since the class is defined in this source file.
QTEST_MAIN(tst_frmOrgProp)
#include "tst_frmorgprop.moc"
