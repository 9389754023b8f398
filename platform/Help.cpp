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

template <class Viewer>
void ShowIn(const QString& title, const QString& file)
{
    Viewer viewer(CallingWindow());
    viewer.load();
    viewer.lblTitle->setText(title);
    trophnet::LoadRichTextPane(viewer.rtbHelp, QStringLiteral("HelpFile/") + file);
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
