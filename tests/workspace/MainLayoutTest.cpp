/*
 * Checks the main window's layout for a large and a tiny window, and which command lines name a
 * chart to open. Each layout test passes the outer width and height and two 16s, then compares the
 * rects that mainlayout::compute returns.
 */
#include "workspace/MainLayout.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(MainLayout, OuterThousandBySevenHundred)
{
    const auto l = mainlayout::compute(1000, 700, 16, 16);
    // The scroll bars sit on the work space's edges: the vertical one at x 970 (its width), the
    // horizontal one at y 573 (its height).
    EXPECT_EQ(l.picture3, QRect(1, 59, 990, 593));
    EXPECT_EQ(l.vScroll1, QRect(970, 0, 16, 573));
    EXPECT_EQ(l.hScroll1, QRect(0, 573, 970, 16));
    EXPECT_EQ(l.workSpace, QRect(0, 0, 970, 573));
}

TEST(MainLayout, TinyWindowGivesNegativeSizesTheCallerSkips)
{
    // A 20 x 60 window is too small, so compute returns negative heights and widths rather than
    // clamping them to zero.
    const auto l = mainlayout::compute(20, 60, 16, 16);
    EXPECT_EQ(l.picture3.width(), 10);
    EXPECT_LT(l.picture3.height(), 0);
    EXPECT_LT(l.workSpace.width(), 0);
}

TEST(CommandLine, OpensOnlySlashLowerOWithMoreThanFourCharacters)
{
    // A null chart means no chart may be returned.
    const struct { const char* args; const char* chart; } cases[] = {
        {"/o ab", "ab"},                // 5 characters: the last two
        {"/o a", nullptr},              // exactly 4 characters opens nothing
        {"/O chart.flc", nullptr},      // upper-case O does not match
        {"/o chart.flc", "chart.flc"},
        {"/oXchart.flc", "chart.flc"},  // the third character is skipped unread
        {"/o \"my chart.flc\"", "\"my chart.flc\""},  // quotes are kept
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = mainlayout::chartFromCommandLine(QString::fromLatin1(c.args));
        if (c.chart)
            EXPECT_EQ(got.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.chart)) << c.args;
        else
            EXPECT_FALSE(got.has_value()) << c.args;
    }
}
