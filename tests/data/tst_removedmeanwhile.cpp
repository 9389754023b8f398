// An item that another program removed between the lookup and the write
// is told as a removal, and one it renamed as a rename, in words that do
// not claim to know who did it:
// the libraries' own warnings, read as the user reads them. The other
// program is real: SQLite on the database file, a plain rewrite of the list
// file.
#include <QtTest>

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include "chemenv/ChemEnvDb.h"
#include "core/MessageTable.h"
#include "core/SimulationState.h"
#include "tests/common/TestFiles.h"
#include "tests/common/WebRecords.h"
#include "web/WebFile.h"
#include "web/WebLibrary.h"

using namespace trophnet;

class tst_RemovedMeanwhile : public QObject {
    Q_OBJECT
private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void toldAsARemoval_data();
    void toldAsARemoval();
    void toldAsARename_data();
    void toldAsARename();
};

void tst_RemovedMeanwhile::toldAsARemoval_data()
{
    QTest::addColumn<QString>("library");  // chemical, environment, food web
    QTest::addColumn<QString>("write");    // change, delete, restore
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");  // "%1" the database file

    const QString dbRemoved = QStringLiteral("is no longer stored in the chemical and environment database\r\n%1\r\n"
                                             "Another copy of the program or another program removed it since it "
                                             "was shown here.\r\nNothing was written; the values shown are not stored.");
    for (const char* write : {"change", "delete", "restore"}) {
        QTest::newRow(qPrintable(QStringLiteral("chemical, %1").arg(write)))
            << "chemical" << write << "Stored Item Removed Meanwhile" << "The chemical \"Benzene\" " + dbRemoved;
        QTest::newRow(qPrintable(QStringLiteral("environment, %1").arg(write)))
            << "environment" << write << "Stored Item Removed Meanwhile" << "The environment \"Marsh\" " + dbRemoved;
    }
    const QString notWritten = QStringLiteral(
        "Nothing was written for the food web \"Pond\": another copy of the program or another program removed it "
        "from the library after it was shown.\r\nThe library was left as it was.");
    QTest::newRow("food web, change") << "food web" << "change" << "Food Web Removed Meanwhile" << notWritten;
    QTest::newRow("food web, delete") << "food web" << "delete" << "Food Web Removed Meanwhile" << notWritten;
    QTest::newRow("food web, restore")
        << "food web" << "restore" << "Food Web Removed Meanwhile"
        << "The food web \"Pond\" is not stored in the food web library: another copy of the program or another "
           "program may have removed it.";
}

namespace {

// What the chemical "Benzene", the environment "Marsh" or the food web
// "Pond" is told by `write` (change, delete, restore) after another program
// did `otherSql` to the database or wrote `otherList` as the list file, once
// the user was shown the item; `dbPath` gets the database file's path.
LibraryOutcome ToldAfter(const QString& library, const QString& write, const QString& otherSql,
                         const QByteArray& otherList, QString* dbPath)
{
    QTemporaryDir root;
    const QString data = root.path() + "/Data";
    if (!QDir().mkpath(data))
        qFatal("no Data folder");
    SimulationState state;
    InitMessages(state.Msg);
    LibraryOutcome told;
    if (library == QLatin1String("food web")) {
        testfiles::PutFile(data + "/directory.txt", "Lake Merrowin\r\nPond\r\n");
        std::string bytes, why;
        if (!EncodeWebFile(webrecords::PlainWeb(3, 1, 10, "Fish"), &bytes, &why))
            qFatal("%s", why.c_str());
        testfiles::PutFile(data + "/Pond.txt", QByteArray::fromStdString(bytes));
        WebLibrary webs(root.path().toStdString(), state);
        std::string shown;
        if (!webs.readImage("Pond", shown).ok())
            qFatal("Pond not read");
        testfiles::PutFile(data + "/directory.txt", otherList);
        state.Web = webrecords::PlainWeb(3, 2, 10, "Fish");
        if (write == QLatin1String("change"))
            return webs.changeWeb("Pond", Premise::stored(shown));
        if (write == QLatin1String("delete"))
            return webs.deleteWeb("Pond", Premise::stored(shown));
        return webs.stillStored("Pond", Premise::stored(shown));
    }
    const bool chemical = library == QLatin1String("chemical");
    const QString path = data + "/dbChemEnv.mdb";
    *dbPath = path;
    testfiles::Exec(path, QString::fromLatin1(testfiles::kSchema) +
                              "INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow) VALUES ('Benzene', 78.11, 557, 2.13);"
                              "INSERT INTO Env (EnvName, SusMatCon, VolFracSol, OrgCarbSus, OrgCarbSed, DenPar, DenSed)"
                              " VALUES ('Marsh', 5, 0.2, 0.1, 0.05, 1500, 2400);");
    ChemEnvDb db(path.toStdString(), state.Edit, state.Msg);
    const DbTable table = chemical ? DbTable::Chem : DbTable::Env;
    StoredRecord shown;
    if (!db.find(table, chemical ? "Benzene" : "Marsh", shown).ok())
        qFatal("record not found");
    const Premise premise = Premise::stored(RecordImage(shown));
    // Another program at work: SQLite on the file.
    testfiles::Exec(path, otherSql, false);
    const std::vector<std::string> values = chemical ? std::vector<std::string>{"1", "2", "3"}
                                                     : std::vector<std::string>{"1", "0.1", "0.1", "0.1", "1", "1"};
    if (write == QLatin1String("change"))
        told = db.change(table, shown.rowid, shown.name, values, premise);
    else if (write == QLatin1String("delete"))
        told = db.remove(table, shown.rowid, premise);
    else
        told = db.stillStored(table, premise);
    return told;
}

}  // namespace

void tst_RemovedMeanwhile::toldAsARemoval()
{
    QFETCH(QString, library);
    QFETCH(QString, write);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QString path;
    const LibraryOutcome told =
        ToldAfter(library, write, library == QLatin1String("chemical") ? "DELETE FROM Chem" : "DELETE FROM Env",
                  "Lake Merrowin\r\n", &path);
    QCOMPARE(int(told.kind), int(LibraryOutcome::Kind::NotStored));
    QCOMPARE(QString::fromStdString(told.title), title);
    QCOMPARE(QString::fromStdString(told.message), path.isEmpty() ? text : text.arg(path));
}

void tst_RemovedMeanwhile::toldAsARename_data()
{
    QTest::addColumn<QString>("library");  // chemical, environment, food web
    QTest::addColumn<QString>("write");    // change, delete, restore
    QTest::addColumn<QString>("other");    // the other program's SQL, or its list file
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");  // "%1" the database file

    const QString renamed = QStringLiteral(
        " in the chemical and environment database\r\n%1\r\nwas renamed \"%2\" by another copy of the program or "
        "another program since it was shown here.\r\nNothing was written");
    const int changed = int(LibraryOutcome::Kind::Changed);
    const int gone = int(LibraryOutcome::Kind::NotStored);
    for (const char* write : {"change", "delete", "restore"}) {
        const QString w = QString::fromLatin1(write);
        QTest::newRow(qPrintable("chemical in other letters, " + w))
            << "chemical" << w << "UPDATE Chem SET ChemName = 'BENZENE'" << changed << "Stored Item Renamed Meanwhile"
            << "The chemical \"Benzene\"" + QString(renamed).replace("%2", "BENZENE") +
                   "; the values now stored are compared with yours again.";
        QTest::newRow(qPrintable("environment onto the default's name, " + w))
            << "environment" << w << "UPDATE Env SET EnvName = 'Lake Merrowin'" << gone
            << "Stored Item Renamed Meanwhile"
            << "The environment \"Marsh\"" + QString(renamed).replace("%2", "Lake Merrowin") +
                   ": \"Lake Merrowin\" is the default environment, which cannot be saved over or deleted.";
    }
    const QString webRenamed = QStringLiteral(
        "Nothing was written for the food web \"Pond\": another copy of the program or another program renamed it "
        "\"POND\" in the library after it was shown.\r\nThe library was left as it was.");
    QTest::newRow("food web in other letters, change")
        << "food web" << "change" << "Lake Merrowin\r\nPOND\r\n" << gone << "Food Web Renamed Meanwhile" << webRenamed;
    QTest::newRow("food web in other letters, delete")
        << "food web" << "delete" << "Lake Merrowin\r\nPOND\r\n" << gone << "Food Web Renamed Meanwhile" << webRenamed;
    QTest::newRow("food web in other letters, restore")
        << "food web" << "restore" << "Lake Merrowin\r\nPOND\r\n" << gone << "Food Web Renamed Meanwhile"
        << "The food web \"Pond\" is not stored in the food web library under that name: another copy of the "
           "program or another program renamed it \"POND\".";
}

// A record another program renamed, into other letters or onto the
// default's name, is told as renamed, under its new name: never as
// removed. (Under another name it may as well be another record given the
// rowid: that is told as a removal.)
void tst_RemovedMeanwhile::toldAsARename()
{
    QFETCH(QString, library);
    QFETCH(QString, write);
    QFETCH(QString, other);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QString path;
    const LibraryOutcome told = ToldAfter(library, write, other, other.toUtf8(), &path);
    QCOMPARE(int(told.kind), kind);
    QCOMPARE(QString::fromStdString(told.title), title);
    QCOMPARE(QString::fromStdString(told.message), path.isEmpty() ? text : text.arg(path));
}

QTEST_GUILESS_MAIN(tst_RemovedMeanwhile)
#include "tst_removedmeanwhile.moc"
