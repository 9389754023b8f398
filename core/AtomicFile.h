// The one way the program writes a file: the bytes go to a new temporary
// file in the target's own folder, every write, the flush to the disk and
// the close are checked, and only then is the temporary file renamed over
// the target. On any failure the temporary file is removed and the target
// is byte for byte what it was (or still absent), and the reason comes
// back in words, so a full disk, a read-only folder or a vanished folder
// never leaves a half-written file and never passes for success.
//
// A target that is a symbolic link, or anything but a regular file (a
// folder, a FIFO, a device), is refused before anything is written: the
// program never writes through a link nor replaces what is not its file.
// Callers that must keep writes inside one folder check the folder
// themselves (the food web library compares canonical paths).
//
// A file without write permission for this process (checked as the
// kernel checks an open for writing, with the effective user) is refused
// as "the file is write-protected" and left as it was, although the
// folder would allow the rename: the user's protection holds as it holds
// for a shell's write. For the superuser, who may write any file, the
// permission bits protect nothing, so it replaces such a file (keeping
// its mode); an immutable file is refused for everyone.
//
// A replaced file keeps its owner and group (as far as this process may
// give it away) and its permission bits.
//
// A write that is killed before its rename leaves its temporary file
// behind, named with this machine and the process; each later write into
// the same folder removes such leftovers of ended processes of this user
// and machine once they are old enough that no running write can own
// them (see RemoveLeftovers in the source), so a write from another
// machine into a shared folder keeps its file.
//
// Plain C++17 and POSIX. Entry points: WriteFileAtomically,
// ThisHostForFileNames, WriterHasEnded, WriteFaultForTests.
#pragma once

#include <string>
#include <string_view>

#include "TestSeam.h"

namespace trophnet {

struct WriteResult {
    bool ok = false;
    // Empty on success; otherwise the reason as a clause for a message,
    // e.g. "the file cannot be written (No space left on device)".
    std::string error;
};

// Writes `bytes` as the whole new content of `path`. A new file gets the
// usual permissions (0666 less the umask) and this process's owner; a
// replaced file keeps its permission bits and its owner and group.
[[nodiscard]] WriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// This machine's name as it stands in the names of files that tell which
// write made them: letters, digits, "-" and "_" only (any other character
// becomes "_"), at most 64 of them, never empty.
std::string ThisHostForFileNames();

// Whether the process `pid` of the machine `host` (as in a file name;
// empty for names without a machine, which only this machine's earlier
// versions wrote) has ended: the machine is this one and no process of
// that id runs here. A process of another machine is never known to have
// ended.
bool WriterHasEnded(const std::string& host, long pid);

// How a write fails under a test, as a full or failing disk would make it
// fail: at a write of the bytes, after part of them went out (Write), at
// the flush to the disk (Flush), at the rename over the target (Commit).
// The temporary file is really created first, so the clean-up is
// exercised as well. Stop does not fail: the process stops itself
// (SIGSTOP) with the bytes in the temporary file and the rename still to
// come, so that a test can kill it there, as a user's kill -9 in mid-save.
enum class WriteFault { None, Write, Flush, Commit, Stop };

struct WriteFaultSetting {
    WriteFault fault = WriteFault::None;
    std::string fileName;  // empty: every file
};

// Tests only: for as long as this lives, every write meets `fault`, or,
// with a `fileName` ("directory.txt"), only the writes of a file of that
// name in any folder.
class WriteFaultForTests : private SeamGuard<WriteFaultSetting> {
public:
    explicit WriteFaultForTests(WriteFault fault, std::string fileName = std::string());
};

}  // namespace trophnet
