// The screen capture tool: the region arithmetic, the size label's colour, the capture window
// on an injected snapshot (never the real screen), and the hidden main window of the tool.
#include "tools/capture/frmCapture.h"
#include "tools/capture/frmMain.h"

#include "platform/Forms.h"
#include "tools/capture/ScreenSnapshot.h"
#include "tools/editor/WindowEditor.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every pixel differs from its neighbours, so a copy from the wrong place shows.
QImage patternScreen()
{
    QImage image(1920, 1200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4 | (y >> 8)) & 0xFF);
    }
    return image;
}

QImage plainScreen(QColor colour)
{
    QImage image(1920, 1200, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Gives every label the same 40 x 12 size, so the tests of whether a label fits and where it goes
// depend on no font.
QSizeF measureFixed(const QString&) { return QSizeF(40, 12); }

// Tests run the capture window on a snapshot held in `screen`, with the clipboard seeded so that
// any copy, or the lack of one, can be seen.
class CaptureWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The grabber reads `screen` each time it is called, not when it is set, so a test that
        // assigns `screen` before open() changes what the window freezes.
        screensnapshot::setGrabber([this] { return screen; });
        QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    }
    void TearDown() override
    {
        // Windows are unloaded before the grabber is cleared, because the grabber refers to this
        // fixture and must not outlive it.
        testsupport::unloadAllWindows();
        screensnapshot::setGrabber({});
    }
    frmCapture* open()
    {
        auto* w = Forms::get<frmCapture>();
        w->show();
        return w;
    }
    // A window counts as closed once Forms::find no longer returns a frmCapture.
    static bool unloaded() { return Forms::find<frmCapture>() == nullptr; }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    // Every one of its 1920 x 1200 pixels is distinct: blue holds bits 8 and up of x and y. For
    // example, (300, 200) is red 44, green 200, blue 1 << 4 = 16.
    QImage screen = patternScreen();
};

} // namespace

// normalised takes x0, x1, y0, y1 in any order and returns the top-left corner with a width and
// height that are never negative. Fractions round half to even: 100.5 and 300.5 give 100 and 300,
// width 200; 50.5 and 201.5 give 50 and 202, height 152.
TEST(CaptureRegion, NormalisedFromAnyTwoCorners)
{
    struct Case
    {
        float x0, x1, y0, y1;
        QRect expected;
        const char* name;
    } cases[] = {
        {100, 300, 50, 200, QRect(100, 50, 200, 150), "top-left to bottom-right"},
        {300, 100, 200, 50, QRect(100, 50, 200, 150), "bottom-right to top-left"},
        {300, 100, 50, 200, QRect(100, 50, 200, 150), "top-right to bottom-left"},
        {100.5f, 300.5f, 50.5f, 201.5f, QRect(100, 50, 200, 152), "halves to even"},
        {100, 100, 50, 200, QRect(100, 50, 0, 150), "same column: empty"},
        {100, 300, 80, 80, QRect(100, 80, 200, 0), "same row: empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(capture::normalised(c.x0, c.x1, c.y0, c.y1), c.expected) << c.name;
    EXPECT_EQ(capture::sizeLabel(120, 45), QStringLiteral("120x45"));
}

// The cases treat the pixel as one number and compare it with 31127.5: red 151 + green 121 * 256 =
// 31127 gets white text, and one more red gets black. Any blue outweighs the largest red and
// green.
TEST(CaptureRegion, LabelColourAboveHalfOf62255)
{
    const VbColor black = 0, white = 0xFFFFFF;
    struct Case
    {
        VbColor pixel;
        VbColor expected;
        const char* name;
    } cases[] = {
        {vb::rgb(0, 0, 0), white, "black screen"},
        {31127, white, "31127 is below 31127.5"},
        {31128, black, "31128 is above it"},
        {vb::rgb(151, 121, 0), white, "green 121 and red 151 make 31127"},
        {vb::rgb(152, 121, 0), black, "one more red"},
        {vb::rgb(255, 255, 0), black, "yellow"},
        {vb::rgb(0, 0, 1), black, "any blue is above"},
        {vb::rgb(255, 0, 0), white, "pure red is a small number"},
        {vb::rgb(255, 255, 255), black, "white screen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(capture::labelColour(c.pixel), c.expected) << c.name;
}

// The rectangle from (300, 200) to (100, 50) is 200 x 150. The label is placed only when the
// rectangle is strictly wider and higher than the measured text: 40 or 12 fails, 41 x 13 passes.
TEST(CaptureRegion, LabelOnlyWhenItFitsCentredOnTheRectangle)
{
    const QImage screen = plainScreen(QColor(0, 0, 200));
    auto label = capture::bandLabel({300, 200}, {100, 50}, screen, measureFixed);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, QStringLiteral("200x150"));
    EXPECT_EQ(label->at, QPoint(180, 119));  // centre (200, 125) less half of 40 x 12
    EXPECT_EQ(label->colour, 0u);            // blue screen: black text
    EXPECT_FALSE(capture::bandLabel({100, 50}, {140, 200}, screen, measureFixed)) << "40 wide is not less than 40";
    EXPECT_FALSE(capture::bandLabel({100, 50}, {300, 62}, screen, measureFixed)) << "12 high is not less than 12";
    EXPECT_TRUE(capture::bandLabel({100, 50}, {141, 63}, screen, measureFixed));
    const auto onBlack = capture::bandLabel({0, 0}, {101, 51}, plainScreen(Qt::black), measureFixed);
    ASSERT_TRUE(onBlack);
    EXPECT_EQ(onBlack->colour, 0xFFFFFFu);
    EXPECT_EQ(onBlack->at, QPoint(30, 20)) << "centre (50.5, 25.5) less (20, 6), halves to even";
}

// Region decides what each press means. When nothing has started, buttons 1 and 2 both start a
// region. When a region has started, button 2 resets it and button 1 finishes it. Button 4 does
// nothing in either state.
TEST(CaptureRegion, PressesStartResetAndFinish)
{
    capture::Region r;
    EXPECT_EQ(r.mouseDown(2, 10, 20), capture::Press::Start) << "any button starts";
    EXPECT_TRUE(r.started());
    EXPECT_EQ(r.startX(), 10);
    EXPECT_EQ(r.mouseDown(4, 50, 60), capture::Press::Nothing) << "middle button";
    EXPECT_EQ(r.mouseDown(2, 50, 60), capture::Press::Reset);
    EXPECT_FALSE(r.started());
    EXPECT_EQ(r.mouseDown(1, 30, 40), capture::Press::Start);
    EXPECT_EQ(r.startY(), 40);
    EXPECT_EQ(r.mouseDown(1, 70, 80), capture::Press::Finish);
}

TEST_F(CaptureWindow, LoadsOverTheWholeScreenWithTheFrozenPicture)
{
    frmCapture* w = open();
    EXPECT_EQ(w->geometry(), QRect(0, 0, 1920, 1200));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Both the geometry and the surface match the snapshot, so the window covers the whole screen
    // with the frozen picture.
    EXPECT_TRUE(w->surface().image().copy(0, 0, 1920, 1200) == screen);
    EXPECT_FALSE(w->RegionStarted());
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor) << "default pointer while idle";
    // The crosshair is a 32 x 32 bitmap with its hot spot at (15, 14); the idle window keeps the
    // arrow.
    const QCursor cross = frmCapture::crosshairCursor();
    EXPECT_EQ(cross.hotSpot(), QPoint(15, 14));
    EXPECT_EQ(cross.pixmap().size(), QSize(32, 32));
}

TEST_F(CaptureWindow, TwoClicksCopyExactlyTheRegionOfTheFrozenScreen)
{
    frmCapture* w = open();
    // Press and release mark nothing by themselves: the release is ignored.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(300, 200));
    // The first click starts the region at (300, 200) and switches to the bitmap crosshair.
    EXPECT_TRUE(w->RegionStarted());
    EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(w->cursor().hotSpot(), QPoint(15, 14)) << "the crosshair while marking";
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 50), w->mapToGlobal(QPointF(100, 50)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    const QImage shown = w->surface().image();
    // The band is drawn by XOR with 0x00FFFFFF, which flips red, green and blue but keeps alpha.
    // Points (100, 50) and (200, 50) lie on the band's top edge, and (150, 100) lies inside it.
    EXPECT_EQ(shown.pixel(100, 50), screen.pixel(100, 50) ^ 0x00FFFFFFu) << "the band inverts";
    EXPECT_EQ(shown.pixel(200, 50), screen.pixel(200, 50) ^ 0x00FFFFFFu);
    EXPECT_EQ(shown.pixel(150, 100), screen.pixel(150, 100)) << "inside the band";
    // Moving only redraws the band; nothing reaches the clipboard until the second click.
    EXPECT_EQ(clipboardText(), QStringLiteral("keep"));

    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(100, 50));
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(200, 150));
    // The clipboard may hand back another format, so the image is converted before the comparison.
    // The copy comes from the frozen snapshot, not from the surface with the band drawn on it.
    EXPECT_TRUE(copied.convertToFormat(QImage::Format_RGB32) == screen.copy(100, 50, 200, 150))
        << "the frozen screen without the band or the label";
    EXPECT_TRUE(unloaded());
}

// Marks (100, 100) to (400, 300) on a plain screen. It then counts pixels inside the band that
// exactly match each text colour, made opaque with 0xFF000000. At least 10 must match the expected
// colour and none the other.
TEST_F(CaptureWindow, LabelDrawnInBlackOrWhiteByTheCentrePixel)
{
    struct Case
    {
        QColor screenColour;
        QRgb expected, other;
        const char* name;
    } cases[] = {
        {QColor(0, 0, 1), qRgb(0, 0, 0), qRgb(255, 255, 255), "blue above 31127.5: black"},
        {QColor(151, 121, 0), qRgb(255, 255, 255), qRgb(0, 0, 0), "31127: white"},
    };
    for (const Case& c : cases) {
        screen = plainScreen(c.screenColour);
        frmCapture* w = open();
        w->Form_MouseDown(1, 0, 100, 100);
        w->Form_MouseMove(0, 0, 400, 300);
        const QImage shown = w->surface().image();
        int expected = 0, other = 0;
        for (int y = 110; y < 290; ++y) {
            for (int x = 110; x < 390; ++x) {
                expected += shown.pixel(x, y) == (c.expected | 0xFF000000u);
                other += shown.pixel(x, y) == (c.other | 0xFF000000u);
            }
        }
        EXPECT_GT(expected, 10) << c.name;
        EXPECT_EQ(other, 0) << c.name;
        // Unloading between cases makes the next open() build a fresh window from the reassigned
        // `screen`.
        testsupport::unloadAllWindows();
    }
}

// A 10 x 8 band gets no label, so every pixel strictly inside it is still the frozen screen's.
TEST_F(CaptureWindow, NoLabelWhileTheRectangleIsTooSmall)
{
    screen = plainScreen(QColor(0, 0, 1));
    frmCapture* w = open();
    w->Form_MouseDown(1, 0, 100, 100);
    w->Form_MouseMove(0, 0, 110, 108);
    const QImage shown = w->surface().image();
    for (int y = 101; y < 108; ++y)
        for (int x = 101; x < 110; ++x)
            ASSERT_EQ(shown.pixel(x, y), screen.pixel(x, y)) << x << "," << y;
}

TEST_F(CaptureWindow, EmptyRectangleLeavesTheClipboardAndStillCloses)
{
    frmCapture* w = open();
    w->Form_MouseDown(1, 0, 100, 100);
    // Both presses are at x 100, so the region has zero width. The window still unloads but copies
    // nothing.
    w->Form_MouseDown(1, 0, 100, 300);
    EXPECT_EQ(clipboardText(), QStringLiteral("keep"));
    EXPECT_TRUE(unloaded());
}

TEST_F(CaptureWindow, RightClickDropsTheRegion)
{
    frmCapture* w = open();
    w->Form_MouseDown(1, 0, 100, 100);
    w->Form_MouseMove(0, 0, 300, 250);
    // Button 2 on a started region drops it, restores the frozen picture and the arrow cursor.
    w->Form_MouseDown(2, 0, 300, 250);
    EXPECT_FALSE(w->RegionStarted());
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor) << "the default pointer again";
    EXPECT_TRUE(w->surface().image().copy(0, 0, 1920, 1200) == screen) << "band and label gone";
    w->Form_MouseMove(0, 0, 500, 500);
    EXPECT_TRUE(w->surface().image().copy(0, 0, 1920, 1200) == screen) << "no band while idle";
    // The next click starts a new region at its own place.
    w->Form_MouseDown(1, 0, 400, 400);
    EXPECT_TRUE(w->RegionStarted());
    EXPECT_EQ(w->RegionStartX(), 400);
    // Button 4 leaves the new region as it is. The next button 1 finishes at (410, 420), giving a
    // 10 x 20 copy from (400, 400).
    w->Form_MouseDown(4, 0, 450, 450);
    EXPECT_TRUE(w->RegionStarted()) << "the middle button does nothing";
    w->Form_MouseDown(1, 0, 410, 420);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(10, 20));
    EXPECT_TRUE(unloaded());
}

TEST_F(CaptureWindow, EscClosesWithoutCopying)
{
    frmCapture* w = open();
    w->Form_MouseDown(1, 0, 100, 100);
    // Esc closes even with a region started, and copies nothing.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(unloaded());
    EXPECT_EQ(clipboardText(), QStringLiteral("keep"));
}

TEST_F(CaptureWindow, OtherKeysDoNothing)
{
    frmCapture* w = open();
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_FALSE(unloaded());
}

// ---- the tool's hidden main window ---------------------------------------------------------

class CaptureMain : public ::testing::Test
{
protected:
    void TearDown() override { testsupport::unloadAllWindows(); }
};

// The main window loads hidden with a fixed size. The tray menu is not built until BuildTrayMenu
// is called.
TEST_F(CaptureMain, LoadsHiddenWithItsIconAndTip)
{
    auto* w = Forms::get<frmMain>();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Screen Capture"));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "fixed single frame";
    const QList<QSize> sizes = frmMain::toolIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_EQ(w->trayIconData().uID, 1);
    EXPECT_EQ(w->trayIconData().szTip,
              QStringLiteral("Double click to capture image, right click for options!"));
    // The offscreen desktop has no notification area: the window carries on without an icon.
    EXPECT_EQ(w->trayIconData().added, w->trayIcon() != nullptr);
    EXPECT_EQ(w->TrayMenu(), nullptr);
}

TEST_F(CaptureMain, BuildTrayMenuMakesTheSixEntries)
{
    auto* w = Forms::get<frmMain>();
    w->BuildTrayMenu();
    ASSERT_NE(w->TrayMenu(), nullptr);
    const QList<QAction*> actions = w->TrayMenu()->actions();
    ASSERT_EQ(actions.size(), 6);
    // Separators carry an id in their data just as the entries do, and both separators share the
    // same id.
    const struct
    {
        const char* text;  // nullptr: separator
        int id;
    } expected[] = {{"Cancel", 0x6000},        {nullptr, 0x6001},
                    {"Capture Image", 0x6002}, {"Capture Web Color", 0x6003},
                    {nullptr, 0x6001},         {"Exit", 0x6004}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(actions[i]->isSeparator(), expected[i].text == nullptr) << i;
        if (expected[i].text) {
            EXPECT_EQ(actions[i]->text(), QString::fromLatin1(expected[i].text)) << i;
        }
        EXPECT_EQ(actions[i]->data().toInt(), expected[i].id) << i;
    }
    EXPECT_EQ(w->TrayMenu()->defaultAction(), actions[0]) << "Cancel is the default item";
}

TEST_F(CaptureMain, UnloadClosesEveryOtherWindow)
{
    // A plain grabber lets the capture window load without the real screen. It takes no capture,
    // so it is cleared before the checks.
    screensnapshot::setGrabber([] { return plainScreen(Qt::gray); });
    auto* main = Forms::get<frmMain>();
    main->BuildTrayMenu();
    // The QPointer turns null once the menu is deleted, which shows that unloading the main window
    // destroys the menu.
    QPointer<QMenu> menu = main->TrayMenu();
    Forms::get<WindowEditor>()->show();
    Forms::get<frmCapture>();
    Forms::unload(main);
    screensnapshot::setGrabber({});
    EXPECT_EQ(Forms::find<WindowEditor>(), nullptr);
    EXPECT_EQ(Forms::find<frmCapture>(), nullptr);
    EXPECT_EQ(Forms::find<frmMain>(), nullptr);
    EXPECT_TRUE(menu.isNull()) << "the menu is destroyed";
}
