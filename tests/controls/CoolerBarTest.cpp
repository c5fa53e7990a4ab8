/*
 * Checks a toolbar of image buttons cut from one strip: how each style paints cells at rest,
 * hovered and pressed, which pointer events it raises, how properties are validated and stored,
 * and how the two main toolbars and their strip images are set up. Most tests build a SmallBar,
 * which owns a 40 x 10 bar with two buttons, logs every signal in the order it arrives and answers
 * the bar's mouse-over probe from its own over flag. Tests drive the bar with pointerMove and
 * pollLeave, then read pixels of its surface or the log.
 */
#include "controls/AdvBitmap.h"
#include "controls/CoolerBar.h"
#include "controls/MainToolbars.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Expected pixel colours: kBack is the background the fixture sets, and kWhite and kDark are the
// two shades of the button frames.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kBack = qRgb(192, 192, 192);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kDark = qRgb(0x70, 0x70, 0x70);

// A strip of two 6 x 4 buttons on magenta: a red one and a blue one, each with a magenta hole
// at its top-left pixel.
QImage smallStrip()
{
    // Columns 0 to 5 are the red button and columns 6 to 11 the blue one.
    QImage strip(12, 4, QImage::Format_RGB32);
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 4; ++y)
            strip.setPixel(x, y, x < 6 ? kRed : kBlue);
    // One magenta pixel at the top-left of each button, which reads back as a hole that shows the
    // background.
    strip.setPixel(0, 0, qRgb(255, 0, 255));
    strip.setPixel(6, 0, qRgb(255, 0, 255));
    return strip;
}

// Buttons 6 x 4, margin 2: pitch 8, cells 6 pixels across, images at (1, 1) and (9, 1).
struct SmallBar
{
    CoolerBar bar;
    // The mouse-over probe returns this flag, so a test sets it to false to make the bar treat the
    // pointer as gone.
    bool over = true;
    // Signal names with their button index, in the order they were raised.
    QStringList log;

    explicit SmallBar(int style)
    {
        // Two buttons at pitch 8 take 16 columns, so x = 20 and beyond lies past the last button.
        bar.resize(40, 10);
        bar.setBackColor(vb::fromQColor(QColor(kBack)));
        bar.setButtonImages(smallStrip());
        bar.setButtonWidth(6);
        bar.setMargin(2);
        bar.setStyle(style);
        bar.setMouseOverProbe([this] { return over; });
        QObject::connect(&bar, &CoolerBar::MouseMove,
                         [this](int i, int, int, float, float) { log << QStringLiteral("MouseMove %1").arg(i); });
        QObject::connect(&bar, &CoolerBar::MouseOut, [this] { log << QStringLiteral("MouseOut"); });
        QObject::connect(&bar, &CoolerBar::Click, [this](int i) { log << QStringLiteral("Click %1").arg(i); });
        QObject::connect(&bar, &CoolerBar::MouseDown,
                         [this](int i, int, int, float, float) { log << QStringLiteral("MouseDown %1").arg(i); });
        QObject::connect(&bar, &CoolerBar::MouseUp,
                         [this](int i, int, int, float, float) { log << QStringLiteral("MouseUp %1").arg(i); });
    }
    // Forcing the alpha byte to 0xFF lets the result compare equal to qRgb values whatever alpha
    // the surface stores.
    QRgb at(int x, int y) const { return bar.surface().image().pixel(x, y) | 0xFF000000u; }
    // Copies only the widget's 40 x 10 area, so two bars compare by what they show.
    QImage shot() const { return bar.surface().image().copy(0, 0, 40, 10); }
};

// Mixes s over d at opacity a out of 255, rounding each channel to nearest: s = 255, d = 0, a = 90
// gives (22950 + 127) / 255 = 90.
QRgb blend(QRgb s, QRgb d, int a)
{
    auto mix = [a](int sc, int dc) { return (sc * a + dc * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d)));
}

} // namespace

TEST(CoolerBarLooks, RestIsGreyInStyleOneAndColourOtherwise)
{
    SmallBar grey(1);
    // Pure red and pure blue both rest as the same grey, 85, in style 1.
    EXPECT_EQ(grey.at(2, 2), qRgb(85, 85, 85)) << "red in grey";
    EXPECT_EQ(grey.at(10, 2), qRgb(85, 85, 85)) << "blue in grey";
    EXPECT_EQ(grey.at(1, 1), kBack) << "the magenta hole shows the background";
    // Column 7 lies between button 0's image (columns 1 to 6) and button 1's image (columns 9 to
    // 14).
    EXPECT_EQ(grey.at(7, 2), kBack) << "gap between buttons";
    // Every style but 1 rests in colour, including a negative one.
    for (int style : {0, 2, -1}) {
        SmallBar colour(style);
        EXPECT_EQ(colour.at(2, 2), kRed) << style;
        EXPECT_EQ(colour.at(10, 2), kBlue) << style;
        EXPECT_EQ(colour.at(1, 1), kBack) << style;
    }
}

TEST(CoolerBarLooks, StyleOneHoverIsRaisedAndPressedIsSunken)
{
    SmallBar b(1);
    // In style 1, hover draws the image at (0, 0), so (1, 1) now holds a red pixel instead of the
    // hole, and a frame surrounds the cell from (0, 0) to (8, 6).
    b.bar.pointerMove(0, 0, 3, 3);  // hover button 0
    EXPECT_EQ(b.at(1, 1), kRed) << "colour image one pixel up and left";
    EXPECT_EQ(b.at(0, 0), kWhite) << "raised frame: left and top white";
    EXPECT_EQ(b.at(0, 4), kWhite);
    EXPECT_EQ(b.at(5, 0), kWhite);
    EXPECT_EQ(b.at(8, 3), kDark) << "right edge dark";
    EXPECT_EQ(b.at(4, 6), kDark) << "bottom edge dark";
    EXPECT_EQ(b.at(10, 2), qRgb(85, 85, 85)) << "the other button stays grey";

    // A first argument of 1 gives the pressed look: the image moves to (2, 2), one pixel past its
    // rest place, and the frame's two shades swap sides.
    b.bar.pointerMove(1, 0, 3, 3);  // pressed
    EXPECT_EQ(b.at(3, 3), kRed) << "colour image one pixel down and right";
    EXPECT_EQ(b.at(2, 2), kBack) << "its hole moved with it";
    EXPECT_EQ(b.at(0, 4), kDark) << "sunken frame: left dark";
    EXPECT_EQ(b.at(8, 3), kWhite) << "right white";
    EXPECT_EQ(b.at(4, 6), kWhite) << "bottom white";

    // A held button counts only while the probe reports the pointer over the bar; otherwise the
    // cell returns to rest and its frame to background.
    b.over = false;
    b.bar.pointerMove(1, 0, 3, 3);  // held but not over the bar: at rest
    EXPECT_EQ(b.at(2, 2), qRgb(85, 85, 85));
    EXPECT_EQ(b.at(0, 4), kBack);
}

TEST(CoolerBarLooks, OtherStylesTintAndOutlineTheCell)
{
    SmallBar b(0);
    const QRgb selection = vb::toQColor(CoolerBar::kDefaultSelectionColor).rgb();
    // Hover outlines the cell in the selection colour and tints it at opacity 90, over both the
    // image shifted to (0, 0) and the rest image at (1, 1).
    b.bar.pointerMove(0, 0, 3, 3);
    EXPECT_EQ(b.at(0, 3), selection) << "outline";
    EXPECT_EQ(b.at(8, 3), selection) << "outline's right side, corner included";
    EXPECT_EQ(b.at(4, 6), selection);
    EXPECT_EQ(b.at(6, 5), blend(selection, kBack, 90)) << "tint over the background";
    EXPECT_EQ(b.at(2, 1), blend(selection, kRed, 90)) << "tint over the shifted image";
    // (6, 4) lies outside the shifted image (columns 0 to 5, rows 0 to 3) but inside the rest
    // image, so red still shows under the tint.
    EXPECT_EQ(b.at(6, 4), blend(selection, kRed, 90)) << "the rest image stays under it";

    // Pressed keeps the image at rest and raises the tint to 120; (1, 1) is the rest hole, so
    // there the tint lies over the background.
    b.bar.pointerMove(1, 0, 3, 3);
    EXPECT_EQ(b.at(2, 2), blend(selection, kRed, 120)) << "pressed: image at rest, tint 120";
    EXPECT_EQ(b.at(1, 1), blend(selection, kBack, 120));
}

TEST(CoolerBarTracking, EventsReportThePreviousMoveAndLeaveOnce)
{
    SmallBar b(1);
    b.bar.pointerMove(0, 0, 3, 3);
    b.bar.pointerMove(0, 0, 9, 3);
    b.bar.pointerMove(0, 0, 10, 3);
    // Each MouseMove carries the button found by the move before it: the move to x = 9, onto
    // button 1, still reports 0, and only the next move reports 1.
    EXPECT_EQ(b.log, QStringList({"MouseMove 0", "MouseMove 0", "MouseMove 1"}));
    EXPECT_TRUE(b.bar.Hovering());
    b.log.clear();
    // pollLeave raises MouseOut only once the probe says the pointer is gone, and a second poll
    // after that raises nothing.
    b.bar.pollLeave();
    EXPECT_TRUE(b.log.isEmpty()) << "still over the bar";
    b.over = false;
    b.bar.pollLeave();
    b.bar.pollLeave();
    EXPECT_EQ(b.log, QStringList({"MouseOut"}));
    EXPECT_EQ(b.at(2, 2), qRgb(85, 85, 85)) << "back at rest";
    EXPECT_EQ(b.bar.CurrentButton(), 1) << "kept after leaving";
}

TEST(CoolerBarTracking, PastTheLastButtonNothingIsHighlighted)
{
    SmallBar b(1);
    SmallBar rest(1);
    // Nothing looks different from an untouched bar and CurrentButton becomes -2, yet leaving
    // still raises MouseOut.
    b.bar.pointerMove(0, 0, 20, 3);
    EXPECT_EQ(b.shot(), rest.shot());
    EXPECT_EQ(b.bar.CurrentButton(), -2);
    b.over = false;
    b.bar.pollLeave();
    EXPECT_EQ(b.log.last(), QStringLiteral("MouseOut"));
}

TEST(CoolerBarTracking, DisabledButtonKeepsItsRestLookAndReportsNoButton)
{
    SmallBar b(1);
    SmallBar rest(1);
    EXPECT_TRUE(b.bar.setButtonDisabled(1, true));
    // Rejects an index the two-button bar does not have.
    EXPECT_FALSE(b.bar.setButtonDisabled(101, true));
    b.bar.pointerMove(0, 0, 3, 3);   // button 0 highlighted
    b.bar.pointerMove(0, 0, 10, 3);  // disabled button 1
    EXPECT_EQ(b.log, QStringList({"MouseMove 0", "MouseMove 0"})) << "the move still reports the previous button";
    // Moving onto a disabled button reads as no button, -2, and clears button 0's highlight.
    EXPECT_EQ(b.bar.CurrentButton(), -2);
    EXPECT_EQ(b.shot(), rest.shot()) << "earlier highlight cleared, no new one";

    // Entering straight onto a disabled button and leaving raises no MouseOut.
    SmallBar fresh(1);
    fresh.bar.setButtonDisabled(1, true);
    // Unlike x = 20 past the last button, a pointer that only ever met a disabled button raises no
    // MouseOut on leaving.
    fresh.bar.pointerMove(0, 0, 10, 3);
    fresh.over = false;
    fresh.bar.pollLeave();
    EXPECT_FALSE(fresh.log.contains(QStringLiteral("MouseOut")));
}

TEST(CoolerBarTracking, DraggingOutsideLeavesAgainAfterEveryMove)
{
    SmallBar b(1);
    // Press over button 0, then drag below the bar: while the button is held, each move arms the
    // leave again, so every poll raises MouseOut.
    b.bar.pointerMove(1, 0, 3, 3);
    b.over = false;
    for (int k = 0; k < 2; ++k) {
        b.bar.pointerMove(1, 0, 3, 30);
        b.bar.pollLeave();
    }
    EXPECT_EQ(b.log.count(QStringLiteral("MouseOut")), 2);
    b.log.clear();
    b.bar.pointerMove(1, 0, -17, 3);  // more than two cells before the bar: ignored
    b.bar.pollLeave();
    EXPECT_TRUE(b.log.isEmpty());
}

TEST(CoolerBarTracking, MouseClickReportsTheButtonUnderThePointer)
{
    SmallBar b(1);
    b.bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.bar));
    // A real click through the window system at (10, 3), over button 1.
    QTest::mouseClick(b.bar.windowHandle(), Qt::LeftButton, {}, QPoint(10, 3));
    // The pointer arrives first; the press reports the button of that move.
    EXPECT_EQ(b.log, QStringList({"MouseMove 0", "MouseDown 1", "MouseMove 1", "MouseUp 1", "Click 1"}));
    b.log.clear();
    QTest::mouseClick(b.bar.windowHandle(), Qt::LeftButton, {}, QPoint(30, 3));  // past the last button
    // Click carries -2 when no button lies under the pointer.
    EXPECT_EQ(b.log.last(), QStringLiteral("Click -2"));
}

TEST(CoolerBarProperties, AlignIsValidatedBeforeAnythingChanges)
{
    CoolerBar bar;
    bar.resize(198, 45);
    QSignalSpy changed(&bar, &CoolerBar::propertyChanged);
    // 256 and -1 are rejected before anything changes: no resize and no propertyChanged.
    EXPECT_FALSE(bar.setAlign(256));
    EXPECT_FALSE(bar.setAlign(-1));
    EXPECT_EQ(bar.size(), QSize(198, 45));
    EXPECT_EQ(changed.count(), 0);
    // Align 1 exchanges width and height, so 198 x 45 becomes 45 x 198.
    EXPECT_TRUE(bar.setAlign(1));
    EXPECT_EQ(bar.size(), QSize(45, 198));
    EXPECT_TRUE(bar.setAlign(1)) << "same value: no exchange, still reported";
    EXPECT_EQ(bar.size(), QSize(45, 198));
    // One propertyChanged for each accepted call, the repeated call included.
    EXPECT_EQ(changed.count(), 2);
}

TEST(CoolerBarProperties, SettingTheStripMakesSquareButtons)
{
    CoolerBar bar;
    QSignalSpy changed(&bar, &CoolerBar::propertyChanged);
    // Buttons take the strip's height, 26, as their width, and 352 / 26 = 13.5 truncates to 13
    // buttons.
    QImage strip(352, 26, QImage::Format_RGB32);
    strip.fill(qRgb(255, 0, 255));
    bar.setButtonImages(strip);
    EXPECT_EQ(bar.ButtonWidth(), 26);
    EXPECT_EQ(bar.ButtonHeight(), 26);
    EXPECT_EQ(bar.barGeometry().buttonCount(), 13);
    // The prepared bitmap is three strip heights tall: 3 x 26 = 78.
    EXPECT_EQ(bar.PreparedBitmap().size(), QSize(352, 78));
    // ButtonImages is announced before PTmp.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("ButtonImages"));
    EXPECT_EQ(changed.at(1).at(0).toString(), QStringLiteral("PTmp"));
}

TEST(CoolerBarProperties, RoundTripThroughTheStoreKeepsThePreparedBitmap)
{
    const QFont ambient = QApplication::font();
    CoolerBar first;
    first.setButtonImages(smallStrip());
    first.setButtonWidth(6);
    first.setMargin(2);
    first.setStyle(1);
    first.setMaskColor(0x0000FF);  // red holes instead of magenta ones
    PropertyBag bag;
    first.WriteProperties(bag, ambient);
    // Align and SelectionColor were left unset and are not written, but margin is, because reading
    // it with a default of 8 gives back 2.
    EXPECT_FALSE(bag.contains(QStringLiteral("Align")));
    EXPECT_FALSE(bag.contains(QStringLiteral("SelectionColor")));
    EXPECT_EQ(bag.read(QStringLiteral("margin"), 8).toInt(), 2);

    CoolerBar second;
    second.ReadProperties(bag, ambient);
    EXPECT_EQ(second.ButtonWidth(), 6);
    EXPECT_EQ(second.Style(), 1);
    EXPECT_EQ(second.MaskColor(), 0x0000FFu);
    // The second bar rebuilds its prepared bitmap from the stored strip and mask colour and gets
    // the same pixels.
    EXPECT_EQ(second.PreparedBitmap(), first.PreparedBitmap());
    // (2, 8) lies in the red button's columns, so with red as the mask it comes out white.
    EXPECT_EQ(second.PreparedBitmap().pixel(2, 8), qRgb(255, 255, 255)) << "red is the hole now";
}

TEST(MainToolbars, TwoBarsAtTheirPlacesWithTheirStrips)
{
    QWidget window;
    CoolerBar* nodes = maintoolbars::createCoolerBar1(&window);
    CoolerBar* tools = maintoolbars::createCoolerBar2(&window);
    EXPECT_EQ(nodes->objectName(), QStringLiteral("CoolerBar1"));
    EXPECT_EQ(nodes->geometry(), QRect(0, 0, 279, 29));
    EXPECT_EQ(tools->geometry(), QRect(288, 0, 62, 30));
    EXPECT_EQ(nodes->ButtonImages().size(), QSize(352, 26));
    EXPECT_EQ(tools->ButtonImages().size(), QSize(189, 27));
    // The node strip is the same 352 x 26 size that gave 13 buttons above, but here it gives 8, so
    // the factory's other settings decide the count, not the strip alone.
    EXPECT_EQ(nodes->barGeometry().buttonCount(), 8);
    EXPECT_EQ(tools->barGeometry().buttonCount(), 7);
    // The node bar's prepared bitmap is exactly what advbitmap::make gives for its strip with
    // magenta as the mask.
    EXPECT_EQ(nodes->PreparedBitmap(), advbitmap::make(nodes->ButtonImages(), 255, 0, 255));
    // Again three strip heights tall: 3 x 27 = 81.
    EXPECT_EQ(tools->PreparedBitmap().size(), QSize(189, 81));
    EXPECT_EQ(nodes->Style(), 1);
    EXPECT_EQ(nodes->Margin(), 2);
    EXPECT_EQ(nodes->Font().family(), QStringLiteral("Arial"));
}

TEST(ToolbarStrips, DrawnOnExactMagentaWithoutBlendingIntoIt)
{
    for (const char* path : {":/toolbar/nodes.png", ":/toolbar/tools.png"}) {
        const QImage strip = QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(strip.isNull()) << path;
        EXPECT_EQ(strip.pixel(0, 0), qRgb(255, 0, 255)) << path;
        int nearMagenta = 0, magenta = 0;
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                const QRgb p = strip.pixel(x, y);
                if (p == qRgb(255, 0, 255))
                    ++magenta;
                else if (qRed(p) > 200 && qBlue(p) > 200 && qGreen(p) < 80)
                    ++nearMagenta;
            }
        }
        EXPECT_EQ(nearMagenta, 0) << path;
        EXPECT_GT(magenta, strip.width() * strip.height() / 5) << path;
    }
}
