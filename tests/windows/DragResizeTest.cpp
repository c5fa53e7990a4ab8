// Drag and edge resize without widgets: the zones, the grab, the pointer shapes, the minimum
// size and the cursor routines, at 15 twips per pixel unless a case says otherwise.
#include "windows/DragResize.h"
#include "platform/WindowGeometry.h"

#include <gtest/gtest.h>

using namespace dragresize;

namespace {

// A window that takes every move as given and a cursor kept in a variable.
class FakeWindow : public DragTarget
{
public:
    TwipsRect rect{1500, 1500, 6000, 4500};
    int pointer = 0;
    int moves = 0;
    TwipsBlock block = TwipsBlock::fromFactors(15, 15);

    TwipsRect outerTwips() const override { return rect; }
    void moveTwips(float l, float t, float w, float h) override
    {
        rect = {l, t, w, h};
        ++moves;
    }
    void setMousePointer(int shape) override { pointer = shape; }
    const TwipsBlock& twipsBlock() const override { return block; }
};

class CursorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        geometry::setCursorOverride([this] { return cursor; }, [this](QPoint p) {
            cursor = p;
            placed.push_back(p);
        });
    }
    void TearDown() override { geometry::setCursorOverride({}); }

    // Presses at the window's outer offset (x, y) pixels.
    void pressAt(int x, int y, int button = 1)
    {
        cursor = QPoint(100 + x, 100 + y);
        session.press(button, window);
    }
    void passAt(int x, int y) { session.pass(window, x * 15.0f, y * 15.0f); }

    QPoint cursor;
    std::vector<QPoint> placed;
    FakeWindow window;  // outer rectangle at pixels 100, 100, 400 x 300
    DragResizeSession session;
};

} // namespace

TEST(DragZones, LeftAndTopFivePixelsRightAndBottomFour)
{
    struct Case { const char* what; float offset; bool near; bool far; };
    // Offsets in twips along one axis of a window 6000 twips (400 pixels) deep.
    const Case cases[] = {
        {"column 0", 0, true, false},       {"column 4", 60, true, false},
        {"column 5", 75, false, false},     {"column 395", 5925, false, false},
        {"column 396", 5940, false, true},  {"column 399", 5985, false, true},
    };
    const TwipsRect r{0, 0, 6000, 6000};
    for (const Case& c : cases) {
        const DragGrab x = classifyPress(c.offset, 3000, r, 75, 75);
        EXPECT_EQ(x.lw != 0, c.near) << c.what;
        EXPECT_EQ(x.right, c.far) << c.what;
        const DragGrab y = classifyPress(3000, c.offset, r, 75, 75);
        EXPECT_EQ(y.th != 0, c.near) << c.what;
        EXPECT_EQ(y.bottom, c.far) << c.what;
    }
}

TEST(DragZones, GrabRemembersTheSizeAtThePress)
{
    const DragGrab g = classifyPress(30, 30, TwipsRect{0, 0, 6000, 4500}, 75, 75);
    EXPECT_EQ(g.lw, 6000);
    EXPECT_EQ(g.th, 4500);
    EXPECT_FALSE(g.inner());
    // A window narrower than two zones: one press lies in both side zones.
    const DragGrab narrow = classifyPress(60, 3000, TwipsRect{0, 0, 120, 4500}, 75, 75);
    EXPECT_NE(narrow.lw, 0);
    EXPECT_TRUE(narrow.right);
}

TEST(SizeCursor, ShapesByZoneCornersWinning)
{
    struct Case { const char* what; float x, y; bool down; int current; int expected; };
    const Case cases[] = {
        {"inner, button up", 3000, 2000, false, 15, kPointerDefault},
        {"inner, button down keeps the shape", 3000, 2000, true, 15, kPointerSizeAll},
        {"left band", 60, 2000, false, 0, kPointerSizeWE},
        {"right band", 5940, 2000, false, 0, kPointerSizeWE},
        {"column 395 is not the right band", 5925, 2000, false, 0, kPointerDefault},
        {"top band", 3000, 60, false, 0, kPointerSizeNS},
        {"bottom band", 3000, 4440, false, 0, kPointerSizeNS},
        {"top-left corner", 60, 60, false, 0, kPointerSizeNWSE},
        {"bottom-right corner", 5940, 4440, false, 0, kPointerSizeNWSE},
        {"bottom-left corner", 60, 4440, false, 0, kPointerSizeNESW},
        {"top-right corner", 5940, 60, true, 15, kPointerSizeNESW},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sizeCursorFor(c.x, c.y, 6000, 4500, 75, 75, c.down, c.current), c.expected)
            << c.what;
}

TEST_F(CursorFixture, RightOrMiddlePressDoesNothing)
{
    pressAt(200, 150, 2);
    pressAt(200, 150, 4);
    EXPECT_FALSE(session.active());
    EXPECT_EQ(window.moves, 0);
    EXPECT_TRUE(placed.empty());
}

TEST_F(CursorFixture, InnerPressMovesWithTheGrabOffset)
{
    pressAt(200, 150);
    EXPECT_TRUE(session.active());
    EXPECT_TRUE(placed.empty());  // no edge grabbed: the cursor stays
    passAt(250, 230);             // cursor 50 pixels left and 20 pixels down of the press
    EXPECT_EQ(window.pointer, kPointerSizeAll);
    EXPECT_FLOAT_EQ(window.rect.left, 50 * 15);
    EXPECT_FLOAT_EQ(window.rect.top, 80 * 15);
    EXPECT_FLOAT_EQ(window.rect.width, 6000);
    EXPECT_FLOAT_EQ(window.rect.height, 4500);
}

TEST_F(CursorFixture, LeftEdgeFollowsTheCursorAndStopsShortOfTenPixels)
{
    pressAt(2, 100);                         // left zone
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], QPoint(100, 200));  // onto the first pixel column, at the press height
    EXPECT_FLOAT_EQ(window.rect.left, 1500);  // first pass without a move changes nothing
    passAt(40, 200);                         // drag 60 pixels to the left
    EXPECT_FLOAT_EQ(window.rect.left, 600);
    EXPECT_FLOAT_EQ(window.rect.width, 6900);
    EXPECT_FLOAT_EQ(window.rect.left + window.rect.width, 7500);  // right edge stays
    passAt(489, 200);                        // width 11 pixels: accepted
    EXPECT_FLOAT_EQ(window.rect.width, 165);
    passAt(490, 200);                        // width 10 pixels: refused
    passAt(520, 200);                        // a fast move past the limit: refused as well
    EXPECT_FLOAT_EQ(window.rect.width, 165);
    EXPECT_FLOAT_EQ(window.rect.left, 489 * 15);
}

TEST_F(CursorFixture, RightEdgePressPutsTheCursorJustOutside)
{
    pressAt(398, 100);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], QPoint(500, 200));
    EXPECT_FLOAT_EQ(window.rect.width, 6000);  // the first pass leaves the width
    passAt(450, 200);
    EXPECT_FLOAT_EQ(window.rect.width, 350 * 15);
    passAt(110, 200);                          // 10 pixels: refused
    EXPECT_FLOAT_EQ(window.rect.width, 350 * 15);
}

TEST_F(CursorFixture, CornersOnTheFirstPass)
{
    struct Case { const char* what; int x, y; TwipsRect expected; QPoint cursorAfter; };
    const Case cases[] = {
        {"top-left moves right by gx", 3, 2, {1545, 1500, 6000, 4500}, {103, 100}},
        {"bottom-left moves right by gx", 3, 298, {1545, 1500, 6000, 4500}, {103, 400}},
        {"top-right moves down by gy", 398, 2, {1500, 1530, 6000, 4500}, {500, 102}},
        {"bottom-right: width becomes gx", 398, 298, {1500, 1500, 5970, 4500}, {498, 400}},
    };
    for (const Case& c : cases) {
        window.rect = {1500, 1500, 6000, 4500};
        placed.clear();
        pressAt(c.x, c.y);
        EXPECT_EQ(cursor, c.cursorAfter) << c.what;
        EXPECT_FLOAT_EQ(window.rect.left, c.expected.left) << c.what;
        EXPECT_FLOAT_EQ(window.rect.top, c.expected.top) << c.what;
        EXPECT_FLOAT_EQ(window.rect.width, c.expected.width) << c.what;
        EXPECT_FLOAT_EQ(window.rect.height, c.expected.height) << c.what;
    }
}

TEST_F(CursorFixture, EndedSessionIgnoresPasses)
{
    pressAt(200, 150);
    session.end();
    const int moves = window.moves;
    passAt(10, 10);
    EXPECT_EQ(window.moves, moves);
}

TEST_F(CursorFixture, CursorTwipsRoundTripAndHalvesToEven)
{
    const TwipsBlock block = TwipsBlock::fromFactors(15, 15);
    cursor = QPoint(10, 20);
    float x = 0, y = 0;
    GetCursorTwips(block, x, y);
    EXPECT_FLOAT_EQ(x, 150);
    EXPECT_FLOAT_EQ(y, 300);
    SetCursorTwips(block, x, y);
    EXPECT_EQ(cursor, QPoint(10, 20));
    SetCursorTwips(block, 157.5f, 172.5f);  // 10.5 and 11.5 pixels
    EXPECT_EQ(cursor, QPoint(10, 12));
    const TwipsBlock twelve = TwipsBlock::fromFactors(12, 12);
    EXPECT_FLOAT_EQ(twelve.ResizeZoneX, 60);
}
