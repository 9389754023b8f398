// The traces that an add or a delete of the food web library leaves in
// Data/ while it runs, and the recovery of a write that a kill (kill -9, a
// crash, a power cut) cut short: before the next write changes anything,
// the interrupted one is finished or undone, so the library is exactly as
// it was before it or as it would be after it.
//
// A trace is "FILE.undoPID-N@HOST", a second name of the old FILE, or,
// where FILE did not exist, "FILE.absentPID-N@HOST", an empty file.
// Earlier versions named the second name "FILE.undoPID-N", without the
// machine. A trace of a process that still runs, or of another machine, is
// that process's own and is left alone.
//
// Entry point: RecoverInterruptedWrites.
#pragma once

#include <string>

namespace trophnet {

class WebLibrary;

inline constexpr char kUndoTag[] = "undo";
inline constexpr char kAbsentTag[] = "absent";

// Why a recovery could not finish: the file that could not be put right
// and what could not be done with it, with the system's reason ("cannot be
// renamed to ... (Is a directory)"). Empty when nothing was left undone.
struct RecoveryFailure {
    std::string file;
    std::string why;
    bool failed() const { return !file.empty(); }
};

// Finishes or undoes every interrupted write of an ended process of this
// machine in the library's Data/ folder; the caller holds the library's
// lock. Stops at the first step that cannot be done and names it: the
// trace then stays for a later write, and the caller must write nothing,
// since the library may be half way through the earlier write.
[[nodiscard]] RecoveryFailure RecoverInterruptedWrites(const WebLibrary& library);

}  // namespace trophnet
