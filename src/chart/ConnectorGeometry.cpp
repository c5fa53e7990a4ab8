#include "chart/ConnectorGeometry.h"

#include "platform/VbNumber.h"

#include <algorithm>
#include <cmath>

namespace connectorgeometry {

QRectF Segment::bounds() const
{
    return QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)),
                  QPointF(std::max(x1, x2), std::max(y1, y2)));
}

double ArcSin(double x)
{
    if (std::fabs(x) == 1)
        return x * 1.5707963267949;
    return std::atan(x / std::sqrt(1 - x * x));
}

double ArcCos(double x)
{
    if (x == -1)
        return 3.14159265359;
    if (x == 1)
        return 0;
    return std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
}

namespace {

// A node's right and bottom edges are single-precision sums.
float rightOf(const NodeBox& n) { return n.left + n.width; }
float bottomOf(const NodeBox& n) { return n.top + n.height; }

// The point on `a` that faces `b`: the first rule that holds.
void facingPoint(const NodeBox& a, const NodeBox& b, int* x, int* y)
{
    float px, py;
    if (rightOf(a) < b.left) {            // wholly left: middle of the right side
        px = a.left + a.width;
        py = a.top + a.height / 2.0f;
    } else if (bottomOf(a) < b.top) {     // wholly above: middle of the bottom side
        px = a.left + a.width / 2.0f;
        py = a.top + a.height;
    } else if (a.left > rightOf(b)) {     // wholly right: middle of the left side
        px = a.left;
        py = a.top + a.height / 2.0f;
    } else {                              // below or overlapping: middle of the top side
        px = a.left + a.width / 2.0f;
        py = a.top;
    }
    *x = vbRound(px);
    *y = vbRound(py);
}

} // namespace

Ends connectorEnds(const NodeBox& source, const NodeBox& destination)
{
    Ends e;
    facingPoint(source, destination, &e.x1, &e.y1);
    facingPoint(destination, source, &e.x2, &e.y2);
    return e;
}

ArrowHead arrowHead(int x1, int y1, int x2, int y2, int angleDegrees, double length)
{
    // Direction from the end point back to the start point.
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    const double l = std::sqrt(dx * dx + dy * dy);
    double s = 0, c = 0;
    if (l != 0) {
        s = dy / l;
        c = dx / l;
    }
    const double a = angleDegrees / kDegreesPerRadian;
    const double as = ArcSin(s);
    const double ac = ArcCos(c);

    // One row per quadrant of (c, s); the first row that holds wins.
    struct Row { double upX, upY, downX, downY; };
    Row r;
    if (s >= 0 && c >= 0)
        r = {ac - a, as - a, ac + a, as + a};
    else if (s <= 0 && c >= 0)
        r = {ac + a, as - a, ac - a, as + a};
    else if (s >= 0 && c <= 0)
        r = {ac - a, as + a, ac + a, as - a};
    else
        r = {ac + a, as + a, ac - a, as - a};

    ArrowHead head;
    const auto stroke = [&](double angleX, double angleY) {
        Segment seg;
        seg.x1 = static_cast<float>(x2);
        seg.y1 = static_cast<float>(y2);
        seg.x2 = static_cast<float>(x2 + length * std::cos(angleX));
        seg.y2 = static_cast<float>(y2 + length * std::sin(angleY));
        return seg;
    };
    head.up = stroke(r.upX, r.upY);
    head.down = stroke(r.downX, r.downY);
    return head;
}

bool IsNearLine(const Segment& line, float x, float y, int tolerance, int borderWidth)
{
    if (!std::isfinite(line.x1) || !std::isfinite(line.y1) || !std::isfinite(line.x2)
        || !std::isfinite(line.y2))
        return false;
    const int xlo = vbRound(std::min(line.x1, line.x2));
    const int xhi = vbRound(std::max(line.x1, line.x2));
    const int ylo = vbRound(std::min(line.y1, line.y2));
    const int yhi = vbRound(std::max(line.y1, line.y2));
    const int m = vbRound((borderWidth + tolerance) / 2.0);
    if (x < xlo - m || x > xhi + m || y < ylo - m || y > yhi + m)
        return false;
    const float run = line.x2 - line.x1;
    if (run == 0)
        return true;  // a vertical line: the box alone decides
    const double slope = static_cast<double>(line.y2 - line.y1) / run;
    const double p = static_cast<double>(vb::roundHalfEven(slope * 10000.0)) / 10000.0;
    return std::fabs(p * (x - line.x2) - (y - line.y2)) < borderWidth + tolerance;
}

} // namespace connectorgeometry
