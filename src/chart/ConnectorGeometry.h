#pragma once
// Geometry of the workspace's connectors: where a connector between two nodes starts and ends
// (middles of facing sides), the two strokes of its arrow head, and whether a point hits it.
// All values are workspace pixels (x right, y down). Node places and line ends are
// single-precision numbers, as the node and line controls hold them.
#include <QRectF>

namespace connectorgeometry {

// A line control's two end points.
struct Segment
{
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QRectF bounds() const;
};

// A node's place and size.
struct NodeBox
{
    float left = 0, top = 0, width = 0, height = 0;
};

// Start (x1, y1) on the source and end (x2, y2) on the destination, in whole pixels.
struct Ends
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Ends&) const = default;
};

// The two strokes of an arrow head; both start at the connector's end point.
struct ArrowHead
{
    Segment up;
    Segment down;
};

constexpr int kArrowAngle = 30;          // half-angle, degrees
constexpr double kArrowLength = 15;      // stroke length, pixels
constexpr double kDegreesPerRadian = 57.2957795130823;
constexpr int kPickTolerance = 8;        // pixels, for a press on the workspace
constexpr int kConnectorWidth = 1;       // a connector's line width, pixels

// The angle helpers (exact tests against 1 and -1, as the arrow-head table expects).
double ArcSin(double x);
double ArcCos(double x);

// The ends of a connector from `source` to `destination`: each side by the first rule that
// holds (wholly left, wholly above, wholly right, otherwise the top middle); equal edges
// count as touching. Coordinates are rounded half to even.
Ends connectorEnds(const NodeBox& source, const NodeBox& destination);

// The arrow head at (x2, y2) of a line from (x1, y1): strokes of `length` pixels opening
// `angleDegrees` to either side of the line, back from its end.
ArrowHead arrowHead(int x1, int y1, int x2, int y2, int angleDegrees = kArrowAngle,
                    double length = kArrowLength);

// True when (x, y) lies inside the line's bounding box grown by (width + tolerance) / 2 and,
// for a line that is not vertical, its vertical distance from the line is below
// width + tolerance.
bool IsNearLine(const Segment& line, float x, float y, int tolerance,
                int borderWidth = kConnectorWidth);

} // namespace connectorgeometry
