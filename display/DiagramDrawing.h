// The food web diagram as data: what the diagram window draws into its
// picture, as a list of items in twips, computed from the simulation state
// alone. The window and the printed diagram page both replay this one list,
// so the two can never differ.
//
// The picture is 11175 x 6135 twips. The organisms stand on a staircase of
// boxes from the top left (the highest index) to the bottom right
// (organism 0); every non-zero species-to-species flux is an arrow from
// the prey to the consumer, labelled with the prey's share of the
// consumer's total dietary uptake flux.
//
// Entry points: BuildDiagram (the drawing), ShareText (one share label).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/SimulationState.h"

namespace trophnet {

constexpr float kDiagramWidth = 11175;
constexpr float kDiagramHeight = 6135;

struct DiagramItem {
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Line;
    // Text: its top-left corner at (x1, y1). Line: from (x1, y1) to
    // (x2, y2). Box: the outline with corners (x1, y1) and (x2, y2).
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;  // Text items only; a name in two lines holds a '\n'
    bool narrow = false;  // Text items: in the narrow face

    bool operator==(const DiagramItem& o) const
    {
        return kind == o.kind && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && text == o.text &&
               narrow == o.narrow;
    }
};

struct DiagramDrawing {
    float dx = 0, dy = 0;             // the staircase's step, twips
    std::vector<DiagramItem> items;   // in drawing order
    // Share texts indexed Cell(prey, consumer): filled for organisms
    // 0 to OrgCount - 1 wherever the consumer's total is not 0, also for
    // pairs that have no link.
    std::array<std::string, kMaxOrgs * kMaxOrgs> shares;
};

// The width of a text in the drawing's face, in twips.
using DiagramTextWidth = std::function<float(const std::string&)>;

// The drawing's face as the layout sees it: a text's box is its width by
// the face's line height, from its top-left corner. The narrow face is
// where a name too wide for its box goes; without it names stay in the
// regular face.
struct DiagramMeasure {
    DiagramTextWidth width;
    float lineHeight = 0;  // twips
    DiagramTextWidth narrowWidth;
    float narrowLineHeight = 0;
};

// The whole drawing for the state of this moment. Reads OrgCount (2 to 9),
// OrgName, FluxSpecMol and FluxSpecTotMol; changes nothing. Given the
// measure of the face:
// - a name that would end less than 45 twips short of its box's right
//   edge is set in the narrow face; where even that is too wide, in lines
//   of it (two for any name of sixteen characters), broken at a blank, or
//   anywhere in a word too long for its line; so every name ends inside
//   its box, clear of the box's edges and of the arrows that end there;
// - the staircase's step narrows just enough for every name to end inside
//   the picture (a long name in the bottom right box would run past its
//   edge);
// - a share label whose designed place would lie over a name, another
//   label, a box edge or a line, or off the picture, moves along its own
//   link (either side of any of its segments) to the nearest place that
//   is clear of all of them.
// Without the measure, or where everything fits, the drawing is as
// designed.
DiagramDrawing BuildDiagram(const SimulationState& s, const DiagramMeasure& measure = {});

// Label text of a prey's share, in %, of a consumer's total dietary flux:
// the share rounded to a whole number; "<0.5" where that is 0 or below (the
// share is then under half a percent, or negative), so a label never reads
// 0. A share that is not a finite number also reads "<0.5".
std::string ShareText(float flux, float total);

}  // namespace trophnet
