#include "DiagramDrawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/SinglePrecision.h"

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

class Drawer {
public:
    explicit Drawer(DiagramDrawing& d) : d_(d) {}

    void text(float x, float y, std::string t)
    {
        d_.items.push_back({DiagramItem::Kind::Text, x, y, 0, 0, std::move(t)});
    }
    void line(float x1, float y1, float x2, float y2)
    {
        d_.items.push_back({DiagramItem::Kind::Line, x1, y1, x2, y2, {}});
    }
    void box(float x1, float y1, float x2, float y2)
    {
        d_.items.push_back({DiagramItem::Kind::Box, x1, y1, x2, y2, {}});
    }

private:
    DiagramDrawing& d_;
};

// One link's path: the segments through the points in order, then the
// label, then the two strokes of the arrow head from its tip (their ends
// given relative to the tip).
struct Point {
    float x, y;
};

void Link(Drawer& draw, std::initializer_list<Point> path, Point label, const std::string& text,
          Point tip, Point head1, Point head2)
{
    const Point* prev = nullptr;
    for (const Point& p : path) {
        if (prev)
            draw.line(prev->x, prev->y, p.x, p.y);
        prev = &p;
    }
    draw.text(label.x, label.y, text);
    draw.line(tip.x, tip.y, Add(tip.x, head1.x), Add(tip.y, head1.y));
    draw.line(tip.x, tip.y, Add(tip.x, head2.x), Add(tip.y, head2.y));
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

DiagramDrawing BuildDiagram(const SimulationState& s, const DiagramTextWidth& nameWidth)
{
    DiagramDrawing d;
    const int n = s.Web.OrgCount;
    if (n < 1 || n > kMaxOrgs)
        return d;
    const OrgMatrix& flux = s.Species.FluxSpecMol;
    const OrgArray& total = s.Org.FluxSpecTotMol;

    for (int p = 0; p < n; ++p)
        for (int c = 0; c < n; ++c)
            if (total[c] != 0)
                d.shares[Cell(p, c)] = ShareText(flux[Cell(p, c)], total[c]);

    d.dx = ToSingle((double(kDiagramWidth) - 500) / n - 200.0 / n);
    d.dy = ToSingle((double(kDiagramHeight) - 500) / n);
    if (nameWidth) {
        for (int k = 0; k < n - 1; ++k) {
            const int column = n - 1 - k;
            const double room = double(kDiagramWidth) - kNameEdge - 300.0 - kNameInset - nameWidth(s.Web.OrgName[k]);
            d.dx = std::min(d.dx, ToSingle(room / column));
        }
    }
    // Organism k stands in column N - 1 - k of the staircase.
    std::array<float, kMaxOrgs> X{}, Y{};
    for (int k = 0; k < n; ++k) {
        const int column = n - 1 - k;
        X[k] = ToSingle(300.0 + double(column) * double(d.dx));
        Y[k] = ToSingle(double(column) * double(d.dy));
    }

    Drawer draw(d);
    for (int k = n - 1; k >= 0; --k) {
        draw.text(Add(X[k], kNameInset), Add(Y[k], 120), s.Web.OrgName[k]);
        draw.box(X[k], Y[k], Add(X[k], kBoxWidth), Add(Y[k], kBoxHeight));
    }

    // A link reaches its consumer at a height set by the prey's index, so
    // the links of different prey arrive at different levels.
    const auto level = [&](int p, int c) { return Add(Y[c], 50.0 * (p + 1)); };
    const auto upward = [&](int p, int c) {
        const float L = level(p, c), x = Add(X[p], 750), right = Add(X[c], kBoxWidth);
        Link(draw, {{x, Y[p]}, {x, L}, {right, L}}, {Add(X[p], 330), Add(L, 85)},
             d.shares[Cell(p, c)] + "%", {right, L}, {80, 80}, {80, -80});
    };
    const auto self = [&](int p) {
        const float x = X[p], y = Y[p];
        const float left = Add(x, -150), bottom = Add(y, 800), mid = Add(x, 350);
        Link(draw,
             {{x, Add(y, 450)}, {left, Add(y, 450)}, {left, bottom}, {mid, bottom}, {mid, Add(y, 500)}},
             {Add(x, -100), Add(y, 600)}, d.shares[Cell(p, p)] + " %", {mid, Add(y, 500)}, {80, 80},
             {-80, 80});
    };
    const auto downward = [&](int p, int c) {
        const float L = level(p, c), x = Add(X[p], 750);
        Link(draw, {{x, Add(Y[p], kBoxHeight)}, {x, L}, {X[c], L}}, {Add(X[p], 800), Add(L, -250)},
             d.shares[Cell(p, c)] + "%", {X[c], L}, {-80, 80}, {-80, -80});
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
    return d;
}

}  // namespace trophnet
