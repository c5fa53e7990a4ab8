// The retained drawing surface that the controls draw on.
#include "platform/Canvas.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

Canvas whiteCanvas(QSize size)
{
    Canvas c(size);
    c.setBackColor(0xFFFFFF);
    c.setForeColor(0);
    c.cls();
    return c;
}

bool black(const Canvas& c, int x, int y) { return c.point(QPointF(x, y)) == 0; }

} // namespace

TEST(Canvas, LineLeavesOutItsEndPointAndMovesThePosition)
{
    Canvas c = whiteCanvas(QSize(10, 10));
    c.line(QPointF(0, 0), QPointF(5, 0));
    EXPECT_TRUE(black(c, 0, 0));
    EXPECT_TRUE(black(c, 4, 0));
    EXPECT_FALSE(black(c, 5, 0));
    EXPECT_EQ(c.currentX(), 5);
    c.box(QPointF(2, 2), QPointF(5, 5));
    EXPECT_TRUE(black(c, 5, 5)) << "a box includes both corners";
    EXPECT_FALSE(black(c, 3, 3)) << "transparent fill by default";
}

TEST(Canvas, PrintMovesToTheNextLineAndMeasuresInTheFont)
{
    Canvas c = whiteCanvas(QSize(200, 60));
    const float h = c.textHeight(QStringLiteral("Start"));
    EXPECT_GT(h, 8);
    EXPECT_EQ(c.textHeight(QString()), h) << "an empty text is one line";
    EXPECT_EQ(c.textHeight(QStringLiteral("a\r\nb")), 2 * h);
    EXPECT_GT(c.textWidth(QStringLiteral("Start")), c.textWidth(QStringLiteral("i")));
    c.setCurrentX(10);
    c.setCurrentY(3);
    c.print(QStringLiteral("Start"));
    EXPECT_EQ(c.currentX(), 0);
    EXPECT_EQ(c.currentY(), 3 + h);
    c.print(QStringLiteral("ab"), false);
    EXPECT_EQ(c.currentX(), c.textWidth(QStringLiteral("ab")));
    c.cls();
    EXPECT_EQ(c.currentY(), 0);
}

TEST(Canvas, BlockTransferOperations)
{
    QImage src(2, 1, QImage::Format_RGB32);
    src.setPixel(0, 0, qRgb(0xF0, 0x0F, 0xFF));
    src.setPixel(1, 0, qRgb(0, 0, 0));
    const struct {
        Canvas::RasterOp op;
        QRgb expected;
    } cases[] = {
        {Canvas::RasterOp::SrcCopy, qRgb(0xF0, 0x0F, 0xFF)},
        {Canvas::RasterOp::SrcAnd, qRgb(0x30, 0x0C, 0x33)},
        {Canvas::RasterOp::SrcInvert, qRgb(0xC3, 0x03, 0xCC)},
        {Canvas::RasterOp::SrcPaint, qRgb(0xF3, 0x0F, 0xFF)},
    };
    for (const auto& c : cases) {
        Canvas canvas(QSize(3, 1));
        canvas.setBackColor(vb::rgb(0x33, 0x0C, 0x33));
        canvas.cls();
        canvas.bitBlt(QPoint(1, 0), QSize(5, 5), src, QPoint(0, 0), c.op);  // clipped to both images
        EXPECT_EQ(canvas.image().pixel(1, 0), c.expected) << static_cast<unsigned>(c.op);
        EXPECT_EQ(canvas.image().pixel(0, 0), qRgb(0x33, 0x0C, 0x33));
    }
    EXPECT_EQ(Canvas::rasterOpFromCode(0x00660046), Canvas::RasterOp::SrcInvert);
    EXPECT_EQ(Canvas::rasterOpFromCode(12345), Canvas::RasterOp::SrcCopy);
}

TEST(Canvas, AlphaBlendNeedsTheSourceRectangleInsideTheSource)
{
    Canvas c = whiteCanvas(QSize(4, 4));
    QImage swatch(2, 2, QImage::Format_RGB32);
    swatch.fill(qRgb(0, 0, 0));
    EXPECT_FALSE(c.alphaBlendConst(QRect(0, 0, 3, 3), swatch, QRect(0, 0, 3, 3), 128));
    EXPECT_EQ(c.image().pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_TRUE(c.alphaBlendConst(QRect(0, 0, 2, 2), swatch, QRect(0, 0, 2, 2), 90));
    EXPECT_EQ(c.image().pixel(1, 1), qRgb(165, 165, 165));
}

TEST(Canvas, ShrinkingKeepsTheDrawingForWhenItGrowsBack)
{
    Canvas c = whiteCanvas(QSize(20, 20));
    c.pset(QPointF(15, 15), 0x0000FF);
    c.setSize(QSize(10, 10));
    EXPECT_EQ(c.point(QPointF(15, 15)), -1) << "outside the drawing area";
    c.setSize(QSize(30, 30));
    EXPECT_EQ(c.point(QPointF(15, 15)), 0x0000FF);
    EXPECT_EQ(c.point(QPointF(25, 25)), 0xFFFFFF) << "new area in BackColor";
}

TEST(Canvas, EllipseRadiiFollowTheAspect)
{
    Canvas c = whiteCanvas(QSize(60, 60));
    c.setFillStyle(Canvas::kFillSolid);
    c.setFillColor(0x00FF00);
    c.circle(QPointF(30, 30), 20, std::nullopt, 0, 0, 0.5);  // 20 across, 10 down
    EXPECT_EQ(c.point(QPointF(30, 30)), 0x00FF00);
    EXPECT_EQ(c.point(QPointF(45, 30)), 0x00FF00);
    EXPECT_EQ(c.point(QPointF(30, 45)), 0xFFFFFF);
    EXPECT_EQ(c.currentX(), 30);
}
