// Reading and writing the test's own files, and running SQL on a database
// file as another program would: the data tests put a library into the
// state a case needs and read back what the program left.
#pragma once

#include <QFile>
#include <QString>
#include <QtTest>
#include <sqlite3.h>

namespace testfiles {

// The two tables of the chemical and environment database, as a test
// makes them from nothing.
inline const char* const kSchema =
    "CREATE TABLE Chem (ChemName TEXT, MolMass REAL, HenLaw REAL, LogKow REAL, Id INTEGER PRIMARY KEY);"
    "CREATE TABLE Env (EnvName TEXT, SusMatCon REAL, VolFracSol REAL, OrgCarbSus REAL, OrgCarbSed REAL,"
    " DenPar REAL, DenSed REAL, Id INTEGER PRIMARY KEY);";

// The bytes of a file; empty when it cannot be read.
inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces a file's bytes; fails the test where it cannot.
inline void PutFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Runs `sql` on the database file at `path` (made when `create` and absent);
// fails the test with SQLite's message where it cannot.
inline void Exec(const QString& path, const QString& sql, bool create = true)
{
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    const QString msg = err ? QString::fromUtf8(err) : QString();
    sqlite3_free(err);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(msg));
}

}  // namespace testfiles
