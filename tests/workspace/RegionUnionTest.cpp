// A layer's cut is the union of its nodes' outlines, each clipped to its node and moved to its
// place: the sweep gives the very region (the same rectangles, in the same bands) that joining
// QRegions gives.
#include "controls/FlowShapeGeometry.h"
#include "workspace/RegionUnion.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<QRect> rectsOf(const QRegion& region) { return {region.begin(), region.end()}; }

struct Part
{
    QRegion region;
    QRect clip;
    QPoint offset;
};

void expectSameUnion(const std::vector<Part>& parts, const char* name)
{
    RegionUnion sweep;
    QRegion joined;
    for (const Part& part : parts) {
        sweep.add(part.region, part.clip, part.offset);
        joined += part.region.intersected(part.clip).translated(part.offset);
    }
    const QRegion made = sweep.take();
    EXPECT_EQ(made, joined) << name;
    EXPECT_EQ(rectsOf(made), rectsOf(joined)) << name;
    EXPECT_TRUE(sweep.take().isEmpty()) << name << ": taken, the union starts empty";
}

TEST(RegionUnion, GivesTheRegionQRegionsUnionGives)
{
    const QRect whole(0, 0, 400, 400);
    struct Case
    {
        const char* name;
        std::vector<Part> parts;
    };
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"one empty region", {{QRegion(), whole, {}}}},
        {"one rectangle", {{QRegion(3, 4, 10, 20), whole, {5, -7}}}},
        {"spans that meet join", {{QRegion(0, 0, 10, 5), whole, {}}, {QRegion(10, 0, 10, 5), whole, {}}}},
        {"rows alike make one band",
         {{QRegion(0, 0, 10, 1), whole, {}}, {QRegion(0, 1, 10, 1), whole, {}}, {QRegion(0, 2, 10, 3), whole, {}}}},
        {"rows with a gap between them",
         {{QRegion(0, 0, 10, 2), whole, {}}, {QRegion(0, 5, 10, 2), whole, {}}}},
        {"tall parts that begin and end on other rows",
         {{QRegion(0, 0, 10, 50), whole, {}}, {QRegion(5, 20, 10, 50), whole, {}}, {QRegion(40, 10, 5, 5), whole, {}},
          {QRegion(0, 60, 15, 10), whole, {}}, {QRegion(0, 80, 100, 1), whole, {}}}},
        {"a clip that cuts a region away", {{QRegion(0, 0, 50, 50), QRect(60, 60, 5, 5), {}}}},
        {"overlapping diamonds and ellipses",
         {{flowshape::region(flowshape::kDiamond, 71, 34), QRect(0, 0, 71, 34), {10, 10}},
          {flowshape::region(flowshape::kDiamond, 71, 34), QRect(0, 0, 71, 34), {40, 20}},
          {flowshape::region(flowshape::kEllipse, 90, 61), QRect(0, 0, 90, 61), {25, 0}},
          {flowshape::region(flowshape::kHexagon, 120, 40), QRect(0, 0, 60, 40), {-30, 30}}}},
        {"parts far apart down",
         {{QRegion(0, 0, 10, 10), whole, {}}, {QRegion(5, 0, 10, 10), whole, {0, 70000}}}},
    };
    for (const Case& c : cases)
        expectSameUnion(c.parts, c.name);
}

// Up to 256 outlines of every kind and size, clipped to their nodes and moved anywhere in and
// around a screen, as a layer's nodes are.
TEST(RegionUnion, GivesTheRegionQRegionsUnionGivesForALayersNodes)
{
    QRandomGenerator random(20261216);
    for (int layer = 0; layer < 20; ++layer) {
        std::vector<Part> parts;
        const int nodes = random.bounded(1, 257);
        for (int n = 0; n < nodes; ++n) {
            const int w = random.bounded(1, 256);
            const int h = random.bounded(1, 256);
            const int kind = random.bounded(0, 7);
            QRegion outline = flowshape::region(kind, w, h);
            if (outline.isEmpty())
                outline = QRegion(0, 0, w + 3, h + 3);  // a node without a mask: its whole box
            parts.push_back({outline, QRect(0, 0, w, h), QPoint(random.bounded(-300, 1900), random.bounded(-300, 1200))});
        }
        expectSameUnion(parts, "random layer");
    }
}

} // namespace
