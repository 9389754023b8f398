// Finding the program's files whatever the letter case of their names: a
// library or a help folder brought from a file system that ignores case
// may hold "DATA/DIRECTORY.TXT" where the program asks for
// "Data/directory.txt". A name that exists as asked is taken as it stands;
// otherwise the first entry of the folder (in byte order) that differs
// from it in letter case alone is taken, and a name that exists in no case
// is kept as asked, so that opening the result gives an ordinary "not
// found" and a new file gets the name the program gives it.
//
// Letter case is that of ASCII and of the letters of the Windows-1252 code
// page (the only letters a web name may hold).
//
// Plain C++17 and POSIX. Entry points: FindEntryIgnoringCase,
// FindUnderIgnoringCase, FindPathIgnoringCase, SameIgnoringCase.
#pragma once

#include <string>

namespace trophnet {

// Whether two UTF-8 names differ in letter case at most.
bool SameIgnoringCase(const std::string& a, const std::string& b);

// `folder` + "/" + the entry of `folder` that matches `name`; `name` is
// one file name, never split.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name);

// `base` + the names of `relative` (separated by "/" or "\"), each found
// in the folder before it.
std::string FindUnderIgnoringCase(const std::string& base, const std::string& relative);

// The same for a whole path, from "/" for an absolute one.
std::string FindPathIgnoringCase(const std::string& path);

}  // namespace trophnet
