/*
 * Checks the pure geometry of flow nodes: each kind's vertex list and its rounding, ellipse centre
 * and radii, the window region cut from an outline, two vertical bars, where the title and caption
 * lines go, and regions worked out ahead of time. region(shape, w, h) is checked against
 * drawnRegion of the same vertices clipped to the node's rounded rectangle. It must be empty when
 * the outline, filled on its own with winding fill, covers no pixel. RegionsAhead must hand back
 * exactly what region() computes.
 */
#include "support/TestSupport.h"
#include "controls/FlowShapeGeometry.h"
#include "platform/VbNumber.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace flowshape;

// Each coordinate is rounded half to even once the whole expression is evaluated: 110.05 - 17 =
// 93.05 gives 93, 149.1 / 2 = 74.55 gives 75, 51 / 2 = 25.5 gives 26, and 73 / 2 = 36.5 gives 36.
// The diamond's bottom vertex sits at h - 1, and the slanted kinds are inset by h / 2.
TEST(FlowShapeGeometry, VerticesRoundEachExpressionHalfToEven)
{
    const struct {
        const char* name;
        int shape;
        double w, h;
        QPolygon expected;
    } cases[] = {
        {"rectangle", kRectangle, 71, 34, QPolygon({{0, 0}, {71, 0}, {71, 34}, {0, 34}})},
        {"barred rectangle shares the rectangle", kBarredRectangle, 71, 34,
         QPolygon({{0, 0}, {71, 0}, {71, 34}, {0, 34}})},
        {"parallelogram", kParallelogram, 71, 34, QPolygon({{17, 0}, {71, 0}, {54, 34}, {0, 34}})},
        {"diamond: 35.5 rounds to 36, bottom one pixel up", kDiamond, 71, 34,
         QPolygon({{36, 0}, {71, 17}, {36, 33}, {0, 17}})},
        {"hexagon", kHexagon, 71, 34, QPolygon({{17, 0}, {54, 0}, {71, 17}, {54, 34}, {17, 34}, {0, 17}})},
        {"input node 110.05 wide: w - h/2 rounded as a whole", kParallelogram, 110.05, 34,
         QPolygon({{17, 0}, {110, 0}, {93, 34}, {0, 34}})},
        {"if node 149.1 x 51: 74.55 and 25.5 round", kDiamond, 149.1, 51,
         QPolygon({{75, 0}, {149, 26}, {75, 50}, {0, 26}})},
        {"36.5 rounds down to the even 36", kDiamond, 73, 20, QPolygon({{36, 0}, {73, 10}, {36, 19}, {0, 10}})},
        {"ellipse has no vertex list", kEllipse, 71, 34, QPolygon()},
        {"kind 6 has none", 6, 71, 34, QPolygon()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vertices(c.shape, c.w, c.h), c.expected) << c.name;
}

// The radius is w / 2 - 1, the centre (w / 2 - 1, h / 2 - 1) and the aspect h / (w + 4). Up to
// aspect 1, rx is the radius and ry is radius x aspect: 12 x 15 gives aspect 15 / 16 and ry = 5 x
// 0.9375 = 4.6875. Above 1 the roles swap: 20 x 40 gives rx = 9 / (40 / 24) and ry = 9.
TEST(FlowShapeGeometry, EllipseRadiiFollowTheAspect)
{
    const struct {
        const char* name;
        double w, h;
        QPointF centre;
        double rx, ry;
    } cases[] = {
        {"template node", 71, 34, {34.5, 16}, 34.5, 34.5 * 34 / 75},
        {"connection dot 12 x 15", 12, 15, {5, 6.5}, 5, 4.6875},
        {"taller by 4 or more: vertical radius w/2 - 1", 20, 40, {9, 19}, 9 / (40.0 / 24), 9},
        {"taller by exactly 4: aspect 1", 20, 24, {9, 11}, 9, 9},
    };
    for (const auto& c : cases) {
        const Ellipse e = ellipse(c.w, c.h);
        EXPECT_EQ(e.centre, c.centre) << c.name;
        EXPECT_DOUBLE_EQ(e.radius, c.w / 2 - 1) << c.name;
        EXPECT_DOUBLE_EQ(e.aspect, c.h / (c.w + 4)) << c.name;
        EXPECT_DOUBLE_EQ(e.rx, c.rx) << c.name;
        EXPECT_DOUBLE_EQ(e.ry, c.ry) << c.name;
    }
    // ellipseBox rounds both sides half to even, so 110.05 gives 110 and 34.5 gives 34.
    EXPECT_EQ(ellipseBox(71, 34), QRect(0, 0, 71, 34));
    EXPECT_EQ(ellipseBox(110.05, 34.5), QRect(0, 0, 110, 34));
}

TEST(FlowShapeGeometry, RegionFollowsTheOutline)
{
    const QRegion diamond = region(kDiamond, 71, 34);
    EXPECT_TRUE(diamond.contains(QPoint(36, 17)));
    EXPECT_FALSE(diamond.contains(QPoint(2, 2)));
    EXPECT_FALSE(diamond.contains(QPoint(69, 32)));
    EXPECT_EQ(region(kRectangle, 71, 34).boundingRect(), QRect(0, 0, 71, 34));
    const QRegion oval = region(kEllipse, 71, 34);
    EXPECT_EQ(oval.boundingRect(), QRect(0, 0, 71, 34));
    EXPECT_FALSE(oval.contains(QPoint(0, 0)));
    // An unknown kind, a zero size and a 1 x 1 diamond all give an empty region.
    EXPECT_TRUE(region(7, 71, 34).isEmpty());
    EXPECT_TRUE(region(kEllipse, 0, 0).isEmpty());
    EXPECT_TRUE(region(kDiamond, 1, 1).isEmpty()) << "a degenerate diamond covers no pixel";
}

// A node whose outline encloses no pixel (scan-converted on its own) has no region at all, and
// one that encloses any has the region its drawing covers: small, flat, tall and fractional sizes.
TEST(FlowShapeGeometry, AnOutlineThatEnclosesNoPixelHasNoRegion)
{
    // Sizes 0 to 12 in halves, where many outlines collapse, plus a few larger sizes.
    std::vector<double> sizes;
    for (double s = 0; s <= 12; s += 0.5)
        sizes.push_back(s);
    sizes.insert(sizes.end(), {20, 33.5, 71, 254.5, 255});
    int empty = 0;
    for (const int shape : {kParallelogram, kDiamond, kHexagon}) {
        for (const double w : sizes) {
            for (const double h : sizes) {
                const QPolygon outline = vertices(shape, w, h);
                // Filling the bare outline decides emptiness; otherwise the expected region is the
                // drawing's coverage clipped to the node's rounded size.
                const bool enclosesNone = QRegion(outline, Qt::WindingFill).isEmpty();
                empty += enclosesNone ? 1 : 0;
                const QRegion drawn = drawnRegion(outline) & QRect(0, 0, vbRound(w), vbRound(h));
                EXPECT_EQ(region(shape, w, h), enclosesNone ? QRegion() : drawn)
                    << shape << " " << w << " x " << h;
            }
        }
    }
    // More than 100 cases must be empty, so the empty branch really runs.
    EXPECT_GT(empty, 100) << "the table holds outlines that enclose no pixel";
}

// A rectangle's region is exactly what its drawing covers inside the node, at any size.
TEST(FlowShapeGeometry, RectangleRegionIsWhatItsDrawingCoversInsideTheNode)
{
    // Tiny and fractional sides such as 0.4 and 71.05 test the same rule for both rectangle kinds.
    const double sizes[] = {0.4, 1, 2, 3, 4, 7, 34, 71.05, 110.5, 254.5, 255};
    for (int shape : {kRectangle, kBarredRectangle}) {
        for (double w : sizes) {
            for (double h : sizes) {
                const QPolygon outline = vertices(shape, w, h);
                const QRect node(0, 0, vbRound(w), vbRound(h));
                const QRegion drawn = QRegion(outline, Qt::WindingFill).isEmpty()
                                          ? QRegion()
                                          : drawnRegion(outline) & node;
                EXPECT_EQ(region(shape, w, h), drawn) << shape << " " << w << " x " << h;
            }
        }
    }
}

// The drawn region is every pixel the outline's drawing covers, and no other: drawn here apart
// (on a see-through picture, with the node's pen and fill), for each kind at sizes that give
// long stretches inside and outside, odd ends of rows and several runs on a row.
TEST(FlowShapeGeometry, DrawnRegionIsEveryPixelTheOutlinesDrawingCovers)
{
    std::vector<std::pair<const char*, QPolygon>> outlines;
    for (int shape : {kRectangle, kParallelogram, kDiamond, kHexagon}) {
        for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(5, 9), QSize(71, 34), QSize(254, 7),
                                 QSize(9, 255), QSize(255, 255)})
            outlines.emplace_back("kind at a size", vertices(shape, size.width(), size.height()));
    }
    outlines.emplace_back("a V: two runs on most rows", QPolygon({{0, 0}, {20, 0}, {40, 60}, {60, 0}, {80, 0}, {40, 100}}));
    outlines.emplace_back("a comb: many runs on a row", QPolygon({{0, 0}, {6, 40}, {12, 0}, {18, 40}, {24, 0}, {30, 40}, {36, 0}, {36, 50}, {0, 50}}));
    // Two points and no inside: drawnRegion must still match the stroke the pen leaves.
    outlines.emplace_back("a line: no inside", QPolygon({{0, 5}, {90, 5}}));
    for (const auto& [name, outline] : outlines) {
        // A two-pixel margin around the outline leaves room for the pen to spill past it.
        const QRect bounds = outline.boundingRect().adjusted(-2, -2, 2, 2);
        QImage drawn(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter p(&drawn);
            p.translate(-bounds.topLeft());
            QPen pen(Qt::black);
            // Painted with the node's pen of kOutlineWidth, round caps and joins and a solid fill,
            // so any pixel with nonzero alpha counts as covered.
            pen.setWidth(kOutlineWidth);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
            p.setBrush(Qt::black);
            p.drawPolygon(outline, Qt::WindingFill);
        }
        const QRegion region = drawnRegion(outline);
        int wrong = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const bool covered = qAlpha(drawn.pixel(x, y)) != 0;
                // Counts pixels where the painting and drawnRegion disagree, in either direction.
                if (covered != region.contains(bounds.topLeft() + QPoint(x, y)))
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << name << " " << outline.boundingRect().width() << " x "
                            << outline.boundingRect().height();
        // drawnRegion may not reach past the margin, unless it is empty.
        EXPECT_TRUE(bounds.contains(region.boundingRect()) || region.isEmpty()) << name;
    }
}

TEST(FlowShapeGeometry, BarsStandHalfTheHeightInFromEachSide)
{
    const auto lines = bars(71, 34);
    // The bars stand at w - h / 2 and h / 2 without rounding, so 110.05 - 17.5 = 92.55.
    EXPECT_EQ(lines[0], QLineF(54, 0, 54, 34));
    EXPECT_EQ(lines[1], QLineF(17, 0, 17, 34));
    EXPECT_EQ(bars(110.05, 35)[0], QLineF(92.55, 0, 92.55, 35)) << "unrounded";
}

TEST(FlowShapeGeometry, CaptionPlacement)
{
    // The first field marks a missing line; the other two are its width and its height, 13 here.
    const TextBox none{true, 0, 13};
    const TextBox start{false, 24, 13};
    const TextBox caption{false, 40, 13};
    const TextBox wide{false, 100, 13};
    const struct {
        const char* name;
        TextBox title, caption;
        double top;
        std::optional<double> titleX;
        double captionX;
    } cases[] = {
        {"title alone is centred as a single line", start, none, 10.5, 23.5, 35.5},
        {"caption alone", none, caption, 10.5, std::nullopt, 15.5},
        {"both are centred as a block", start, caption, 4, 23.5, 15.5},
        {"both empty: the empty caption line is centred", none, none, 10.5, std::nullopt, 35.5},
        {"a line wider than the node starts left of it", none, wide, 10.5, std::nullopt, -14.5},
    };
    // On a 71 x 34 node, one 13-high line starts at (34 - 13) / 2 = 10.5 and two start at (34 -
    // 26) / 2 = 4. Each line is centred across, so width 24 gives x = 23.5, 40 gives 15.5 and 100
    // gives -14.5. A missing title gets no x, while the caption always gets one: 35.5 when it is
    // empty.
    for (const auto& c : cases) {
        const CaptionPlacement p = placeCaptions(71, 34, c.title, c.caption);
        EXPECT_DOUBLE_EQ(p.top, c.top) << c.name;
        EXPECT_EQ(p.titleX, c.titleX) << c.name;
        EXPECT_DOUBLE_EQ(p.captionX, c.captionX) << c.name;
    }
}

// Regions worked out ahead on every processor are the regions region() works out when asked:
// every kind, at sizes many and alike, and only while the RegionsAhead lives.
TEST(FlowShapeGeometry, RegionsWorkedOutAheadAreTheRegionsWorkedOutWhenAsked)
{
    std::vector<OutlineSize> outlines;
    // 600 outlines over kind numbers 0 to 6, with widths from 1 to 255 and heights from 0.5 to
    // 254.5.
    for (int i = 0; i < 600; ++i)
        outlines.push_back({i % 7, 1.0 + (i * 37) % 255, 0.5 + (i * 91) % 255});
    outlines.push_back(outlines.front());  // alike: worked out once
    std::vector<QRegion> asked;
    // The expected regions are computed before any RegionsAhead exists.
    for (const OutlineSize& o : outlines)
        asked.push_back(region(o.shape, o.w, o.h));
    const OutlineSize notListed{kDiamond, 300, 17};
    {
        // Lives only inside this block, and region() is checked against the earlier answers while
        // it does.
        const RegionsAhead ahead(outlines);
        int found = 0;
        for (size_t i = 0; i < outlines.size(); ++i) {
            const OutlineSize& o = outlines[i];
            EXPECT_EQ(region(o.shape, o.w, o.h), asked[i]) << o.shape << " " << o.w << " x " << o.h;
            // Ellipse, parallelogram, diamond and hexagon must be found ahead; other kinds may be
            // missing.
            const bool drawn = o.shape == kEllipse || o.shape == kParallelogram || o.shape == kDiamond || o.shape == kHexagon;
            if (const QRegion* made = ahead.find(o)) {
                EXPECT_EQ(*made, asked[i]) << o.shape << " " << o.w << " x " << o.h;
                ++found;
            } else {
                EXPECT_FALSE(drawn) << "not worked out ahead: " << o.shape << " " << o.w << " x " << o.h;
            }
        }
        // More than half of the 601 entries are found.
        EXPECT_GT(found, 300);
        // An outline not in the list is not found, yet region() still works it out as drawnRegion
        // clipped to 300 x 17.
        EXPECT_EQ(ahead.find(notListed), nullptr);
        EXPECT_EQ(region(notListed.shape, notListed.w, notListed.h), drawnRegion(vertices(kDiamond, 300, 17)) & QRect(0, 0, 300, 17));
    }
}
