#include "WebFile.h"

namespace trophnet {

std::optional<std::string> Utf8ToCp1252(std::string_view) { return std::nullopt; }
std::string Cp1252ToUtf8(std::string_view) { return {}; }
size_t Utf8Length(std::string_view s) { return s.size(); }
const char* BlockMarker(OrgField) { return ""; }
bool IsMarkerWord(std::string_view) { return false; }
int WebLineCount(int) { return 0; }
TokenBuffer BuildTokens(const WebInput&) { return {}; }
std::string JoinTokenLines(const TokenBuffer&) { return {}; }
std::optional<std::string> OrganismNameProblem(const std::string&) { return std::nullopt; }
bool EncodeWebFile(const WebInput&, std::string*, std::string*, int*) { return false; }
bool DecodeWebFile(std::string_view, WebFileContents*, std::string*) { return false; }
void ContentsToRecord(const WebFileContents&, WebInput*) {}
std::vector<std::string> DecodeWebList(std::string_view) { return {}; }
bool EncodeWebList(const std::vector<std::string>&, std::string*, std::string*) { return false; }
float ToSingle(double v) { return static_cast<float>(v); }

}  // namespace trophnet
