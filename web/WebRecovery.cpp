#include "WebRecovery.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/AtomicFile.h"
#include "core/CasePath.h"
#include "core/ErrnoText.h"
#include "core/ReadFile.h"
#include "web/WebFile.h"
#include "web/WebLibrary.h"

namespace trophnet {

namespace {

struct Trace {
    std::string path;     // the trace itself
    std::string target;   // the file it stands for, a name in Data/
    bool absent = false;  // the target did not exist before the operation
};

bool IsListFileName(const std::string& name) { return SameIgnoringCase(name, "directory.txt"); }

bool IsRegularFile(const std::string& path, struct stat* info)
{
    return ::lstat(path.c_str(), info) == 0 && S_ISREG(info->st_mode);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

RecoveryFailure Failure(const std::string& file, const std::string& why) { return RecoveryFailure{file, why}; }

RecoveryFailure Failure(const std::string& file, const std::string& what, int err)
{
    return Failure(file, Reason(what.c_str(), err));
}

// Removes a file that may already be gone.
RecoveryFailure Remove(const std::string& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return {};
    return Failure(path, "cannot be removed", errno);
}

RecoveryFailure Rename(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) == 0)
        return {};
    return Failure(from, "cannot be renamed to " + to, errno);
}

class Recovery {
public:
    explicit Recovery(const WebLibrary& library) : lib_(library) {}

    RecoveryFailure run()
    {
        std::vector<Trace> traces;
        const std::string data = lib_.dataFolder();
        DIR* dir = ::opendir(data.c_str());
        if (!dir) {
            // No folder, no trace: the write itself then says why it fails.
            if (errno == ENOENT)
                return {};
            return Failure(data, "cannot be listed", errno);
        }
        while (const dirent* entry = ::readdir(dir)) {
            Trace trace;
            if (parseTrace(entry->d_name, &trace))
                traces.push_back(std::move(trace));
        }
        ::closedir(dir);
        // Deletes first: an add decides by the list, which must be whole.
        std::stable_partition(traces.begin(), traces.end(), [](const Trace& t) { return IsListFileName(t.target); });
        constexpr char kWebSuffix[] = ".txt";
        const size_t suffix = sizeof kWebSuffix - 1;
        for (const Trace& trace : traces) {
            struct stat info {};
            if (!IsRegularFile(trace.path, &info))
                continue;
            RecoveryFailure failure;
            if (IsListFileName(trace.target)) {
                failure = recoverDelete(trace);
            } else if (trace.target.size() > suffix &&
                       SameIgnoringCase(trace.target.substr(trace.target.size() - suffix), kWebSuffix)) {
                const std::string name = trace.target.substr(0, trace.target.size() - suffix);
                if (lib_.checkWebName(name, {}).ok())
                    failure = recoverAdd(trace, name);
            }
            if (failure.failed())
                return failure;
        }
        return {};
    }

private:
    const WebLibrary& lib_;

    // Reads a name of Data/ as a trace of an ended process of this machine.
    bool parseTrace(const std::string& name, Trace* trace) const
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
        trace->path = lib_.dataFolder() + "/" + name;
        trace->target = name.substr(0, dot);
        trace->absent = absent;
        return true;
    }

    // The names a library file holds (a missing file is an empty list).
    static RecoveryFailure readNames(const std::string& path, std::vector<std::string>* names)
    {
        const ReadResult r = ReadRegularFile(path, kMaxLibraryFileBytes);
        if (r.outcome == ReadOutcome::Failed)
            return Failure(path, "cannot be read: " + r.error);
        *names = r.outcome == ReadOutcome::Read ? DecodeWebList(r.bytes) : std::vector<std::string>();
        return {};
    }

    // Removes a web file, never through a link nor under a refused name.
    RecoveryFailure removeWebFile(const std::string& name) const
    {
        if (!lib_.checkWebName(name, {}).ok())
            return {};
        const std::string path = lib_.filePathFor(name);
        struct stat info {};
        if (!IsRegularFile(path, &info))
            return {};
        return Remove(path);
    }

    // An add commits with the rename of the new list file: once the list
    // holds the name, the web file holds the new web (or, where the name was
    // listed already, the old or the new one, both a whole state of the
    // library) and only the trace goes; before that, the old web file (or
    // its absence) is put back.
    RecoveryFailure recoverAdd(const Trace& trace, const std::string& name) const
    {
        std::vector<std::string> list;
        if (RecoveryFailure f = readNames(lib_.listPath(), &list); f.failed())
            return f;
        if (std::find(list.begin(), list.end(), name) != list.end())
            return Remove(trace.path);
        if (!trace.absent) {
            // Killed before its web file was replaced, the second name is
            // the web file itself (a rename between the two does nothing).
            const std::string webPath = lib_.filePathFor(name);
            struct stat web {}, old {};
            if (::lstat(webPath.c_str(), &web) == 0 && ::lstat(trace.path.c_str(), &old) == 0 && SameFile(web, old))
                return Remove(trace.path);
            return Rename(trace.path, webPath);
        }
        // The trace goes last, so that a kill in between leaves it for the
        // next write to finish.
        if (RecoveryFailure f = removeWebFile(name); f.failed())
            return f;
        return Remove(trace.path);
    }

    // A delete commits with the rename of the new list file too: while the
    // list file is still the old one (the trace names the same file), nothing
    // changed; once it was replaced, the name it lost is the web the delete
    // removes, and that web file goes if it is still there.
    RecoveryFailure recoverDelete(const Trace& trace) const
    {
        const std::string listPath = lib_.listPath();
        struct stat now {}, old {};
        if (trace.absent || !IsRegularFile(trace.path, &old))
            return Remove(trace.path);
        if (::lstat(listPath.c_str(), &now) != 0) {
            if (errno == ENOENT)
                return Rename(trace.path, listPath);
            return Failure(listPath, "cannot be examined", errno);
        }
        if (SameFile(now, old))
            return Remove(trace.path);
        if (!S_ISREG(now.st_mode))
            return Failure(listPath, "is not a regular file, so the delete it was part of cannot be told");
        std::vector<std::string> before, after;
        if (RecoveryFailure f = readNames(trace.path, &before); f.failed())
            return f;
        if (RecoveryFailure f = readNames(listPath, &after); f.failed())
            return f;
        if (before.size() == after.size() + 1) {
            size_t gone = 0;
            while (gone < after.size() && before[gone] == after[gone])
                ++gone;
            std::vector<std::string> rest = before;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(gone));
            if (rest == after) {
                if (RecoveryFailure f = removeWebFile(before[gone]); f.failed())
                    return f;
            }
        }
        return Remove(trace.path);
    }
};

}  // namespace

RecoveryFailure RecoverInterruptedWrites(const WebLibrary& library) { return Recovery(library).run(); }

}  // namespace trophnet
