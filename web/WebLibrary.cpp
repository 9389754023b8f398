#include "WebLibrary.h"

namespace trophnet {

namespace {
WebLibraryState g_library;
TempWeb g_tempWeb;
}  // namespace

WebLibraryState& TheWebLibrary() { return g_library; }
TempWeb& TheTempWeb() { return g_tempWeb; }
void ResetWebLibrary() { g_library = WebLibraryState{}; g_tempWeb = TempWeb{}; }
std::string WebDataFolder() { return ProgramFolder() + "/Data"; }
std::string WebListPath() { return WebDataFolder() + "/directory.txt"; }
bool CheckWebName(const std::string&, const std::vector<std::string>&, WebFailure*) { return false; }
std::string WebFilePathFor(const std::string& name) { return WebDataFolder() + "/" + name + ".txt"; }
bool SearchFile(const std::string&, WebFailure*) { return false; }
bool SearchNewName(const std::string&, WebFailure*) { return false; }
LoadResult LoadFile(const std::string&, WebFileContents*, WebFailure*) { return LoadResult::Failed; }
bool CompareFields(const WebBoxTexts&, WebFailure*) { return false; }
bool AddWeb(const std::string&, WebFailure*) { return false; }
bool ChangeWeb(const std::string&, WebFailure*) { return false; }
bool DeleteWeb(const std::string&, WebFailure*) { return false; }
bool RefreshCombo(std::vector<std::string>*, WebFailure*) { return false; }
std::string RefreshComboName(int32_t, const std::string&) { return {}; }
void SetFailingWriteForTests(const std::string&) {}

}  // namespace trophnet
