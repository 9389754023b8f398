#include <QApplication>

#include "platform/Platform.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    platform::SetProgramFolder(QCoreApplication::applicationDirPath());
    return 0;
}
