#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace trophnet {

namespace {

std::atomic<WriteFault> g_fault{WriteFault::None};
std::atomic<unsigned> g_serial{0};

std::string Reason(const char* what, int err) { return std::string(what) + " (" + std::strerror(err) + ")"; }

WriteResult Failed(std::string why) { return WriteResult{false, std::move(why)}; }

// The folder part of a path ("." for a bare file name, "/" for a file
// in the root).
std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// A name no other file of the folder has; short, so that it fits even
// where the target's own name is near the length limit.
std::string TempName(const std::string& folder, unsigned attempt)
{
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char name[64];
    std::snprintf(name, sizeof name, "/.trophnet-%ld-%u-%llx.tmp", static_cast<long>(getpid()),
                  g_serial.fetch_add(1) + attempt, ticks & 0xFFFFFFFFFFull);
    return folder + name;
}

// Every byte out, however the kernel splits the writes.
int WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

int SyncFd(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// The rename itself is safe; this only makes it last across a power cut.
// A failure here cannot be reported: the new content is already in place.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)SyncFd(fd);
        ::close(fd);
    }
}

}  // namespace

void SetWriteFaultForTesting(WriteFault fault) { g_fault.store(fault); }

WriteResult WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty() || path.back() == '/')
        return Failed("the path names no file");
    const std::string folder = FolderOf(path);

    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0)
        return Failed(Reason("its folder cannot be reached", errno));
    if (!S_ISDIR(folderInfo.st_mode))
        return Failed("its folder is not a folder");

    struct stat old {};
    bool existed = false;
    if (::lstat(path.c_str(), &old) == 0) {
        if (S_ISLNK(old.st_mode))
            return Failed("the file is a symbolic link");
        if (!S_ISREG(old.st_mode))
            return Failed("it is not a regular file");
        existed = true;
    } else if (errno != ENOENT) {
        return Failed(Reason("the file cannot be reached", errno));
    }

    std::string temp;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TempName(folder, attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR)
            return Failed(Reason("the file cannot be created", errno));
    }
    if (fd < 0)
        return Failed(Reason("the file cannot be created", EEXIST));

    // From here on every way out that fails removes the temporary file.
    auto abandon = [&](std::string why) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        return Failed(std::move(why));
    };

    // A replaced file keeps its permission bits (not essential: a folder
    // that refuses them still gets the bytes).
    if (existed)
        (void)::fchmod(fd, old.st_mode & 07777);

    const WriteFault fault = g_fault.load();
    if (fault == WriteFault::Write) {
        // As a disk that fills up part way: some bytes go out, then none.
        (void)WriteAll(fd, bytes.data(), bytes.size() / 2);
        return abandon(Reason("the file cannot be written", ENOSPC));
    }
    if (const int err = WriteAll(fd, bytes.data(), bytes.size()))
        return abandon(Reason("the file cannot be written", err));
    // Many file systems report a full disk only when the data is flushed.
    if (fault == WriteFault::Flush)
        return abandon(Reason("the file cannot be written to the disk", EIO));
    if (const int err = SyncFd(fd))
        return abandon(Reason("the file cannot be written to the disk", err));
    const int closed = ::close(fd);
    fd = -1;
    // EINTR after a successful fsync loses nothing: the descriptor is
    // gone and the bytes are on the disk.
    if (closed != 0 && errno != EINTR)
        return abandon(Reason("the file cannot be written to the disk", errno));

    if (fault == WriteFault::Commit)
        return abandon(Reason("the file cannot be replaced", EIO));
    // The target may have been made a link since it was checked; renaming
    // would only replace the link itself, but the rule is the same.
    struct stat now {};
    if (::lstat(path.c_str(), &now) == 0 && S_ISLNK(now.st_mode))
        return abandon("the file is a symbolic link");
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return abandon(Reason("the file cannot be replaced", errno));
    SyncFolder(folder);
    return WriteResult{true, std::string()};
}

}  // namespace trophnet
