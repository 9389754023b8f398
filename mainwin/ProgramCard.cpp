#include "ProgramCard.h"

#include <QFrame>
#include <QLabel>

#include "core/SimulationState.h"
#include "platform/Platform.h"

namespace trophnet {

QFrame* MakeCardFrame(QWidget* window, int width, int height)
{
    auto* f = new QFrame(window);
    f->setObjectName(QStringLiteral("Frame1"));
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(platform::TwipsRect(120, 120, width, height));
    return f;
}

QLabel* MakeCardPicture(QWidget* frame, const char* objectName, int left, int top, int size)
{
    auto* p = new QLabel(frame);
    p->setObjectName(QLatin1String(objectName));
    p->setGeometry(platform::TwipsRect(left, top, size, size));
    p->setScaledContents(true);
    return p;
}

QLabel* MakeCardLabel(QWidget* frame, const char* objectName, int left, int top, int width,
                      int height, Qt::Alignment alignment)
{
    auto* l = new QLabel(frame);
    l->setObjectName(QLatin1String(objectName));
    l->setGeometry(platform::TwipsRect(left, top, width, height));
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
    return QString::fromStdString(t.NoticeText) + QStringLiteral("\r\n") + QString::fromStdString(t.VersionText);
}

}  // namespace trophnet
