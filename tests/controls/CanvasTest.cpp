// The retained drawing surface that the controls draw on.
#include "platform/Canvas.h"
#include "platform/TextAdvances.h"
#include "support/TestSupport.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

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

TEST(Canvas, TextPrintedLaterEndsInTheSamePixelsAndPosition)
{
    // Each series runs twice, printing at once and printing later; the surfaces must agree
    // in pixels and print position. `later` is the series' print; the rest draws at once.
    using Series = void (*)(Canvas&, void (*)(Canvas&, const QString&, bool));
    const struct {
        const char* name;
        Series series;
    } cases[] = {
        {"two lines, then a caption beside", [](Canvas& c, auto print) {
             c.setCurrentX(4);
             c.setCurrentY(2);
             print(c, QStringLiteral("IF\r\nstep 5"), true);
             print(c, QStringLiteral("tail"), false);
         }},
        {"opaque text in other colours and fonts", [](Canvas& c, auto print) {
             c.setFontTransparent(false);
             c.setBackColor(0x00FFFF);
             c.setForeColor(0x800000);
             print(c, QStringLiteral("Process"), true);
             c.font().setBold(true);
             c.setForeColor(0x0000FF);
             print(c, QStringLiteral("bold"), true);
         }},
        {"a line drawn over the text afterwards", [](Canvas& c, auto print) {
             print(c, QStringLiteral("under"), true);
             c.line(QPointF(0, 5), QPointF(60, 5), 0x00FF00);
             print(c, QStringLiteral("over"), true);
         }},
        {"cleared before it shows", [](Canvas& c, auto print) {
             print(c, QStringLiteral("gone"), true);
             c.cls();
             print(c, QStringLiteral("kept"), true);
         }},
        {"the surface grows after the text", [](Canvas& c, auto print) {
             c.setCurrentX(50);
             print(c, QStringLiteral("cut at the old edge"), true);
             c.setSize(QSize(200, 60));
         }},
        {"read back through points", [](Canvas& c, auto print) {
             print(c, QStringLiteral("WW"), true);
             int dark = 0;  // kept as the print position, which the test compares
             for (int y = 0; y < 20; ++y)
                 for (int x = 0; x < 30; ++x)
                     dark += c.point(QPointF(x, y)) != 0xFFFFFF ? 1 : 0;
             c.setCurrentX(static_cast<float>(dark));
         }},
    };
    for (const auto& row : cases) {
        Canvas now = whiteCanvas(QSize(80, 40));
        Canvas later = whiteCanvas(QSize(80, 40));
        row.series(now, [](Canvas& c, const QString& text, bool newLine) { c.print(text, newLine); });
        row.series(later, [](Canvas& c, const QString& text, bool newLine) { c.printLater(text, newLine); });
        EXPECT_EQ(later.currentX(), now.currentX()) << row.name;
        EXPECT_EQ(later.currentY(), now.currentY()) << row.name;
        EXPECT_EQ(later.image(), now.image()) << row.name;
    }
}

// Text printed later shows in a paint as it shows once printed, in whatever part is painted
// (a node mostly covered by others is painted in slivers), and the paint leaves the surface as
// it was: the text is still to be drawn into it, and then is.
TEST(Canvas, TextPrintedLaterShowsInThePaintOfAnyPart)
{
    const QString text = QStringLiteral("Start\r\nsecond line");
    Canvas reference = whiteCanvas(QSize(60, 40));
    reference.setCurrentX(6);
    reference.setCurrentY(4);
    reference.print(text);
    const struct {
        const char* name;
        QRegion part;
    } cases[] = {
        {"all of it", QRegion(0, 0, 60, 40)},
        {"the top row and the left column", QRegion(0, 0, 60, 1) + QRegion(0, 0, 1, 40)},
        {"a band through the first line", QRegion(0, 8, 60, 3)},
        {"a corner of the second line", QRegion(40, 22, 20, 18)},
        {"a part beyond the surface", QRegion(50, 30, 40, 40)},
    };
    for (const auto& c : cases) {
        Canvas later = whiteCanvas(QSize(60, 40));
        later.setCurrentX(6);
        later.setCurrentY(4);
        later.printLater(text);
        QImage shown(60, 40, QImage::Format_RGB32);
        shown.fill(Qt::red);
        {
            QPainter p(&shown);
            p.setClipRegion(c.part);
            later.paint(p, c.part);
        }
        for (const QRect& r : c.part.intersected(shown.rect())) {
            EXPECT_EQ(shown.copy(r), reference.image().copy(r)) << c.name;
        }
        QImage outside = shown;
        for (const QRect& r : c.part.intersected(shown.rect())) {
            QPainter p(&outside);
            p.fillRect(r, Qt::red);
        }
        QImage red(shown.size(), QImage::Format_RGB32);
        red.fill(Qt::red);
        EXPECT_EQ(outside, red) << c.name << ": nothing painted outside the part";
        EXPECT_EQ(later.image(), reference.image()) << c.name << ": the text drawn into the surface";
    }
}

TEST(Canvas, SurfacesAlikeKeepTheirDrawingsApart)
{
    // New surfaces of one size and colour start from the same blank pixels; drawing on one
    // (by any way in) never shows on another.
    const struct {
        const char* name;
        void (*draw)(Canvas&);
    } ways[] = {
        {"line", [](Canvas& c) { c.line(QPointF(0, 0), QPointF(9, 9)); }},
        {"print", [](Canvas& c) { c.print(QStringLiteral("W")); }},
        {"pset", [](Canvas& c) { c.pset(QPointF(3, 3)); }},
        {"block transfer", [](Canvas& c) {
             QImage dot(1, 1, QImage::Format_RGB32);
             dot.fill(Qt::black);
             c.bitBlt(QPoint(2, 2), QSize(1, 1), dot, QPoint(0, 0));
         }},
        {"painter on the image", [](Canvas& c) {
             QPainter p(&c.image());
             p.fillRect(0, 0, 4, 4, Qt::black);
         }},
        {"cls in another colour", [](Canvas& c) {
             c.setBackColor(0x00FF00);
             c.cls();
         }},
    };
    for (const auto& way : ways) {
        Canvas drawn(QSize(12, 12));
        Canvas untouched(QSize(12, 12));
        drawn.setForeColor(0);
        const QImage blank = untouched.image().copy();
        way.draw(drawn);
        EXPECT_NE(drawn.image(), blank) << way.name;
        EXPECT_EQ(untouched.image(), blank) << way.name;
        EXPECT_EQ(Canvas(QSize(12, 12)).image(), blank) << way.name << ": a new surface";
    }
}

// A text longer than the layout limit is laid out only where the surface shows it: its width
// comes from the characters' own advances (within 1% of the shaped width for this text) and
// its ink still covers the surface from edge to edge, on every line that falls on it.
TEST(Canvas, LongTextIsLaidOutOnlyWhereItShows)
{
    QString line;
    for (int k = 0; k < 2600; ++k)
        line += QLatin1Char(static_cast<char>('a' + k % 26));
    const auto drawn = [&line](int limit, const QString& text) {
        Canvas c(QSize(255, 60));
        c.setBackColor(0xFFFFFF);
        c.setForeColor(0);
        c.setFont(Canvas::makeFont(QStringLiteral("Arial"), 8));
        c.setLayoutLimit(limit);
        c.cls();
        c.setCurrentX((255 - c.textWidth(text)) / 2);
        c.setCurrentY(2);
        c.printLater(text);
        return std::make_pair(c.textWidth(line), c.image());
    };
    const auto [exactWidth, exact] = drawn(-1, line);
    const auto [width, shown] = drawn(256, line);
    EXPECT_NEAR(width, exactWidth, exactWidth / 100);
    const QString twoLines = line + QStringLiteral("\r\n") + line;
    const QImage twice = drawn(256, twoLines).second;
    for (const QImage& image : {shown, twice}) {
        for (const int x : {2, 127, 252}) {
            bool ink = false;
            for (int y = 0; y < 20; ++y)
                ink = ink || qGray(image.pixel(x - 2, y)) < 128 || qGray(image.pixel(x, y)) < 128
                      || qGray(image.pixel(x + 2, y)) < 128;
            EXPECT_TRUE(ink) << x;
        }
    }
    bool secondLine = false;
    for (int y = 20; y < 40; ++y)
        for (int x = 0; x < 255; ++x)
            secondLine = secondLine || qGray(twice.pixel(x, y)) < 128;
    EXPECT_TRUE(secondLine);
}

// A long text of short lines, each one whole on the surface's width: past the layout limit the
// lines that straddle the top or the bottom edge are drawn as the whole text draws them, at
// every pixel of a line's height the text can start at.
TEST(Canvas, LongTextsLinesAcrossTheTopAndBottomEdgesAreDrawn)
{
    QString text;
    for (int k = 0; k < 24; ++k)
        text += QStringLiteral("Line %1 of the caption\r\n").arg(k);
    ASSERT_GT(text.size(), 256);
    const auto drawn = [&text](int limit, int top) {
        Canvas c = whiteCanvas(QSize(255, 61));
        c.setFont(Canvas::makeFont(QStringLiteral("Arial"), 8));
        c.setLayoutLimit(limit);
        c.setCurrentY(top);
        c.printLater(text);
        return c.image();
    };
    Canvas probe(QSize(1, 1));
    probe.setFont(Canvas::makeFont(QStringLiteral("Arial"), 8));
    const int h = QFontMetrics(probe.font(), &probe.image()).height();
    for (int top = -h; top <= 0; ++top)
        EXPECT_EQ(drawn(256, top), drawn(-1, top)) << "text starting at y " << top;
}

// The widest line and the height of a text, for every way a line can end: shaped when short,
// from the advance table past the layout limit, and the height one line per line either way.
TEST(Canvas, TextSizeTakesEveryLineBreakAndTheWidestLine)
{
    QString longLine;
    for (int k = 0; k < 400; ++k)
        longLine += QLatin1Char(static_cast<char>('a' + k % 26));
    const QString shortLine = QStringLiteral("Wide line");
    const struct {
        const char* name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"empty", QString(), {QString()}},
        {"one line", shortLine, {shortLine}},
        {"CR LF", QStringLiteral("ab\r\n") + shortLine, {QStringLiteral("ab"), shortLine}},
        {"CR and LF alone", QStringLiteral("x\ry\nz"), {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}},
        {"LF CR is two breaks", QStringLiteral("x\n\ry"), {QStringLiteral("x"), QString(), QStringLiteral("y")}},
        {"break at the end", shortLine + QStringLiteral("\r\n"), {shortLine, QString()}},
        {"long, one line", longLine, {longLine}},
        {"long, the widest last", QStringLiteral("ab\r\n") + longLine, {QStringLiteral("ab"), longLine}},
        {"long, CR LF at the end", longLine + QStringLiteral("\r\n"), {longLine, QString()}},
    };
    for (const auto& row : cases) {
        Canvas c(QSize(50, 50));
        c.setFont(Canvas::makeFont(QStringLiteral("Arial"), 8));
        c.setLayoutLimit(256);
        const bool limited = row.text.size() > 256;
        const QFontMetrics fm(c.font(), &c.image());
        int widest = 0;
        for (const QString& line : row.lines)
            widest = std::max(widest, limited ? static_cast<int>(std::ceil(textadvances::width(c.font(), line)))
                                              : fm.horizontalAdvance(line));
        EXPECT_EQ(c.textSize(row.text), QSizeF(widest, fm.height() * row.lines.size())) << row.name;
        EXPECT_EQ(c.textWidth(row.text), widest) << row.name;
        EXPECT_EQ(c.textHeight(row.text), fm.height() * row.lines.size()) << row.name;
    }
}

// A long text printed later is drawn as printed now: in the pen and font of the print (not those
// set afterwards), background included, and the print position moves the same way.
TEST(Canvas, LongTextPrintedLaterIsDrawnInThePenOfItsPrint)
{
    QString text;
    for (int k = 0; k < 600; ++k)
        text += k % 50 == 49 ? QStringLiteral("\r\n") : QString(QLatin1Char(static_cast<char>('a' + k % 26)));
    const auto printed = [&text](bool later, bool newLine) {
        Canvas c = whiteCanvas(QSize(120, 60));
        c.setLayoutLimit(256);
        c.setFont(Canvas::makeFont(QStringLiteral("Arial"), 8));
        c.setFontTransparent(false);
        c.setBackColor(0x00FFFF);
        c.setForeColor(0x0000FF);
        c.setCurrentX(-30);
        c.setCurrentY(3);
        if (later)
            c.printLater(text, newLine);
        else
            c.print(text, newLine);
        const QPointF at(c.currentX(), c.currentY());
        c.setFont(Canvas::makeFont(QStringLiteral("Times New Roman"), 14));
        c.setForeColor(0xFF0000);
        c.setFontTransparent(true);
        return std::make_pair(at, c.image());
    };
    for (const bool newLine : {true, false}) {
        const auto [nowAt, now] = printed(false, newLine);
        const auto [laterAt, later] = printed(true, newLine);
        EXPECT_EQ(laterAt, nowAt) << newLine;
        EXPECT_EQ(later, now) << newLine;
        int background = 0;
        for (int x = 0; x < now.width(); ++x)
            background += now.pixel(x, 4) == QColor(Qt::yellow).rgb() ? 1 : 0;
        EXPECT_GT(background, 0) << "the background of the first line";
    }
}

// A surface standing for pixels that could not be made (no memory: Qt gives a null image
// instead of throwing) paints nothing, draws nothing and reads no colour; nothing fails.
TEST(Canvas, SharedPixelsThatCouldNotBeMadeShowNothing)
{
    struct NoMemory final : Canvas::SharedPixels
    {
        QImage pixels() const override { return QImage(); }
    };
    Canvas c(QSize(0, 0));
    c.showShared(std::make_shared<NoMemory>(), QSize(40, 20), QSize(40, 20));
    EXPECT_EQ(c.imageSize(), QSize(40, 20));
    c.printLater(QStringLiteral("Start"));
    QImage shown(40, 20, QImage::Format_RGB32);
    shown.fill(Qt::red);
    QImage red = shown.copy();
    {
        QPainter p(&shown);
        c.paint(p, QRect(0, 0, 40, 20));
    }
    EXPECT_EQ(shown, red);
    EXPECT_EQ(c.point(QPointF(5, 5)), -1);
    c.line(QPointF(0, 0), QPointF(9, 9));
    c.print(QStringLiteral("Stop"));
    EXPECT_TRUE(c.image().isNull());
}
