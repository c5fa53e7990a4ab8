// The colour picker: the colour-to-text procedures, the swatch's place next to the pointer, and
// the picker window on an injected snapshot (never the real screen) with the real clipboard.
#include "tools/capture/frmGetColor.h"

#include "platform/Forms.h"
#include "tools/capture/ColorPicker.h"
#include "tools/capture/ScreenSnapshot.h"
#include "tools/capture/ColorText.h"
#include "support/TestSupport.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

// PadHex keeps only the last `digits` upper-case hex digits and pads with zeros on the left.
// Negatives come out as two's complement: -1 with 8 digits is "FFFFFFFF". 0x12345 with 3 digits is
// "345".
TEST(ColorText, PadHexTable)
{
    struct Case
    {
        std::int32_t value;
        std::int16_t digits;
        const char* expected;
        const char* name;
    } cases[] = {
        {10, 2, "0A", "pads on the left"},
        {255, 2, "FF", "upper case"},
        {0, 2, "00", "zero"},
        {256, 2, "00", "cuts on the left"},
        {0xABC, 4, "0ABC", "four digits"},
        {0x12345, 3, "345", "only the last digits remain"},
        {-1, 2, "FF", "negative: two's complement"},
        {-1, 8, "FFFFFFFF", "all of a negative"},
        {7, 1, "7", "one digit"},
        {7, 0, "", "no digits"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colortext::PadHex(c.value, c.digits), QString::fromLatin1(c.expected)) << c.name;
}

// The colour's low byte is red, so WebColor reverses the byte order: 0x123456 is red 0x56, green
// 0x34, blue 0x12, giving "563412".
TEST(ColorText, WebColorTable)
{
    struct Case
    {
        std::int32_t colour;
        const char* expected;
        const char* name;
    } cases[] = {
        {0x0080FF, "FF8000", "red FF, green 80, blue 00"},
        {0x000000, "000000", "black"},
        {0xFFFFFF, "FFFFFF", "white"},
        {0x123456, "563412", "bytes turn round: red first"},
        {0x0A0B0C, "0C0B0A", "every byte two digits"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colortext::WebColor(c.colour), QString::fromLatin1(c.expected)) << c.name;
    EXPECT_EQ(colortext::RedOf(0x123456), 0x56);
    EXPECT_EQ(colortext::GreenOf(0x123456), 0x34);
    EXPECT_EQ(colortext::BlueOf(0x123456), 0x12);
}

// The swatch normally sits 12 pixels right of and below the pointer. When fewer than 150 pixels
// remain to the right, it moves 154 to the left of the pointer: 1771 gives 1617. When fewer than
// 50 remain below, it moves 54 above: 1151 gives 1097.
TEST(ColorPicker, SwatchPlacementTable)
{
    const QSize inner(1920, 1200);
    struct Case
    {
        float x, y;
        QPoint expected;
        const char* name;
    } cases[] = {
        {100, 100, {112, 112}, "right of and below the pointer"},
        {1770, 100, {1782, 112}, "150 pixels left to the right: still right"},
        {1771, 100, {1617, 112}, "149 left: jumps to the left"},
        {100, 1150, {112, 1162}, "50 pixels left below: still below"},
        {100, 1151, {112, 1097}, "49 left: jumps above"},
        {1900, 1190, {1746, 1136}, "bottom-right corner: both"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picker::swatchPlace(inner, c.x, c.y), c.expected) << c.name;
}

namespace {

class PickerWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // White, with an orange block (red FF, green 80, blue 00) at 400..499 x 300..399.
        screen = QImage(1920, 1200, QImage::Format_RGB32);
        screen.fill(Qt::white);
        for (int y = 300; y < 400; ++y)
            for (int x = 400; x < 500; ++x)
                screen.setPixel(x, y, qRgb(0xFF, 0x80, 0x00));
        // As in the capture fixture, the grabber reads `screen` when called and refers to this
        // fixture, so TearDown clears it.
        screensnapshot::setGrabber([this] { return screen; });
        QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    }
    void TearDown() override
    {
        testsupport::unloadAllWindows();
        screensnapshot::setGrabber({});
    }
    frmGetColor* open()
    {
        auto* w = Forms::get<frmGetColor>();
        w->show();
        return w;
    }
    static bool unloaded() { return Forms::find<frmGetColor>() == nullptr; }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }
    // A real move event goes through Qt's event dispatch to the window's move handling.
    static void moveTo(QWidget* w, QPointF at)
    {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    }

    QImage screen;
};

} // namespace

TEST_F(PickerWindow, LoadsWithTheDesignSwatch)
{
    frmGetColor* w = open();
    EXPECT_EQ(w->geometry(), QRect(0, 0, 1920, 1200));
    // Before any move, the swatch sits at its design place in black and the label reads N/A.
    EXPECT_EQ(w->picPixel()->geometry(), QRect(5, 7, 136, 42));
    EXPECT_EQ(w->picPixel()->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(w->lblColor()->text(), QStringLiteral(" Web Color: N/A"));
    EXPECT_TRUE(w->ColorText().isEmpty());
    EXPECT_EQ(w->cursor().hotSpot(), QPoint(9, 23));
    EXPECT_EQ(w->cursor().pixmap().size(), QSize(32, 32));
}

TEST_F(PickerWindow, MoveShowsTheColourAndAClickCopiesItsCode)
{
    frmGetColor* w = open();
    moveTo(w, QPointF(450, 350));
    EXPECT_EQ(w->lblColor()->text(), QStringLiteral(" Web Color: #FF8000"));
    EXPECT_EQ(w->ColorText(), QStringLiteral("FF8000"));
    EXPECT_EQ(w->picPixel()->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x00));
    // The pointer at (450, 350) is inside the orange block, and the swatch sits 12 pixels right of
    // and below it.
    EXPECT_EQ(w->picPixel()->pos(), QPoint(462, 362));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(450, 350));
    // The clipboard gets ColorText only, which has no "#".
    EXPECT_EQ(clipboardText(), QStringLiteral("FF8000")) << "no number sign, no label text";
    EXPECT_TRUE(unloaded());
}

TEST_F(PickerWindow, AnyButtonPicks)
{
    frmGetColor* w = open();
    w->Form_MouseMove(0, 0, 10, 10);
    // Button 2 picks too; (10, 10) is on the white background.
    w->Form_MouseDown(2, 0, 10, 10);
    EXPECT_EQ(clipboardText(), QStringLiteral("FFFFFF"));
    EXPECT_TRUE(unloaded());
}

TEST_F(PickerWindow, ClickBeforeAnyMovePutsAnEmptyText)
{
    frmGetColor* w = open();
    w->Form_MouseDown(1, 0, 450, 350);
    // With no move there is no colour text, so the click replaces "keep" with an empty text.
    EXPECT_EQ(clipboardText(), QString());
    EXPECT_TRUE(unloaded());
}

TEST_F(PickerWindow, SwatchJumpsNearTheRightAndBottomEdges)
{
    frmGetColor* w = open();
    w->Form_MouseMove(0, 0, 1900, 100);
    EXPECT_EQ(w->picPixel()->pos(), QPoint(1746, 112));
    w->Form_MouseMove(0, 0, 100, 1190);
    EXPECT_EQ(w->picPixel()->pos(), QPoint(112, 1136));
    w->Form_MouseMove(0, 0, 1900, 1190);
    EXPECT_EQ(w->picPixel()->pos(), QPoint(1746, 1136));
}

TEST_F(PickerWindow, ColourComesFromTheFrozenScreenNotTheSwatch)
{
    frmGetColor* w = open();
    // The pointer over the swatch's design place, which shows black: the frozen screen is white.
    w->Form_MouseMove(0, 0, 50, 30);
    EXPECT_EQ(w->ColorText(), QStringLiteral("FFFFFF"));
    // Over the orange swatch's former place, now showing orange in the window.
    w->Form_MouseMove(0, 0, 499, 399);
    const QPoint swatchWas = w->picPixel()->pos();
    // Twenty pixels past where the swatch was put lies outside the orange block in the snapshot,
    // so the reading is white whatever the window shows there.
    w->Form_MouseMove(0, 0, float(swatchWas.x() + 20), float(swatchWas.y() + 20));
    EXPECT_EQ(w->ColorText(), QStringLiteral("FFFFFF"));
}

TEST_F(PickerWindow, EscClosesAndLeavesTheClipboard)
{
    frmGetColor* w = open();
    w->Form_MouseMove(0, 0, 450, 350);
    // Esc closes the window and keeps "keep" on the clipboard, even after a move has set a colour.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(unloaded());
    EXPECT_EQ(clipboardText(), QStringLiteral("keep"));
}
