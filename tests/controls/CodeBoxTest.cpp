// The code view widget: drawing into its retained images, real key and mouse events, the
// blink timer and its state in the host's property store.
#include "controls/CodeBox.h"
#include "controls/CoolerBar.h"
#include "controls/FlowShape.h"
#include "controls/PropertyValues.h"
#include "platform/KeyCodes.h"
#include "platform/VbNumber.h"
#include "support/TestSupport.h"

#include <QFontInfo>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QFont kAmbient = Canvas::makeFont(QStringLiteral("Arial"), 8);

// The saved design data of a code view on a white background in "Courier New" 9.75.
PropertyBag designBag()
{
    PropertyBag bag;
    bag.write(QStringLiteral("BackColor"), propertyvalues::color(0xFFFFFF), propertyvalues::color(CodeBox::kDefaultBackColor));
    bag.write(QStringLiteral("Font"), propertyvalues::font(Canvas::makeFont(QStringLiteral("Courier New"), 9.75)),
              propertyvalues::font(kAmbient));
    return bag;
}

struct ReadyBox
{
    CodeBox box;
    explicit ReadyBox(const PropertyBag& bag = designBag())
    {
        box.resize(CodeBox::kDesignWidth, CodeBox::kDesignHeight);
        box.ReadProperties(bag, kAmbient);
    }
    int h() const { return box.rowHeightPixels(); }
    QImage row(int i) const { return box.textArea().image().copy(0, i * h(), 300, h()); }
    QRgb at(int x, int y) const { return box.textArea().image().pixel(x, y) | 0xFF000000u; }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&box, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), box.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&box, &move);
        QTest::mouseRelease(&box, Qt::LeftButton, {}, to);
    }
};

bool hasPixel(const QImage& image, const std::function<bool(QColor)>& test)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(QColor(image.pixel(x, y))))
                return true;
    return false;
}
bool isBlue(QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; }
bool isDark(QColor c) { return c.blue() < 80 && c.red() < 80 && c.green() < 80; }

TEST(CodeBox, CourierNewResolvesToLiberationMono)
{
    ReadyBox r;
    EXPECT_EQ(QFontInfo(r.box.Font()).family(), QStringLiteral("Liberation Mono"));
    EXPECT_GT(r.h(), 10);
    EXPECT_EQ(r.box.selectorSize().height(), r.h());
}

TEST(CodeBox, SettingALineDrawsItsRowAtOnceWithKeywordsInBlue)
{
    ReadyBox r;
    QSignalSpy changed(&r.box, &CodeBox::propertyChanged);
    ASSERT_TRUE(r.box.setTextboxLine(5, QStringLiteral("End Sub")));
    EXPECT_TRUE(hasPixel(r.row(5), isBlue));
    EXPECT_FALSE(hasPixel(r.row(5), isDark));
    EXPECT_FALSE(hasPixel(r.row(4), isBlue));
    EXPECT_EQ(changed.takeFirst().at(0).toString(), QStringLiteral("TextboxLine5"));
    // The clean copy holds the new line too.
    EXPECT_EQ(r.box.cleanBuffer().image().copy(0, 5 * r.h(), 300, r.h()), r.row(5));
    r.box.setTextboxLine(6, QStringLiteral("x = 1"));
    EXPECT_TRUE(hasPixel(r.row(6), isDark));
    EXPECT_FALSE(hasPixel(r.row(6), isBlue));
}

TEST(CodeBox, LineEndsAreKeptButNeverDrawn)
{
    ReadyBox r;
    r.box.setTextboxLine(0, QStringLiteral("Dim a\r\n"));
    r.box.setTextboxLine(1, QStringLiteral("Dim a"));
    EXPECT_EQ(r.box.TextboxLine(0), QStringLiteral("Dim a\r\n"));
    EXPECT_EQ(r.row(0), r.row(1));
}

TEST(CodeBox, HiddenControlDrawsAtItsNewSize)
{
    ReadyBox r;  // never shown: Qt sends its resize event only when it is shown
    r.box.resize(300, 40 * r.h());
    r.box.setTextboxLine(30, QStringLiteral("End Sub"));
    EXPECT_GE(r.box.textArea().image().height(), 40 * r.h());
    EXPECT_TRUE(hasPixel(r.row(30), isBlue));
}

// The rightmost column of `image` in rows [top, top + height) that is not white; -1 for none.
int rightmostInk(const QImage& image, int top, int height)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = top; y < top + height; ++y)
            if ((image.pixel(x, y) | 0xFF000000u) != qRgb(255, 255, 255))
                return x;
    return -1;
}

TEST(CodeBox, AWideViewClearsTheWholeRowBeforeANewLine)
{
    ReadyBox r;
    r.box.resize(1900, 200);
    r.box.setTextboxLine(0, QString(200, QLatin1Char('x')));   // reaches past x 1000
    ASSERT_GT(rightmostInk(r.box.textArea().image(), 0, r.h()), 1200);
    r.box.setTextboxLine(0, QStringLiteral("x"));
    EXPECT_LT(rightmostInk(r.box.textArea().image(), 0, r.h()), 20);
}

// Words stand at positions rounded one by one: the last glyph is copied whole all the same.
TEST(CodeBox, TheLastGlyphOfALineIsNotClipped)
{
    ReadyBox r;
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("a ");
    text += QStringLiteral("Then");
    r.box.setTextboxLine(0, text);
    const int drawn = rightmostInk(r.box.lineBuffer().image(), 0, r.h());
    ASSERT_GT(drawn, vbRound(r.box.TextWidth(text)));   // the rounded positions run past the measure
    EXPECT_EQ(rightmostInk(r.box.textArea().image(), 0, r.h()), drawn + 1);   // copied at x 1
}

TEST(CodeBox, IndexOutsideTheStoreIsRefused)
{
    ReadyBox r;
    EXPECT_FALSE(r.box.setTextboxLine(1001, QStringLiteral("x")));
    EXPECT_FALSE(r.box.setTextboxLine(-1, QStringLiteral("x")));
    EXPECT_EQ(r.box.TextboxLine(1001), QString());
    EXPECT_FALSE(r.box.LineSyntaxHilight(1001, 1));
}

TEST(CodeBox, TypedKeysEditTheTextAndMoveLines)
{
    ReadyBox r;
    r.box.show();
    QSignalSpy lines(&r.box, &CodeBox::LineChanged);
    QTest::keyClicks(&r.box, QStringLiteral("If x"));
    EXPECT_EQ(r.box.TextboxLine(0), QStringLiteral("If x"));
    QTest::keyClick(&r.box, Qt::Key_Left);
    QTest::keyClick(&r.box, Qt::Key_Return);
    EXPECT_EQ(r.box.TextboxLine(0), QStringLiteral("If "));
    EXPECT_EQ(r.box.TextboxLine(1), QStringLiteral("x"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.at(0), (QList<QVariant>{0, 1}));
    // The caret kept its column (4), beyond the end of "x": Home, then Backspace joins.
    QTest::keyClick(&r.box, Qt::Key_Home);
    QTest::keyClick(&r.box, Qt::Key_Backspace);
    EXPECT_EQ(r.box.TextboxLine(0), QStringLiteral("If x"));
    EXPECT_EQ(r.box.Current_Line(), 0);
    EXPECT_TRUE(hasPixel(r.row(0), isBlue));
}

// Delete as the X11 keyboard delivers it: Qt::Key_Delete with the text "\x7f".
void pressDelete(QWidget* w)
{
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier);
}

TEST(CodeBox, DeleteRemovesACharacterOrJoinsLinesAndTypesNothing)
{
    ReadyBox r;
    r.box.show();
    r.box.setTextboxLine(0, QStringLiteral("Iff x "));
    r.box.setTextboxLine(1, QStringLiteral("Then y"));
    pressDelete(&r.box);   // the caret stands before the first character
    EXPECT_EQ(r.box.TextboxLine(0), QStringLiteral("ff x "));
    QTest::keyClick(&r.box, Qt::Key_End);
    pressDelete(&r.box);   // at the line end: the next line joins
    EXPECT_EQ(r.box.TextboxLine(0), QStringLiteral("ff x Then y"));
    EXPECT_FALSE(r.box.TextboxLine(0).contains(QChar(0x7F)));
    EXPECT_TRUE(hasPixel(r.row(0), isBlue));   // "Then" keeps its keyword colour
}

// Every control that takes keys through the shared helper raises no KeyPress for Delete, and
// one for a letter.
TEST(ControlKeys, DeleteRaisesNoKeyPressInAnyControl)
{
    ReadyBox code;
    FlowShape node;
    CoolerBar toolbar;
    struct Case
    {
        const char* name;
        QWidget* widget;
        QSignalSpy spy;
    };
    Case cases[] = {
        {"code view", &code.box, QSignalSpy(&code.box, &CodeBox::KeyPress)},
        {"node", &node, QSignalSpy(&node, &FlowShape::KeyPress)},
        {"toolbar", &toolbar, QSignalSpy(&toolbar, &CoolerBar::KeyPress)},
    };
    for (Case& c : cases) {
        pressDelete(c.widget);
        EXPECT_EQ(c.spy.size(), 0) << c.name;
        QTest::keyClick(c.widget, Qt::Key_A);
        ASSERT_EQ(c.spy.size(), 1) << c.name;
        EXPECT_EQ(c.spy.at(0).last().toInt(), 'a') << c.name;
    }
}

TEST(CodeBox, NewControlTakesNoKeysUntilRead)
{
    CodeBox box;
    box.InitProperties();
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_EQ(box.TextboxLine(0), QString());
    EXPECT_EQ(box.Keywords(), codebox::defaultKeywords());
}

TEST(CodeBox, OneKeyRedrawsOnlyTheCaretRow)
{
    ReadyBox r;
    for (int i = 0; i <= codebox::kLastIndex; ++i)
        r.box.setTextboxLine(i, QStringLiteral("Dim x%1 As Integer").arg(i));
    r.box.takeDrawnRegion();
    QTest::keyClick(&r.box, Qt::Key_Z);
    const QRect drawn = r.box.takeDrawnRegion().boundingRect();
    EXPECT_EQ(drawn.top(), 0);
    EXPECT_LT(drawn.bottom(), r.h());
    EXPECT_EQ(r.box.TextboxLine(0), QStringLiteral("zDim x0 As Integer"));
}

TEST(CodeBox, DragHighlightsAndAKeyErasesIt)
{
    ReadyBox r;
    r.box.setTextboxLine(0, QStringLiteral("abcdefgh"));
    r.box.setTextboxLine(1, QStringLiteral("ijklmnop"));
    r.box.setTextboxLine(2, QStringLiteral("qrstuvwx"));
    const int w = vbRound(r.box.TextWidth(QStringLiteral("a")));
    const int h = r.h();
    // From character 3 of line 0 down to the middle of character 2 of line 2.
    r.drag(QPoint(2 * w + 1, h / 2), QPoint(w + w / 2, 2 * h + h / 2));
    const QRgb highlight = qRgb(0xA5, 0xA5, 0xFF);
    EXPECT_EQ(r.at(2 * w + 2, 0), highlight);            // anchor line from the anchor on
    EXPECT_EQ(r.at(1, 0), qRgb(255, 255, 255));          // but not before it
    EXPECT_EQ(r.at(5 * w, h), highlight);                // line 1 whole (selected background)
    EXPECT_EQ(r.at(w, 2 * h), highlight);                // line 2 up to the pointer
    EXPECT_EQ(r.at(4 * w, 2 * h), qRgb(255, 255, 255));  // and no further
    EXPECT_TRUE(r.box.model().selected(1));
    EXPECT_FALSE(r.box.blinking());
    QTest::keyClick(&r.box, Qt::Key_End);
    EXPECT_FALSE(r.box.model().selected(1));
    EXPECT_EQ(r.at(5 * w, h), qRgb(255, 255, 255));
}

// A column of the row dark from its top to its bottom: a caret stroke (letters never fill one).
bool hasCaretStroke(const QImage& row)
{
    for (int x = 0; x < row.width(); ++x) {
        bool whole = true;
        for (int y = 0; y < row.height() && whole; ++y)
            whole = isDark(QColor(row.pixel(x, y)));
        if (whole)
            return true;
    }
    return false;
}

// Real clicks: the caret goes to the clicked line, up to the last line that holds text, and a
// key typed next lands there; the stroke on the line it left is gone for good.
TEST(CodeBox, AClickPlacesTheCaretOnTheClickedLineAndLeavesNoStrokeBehind)
{
    ReadyBox r;
    r.box.show();
    for (int i = 0; i <= 9; ++i)
        r.box.setTextboxLine(i, QStringLiteral("Line %1").arg(i));
    const int h = r.h();
    const auto click = [&](int row) {
        QTest::mouseClick(&r.box, Qt::LeftButton, {}, QPoint(250, row * h + h / 2));
    };
    const struct { int clicked, caret; } clicks[] = {{5, 5}, {9, 9}, {2, 2}, {14, 9}};
    for (const auto& c : clicks) {
        click(c.clicked);
        EXPECT_EQ(r.box.model().caretLine(), c.caret) << "clicked row " << c.clicked;
    }
    click(6);
    QTest::keyClicks(&r.box, QStringLiteral("x"));
    EXPECT_EQ(r.box.TextboxLine(6), QStringLiteral("Line 6x"));
    ASSERT_TRUE(hasCaretStroke(r.row(6))) << "the caret is drawn after the typed key";
    click(2);
    QTest::keyClicks(&r.box, QStringLiteral("y"));
    EXPECT_EQ(r.box.TextboxLine(2), QStringLiteral("Line 2y"));
    EXPECT_FALSE(hasCaretStroke(r.row(6))) << "a ghost caret stays on the line the click left";
    EXPECT_TRUE(hasCaretStroke(r.row(2)));
}

TEST(CodeBox, MarkersColourTheRow)
{
    ReadyBox r;
    r.box.setTextboxLine(2, QStringLiteral("If x Then"));
    const struct
    {
        int marker;
        QRgb background;
    } cases[] = {{1, qRgb(255, 255, 0)}, {2, qRgb(0x80, 0, 0)}, {3, qRgb(255, 255, 255)}};
    for (const auto& c : cases) {
        ASSERT_TRUE(r.box.LineSyntaxHilight(2, c.marker));
        EXPECT_EQ(r.at(r.box.TextWidth(QStringLiteral("If x")) + 2, 2 * r.h()), c.background) << c.marker;
        EXPECT_FALSE(hasPixel(r.row(2), isBlue)) << c.marker;
    }
}

TEST(CodeBox, IntervalDrivesTheBlink)
{
    ReadyBox r;  // the saved Interval defaults to 0: a still caret
    EXPECT_FALSE(r.box.blinking());
    r.box.setInterval(400);
    EXPECT_TRUE(r.box.blinking());
    r.box.setTextboxLine(0, QStringLiteral("x"));
    const QImage before = r.row(0);
    r.box.blinkTick();  // caret shown: a black stroke at x 1
    EXPECT_TRUE(r.box.model().blinkState());
    EXPECT_NE(r.row(0), before);
    r.box.blinkTick();
    EXPECT_EQ(r.row(0), before);
    r.box.setInterval(0);
    EXPECT_FALSE(r.box.blinking());
}

// The real timer: a hidden view (the chart's code view until the user switches to it) keeps
// its small surfaces however large its geometry, and blinks on them once it is shown.
TEST(CodeBox, HiddenViewsTicksLeaveItsSurfacesAlone)
{
    ReadyBox r;
    r.box.setInterval(5);
    r.box.resize(1900, 1100);
    const QSize small = r.box.textArea().image().size();
    ASSERT_LT(small.width(), 1900);
    QTest::qWait(40);
    EXPECT_EQ(r.box.textArea().image().size(), small);
    EXPECT_EQ(r.box.cleanBuffer().image().size(), small);
    r.box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r.box));
    EXPECT_EQ(r.box.textArea().image().size(), QSize(1900, 1100));
    const bool state = r.box.model().blinkState();
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.box.model().blinkState() != state; }, 2000));
}

TEST(CodeBox, StoredPropertiesRoundTripKeepingEveryLine)
{
    ReadyBox a;
    for (int i = 0; i <= 60; ++i)
        a.box.setTextboxLine(i, QStringLiteral("line %1").arg(i));
    a.box.setTextboxLine(1000, QStringLiteral("last"));
    a.box.setKeywords(QStringLiteral("Foo,Bar"));
    a.box.setKeywordColor(0x123456);
    a.box.setInterval(250);
    a.box.setCurrent_Line(7);
    a.box.setTop_Line(3);
    PropertyBag saved;
    a.box.WriteProperties(saved, kAmbient);
    EXPECT_FALSE(saved.contains(QStringLiteral("TextboxLine61")));  // empty lines are not stored
    EXPECT_FALSE(saved.contains(QStringLiteral("MousePointer")));   // defaults are not stored

    ReadyBox b(saved);
    EXPECT_EQ(b.box.TextboxLine(60), QStringLiteral("line 60"));
    EXPECT_EQ(b.box.TextboxLine(1000), QStringLiteral("last"));
    EXPECT_EQ(b.box.Keywords(), QStringLiteral("Foo,Bar"));
    EXPECT_TRUE(b.box.IsKeyword(QStringLiteral("bar")));  // the table is built as the keys are read
    EXPECT_FALSE(a.box.IsKeyword(QStringLiteral("bar")));  // setting the list alone does not
    EXPECT_EQ(b.box.KeywordColor(), 0x123456u);
    EXPECT_EQ(b.box.Interval(), 250);
    EXPECT_EQ(b.box.Current_Line(), 7);
    EXPECT_EQ(b.box.Top_Line(), 3);
    EXPECT_EQ(b.box.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(b.box.model().lastLine(), codebox::kLastLineAfterRead);
    EXPECT_EQ(b.box.model().caretColumn(), 1);
}

TEST(CodeBox, StoredCaretLineIsKeptInsideTheStore)
{
    PropertyBag bag = designBag();
    bag.write(QStringLiteral("Current_Line"), 5000, 0);
    ReadyBox r(bag);
    EXPECT_EQ(r.box.Current_Line(), codebox::kLastIndex);
    r.box.setCurrent_Line(-7);
    EXPECT_EQ(r.box.Current_Line(), 0);
}

TEST(CodeBox, AlphaBlendRefusesAnOverflowingLevel)
{
    Canvas target(QSize(4, 4));
    QImage source(4, 4, QImage::Format_RGB32);
    source.fill(Qt::blue);
    EXPECT_FALSE(CodeBox::Alpha_Blend(target, source, 0, 0, 0, 0, 4, 4, 4, 4, 40000));
    EXPECT_TRUE(CodeBox::Alpha_Blend(target, source, 0, 0, 0, 0, 4, 4, 4, 4, 90));
}

TEST(CodeBox, ResizeRaisesTheEventAndSizesTheSurfaces)
{
    CodeBox box;
    QSignalSpy resized(&box, &CodeBox::Resize);
    box.resize(300, 200);
    box.show();
    EXPECT_EQ(resized.size(), 1);
    EXPECT_EQ(box.textArea().size(), QSize(300, 200));
    EXPECT_EQ(box.cleanBuffer().size(), QSize(300, 200));
    EXPECT_EQ(box.lineBuffer().size().width(), 300);
    EXPECT_EQ(box.selectorSize().width(), CodeBox::kSelectorWidth);
}

} // namespace
