// The windows over a library whose texts another program damaged: a
// record without a name, a name holding a control character, a food web
// file or list saved with a UTF-8 byte-order mark or with a control
// character in an organism name. Each is shown as it is stored or told
// when it is read, and never shown under the values of the item shown
// before, nor carried into the simulation or written back.
#include <QtTest>

#include <QAbstractItemView>
#include <QLineEdit>
#include <sqlite3.h>

#include "chemenv/frmChemProp.h"
#include "chemenv/frmEnviroProp.h"
#include "core/MessageTable.h"
#include "platform/MessageBox.h"
#include "reports/ReportFile.h"
#include "tests/common/WindowWarnings.h"
#include "tst_frmchemenv_fixture.h"
#include "tst_frmorg_fixture.h"
#include "tst_librarywindow_fixture.h"
#include "web/frmOrgProp.h"

namespace {

using librarywindow::Library;
using librarywindow::Names;

// Drops the list down and picks `name` from it, as the user does with
// Alt+Down, the arrow keys and Enter.
void Pick(QComboBox* box, const QString& name)
{
    // Alt+Down drops the list as the user would, so the window sees the list open and reads the
    // library again as it does then. The visibility check stops here if the box ignored the key; a
    // failed check inside this helper returns only from Pick, but the failure still counts against
    // the running test.
    QTest::keyClick(box->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(box->view()->isVisible());
    // findText matches the whole text exactly, so a name holding a control character must be
    // passed as stored; -1 means the name is not listed.
    const int row = box->findText(name);
    QVERIFY2(row >= 0, qPrintable(name));
    QAbstractItemView* list = box->view();
    // Return on the open list commits the highlighted row and closes it, as Enter does for the
    // user.
    list->setCurrentIndex(box->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

// A record of the window's table, its name given as SQL.
QString InsertRecord(Library l, const QString& sqlName, const QString& id = QStringLiteral("NULL"))
{
    // The name goes in as raw SQL, so callers pass a quoted literal, NULL or an expression such as
    // a concatenation. The id NULL is the default; the data rows use it to place the record last,
    // and -1 to place it first.
    if (l == Library::Chemical)
        return QStringLiteral("INSERT INTO Chem VALUES (%1, 78.11, 557, 2.13, %2);").arg(sqlName, id);
    return QStringLiteral("INSERT INTO Env VALUES (%1, 12, 0.3, 0.15, 0.06, 1700, 2600, %2);").arg(sqlName, id);
}

// The values InsertRecord stores, as the window's fields show them and in field order, so a shown
// record can be compared with what was inserted.
QStringList InsertedValues(Library l)
{
    if (l == Library::Chemical)
        return {QStringLiteral("78.11"), QStringLiteral("557"), QStringLiteral("2.13")};
    return {QStringLiteral("12"),   QStringLiteral("0.3"),  QStringLiteral("0.15"),
            QStringLiteral("0.06"), QStringLiteral("1700"), QStringLiteral("2600")};
}

// The stored names straight from the file, each byte as stored, "<NULL>"
// for a NULL.
QStringList StoredNames(const librarywindow::Window& w)
{
    // The file is opened read-only through SQLite itself, not through the window, so what is read
    // here does not depend on the code under test. On a failed open or prepare the list stays
    // empty; finalize and close are harmless on null handles.
    QStringList names;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(w.db()->db().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const bool chem = w.library() == Library::Chemical;
        sqlite3_stmt* st = nullptr;
        const char* sql = chem ? "SELECT ChemName FROM Chem ORDER BY rowid" : "SELECT EnvName FROM Env ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                // A SQL NULL gives a null pointer and becomes "<NULL>"; an empty text gives a
                // non-null pointer and an empty QString. The byte count keeps an embedded NUL, so
                // 'Marsh' || char(0) || 'land' comes back as all ten characters rather than ending
                // at "Marsh".
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                names << (t ? QString::fromUtf8(t, sqlite3_column_bytes(st, 0)) : QStringLiteral("<NULL>"));
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return names;
}

// Expected texts are built from the same message table the windows use.
const trophnet::MessageTable& Msg() { return trophnet::TheState().Msg; }

}  // namespace

// Each test builds its own window, scripted message boxes and scripted modal windows, and checks
// their ok() and failures() after each step that may show one.
class tst_LibraryTexts : public QObject {
    Q_OBJECT

private slots:
    // init runs before every test function, once for each data row.
    void init() { windowtests::FailOnUnexpectedWarnings(); }
    void recordWithoutANameIsToldNotListed_data();
    void recordWithoutANameIsToldNotListed();
    void nameWithAControlCharacterIsToldAndNeverUsed_data();
    void nameWithAControlCharacterIsToldAndNeverUsed();
    void webFilesReadAsAnEditorReadsThem_data();
    void webFilesReadAsAnEditorReadsThem();
};

// Rows cover a NULL and an empty-text name, placed first or last, and one or two such records,
// each with the sentence the warning must hold; the two-record rows check the plural wording.
void tst_LibraryTexts::recordWithoutANameIsToldNotListed_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<QString>("sqlName");
    QTest::addColumn<QString>("id");  // its place in stored order: -1 first, NULL last
    QTest::addColumn<int>("records");  // how many such records
    QTest::addColumn<QString>("told");
    const QString chem =
        QStringLiteral("holds 1 chemical record without a name (its name is empty or holds no value)");
    const QString env =
        QStringLiteral("holds 1 environment record without a name (its name is empty or holds no value)");
    QTest::newRow("chemical, NULL, first") << int(Library::Chemical) << "NULL" << "-1" << 1 << chem;
    QTest::newRow("chemical, empty text, last") << int(Library::Chemical) << "''" << "NULL" << 1 << chem;
    QTest::newRow("environment, NULL, last") << int(Library::Environment) << "NULL" << "NULL" << 1 << env;
    QTest::newRow("environment, empty text, first") << int(Library::Environment) << "''" << "-1" << 1 << env;
    QTest::newRow("chemical, two records, NULL, last")
        << int(Library::Chemical) << "NULL" << "NULL" << 2
        << "holds 2 chemical records without a name (their names are empty or hold no value)";
    QTest::newRow("environment, two records, empty text, last")
        << int(Library::Environment) << "''" << "NULL" << 2
        << "holds 2 environment records without a name (their names are empty or hold no value)";
}

void tst_LibraryTexts::recordWithoutANameIsToldNotListed()
{
    QFETCH(int, library);
    QFETCH(QString, sqlName);
    QFETCH(QString, id);
    QFETCH(int, records);
    QFETCH(QString, told);
    const auto l = static_cast<Library>(library);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    librarywindow::Window w(l);
    // The records go in before open(), so the window's first read of the library meets them.
    for (int i = 0; i < records; ++i)
        QVERIFY(testing::ExecSql(w.db()->db(), InsertRecord(l, sqlName, id)));
    const QStringList stored = StoredNames(w);
    // The names a lookup can reach: the stored ones without NULL, shown as "<NULL>", and without
    // empty text. For "chemical, NULL, first" the stored list begins with "<NULL>" and the listed
    // one does not.
    QStringList named = stored;
    named.removeAll(QStringLiteral("<NULL>"));
    named.removeAll(QString());
    const std::string file = trophnet::TheState().Text.DbPath;
    // The box must come as the window opens, its text carrying the database path from the shared
    // state and the row's sentence.
    boxes.expect(Msg().TitleDbUnnamed,
                 "The chemical and environment database\r\n" + file + "\r\n" + told.toStdString() +
                     ".\r\n"
                     "No name reaches such a record: it is not listed, cannot be shown here and is left as it is.",
                 platform::MsgOK);
    w.open();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    // The list holds the names a lookup reaches, and the window shows the
    // first of them with its own values.
    QCOMPARE(Names(w.box()), named);
    const QStringList first = l == Library::Chemical
                                  ? QStringList{QStringLiteral("Hexachlorobenzene"), QStringLiteral("284.8"),
                                                QStringLiteral("131"), QStringLiteral("5.5")}
                                  : QStringList{QStringLiteral("Lake Merrowin"), QStringLiteral("2"),
                                                QStringLiteral("0.2"), QStringLiteral("0.2"), QStringLiteral("0.04"),
                                                QStringLiteral("1500"), QStringLiteral("2400")};
    QCOMPARE(w.shown(), first);
    // Read again as it drops down: told once a window.
    Pick(w.box(), named.last());
    QCOMPARE(w.shown().at(0), named.last());
    // A note held while the list was down is told when the user leaves the box.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w.box()->lineEdit(), &out);
    // Any queued notice runs before the count; a single box across the opening and the second read
    // shows the note was told once.
    QCoreApplication::processEvents();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(boxes.shown().size(), size_t(1));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    // The record is left as it is.
    QCOMPARE(StoredNames(w), stored);
}

// Both libraries: NUL and U+0001 are tried with OK and with Save, the tab with OK only, and NUL
// with Delete; "shown" is how the warning writes the character, as [U+hhhh].
void tst_LibraryTexts::nameWithAControlCharacterIsToldAndNeverUsed_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<int>("character");
    QTest::addColumn<QString>("shown");  // the name as the warning shows it
    QTest::addColumn<QString>("command");
    for (Library l : {Library::Chemical, Library::Environment}) {
        const char* word = l == Library::Chemical ? "chemical" : "environment";
        for (const char* command : {"cmdOK", "cmdSave"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, NUL, %2").arg(QLatin1String(word), QLatin1String(command))))
                << int(l) << 0 << "Marsh[U+0000]land" << command;
            QTest::newRow(qPrintable(QStringLiteral("%1, U+0001, %2").arg(QLatin1String(word), QLatin1String(command))))
                << int(l) << 1 << "Marsh[U+0001]land" << command;
        }
        QTest::newRow(qPrintable(QStringLiteral("%1, tab, cmdOK").arg(QLatin1String(word))))
            << int(l) << 9 << "Marsh[U+0009]land" << "cmdOK";
        QTest::newRow(qPrintable(QStringLiteral("%1, NUL, cmdDelete").arg(QLatin1String(word))))
            << int(l) << 0 << "Marsh[U+0000]land" << "cmdDelete";
    }
}

void tst_LibraryTexts::nameWithAControlCharacterIsToldAndNeverUsed()
{
    QFETCH(int, library);
    QFETCH(int, character);
    QFETCH(QString, shown);
    QFETCH(QString, command);
    const auto l = static_cast<Library>(library);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    librarywindow::Window w(l);
    QVERIFY(testing::ExecSql(w.db()->db(),
                             InsertRecord(l, QStringLiteral("'Marsh' || char(%1) || 'land'").arg(character))));
    w.open();
    // The name the simulation holds after opening, so the end can check that neither OK nor Save
    // replaced it.
    const std::string stateName = l == Library::Chemical ? trophnet::TheState().Chem.ChemName
                                                         : trophnet::TheState().Env.EnvName;
    const QStringList stored = StoredNames(w);
    const QString name = stored.last();
    QCOMPARE(Names(w.box()).last(), name);

    // The code point is written as four uppercase hex digits: 9 becomes "U+0009", 0 becomes
    // "U+0000".
    const std::string told =
        "The stored record \"" + shown.toStdString() + "\" of the chemical and environment database\r\n" +
        trophnet::TheState().Text.DbPath + "\r\nholds the control character " +
        QStringLiteral("U+%1").arg(character, 4, 16, QLatin1Char('0')).toUpper().toStdString() +
        " in its name, which no name may hold.\r\n"
        "Its values are shown, but it cannot be used or stored under this name: please type the name "
        "anew, or delete the record.";
    boxes.expect("Stored Name Not Usable", told, platform::MsgOK);
    // The warning must come as the record is picked, before any command.
    Pick(w.box(), name);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    // Its own values, never those shown before.
    QCOMPARE(w.shown(), QStringList{name} + InsertedValues(l));

    if (command == QLatin1String("cmdDelete")) {
        // The record can be deleted: confirmed, and only it goes. Told
        // when it was shown, it is not told again as Delete reads it.
        windows.expect(QLatin1String(l == Library::Chemical ? "frmConfirmChem" : "frmConfirmEnv"),
                       [](QDialog* c) { testing::Click(c, "cmdOK"); });
        testing::Click(w.widget(), "cmdDelete");
        QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
        QVERIFY2(windows.ok(), qPrintable(windows.failures()));
        // Only the inserted record goes: it is last in rowid order, so the stored names lose
        // exactly their last entry.
        QCOMPARE(StoredNames(w), stored.mid(0, stored.size() - 1));
        QVERIFY(!Names(w.box()).contains(name));
        return;
    }

    // Neither OK nor Save takes the name on.
    boxes.expect("Name Not Usable",
                 "The name holds a control character, which no name may hold.\r\nPlease type the name anew.",
                 platform::MsgOK);
    // The command is the button's object name from the data row.
    testing::Click(w.widget(), command.toLatin1().constData());
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    // The box is emptied, the window stays open, the simulation keeps its name and the file is
    // unchanged.
    QCOMPARE(w.box()->currentText(), QString());
    QVERIFY(w.widget()->isVisible());
    QCOMPARE(l == Library::Chemical ? trophnet::TheState().Chem.ChemName : trophnet::TheState().Env.EnvName,
             stateName);
    QCOMPARE(StoredNames(w), stored);
}

// Pond.txt comes from a three-organism web whose organism 2 is "Zoë"; EncodeWebFile writes it as
// "Zo\xEB", which each row alters: a mark before that Windows-1252 body, a mark before a UTF-8
// body, or a NUL or U+0001 before the ë, which must be refused with organism 2 named.
void tst_LibraryTexts::webFilesReadAsAnEditorReadsThem_data()
{
    QTest::addColumn<QByteArray>("pond");   // the bytes of Pond.txt
    QTest::addColumn<bool>("listMarked");   // directory.txt begins with the byte-order mark
    QTest::addColumn<QString>("second");    // the second organism shown; empty: not read
    QTest::addColumn<QString>("reason");    // why Pond.txt cannot be read
    const QByteArray bom("\xEF\xBB\xBF");
    std::string bytes, error;
    trophnet::WebInput web = webtesting::SimpleWeb(3);
    web.OrgName[1] = "Zo\u00EB";
    QVERIFY(trophnet::EncodeWebFile(web, &bytes, &error));
    const QByteArray plain = QByteArray::fromStdString(bytes);
    QTest::newRow("byte-order mark, Windows-1252") << bom + plain << true << QStringLiteral("Zo\u00EB") << QString();
    QTest::newRow("byte-order mark, UTF-8")
        << bom + QByteArray(plain).replace("Zo\xEB", "Zo\xC3\xAB") << false << QStringLiteral("Zo\u00EB") << QString();
    QTest::newRow("NUL in an organism name")
        << QByteArray(plain).replace("Zo\xEB", QByteArray("Zo\0\xEB", 4)) << false << QString()
        << "the name of organism 2 (\"Zo[U+0000]\u00EB\") holds the control character U+0000";
    QTest::newRow("U+0001 in an organism name, marked list")
        << QByteArray(plain).replace("Zo\xEB", "Zo\x01\xEB") << true << QString()
        << "the name of organism 2 (\"Zo[U+0001]\u00EB\") holds the control character U+0001";
}

void tst_LibraryTexts::webFilesReadAsAnEditorReadsThem()
{
    QFETCH(QByteArray, pond);
    QFETCH(bool, listMarked);
    QFETCH(QString, second);
    QFETCH(QString, reason);
    platform::ScriptedMessages boxes;
    platform::ModalScript windows;
    librarywindow::Window w(Library::FoodWeb);
    const webtesting::LibraryFolder& lib = *w.lib();
    lib.write(QStringLiteral("Pond.txt"), pond);
    // The marked list names the same two webs; its bytes are read back after writing, to prove at
    // the end that nothing rewrote it.
    if (listMarked)
        lib.write(QStringLiteral("directory.txt"), "\xEF\xBB\xBFLake Merrowin\r\nPond\r\n");
    const QByteArray list = lib.read(QStringLiteral("directory.txt"));
    w.open();
    // With or without the mark the first name is plain "Lake Merrowin".
    QCOMPARE(Names(w.box()), (QStringList{QStringLiteral("Lake Merrowin"), QStringLiteral("Pond")}));
    // Field 0 is the web name and field 2 the first organism's name, as the Pond check below also
    // shows.
    const QStringList before = w.shown();
    QCOMPARE(before.at(0), QStringLiteral("Lake Merrowin"));
    QCOMPARE(before.at(2), QStringLiteral("Phytoplankton"));
    if (!reason.isEmpty())
        boxes.expect(Msg().TitleWebNotRead,
                     "The food web file\r\n" + lib.data(QStringLiteral("Pond.txt")).toStdString() +
                         "\r\ncannot be read: " + reason.toStdString() + ".\r\nThe values shown were left as they were.",
                     platform::MsgOK);
    Pick(w.box(), QStringLiteral("Pond"));
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    if (reason.isEmpty()) {
        QCOMPARE(w.shown().mid(0, 6), (QStringList{QStringLiteral("Pond"), QStringLiteral("3"),
                                                   QStringLiteral("Org1"), QStringLiteral("1"), second,
                                                   QStringLiteral("2")}));
    } else {
        // The web shown before, under its own name.
        QCOMPARE(w.shown(), before);
        // No organism name in the simulation holds a NUL, so no byte of the refused file reached
        // it.
        for (int i = 0; i < trophnet::kMaxOrgs; ++i)
            QVERIFY(trophnet::TheState().Web.OrgName[size_t(i)].find('\0') == std::string::npos);
    }
    // OK takes the web shown into the simulation, and the report writes
    // its names as they are: no mark, no control character.
    w.web()->cmdOK->click();
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY(!w.web()->isVisible());
    const trophnet::WebInput& taken = trophnet::TheState().Web;
    // Fixed date and time strings, so only the state decides the names the report holds.
    const std::string report = trophnet::ReportFileBytes(trophnet::TheState(), "18/12/2026", "01:00");
    if (reason.isEmpty()) {
        QCOMPARE(taken.WebName, std::string("Pond"));
        QCOMPARE(taken.OrgName[0], std::string("Org1"));
        QCOMPARE(QString::fromStdString(taken.OrgName[1]), second);
        // Both readable rows give the single-byte "Zo\xEB" in the report, so a UTF-8 ë was read as
        // the same character.
        QVERIFY2(report.find(",Org1,Zo\xEB,Org3") != std::string::npos, report.c_str());
    } else {
        QCOMPARE(taken.WebName, std::string("Lake Merrowin"));
        QCOMPARE(taken.OrgName[0], std::string("Phytoplankton"));
        QVERIFY(report.find(",Phytoplankton,Zooplankton,") != std::string::npos);
    }
    // No 0xEF byte at all, which is stricter than the mark alone, and no NUL or U+0001.
    QVERIFY(report.find("\xEF\xBB\xBF") == std::string::npos);
    QVERIFY(report.find("\xEF") == std::string::npos);
    QVERIFY(report.find('\0') == std::string::npos);
    QVERIFY(report.find('\x01') == std::string::npos);
    // Nothing was written back.
    QCOMPARE(lib.read(QStringLiteral("Pond.txt")), pond);
    QCOMPARE(lib.read(QStringLiteral("directory.txt")), list);
}

// QTEST_MAIN creates the application object and runs every private slot; the moc include supplies
// the Q_OBJECT code for a class declared in a source file.
QTEST_MAIN(tst_LibraryTexts)
#include "tst_librarytexts.moc"
