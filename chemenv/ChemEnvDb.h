// The chemical and environment database: one SQLite file with the tables
// Chem (ChemName, MolMass, HenLaw, LogKow) and Env (EnvName, SusMatCon,
// VolFracSol, OrgCarbSus, OrgCarbSed, DenPar, DenSed). Names are text, the
// values double-precision numbers that read back unchanged.
//
// Entry points: ChemEnvDb (listNames, find, add, change, remove,
// stillStored), RecordImage (a found record as a premise carries it),
// SameValues (the comparison of a dialog's boxes with a stored record),
// ShowsRecord / HoldsNumbers / NoNumberWords (a record whose field holds
// no number, as its boxes and its confirmation show it), TableColumns /
// ValueCount.
//
// Why it is built like this:
// - Stored order is insertion order: every read orders by rowid. The
//   shipped file declares an integer key as the rowid alias, so the order
//   also survives a vacuum; files without one still work by rowid.
// - Names are not unique (an older version's rename onto a stored name
//   added a second record, and another program may), so change and delete
//   act on the one record a find returned, by its rowid, never on every
//   row of that name. The windows' writes never make a second record of
//   a name: an add decided on a name not stored, and every change, check
//   inside their transaction that no other record holds it.
// - Lookups ignore letter case in full Unicode: the names are folded here
//   in C++, since SQLite's own rules only know ASCII.
// - Every value goes in as a bound parameter; no SQL is built from a name.
// - Every operation opens the file afresh (so it sees the last write of any
//   window) and never creates it; a failure comes back as a LibraryOutcome
//   with a warning text naming the file and the reason. Nothing here shows
//   a box.
// - A change, delete or revert is decided on the record the user was
//   shown; inside the write's transaction the record must still be stored
//   with the values shown (Premise::Stored with its RecordImage), so what
//   another copy of the program changed meanwhile is never overwritten.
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
#include "core/LibraryOutcome.h"
#include "core/MessageTable.h"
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

// What a numeric field of a stored record holds.
enum class FieldHolds { Number, Text, Null, Binary };

// One stored record as a find returned it.
struct StoredRecord {
    int64_t rowid = 0;        // identifies the record for change and remove
    std::string name;         // the name column as stored (UTF-8)
    // Numeric columns in box order. A field that holds no number (text,
    // NULL, an empty text, binary data) is NaN, so it equals no box.
    std::vector<double> values;
    // What each numeric field holds, in box order (a NaN without an entry
    // counts as a text).
    std::vector<FieldHolds> holds;
    // The text of each numeric column for the editor's boxes: up to 15
    // significant digits, "." as decimal point, E-notation when needed
    // (what FillChem / FillEnv put into the boxes). A field that holds no
    // number gives its stored text as it stands ("" for NULL or binary
    // data), which the editors' validation refuses as a number.
    std::vector<std::string> texts;
};

// The record as a premise carries it (Premise::stored): its rowid, its
// name and its values exactly as stored (a field that holds no number as
// what it holds: its text, NULL or binary data), so that a write can tell
// the record it was decided on from the same record changed since, or
// from another record given its rowid. Empty for an empty record (rowid 0).
std::string RecordImage(const StoredRecord& record);
// The rowid of the record of an image (0 for an empty image).
int64_t RecordImageRowid(const std::string& image);

// What field `field` of `record` holds when it holds no number, in the
// words the user is told it in: its text in double quotes, or
// MsgDbNullValue, MsgDbEmptyValue, MsgDbBlobValue. Empty for a field that
// holds a number.
std::string NoNumberWords(const StoredRecord& record, size_t field, const MessageTable& msg);

class ChemEnvDb {
public:
    // `path` is the database file (DbPath). `edit` receives RecordFound,
    // RecordSame and FirstRecordName; the warnings are worded from `msg`.
    // Without them, the process-wide state's.
    explicit ChemEnvDb(std::string path);
    ChemEnvDb(std::string path, EditState& edit, const MessageTable& msg);

    const std::string& path() const { return path_; }

    // How long an operation waits for another program's lock before it
    // gives up (default kLibraryLockWaitMs). Tests shorten it.
    void setBusyTimeout(int milliseconds) { busyMs_ = milliseconds; }
    // The wait every repository made from now on starts with; the windows
    // build their own, so a test that holds the file locked shortens it with
    // a DefaultBusyTimeoutForTests (DefaultBusyTimeout.h).
    friend class DefaultBusyTimeoutForTests;

    // List the names: every name of the table in stored order, but for the
    // records whose name is NULL or empty, which no lookup finds: they are
    // counted in unnamedRecords() instead. Sets FirstRecordName to the
    // first name listed, or to "" when none is. On failure (Unavailable)
    // `names` is empty and FirstRecordName is "". A read-only file gives its
    // names with the outcome ReadOnly (as find does).
    [[nodiscard]] LibraryOutcome listNames(DbTable table, std::vector<std::string>& names,
                                           LockWait wait = LockWait::Always);
    // The records without a name the last listNames that read passed over.
    int unnamedRecords() const { return unnamed_; }

    // FindChem / FindEnv: the first record in stored order whose name equals
    // `name` ignoring letter case (Unicode case folding; blanks count, so
    // "benzene " does not find "Benzene"). An empty name finds nothing, and
    // a record whose name is NULL is found by no name. Sets RecordFound.
    // When nothing is found, or on failure, RecordFound is false and
    // `record` is cleared. A found record with a numeric field that holds
    // no number gives the outcome BadValue, whose message names the record,
    // the file and the field; so does a found record whose name holds a
    // control character (FirstControlCharacter), told first, with the title
    // TitleDbBadName. A message shows each control character of a stored
    // text as its code (ShownWithControls).
    // A find that could not read (not ok(): Unavailable) tells nothing
    // about the name: the record may well be stored.
    [[nodiscard]] LibraryOutcome find(DbTable table, const std::string& name, StoredRecord& record,
                                      LockWait wait = LockWait::Always);

    // True while the last read found the file locked by another program.
    bool locked() const { return locked_; }
    // How often an operation of this repository waited for another
    // program's lock.
    int lockWaits() const { return lockWaits_; }

    // The outcome of a write that was not tried because the read it needed
    // (a find) failed: Failed with that read's reason, or Busy when the
    // read found the file locked for the whole wait.
    LibraryOutcome writeRefused(const LibraryOutcome& readFailure) const;

    // The writers below report every failure, a file that cannot be opened
    // included, as Failed (Busy when another program kept the file locked
    // for the whole wait), so a failed write always gets its warning; the
    // premise refusals as NameStored, NotStored or Changed. Nothing is
    // written on any of them.
    //
    // AddChem / AddEnv: a new record at the end of the stored order. `name`
    // is stored as given; each value text is stored as its leading-number
    // parse (so the label text "0.3333333" is stored as that double).
    // `valueTexts` holds ValueCount(table) texts in box order. With
    // Premise::Unstored the name is looked up inside the transaction that
    // adds it: when a record of that name is stored (another copy of the
    // program added it since the lookup), nothing is added and the outcome
    // is NameStored. Two copies adding one name thus store it once.
    [[nodiscard]] LibraryOutcome add(DbTable table, const std::string& name,
                                     const std::vector<std::string>& valueTexts,
                                     const Premise& premise = Premise::any());

    // ChangeRecord / ChangeEnvRecord: overwrites the record `rowid` (from a
    // find) with the name and values, as add does. Changes nothing when
    // that record is no longer stored (NotStored). With Premise::Stored
    // whose `shown` is the RecordImage of the record found, inside the
    // transaction the record of that rowid must still be that record:
    // holding another name (another record took its rowid, or it was
    // renamed) is NotStored, holding other values or its name in other
    // letters is Changed. A name that reaches another record than `rowid`
    // (as the lookups compare names) is refused as NameStored, in the
    // words of the add's refusal: one name would then find two items, and
    // the record changed could never be shown. The record's own name, in
    // any letters, is always taken, also where another record holds it too.
    [[nodiscard]] LibraryOutcome change(DbTable table, int64_t rowid, const std::string& name,
                                        const std::vector<std::string>& valueTexts,
                                        const Premise& premise = Premise::any());

    // Neither changes the protected default (IsProtectedRecord).
    //
    // DeleteChem / DeleteEnv: deletes the record `rowid` (from a find) and
    // no other, under the same checks as change.
    [[nodiscard]] LibraryOutcome remove(DbTable table, int64_t rowid, const Premise& premise = Premise::any());

    // Whether the record of a Premise::Stored is still stored as it was
    // shown: Ok, NotStored or Changed (as change would find it), or the
    // read's failure. A revert, which writes nothing, checks this before it
    // shows the stored values again.
    [[nodiscard]] LibraryOutcome stillStored(DbTable table, const Premise& premise);

    // True the first time this repository meets an unavailable database,
    // false afterwards; write failures always give true. A window warns
    // when this is true, so a missing file gives one warning, not one per
    // keystroke in the name box (the later finds just find nothing). A
    // read-only database is told once in the same way; its refused writes
    // still give their warnings.
    bool shouldWarn(const LibraryOutcome& status);

private:
    // Passes `status` on; a success ends the silence after an unavailable
    // database's one warning, and a writable read the silence after a
    // read-only one's.
    LibraryOutcome settled(const LibraryOutcome& status);

    std::string path_;
    EditState* edit_;
    const MessageTable* msg_;
    // The wait a read of `wait` gets for another program's lock.
    int busyMsFor(LockWait wait) const;
    // Notes whether a read found the file locked.
    LibraryOutcome read(const LibraryOutcome& status);

    static inline int defaultBusyMs_ = kLibraryLockWaitMs;
    int busyMs_ = defaultBusyMs_;
    bool locked_ = false;
    int lockWaits_ = 0;
    int unnamed_ = 0;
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

// Whether every box shows its field of the record as the fill put it
// there: the box holds the field's text exactly (a field that holds no
// number included: its text, or the empty text of a NULL), or, for a
// field that holds a number, a text whose leading-number parse is that
// number (SameValues' rule). Boxes that show a record so are never told
// to differ from it, also where no number of them equals the record.
bool ShowsRecord(const StoredRecord& record, const std::vector<std::string>& boxTexts);

// Whether every numeric field of the record holds a number.
bool HoldsNumbers(const StoredRecord& record);

// The shipped default environment (DefaultItems.h), which no write changes
// or deletes: the record stored under DefaultName itself, its stored name
// compared exactly (a second record of that name in other letters, which no
// lookup reaches, is not it). A change or remove of it is refused inside
// the write's transaction (Failed, with MsgDefaultProtected as its reason),
// whatever asked for it.
bool IsProtectedRecord(DbTable table, const std::string& storedName);
// Whether a typed `name` reaches the protected default: compared as the
// lookups compare names (FoldName), so in any letters, which is the record
// its lookup finds. Decided from the name alone, without reading.
bool ReachesProtectedRecord(DbTable table, const std::string& name);

// Unicode case folding of a UTF-8 text: two names are the same record's
// when their foldings are equal. Every comparison of chemical and
// environment names that ignores letter case folds through it.
std::string FoldName(const std::string& name);

}  // namespace trophnet
