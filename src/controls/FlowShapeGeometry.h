#pragma once
// The node's outlines as pure arithmetic: vertex lists, the ellipse, the window region and the
// placement of its two text lines. w and h are the node's width and height in pixels (not
// rounded; a node may be 110.05 pixels wide). Vertices are rounded half to even, each whole
// expression at once (w - h/2 is computed, then rounded).
#include <QHash>
#include <QLineF>
#include <QPointF>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <array>
#include <optional>
#include <vector>

namespace flowshape {

// Outline kinds (the node's Shape).
constexpr int kEllipse = 0;           // Start and Stop nodes, connection dots
constexpr int kRectangle = 1;         // Process
constexpr int kParallelogram = 2;     // Input and Output: top edge shifted right by h/2
constexpr int kDiamond = 3;           // If: bottom vertex one pixel above the bottom edge
constexpr int kHexagon = 4;           // left and right tips pointed
constexpr int kBarredRectangle = 5;   // rectangle with two inner vertical bars

// Whether the kind draws an outline (0 to 5); other values draw none and keep the region.
inline bool hasOutline(int shape) { return shape >= kEllipse && shape <= kBarredRectangle; }

// Vertices of kinds 1 to 5, in drawing order (4, or 6 for the hexagon); empty otherwise.
QPolygon vertices(int shape, double w, double h);

// The ellipse of kind 0 as the surface's Circle draws it: centre (w/2 - 1, h/2 - 1), radius
// w/2 - 1, aspect h / (w + 4); rx and ry are the radii that follow from them. Unrounded.
struct Ellipse
{
    QPointF centre;
    double radius = 0;
    double aspect = 1;
    double rx = 0;
    double ry = 0;
};
Ellipse ellipse(double w, double h);

// The elliptic region's box: (0, 0) to (w, h), rounded.
QRect ellipseBox(double w, double h);

// The node's window region for kinds 0 to 5 (elliptic, or the polygon with the winding rule);
// an empty region for other kinds. Called on the program's main thread.
QRegion region(int shape, double w, double h);

// A kind of outline at a size, as region() takes it.
struct OutlineSize
{
    int shape = 0;
    double w = 0, h = 0;
    bool operator==(const OutlineSize&) const = default;
};
size_t qHash(const OutlineSize& outline, size_t seed = 0) noexcept;

// While one lives, region() hands out the regions of `outlines`, worked out ahead on every
// processor: a chart opening works out every node's outline, and with nodes of many sizes
// nearly each one apart. An outline that could not be worked out ahead (no memory) is worked
// out when asked for, as without this.
class RegionsAhead
{
public:
    explicit RegionsAhead(const std::vector<OutlineSize>& outlines);
    ~RegionsAhead();
    RegionsAhead(const RegionsAhead&) = delete;
    RegionsAhead& operator=(const RegionsAhead&) = delete;

    // The region worked out ahead for the outline, if it was.
    const QRegion* find(const OutlineSize& outline) const;

private:
    QHash<OutlineSize, QRegion> m_regions;
    RegionsAhead* m_outer;
};
// The width in pixels of the pen the node draws its outline with.
constexpr int kOutlineWidth = 2;
// Title and caption of at most this many characters are shaped whole; a longer one is laid out
// only where the node can show it (Canvas::setLayoutLimit). A full 255-pixel line in the
// narrowest type takes fewer characters.
constexpr int kShapedTextCharacters = 256;
// The region of the pixels a polygon outline's drawing covers (fill and edge).
QRegion drawnRegion(const QPolygon& outline);

// Kind 5's two bars, each at h/2 in from a side, full height, unrounded: the right bar first.
std::array<QLineF, 2> bars(double w, double h);

// Where the two text lines go: Title above Caption, each centred across; a single line (or
// the pair) centred down. Heights are one line of the font even for an empty text. Title is
// printed only when non-empty; Caption always (an empty Caption prints nothing visible).
struct CaptionPlacement
{
    double top = 0;                 // CurrentY before printing
    std::optional<double> titleX;   // CurrentX for Title; none when Title is empty
    double captionX = 0;            // CurrentX for Caption
};
struct TextBox
{
    bool empty = true;
    double width = 0;
    double height = 0;
};
CaptionPlacement placeCaptions(double w, double h, const TextBox& title, const TextBox& caption);

} // namespace flowshape
