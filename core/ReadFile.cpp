/*
 * Reads a whole file into memory under a size bound and refuses anything but a regular file.
 * ReadRegularFile checks the path with stat, opens it non-blocking, and checks the opened
 * descriptor again with fstat. It then reads until end of file, or until it has one byte more than
 * maxBytes. Failed and TooLarge build the error results, and a missing file is reported apart from
 * a failure.
 */
#include "ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "ErrnoText.h"

namespace trophnet {

namespace {

ReadResult Failed(std::string why)
{
    ReadResult r;
    r.error = std::move(why);
    return r;
}


// Why a file of this kind is not read, or "" for a regular file.
std::string KindProblem(mode_t mode)
{
    if (S_ISREG(mode))
        return std::string();
    if (S_ISDIR(mode))
        return "it is a folder, not a file";
    if (S_ISFIFO(mode))
        return "it is not a regular file (a FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is not a regular file (a device)";
    if (S_ISSOCK(mode))
        return "it is not a regular file (a socket)";
    return "it is not a regular file";
}

std::string TooLarge(size_t maxBytes)
{
    return "the file is larger than " + std::to_string(maxBytes) + " bytes, more than such a file can hold";
}

}  // namespace

ReadResult ReadRegularFile(const std::string& path, size_t maxBytes)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A missing file is its own outcome with an empty error, so callers can treat it as no
        // file instead of an error.
        if (errno == ENOENT) {
            ReadResult r;
            r.outcome = ReadOutcome::Missing;
            return r;
        }
        return Failed(Reason("the file cannot be reached", errno));
    }
    if (std::string why = KindProblem(info.st_mode); !why.empty())
        return Failed(why);
    // st_size is only a first check; the read loop below enforces the bound again on the bytes
    // actually read.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return Failed(TooLarge(maxBytes));

    // Non-blocking, so that a file swapped for a FIFO since the look
    // above cannot hold the open; checked again on what was opened.
    int fd;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Failed(Reason("the file cannot be opened", errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        const int err = errno;
        ::close(fd);
        return Failed(Reason("the file cannot be read", err));
    }
    if (std::string why = KindProblem(opened.st_mode); !why.empty()) {
        ::close(fd);
        return Failed(why);
    }

    // One byte beyond the bound tells a file that grew meanwhile.
    std::string bytes;
    // Example: a 100-byte file with maxBytes 1000 gets a 101-byte buffer, so a read that returns a
    // 101st byte shows that the file grew. A file at or beyond the bound starts with maxBytes + 1
    // bytes.
    bytes.resize(static_cast<size_t>(opened.st_size) < maxBytes ? static_cast<size_t>(opened.st_size) + 1
                                                                 : maxBytes + 1);
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes)
                break;
            // Grows the buffer to twice its size plus 4096, but never past maxBytes + 1, so memory
            // stays bounded even while the file keeps growing.
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd, &bytes[got], bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            return Failed(Reason("the file cannot be read", err));
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // Having read maxBytes + 1 bytes proves the file is over the bound, whatever stat reported
    // earlier.
    if (got > maxBytes)
        return Failed(TooLarge(maxBytes));
    bytes.resize(got);
    ReadResult r;
    r.outcome = ReadOutcome::Read;
    r.bytes = std::move(bytes);
    return r;
}

}  // namespace trophnet
