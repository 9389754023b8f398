// Pieces the three food web windows share: the layout of the Feeding
// Matrix tab and the layout of an organism tab, and the narrow
// interface through which the food web dialogs reach the open food web
// window.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "core/LibraryOutcome.h"
#include "core/SimulationState.h"
#include "platform/TabControl.h"

class QLabel;
class QGroupBox;

namespace trophnet {
struct TempWeb;
class WebLibrary;
}

namespace trophnet {

// The Feeding Matrix tab's fixed parts. Cells are placed by CellRect:
// column K (predator, 1 to 9) left to right 600 twips apart, row i (prey,
// 0 to 8) top to bottom 240 twips apart, each 615 by 285 twips.
struct MatrixHeads {
    QLabel* Label16 = nullptr;  // "Prey as Fraction of Predator Diet"
    QLabel* Label17 = nullptr;  // "Predator"
    std::array<QLabel*, kMaxOrgs> dietper1{};  // row heads
    std::array<QLabel*, kMaxOrgs> dietper2{};  // column heads
};
MatrixHeads BuildMatrixHeads(QWidget* page);
QRect CellRect(int column, int row);

// Shows heads 1 to N of both arrays and hides the rest.
void ShowHeads(const MatrixHeads& heads, int n);

// The eleven fields of an organism tab in the order of the left and right
// frames. Captions differ a little between the windows.
struct OrgCaptions {
    const char* name = "Organism Name";
    const char* volume = "Organism Volume";
    const char* lipid = "Lipid Volume Fraction";
    const char* halfLife = "Biotransformation Half-life";
    const char* digestion = "Digestion Factor QD";
    const char* growth = "Growth Rate as Fraction of Volume per Day";
    const char* feeding = "Feeding Rate as % of Body Mass per Day";
    const char* respHeading = "Fractional Respiration";
    const char* gutHeading = "Gut Absorption Efficiency Parameters";
};

struct OrgPageFrame {
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label14 = nullptr;  // gut heading
    QLabel* Label15 = nullptr;  // respiration heading
    QLabel* Label18 = nullptr;  // "cm³"
    QLabel* Label19 = nullptr;  // "d"
    std::array<QLabel*, 11> captions{};
};

// Lays an organism tab out with the eleven value widgets (name, volume,
// lipid, half-life, digestion, growth | feeding, resp water, resp sediment,
// gut water, gut lipid) and an optional widget under the half-life (the
// Negligible box). The widgets are reparented into the frames. `index` is
// the organism index the frames and labels are named by (Frame1_0 ...).
OrgPageFrame BuildOrgPage(QWidget* page, const OrgCaptions& captions, const std::array<QWidget*, 11>& values,
                          QWidget* underHalfLife, int index);

// The caption of tab k: "&Feeding Matrix" or "Organism &k"; `mnemonic`
// false gives the captions without the access keys.
QString TabCaption(int k, bool mnemonic = true);

// The tabs per row for N organisms (N + 1 tabs shown).
int TabsPerRowFor(int n);

// What the food web dialogs may do to the open food web window, and
// nothing more: read its name and count texts, give its name box a new
// text (which runs its lookup), refill its name list, and take a new web.
class WebWindow {
public:
    virtual ~WebWindow() = default;
    virtual std::string webNameText() const = 0;
    virtual std::string orgCountText() const = 0;
    // As if the text had been typed: a stored web of that name is loaded.
    virtual void setWebNameText(const std::string& name) = 0;
    // Rebuilds the name list and then sets the name box's text.
    virtual void refillNames(const std::vector<std::string>& names, const std::string& select) = 0;
    // Rebuilds the name list from the list file as it is now; the name box
    // keeps its text and the window what it shows.
    virtual void relistNames() {}
    // The new food web dialog's web (name, count, organisms, diet).
    virtual void loadNewWeb(const std::string& name, int count, const TempWeb& web) = 0;
    // The library the window reads and writes, with its buffers; its
    // dialogs use it too.
    virtual WebLibrary* library() = 0;
    // The stored web the window's Save compared with (its file's bytes),
    // which a CHANGE is decided on; "" when none was read.
    virtual std::string shownItem() const { return {}; }
    // The confirmation dialog, shown modally for what the user decided on;
    // its result code. The one way the food web dialogs open it.
    virtual int openConfirm(const Premise& premise) = 0;
};

}  // namespace trophnet
