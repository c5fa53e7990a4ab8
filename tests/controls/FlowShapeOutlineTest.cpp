// Every outline kind shows as one continuous line: each pixel the outline draws lies inside the
// node's window region, so nothing of the edge is cut away.
#include "controls/FlowShape.h"
#include "platform/Canvas.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

namespace {

struct OutlineCase
{
    const char* name;
    int shape;
    double width;
    double height;
};

class FlowShapeOutline : public ::testing::TestWithParam<OutlineCase>
{
};

TEST_P(FlowShapeOutline, EveryDrawnEdgePixelIsInsideTheRegion)
{
    const OutlineCase c = GetParam();
    const QFont ambient = Canvas::makeFont(QStringLiteral("Arial"), 8.25);
    QWidget workspace;
    workspace.resize(400, 200);
    FlowShape* tmpl = FlowShape::createTemplate(&workspace, ambient);
    FlowShape* node = FlowShape::loadElement(*tmpl, 1, ambient);
    node->Move(10, 10, static_cast<float>(c.width), static_cast<float>(c.height));
    node->setShape(c.shape);
    node->setFillColor(0xFFFFFF);
    node->setForeColor(0x000000);
    node->ShapeControl();

    // The retained surface may be larger than the node; only what the node covers can show.
    const QImage drawing = node->surface().image().copy(node->rect());
    const QRegion region = node->mask();
    ASSERT_FALSE(region.isEmpty());
    const QRgb ink = qRgb(0, 0, 0);
    int edgePixels = 0;
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            if (drawing.pixel(x, y) != ink)
                continue;
            ++edgePixels;
            EXPECT_TRUE(region.contains(QPoint(x, y))) << "edge pixel cut away at " << x << "," << y;
        }
    }
    EXPECT_GT(edgePixels, static_cast<int>(c.width + c.height)) << "an outline was drawn";
    // Seen through the region, the edge has no gap: every visible edge pixel has a visible
    // edge pixel among its eight neighbours on two sides at least.
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            if (drawing.pixel(x, y) != ink || !region.contains(QPoint(x, y)))
                continue;
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && drawing.rect().contains(x + dx, y + dy)
                        && drawing.pixel(x + dx, y + dy) == ink && region.contains(QPoint(x + dx, y + dy)))
                        ++neighbours;
            EXPECT_GE(neighbours, 2) << "a lone edge pixel at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FlowShapeOutline,
    ::testing::Values(OutlineCase{"rectangle", 1, 90, 34}, OutlineCase{"parallelogram", 2, 110.05, 34},
                      OutlineCase{"diamond", 3, 149.1, 51}, OutlineCase{"hexagon", 4, 120, 40},
                      OutlineCase{"barred_rectangle", 5, 130, 40},
                      OutlineCase{"small_diamond", 3, 40, 30}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

} // namespace
