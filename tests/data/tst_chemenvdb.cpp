/*
 * Tests ChemEnvDb, a store of named chemical (Chem) and environment (Env) records kept in an
 * SQLite file, with one Qt Test slot per behaviour, each on a fresh database in its own temporary
 * folder. Each test opens the file with a ChemEnvDb bound to the shared EditState edit_ and the
 * message table. It then lists, finds, adds, changes or removes records and checks the
 * LibraryOutcome kind, title and message, the flags ChemEnvDb writes into edit_, and often that
 * the file's bytes are unchanged after a refused write. Other programs are played by direct
 * sqlite3 handles, Exec on the file, a held lock, permissions, the immutable attribute and the
 * seed tool run as a child process. Qt Test calls init before and cleanup after every test and
 * data row, so each starts with an empty folder and cleared flags.
 */
#include <QtTest>
#include <sqlite3.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <cstring>
#include <unistd.h>

#include "chemenv/ChemEnvDb.h"
#include "core/FieldTests.h"
#include "core/MessageTable.h"
#include "core/NumberText.h"
#include "core/SimulationState.h"
#include "tests/common/HeldLock.h"
#include "tests/common/OtherUser.h"
#include "tests/common/Skip.h"
#include "tests/common/TestFiles.h"

using namespace trophnet;

namespace {

using testfiles::Exec;
using testfiles::FileBytes;
using testfiles::PutFile;

using testfiles::kSchema;

// Runs SQL straight on a file, beside the repository under test.

std::vector<std::string> Names(ChemEnvDb& db, DbTable t)
{
    // Collects the names listed for table t. A failed listing marks the running test failed with
    // the outcome's message and still returns whatever was listed, so callers can compare the
    // result directly.
    std::vector<std::string> names;
    const LibraryOutcome s = db.listNames(t, names);
    if (!s.ok())
        QTest::qFail(s.message.c_str(), __FILE__, __LINE__);
    return names;
}

std::vector<std::string> Split(const QString& list)
{
    // Splits a '|'-separated list into names. An empty string gives no names rather than one empty
    // name, while "A||B" keeps its empty middle part and gives three names.
    std::vector<std::string> out;
    if (list.isEmpty())
        return out;
    for (const QString& n : list.split(QLatin1Char('|')))
        out.push_back(n.toStdString());
    return out;
}

// The write a test names ("change", "remove", else the revert's recheck)
// of the record "Benzene" as shown, under its premise.
LibraryOutcome WriteBenzene(ChemEnvDb& db, const QString& write, int64_t rowid, const Premise& premise)
{
    // A successful change stores the values 1, 2 and 3, which tests read back afterwards. Any
    // write text other than the two named here goes to stillStored, which writes nothing.
    if (write == "change")
        return db.change(DbTable::Chem, rowid, "Benzene", {"1", "2", "3"}, premise);
    if (write == "remove")
        return db.remove(DbTable::Chem, rowid, premise);
    return db.stillStored(DbTable::Chem, premise);
}

}  // namespace

// Each private slot is one test; every _data slot feeds its namesake the rows read with QFETCH,
// and init and cleanup run around every row.
class tst_ChemEnvDb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void findIgnoresCaseAndTakesFirst_data();
    void findIgnoresCaseAndTakesFirst();
    void storedOrderIsInsertionOrderAfterDeleteAndAdd();
    void changeAndDeleteActOnTheFoundRecordOnly();
    void changeRewritesNameInNewCase();
    void defaultEnvironmentIsNeverWritten_data();
    void defaultEnvironmentIsNeverWritten();
    void onlyTheDefaultRecordIsProtected();
    void labelTextRoundTripsExactly_data();
    void labelTextRoundTripsExactly();
    void quotingNameRoundTrips();
    void sameValues_data();
    void sameValues();
    void emptyTableListsNothingAndFindsNothing();
    void unusableFile_data();
    void unusableFile();
    void readOnlyFileListsButRefusesWrites();
    void readOnlyDatabaseIsToldOnce_data();
    void readOnlyDatabaseIsToldOnce();
    void lockedFile();
    void writtenByOtherProgramWhileLocked();
    void lockedByOtherProgramKeepsLookupsFromWaiting();
    void writeIntoReadOnlyFolderNamesFolder();
    void failedWriteLeavesFileUnchanged();
    void recordGoneBeforeChange();
    void writeChecksTheRecordShown_data();
    void writeChecksTheRecordShown();
    void recordImageTellsEveryStoredBit();
    void warnsOnceWhileUnavailable();
    void shippedDatabaseHoldsSeedValues();
    void seedToolBuildsOnlyWhenAbsent();
    void seedToolRejectsMalformedSeed_data();
    void seedToolRejectsMalformedSeed();
    void storedValueThatIsNoNumber_data();
    void storedValueThatIsNoNumber();
    void recordHoldingNoNumberIsWrittenAsShown_data();
    void recordHoldingNoNumberIsWrittenAsShown();
    void recordWithoutNameIsFoundByNone();
    void recordsWithoutANameAreNotListed_data();
    void recordsWithoutANameAreNotListed();
    void controlCharacterInAStoredTextIsTold_data();
    void controlCharacterInAStoredTextIsTold();
    void pathWithFormatMarksIsNamedAsItIs();

private:
    QString freshDb(const QString& rows = QString());
    // Recreated in init and dropped in cleanup, which deletes the folder and every database made
    // in it.
    std::unique_ptr<QTemporaryDir> dir_;
    // Paths given the immutable attribute during a test; cleanup clears the attribute on each so
    // the folder can be deleted.
    QStringList immutable_;
    // Handed to every ChemEnvDb a test makes, which writes RecordFound, RecordSame and
    // FirstRecordName into it; tests read these flags after each call.
    EditState edit_;
};

// Runs once before all tests; the message table TheState().Msg is read by the tests and data rows
// below.
void tst_ChemEnvDb::initTestCase() { InitGlobals(); }

void tst_ChemEnvDb::init()
{
    // A new folder per row keeps each row's database file apart, since every test uses the same
    // file name inside it.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Clears the flags so a value left by an earlier row cannot make an assertion pass.
    edit_ = EditState();
}

void tst_ChemEnvDb::cleanup()
{
    // The immutable attribute also blocks deletion, so it is removed from each recorded path
    // before the folder goes; chattr's exit code is not checked here.
    for (const QString& p : immutable_)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), p});
    immutable_.clear();
    // Some tests leave the folder read-only; restoring owner read, write and search lets
    // QTemporaryDir remove its contents.
    QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    dir_.reset();
}

QString tst_ChemEnvDb::freshDb(const QString& rows)
{
    // Runs the shared schema and then the given rows as one SQL text, so rows may be any
    // statements that need the tables; the path returned is the one tests give to ChemEnvDb.
    const QString path = dir_->filePath(QStringLiteral("dbChemEnv.sqlite"));
    Exec(path, QString::fromLatin1(kSchema) + rows);
    return path;
}

void tst_ChemEnvDb::findIgnoresCaseAndTakesFirst_data()
{
    QTest::addColumn<QString>("stored");  // names separated by |, MolMass = position + 1
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("molMass");

    // MolMass tells which stored record came back: in "Toluene|Benzene" Benzene is position 2, so
    // MolMass 2. The typed name matches ignoring case.
    QTest::newRow("other case") << "Toluene|Benzene" << "benzene" << true << 2.0;
    // A trailing blank is kept in the typed name, so "benzene " matches no stored name.
    QTest::newRow("trailing blank is part of the name") << "Benzene" << "benzene " << false << 0.0;
    // Of two stored records with the same name, the earliest added wins, so MolMass is 1 and not
    // 3.
    QTest::newRow("first of two same names") << "Benzene|Toluene|Benzene" << "BENZENE" << true << 1.0;
    QTest::newRow("first of two differing in case") << "benzene|Benzene" << "Benzene" << true << 1.0;
    // Case folding reaches letters beyond ASCII: "ÄTHER" matches "Äther" at position 2 before
    // "äther" at position 3.
    QTest::newRow("umlaut folds") << "Zinn|Äther|äther" << "ÄTHER" << true << 2.0;
    QTest::newRow("lower umlaut finds upper") << "Äther" << "äther" << true << 1.0;
    // The capital sigmas must match both the medial and the final lowercase sigma of the typed
    // name.
    QTest::newRow("greek sigma forms") << "ΣΊΣΥΦΟΣ" << "σίσυφος" << true << 1.0;
    // Folding keeps the umlaut: "Äther" does not match "Ather".
    QTest::newRow("umlaut is not its base letter") << "Ather" << "Äther" << false << 0.0;
    QTest::newRow("not stored") << "Benzene" << "Xylene" << false << 0.0;
    // An empty typed name finds nothing, even though the stored list holds an empty name at
    // position 2.
    QTest::newRow("empty name finds nothing, not even an empty stored name") << "A||B" << "" << false << 0.0;
}

void tst_ChemEnvDb::findIgnoresCaseAndTakesFirst()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    QFETCH(double, molMass);

    // Each record gets MolMass i, then 1 and 2, so the first value tells at which position the
    // found record was added.
    ChemEnvDb db(freshDb().toStdString(), edit_, TheState().Msg);
    int i = 0;
    for (const std::string& n : Split(stored)) {
        ++i;
        QVERIFY(db.add(DbTable::Chem, n, {std::to_string(i), "1", "2"}).ok());
    }
    StoredRecord r;
    // The flag is preset to the opposite of the expected result, so the check below proves find
    // wrote it.
    edit_.RecordFound = found ? kFalse : kTrue;
    QVERIFY(db.find(DbTable::Chem, typed.toStdString(), r).ok());
    QCOMPARE(edit_.RecordFound, found ? kTrue : kFalse);
    if (found) {
        QCOMPARE(r.values.at(0), molMass);
        // The returned name is the stored spelling, which may differ from the typed one only in
        // case.
        QCOMPARE(FoldName(r.name), FoldName(typed.toStdString()));
    } else {
        // A miss leaves the record without values.
        QVERIFY(r.values.empty());
    }
}

void tst_ChemEnvDb::storedOrderIsInsertionOrderAfterDeleteAndAdd()
{
    ChemEnvDb db(freshDb().toStdString(), edit_, TheState().Msg);
    // The names are added out of alphabetical order, so a list sorted by name would show A|B|C
    // instead.
    for (const char* n : {"C", "A", "B"})
        QVERIFY(db.add(DbTable::Env, n, {"1", "0.2", "0.2", "0.04", "1500", "2400"}).ok());
    QCOMPARE(Names(db, DbTable::Env), Split("C|A|B"));
    // Listing also writes the first listed name into edit_.
    QCOMPARE(edit_.FirstRecordName, std::string("C"));

    StoredRecord r;
    QVERIFY(db.find(DbTable::Env, "a", r).ok());
    QVERIFY(db.remove(DbTable::Env, r.rowid).ok());
    // The re-added A lists after B: order follows when a record was added, not its name or the
    // place of the removed one.
    QVERIFY(db.add(DbTable::Env, "A", {"2", "0.2", "0.2", "0.04", "1500", "2400"}).ok());
    QVERIFY(db.add(DbTable::Env, "D", {"3", "0.2", "0.2", "0.04", "1500", "2400"}).ok());
    QCOMPARE(Names(db, DbTable::Env), Split("C|B|A|D"));

    // Deleting the last record must not hand its place back to an older one.
    QVERIFY(db.find(DbTable::Env, "D", r).ok());
    QVERIFY(db.remove(DbTable::Env, r.rowid).ok());
    // E is the newest record, so it must list last even though it is added right after the record
    // that was last was removed.
    QVERIFY(db.add(DbTable::Env, "E", {"3", "0.2", "0.2", "0.04", "1500", "2400"}).ok());
    QCOMPARE(Names(db, DbTable::Env), Split("C|B|A|E"));

    QVERIFY(db.find(DbTable::Env, "C", r).ok());
    QVERIFY(db.remove(DbTable::Env, r.rowid).ok());
    QCOMPARE(Names(db, DbTable::Env), Split("B|A|E"));
    // Removing the first record moves FirstRecordName on to the next listed name.
    QCOMPARE(edit_.FirstRecordName, std::string("B"));

    // The order survives a vacuum.
    Exec(db.path().c_str(), QStringLiteral("VACUUM"), false);
    // SQLite's VACUUM may renumber the rowids of a table without an INTEGER PRIMARY KEY, so the
    // listed order must survive such renumbering.
    QCOMPARE(Names(db, DbTable::Env), Split("B|A|E"));
}

void tst_ChemEnvDb::changeAndDeleteActOnTheFoundRecordOnly()
{
    ChemEnvDb db(freshDb().toStdString(), edit_, TheState().Msg);
    QVERIFY(db.add(DbTable::Chem, "Benzene", {"78.11", "557", "2.13"}).ok());
    QVERIFY(db.add(DbTable::Chem, "Toluene", {"92.14", "660", "2.73"}).ok());
    // The second record of that name differs only in case and is added last, so a case-blind find
    // reaches the first one.
    QVERIFY(db.add(DbTable::Chem, "benzene", {"1", "2", "3"}).ok());

    StoredRecord r;
    // The first Benzene by insertion order is found; its texts are the stored values as typed.
    QVERIFY(db.find(DbTable::Chem, "BENZENE", r).ok());
    QCOMPARE(r.texts, Split("78.11|557|2.13"));
    // The change goes by rowid, so only the first record is rewritten and the list keeps its order
    // and its lowercase twin.
    QVERIFY(db.change(DbTable::Chem, r.rowid, "Benzene", {"78", "550", "2.1"}).ok());
    QCOMPARE(Names(db, DbTable::Chem), Split("Benzene|Toluene|benzene"));

    QVERIFY(db.find(DbTable::Chem, "benzene", r).ok());
    QCOMPARE(r.texts, Split("78|550|2.1"));
    // The find after the change again returns the first record, now holding the changed values,
    // and the remove deletes only it.
    QVERIFY(db.remove(DbTable::Chem, r.rowid).ok());
    QCOMPARE(Names(db, DbTable::Chem), Split("Toluene|benzene"));

    // The second record of the name is untouched and is now the one found.
    QVERIFY(db.find(DbTable::Chem, "Benzene", r).ok());
    QCOMPARE(r.name, std::string("benzene"));
    QCOMPARE(r.texts, Split("1|2|3"));
}

void tst_ChemEnvDb::changeRewritesNameInNewCase()
{
    ChemEnvDb db(freshDb().toStdString(), edit_, TheState().Msg);
    QVERIFY(db.add(DbTable::Env, "Turbid River", {"2", "0.2", "0.2", "0.04", "1500", "2400"}).ok());
    StoredRecord r;
    QVERIFY(db.find(DbTable::Env, "TURBID river", r).ok());
    // The change is given the name in other letters; the stored name takes this new spelling.
    QVERIFY(db.change(DbTable::Env, r.rowid, "TURBID river", {"3", "0.2", "0.2", "0.04", "1500", "2400"}).ok());
    QCOMPARE(Names(db, DbTable::Env), Split("TURBID river"));
    QVERIFY(db.find(DbTable::Env, "turbid River", r).ok());
    QCOMPARE(r.values.at(0), 3.0);
}

void tst_ChemEnvDb::defaultEnvironmentIsNeverWritten_data()
{
    QTest::addColumn<QString>("write");  // change, rename, remove
    QTest::addColumn<QString>("typed");  // the name the record is found by
    QTest::addColumn<bool>("premise");   // decided on the record as found
    // Three writes times three spellings times two premises make 18 rows. "rename" stores the
    // typed spelling as the new name, so for "Lake Merrowin" it is the same name.
    for (const char* write : {"change", "rename", "remove"})
        for (const char* typed : {"Lake Merrowin", "lake merrowin", "LAKE MERROWIN"})
            for (const bool premise : {false, true})
                QTest::addRow("%s, found as %s%s", write, typed, premise ? ", as shown" : "")
                    << write << typed << premise;
}

// The shipped default environment: a change, a change of its name, or a
// delete of its record is refused inside the write, however the record
// was reached; nothing is written and the words say why.
void tst_ChemEnvDb::defaultEnvironmentIsNeverWritten()
{
    QFETCH(QString, write);
    QFETCH(QString, typed);
    QFETCH(bool, premise);
    // The default environment is the second row here, so it is not protected merely for being
    // first or for rowid 1.
    const QString path = freshDb(QStringLiteral(
        "INSERT INTO Env (EnvName, SusMatCon, VolFracSol, OrgCarbSus, OrgCarbSed, DenPar, DenSed) VALUES"
        " ('Turbid river', 50, 0.5, 0.05, 0.03, 1500, 2400), ('Lake Merrowin', 2, 0.2, 0.2, 0.04, 1500, 2400);"));
    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    StoredRecord found;
    QVERIFY(db.find(DbTable::Env, typed.toStdString(), found).ok());
    QCOMPARE(found.name, std::string("Lake Merrowin"));
    // With premise set, the write also checks that the record is still as found; the refusal must
    // come either way.
    const Premise p = premise ? Premise::stored(RecordImage(found)) : Premise::any();
    const std::vector<std::string> edited{"7", "0.2", "0.2", "0.04", "1500", "2400"};
    // The bytes are taken before the write, so an unchanged file proves that nothing was written,
    // not merely that the values read back alike.
    const QByteArray before = FileBytes(path);
    LibraryOutcome s;
    if (write == "change")
        s = db.change(DbTable::Env, found.rowid, "Lake Merrowin", edited, p);
    else if (write == "rename")
        s = db.change(DbTable::Env, found.rowid, typed.toStdString(), edited, p);
    else
        s = db.remove(DbTable::Env, found.rowid, p);
    QCOMPARE(s.kind, LibraryOutcome::Kind::Failed);
    QCOMPARE(s.title, std::string("Database Not Changed"));
    // The whole message is compared, the path standing between CRLF line breaks.
    QCOMPARE(s.message, "The chemical and environment database\r\n" + path.toStdString() +
                            "\r\ncould not be changed: \"Lake Merrowin\" is the default environment, which cannot be "
                            "saved over or deleted.\r\nThe database was left as it was.");
    // The refusal is a Failed outcome, which is always warned.
    QVERIFY(db.shouldWarn(s));
    QCOMPARE(FileBytes(path), before);
    StoredRecord now;
    QVERIFY(db.find(DbTable::Env, "Lake Merrowin", now).ok());
    QCOMPARE(now.name, std::string("Lake Merrowin"));
    // SusMatCon is still the seeded 2, not the 7 of the attempt.
    QCOMPARE(now.values, (std::vector<double>{2, 0.2, 0.2, 0.04, 1500, 2400}));
}

// The protection is the default environment's record, not a spelling: a
// second record named like it, and a chemical of that name, are written
// as any other.
void tst_ChemEnvDb::onlyTheDefaultRecordIsProtected()
{
    const QString path = freshDb(QStringLiteral(
        "INSERT INTO Env (EnvName, SusMatCon, VolFracSol, OrgCarbSus, OrgCarbSed, DenPar, DenSed) VALUES"
        " ('Lake Merrowin', 2, 0.2, 0.2, 0.04, 1500, 2400), ('lake merrowin', 3, 0.2, 0.2, 0.04, 1500, 2400);"
        "INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow) VALUES ('Lake Merrowin', 1, 2, 3);"));
    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    // Rowid 2 is the lowercase copy, the second row inserted into a fresh table.
    const int64_t second = 2;
    // The copy's name differs from the default only in case, yet its change and remove both
    // succeed.
    QVERIFY(db.change(DbTable::Env, second, "lake merrowin", {"4", "0.2", "0.2", "0.04", "1500", "2400"}).ok());
    QVERIFY(db.remove(DbTable::Env, second).ok());
    StoredRecord chem;
    QVERIFY(db.find(DbTable::Chem, "Lake Merrowin", chem).ok());
    // A chemical may bear the default environment's name; its change and remove succeed too.
    QVERIFY(db.change(DbTable::Chem, chem.rowid, "Lake Merrowin", {"9", "9", "9"}).ok());
    QVERIFY(db.remove(DbTable::Chem, chem.rowid).ok());
    // Env keeps only the default record, and Chem ends empty, showing that neither of the other
    // two was refused.
    QCOMPARE(Names(db, DbTable::Env), Split("Lake Merrowin"));
    QCOMPARE(Names(db, DbTable::Chem), Split(""));
}

void tst_ChemEnvDb::labelTextRoundTripsExactly_data()
{
    QTest::addColumn<float>("stateValue");
    QTest::addColumn<QString>("fillText");
    // A confirmation label shows the state's single-precision value as its
    // number text; the database stores what that text denotes, and a fill
    // shows it with up to 15 digits.
    QTest::newRow("one third") << 1.0f / 3.0f << "0.3333333";
    // The rows expect fill texts such as "5.3E-08" and "3E+38" for very small and very large
    // values, while 1e11 is written out in full as "100000000000".
    QTest::newRow("molar mass") << 284.8f << "284.8";
    QTest::newRow("small Henry constant") << 5.3e-08f << "5.3E-08";
    QTest::newRow("negligible half-life") << 1e11f << "100000000000";
    QTest::newRow("near upper bound") << 3e38f << "3E+38";
    QTest::newRow("near lower bound") << 3e-38f << "3E-38";
    QTest::newRow("negative log Kow") << -2.75f << "-2.75";
    QTest::newRow("zero") << 0.0f << "0";
}

void tst_ChemEnvDb::labelTextRoundTripsExactly()
{
    QFETCH(float, stateValue);
    QFETCH(QString, fillText);
    // NumberText gives the label text of the single-precision value; the same text is stored in
    // all three fields.
    const std::string label = NumberText(stateValue);
    ChemEnvDb db(freshDb().toStdString(), edit_, TheState().Msg);
    QVERIFY(db.add(DbTable::Chem, "X", {label, label, label}).ok());
    StoredRecord r;
    QVERIFY(db.find(DbTable::Chem, "X", r).ok());
    // The expected double is what LeadingNumber reads from the label text, not the float widened
    // to double.
    const double expected = LeadingNumber(label);
    // memcmp compares bit patterns, so a difference in the last bit, or -0.0 against 0.0, fails
    // where == might pass.
    for (double v : r.values)
        QVERIFY(std::memcmp(&v, &expected, sizeof v) == 0);
    // The fill text compares equal again.
    QCOMPARE(QString::fromStdString(r.texts.at(0)), fillText);
    // The fill texts must compare again as the stored values and set RecordSame.
    QVERIFY(SameValues(r, r.texts, edit_));
    QCOMPARE(edit_.RecordSame, kTrue);
}

void tst_ChemEnvDb::quotingNameRoundTrips()
{
    ChemEnvDb db(freshDb().toStdString(), edit_, TheState().Msg);
    // The names hold quotes, semicolons, SQL comment marks and SQL parameter marks (?1, :a, @b);
    // each must be stored as plain text and come back unchanged, in order.
    const std::string names[] = {"O'Brien; DROP TABLE Chem", "Robert\"); DROP TABLE Env;--", "50% ?1 :a @b"};
    for (const std::string& n : names)
        QVERIFY(db.add(DbTable::Chem, n, {"1", "1", "1"}).ok());
    QCOMPARE(Names(db, DbTable::Chem), std::vector<std::string>(std::begin(names), std::end(names)));
    StoredRecord r;
    QVERIFY(db.find(DbTable::Chem, "o'brien; drop table chem", r).ok());
    QCOMPARE(r.name, names[0]);
    QVERIFY(db.change(DbTable::Chem, r.rowid, names[0], {"2", "2", "2"}).ok());
    std::vector<std::string> envNames;
    // Env still lists, so the second name did not act on that table.
    QVERIFY(db.listNames(DbTable::Env, envNames).ok());
    // The name with parameter marks is found by its exact text.
    QVERIFY(db.find(DbTable::Chem, names[2], r).ok());
    QCOMPARE(r.name, names[2]);
}

void tst_ChemEnvDb::sameValues_data()
{
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<bool>("same");
    // Stored: 100, 12, 0.
    QTest::newRow("equal texts") << "100|12|0" << true;
    // 1e2 reads as 100, so box texts are compared by the numbers they denote, not as strings.
    QTest::newRow("exponent form") << "1e2|12|0" << true;
    // Only the leading number counts: "12abc" reads as 12.
    QTest::newRow("letters after the number") << "100|12abc|0" << true;
    // An empty box reads as 0, equal to the stored 0.
    QTest::newRow("empty box is zero") << "100|12|" << true;
    QTest::newRow("blanks around") << " 100 |12| 0" << true;
    QTest::newRow("second differs") << "100|12.5|0" << false;
    // 100.0001 differs from the stored 100; values are compared as they stand, with no rounding to
    // fewer digits first.
    QTest::newRow("single-precision text of a stored double differs") << "100.0001|12|0" << false;
}

void tst_ChemEnvDb::sameValues()
{
    QFETCH(QString, boxes);
    QFETCH(bool, same);
    StoredRecord r;
    // Only values are set; SameValues compares the box texts against them.
    r.values = {100.0, 12.0, 0.0};
    // The flag is preset to the opposite of the expected result, so the check below proves
    // SameValues wrote it.
    edit_.RecordSame = same ? kFalse : kTrue;
    std::vector<std::string> texts = Split(boxes);
    // Exactly three boxes, one per Chem value; a list shorter than three is padded with empty
    // boxes.
    texts.resize(3);
    QCOMPARE(SameValues(r, texts, edit_), same);
    QCOMPARE(edit_.RecordSame, same ? kTrue : kFalse);
}

void tst_ChemEnvDb::emptyTableListsNothingAndFindsNothing()
{
    ChemEnvDb db(freshDb().toStdString(), edit_, TheState().Msg);
    // A stale name proves that listing an empty table clears FirstRecordName.
    edit_.FirstRecordName = "stale";
    QVERIFY(Names(db, DbTable::Chem).empty());
    QCOMPARE(edit_.FirstRecordName, std::string());
    StoredRecord r;
    edit_.RecordFound = kTrue;
    // Finding in an empty table still succeeds, and it clears RecordFound.
    QVERIFY(db.find(DbTable::Chem, "", r).ok());
    QCOMPARE(edit_.RecordFound, kFalse);

    // Deleting the last record leaves an empty table that still works.
    QVERIFY(db.add(DbTable::Chem, "Only", {"1", "1", "1"}).ok());
    QVERIFY(db.find(DbTable::Chem, "only", r).ok());
    QVERIFY(db.remove(DbTable::Chem, r.rowid).ok());
    QVERIFY(Names(db, DbTable::Chem).empty());
    QCOMPARE(edit_.FirstRecordName, std::string());
}

void tst_ChemEnvDb::unusableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const MessageTable& m = TheState().Msg;
    QTest::newRow("missing") << "missing" << QString::fromStdString(m.MsgDbMissing);
    QTest::newRow("not a database") << "garbage" << QString::fromStdString(m.MsgDbCorrupt);
    QTest::newRow("damaged pages") << "damaged" << QString::fromStdString(m.MsgDbCorrupt);
    QTest::newRow("folder in its place") << "folder" << QString::fromStdString(m.MsgDbUnreadable);
    // A zero-byte file opens as an empty database, so it fails on the missing table and not as
    // corrupt.
    QTest::newRow("empty file has no tables") << "empty" << "the table Chem is missing";
    QTest::newRow("table missing") << "noChem" << "the table Chem is missing";
    QTest::newRow("column missing") << "noLogKow" << "the column LogKow of the table Chem is missing";
}

void tst_ChemEnvDb::unusableFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path = dir_->filePath(QStringLiteral("dbChemEnv.sqlite"));
    // 4096 bytes of 'x' with no SQLite header, which is told as not a database.
    if (kind == "garbage") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    } else if (kind == "damaged") {
        // 200 rows give the file content after its header for the overwrite below to damage.
        freshDb(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                               " INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow)"
                               " SELECT 'Name ' || i, 1, 2, 3 FROM n;"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Keep the header, overwrite the schema page and beyond.
        f.seek(100);
        // Every byte after the 100-byte SQLite header is overwritten with one fill byte, so the
        // header still passes but the pages cannot be read.
        f.write(QByteArray(static_cast<int>(f.size()) - 100, '\xA5'));
    } else if (kind == "folder") {
        // A folder stands at the file's path.
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "empty") {
        QFile f(path);
        // Opening for writing creates an empty file.
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == "noChem") {
        // Only Env is created, so Chem is missing.
        Exec(path, QStringLiteral("CREATE TABLE Env (EnvName TEXT, SusMatCon REAL, VolFracSol REAL,"
                                  " OrgCarbSus REAL, OrgCarbSed REAL, DenPar REAL, DenSed REAL)"));
    } else if (kind == "noLogKow") {
        // Chem is created without LogKow and holds one row.
        Exec(path, QStringLiteral("CREATE TABLE Chem (ChemName TEXT, MolMass REAL, HenLaw REAL);"
                                  "INSERT INTO Chem VALUES ('A', 1, 2)"));
    }
    // The bytes are taken before the database object exists, so any file that opening or trying
    // creates or changes is caught at the end.
    const QByteArray before = FileBytes(path);

    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    // Stale list content and a stale FirstRecordName prove that a failed listing empties both.
    std::vector<std::string> names{"stale"};
    edit_.FirstRecordName = "stale";
    LibraryOutcome s = db.listNames(DbTable::Chem, names);
    QCOMPARE(s.kind, LibraryOutcome::Kind::Unavailable);
    QVERIFY(names.empty());
    QCOMPARE(edit_.FirstRecordName, std::string());
    QCOMPARE(s.title, TheState().Msg.TitleDbUnavailable);
    QVERIFY2(QString::fromStdString(s.message).contains(path), s.message.c_str());
    QVERIFY2(QString::fromStdString(s.message).contains(reason), s.message.c_str());

    StoredRecord r;
    edit_.RecordFound = kTrue;
    // The find fails outright and clears RecordFound.
    QVERIFY(!db.find(DbTable::Chem, "A", r).ok());
    QCOMPARE(edit_.RecordFound, kFalse);
    // A write is always reported, even after the unavailable file was.
    QVERIFY(db.shouldWarn(s));
    // A write reports Failed with the write title and carries the same path and reason as the
    // failed listing.
    const LibraryOutcome w = db.add(DbTable::Chem, "A", {"1", "2", "3"});
    QCOMPARE(w.kind, LibraryOutcome::Kind::Failed);
    QVERIFY(db.shouldWarn(w));
    QCOMPARE(w.title, TheState().Msg.TitleDbWriteFailed);
    QVERIFY2(QString::fromStdString(w.message).contains(path), w.message.c_str());
    QVERIFY2(QString::fromStdString(w.message).contains(reason), w.message.c_str());
    // With the file unusable, remove and change are refused whatever rowid they are given.
    QCOMPARE(db.remove(DbTable::Chem, 1).kind, LibraryOutcome::Kind::Failed);
    QCOMPARE(db.change(DbTable::Chem, 1, "A", {"1", "2", "3"}).kind, LibraryOutcome::Kind::Failed);

    // Nothing is created or changed by trying.
    if (kind == "missing")
        QVERIFY(!QFileInfo::exists(path));
    else if (kind != "folder")
        QCOMPARE(FileBytes(path), before);
}

void tst_ChemEnvDb::readOnlyFileListsButRefusesWrites()
{
    const QString path = freshDb(QStringLiteral("INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow)"
                                                " VALUES ('A', 1, 2, 3);"));
    // Read permission only, for owner, group and others.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // If the file still opens for append, this user writes past permissions, as the superuser
    // does.
    if (QFile(path).open(QIODevice::WriteOnly | QIODevice::Append)) {
        // Permissions do not bind the superuser; the immutable attribute does.
        const int chattr = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
        // A nonzero chattr exit skips the test, with its exit result in the skip reason.
        if (chattr != 0)
            TROPHNET_SKIP(QStringLiteral("cannot make a file read-only for this user, who writes it without "
                                         "write permission: chattr +i %1: %2")
                              .arg(path, skips::ExecuteResult(chattr)));
        // Recorded so cleanup removes the attribute.
        immutable_ << path;
        if (QFile(path).open(QIODevice::WriteOnly | QIODevice::Append))
            TROPHNET_SKIP(QStringLiteral("%1 takes writes even with the immutable attribute set").arg(path));
    }
    const QByteArray before = FileBytes(path);
    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    // A read-only file still lists and finds.
    QCOMPARE(Names(db, DbTable::Chem), Split("A"));
    StoredRecord r;
    QVERIFY(db.find(DbTable::Chem, "a", r).ok());

    // The write is refused as Failed with the read-only reason and the path in its message.
    LibraryOutcome s = db.add(DbTable::Chem, "B", {"1", "2", "3"});
    QCOMPARE(s.kind, LibraryOutcome::Kind::Failed);
    QCOMPARE(s.title, TheState().Msg.TitleDbWriteFailed);
    QVERIFY2(QString::fromStdString(s.message).contains(QString::fromStdString(TheState().Msg.MsgDbReadOnly)),
             s.message.c_str());
    QVERIFY(QString::fromStdString(s.message).contains(path));
    QCOMPARE(db.change(DbTable::Chem, r.rowid, "A", {"9", "9", "9"}).kind, LibraryOutcome::Kind::Failed);
    QCOMPARE(db.remove(DbTable::Chem, r.rowid).kind, LibraryOutcome::Kind::Failed);
    QCOMPARE(FileBytes(path), before);
}

void tst_ChemEnvDb::readOnlyDatabaseIsToldOnce_data()
{
    QTest::addColumn<QString>("make");  // what is made read-only
    QTest::addColumn<QString>("reason");
    const MessageTable& m = TheState().Msg;
    // The writable row has no reason and checks the plain Ok path with no warning.
    QTest::newRow("writable") << "nothing" << QString();
    QTest::newRow("read-only file") << "file" << QString::fromStdString(m.MsgDbReadOnly);
    QTest::newRow("read-only folder") << "folder" << QString::fromStdString(m.MsgDbFolderReadOnly);
}

void tst_ChemEnvDb::readOnlyDatabaseIsToldOnce()
{
    QFETCH(QString, make);
    QFETCH(QString, reason);
    const QString path = freshDb(QStringLiteral("INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow)"
                                                " VALUES ('A', 1, 2, 3), ('B', 4, 5, 6);"));
    if (make != "nothing") {
        const bool folder = make == "folder";
        // For the folder row only the folder loses write permission and the file stays writable;
        // for the file row the file itself does.
        const QString target = folder ? dir_->path() : path;
        // A folder is tried by creating a probe file in it, removed at once; the file by opening
        // it for append.
        const auto writable = [&] {
            QFile probe(folder ? dir_->filePath(QStringLiteral("probe")) : path);
            const bool opened = probe.open(QIODevice::WriteOnly | QIODevice::Append);
            if (opened && folder)
                probe.remove();
            return opened;
        };
        // The folder keeps read and search permission so the file inside stays readable.
        QFile::setPermissions(target, folder ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner);
        if (writable()) {
            // Permissions do not bind the superuser; the immutable attribute does.
            const int chattr = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), target});
            if (chattr != 0)
                TROPHNET_SKIP(QStringLiteral("cannot make %1 read-only for this user, who writes it without "
                                             "write permission: chattr +i: %2")
                                  .arg(target, skips::ExecuteResult(chattr)));
            immutable_ << target;
            if (writable())
                TROPHNET_SKIP(QStringLiteral("%1 takes writes even with the immutable attribute set").arg(target));
        }
    }
    const bool readOnly = make != "nothing";
    const QByteArray before = FileBytes(path);

    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    std::vector<std::string> names;
    const LibraryOutcome s = db.listNames(DbTable::Chem, names);
    QVERIFY(s.ok());
    QCOMPARE(names, Split("A|B"));
    QCOMPARE(edit_.FirstRecordName, std::string("A"));
    // A read-only database still lists: ok() holds while the kind is ReadOnly, and only this first
    // outcome warns.
    QCOMPARE(s.kind, readOnly ? LibraryOutcome::Kind::ReadOnly : LibraryOutcome::Kind::Ok);
    QCOMPARE(db.shouldWarn(s), readOnly);
    // The folder's reason names the folder.
    const QString named = QString::fromStdString(FillPrompt(reason.toStdString(), {"", "", dir_->path().toStdString()}));
    // named is the row's reason filled with the folder path as the third argument; for the
    // writable row it is empty and not checked.
    if (readOnly) {
        QCOMPARE(s.title, TheState().Msg.TitleDbReadOnly);
        QVERIFY2(QString::fromStdString(s.message).contains(path), s.message.c_str());
        QVERIFY2(QString::fromStdString(s.message).contains(named), s.message.c_str());
    }

    // One warning: the lookups and lists that follow find and list as
    // usual and are not told again.
    StoredRecord r;
    // The find succeeds as usual on the read-only database, and its values read back as stored.
    const LibraryOutcome f = db.find(DbTable::Chem, "b", r);
    QVERIFY(f.ok());
    QCOMPARE(edit_.RecordFound, kTrue);
    QCOMPARE(r.values, (std::vector<double>{4, 5, 6}));
    QVERIFY(!db.shouldWarn(f));
    QVERIFY(!db.shouldWarn(db.listNames(DbTable::Chem, names)));
    QCOMPARE(names, Split("A|B"));

    if (!readOnly)
        return;
    // Each refused write still gets its warning; the file is as it was.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Two attempts show that the warning for a refused write is not muted after the first.
        const LibraryOutcome w = db.change(DbTable::Chem, r.rowid, "B", {"9", "9", "9"});
        QCOMPARE(w.kind, LibraryOutcome::Kind::Failed);
        QVERIFY(db.shouldWarn(w));
        QVERIFY2(QString::fromStdString(w.message).contains(named), w.message.c_str());
    }
    // A read after refused writes is still not warned; the read-only notice is not given again by
    // them.
    QVERIFY(!db.shouldWarn(db.find(DbTable::Chem, "a", r)));
    QCOMPARE(FileBytes(path), before);
}

void tst_ChemEnvDb::lockedFile()
{
    const QString path = freshDb(QStringLiteral("INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow)"
                                                " VALUES ('A', 1, 2, 3);"));
    // A second connection plays another program.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // The exclusive transaction with its insert still open holds the lock that the listing must
    // wait on and then give up.
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO Chem (ChemName) VALUES ('held')", nullptr,
                          nullptr, nullptr),
             SQLITE_OK);

    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    // A 200 ms wait bound keeps the test short; the check below asks for at least 150 ms, leaving
    // slack for timer rounding.
    db.setBusyTimeout(200);
    QElapsedTimer t;
    t.start();
    std::vector<std::string> names;
    LibraryOutcome s = db.listNames(DbTable::Chem, names);
    QVERIFY(t.elapsed() >= 150);  // waited for the lock before giving up
    QCOMPARE(s.kind, LibraryOutcome::Kind::Unavailable);
    QVERIFY2(QString::fromStdString(s.message).contains(QString::fromStdString(TheState().Msg.MsgDbLocked)),
             s.message.c_str());
    // A write against the lock is reported Busy rather than Failed.
    QCOMPARE(db.add(DbTable::Chem, "B", {"1", "2", "3"}).kind, LibraryOutcome::Kind::Busy);

    // The rollback drops the held insert and frees the lock, after which the list shows only A.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(Names(db, DbTable::Chem), Split("A"));
}

void tst_ChemEnvDb::writtenByOtherProgramWhileLocked()
{
    // Another program holds a write lock but lets readers in: the list
    // still works, a write is refused and reported.
    const QString path = freshDb(QStringLiteral("INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow)"
                                                " VALUES ('A', 1, 2, 3);"));
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock while readers may still read.
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    db.setBusyTimeout(200);
    // The list still reads while the other connection holds the write lock.
    QCOMPARE(Names(db, DbTable::Chem), Split("A"));
    LibraryOutcome s = db.add(DbTable::Chem, "B", {"1", "2", "3"});
    QCOMPARE(s.kind, LibraryOutcome::Kind::Busy);
    QVERIFY2(QString::fromStdString(s.message).contains(QString::fromStdString(TheState().Msg.MsgDbLocked)),
             s.message.c_str());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(Names(db, DbTable::Chem), Split("A"));
}

void tst_ChemEnvDb::lockedByOtherProgramKeepsLookupsFromWaiting()
{
    const QString path = freshDb(QStringLiteral("INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow)"
                                                " VALUES ('A', 1, 2, 3), ('B', 4, 5, 6);"));
    const QByteArray before = FileBytes(path);
    // The lock is held from outside this ChemEnvDb; if it cannot be taken the test fails with the
    // reason.
    heldlock::HeldLock lock(path);
    if (!lock.held())
        QFAIL(qPrintable(lock.why()));

    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    db.setBusyTimeout(300);
    std::vector<std::string> names;
    // NotWhileLocked asks the listing not to wait on the lock: it reports Unavailable with the
    // lock reason and marks the database locked.
    const LibraryOutcome s = db.listNames(DbTable::Chem, names, LockWait::NotWhileLocked);
    QCOMPARE(s.kind, LibraryOutcome::Kind::Unavailable);
    QVERIFY(db.locked());
    QCOMPARE(s.reason, TheState().Msg.MsgDbLocked);
    // A read as the user types (the list as it drops down, here) finds the
    // file locked without waiting for it, even the first time.
    QCOMPARE(db.lockWaits(), 0);

    // The lookups as the user types give up at once while it is locked:
    // not one of them waits, and none says the name is not stored.
    StoredRecord r;
    // Matching and unmatched typed texts alike get the lock reason and RecordFound false, never a
    // plain miss and never a wait.
    for (const char* typed : {"b", "B", "A", "a", "Ab"}) {
        edit_.RecordFound = kTrue;
        const LibraryOutcome f = db.find(DbTable::Chem, typed, r, LockWait::NotWhileLocked);
        QVERIFY(!f.ok());
        QCOMPARE(f.reason, TheState().Msg.MsgDbLocked);
        QCOMPARE(edit_.RecordFound, kFalse);
    }
    QCOMPARE(db.lockWaits(), 0);

    // An explicit action waits once more, and a write it does not try is
    // told as refused for the same reason.
    const LibraryOutcome f = db.find(DbTable::Chem, "B", r);
    // A find without NotWhileLocked waits for the lock, counted as the first lock wait, and still
    // fails.
    QVERIFY(!f.ok());
    QCOMPARE(db.lockWaits(), 1);
    // writeRefused turns the failed read into a Busy write outcome with the write title, the path
    // and the lock reason, without trying a write.
    const LibraryOutcome refused = db.writeRefused(f);
    QCOMPARE(refused.kind, LibraryOutcome::Kind::Busy);
    QCOMPARE(refused.title, TheState().Msg.TitleDbWriteFailed);
    QVERIFY2(QString::fromStdString(refused.message).contains(path), refused.message.c_str());
    QCOMPARE(refused.reason, TheState().Msg.MsgDbLocked);
    // A real write waits too, raising the count to 2, and is refused as Busy.
    const LibraryOutcome w = db.add(DbTable::Chem, "C", {"1", "2", "3"});
    QCOMPARE(w.kind, LibraryOutcome::Kind::Busy);
    QCOMPARE(db.lockWaits(), 2);

    // After the release the file's bytes are still those from before the lock, so neither the
    // refused write nor the waits changed it.
    lock.release();
    QCOMPARE(FileBytes(path), before);
    // Free again: the next lookup as the user types reads.
    QVERIFY(db.find(DbTable::Chem, "b", r, LockWait::NotWhileLocked).ok());
    // The NotWhileLocked find now reads, clears locked(), and adds no wait since none was needed.
    QCOMPARE(edit_.RecordFound, kTrue);
    QCOMPARE(r.values, (std::vector<double>{4, 5, 6}));
    QVERIFY(!db.locked());
    QCOMPARE(db.lockWaits(), 2);
}

void tst_ChemEnvDb::writeIntoReadOnlyFolderNamesFolder()
{
    // Permissions bind an ordinary user only.
    TROPHNET_RUN_AS_ORDINARY_USER_OR_FAIL();
    const QString path = freshDb(QStringLiteral("INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow)"
                                                " VALUES ('A', 1, 2, 3);"));
    // The folder loses write permission but keeps read and search, so the database stays readable.
    QVERIFY(QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::ExeOwner));
    // The folder takes no new file (the journal of a write); the file
    // itself can be written.
    QVERIFY(!QFile(dir_->filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly));
    // The file itself still opens for writing, so any refusal must come from the folder.
    QVERIFY(QFile(path).open(QIODevice::WriteOnly | QIODevice::Append));
    const QByteArray before = FileBytes(path);
    // The expected reason is the folder message filled with the folder path as its third argument.
    const std::string folderReason = FillPrompt(TheState().Msg.MsgDbFolderReadOnly, {"", "", dir_->path().toStdString()});

    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    std::vector<std::string> names;
    const LibraryOutcome listed = db.listNames(DbTable::Chem, names);
    // The listing succeeds but is ReadOnly, with the folder reason.
    QCOMPARE(listed.kind, LibraryOutcome::Kind::ReadOnly);
    QCOMPARE(listed.reason, folderReason);
    StoredRecord r;
    QVERIFY(db.find(DbTable::Chem, "A", r).ok());

    // All three writes are tried on the same file, and each must fail with the folder reason.
    const LibraryOutcome writes[] = {db.add(DbTable::Chem, "B", {"1", "2", "3"}),
                               db.change(DbTable::Chem, r.rowid, "A", {"9", "9", "9"}),
                               db.remove(DbTable::Chem, r.rowid)};
    for (const LibraryOutcome& w : writes) {
        QCOMPARE(w.kind, LibraryOutcome::Kind::Failed);
        QCOMPARE(w.reason, folderReason);
        // The folder path followed by a blank must appear; the file's own path goes on with '/',
        // so this shows the folder itself is named.
        QVERIFY2(QString::fromStdString(w.message).contains(dir_->path() + QStringLiteral(" ")), w.message.c_str());
    }
    QCOMPARE(FileBytes(path), before);
}

void tst_ChemEnvDb::failedWriteLeavesFileUnchanged()
{
    // A trigger that writes first and then refuses: the whole write must go.
    const QString path = freshDb(QStringLiteral(
        "INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow) VALUES ('A', 1, 2, 3);"
        "CREATE TABLE Log (t TEXT);"
        "CREATE TRIGGER refuse BEFORE INSERT ON Chem WHEN NEW.ChemName = 'Refused' BEGIN"
        " INSERT INTO Log VALUES ('x'); SELECT RAISE(ABORT, 'refused by rule'); END;"
        "CREATE TRIGGER refuseChange AFTER UPDATE ON Chem WHEN NEW.ChemName = 'Refused' BEGIN"
        " SELECT RAISE(ABORT, 'refused by rule'); END;"));
    const QByteArray before = FileBytes(path);
    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    // The trigger logs a row and then aborts, so the file's bytes stay as before only if the
    // logged row is undone with the insert.
    LibraryOutcome s = db.add(DbTable::Chem, "Refused", {"1", "2", "3"});
    QCOMPARE(s.kind, LibraryOutcome::Kind::Failed);
    QVERIFY2(QString::fromStdString(s.message).contains("refused by rule"), s.message.c_str());
    StoredRecord r;
    QVERIFY(db.find(DbTable::Chem, "A", r).ok());
    // The AFTER UPDATE trigger aborts once the row is already rewritten, so the change must be
    // undone as well.
    QCOMPARE(db.change(DbTable::Chem, r.rowid, "Refused", {"9", "9", "9"}).kind, LibraryOutcome::Kind::Failed);
    QCOMPARE(FileBytes(path), before);
    QVERIFY(db.find(DbTable::Chem, "A", r).ok());
    // A later read still gets the values stored first.
    QCOMPARE(r.values, (std::vector<double>{1, 2, 3}));
}

void tst_ChemEnvDb::recordGoneBeforeChange()
{
    const QString path = freshDb();
    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    QVERIFY(db.add(DbTable::Chem, "A", {"1", "2", "3"}).ok());
    StoredRecord r;
    QVERIFY(db.find(DbTable::Chem, "A", r).ok());
    // Another writer empties the table after the find, so the rowid held points at no record.
    Exec(path, QStringLiteral("DELETE FROM Chem"), false);
    const QByteArray before = FileBytes(path);
    LibraryOutcome s = db.change(DbTable::Chem, r.rowid, "A", {"9", "9", "9"});
    // The change is told as NotStored, with the record-gone reason in its message.
    QCOMPARE(s.kind, LibraryOutcome::Kind::NotStored);
    QVERIFY(QString::fromStdString(s.message).contains(QString::fromStdString(TheState().Msg.MsgDbRecordGone)));
    QCOMPARE(db.remove(DbTable::Chem, r.rowid).kind, LibraryOutcome::Kind::NotStored);
    QCOMPARE(FileBytes(path), before);
}

void tst_ChemEnvDb::writeChecksTheRecordShown_data()
{
    QTest::addColumn<QString>("write");      // change, remove, stillStored
    QTest::addColumn<QString>("meanwhile");  // SQL another program runs on the file after the find
    QTest::addColumn<int>("expected");       // LibraryOutcome::Kind
    const QString noChange = QStringLiteral("SELECT 1");
    const QString values = QStringLiteral("UPDATE Chem SET HenLaw = 5.5 WHERE ChemName = 'Benzene'");
    // A tiny added amount to LogKow must still count as a change.
    const QString tiny = QStringLiteral("UPDATE Chem SET LogKow = LogKow + 1e-12 WHERE ChemName = 'Benzene'");
    // Only the case of the name changes; the same record is then told as renamed.
    const QString letters = QStringLiteral("UPDATE Chem SET ChemName = 'BENZENE' WHERE ChemName = 'Benzene'");
    // MolMass becomes text.
    const QString toText = QStringLiteral("UPDATE Chem SET MolMass = 'x' WHERE ChemName = 'Benzene'");
    const QString removed = QStringLiteral("DELETE FROM Chem WHERE ChemName = 'Benzene'");
    const QString renamed = QStringLiteral("UPDATE Chem SET ChemName = 'Toluene' WHERE ChemName = 'Benzene'");
    // Benzene is removed and its rowid 2 given to a record with another name and the same values,
    // so a check on rowid alone would accept it.
    const QString reused = QStringLiteral("DELETE FROM Chem WHERE ChemName = 'Benzene';"
                                          "INSERT INTO Chem (rowid, ChemName, MolMass, HenLaw, LogKow)"
                                          " VALUES (2, 'Xylene', 78.11, 557, 2.13)");
    // Removed and inserted again with the same rowid, name and values: nothing tells it from the
    // shown record, so the write goes ahead.
    const QString same = QStringLiteral("DELETE FROM Chem WHERE ChemName = 'Benzene';"
                                        "INSERT INTO Chem (rowid, ChemName, MolMass, HenLaw, LogKow)"
                                        " VALUES (2, 'Benzene', 78.11, 557, 2.13)");
    const int ok = int(LibraryOutcome::Kind::Ok);
    const int changed = int(LibraryOutcome::Kind::Changed);
    const int notStored = int(LibraryOutcome::Kind::NotStored);
    // Nine situations for each of three writes make 27 rows.
    for (const char* write : {"change", "remove", "stillStored"}) {
        const QByteArray w(write);
        QTest::newRow(w + ": left as shown") << write << noChange << ok;
        QTest::newRow(w + ": put back as it was") << write << same << ok;
        QTest::newRow(w + ": a value changed") << write << values << changed;
        QTest::newRow(w + ": a value changed in its last bit") << write << tiny << changed;
        QTest::newRow(w + ": the name in other letters") << write << letters << changed;
        QTest::newRow(w + ": a value made text") << write << toText << changed;
        QTest::newRow(w + ": removed") << write << removed << notStored;
        QTest::newRow(w + ": renamed") << write << renamed << notStored;
        QTest::newRow(w + ": its rowid given to another record") << write << reused << notStored;
    }
}

void tst_ChemEnvDb::writeChecksTheRecordShown()
{
    QFETCH(QString, write);
    QFETCH(QString, meanwhile);
    QFETCH(int, expected);
    const QString path = freshDb(QStringLiteral("INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow) VALUES"
                                                " ('Phenol', 94.11, 0.04, 1.46), ('Benzene', 78.11, 557, 2.13);"));
    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    StoredRecord shown;
    QVERIFY(db.find(DbTable::Chem, "benzene", shown).ok());
    // The premise is the image of the record as found; the write compares it with what is stored
    // when it runs.
    const Premise premise = Premise::stored(RecordImage(shown));
    // The other program writes between the find and the write.
    Exec(path, meanwhile, false);
    // The bytes are taken after the other program's write and before ChemEnvDb's, so only the
    // latter is judged.
    const QByteArray before = FileBytes(path);
    const LibraryOutcome s = WriteBenzene(db, write, shown.rowid, premise);
    QCOMPARE(int(s.kind), expected);
    if (expected == int(LibraryOutcome::Kind::Ok)) {
        QVERIFY(s.message.empty());
        StoredRecord now;
        QVERIFY(db.find(DbTable::Chem, "Benzene", now).ok());
        // Per write: a change stores 1, 2 and 3, a remove leaves Benzene unfound, and stillStored
        // leaves the file's bytes as they were.
        if (write == "change")
            QCOMPARE(now.values, (std::vector<double>{1, 2, 3}));
        else if (write == "remove")
            QCOMPARE(edit_.RecordFound, kFalse);
        else
            QCOMPARE(FileBytes(path), before);
        return;
    }
    // Refused: nothing written, and the words say what another copy did.
    QCOMPARE(FileBytes(path), before);
    // libraryChanged() holds for both the Changed and the NotStored outcome.
    QVERIFY(s.libraryChanged());
    const MessageTable& m = TheState().Msg;
    if (meanwhile.contains(QLatin1String("'BENZENE'"))) {
        // The same record under its name in other letters: told as renamed.
        QCOMPARE(s.title, std::string("Stored Item Renamed Meanwhile"));
        QCOMPARE(s.message, "The chemical \"Benzene\" in the chemical and environment database\r\n" +
                                path.toStdString() +
                                "\r\nwas renamed \"BENZENE\" by another copy of the program or another program "
                                "since it was shown here.\r\nNothing was written; the values now stored are "
                                "compared with yours again.");
        QVERIFY(db.shouldWarn(s));
        return;
    }
    // The title and message are chosen by kind: Changed gives the changed-meanwhile pair,
    // NotStored the removed-meanwhile pair.
    QCOMPARE(s.title, expected == int(LibraryOutcome::Kind::Changed) ? m.TitleDbChangedMeanwhile
                                                                     : m.TitleDbRemovedMeanwhile);
    const std::string& text =
        expected == int(LibraryOutcome::Kind::Changed) ? m.MsgDbChangedMeanwhile : m.MsgDbRemovedMeanwhile;
    // The message is filled with the path, the word "chemical" and the name as shown.
    QCOMPARE(s.message, FillPrompt(text, {path.toStdString(), "chemical", "Benzene"}));
    QVERIFY(db.shouldWarn(s));
}

void tst_ChemEnvDb::recordImageTellsEveryStoredBit()
{
    StoredRecord a;
    a.rowid = 7;
    a.name = "A;3:b";
    // nextafter(2.0, 3.0) is the double just above 2, and NaN is included; NaN never equals
    // itself, so equal images must come from the stored bits.
    a.values = {1.0, std::nextafter(2.0, 3.0), std::numeric_limits<double>::quiet_NaN()};
    a.texts = {"1", "2", "x"};
    StoredRecord b = a;
    // A copy gives an equal image even with NaN among its values.
    QCOMPARE(RecordImage(a), RecordImage(b));
    // The rowid can be read back from an image.
    QCOMPARE(RecordImageRowid(RecordImage(a)), int64_t(7));
    // Setting the value to exactly 2.0 changes only its last bit, which must change the image.
    b.values[1] = 2.0;
    QVERIFY(RecordImage(a) != RecordImage(b));
    b = a;
    b.texts[2] = "y";
    QVERIFY(RecordImage(a) != RecordImage(b));
    b = a;
    // The name holds ';' and ':' and differs only in its last letter.
    b.name = "A;3:c";
    QVERIFY(RecordImage(a) != RecordImage(b));
    b = a;
    b.rowid = 8;
    QVERIFY(RecordImage(a) != RecordImage(b));
    // A default record gives an empty image.
    QVERIFY(RecordImage(StoredRecord()).empty());
}

void tst_ChemEnvDb::warnsOnceWhileUnavailable()
{
    const QString path = dir_->filePath(QStringLiteral("dbChemEnv.sqlite"));
    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    std::vector<std::string> names;
    StoredRecord r;
    // The file does not exist yet: the first listing warns, and the finds that follow while it
    // stays unavailable do not.
    QVERIFY(db.shouldWarn(db.listNames(DbTable::Chem, names)));
    QVERIFY(!db.shouldWarn(db.find(DbTable::Chem, "A", r)));
    QVERIFY(!db.shouldWarn(db.find(DbTable::Chem, "Ab", r)));

    // Creating the file makes the next listing succeed without a warning, ending the unavailable
    // spell.
    freshDb();
    QVERIFY(!db.shouldWarn(db.listNames(DbTable::Chem, names)));
    QFile::remove(path);
    QVERIFY(db.shouldWarn(db.find(DbTable::Chem, "A", r)));  // gone again: a new warning

    // A bare Failed outcome warns every time it is passed in.
    LibraryOutcome writeFailed;
    writeFailed.kind = LibraryOutcome::Kind::Failed;
    QVERIFY(db.shouldWarn(writeFailed));
    QVERIFY(db.shouldWarn(writeFailed));
}

void tst_ChemEnvDb::shippedDatabaseHoldsSeedValues()
{
    const QString shipped = QStringLiteral(TROPHNET_PROGRAM_DIR "/Data/dbChemEnv.sqlite");
    QVERIFY2(QFileInfo::exists(shipped), "the build lays out the delivered database");
    const QString copy = dir_->filePath(QStringLiteral("copy.sqlite"));
    QVERIFY(QFile::copy(shipped, copy));
    ChemEnvDb db(copy.toStdString(), edit_, TheState().Msg);

    // Every seed row is stored, in file order, with the value its text denotes.
    for (DbTable t : {DbTable::Chem, DbTable::Env}) {
        // Each table's seed file is named by its table name; its first line, the header, is
        // skipped.
        QFile f(QStringLiteral(TROPHNET_SOURCE_DIR "/assets/seed/") + TableName(t) + ".csv");
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        f.readLine();
        std::vector<std::string> seedNames;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (line.isEmpty())
                continue;
            // The quoted names hold commas; the values never do.
            QStringList fields = line.split(QLatin1Char(','));
            // The last ValueCount(t) fields are the values, and all fields before them are joined
            // back with commas into the name; for a Chem line "\"A, B\",1,2,3" that gives the name
            // "\"A, B\"".
            QStringList values = fields.mid(fields.size() - ValueCount(t));
            QString name = fields.mid(0, fields.size() - ValueCount(t)).join(QLatin1Char(','));
            // The surrounding quotes are stripped, turning "\"A, B\"" into "A, B".
            if (name.startsWith(QLatin1Char('"')))
                name = name.mid(1, name.size() - 2);
            seedNames.push_back(name.toStdString());
            StoredRecord r;
            QVERIFY(db.find(t, name.toStdString(), r).ok());
            QVERIFY2(edit_.RecordFound == kTrue, qPrintable(name));
            std::vector<std::string> texts;
            for (const QString& v : values)
                texts.push_back(v.toStdString());
            QVERIFY2(SameValues(r, texts, edit_), qPrintable(name));
        }
        // The listed names equal the seed names in file order.
        QCOMPARE(Names(db, t), seedNames);
    }
    std::vector<std::string> names;
    QVERIFY(db.listNames(DbTable::Env, names).ok());
    // The first listed environment is the default one.
    QCOMPARE(edit_.FirstRecordName, std::string(DefaultName));
}

namespace {

const QString kSeedTool = QStringLiteral(TROPHNET_PROGRAM_DIR "/trophnet_seeddb");
const QString kChemSeed = QStringLiteral(TROPHNET_SOURCE_DIR "/assets/seed/Chem.csv");
const QString kEnvSeed = QStringLiteral(TROPHNET_SOURCE_DIR "/assets/seed/Env.csv");

// Returns the tool's exit code, or -1 when it does not finish within 30 seconds or does not exit
// normally.
int RunSeedTool(const QString& db, const QString& chem, const QString& env)
{
    QProcess p;
    p.start(kSeedTool, {db, chem, env});
    // waitForFinished also returns false when the tool could not be started, which gives -1 as
    // well.
    if (!p.waitForFinished(30000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

void tst_ChemEnvDb::seedToolBuildsOnlyWhenAbsent()
{
    // The Data folder does not exist yet; after the run it must hold the database.
    const QString path = dir_->filePath(QStringLiteral("Data/dbChemEnv.sqlite"));
    QCOMPARE(RunSeedTool(path, kChemSeed, kEnvSeed), 0);
    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    // The seed gives three environments in this order and 13 chemicals.
    QCOMPARE(Names(db, DbTable::Env), Split("Lake Merrowin|Turbid river|Eutrophic pond"));
    QCOMPARE(Names(db, DbTable::Chem).size(), size_t(13));

    // A database the user changed is never replaced.
    StoredRecord r;
    QVERIFY(db.find(DbTable::Env, "Turbid river", r).ok());
    // Removing a record makes this a database the user changed.
    QVERIFY(db.remove(DbTable::Env, r.rowid).ok());
    const QByteArray changed = FileBytes(path);
    // A second run exits 0, yet the changed file's bytes stay as they were and no other file
    // appears in Data.
    QCOMPARE(RunSeedTool(path, kChemSeed, kEnvSeed), 0);
    QCOMPARE(FileBytes(path), changed);
    QCOMPARE(QDir(dir_->filePath(QStringLiteral("Data"))).entryList(QDir::Files),
             QStringList{QStringLiteral("dbChemEnv.sqlite")});
}

void tst_ChemEnvDb::seedToolRejectsMalformedSeed_data()
{
    QTest::addColumn<QString>("chem");
    // Each row breaks the Chem seed in one way; the first lacks the LogKow column.
    QTest::newRow("wrong column line") << "ChemName,MolMass,HenLaw\nA,1,2\n";
    QTest::newRow("value with decimal comma") << "ChemName,MolMass,HenLaw,LogKow\nA,\"1,5\",2,3\n";
    QTest::newRow("missing field") << "ChemName,MolMass,HenLaw,LogKow\nA,1,2\n";
    QTest::newRow("unterminated quote") << "ChemName,MolMass,HenLaw,LogKow\n\"A,1,2,3\n";
    // A line whose name field is empty.
    QTest::newRow("empty name") << "ChemName,MolMass,HenLaw,LogKow\n,1,2,3\n";
}

void tst_ChemEnvDb::seedToolRejectsMalformedSeed()
{
    QFETCH(QString, chem);
    const QString chemPath = dir_->filePath(QStringLiteral("Chem.csv"));
    QFile f(chemPath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(chem.toUtf8());
    f.close();
    const QString path = dir_->filePath(QStringLiteral("Data/dbChemEnv.sqlite"));
    // Every malformed seed exits with 1; the Env seed is the shipped one, so only the Chem file is
    // at fault.
    QCOMPARE(RunSeedTool(path, chemPath, kEnvSeed), 1);
    // No half-built file is left behind to pass for a delivered database.
    QVERIFY(QDir(dir_->filePath(QStringLiteral("Data"))).entryList(QDir::Files).isEmpty());
}

void tst_ChemEnvDb::storedValueThatIsNoNumber_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("sqlValue");
    QTest::addColumn<QString>("holds");  // what the warning says it holds; empty: no warning
    QTest::addColumn<QString>("boxText");
    // A text is shown in the box as stored and quoted in the warning.
    QTest::newRow("text") << "Chem" << "MolMass" << "'abc'" << "\"abc\"" << "abc";
    QTest::newRow("number followed by letters") << "Chem" << "HenLaw" << "'1.5xyz'" << "\"1.5xyz\"" << "1.5xyz";
    // NULL shows as an empty box and is described as holding no value.
    QTest::newRow("NULL") << "Chem" << "LogKow" << "NULL" << "no value" << "";
    QTest::newRow("empty text") << "Env" << "DenSed" << "''" << "an empty text" << "";
    QTest::newRow("binary data") << "Env" << "SusMatCon" << "X'00FF'" << "binary data" << "";
    // The text '1.5' in a numeric column counts as the number 1.5, with no warning.
    QTest::newRow("a number as text in a numeric column is a number") << "Chem" << "MolMass" << "'1.5'" << "" << "1.5";
    QTest::newRow("a whole number is a number") << "Env" << "DenPar" << "2400" << "" << "2400";
}

void tst_ChemEnvDb::storedValueThatIsNoNumber()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, sqlValue);
    QFETCH(QString, holds);
    QFETCH(QString, boxText);
    const bool chem = table == QLatin1String("Chem");
    const QString path = freshDb(chem ? QStringLiteral("INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow) VALUES "
                                                       "('Benzene', 78.11, 557, 2.13);")
                                      : QStringLiteral("INSERT INTO Env (EnvName, SusMatCon, VolFracSol, OrgCarbSus,"
                                                       " OrgCarbSed, DenPar, DenSed) VALUES "
                                                       "('Pond', 10, 0.2, 0.1, 0.05, 1500, 2400);"));
    // The value goes in by plain SQL after the row is inserted, as another program would write it.
    Exec(path, QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, column, sqlValue), false);
    const DbTable t = chem ? DbTable::Chem : DbTable::Env;
    const std::string name = chem ? "Benzene" : "Pond";
    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    StoredRecord r;
    const LibraryOutcome s = db.find(t, name, r);
    QVERIFY(s.ok());
    QCOMPARE(edit_.RecordFound, kTrue);
    const auto& cols = TableColumns(t);
    // field is the column's place among the values: its index in TableColumns minus one, since the
    // first column is the name; MolMass, at index 1, gives field 0.
    const auto field = static_cast<size_t>(std::find(cols.begin(), cols.end(), column.toStdString()) - cols.begin() - 1);
    QCOMPARE(r.texts.at(field), boxText.toStdString());
    if (holds.isEmpty()) {
        QCOMPARE(s.kind, LibraryOutcome::Kind::Ok);
        QVERIFY(s.message.empty());
        QCOMPARE(r.values.at(field), LeadingNumber(boxText.toStdString()));
        return;
    }
    QCOMPARE(s.kind, LibraryOutcome::Kind::BadValue);
    QVERIFY(db.shouldWarn(s));
    QVERIFY(db.shouldWarn(s));  // told at every read of the record
    QCOMPARE(s.title, TheState().Msg.TitleDbBadValue);
    for (const QString& part : {QString::fromStdString("\"" + name + "\""), path, column, holds})
        QVERIFY2(QString::fromStdString(s.message).contains(part), s.message.c_str());
    // A value that is not a number is held as NaN.
    QVERIFY(std::isnan(r.values.at(field)));
    // Not used as 0, nor as its leading digits: no box equals it.
    std::vector<std::string> boxes = r.texts;
    // None of "0", "", "1.5" or "abc" compares equal to the NaN held for the field.
    for (const char* typed : {"0", "", "1.5", "abc"}) {
        boxes[field] = typed;
        QVERIFY2(!SameValues(r, boxes, edit_), typed);
    }
    // A change stores a number over it.
    std::vector<std::string> fixed = r.texts;
    // Storing the number 7 over the bad value makes the next find Ok.
    fixed[field] = "7";
    QVERIFY(db.change(t, r.rowid, name, fixed).ok());
    QCOMPARE(db.find(t, name, r).kind, LibraryOutcome::Kind::Ok);
    QCOMPARE(r.values.at(field), 7.0);
}

void tst_ChemEnvDb::recordHoldingNoNumberIsWrittenAsShown_data()
{
    QTest::addColumn<QString>("sqlValue");   // of HenLaw
    QTest::addColumn<QString>("holds");      // in words; empty: a number
    QTest::addColumn<QString>("meanwhile");  // HenLaw set by another program before the write; empty: nothing
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("expected");
    const int ok = int(LibraryOutcome::Kind::Ok);
    const int changed = int(LibraryOutcome::Kind::Changed);
    const struct {
        const char* what;
        const char* sqlValue;
        const char* holds;
    } stored[] = {
        {"text", "'abc'", "\"abc\""},
        {"decimal comma", "'1,5'", "\"1,5\""},
        {"NULL", "NULL", "no value"},
        {"empty text", "''", "an empty text"},
        {"binary data", "X'00FF'", "binary data"},
        // Its 15-digit text in the box does not give this double back.
        {"a number of 17 digits", "0.1 + 0.2", ""},
    };
    // Each stored kind is crossed with three writes, 18 rows, all Ok since nothing changed after
    // the find. For the 17-digit row SQLite computes 0.1 + 0.2 as 0.30000000000000004, which is
    // held as a number whose box text does not read back as it.
    for (const auto& r : stored)
        for (const char* write : {"remove", "change", "stillStored"})
            QTest::newRow(qPrintable(QStringLiteral("%1: %2 as shown").arg(QLatin1String(r.what), QLatin1String(write))))
                << r.sqlValue << r.holds << QString() << write << ok;
    // Another program wrote what the user was not shown: nothing written.
    const struct {
        const char* what;
        const char* sqlValue;
        const char* holds;
        const char* meanwhile;
    } other[] = {
        {"NULL made an empty text", "NULL", "no value", "''"},
        {"an empty text made NULL", "''", "an empty text", "NULL"},
        {"text changed", "'abc'", "\"abc\"", "'abd'"},
        {"text made a number", "'abc'", "\"abc\"", "0"},
        {"NULL made binary data", "NULL", "no value", "X''"},
    };
    // Five changes to HenLaw by another program, each crossed with three writes, give 15 rows
    // expected Changed; some change only the kind of value, such as NULL made an empty text or
    // empty binary data.
    for (const auto& r : other)
        for (const char* write : {"remove", "change", "stillStored"})
            QTest::newRow(qPrintable(QStringLiteral("%1 meanwhile: %2 refused").arg(QLatin1String(r.what),
                                                                                     QLatin1String(write))))
                << r.sqlValue << r.holds << r.meanwhile << write << changed;
}

void tst_ChemEnvDb::recordHoldingNoNumberIsWrittenAsShown()
{
    QFETCH(QString, sqlValue);
    QFETCH(QString, holds);
    QFETCH(QString, meanwhile);
    QFETCH(QString, write);
    QFETCH(int, expected);
    // arg puts the row's SQL value into Benzene's HenLaw.
    const QString path = freshDb(QStringLiteral("INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow) VALUES"
                                                " ('Phenol', 94.11, 0.04, 1.46), ('Benzene', 78.11, %1, 2.13);")
                                     .arg(sqlValue));
    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    StoredRecord shown;
    QVERIFY(db.find(DbTable::Chem, "Benzene", shown).ok());
    // NoNumberWords describes field 1, HenLaw, in the warning's words, and gives empty for field
    // 0, MolMass, which holds a number.
    QCOMPARE(NoNumberWords(shown, 1, TheState().Msg), holds.toStdString());
    QCOMPARE(NoNumberWords(shown, 0, TheState().Msg), std::string());
    // HoldsNumbers is true only for the 17-digit row, whose words are empty.
    QCOMPARE(HoldsNumbers(shown), holds.isEmpty());
    // The boxes as the fill left them show the record, though none of
    // them equals the stored value as a number; any other text does not.
    const std::vector<std::string> filled = shown.texts;
    // The filled boxes do not equal the stored values as numbers, so SameValues alone would refuse
    // a write.
    QVERIFY(!SameValues(shown, filled, edit_));
    // ShowsRecord accepts the boxes exactly as the fill left them, which lets the write go ahead
    // on the record shown.
    QVERIFY(ShowsRecord(shown, filled));
    // Any other text in the HenLaw box, or a changed MolMass box below, no longer shows the
    // record.
    for (const char* typed : {"0", "abc ", "1.5", "x"}) {
        std::vector<std::string> boxes = filled;
        boxes[1] = typed;
        QVERIFY2(!ShowsRecord(shown, boxes), typed);
    }
    std::vector<std::string> other = filled;
    other[0] = "78.12";
    QVERIFY(!ShowsRecord(shown, other));

    // The premise is taken before another program's change, so that change makes the stored record
    // differ from it.
    const Premise premise = Premise::stored(RecordImage(shown));
    if (!meanwhile.isEmpty())
        Exec(path, QStringLiteral("UPDATE Chem SET HenLaw = %1 WHERE ChemName = 'Benzene'").arg(meanwhile), false);
    const QByteArray before = FileBytes(path);
    const LibraryOutcome s = WriteBenzene(db, write, shown.rowid, premise);
    QCOMPARE(int(s.kind), expected);
    std::vector<std::string> names;
    // The list still works after each outcome.
    QVERIFY(db.listNames(DbTable::Chem, names).ok());
    if (expected != int(LibraryOutcome::Kind::Ok)) {
        QCOMPARE(FileBytes(path), before);
        // A refusal uses the changed-meanwhile message, filled with path, kind word and name.
        QCOMPARE(s.message, FillPrompt(TheState().Msg.MsgDbChangedMeanwhile,
                                       {path.toStdString(), "chemical", "Benzene"}));
        return;
    }
    QVERIFY(s.message.empty());
    if (write == "remove") {
        QCOMPARE(names, std::vector<std::string>{"Phenol"});
        return;
    }
    StoredRecord now;
    QVERIFY(db.find(DbTable::Chem, "Benzene", now).ok());
    if (write == "change")
        QCOMPARE(now.values, (std::vector<double>{1, 2, 3}));
    else
        QCOMPARE(FileBytes(path), before);
}

void tst_ChemEnvDb::recordWithoutNameIsFoundByNone()
{
    const QString path = freshDb(QStringLiteral("INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow) VALUES "
                                                "(NULL, 1, 2, 3), ('', 4, 5, 6), ('Benzene', 78.11, 557, 2.13);"));
    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    StoredRecord r;
    // Neither the empty text nor the word NULL in any case reaches the records with a NULL or an
    // empty name.
    for (const char* typed : {"", "NULL", "null"}) {
        edit_.RecordFound = kTrue;
        QVERIFY(db.find(DbTable::Chem, typed, r).ok());
        QVERIFY2(edit_.RecordFound == kFalse, typed);
        QVERIFY(r.values.empty());
    }
    // The named record is still found ignoring case.
    QVERIFY(db.find(DbTable::Chem, "benzene", r).ok());
    QCOMPARE(edit_.RecordFound, kTrue);
}

void tst_ChemEnvDb::recordsWithoutANameAreNotListed_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("names");   // the stored names in order, "<NULL>" for a NULL
    QTest::addColumn<QString>("listed");  // what the list gives, "|" between names
    QTest::addColumn<int>("unnamed");
    QTest::newRow("NULL first") << "Chem" << "<NULL>|Benzene|Pyrene" << "Benzene|Pyrene" << 1;
    QTest::newRow("empty text first") << "Chem" << "|Benzene" << "Benzene" << 1;
    // Unnamed records between and after named ones are skipped; the three are the NULL and the two
    // empty names made by the trailing "||".
    QTest::newRow("between and after named") << "Env" << "Pond|<NULL>|Marsh||" << "Pond|Marsh" << 3;
    QTest::newRow("no record with a name") << "Env" << "<NULL>|" << "" << 2;
    // A name of blanks only is not empty, so it is listed and not counted as unnamed.
    QTest::newRow("blanks are a name") << "Chem" << "  |Benzene" << "  |Benzene" << 0;
}

void tst_ChemEnvDb::recordsWithoutANameAreNotListed()
{
    QFETCH(QString, table);
    QFETCH(QString, names);
    QFETCH(QString, listed);
    QFETCH(int, unnamed);
    const bool chem = table == QLatin1String("Chem");
    QString rows;
    for (const QString& n : names.split(QLatin1Char('|'))) {
        // "<NULL>" becomes SQL NULL and any other name a quoted literal; the names in these rows
        // hold no quotes.
        const QString name = n == QLatin1String("<NULL>") ? QStringLiteral("NULL") : "'" + n + "'";
        // Each appended statement brings one %1, which arg fills at once, so the next statement
        // adds a fresh %1.
        rows += chem ? QStringLiteral("INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow) VALUES (%1, 1, 2, 3);")
                     : QStringLiteral("INSERT INTO Env (EnvName, SusMatCon, VolFracSol, OrgCarbSus, OrgCarbSed, DenPar,"
                                      " DenSed) VALUES (%1, 1, 0.2, 0.1, 0.05, 1500, 2400);");
        rows = rows.arg(name);
    }
    ChemEnvDb db(freshDb(rows).toStdString(), edit_, TheState().Msg);
    const DbTable t = chem ? DbTable::Chem : DbTable::Env;
    edit_.FirstRecordName = "before";
    QCOMPARE(Names(db, t), Split(listed));
    // unnamedRecords counts the records that the listing skipped.
    QCOMPARE(db.unnamedRecords(), unnamed);
    // The first item shown is the first listed, never a record no name reaches.
    QCOMPARE(edit_.FirstRecordName, Split(listed).empty() ? std::string() : Split(listed).front());
}

void tst_ChemEnvDb::controlCharacterInAStoredTextIsTold_data()
{
    QTest::addColumn<QString>("sqlName");
    QTest::addColumn<QString>("sqlMolMass");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");  // "<file>" for the database's path
    // Control characters appear in messages as [U+XXXX]. The CR LF row shows both characters in
    // the name but names only the first, U+000D.
    QTest::newRow("NUL in the name")
        << "'Benz' || char(0) || 'ene'" << "78.11" << "Stored Name Not Usable"
        << "The stored record \"Benz[U+0000]ene\" of the chemical and environment database\r\n<file>\r\n"
           "holds the control character U+0000 in its name, which no name may hold.\r\n"
           "Its values are shown, but it cannot be used or stored under this name: please type the name anew, "
           "or delete the record.";
    QTest::newRow("U+0001 in the name")
        << "'Benz' || char(1) || 'ene'" << "78.11" << "Stored Name Not Usable"
        << "The stored record \"Benz[U+0001]ene\" of the chemical and environment database\r\n<file>\r\n"
           "holds the control character U+0001 in its name, which no name may hold.\r\n"
           "Its values are shown, but it cannot be used or stored under this name: please type the name anew, "
           "or delete the record.";
    QTest::newRow("tab in the name")
        << "'Benz' || char(9) || 'ene'" << "78.11" << "Stored Name Not Usable"
        << "The stored record \"Benz[U+0009]ene\" of the chemical and environment database\r\n<file>\r\n"
           "holds the control character U+0009 in its name, which no name may hold.\r\n"
           "Its values are shown, but it cannot be used or stored under this name: please type the name anew, "
           "or delete the record.";
    QTest::newRow("line break in the name")
        << "'Benz' || char(13, 10) || 'ene'" << "78.11" << "Stored Name Not Usable"
        << "The stored record \"Benz[U+000D][U+000A]ene\" of the chemical and environment database\r\n<file>\r\n"
           "holds the control character U+000D in its name, which no name may hold.\r\n"
           "Its values are shown, but it cannot be used or stored under this name: please type the name anew, "
           "or delete the record.";
    // The last row puts NUL into a numeric field's text and keeps the name usable, so it is told
    // as a value that is not a number.
    QTest::newRow("NUL in a text of a numeric field")
        << "'Benzene'" << "'78' || char(0) || '11'" << "Stored Value Not a Number"
        << "The stored record \"Benzene\" of the chemical and environment database\r\n<file>\r\n"
           "holds \"78[U+0000]11\" in its field MolMass, which is not a number.\r\n"
           "The value is not used; please enter it and store the record again.";
}

void tst_ChemEnvDb::controlCharacterInAStoredTextIsTold()
{
    QFETCH(QString, sqlName);
    QFETCH(QString, sqlMolMass);
    QFETCH(QString, title);
    QFETCH(QString, message);
    const QString path = freshDb(QStringLiteral("INSERT INTO Chem (ChemName, MolMass, HenLaw, LogKow) VALUES "
                                                "('Pyrene', 202.3, 0.92, 5.18), (%1, %2, 557, 2.13);")
                                     .arg(sqlName, sqlMolMass));
    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    // Pyrene lists first, so the record holding the control character is second.
    std::vector<std::string> names = Names(db, DbTable::Chem);
    QCOMPARE(names.size(), size_t(2));
    // The name as stored, which the list shows and a pick looks up.
    const std::string stored = names[1];
    StoredRecord r;
    const LibraryOutcome s = db.find(DbTable::Chem, stored, r);
    QCOMPARE(s.kind, LibraryOutcome::Kind::BadValue);
    // BadValue still counts as ok: the record is found and its values shown.
    QVERIFY(s.ok());
    QCOMPARE(edit_.RecordFound, kTrue);
    QVERIFY(db.shouldWarn(s));
    QCOMPARE(QString::fromStdString(s.title), title);
    QCOMPARE(QString::fromStdString(s.message), QString(message).replace(QStringLiteral("<file>"), path));
    // Its own values, the stored name as it is.
    QCOMPARE(r.name, stored);
    // HenLaw and LogKow keep their own stored texts.
    QCOMPARE(r.texts.at(1), std::string("557"));
    QCOMPARE(r.texts.at(2), std::string("2.13"));
    // The name box's check refuses a name that holds one.
    QCOMPARE(FieldFails(FieldTest::Control, stored), title == QLatin1String("Stored Name Not Usable"));
}

void tst_ChemEnvDb::pathWithFormatMarksIsNamedAsItIs()
{
    // The folder name holds the QString::arg markers %1, %2 and %L1, which the message must show
    // as they are rather than filling them.
    const QString folder = dir_->filePath(QStringLiteral("Program %1 %2 %L1"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/dbChemEnv.sqlite");
    // No file exists at the path, so the listing fails as missing.
    ChemEnvDb db(path.toStdString(), edit_, TheState().Msg);
    std::vector<std::string> names;
    const LibraryOutcome s = db.listNames(DbTable::Chem, names);
    const MessageTable& m = TheState().Msg;
    QCOMPARE(s.message, FillPrompt(m.MsgDbUnavailable, {path.toStdString(), m.MsgDbMissing}));
    // lead is the message text before its %1; the path must follow it exactly, then the
    // missing-file reason.
    const std::string lead = m.MsgDbUnavailable.substr(0, m.MsgDbUnavailable.find("%1"));
    QVERIFY2(s.message.find(lead + path.toStdString() + "\r\ncannot be used: " + m.MsgDbMissing) != std::string::npos,
             s.message.c_str());
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(tst_ChemEnvDb)
#include "tst_chemenvdb.moc"
