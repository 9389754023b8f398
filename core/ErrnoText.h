// The words a failed system call adds to a message: what could not be done,
// then the system's own text for the error number ("the file cannot be
// opened (Permission denied)"). Every checked read, write, lock and removal
// words its reason this way, so the user reads the same form everywhere.
#pragma once

#include <string>

namespace trophnet {

// `what` followed by strerror(err) in brackets. Takes the number rather
// than reading errno, since a caller often has to keep it across a clean-up
// call that may change errno.
std::string Reason(const char* what, int err);

}  // namespace trophnet
