// The one way the program reads a whole file it did not write itself in
// this run (food web files, the list of stored webs, help documents): the
// path is looked at before it is opened, so a FIFO, a device, a folder or
// a file larger than the caller's bound is refused without a read, and a
// file that changes into one of those while it is opened is refused too.
// No hostile file can make the program wait for ever or fill its memory.
//
// Plain C++17 and POSIX. Entry point: ReadRegularFile.
#pragma once

#include <cstddef>
#include <string>

namespace trophnet {

enum class ReadOutcome {
    Read,     // bytes hold the whole file
    Missing,  // no file of that name
    Failed,   // error says why
};

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Failed;
    std::string bytes;
    // Empty unless Failed: the reason as a clause for a message, e.g.
    // "it is not a regular file (a FIFO)".
    std::string error;
};

// Reads `path` (a link is followed to what it names) when it is a regular
// file of at most `maxBytes` bytes.
[[nodiscard]] ReadResult ReadRegularFile(const std::string& path, size_t maxBytes);

}  // namespace trophnet
