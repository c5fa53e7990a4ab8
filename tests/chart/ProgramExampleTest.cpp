// The example program shipped beside PerceptionMap.flc (assets/ProgramExample.flc), made by our
// own chart writer from the table below; tests/chart/ShippedChart.h says how to write it again:
//   BRENLOW_WRITE_PROGRAM_EXAMPLE=$PWD/assets/ProgramExample.flc build/tests/test-chart --gtest_filter='ProgramExample*'
// The main window's Program menu runs it in tests/workspace/ChartRunTest.cpp.
#include "ShippedChart.h"

using namespace chartfile;
using shippedchart::Row;

namespace {

constexpr VbColor kPaleYellow = 0xC0FFFF;   // the default fill of new nodes
constexpr VbColor kPaleBlue = 0xFFE0C0;
constexpr VbColor kPaleGreen = 0xC0FFC0;

// Start, Input, Process, IF and two Outputs that meet at Stop: the turnover of the units sold
// at an example price of 25, checked against an example target of 1,000. The node's title is
// its role; the caption under it is its statement; the Start node's hidden text declares the
// variables and the Input node's holds its prompt.
const Row kRows[] = {
    {170, 8, 90, 34, 0, "Start", "", "Dim units, turnover", kPaleGreen, 2},
    {140, 62, 150, 40, 2, "Input", "units", "\"Units sold? \"", kPaleYellow, 3},
    {140, 122, 150, 40, 1, "Process", "turnover = units * 25", "", kPaleYellow, 4},
    {120, 182, 190, 60, 3, "IF", "turnover >= 1000", "", kPaleBlue, 5, 6},   // exit 2: yes
    {8, 272, 200, 40, 2, "Output", "\"Below target: \" & turnover", "", kPaleYellow, 7},
    {222, 272, 200, 40, 2, "Output", "\"Target met: \" & turnover", "", kPaleYellow, 7},
    {170, 340, 90, 34, 0, "Stop", "", "", kPaleGreen, 0},
};

} // namespace

TEST(ProgramExampleAsset, ShippedChartIsTheOneDefinedHere)
{
    const ReadResult shipped = shippedchart::checkShipped("ProgramExample.flc", "BRENLOW_WRITE_PROGRAM_EXAMPLE", kRows);
    EXPECT_EQ(shipped.records.size(), 7);
    // The IF node's second link, its "yes" way, leads to "Target met".
    const QList<Link> want = {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {4, 6, 2}, {5, 7, 1}, {6, 7, 1}};
    EXPECT_EQ(linksOf(shipped.records), want);
}
