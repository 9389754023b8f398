#include "AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ErrnoText.h"

namespace trophnet {

namespace {

WriteFaultSetting g_fault;
std::atomic<unsigned> g_serial{0};


WriteResult Failed(std::string why) { return WriteResult{false, std::move(why)}; }

// The fault a test set for a write of `path`.
WriteFault FaultFor(const std::string& path)
{
    const std::string& name = g_fault.fileName;
    if (name.empty())
        return g_fault.fault;
    const auto slash = path.find_last_of('/');
    const std::string_view last = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    return last == name ? g_fault.fault : WriteFault::None;
}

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

// The temporary files are named ".trophnet-PID-SERIAL-TICKS@HOST.tmp"
// (PID and SERIAL in decimal, TICKS in hex, HOST this machine's name as
// ThisHostForFileNames gives it): the machine and the process id in the
// name are what let a later write tell a file a killed run left from one
// being written, also in a folder that several machines share. Earlier
// versions wrote the same name without "@HOST"; such a file is taken as
// one of this machine's.
constexpr char kTempPrefix[] = ".trophnet-";
constexpr char kTempSuffix[] = ".tmp";

// A leftover of this machine is removed only when its process has ended
// and it is older than this. A running write touches its file with every
// write and then only flushes and renames it, which takes seconds even on
// a slow network disk; ten minutes also cover a file whose process id
// means nothing here although the machine's name is ours (another
// container, or a cloned machine of the same name), at the cost of a dead
// file kept ten minutes.
constexpr time_t kLeftoverAgeSeconds = 10 * 60;

// A name no other file of the folder has; short, so that it fits even
// where the target's own name is near the length limit.
std::string TempName(const std::string& folder, unsigned attempt)
{
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char name[64];
    std::snprintf(name, sizeof name, "/%s%ld-%u-%llx@", kTempPrefix, static_cast<long>(getpid()),
                  g_serial.fetch_add(1) + attempt, ticks & 0xFFFFFFFFFFull);
    return folder + name + ThisHostForFileNames() + kTempSuffix;
}

// Skips a run of digits (hex digits when `hex`); false when there is none.
bool SkipDigits(const char*& p, bool hex)
{
    const char* start = p;
    while (hex ? std::isxdigit(static_cast<unsigned char>(*p)) : std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    return p != start;
}

bool IsHostCharacter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Whether `name` is one of our temporary files and its writer has ended
// (see WriterHasEnded).
bool IsTempFileOfEndedWrite(const char* name)
{
    if (std::strncmp(name, kTempPrefix, sizeof kTempPrefix - 1) != 0)
        return false;
    const char* p = name + sizeof kTempPrefix - 1;
    const char* pidText = p;
    if (!SkipDigits(p, false) || *p++ != '-' || !SkipDigits(p, false) || *p++ != '-' || !SkipDigits(p, true))
        return false;
    std::string host;
    if (*p == '@') {
        const char* start = ++p;
        while (IsHostCharacter(static_cast<unsigned char>(*p)))
            ++p;
        host.assign(start, p);
        if (host.empty())
            return false;
    }
    if (std::strcmp(p, kTempSuffix) != 0)
        return false;
    errno = 0;
    const long pid = std::strtol(pidText, nullptr, 10);
    return errno == 0 && WriterHasEnded(host, pid);
}

// A write killed between creating its temporary file and the rename (a
// kill -9, a crash, a power cut) leaves that file behind, and nothing else
// ever would remove it. Before each write, the files of that name pattern
// in the folder are removed when they are ours (regular files of this
// user), their writer has ended and they are old enough that no running
// write can own them. A link of that name is never followed nor removed.
// Clean-up that fails costs nothing but the space.
void RemoveLeftovers(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const uid_t me = ::geteuid();
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempFileOfEndedWrite(entry->d_name))
            continue;
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != me || now - info.st_mtime < kLeftoverAgeSeconds)
            continue;
        (void)::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// A replaced file stays its owner's: the superuser saving over a user's
// file must not make it the superuser's (with its mode kept, its owner
// might no longer read it). A writer that may not give files away keeps
// the group where it may and otherwise makes the file its own, as a shell's
// save would: the write itself must not fail over the owner. The mode is
// set after the owner, since a change of owner clears the set-id bits.
void KeepOwnerAndMode(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    (void)::fchmod(fd, old.st_mode & 07777);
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

std::string ThisHostForFileNames()
{
    static const std::string host = [] {
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
            return std::string("unnamed");
        std::string safe;
        for (const char* p = name; *p && safe.size() < 64; ++p)
            safe += IsHostCharacter(static_cast<unsigned char>(*p)) ? *p : '_';
        return safe;
    }();
    return host;
}

bool WriterHasEnded(const std::string& host, long pid)
{
    if (!host.empty() && host != ThisHostForFileNames())
        return false;
    // One we may not signal runs too. The id of an ended writer may since
    // have gone to another process; its file is then kept until that one
    // ends: better a leftover kept for a while than a file in use removed.
    const auto id = static_cast<pid_t>(pid);
    return id > 0 && id == pid && id != ::getpid() && ::kill(id, 0) != 0 && errno == ESRCH;
}

WriteFaultForTests::WriteFaultForTests(WriteFault fault, std::string fileName)
    : SeamGuard(g_fault, WriteFaultSetting{fault, std::move(fileName)})
{
}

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
        // The rename needs only the folder's permission, so it would go
        // around a file its user protected from writing: the file's own
        // permission for this process decides, as for a shell's write.
        // The superuser may write any file, so it replaces this one too;
        // the immutable attribute binds everyone.
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
            return Failed("the file is write-protected");
        existed = true;
    } else if (errno != ENOENT) {
        return Failed(Reason("the file cannot be reached", errno));
    }

    RemoveLeftovers(folder);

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

    // A replaced file keeps its owner and permission bits (not essential:
    // a folder that refuses them still gets the bytes).
    if (existed)
        KeepOwnerAndMode(fd, old);

    const WriteFault fault = FaultFor(path);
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
    if (fault == WriteFault::Stop)
        (void)::raise(SIGSTOP);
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
