#include "WebLibrary.h"

#include <QFile>
#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "core/AtomicFile.h"
#include "core/CasePath.h"
#include "core/DefaultItems.h"
#include "core/ErrnoText.h"
#include "core/FieldTests.h"
#include "core/FolderLock.h"
#include "core/LibraryProtocol.h"
#include "core/LibraryText.h"
#include "core/MessageTable.h"
#include "core/ReadFile.h"
#include "web/WebRecovery.h"

namespace trophnet {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }


// A library file is read only when it is a regular file of a size a
// library file can have, so no FIFO, device or huge file can hold the
// window or fill the memory.
ReadResult ReadLibraryFile(const std::string& path) { return ReadRegularFile(path, kMaxLibraryFileBytes); }

// The canonical form of a folder, or "" when it has none.
std::string Canonical(const std::string& folder)
{
    char buffer[PATH_MAX];
    return ::realpath(folder.c_str(), buffer) ? std::string(buffer) : std::string();
}

// Writes through the one atomic write; the test seam may make the write
// of one named file fail at a chosen stage.
WriteResult WriteChecked(const std::string& path, const std::string& bytes)
{
    return WriteFileAtomically(path, bytes);
}

// While an add or a delete runs, its backup of the file it replaces
// stands in Data/ as a trace of the operation (WebRecovery.h). A kill
// leaves the trace behind, and with it what the next library write needs
// to finish or undo the operation (RecoverInterruptedWrites).

// A trace name for `path` no other file has, made by `make` (false on
// EEXIST, to try the next number); "" when none could be made.
template <typename Make>
std::string MakeTrace(const std::string& path, const char* tag, Make make)
{
    const std::string stem = path + "." + tag + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = stem + std::to_string(attempt) + "@" + ThisHostForFileNames();
        if (make(candidate))
            return candidate;
        if (errno != EEXIST)
            break;
    }
    return std::string();
}

// What a file was before an operation replaced or removed it, so that a
// later failure can put it back. A second name of the old file (a hard
// link) puts it back by a rename, which needs no free space: a full disk
// cannot stop the undo. Where the file system has no hard links, the old
// bytes are kept and written back; such an operation, and one whose trace
// name would be too long, leaves no trace for a kill.
class Backup {
public:
    explicit Backup(std::string path) : path_(std::move(path))
    {
        struct stat info {};
        if (::lstat(path_.c_str(), &info) != 0) {
            existed_ = false;
            known_ = errno == ENOENT;
            if (known_)
                trace_ = MakeTrace(path_, kAbsentTag, [](const std::string& name) {
                    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
                    return fd >= 0 && ::close(fd) == 0;
                });
            return;
        }
        existed_ = true;
        linked_ = MakeTrace(path_, kUndoTag,
                            [this](const std::string& name) { return ::link(path_.c_str(), name.c_str()) == 0; });
        trace_ = linked_;
        if (!linked_.empty()) {
            known_ = true;
            return;
        }
        const ReadResult r = ReadLibraryFile(path_);
        if (r.outcome == ReadOutcome::Read) {
            bytes_ = r.bytes;
            known_ = true;
        }
    }
    ~Backup()
    {
        if (!trace_.empty())
            ::unlink(trace_.c_str());
    }
    Backup(const Backup&) = delete;
    Backup& operator=(const Backup&) = delete;

    bool existed() const { return existed_; }
    // Whether the file can be put back.
    bool known() const { return known_; }

    // Puts the file back as it was. Returns false when that failed.
    bool restore()
    {
        if (!known_)
            return false;
        if (!existed_)
            return ::unlink(path_.c_str()) == 0 || errno == ENOENT;
        if (!linked_.empty()) {
            if (::rename(linked_.c_str(), path_.c_str()) != 0)
                return false;
            linked_.clear();
            trace_.clear();
            return true;
        }
        return WriteFileAtomically(path_, bytes_).ok;
    }

private:
    std::string path_;
    bool existed_ = false;
    bool known_ = false;
    std::string linked_;
    std::string trace_;  // the second name or the empty file, while it stands
    std::string bytes_;
};

bool IsListed(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The name `list` holds for the web `name` in other letters only, which
// reaches the same file; "" when none.
std::string ListedInOtherLetters(const std::vector<std::string>& list, const std::string& name)
{
    for (const std::string& other : list)
        if (SameIgnoringCase(other, name))
            return other;
    return std::string();
}

// Why `name` may not become a web file's name, or "" when it may (see
// WebLibrary::checkWebName).
std::string NameProblem(const std::string& name, const std::vector<std::string>& listed)
{
    if (name.empty())
        return "the name is empty";
    const std::optional<std::string> latin = Utf8ToCp1252(name);
    if (!latin)
        return UncarriedCharacterProblem(name).value_or(std::string());
    // Every character is now one Windows-1252 byte.
    for (unsigned char b : *latin) {
        if (b == '/' || b == '\\')
            return "it holds a slash or a backslash";
        if (IsControlCharacter(Cp1252CodePoint(b)))
            return "it holds a line break or a control character";
    }
    if (name.find("..") != std::string::npos)
        return "it holds \"..\"";
    const char first = name.front(), last = name.back();
    if (first == ' ' || first == '.' || last == ' ' || last == '.')
        return "it begins or ends with a blank or a dot";
    // The names are file names, and the files are found whatever their
    // letter case: the same rule decides which names are one file.
    if (SameIgnoringCase(name, "directory"))
        return "the name is that of the list file";
    // The program's own note on the database lies in Data/ as well.
    if (SameIgnoringCase(name, "About-dbChemEnv"))
        return "the name is that of the program's note on the database";
    // Two names that differ only in letter case are one file where letter
    // case does not count. A name listed as it stands is a stored web and
    // stays usable (a hand-edited list may hold both spellings).
    if (!IsListed(listed, name)) {
        const std::string other = ListedInOtherLetters(listed, name);
        if (!other.empty())
            return "it differs from the stored name \"" + other + "\" only in letter case";
    }
    // A file name of more than 255 bytes cannot be created.
    if (QFile::encodeName(Q(name) + QStringLiteral(".txt")).size() > 255)
        return "it is too long for a file name";
    return std::string();
}

LibraryOutcome Refused(LibraryOutcome::Kind kind, std::string message, const std::string& title,
                       const std::string& reason)
{
    LibraryOutcome o;
    o.kind = kind;
    o.message = std::move(message);
    o.title = title;
    o.reason = reason;
    return o;
}

// Reads and checks the web file at `path`; false, with *why set, when it
// is missing, cannot be read or is no web file. *bytes (when given) gets
// what was read.
bool ReadWeb(const std::string& path, WebFileContents* out, std::string* why, std::string* bytes = nullptr)
{
    const ReadResult r = ReadLibraryFile(path);
    switch (r.outcome) {
    case ReadOutcome::Missing:
        *why = "the file does not exist";
        return false;
    case ReadOutcome::Failed:
        *why = r.error;
        return false;
    case ReadOutcome::Read:
        break;
    }
    if (bytes)
        *bytes = r.bytes;
    return DecodeWebFile(r.bytes, out, why);
}

// Whether `path` is a folder (not a link to one) that holds anything, or
// that cannot be listed to tell: such a folder is not the library's to
// remove.
bool FolderHoldingAnything(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return true;
    bool holds = false;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            holds = true;
            break;
        }
    }
    ::closedir(dir);
    return holds;
}

}  // namespace

// --- WebLibrary ----------------------------------------------------------------

WebLibrary::WebLibrary(std::string programFolder, SimulationState& state)
    : programFolder_(std::move(programFolder)), state_(&state)
{
}

WebLibrary::WebLibrary(std::string programFolder) : WebLibrary(std::move(programFolder), TheState()) {}

std::string WebLibrary::dataFolder() const { return FindEntryIgnoringCase(programFolder_, "Data"); }
std::string WebLibrary::listPath() const { return FindEntryIgnoringCase(dataFolder(), "directory.txt"); }
std::string WebLibrary::filePathFor(const std::string& name) const
{
    return FindEntryIgnoringCase(dataFolder(), name + ".txt");
}

bool WebLibrary::hasFileName(const std::string& name) const { return NameProblem(name, buffers_.WebList).empty(); }

std::string WebLibrary::listedInOtherLetters(const std::string& name) const
{
    return IsListed(buffers_.WebList, name) ? std::string() : ListedInOtherLetters(buffers_.WebList, name);
}

bool WebLibrary::keepsFolder(const std::string& name) const
{
    return hasFileName(name) && FolderHoldingAnything(filePathFor(name));
}

bool WebLibrary::isEmptyFolder(const std::string& name) const
{
    if (!hasFileName(name))
        return false;
    const std::string path = filePathFor(name);
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && !FolderHoldingAnything(path);
}

std::string WebLibrary::fileShownFor(const std::string& name) const
{
    return hasFileName(name) ? filePathFor(name) : "\"" + name + "\"";
}

bool WebLibrary::IsDefaultWeb(const std::string& name)
{
    return ReachesDefault(ItemLibrary::FoodWebs, name, SameIgnoringCase);
}

LibraryOutcome WebLibrary::defaultRefusal(const std::string& name) const
{
    if (IsDefaultWeb(name))
        return DefaultRefusal(msg(), msg().TitleCannotSaveWeb, "food web", name);
    return {};
}

LibraryOutcome WebLibrary::nameRefusal(const std::string& name) const
{
    const LibraryOutcome refused = defaultRefusal(name);
    return refused.ok() ? checkWebName(name, buffers_.WebList) : refused;
}

LibraryOutcome WebLibrary::recordRefusal() const
{
    std::string bytes;
    return encodeRecord(bytes);
}

LibraryOutcome WebLibrary::checkWebName(const std::string& name, const std::vector<std::string>& listed) const
{
    const std::string why = NameProblem(name, listed);
    if (why.empty())
        return {};
    const MessageTable& m = msg();
    return Refused(LibraryOutcome::Kind::Failed,
                   FillPrompt(m.MsgWebNameRefused, {"\"" + ShownWithControls(name) + "\"", why}),
                   m.TitleWebNameRefused, why);
}

LibraryOutcome WebLibrary::readFailure(const std::string& path, const std::string& why) const
{
    const MessageTable& m = msg();
    return Refused(LibraryOutcome::Kind::Failed, FillPrompt(m.MsgWebNotRead, {path, why}), m.TitleWebNotRead, why);
}

LibraryOutcome WebLibrary::writeFailure(const std::string& path, const std::string& why) const
{
    const MessageTable& m = msg();
    return Refused(LibraryOutcome::Kind::Failed, FillPrompt(m.MsgWebWriteFailed, {path, why}), m.TitleWebWriteFailed,
                   why);
}

// A write refused before any file was tried: the warning names the web and
// the reason, not a file that was never written.
LibraryOutcome WebLibrary::notWritten(const std::string& name, const std::string& why) const
{
    const MessageTable& m = msg();
    return Refused(LibraryOutcome::Kind::Failed, FillPrompt(m.MsgWebNotWritten, {name, why}), m.TitleWebWriteFailed,
                   why);
}

// A library file may be written or removed only where it lies in Data/
// itself, never through a link (a link in Data/ could lead a save anywhere).
LibraryOutcome WebLibrary::mayChange(const std::string& path, const std::string& name) const
{
    struct stat info {};
    std::string why;
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        why = "the file " + path + " is a symbolic link";
    } else {
        const auto slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
        const std::string data = Canonical(dataFolder());
        if (data.empty())
            why = Reason("the Data folder cannot be reached", errno);
        else if (Canonical(folder) != data)
            why = "the file " + path + " does not lie in the Data folder";
    }
    return why.empty() ? LibraryOutcome{} : notWritten(name, why);
}

// Reads the list file into WebList (missing or empty: an empty list).
LibraryOutcome WebLibrary::readList()
{
    WebLibraryState& lib = buffers_;
    lib.WebList.clear();
    lib.WebDirPath = listPath();
    const ReadResult r = ReadLibraryFile(lib.WebDirPath);
    switch (r.outcome) {
    case ReadOutcome::Missing:
        return {};
    case ReadOutcome::Failed: {
        const MessageTable& m = msg();
        return Refused(LibraryOutcome::Kind::Failed, FillPrompt(m.MsgWebListNotRead, {lib.WebDirPath, r.error}),
                       m.TitleWebNotRead, r.error);
    }
    case ReadOutcome::Read:
        break;
    }
    lib.WebList = DecodeWebList(r.bytes);
    return {};
}

LibraryOutcome WebLibrary::searchFile(const std::string& name)
{
    LibraryOutcome read = readList();
    const bool found = !name.empty() && IsListed(buffers_.WebList, name);
    state_->Edit.RecordFound = found ? kTrue : kFalse;
    return read;
}

// The web file of the record, or a refusal naming the organism.
LibraryOutcome WebLibrary::encodeRecord(std::string& bytes) const
{
    const WebInput& web = state_->Web;
    std::string why;
    int badOrg = -1;
    if (EncodeWebFile(web, &bytes, &why, &badOrg))
        return {};
    if (badOrg < 0)
        return notWritten(web.WebName, why);
    const MessageTable& m = msg();
    const std::string& orgName = web.OrgName[static_cast<size_t>(badOrg)];
    const std::string reason = OrganismNameProblem(orgName).value_or(why);
    return Refused(LibraryOutcome::Kind::Failed,
                   FillPrompt(m.MsgOrgNameRefused, {std::to_string(badOrg + 1), reason, web.WebName, orgName}),
                   m.TitleWebNameRefused, reason);
}

// The list file's bytes, or the refusal.
LibraryOutcome WebLibrary::encodeList(const std::vector<std::string>& list, std::string& bytes) const
{
    std::string why;
    if (EncodeWebList(list, &bytes, &why))
        return {};
    return notWritten(state_->Web.WebName, why);
}

// Writes one file of the library; WebFilePath names the file being written.
// *why (when given) receives the reason of a failed write.
LibraryOutcome WebLibrary::writeLibraryFile(const std::string& path, const std::string& bytes, std::string* why)
{
    buffers_.WebFilePath = path;
    LibraryOutcome allowed = mayChange(path, state_->Web.WebName);
    if (!allowed.ok())
        return allowed;
    const WriteResult r = WriteChecked(path, bytes);
    if (r.ok)
        return {};
    if (why)
        *why = r.error;
    return writeFailure(path, r.error);
}

// A failed second step whose first step could not be put back either: the
// warning says which file now differs.
LibraryOutcome WebLibrary::notPutBack(const std::string& failedPath, const std::string& why,
                                      const std::string& firstPath) const
{
    const MessageTable& m = msg();
    return Refused(LibraryOutcome::Kind::Failed, FillPrompt(m.MsgWebNotPutBack, {failedPath, why, firstPath}),
                   m.TitleWebWriteFailed, why);
}

// The library's lock, or the refusal of the write that could not have it.
LibraryOutcome WebLibrary::locked(const FolderLock& lock, const std::string& name) const
{
    if (lock.held())
        return {};
    const MessageTable& m = msg();
    const bool busy = lock.outcome() == FolderLock::Outcome::Busy;
    LibraryOutcome refused =
        notWritten(name, busy ? m.MsgWebLibraryBusy : m.MsgWebLibraryNotLocked + ": " + lock.error());
    if (busy)
        refused.kind = LibraryOutcome::Kind::Busy;
    return refused;
}

// Whether the library, as read under the lock, still holds what the window
// decided on. A name stored meanwhile, a web removed meanwhile and a web
// whose file is no longer the one the user was shown are each refused in
// words of their own, as a change by another copy of the program or
// another program, which the library cannot tell apart.
LibraryOutcome WebLibrary::premiseHolds(const std::string& name, const Premise& premise) const
{
    const bool listed = IsListed(buffers_.WebList, name);
    const MessageTable& m = msg();
    auto changed = [&](LibraryOutcome::Kind kind, const std::string& why) {
        LibraryOutcome o = notWritten(name, why);
        o.kind = kind;
        return o;
    };
    if (premise.kind == Premise::Kind::Unstored && listed)
        return changed(LibraryOutcome::Kind::NameStored, m.MsgWebStoredMeanwhile);
    if (premise.kind != Premise::Kind::Stored && premise.kind != Premise::Kind::Unreadable)
        return {};
    // A web is known by its name alone: a write of the web shown under
    // another name would replace the listed web of this name, which the
    // user was never shown, or store one in other letters, which reaches
    // a stored web's file.
    if (premise.kind == Premise::Kind::Stored && !premise.name.empty() && premise.name != name) {
        LibraryOutcome usable = checkWebName(name, buffers_.WebList);
        if (!usable.ok())
            return usable;
        if (listed)
            return changed(LibraryOutcome::Kind::NameStored, m.MsgWebStoredMeanwhile);
    }
    if (!listed) {
        // Listed in other letters, the name reaches the same file: renamed,
        // not removed.
        const std::string other = ListedInOtherLetters(buffers_.WebList, name);
        LibraryOutcome removed = changed(LibraryOutcome::Kind::NotStored,
                                         other.empty() ? m.MsgWebRemovedMeanwhile
                                                       : FillPrompt(m.MsgWebRenamedMeanwhile, {other}));
        removed.title = other.empty() ? m.TitleWebRemovedMeanwhile : m.TitleWebRenamedMeanwhile;
        return removed;
    }
    if (premise.kind == Premise::Kind::Unreadable) {
        // The user agreed to remove a web of which nothing could be shown:
        // one that reads now is shown first, and one that holds something
        // else now is asked about again.
        std::string image;
        if (!unreadableImage(name, image))
            return changed(LibraryOutcome::Kind::Changed,
                           FillPrompt(m.MsgWebReadableMeanwhile, {filePathFor(name)}));
        if (image != premise.shown)
            return changed(LibraryOutcome::Kind::Changed, m.MsgWebChangedMeanwhile);
        return {};
    }
    if (premise.shown.empty())
        return {};
    // The image is the file's bytes: anything another copy wrote differs,
    // even a web that compares equal in the window.
    std::string why = NameProblem(name, buffers_.WebList);
    const std::string path = fileShownFor(name);
    if (why.empty()) {
        const ReadResult r = ReadLibraryFile(path);
        if (r.outcome == ReadOutcome::Read && r.bytes == premise.shown)
            return {};
        if (r.outcome == ReadOutcome::Read)
            return changed(LibraryOutcome::Kind::Changed, m.MsgWebChangedMeanwhile);
        why = r.outcome == ReadOutcome::Missing ? std::string("the file does not exist") : r.error;
    }
    return changed(LibraryOutcome::Kind::Changed, FillPrompt(m.MsgWebUnreadableMeanwhile, {path, why}));
}

// An earlier write that a kill cut short is finished or undone first. One
// that cannot be finished refuses this write: the library may stand half
// way through the earlier one, and a write on top of it would make that
// state the one kept.
LibraryOutcome WebLibrary::recover(const std::string& name) const
{
    const RecoveryFailure failure = RecoverInterruptedWrites(*this);
    if (!failure.failed())
        return {};
    return notWritten(name, FillPrompt(msg().MsgWebNotRecovered, {failure.file, failure.why}));
}

// What every write does first, under the library's lock: the default web
// refused, whatever asked for it, then an interrupted
// write of an ended process finished or undone, then the name checked
// against the list. A write that changes the list, or that was decided on
// the list, reads the list as the file holds it now: a list that cannot be
// read must not be rewritten from what happens to be in memory. A delete
// takes the name's refusal in `nameRefused` instead, since a listed name
// that cannot be a file name still loses its entry.
LibraryOutcome WebLibrary::startWrite(const std::string& lblWebName, bool readsList, const Premise& premise,
                                      LibraryOutcome* nameRefused)
{
    if (IsDefaultWeb(lblWebName))
        return notWritten(lblWebName, FillPrompt(msg().MsgDefaultProtected, {"food web", DefaultName}));
    LibraryOutcome recovered = recover(lblWebName);
    if (!recovered.ok())
        return recovered;
    if (readsList) {
        LibraryOutcome read = readList();
        if (!read.ok())
            return read;
        LibraryOutcome holds = premiseHolds(lblWebName, premise);
        if (!holds.ok())
            return holds;
    }
    LibraryOutcome name = checkWebName(lblWebName, buffers_.WebList);
    if (!nameRefused)
        return name;
    *nameRefused = std::move(name);
    return {};
}

LoadResult WebLibrary::loadFile(const std::string& name, WebFileContents& out, LibraryOutcome& status)
{
    status = {};
    state_->Web.WebName = name;
    if (name.empty())
        return LoadResult::EmptyName;
    // The web files are found whatever their letter case, so a name that
    // differs from a listed one in case alone would read that web.
    status = checkWebName(name, buffers_.WebList);
    if (!status.ok())
        return LoadResult::Failed;
    const std::string path = filePathFor(name);
    WebFileContents contents;
    std::string why;
    if (!ReadWeb(path, &contents, &why)) {
        status = readFailure(path, why);
        return LoadResult::Failed;
    }
    buffers_.WebFilePath = path;
    buffers_.FormOrgCount = contents.Count;
    out = std::move(contents);
    return LoadResult::Loaded;
}

LibraryOutcome WebLibrary::compareFields(const WebBoxTexts& boxes, std::string* shownImage)
{
    EditState& edit = state_->Edit;
    edit.RecordSame = kFalse;
    if (shownImage)
        shownImage->clear();
    const std::string& name = boxes.WebName;
    LibraryOutcome usable = checkWebName(name, buffers_.WebList);
    if (!usable.ok())
        return usable;
    const std::string path = filePathFor(name);
    buffers_.WebFilePath = path;
    WebFileContents stored;
    std::string why, bytes;
    if (!ReadWeb(path, &stored, &why, &bytes))
        return readFailure(path, why);
    if (shownImage)
        *shownImage = std::move(bytes);
    const int n = stored.Count;
    if (CountFromText(boxes.OrgCount) != n)
        return {};

    WebInput record;
    ContentsToRecord(stored, &record);
    TempWeb& t = temp_;
    for (int i = 0; i < n; ++i) {
        const auto e = static_cast<size_t>(i);
        t.TempOrgName[e] = record.OrgName[e];
        t.TempOrgVol[e] = record.OrgVol[e];
        t.TempLipFrac[e] = record.LipFrac[e];
        t.TempMetHalf[e] = record.MetHalf[e];
        t.TempDigestFac[e] = record.DigestFac[e];
        t.TempGrowRt[e] = record.GrowRt[e];
        t.TempFeedRt[e] = record.FeedRt[e];
        t.TempRespWSed[e] = record.RespWSed[e];
        t.TempRespSedW[e] = record.RespSedW[e];
        t.TempGutW[e] = record.GutW[e];
        t.TempGutOrg[e] = record.GutOrg[e];
        for (int k = 0; k < kMaxOrgs; ++k)
            t.TempDiet[static_cast<size_t>(Cell(i, k))] = record.DietMatrix[static_cast<size_t>(Cell(i, k))];
    }

    const OrgArray* numeric[kOrgFieldCount] = {nullptr,         &record.OrgVol,   &record.LipFrac,
                                               &record.MetHalf, &record.DigestFac, &record.GrowRt,
                                               &record.FeedRt,  &record.RespWSed, &record.RespSedW,
                                               &record.GutW,    &record.GutOrg};
    bool same = true;
    for (int i = 0; i < n && same; ++i) {
        const auto e = static_cast<size_t>(i);
        if (boxes.at(OrgField::Name, i) != record.OrgName[e])
            same = false;
        for (int b = 1; b < kOrgFieldCount && same; ++b) {
            const std::string& text = boxes.at(static_cast<OrgField>(b), i);
            // A box that states no number cannot equal a stored number.
            if (!IsNumeric(text) || ToSingle(LeadingNumber(text)) != (*numeric[b])[e])
                same = false;
        }
        for (int k = 0; k < kMaxOrgs && same; ++k) {
            const std::string& text = boxes.diet(i, k);
            const bool readable = text.empty() || IsNumeric(text);
            if (!readable || ToSingle(LeadingNumber(text)) != record.DietMatrix[static_cast<size_t>(Cell(i, k))])
                same = false;
        }
    }
    edit.RecordSame = same ? kTrue : kFalse;
    return {};
}

LibraryOutcome WebLibrary::readImage(const std::string& name, std::string& image)
{
    image.clear();
    // Under the lock, the list and the web file are those of one finished
    // write, never of an add or a delete half way.
    const FolderLock lock(dataFolder());
    if (!lock.held()) {
        const MessageTable& m = msg();
        const bool busy = lock.outcome() == FolderLock::Outcome::Busy;
        const std::string why = busy ? m.MsgWebLibraryBusy : m.MsgWebLibraryNotLocked + ": " + lock.error();
        LibraryOutcome refused = Refused(LibraryOutcome::Kind::Failed,
                                         FillPrompt(m.MsgWebListNotRead, {listPath(), why}), m.TitleWebNotRead, why);
        if (busy)
            refused.kind = LibraryOutcome::Kind::Busy;
        return refused;
    }
    // Only the library's buffers' copy of the list changes, as a lookup's.
    LibraryOutcome read = readList();
    if (!read.ok())
        return read;
    if (!IsListed(buffers_.WebList, name)) {
        const MessageTable& m = msg();
        const std::string other = ListedInOtherLetters(buffers_.WebList, name);
        if (!other.empty())
            return Refused(LibraryOutcome::Kind::NotStored, FillPrompt(m.MsgWebListedRenamed, {name, other}),
                           m.TitleWebRenamedMeanwhile, "the food web is listed under another name");
        return Refused(LibraryOutcome::Kind::NotStored, FillPrompt(m.MsgWebNotListed, {name}),
                       m.TitleWebRemovedMeanwhile, "the food web is not listed");
    }
    LibraryOutcome usable = checkWebName(name, buffers_.WebList);
    if (!usable.ok())
        return usable;
    const std::string path = filePathFor(name);
    const ReadResult r = ReadLibraryFile(path);
    switch (r.outcome) {
    case ReadOutcome::Missing:
        return readFailure(path, "the file does not exist");
    case ReadOutcome::Failed:
        return readFailure(path, r.error);
    case ReadOutcome::Read:
        break;
    }
    image = r.bytes;
    return {};
}

bool WebLibrary::unreadableImage(const std::string& name, std::string& image) const
{
    image = NameProblem(name, buffers_.WebList);
    if (!image.empty())
        return true;
    const std::string path = filePathFor(name);
    const ReadResult r = ReadLibraryFile(path);
    switch (r.outcome) {
    case ReadOutcome::Missing:
        image = "the file does not exist";
        return true;
    case ReadOutcome::Failed:
        image = r.error;
        // Whether a folder of the file's name holds anything decides what
        // Delete removes, and so what the user was told it removes.
        if (FolderHoldingAnything(path))
            image += std::string(1, '\0') + "a folder holding entries";
        return true;
    case ReadOutcome::Read:
        break;
    }
    WebFileContents contents;
    if (DecodeWebFile(r.bytes, &contents, &image))
        return false;
    image += '\0';
    image += r.bytes;
    return true;
}

LibraryOutcome WebLibrary::stillStored(const std::string& name, const Premise& premise)
{
    std::string image;
    const LibraryOutcome read = readImage(name, image);
    if (!read.ok() || premise.kind != Premise::Kind::Stored || premise.shown.empty() || image == premise.shown)
        return read;
    LibraryOutcome changed = notWritten(name, msg().MsgWebChangedMeanwhile);
    changed.kind = LibraryOutcome::Kind::Changed;
    return changed;
}

LibraryOutcome WebLibrary::addWeb(const std::string& lblWebName, const Premise& premise)
{
    state_->Web.WebName = lblWebName;
    const FolderLock lock(dataFolder());
    LibraryOutcome o = locked(lock, lblWebName);
    if (o.ok())
        o = startWrite(lblWebName, true, premise);
    std::string webBytes;
    if (o.ok())
        o = encodeRecord(webBytes);
    if (!o.ok())
        return o;

    WebLibraryState& lib = buffers_;
    std::vector<std::string> list = lib.WebList;
    const std::string webPath = filePathFor(lblWebName);
    if (!IsListed(list, lblWebName)) {
        if (list.size() >= static_cast<size_t>(kMaxStoredWebs)) {
            const MessageTable& m = msg();
            const std::string most = std::to_string(kMaxStoredWebs);
            return Refused(LibraryOutcome::Kind::Failed, FillPrompt(m.MsgWebListFull, {lblWebName, most}),
                           m.TitleWebListFull, FillPrompt(m.MsgWebListFullReason, {most}));
        }
        // An unlisted file of that name is replaced only when it is a food
        // web (the leftover of an add that was cut short); anything else
        // in Data/ is not the library's to overwrite.
        struct stat info {};
        if (::lstat(webPath.c_str(), &info) == 0) {
            WebFileContents leftover;
            std::string why;
            if (S_ISLNK(info.st_mode) || !ReadWeb(webPath, &leftover, &why)) {
                const MessageTable& m = msg();
                const std::string reason =
                    "the Data folder already holds the file " + webPath + ", which is not a stored food web";
                return Refused(LibraryOutcome::Kind::Failed,
                               FillPrompt(m.MsgWebNameRefused, {"\"" + lblWebName + "\"", reason}),
                               m.TitleWebNameRefused, reason);
            }
        }
        list.push_back(lblWebName);
    }
    std::string listBytes;
    o = encodeList(list, listBytes);
    const std::string listPath = this->listPath();
    if (o.ok())
        o = mayChange(webPath, lblWebName);
    if (o.ok())
        o = mayChange(listPath, lblWebName);
    if (!o.ok())
        return o;

    // The web first: a crash between the two writes leaves an unlisted
    // file, never a listed name without its file.
    Backup oldWeb(webPath);
    o = writeLibraryFile(webPath, webBytes);
    if (!o.ok())
        return o;
    std::string why;
    o = writeLibraryFile(listPath, listBytes, &why);
    if (!o.ok())
        return oldWeb.restore() ? o : notPutBack(listPath, why, webPath);
    lib.WebList = std::move(list);
    return {};
}

LibraryOutcome WebLibrary::changeWeb(const std::string& lblWebName, const Premise& premise)
{
    state_->Web.WebName = lblWebName;
    const FolderLock lock(dataFolder());
    LibraryOutcome o = locked(lock, lblWebName);
    if (o.ok())
        o = startWrite(lblWebName, premise.kind != Premise::Kind::Any, premise);
    std::string webBytes;
    if (o.ok())
        o = encodeRecord(webBytes);
    if (!o.ok())
        return o;
    return writeLibraryFile(filePathFor(lblWebName), webBytes);
}

LibraryOutcome WebLibrary::deleteWeb(const std::string& lblWebName, const Premise& premise)
{
    state_->Web.WebName = lblWebName;
    const FolderLock lock(dataFolder());
    LibraryOutcome o = locked(lock, lblWebName);
    // A listed name that cannot be a file name (a hand-edited list) has no
    // file the program may touch: only its entry goes. So does the entry
    // of a web whose file is gone.
    LibraryOutcome refusal;
    if (o.ok())
        o = startWrite(lblWebName, true, premise, &refusal);
    if (!o.ok())
        return o;
    WebLibraryState& lib = buffers_;
    std::vector<std::string> list = lib.WebList;
    const auto at = std::find(list.begin(), list.end(), lblWebName);
    const bool listed = at != list.end();
    const bool usable = refusal.ok();
    if (!usable && !listed)
        return refusal;
    const std::string webPath = filePathFor(lblWebName);
    struct stat info {};
    // A folder of the file's name that holds anything is not the
    // library's: only the entry goes, and the folder stays untouched.
    const bool fileThere =
        usable && ::lstat(webPath.c_str(), &info) == 0 && !(listed && FolderHoldingAnything(webPath));
    if (listed)
        list.erase(at);

    const std::string listPath = this->listPath();
    if (fileThere) {
        o = mayChange(webPath, lblWebName);
        if (!o.ok())
            return o;
    }

    // The list first: a crash between the two steps leaves an unlisted
    // file, never a listed name without its file.
    Backup oldList(listPath);
    if (listed) {
        std::string listBytes;
        o = encodeList(list, listBytes);
        if (o.ok())
            o = writeLibraryFile(listPath, listBytes);
        if (!o.ok())
            return o;
    }
    if (fileThere) {
        lib.WebFilePath = webPath;
        // A folder of the file's name goes only while it holds nothing.
        const int removed = S_ISDIR(info.st_mode) ? ::rmdir(webPath.c_str()) : ::unlink(webPath.c_str());
        if (removed != 0 && errno != ENOENT) {
            const std::string why = Reason("the file cannot be removed", errno);
            o = writeFailure(webPath, why);
            if (listed && !oldList.restore())
                o = notPutBack(webPath, why, listPath);
            return o;
        }
    }
    lib.WebList = std::move(list);
    return {};
}

LibraryOutcome WebLibrary::refreshCombo(std::vector<std::string>& names)
{
    LibraryOutcome read = readList();
    names = buffers_.WebList;
    return read;
}

}  // namespace trophnet
