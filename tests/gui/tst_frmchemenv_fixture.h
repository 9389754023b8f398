// Shared pieces of the chemical and environment dialog tests: a program
// folder in a temporary directory with its own database file, the two
// editors described for tests that run over both, the start and end of
// each test, and small helpers to drive the dialogs' widgets.
#pragma once

#include <QtTest>
#include <sqlite3.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <clocale>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chemenv/ChemEnvDb.h"
#include "chemenv/DefaultBusyTimeout.h"
#include "chemenv/LibraryEditor.h"
#include "chemenv/frmChemProp.h"
#include "chemenv/frmEnviroProp.h"
#include "core/SimulationState.h"
#include "dialogs/StepHost.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/HeldLock.h"
#include "tests/common/Skip.h"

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

using dialogtesting::StepHostStub;

// The main window as the dialogs see it: the simulation ID and the
// chemical step open.
constexpr int kOpenSteps = 2;

// The start and end of every editor test: the scripted user.
inline void StartEditorTest(dialogtesting::ScriptedUser& user) { user.start(); }
inline void FinishEditorTest(dialogtesting::ScriptedUser& user) { user.finish(); }

// An editor test class holds this for its whole run: a short wait for
// another program's lock in every repository the windows make (the
// confirmation dialogs make their own), so that the tests that hold the
// file locked do not sit out the real three seconds.
class EditorBusyWait : public trophnet::DefaultBusyTimeoutForTests {
public:
    EditorBusyWait() : DefaultBusyTimeoutForTests(100) {}
};

// A program folder of its own with Data/dbChemEnv.sqlite holding a few
// chemicals and the three shipped environments (the default first).
class ProgramFolder : public dialogtesting::TempProgramFolder {
public:
    ProgramFolder(bool withDefault = true)
    {
        db_ = data(QStringLiteral("dbChemEnv.sqlite"));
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
        enter();
    }
    ~ProgramFolder()
    {
        for (const QString& p : immutable_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), p});
        QFile::setPermissions(dataFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(db_, QFile::ReadOwner | QFile::WriteOwner);
    }
    bool ok() const { return ok_; }
    const QString& db() const { return db_; }
    std::vector<Row> rows(bool chem) const { return ReadRows(db_, chem); }

    // Makes the database file, or the Data folder it is in, read-only;
    // false where this user cannot (permissions do not bind the superuser,
    // the immutable attribute does, where the file system has it), with
    // the reason in `why`.
    bool makeReadOnly(bool folder, QString* why = nullptr)
    {
        const QString target = folder ? dataFolder() : db_;
        QFile::setPermissions(target, folder ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner);
        if (!writable(folder))
            return true;
        const int chattr = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), target});
        if (chattr != 0) {
            if (why)
                *why = QStringLiteral("this user writes %1 without write permission, and chattr +i failed: %2")
                           .arg(target, skips::ExecuteResult(chattr));
            return false;
        }
        immutable_ << target;
        if (!writable(folder))
            return true;
        if (why)
            *why = QStringLiteral("%1 takes writes even with the immutable attribute set").arg(target);
        return false;
    }

private:
    QString dataFolder() const { return QFileInfo(db_).absolutePath(); }
    bool writable(bool folder) const
    {
        if (!folder)
            return QFile(db_).open(QIODevice::WriteOnly | QIODevice::Append);
        QFile probe(dataFolder() + QStringLiteral("/probe"));
        const bool made = probe.open(QIODevice::WriteOnly);
        if (made)
            probe.remove();
        return made;
    }

    QString db_;
    bool ok_ = false;
    QStringList immutable_;
};

using dialogtesting::Child;
using dialogtesting::Grab;

inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Click(QWidget* w, const char* button) { Child<QAbstractButton>(w, button)->click(); }

inline void Type(QWidget* w, const char* box, const QString& text)
{
    if (auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(box)))
        e->setText(text);
    else if (auto* c = w->findChild<QComboBox*>(QString::fromLatin1(box)))
        c->setEditText(text);
    else
        dialogtesting::FailMissing("box", QString::fromLatin1(box), w);
}

inline QString Text(QWidget* w, const char* box)
{
    if (auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(box)))
        return e->text();
    if (auto* c = w->findChild<QComboBox*>(QString::fromLatin1(box)))
        return c->currentText();
    if (auto* l = w->findChild<QLabel*>(QString::fromLatin1(box)))
        return l->text();
    dialogtesting::FailMissing("box", QString::fromLatin1(box), w);
    return {};
}

// How a Delete ends, for the tables of what it leaves in the simulation:
// Cancel in the confirmation dialog; Cancel to the restore question, then
// Cancel in the confirmation dialog; or carried through.
enum class DeleteEnd { CancelConfirm, CancelQuestion, Through };

// One row an editor, a pending code (delete, revert, discard) and an end;
// a delete asks no restore question, so it has no row for that end.
inline void AddDeleteRows()
{
    QTest::addColumn<bool>("chem");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("end");
    const struct {
        const char* name;
        int32_t op;
        DeleteEnd end;
    } rows[] = {
        {"delete, Cancel in confirmation", trophnet::DbDelete, DeleteEnd::CancelConfirm},
        {"delete, through", trophnet::DbDelete, DeleteEnd::Through},
        {"revert, Cancel in confirmation", trophnet::DbRevert, DeleteEnd::CancelConfirm},
        {"revert, Cancel to question", trophnet::DbRevert, DeleteEnd::CancelQuestion},
        {"revert, through", trophnet::DbRevert, DeleteEnd::Through},
        {"discard, Cancel in confirmation", trophnet::DbDiscard, DeleteEnd::CancelConfirm},
        {"discard, Cancel to question", trophnet::DbDiscard, DeleteEnd::CancelQuestion},
        {"discard, through", trophnet::DbDiscard, DeleteEnd::Through},
    };
    for (bool chem : {true, false})
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(chem ? "chemical" : "environment"),
                                                                  QLatin1String(r.name))))
                << chem << int(r.op) << int(r.end);
}

// Plays the user in the confirmation dialog up to the row's end, after
// checking that it shows the item Delete handed to it: `label` showing
// `shown`, and the pending code `op`.
inline platform::ModalScript::Handler EndDelete(platform::ScriptedMessages& boxes, int op, DeleteEnd end,
                                                const char* label, const QString& shown)
{
    return [&boxes, op, end, label, shown](QDialog* c) {
        QCOMPARE(Text(c, label), shown);
        QCOMPARE(trophnet::TheState().Edit.DbOperation, op);
        if (end == DeleteEnd::CancelConfirm) {
            Click(c, "cmdCancel");
            return;
        }
        const trophnet::MessageTable& m = trophnet::TheState().Msg;
        if (op != trophnet::DbDelete)
            boxes.expect(m.TitleRestoreOriginal, m.MsgRestoreOriginal,
                         end == DeleteEnd::Through ? platform::MsgOK : platform::MsgCancel);
        Click(c, "cmdOK");
        QCOMPARE(c->isVisible(), end != DeleteEnd::Through);
        if (c->isVisible())
            Click(c, "cmdCancel");
    };
}

// The validation table of the chemical and environment dialogs: one row an
// editor, a box and a text, run once under the C locale and once under the German one
// (decimal comma), with the box the dialog's OK then shows and whether the
// field was rejected (marked) and cleared.
struct ValidationCase {
    const char* name;
    const char* field;
    const char* text;
    const std::string& title;
    const std::string& prompt;
    bool rejected;
    bool cleared;
};

inline void AddValidationColumns()
{
    QTest::addColumn<bool>("chem");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");  // the box the OK then shows
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<bool>("cleared");
}

template <size_t N>
void AddValidationRows(bool chem, const ValidationCase (&cases)[N])
{
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    for (const char* locale : {"C", "de_DE"}) {
        for (const ValidationCase& c : cases)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                         .arg(QLatin1String(chem ? "chemical" : "environment"), locale, c.name)))
                << chem << locale << c.field << c.text << q(c.title) << q(c.prompt) << c.rejected << c.cleared;
    }
}

// A validation row's number locale, from construction until restore().
class RowLocale {
public:
    explicit RowLocale(const QString& locale)
    {
        QLocale::setDefault(QLocale(locale));
        if (locale != QLatin1String("C"))
            std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~RowLocale() { restore(); }
    RowLocale(const RowLocale&) = delete;
    RowLocale& operator=(const RowLocale&) = delete;

    void restore()
    {
        if (restored_)
            return;
        QLocale::setDefault(before_);
        std::setlocale(LC_ALL, "C");
        restored_ = true;
    }

private:
    const QLocale before_;
    bool restored_ = false;
};

// One row of a validation table, as the test function fetches it.
struct ValidationRow {
    bool chem = true;
    QString locale, field, text, title, prompt;
    bool rejected = false, cleared = false;

    static ValidationRow Fetch()
    {
        QFETCH(bool, chem);
        QFETCH(QString, locale);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, prompt);
        QFETCH(bool, rejected);
        QFETCH(bool, cleared);
        return {chem, locale, field, text, title, prompt, rejected, cleared};
    }

    // Types the row's text into its box and presses OK, answering the box
    // the row expects: OK to a rejection, Cancel to the question a passed
    // check leads to.
    void typeAndPressOk(QWidget* d, platform::ScriptedMessages& boxes) const
    {
        Type(d, qPrintable(field), text);
        boxes.expect(title.toStdString(), prompt.toStdString(), rejected ? platform::MsgOK : platform::MsgCancel);
        Click(d, "cmdOK");
    }

    // After the OK: the field is marked and emptied as the row says, and
    // the input error flag follows the rejection.
    void checkField(QWidget* d) const
    {
        QWidget* box = Child<QWidget>(d, field);
        QCOMPARE(platform::FieldHighlighted(box), rejected);
        QCOMPARE(Text(d, qPrintable(field)), cleared ? QString() : text);
        QCOMPARE(trophnet::TheState().Edit.InputError, rejected ? trophnet::kTrue : trophnet::kFalse);
    }
};

// One of the two editors as the tests that run over both drive it: its
// boxes and dialogs by name, its messages, its step and its stored items.
// The names are written out here, not taken from the program, so that an
// editor that used the other one's would be caught.
struct EditorKind {
    bool chem;
    const char* word;  // "chemical" or "environment", for the row names
    const char* title;
    const char* nameBox;
    std::vector<const char*> valueBoxes;
    const char* unitLabel;  // a label of the editor with its unit text
    const char* unitText;
    const char* confirm;
    std::vector<const char*> confirmLabels;  // the name, then the values
    const char* confirmFirst;  // the confirmation's two lines
    const char* confirmSecond;
    const char* confirmUnitLabel;  // a label of the confirmation with its unit text
    const char* confirmUnitText;
    const char* conflict;
    const char* conflictTitle;
    const char* conflictText;  // its Label2
    const char* renameCaption;
    const char* newItem;
    const char* newTitle;
    std::vector<const char*> newBoxes;  // the name, then the values
    std::string trophnet::MessageTable::*titleNotSaved;
    std::string trophnet::MessageTable::*msgDiffers;
    std::string trophnet::MessageTable::*titleNotInDb;
    std::string trophnet::MessageTable::*msgNotInDb;
    std::string trophnet::MessageTable::*msgSaveHint;
    trophnet::Flag trophnet::WorkflowState::*done;
    // The calls to the main window of an OK that completes the step.
    QStringList completed;
    std::vector<Row> seed;
    std::vector<QStringList> seedTexts;  // the seed's values as the boxes show them
};

inline const EditorKind& Kind(bool chem)
{
    using M = trophnet::MessageTable;
    static const EditorKind chemical{
        true, "chemical", "Chemical Properties", "cmbChemName",
        {"txtChemProp2", "txtChemProp3", "txtChemProp4"}, "Label8", "Pa m\u00B3/mol",
        "frmConfirmChem", {"lblChemProp1", "lblChemProp2", "lblChemProp3", "lblChemProp4"}, "Label7", "Label8",
        "Label3(1)", "Pa m\u00B3/mol", "frmDBMessChem", "Chemical Database Message",
        "The Chemical you have selected to save is in the\n"
        "Chemical Database, however one or more of the \n"
        "Chemical properties differ from those in the Database.",
        "RENAME this chemical and add to the database.",
        "frmNewChem", "New Chemical", {"txtChemProp1", "txtChemProp2", "txtChemProp3", "txtChemProp4"},
        &M::TitleChemNotSaved, &M::MsgCurChemDiffers, &M::TitleChemNotInDb, &M::MsgChemNotInDb,
        &M::MsgSaveChemHint, &trophnet::WorkflowState::ChemPropDone, {"enable3", "mark2", "focus3"},
        {{QStringLiteral("Hexachlorobenzene"), {284.8, 131, 5.5}},
         {QStringLiteral("Naphthalene"), {128.2, 43, 3.37}},
         {QStringLiteral("Pyrene"), {202.3, 0.92, 5.18}}},
        {{"284.8", "131", "5.5"}, {"128.2", "43", "3.37"}, {"202.3", "0.92", "5.18"}}};
    static const EditorKind environment{
        false, "environment", "Environmental Properties", "cmbEnvName",
        {"txtEnviroProp1", "txtEnviroProp2", "txtEnviroProp3", "txtEnviroProp4", "txtEnviroProp5", "txtEnviroProp6"},
        "Label13", "m\u00B3/m\u00B3", "frmConfirmEnv",
        {"lblEnviroProp0", "lblEnviroProp1", "lblEnviroProp2", "lblEnviroProp3", "lblEnviroProp4",
         "lblEnviroProp5", "lblEnviroProp6"},
        "Label9", "Label10", "lblUnit(3)", "m\u00B3/m\u00B3", "frmDBMessEnv", "Environment Database Message",
        "The Environment you have selected to save is in the\n"
        "Environment Database, however one or more of the \n"
        "Environment properties differ from those in the Database.",
        "RENAME this environment and add to the database.",
        "frmNewEnv", "New Environment",
        {"txtEnviroprop0", "txtEnviroProp1", "txtEnviroProp2", "txtEnviroProp3", "txtEnviroProp4",
         "txtEnviroProp5", "txtEnviroProp6"},
        &M::TitleEnvNotSaved, &M::MsgCurEnvDiffers, &M::TitleEnvNotInDb, &M::MsgEnvNotInDb, &M::MsgSaveEnvHint,
        &trophnet::WorkflowState::EnvPropDone, {"enable4", "mark3", "focus4"},
        {{QStringLiteral("Lake Merrowin"), {2, 0.2, 0.2, 0.04, 1500, 2400}},
         {QStringLiteral("Turbid river"), {50, 0.3, 0.05, 0.02, 2000, 2500}},
         {QStringLiteral("Eutrophic pond"), {10, 0.1, 0.3, 0.1, 1200, 2200}}},
        {{"2", "0.2", "0.2", "0.04", "1500", "2400"},
         {"50", "0.3", "0.05", "0.02", "2000", "2500"},
         {"10", "0.1", "0.3", "0.1", "1200", "2200"}}};
    return chem ? chemical : environment;
}

// The kind column of a table over both editors; a row name starts with
// the kind's word.
inline void AddKindColumn() { QTest::addColumn<bool>("chem"); }
inline QTestData& NewKindRow(bool chem, const char* name)
{
    return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(Kind(chem).word),
                                                                 QLatin1String(name))))
           << chem;
}

// The editor loaded and shown.
inline std::unique_ptr<trophnet::LibraryEditor> Open(const EditorKind& k, trophnet::StepHost& host)
{
    std::unique_ptr<trophnet::LibraryEditor> d;
    if (k.chem)
        d = std::make_unique<trophnet::frmChemProp>(host, nullptr);
    else
        d = std::make_unique<trophnet::frmEnviroProp>(host, nullptr);
    d->load();
    d->show();
    return d;
}

// The name box losing the focus, as it does when the user moves on.
inline void LeaveNameBox(const EditorKind& k, QWidget* d)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(Child<QWidget>(d, k.nameBox), &out);
}

// Opened with a name typed into the name box and the box left (so the
// environment's Save and Delete follow the name).
inline std::unique_ptr<trophnet::LibraryEditor> OpenOn(const EditorKind& k, trophnet::StepHost& host,
                                                      const QString& name)
{
    auto d = Open(k, host);
    Type(d.get(), k.nameBox, name);
    LeaveNameBox(k, d.get());
    return d;
}

inline QStringList Values(const EditorKind& k, QWidget* d)
{
    QStringList v;
    for (const char* b : k.valueBoxes)
        v << Text(d, b);
    return v;
}

inline void SetValues(const EditorKind& k, QWidget* d, const QStringList& v)
{
    for (size_t i = 0; i < k.valueBoxes.size(); ++i)
        Type(d, k.valueBoxes[i], v[int(i)]);
}

// As SetValues, key by key as the user types them.
inline void KeyInValues(const EditorKind& k, QWidget* d, const QStringList& v)
{
    for (size_t i = 0; i < k.valueBoxes.size(); ++i) {
        auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(k.valueBoxes[i]));
        if (!e) {
            dialogtesting::FailMissing("box", QString::fromLatin1(k.valueBoxes[i]), d);
            return;
        }
        e->selectAll();
        QTest::keyClicks(e, v[int(i)]);
    }
}

inline QStringList ListedNames(const QComboBox* box)
{
    QStringList n;
    for (int i = 0; i < box->count(); ++i)
        n << box->itemText(i);
    return n;
}

// The simulation's item of the kind, read straight from the state.
struct StateItem {
    std::string name;
    std::vector<float> values;
    bool operator==(const StateItem& o) const { return name == o.name && values == o.values; }
};

inline StateItem ItemOf(const EditorKind& k)
{
    const trophnet::SimulationState& s = trophnet::TheState();
    if (k.chem)
        return {s.Chem.ChemName, {s.Chem.MolMass, s.Chem.HenLaw, s.Chem.LogKow}};
    const trophnet::EnvironmentInput& e = s.Env;
    return {e.EnvName, {e.SusMatCon, e.VolFracSol, e.OrgCarbSus, e.OrgCarbSed, e.DenPar, e.DenSed}};
}

inline void SetItem(const EditorKind& k, const StateItem& item)
{
    trophnet::SimulationState& s = trophnet::TheState();
    const std::vector<float>& v = item.values;
    if (k.chem)
        s.Chem = {item.name, v[0], v[1], v[2]};
    else
        s.Env = {item.name, v[0], v[1], v[2], v[3], v[4], v[5]};
}

inline StateItem ItemFrom(const Row& r)
{
    StateItem item{r.name.toStdString(), {}};
    for (double v : r.values)
        item.values.push_back(float(v));
    return item;
}

// Save and Delete are enabled together: the pair as the tests compare it,
// so that a window that enables one without the other fails the comparison
// with both named, against BothEnabled(...).
inline QString SaveAndDelete(QWidget* d)
{
    const auto state = [d](const char* button) {
        return QLatin1String(Child<QAbstractButton>(d, button)->isEnabled() ? "enabled" : "disabled");
    };
    return QStringLiteral("Save %1, Delete %2").arg(state("cmdSave"), state("cmdDelete"));
}
inline QString BothEnabled(bool enabled)
{
    const QLatin1String state(enabled ? "enabled" : "disabled");
    return QStringLiteral("Save %1, Delete %2").arg(state, state);
}

// The same item as a test compares it, so that a difference shows.
inline QString Shown(const StateItem& item)
{
    QStringList v;
    for (float f : item.values)
        v << QString::number(f, 'g', 9);
    return QString::fromStdString(item.name) + QStringLiteral(": ") + v.join(QLatin1Char(' '));
}

}  // namespace testing
