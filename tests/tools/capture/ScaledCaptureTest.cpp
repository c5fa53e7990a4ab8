// The capture tool and the colour picker on a scaled display, where the frozen screen is in
// device pixels and the mouse in the window's pixels, and on a desktop that cannot be grabbed.
// The *OnScaledScreen* test grabs a real X screen scaled by 2 (ctest -R scaled-screen).
#include "tools/capture/frmCapture.h"
#include "tools/capture/frmGetColor.h"

#include "platform/Forms.h"
#include "tools/capture/ScreenSnapshot.h"
#include "support/TestSupport.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kBlue = qRgb(0x00, 0x80, 0xFF);    // "#0080FF": red 00, green 80, blue FF
constexpr QRgb kOrange = qRgb(0xFF, 0x80, 0x00);  // "#FF8000"

// A screen of `logical` window pixels at device pixel ratio 2: a pattern in which every device
// pixel differs from its neighbours, with a blue block at device pixels 400..499 x 300..399 and
// an orange one at half those places (where a reading that forgets the ratio lands).
QImage scaledScreen(QSize logical)
{
    QImage image(logical * 2, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4 | (y >> 8)) & 0xFF);
    }
    QPainter p(&image);
    p.fillRect(QRect(400, 300, 100, 100), QColor(kBlue));
    p.fillRect(QRect(200, 150, 50, 50), QColor(kOrange));
    p.end();
    image.setDevicePixelRatio(2);
    return image;
}

void moveTo(QWidget* w, QPointF at)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

class FrozenScreens : public ::testing::Test
{
protected:
    void SetUp() override { QGuiApplication::clipboard()->setText(QStringLiteral("keep")); }
    void TearDown() override
    {
        testsupport::unloadAllWindows();
        screensnapshot::setGrabber({});
    }
    template <class Window>
    Window* open()
    {
        auto* w = Forms::get<Window>();
        w->show();
        return w;
    }
};

// Picks at window point (225, 175), over device pixel (450, 350), and checks what is read.
void expectPickOverTheBlueBlock(frmGetColor* w)
{
    moveTo(w, QPointF(225, 175));
    EXPECT_EQ(w->lblColor()->text(), QStringLiteral(" Web Color: #0080FF"));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(225, 175));
    EXPECT_EQ(clipboardText(), QStringLiteral("0080FF")) << "red, green, blue: the pixel's own code";
}

// Marks window points (100, 100) to (200, 190): device pixels (200, 200) to (400, 380).
void expectCaptureOfDevicePixels(frmCapture* w, const QImage& frozen)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(100, 100));
    moveTo(w, QPointF(200, 190));
    const QImage shown = w->surface().image();
    EXPECT_EQ(shown.pixel(400, 380), frozen.pixel(400, 380) ^ 0x00FFFFFFu)
        << "the band's far corner at the device pixel under the pointer";
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(200, 190));
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(200, 180)) << "200 x 180 screen pixels, labelled \"200x180\"";
    QImage expected = frozen.copy(200, 200, 200, 180);
    expected.setDevicePixelRatio(1);
    EXPECT_TRUE(copied.convertToFormat(QImage::Format_RGB32) == expected);
}

} // namespace

TEST_F(FrozenScreens, PickerReadsTheDevicePixelUnderThePointer)
{
    const QImage screen = scaledScreen(QSize(1920, 1200));
    screensnapshot::setGrabber([screen] { return screen; });
    frmGetColor* w = open<frmGetColor>();
    EXPECT_EQ(w->geometry(), QRect(0, 0, 1920, 1200)) << "the window in its own pixels";
    moveTo(w, QPointF(100, 100));
    EXPECT_EQ(w->picPixel()->pos(), QPoint(112, 112)) << "the swatch beside the pointer";
    expectPickOverTheBlueBlock(w);
}

TEST_F(FrozenScreens, CaptureMarksAndCopiesDevicePixels)
{
    QImage screen = scaledScreen(QSize(1920, 1200));
    screensnapshot::setGrabber([screen] { return screen; });
    frmCapture* w = open<frmCapture>();
    screen.setDevicePixelRatio(1);
    EXPECT_TRUE(w->surface().image().copy(0, 0, 3840, 2400) == screen);
    // Shown at half size: every device pixel of the window is the frozen screen's own.
    const QImage painted = w->grab().toImage();
    EXPECT_EQ(painted.size(), QSize(1920, 1200));
    EXPECT_EQ(painted.pixel(225, 175), kBlue);
    expectCaptureOfDevicePixels(w, screen);
}

// A desktop that refuses to be grabbed (a null picture): the window says so, and neither tool
// touches the clipboard.
TEST_F(FrozenScreens, AScreenThatCannotBeGrabbedIsSaidAndTheClipboardKept)
{
    screensnapshot::setGrabber([] { return QImage(); });
    frmGetColor* picker = open<frmGetColor>();
    const QImage shown = picker->grab().toImage();
    ASSERT_FALSE(shown.isNull());
    bool anyLight = false;
    for (int y = 0; y < shown.height() && !anyLight; y += 2)
        for (int x = 0; x < shown.width() && !anyLight; ++x)
            anyLight = qGray(shown.pixel(x, y)) > 128;
    EXPECT_TRUE(anyLight) << "the window shows its message, not a black screen";
    moveTo(picker, QPointF(225, 175));
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(225, 175));
    EXPECT_EQ(Forms::find<frmGetColor>(), nullptr) << "a click closes it";
    EXPECT_EQ(clipboardText(), QStringLiteral("keep"));

    frmCapture* capture = open<frmCapture>();
    capture->CopyRegionToClipboard(10, 300, 10, 200);
    EXPECT_EQ(clipboardText(), QStringLiteral("keep"));
    QTest::mouseClick(capture, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(Forms::find<frmCapture>(), nullptr);
    EXPECT_EQ(clipboardText(), QStringLiteral("keep"));
}

// The real screen of an X display scaled by 2: a window painted with the blocks is grabbed by
// the tools themselves.
TEST_F(FrozenScreens, ToolsReadTheRealScreenOnScaledScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on X scaled by 2: ctest -R scaled-screen";
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->devicePixelRatio(), 2.0) << "QT_SCALE_FACTOR=2";
    const QSize logical = screen->geometry().size();
    const QImage pattern = scaledScreen(logical);
    QLabel backdrop(nullptr, Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    backdrop.setGeometry(screen->geometry());
    backdrop.setContentsMargins(0, 0, 0, 0);
    backdrop.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    backdrop.setPixmap(QPixmap::fromImage(pattern));  // ratio 2: each pixel one of the screen's
    backdrop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop, 5000));
    QTest::qWait(300);  // the X server has the pixels

    const QImage grabbed = screensnapshot::take(screen);
    ASSERT_EQ(grabbed.size(), logical * 2) << "the real screen in device pixels";
    EXPECT_EQ(grabbed.pixel(450, 350), kBlue);

    frmGetColor* picker = open<frmGetColor>();
    expectPickOverTheBlueBlock(picker);
    frmCapture* capture = open<frmCapture>();
    QImage frozen = capture->frozenScreen();
    expectCaptureOfDevicePixels(capture, frozen);
    QImage expected = pattern.copy(200, 200, 200, 180);
    expected.setDevicePixelRatio(1);
    EXPECT_TRUE(frozen.copy(200, 200, 200, 180) == expected) << "the grab is the screen's pixels";
}
