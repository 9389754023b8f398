// A name typed while its library could not be read shows, for a while, the
// values of the item shown before: those are another item's, and no path
// may show, simulate or store them under the typed name. The lookup stays
// owed until it reads: the window shows the typed item's stored values
// once the library is free, without the user doing anything, keeping what
// the user typed into a box after the name; a command waits for the
// library held by another program and then decides on the typed item; a
// command on a library still held or a web file still unreadable stores
// nothing. New Food Web on a web whose file cannot be read asks about the
// file, never about values that differ.
#include <QtTest>

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "chemenv/ChemEnvDb.h"
#include "chemenv/DefaultBusyTimeout.h"
#include "core/SimulationState.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tst_typedlookups_fixture.h"
#include "web/frmOrgProp.h"

namespace {

using namespace typedlookups;

// Another program that holds the database until it is told to let go,
// which the test does from another thread while the program is inside a
// command (its loop then runs no event of the test's).
class LockLetGo {
public:
    explicit LockLetGo(const QString& path) : signal_(path + QStringLiteral(".let-go"))
    {
        QFile::remove(signal_);
        const QString script = QStringLiteral(
            "{ echo 'BEGIN EXCLUSIVE;'; echo \"SELECT 'held';\"; "
            "while [ ! -e \"$1\" ]; do sleep 0.05; done; echo 'ROLLBACK;'; } | sqlite3 -batch \"$0\"");
        tool_.start(QStringLiteral("sh"), {QStringLiteral("-c"), script, path, signal_});
        QByteArray said;
        while (!said.contains("held") && tool_.waitForReadyRead(10000))
            said += tool_.readAllStandardOutput();
        held_ = said.contains("held");
    }
    ~LockLetGo()
    {
        if (letGo_.joinable())
            letGo_.join();
        QFile(signal_).open(QIODevice::WriteOnly);
        if (!tool_.waitForFinished(20000))
            tool_.kill();
        QFile::remove(signal_);
    }
    bool held() const { return held_; }
    bool stillHeld() const { return tool_.state() != QProcess::NotRunning; }
    // The other program lets go `ms` from now, whatever this thread does.
    void letGoIn(int ms)
    {
        const std::string signal = signal_.toStdString();
        letGo_ = std::thread([signal, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            std::ofstream{signal};
        });
    }
    // Waits for the other program to have ended.
    bool ended() { return tool_.state() == QProcess::NotRunning || tool_.waitForFinished(20000); }

private:
    QString signal_;
    QProcess tool_;
    std::thread letGo_;
    bool held_ = false;
};


// The fault each window's rows make real: the database held by sqlite3, or
// the web list or the typed web's file unreadable.
struct FaultRow {
    Library library;
    Fault fault;
    const char* what;
};
const FaultRow kFaults[] = {
    {Library::Chemical, Fault::DatabaseLocked, "another program holds the database"},
    {Library::Environment, Fault::DatabaseLocked, "another program holds the database"},
    {Library::FoodWeb, Fault::WebListUnreadable, "the list of webs cannot be read"},
    {Library::FoodWeb, Fault::WebFileMissing, "the typed web's file is missing"},
};

// The value box a user types into after the name, and where its text
// stands in Window::shown().
QLineEdit* ValueBox(const Window& w, int& shownAt)
{
    switch (w.library()) {
    case Library::Chemical:
        shownAt = 3;
        return w.widget()->findChild<QLineEdit*>(QStringLiteral("txtChemProp4"));
    case Library::Environment:
        shownAt = 2;
        return w.widget()->findChild<QLineEdit*>(QStringLiteral("txtEnviroProp2"));
    case Library::FoodWeb:
        shownAt = 3;
        return w.web()->txtOrgVol[0];
    }
    return nullptr;
}

QString FirstShown(Library l)
{
    return l == Library::Chemical ? QStringLiteral("Hexachlorobenzene") : QStringLiteral("Lake Merrowin");
}

// The window open on its first item, the typed item's stored values read
// (when nothing is in the way), and the user in the name box with its text
// selected.
void OpenAndEnterTheBox(Window& w, QStringList& stored, QStringList& before)
{
    w.open();
    w.box()->setEditText(w.typedName());
    stored = w.shown();
    w.box()->setEditText(FirstShown(w.library()));
    before = w.shown();
    w.widget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.widget()));
    w.box()->lineEdit()->setFocus(Qt::OtherFocusReason);
    w.box()->lineEdit()->selectAll();
}

QStringList Renamed(QStringList shown, const QString& name)
{
    shown[0] = name;
    return shown;
}

QPushButton* Button(const Window& w, const char* name)
{
    return w.widget()->findChild<QPushButton*>(QLatin1String(name));
}

// What the simulation holds of the window's item: the name and values,
// or for a food web its organisms (the web's name follows every web read).
QStringList StateImage(Library l)
{
    const trophnet::SimulationState& s = trophnet::TheState();
    QStringList image;
    auto add = [&image](float v) { image << QString::number(double(v)); };
    switch (l) {
    case Library::Chemical:
        image << QString::fromStdString(s.Chem.ChemName);
        for (float v : {s.Chem.MolMass, s.Chem.HenLaw, s.Chem.LogKow})
            add(v);
        break;
    case Library::Environment:
        image << QString::fromStdString(s.Env.EnvName);
        for (float v : {s.Env.SusMatCon, s.Env.VolFracSol, s.Env.OrgCarbSus, s.Env.OrgCarbSed, s.Env.DenPar,
                        s.Env.DenSed})
            add(v);
        break;
    case Library::FoodWeb:
        image << QString::number(s.Web.OrgCount);
        for (int i = 0; i < trophnet::kMaxOrgs; ++i) {
            image << QString::fromStdString(s.Web.OrgName[size_t(i)]);
            add(s.Web.OrgVol[size_t(i)]);
        }
        break;
    }
    return image;
}

std::string StateName(Library l)
{
    const trophnet::SimulationState& s = trophnet::TheState();
    return l == Library::Chemical ? s.Chem.ChemName : l == Library::Environment ? s.Env.EnvName : s.Web.WebName;
}

}  // namespace

class tst_OwedLookups : public QObject {
    Q_OBJECT

private slots:
    void init() { dialogtesting::FailOnUnexpectedWarnings(); }

    void typedItemShownOnceItsLibraryReads_data();
    void typedItemShownOnceItsLibraryReads();
    void commandWaitsForTheTypedItem_data();
    void commandWaitsForTheTypedItem();
    void okOnAnItemStillUnreadableStoresNothing_data();
    void okOnAnItemStillUnreadableStoresNothing();
    void saveOnADatabaseStillHeldWritesNothing_data();
    void saveOnADatabaseStillHeldWritesNothing();
    void newFoodWebOnAnUnreadableWebAsksAboutItsFile_data();
    void newFoodWebOnAnUnreadableWebAsksAboutItsFile();
};

void tst_OwedLookups::typedItemShownOnceItsLibraryReads_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("typeValue");
    for (const FaultRow& r : kFaults)
        for (bool typeValue : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2%3")
                                         .arg(QLatin1String(WordOf(r.library)), QLatin1String(r.what),
                                              QLatin1String(typeValue ? ", a value typed after leaving" : ""))))
                << int(r.library) << int(r.fault) << typeValue;
}

void tst_OwedLookups::typedItemShownOnceItsLibraryReads()
{
    QFETCH(int, library);
    QFETCH(int, fault);
    QFETCH(bool, typeValue);
    RealUser user;
    Window w(static_cast<Library>(library));
    QStringList stored, before;
    OpenAndEnterTheBox(w, stored, before);
    if (QTest::currentTestFailed())
        return;
    const QString name = w.typedName();
    RealFault real(static_cast<Fault>(fault), w);
    QVERIFY(real.start());
    user.type(name);
    user.press(Qt::Key_Tab);
    // Told once on leaving; for now the window shows the item shown before.
    QCOMPARE(user.seen.size(), 1);
    QCOMPARE(w.shown(), Renamed(before, name));
    if (typeValue) {
        int at = 0;
        QLineEdit* value = ValueBox(w, at);
        QVERIFY(value);
        w.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.widget()));
        value->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(value->hasFocus());
        value->selectAll();
        user.type(QStringLiteral("0.75"));
        stored[at] = QStringLiteral("0.75");
    }
    // Tries made in vain leave the window as the user has it.
    if (w.isWeb())
        w.web()->SSTab1->setCurrentIndex(1);
    QTest::qWait(400);
    QCOMPARE(w.shown().at(0), name);
    if (w.isWeb())
        QCOMPARE(w.web()->SSTab1->currentIndex(), 1);
    // With nothing wrong any more: the typed item, without a word more, and
    // the user's own value where the user typed it.
    real.end();
    QTRY_COMPARE_WITH_TIMEOUT(w.shown(), stored, 5000);
    QCOMPARE(user.seen.size(), 1);
}

void tst_OwedLookups::commandWaitsForTheTypedItem_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("fromTheBox");  // Enter or Alt+S typed in the name box
    for (Library l : {Library::Chemical, Library::Environment}) {
        const QString word = QLatin1String(WordOf(l));
        QTest::newRow(qPrintable(word + QStringLiteral(", OK clicked after leaving"))) << int(l) << false << false;
        QTest::newRow(qPrintable(word + QStringLiteral(", Save clicked after leaving"))) << int(l) << true << false;
        QTest::newRow(qPrintable(word + QStringLiteral(", Enter in the box"))) << int(l) << false << true;
    }
    // The environment window's Save has no access key.
    QTest::newRow("chemical, Alt+S in the box") << int(Library::Chemical) << true << true;
}

void tst_OwedLookups::commandWaitsForTheTypedItem()
{
    QFETCH(int, library);
    QFETCH(bool, save);
    QFETCH(bool, fromTheBox);
    const Library l = static_cast<Library>(library);
    // Long enough for any busy machine: the command waits for the lock to
    // go, not for this.
    const trophnet::DefaultBusyTimeoutForTests longWait(15000);
    RealUser user;
    Window w(l);
    QStringList stored, before;
    OpenAndEnterTheBox(w, stored, before);
    if (QTest::currentTestFailed())
        return;
    const QString name = w.typedName();
    LockLetGo lock(w.db()->db());
    QVERIFY(lock.held());
    user.type(name);
    // What leaving the box told: nothing when the user stays in it.
    const int toldBefore = fromTheBox ? 0 : 1;
    if (!fromTheBox) {
        user.press(Qt::Key_Tab);
        QCOMPARE(user.seen.size(), 1);
        QCOMPARE(user.seen.front().title, QStringLiteral("Database Not Available"));
    }
    QVERIFY(lock.stillHeld());
    QCOMPARE(w.shown(), Renamed(before, name));
    // The command, while another program still holds the database: it
    // waits, and decides on the typed item as stored.
    lock.letGoIn(500);
    if (!fromTheBox) {
        QTest::mouseClick(Button(w, save ? "cmdSave" : "cmdOK"), Qt::LeftButton);
    } else if (save) {
        // An access key presses its button a moment later, as it shows the
        // button pressed first.
        QSignalSpy pressed(Button(w, "cmdSave"), &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(pressed.size(), 1);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    user.settle();
    QVERIFY(lock.ended());
    QCOMPARE(w.shown(), stored);
    if (save) {
        QCOMPARE(user.seen.size(), toldBefore + 1);
        const RealUser::Seen& told = user.seen.at(toldBefore);
        if (l == Library::Chemical) {
            QCOMPARE(told.title, QStringLiteral("Cannot Save Current Chemical"));
            QCOMPARE(told.text, QStringLiteral("This chemical already exists in the chemical database"));
        } else {
            QCOMPARE(told.title, QStringLiteral("Cannot Save Current Environment"));
            QCOMPARE(told.text, QStringLiteral("This environment already exists in the environmental database"));
        }
        QVERIFY(w.widget()->isVisible());
        return;
    }
    // No question: the window shows the typed item as stored.
    QCOMPARE(user.seen.size(), toldBefore);
    QVERIFY(!w.widget()->isVisible());
    QCOMPARE(QString::fromStdString(StateName(l)), name);
    const trophnet::SimulationState& s = trophnet::TheState();
    if (l == Library::Chemical) {
        QCOMPARE(s.Chem.MolMass, 202.3f);
        QCOMPARE(s.Chem.HenLaw, 0.92f);
        QCOMPARE(s.Chem.LogKow, 5.18f);
    } else {
        QCOMPARE(QStringList({QString::number(double(s.Env.SusMatCon)), QString::number(double(s.Env.VolFracSol))}),
                 stored.mid(1, 2));
    }
}

void tst_OwedLookups::okOnAnItemStillUnreadableStoresNothing_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<int>("fault");
    for (const FaultRow& r : kFaults)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(WordOf(r.library)), QLatin1String(r.what))))
            << int(r.library) << int(r.fault);
}

void tst_OwedLookups::okOnAnItemStillUnreadableStoresNothing()
{
    QFETCH(int, library);
    QFETCH(int, fault);
    const Library l = static_cast<Library>(library);
    const Fault f = static_cast<Fault>(fault);
    const trophnet::DefaultBusyTimeoutForTests shortWait(300);
    RealUser user;
    Window w(l);
    QStringList stored, before;
    OpenAndEnterTheBox(w, stored, before);
    if (QTest::currentTestFailed())
        return;
    const QStringList stateBefore = StateImage(l);
    const QString name = w.typedName();
    RealFault real(f, w);
    QVERIFY(real.start());
    user.type(name);
    user.press(Qt::Key_Tab);
    QCOMPARE(user.seen.size(), 1);
    // OK, still under the fault: it says why and stays; nothing of the
    // item shown before goes into the simulation under the typed name.
    QTest::mouseClick(Button(w, "cmdOK"), Qt::LeftButton);
    user.settle();
    QCOMPARE(user.seen.size(), 2);
    CheckFaultTold(user.seen.at(1), f, w, real);
    QVERIFY(w.widget()->isVisible());
    QCOMPARE(StateImage(l), stateBefore);
    // Once the fault is over, the typed item comes, and OK takes it.
    real.end();
    QTRY_COMPARE_WITH_TIMEOUT(w.shown(), stored, 5000);
    QTest::mouseClick(Button(w, "cmdOK"), Qt::LeftButton);
    user.settle();
    QCOMPARE(user.seen.size(), 2);
    QVERIFY(!w.widget()->isVisible());
    QCOMPARE(QString::fromStdString(StateName(l)), name);
}

void tst_OwedLookups::saveOnADatabaseStillHeldWritesNothing_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<QString>("command");
    for (Library l : {Library::Chemical, Library::Environment})
        for (const char* c : {"cmdSave", "cmdDelete"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(WordOf(l)), QLatin1String(c))))
                << int(l) << QString::fromLatin1(c);
}

void tst_OwedLookups::saveOnADatabaseStillHeldWritesNothing()
{
    QFETCH(int, library);
    QFETCH(QString, command);
    const Library l = static_cast<Library>(library);
    const trophnet::DefaultBusyTimeoutForTests shortWait(300);
    platform::ModalScript windows;  // no confirmation, no name-conflict dialog
    RealUser user;
    Window w(l);
    QStringList stored, before;
    OpenAndEnterTheBox(w, stored, before);
    if (QTest::currentTestFailed())
        return;
    const QString name = w.typedName();
    {
        RealFault real(Fault::DatabaseLocked, w);
        QVERIFY(real.start());
        user.type(name);
        user.press(Qt::Key_Tab);
        QCOMPARE(user.seen.size(), 1);
        QTest::mouseClick(Button(w, command.toLatin1().constData()), Qt::LeftButton);
        user.settle();
        QCOMPARE(user.seen.size(), 2);
        // The write is refused as on any database another program holds.
        const RealUser::Seen& told = user.seen.at(1);
        QCOMPARE(told.title, QStringLiteral("Database Not Changed"));
        QVERIFY2(told.text.startsWith(QStringLiteral("The chemical and environment database\n") + w.db()->db() +
                                      QStringLiteral("\ncould not be changed: another program is using the file.")),
                 qPrintable(told.text));
        QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    }
    // The stored item is as it was.
    trophnet::SimulationState& s = trophnet::TheState();
    trophnet::ChemEnvDb db(w.db()->db().toStdString(), s.Edit, s.Msg);
    trophnet::StoredRecord record;
    QVERIFY(db.find(l == Library::Chemical ? trophnet::DbTable::Chem : trophnet::DbTable::Env, name.toStdString(),
                    record)
                .ok());
    QCOMPARE(s.Edit.RecordFound, trophnet::kTrue);
    QStringList texts;
    for (const std::string& t : record.texts)
        texts << QString::fromStdString(t);
    QCOMPARE(texts, stored.mid(1));
    QTRY_COMPARE_WITH_TIMEOUT(w.shown(), stored, 5000);
}

void tst_OwedLookups::newFoodWebOnAnUnreadableWebAsksAboutItsFile_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK opens the new food web dialog") << platform::MsgOK;
    QTest::newRow("Cancel returns") << platform::MsgCancel;
}

void tst_OwedLookups::newFoodWebOnAnUnreadableWebAsksAboutItsFile()
{
    QFETCH(int, answer);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    Window w(Library::FoodWeb);
    w.open();
    RealFault real(Fault::WebFileMissing, w);
    QVERIFY(real.start());
    const std::string file = real.file().toStdString();
    w.box()->lineEdit()->clear();
    QTest::keyClicks(w.box()->lineEdit(), QStringLiteral("Pond"));
    boxes.expect("Food Web Not Read",
                 "The food web file\r\n" + file +
                     "\r\ncannot be read: the file does not exist.\r\nThe values shown were left as they were.",
                 platform::MsgOK);
    Blur(w.box());
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    boxes.expect("Food Web Not Read",
                 "The food web file\r\n" + file +
                     "\r\ncannot be read: the file does not exist.\r\n"
                     "Whether the current food web is stored with the values shown could not be checked.\r\n"
                     "Select OK to go on and enter a new food web in place of the one shown, or Cancel to return.",
                 answer);
    if (answer == platform::MsgOK)
        windows.expect(QStringLiteral("frmNewOrg"), [](QDialog* d) { d->reject(); });
    w.web()->cmdNewOrg->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(boxes.shown().size(), size_t(2));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
}

QTEST_MAIN(tst_OwedLookups)
#include "tst_owedlookups.moc"
