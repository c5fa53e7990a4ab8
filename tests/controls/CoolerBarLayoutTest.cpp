/*
 * Tests two pieces of the toolbar: the builder that turns a button strip into stacked colour, grey
 * and mask bands, and the pure layout rules behind it. BarGeometry supplies button counts, hit
 * testing through locate and rounded image positions, while DisabledTable and Tracker carry the
 * per-button state that locate and commit consult. The helper row builds each bar so the cases
 * read as plain numbers.
 */
#include "controls/AdvBitmap.h"
#include "controls/CoolerBarLayout.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace coolerbar;

namespace {

// Builds a horizontal bar whose buttons are as tall as the strip, so only width, button width and
// margin vary between cases; the pitch is buttonWidth + margin.
BarGeometry row(int stripWidth, int stripHeight, int buttonWidth, int margin)
{
    BarGeometry bar;
    bar.stripWidth = stripWidth;
    bar.stripHeight = stripHeight;
    bar.buttonWidth = buttonWidth;
    bar.buttonHeight = stripHeight;
    bar.margin = margin;
    return bar;
}

} // namespace

TEST(AdvBitmap, ThreeBandsFromASmallStrip)
{
    // One row: magenta, red, (1,1,0), (1,0,0), black, a near-magenta pixel.
    QImage strip(6, 1, QImage::Format_RGB32);
    const QRgb pixels[] = {qRgb(255, 0, 255), qRgb(255, 0, 0), qRgb(1, 1, 0), qRgb(1, 0, 0), qRgb(0, 0, 0),
                           qRgb(254, 0, 255)};
    for (int x = 0; x < 6; ++x)
        strip.setPixel(x, 0, pixels[x]);
    // The result stacks three bands of the strip's height: row 0 colour, row 1 grey, row 2 mask,
    // with white marking transparent pixels.
    const QImage d = advbitmap::make(strip, 255, 0, 255);
    ASSERT_EQ(d.size(), QSize(6, 3));
    // Masked pixels turn black in the colour and grey bands. Grey is the rounded mean of the
    // channels: red gives 255/3 = 85, (1,1,0) gives 0.67 → 1, (1,0,0) gives 0.33 → 0, and
    // (254,0,255) gives 169.67 → 170. That last pixel shows the mask needs an exact match.
    const struct {
        int x;
        QRgb colour, grey, mask;
    } cases[] = {
        {0, qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {1, qRgb(255, 0, 0), qRgb(85, 85, 85), qRgb(0, 0, 0)},
        {2, qRgb(1, 1, 0), qRgb(1, 1, 1), qRgb(0, 0, 0)},
        {3, qRgb(1, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0)},
        {4, qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0)},
        {5, qRgb(254, 0, 255), qRgb(170, 170, 170), qRgb(0, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d.pixel(c.x, 0), c.colour) << "colour band, x " << c.x;
        EXPECT_EQ(d.pixel(c.x, 1), c.grey) << "grey band, x " << c.x;
        EXPECT_EQ(d.pixel(c.x, 2), c.mask) << "mask band, x " << c.x;
    }
}

TEST(AdvBitmap, MaskColourIsTheArgumentNotMagenta)
{
    QImage strip(2, 1, QImage::Format_RGB32);
    strip.setPixel(0, 0, qRgb(255, 0, 0));
    strip.setPixel(1, 0, qRgb(0, 0, 255));
    const QImage d = advbitmap::make(strip, 255, 0, 0);
    EXPECT_EQ(d.pixel(0, 2), qRgb(255, 255, 255)) << "pure red is transparent";
    EXPECT_EQ(d.pixel(1, 2), qRgb(0, 0, 0)) << "pure blue stays opaque";
    // A null strip yields a null image rather than empty bands.
    EXPECT_TRUE(advbitmap::make(QImage(), 255, 0, 255).isNull());
}

TEST(CoolerBarLayout, ButtonCount)
{
    // The count divides the strip width by the button width alone, not the pitch: 352/44 = 8,
    // 352/45 = 7.8 → 7, 352/26 = 13.5 → 13. A non-positive width or pitch gives none.
    EXPECT_EQ(row(352, 26, 44, 2).buttonCount(), 8);
    EXPECT_EQ(row(352, 26, 45, 2).buttonCount(), 7);
    EXPECT_EQ(row(352, 26, 26, 2).buttonCount(), 13);
    EXPECT_EQ(row(40, 26, 44, 2).buttonCount(), 0) << "strip narrower than a button";
    EXPECT_EQ(row(352, 26, 0, 2).buttonCount(), 0) << "no button width";
    EXPECT_EQ(row(352, 26, -4, 2).buttonCount(), 0);
    EXPECT_EQ(row(352, 26, 4, -4).buttonCount(), 0) << "no pitch";
}

TEST(CoolerBarLayout, HitTestTable)
{
    const DisabledTable none;
    const BarGeometry nodes = row(352, 26, 44, 2);  // pitch 46
    const BarGeometry tools = row(189, 27, 27, 2);  // pitch 29
    const struct {
        const char* name;
        const BarGeometry& bar;
        double x;
        bool ignored;
        int index;
    } cases[] = {
        {"start of the bar", nodes, 0, false, 0},
        {"45.99 is still button 0", nodes, 45.99, false, 0},
        {"46 is button 1", nodes, 46, false, 1},
        {"last pixels of the laid-out bar already belong to button 6", nodes, 276, false, 6},
        {"last button", nodes, 367.99, false, 7},
        {"past the last button", nodes, 368, false, -2},
        {"far past", nodes, 5000, false, -2},
        {"less than a cell before the start", nodes, -0.5, false, -1},
        {"one to two cells before", nodes, -46.5, false, -2},
        {"two cells before, exactly", nodes, -92, false, -2},
        {"more than two cells before is ignored", nodes, -92.01, true, 0},
        {"tool bar: x 58 is button 2", tools, 58, false, 2},
        {"tool bar: x 61 is button 2", tools, 61, false, 2},
    };
    for (const auto& c : cases) {
        const Located where = locate(c.bar, none, c.x, 13);
        EXPECT_EQ(where.ignored, c.ignored) << c.name;
        if (!c.ignored) {
            EXPECT_EQ(where.index, c.index) << c.name;
        }
    }
    // Any height belongs to the column's button.
    EXPECT_EQ(locate(nodes, none, 50, 500).index, 1);
}

TEST(CoolerBarLayout, BarsWithoutButtonsReportNoButtonAnywhere)
{
    const DisabledTable none;
    for (const BarGeometry& bar : {row(40, 26, 44, 2), row(352, 26, 0, 2), row(352, 26, 2, -2)}) {
        for (double x : {-60.0, 0.0, 10.0, 1000.0}) {
            const Located where = locate(bar, none, x, 5);
            EXPECT_FALSE(where.ignored);
            EXPECT_EQ(where.index, kNoButton) << x;
        }
    }
    // With pitch 0 there is no cell to compute, so even a far-off point is reported as kNoButton
    // instead of ignored.
    EXPECT_FALSE(locate(row(352, 26, 0, 2), none, -5000, 5).ignored) << "no pitch: nothing to divide by";
}

TEST(CoolerBarLayout, ImagePositionsRoundHalfToEven)
{
    EXPECT_EQ(row(352, 26, 44, 2).imagePosition(0), QPoint(1, 1));
    EXPECT_EQ(row(352, 26, 44, 2).imagePosition(3), QPoint(139, 1));
    EXPECT_EQ(row(352, 26, 44, 1).imagePosition(0), QPoint(0, 0));
    const BarGeometry odd = row(189, 27, 27, 3);  // pitch 30
    EXPECT_EQ(odd.imagePosition(0), QPoint(2, 2)) << "1.5 rounds to 2";
    EXPECT_EQ(odd.imagePosition(1), QPoint(32, 2)) << "31.5 rounds to 32";
    EXPECT_EQ(odd.imagePosition(0, -1, -1), QPoint(0, 0)) << "hovered: 0.5 rounds to 0";
    EXPECT_EQ(odd.imagePosition(1, -1, -1), QPoint(30, 0)) << "30.5 rounds to 30";
    EXPECT_EQ(row(189, 27, 27, 5).imagePosition(0), QPoint(2, 2)) << "2.5 rounds to 2";
    BarGeometry column = odd;
    column.vertical = true;
    // A vertical bar swaps the axes, so button 1 moves down by one pitch instead of across.
    EXPECT_EQ(column.imagePosition(1), QPoint(2, 32));
}

TEST(CoolerBarLayout, VerticalBarTestsDisabledBeforeThePastTheEndRule)
{
    BarGeometry column = row(81, 27, 27, 2);  // 3 buttons, pitch 29
    column.vertical = true;
    DisabledTable disabled;
    EXPECT_EQ(locate(column, disabled, 5, 30).index, 1) << "the row decides";
    EXPECT_EQ(locate(column, disabled, 5, 100).index, -2);
    EXPECT_TRUE(locate(column, disabled, -100, 30).ignored) << "the column still filters";
    disabled.set(3, true);
    const Located past = locate(column, disabled, 5, 100);
    EXPECT_TRUE(past.disabled);
    EXPECT_EQ(past.index, 3);
    EXPECT_FALSE(locate(column, disabled, 5, 29 * 500).disabled) << "rows beyond the table read as enabled";
}

TEST(CoolerBarLayout, DisabledTableIsBoundsChecked)
{
    // Indices -2 through 100 are stored. Outside that range set returns false and get reads false.
    DisabledTable table;
    EXPECT_TRUE(table.set(-2, true));
    EXPECT_TRUE(table.set(100, true));
    EXPECT_FALSE(table.set(101, true));
    EXPECT_FALSE(table.set(-3, true));
    EXPECT_TRUE(table.get(-2));
    EXPECT_TRUE(table.get(100));
    EXPECT_FALSE(table.get(101));
    EXPECT_FALSE(table.get(-32768));
}

TEST(CoolerBarTracker, CommitAndLeavePoll)
{
    DisabledTable disabled;
    disabled.set(2, true);
    Tracker t;
    EXPECT_EQ(t.currentButton(), 0);
    EXPECT_FALSE(t.tick(false)) << "not hovering: nothing to do";
    EXPECT_FALSE(t.commit(Located{false, false, 1, 1}, disabled));
    EXPECT_EQ(t.currentButton(), 1);
    EXPECT_TRUE(t.hovering());
    EXPECT_FALSE(t.tick(true)) << "still over the bar";
    EXPECT_TRUE(t.tick(false)) << "left: once";
    EXPECT_FALSE(t.tick(false)) << "and only once";
    EXPECT_EQ(t.currentButton(), 1) << "kept after leaving";
    EXPECT_TRUE(t.commit(Located{false, true, 2, 2}, disabled)) << "disabled: back to rest";
    EXPECT_EQ(t.currentButton(), -2);
    EXPECT_FALSE(t.hovering()) << "hovering keeps its value";
}
