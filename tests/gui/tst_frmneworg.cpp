// The new food web dialog: its opening shape, the count box, the
// Negligible coupling, the validation and what OK hands to the food web
// window.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/SimulationState.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "tst_frmorg_fixture.h"
#include "web/frmNewOrg.h"

using namespace webtesting;
using trophnet::frmNewOrg;

namespace {

// A valid two-organism web typed into the dialog.
void FillTwo(frmNewOrg& d)
{
    // The first index is the predator's column. Organism 1's column stays zero, and organism 2's
    // sums to 0.5 + 0.5 = 1. With 0.4 in place of the second 0.5 the sum is 0.9, which
    // rejectedColumnLosesItsHighlightByTyping expects to be refused.
    d.txtWebName->setText(QStringLiteral("Pond"));
    d.txtOrg[0][0]->setText(QStringLiteral("0"));
    d.txtOrg[0][1]->setText(QStringLiteral("0"));
    d.txtOrg[1][0]->setText(QStringLiteral("0.5"));
    d.txtOrg[1][1]->setText(QStringLiteral("0.5"));
    for (size_t i = 0; i < 2; ++i) {
        d.txtOrgName[i]->setText(QStringLiteral("Org %1").arg(i + 1));
        d.txtOrgVol[i]->setText(QStringLiteral("4"));
        d.txtLipVol[i]->setText(QStringLiteral("0.05"));
        d.txtMetHalf[i]->setText(QStringLiteral("12.5"));
        d.txtDigFac[i]->setText(QStringLiteral("3"));
        d.txtGrowRt[i]->setText(QStringLiteral("0.002"));
        d.txtFeedRt[i]->setText(QStringLiteral("0"));
        d.txtRespWatSed[i]->setText(QStringLiteral("1"));
        d.txtRespSedWat[i]->setText(QStringLiteral("0"));
        d.txtGutAbsWat[i]->setText(QStringLiteral("5.3E-08"));
        d.txtGutAbsOrg[i]->setText(QStringLiteral("2"));
    }
}

}  // namespace

class tst_frmNewOrg : public QObject {
    Q_OBJECT

private slots:
    // Each test function gets its own scripted user, which is checked in cleanup.
    void init() { user_.start(); }
    void cleanup() { user_.finish(); }
    // The globals, including the message table the expected boxes use, are set up once for the
    // whole class.
    void initTestCase() { trophnet::InitGlobals(); }

    void opensOnTwoEmptyOrganisms()
    {
        LibraryFolder lib;
        FakeWebWindow window;
        frmNewOrg d(window);
        d.load();
        d.show();
        QCOMPARE(d.lblTitle->text(), QStringLiteral("New Food Web"));
        QCOMPARE(d.cmbOrgCount->currentText(), QStringLiteral("2"));
        // Eight choices. Index 7 is the count 9, as countBox uses it.
        QCOMPARE(d.cmbOrgCount->count(), 8);
        // The matrix tab plus one tab for each of the two organisms.
        QCOMPARE(d.SSTab1->visibleCount(), 3);
        QCOMPARE(d.SSTab1->currentIndex(), 0);
        QCOMPARE(d.Label13->text(), QStringLiteral("Trophnet Name"));
        // Only the 2×2 corner of the 9×9 matrix is shown, and every cell starts empty.
        for (size_t k = 0; k < 9; ++k)
            for (size_t i = 0; i < 9; ++i) {
                QCOMPARE(d.txtOrg[k][i]->isVisible(), k < 2 && i < 2);
                QVERIFY(d.txtOrg[k][i]->text().isEmpty());
            }
        for (QCheckBox* c : d.chkNeg)
            QVERIFY(!c->isChecked());
        QCOMPARE(d.orgFrames[0].captions[4]->text(), QStringLiteral("Digestion Factor QD "));
        // The dialog's tabs carry no access keys (the food web window's do).
        QCOMPARE(d.SSTab1->tabButton(0)->text(), QStringLiteral("Feeding Matrix"));
        for (int k = 1; k <= 9; ++k)
            QCOMPARE(d.SSTab1->tabButton(k)->text(), QStringLiteral("Organism %1").arg(k));
        // load() writes the starting count into the library's buffers.
        QCOMPARE(int(window.library()->buffers().FormOrgCount), 2);
        // Saves screenshots of the matrix tab and the second organism's tab.
        Grab(&d, QStringLiteral("frmNewOrg_matrix"));
        d.SSTab1->setCurrentIndex(2);
        Grab(&d, QStringLiteral("frmNewOrg_organism2"));
    }

    void countBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<int>("shaped");
        QTest::addColumn<bool>("message");
        // Columns are the text typed, the text shown afterwards, the count the tabs take, and
        // whether a warning appears. A fraction is cut down (2.5 gives 2, 8.5 gives 8), while 9.5,
        // 1 and an empty box reset to 2 with a warning.
        QTest::newRow("3") << "3" << "3" << 3 << false;
        QTest::newRow("2.5: two") << "2.5" << "2.5" << 2 << false;
        QTest::newRow("8.5: eight") << "8.5" << "8.5" << 8 << false;
        QTest::newRow("9.5: back to 2") << "9.5" << "2" << 2 << true;
        QTest::newRow("1: back to 2") << "1" << "2" << 2 << true;
        QTest::newRow("emptied: back to 2") << "" << "2" << 2 << true;
    }
    void countBox()
    {
        QFETCH(QString, text);
        QFETCH(QString, shownText);
        QFETCH(int, shaped);
        QFETCH(bool, message);
        LibraryFolder lib;
        FakeWebWindow window;
        frmNewOrg d(window);
        d.load();
        d.show();
        // Picking 9 first: the later count hides what 9 showed.
        d.cmbOrgCount->setCurrentIndex(7);
        // setCurrentIndex() does not emit activated(), so the signal a user's pick would send is
        // emitted by hand.
        emit d.cmbOrgCount->activated(7);
        QCOMPARE(d.SSTab1->visibleCount(), 10);
        // A value in a cell that the smaller count hides must survive.
        d.txtOrg[8][8]->setText(QStringLiteral("kept"));
        // Starts on tab 5. Every row expects to end on tab 0.
        d.SSTab1->setCurrentIndex(5);
        platform::ScriptedMessages& boxes = user_.boxes();
        if (message)
            boxes.expect(trophnet::TheState().Msg.TitleTooManyOrgs, trophnet::TheState().Msg.MsgOrgCountRange,
                         platform::MsgOK);
        d.cmbOrgCount->setEditText(text);
        if (message)
            QCOMPARE(boxes.shown().front().style, platform::StyleWarn);
        QCOMPARE(d.cmbOrgCount->currentText(), shownText);
        QCOMPARE(d.shapedCount(), shaped);
        // The visible tabs are the shaped count plus the matrix tab.
        QCOMPARE(d.SSTab1->visibleCount(), shaped + 1);
        // Tab 9 is hidden in every row, because the largest shaped count here is 8.
        QVERIFY(!d.SSTab1->isTabVisible(9));
        QCOMPARE(d.SSTab1->currentIndex(), 0);
        QCOMPARE(int(window.library()->buffers().FormOrgCount), shaped);
        QCOMPARE(d.txtOrg[8][8]->text(), QStringLiteral("kept"));
        QVERIFY(!d.txtOrg[8][8]->isVisible());
    }

    void halfLifeTypedCharacterByCharacter()
    {
        LibraryFolder lib;
        FakeWebWindow window;
        frmNewOrg d(window);
        d.load();
        d.show();
        d.txtMetHalf[1]->setFocus();
        // The characters are typed one at a time. The field ends showing 1.00E+11 with Negligible
        // checked, while the temporary keeps 20, the value of "2E1", which unchecking brings back.
        QTest::keyClicks(d.txtMetHalf[1], QStringLiteral("2E11"));
        QCOMPARE(d.txtMetHalf[1]->text(), QStringLiteral("1.00E+11"));
        QVERIFY(d.chkNeg[1]->isChecked());
        QCOMPARE(window.library()->temp().TempMetHalf[1], 20.0f);
        d.chkNeg[1]->setChecked(false);
        QCOMPARE(d.txtMetHalf[1]->text(), QStringLiteral("20"));
        // Organism 1's field is empty, so checking shows 1.00E+11 and unchecking gives 0.
        d.chkNeg[0]->setChecked(true);
        QCOMPARE(d.txtMetHalf[0]->text(), QStringLiteral("1.00E+11"));
        d.chkNeg[0]->setChecked(false);
        QCOMPARE(d.txtMetHalf[0]->text(), QStringLiteral("0"));
    }

    void okHandsTheWebToTheWindow()
    {
        LibraryFolder lib;
        FakeWebWindow window;
        frmNewOrg d(window);
        d.load();
        d.show();
        // Organism 3's cells and name are filled while the count is 3, and the count then goes
        // back to 2.
        d.cmbOrgCount->setEditText(QStringLiteral("3"));
        d.txtOrg[2][0]->setText(QStringLiteral("0.25"));  // column 3, hidden once the count is 2
        d.txtOrg[2][1]->setText(QStringLiteral("0.75"));
        d.txtOrgName[2]->setText(QStringLiteral("Hidden"));
        d.cmbOrgCount->setEditText(QStringLiteral("2"));
        FillTwo(d);
        d.chkNeg[1]->setChecked(true);
        platform::ScriptedMessages& boxes = user_.boxes();
        // OK shows a hint about saving to the library, answered with OK.
        boxes.expect(trophnet::TheState().Msg.TitleSaveToDb, trophnet::TheState().Msg.MsgSaveWebHint,
                     platform::MsgOK);
        d.cmdOK->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(window.name, std::string("Pond"));
        QCOMPARE(window.newCount, 2);
        QCOMPARE(trophnet::TheState().Web.WebName, std::string("Pond"));
        const trophnet::TempWeb& t = window.newWeb;
        QCOMPARE(t.TempOrgName[1], std::string("Org 2"));
        QCOMPARE(t.TempOrgVol[0], 4.0f);
        // Organism 2's checked Negligible reaches the window as a half-life of 1E+11.
        QCOMPARE(t.TempMetHalf[1], static_cast<float>(1E+11));
        QCOMPARE(t.TempDiet[trophnet::Cell(0, 1)], 0.5f);
        QCOMPARE(t.TempDiet[trophnet::Cell(0, 2)], 0.25f);  // hidden cells go with the web
        QCOMPARE(t.TempDiet[trophnet::Cell(1, 2)], 0.75f);
        QVERIFY(t.TempOrgName[2].empty());  // organisms beyond the count do not
        // Nothing of WebInput but the name, and no library file.
        QCOMPARE(int(trophnet::TheState().Web.OrgCount), 0);
        QCOMPARE(trophnet::TheState().Flow.OrgPropDone, trophnet::kFalse);
        QVERIFY(!lib.exists(QStringLiteral("Pond")));
    }

    // A column summing to 0.9 is refused. The dialog moves to the matrix tab, puts focus on the
    // column's first cell and highlights both cells. Editing another column keeps the highlight,
    // and fixing the rejected column clears both cells.
    void rejectedColumnLosesItsHighlightByTyping()
    {
        LibraryFolder lib;
        FakeWebWindow window;
        frmNewOrg d(window);
        d.load();
        d.show();
        FillTwo(d);
        d.txtOrg[1][1]->setText(QStringLiteral("0.4"));
        d.SSTab1->setCurrentIndex(1);
        platform::ScriptedMessages& boxes = user_.boxes();
        boxes.expect(trophnet::TheState().Msg.TitleInvalidEntry, trophnet::TheState().Msg.MsgDietSum,
                     platform::MsgOK);
        d.cmdOK->click();
        QVERIFY(user_.settled());
        QVERIFY(d.isVisible());
        QCOMPARE(d.SSTab1->currentIndex(), 0);
        QCOMPARE(d.focusWidget(), d.txtOrg[1][0]);
        QVERIFY(platform::FieldHighlighted(d.txtOrg[1][0]));
        QVERIFY(platform::FieldHighlighted(d.txtOrg[1][1]));
        QVERIFY(window.name.empty());
        Grab(&d, QStringLiteral("frmNewOrg_rejected"));
        d.txtOrg[0][0]->setText(QStringLiteral("0"));  // another column: nothing visible changes
        QVERIFY(platform::FieldHighlighted(d.txtOrg[1][1]));
        d.txtOrg[1][1]->setText(QStringLiteral("0.5"));
        QVERIFY(!platform::FieldHighlighted(d.txtOrg[1][0]));
        QVERIFY(!platform::FieldHighlighted(d.txtOrg[1][1]));
    }

    // Help opens the viewer with its topic title, and the dialog stays open afterwards.
    void helpShowsItsTopic()
    {
        LibraryFolder lib;
        FakeWebWindow window;
        frmNewOrg d(window);
        d.load();
        d.show();
        platform::ModalScript& windows = user_.windows();
        ExpectHelp(windows, QStringLiteral("Help - New Trophnet"));
        d.cmdHelp->click();
        QVERIFY(d.isVisible());
    }

    // Cancel leaves the window's name, its new-web count and the state's web name as they were.
    void cancelCopiesNothing()
    {
        LibraryFolder lib;
        FakeWebWindow window;
        window.name = "Shown";
        frmNewOrg d(window);
        d.load();
        d.show();
        FillTwo(d);
        d.cmdCancel->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(window.name, std::string("Shown"));
        QCOMPARE(window.newCount, 0);
        QVERIFY(trophnet::TheState().Web.WebName.empty());
    }

private:
    dialogtesting::ScriptedUser user_;
};

QTEST_MAIN(tst_frmNewOrg)
#include "tst_frmneworg.moc"
