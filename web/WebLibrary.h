// The food web library on disk: Data/directory.txt and one web file per
// stored web, and the operations the food web windows run on it (lookup,
// comparison with the window's boxes, add, change, delete, the name list
// for the window's name box, reading a web for the window).
//
// Every write goes through WriteFileAtomically (a checked temporary file in
// Data/ renamed over the old file), so a crash, a full disk or a failed
// write never leaves a half-written file; an add writes the web before the
// list, a delete rewrites the list before it removes the web, and a later
// step that fails undoes the earlier one (by a rename of a second name of
// the old file, which a full disk cannot stop), so a failed operation
// leaves every file as it was. An add or a delete that is killed part way
// (kill -9, a crash) leaves a trace of itself in Data/, and the next add,
// change or delete first finishes or undoes it (WebRecovery.h), so the
// library is exactly as before or as after the operation; both commit with
// the rename of the new list file. A write whose recovery cannot finish
// writes nothing and names the file that stopped it. Names become file names only after
// checkWebName accepted them; nothing is written or removed through a
// symbolic link or outside the canonical Data/ folder. Every file is read
// only when it is a regular file of at most kMaxLibraryFileBytes.
//
// Nothing here shows a box: every operation answers a LibraryOutcome (the
// complete warning and its title from the message table, the file or the
// web named in it), which the window shows with style MsgStyleWarn.
//
// Entry point: WebLibrary, the library of one folder with its buffers; the
// food web window owns one, and its dialogs use that window's.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/AtomicFile.h"
#include "core/LibraryOutcome.h"
#include "core/MessageTable.h"
#include "core/SimulationState.h"
#include "web/WebFile.h"

namespace trophnet {

class FolderLock;

// Most names the list holds; an add beyond it is refused.
constexpr int kMaxStoredWebs = 25;

// The library's buffers, which each WebLibrary holds for itself.
struct WebLibraryState {
    // The list file as last read or changed: the stored names in storing
    // order, without gaps or empty entries. Any number of names is kept
    // (a hand-edited list may hold more than 25); an add is refused once
    // it holds kMaxStoredWebs.
    std::vector<std::string> WebList;
    // Full path of the list file (set before it is read).
    std::string WebDirPath;
    // Full path of the web file last read, written or deleted (the list
    // file's path while the list is rewritten).
    std::string WebFilePath;
    // Organism count the food web window is shaped for.
    uint8_t FormOrgCount = 0;
};

// The temporary food web of the comparison and of the new food web dialog.
// TempMetHalf is also each organism's remembered half-life below kNegligibleMetHalf.
struct TempWeb {
    OrgTexts TempOrgName;
    OrgArray TempOrgVol{};
    OrgArray TempLipFrac{};
    OrgArray TempMetHalf{};
    OrgArray TempDigestFac{};
    OrgArray TempGrowRt{};
    OrgArray TempFeedRt{};
    OrgArray TempRespWSed{};
    OrgArray TempRespSedW{};
    OrgArray TempGutW{};
    OrgArray TempGutOrg{};
    OrgMatrix TempDiet{};  // (prey, predator), Cell()
};

enum class LoadResult {
    Loaded,     // the web was read; FormOrgCount and WebFilePath set
    EmptyName,  // nothing read; the window keeps what it shows
    Failed,     // the outcome names the file; the window keeps what it shows
};

// The food web library of one program folder (its Data/ folder, found
// whatever its letter case), opened on that folder as the database is
// opened on its file. It reads and writes only the state it was given
// (EditState: RecordFound, RecordSame; WebInput: the web that an add or
// change writes, WebName; MessageTable) and its own buffers (WebList, the
// paths, FormOrgCount) and temporary web of the comparison, which the
// windows read through buffers() and temp().
//
// The image of a stored web, which a confirmed change or delete is decided
// on (Premise::stored), is its web file's bytes.
class WebLibrary {
public:
    WebLibrary(std::string programFolder, SimulationState& state);
    // On the simulation's state, TheState().
    explicit WebLibrary(std::string programFolder);

    // The buffers: the list as last read or changed, the paths and the
    // organism count the food web window is shaped for, which the food web
    // windows set as they reshape.
    WebLibraryState& buffers() { return buffers_; }
    const WebLibraryState& buffers() const { return buffers_; }
    // The temporary web of the comparison and of the new food web dialog.
    TempWeb& temp() { return temp_; }
    const TempWeb& temp() const { return temp_; }

    const std::string& programFolder() const { return programFolder_; }
    // Data/, Data/directory.txt and Data/<name>.txt, each found whatever its
    // letter case (CasePath.h), so a library written where case does not
    // count opens, and is written back under the names it has.
    std::string dataFolder() const;
    std::string listPath() const;
    std::string filePathFor(const std::string& name) const;
    // Whether `name` can be a web file's name (checkWebName, on the list as
    // the last lookup read it). A listed name that cannot (a hand-edited
    // list) has no file of its own: a delete takes out only its entry.
    bool hasFileName(const std::string& name) const;
    // What a message names as the file of the listed web `name`: its path,
    // or the name in quotes when it cannot be a file name, since a path
    // made of it would lead to a file that is not the web's.
    std::string fileShownFor(const std::string& name) const;
    // The name the list, as the last lookup read it, holds for `name` in
    // other letters only (which reaches the same file), or "".
    std::string listedInOtherLetters(const std::string& name) const;
    // Whether the web file of `name` is a folder that holds anything (or
    // cannot be listed): not the library's to remove, so a delete takes out
    // only the entry.
    bool keepsFolder(const std::string& name) const;
    // Whether the web file of `name` is an empty folder (not a link to
    // one), which a delete removes with the entry.
    bool isEmptyFolder(const std::string& name) const;

    // Whether `name` may become a web file's name: one safe path component
    // that Windows-1252 carries, without "/", "\", control characters or
    // line breaks, without "..", without leading or trailing blanks or dots,
    // not "directory" nor the database's note in any letter case, not
    // differing only in letter case from a name of `listed` (a name `listed`
    // holds exactly is a stored web and passes), and short enough for a
    // file name. Failed, naming the name and the reason, otherwise. An
    // empty name is refused too; the windows report an empty name through
    // their validation before they get here.
    [[nodiscard]] LibraryOutcome checkWebName(const std::string& name, const std::vector<std::string>& listed) const;

    // Whether `name` names the shipped default food web DefaultName, which
    // no write replaces, changes or removes (add, change and delete refuse
    // it under the lock, with the reason MsgDefaultProtected). The web files
    // are found whatever their letter case, so every spelling of the name
    // reaches the default's file.
    static bool IsDefaultWeb(const std::string& name);
    // The refusal of a name IsDefaultWeb finds (MsgNameIsDefault, titled
    // TitleCannotSaveWeb), or an ok() outcome.
    [[nodiscard]] LibraryOutcome defaultRefusal(const std::string& name) const;

    // Why a web is never stored under `name`, on the list as the last
    // lookup read it: the default web's name in any letters (MsgNameIsDefault),
    // or a name checkWebName refuses (one that differs from a listed name
    // in letter case alone, ...). Ok otherwise. Asked before any question
    // or confirmation, which would offer a write that can never be made.
    [[nodiscard]] LibraryOutcome nameRefusal(const std::string& name) const;
    // Why the simulation's food web record cannot become a web file (an
    // organism name the file cannot carry, MsgOrgNameRefused), in the words
    // of the add and the change, which refuse it too; ok() otherwise.
    [[nodiscard]] LibraryOutcome recordRefusal() const;

    // Refills WebList from the list file (a missing or empty list file is
    // an empty list; WebDirPath is set) and sets EditState.RecordFound to
    // whether `name` (the name box's text, or the name-conflict dialog's
    // new name) is listed, exact and with case; an empty text is never
    // found. Failed when the list file exists but cannot be read: WebList
    // is then empty and RecordFound false.
    [[nodiscard]] LibraryOutcome searchFile(const std::string& name);

    // WebName becomes `name` (the name box's text) first, whatever follows;
    // then the web file Data/<name>.txt is read and checked in full
    // (DecodeWebFile). Only on Loaded are WebFilePath and FormOrgCount (the
    // count found) written, and the window then fills its boxes from `out`:
    // the count box first (it shapes the window), then the organism boxes
    // of 0..Count-1 from out.Texts.Field, then every diet cell emptied and
    // rows 0..Count-1 of all nine columns set from out.Texts.Diet. The
    // window must clear its own boxes (ClearFields) only after Loaded, so a
    // failed read leaves it as it was.
    [[nodiscard]] LoadResult loadFile(const std::string& name, WebFileContents& out, LibraryOutcome& status);

    // EditState.RecordSame becomes whether the window's boxes (`boxes`:
    // count box text, the organism boxes, all 81 diet cells) equal the
    // stored web named boxes.WebName, number for number in single
    // precision, names exact; counts that differ compare different without
    // any value compared; all nine diet columns of rows 0..N-1 count. A box
    // whose text is not a number is a difference (never a failure). On a
    // readable file TempWeb gets the stored web (first N organisms and
    // rows). Failed, with RecordSame false (TempWeb untouched), when the
    // stored file cannot be read or is not a web file. When given,
    // *shownImage gets the exact bytes of the web file the comparison read
    // ("" when none was read), the image a confirmation then shows.
    [[nodiscard]] LibraryOutcome compareFields(const WebBoxTexts& boxes, std::string* shownImage = nullptr);

    // The image of the listed web `name` as the library holds it now, read
    // under the library's lock: NotStored when the list does not hold it,
    // Failed (with the warning) when the list or the web file cannot be
    // read, Busy when another copy kept the lock.
    [[nodiscard]] LibraryOutcome readImage(const std::string& name, std::string& image);

    // Whether the listed web `name` cannot be read as a food web now: a
    // name that cannot be a file name, a file missing, not a regular file,
    // not readable or not a web file. `image` then gets what a delete of it
    // is decided on (Premise::unreadable): the reason, then, after a NUL,
    // the file's bytes when they can be read at all, or a note that a
    // folder of the file's name holds entries (which Delete leaves).
    bool unreadableImage(const std::string& name, std::string& image) const;

    // Whether the web of a Premise::Stored is still stored as it was shown,
    // for a revert, which writes nothing: Ok, or readImage's refusal, or
    // Changed (in the words of a change refused for the same reason) when
    // its file holds other bytes than the premise's image.
    [[nodiscard]] LibraryOutcome stillStored(const std::string& name, const Premise& premise);

    // Every write (add, change, delete) holds the library's lock (FolderLock
    // on Data/) from the reading of the list to the last file written, so
    // that every copy of the program on the folder decides on the library
    // as the last write left it. A lock that another copy keeps for the
    // whole wait is refused as Busy with nothing changed. `premise` is what
    // the window decided on, checked under the lock: the add refuses
    // NameStored for Unstored when the name is listed now; change and
    // delete refuse NotStored for Stored when it is no longer listed,
    // NameStored (in the words of the add's refusal) when premise.name is
    // another listed web's name than the one written (the write would
    // replace a web the user was not shown; a name checkWebName refuses is
    // refused in its words), and, when premise.shown holds an image,
    // Changed when the web file's bytes are not exactly that image (another
    // copy changed it) or cannot be read. A delete decided on a web that
    // could not be read (Premise::Unreadable) refuses NotStored when it is
    // no longer listed and Changed when its file can be read now or is no
    // longer what the premise found (unreadableImage). A refusal names the
    // web and the reason; nothing is written.

    // WebName becomes `lblWebName`; the web file is written from the
    // state's WebInput, then the name is appended to WebList (unless listed)
    // and the list file rewritten. Refused before anything is written: a
    // name checkWebName refuses, an organism name the file cannot carry, a
    // new name when WebList already holds 25, an unlisted name whose file
    // exists but is not a food web (only the leftover web of an add cut
    // short is replaced), a web or list file that is a symbolic link or
    // lies outside the canonical Data/. Any failed write is undone (the web
    // file as it was, or absent again) and reported; WebList then is as
    // before. The list file is read again first (WebList refilled), so the
    // add always works on the list as the file holds it; a list file that
    // exists but cannot be read refuses the add.
    [[nodiscard]] LibraryOutcome addWeb(const std::string& lblWebName, const Premise& premise = Premise::any());
    // WebName becomes `lblWebName`; the web file is replaced whole by the
    // state's WebInput (written anew when missing). The list file is not
    // touched. Refusals and failures as the add.
    [[nodiscard]] LibraryOutcome changeWeb(const std::string& lblWebName, const Premise& premise = Premise::any());
    // WebName becomes `lblWebName`; the first listed entry equal to it is
    // taken out of WebList and the list file rewritten, then the web file is
    // removed. A name that is not listed only removes the file. When the
    // removal fails the list file is put back and WebList restored. A listed
    // name whose file cannot be opened (a name checkWebName refuses, as a
    // hand-edited list may hold, or a missing file) only loses its entry: no
    // path is built from a refused name and no other file is touched. An
    // unlisted name checkWebName refuses removes nothing. A web file that is
    // a symbolic link is not removed; an empty folder of the file's name
    // is, and a listed name's folder that holds anything (keepsFolder) only
    // loses its entry, the folder and what it holds left untouched (an
    // unlisted name's such folder is reported as not removed). Like the
    // add, it reads the list file again first and refuses a list file that
    // cannot be read.
    [[nodiscard]] LibraryOutcome deleteWeb(const std::string& lblWebName, const Premise& premise = Premise::any());

    // The file half of RefreshCombo: rereads the list file into WebList and
    // gives the names for the name box's list, in file order (empty, and
    // Failed, when it cannot be read).
    [[nodiscard]] LibraryOutcome refreshCombo(std::vector<std::string>& names);

private:
    const MessageTable& msg() const { return state_->Msg; }
    LibraryOutcome readList();
    LibraryOutcome readFailure(const std::string& path, const std::string& why) const;
    LibraryOutcome writeFailure(const std::string& path, const std::string& why) const;
    LibraryOutcome notWritten(const std::string& name, const std::string& why) const;
    LibraryOutcome mayChange(const std::string& path, const std::string& name) const;
    LibraryOutcome encodeRecord(std::string& bytes) const;
    LibraryOutcome encodeList(const std::vector<std::string>& list, std::string& bytes) const;
    LibraryOutcome writeLibraryFile(const std::string& path, const std::string& bytes, std::string* why = nullptr);
    LibraryOutcome notPutBack(const std::string& failedPath, const std::string& why,
                              const std::string& firstPath) const;
    LibraryOutcome locked(const FolderLock& lock, const std::string& name) const;
    LibraryOutcome recover(const std::string& name) const;
    LibraryOutcome premiseHolds(const std::string& name, const Premise& premise) const;
    LibraryOutcome startWrite(const std::string& lblWebName, bool readsList, const Premise& premise,
                              LibraryOutcome* nameRefused = nullptr);

    std::string programFolder_;
    SimulationState* state_;
    WebLibraryState buffers_;
    TempWeb temp_;
};

}  // namespace trophnet
