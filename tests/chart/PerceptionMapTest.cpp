// The shipped starting chart assets/PerceptionMap.flc, made by our own chart writer (the
// table below; tests/chart/ShippedChart.h says how to write the file again):
//   BRENLOW_WRITE_PERCEPTION_MAP=$PWD/assets/PerceptionMap.flc build-x/tests/test-chart --gtest_filter='PerceptionMap*'
#include "ShippedChart.h"

using namespace chartfile;
using shippedchart::Row;

namespace {

constexpr VbColor kWhite = 0xFFFFFF;
constexpr VbColor kNoteYellow = 0xC0FFFF;
constexpr VbColor kOurBlue = 0xFFE0C0;
constexpr VbColor kIdealGreen = 0xC0FFC0;

// Two axes (quality up, price right) with the customers' ideal point and three brands placed
// where buyers see them; our brand points at the ideal it should move towards.
const Row kRows[] = {
    {8, 8, 130, 40, 1, "Perception Map", "quality against price",
     "Place each brand where customers see it, not where you would like it to be.", kWhite, 0},
    {265, 8, 110, 34, 0, "High Quality", "", "", kWhite, 3},            // 2: top of the axis
    {265, 378, 110, 34, 0, "Low Quality", "", "", kWhite, 0},           // 3
    {8, 193, 100, 34, 0, "Low Price", "", "", kWhite, 5},               // 4: left of the axis
    {532, 193, 100, 34, 0, "High Price", "", "", kWhite, 0},            // 5
    {120, 70, 110, 40, 4, "Ideal Point", "what buyers want", "", kIdealGreen, 0},   // 6
    {420, 70, 110, 40, 1, "Our Brand", "where we stand", "", kOurBlue, 6},         // 7
    {120, 290, 110, 40, 1, "Rival A", "cheap and basic", "", kNoteYellow, 0},      // 8
    {420, 290, 110, 40, 1, "Rival B", "dear, patchy service", "", kNoteYellow, 0}, // 9
};

} // namespace

TEST(PerceptionMapAsset, ShippedChartIsTheOneDefinedHere)
{
    const ReadResult shipped = shippedchart::checkShipped("PerceptionMap.flc", "BRENLOW_WRITE_PERCEPTION_MAP", kRows);
    EXPECT_EQ(shipped.records.size(), 9);
    const QList<Link> want = {{2, 3, 1}, {4, 5, 1}, {7, 6, 1}};
    EXPECT_EQ(linksOf(shipped.records), want);
}
