/*
 * Gives every window but the main one a modal, fixed-size dialog frame with only the window hints
 * it customises, and closes it only through unload(). reject() swallows Escape, and closeEvent
 * refuses any close unless unloading_ is set, which unload() sets just around done().
 */
#include "VbDialog.h"

#include <QCloseEvent>
#include <QLabel>

#include "InputHabits.h"
#include "Platform.h"

namespace platform {

VbDialog::VbDialog(QWidget* parent) : QDialog(parent)
{
    // Every control the user types or picks in sits in a dialog window.
    InstallInputHabits();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setModal(true);
    QPalette p = palette();
    setAutoFillBackground(true);
    setPalette(p);
}

void VbDialog::load() { CenterOnScreen(this); }

void VbDialog::unload(int result)
{
    // closeEvent accepts a close only while this flag is set, so done() is bracketed by it.
    unloading_ = true;
    ++unloads_;
    done(result);
    unloading_ = false;
}

QLabel* VbDialog::addTitleStrip(const QString& text, int widthTwips, double points)
{
    auto* strip = new QLabel(text, this);
    strip->setObjectName(QStringLiteral("lblTitle"));
    strip->setAlignment(Qt::AlignCenter);
    strip->setAutoFillBackground(true);
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, VbColor(TitleStripColor));
    p.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(p);
    strip->setFont(DialogFaceFont(points, true));
    // The strip is a fixed 255 twips high, and its width is the caller's, measured from the left
    // edge.
    strip->setGeometry(0, 0, TwipsToPixels(widthTwips), TwipsToPixels(255));
    return strip;
}

void VbDialog::setTwipsSize(int widthTwips, int heightTwips)
{
    setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

void VbDialog::reject() {}

void VbDialog::closeEvent(QCloseEvent* event)
{
    if (unloading_)
        event->accept();
    else
        event->ignore();
}

}  // namespace platform
