// The food web file and the list file as bytes: the token layout of a web
// file, the writer's fixed line layout (CR LF after every line, no quotes,
// empty tokens at the end of a short last line), the reader that checks a
// file fully before anyone uses it, converting to and from Windows-1252
// (core/CodePage.h) at this boundary. Nothing here touches a file or the
// process-wide state, so the format can be tested and fuzzed on its own;
// WebLibrary.h does the files.
//
// Entry points: EncodeWebFile / DecodeWebFile (record <-> bytes),
// EncodeWebList / DecodeWebList (names <-> bytes), OrganismNameProblem,
// the position helpers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CodePage.h"
#include "core/SimulationState.h"
#include "core/SinglePrecision.h"

namespace trophnet {

// ---------------------------------------------------------------- layout

// The eleven organism blocks of a web file, in file order (block b). The
// values double as indexes into WebBoxTexts::Field.
enum class OrgField : int {
    Name = 0,   // txtOrgName,    OrgName,   "EndOrgName"
    Vol,        // txtOrgVol,     OrgVol,    "EndOrgVol"
    LipFrac,    // txtLipVol,     LipFrac,   "EndLipFrac"
    MetHalf,    // txtMetHalf,    MetHalf,   "EndMetHalf"
    DigestFac,  // txtDigFac,     DigestFac, "EndDigestFac"
    GrowRt,     // txtGrowRt,     GrowRt,    "EndGrowRt"
    FeedRt,     // txtFeedRt,     FeedRt,    "EndFeedRt"
    RespWSed,   // txtRespWatSed, RespWSed,  "EndRespWSed"
    RespSedW,   // txtRespSedWat, RespSedW,  "EndRespSedW"
    GutW,       // txtGutAbsWat,  GutW,      "EndGutW"
    GutOrg,     // txtGutAbsOrg,  GutOrg,    "EndGutOrg"
};
constexpr int kOrgFieldCount = 11;

// Marker that closes block b ("EndOrgName" ... "EndGutOrg").
const char* BlockMarker(OrgField block);
inline const char* const kBeginMatrix = "BeginMatrix";

// True for the eleven end markers and "BeginMatrix" (exact, with case).
bool IsMarkerWord(std::string_view text);

constexpr int kTokenBufferSize = 201;  // a web file's tokens: positions 0 to 200
constexpr int kMaxLayoutTokens = 192;  // 8 lines, positions 0 to 191
constexpr int kLayoutLines = 8;
// First position of line k (0-based k = 0..7); kLineStart[8] = 192.
constexpr std::array<int, kLayoutLines + 1> kLineStart{0, 39, 54, 72, 92, 114, 138, 164, 192};

constexpr int WebTokenCount(int n) { return 20 * n + 12; }
constexpr int FieldPosition(int n, OrgField block, int org) { return static_cast<int>(block) * (n + 1) + org; }
constexpr int MarkerPosition(int n, OrgField block) { return static_cast<int>(block) * (n + 1) + n; }
constexpr int BeginMatrixPosition(int n) { return 11 * n + 11; }
// predator is 0-based (column K = predator + 1).
constexpr int DietPosition(int n, int prey, int predator) { return 11 * n + 12 + predator * n + prey; }

// Lines a web of n organisms takes (2 for n = 2 ... 8 for n = 8 and 9).
int WebLineCount(int n);

using TokenBuffer = std::array<std::string, kTokenBufferSize>;

// ---------------------------------------------------------------- texts of a web

// A web as texts, the way the food web windows hold it in their boxes and
// the way a file holds it: Field[f][i] is block f of organism i,
// Diet[Cell(prey, predator)] is element prey of txtOrg{predator+1}.
// OrgCount is the count box's text for the window's use and unused by the
// file reader (which gives the number in Count).
struct WebBoxTexts {
    std::string WebName;   // cmbWebName / txtWebName
    std::string OrgCount;  // cmbOrgCount
    std::array<OrgTexts, kOrgFieldCount> Field;
    std::array<std::string, kMaxOrgs * kMaxOrgs> Diet;

    std::string& at(OrgField f, int org) { return Field[static_cast<size_t>(f)][static_cast<size_t>(org)]; }
    const std::string& at(OrgField f, int org) const { return Field[static_cast<size_t>(f)][static_cast<size_t>(org)]; }
    std::string& diet(int prey, int predator) { return Diet[static_cast<size_t>(Cell(prey, predator))]; }
    const std::string& diet(int prey, int predator) const { return Diet[static_cast<size_t>(Cell(prey, predator))]; }
};

// What a web file holds, as read: Count (2 to 9) and, for organisms
// 0..Count-1, the token texts exactly as stored (UTF-8), in Texts.Field
// and in Texts.Diet rows 0..Count-1 of all nine columns. Everything else
// of Texts stays empty (Texts.WebName and Texts.OrgCount too).
struct WebFileContents {
    uint8_t Count = 0;
    WebBoxTexts Texts;
};

// ---------------------------------------------------------------- web file

// Largest web file or list file read (a nine-organism web is under 2 KB,
// a full list under 2 KB): anything larger is no file of the library and
// is refused before it is read.
constexpr size_t kMaxLibraryFileBytes = size_t(1) << 20;
// The reason given for a file above the bound.
std::string LibraryFileTooLarge();

// The token buffer of a record (the buffer step of BuildTempArray): names,
// the ten numeric blocks as number texts, the markers and the nine diet
// blocks; positions from 20N+12 on empty. Names are copied as they stand.
TokenBuffer BuildTokens(const WebInput& web);

// The token buffer as the lines of the layout: line 1 always, each later
// line while its first position holds a token, tokens joined by commas,
// CR LF after every line. UTF-8, not yet Windows-1252.
std::string JoinTokenLines(const TokenBuffer& tokens);

// Why an organism name cannot stand in a web file, or nullopt when it can:
// a comma, a double quote, a CR or LF, another control character, a marker
// word, or a character Windows-1252 cannot carry. The text says which (English, for the
// failure message).
std::optional<std::string> OrganismNameProblem(const std::string& name);

// Why `text` cannot stand in a library file for want of a character, in
// words that name the first character Windows-1252 cannot carry; nullopt
// when the code page carries every character of it.
std::optional<std::string> UncarriedCharacterProblem(std::string_view text);

// The whole writer: the record's OrgCount (must be 2 to 9) organisms as
// the bytes of a web file (Windows-1252). Fails, with *error set and
// *bytes untouched, for a count outside 2..9, an organism name the file
// cannot carry (*badOrg, when given, gets that organism's index) or a
// value that is not a finite single-precision number (which would be
// written as a text that no reader takes for a number).
[[nodiscard]] bool EncodeWebFile(const WebInput& web, std::string* bytes, std::string* error,
                                 int* badOrg = nullptr);

// The reader. Reads the bytes as text (LibraryFileText: Windows-1252, or
// UTF-8 after a byte-order mark, which is no part of the first token),
// splits it into tokens (comma or line end separate; CR LF, LF or CR end a
// line), checks the file fully and only then fills *out. Refuses, with
// *error set and *out untouched: an empty file, a file larger than
// kMaxLibraryFileBytes, a file
// that ends inside a line of the layout (too few tokens), no "EndOrgName",
// a count outside 2 to 9, a marker missing from its position, a numeric
// or diet token that is not one number, an organism name that holds a
// control character (the reason names the organism, shows its name with
// the character written as its code, and names the character). Tokens past the web's last one
// (a longer line layout than the count needs, or lines beyond the eighth)
// are ignored.
[[nodiscard]] bool DecodeWebFile(std::string_view bytes, WebFileContents* out, std::string* error);

// The record a file holds: names and, for the ten numeric blocks and the
// diet, the single-precision value of each text (a value beyond the
// single range becomes an infinity). Fills the first Count organisms and
// rows; the rest stays as *web held it. OrgCount and WebName untouched.
void ContentsToRecord(const WebFileContents& file, WebInput* web);

// ---------------------------------------------------------------- list file

// The list file's names, in file order, read as text as a web file is
// (LibraryFileText): blank lines (empty or blanks only) are skipped,
// CR LF / LF / CR end a line, any number of lines.
std::vector<std::string> DecodeWebList(std::string_view bytes);

// One name per line, CR LF after each (an empty list is an empty file).
// Fails for a name holding a line break or a character Windows-1252 cannot
// carry.
[[nodiscard]] bool EncodeWebList(const std::vector<std::string>& names, std::string* bytes, std::string* error);

}  // namespace trophnet
