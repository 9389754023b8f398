/*
 * Joins what failed with strerror's text for the error number.
 */
#include "ErrnoText.h"

#include <cstring>

namespace trophnet {

std::string Reason(const char* what, int err) { return std::string(what) + " (" + std::strerror(err) + ")"; }

}  // namespace trophnet
