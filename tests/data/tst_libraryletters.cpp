// A library brought from a file system that ignores letter case: Data/,
// its list file, its web files and the database are found whatever the
// case of their names, and every write goes back to the file found,
// under the name it has.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "chemenv/ChemEnvDb.h"
#include "core/SimulationState.h"
#include "tests/common/WebRecords.h"
#include "web/WebFile.h"
#include "web/WebLibrary.h"
#include "tests/common/TestFiles.h"

using namespace trophnet;

namespace {

using testfiles::Exec;
using testfiles::FileBytes;
using testfiles::PutFile;

// The library of the program's folder, with its buffers: one for each
// test function and folder.
std::unique_ptr<WebLibrary> g_library;
WebLibrary& Library()
{
    if (!g_library || g_library->programFolder() != ProgramFolder())
        g_library = std::make_unique<WebLibrary>(ProgramFolder());
    return *g_library;
}

// The window's boxes showing a stored web as LoadFile hands it over.
WebBoxTexts BoxesOf(const std::string& name, const WebFileContents& c)
{
    WebBoxTexts b = c.Texts;
    b.WebName = name;
    b.OrgCount = std::to_string(c.Count);
    return b;
}

}  // namespace

class tst_LibraryLetters : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> root_;

private slots:
    void init()
    {
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
        SetProgramFolder(root_->path().toStdString());
        ResetState();
        g_library.reset();
        InitGlobals();
    }

    void webLibraryInOtherCaseIsReadAndWrittenBack_data();
    void webLibraryInOtherCaseIsReadAndWrittenBack();
    void databaseInOtherCaseOpens();
};

void tst_LibraryLetters::webLibraryInOtherCaseIsReadAndWrittenBack_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("pond");  // the file of a second web, "Pond"
    QTest::newRow("all upper case") << "DATA" << "DIRECTORY.TXT" << "LAKE MERROWIN.TXT" << "POND.TXT";
    QTest::newRow("all lower case") << "data" << "directory.txt" << "lake merrowin.txt" << "pond.txt";
    QTest::newRow("only the extension") << "Data" << "directory.TXT" << "Lake Merrowin.TXT" << "Pond.TXT";
}

void tst_LibraryLetters::webLibraryInOtherCaseIsReadAndWrittenBack()
{
    QFETCH(QString, folder);
    QFETCH(QString, list);
    QFETCH(QString, web);
    QFETCH(QString, pond);
    const QString data = root_->path() + "/" + folder;
    QVERIFY(QDir().mkpath(data));
    const QString assets = QStringLiteral(TROPHNET_SOURCE_DIR) + "/assets/Data/";
    PutFile(data + "/" + list, FileBytes(assets + "directory.txt") + "Pond\r\n");
    QVERIFY(QFile::copy(assets + "Lake Merrowin.txt", data + "/" + web));
    QVERIFY(QFile::copy(assets + "Lake Merrowin.txt", data + "/" + pond));
    const QByteArray shipped = FileBytes(assets + "Lake Merrowin.txt");

    LibraryOutcome failure;
    QVERIFY2((failure = Library().searchFile(DefaultName)).ok(), failure.message.c_str());
    QCOMPARE(TheState().Edit.RecordFound, kTrue);
    WebFileContents c;
    QCOMPARE(Library().loadFile(DefaultName, c, failure), LoadResult::Loaded);
    QCOMPARE(c.Count, uint8_t(7));
    QCOMPARE(QString::fromStdString(Library().buffers().WebFilePath), data + "/" + web);
    QVERIFY((failure = Library().compareFields(BoxesOf(DefaultName, c))).ok());
    QCOMPARE(TheState().Edit.RecordSame, kTrue);

    // An add rewrites the list file that is there; the new web's file gets
    // the name the program gives it.
    TheState().Web = webrecords::PlainWeb(2, 1, 10);
    QVERIFY2((failure = Library().addWeb("Added")).ok(), failure.message.c_str());
    QCOMPARE(QDir(root_->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{folder});
    QCOMPARE(DecodeWebList(FileBytes(data + "/" + list).toStdString()),
             (std::vector<std::string>{DefaultName, "Pond", "Added"}));
    // A change rewrites the stored file under its own name.
    TheState().Web = webrecords::PlainWeb(3, 1, 10);
    QVERIFY2((failure = Library().changeWeb("Pond")).ok(), failure.message.c_str());
    QCOMPARE(QDir(data).entryList(QDir::Files), (QStringList{"Added.txt", list, web, pond}));
    std::string why;
    QVERIFY(DecodeWebFile(FileBytes(data + "/" + pond).toStdString(), &c, &why));
    QCOMPARE(c.Count, uint8_t(3));
    // A delete removes it.
    QVERIFY2((failure = Library().deleteWeb("Pond")).ok(), failure.message.c_str());
    QCOMPARE(QDir(data).entryList(QDir::Files), (QStringList{"Added.txt", list, web}));
    QCOMPARE(DecodeWebList(FileBytes(data + "/" + list).toStdString()),
             (std::vector<std::string>{DefaultName, "Added"}));
    // The default web's file, whatever its letters, is neither rewritten
    // nor removed.
    QCOMPARE(Library().changeWeb(DefaultName).kind, LibraryOutcome::Kind::Failed);
    QCOMPARE(Library().deleteWeb(DefaultName).kind, LibraryOutcome::Kind::Failed);
    QCOMPARE(FileBytes(data + "/" + web), shipped);
    QCOMPARE(DecodeWebList(FileBytes(data + "/" + list).toStdString()),
             (std::vector<std::string>{DefaultName, "Added"}));
}

void tst_LibraryLetters::databaseInOtherCaseOpens()
{
    const QString data = root_->path() + "/data";
    QVERIFY(QDir().mkpath(data));
    const QString file = data + "/DBCHEMENV.SQLITE";
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_exec(db,
                          "CREATE TABLE Chem (ChemName TEXT, MolMass REAL, HenLaw REAL, LogKow REAL, Id INTEGER "
                          "PRIMARY KEY); INSERT INTO Chem VALUES ('Benzene', 78.11, 557, 2.13, NULL);",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);

    // The program asks for Data/dbChemEnv.sqlite.
    QVERIFY(QString::fromStdString(TheState().Text.DbPath).endsWith("/Data/dbChemEnv.sqlite"));
    ChemEnvDb repo(TheState().Text.DbPath);
    std::vector<std::string> names;
    LibraryOutcome s = repo.listNames(DbTable::Chem, names);
    QVERIFY2(s.ok(), s.message.c_str());
    QCOMPARE(names, std::vector<std::string>{"Benzene"});
    s = repo.add(DbTable::Chem, "Toluene", {"92.14", "660", "2.73"}, Premise::unstored());
    QVERIFY2(s.ok(), s.message.c_str());
    StoredRecord r;
    QVERIFY(repo.find(DbTable::Chem, "toluene", r).ok());
    QCOMPARE(r.values.at(0), 92.14);
    QCOMPARE(QDir(root_->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"data"});
    QCOMPARE(QDir(data).entryList(QDir::Files), QStringList{"DBCHEMENV.SQLITE"});
}

QTEST_GUILESS_MAIN(tst_LibraryLetters)
#include "tst_libraryletters.moc"
