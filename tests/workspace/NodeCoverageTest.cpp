// Which pixels the nodes painted so far have taken: each outline gives exactly its pixels that
// no outline before it covered, as runs, and the area is full once every pixel is covered.
#include "workspace/NodeCoverage.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Random outlines of up to four parts over an area that starts at an odd place and is neither
// a multiple of 64 pixels wide nor of 64 rows high, checked pixel by pixel against a plain array
// of what is covered, until the area is full.
TEST(NodeCoverage, EachOutlineShowsExactlyItsPixelsNoneBeforeItCovered)
{
    const QRect area(-37, 11, 203, 150);
    NodeCoverage coverage(area);
    std::vector<char> covered(static_cast<size_t>(area.width() * area.height()), 0);
    QRandomGenerator random(20261216);
    std::vector<NodeCoverage::Run> shown;
    int coveredProbes = 0;
    for (int outline = 0; outline < 1000 && !coverage.full(); ++outline) {
        QRegion region;
        const int parts = random.bounded(1, 5);
        for (int p = 0; p < parts; ++p) {
            // Parts reach past the area's edges, and some are a single pixel wide.
            region += QRect(random.bounded(-60, 180), random.bounded(0, 170), random.bounded(1, 140), random.bounded(1, 40));
        }
        // Taken where an offset moves it, as a node's outline is taken at the node's place.
        const QPoint offset(random.bounded(-9, 10), random.bounded(-9, 10));
        shown.clear();
        coverage.cover(region, offset, shown);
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
                const bool fresh = region.contains(QPoint(x, y) - offset) && !covered[i];
                ASSERT_EQ(inShown[i] != 0, fresh) << "outline " << outline << " at " << x << "," << y;
                if (fresh)
                    covered[i] = 1;
            }
        }
        const bool all = std::find(covered.begin(), covered.end(), 0) == covered.end();
        ASSERT_EQ(coverage.full(), all) << "after outline " << outline;
        // A rect it says is covered is: every pixel of it in the area.
        const QRect probe(random.bounded(-60, 180), random.bounded(0, 170), random.bounded(1, 140), random.bounded(1, 70));
        if (coverage.covers(probe)) {
            for (int y = probe.top(); y <= probe.bottom(); ++y) {
                for (int x = probe.left(); x <= probe.right(); ++x) {
                    if (area.contains(x, y)) {
                        ASSERT_TRUE(covered[static_cast<size_t>((y - area.top()) * area.width() + x - area.left())])
                            << "outline " << outline << ": " << x << "," << y << " is not covered";
                    }
                }
            }
            ++coveredProbes;
        }
    }
    EXPECT_TRUE(coverage.full()) << "1000 outlines cover the area";
    EXPECT_GT(coveredProbes, 0) << "some rect was found covered before the area was full";
}

TEST(NodeCoverage, RunsOfOneRowAcrossWordsComeAsOneRun)
{
    NodeCoverage coverage(QRect(0, 0, 300, 2));
    std::vector<NodeCoverage::Run> shown;
    coverage.cover(QRegion(QRect(0, 0, 280, 1)), QPoint(10, 0), shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].x0, 10);
    EXPECT_EQ(shown[0].x1, 290);
    // Over it, what shows is the two ends it leaves, and the row beneath.
    shown.clear();
    coverage.cover(QRegion(QRect(0, 0, 300, 2)), QPoint(), shown);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ((std::vector<int>{shown[0].y, shown[0].x0, shown[0].x1}), (std::vector<int>{0, 0, 10}));
    EXPECT_EQ((std::vector<int>{shown[1].y, shown[1].x0, shown[1].x1}), (std::vector<int>{0, 290, 300}));
    EXPECT_EQ((std::vector<int>{shown[2].y, shown[2].x0, shown[2].x1}), (std::vector<int>{1, 0, 300}));
    EXPECT_TRUE(coverage.full());
}

} // namespace
