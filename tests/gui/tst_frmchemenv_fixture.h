// Shared pieces of the chemical and environment dialog tests: a program
// folder in a temporary directory with its own database file, a stand-in
// main window, and small helpers to drive the dialogs' widgets.
#pragma once

#include <QtTest>
#include <sqlite3.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

#include "core/SimulationState.h"
#include "platform/Platform.h"
#include "platform/StepHost.h"

namespace testing {

struct Row {
    QString name;
    std::vector<double> values;
    bool operator==(const Row& o) const { return name == o.name && values == o.values; }
};

inline const char* TableOf(bool chem) { return chem ? "Chem" : "Env"; }

// Runs SQL on a database file beside the program under test.
inline bool ExecSql(const QString& path, const QString& sql, bool create = false)
{
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (err)
        qWarning("%s", err);
    sqlite3_free(err);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

// Every record of a table in stored order, read straight from the file.
inline std::vector<Row> ReadRows(const QString& path, bool chem)
{
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(TableOf(chem)));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        const int values = chem ? 3 : 6;
        while (sqlite3_step(st) == SQLITE_ROW) {
            Row r;
            r.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            for (int i = 1; i <= values; ++i)
                r.values.push_back(sqlite3_column_double(st, i));
            rows.push_back(r);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

inline QStringList Names(const std::vector<Row>& rows)
{
    QStringList n;
    for (const Row& r : rows)
        n << r.name;
    return n;
}

// The main window as the dialogs see it.
class FakeHost : public platform::StepHost {
public:
    bool enabled[6] = {true, true, false, false, false, false};
    QStringList calls;

    bool isStepEnabled(platform::Step s) const override { return enabled[static_cast<int>(s)]; }
    void enableStep(platform::Step s) override
    {
        enabled[static_cast<int>(s)] = true;
        calls << QStringLiteral("enable%1").arg(static_cast<int>(s));
    }
    void markStepDone(platform::Step s) override { calls << QStringLiteral("mark%1").arg(static_cast<int>(s)); }
    void enableCompute() override { calls << QStringLiteral("compute"); }
    void focusStep(platform::Step s) override { calls << QStringLiteral("focus%1").arg(static_cast<int>(s)); }
    void focusCompute() override { calls << QStringLiteral("focusCompute"); }
};

// A program folder of its own with Data/dbChemEnv.sqlite holding a few
// chemicals and the three shipped environments (the default first).
class ProgramFolder {
public:
    ProgramFolder(bool withDefault = true)
    {
        QDir(dir_.path()).mkpath(QStringLiteral("Data"));
        QDir(dir_.path()).mkpath(QStringLiteral("Images"));
        QFile::copy(QStringLiteral(TROPHNET_SOURCE_DIR "/assets/Images/W95Info.ico"),
                    dir_.path() + QStringLiteral("/Images/W95Info.ico"));
        db_ = dir_.path() + QStringLiteral("/Data/dbChemEnv.sqlite");
        QString sql = QStringLiteral(
            "CREATE TABLE Chem (ChemName TEXT, MolMass REAL, HenLaw REAL, LogKow REAL, Id INTEGER PRIMARY KEY);"
            "CREATE TABLE Env (EnvName TEXT, SusMatCon REAL, VolFracSol REAL, OrgCarbSus REAL,"
            " OrgCarbSed REAL, DenPar REAL, DenSed REAL, Id INTEGER PRIMARY KEY);"
            "INSERT INTO Chem VALUES ('Hexachlorobenzene', 284.8, 131, 5.5, NULL);"
            "INSERT INTO Chem VALUES ('Naphthalene', 128.2, 43, 3.37, NULL);"
            "INSERT INTO Chem VALUES ('Pyrene', 202.3, 0.92, 5.18, NULL);");
        if (withDefault)
            sql += QStringLiteral("INSERT INTO Env VALUES ('Lake Merrowin', 2, 0.2, 0.2, 0.04, 1500, 2400, NULL);");
        sql += QStringLiteral(
            "INSERT INTO Env VALUES ('Turbid river', 50, 0.3, 0.05, 0.02, 2000, 2500, NULL);"
            "INSERT INTO Env VALUES ('Eutrophic pond', 10, 0.1, 0.3, 0.1, 1200, 2200, NULL);");
        ok_ = ExecSql(db_, sql, true);
        platform::SetProgramFolder(dir_.path());
        trophnet::ResetState();
        trophnet::InitGlobals();
    }
    ~ProgramFolder()
    {
        QFile::setPermissions(db_, QFile::ReadOwner | QFile::WriteOwner);
        platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    }
    bool ok() const { return ok_; }
    const QString& db() const { return db_; }
    std::vector<Row> rows(bool chem) const { return ReadRows(db_, chem); }

private:
    QTemporaryDir dir_;
    QString db_;
    bool ok_ = false;
};

template <typename T>
T* Child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qWarning("no child %s in %s", name, qPrintable(w->objectName()));
    return c;
}

inline void Click(QWidget* w, const char* button) { Child<QAbstractButton>(w, button)->click(); }

inline void Type(QWidget* w, const char* box, const QString& text)
{
    if (auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(box)))
        e->setText(text);
    else if (auto* c = w->findChild<QComboBox*>(QString::fromLatin1(box)))
        c->setEditText(text);
    else
        qWarning("no box %s", box);
}

inline QString Text(QWidget* w, const char* box)
{
    if (auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(box)))
        return e->text();
    if (auto* c = w->findChild<QComboBox*>(QString::fromLatin1(box)))
        return c->currentText();
    if (auto* l = w->findChild<QLabel*>(QString::fromLatin1(box)))
        return l->text();
    qWarning("no box %s", box);
    return {};
}

// Saves a picture of a window when TROPHNET_GRAB_DIR names a folder.
inline void Grab(QWidget* w, const QString& name)
{
    const QByteArray dir = qgetenv("TROPHNET_GRAB_DIR");
    if (dir.isEmpty())
        return;
    w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace testing
