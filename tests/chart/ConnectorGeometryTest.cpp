// Where connectors start and end, their arrow heads, and whether a press hits one.
#include "chart/ConnectorGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace connectorgeometry;

namespace connectorgeometry {

// Defined inside the namespace of Ends so that googletest finds it by argument-dependent lookup
// and prints a failing pair of ends as "(x1, y1) -> (x2, y2)" rather than as raw bytes.
void PrintTo(const Ends& e, std::ostream* os)
{
    *os << "(" << e.x1 << ", " << e.y1 << ") -> (" << e.x2 << ", " << e.y2 << ")";
}

} // namespace connectorgeometry

// Each row gives a source box, a destination box and the expected ends. For example, a source {3,
// 6, 71, 34} leaves at its right middle (3 + 71, 6 + 34 / 2) = (74, 23). The row marked "halves to
// even" leaves at 100 + 35.5 = 135.5, which rounds to 136.
TEST(ConnectorEnds, FacingSidesTable)
{
    const struct {
        const char* name;
        NodeBox source, destination;
        Ends ends;
    } cases[] = {
        {"source wholly left: right middle to left middle",
         {3, 6, 71, 34}, {200, 100, 71, 34}, {74, 23, 200, 117}},
        {"source above: bottom middle to top middle, halves to even",
         {100, 10, 71, 34}, {120, 100, 71, 34}, {136, 44, 156, 100}},
        {"source below: top middle to bottom middle",
         {100, 200, 71, 34}, {100, 10, 71, 34}, {136, 200, 136, 44}},
        {"source wholly right: left middle to right middle",
         {300, 50, 71, 34}, {100, 50, 71, 34}, {300, 67, 171, 67}},
        {"overlapping nodes join their top middles",
         {100, 100, 71, 34}, {120, 110, 71, 34}, {136, 100, 156, 110}},
        {"touching edges are not wholly left (overlap in x, source above)",
         {100, 10, 50, 20}, {150, 100, 50, 20}, {125, 30, 175, 100}},
        {"fractional places round half to even",
         {48.975f, 6, 110.05f, 34}, {300, 6, 71, 34}, {159, 23, 300, 23}},
    };
    // Streaming the row's name after the check labels whichever row fails.
    for (const auto& c : cases)
        EXPECT_EQ(connectorEnds(c.source, c.destination), c.ends) << c.name;
}

TEST(ArcFunctions, ExactEndsAndMiddle)
{
    // EXPECT_DOUBLE_EQ allows only about four units in the last place, so the end values are
    // pinned to these shortened constants. The middle values are checked against std::numbers::pi
    // within 1e-12.
    EXPECT_DOUBLE_EQ(ArcSin(1), 1.5707963267949);
    EXPECT_DOUBLE_EQ(ArcSin(-1), -1.5707963267949);
    EXPECT_DOUBLE_EQ(ArcSin(0), 0);
    EXPECT_NEAR(ArcSin(0.5), std::numbers::pi / 6, 1e-12);
    EXPECT_DOUBLE_EQ(ArcCos(-1), 3.14159265359);
    EXPECT_DOUBLE_EQ(ArcCos(1), 0);
    EXPECT_NEAR(ArcCos(0), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(ArcCos(0.5), std::numbers::pi / 3, 1e-12);
}

// Strokes are 15 long and open 30 degrees either side of the line, so the offsets are 15·cos 30° ≈
// 12.990 and 15·sin 30° = 7.5. Pointing right, the line back to the start runs at 180°, giving
// (-12.990, 7.5) for the up stroke. The zero-length row pins the head drawn when there is no
// direction.
TEST(ArrowHead, StrokeEndsTable)
{
    // Offsets of the stroke ends from the connector's end point (x2, y2).
    const struct {
        const char* name;
        int x1, y1, x2, y2;
        double upDx, upDy, downDx, downDy;
    } cases[] = {
        {"horizontal, pointing right", 0, 50, 100, 50, -12.990, 7.5, -12.990, -7.5},
        {"vertical, pointing down", 40, 0, 40, 100, -7.5, -12.990, 7.5, -12.990},
        {"zero length", 30, 30, 30, 30, 7.5, -7.5, -7.5, 7.5},
        {"horizontal, pointing left", 100, 50, 0, 50, 12.990, -7.5, 12.990, 7.5},
        {"vertical, pointing up", 40, 100, 40, 0, 7.5, 12.990, -7.5, 12.990},
    };
    for (const auto& c : cases) {
        const ArrowHead h = arrowHead(c.x1, c.y1, c.x2, c.y2);
        EXPECT_FLOAT_EQ(h.up.x1, c.x2) << c.name;
        EXPECT_FLOAT_EQ(h.up.y1, c.y2) << c.name;
        EXPECT_FLOAT_EQ(h.down.x1, c.x2) << c.name;
        // The tolerance matches the three decimals the table holds.
        EXPECT_NEAR(h.up.x2 - c.x2, c.upDx, 0.001) << c.name;
        EXPECT_NEAR(h.up.y2 - c.y2, c.upDy, 0.001) << c.name;
        EXPECT_NEAR(h.down.x2 - c.x2, c.downDx, 0.001) << c.name;
        EXPECT_NEAR(h.down.y2 - c.y2, c.downDy, 0.001) << c.name;
    }
}

TEST(ArrowHead, StrokesOpenThirtyDegreesEitherSideInEveryQuadrant)
{
    // For a line of non-zero length the strokes point along theta - 30 and theta + 30
    // degrees, theta being the direction from the end back to the start.
    const int starts[][2] = {{200, 130}, {60, 170}, {20, 40}, {170, 10}, {100, 200}, {0, 100}};
    const int x2 = 100, y2 = 100;
    for (const auto& s : starts) {
        // atan2 gives the direction in whichever quadrant the start lies. The starts surround
        // (100, 100), including straight below and straight left.
        const double theta = std::atan2(s[1] - y2, s[0] - x2);
        const double a = std::numbers::pi / 6;
        const ArrowHead h = arrowHead(s[0], s[1], x2, y2);
        EXPECT_NEAR(h.up.x2, x2 + 15 * std::cos(theta - a), 1e-3) << s[0] << "," << s[1];
        EXPECT_NEAR(h.up.y2, y2 + 15 * std::sin(theta - a), 1e-3) << s[0] << "," << s[1];
        EXPECT_NEAR(h.down.x2, x2 + 15 * std::cos(theta + a), 1e-3) << s[0] << "," << s[1];
        EXPECT_NEAR(h.down.y2, y2 + 15 * std::sin(theta + a), 1e-3) << s[0] << "," << s[1];
    }
}

TEST(IsNearLine, PressesAroundConnectorsTable)
{
    const Segment horizontal{50, 100, 250, 100};
    const Segment vertical{80, 20, 80, 220};
    // The cases along this line bound how far a press below it may fall. A press at (40, 20) lies
    // on it and one 8 below is near. A press 9 below is refused even though it is inside the grown
    // box.
    const Segment sloped{0, 0, 100, 50};  // slope 0.5
    const struct {
        const char* name;
        Segment line;
        float x, y;
        bool near;
    } cases[] = {
        {"3 pixels beside a horizontal line", horizontal, 120, 103, true},
        {"4 pixels beside: on the grown box's edge", horizontal, 120, 96, true},
        {"5 pixels beside: outside the grown box", horizontal, 120, 105, false},
        {"4 pixels past its end", horizontal, 254, 100, true},
        {"5 pixels past its end", horizontal, 255, 100, false},
        {"vertical line: the box alone decides", vertical, 84, 30, true},
        {"vertical line: outside the box", vertical, 85, 30, false},
        {"on a sloped line", sloped, 40, 20, true},
        {"8 pixels below a sloped line", sloped, 40, 28, true},
        {"inside the box, 9 pixels below a sloped line", sloped, 40, 29, false},
        {"far from everything", horizontal, 400, 300, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNearLine(c.line, c.x, c.y, kPickTolerance), c.near) << c.name;
}

TEST(IsNearLine, UnreadableLineIsNotNear)
{
    // A NaN coordinate must never count as a hit.
    const Segment broken{std::nanf(""), 0, 10, 10};
    EXPECT_FALSE(IsNearLine(broken, 5, 5, kPickTolerance));
}
