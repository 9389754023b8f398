#include "Help.h"

#include <QApplication>
#include <QLabel>

#include "core/frmHelp.h"
#include "core/frmHelp2.h"
#include "platform/Modal.h"

namespace platform {

namespace {

// The viewer stands above the window whose Help button was pressed.
QWidget* CallingWindow()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

// A bare document name lies in the help folder; a path with folders
// ("\HelpFile\DBOps.rtf") is taken under the program's folder as written.
QString DocumentPath(const QString& file)
{
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')))
        return file;
    return QStringLiteral("HelpFile/") + file;
}

template <class Viewer>
void ShowIn(const QString& title, const QString& file)
{
    Viewer viewer(CallingWindow());
    viewer.load();
    viewer.lblTitle->setText(title);
    trophnet::LoadRichTextPane(viewer.rtbHelp, DocumentPath(file));
    RunModal(&viewer);
}

}  // namespace

void ShowHelpTopic(const QString& title, const QString& file, bool secondViewer)
{
    if (secondViewer)
        ShowIn<trophnet::frmHelp2>(title, file);
    else
        ShowIn<trophnet::frmHelp>(title, file);
}

}  // namespace platform
