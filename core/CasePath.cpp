/*
 * Resolves paths whose names on disk may differ in letter case from the names asked for.
 * SameIgnoringCase decodes both names into code points with CodePoints and folds each one with
 * Lower. MatchingEntry uses it to scan a single folder when the exact name is absent.
 * FindUnderIgnoringCase walks a relative path one component at a time through MatchingEntry, and
 * the other two entry points wrap it for a single name or a whole path. No state is kept between
 * calls; each call reads the file system again.
 */
#include "CasePath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

namespace trophnet {

namespace {

// The code points of a UTF-8 text; a byte that starts no valid sequence
// stands for itself, so that any name compares.
std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char b = *p;
        // Lead bytes 0xC2 to 0xDF take one continuation byte, 0xE0 to 0xEF two and 0xF0 to 0xF7
        // three; 0xF8 and above land in the two-byte case here and are reset to zero on the next
        // line.
        int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
        if (b >= 0xF8)
            extra = 0;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool valid = end - p > extra;
        for (int i = 1; valid && i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (p[i] & 0x3F);
        }
        // A truncated or broken sequence, a stray continuation byte or a lead byte of 0xC0 or 0xC1
        // becomes one code point equal to its byte, so 0xC3 0x41 gives 0xC3 and then 'A'.
        if (!valid || (b >= 0x80 && extra == 0)) {
            out.push_back(b);
            ++p;
            continue;
        }
        out.push_back(c);
        p += extra + 1;
    }
    return out;
}

char32_t Lower(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    // Latin-1 capitals, but for the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    switch (c) {
    case 0x152: return 0x153;  // OE
    case 0x160: return 0x161;  // S caron
    case 0x178: return 0xFF;   // Y diaeresis
    case 0x17D: return 0x17E;  // Z caron
    default: return c;
    }
}

bool Exists(const std::string& path)
{
    struct stat info {};
    // lstat succeeds for a symbolic link even when its target is missing, so such a link counts as
    // existing.
    return ::lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` that matches `name`, or "" when none does.
std::string MatchingEntry(const std::string& folder, const std::string& name)
{
    if (Exists(folder + "/" + name))
        return name;
    // An empty folder means the root, which is what FindUnderIgnoringCase passes as the base of an
    // absolute path.
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir)
        return std::string();
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string e = entry->d_name;
        if (e == "." || e == "..")
            continue;
        // Keeping the smallest match makes the choice independent of readdir order: with "DATA"
        // and "data" on disk and "Data" asked, "DATA" is taken.
        if (SameIgnoringCase(e, name) && (best.empty() || e < best))
            best = e;
    }
    ::closedir(dir);
    return best;
}

std::vector<std::string> Components(const std::string& relative)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : relative) {
        // Both separators split the path and empty parts are dropped, so "\a//b/" gives "a" and
        // "b".
        if (c == '/' || c == '\\') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

}  // namespace

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // Identical bytes return at once; otherwise the lengths are compared in code points, not in
    // bytes.
    if (a == b)
        return true;
    const std::vector<char32_t> x = CodePoints(a), y = CodePoints(b);
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (Lower(x[i]) != Lower(y[i]))
            return false;
    }
    return true;
}

std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name)
{
    // "." and ".." are never looked up, and a name with no match is kept as asked.
    const std::string found = name == "." || name == ".." ? name : MatchingEntry(folder, name);
    return folder + "/" + (found.empty() ? name : found);
}

std::string FindUnderIgnoringCase(const std::string& base, const std::string& relative)
{
    std::string current = base;
    bool found = true;
    for (const std::string& part : Components(relative)) {
        // Once a component is missing, the folders below it cannot exist, so the remaining parts
        // are appended as asked without listing anything.
        if (found) {
            const std::string match = part == "." || part == ".." ? part : MatchingEntry(current, part);
            if (!match.empty()) {
                current += "/" + match;
                continue;
            }
            found = false;
        }
        current += "/" + part;
    }
    return current;
}

std::string FindPathIgnoringCase(const std::string& path)
{
    if (path.empty() || Exists(path))
        return path;
    if (path[0] == '/')
        return FindUnderIgnoringCase(std::string(), path);
    // A relative path starts from "." and the leading "./" is cut again, so "data/x.txt" resolves
    // as "./Data/x.txt" and returns "Data/x.txt".
    return FindUnderIgnoringCase(".", path).substr(2);
}

}  // namespace trophnet
