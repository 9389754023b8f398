/*
 * Converts a food web record to the bytes of a web file and back, and a list of names to a list
 * file and back. Writing runs EncodeWebFile's checks, then BuildTokens places every value at the
 * position the layout helpers give it, JoinTokenLines breaks the positions into the lines of
 * kLineStart, and the result goes to Windows-1252. Reading runs LibraryFileText, then SplitTokens,
 * then DecodeWebFile, which finds the count and checks every marker and value before it fills
 * WebFileContents. ContentsToRecord turns those texts into numbers afterwards.
 */
#include "WebFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/FieldTests.h"
#include "core/LibraryText.h"
#include "core/NumberText.h"
#include "platform/UnicodeText.h"

namespace trophnet {

namespace {

// Indexed by the OrgField value, so the order must follow the enum: BlockMarker casts the field
// straight to an index.
constexpr std::array<const char*, kOrgFieldCount> kMarkers{
    "EndOrgName", "EndOrgVol", "EndLipFrac", "EndMetHalf", "EndDigestFac", "EndGrowRt",
    "EndFeedRt", "EndRespWSed", "EndRespSedW", "EndGutW", "EndGutOrg",
};

// Maps a numeric field to its array in the record. Name has no numeric array, so every caller
// loops over b from 1.
const OrgArray& NumericBlock(const WebInput& w, OrgField f)
{
    switch (f) {
    case OrgField::Vol: return w.OrgVol;
    case OrgField::LipFrac: return w.LipFrac;
    case OrgField::MetHalf: return w.MetHalf;
    case OrgField::DigestFac: return w.DigestFac;
    case OrgField::GrowRt: return w.GrowRt;
    case OrgField::FeedRt: return w.FeedRt;
    case OrgField::RespWSed: return w.RespWSed;
    case OrgField::RespSedW: return w.RespSedW;
    case OrgField::GutW: return w.GutW;
    case OrgField::GutOrg: return w.GutOrg;
    case OrgField::Name: break;
    }
    return w.OrgVol;  // not reached: names are no numeric block
}

// The const_cast only removes the const this call itself added, because w is non-const here.
OrgArray& NumericBlock(WebInput& w, OrgField f)
{
    return const_cast<OrgArray&>(NumericBlock(static_cast<const WebInput&>(w), f));
}

// The tokens of a file: commas and line ends separate them. Empty lines at
// the very end (an editor's extra line break) carry no token. Splitting
// stops once the eighth line's positions are passed: the reader ignores
// the rest, so a file of nothing but commas or line ends costs no more
// than a real one.
std::vector<std::string> SplitTokens(std::string_view bytes)
{
    // Without this step "a,b\r\n\r\n" would give a third, empty token from the blank line. With
    // it, the text is "a,b" and gives two tokens.
    while (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n'))
        bytes.remove_suffix(1);
    std::vector<std::string> tokens;
    // The cap is 193 tokens: kMaxLayoutTokens plus one. It bounds the vector, however many
    // separators the file holds.
    const auto enough = static_cast<size_t>(kMaxLayoutTokens) + 1;
    if (bytes.empty())
        return tokens;
    for (size_t start = 0;;) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        size_t from = 0;
        for (;;) {
            if (tokens.size() >= enough)
                return tokens;
            const size_t comma = line.find(',', from);
            if (comma == std::string_view::npos) {
                tokens.emplace_back(line.substr(from));
                break;
            }
            tokens.emplace_back(line.substr(from, comma - from));
            from = comma + 1;
        }
        if (end == bytes.size())
            break;
        // CR LF counts as one line end, and a lone CR or LF as one each. So "a\n\rb" has an empty
        // line between a and b, which adds an empty token.
        start = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
    }
    return tokens;
}

}  // namespace

const char* BlockMarker(OrgField block) { return kMarkers[static_cast<size_t>(block)]; }

bool IsMarkerWord(std::string_view text)
{
    if (text == kBeginMatrix)
        return true;
    for (const char* m : kMarkers)
        if (text == m)
            return true;
    return false;
}

// Counts lines while the next line's first position is below the token count. For n = 2 the count
// is 52 tokens: kLineStart[1] = 39 < 52 but kLineStart[2] = 54 is not, so the result is 2. For n =
// 8 it is 172 tokens, and 164 < 172 makes 8.
int WebLineCount(int n)
{
    const int tokens = WebTokenCount(n);
    int lines = 1;
    while (lines < kLayoutLines && kLineStart[static_cast<size_t>(lines)] < tokens)
        ++lines;
    return lines;
}

// Each block takes n + 1 positions: its n values, then its marker. For n = 2, names sit at 0 and 1
// and the marker at 2, GutOrg at 30 to 32, and BeginMatrix at 33. Predator k's diet column is at
// 34 + 2k and 35 + 2k, the last at 51, so 52 = 20n + 12 positions in all.
TokenBuffer BuildTokens(const WebInput& web)
{
    TokenBuffer t;
    const int n = web.OrgCount;
    for (int i = 0; i < n; ++i)
        t[static_cast<size_t>(FieldPosition(n, OrgField::Name, i))] = web.OrgName[static_cast<size_t>(i)];
    t[static_cast<size_t>(MarkerPosition(n, OrgField::Name))] = BlockMarker(OrgField::Name);
    for (int b = 1; b < kOrgFieldCount; ++b) {
        const auto f = static_cast<OrgField>(b);
        const OrgArray& values = NumericBlock(web, f);
        for (int i = 0; i < n; ++i)
            t[static_cast<size_t>(FieldPosition(n, f, i))] = NumberText(values[static_cast<size_t>(i)]);
        t[static_cast<size_t>(MarkerPosition(n, f))] = BlockMarker(f);
    }
    t[static_cast<size_t>(BeginMatrixPosition(n))] = kBeginMatrix;
    // All nine predator columns are written even for fewer organisms, but only rows 0 to n - 1.
    for (int k = 0; k < kMaxOrgs; ++k)
        for (int i = 0; i < n; ++i)
            t[static_cast<size_t>(DietPosition(n, i, k))] =
                NumberText(web.DietMatrix[static_cast<size_t>(Cell(i, k))]);
    return t;
}

std::string JoinTokenLines(const TokenBuffer& tokens)
{
    std::string out;
    for (int line = 0; line < kLayoutLines; ++line) {
        const int first = kLineStart[static_cast<size_t>(line)];
        if (line > 0 && tokens[static_cast<size_t>(first)].empty())
            break;
        for (int p = first; p < kLineStart[static_cast<size_t>(line) + 1]; ++p) {
            if (p > first)
                out += ',';
            out += tokens[static_cast<size_t>(p)];
        }
        out += "\r\n";
    }
    return out;
}

// The order of the tests decides the reason given. A name with both a comma and a quote is
// reported for the comma.
std::optional<std::string> OrganismNameProblem(const std::string& name)
{
    if (name.find(',') != std::string::npos)
        return std::string("it holds a comma");
    if (name.find('"') != std::string::npos)
        return std::string("it holds a double quote");
    if (name.find_first_of("\r\n") != std::string::npos)
        return std::string("it holds a line break");
    if (const std::optional<char32_t> c = FirstControlCharacter(name))
        return "it holds the control character " + CodePointText(*c);
    if (IsMarkerWord(name))
        return std::string("it is a word the file uses as a marker");
    return UncarriedCharacterProblem(name);
}

std::optional<std::string> UncarriedCharacterProblem(std::string_view text)
{
    // The code page carries the whole text, so there is no problem to report.
    if (Utf8ToCp1252(text))
        return std::nullopt;
    const std::vector<std::string> uncarried = Utf8ToCp1252Noting(text).replaced;
    // When no replaced character is noted, an empty text is named.
    const std::string first = uncarried.empty() ? std::string() : uncarried.front();
    // A combining mark or a zero-width character would show as nothing
    // between the quotes, or as an accent on one of them.
    return "it holds the character " + NamedCharacter(first) + ", which the library files cannot carry";
}

// Every check runs before any byte is built, so *bytes is assigned only on success. *badOrg is set
// only for a name failure.
bool EncodeWebFile(const WebInput& web, std::string* bytes, std::string* error, int* badOrg)
{
    const int n = web.OrgCount;
    if (!OrgCountInRange(n)) {
        if (error)
            *error = "the number of organisms is " + std::to_string(n) + ", not 2 to 9";
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (auto why = OrganismNameProblem(web.OrgName[static_cast<size_t>(i)])) {
            if (error)
                *error = "the name of organism " + std::to_string(i + 1) + " cannot be stored: " + *why;
            if (badOrg)
                *badOrg = i;
            return false;
        }
    }
    // An infinity would be written as a text no reader takes for a number.
    for (int i = 0; i < n; ++i) {
        bool finite = true;
        for (int b = 1; b < kOrgFieldCount; ++b)
            finite = finite && std::isfinite(NumericBlock(web, static_cast<OrgField>(b))[static_cast<size_t>(i)]);
        for (int k = 0; k < kMaxOrgs; ++k)
            finite = finite && std::isfinite(web.DietMatrix[static_cast<size_t>(Cell(i, k))]);
        if (!finite) {
            if (error)
                *error = "a value of organism " + std::to_string(i + 1) + " is beyond the single-precision range";
            return false;
        }
    }
    auto encoded = Utf8ToCp1252(JoinTokenLines(BuildTokens(web)));
    if (!encoded) {  // not reached: names were checked, numbers are ASCII
        if (error)
            *error = "the food web holds a character the file cannot carry";
        return false;
    }
    *bytes = std::move(*encoded);
    return true;
}

bool DecodeWebFile(std::string_view bytes, WebFileContents* out, std::string* error)
{
    // Every refusal goes through here, so *out is never touched on failure.
    auto fail = [error](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    if (bytes.empty())
        return fail("the file is empty");
    if (bytes.size() > kMaxLibraryFileBytes)
        return fail(LibraryFileTooLarge());
    // Every token below is UTF-8 text: commas and line ends are the same
    // bytes in both code pages the file may be in.
    const std::vector<std::string> tokens = SplitTokens(LibraryFileText(bytes));
    // A file of nothing but line ends passes the size test but yields no token, so it is refused
    // as empty here.
    if (tokens.empty())
        return fail("the file is empty");

    // The count first (the position of the first "EndOrgName"), then the
    // lines of the layout, read as the file was written.
    const size_t available = std::min(tokens.size(), static_cast<size_t>(kMaxLayoutTokens));
    // Names fill positions 0 to n - 1, so the first "EndOrgName" gives the count. In
    // "a,b,EndOrgName,..." it is at position 2, so n = 2.
    int n = -1;
    for (size_t p = 0; p < available; ++p) {
        if (tokens[p] == BlockMarker(OrgField::Name)) {
            n = static_cast<int>(p);
            break;
        }
    }
    if (n < 0)
        return fail("the file holds no \"EndOrgName\"");
    if (!OrgCountInRange(n))
        return fail("the file holds " + std::to_string(n) + " organisms, not 2 to 9");
    size_t read = 0;
    for (int line = 0; line < kLayoutLines && read < tokens.size(); ++line) {
        const auto next = static_cast<size_t>(kLineStart[static_cast<size_t>(line) + 1]);
        if (tokens.size() < next)
            return fail("the file ends inside line " + std::to_string(line + 1) + " of the layout");
        read = next;
    }
    // A file can end cleanly after a full line and still be short. For n = 3, two full lines give
    // read = 54, below the 72 needed.
    if (read < static_cast<size_t>(WebTokenCount(n)))
        return fail("the file holds too few values for " + std::to_string(n) + " organisms");

    // Blocks are checked in file order, so the earliest bad block is the one reported.
    for (int b = 1; b < kOrgFieldCount; ++b) {
        const auto f = static_cast<OrgField>(b);
        if (tokens[static_cast<size_t>(MarkerPosition(n, f))] != BlockMarker(f))
            return fail(std::string("the marker \"") + BlockMarker(f) + "\" is missing");
        for (int i = 0; i < n; ++i) {
            const std::string& t = tokens[static_cast<size_t>(FieldPosition(n, f, i))];
            if (t.empty())
                return fail(std::string("the value before \"") + BlockMarker(f) + "\" is empty");
            if (!IsNumeric(t))
                return fail("the value \"" + ShownWithControls(t) + "\" before \"" + BlockMarker(f) +
                            "\" is not a number");
        }
    }
    if (tokens[static_cast<size_t>(BeginMatrixPosition(n))] != kBeginMatrix)
        return fail("the marker \"BeginMatrix\" is missing");
    for (int k = 0; k < kMaxOrgs; ++k) {
        for (int i = 0; i < n; ++i) {
            const std::string& t = tokens[static_cast<size_t>(DietPosition(n, i, k))];
            if (t.empty())
                return fail("a diet value is empty");
            if (!IsNumeric(t))
                return fail("the diet value \"" + ShownWithControls(t) + "\" is not a number");
        }
    }
    // A control character is no part of a name: shown as nothing or as a
    // blank, it would be carried on into the report and written back on
    // Save, so the file is told as damaged instead.
    for (int i = 0; i < n; ++i) {
        const std::string& name = tokens[static_cast<size_t>(FieldPosition(n, OrgField::Name, i))];
        if (const std::optional<char32_t> c = FirstControlCharacter(name))
            return fail("the name of organism " + std::to_string(i + 1) + " (\"" + ShownWithControls(name) +
                        "\") holds the control character " + CodePointText(*c));
    }

    // The result is built in a local and moved out only after every check has passed.
    WebFileContents c;
    c.Count = static_cast<uint8_t>(n);
    for (int b = 0; b < kOrgFieldCount; ++b)
        for (int i = 0; i < n; ++i)
            c.Texts.at(static_cast<OrgField>(b), i) =
                tokens[static_cast<size_t>(FieldPosition(n, static_cast<OrgField>(b), i))];
    for (int k = 0; k < kMaxOrgs; ++k)
        for (int i = 0; i < n; ++i)
            c.Texts.diet(i, k) = tokens[static_cast<size_t>(DietPosition(n, i, k))];
    *out = std::move(c);
    return true;
}

void ContentsToRecord(const WebFileContents& file, WebInput* web)
{
    const int n = file.Count;
    for (int i = 0; i < n; ++i) {
        web->OrgName[static_cast<size_t>(i)] = file.Texts.at(OrgField::Name, i);
        for (int b = 1; b < kOrgFieldCount; ++b) {
            const auto f = static_cast<OrgField>(b);
            // LeadingNumber takes the number the text starts with, and ToSingle narrows it to
            // single precision.
            NumericBlock(*web, f)[static_cast<size_t>(i)] = ToSingle(LeadingNumber(file.Texts.at(f, i)));
        }
        for (int k = 0; k < kMaxOrgs; ++k)
            web->DietMatrix[static_cast<size_t>(Cell(i, k))] = ToSingle(LeadingNumber(file.Texts.diet(i, k)));
    }
}

std::string LibraryFileTooLarge()
{
    return "the file is larger than " + std::to_string(kMaxLibraryFileBytes) +
           " bytes, more than any food web file or list can hold";
}

std::vector<std::string> DecodeWebList(std::string_view file)
{
    const std::string text = LibraryFileText(file);
    const std::string_view bytes = text;
    std::vector<std::string> names;
    size_t start = 0;
    // A line of only blanks and tabs is skipped. Any other line is kept as it stands, with its
    // leading and trailing blanks.
    auto take = [&](size_t end) {
        const std::string_view line = bytes.substr(start, end - start);
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            names.emplace_back(line);
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            take(i);
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    // The last line counts even without a line end after it.
    if (start < bytes.size())
        take(bytes.size());
    return names;
}

bool EncodeWebList(const std::vector<std::string>& names, std::string* bytes, std::string* error)
{
    std::string out;
    for (const std::string& name : names) {
        // The first empty name ends the list: it and every name after it are left out.
        if (name.empty())
            break;
        if (name.find_first_of("\r\n") != std::string::npos) {
            if (error)
                *error = "a name holds a line break";
            return false;
        }
        auto encoded = Utf8ToCp1252(name);
        if (!encoded) {
            if (error)
                *error = "the name \"" + name + "\" holds a character the list file cannot carry";
            return false;
        }
        out += *encoded;
        out += "\r\n";
    }
    *bytes = std::move(out);
    return true;
}

}  // namespace trophnet
