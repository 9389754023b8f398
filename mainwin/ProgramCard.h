// The program's card that the About box and the start-up screen both show:
// a sunken frame holding the icon, the name in large letters and wrapped
// texts below it. Each window places the parts itself.
#pragma once

#include <QString>
#include <Qt>

class QFrame;
class QLabel;
class QWidget;

namespace trophnet {

// Frame1, the sunken box at the window's top left corner.
QFrame* MakeCardFrame(QWidget* window, int width, int height);
// The icon, scaled to its square.
QLabel* MakeCardPicture(QWidget* frame, const char* objectName, int left, int top, int size);
// A word-wrapped text label.
QLabel* MakeCardLabel(QWidget* frame, const char* objectName, int left, int top, int width,
                      int height, Qt::Alignment alignment);
// Label1: the program's name in 24 point bold.
QLabel* MakeCardName(QWidget* frame, int left, int top, int width, int height,
                     Qt::Alignment alignment);
// The 9.75 point bold of the card's headings.
void SetCardHeadingFont(QLabel* label);
// The notice and the version text, one line each.
QString NoticeAndVersion();

}  // namespace trophnet
