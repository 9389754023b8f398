#include "ChemEnvDb.h"

#include <QFileInfo>
#include <QString>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "core/CasePath.h"
#include "core/CodePage.h"
#include "core/DefaultItems.h"
#include "core/FieldTests.h"
#include "core/LibraryText.h"
#include "core/MessageTable.h"
#include "core/NumberText.h"

namespace trophnet {

namespace {

// The table's texts use "%3" for the part of a reason they name.
std::string WithPart(const std::string& text, const std::string& part) { return FillPrompt(text, {"%1", "%2", part}); }

// Identifiers are our own constants, never user text; quoting only keeps
// them apart from SQL keywords.
std::string Quoted(const std::string& identifier) { return "\"" + identifier + "\""; }

class Connection {
public:
    Connection() = default;
    ~Connection()
    {
        if (db_) {
            if (!sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(db_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3*& handle() { return db_; }
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql)
    {
        rc_ = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// The rowid, the name and the numeric columns of `table`; `where`
// narrows the rows, which come in stored order.
std::string SelectAll(DbTable table, const std::string& where = std::string())
{
    std::string sql = "SELECT rowid";
    for (const std::string& c : TableColumns(table))
        sql += ", " + Quoted(c);
    sql += " FROM " + Quoted(TableName(table)) + where + " ORDER BY rowid";
    return sql;
}

std::string ColumnText(sqlite3_stmt* st, int col)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

// A row of SelectAll into `record`, every numeric field as find gives it.
void ReadRecord(sqlite3_stmt* st, DbTable table, StoredRecord& record)
{
    record = StoredRecord();
    record.rowid = sqlite3_column_int64(st, 0);
    record.name = ColumnText(st, 1);
    for (int i = 0; i < ValueCount(table); ++i) {
        const int col = i + 2;
        const int type = sqlite3_column_type(st, col);
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            const double v = sqlite3_column_double(st, col);
            record.values.push_back(v);
            record.texts.push_back(NumberTextDouble(v, 15));
            record.holds.push_back(FieldHolds::Number);
            continue;
        }
        // Text, a NULL or binary data is no number: never taken for 0
        // or for its leading digits. The value is NaN, which equals no
        // box, and the box shows what is stored, which no validation
        // lets pass as a number.
        record.values.push_back(std::numeric_limits<double>::quiet_NaN());
        record.texts.push_back(type == SQLITE_TEXT ? ColumnText(st, col) : std::string());
        record.holds.push_back(type == SQLITE_TEXT   ? FieldHolds::Text
                               : type == SQLITE_NULL ? FieldHolds::Null
                                                     : FieldHolds::Binary);
    }
}

FieldHolds HoldsOf(const StoredRecord& record, size_t field)
{
    if (field < record.holds.size())
        return record.holds[field];
    return field < record.values.size() && std::isnan(record.values[field]) ? FieldHolds::Text : FieldHolds::Number;
}

// RecordImage's parts: "<rowid>;<bytes of the name>:<name>", then for each
// numeric field ";n" and the double in hexadecimal (every bit of it), or
// for a field that holds no number ";t<bytes>:" and its stored text, ";z"
// for NULL or ";b" for binary data.
std::string Counted(const std::string& text) { return std::to_string(text.size()) + ":" + text; }

int64_t RowidOf(const std::string& image) { return std::strtoll(image.c_str(), nullptr, 10); }

// The rowid and name of an image (the values are only ever compared whole).
void ParseImage(const std::string& image, StoredRecord& record)
{
    record = StoredRecord();
    record.rowid = RowidOf(image);
    const size_t semi = image.find(';');
    if (semi == std::string::npos)
        return;
    const size_t colon = image.find(':', semi);
    if (colon == std::string::npos)
        return;
    const size_t bytes = std::strtoull(image.c_str() + semi + 1, nullptr, 10);
    record.name = image.substr(colon + 1, bytes);
}

// The item in a message: "chemical" or "environment".
const char* ItemWord(DbTable table) { return table == DbTable::Chem ? "chemical" : "environment"; }

enum class Stage { Read, Write };

// An outcome whose message names the file (%1) and the reason (%2).
LibraryOutcome Composed(LibraryOutcome::Kind kind, const std::string& path, const std::string& reason,
                  const std::string& title, const std::string& message)
{
    LibraryOutcome s;
    s.kind = kind;
    s.reason = reason;
    s.title = title;
    s.message = FillPrompt(message, {path, reason});
    return s;
}

LibraryOutcome WriteFailedStatus(const MessageTable& m, const std::string& path, const std::string& reason,
                                 LibraryOutcome::Kind kind = LibraryOutcome::Kind::Failed)
{
    return Composed(kind, path, reason, m.TitleDbWriteFailed, m.MsgDbWriteFailed);
}

// A read that another program's lock kept out for the whole wait.
bool ReadLocked(const MessageTable& m, const LibraryOutcome& read)
{
    return read.kind == LibraryOutcome::Kind::Unavailable && read.reason == m.MsgDbLocked;
}

// A write that a failed read stopped: the read's reason, as a write's.
LibraryOutcome RefusedWrite(const MessageTable& m, const std::string& path, const LibraryOutcome& readFailure)
{
    return WriteFailedStatus(m, path, readFailure.reason,
                             ReadLocked(m, readFailure) ? LibraryOutcome::Kind::Busy : LibraryOutcome::Kind::Failed);
}

// The folder that holds the file, where a write puts its journal.
std::string FolderOf(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
}

// access() rather than the permission bits: it also knows the superuser,
// read-only mounts and the immutable attribute.
bool FolderWritable(const std::string& path) { return ::access(FolderOf(path).c_str(), W_OK) == 0; }

// The busy handler: waits for another program's lock in growing steps, as
// the engine's own timeout does, up to `budgetMs` for each lock met, and
// counts the locks it waited for. A budget of 0 gives up at once.
struct LockWaiter {
    int budgetMs = 0;
    int* waits = nullptr;
    int slept = 0;

    static int onBusy(void* self, int count)
    {
        static const int kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
        auto* w = static_cast<LockWaiter*>(self);
        if (count == 0)
            w->slept = 0;
        if (w->slept >= w->budgetMs)
            return 0;
        if (count == 0)
            ++*w->waits;
        const int step = count < 12 ? kSteps[count] : 100;
        const int ms = std::min(step, w->budgetMs - w->slept);
        sqlite3_sleep(ms);
        w->slept += ms;
        return 1;
    }
};

class Operation {
public:
    // The file is found whatever the letter case of its folder's and its
    // own name (a library brought from a file system that ignores case).
    Operation(const std::string& path, const MessageTable& msg, int busyMs, int& lockWaits)
        : path_(FindPathIgnoringCase(path)), msg_(msg)
    {
        waiter_.budgetMs = busyMs;
        waiter_.waits = &lockWaits;
    }

    // Opens the existing file and checks that `table` has every column
    // the program reads. Never creates the file.
    LibraryOutcome open(DbTable table)
    {
        std::error_code ec;
        if (!std::filesystem::exists(path_, ec))
            return unavailable(msg().MsgDbMissing);
        if (!std::filesystem::is_regular_file(path_, ec))
            return unavailable(msg().MsgDbUnreadable);
        const int rc = sqlite3_open_v2(path_.c_str(), &db_.handle(), SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            return failure(Stage::Read, rc);
        sqlite3_extended_result_codes(db_.get(), 1);
        sqlite3_busy_handler(db_.get(), &LockWaiter::onBusy, &waiter_);
        return checkShape(table);
    }

    sqlite3* db() const { return db_.get(); }

    LibraryOutcome failure(Stage stage, int rc) const
    {
        const MessageTable& m = msg();
        std::string reason;
        const int primary = rc & 0xff;
        const bool locked = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        // A write into a folder where its journal cannot be made fails as
        // read-only (or as a journal that cannot be opened), though the
        // file itself may be writable: the folder is what to name then.
        const bool journalRefused = stage == Stage::Write &&
                                    (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
                                     primary == SQLITE_PERM) &&
                                    (rc == SQLITE_READONLY_DIRECTORY || !FolderWritable(path_));
        if (locked) {
            reason = m.MsgDbLocked;
        } else if (journalRefused) {
            reason = folderReadOnly();
        } else {
            switch (primary) {
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
            case SQLITE_FORMAT:
                reason = m.MsgDbCorrupt;
                break;
            case SQLITE_READONLY:
                reason = m.MsgDbReadOnly;
                break;
            case SQLITE_CANTOPEN:
            case SQLITE_PERM:
            case SQLITE_AUTH:
                if (stage == Stage::Read) {
                    reason = m.MsgDbUnreadable;
                    break;
                }
                [[fallthrough]];
            default: {
                const char* engine = db_.get() ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
                reason = WithPart(m.MsgDbEngine, engine ? engine : "");
                break;
            }
            }
        }
        if (stage == Stage::Read)
            return unavailable(reason);
        return WriteFailedStatus(msg_, path_, reason,
                                 locked ? LibraryOutcome::Kind::Busy : LibraryOutcome::Kind::Failed);
    }

    // The reason that names the folder of the file.
    std::string folderReadOnly() const { return WithPart(msg().MsgDbFolderReadOnly, FolderOf(path_)); }

    LibraryOutcome unavailable(const std::string& reason) const
    {
        return status(LibraryOutcome::Kind::Unavailable, reason, msg().TitleDbUnavailable, msg().MsgDbUnavailable);
    }

    LibraryOutcome writeFailed(const std::string& reason) const { return WriteFailedStatus(msg_, path_, reason); }

    // For an add decided on a name that was not stored: whether a record
    // of that name (ignoring letter case, as the lookups do) is stored now.
    // For a change of the record `own`: whether the name reaches another
    // record than that one. A record keeps its own name, in any letters,
    // also where an older version left a second record of that name; a
    // record `own` that is gone is left to the write, which says so.
    LibraryOutcome nameTaken(sqlite3* db, DbTable table, const std::string& name, int64_t own = 0) const
    {
        if (name.empty())
            return {};
        const std::string wanted = FoldName(name);
        Statement st(db, "SELECT rowid, " + Quoted(TableColumns(table)[0]) + " FROM " + Quoted(TableName(table)));
        if (st.prepareCode() != SQLITE_OK)
            return failure(Stage::Write, st.prepareCode());
        bool taken = false;
        bool ownStored = own == 0;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            const bool isOwn = own != 0 && sqlite3_column_int64(st.get(), 0) == own;
            ownStored = ownStored || isOwn;
            if (sqlite3_column_type(st.get(), 1) == SQLITE_NULL)
                continue;
            if (FoldName(ColumnText(st.get(), 1)) != wanted)
                continue;
            if (isOwn)
                return {};
            taken = true;
        }
        if (rc != SQLITE_DONE)
            return failure(Stage::Write, rc);
        if (!taken || !ownStored)
            return {};
        // In the words of an add's refusal: the item of that name is
        // another than the one the user changes.
        LibraryOutcome s = writeFailed(msg().MsgDbNameStored);
        s.kind = LibraryOutcome::Kind::NameStored;
        return s;
    }

    // A change or delete of the record `rowid` when that record is the
    // protected default, as the table holds it inside the write's
    // transaction: refused whatever asked for it.
    LibraryOutcome protectedRecord(sqlite3* db, DbTable table, int64_t rowid) const
    {
        Statement st(db, SelectAll(table, " WHERE rowid = ?1"));
        if (st.prepareCode() != SQLITE_OK)
            return failure(Stage::Write, st.prepareCode());
        sqlite3_bind_int64(st.get(), 1, rowid);
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE)
            return {};
        if (rc != SQLITE_ROW)
            return failure(Stage::Write, rc);
        if (sqlite3_column_type(st.get(), 1) == SQLITE_NULL || !IsProtectedRecord(table, ColumnText(st.get(), 1)))
            return {};
        return writeFailed(FillPrompt(msg().MsgDefaultProtected, {ItemWord(table), DefaultName}));
    }

    // For a change, delete or revert decided on the record of `premise`
    // (Premise::Stored with the RecordImage of a find): whether the record
    // of its rowid is still that record, as every other copy of the
    // program left it. Other premises pass.
    LibraryOutcome stillHolds(sqlite3* db, DbTable table, const Premise& premise, Stage stage) const
    {
        if (premise.kind != Premise::Kind::Stored || premise.shown.empty())
            return {};
        const int64_t rowid = RowidOf(premise.shown);
        Statement st(db, SelectAll(table, " WHERE rowid = ?1"));
        if (st.prepareCode() != SQLITE_OK)
            return failure(stage, st.prepareCode());
        sqlite3_bind_int64(st.get(), 1, rowid);
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE)
            return recordGone(table, premise);
        if (rc != SQLITE_ROW)
            return failure(stage, rc);
        StoredRecord now;
        ReadRecord(st.get(), table, now);
        if (RecordImage(now) == premise.shown)
            return {};
        StoredRecord shown;
        ParseImage(premise.shown, shown);
        if (sqlite3_column_type(st.get(), 1) == SQLITE_NULL)
            return recordGone(table, premise);
        // The name in other letters is the same record renamed, and so is
        // the default's name (which no other record may take); another
        // name may as well be another record given the rowid, and the name
        // shown is gone either way.
        const bool sameItem = FoldName(now.name) == FoldName(shown.name);
        if (now.name != shown.name && (sameItem || IsProtectedRecord(table, now.name)))
            return renamed(table, shown.name, now.name);
        if (!sameItem)
            return recordGone(table, premise);
        return meanwhile(LibraryOutcome::Kind::Changed, table, shown.name);
    }

    // The record shown as `shownName` is stored as `nowName`, in other
    // letters (the same item changed, decided on again) or as the default
    // (the name shown no longer stored).
    LibraryOutcome renamed(DbTable table, const std::string& shownName, const std::string& nowName) const
    {
        const MessageTable& m = msg();
        const bool sameItem = FoldName(nowName) == FoldName(shownName);
        const std::string ending =
            sameItem ? m.MsgDbRenamedCompared : FillPrompt(m.MsgDbRenamedDefault, {ItemWord(table), nowName});
        LibraryOutcome s;
        s.kind = sameItem ? LibraryOutcome::Kind::Changed : LibraryOutcome::Kind::NotStored;
        s.reason = sameItem ? m.MsgDbRecordChanged : m.MsgDbRecordGone;
        s.title = m.TitleDbRenamedMeanwhile;
        s.message = FillPrompt(m.MsgDbRenamedMeanwhile, {path_, ItemWord(table), shownName, nowName, ending});
        return s;
    }

    // What a change or delete of the record `rowid` checks inside its
    // transaction: the default is never written, and the record is still
    // the one the user decided on.
    LibraryOutcome checkedWrite(sqlite3* db, DbTable table, int64_t rowid, const Premise& premise) const
    {
        // The record renamed onto the default meanwhile is told as renamed.
        const LibraryOutcome holds = stillHolds(db, table, premise, Stage::Write);
        if (holds.kind != LibraryOutcome::Kind::Ok)
            return holds;
        return protectedRecord(db, table, rowid);
    }

    // The record a change or delete was decided on is not stored any more.
    LibraryOutcome recordGone(DbTable table, const Premise& premise) const
    {
        StoredRecord shown;
        ParseImage(premise.shown, shown);
        return meanwhile(LibraryOutcome::Kind::NotStored, table, shown.name);
    }
    // A record of `rowid` that a write without a shown record no longer finds.
    LibraryOutcome recordGone() const
    {
        LibraryOutcome s = writeFailed(msg().MsgDbRecordGone);
        s.kind = LibraryOutcome::Kind::NotStored;
        return s;
    }

    // Another copy of the program or another program (the database cannot
    // tell which) changed or removed the record since the user was shown
    // it: the words say so, and that nothing was written.
    LibraryOutcome meanwhile(LibraryOutcome::Kind kind, DbTable table, const std::string& name) const
    {
        const MessageTable& m = msg();
        LibraryOutcome s;
        s.kind = kind;
        const bool gone = kind == LibraryOutcome::Kind::NotStored;
        s.reason = gone ? m.MsgDbRecordGone : m.MsgDbRecordChanged;
        s.title = gone ? m.TitleDbRemovedMeanwhile : m.TitleDbChangedMeanwhile;
        s.message = FillPrompt(gone ? m.MsgDbRemovedMeanwhile : m.MsgDbChangedMeanwhile,
                               {path_, ItemWord(table), name});
        return s;
    }

    // After a successful read: Ok, or ReadOnly when no write could go
    // through. The engine falls back to reading alone when the file itself
    // cannot be written; a write also needs the folder, for its journal.
    LibraryOutcome readStatus() const
    {
        std::string reason;
        if (sqlite3_db_readonly(db_.get(), "main") == 1)
            reason = msg().MsgDbReadOnly;
        else if (!FolderWritable(path_))
            reason = folderReadOnly();
        if (reason.empty())
            return {};
        return status(LibraryOutcome::Kind::ReadOnly, reason, msg().TitleDbReadOnly, msg().MsgDbOpenedReadOnly);
    }

    // Opens the file for a write: a file that cannot be opened fails the
    // write too, so that it gets its warning.
    LibraryOutcome openForWrite(DbTable table)
    {
        const LibraryOutcome s = open(table);
        return s.ok() ? s : RefusedWrite(msg_, path_, s);
    }

    // Runs one write statement inside a transaction; `bind` binds its
    // parameters. `expectOne` asks that exactly one row changed (change and
    // delete of a found record), else nothing is kept.
    // `check` runs first inside the transaction, on the table as every
    // other copy of the program left it; a status other than Ok is
    // returned with nothing written.
    template <typename Bind, typename Check>
    LibraryOutcome write(const std::string& sql, Bind bind, bool expectOne, Check check)
    {
        if (sqlite3_db_readonly(db_.get(), "main") == 1)
            return writeFailed(msg().MsgDbReadOnly);
        int rc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return failure(Stage::Write, rc);
        {
            const LibraryOutcome checked = check(db_.get());
            if (checked.kind != LibraryOutcome::Kind::Ok)
                return rollback(checked);
        }
        {
            Statement st(db_.get(), sql);
            if (st.prepareCode() != SQLITE_OK)
                return rollback(failure(Stage::Write, st.prepareCode()));
            bind(st.get());
            rc = sqlite3_step(st.get());
            if (rc != SQLITE_DONE)
                return rollback(failure(Stage::Write, rc));
        }
        if (expectOne && sqlite3_changes(db_.get()) != 1)
            return rollback(recordGone());
        rc = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rollback(failure(Stage::Write, rc));
        return {};
    }

private:
    const MessageTable& msg() const { return msg_; }

    LibraryOutcome status(LibraryOutcome::Kind kind, const std::string& reason, const std::string& title,
                    const std::string& message) const
    {
        return Composed(kind, path_, reason, title, message);
    }

    LibraryOutcome rollback(LibraryOutcome status)
    {
        if (!sqlite3_get_autocommit(db_.get()))
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return status;
    }

    LibraryOutcome checkShape(DbTable table)
    {
        Statement st(db_.get(), "SELECT name FROM pragma_table_info(?1)");
        if (st.prepareCode() != SQLITE_OK)
            return failure(Stage::Read, st.prepareCode());
        sqlite3_bind_text(st.get(), 1, TableName(table), -1, SQLITE_STATIC);
        std::vector<std::string> present;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            present.push_back(FoldName(t ? t : ""));
        }
        if (rc != SQLITE_DONE)
            return failure(Stage::Read, rc);
        const std::string tableText = std::string("the table ") + TableName(table);
        if (present.empty())
            return unavailable(WithPart(msg().MsgDbWrongShape, tableText));
        for (const std::string& c : TableColumns(table)) {
            const std::string folded = FoldName(c);
            if (std::find(present.begin(), present.end(), folded) == present.end())
                return unavailable(WithPart(msg().MsgDbWrongShape, "the column " + c + " of " + tableText));
        }
        return {};
    }

    std::string path_;
    const MessageTable& msg_;
    // Declared before the connection, which uses it until it is closed.
    LockWaiter waiter_;
    Connection db_;
};

// Reads the rows of `table` in stored order until `onRow` returns true
// (found) or the rows end.
template <typename OnRow>
LibraryOutcome ReadRows(Operation& op, DbTable table, OnRow onRow)
{
    LibraryOutcome s = op.open(table);
    if (!s.ok())
        return s;
    Statement st(op.db(), SelectAll(table));
    if (st.prepareCode() != SQLITE_OK)
        return op.failure(Stage::Read, st.prepareCode());
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        if (onRow(st.get()))
            return op.readStatus();
    }
    if (rc != SQLITE_DONE)
        return op.failure(Stage::Read, rc);
    return op.readStatus();
}

// Binds the name as ?1 and the leading-number parse of each value text as
// ?2.., a missing text counting as empty (0).
void BindRecord(sqlite3_stmt* st, DbTable table, const std::string& name,
                const std::vector<std::string>& valueTexts)
{
    sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    for (int i = 0; i < ValueCount(table); ++i) {
        const size_t k = static_cast<size_t>(i);
        const double v = k < valueTexts.size() ? LeadingNumber(valueTexts[k]) : 0.0;
        sqlite3_bind_double(st, i + 2, v);
    }
}

}  // namespace

const char* TableName(DbTable table) { return table == DbTable::Chem ? "Chem" : "Env"; }

const std::vector<std::string>& TableColumns(DbTable table)
{
    static const std::vector<std::string> chem{"ChemName", "MolMass", "HenLaw", "LogKow"};
    static const std::vector<std::string> env{"EnvName",    "SusMatCon", "VolFracSol", "OrgCarbSus",
                                              "OrgCarbSed", "DenPar",    "DenSed"};
    return table == DbTable::Chem ? chem : env;
}

int ValueCount(DbTable table) { return static_cast<int>(TableColumns(table).size()) - 1; }

namespace {

ItemLibrary LibraryOf(DbTable table)
{
    return table == DbTable::Env ? ItemLibrary::Environments : ItemLibrary::Chemicals;
}

}  // namespace

bool IsProtectedRecord(DbTable table, const std::string& storedName)
{
    const auto sameStored = [](const std::string& a, const std::string& b) { return a == b; };
    return ReachesDefault(LibraryOf(table), storedName, sameStored);
}

bool ReachesProtectedRecord(DbTable table, const std::string& name)
{
    const auto sameFound = [](const std::string& a, const std::string& b) { return FoldName(a) == FoldName(b); };
    return ReachesDefault(LibraryOf(table), name, sameFound);
}

std::string FoldName(const std::string& name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded().toStdString();
}

std::string RecordImage(const StoredRecord& record)
{
    if (record.rowid == 0)
        return {};
    std::string image = std::to_string(record.rowid) + ";" + Counted(record.name);
    for (size_t i = 0; i < record.values.size(); ++i) {
        const double v = record.values[i];
        switch (HoldsOf(record, i)) {
        case FieldHolds::Number:
            break;
        case FieldHolds::Text:
            image += ";t" + Counted(i < record.texts.size() ? record.texts[i] : std::string());
            continue;
        case FieldHolds::Null:
            image += ";z";
            continue;
        case FieldHolds::Binary:
            image += ";b";
            continue;
        }
        char hex[40];
        std::snprintf(hex, sizeof hex, "%a", v);
        image += ";n";
        image += hex;
    }
    return image;
}

int64_t RecordImageRowid(const std::string& image) { return RowidOf(image); }

std::string NoNumberWords(const StoredRecord& record, size_t field, const MessageTable& msg)
{
    const std::string text = field < record.texts.size() ? record.texts[field] : std::string();
    switch (HoldsOf(record, field)) {
    case FieldHolds::Number:
        return {};
    case FieldHolds::Null:
        return msg.MsgDbNullValue;
    case FieldHolds::Binary:
        return msg.MsgDbBlobValue;
    case FieldHolds::Text:
        break;
    }
    return NoNumberWords(text, msg);
}

ChemEnvDb::ChemEnvDb(std::string path) : ChemEnvDb(std::move(path), TheState().Edit, TheState().Msg) {}

ChemEnvDb::ChemEnvDb(std::string path, EditState& edit, const MessageTable& msg)
    : path_(std::move(path)), edit_(&edit), msg_(&msg)
{
}

int ChemEnvDb::busyMsFor(LockWait wait) const
{
    // A lookup as the user types runs between two keystrokes: waiting
    // there, even once, freezes the window and queues the keys typed
    // meanwhile for whatever box comes next.
    return wait == LockWait::NotWhileLocked ? 0 : busyMs_;
}

LibraryOutcome ChemEnvDb::read(const LibraryOutcome& status)
{
    locked_ = ReadLocked(*msg_, status);
    return status;
}

LibraryOutcome ChemEnvDb::writeRefused(const LibraryOutcome& readFailure) const
{
    return RefusedWrite(*msg_, path_, readFailure);
}

LibraryOutcome ChemEnvDb::listNames(DbTable table, std::vector<std::string>& names, LockWait wait)
{
    names.clear();
    edit_->FirstRecordName.clear();
    Operation op(path_, *msg_, busyMsFor(wait), lockWaits_);
    unnamed_ = 0;
    int unnamed = 0;
    const LibraryOutcome s = read(ReadRows(op, table, [&](sqlite3_stmt* st) {
        // A record without a name is found by no name: listed, it could be
        // picked and would show nothing of its own.
        const std::string name = ColumnText(st, 1);
        if (name.empty())
            ++unnamed;
        else
            names.push_back(name);
        return false;
    }));
    if (!s.ok()) {
        names.clear();
        return s;
    }
    unnamed_ = unnamed;
    if (!names.empty())
        edit_->FirstRecordName = names.front();
    return settled(s);
}

LibraryOutcome ChemEnvDb::find(DbTable table, const std::string& name, StoredRecord& record, LockWait wait)
{
    record = StoredRecord();
    edit_->RecordFound = kFalse;
    const std::string wanted = FoldName(name);
    Operation op(path_, *msg_, busyMsFor(wait), lockWaits_);
    const LibraryOutcome s = read(ReadRows(op, table, [&](sqlite3_stmt* st) {
        // An empty name names no record, and a record without a name
        // (NULL) is found by none.
        if (name.empty() || sqlite3_column_type(st, 1) == SQLITE_NULL)
            return false;
        if (FoldName(ColumnText(st, 1)) != wanted)
            return false;
        ReadRecord(st, table, record);
        edit_->RecordFound = kTrue;
        return true;
    }));
    if (s.ok() && edit_->RecordFound == kTrue) {
        if (const std::optional<char32_t> c = FirstControlCharacter(record.name)) {
            const MessageTable& m = *msg_;
            LibraryOutcome out;
            out.kind = LibraryOutcome::Kind::BadValue;
            out.title = m.TitleDbBadName;
            out.reason = TableColumns(table)[0];
            out.message =
                FillPrompt(m.MsgDbBadName, {ShownWithControls(record.name), path_, CodePointText(*c)});
            return settled(out);
        }
    }
    if (!s.ok())
        return settled(s);
    // The first numeric field of the match that holds no number.
    for (size_t i = 0; i < record.values.size(); ++i) {
        const std::string holds = NoNumberWords(record, i, *msg_);
        if (holds.empty())
            continue;
        const std::string& column = TableColumns(table)[i + 1];
        LibraryOutcome out;
        out.kind = LibraryOutcome::Kind::BadValue;
        out.title = msg_->TitleDbBadValue;
        out.reason = column;
        out.message = FillPrompt(msg_->MsgDbBadValue, {ShownWithControls(record.name), path_, column, holds});
        return settled(out);
    }
    return settled(s);
}

LibraryOutcome ChemEnvDb::add(DbTable table, const std::string& name, const std::vector<std::string>& valueTexts,
                              const Premise& premise)
{
    Operation op(path_, *msg_, busyMs_, lockWaits_);
    const LibraryOutcome s = op.openForWrite(table);
    if (!s.ok())
        return s;
    const auto& cols = TableColumns(table);
    std::string sql = "INSERT INTO " + Quoted(TableName(table)) + " (";
    std::string params;
    for (size_t i = 0; i < cols.size(); ++i) {
        sql += (i ? ", " : "") + Quoted(cols[i]);
        params += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    sql += ") VALUES (" + params + ")";
    auto check = [&](sqlite3* db) {
        if (premise.kind != Premise::Kind::Unstored)
            return LibraryOutcome();
        return op.nameTaken(db, table, name);
    };
    return settled(op.write(sql, [&](sqlite3_stmt* st) { BindRecord(st, table, name, valueTexts); }, false, check));
}

LibraryOutcome ChemEnvDb::change(DbTable table, int64_t rowid, const std::string& name,
                                 const std::vector<std::string>& valueTexts, const Premise& premise)
{
    Operation op(path_, *msg_, busyMs_, lockWaits_);
    const LibraryOutcome s = op.openForWrite(table);
    if (!s.ok())
        return s;
    const auto& cols = TableColumns(table);
    std::string sql = "UPDATE " + Quoted(TableName(table)) + " SET ";
    for (size_t i = 0; i < cols.size(); ++i)
        sql += (i ? ", " : "") + Quoted(cols[i]) + " = ?" + std::to_string(i + 1);
    const int rowParam = static_cast<int>(cols.size()) + 1;
    sql += " WHERE rowid = ?" + std::to_string(rowParam);
    return settled(op.write(sql,
                            [&](sqlite3_stmt* st) {
                                BindRecord(st, table, name, valueTexts);
                                sqlite3_bind_int64(st, rowParam, rowid);
                            },
                            true, [&](sqlite3* db) {
                                const LibraryOutcome held = op.checkedWrite(db, table, rowid, premise);
                                if (held.kind != LibraryOutcome::Kind::Ok)
                                    return held;
                                return op.nameTaken(db, table, name, rowid);
                            }));
}

LibraryOutcome ChemEnvDb::remove(DbTable table, int64_t rowid, const Premise& premise)
{
    Operation op(path_, *msg_, busyMs_, lockWaits_);
    const LibraryOutcome s = op.openForWrite(table);
    if (!s.ok())
        return s;
    const std::string sql = "DELETE FROM " + Quoted(TableName(table)) + " WHERE rowid = ?1";
    return settled(op.write(sql, [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 1, rowid); }, true,
                            [&](sqlite3* db) { return op.checkedWrite(db, table, rowid, premise); }));
}

LibraryOutcome ChemEnvDb::stillStored(DbTable table, const Premise& premise)
{
    Operation op(path_, *msg_, busyMs_, lockWaits_);
    const LibraryOutcome s = read(op.open(table));
    if (!s.ok())
        return s;
    const LibraryOutcome held = op.stillHolds(op.db(), table, premise, Stage::Read);
    // The premise check says nothing of whether the file can be written:
    // a read-only file that was told stays told.
    if (held.ok())
        settled(op.readStatus());
    return held;
}

LibraryOutcome ChemEnvDb::settled(const LibraryOutcome& status)
{
    if (status.ok())
        warnedUnavailable_ = false;
    if (status.kind == LibraryOutcome::Kind::Ok)
        warnedReadOnly_ = false;
    return status;
}

bool ChemEnvDb::shouldWarn(const LibraryOutcome& status)
{
    switch (status.kind) {
    case LibraryOutcome::Kind::Ok:
        return false;
    case LibraryOutcome::Kind::Unavailable:
    case LibraryOutcome::Kind::ReadOnly:
        break;
    default:
        return true;
    }
    bool& warned = status.kind == LibraryOutcome::Kind::ReadOnly ? warnedReadOnly_ : warnedUnavailable_;
    if (warned)
        return false;
    warned = true;
    return true;
}

bool SameValues(const StoredRecord& record, const std::vector<std::string>& boxTexts, EditState& edit)
{
    edit.RecordSame = kTrue;
    for (size_t i = 0; i < record.values.size(); ++i) {
        const double typed = i < boxTexts.size() ? LeadingNumber(boxTexts[i]) : 0.0;
        if (typed != record.values[i]) {
            edit.RecordSame = kFalse;
            break;
        }
    }
    return edit.RecordSame == kTrue;
}

bool SameValues(const StoredRecord& record, const std::vector<std::string>& boxTexts)
{
    return SameValues(record, boxTexts, TheState().Edit);
}

bool ShowsRecord(const StoredRecord& record, const std::vector<std::string>& boxTexts)
{
    for (size_t i = 0; i < record.values.size(); ++i) {
        const std::string typed = i < boxTexts.size() ? boxTexts[i] : std::string();
        // The fill's text: a number's shortest text of 15 digits need not
        // give the stored double back, and a field that holds no number
        // is its stored text.
        if (i < record.texts.size() && typed == record.texts[i])
            continue;
        if (HoldsOf(record, i) != FieldHolds::Number || LeadingNumber(typed) != record.values[i])
            return false;
    }
    return true;
}

bool HoldsNumbers(const StoredRecord& record)
{
    for (size_t i = 0; i < record.values.size(); ++i)
        if (HoldsOf(record, i) != FieldHolds::Number)
            return false;
    return true;
}


}  // namespace trophnet
