// An item that another program removed between the lookup and the write
// is told as a removal, in words that do not claim to know who removed it:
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

void tst_RemovedMeanwhile::toldAsARemoval()
{
    QFETCH(QString, library);
    QFETCH(QString, write);
    QFETCH(QString, title);
    QFETCH(QString, text);

    QTemporaryDir root;
    const QString data = root.path() + "/Data";
    QVERIFY(QDir().mkpath(data));
    SimulationState state;
    InitMessages(state.Msg);
    LibraryOutcome told;

    if (library == QLatin1String("food web")) {
        testfiles::PutFile(data + "/directory.txt", "Lake Merrowin\r\nPond\r\n");
        std::string bytes, why;
        QVERIFY2(EncodeWebFile(webrecords::PlainWeb(3, 1, 10, "Fish"), &bytes, &why), why.c_str());
        testfiles::PutFile(data + "/Pond.txt", QByteArray::fromStdString(bytes));
        WebLibrary webs(root.path().toStdString(), state);
        std::string shown;
        QVERIFY(webs.readImage("Pond", shown).ok());
        // Another program takes the name out of the list.
        testfiles::PutFile(data + "/directory.txt", "Lake Merrowin\r\n");
        state.Web = webrecords::PlainWeb(3, 2, 10, "Fish");
        if (write == QLatin1String("change"))
            told = webs.changeWeb("Pond", Premise::stored(shown));
        else if (write == QLatin1String("delete"))
            told = webs.deleteWeb("Pond", Premise::stored(shown));
        else
            told = webs.stillStored("Pond", Premise::stored(shown));
    } else {
        const bool chemical = library == QLatin1String("chemical");
        const QString path = data + "/dbChemEnv.mdb";
        testfiles::Exec(path, QString::fromLatin1(testfiles::kSchema) +
                                  "INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow) VALUES ('Benzene', 78.11, 557, 2.13);"
                                  "INSERT INTO Env (EnvName, SusMatCon, VolFracSol, OrgCarbSus, OrgCarbSed, DenPar, DenSed)"
                                  " VALUES ('Marsh', 5, 0.2, 0.1, 0.05, 1500, 2400);");
        ChemEnvDb db(path.toStdString(), state.Edit, state.Msg);
        const DbTable table = chemical ? DbTable::Chem : DbTable::Env;
        StoredRecord shown;
        QVERIFY(db.find(table, chemical ? "Benzene" : "Marsh", shown).ok());
        const Premise premise = Premise::stored(RecordImage(shown));
        // Another program removes the record: SQLite on the file.
        testfiles::Exec(path, chemical ? "DELETE FROM Chem" : "DELETE FROM Env", false);
        const std::vector<std::string> values = chemical ? std::vector<std::string>{"1", "2", "3"}
                                                         : std::vector<std::string>{"1", "0.1", "0.1", "0.1", "1", "1"};
        if (write == QLatin1String("change"))
            told = db.change(table, shown.rowid, shown.name, values, premise);
        else if (write == QLatin1String("delete"))
            told = db.remove(table, shown.rowid, premise);
        else
            told = db.stillStored(table, premise);
        text = text.arg(path);
    }
    QCOMPARE(int(told.kind), int(LibraryOutcome::Kind::NotStored));
    QCOMPARE(QString::fromStdString(told.title), title);
    QCOMPARE(QString::fromStdString(told.message), text);
}

QTEST_GUILESS_MAIN(tst_RemovedMeanwhile)
#include "tst_removedmeanwhile.moc"
