// What the name boxes of the chemical, environment and food web windows
// tell, and when: a lookup while the user types never shows a box (a real
// box takes the keyboard focus and the keys typed after it), what it found
// wrong is told once when the user leaves the box, and a name typed while
// the library could not be read is looked up again then. A listed food web
// whose file cannot be read is never shown under its name: a pick of it
// goes back to the web shown before, OK and Save say that its file cannot
// be read. The food web step's OK on a list that cannot be read asks as
// New Food Web does, and a read-only database is told once per window.
#include <QtTest>

#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <memory>
#include <optional>

#include "chemenv/frmChemProp.h"
#include "chemenv/frmEnviroProp.h"
#include "core/MessageTable.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "tests/common/HeldLock.h"
#include "tests/common/Skip.h"
#include "tst_frmchemenv_fixture.h"
#include "tst_frmorg_fixture.h"
#include "tst_librarywindow_fixture.h"
#include "tst_typedlookups_fixture.h"
#include "web/frmOrgProp.h"

namespace {

using namespace typedlookups;
using trophnet::kFalse;
using trophnet::kTrue;

}  // namespace

class tst_TypedLookups : public QObject {
    Q_OBJECT

private slots:
    void init() { dialogtesting::FailOnUnexpectedWarnings(); }

    void everyKeyTypedUnderAFaultLands_data();
    void everyKeyTypedUnderAFaultLands();
    void pickOfAnUnreadableWebGoesBack_data();
    void pickOfAnUnreadableWebGoesBack();
    void typedUnreadableWebIsToldOnLeaving();
    void okOnAShownWebWhoseFileWentAsksAboutIt_data();
    void okOnAShownWebWhoseFileWentAsksAboutIt();
    void saveOfATypedUnreadableWebIsRefused();
    void deleteOfATypedUnreadableWebRemovesItsEntry();
    void okOnAnUnreadableListAsksAsNewFoodWeb_data();
    void okOnAnUnreadableListAsksAsNewFoodWeb();
    void restoreOnAReadOnlyDatabaseWarnsOnce_data();
    void restoreOnAReadOnlyDatabaseWarnsOnce();
};

void tst_TypedLookups::everyKeyTypedUnderAFaultLands_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("overBeforeLeaving");
    QTest::addColumn<bool>("enter");  // Enter presses OK from within the box
    struct Row {
        Library library;
        Fault fault;
        const char* what;
    };
    const Row rows[] = {
        {Library::Chemical, Fault::DatabaseLocked, "another program holds the database"},
        {Library::Environment, Fault::DatabaseLocked, "another program holds the database"},
        {Library::FoodWeb, Fault::WebListUnreadable, "the list of webs cannot be read"},
        {Library::FoodWeb, Fault::WebFileMissing, "the typed web's file is missing"},
    };
    for (const Row& r : rows) {
        for (bool over : {true, false})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                         .arg(QLatin1String(WordOf(r.library)), QLatin1String(r.what),
                                              QLatin1String(over ? "over before the user leaves the box"
                                                                 : "still so when the user leaves the box"))))
                << int(r.library) << int(r.fault) << over << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, %2, over before Enter presses OK in the box")
                                     .arg(QLatin1String(WordOf(r.library)), QLatin1String(r.what))))
            << int(r.library) << int(r.fault) << true << true;
    }
}

void tst_TypedLookups::everyKeyTypedUnderAFaultLands()
{
    QFETCH(int, library);
    QFETCH(int, fault);
    QFETCH(bool, overBeforeLeaving);
    QFETCH(bool, enter);
    const Library l = static_cast<Library>(library);
    const Fault f = static_cast<Fault>(fault);
    // No script: every box is a real one, which takes the keyboard focus.
    RealUser user;
    Window w(l);
    w.open();
    const QString name = w.typedName();
    // What the window shows for the typed name when nothing is in the way.
    QStringList stored;
    {
        w.box()->setEditText(name);
        stored = w.shown();
    }
    const QString first = l == Library::Chemical ? QStringLiteral("Hexachlorobenzene")
                                                 : QStringLiteral("Lake Merrowin");
    w.box()->setEditText(first);
    const QStringList before = w.shown();
    QVERIFY(user.seen.isEmpty());

    w.widget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.widget()));
    w.box()->lineEdit()->setFocus(Qt::OtherFocusReason);
    w.box()->lineEdit()->selectAll();
    // The box takes the keys for its line edit.
    QTRY_VERIFY(QApplication::focusWidget() == w.box() || QApplication::focusWidget() == w.box()->lineEdit());

    RealFault real(f, w);
    QVERIFY(real.start());
    user.type(name);
    // Every key landed, and no box came while the user typed.
    QCOMPARE(w.box()->currentText(), name);
    for (const RealUser::Seen& s : user.seen)
        qWarning("a box came while the user typed: %s: %s", qPrintable(s.title), qPrintable(s.text));
    QVERIFY(user.seen.isEmpty());

    if (overBeforeLeaving)
        real.end();
    if (enter) {
        // OK looks the typed name up again before it stores: the stored
        // item, equal to what the window now shows, and no question.
        user.press(Qt::Key_Return);
        QVERIFY(user.seen.isEmpty());
        QVERIFY(!w.widget()->isVisible());
        QCOMPARE(w.shown(), stored);
        const trophnet::SimulationState& st = trophnet::TheState();
        const std::string stateName = l == Library::Chemical      ? st.Chem.ChemName
                                      : l == Library::Environment ? st.Env.EnvName
                                                                  : st.Web.WebName;
        QCOMPARE(QString::fromStdString(stateName), name);
        return;
    }
    user.press(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != w.box() && QApplication::focusWidget() != w.box()->lineEdit());
    if (overBeforeLeaving) {
        // Looked up again on leaving: the typed item's stored values, and
        // nothing to tell.
        QCOMPARE(w.shown(), stored);
        QVERIFY(user.seen.isEmpty());
        return;
    }
    // Told once, on leaving; the window keeps what it showed, under the
    // name typed.
    QCOMPARE(user.seen.size(), 1);
    QStringList renamed = before;
    renamed[0] = name;
    QCOMPARE(w.shown(), renamed);
    CheckFaultTold(user.seen.front(), f, w, real);
    // Leaving again tells nothing more.
    w.widget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.widget()));
    w.box()->lineEdit()->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(QApplication::focusWidget() == w.box() || QApplication::focusWidget() == w.box()->lineEdit());
    user.press(Qt::Key_Tab);
    QCOMPARE(user.seen.size(), 1);
}

void tst_TypedLookups::pickOfAnUnreadableWebGoesBack_data()
{
    QTest::addColumn<bool>("realBox");
    QTest::newRow("the box answered by script") << false;
    // A real box runs a loop of its own while it waits for the user.
    QTest::newRow("a real box") << true;
}

void tst_TypedLookups::pickOfAnUnreadableWebGoesBack()
{
    QFETCH(bool, realBox);
    std::optional<platform::ScriptedMessages> boxes;
    std::optional<RealUser> user;
    if (realBox)
        user.emplace();
    else
        boxes.emplace();
    platform::ModalScript windows;
    Window w(Library::FoodWeb);
    w.open();
    const QStringList before = w.shown();
    QCOMPARE(before.at(0), QStringLiteral("Lake Merrowin"));
    RealFault real(Fault::WebFileMissing, w);
    QVERIFY(real.start());
    const std::string told = "The food web file\r\n" + real.file().toStdString() +
                             "\r\ncannot be read: the file does not exist.\r\nThe values shown were left as they were.";
    if (boxes)
        boxes->expect("Food Web Not Read", told, platform::MsgOK);
    PickFromList(w.box(), QStringLiteral("Pond"));
    QCoreApplication::processEvents();
    if (boxes) {
        QVERIFY2(boxes->ok(), qPrintable(boxes->failures()));
        QCOMPARE(boxes->shown().size(), size_t(1));
    } else {
        user->settle();
        QCOMPARE(user->seen.size(), 1);
        QCOMPARE(user->seen.front().title, QStringLiteral("Food Web Not Read"));
        QCOMPARE(user->seen.front().text, platform::DisplayText(told));
    }
    // The web shown before, under its own name.
    QCOMPARE(w.shown(), before);
    QVERIFY(!w.web()->cmdSave->isEnabled());
    QVERIFY(!w.web()->cmdDelete->isEnabled());
    Blur(w.box());
    if (boxes)
        QCOMPARE(boxes->shown().size(), size_t(1));
    else
        QCOMPARE(user->seen.size(), 1);
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
}

void tst_TypedLookups::typedUnreadableWebIsToldOnLeaving()
{
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    Window w(Library::FoodWeb);
    w.open();
    RealFault real(Fault::WebFileMissing, w);
    QVERIFY(real.start());
    w.box()->lineEdit()->clear();
    QTest::keyClicks(w.box()->lineEdit(), QStringLiteral("Pond"));
    QCoreApplication::processEvents();
    QVERIFY(boxes.shown().empty());
    boxes.expect(Msg().TitleWebNotRead,
                 "The food web file\r\n" + real.file().toStdString() +
                     "\r\ncannot be read: the file does not exist.\r\nThe values shown were left as they were.",
                 platform::MsgOK);
    Blur(w.box());
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(w.web()->cmbOrgCount->currentText(), QStringLiteral("7"));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
}

void tst_TypedLookups::okOnAShownWebWhoseFileWentAsksAboutIt_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK goes on with the web shown") << platform::MsgOK;
    QTest::newRow("Cancel returns, the simulation as it was") << platform::MsgCancel;
}

void tst_TypedLookups::okOnAShownWebWhoseFileWentAsksAboutIt()
{
    QFETCH(int, answer);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    Window w(Library::FoodWeb);
    trophnet::SimulationState& s = trophnet::TheState();
    s.Web = webtesting::SimpleWeb(2);
    s.Web.WebName = "Earlier web";
    s.Flow.OrgPropDone = kFalse;
    w.open();
    // The typed web is shown, and its file goes before OK.
    w.box()->lineEdit()->clear();
    QTest::keyClicks(w.box()->lineEdit(), QStringLiteral("Pond"));
    Blur(w.box());
    QVERIFY(boxes.shown().empty());
    const int pondCount = w.web()->cmbOrgCount->currentText().toInt();
    RealFault real(Fault::WebFileMissing, w);
    QVERIFY(real.start());
    boxes.expect("Food Web Not Read",
                 "The food web file\r\n" + real.file().toStdString() +
                     "\r\ncannot be read: the file does not exist.\r\n"
                     "Whether the current food web is stored with the values shown could not be checked.\r\n"
                     "Select OK to go on with the food web as entered, or Cancel to return.",
                 answer);
    w.web()->cmdOK->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(boxes.shown().back().style, platform::StyleAsk);
    if (answer == platform::MsgOK) {
        // The user chose to go on with what the window shows.
        QVERIFY(!w.web()->isVisible());
        QCOMPARE(s.Web.WebName, std::string("Pond"));
        QCOMPARE(int(s.Web.OrgCount), pondCount);
        QCOMPARE(s.Flow.OrgPropDone, kTrue);
    } else {
        QVERIFY(w.web()->isVisible());
        QCOMPARE(int(s.Web.OrgCount), 2);
        QCOMPARE(s.Web.OrgName[0], webtesting::SimpleWeb(2).OrgName[0]);
        QCOMPARE(s.Flow.OrgPropDone, kFalse);
        // The window's Cancel leaves the simulation's web as it was.
        w.web()->cmdCancel->click();
        QCOMPARE(s.Web.WebName, std::string("Earlier web"));
        QCOMPARE(int(s.Web.OrgCount), 2);
    }
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
}

void tst_TypedLookups::saveOfATypedUnreadableWebIsRefused()
{
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;  // no name-conflict dialog
    Window w(Library::FoodWeb);
    trophnet::SimulationState& s = trophnet::TheState();
    s.Web = webtesting::SimpleWeb(2);
    s.Web.WebName = "Earlier web";
    w.open();
    RealFault real(Fault::WebFileMissing, w);
    QVERIFY(real.start());
    const QStringList listed = w.lib()->list();
    w.box()->lineEdit()->clear();
    QTest::keyClicks(w.box()->lineEdit(), QStringLiteral("Pond"));
    boxes.expect(Msg().TitleWebNotRead, platform::MsgOK);  // on leaving
    Blur(w.box());
    boxes.expect("Food Web Not Read",
                 "The food web file\r\n" + real.file().toStdString() +
                     "\r\ncannot be read: the file does not exist.\r\n"
                     "The food web \"Pond\" was not saved: the food web stored under its name cannot be compared "
                     "with the one shown.\r\n"
                     "Delete removes its entry from the list of stored food webs and its file, which cannot be "
                     "read, so that another can be saved under its name; or save it under another name.",
                 platform::MsgOK);
    w.web()->cmdSave->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(boxes.shown().size(), size_t(2));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(w.lib()->list(), listed);
    QVERIFY(!QFile::exists(real.file()));
    QCOMPARE(int(s.Web.OrgCount), 2);
    QCOMPARE(s.Web.OrgName[0], webtesting::SimpleWeb(2).OrgName[0]);
    w.web()->cmdCancel->click();
    QCOMPARE(s.Web.WebName, std::string("Earlier web"));
}

void tst_TypedLookups::deleteOfATypedUnreadableWebRemovesItsEntry()
{
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    Window w(Library::FoodWeb);
    w.open();
    RealFault real(Fault::WebFileMissing, w);
    QVERIFY(real.start());
    w.box()->lineEdit()->clear();
    QTest::keyClicks(w.box()->lineEdit(), QStringLiteral("Pond"));
    boxes.expect(Msg().TitleWebNotRead, platform::MsgOK);  // on leaving
    Blur(w.box());
    QVERIFY(w.web()->cmdDelete->isEnabled());
    // Delete's question names the file; no confirmation shows the values
    // of the web shown before under the name.
    boxes.expect("Food Web Not Read",
                 "The food web file\r\n" + real.file().toStdString() +
                     "\r\ncannot be read: the file does not exist.\r\n"
                     "Nothing of the stored food web \"Pond\" can be shown: the values shown are not read from "
                     "its file.\r\n"
                     "Select OK to delete it all the same, which removes its entry from the list of stored food "
                     "webs and its file, or Cancel to return.",
                 platform::MsgOK);
    w.web()->cmdDelete->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(w.lib()->list(), QStringList{QStringLiteral("Lake Merrowin")});
    QCOMPARE(w.box()->currentText(), QStringLiteral("Lake Merrowin"));
}

void tst_TypedLookups::okOnAnUnreadableListAsksAsNewFoodWeb_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK goes on with the web as entered") << platform::MsgOK;
    QTest::newRow("Cancel returns to the window") << platform::MsgCancel;
}

void tst_TypedLookups::okOnAnUnreadableListAsksAsNewFoodWeb()
{
    QFETCH(int, answer);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    Window w(Library::FoodWeb);
    w.open();
    RealFault real(Fault::WebListUnreadable, w);
    QVERIFY(real.start());
    // The list could be read at opening, and no longer: a question, never
    // a warning that the web "does not exist".
    std::string reason;
    {
        trophnet::WebLibrary lib(platform::ProgramFolder().toStdString());
        const trophnet::LibraryOutcome failed = lib.searchFile("x");
        QVERIFY(!failed.ok());
        reason = failed.reason;
    }
    QVERIFY(!reason.empty());
    boxes.expect("Food Web Library Not Read",
                 "The list of stored food webs\r\n" + real.list().toStdString() + "\r\ncannot be read: " + reason +
                     ".\r\nWhether the current food web is stored in it could not be checked.\r\n"
                     "Select OK to go on with the food web as entered, or Cancel to return.",
                 answer);
    w.web()->cmdOK->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(w.web()->isVisible(), answer != platform::MsgOK);
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
}

void tst_TypedLookups::restoreOnAReadOnlyDatabaseWarnsOnce_data()
{
    testing::AddKindColumn();
    testing::NewKindRow(true, "edited stored chemical reverted");
    testing::NewKindRow(false, "edited stored environment reverted");
}

void tst_TypedLookups::restoreOnAReadOnlyDatabaseWarnsOnce()
{
    QFETCH(bool, chem);
    const testing::EditorKind& k = testing::Kind(chem);
    testing::ProgramFolder folder;
    QString cannot;
    if (!folder.makeReadOnly(false, &cannot))
        TROPHNET_SKIP(QStringLiteral("cannot make the database read-only for this user: ") + cannot);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    dialogtesting::StepHostStub host(testing::kOpenSteps);
    boxes.expect("Database Read-Only", platform::MsgOK);  // at opening, and never again
    auto d = testing::OpenOn(k, host, k.seed[1].name);
    QStringList edited = k.seedTexts[1];
    edited[0] = QStringLiteral("999");
    testing::SetValues(k, d.get(), edited);
    windows.expect(QString::fromLatin1(k.confirm), [&](QDialog* c) {
        QCOMPARE(trophnet::TheState().Edit.DbOperation, int(trophnet::DbRevert));
        boxes.expect("Restore Original Values", platform::MsgOK);
        testing::Click(c, "cmdOK");
    });
    testing::Click(d.get(), "cmdDelete");
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(testing::Values(k, d.get()), k.seedTexts[1]);
    QCOMPARE(boxes.shown().size(), size_t(2));
}

QTEST_MAIN(tst_TypedLookups)
#include "tst_typedlookups.moc"
