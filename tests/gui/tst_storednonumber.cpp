// A stored chemical or environment whose numeric field holds no number, as
// another program (sqlite3) may leave it: a text, NULL or an empty text.
// Its lookup tells so once for the record shown (a command's lookup again
// only where the record changed since), and every command over it says
// what the record holds and does what it says: Delete's confirmation shows the field as
// stored, never a number it does not hold, and its OK removes the record;
// Change stores the number typed over it; Restore Original Values shows it
// again; New asks nothing about values that differ, since the boxes show
// the stored record. One table over both editors, each field kind and
// each command, read back from the file with sqlite3. A number whose text
// in the box does not give it back is shown as stored in the same way. A
// field that another program changes between the show and Delete leaves
// its box as shown: Delete's confirmation shows the box as it holds it.
#include <QtTest>

#include <sqlite3.h>

#include <QAbstractButton>
#include <QComboBox>
#include <iterator>
#include <memory>

#include "chemenv/LibraryEditor.h"
#include "core/LibraryProtocol.h"
#include "core/MessageTable.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "platform/TextFit.h"
#include "tests/common/DialogTesting.h"
#include "tst_frmchemenv_fixture.h"

using namespace testing;
using trophnet::TheState;

namespace {

enum class Command { Delete, Restore, Change, New };

// The columns of a table, written out here.
QStringList Columns(bool chem)
{
    if (chem)
        return {"ChemName", "MolMass", "HenLaw", "LogKow"};
    return {"EnvName", "SusMatCon", "VolFracSol", "OrgCarbSus", "OrgCarbSed", "DenPar", "DenSed"};
}

// Every record of the table as sqlite3 quotes what it holds: 'abc', NULL,
// '' and numbers stay apart.
QStringList StoredRecords(const QString& path, bool chem)
{
    QStringList records;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("cannot be opened")};
    }
    QStringList quoted;
    for (const QString& c : Columns(chem))
        quoted << QStringLiteral("quote(%1)").arg(c);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                            .arg(quoted.join(QStringLiteral(", ")), QLatin1String(chem ? "Chem" : "Env"));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList fields;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            records << fields.join(QLatin1Char('|'));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return records;
}

// A label's text as the user reads it, marked where its lines need more
// height than the label has.
QString Read(const QLabel* l)
{
    const QRect area = l->contentsRect();
    const int needed =
        QFontMetrics(l->font()).boundingRect(QRect(0, 0, area.width(), 1 << 24), Qt::TextWordWrap, l->text()).height();
    const QString text = platform::WithoutWrapPlaces(l->text());
    return needed > area.height() ? text + QStringLiteral(" (cut)") : text;
}

// What a confirmation says: its title, its first line and its labels.
QStringList Said(const EditorKind& k, QDialog* c)
{
    QStringList said{Text(c, "lblTitle"), Text(c, k.confirmFirst)};
    for (const char* label : k.confirmLabels)
        said << Read(Child<QLabel>(c, label));
    dialogtesting::Grab(c, QString::fromUtf8(QTest::currentDataTag()));
    return said;
}

// A command over the record shown as the user gives it: what the user
// types first, the button, and the answers to what it opens. `confirmed`
// gets the confirmation's label of the first value. In the order of
// UserCommandAt.
enum UserCommandAt { DeleteAt, RestoreAt, SaveAt, NewAt, OkAt };
struct UserCommand {
    const char* what;
    void (*give)(const EditorKind& k, QWidget* d, dialogtesting::ScriptedUser& user, QString& confirmed);
};

const UserCommand kUserCommands[] = {
    {"Delete",
     [](const EditorKind& k, QWidget* d, dialogtesting::ScriptedUser& user, QString& confirmed) {
         user.windows().expect(k.confirm, [&k, &confirmed](QDialog* c) {
             confirmed = Read(Child<QLabel>(c, k.confirmLabels[1]));
             Click(c, "cmdOK");
         });
         Click(d, "cmdDelete");
     }},
    {"Restore Original Values",
     [](const EditorKind& k, QWidget* d, dialogtesting::ScriptedUser& user, QString& confirmed) {
         Type(d, k.valueBoxes[1], QStringLiteral("7"));
         user.windows().expect(k.confirm, [&k, &confirmed, &user](QDialog* c) {
             confirmed = Read(Child<QLabel>(c, k.confirmLabels[1]));
             user.boxes().expect("Restore Original Values", "The original values will now be displayed.",
                                 platform::MsgOK);
             Click(c, "cmdOK");
         });
         Click(d, "cmdDelete");
     }},
    {"Save",
     [](const EditorKind& k, QWidget* d, dialogtesting::ScriptedUser& user, QString& confirmed) {
         Type(d, k.valueBoxes[0], QStringLiteral("0.5"));
         user.windows().expect(k.conflict, [](QDialog* m) {
             Child<QAbstractButton>(m, "optSave(0)")->click();
             Click(m, "cmdOK");
         });
         user.windows().expect(k.confirm, [&k, &confirmed](QDialog* c) {
             confirmed = Read(Child<QLabel>(c, k.confirmLabels[1]));
             Click(c, "cmdOK");
         });
         Click(d, "cmdSave");
     }},
    {"New",
     [](const EditorKind& k, QWidget* d, dialogtesting::ScriptedUser& user, QString&) {
         user.windows().expect(k.newItem, [](QDialog* n) { Click(n, "cmdCancel"); });
         Click(d, "cmdNew");
     }},
    {"OK",
     [](const EditorKind& k, QWidget* d, dialogtesting::ScriptedUser& user, QString&) {
         Type(d, k.valueBoxes[0], QStringLiteral("0.5"));
         user.boxes().expect(k.chem ? "Chemical Not Saved" : "Environment Not Saved", platform::MsgCancel);
         Click(d, "cmdOK");
     }},
};

// The warning that a stored record's field holds no number: `holds` in
// the words it is told in.
std::string NotANumberTold(const QString& item, const QString& path, const QString& holds, const QString& column)
{
    return QStringLiteral("The stored record \"%1\" of the chemical and environment database\r\n"
                          "%2\r\nholds %3 in its field %4, which is not a number.\r\n"
                          "The value is not used; please enter it and store the record again.")
        .arg(item, path, holds, column)
        .toStdString();
}

// The warnings of a record holding no number the user was shown.
int Told(const platform::ScriptedMessages& boxes)
{
    int told = 0;
    for (const platform::ScriptedMessages::Shown& s : boxes.shown())
        told += s.title == "Stored Value Not a Number" ? 1 : 0;
    return told;
}

}  // namespace

class tst_StoredNoNumber : public QObject {
    Q_OBJECT
private slots:
    void init() { StartEditorTest(user_); }
    void cleanup() { FinishEditorTest(user_); }

    void commandOverRecordHoldingNoNumber_data();
    void commandOverRecordHoldingNoNumber();
    void numberItsTextDoesNotGiveBackIsShownAsStored_data();
    void numberItsTextDoesNotGiveBackIsShownAsStored();
    void faultToldOncePerRecordShown_data();
    void faultToldOncePerRecordShown();
    void deleteAfterAnotherProgramChangedTheField_data();
    void deleteAfterAnotherProgramChangedTheField();

private:
    const EditorBusyWait busyWait_;
    dialogtesting::ScriptedUser user_;
};

void tst_StoredNoNumber::commandOverRecordHoldingNoNumber_data()
{
    QTest::addColumn<bool>("chem");
    QTest::addColumn<int>("field");       // the value box, from 0
    QTest::addColumn<QString>("stored");  // as sqlite3 writes it
    QTest::addColumn<QString>("holds");   // the words of the warning and the confirmation
    QTest::addColumn<QString>("box");     // what the box shows
    QTest::addColumn<int>("command");
    const struct {
        bool chem;
        const char* what;
        int field;
        const char* stored;
        const char* holds;
        const char* box;
    } records[] = {
        {true, "chemical, text in MolMass", 0, "'abc'", "\"abc\"", "abc"},
        {true, "chemical, decimal comma in HenLaw", 1, "'1,5'", "\"1,5\"", "1,5"},
        {true, "chemical, NULL in LogKow", 2, "NULL", "no value", ""},
        {true, "chemical, empty text in MolMass", 0, "''", "an empty text", ""},
        {true, "chemical, long text in HenLaw", 1, "'not measured yet: see the handbook of the other laboratory'",
         "\"not measured yet: see the handbook of the other laboratory\"",
         "not measured yet: see the handbook of the other laboratory"},
        {false, "environment, text in VolFracSol", 1, "'abc'", "\"abc\"", "abc"},
        {false, "environment, NULL in SusMatCon", 0, "NULL", "no value", ""},
        {false, "environment, empty text in DenSed", 5, "''", "an empty text", ""},
    };
    const struct {
        const char* what;
        Command command;
    } commands[] = {
        {"Delete removes it", Command::Delete},
        {"Restore Original Values shows it again", Command::Restore},
        {"Change stores a number over it", Command::Change},
        {"New asks nothing", Command::New},
    };
    for (const auto& r : records)
        for (const auto& c : commands)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(r.what), QLatin1String(c.what))))
                << r.chem << r.field << r.stored << r.holds << r.box << int(c.command);
}

void tst_StoredNoNumber::commandOverRecordHoldingNoNumber()
{
    QFETCH(bool, chem);
    QFETCH(int, field);
    QFETCH(QString, stored);
    QFETCH(QString, holds);
    QFETCH(QString, box);
    QFETCH(int, command);
    const EditorKind& k = Kind(chem);
    const QString item = chem ? QStringLiteral("Naphthalene") : QStringLiteral("Turbid river");
    const QString column = Columns(chem).at(field + 1);
    ProgramFolder folder;
    QVERIFY(folder.ok());
    QVERIFY(ExecSql(folder.db(), QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = '%5'")
                                     .arg(QLatin1String(chem ? "Chem" : "Env"), column, stored,
                                          Columns(chem).at(0), item)));
    const QStringList before = StoredRecords(folder.db(), chem);
    QCOMPARE(before.size(), 3);

    StepHostStub host(kOpenSteps);
    auto d = Open(k, host);
    platform::ScriptedMessages& boxes = user_.boxes();
    platform::ModalScript& windows = user_.windows();
    const std::string told = NotANumberTold(item, folder.db(), holds, column);
    const std::string& toldTitle = TheState().Msg.TitleDbBadValue;
    QCOMPARE(toldTitle, std::string("Stored Value Not a Number"));
    boxes.expect(toldTitle, told, platform::MsgOK);
    Type(d.get(), k.nameBox, item);
    LeaveNameBox(k, d.get());
    QVERIFY(user_.settled());
    QStringList shown = k.seedTexts[1];
    shown[field] = box;
    QCOMPARE(Values(k, d.get()), shown);
    const StateItem simulation = ItemOf(k);

    // What the confirmation shows of the record: its name, the field as
    // it is stored, and the other values.
    QStringList values{item};
    values << k.seedTexts[1];
    values[field + 1] = holds;
    const QString deleteTitle = chem ? QStringLiteral("Delete Chemical") : QStringLiteral("Delete Environment");
    QStringList said;
    const auto confirmOK = [&](const std::function<void()>& beforeOK = {}) {
        windows.expect(k.confirm, [&, beforeOK](QDialog* c) {
            said = Said(k, c);
            if (beforeOK)
                beforeOK();
            Click(c, "cmdOK");
            QVERIFY(!c->isVisible());
        });
    };

    switch (Command(command)) {
    case Command::Delete: {
        confirmOK();
        Click(d.get(), "cmdDelete");
        QVERIFY(user_.settled());
        QCOMPARE(said, QStringList({deleteTitle,
                                    chem ? QStringLiteral("The Following Deletion will be made from you chemical "
                                                          "database\n")
                                         : QStringLiteral("The following deletion will be made from your "
                                                          "environmental database")}) +
                           values);
        QCOMPARE(TheState().Edit.DbOperation, trophnet::DbDelete);
        QStringList left = before;
        left.removeAt(1);
        QCOMPARE(StoredRecords(folder.db(), chem), left);
        // As after any delete: the first stored item is shown; the
        // simulation never takes the deleted record's missing value.
        QCOMPARE(d->nameText(), k.seed[0].name);
        QCOMPARE(Values(k, d.get()), k.seedTexts[0]);
        QCOMPARE(ItemOf(k), simulation);
        break;
    }
    case Command::Restore: {
        // Another value edited: Delete drops the edit. The field that holds
        // no number is still shown as it is stored.
        const int other = field == 0 ? 1 : 0;
        Type(d.get(), k.valueBoxes[size_t(other)], QStringLiteral("7"));
        // The stored values shown again are the record told of: not told
        // again.
        confirmOK([&] {
            boxes.expect(TheState().Msg.TitleRestoreOriginal, "The original values will now be displayed.",
                         platform::MsgOK);
        });
        Click(d.get(), "cmdDelete");
        QVERIFY(user_.settled());
        QStringList reverted = values;
        reverted[other + 1] = QStringLiteral("7");
        QCOMPARE(said, QStringList({deleteTitle, QStringLiteral("The following deletion will be made from the "
                                                                "current simulation") +
                                                     (chem ? QStringLiteral("\n") : QString())}) +
                           reverted);
        QCOMPARE(TheState().Edit.DbOperation, trophnet::DbRevert);
        QCOMPARE(StoredRecords(folder.db(), chem), before);
        QCOMPARE(d->nameText(), item);
        QCOMPARE(Values(k, d.get()), shown);
        QCOMPARE(ItemOf(k), simulation);
        break;
    }
    case Command::Change: {
        Type(d.get(), k.valueBoxes[size_t(field)], QStringLiteral("0.5"));
        windows.expect(k.conflict, [](QDialog* m) {
            Child<QAbstractButton>(m, "optSave(0)")->click();
            Click(m, "cmdOK");
        });
        confirmOK();
        Click(d.get(), "cmdSave");
        QVERIFY(user_.settled());
        QStringList changed{item};
        changed << k.seedTexts[1];
        changed[field + 1] = QStringLiteral("0.5");
        QCOMPARE(said, QStringList({chem ? QStringLiteral("Change Chemical") : QStringLiteral("Change Environment"),
                                    chem ? QStringLiteral("The following change will be made to your chemical "
                                                          "database\n")
                                         : QStringLiteral("The following change will be made to your "
                                                          "environmental database")}) +
                           changed);
        QCOMPARE(TheState().Edit.DbOperation, trophnet::DbChange);
        QStringList after = before;
        QStringList record = after[1].split(QLatin1Char('|'));
        record[field + 1] = QStringLiteral("0.5");
        after[1] = record.join(QLatin1Char('|'));
        QCOMPARE(StoredRecords(folder.db(), chem), after);
        QCOMPARE(d->nameText(), item);
        shown[field] = QStringLiteral("0.5");
        QCOMPARE(Values(k, d.get()), shown);
        break;
    }
    case Command::New: {
        // No question: the boxes show what is stored.
        windows.expect(k.newItem, [](QDialog* n) { Click(n, "cmdCancel"); });
        Click(d.get(), "cmdNew");
        QVERIFY(user_.settled());
        QCOMPARE(StoredRecords(folder.db(), chem), before);
        QCOMPARE(Values(k, d.get()), shown);
        break;
    }
    }
}

void tst_StoredNoNumber::numberItsTextDoesNotGiveBackIsShownAsStored_data()
{
    QTest::addColumn<bool>("chem");
    QTest::addColumn<int>("command");
    for (bool chem : {true, false}) {
        const QString kind = QLatin1String(chem ? "chemical" : "environment");
        QTest::newRow(qPrintable(kind + QStringLiteral(", Delete removes it"))) << chem << int(Command::Delete);
        QTest::newRow(qPrintable(kind + QStringLiteral(", New asks nothing"))) << chem << int(Command::New);
    }
}

// A number that another program stored with more digits than the box's
// 15 (0.1 + 0.2 is 0.30000000000000004): the box shows it as 0.3, which
// is not that number, and still shows the stored record.
void tst_StoredNoNumber::numberItsTextDoesNotGiveBackIsShownAsStored()
{
    QFETCH(bool, chem);
    QFETCH(int, command);
    const EditorKind& k = Kind(chem);
    const QString item = chem ? QStringLiteral("Naphthalene") : QStringLiteral("Turbid river");
    ProgramFolder folder;
    QVERIFY(folder.ok());
    QVERIFY(ExecSql(folder.db(), QStringLiteral("UPDATE %1 SET %2 = 0.1 + 0.2 WHERE %3 = '%4'")
                                     .arg(QLatin1String(chem ? "Chem" : "Env"), Columns(chem).at(2),
                                          Columns(chem).at(0), item)));
    const QStringList before = StoredRecords(folder.db(), chem);
    QVERIFY2(before.at(1).contains(QStringLiteral("|3.00000000000000044408e-01|")), qPrintable(before.at(1)));
    StepHostStub host(kOpenSteps);
    auto d = OpenOn(k, host, item);
    QStringList shown = k.seedTexts[1];
    shown[1] = QStringLiteral("0.3");
    QCOMPARE(Values(k, d.get()), shown);
    platform::ModalScript& windows = user_.windows();
    if (Command(command) == Command::New) {
        windows.expect(k.newItem, [](QDialog* n) { Click(n, "cmdCancel"); });
        Click(d.get(), "cmdNew");
        QVERIFY(user_.settled());
        QCOMPARE(StoredRecords(folder.db(), chem), before);
        return;
    }
    QStringList said;
    windows.expect(k.confirm, [&](QDialog* c) {
        said = Said(k, c);
        Click(c, "cmdOK");
    });
    Click(d.get(), "cmdDelete");
    QVERIFY(user_.settled());
    QCOMPARE(said.at(0), chem ? QStringLiteral("Delete Chemical") : QStringLiteral("Delete Environment"));
    QCOMPARE(TheState().Edit.DbOperation, trophnet::DbDelete);
    QStringList left = before;
    left.removeAt(1);
    QCOMPARE(StoredRecords(folder.db(), chem), left);
}

void tst_StoredNoNumber::faultToldOncePerRecordShown_data()
{
    QTest::addColumn<bool>("chem");
    QTest::addColumn<int>("command");     // in kUserCommands
    QTest::addColumn<QString>("meanwhile");  // stored by another program after the show; empty: nothing
    QTest::addColumn<bool>("keyed");      // the name typed key by key and the command given from the name box
    QTest::addColumn<int>("toldAtShow");
    QTest::addColumn<int>("toldByCommand");
    for (bool chem : {true, false})
        for (int c = 0; c < int(std::size(kUserCommands)); ++c)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2: told at the show only")
                                         .arg(QLatin1String(chem ? "chemical" : "environment"),
                                              QLatin1String(kUserCommands[c].what))))
                << chem << c << QString() << false << 1 << 0;
    QTest::newRow("chemical, Restore Original Values, the record changed since the show: told again")
        << true << int(RestoreAt) << "xyz" << false << 1 << 1;
    QTest::newRow("environment, Save, the record changed since the show: told again")
        << false << int(SaveAt) << "xyz" << false << 1 << 1;
    QTest::newRow("chemical, OK, the record changed since the show: told again")
        << true << int(OkAt) << "xyz" << false << 1 << 1;
    // Held while the user types, and dropped by the command, which tells it.
    QTest::newRow("chemical, Delete from the name box: told by the command")
        << true << int(DeleteAt) << QString() << true << 0 << 1;
    QTest::newRow("chemical, Restore Original Values from the name box: told by the command")
        << true << int(RestoreAt) << QString() << true << 0 << 1;
    QTest::newRow("environment, New from the name box: told by the command")
        << false << int(NewAt) << QString() << true << 0 << 1;
}

// The warning that the record shown holds no number in a field is told
// once for the record shown, not again by the lookup of each command over
// it (nor when a restore shows it again), unless that lookup finds the
// record changed since; what the command shows then is the record as it is
// stored now.
void tst_StoredNoNumber::faultToldOncePerRecordShown()
{
    QFETCH(bool, chem);
    QFETCH(int, command);
    QFETCH(QString, meanwhile);
    QFETCH(bool, keyed);
    QFETCH(int, toldAtShow);
    QFETCH(int, toldByCommand);
    const EditorKind& k = Kind(chem);
    const QString item = chem ? QStringLiteral("Naphthalene") : QStringLiteral("Turbid river");
    const QString column = Columns(chem).at(1);
    const QString name = Columns(chem).at(0);
    const QString table = QLatin1String(chem ? "Chem" : "Env");
    ProgramFolder folder;
    QVERIFY(folder.ok());
    const auto store = [&](const QString& text) {
        return ExecSql(folder.db(),
                       QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE %4 = '%5'").arg(table, column, text, name, item));
    };
    QVERIFY(store(QStringLiteral("abc")));
    const auto told = [&](const QString& text) {
        return NotANumberTold(item, folder.db(), QStringLiteral("\"%1\"").arg(text), column);
    };

    StepHostStub host(kOpenSteps);
    auto d = Open(k, host);
    platform::ScriptedMessages& boxes = user_.boxes();
    if (keyed) {
        auto* box = Child<QComboBox>(d.get(), k.nameBox);
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), item);
    } else {
        boxes.expect("Stored Value Not a Number", told(QStringLiteral("abc")), platform::MsgOK);
        Type(d.get(), k.nameBox, item);
        LeaveNameBox(k, d.get());
    }
    QVERIFY(user_.settled());
    QCOMPARE(d->nameText(), item);
    QCOMPARE(Told(boxes), toldAtShow);

    const QString stored = meanwhile.isEmpty() ? QStringLiteral("abc") : meanwhile;
    if (!meanwhile.isEmpty())
        QVERIFY(store(meanwhile));
    if (toldByCommand > 0)
        boxes.expect("Stored Value Not a Number", told(stored), platform::MsgOK);
    QString confirmed;
    kUserCommands[command].give(k, d.get(), user_, confirmed);
    QVERIFY(user_.settled());
    QCOMPARE(Told(boxes), toldAtShow + toldByCommand);
    // What follows the warning, or stands without it, says what the record
    // holds: a confirmation of the record shown, the field as stored; Save's,
    // the number typed over it; a restore shows the record as it is now.
    switch (UserCommandAt(command)) {
    case DeleteAt:
        QCOMPARE(confirmed, QStringLiteral("\"abc\""));
        QCOMPARE(StoredRecords(folder.db(), chem).size(), 2);
        break;
    case RestoreAt:
        // The box still holds what the show put there.
        QCOMPARE(confirmed, QStringLiteral("\"abc\""));
        QCOMPARE(Text(d.get(), k.valueBoxes[0]), stored);
        break;
    case SaveAt:
        QCOMPARE(confirmed, QStringLiteral("0.5"));
        break;
    case NewAt:
    case OkAt:
        QCOMPARE(Text(d.get(), k.valueBoxes[0]), command == NewAt ? stored : QStringLiteral("0.5"));
        break;
    }
}

void tst_StoredNoNumber::deleteAfterAnotherProgramChangedTheField_data()
{
    QTest::addColumn<bool>("chem");
    QTest::addColumn<int>("field");          // the value box, from 0
    QTest::addColumn<QString>("stored");     // at the show, as sqlite3 writes it
    QTest::addColumn<QString>("box");        // what the box shows then
    QTest::addColumn<QString>("meanwhile");  // sqlite3's change before Delete; empty: the record removed
    QTest::addColumn<QString>("confirmed");  // the confirmation's label of the field
    QTest::addColumn<QString>("toldAgain");  // the warning of Delete's lookup, in its words; empty: none
    QTest::addColumn<QString>("after");      // the box once the confirmation's OK is through
    QTest::newRow("chemical, \"abc\" then \"xyz\" in MolMass: reverted")
        << true << 0 << "'abc'" << "abc" << "'xyz'" << "\"abc\"" << "\"xyz\"" << "xyz";
    QTest::newRow("chemical, \"abc\" then NULL in MolMass: reverted")
        << true << 0 << "'abc'" << "abc" << "NULL" << "\"abc\"" << "no value" << "";
    QTest::newRow("chemical, \"abc\" then 2.5 in MolMass: reverted")
        << true << 0 << "'abc'" << "abc" << "2.5" << "\"abc\"" << QString() << "2.5";
    QTest::newRow("chemical, \"1,5\" then \"xyz\" in HenLaw: reverted")
        << true << 1 << "'1,5'" << "1,5" << "'xyz'" << "\"1,5\"" << "\"xyz\"" << "xyz";
    QTest::newRow("chemical, an empty text then 2.5 in LogKow: reverted")
        << true << 2 << "''" << "" << "2.5" << "an empty text" << QString() << "2.5";
    QTest::newRow("environment, \"abc\" then \"xyz\" in VolFracSol: reverted")
        << false << 1 << "'abc'" << "abc" << "'xyz'" << "\"abc\"" << "\"xyz\"" << "xyz";
    QTest::newRow("environment, \"abc\" then NULL in DenSed: reverted")
        << false << 5 << "'abc'" << "abc" << "NULL" << "\"abc\"" << "no value" << "";
    QTest::newRow("environment, \"abc\" then 2.5 in SusMatCon: reverted")
        << false << 0 << "'abc'" << "abc" << "2.5" << "\"abc\"" << QString() << "2.5";
    QTest::newRow("chemical, \"abc\" in MolMass, the record removed: discarded")
        << true << 0 << "'abc'" << "abc" << QString() << "\"abc\"" << QString() << QString();
    QTest::newRow("environment, \"abc\" in OrgCarbSed, the record removed: discarded")
        << false << 3 << "'abc'" << "abc" << QString() << "\"abc\"" << QString() << QString();
}

// A record shown with a field that holds no number, changed (or removed)
// by another program before the user presses Delete: the boxes no longer
// show what is stored, so Delete drops them from the simulation. Its
// confirmation shows the box as it holds it, never the number the
// simulation read from it, and its OK leaves the database as the other
// program left it and shows what is stored now.
void tst_StoredNoNumber::deleteAfterAnotherProgramChangedTheField()
{
    QFETCH(bool, chem);
    QFETCH(int, field);
    QFETCH(QString, stored);
    QFETCH(QString, box);
    QFETCH(QString, meanwhile);
    QFETCH(QString, confirmed);
    QFETCH(QString, toldAgain);
    QFETCH(QString, after);
    const EditorKind& k = Kind(chem);
    const QString item = chem ? QStringLiteral("Naphthalene") : QStringLiteral("Turbid river");
    const QString column = Columns(chem).at(field + 1);
    const QString table = QLatin1String(chem ? "Chem" : "Env");
    const QString where = QStringLiteral(" WHERE %1 = '%2'").arg(Columns(chem).at(0), item);
    ProgramFolder folder;
    QVERIFY(folder.ok());
    QVERIFY(ExecSql(folder.db(), QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, column, stored) + where));
    const auto told = [&](const QString& holds) { return NotANumberTold(item, folder.db(), holds, column); };

    StepHostStub host(kOpenSteps);
    auto d = Open(k, host);
    platform::ScriptedMessages& boxes = user_.boxes();
    // What the show tells of the field are the words the confirmation
    // shows of the box later.
    boxes.expect("Stored Value Not a Number", told(confirmed), platform::MsgOK);
    Type(d.get(), k.nameBox, item);
    LeaveNameBox(k, d.get());
    QVERIFY(user_.settled());
    QStringList shown = k.seedTexts[1];
    shown[field] = box;
    QCOMPARE(Values(k, d.get()), shown);
    const StateItem simulation = ItemOf(k);

    const bool removed = meanwhile.isEmpty();
    QVERIFY(ExecSql(folder.db(), removed ? QStringLiteral("DELETE FROM %1").arg(table) + where
                                         : QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, column, meanwhile) +
                                               where));
    const QStringList before = StoredRecords(folder.db(), chem);
    QCOMPARE(before.size(), removed ? 2 : 3);
    if (!toldAgain.isEmpty())
        boxes.expect("Stored Value Not a Number", told(toldAgain), platform::MsgOK);
    QStringList said;
    user_.windows().expect(k.confirm, [&](QDialog* c) {
        said = Said(k, c);
        boxes.expect("Restore Original Values", "The original values will now be displayed.", platform::MsgOK);
        Click(c, "cmdOK");
        QVERIFY(!c->isVisible());
    });
    Click(d.get(), "cmdDelete");
    QVERIFY(user_.settled());

    QStringList values{item};
    values << k.seedTexts[1];
    values[field + 1] = confirmed;
    QCOMPARE(said, QStringList({chem ? QStringLiteral("Delete Chemical") : QStringLiteral("Delete Environment"),
                                QStringLiteral("The following deletion will be made from the current simulation") +
                                    (chem ? QStringLiteral("\n") : QString())}) +
                       values);
    QCOMPARE(TheState().Edit.DbOperation, removed ? trophnet::DbDiscard : trophnet::DbRevert);
    QCOMPARE(StoredRecords(folder.db(), chem), before);
    if (removed) {
        QCOMPARE(d->nameText(), k.seed[0].name);
        QCOMPARE(Values(k, d.get()), k.seedTexts[0]);
    } else {
        QCOMPARE(d->nameText(), item);
        shown[field] = after;
        QCOMPARE(Values(k, d.get()), shown);
    }
    QCOMPARE(ItemOf(k), simulation);
}

QTEST_MAIN(tst_StoredNoNumber)
#include "tst_storednonumber.moc"
