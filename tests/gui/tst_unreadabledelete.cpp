// Delete, Save and New Food Web on a listed food web whose file cannot be
// read, in each way a file can be unreadable: damaged, cut short, a folder
// of that name, its read permission taken away (run as another user), or a
// value in it that is no number.
// The name is typed by a user at the keyboard over the web shown before,
// whose values the window then still shows under the typed name: no
// confirmation may show those as the typed web's. Delete asks what it
// removes; Cancel leaves the library and the simulation as they were, OK
// removes the entry and the file (or the empty folder in its place) and
// leaves the simulation's web as it was. A file that reads again before Delete is shown first and confirmed
// as any stored web, also when the window opened on the simulation's web
// and nothing was typed. A listed name no file may carry has no file: no
// message names a path made of it, and Delete removes only its entry; so
// it does for a folder of the file's name that holds anything, which stays.
#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <functional>

#include "core/SimulationState.h"
#include "platform/MessageBox.h"
#include "platform/NameLabel.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/OtherUser.h"
#include "tst_librarywindow_fixture.h"
#include "tst_typedlookups_fixture.h"
#include "web/frmConfirmOrg.h"
#include "web/frmOrgProp.h"

namespace {

using librarywindow::FolderImage;
using librarywindow::Library;
using librarywindow::Window;

// The ways the typed web's file is made unreadable. A value that is no
// number (a text or nothing where organism 1's lipid fraction stands, as
// another program may write it) makes the whole file unreadable: nothing
// of it is shown, so no confirmation may show a number it does not hold.
enum class Way { Damaged, CutShort, Folder, NoReadPermission, ValueText, ValueEmpty };

struct WayRow {
    Way way;
    const char* what;
    // The reason the user is told, as the messages end it.
    const char* reason;
    // What Delete's question and Save's refusal say goes with the entry:
    // the file, or the empty folder in its place.
    const char* deleteRemoves;
    const char* saveRemoves;
};
const WayRow kWays[] = {
    {Way::Damaged, "damaged", "the file holds no \"EndOrgName\"",
     "its file", "its file, which cannot be read"},
    {Way::CutShort, "cut short", "the file ends inside line 1 of the layout",
     "its file", "its file, which cannot be read"},
    {Way::Folder, "an empty folder of that name", "it is a folder, not a file", "the empty folder of its file's name",
     "the empty folder of its file's name"},
    {Way::NoReadPermission, "read permission taken away", "the file cannot be opened (Permission denied)",
     "its file", "its file, which cannot be read"},
    {Way::ValueText, "a value that is a text", "the value \"abc\" before \"EndLipFrac\" is not a number",
     "its file", "its file, which cannot be read"},
    {Way::ValueEmpty, "a value that is empty", "the value before \"EndLipFrac\" is empty",
     "its file", "its file, which cannot be read"},
};

void AddWayRows()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("saveRemoves");
    for (const WayRow& r : kWays)
        QTest::newRow(r.what) << int(r.way) << QString::fromLatin1(r.reason) << QString::fromLatin1(r.saveRemoves);
}

// The typed web's file made unreadable, and made what it was again.
class UnreadableFile {
public:
    UnreadableFile(Way way, const Window& w) : way_(way), path_(w.lib()->data(QStringLiteral("Pond.txt"))) {}
    ~UnreadableFile() { end(); }

    bool start()
    {
        QFile f(path_);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        bytes_ = f.readAll();
        f.close();
        switch (way_) {
        case Way::Damaged:
            on_ = write("not a food web\r\n");
            break;
        case Way::CutShort:
            on_ = write(bytes_.left(bytes_.size() / 3));
            break;
        case Way::Folder:
            on_ = QFile::remove(path_) && QDir().mkdir(path_);
            break;
        case Way::NoReadPermission:
            on_ = QFile::setPermissions(path_, QFileDevice::WriteOwner);
            break;
        case Way::ValueText:
        case Way::ValueEmpty:
            on_ = write(WithLipidFraction(way_ == Way::ValueText ? "abc" : ""));
            break;
        }
        return on_;
    }
    // The file as it was before, readable again.
    bool end()
    {
        if (!on_)
            return true;
        on_ = false;
        if (way_ == Way::Folder)
            QDir().rmdir(path_);
        if (way_ == Way::NoReadPermission)
            return QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return write(bytes_);
    }

    QString path() const { return path_; }
    // What stands at the file's path: its kind, permissions and bytes (read
    // with the permission given for the moment, when it was taken away).
    QByteArray state() const
    {
        const QFileInfo info(path_);
        if (!info.exists())
            return "absent";
        if (info.isDir())
            return "folder:" + QDir(path_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(',').toUtf8();
        const QFileDevice::Permissions mode = QFile::permissions(path_);
        QFile::setPermissions(path_, mode | QFileDevice::ReadOwner);
        QFile f(path_);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
        f.close();
        QFile::setPermissions(path_, mode);
        return "file:" + QByteArray::number(int(mode)) + ":" + bytes;
    }

private:
    // The file with organism 1's lipid fraction (token 8 of its first
    // line, the web having 3 organisms) replaced by `value`.
    QByteArray WithLipidFraction(const QByteArray& value) const
    {
        const int lineEnd = bytes_.indexOf("\r\n");
        QList<QByteArray> tokens = bytes_.left(lineEnd).split(',');
        if (tokens.size() < 9 || tokens.at(7) != "EndOrgVol")
            return QByteArray("no lipid fraction where it belongs");
        tokens[8] = value;
        return tokens.join(',') + bytes_.mid(lineEnd);
    }

    bool write(const QByteArray& bytes) const
    {
        QFile f(path_);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }

    Way way_;
    QString path_;
    QByteArray bytes_;
    bool on_ = false;
};

// The user at the keyboard, with real message boxes answered by keys.
using User = typedlookups::RealUser;

// What the simulation holds of its food web and its step.
QStringList StateImage()
{
    const trophnet::SimulationState& s = trophnet::TheState();
    QStringList image{QString::fromStdString(s.Web.WebName), QString::number(s.Web.OrgCount),
                      QString::number(s.Flow.OrgPropDone)};
    for (int i = 0; i < trophnet::kMaxOrgs; ++i)
        image << QString::fromStdString(s.Web.OrgName[size_t(i)]) << QString::number(double(s.Web.OrgVol[size_t(i)]))
              << QString::number(double(s.Web.DietMatrix[size_t(i)]));
    return image;
}

QString DeleteQuestion(const QString& file, const QString& reason, const QString& removes = QStringLiteral("its file"))
{
    return QStringLiteral("The food web file\n") + file + QStringLiteral("\ncannot be read: ") + reason +
           QStringLiteral(".\nNothing of the stored food web \"Pond\" can be shown: the values shown are not read "
                          "from its file.\nSelect OK to delete it all the same, which removes its entry from the list "
                          "of stored food webs and ") +
           removes + QStringLiteral(", or Cancel to return.");
}

}  // namespace

class tst_UnreadableDelete : public QObject {
    Q_OBJECT

private slots:
    void init() { dialogtesting::FailOnUnexpectedWarnings(); }

    void deleteAsksWhatItRemoves_data();
    void deleteAsksWhatItRemoves();
    void fileReadableAgainIsShownAndConfirmed_data();
    void fileReadableAgainIsShownAndConfirmed();
    void saveAndNewSayWhatTheyDo_data();
    void saveAndNewSayWhatTheyDo();
    void changedWhileAskedIsDecidedAgain_data();
    void changedWhileAskedIsDecidedAgain();
    void folderHoldingAFileLosesOnlyItsEntry();
    void nameThatCannotBeAFileName_data();
    void nameThatCannotBeAFileName();

private:
    // The food web window opened on a done step, showing the simulation's
    // own web under `name` (2 organisms, "Sim1" and "Sim2"), whose stored
    // web the library cannot read: told once as the window opens.
    void openOnSimulationsWeb(Window& w, User& user, const QString& name, const QString& toldTitle,
                              const QString& told);
    // The food web window open over the library, the simulation's web a
    // web of its own, the stored default web shown, and the user typing
    // "Pond" over it and leaving the box once the file cannot be read:
    // the window then shows the default web's organisms under "Pond".
    void typeUnreadablePond(Window& w, User& user, UnreadableFile& file, const QString& reason);
    // A button pressed by its access key (Alt and `key`) from the widget
    // that has the focus, once the window is active again after a box;
    // `justBefore` runs right before the key, with no event between.
    static void pressByKey(User& user, const Window& w, QPushButton* button, Qt::Key key,
                           const std::function<void()>& justBefore = {});
};

void tst_UnreadableDelete::typeUnreadablePond(Window& w, User& user, UnreadableFile& file, const QString& reason)
{
    trophnet::SimulationState& s = trophnet::TheState();
    s.Web = webtesting::SimpleWeb(2);
    s.Web.WebName = "Earlier web";
    s.Flow.OrgPropDone = trophnet::kTrue;
    w.open();
    w.box()->setEditText(QStringLiteral("Lake Merrowin"));
    QCOMPARE(w.web()->cmbOrgCount->currentText(), QStringLiteral("7"));
    w.widget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.widget()));
    w.box()->lineEdit()->setFocus(Qt::OtherFocusReason);
    w.box()->lineEdit()->selectAll();
    QVERIFY(file.start());
    user.type(QStringLiteral("Pond"));
    user.press(Qt::Key_Tab);
    // Told once on leaving; the default web's organisms stay, under "Pond".
    QCOMPARE(user.seen.size(), 1);
    QCOMPARE(user.seen.front().title, QStringLiteral("Food Web Not Read"));
    QCOMPARE(user.seen.front().text, QStringLiteral("The food web file\n") + file.path() +
                                         QStringLiteral("\ncannot be read: ") + reason +
                                         QStringLiteral(".\nThe values shown were left as they were."));
    QCOMPARE(w.box()->currentText(), QStringLiteral("Pond"));
    QCOMPARE(w.web()->cmbOrgCount->currentText(), QStringLiteral("7"));
}

void tst_UnreadableDelete::pressByKey(User& user, const Window& w, QPushButton* button, Qt::Key key,
                                      const std::function<void()>& justBefore)
{
    w.widget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.widget()));
    QTRY_VERIFY(QApplication::focusWidget() && w.widget()->isAncestorOf(QApplication::focusWidget()));
    QSignalSpy pressed(button, &QPushButton::clicked);
    if (justBefore)
        justBefore();
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    QTRY_COMPARE(pressed.size(), 1);
    user.settle();
}

void tst_UnreadableDelete::deleteAsksWhatItRemoves_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("removes");
    for (const WayRow& r : kWays)
        for (bool ok : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(r.what),
                                                                  ok ? QStringLiteral("OK removes it")
                                                                     : QStringLiteral("Cancel keeps it"))))
                << ok << int(r.way) << QString::fromLatin1(r.reason) << QString::fromLatin1(r.deleteRemoves);
}

void tst_UnreadableDelete::deleteAsksWhatItRemoves()
{
    QFETCH(bool, ok);
    QFETCH(int, way);
    QFETCH(QString, reason);
    QFETCH(QString, removes);
    // The superuser reads every file: the permission binds an ordinary user.
    if (Way(way) == Way::NoReadPermission)
        TROPHNET_RUN_AS_ORDINARY_USER_OR_FAIL();
    platform::ModalScript windows;  // no confirmation over the values shown
    User user;
    Window w(Library::FoodWeb);
    UnreadableFile file(Way(way), w);
    typeUnreadablePond(w, user, file, reason);
    if (QTest::currentTestFailed())
        return;
    const QByteArray list = w.lib()->read(QStringLiteral("directory.txt"));
    const QByteArray fileBefore = file.state();
    const QStringList stateBefore = StateImage();

    user.answers = {ok ? Qt::Key_Return : Qt::Key_Escape};
    pressByKey(user, w, w.web()->cmdDelete, Qt::Key_D);
    QCOMPARE(user.seen.size(), 2);
    QCOMPARE(user.seen.at(1).title, QStringLiteral("Food Web Not Read"));
    QCOMPARE(user.seen.at(1).text, DeleteQuestion(file.path(), reason, removes));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    // The window's values were never the typed web's: whatever the answer,
    // the simulation keeps the web it had.
    QCOMPARE(StateImage(), stateBefore);
    if (!ok) {
        QCOMPARE(w.lib()->read(QStringLiteral("directory.txt")), list);
        QCOMPARE(file.state(), fileBefore);
        QCOMPARE(w.box()->currentText(), QStringLiteral("Pond"));
        return;
    }
    QCOMPARE(w.lib()->list(), QStringList{QStringLiteral("Lake Merrowin")});
    QVERIFY(!QFileInfo::exists(file.path()));
    // As after any Delete: the first stored web is shown.
    QCOMPARE(w.box()->currentText(), QStringLiteral("Lake Merrowin"));
    // Cancel of the window gives the simulation's web its own name back.
    QTest::mouseClick(w.web()->cmdCancel, Qt::LeftButton);
    QStringList named = stateBefore;
    named[0] = QStringLiteral("Earlier web");
    QCOMPARE(StateImage(), named);
}

void tst_UnreadableDelete::fileReadableAgainIsShownAndConfirmed_data() { AddWayRows(); }

void tst_UnreadableDelete::fileReadableAgainIsShownAndConfirmed()
{
    QFETCH(int, way);
    QFETCH(QString, reason);
    if (Way(way) == Way::NoReadPermission)
        TROPHNET_RUN_AS_ORDINARY_USER_OR_FAIL();
    platform::ModalScript windows;
    User user;
    Window w(Library::FoodWeb);
    UnreadableFile file(Way(way), w);
    typeUnreadablePond(w, user, file, reason);
    if (QTest::currentTestFailed())
        return;
    const QByteArray list = w.lib()->read(QStringLiteral("directory.txt"));
    QStringList shown;
    windows.expect(QStringLiteral("frmConfirmOrg"), [&shown](QDialog* d) {
        auto* c = static_cast<trophnet::frmConfirmOrg*>(d);
        QCOMPARE(trophnet::TheState().Edit.DbOperation, int(trophnet::DbDelete));
        shown << c->lblTitle->text() << c->lblWebName->text() << c->lblOrgCount->text();
        for (int i = 0; i < 3; ++i)
            shown << platform::ShownName(c->lblOrgName[size_t(i)]);
        c->cmdCancel->click();
    });
    // The file reads again, and the user presses Delete at once, before
    // the window's own retry: the stored web comes first, and the
    // confirmation shows it.
    bool ended = false;
    pressByKey(user, w, w.web()->cmdDelete, Qt::Key_D, [&] { ended = file.end(); });
    QVERIFY(ended);
    const QByteArray stored = file.state();
    QVERIFY(stored.startsWith("file:"));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(user.seen.size(), 1);
    const trophnet::WebInput pond = webtesting::SimpleWeb(3);
    QCOMPARE(shown, (QStringList{QStringLiteral("Delete Food Web"), QStringLiteral("Pond"), QStringLiteral("3"),
                                 QString::fromStdString(pond.OrgName[0]), QString::fromStdString(pond.OrgName[1]),
                                 QString::fromStdString(pond.OrgName[2])}));
    QCOMPARE(w.web()->cmbOrgCount->currentText(), QStringLiteral("3"));
    QCOMPARE(w.lib()->read(QStringLiteral("directory.txt")), list);
    QCOMPARE(file.state(), stored);
}

void tst_UnreadableDelete::saveAndNewSayWhatTheyDo_data() { AddWayRows(); }

void tst_UnreadableDelete::saveAndNewSayWhatTheyDo()
{
    QFETCH(int, way);
    QFETCH(QString, reason);
    QFETCH(QString, saveRemoves);
    if (Way(way) == Way::NoReadPermission)
        TROPHNET_RUN_AS_ORDINARY_USER_OR_FAIL();
    platform::ModalScript windows;  // neither a name-conflict nor a new food web dialog
    User user;
    Window w(Library::FoodWeb);
    UnreadableFile file(Way(way), w);
    typeUnreadablePond(w, user, file, reason);
    if (QTest::currentTestFailed())
        return;
    const QByteArray list = w.lib()->read(QStringLiteral("directory.txt"));
    const QByteArray fileBefore = file.state();
    const QString head = QStringLiteral("The food web file\n") + file.path() + QStringLiteral("\ncannot be read: ") +
                         reason + QStringLiteral(".\n");

    pressByKey(user, w, w.web()->cmdSave, Qt::Key_S);
    QCOMPARE(user.seen.size(), 2);
    QCOMPARE(user.seen.at(1).title, QStringLiteral("Food Web Not Read"));
    QCOMPARE(user.seen.at(1).text,
             head + QStringLiteral("The food web \"Pond\" was not saved: the food web stored under its name cannot be "
                                   "compared with the one shown.\nDelete removes its entry from the list of stored "
                                   "food webs and ") +
                 saveRemoves +
                 QStringLiteral(", so that another can be saved under its name; or save it under another name."));

    user.answers = {Qt::Key_Escape};
    pressByKey(user, w, w.web()->cmdNewOrg, Qt::Key_N);
    QCOMPARE(user.seen.size(), 3);
    QCOMPARE(user.seen.at(2).title, QStringLiteral("Food Web Not Read"));
    QCOMPARE(user.seen.at(2).text,
             head + QStringLiteral("Whether the current food web is stored with the values shown could not be "
                                   "checked.\nSelect OK to go on and enter a new food web in place of the one shown, "
                                   "or Cancel to return."));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(w.lib()->read(QStringLiteral("directory.txt")), list);
    QCOMPARE(file.state(), fileBefore);
}

// What another program does while the user reads Delete's question.
enum class Meanwhile { MadeReadable, EntryRemoved, DamagedOtherwise };

void tst_UnreadableDelete::changedWhileAskedIsDecidedAgain_data()
{
    QTest::addColumn<bool>("opened");  // the simulation's web shown on opening, or "Pond" typed
    QTest::addColumn<int>("meanwhile");
    QTest::addColumn<QString>("told");  // after "Nothing was written for the food web "Pond": "
    QTest::addColumn<QString>("toldTitle");
    QTest::addColumn<int>("operation");  // of the confirmation that follows, 0 for the question again
    struct Row {
        const char* what;
        Meanwhile meanwhile;
        const char* told;
        const char* toldTitle;
        int operation;
    };
    const Row rows[] = {
        {"file made readable: the stored web confirmed", Meanwhile::MadeReadable,
         "its file\n%1\ncan be read now, and its stored values are shown before Delete goes on.",
         "Food Web Library Not Changed", int(trophnet::DbDelete)},
        {"entry removed: discard of the web shown", Meanwhile::EntryRemoved,
         "another copy of the program or another program removed it from the library after it was shown.",
         "Food Web Removed Meanwhile", int(trophnet::DbDiscard)},
        {"file damaged otherwise: asked again", Meanwhile::DamagedOtherwise,
         "another copy of the program or another program changed it in the library after it was shown.",
         "Food Web Library Not Changed", 0},
    };
    // Typed, a lookup is still owed when Delete goes on; opened on the
    // simulation's web (nothing typed), none is.
    for (bool opened : {false, true})
        for (const Row& r : rows)
            QTest::newRow(qPrintable(QString::fromLatin1(r.what) +
                                     (opened ? QStringLiteral(", the simulation's web shown on opening") : QString())))
                << opened << int(r.meanwhile) << QString::fromLatin1(r.told) << QString::fromLatin1(r.toldTitle)
                << r.operation;
}

void tst_UnreadableDelete::changedWhileAskedIsDecidedAgain()
{
    QFETCH(bool, opened);
    QFETCH(int, meanwhile);
    QFETCH(QString, told);
    QFETCH(QString, toldTitle);
    QFETCH(int, operation);
    const WayRow& damaged = kWays[0];
    const QString reason = QString::fromLatin1(damaged.reason);
    platform::ModalScript windows;
    User user;
    Window w(Library::FoodWeb);
    UnreadableFile file(damaged.way, w);
    if (opened) {
        QVERIFY(file.start());
        openOnSimulationsWeb(w, user, QStringLiteral("Pond"), QStringLiteral("Food Web Not Read"),
                             QStringLiteral("The food web file\n") + file.path() +
                                 QStringLiteral("\ncannot be read: ") + reason +
                                 QStringLiteral(".\nThe values shown were left as they were."));
    } else {
        typeUnreadablePond(w, user, file, reason);
    }
    if (QTest::currentTestFailed())
        return;
    const QStringList stateBefore = StateImage();
    const QStringList shownBefore = w.shown();
    const webtesting::LibraryFolder& lib = *w.lib();
    user.whileReading = [&] {
        switch (Meanwhile(meanwhile)) {
        case Meanwhile::MadeReadable:
            QVERIFY(file.end());
            break;
        case Meanwhile::EntryRemoved:
            lib.writeList({QStringLiteral("Lake Merrowin")});
            break;
        case Meanwhile::DamagedOtherwise:
            lib.write(QStringLiteral("Pond.txt"), "still not a food web\r\n");
            break;
        }
    };
    // OK to the question; then Cancel to whatever Delete offers next.
    user.answers = {Qt::Key_Return, Qt::Key_Return, Qt::Key_Escape};
    QStringList confirmed;
    if (operation != 0)
        windows.expect(QStringLiteral("frmConfirmOrg"), [operation, &confirmed](QDialog* d) {
            auto* c = static_cast<trophnet::frmConfirmOrg*>(d);
            QCOMPARE(trophnet::TheState().Edit.DbOperation, operation);
            confirmed << c->lblTitle->text() << c->lblWebName->text() << c->lblOrgCount->text();
            for (int i = 0; i < 3; ++i)
                confirmed << platform::ShownName(c->lblOrgName[size_t(i)]);
            c->cmdCancel->click();
        });
    const QByteArray listBefore = lib.read(QStringLiteral("directory.txt"));
    pressByKey(user, w, w.web()->cmdDelete, Qt::Key_D);
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(user.seen.size(), operation != 0 ? 3 : 4);
    QCOMPARE(user.seen.at(1).title, QStringLiteral("Food Web Not Read"));
    QCOMPARE(user.seen.at(1).text, DeleteQuestion(file.path(), reason));
    QCOMPARE(user.seen.at(2).title, toldTitle);
    QCOMPARE(user.seen.at(2).text, QStringLiteral("Nothing was written for the food web \"Pond\": ") +
                                       QString(told).replace(QStringLiteral("%1"), file.path()) +
                                       QStringLiteral("\nThe library was left as it was."));
    if (operation != 0)
        QCOMPARE(confirmed.value(1), QStringLiteral("Pond"));
    switch (Meanwhile(meanwhile)) {
    case Meanwhile::MadeReadable: {
        // The stored web is shown, as the message says, and confirmed.
        const trophnet::WebInput pond = webtesting::SimpleWeb(3);
        const QStringList stored{QStringLiteral("Pond"),
                                 QStringLiteral("3"),
                                 QString::fromStdString(pond.OrgName[0]),
                                 QStringLiteral("1"),
                                 QString::fromStdString(pond.OrgName[1]),
                                 QStringLiteral("2"),
                                 QString::fromStdString(pond.OrgName[2]),
                                 QStringLiteral("3")};
        QCOMPARE(w.shown(), stored);
        QCOMPARE(confirmed, (QStringList{QStringLiteral("Delete Food Web"), QStringLiteral("Pond"),
                                         QStringLiteral("3"), stored[2], stored[4], stored[6]}));
        break;
    }
    case Meanwhile::EntryRemoved:
    case Meanwhile::DamagedOtherwise:
        // Nothing new could be read: the window shows what it showed.
        QCOMPARE(w.shown(), shownBefore);
        break;
    }
    if (operation == 0) {
        // Asked again, and this time Cancel.
        QCOMPARE(user.seen.at(3).title, QStringLiteral("Food Web Not Read"));
        QCOMPARE(user.seen.at(3).text, user.seen.at(1).text);
    }
    // Nothing was removed, and the simulation keeps its web.
    QCOMPARE(lib.read(QStringLiteral("directory.txt")), Meanwhile(meanwhile) == Meanwhile::EntryRemoved
                                                             ? QByteArray("Lake Merrowin\r\n")
                                                             : listBefore);
    QVERIFY(QFileInfo(file.path()).isFile());
    QCOMPARE(StateImage(), stateBefore);
}

void tst_UnreadableDelete::openOnSimulationsWeb(Window& w, User& user, const QString& name, const QString& toldTitle,
                                                const QString& told)
{
    trophnet::SimulationState& s = trophnet::TheState();
    s.Web = webrecords::PlainWeb(2, 1, 10, "Sim");
    s.Web.WebName = name.toStdString();
    s.Flow.OrgPropDone = trophnet::kTrue;
    w.host()->enabled[5] = true;  // step 4 done before: the window shows WebInput
    w.open();
    user.settle();
    QCOMPARE(user.seen.size(), 1);
    QCOMPARE(user.seen.front().title, toldTitle);
    QCOMPARE(user.seen.front().text, told);
    // The simulation's values stay shown under the name.
    QCOMPARE(w.shown(), (QStringList{name, QStringLiteral("2"), QStringLiteral("Sim1"), QStringLiteral("1"),
                                     QStringLiteral("Sim2"), QStringLiteral("2")}));
}

void tst_UnreadableDelete::nameThatCannotBeAFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the program's note on the database")
        << QStringLiteral("About-dbChemEnv") << QStringLiteral("the name is that of the program's note on the database");
    QTest::newRow("a name leading out of Data") << QStringLiteral("../Broken")
                                                << QStringLiteral("it holds a slash or a backslash");
}

// A hand-edited list holds a name no file may be made of; the window opens
// on the simulation's web of that name. No message names a path made of
// it, and Delete says, and does, that only the list entry goes: the file a
// path made of the name would reach stays as it is.
void tst_UnreadableDelete::nameThatCannotBeAFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    platform::ModalScript windows;  // no confirmation, no new food web dialog
    User user;
    Window w(Library::FoodWeb);
    const webtesting::LibraryFolder& lib = *w.lib();
    lib.writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Pond"), name});
    // What a path made of the name would reach.
    if (name != QLatin1String("About-dbChemEnv"))
        lib.write(name + QStringLiteral(".txt"), "precious\r\n");
    const QString root = QDir(lib.data(QStringLiteral(".."))).canonicalPath();
    QMap<QString, QByteArray> before = FolderImage(root);
    QVERIFY(before.contains(QStringLiteral("Data/About-dbChemEnv.txt")));
    QVERIFY(before.contains(QStringLiteral("Data/Pond.txt")));
    const QString refused = QStringLiteral("The food web name\n\"") + name + QStringLiteral("\"\ncannot be used: ") +
                            reason + QStringLiteral(".\nThe name becomes the name of a file in the Data folder.");
    openOnSimulationsWeb(w, user, name, QStringLiteral("Name Not Permitted"), refused);
    if (QTest::currentTestFailed())
        return;
    const QStringList stateBefore = StateImage();
    const QString head = QStringLiteral("The stored food web \"") + name +
                         QStringLiteral("\" cannot be read: its name cannot be the name of a file (") + reason +
                         QStringLiteral(").\n");

    // OK and New Food Web ask, naming the web, not a file; Save refuses
    // the name before anything else, saying what Delete removes of it.
    user.answers = {Qt::Key_Escape};
    QTest::mouseClick(w.web()->cmdOK, Qt::LeftButton);
    user.settle();
    QCOMPARE(user.seen.size(), 2);
    QCOMPARE(user.seen.at(1).title, QStringLiteral("Food Web Not Read"));
    QCOMPARE(user.seen.at(1).text,
             head + QStringLiteral("Whether the current food web is stored with the values shown could not be "
                                   "checked.\nSelect OK to go on with the food web as entered, or Cancel to return."));
    user.answers = {Qt::Key_Escape};
    pressByKey(user, w, w.web()->cmdNewOrg, Qt::Key_N);
    QCOMPARE(user.seen.size(), 3);
    QCOMPARE(user.seen.at(2).title, QStringLiteral("Food Web Not Read"));
    QCOMPARE(user.seen.at(2).text,
             head + QStringLiteral("Whether the current food web is stored with the values shown could not be "
                                   "checked.\nSelect OK to go on and enter a new food web in place of the one shown, "
                                   "or Cancel to return."));
    pressByKey(user, w, w.web()->cmdSave, Qt::Key_S);
    QCOMPARE(user.seen.size(), 4);
    QCOMPARE(user.seen.at(3).title, QStringLiteral("Food Web Not Read"));
    QCOMPARE(user.seen.at(3).text,
             QStringLiteral("The stored food web \"") + name +
                 QStringLiteral("\" cannot be read: its name cannot be the name of a file (") + reason +
                 QStringLiteral(").\nThe food web \"") + name +
                 QStringLiteral("\" was not saved: no food web can be saved under its name.\nDelete removes only its "
                                "entry from the list of stored food webs and touches no file; or save it under "
                                "another name."));
    QCOMPARE(FolderImage(root), before);
    QCOMPARE(StateImage(), stateBefore);

    // Delete asks what it removes: the entry alone.
    user.answers = {Qt::Key_Return};
    pressByKey(user, w, w.web()->cmdDelete, Qt::Key_D);
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(user.seen.size(), 5);
    QCOMPARE(user.seen.at(4).title, QStringLiteral("Food Web Not Read"));
    QCOMPARE(user.seen.at(4).text,
             QStringLiteral("The stored food web \"") + name +
                 QStringLiteral("\" cannot be read: its name cannot be the name of a file (") + reason +
                 QStringLiteral(").\nNothing of it can be shown: the values shown are not read from the library.\n"
                                "Select OK to delete it all the same, which removes only its entry from the list of "
                                "stored food webs and touches no file, or Cancel to return."));
    // Only the list line went; every other file, in Data/ and outside it,
    // is byte for byte as it was.
    QCOMPARE(lib.list(), (QStringList{QStringLiteral("Lake Merrowin"), QStringLiteral("Pond")}));
    before[QStringLiteral("Data/directory.txt")] = "Lake Merrowin\r\nPond\r\n";
    QCOMPARE(FolderImage(root), before);
    QCOMPARE(w.box()->currentText(), QStringLiteral("Lake Merrowin"));
    // The window's values were never the web's: the simulation keeps its web.
    QCOMPARE(StateImage(), stateBefore);
}

// A folder of the web file's name that holds a file is not the library's:
// Save and Delete say that Delete removes only the web's entry, and OK
// removes the list line alone, the folder and what it holds byte for byte
// as they were.
void tst_UnreadableDelete::folderHoldingAFileLosesOnlyItsEntry()
{
    const WayRow& folder = kWays[2];
    const QString reason = QString::fromLatin1(folder.reason);
    platform::ModalScript windows;  // no confirmation, no name-conflict dialog
    User user;
    Window w(Library::FoodWeb);
    UnreadableFile file(folder.way, w);
    typeUnreadablePond(w, user, file, reason);
    if (QTest::currentTestFailed())
        return;
    const QString inside = file.path() + QStringLiteral("/notes.txt");
    {
        QFile f(inside);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write("kept\r\n"), qint64(6));
    }
    const webtesting::LibraryFolder& lib = *w.lib();
    const QString root = QDir(lib.data(QStringLiteral(".."))).canonicalPath();
    QMap<QString, QByteArray> before = FolderImage(root);
    QCOMPARE(before.value(QStringLiteral("Data/Pond.txt/notes.txt")), QByteArray("kept\r\n"));
    const QStringList stateBefore = StateImage();
    const QString head = QStringLiteral("The food web file\n") + file.path() + QStringLiteral("\ncannot be read: ") +
                         reason + QStringLiteral(".\n");

    pressByKey(user, w, w.web()->cmdSave, Qt::Key_S);
    QCOMPARE(user.seen.size(), 2);
    QCOMPARE(user.seen.at(1).title, QStringLiteral("Food Web Not Read"));
    QCOMPARE(user.seen.at(1).text,
             head + QStringLiteral("The food web \"Pond\" was not saved: the food web stored under its name cannot be "
                                   "compared with the one shown.\nDelete removes only its entry from the list of "
                                   "stored food webs and leaves the folder and what it holds as they are; or save it "
                                   "under another name."));
    QCOMPARE(FolderImage(root), before);

    user.answers = {Qt::Key_Return};
    pressByKey(user, w, w.web()->cmdDelete, Qt::Key_D);
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(user.seen.size(), 3);
    QCOMPARE(user.seen.at(2).title, QStringLiteral("Food Web Not Read"));
    QCOMPARE(user.seen.at(2).text,
             head + QStringLiteral("Nothing of the stored food web \"Pond\" can be shown: the values shown are not "
                                   "read from its file.\nSelect OK to delete it all the same, which removes only its "
                                   "entry from the list of stored food webs and leaves the folder and what it holds "
                                   "as they are, or Cancel to return."));
    QCOMPARE(lib.list(), QStringList{QStringLiteral("Lake Merrowin")});
    before[QStringLiteral("Data/directory.txt")] = "Lake Merrowin\r\n";
    QCOMPARE(FolderImage(root), before);
    QVERIFY(QFileInfo(file.path()).isDir());
    // As after any Delete: the first stored web is shown; the simulation
    // keeps its own web, which the window's values never were.
    QCOMPARE(w.box()->currentText(), QStringLiteral("Lake Merrowin"));
    QCOMPARE(StateImage(), stateBefore);
    QVERIFY(QFile::remove(inside));
}

QTEST_MAIN(tst_UnreadableDelete)
#include "tst_unreadabledelete.moc"
