// A test seam is a process-wide value that tests replace for a while: the
// wait for the library lock, a fault for the atomic write, the clock's
// moment, a stand-in printer. Each seam has a guard of its own, built on
// SeamGuard, and no other way to be set: the guard puts its value in place
// when it is made and the value it found back when it goes, on every way
// out of a test function (a failed check returns early), so no test leaves
// a seam set for the next one. Guards nest: an inner one holds until it
// goes, then the outer one holds again. The seam's variable stays in its
// own source file, where only its guard's constructor reaches it.
//
//   // FolderLock.h
//   class FolderLockWaitForTests : private SeamGuard<int> {
//   public:
//       explicit FolderLockWaitForTests(int milliseconds);
//   };
//   // FolderLock.cpp
//   FolderLockWaitForTests::FolderLockWaitForTests(int ms) : SeamGuard(g_waitMs, ms) {}
//
// Plain C++17. Entry point: SeamGuard.
#pragma once

#include <utility>

namespace trophnet {

template <typename T>
class SeamGuard {
public:
    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;

protected:
    SeamGuard(T& slot, T value) : slot_(slot), before_(std::exchange(slot, std::move(value))) {}
    ~SeamGuard() { slot_ = std::move(before_); }

private:
    T& slot_;
    T before_;
};

}  // namespace trophnet
