// A change of a stored item never gives it a name that reaches another
// stored item: refused inside the write, in the words of an add's refusal
// of a stored name, with nothing written; the item keeps its own name,
// in any letters the library takes, also where an older version left a
// second record of that name. One table over the chemical, environment
// and food web libraries, read back from the files.
#include <QtTest>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "chemenv/ChemEnvDb.h"
#include "core/MessageTable.h"
#include "core/SimulationState.h"
#include "tests/common/TestFiles.h"
#include "tests/common/WebRecords.h"
#include "web/WebFile.h"
#include "web/WebLibrary.h"

using namespace trophnet;

namespace {

// The database's records as "name=first value", in stored order, read
// straight from the file.
QStringList Records(const QString& path, DbTable table)
{
    QStringList out;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return {QStringLiteral("(unreadable)")};
    }
    const char* sql = table == DbTable::Chem ? "SELECT ChemName, MolMass FROM Chem ORDER BY rowid"
                                             : "SELECT EnvName, SusMatCon FROM Env ORDER BY rowid";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + QLatin1Char('=') +
                   QString::number(sqlite3_column_double(st, 1));
    sqlite3_finalize(st);
    sqlite3_close(handle);
    return out;
}

// The food web library's list, each web with its first organism's volume.
QStringList Webs(const QString& data)
{
    QStringList out;
    for (const std::string& n : DecodeWebList(testfiles::FileBytes(data + "/directory.txt").toStdString())) {
        WebFileContents c;
        std::string why;
        const QString name = QString::fromStdString(n);
        const bool read = DecodeWebFile(testfiles::FileBytes(data + "/" + name + ".txt").toStdString(), &c, &why);
        out << name + QLatin1Char('=') + (read ? QString::fromStdString(c.Texts.at(OrgField::Vol, 0)) : "?");
    }
    return out;
}

}  // namespace

class tst_ChangedNames : public QObject {
    Q_OBJECT
private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void changeNeverReachesAnotherItem_data();
    void changeNeverReachesAnotherItem();
};

void tst_ChangedNames::changeNeverReachesAnotherItem_data()
{
    QTest::addColumn<QString>("library");  // chemical, environment, food web
    // The stored items as "name=first value", in stored order.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("changed");    // the item changed, by its place in `stored`
    QTest::addColumn<QString>("name");   // the name the change writes
    QTest::addColumn<QString>("title");  // empty: the change is made
    QTest::addColumn<QString>("told");   // %1: the database file

    const QString dbTitle = QStringLiteral("Database Not Changed");
    const QString dbTold = QStringLiteral("The chemical and environment database\r\n%1\r\ncould not be changed: a "
                                          "record of that name is stored already.\r\nThe database was left as it "
                                          "was.");
    for (const char* library : {"chemical", "environment"}) {
        const bool chem = QLatin1String(library) == QLatin1String("chemical");
        const QStringList two = chem ? QStringList{"Pyrene=202.3", "Naphthalene=128.2"}
                                     : QStringList{"Marsh=33", "Fen=66"};
        const QString other = chem ? QStringLiteral("Naphthalene") : QStringLiteral("Fen");
        const QString own = chem ? QStringLiteral("Pyrene") : QStringLiteral("Marsh");
        QTest::addRow("%s onto another item's name", library)
            << library << two << 0 << other << dbTitle << dbTold;
        QTest::addRow("%s onto another item's name in other letters", library)
            << library << two << 0 << other.toUpper() << dbTitle << dbTold;
        QTest::addRow("%s, its own name", library) << library << two << 0 << own << QString() << QString();
        QTest::addRow("%s, its own name in other letters", library)
            << library << two << 0 << own.toLower() << QString() << QString();
        QTest::addRow("%s, a name no item holds", library)
            << library << two << 0 << QStringLiteral("Bog") << QString() << QString();
        // An older version stored a second record of one name.
        QTest::addRow("%s, its own name also held by an older second record", library)
            << library << QStringList{own + "=1", own.toLower() + "=2", other + "=3"} << 1 << own.toUpper()
            << QString() << QString();
        QTest::addRow("%s, the first of two records of its name keeps it", library)
            << library << QStringList{own + "=1", own.toLower() + "=2", other + "=3"} << 0 << own << QString()
            << QString();
        QTest::addRow("%s, a second record onto the third's name", library)
            << library << QStringList{own + "=1", own.toLower() + "=2", other + "=3"} << 1 << other << dbTitle
            << dbTold;
    }
    // The default environment's record and a second record of its name in
    // other letters, as an older version left them.
    QTest::newRow("environment, the second default-named record keeps its name")
        << "environment" << QStringList{"Lake Merrowin=2", "lake merrowin=3", "Marsh=33"} << 1
        << "Lake MERROWIN" << QString() << QString();
    QTest::newRow("environment onto the default's name")
        << "environment" << QStringList{"Lake Merrowin=2", "Marsh=33"} << 1 << "LAKE MERROWIN" << dbTitle << dbTold;

    const QString webTitle = QStringLiteral("Food Web Library Not Changed");
    const QStringList webs{"Lake Merrowin=1", "Pond=2", "Bay=3"};
    QTest::newRow("food web onto another web's name")
        << "food web" << webs << 1 << "Bay" << webTitle
        << "Nothing was written for the food web \"Bay\": another copy of the program or another program stored a "
           "food web of that name after the name was checked.\r\nThe library was left as it was.";
    QTest::newRow("food web, its own name") << "food web" << webs << 1 << "Pond" << QString() << QString();
    // The food web library keeps names exact, and no name that differs
    // from a stored one in letter case alone.
    QTest::newRow("food web, its own name in other letters")
        << "food web" << webs << 1 << "POND" << "Name Not Permitted"
        << "The food web name\r\n\"POND\"\r\ncannot be used: it differs from the stored name \"Pond\" only in letter "
           "case.\r\nThe name becomes the name of a file in the Data folder.";
}

void tst_ChangedNames::changeNeverReachesAnotherItem()
{
    QFETCH(QString, library);
    QFETCH(QStringList, stored);
    QFETCH(int, changed);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, told);

    QTemporaryDir root;
    const QString data = root.path() + "/Data";
    QVERIFY(QDir().mkpath(data));
    SimulationState state;
    InitMessages(state.Msg);
    const bool made = title.isEmpty();
    const QString changedName = stored.at(changed).section(QLatin1Char('='), 0, 0);
    QStringList expected = stored;
    if (made)
        expected[changed] = name + QStringLiteral("=7");
    LibraryOutcome o;
    QStringList after;
    QMap<QString, QByteArray> before, now;

    if (library == QLatin1String("food web")) {
        std::string list;
        QStringList names;
        for (const QString& item : stored) {
            const QString n = item.section(QLatin1Char('='), 0, 0);
            names << n;
            std::string bytes, why;
            WebInput w = webrecords::PlainWeb(2, 1, 10, "Fish");
            w.OrgVol[0] = item.section(QLatin1Char('='), 1).toFloat();
            QVERIFY2(EncodeWebFile(w, &bytes, &why), why.c_str());
            testfiles::PutFile(data + "/" + n + ".txt", QByteArray::fromStdString(bytes));
        }
        testfiles::PutFile(data + "/directory.txt", names.join("\r\n").toUtf8() + "\r\n");
        WebLibrary webs(root.path().toStdString(), state);
        std::string shown;
        QVERIFY(webs.readImage(changedName.toStdString(), shown).ok());
        state.Web = webrecords::PlainWeb(2, 1, 10, "Fish");
        state.Web.OrgVol[0] = 7;
        before = testfiles::Tree(root.path());
        o = webs.changeWeb(name.toStdString(), Premise::stored(shown, changedName.toStdString()));
        now = testfiles::Tree(root.path());
        after = Webs(data);
    } else {
        const DbTable table = library == QLatin1String("chemical") ? DbTable::Chem : DbTable::Env;
        const QString path = data + "/dbChemEnv.mdb";
        QString sql = QString::fromLatin1(testfiles::kSchema);
        for (const QString& item : stored) {
            const QString n = item.section(QLatin1Char('='), 0, 0), v = item.section(QLatin1Char('='), 1);
            sql += table == DbTable::Chem
                       ? QStringLiteral("INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow) VALUES ('%1', %2, 1, 1);")
                             .arg(n, v)
                       : QStringLiteral("INSERT INTO Env (EnvName, SusMatCon, VolFracSol, OrgCarbSus, OrgCarbSed,"
                                        " DenPar, DenSed) VALUES ('%1', %2, 0.2, 0.1, 0.05, 1500, 2400);")
                             .arg(n, v);
        }
        testfiles::Exec(path, sql);
        ChemEnvDb db(path.toStdString(), state.Edit, state.Msg);
        // The record the user was shown, read as the editors read it.
        const int64_t rowid = changed + 1;
        StoredRecord shown;
        QVERIFY(db.find(table, changedName.toStdString(), shown).ok());
        if (shown.rowid != rowid) {
            // The first record of the name is found; a second one is
            // reached by its rowid, as an older version's window did.
            shown.rowid = rowid;
            shown.name = changedName.toStdString();
            shown.values[0] = stored.at(changed).section(QLatin1Char('='), 1).toDouble();
            shown.texts[0] = stored.at(changed).section(QLatin1Char('='), 1).toStdString();
        }
        const std::vector<std::string> values =
            table == DbTable::Chem ? std::vector<std::string>{"7", "1", "1"}
                                   : std::vector<std::string>{"7", "0.2", "0.1", "0.05", "1500", "2400"};
        before = testfiles::Tree(root.path());
        o = db.change(table, rowid, name.toStdString(), values, Premise::stored(RecordImage(shown)));
        now = testfiles::Tree(root.path());
        after = Records(path, table);
        if (!told.isEmpty())
            told = told.arg(path);
    }
    if (made) {
        QVERIFY2(o.ok(), o.message.c_str());
        QCOMPARE(after, expected);
        return;
    }
    QCOMPARE(QString::fromStdString(o.title), title);
    QCOMPARE(QString::fromStdString(o.message), told);
    // A name another item holds is the library changed under the user's
    // decision, which the commands decide again on; a name the library
    // never takes is a refusal.
    QCOMPARE(o.kind, title == QLatin1String("Name Not Permitted") ? LibraryOutcome::Kind::Failed
                                                                  : LibraryOutcome::Kind::NameStored);
    QCOMPARE(now, before);
    QCOMPARE(after, expected);
}

QTEST_GUILESS_MAIN(tst_ChangedNames)
#include "tst_changednames.moc"
