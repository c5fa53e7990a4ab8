// The window editor: the palette's cells and bevel, the frame's three handles, and the window.
#include "tools/editor/WindowEditor.h"

#include "platform/Forms.h"
#include "tools/capture/ScreenSnapshot.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using windoweditor::FrameHandles;
using windoweditor::TwipRect;

namespace {

// Loads the palette from the resources; the canvas tests paint it and the window test compares the
// window's background against it.
QImage palettePicture() { return QImage(QStringLiteral(":/toolbar/palette.png")); }

// Builds a new canvas on each call, so every case starts from the bare palette with no bevel. The
// 80 by 200 area is larger than the 58 by 169 picture, which leaves room for presses just outside
// it.
Canvas paletteSurface()
{
    Canvas c(QSize(80, 200));
    c.setBackColor(0x8000000F);
    c.setPicture(palettePicture());
    c.cls();
    return c;
}

// The palette as it shows with the cell at (left, top) bevelled.
QImage bevelled(int left, int top)
{
    // Draws the 25-pixel bevel that one pressed cell should get. For example, bevelled(31, 2)
    // draws dark pixels along row 2 for x 31 to 55 and down column 31, and light pixels along row
    // 27 and down column 56. This is why the window test expects white at (56, 2). The corner
    // pixel at (left + 25, top + 25) is never set, because k stops at 24.
    QImage image = paletteSurface().image();
    const QRgb dark = qRgb(0x60, 0x60, 0x60), light = qRgb(0xFF, 0xFF, 0xFF);
    for (int k = 0; k < 25; ++k) {
        image.setPixel(left + k, top, dark);
        image.setPixel(left, top + k, dark);
        image.setPixel(left + k, top + 25, light);
        image.setPixel(left + 25, top + k, light);
    }
    return image;
}

// Every palette test presses the same grid of 25 by 25 cells, and only the index order varies. The
// table below works out cell lefts of 2 and 31 and tops of 2, 30 and so on up to 142.
std::int16_t pressPalette(Canvas& c, float x, float y, int indexCountType = 1)
{
    return windoweditor::DrawButtons(c, x, y, 25, 25, 2, 6, 4, 3, indexCountType, 2, 2);
}

// sendEvent delivers the event before it returns, so the checks that follow see its effect. A move
// can also carry held buttons that differ from the button that changed.
void sendMouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

// The designed size matters because the window test copies exactly 58 by 169 pixels from the
// window's surface.
TEST(WindowEditorPalette, PictureIsTheDesignedSize)
{
    const QImage palette = palettePicture();
    EXPECT_EQ(palette.size(), QSize(58, 169));
    EXPECT_EQ(palette.pixelColor(0, 0), QColor(192, 192, 192)) << "light grey ground";
}

TEST(WindowEditorPalette, DrawButtonsTable)
{
    struct Case
    {
        float x, y;
        int indexCountType;
        int index;
        int cellLeft, cellTop;  // -1: nothing drawn
        const char* name;
    } cases[] = {
        {15, 15, 1, 0, 2, 2, "first cell"},
        {40, 15, 1, 1, 31, 2, "second column"},
        {15, 40, 1, 2, 2, 30, "first cell of the second row"},
        {15, 200, 1, 14, -1, -1, "below the palette: row 7, nothing drawn"},
        {40, 15, 0, 6, 31, 2, "index order 0 counts down the columns"},
        {40, 150, 0, 11, 31, 142, "index order 0, last cell"},
        {30, 15, 1, 0, 2, 2, "pixel column 30 still hits column 0"},
        {31, 15, 1, 1, 31, 2, "pixel column 31 hits column 1"},
        {15, 29, 1, 0, 2, 2, "pixel row 29 still hits row 0"},
        {15, 30, 1, 2, 2, 30, "pixel row 30 hits row 1"},
        {30.5f, 15, 1, 0, 2, 2, "28.5 rounds to even 28: column 0"},
        {31.5f, 15, 1, 1, 31, 2, "29.5 rounds to even 30: column 1"},
        {0, 0, 1, 0, 2, 2, "the offset's pixels truncate toward zero into the first cell"},
        {-40, 15, 1, -1, -1, -1, "left of the palette: column -1 draws nothing"},
        {15, -40, 1, -2, -1, -1, "above the palette: row -1 draws nothing"},
        {70, 15, 1, 2, -1, -1, "right of the palette: column 2 draws nothing"},
    };
    // Each case gets a fresh surface. A press with a cell left of -1 must leave the image exactly
    // as it was before the press.
    for (const Case& c : cases) {
        Canvas surface = paletteSurface();
        const QImage before = surface.image();
        EXPECT_EQ(pressPalette(surface, c.x, c.y, c.indexCountType), c.index) << c.name;
        const QImage expected = c.cellLeft < 0 ? before : bevelled(c.cellLeft, c.cellTop);
        EXPECT_TRUE(surface.image() == expected) << c.name;
    }
}

// Comparing against a single-cell bevel also proves that the second press inside the palette
// erased the first bevel.
TEST(WindowEditorPalette, PressOutsideKeepsTheEarlierBevel)
{
    Canvas surface = paletteSurface();
    pressPalette(surface, 40, 15);
    pressPalette(surface, 15, 200);
    EXPECT_TRUE(surface.image() == bevelled(31, 2));
    pressPalette(surface, 15, 15);  // the next bevel replaces the earlier one
    EXPECT_TRUE(surface.image() == bevelled(2, 2));
}

TEST(WindowEditorPalette, IndexStaysWithinSixteenBits)
{
    Canvas surface = paletteSurface();
    // A press at 1e9 on both axes gives an index past the 16-bit range, so it clamps to INT16_MAX.
    // Cells of zero size give 0.
    EXPECT_EQ(pressPalette(surface, 1e9f, 1e9f), INT16_MAX);
    EXPECT_EQ(windoweditor::DrawButtons(surface, 10, 10, 0, 0, 2, 6, 0, 0, 1, 2, 2), 0)
        << "a grid without cells";
}

// ---- handles ------------------------------------------------------------------------------

class FrameHandlesTest : public ::testing::Test
{
protected:
    // This is the area, in twips, inside which the frame and its handles must stay.
    FrameHandles h{6570, 4965};
};

TEST_F(FrameHandlesTest, DesignPlaces)
{
    EXPECT_EQ(h.frame(), (TwipRect{15, 15, 3330, 3165}));
    EXPECT_EQ(h.handle(0), (TwipRect{3345, 1530, 100, 100}));
    EXPECT_EQ(h.handle(1), (TwipRect{3345, 3180, 100, 100}));
    EXPECT_EQ(h.handle(2), (TwipRect{1605, 3180, 100, 100}));
    EXPECT_EQ(FrameHandles::pointerFor(0), 9);
    EXPECT_EQ(FrameHandles::pointerFor(1), 8);
    EXPECT_EQ(FrameHandles::pointerFor(2), 7);
}

// The corner case works out as follows. A press at (50, 50) and a move of (300, 150) take the
// corner handle from (3345, 3180) to (3645, 3330). The frame jumps to (0, 0) and ends one twip
// before the handle, at 3644 by 3329. The other two handles follow the new size. A move of zero
// still recomputes the places, so the right handle's top becomes 1540 instead of the design's
// 1530.
TEST_F(FrameHandlesTest, DragTable)
{
    struct Case
    {
        int index;
        double dx, dy;
        TwipRect frame, right, corner, bottom;
        const char* name;
    } cases[] = {
        {1, 300, 150, {0, 0, 3644, 3329}, {3645, 1615, 100, 100}, {3645, 3330, 100, 100},
         {1772.5, 3330, 100, 100}, "corner: frame to 0,0 and both sizes"},
        {1, 0, 0, {0, 0, 3344, 3179}, {3345, 1540, 100, 100}, {3345, 3180, 100, 100},
         {1622.5, 3180, 100, 100}, "corner without moving still takes the frame to 0,0"},
        {0, 300, 150, {15, 15, 3644, 3165}, {3645, 1530, 100, 100}, {3645, 3180, 100, 100},
         {1772.5, 3180, 100, 100}, "right edge: width only"},
        {2, 300, 150, {15, 15, 3330, 3329}, {3345, 1615, 100, 100}, {3345, 3330, 100, 100},
         {1605, 3330, 100, 100}, "bottom edge: height only"},
        {1, -10000, -10000, {0, 0, 0, 0}, {0, 0, 100, 100}, {0, 0, 100, 100}, {0, 0, 100, 100},
         "corner past the origin: sizes clamp to 0, handles stay inside"},
        {0, -10000, 0, {15, 15, 0, 3165}, {0, 1530, 100, 100}, {0, 3180, 100, 100},
         {0, 3180, 100, 100}, "right edge past the left side"},
        {2, 0, -10000, {15, 15, 3330, 0}, {3345, 0, 100, 100}, {3345, 0, 100, 100},
         {1605, 0, 100, 100}, "bottom edge past the top"},
        {1, 10000, 10000, {0, 0, 6469, 4864}, {6470, 2382.5, 100, 100}, {6470, 4865, 100, 100},
         {3185, 4865, 100, 100}, "corner past the far side stays inside the area"},
    };
    for (const Case& c : cases) {
        // Each case uses its own handles, so an earlier drag never shifts the next case's starting
        // place.
        FrameHandles handles(6570, 4965);
        handles.press(c.index, 50, 50);
        // A held button value of 1 makes move report a change.
        EXPECT_TRUE(handles.move(c.index, 1, 50 + c.dx, 50 + c.dy)) << c.name;
        EXPECT_EQ(handles.frame(), c.frame) << c.name;
        EXPECT_EQ(handles.handle(0), c.right) << c.name;
        EXPECT_EQ(handles.handle(1), c.corner) << c.name;
        EXPECT_EQ(handles.handle(2), c.bottom) << c.name;
    }
}

TEST_F(FrameHandlesTest, NoButtonHeldChangesNothing)
{
    // With a button value of 0, move reports false and leaves both the frame and the handles at
    // their design places.
    h.press(1, 50, 50);
    EXPECT_FALSE(h.move(1, 0, 500, 500));
    EXPECT_EQ(h.frame(), (TwipRect{15, 15, 3330, 3165}));
    EXPECT_EQ(h.handle(1), (TwipRect{3345, 3180, 100, 100}));
}

TEST_F(FrameHandlesTest, AnyButtonDragsAndTheGrabPointIsRounded)
{
    h.press(0, 49.5, 50.5);  // halves to even: (50, 50)
    // The grab point rounds to (50, 50), so a move to (50, 50) is a drag of zero, even though
    // button 2 is held.
    EXPECT_TRUE(h.move(0, 2, 50, 50));
    EXPECT_EQ(h.handle(0).left, 3345);
    h.press(0, 10, 10);  // the grab point of the last press counts
    h.move(0, 4, 110, 10);
    EXPECT_EQ(h.handle(0).left, 3445);
    EXPECT_FALSE(h.move(3, 1, 0, 0)) << "only handles 0 to 2";
}

// ---- the window ---------------------------------------------------------------------------

class WindowEditorWindow : public ::testing::Test
{
protected:
    // Unloads every window that a test loaded, so no window carries into the next test.
    void TearDown() override { testsupport::unloadAllWindows(); }
};

TEST_F(WindowEditorWindow, LayoutAsDesigned)
{
    auto* w = Forms::get<WindowEditor>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Window Editor"));
    EXPECT_EQ(w->size(), QSize(506, 339));
    EXPECT_EQ(w->Combo1()->geometry(), QRect(1, 170, 59, 21));
    EXPECT_FALSE(w->Combo1()->isEditable());
    EXPECT_EQ(w->Combo1()->count(), 0);
    EXPECT_EQ(w->Text1()->geometry(), QRect(2, 195, 57, 19));
    EXPECT_TRUE(w->Text1()->text().isEmpty());
    EXPECT_EQ(w->Picture1()->geometry(), QRect(62, 3, 442, 335));
    EXPECT_EQ(w->PicFrm()->geometry(), QRect(1, 1, 222, 211));
    EXPECT_EQ(w->frmSize(0)->geometry(), QRect(223, 102, 7, 7));
    EXPECT_EQ(w->frmSize(1)->cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(w->frmSize(0)->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(w->frmSize(2)->cursor().shape(), Qt::SizeVerCursor);
    // The palette is the window's background at its top left.
    const QImage palette = palettePicture();
    // The palette is converted to RGB32 first, so the == comparison looks at pixels in a single
    // format.
    EXPECT_TRUE(w->surface().image().copy(0, 0, 58, 169) == palette.convertToFormat(QImage::Format_RGB32));
}

TEST_F(WindowEditorWindow, PaletteClickBevelsTheCell)
{
    auto* w = Forms::get<WindowEditor>();
    w->show();
    // A right click at (40, 15) is the same press as pressPalette(40, 15), so it bevels the cell
    // at (31, 2).
    QTest::mouseClick(w, Qt::RightButton, {}, QPoint(40, 15));
    EXPECT_EQ(w->surface().image().pixelColor(31, 2), QColor(0x60, 0x60, 0x60));
    EXPECT_EQ(w->surface().image().pixelColor(56, 2), QColor(Qt::white));
}

TEST_F(WindowEditorWindow, CornerDragThroughMouseEvents)
{
    auto* w = Forms::get<WindowEditor>();
    w->show();
    QWidget* corner = w->frmSize(1);
    // Here a move of 20 pixels is 300 twips, so 15 twips make one pixel.
    sendMouse(corner, QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton);
    // 20 pixels right and 10 down of the grab point: 300 and 150 twips.
    sendMouse(corner, QEvent::MouseMove, QPointF(23, 13), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w->PicFrm()->geometry(), QRect(0, 0, 243, 222));
    // This is the corner handle's twip place (3645, 3330) divided by 15.
    EXPECT_EQ(corner->geometry(), QRect(243, 222, 7, 7));
    EXPECT_EQ(w->frmSize(0)->geometry().topLeft(), QPoint(243, 108));
    // A move with no button held leaves everything where it is.
    sendMouse(corner, QEvent::MouseMove, QPointF(3, 3), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(corner->geometry(), QRect(243, 222, 7, 7));
}

TEST_F(WindowEditorWindow, ToolWindowsLoadByFormName)
{
    // While these windows load, a screen grab returns a plain darkCyan image of 1920 by 1200. The
    // grabber is cleared again at the end of the test.
    screensnapshot::setGrabber([] {
        QImage screen(QSize(1920, 1200), QImage::Format_RGB32);
        screen.fill(Qt::darkCyan);
        return screen;
    });
    const char* names[] = {"WindowEditor", "frmMain", "frmCapture", "frmGetColor"};
    for (const char* name : names) {
        // Loading by name must give a hidden widget whose objectName is that same name.
        QWidget* w = Forms::load(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(name));
        EXPECT_FALSE(w->isVisible()) << name << ": loading does not show it";
    }
    // Once loaded, the window can be found by name and is a real WindowEditor.
    EXPECT_NE(qobject_cast<WindowEditor*>(Forms::find(QStringLiteral("WindowEditor"))), nullptr);
    testsupport::unloadAllWindows();
    // Clears the grabber only after the windows are unloaded, so the empty grabber is never used
    // while they exist.
    screensnapshot::setGrabber({});
}
