// The chemical and environment database: one SQLite file with the tables
// Chem (ChemName, MolMass, HenLaw, LogKow) and Env (EnvName, SusMatCon,
// VolFracSol, OrgCarbSus, OrgCarbSed, DenPar, DenSed). Names are text, the
// values double-precision numbers that read back unchanged.
//
// Entry points: ChemEnvDb (listNames, find, add, change, remove),
// SameValues (the comparison of a dialog's boxes with a stored record),
// RefillBoxName (which name the editor's box shows after a confirmed
// operation), ChemColumns / EnvColumns.
//
// Why it is built like this:
// - Stored order is insertion order: every read orders by rowid. The
//   shipped file declares an integer key as the rowid alias, so the order
//   also survives a vacuum; files without one still work by rowid.
// - Names are not unique (a confirmed rename onto a stored name adds a
//   second record), so change and delete act on the one record a find
//   returned, by its rowid, never on every row of that name.
// - Lookups ignore letter case in full Unicode: the names are folded here
//   in C++, since SQLite's own rules only know ASCII.
// - Every value goes in as a bound parameter; no SQL is built from a name.
// - Every operation opens the file afresh (so it sees the last write of any
//   window) and never creates it; a failure comes back as a status with a
//   warning text naming the file and the reason. Nothing here shows a box.
// - A write runs in one transaction: when it fails, the file is as before.
// - A file that can be read but not changed (the file or its folder, where
//   the journal of a write goes, is read-only) is still listed and found;
//   the read says so, so that a window can tell it once when it opens
//   rather than only at the first refused write.
// - Another program may hold the file locked for a while. The lookups
//   that run as the user types (and the reading of the list as it drops
//   down) never wait for it: they find the file locked at once. An explicit
//   action (OK, Save, ...) waits once (the busy timeout). lockWaits() counts
//   the waits, so that a test can see that typing waits for nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/FolderLock.h"
#include "core/SimulationState.h"

namespace trophnet {

enum class DbTable { Chem, Env };

// Whether a read waits for another program's lock (the busy timeout):
// always (the explicit actions), or never (the lookups as the user types).
enum class LockWait { Always, NotWhileLocked };

// The table's name and its columns in stored order; index 0 is the name
// column, the others are the numeric columns in the editors' box order
// (Chem: MolMass, HenLaw, LogKow; Env: SusMatCon, VolFracSol, OrgCarbSus,
// OrgCarbSed, DenPar, DenSed).
const char* TableName(DbTable table);
const std::vector<std::string>& TableColumns(DbTable table);
// Number of numeric columns (3 for Chem, 6 for Env).
int ValueCount(DbTable table);

struct DbStatus {
    enum class Kind {
        Ok,
        Unavailable,  // the file could not be opened or read, or has the wrong shape
        WriteFailed,  // the file was readable, but the write was refused; nothing changed
        ReadOnly,     // a read that succeeded on a file that cannot be changed
        BadValue,     // a find whose record holds no number in a numeric field
    };
    Kind kind = Kind::Ok;
    // Complete warning text for the box (names the file and the reason);
    // empty when Ok. The title is TitleDbUnavailable, TitleDbWriteFailed,
    // TitleDbReadOnly or TitleDbBadValue.
    std::string message;
    std::string title;
    std::string reason;  // the reason alone ("the file does not exist")
    // The file was locked by another program (Unavailable or WriteFailed).
    bool locked = false;
    // A write that found the table changed since the user decided on it
    // (WriteFailed, nothing written): an add decided on a name that was not
    // stored found it stored, or a change or delete found its record gone.
    bool nameStored = false;
    bool notStored = false;

    // The read went through: what it returned is good (a BadValue record
    // marks the field that holds no number, see StoredRecord).
    bool ok() const { return kind == Kind::Ok || kind == Kind::ReadOnly || kind == Kind::BadValue; }
};

// One stored record as a find returned it.
struct StoredRecord {
    int64_t rowid = 0;        // identifies the record for change and remove
    std::string name;         // the name column as stored (UTF-8)
    // Numeric columns in box order. A field that holds no number (text,
    // NULL, an empty text, binary data) is NaN, so it equals no box.
    std::vector<double> values;
    // The text of each numeric column for the editor's boxes: up to 15
    // significant digits, "." as decimal point, E-notation when needed
    // (what FillChem / FillEnv put into the boxes). A field that holds no
    // number gives its stored text as it stands ("" for NULL or binary
    // data), which the editors' validation refuses as a number.
    std::vector<std::string> texts;
};

// What an add was decided on: a name the lookup did not find (Unstored),
// or whatever is stored (a rename onto a stored name that the user
// confirmed, which adds a second record).
enum class NamePremise { Any, Unstored };

class ChemEnvDb {
public:
    // `path` is the database file (DbPath). `edit` receives RecordFound,
    // RecordSame and FirstRecordName; by default the process-wide state's.
    explicit ChemEnvDb(std::string path);
    ChemEnvDb(std::string path, EditState& edit);

    const std::string& path() const { return path_; }

    // How long an operation waits for another program's lock before it
    // gives up (default kLibraryLockWaitMs). Tests shorten it.
    void setBusyTimeout(int milliseconds) { busyMs_ = milliseconds; }
    // The wait every repository made from now on starts with; the windows
    // build their own, so a test that holds the file locked shortens it with
    // a DefaultBusyTimeoutForTests (DefaultBusyTimeout.h).
    friend class DefaultBusyTimeoutForTests;

    // List the names: every name of the table in stored order. Sets
    // FirstRecordName to the first name, or to "" for an empty table. On
    // failure `names` is empty and FirstRecordName is "". A read-only
    // file gives its names with the status ReadOnly (as find does).
    [[nodiscard]] DbStatus listNames(DbTable table, std::vector<std::string>& names,
                                     LockWait wait = LockWait::Always);

    // FindChem / FindEnv: the first record in stored order whose name equals
    // `name` ignoring letter case (Unicode case folding; blanks count, so
    // "benzene " does not find "Benzene"). An empty name finds nothing, and
    // a record whose name is NULL is found by no name. Sets RecordFound.
    // When nothing is found, or on failure, RecordFound is false and
    // `record` is cleared. A found record with a numeric field that holds
    // no number gives the status BadValue, whose message names the record,
    // the file and the field.
    // A find that could not read (not ok()) tells nothing about the name:
    // the record may well be stored.
    [[nodiscard]] DbStatus find(DbTable table, const std::string& name, StoredRecord& record,
                                LockWait wait = LockWait::Always);

    // True while the last read found the file locked by another program.
    bool locked() const { return locked_; }
    // How often an operation of this repository waited for another
    // program's lock.
    int lockWaits() const { return lockWaits_; }

    // The status of a write that was not tried because the read it needed
    // (a find) failed: WriteFailed with that read's reason.
    DbStatus writeRefused(const DbStatus& readFailure) const;

    // The writers below report every failure as WriteFailed, a file that
    // cannot be opened included, so a failed write always gets its warning.
    //
    // AddChem / AddEnv: a new record at the end of the stored order. `name`
    // is stored as given; each value text is stored as its leading-number
    // parse (so the label text "0.3333333" is stored as that double).
    // `valueTexts` holds ValueCount(table) texts in box order. With
    // NamePremise::Unstored the name is looked up inside the transaction
    // that adds it: when a record of that name is stored (another copy of
    // the program added it since the lookup), nothing is added and the
    // status says nameStored. Two copies adding one name thus store it once.
    [[nodiscard]] DbStatus add(DbTable table, const std::string& name,
                               const std::vector<std::string>& valueTexts,
                               NamePremise premise = NamePremise::Any);

    // ChangeRecord / ChangeEnvRecord: overwrites the record `rowid` (from a
    // find) with the name and values, as add does. Fails, changing nothing,
    // when that record is no longer stored (notStored), which, when
    // `storedName` (the name the find returned) is given, is also the case
    // when the record of that rowid holds another name now.
    [[nodiscard]] DbStatus change(DbTable table, int64_t rowid, const std::string& name,
                                  const std::vector<std::string>& valueTexts,
                                  const std::string& storedName = std::string());

    // DeleteChem / DeleteEnv: deletes the record `rowid` (from a find) and
    // no other. Fails, changing nothing, when it is no longer stored (as
    // for change).
    [[nodiscard]] DbStatus remove(DbTable table, int64_t rowid,
                                  const std::string& storedName = std::string());

    // True the first time this repository meets an unavailable database,
    // false afterwards; write failures always give true. A window warns
    // when this is true, so a missing file gives one warning, not one per
    // keystroke in the name box (the later finds just find nothing). A
    // read-only database is told once in the same way; its refused writes
    // still give their warnings.
    bool shouldWarn(const DbStatus& status);

private:
    // Passes `status` on; a success ends the silence after an unavailable
    // database's one warning, and a writable read the silence after a
    // read-only one's.
    DbStatus settled(const DbStatus& status);

    std::string path_;
    EditState* edit_;
    // The wait a read of `wait` gets for another program's lock.
    int busyMsFor(LockWait wait) const;
    // Notes whether a read found the file locked.
    DbStatus read(const DbStatus& status);

    static inline int defaultBusyMs_ = kLibraryLockWaitMs;
    int busyMs_ = defaultBusyMs_;
    bool locked_ = false;
    int lockWaits_ = 0;
    bool warnedUnavailable_ = false;
    bool warnedReadOnly_ = false;
};

// CompareChem / CompareEnv: sets RecordSame true when the leading-number
// parse of every box text equals the stored value exactly (a double
// comparison; an empty box gives 0), false at the first that differs. The
// name is not compared. Returns RecordSame as a bool.
bool SameValues(const StoredRecord& record, const std::vector<std::string>& boxTexts,
                EditState& edit);
bool SameValues(const StoredRecord& record, const std::vector<std::string>& boxTexts);

// The name RefillChemList / RefillEnvList put into the editor's name box
// after a confirmed operation: DbAdd and DbRevert the confirmation
// dialog's name label, DbDelete and DbDiscard FirstRecordName, DbChange the
// state record's name.
std::string RefillBoxName(int32_t dbOperation, const std::string& labelName,
                          const std::string& stateName, const std::string& firstRecordName);

// Unicode case folding of a UTF-8 text, as the lookups compare names.
std::string FoldName(const std::string& name);

}  // namespace trophnet
