// The food web diagram window: the names of the chemical, the environment
// and the food web over a picture of the web (display/DiagramDrawing.h),
// drawn once when the window loads from the simulation of that moment.
//
// It has no title strip and its Help button is Command1, so it takes the
// plain dialog frame rather than the output windows' base.
//
// A name too wide for its label wraps onto further lines, at blanks and,
// within a word longer than the line, anywhere; what stands below moves
// down as far and the window grows with it. A window that would then be
// taller than the screen keeps to the screen's height and scrolls.
#pragma once

#include <array>

#include "display/DiagramDrawing.h"
#include "platform/VbDialog.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace trophnet {

class frmDiagram : public platform::VbDialog {
    Q_OBJECT
public:
    explicit frmDiagram(QWidget* parent = nullptr);

    // Sets the labels and draws the picture, under the hourglass.
    void load() override;

    // What the picture shows, as drawn at load.
    const DiagramDrawing& drawing() const { return drawing_; }

    QLabel* lblTrophnet;
    QLabel* lblVersion;
    std::array<QLabel*, 2> lblChemName;
    std::array<QLabel*, 2> lblEnvName;
    std::array<QLabel*, 2> lblWebName;
    QLabel* picDiagram;
    QPushButton* cmdOK;
    QPushButton* Command1;

public slots:
    void cmdOK_Click();
    void Command1_Click();
    void reject() override;  // Esc: OK is the cancel button

private:
    // Wraps the three names, moves what stands below them and sizes the
    // window to its content.
    void layOutNames();

    QScrollArea* scroll_;
    QWidget* content_;
    DiagramDrawing drawing_;
};

}  // namespace trophnet
