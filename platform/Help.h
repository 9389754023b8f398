// Every Help button goes through here: shows the help viewer with the title
// ("Help - " and the topic) and the RTF document of the help folder.
#pragma once

#include <QString>

namespace platform {

// `file` is a document of the help folder ("ChemProp.rtf") or its path
// under the program's folder ("\HelpFile\ChemProp.rtf"); letter case and
// slashes do not matter. `secondViewer` picks frmHelp2 over frmHelp.
void ShowHelpTopic(const QString& title, const QString& file, bool secondViewer = false);

}  // namespace platform
