// Which pixels the nodes painted so far have taken: each outline gives exactly its pixels that
// no outline before it covered, as runs, and the area is full once every pixel is covered.
#include "workspace/NodeCoverage.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Random outlines of up to four parts over an area that starts at an odd place and is no
// multiple of 64 pixels wide, checked pixel by pixel against a plain array of what is covered.
TEST(NodeCoverage, EachOutlineShowsExactlyItsPixelsNoneBeforeItCovered)
{
    const QRect area(-37, 11, 203, 41);
    NodeCoverage coverage(area);
    std::vector<char> covered(static_cast<size_t>(area.width() * area.height()), 0);
    QRandomGenerator random(20261216);
    std::vector<NodeCoverage::Run> shown;
    for (int outline = 0; outline < 400 && !coverage.full(); ++outline) {
        QRegion region;
        const int parts = random.bounded(1, 5);
        for (int p = 0; p < parts; ++p) {
            // Parts reach past the area's edges, and some are a single pixel wide.
            region += QRect(random.bounded(-60, 180), random.bounded(0, 60), random.bounded(1, 140), random.bounded(1, 12));
        }
        shown.clear();
        coverage.cover(region, shown);
        std::vector<char> inShown(covered.size(), 0);
        for (const NodeCoverage::Run& r : shown) {
            ASSERT_LT(r.x0, r.x1);
            for (int x = r.x0; x < r.x1; ++x) {
                ASSERT_TRUE(area.contains(x, r.y)) << x << "," << r.y;
                char& pixel = inShown[static_cast<size_t>((r.y - area.top()) * area.width() + x - area.left())];
                EXPECT_EQ(pixel, 0) << "given twice: " << x << "," << r.y;
                pixel = 1;
            }
        }
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const size_t i = static_cast<size_t>((y - area.top()) * area.width() + x - area.left());
                const bool fresh = region.contains(QPoint(x, y)) && !covered[i];
                ASSERT_EQ(inShown[i] != 0, fresh) << "outline " << outline << " at " << x << "," << y;
                if (fresh)
                    covered[i] = 1;
            }
        }
        const bool all = std::find(covered.begin(), covered.end(), 0) == covered.end();
        ASSERT_EQ(coverage.full(), all) << "after outline " << outline;
    }
    EXPECT_TRUE(coverage.full()) << "400 outlines cover the area";
}

TEST(NodeCoverage, RunsOfOneRowAcrossWordsComeAsOneRun)
{
    NodeCoverage coverage(QRect(0, 0, 300, 2));
    std::vector<NodeCoverage::Run> shown;
    coverage.cover(QRegion(QRect(10, 0, 280, 1)), shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].x0, 10);
    EXPECT_EQ(shown[0].x1, 290);
    // Over it, what shows is the two ends it leaves, and the row beneath.
    shown.clear();
    coverage.cover(QRegion(QRect(0, 0, 300, 2)), shown);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ((std::vector<int>{shown[0].y, shown[0].x0, shown[0].x1}), (std::vector<int>{0, 0, 10}));
    EXPECT_EQ((std::vector<int>{shown[1].y, shown[1].x0, shown[1].x1}), (std::vector<int>{0, 290, 300}));
    EXPECT_EQ((std::vector<int>{shown[2].y, shown[2].x0, shown[2].x1}), (std::vector<int>{1, 0, 300}));
    EXPECT_TRUE(coverage.full());
}

} // namespace
