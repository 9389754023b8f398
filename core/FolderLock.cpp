#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "ErrnoText.h"

namespace trophnet {

namespace {

int g_waitMs = -1;

constexpr char kLockFileName[] = ".trophnet-library.lock";


// Errors that say the file system cannot lock this kind of file, rather
// than that the lock is taken.
bool Unsupported(int err) { return err == EBADF || err == EINVAL || err == ENOLCK || err == EOPNOTSUPP; }

// Tries to take the lock on `fd` until `waitMs` have passed; the steps
// grow as the database engine's busy handler's do, so a short hold costs
// a short wait and a long one few wake-ups.
int LockWithin(int fd, int waitMs)
{
    static const int kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    int slept = 0;
    for (int attempt = 0;; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return errno;
        if (slept >= waitMs)
            return EWOULDBLOCK;
        const int step = attempt < 12 ? kSteps[attempt] : 100;
        const int ms = step < waitMs - slept ? step : waitMs - slept;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        slept += ms;
    }
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) : FolderLock(folder, FolderLockWaitMs()) {}

FolderLock::FolderLock(const std::string& folder, int waitMs)
{
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = Reason("the folder cannot be opened", errno);
        return;
    }
    int err = LockWithin(fd_, waitMs);
    if (err != 0 && Unsupported(err)) {
        ::close(fd_);
        const std::string file = folder + "/" + kLockFileName;
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd_ < 0) {
            error_ = Reason("the lock file cannot be opened", errno);
            return;
        }
        err = LockWithin(fd_, waitMs);
    }
    if (err == 0) {
        outcome_ = Outcome::Held;
        return;
    }
    outcome_ = err == EWOULDBLOCK ? Outcome::Busy : Outcome::Failed;
    error_ = Reason("the folder cannot be locked", err);
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock()
{
    // Closing the last descriptor of the lock ends it.
    if (fd_ >= 0)
        ::close(fd_);
}

int FolderLockWaitMs() { return g_waitMs < 0 ? kLibraryLockWaitMs : g_waitMs; }

FolderLockWaitForTests::FolderLockWaitForTests(int milliseconds) : SeamGuard(g_waitMs, milliseconds) {}

}  // namespace trophnet
