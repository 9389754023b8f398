#include "DiagramDrawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/SinglePrecision.h"
#include "core/TextLines.h"
#include "platform/Twips.h"

namespace trophnet {

namespace {

// Every coordinate is a float, each sum evaluated in double and rounded
// once when stored by the model's one conversion rule.
float Add(float a, double b) { return ToSingle(double(a) + b); }

constexpr float kBoxWidth = 1500;
constexpr float kBoxHeight = 500;
// A name starts this far into its box; it ends at least kNameEdge short of
// the picture's right edge.
constexpr float kNameInset = 120;
constexpr float kNameEdge = 60;
// Lines are one screen pixel wide.
constexpr double kPenTwips = platform::kTwipsPerPixel;
// A moved share label keeps this far from the segment it stands beside,
// or up to kLabelSteps - 1 steps further out, and slides along it in steps
// of two screen pixels.
constexpr double kLabelGap = 45;
constexpr double kLabelStepOut = 60;
constexpr int kLabelSteps = 5;
constexpr double kLabelStepAlong = 30;
// A name fits its box where it ends three screen pixels short of the
// box's right edge, where the arrows end, so its last letter reads clear
// of them.
constexpr double kNameGap = 45;
constexpr double kNameRoom = kBoxWidth - kNameInset - kNameGap;
constexpr double kNameTop = 120;

// One link as the staircase puts it: its segments through the points in
// order, its label at its designed top-left corner, and the two strokes of
// its arrow head from the tip (their ends given relative to the tip).
struct Point {
    float x, y;
};

struct LinkPath {
    std::vector<Point> path;
    Point label;
    std::string text;
    Point tip, head1, head2;
};

struct Rect {
    double left, top, right, bottom;
};

bool Overlap(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether a line from a to b, one pen wide, puts ink into r.
bool Crosses(const Rect& r, Point a, Point b)
{
    constexpr double half = kPenTwips / 2;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - (r.left - half), (r.right + half) - a.x, a.y - (r.top - half),
                         (r.bottom + half) - a.y};
    double t0 = 0, t1 = 1;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] <= 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1)
            return false;
    }
    return true;
}

// Finds each share label a place where it covers no name, no label placed
// before it and no line, inside the picture: its designed place where that
// is clear, else the nearest clear place beside one of its own link's
// segments.
class LabelPlacer {
public:
    explicit LabelPlacer(const DiagramMeasure& measure) : measure_(measure) {}

    void line(Point a, Point b) { lines_.push_back({a, b}); }
    void text(float x, float y, double w, double h) { texts_.push_back({x, y, x + w, y + h}); }

    Point place(const LinkPath& link)
    {
        const float w = measure_.width(link.text), h = measure_.lineHeight;
        const auto at = [&](Point p) { return Rect{p.x, p.y, double(p.x) + w, double(p.y) + h}; };
        Point chosen = link.label;
        if (!clear(at(chosen))) {
            std::vector<Candidate> candidates = along(link, w, h);
            std::sort(candidates.begin(), candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
            for (const Candidate& c : candidates)
                if (clear(at(c.at))) {
                    chosen = c.at;
                    break;
                }
        }
        texts_.push_back(at(chosen));
        return chosen;
    }

private:
    struct Candidate {
        double distance;
        Point at;
    };
    struct Segment {
        Point a, b;
    };

    bool clear(const Rect& r) const
    {
        if (r.left < 0 || r.top < 0 || r.right > kDiagramWidth || r.bottom > kDiagramHeight)
            return false;
        for (const Rect& t : texts_)
            if (Overlap(r, t))
                return false;
        for (const Segment& s : lines_)
            if (Crosses(r, s.a, s.b))
                return false;
        return true;
    }

    // Places beside each segment of the link, on either side, a little
    // further out in steps, sliding along the segment's length.
    static std::vector<Candidate> along(const LinkPath& link, float w, float h)
    {
        std::vector<Candidate> out;
        const auto add = [&](double x, double y) {
            const double ex = x - link.label.x, ey = y - link.label.y;
            out.push_back({ex * ex + ey * ey, {ToSingle(x), ToSingle(y)}});
        };
        for (size_t i = 0; i + 1 < link.path.size(); ++i) {
            const Point a = link.path[i], b = link.path[i + 1];
            const bool across = a.y == b.y;
            const double from = across ? std::min(a.x, b.x) : std::min(a.y, b.y);
            const double to = across ? std::max(a.x, b.x) : std::max(a.y, b.y);
            const double size = across ? w : h;
            const double first = std::min(from, to - size), last = std::max(from, to - size);
            const double at = across ? a.y : a.x;
            for (int step = 0; step < kLabelSteps; ++step) {
                const double gap = kLabelGap + step * kLabelStepOut;
                for (double t = first;; t += kLabelStepAlong) {
                    const double pos = std::min(t, last);
                    if (across) {
                        add(pos, at + gap);
                        add(pos, at - gap - h);
                    } else {
                        add(at + gap, pos);
                        add(at - gap - w, pos);
                    }
                    if (pos >= last)
                        break;
                }
            }
        }
        return out;
    }

    const DiagramMeasure& measure_;
    std::vector<Rect> texts_;
    std::vector<Segment> lines_;
};

void Draw(DiagramDrawing& d, DiagramItem::Kind kind, float x1, float y1, float x2, float y2, std::string t = {},
          bool narrow = false)
{
    d.items.push_back({kind, x1, y1, x2, y2, std::move(t), narrow});
}

// A name as it is set in its box: its lines joined by '\n', its face and
// the size of its block of lines.
struct SetName {
    std::string text;
    bool narrow = false;
    double width = 0, height = 0;
};

// The least change that sets a name inside its box: as designed where it
// fits, else in the narrow face, else in as many lines of it as it needs.
// The designed size is already the smallest one, so there is no size to
// step down through.
SetName FitName(const std::string& name, const DiagramMeasure& measure)
{
    const double regular = measure.width(name);
    if (regular <= kNameRoom || !measure.narrowWidth)
        return {name, false, regular, measure.lineHeight};
    const double narrow = measure.narrowWidth(name);
    if (narrow <= kNameRoom)
        return {name, true, narrow, measure.narrowLineHeight};
    SetName set{{}, true, 0, 0};
    for (const std::string& line : BreakIntoLines(name, measure.narrowWidth, kNameRoom)) {
        set.text += (set.text.empty() ? "" : "\n") + line;
        set.width = std::max(set.width, double(measure.narrowWidth(line)));
        set.height += measure.narrowLineHeight;
    }
    return set;
}

}  // namespace

std::string ShareText(float flux, float total)
{
    const float share = ToSingle(double(flux) / double(total) * 100.0);
    // Halves round away from zero, so that "<0.5" is true of every share
    // that reads 0: a share of exactly 0.5 % is labelled 1.
    const double whole = std::round(double(share));
    if (!std::isfinite(whole) || whole < 0.1)
        return "<0.5";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::fixed, 0);
    return std::string(buf, r.ptr);
}

namespace {

using Names = std::array<SetName, kMaxOrgs>;
// The top-left corners of the organisms' boxes.
struct Staircase {
    std::array<float, kMaxOrgs> X{}, Y{};
};

// Every share label, including those of pairs without a link.
void FillShares(DiagramDrawing& d, const SimulationState& s, int n)
{
    const OrgMatrix& flux = s.Species.FluxSpecMol;
    const OrgArray& total = s.Org.FluxSpecTotMol;
    for (int p = 0; p < n; ++p)
        for (int c = 0; c < n; ++c)
            if (total[c] != 0)
                d.shares[Cell(p, c)] = ShareText(flux[Cell(p, c)], total[c]);
}

// The names as they are set in their boxes; as typed without a measure.
Names SetNames(const SimulationState& s, int n, const DiagramMeasure& measure)
{
    Names names;
    for (int k = 0; k < n; ++k)
        names[k] = measure.width ? FitName(s.Web.OrgName[k], measure) : SetName{s.Web.OrgName[k]};
    return names;
}

// The staircase's step as designed, the across step narrowed where a set
// name would run past the picture's right edge; and where each box stands.
Staircase Space(DiagramDrawing& d, const Names& names, int n, const DiagramMeasure& measure)
{
    d.dx = ToSingle((double(kDiagramWidth) - 500) / n - 200.0 / n);
    d.dy = ToSingle((double(kDiagramHeight) - 500) / n);
    if (measure.width) {
        for (int k = 0; k < n - 1; ++k) {
            const int column = n - 1 - k;
            const double room = double(kDiagramWidth) - kNameEdge - 300.0 - kNameInset - names[k].width;
            d.dx = std::min(d.dx, ToSingle(room / column));
        }
    }
    // Organism k stands in column N - 1 - k of the staircase.
    Staircase at;
    for (int k = 0; k < n; ++k) {
        const int column = n - 1 - k;
        at.X[k] = ToSingle(300.0 + double(column) * double(d.dx));
        at.Y[k] = ToSingle(double(column) * double(d.dy));
    }
    return at;
}

// Each link's segments, designed label place and arrow head: the upward
// and self links prey by prey, then the downward ones consumer by consumer.
std::vector<LinkPath> Links(const DiagramDrawing& d, const SimulationState& s, int n, const Staircase& at)
{
    const OrgMatrix& flux = s.Species.FluxSpecMol;
    const auto& X = at.X;
    const auto& Y = at.Y;
    // A link reaches its consumer at a height set by the prey's index, so
    // the links of different prey arrive at different levels.
    const auto level = [&](int p, int c) { return Add(Y[c], 50.0 * (p + 1)); };
    std::vector<LinkPath> links;
    const auto upward = [&](int p, int c) {
        const float L = level(p, c), x = Add(X[p], 750), right = Add(X[c], kBoxWidth);
        links.push_back({{{x, Y[p]}, {x, L}, {right, L}}, {Add(X[p], 330), Add(L, 85)},
                         d.shares[Cell(p, c)] + "%", {right, L}, {80, 80}, {80, -80}});
    };
    const auto self = [&](int p) {
        const float x = X[p], y = Y[p];
        const float left = Add(x, -150), bottom = Add(y, 800), mid = Add(x, 350);
        links.push_back({{{x, Add(y, 450)}, {left, Add(y, 450)}, {left, bottom}, {mid, bottom}, {mid, Add(y, 500)}},
                         {Add(x, -100), Add(y, 600)}, d.shares[Cell(p, p)] + " %", {mid, Add(y, 500)}, {80, 80},
                         {-80, 80}});
    };
    const auto downward = [&](int p, int c) {
        const float L = level(p, c), x = Add(X[p], 750);
        links.push_back({{{x, Add(Y[p], kBoxHeight)}, {x, L}, {X[c], L}}, {Add(X[p], 800), Add(L, -250)},
                         d.shares[Cell(p, c)] + "%", {X[c], L}, {-80, 80}, {-80, -80}});
    };

    // Negative fluxes are links too; only an exact 0 is none.
    for (int p = 0; p < n; ++p)
        for (int c = 0; c < n; ++c) {
            if (flux[Cell(p, c)] == 0)
                continue;
            if (c > p)
                upward(p, c);
            else if (c == p)
                self(p);
        }
    for (int c = 0; c < n; ++c)
        for (int p = c + 1; p < n; ++p)
            if (flux[Cell(p, c)] != 0)
                downward(p, c);
    return links;
}

// The end of one stroke of a link's arrow head.
Point HeadEnd(const LinkPath& l, Point end) { return Point{Add(l.tip.x, end.x), Add(l.tip.y, end.y)}; }

// Moves each label off whatever its designed place would cover: the names,
// the box edges, every link's segments and arrow heads, the labels placed
// before it.
void PlaceLabels(std::vector<LinkPath>& links, const Names& names, int n, const Staircase& at,
                 const DiagramMeasure& measure)
{
    const auto& X = at.X;
    const auto& Y = at.Y;
    LabelPlacer placer(measure);
    for (int k = 0; k < n; ++k) {
        placer.text(Add(X[k], kNameInset), Add(Y[k], kNameTop), names[k].width, names[k].height);
        const float right = Add(X[k], kBoxWidth), bottom = Add(Y[k], kBoxHeight);
        placer.line({X[k], Y[k]}, {right, Y[k]});
        placer.line({right, Y[k]}, {right, bottom});
        placer.line({right, bottom}, {X[k], bottom});
        placer.line({X[k], bottom}, {X[k], Y[k]});
    }
    for (const LinkPath& l : links) {
        for (size_t i = 0; i + 1 < l.path.size(); ++i)
            placer.line(l.path[i], l.path[i + 1]);
        placer.line(l.tip, HeadEnd(l, l.head1));
        placer.line(l.tip, HeadEnd(l, l.head2));
    }
    for (LinkPath& l : links)
        l.label = placer.place(l);
}

// The items in drawing order: the boxes from the highest index down, each
// name before its box, then each link's segments, label and arrow head.
void Emit(DiagramDrawing& d, const Names& names, int n, const Staircase& at, const std::vector<LinkPath>& links)
{
    using Kind = DiagramItem::Kind;
    const auto& X = at.X;
    const auto& Y = at.Y;
    for (int k = n - 1; k >= 0; --k) {
        Draw(d, Kind::Text, Add(X[k], kNameInset), Add(Y[k], kNameTop), 0, 0, names[k].text, names[k].narrow);
        Draw(d, Kind::Box, X[k], Y[k], Add(X[k], kBoxWidth), Add(Y[k], kBoxHeight));
    }
    for (const LinkPath& l : links) {
        for (size_t i = 0; i + 1 < l.path.size(); ++i)
            Draw(d, Kind::Line, l.path[i].x, l.path[i].y, l.path[i + 1].x, l.path[i + 1].y);
        Draw(d, Kind::Text, l.label.x, l.label.y, 0, 0, l.text);
        for (Point end : {HeadEnd(l, l.head1), HeadEnd(l, l.head2)})
            Draw(d, Kind::Line, l.tip.x, l.tip.y, end.x, end.y);
    }
}

}  // namespace

DiagramDrawing BuildDiagram(const SimulationState& s, const DiagramMeasure& measure)
{
    DiagramDrawing d;
    const int n = s.Web.OrgCount;
    if (n < 1 || n > kMaxOrgs)
        return d;
    FillShares(d, s, n);
    const Names names = SetNames(s, n, measure);
    const Staircase at = Space(d, names, n, measure);
    std::vector<LinkPath> links = Links(d, s, n, at);
    if (measure.width)
        PlaceLabels(links, names, n, at, measure);
    Emit(d, names, n, at, links);
    return d;
}

}  // namespace trophnet
