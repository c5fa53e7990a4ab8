// The screen checks' comparison: every pixel that differs is counted (alpha left out), and a
// failure names the bounds, the first rectangle (rows that differ alike joined, as a node drawn
// at a stale place differs) and the first pixel's colours, or says the sizes differ.
#include "support/PixelDifference.h"

#include <QImage>
#include <gtest/gtest.h>

using testsupport::differenceOf;
using testsupport::samePixels;

namespace {

QImage white(QSize size = {40, 30})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(PixelDifference, CountsEveryPixelThatDiffersAndNamesTheFirstRectangle)
{
    QImage shown = white();
    // A block of 6 x 4 at (10, 5), a lone pixel below it, and a pixel that differs in alpha only.
    for (int y = 5; y < 9; ++y) {
        for (int x = 10; x < 16; ++x)
            shown.setPixel(x, y, qRgb(0, 0, 0));
    }
    shown.setPixel(30, 20, qRgb(0xC0, 0xFF, 0xFF));
    QImage expected = white().convertToFormat(QImage::Format_ARGB32);
    expected.setPixel(1, 1, qRgba(0xFF, 0xFF, 0xFF, 0x10));

    const testsupport::PixelDifference d = differenceOf(shown, expected);
    EXPECT_EQ(d.count, 25);
    EXPECT_EQ(d.first, QPoint(10, 5));
    EXPECT_EQ(d.where.rectCount(), 2);
    EXPECT_EQ(*d.where.begin(), QRect(10, 5, 6, 4));
    EXPECT_EQ(d.describe("on screen", "fresh"),
              QStringLiteral("25 pixels differ, within (10, 5) 21 x 16; the first rectangle (10, 5) 6 x 4; "
                             "its first pixel (10, 5): on screen #000000, fresh #ffffff"));

    const ::testing::AssertionResult result = samePixels(shown, expected, QStringLiteral("a step"));
    EXPECT_FALSE(result);
    EXPECT_STREQ(result.message(), ("a step: " + d.describe("on screen", "fresh").toStdString()).c_str());
    EXPECT_TRUE(samePixels(white(), expected, QStringLiteral("alpha alone")));
}

TEST(PixelDifference, PicturesOfTwoSizesDifferWhole)
{
    EXPECT_EQ(differenceOf(white({40, 30}), white({40, 31})).count, 40 * 31);
    const ::testing::AssertionResult result = samePixels(white({40, 30}), white({40, 31}), QStringLiteral("a step"));
    EXPECT_FALSE(result);
    EXPECT_STREQ(result.message(), "a step: the screen shows 40 x 30 pixels, the fresh render has 40 x 31");
}
