// The food web name-conflict dialog: its texts, CHANGE and RENAME with the
// checks of the new name, and the Help strip.
#include <QtTest>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/SimulationState.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "tst_frmorg_fixture.h"
#include "web/frmConfirmOrg.h"
#include "web/frmDBMessOrg.h"

using namespace webtesting;
using trophnet::frmDBMessOrg;

// Each slot builds its own LibraryFolder and FakeWebWindow, while the member user_ scripts the
// message boxes and modal windows the dialog opens; init starts that script before each test
// function and cleanup finishes it afterwards.
class tst_frmDBMessOrg : public QObject {
    Q_OBJECT

private slots:
    void init() { user_.start(); }
    void cleanup() { user_.finish(); }
    // QtTest runs this once before all tests, whereas init and cleanup run around every test
    // function and every data row.
    void initTestCase() { trophnet::InitGlobals(); }

    // Checks only what load sets up: the texts, RENAME (optSave[1]) checked, an empty new-name
    // box, OK not the default button and no hourglass.
    void loadShowsTheChoices()
    {
        LibraryFolder lib;
        FakeWebWindow window;
        window.name = "Test Web";
        // The window's name feeds lblOptSave, so "Test Web" here shows as "Test Web in the
        // database." beside the CHANGE option.
        frmDBMessOrg d(window);
        d.load();
        d.show();
        QCOMPARE(d.lblTitle->text(), QStringLiteral("Food Web Database Message"));
        QCOMPARE(d.Label2->text(), platform::DisplayText("The Food Web you have selected to save is in the\n\r"
                                                          "Database, however one or more of the \n\r"
                                                          "Food Web properties differ from those in the Database."));
        QCOMPARE(d.optSave[0]->text(), QStringLiteral("CHANGE the properties of "));
        QCOMPARE(d.lblOptSave->text(), QStringLiteral("Test Web in the database."));
        QCOMPARE(d.optSave[1]->text(), QStringLiteral("RENAME this Food Web and add to the database."));
        QVERIFY(d.optSave[1]->isChecked());
        // Named as the chemical and environment conflict dialogs name theirs.
        QCOMPARE(d.findChild<QRadioButton*>(QStringLiteral("optSave(0)")), d.optSave[0]);
        QCOMPARE(d.findChild<QRadioButton*>(QStringLiteral("optSave(1)")), d.optSave[1]);
        QVERIFY(d.txtNewNm->text().isEmpty());
        QVERIFY(!d.cmdOK->isDefault());
        QVERIFY(!platform::HourglassShown());
        Grab(&d, QStringLiteral("frmDBMessOrg_loaded"));
    }

    // Each row gives the option chosen, the name typed and any scripted answer, then the expected
    // DbOperation, the web's resulting name and whether the dialog reaches frmConfirmOrg and
    // closes (confirms) or stays open.
    void ok_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<int>("question");  // answer to the listed-name question, 0: none
        QTest::addColumn<bool>("incomplete");
        QTest::addColumn<bool>("confirms");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("webName");
        QTest::addColumn<QString>("refusal");  // the words of a name the library refuses at OK
        // CHANGE keeps the web's own name and sets DbChange although "Ignored" has been typed.
        QTest::newRow("CHANGE ignores the new name") << true << "Ignored" << 0 << false << true
                                                     << int(trophnet::DbChange) << "Test Web" << QString();
        QTest::newRow("RENAME to a new name") << false << "Fresh" << 0 << false << true << int(trophnet::DbAdd)
                                              << "Fresh" << QString();
        // An empty name under RENAME raises the Incomplete message and leaves both the name and
        // the dialog as they were.
        QTest::newRow("RENAME with no name: stays open") << false << "" << 0 << true << false
                                                         << int(trophnet::DbAdd) << "Test Web" << QString();
        // "Other Web" is in the list written in ok(), so renaming onto it asks the listed-name
        // question: OK goes on with DbAdd under that name, and Cancel keeps "Test Web".
        QTest::newRow("RENAME to a listed name, OK") << false << "Other Web" << platform::MsgOK << false << true
                                                     << int(trophnet::DbAdd) << "Other Web" << QString();
        QTest::newRow("RENAME to a listed name, Cancel: stays open")
            << false << "Other Web" << platform::MsgCancel << false << false << int(trophnet::DbAdd) << "Test Web"
            << QString();
        // The web's file would be the stored one's where letter case does
        // not count: refused before anything is asked or confirmed.
        QTest::newRow("RENAME to a stored name in other letter case: refused, stays open")
            << false << "other web" << 0 << false << false << int(trophnet::DbAdd) << "Test Web"
            << "The food web name\r\n\"other web\"\r\ncannot be used: it differs from the stored name \"Other Web\" "
               "only in letter case.\r\nThe name becomes the name of a file in the Data folder.";
    }
    void ok()
    {
        QFETCH(bool, change);
        QFETCH(QString, newName);
        QFETCH(int, question);
        QFETCH(bool, incomplete);
        QFETCH(bool, confirms);
        QFETCH(int, operation);
        QFETCH(QString, webName);
        QFETCH(QString, refusal);
        LibraryFolder lib;
        // "Other Web" is both stored as a file and listed, so a rename onto it meets the
        // listed-name question and the letter-case check.
        QVERIFY(lib.writeWeb(QStringLiteral("Other Web"), SimpleWeb(2)));
        lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Test Web"), QStringLiteral("Other Web")});
        // The dialog works on the shared state, set here to a three-organism web called "Test
        // Web", matching the window's count of "3".
        trophnet::SimulationState& s = trophnet::TheState();
        s.Web = SimpleWeb(3);
        s.Web.WebName = "Test Web";
        FakeWebWindow window;
        window.name = "Test Web";
        window.count = "3";
        platform::ScriptedMessages& boxes = user_.boxes();
        platform::ModalScript& windows = user_.windows();
        // Each row scripts at most one of the three boxes: the listed-name question, the
        // Incomplete notice or the refusal.
        if (question)
            boxes.expect(s.Msg.TitleNewValues, s.Msg.MsgCurWebDiffers, question);
        if (incomplete)
            boxes.expect(s.Msg.TitleIncomplete, s.Msg.MsgIncomplete, platform::MsgOK);
        if (!refusal.isEmpty())
            boxes.expect("Name Not Permitted", refusal.toStdString(), platform::MsgOK);
        QString shownName;
        // Cancelling the confirmation lets the test read which name frmConfirmOrg was given
        // without the list changing, as the final check shows.
        if (confirms)
            windows.expect(QStringLiteral("frmConfirmOrg"), [&](QDialog* d) {
                auto* c = static_cast<trophnet::frmConfirmOrg*>(d);
                shownName = c->lblWebName->text();
                c->cmdCancel->click();  // the conflict dialog closes all the same
            });
        frmDBMessOrg d(window);
        d.load();
        d.show();
        // The name is typed before the option is picked, so CHANGE rows also prove that a typed
        // name is ignored.
        d.txtNewNm->setText(newName);
        if (change)
            d.optSave[0]->setChecked(true);
        d.cmdOK->click();
        QVERIFY(user_.settled());
        QCOMPARE(s.Edit.DbOperation, operation);
        QCOMPARE(QString::fromStdString(s.Web.WebName), webName);
        // The dialog is hidden exactly on the rows that reached the confirmation.
        QCOMPARE(d.isVisible(), !confirms);
        if (confirms)
            QCOMPARE(shownName, webName);
        // On every row that stays open the name field is highlighted, typing into it clears the
        // highlight, and Cancel then closes the dialog.
        if (!confirms) {
            QVERIFY(platform::FieldHighlighted(d.txtNewNm));
            d.txtNewNm->setText(QStringLiteral("typed"));
            QVERIFY(!platform::FieldHighlighted(d.txtNewNm));
            d.cmdCancel->click();
            QVERIFY(!d.isVisible());
        }
        // No row alters the list, not even those answered OK, since each confirmation is
        // cancelled.
        QCOMPARE(lib.list(), (QStringList{"Lake Merrowin", "Test Web", "Other Web"}));
    }

    // A listed web whose file is gone is replaced by the rename onto its
    // name, as long as it is listed; the list keeps one line for it.
    // RENAME onto a listed web whose file cannot be read: nothing of it can
    // be compared, and the question says so, not that values differ. OK
    // saves the web shown in its place; Cancel keeps the dialog open and
    // the library as it was.
    void renameOntoAListedWebNotRead_data()
    {
        QTest::addColumn<QByteArray>("file");  // the stored web's file; "-" for none
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("ok");
        // Each file case runs with both answers, giving four rows whose names end in ", OK" or ",
        // Cancel".
        for (bool ok : {true, false}) {
            const QString answer = ok ? QStringLiteral(", OK") : QStringLiteral(", Cancel");
            QTest::newRow(qPrintable("file missing" + answer))
                << QByteArray("-") << QStringLiteral("the file does not exist") << ok;
            QTest::newRow(qPrintable("file damaged" + answer))
                << QByteArray("not a food web\r\n") << QStringLiteral("the file holds no \"EndOrgName\"") << ok;
        }
    }
    void renameOntoAListedWebNotRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        QFETCH(bool, ok);
        // "Lost Web" is listed; its file is left absent for "-" rows, and otherwise holds text
        // without "EndOrgName".
        LibraryFolder lib;
        lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Test Web"), QStringLiteral("Lost Web")});
        if (file != "-")
            lib.write(QStringLiteral("Lost Web.txt"), file);
        // The list's bytes are kept to show that neither answer adds or drops a line for "Lost
        // Web".
        const QByteArray listBefore = lib.read(QStringLiteral("directory.txt"));
        trophnet::SimulationState& s = trophnet::TheState();
        s.Web = SimpleWeb(3);
        s.Web.WebName = "Test Web";
        FakeWebWindow window;
        window.name = "Test Web";
        window.count = "3";
        const QString path = lib.data(QStringLiteral("Lost Web.txt"));
        // The message is built from the file's full path and the row's reason. Only an OK answer
        // leads on to frmConfirmOrg, which must be titled "Add Food Web" and is then accepted.
        user_.boxes().expect("Food Web Not Read",
                             ("The food web file\r\n" + path + "\r\ncannot be read: " + reason +
                              ".\r\nA food web \"Lost Web\" is stored, but nothing of it can be compared with the "
                              "food web shown.\r\nSelect OK to save the food web shown under the name \"Lost Web\" "
                              "in its place, or Cancel to return.")
                                 .toStdString(),
                             ok ? platform::MsgOK : platform::MsgCancel);
        if (ok)
            user_.windows().expect(QStringLiteral("frmConfirmOrg"), [](QDialog* d) {
                QCOMPARE(static_cast<trophnet::frmConfirmOrg*>(d)->lblTitle->text(), QStringLiteral("Add Food Web"));
                static_cast<trophnet::frmConfirmOrg*>(d)->cmdOK->click();
            });
        frmDBMessOrg d(window);
        d.load();
        d.show();
        d.txtNewNm->setText(QStringLiteral("Lost Web"));
        d.cmdOK->click();
        QVERIFY(user_.settled());
        QCOMPARE(lib.read(QStringLiteral("directory.txt")), listBefore);
        if (!ok) {
            QVERIFY(d.isVisible());
            // Cancel leaves a damaged file with its own bytes and a missing file still missing,
            // and the window keeps "Test Web".
            QCOMPARE(lib.exists(QStringLiteral("Lost Web")), file != "-");
            if (file != "-")
                QCOMPARE(lib.read(QStringLiteral("Lost Web.txt")), file);
            QCOMPARE(window.name, std::string("Test Web"));
            return;
        }
        // After OK the dialog has closed, "Lost Web" reads back as the three-organism web shown,
        // and the window takes the new name.
        QVERIFY(!d.isVisible());
        bool read = false;
        QCOMPARE(int(lib.readWeb(QStringLiteral("Lost Web"), &read).OrgCount), 3);
        QVERIFY(read);
        QCOMPARE(window.name, std::string("Lost Web"));
    }

    // RENAME onto a listed web whose file is a folder holding a file: no
    // web can be saved over it, and the dialog says so before any question
    // or confirmation, in the words of Save on it; nothing is touched.
    void renameOntoAListedWebWhoseFolderIsKept()
    {
        // A folder named like the web's file, holding notes.txt, stands where the web would be
        // written.
        LibraryFolder lib;
        lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Test Web"), QStringLiteral("Lost Web")});
        QVERIFY(QDir().mkdir(lib.data(QStringLiteral("Lost Web.txt"))));
        lib.write(QStringLiteral("Lost Web.txt/notes.txt"), "kept\r\n");
        const QByteArray listBefore = lib.read(QStringLiteral("directory.txt"));
        trophnet::SimulationState& s = trophnet::TheState();
        s.Web = SimpleWeb(3);
        s.Web.WebName = "Test Web";
        FakeWebWindow window;
        window.name = "Test Web";
        window.count = "3";
        const QString path = lib.data(QStringLiteral("Lost Web.txt"));
        // Only this OK-only box is scripted, with no question or confirmation, so the dialog has
        // to stop here.
        user_.boxes().expect("Food Web Not Read",
                             ("The food web file\r\n" + path +
                              "\r\ncannot be read: it is a folder, not a file.\r\nThe food web \"Lost Web\" was not "
                              "saved: the food web stored under its name cannot be compared with the one shown.\r\n"
                              "Delete removes only its entry from the list of stored food webs and leaves the folder "
                              "and what it holds as they are; or save it under another name.")
                                 .toStdString(),
                             platform::MsgOK);
        frmDBMessOrg d(window);
        d.load();
        d.show();
        d.txtNewNm->setText(QStringLiteral("Lost Web"));
        d.cmdOK->click();
        QVERIFY(user_.settled());
        // The dialog stays open with the name field highlighted, and the list, the folder's file
        // and the window's name are all unchanged.
        QVERIFY(d.isVisible());
        QVERIFY(platform::FieldHighlighted(d.txtNewNm));
        QCOMPARE(lib.read(QStringLiteral("directory.txt")), listBefore);
        QCOMPARE(lib.read(QStringLiteral("Lost Web.txt/notes.txt")), QByteArray("kept\r\n"));
        QCOMPARE(window.name, std::string("Test Web"));
        d.cmdCancel->click();
    }

    void helpLeavesTheStripGrey()
    {
        LibraryFolder lib;
        FakeWebWindow window;
        frmDBMessOrg d(window);
        d.load();
        d.show();
        platform::ModalScript& windows = user_.windows();
        // Clicking Help must open the help window with this title.
        ExpectHelp(windows, QStringLiteral("Help - Database Message (Save)"));
        d.cmdHelp->click();
        QVERIFY(user_.settled());
        // Once help returns, the title strip keeps the help colour, and typing a new name does not
        // reset it.
        QCOMPARE(d.lblTitle->palette().color(QPalette::Window), platform::VbColor(platform::HelpStripColor));
        d.txtNewNm->setText(QStringLiteral("x"));
        QCOMPARE(d.lblTitle->palette().color(QPalette::Window), platform::VbColor(platform::HelpStripColor));
        d.cmdCancel->click();
        QVERIFY(!d.isVisible());
    }

private:
    // The scripted user shared by all test functions; boxes() and windows() hold each test's
    // expectations, and settled() is checked after the click under test.
    dialogtesting::ScriptedUser user_;
};

// QTEST_MAIN supplies main, which creates the application object and runs every private slot in
// order.
QTEST_MAIN(tst_frmDBMessOrg)
#include "tst_frmdbmessorg.moc"
