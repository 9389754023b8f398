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
#include "core/FieldTests.h"
#include "core/FolderLock.h"
#include "core/MessageTable.h"
#include "core/ReadFile.h"

namespace trophnet {

namespace {

WebLibraryState g_library;
TempWeb g_tempWeb;
std::string g_failingWrite;
WriteFault g_failingStage = WriteFault::None;

QString Q(const std::string& s) { return QString::fromStdString(s); }

void SetFailure(WebFailure* failure, std::string prompt, const std::string& title)
{
    if (failure) {
        failure->kind = WebFailure::Kind::Failed;
        failure->prompt = std::move(prompt);
        failure->title = title;
    }
}

std::string Reason(const char* what, int err) { return std::string(what) + " (" + std::strerror(err) + ")"; }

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

// Why a library file may not be written or removed, or "" when it may:
// the program changes only files that lie in Data/ itself, never through
// a link (a link in Data/ could lead a save anywhere).
WriteResult WriteChecked(const std::string& path, const std::string& bytes)
{
    const bool failing = !g_failingWrite.empty() && path.size() > g_failingWrite.size() &&
                         path.compare(path.size() - g_failingWrite.size(), std::string::npos, g_failingWrite) == 0 &&
                         path[path.size() - g_failingWrite.size() - 1] == '/';
    if (failing)
        SetWriteFaultForTesting(g_failingStage);
    WriteResult r = WriteFileAtomically(path, bytes);
    if (failing)
        SetWriteFaultForTesting(WriteFault::None);
    return r;
}

// While an add or a delete runs, its backup of the file it replaces
// stands in Data/ as a trace of the operation: "FILE.undoPID-N@HOST", a
// second name of the old FILE, or, where FILE did not exist,
// "FILE.absentPID-N@HOST", an empty file. A kill leaves the trace behind,
// and with it what the next library write needs to finish or undo the
// operation (RecoverInterruptedWrites). Earlier versions named the second
// name "FILE.undoPID-N", without the machine.
constexpr char kUndoTag[] = "undo";
constexpr char kAbsentTag[] = "absent";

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

// C0 controls, DEL and the five bytes that stand for C1 controls.
bool IsControlByte(unsigned char b)
{
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

struct Trace {
    std::string path;    // the trace itself
    std::string target;  // the file it stands for, a name in Data/
    bool absent = false;  // the target did not exist before the operation
};

// The list file's name as Data/ holds it, in whatever letter case.

bool CheckWebNameWith(const MessageTable& m, const std::string& name, const std::vector<std::string>& listed,
                      WebFailure* failure)
{
    auto refuse = [&](const std::string& why) {
        SetFailure(failure, FillPrompt(m.MsgWebNameRefused, {"\"" + name + "\"", why}), m.TitleWebNameRefused);
        return false;
    };
    if (name.empty())
        return refuse("the name is empty");
    const std::optional<std::string> latin = Utf8ToCp1252(name);
    if (!latin)
        return refuse("it holds a character the library files cannot carry");
    // Every character is now one Windows-1252 byte.
    for (unsigned char b : *latin) {
        if (b == '/' || b == '\\')
            return refuse("it holds a slash or a backslash");
        if (IsControlByte(b))
            return refuse("it holds a line break or a control character");
    }
    if (name.find("..") != std::string::npos)
        return refuse("it holds \"..\"");
    const char first = name.front(), last = name.back();
    if (first == ' ' || first == '.' || last == ' ' || last == '.')
        return refuse("it begins or ends with a blank or a dot");
    const QString q = Q(name);
    if (q.compare(QStringLiteral("directory"), Qt::CaseInsensitive) == 0)
        return refuse("the name is that of the list file");
    // The program's own note on the database lies in Data/ as well.
    if (q.compare(QStringLiteral("About-dbChemEnv"), Qt::CaseInsensitive) == 0)
        return refuse("the name is that of the program's note on the database");
    // Two names that differ only in letter case are one file where letter
    // case does not count. A name listed as it stands is a stored web and
    // stays usable (a hand-edited list may hold both spellings).
    if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
        for (const std::string& other : listed) {
            if (Q(other).compare(q, Qt::CaseInsensitive) == 0)
                return refuse("it differs from the stored name \"" + other + "\" only in letter case");
        }
    }
    // A file name of more than 255 bytes cannot be created.
    if (QFile::encodeName(q + QStringLiteral(".txt")).size() > 255)
        return refuse("it is too long for a file name");
    return true;
}

// A failure as a status.
LibraryOutcome StatusOf(bool done, const WebFailure& f)
{
    LibraryOutcome s;
    if (done)
        return s;
    s.kind = f.kind;
    s.message = f.prompt;
    s.title = f.title;
    return s;
}

// A status as the free functions report it.
bool Reported(const LibraryOutcome& s, WebFailure* failure)
{
    if (s.ok())
        return true;
    if (failure) {
        failure->kind = s.kind;
        failure->prompt = s.message;
        failure->title = s.title;
    }
    return false;
}

}  // namespace

// The operations of one WebLibrary, on its folder and its records. The
// names are those of the free functions of WebLibrary.h, which run them on
// the program's folder and the process-wide records.
struct WebLibrary::Impl {
    const WebLibrary& self;
    SimulationState& state_;
    WebLibraryState& lib_;
    TempWeb& temp_;

    explicit Impl(const WebLibrary& library)
        : self(library), state_(*library.state_), lib_(*library.lib_), temp_(*library.temp_)
    {
    }

    std::string WebDataFolder() const { return self.dataFolder(); }
    std::string WebListPath() const { return self.listPath(); }
    std::string WebFilePathFor(const std::string& name) const { return self.filePathFor(name); }
    bool CheckWebName(const std::string& name, const std::vector<std::string>& listed, WebFailure* failure) const
    {
        return CheckWebNameWith(state_.Msg, name, listed, failure);
    }

    void ReadFailure(WebFailure* failure, const std::string& path, const std::string& why)
    {
        const MessageTable& m = state_.Msg;
        SetFailure(failure, FillPrompt(m.MsgWebNotRead, {path, why}), m.TitleWebNotRead);
    }

    void WriteFailure(WebFailure* failure, const std::string& path, const std::string& why)
    {
        const MessageTable& m = state_.Msg;
        SetFailure(failure, FillPrompt(m.MsgWebWriteFailed, {path, why}), m.TitleWebWriteFailed);
    }

    std::string LinkProblem(const std::string& path)
    {
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            return "the file is a symbolic link";
        const auto slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
        const std::string data = Canonical(WebDataFolder());
        if (data.empty())
            return Reason("the Data folder cannot be reached", errno);
        if (Canonical(folder) != data)
            return "the file does not lie in the Data folder";
        return std::string();
    }

    // Writes through the one atomic write; the test seam may make the write
    // of one named file fail at a chosen stage.
    // Reads the list file into WebList (missing or empty: an empty list).
    bool ReadList(WebFailure* failure)
    {
        WebLibraryState& lib = lib_;
        lib.WebList.clear();
        lib.WebDirPath = WebListPath();
        const ReadResult r = ReadLibraryFile(lib.WebDirPath);
        switch (r.outcome) {
        case ReadOutcome::Missing:
            return true;
        case ReadOutcome::Failed: {
            const MessageTable& m = state_.Msg;
            SetFailure(failure, FillPrompt(m.MsgWebListNotRead, {lib.WebDirPath, r.error}), m.TitleWebNotRead);
            return false;
        }
        case ReadOutcome::Read:
            break;
        }
        lib.WebList = DecodeWebList(r.bytes);
        return true;
    }

    bool Lookup(const std::string& name, WebFailure* failure)
    {
        const bool ok = ReadList(failure);
        const auto& list = lib_.WebList;
        const bool found = !name.empty() && std::find(list.begin(), list.end(), name) != list.end();
        state_.Edit.RecordFound = found ? kTrue : kFalse;
        return ok;
    }

    // Reads and checks the web file at `path`; false, with *why set, when it
    // is missing, cannot be read or is no web file.
    bool ReadWeb(const std::string& path, WebFileContents* out, std::string* why)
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
        return DecodeWebFile(r.bytes, out, why);
    }

    // The web file of the record, or a refusal naming the organism.
    bool EncodeRecord(std::string* bytes, WebFailure* failure)
    {
        const WebInput& web = state_.Web;
        std::string why;
        int badOrg = -1;
        if (EncodeWebFile(web, bytes, &why, &badOrg))
            return true;
        const MessageTable& m = state_.Msg;
        if (badOrg >= 0) {
            const std::string reason = OrganismNameProblem(web.OrgName[static_cast<size_t>(badOrg)]).value_or(why);
            SetFailure(failure, FillPrompt(m.MsgOrgNameRefused, {std::to_string(badOrg + 1), reason}),
                       m.TitleWebNameRefused);
        } else {
            WriteFailure(failure, WebFilePathFor(web.WebName), why);
        }
        return false;
    }

    // The list file's bytes, or a refusal naming the list file.
    bool EncodeList(const std::vector<std::string>& list, std::string* bytes, WebFailure* failure)
    {
        std::string why;
        if (EncodeWebList(list, bytes, &why))
            return true;
        WriteFailure(failure, WebListPath(), why);
        return false;
    }

    // Refuses, naming the file, a write or removal through a link or outside
    // Data/.
    bool MayChange(const std::string& path, WebFailure* failure)
    {
        const std::string why = LinkProblem(path);
        if (why.empty())
            return true;
        WriteFailure(failure, path, why);
        return false;
    }

    // Writes one file of the library; WebFilePath names the file being written.
    // *why (when given) receives the reason of a failed write.
    bool WriteLibraryFile(const std::string& path, const std::string& bytes, WebFailure* failure,
                          std::string* why = nullptr)
    {
        lib_.WebFilePath = path;
        if (!MayChange(path, failure))
            return false;
        const WriteResult r = WriteChecked(path, bytes);
        if (r.ok)
            return true;
        WriteFailure(failure, path, r.error);
        if (why)
            *why = r.error;
        return false;
    }

    // A failed second step puts the first one back; should even that fail,
    // the warning says which file now differs.
    void Undo(Backup& first, const std::string& firstPath, const std::string& failedPath, const std::string& why,
              WebFailure* failure)
    {
        if (first.restore())
            return;
        const MessageTable& m = state_.Msg;
        SetFailure(failure, FillPrompt(m.MsgWebNotPutBack, {failedPath, why, firstPath}), m.TitleWebWriteFailed);
    }

    // A trace in Data/ (see kUndoTag) that a process that has ended left.
    static bool IsListFileName(const std::string& name) { return SameIgnoringCase(name, "directory.txt"); }

    // Reads a name of Data/ as a trace of an ended process of this machine.
    bool ParseTrace(const std::string& name, Trace* trace)
    {
        // The machine's part holds no dot, so the last dot starts the tag;
        // a web file (".txt") never reads as a trace.
        const auto dot = name.find_last_of('.');
        if (dot == std::string::npos || dot == 0)
            return false;
        const char* p = name.c_str() + dot + 1;
        bool absent = false;
        if (std::strncmp(p, kUndoTag, sizeof kUndoTag - 1) == 0) {
            p += sizeof kUndoTag - 1;
        } else if (std::strncmp(p, kAbsentTag, sizeof kAbsentTag - 1) == 0) {
            p += sizeof kAbsentTag - 1;
            absent = true;
        } else {
            return false;
        }
        auto digits = [&p] {
            const char* start = p;
            while (*p >= '0' && *p <= '9')
                ++p;
            return p != start && p - start < 12;
        };
        const char* pidText = p;
        if (!digits() || *p++ != '-' || !digits())
            return false;
        std::string host;
        if (*p == '@') {
            host = p + 1;
            if (host.empty())
                return false;
        } else if (*p != '\0') {
            return false;
        }
        if (!WriterHasEnded(host, std::strtol(pidText, nullptr, 10)))
            return false;
        trace->path = WebDataFolder() + "/" + name;
        trace->target = name.substr(0, dot);
        trace->absent = absent;
        return true;
    }

    bool IsRegularFile(const std::string& path, struct stat* info)
    {
        return ::lstat(path.c_str(), info) == 0 && S_ISREG(info->st_mode);
    }

    bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

    // The names a library file holds; false when it cannot be read (a
    // missing file is an empty list).
    bool ReadNames(const std::string& path, std::vector<std::string>* names)
    {
        const ReadResult r = ReadLibraryFile(path);
        if (r.outcome == ReadOutcome::Failed)
            return false;
        *names = r.outcome == ReadOutcome::Read ? DecodeWebList(r.bytes) : std::vector<std::string>();
        return true;
    }

    // Removes a web file, never through a link nor under a refused name;
    // false when it is still there.
    bool RemoveWebFile(const std::string& name)
    {
        if (!CheckWebName(name, {}, nullptr))
            return true;
        const std::string path = WebFilePathFor(name);
        struct stat info {};
        if (!IsRegularFile(path, &info))
            return true;
        return ::unlink(path.c_str()) == 0 || errno == ENOENT;
    }

    // An add commits with the rename of the new list file: once the list
    // holds the name, the web file holds the new web (or, where the name was
    // listed already, the old or the new one, both a whole state of the
    // library) and only the trace goes; before that, the old web file (or
    // its absence) is put back.
    void RecoverAdd(const Trace& trace, const std::string& name)
    {
        std::vector<std::string> list;
        if (!ReadNames(WebListPath(), &list))
            return;
        if (std::find(list.begin(), list.end(), name) != list.end()) {
            ::unlink(trace.path.c_str());
            return;
        }
        if (!trace.absent) {
            // Killed before its web file was replaced, the second name is
            // the web file itself (a rename between the two does nothing).
            const std::string webPath = WebFilePathFor(name);
            struct stat web {}, old {};
            if (::lstat(webPath.c_str(), &web) == 0 && ::lstat(trace.path.c_str(), &old) == 0 && SameFile(web, old))
                ::unlink(trace.path.c_str());
            else
                (void)::rename(trace.path.c_str(), webPath.c_str());
            return;
        }
        // The trace goes last, so that a kill in between leaves it for the
        // next write to finish.
        if (RemoveWebFile(name))
            ::unlink(trace.path.c_str());
    }

    // A delete commits with the rename of the new list file too: while the
    // list file is still the old one (the trace names the same file), nothing
    // changed; once it was replaced, the name it lost is the web the delete
    // removes, and that web file goes if it is still there.
    void RecoverDelete(const Trace& trace)
    {
        const std::string listPath = WebListPath();
        struct stat now {}, old {};
        if (trace.absent || !IsRegularFile(trace.path, &old)) {
            ::unlink(trace.path.c_str());
            return;
        }
        if (::lstat(listPath.c_str(), &now) != 0) {
            if (errno == ENOENT)
                (void)::rename(trace.path.c_str(), listPath.c_str());
            return;
        }
        if (SameFile(now, old)) {
            ::unlink(trace.path.c_str());
            return;
        }
        std::vector<std::string> before, after;
        if (!S_ISREG(now.st_mode) || !ReadNames(trace.path, &before) || !ReadNames(listPath, &after))
            return;
        if (before.size() == after.size() + 1) {
            size_t gone = 0;
            while (gone < after.size() && before[gone] == after[gone])
                ++gone;
            std::vector<std::string> rest = before;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(gone));
            if (rest == after && !RemoveWebFile(before[gone]))
                return;
        }
        ::unlink(trace.path.c_str());
    }

    // A library write that was killed (kill -9, a crash, a power cut) left
    // its trace; before the next one changes anything, the interrupted one is
    // finished or undone, so the library is exactly as it was before it or
    // as it would be after it, and the trace goes. A trace of a process that
    // still runs, or of another machine, is that process's own. Recovery
    // that fails keeps the trace for the next write.
    void RecoverInterruptedWrites()
    {
        std::vector<Trace> traces;
        DIR* dir = ::opendir(WebDataFolder().c_str());
        if (!dir)
            return;
        while (const dirent* entry = ::readdir(dir)) {
            Trace trace;
            if (ParseTrace(entry->d_name, &trace))
                traces.push_back(std::move(trace));
        }
        ::closedir(dir);
        // Deletes first: an add decides by the list, which must be whole.
        std::stable_partition(traces.begin(), traces.end(), [](const Trace& t) { return IsListFileName(t.target); });
        constexpr char kWebSuffix[] = ".txt";
        const size_t suffix = sizeof kWebSuffix - 1;
        for (const Trace& trace : traces) {
            struct stat info {};
            if (::lstat(trace.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
                continue;
            if (IsListFileName(trace.target)) {
                RecoverDelete(trace);
            } else if (trace.target.size() > suffix &&
                       SameIgnoringCase(trace.target.substr(trace.target.size() - suffix), kWebSuffix)) {
                const std::string name = trace.target.substr(0, trace.target.size() - suffix);
                if (CheckWebName(name, {}, nullptr))
                    RecoverAdd(trace, name);
            }
        }
    }

    // The library's lock, or the refusal of the write that could not have it.
    bool Locked(const FolderLock& lock, WebFailure* failure)
    {
        if (lock.held())
            return true;
        const MessageTable& m = state_.Msg;
        const bool busy = lock.outcome() == FolderLock::Outcome::Busy;
        const std::string why = busy ? m.MsgWebLibraryBusy : m.MsgWebLibraryNotLocked + ": " + lock.error();
        WriteFailure(failure, WebListPath(), why);
        if (failure && busy)
            failure->kind = WebFailure::Kind::Busy;
        return false;
    }

    // Whether the list read under the lock still agrees with what the window
    // decided on: a name stored meanwhile is refused with the message of a
    // stored name, a web removed meanwhile as a write that failed.
    bool PremiseHolds(const std::string& name, const Premise& premise, WebFailure* failure)
    {
        const auto& list = lib_.WebList;
        const bool listed = std::find(list.begin(), list.end(), name) != list.end();
        const MessageTable& m = state_.Msg;
        if (premise.kind == Premise::Kind::Unstored && listed) {
            SetFailure(failure, m.MsgWebExists, m.TitleCannotSaveWeb);
            if (failure)
                failure->kind = WebFailure::Kind::NameStored;
            return false;
        }
        if (premise.kind == Premise::Kind::Stored && !listed) {
            WriteFailure(failure, WebListPath(), m.MsgWebNoLongerStored);
            if (failure)
                failure->kind = WebFailure::Kind::NotStored;
            return false;
        }
        return true;
    }

    // What every write does first, under the library's lock: an interrupted
    // write of an ended process finished or undone, then the name checked
    // against the list. A write that changes the list,
    // or that was decided on the list, reads the list as the file holds it
    // now: a list that cannot be read must not be rewritten from what happens
    // to be in memory.
    bool StartWrite(const std::string& lblWebName, bool readsList, const Premise& premise, WebFailure* failure)
    {
        RecoverInterruptedWrites();
        if (readsList && !ReadList(failure))
            return false;
        if (readsList && !PremiseHolds(lblWebName, premise, failure))
            return false;
        return CheckWebName(lblWebName, lib_.WebList, failure);
    }

    bool SearchFile(const std::string& boxText, WebFailure* failure) { return Lookup(boxText, failure); }

    bool SearchNewName(const std::string& newName, WebFailure* failure) { return Lookup(newName, failure); }

    LoadResult LoadFile(const std::string& name, WebFileContents* out, WebFailure* failure)
    {
        state_.Web.WebName = name;
        if (name.empty())
            return LoadResult::EmptyName;
        // The web files are found whatever their letter case, so a name that
        // differs from a listed one in case alone would read that web.
        if (!CheckWebName(name, lib_.WebList, failure))
            return LoadResult::Failed;
        const std::string path = WebFilePathFor(name);
        WebFileContents contents;
        std::string why;
        if (!ReadWeb(path, &contents, &why)) {
            ReadFailure(failure, path, why);
            return LoadResult::Failed;
        }
        lib_.WebFilePath = path;
        lib_.FormOrgCount = contents.Count;
        *out = std::move(contents);
        return LoadResult::Loaded;
    }

    bool CompareFields(const WebBoxTexts& boxes, WebFailure* failure)
    {
        EditState& edit = state_.Edit;
        edit.RecordSame = kTrue;
        const std::string& name = boxes.WebName;
        if (!CheckWebName(name, lib_.WebList, failure)) {
            edit.RecordSame = kFalse;
            return false;
        }
        const std::string path = WebFilePathFor(name);
        lib_.WebFilePath = path;
        WebFileContents stored;
        std::string why;
        if (!ReadWeb(path, &stored, &why)) {
            ReadFailure(failure, path, why);
            edit.RecordSame = kFalse;
            return false;
        }
        const int n = stored.Count;
        if (CountFromText(boxes.OrgCount) != n) {
            edit.RecordSame = kFalse;
            return true;
        }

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
        return true;
    }

    bool AddWeb(const std::string& lblWebName, WebFailure* failure, const Premise& premise)
    {
        state_.Web.WebName = lblWebName;
        const FolderLock lock(WebDataFolder());
        if (!Locked(lock, failure) || !StartWrite(lblWebName, true, premise, failure))
            return false;
        std::string webBytes;
        if (!EncodeRecord(&webBytes, failure))
            return false;

        WebLibraryState& lib = lib_;
        std::vector<std::string> list = lib.WebList;
        const bool listed = std::find(list.begin(), list.end(), lblWebName) != list.end();
        const std::string webPath = WebFilePathFor(lblWebName);
        if (!listed) {
            if (list.size() >= static_cast<size_t>(kMaxStoredWebs)) {
                const MessageTable& m = state_.Msg;
                SetFailure(failure, m.MsgWebListFull, m.TitleWebListFull);
                return false;
            }
            // An unlisted file of that name is replaced only when it is a food
            // web (the leftover of an add that was cut short); anything else
            // in Data/ is not the library's to overwrite.
            struct stat info {};
            if (::lstat(webPath.c_str(), &info) == 0) {
                WebFileContents leftover;
                std::string why;
                if (S_ISLNK(info.st_mode) || !ReadWeb(webPath, &leftover, &why)) {
                    const MessageTable& m = state_.Msg;
                    SetFailure(failure,
                               FillPrompt(m.MsgWebNameRefused,
                                          {"\"" + lblWebName + "\"",
                                           "the Data folder already holds the file " + webPath +
                                               ", which is not a stored food web"}),
                               m.TitleWebNameRefused);
                    return false;
                }
            }
            list.push_back(lblWebName);
        }
        std::string listBytes;
        if (!EncodeList(list, &listBytes, failure))
            return false;
        const std::string listPath = WebListPath();
        if (!MayChange(webPath, failure) || !MayChange(listPath, failure))
            return false;

        // The web first: a crash between the two writes leaves an unlisted
        // file, never a listed name without its file.
        Backup oldWeb(webPath);
        if (!WriteLibraryFile(webPath, webBytes, failure))
            return false;
        std::string why;
        if (!WriteLibraryFile(listPath, listBytes, failure, &why)) {
            Undo(oldWeb, webPath, listPath, why, failure);
            return false;
        }
        lib.WebList = std::move(list);
        return true;
    }

    bool ChangeWeb(const std::string& lblWebName, WebFailure* failure, const Premise& premise)
    {
        state_.Web.WebName = lblWebName;
        const FolderLock lock(WebDataFolder());
        if (!Locked(lock, failure) || !StartWrite(lblWebName, premise.kind != Premise::Kind::Any, premise, failure))
            return false;
        std::string webBytes;
        if (!EncodeRecord(&webBytes, failure))
            return false;
        return WriteLibraryFile(WebFilePathFor(lblWebName), webBytes, failure);
    }

    bool DeleteWeb(const std::string& lblWebName, WebFailure* failure, const Premise& premise)
    {
        state_.Web.WebName = lblWebName;
        const FolderLock lock(WebDataFolder());
        if (!Locked(lock, failure))
            return false;
        RecoverInterruptedWrites();
        if (!ReadList(failure) || !PremiseHolds(lblWebName, premise, failure))
            return false;
        WebLibraryState& lib = lib_;
        std::vector<std::string> list = lib.WebList;
        const auto at = std::find(list.begin(), list.end(), lblWebName);
        const bool listed = at != list.end();
        // A listed name that cannot be a file name (a hand-edited list) has no
        // file the program may touch: only its entry goes. So does the entry
        // of a web whose file is gone.
        WebFailure refusal;
        const bool usable = CheckWebName(lblWebName, list, &refusal);
        if (!usable && !listed) {
            if (failure)
                *failure = refusal;
            return false;
        }
        const std::string webPath = WebFilePathFor(lblWebName);
        struct stat info {};
        const bool fileThere = usable && ::lstat(webPath.c_str(), &info) == 0;
        if (listed)
            list.erase(at);

        const std::string listPath = WebListPath();
        if (fileThere && !MayChange(webPath, failure))
            return false;

        // The list first: a crash between the two steps leaves an unlisted
        // file, never a listed name without its file.
        Backup oldList(listPath);
        if (listed) {
            std::string listBytes;
            if (!EncodeList(list, &listBytes, failure) || !WriteLibraryFile(listPath, listBytes, failure))
                return false;
        }
        if (fileThere) {
            lib.WebFilePath = webPath;
            if (::unlink(webPath.c_str()) != 0 && errno != ENOENT) {
                const std::string why = Reason("the file cannot be removed", errno);
                WriteFailure(failure, webPath, why);
                if (listed)
                    Undo(oldList, listPath, webPath, why, failure);
                return false;
            }
        }
        lib.WebList = std::move(list);
        return true;
    }

    bool RefreshCombo(std::vector<std::string>* names, WebFailure* failure)
    {
        const bool ok = ReadList(failure);
        *names = lib_.WebList;
        return ok;
    }

    std::string RefreshComboName(int32_t dbOperation, const std::string& lblWebName)
    {
        if (dbOperation == DbDelete || dbOperation == DbDiscard)
            return lib_.WebList.empty() ? std::string() : lib_.WebList.front();
        return lblWebName;
    }


};

WebLibraryState& TheWebLibrary() { return g_library; }
TempWeb& TheTempWeb() { return g_tempWeb; }

void ResetWebLibrary()
{
    g_library = WebLibraryState{};
    g_tempWeb = TempWeb{};
}

std::string WebDataFolder() { return WebLibrary(ProgramFolder()).dataFolder(); }
std::string WebListPath() { return WebLibrary(ProgramFolder()).listPath(); }
std::string WebFilePathFor(const std::string& name) { return WebLibrary(ProgramFolder()).filePathFor(name); }


// --- WebLibrary ----------------------------------------------------------------

WebLibrary::WebLibrary(std::string programFolder, SimulationState& state, WebLibraryState& buffers, TempWeb& temp)
    : programFolder_(std::move(programFolder)), state_(&state), lib_(&buffers), temp_(&temp)
{
}

WebLibrary::WebLibrary(std::string programFolder)
    : WebLibrary(std::move(programFolder), TheState(), g_library, g_tempWeb)
{
}

std::string WebLibrary::dataFolder() const { return FindEntryIgnoringCase(programFolder_, "Data"); }
std::string WebLibrary::listPath() const { return FindEntryIgnoringCase(dataFolder(), "directory.txt"); }
std::string WebLibrary::filePathFor(const std::string& name) const
{
    return FindEntryIgnoringCase(dataFolder(), name + ".txt");
}

bool WebLibrary::checkWebName(const std::string& name, const std::vector<std::string>& listed, WebFailure* failure) const
{
    return CheckWebNameWith(state_->Msg, name, listed, failure);
}

LibraryOutcome WebLibrary::searchFile(const std::string& boxText)
{
    WebFailure f;
    const bool done = Impl(*this).SearchFile(boxText, &f);
    return StatusOf(done, f);
}

LibraryOutcome WebLibrary::searchNewName(const std::string& newName)
{
    WebFailure f;
    const bool done = Impl(*this).SearchNewName(newName, &f);
    return StatusOf(done, f);
}

LoadResult WebLibrary::loadFile(const std::string& name, WebFileContents& out, LibraryOutcome& status)
{
    WebFailure f;
    const LoadResult r = Impl(*this).LoadFile(name, &out, &f);
    status = StatusOf(r != LoadResult::Failed, f);
    return r;
}

LibraryOutcome WebLibrary::compareFields(const WebBoxTexts& boxes)
{
    WebFailure f;
    const bool done = Impl(*this).CompareFields(boxes, &f);
    return StatusOf(done, f);
}

LibraryOutcome WebLibrary::addWeb(const std::string& lblWebName, const Premise& premise)
{
    WebFailure f;
    const bool done = Impl(*this).AddWeb(lblWebName, &f, premise);
    return StatusOf(done, f);
}

LibraryOutcome WebLibrary::changeWeb(const std::string& lblWebName, const Premise& premise)
{
    WebFailure f;
    const bool done = Impl(*this).ChangeWeb(lblWebName, &f, premise);
    return StatusOf(done, f);
}

LibraryOutcome WebLibrary::deleteWeb(const std::string& lblWebName, const Premise& premise)
{
    WebFailure f;
    const bool done = Impl(*this).DeleteWeb(lblWebName, &f, premise);
    return StatusOf(done, f);
}

LibraryOutcome WebLibrary::refreshCombo(std::vector<std::string>& names)
{
    WebFailure f;
    const bool done = Impl(*this).RefreshCombo(&names, &f);
    return StatusOf(done, f);
}

std::string WebLibrary::refreshComboName(int32_t dbOperation, const std::string& lblWebName) const
{
    return Impl(*this).RefreshComboName(dbOperation, lblWebName);
}

// --- The program's library ----------------------------------------------------------

bool CheckWebName(const std::string& name, const std::vector<std::string>& listed, WebFailure* failure)
{
    return CheckWebNameWith(TheState().Msg, name, listed, failure);
}

bool SearchFile(const std::string& boxText, WebFailure* failure)
{
    return Reported(WebLibrary(ProgramFolder()).searchFile(boxText), failure);
}

bool SearchNewName(const std::string& newName, WebFailure* failure)
{
    return Reported(WebLibrary(ProgramFolder()).searchNewName(newName), failure);
}

LoadResult LoadFile(const std::string& name, WebFileContents* out, WebFailure* failure)
{
    LibraryOutcome s;
    const LoadResult r = WebLibrary(ProgramFolder()).loadFile(name, *out, s);
    Reported(s, failure);
    return r;
}

bool CompareFields(const WebBoxTexts& boxes, WebFailure* failure)
{
    return Reported(WebLibrary(ProgramFolder()).compareFields(boxes), failure);
}

bool AddWeb(const std::string& lblWebName, WebFailure* failure, const Premise& premise)
{
    return Reported(WebLibrary(ProgramFolder()).addWeb(lblWebName, premise), failure);
}

bool ChangeWeb(const std::string& lblWebName, WebFailure* failure, const Premise& premise)
{
    return Reported(WebLibrary(ProgramFolder()).changeWeb(lblWebName, premise), failure);
}

bool DeleteWeb(const std::string& lblWebName, WebFailure* failure, const Premise& premise)
{
    return Reported(WebLibrary(ProgramFolder()).deleteWeb(lblWebName, premise), failure);
}

bool RefreshCombo(std::vector<std::string>* names, WebFailure* failure)
{
    return Reported(WebLibrary(ProgramFolder()).refreshCombo(*names), failure);
}

std::string RefreshComboName(int32_t dbOperation, const std::string& lblWebName)
{
    return WebLibrary(ProgramFolder()).refreshComboName(dbOperation, lblWebName);
}


void SetFailingWriteForTests(const std::string& fileName, WriteFault stage)
{
    g_failingWrite = fileName;
    g_failingStage = stage;
}

}  // namespace trophnet
