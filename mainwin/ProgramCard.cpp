/*
 * Builds the shared pieces of the program card through platform::NamedWidget, so each gets its
 * object name and geometry in one call while the callers place and fill them. The name and heading
 * labels get the dialog face in bold, and NoticeAndVersion reads both texts from the global state.
 */
#include "ProgramCard.h"

#include <QFrame>
#include <QLabel>

#include "core/SimulationState.h"
#include "platform/Platform.h"

namespace trophnet {

QFrame* MakeCardFrame(QWidget* window, int width, int height)
{
    // The frame always sits at 120, 120 in the window; callers choose only its width and height.
    auto* f = platform::NamedWidget<QFrame>(window, QStringLiteral("Frame1"), 120, 120, width, height);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

QLabel* MakeCardPicture(QWidget* frame, const char* objectName, int left, int top, int size)
{
    auto* p = platform::NamedWidget<QLabel>(frame, objectName, left, top, size, size);
    // Scaled contents stretch whatever pixmap is set later to fill the square, whatever the
    // picture's own size.
    p->setScaledContents(true);
    return p;
}

QLabel* MakeCardLabel(QWidget* frame, const char* objectName, int left, int top, int width,
                      int height, Qt::Alignment alignment)
{
    auto* l = platform::NamedWidget<QLabel>(frame, objectName, left, top, width, height);
    l->setAlignment(alignment);
    l->setWordWrap(true);
    return l;
}

QLabel* MakeCardName(QWidget* frame, int left, int top, int width, int height, Qt::Alignment alignment)
{
    QLabel* l = MakeCardLabel(frame, "Label1", left, top, width, height, alignment);
    l->setFont(platform::DialogFaceFont(24, true));
    l->setText(QStringLiteral("Trophnet"));
    return l;
}

void SetCardHeadingFont(QLabel* label)
{
    label->setFont(platform::DialogFaceFont(9.75, true));
}

QString NoticeAndVersion()
{
    const TextConstants& t = TheState().Text;
    // The CRLF between the two texts puts the version on its own line in a word-wrapped label.
    return QString::fromStdString(t.NoticeText) + QStringLiteral("\r\n") + QString::fromStdString(t.VersionText);
}

}  // namespace trophnet
