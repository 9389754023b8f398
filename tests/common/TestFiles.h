// Reading and writing the test's own files, and running SQL on a database
// file as another program would: the data tests put a library into the
// state a case needs and read back what the program left.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QtTest>
#include <sqlite3.h>
#include <sys/stat.h>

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

// Every file and folder below `root` with its bytes, to show that nothing
// changed: a folder as "(folder)", anything but a regular file (a FIFO
// would hold the test) as "(not a regular file)".
inline QMap<QString, QByteArray> Tree(const QString& root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        struct stat info {};
        const bool known = ::lstat(QFile::encodeName(p).constData(), &info) == 0;
        QByteArray bytes("(not a regular file)");
        if (known && S_ISDIR(info.st_mode))
            bytes = "(folder)";
        else if (known && S_ISREG(info.st_mode))
            bytes = FileBytes(p);
        entries.insert(QDir(root).relativeFilePath(p), bytes);
    }
    return entries;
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
