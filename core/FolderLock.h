// The lock that every copy of the program takes on a library folder (the
// food web library's Data/) while it reads, checks and changes what the
// folder holds, so that two copies started from one program folder never
// decide a write on a list that the other is about to replace.
//
// It is a kernel lock (flock) on the folder itself: it needs no file of its
// own and no write permission, and it ends with the process that holds it,
// so a copy that is killed or crashes while it holds the lock never stops
// the next one. Where the file system cannot lock a folder, a lock file
// ".trophnet-library.lock" in it serves instead (every copy meets the same
// file system, so all of them take the same lock).
//
// Two locks of one folder exclude each other within one process as well.
//
// Plain C++17 and POSIX. Entry points: FolderLock, FolderLockWaitMs,
// FolderLockWaitForTests, kLibraryLockWaitMs.
#pragma once

#include <string>

#include "TestSeam.h"

namespace trophnet {

// How long a copy waits for another copy's hold on a library before it
// gives up, in milliseconds: the folder lock and the chemical and
// environment database's own lock alike.
constexpr int kLibraryLockWaitMs = 3000;

class FolderLock {
public:
    enum class Outcome {
        Held,    // the lock is this object's until it ends
        Busy,    // another holder kept it for the whole wait
        Failed,  // the folder cannot be locked; error() says why
    };

    // Waits up to FolderLockWaitMs() for the lock.
    explicit FolderLock(const std::string& folder);
    FolderLock(const std::string& folder, int waitMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    bool held() const { return outcome_ == Outcome::Held; }
    // The reason of Failed as a clause for a message.
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Failed;
    std::string error_;
};

// How long a library write waits for another copy's lock
// (kLibraryLockWaitMs), unless a test set another wait.
int FolderLockWaitMs();

// Tests only: the wait is `milliseconds` for as long as this lives (a
// negative value means the normal wait).
class FolderLockWaitForTests : private SeamGuard<int> {
public:
    explicit FolderLockWaitForTests(int milliseconds);
};

}  // namespace trophnet
