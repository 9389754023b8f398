// The name lists of the chemical, environment and food web windows against
// a library that another writer changes while the window is open: the
// sqlite3 program on the database file, another copy of the program (the
// library_race helper) on the food web library. A list is read again when
// it drops down and wherever a lookup finds the library changed; a pick of
// a name the library no longer holds is told and never shows one item's
// values under another item's name; a lookup while the user types waits
// for no lock.
#include <QtTest>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QProcess>

#include "chemenv/ChemEnvDb.h"
#include "chemenv/frmChemProp.h"
#include "chemenv/frmEnviroProp.h"
#include "core/FolderLock.h"
#include "core/MessageTable.h"
#include "platform/ComboQuirks.h"
#include "platform/MessageBox.h"
#include "tests/common/HeldLock.h"
#include "tests/common/WindowWarnings.h"
#include "tst_frmchemenv_fixture.h"
#include "tst_frmorg_fixture.h"
#include "tst_librarywindow_fixture.h"
#include "web/frmOrgProp.h"

namespace {

const trophnet::MessageTable& Msg() { return trophnet::TheState().Msg; }

using librarywindow::Library;
using librarywindow::Names;

// What one library's window is tested with: the item it shows first, an
// item the other writer removes and one it adds.
struct LibraryCase {
    Library library;
    const char* word;  // in the rows' names and in the messages
    QString shownFirst;
    QString removed;
    QString added;
};

const LibraryCase& CaseOf(Library l)
{
    static const LibraryCase cases[] = {
        {Library::Chemical, "chemical", QStringLiteral("Hexachlorobenzene"), QStringLiteral("Pyrene"),
         QStringLiteral("Toluene")},
        {Library::Environment, "environment", QStringLiteral("Lake Merrowin"), QStringLiteral("Eutrophic pond"),
         QStringLiteral("Salt marsh")},
        {Library::FoodWeb, "food web", QStringLiteral("Lake Merrowin"), QStringLiteral("Pond"),
         QStringLiteral("Marsh")},
    };
    return cases[static_cast<int>(l)];
}

void AddLibraryColumn() { QTest::addColumn<int>("library"); }

QTestData& NewLibraryRow(Library l, const char* what)
{
    return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(CaseOf(l).word),
                                                                 QLatin1String(what))))
           << static_cast<int>(l);
}

// One window over its library, with what the other writer removes and adds.
class Window : public librarywindow::Window {
public:
    explicit Window(Library l) : librarywindow::Window(l), case_(CaseOf(l)) {}

    const LibraryCase& kind() const { return case_; }

    // The names the library holds now, in stored order.
    QStringList stored() const
    {
        if (lib())
            return lib()->list();
        return testing::Names(db()->rows(case_.library == Library::Chemical));
    }

    // The other writer: the sqlite3 program on the database file, another
    // copy of the program on the food web library.
    bool otherRemoves(const QString& name) const
    {
        if (lib())
            return OtherCopy({QStringLiteral("web-delete"), name});
        const bool chem = case_.library == Library::Chemical;
        return Sqlite(QStringLiteral("DELETE FROM %1 WHERE %2 = '%3';")
                          .arg(QLatin1String(chem ? "Chem" : "Env"), QLatin1String(chem ? "ChemName" : "EnvName"),
                               name));
    }
    bool otherAdds(const QString& name) const
    {
        if (lib())
            return OtherCopy({QStringLiteral("web-add"), name, QStringLiteral("4")});
        if (case_.library == Library::Chemical)
            return Sqlite(QStringLiteral("INSERT INTO Chem VALUES ('%1', 92.14, 660, 2.73, NULL);").arg(name));
        return Sqlite(
            QStringLiteral("INSERT INTO Env VALUES ('%1', 20, 0.25, 0.1, 0.05, 1800, 2300, NULL);").arg(name));
    }

private:
    static bool OtherCopy(const QStringList& operation)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(TROPHNET_LIBRARY_RACE), QStringList{platform::ProgramFolder()} + operation);
        const bool done = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!done)
            qWarning("the other copy failed: %s", p.readAll().constData());
        return done;
    }
    bool Sqlite(const QString& sql) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), db()->db(), sql});
        const bool done = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!done)
            qWarning("the sqlite3 program failed: %s %s", qPrintable(p.errorString()), p.readAll().constData());
        return done;
    }

    const LibraryCase& case_;
};

// The ways a user drops a name list down.
enum class Gesture { AltDown, F4, ArrowClick };

void DropDown(QComboBox* box, Gesture g)
{
    switch (g) {
    case Gesture::AltDown:
        QTest::keyClick(box->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        break;
    case Gesture::F4:
        QTest::keyClick(box->lineEdit(), Qt::Key_F4);
        break;
    case Gesture::ArrowClick:
        // The arrow is the right-hand end of the box.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 4, box->height() / 2));
        break;
    }
}

// Picks `name` from the list that is down, as the user does with the
// arrow keys and Enter.
void PickFromOpenList(QComboBox* box, const QString& name)
{
    const int row = box->findText(name);
    QVERIFY2(row >= 0, qPrintable(name));
    QAbstractItemView* list = box->view();
    list->setCurrentIndex(box->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

}  // namespace

class tst_StaleLists : public QObject {
    Q_OBJECT

private slots:
    void init() { windowtests::FailOnUnexpectedWarnings(); }
    void droppingTheListDownReadsItAgain_data();
    void droppingTheListDownReadsItAgain();
    void pickOfANameNoLongerStoredIsTold_data();
    void pickOfANameNoLongerStoredIsTold();
    void pickOfAWebRenamedInOtherLettersIsToldAsRenamed();
    void typedNameMeetsTheLibraryAsItIsNow_data();
    void typedNameMeetsTheLibraryAsItIsNow();
    void typingWaitsForNoLock_data();
    void typingWaitsForNoLock();
    void listReadAgainLeavesTheCaret_data();
    void listReadAgainLeavesTheCaret();
};

void tst_StaleLists::droppingTheListDownReadsItAgain_data()
{
    AddLibraryColumn();
    QTest::addColumn<int>("gesture");
    for (Library l : {Library::Chemical, Library::Environment, Library::FoodWeb}) {
        NewLibraryRow(l, "Alt+Down") << int(Gesture::AltDown);
        NewLibraryRow(l, "F4") << int(Gesture::F4);
        NewLibraryRow(l, "a click on the arrow") << int(Gesture::ArrowClick);
    }
}

void tst_StaleLists::droppingTheListDownReadsItAgain()
{
    QFETCH(int, library);
    QFETCH(int, gesture);
    platform::ScriptedMessages boxes;  // none is expected
    platform::ModalScript windows;     // nor any window
    Window w(static_cast<Library>(library));
    w.open();
    const LibraryCase& k = w.kind();
    // A name of the user's own over the values shown: not stored, so the
    // window keeps its values.
    QTest::keyClicks(w.box()->lineEdit(), QStringLiteral(" copy"));
    const QStringList before = w.shown();
    QCOMPARE(before.at(0), k.shownFirst + QStringLiteral(" copy"));
    QVERIFY(w.otherRemoves(k.removed));
    QVERIFY(w.otherAdds(k.added));
    QVERIFY(Names(w.box()).contains(k.removed));

    DropDown(w.box(), static_cast<Gesture>(gesture));
    QVERIFY(w.box()->view()->isVisible());
    QCOMPARE(Names(w.box()), w.stored());
    QVERIFY(Names(w.box()).contains(k.added));
    // The text stays, and nothing was picked: the values are the same.
    QCOMPARE(w.shown(), before);
    w.box()->hidePopup();
    QCOMPARE(w.shown(), before);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
}

void tst_StaleLists::pickOfANameNoLongerStoredIsTold_data()
{
    AddLibraryColumn();
    for (Library l : {Library::Chemical, Library::Environment, Library::FoodWeb})
        NewLibraryRow(l, "removed while the list was down");
}

void tst_StaleLists::pickOfANameNoLongerStoredIsTold()
{
    QFETCH(int, library);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    Window w(static_cast<Library>(library));
    w.open();
    const LibraryCase& k = w.kind();
    const QStringList before = w.shown();
    QCOMPARE(before.at(0), k.shownFirst);

    DropDown(w.box(), Gesture::AltDown);
    QVERIFY(w.box()->view()->isVisible());
    QVERIFY(Names(w.box()).contains(k.removed));
    // Between the list dropping down and the pick, the other writer
    // removes the item.
    QVERIFY(w.otherRemoves(k.removed));
    boxes.expect(Msg().TitlePickNotStored,
                 trophnet::FillPrompt(Msg().MsgPickNotStored, {k.word, k.removed.toStdString()}), platform::MsgOK);
    PickFromOpenList(w.box(), k.removed);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));

    // The item shown before is shown again, its name with its values; the
    // list holds what the library holds.
    QCOMPARE(w.shown(), before);
    QCOMPARE(Names(w.box()), w.stored());
    QVERIFY(!Names(w.box()).contains(k.removed));
    QCOMPARE(boxes.shown().size(), size_t(1));
}

// Another program renames the listed "Pond" "POND" (which reaches the same
// file) while the list is down: the pick is told as a rename, in words that
// name the name now listed.
void tst_StaleLists::pickOfAWebRenamedInOtherLettersIsToldAsRenamed()
{
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    Window w(Library::FoodWeb);
    w.open();
    const QStringList before = w.shown();
    DropDown(w.box(), Gesture::AltDown);
    QVERIFY(w.box()->view()->isVisible());
    w.lib()->writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("POND")});
    boxes.expect("Name No Longer Stored",
                 "The food web \"Pond\" is no longer stored under that name: it was renamed \"POND\" after the list "
                 "of names was read.\r\nThe list now holds the names stored now; the food web shown before is "
                 "still shown.",
                 platform::MsgOK);
    PickFromOpenList(w.box(), QStringLiteral("Pond"));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(w.shown(), before);
    QCOMPARE(Names(w.box()), (QStringList{QStringLiteral("Lake Merrowin"), QStringLiteral("POND")}));
}

void tst_StaleLists::typedNameMeetsTheLibraryAsItIsNow_data()
{
    AddLibraryColumn();
    QTest::addColumn<bool>("added");  // the other writer added the name typed, or removed it
    for (Library l : {Library::Chemical, Library::Environment, Library::FoodWeb}) {
        NewLibraryRow(l, "a name another writer added") << true;
        NewLibraryRow(l, "a name another writer removed") << false;
    }
}

void tst_StaleLists::typedNameMeetsTheLibraryAsItIsNow()
{
    QFETCH(int, library);
    QFETCH(bool, added);
    platform::ScriptedMessages boxes;  // typing tells nothing
    platform::ModalScript windows;
    Window w(static_cast<Library>(library));
    w.open();
    const LibraryCase& k = w.kind();
    const QStringList before = w.shown();
    const QString name = added ? k.added : k.removed;
    QVERIFY(added ? w.otherAdds(name) : w.otherRemoves(name));
    w.box()->lineEdit()->clear();
    QTest::keyClicks(w.box()->lineEdit(), name);
    QCOMPARE(w.box()->currentText(), name);
    // The lookup found the library changed: the list is read again, once
    // the keystroke has been handled.
    QCoreApplication::processEvents();
    QCOMPARE(Names(w.box()), w.stored());
    if (!added) {
        // A name not stored renames what the window shows.
        QStringList renamed = before;
        renamed[0] = name;
        QCOMPARE(w.shown(), renamed);
    } else {
        QVERIFY(w.shown() != before);
    }
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
}

void tst_StaleLists::typingWaitsForNoLock_data()
{
    AddLibraryColumn();
    for (Library l : {Library::Chemical, Library::Environment, Library::FoodWeb})
        NewLibraryRow(l, "another program holds the library");
}

void tst_StaleLists::typingWaitsForNoLock()
{
    QFETCH(int, library);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    Window w(static_cast<Library>(library));
    w.open();
    const LibraryCase& k = w.kind();
    const QStringList listed = Names(w.box());
    std::unique_ptr<heldlock::HeldLock> sqlite;
    QProcess holder;
    if (w.isWeb()) {
        // Another copy of the program holds the food web library's lock:
        // the lookups read the list without it, so typing tells nothing.
        holder.start(QStringLiteral(TROPHNET_LIBRARY_RACE), {platform::ProgramFolder(), QStringLiteral("hold")});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));
    } else {
        sqlite = std::make_unique<heldlock::HeldLock>(w.db()->db());
        if (!sqlite->held())
            QFAIL(qPrintable(sqlite->why()));
    }
    QTest::keyClicks(w.box()->lineEdit(), QStringLiteral(" and more"));
    QCOMPARE(w.box()->currentText(), k.shownFirst + QStringLiteral(" and more"));
    // The list cannot be read while it drops down: it stays as it was, and
    // nothing more is told.
    DropDown(w.box(), Gesture::AltDown);
    QCOMPARE(Names(w.box()), listed);
    w.box()->hidePopup();
    QTest::keyClicks(w.box()->lineEdit(), QStringLiteral("!"));
    QCOMPARE(w.box()->currentText(), k.shownFirst + QStringLiteral(" and more!"));
    // Nothing is told while the user types (a box would take the keys).
    QVERIFY(boxes.shown().empty());
    if (!w.isWeb()) {
        // Leaving the box tells that the database was busy, once.
        boxes.expect(Msg().TitleDbUnavailable, platform::MsgOK);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w.box()->lineEdit(), &out);
        QCoreApplication::processEvents();
    }
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    if (!w.isWeb()) {
        QCOMPARE(boxes.shown().size(), size_t(1));
        const QString told = QString::fromStdString(boxes.shown().front().prompt);
        QVERIFY2(told.contains(QString::fromStdString(Msg().MsgDbLocked)), qPrintable(told));
        // No lookup waited for the lock.
        QCOMPARE(w.editor()->db().lockWaits(), 0);
    } else {
        QVERIFY(boxes.shown().empty());
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
    }
}

QTEST_MAIN(tst_StaleLists)
// The list read again because the lookup of a keystroke found the library
// changed puts the name back into the box: the user typing in the middle
// of the name goes on typing there.
void tst_StaleLists::listReadAgainLeavesTheCaret_data()
{
    AddLibraryColumn();
    for (Library l : {Library::Chemical, Library::Environment, Library::FoodWeb})
        NewLibraryRow(l, "the first letter typed last");
}

void tst_StaleLists::listReadAgainLeavesTheCaret()
{
    QFETCH(int, library);
    platform::ScriptedMessages boxes;  // typing tells nothing
    platform::ModalScript windows;
    Window w(static_cast<Library>(library));
    w.open();
    const LibraryCase& k = w.kind();
    QVERIFY(w.otherAdds(k.added));
    w.widget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.widget()));
    QLineEdit* edit = w.box()->lineEdit();
    edit->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.box()));
    edit->clear();
    QTest::keyClicks(edit, k.added.mid(1));
    QTest::keyClick(edit, Qt::Key_Home);
    // The first letter makes the stored name, unlisted yet: the list is
    // read again once the keystroke has been handled.
    QTest::keyClick(edit, k.added.at(0).toLatin1());
    QCoreApplication::processEvents();
    QCOMPARE(Names(w.box()), w.stored());
    QCOMPARE(edit->cursorPosition(), 1);
    QTest::keyClick(edit, 'q');
    QCOMPARE(w.box()->currentText(), k.added.left(1) + QLatin1Char('q') + k.added.mid(1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.box()));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
}

#include "tst_stalelists.moc"
