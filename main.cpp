#include <QApplication>

#include "mainwin/frmSplash.h"
#include "platform/InputHabits.h"
#include "platform/Platform.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    platform::InstallInputHabits();
    platform::SetProgramFolder(QCoreApplication::applicationDirPath());

    // The start-up screen opens the main window and unloads itself.
    auto* splash = new trophnet::frmSplash;
    splash->load();
    splash->show();
    return app.exec();
}
