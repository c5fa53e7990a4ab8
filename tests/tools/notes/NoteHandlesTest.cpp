// The sizing handles' arithmetic: places, pointers and the reshaping of the selected control.
#include "tools/notes/NoteHandles.h"

#include <gtest/gtest.h>

using handles::Change;
using handles::Geometry;

namespace {

// Changes are applied in order, each to the geometry the one before it left.
Geometry applyAll(Geometry g, const std::vector<Change>& changes)
{
    for (const Change& c : changes)
        g = handles::apply(g, c);
    return g;
}

// Compares the four fields one by one.
bool same(const Geometry& a, const Geometry& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

} // namespace

TEST(NoteHandles, PlacesAroundTheControl)
{
    // Handles are 6 by 6 and sit outside the control. The left column is at 8 − 6 = 2, the middle
    // at 8 + 597/2 − 3 = 303.5 and the right at 8 + 597 = 605. The rows follow the same rule: 2,
    // 125.5 and 249. The order runs clockwise from the top-left, with the centre last.
    const auto p = handles::handlePlaces({8, 8, 597, 241}, 6, 6);
    const double expected[9][2] = {{2, 2},       {303.5, 2},     {605, 2},
                                   {605, 125.5}, {605, 249},     {303.5, 249},
                                   {2, 249},     {2, 125.5},     {303.5, 125.5}};
    for (int i = 0; i < handles::kCount; ++i) {
        EXPECT_EQ(p[std::size_t(i)].x, expected[i][0]) << i;
        EXPECT_EQ(p[std::size_t(i)].y, expected[i][1]) << i;
    }
    // Opposite handles share a pointer value (0 and 4 give 8, 1 and 5 give 7), and the centre has
    // its own.
    const int pointers[] = {8, 7, 6, 9, 8, 7, 6, 9, 15};
    for (int i = 0; i < handles::kCount; ++i)
        EXPECT_EQ(handles::pointerFor(i), pointers[i]) << i;
}

// Each edge handle changes only its own side. Dragging the left or top side moves it and grows the
// size by as much, so the opposite side stays fixed; dragging the right or bottom side only
// changes the size.
TEST(NoteHandles, DragTablePerHandle)
{
    const Geometry start{100, 50, 200, 80};
    struct Case
    {
        int index;
        Geometry expected;
        const char* name;
    } cases[] = {
        {0, {90, 45, 210, 85}, "top-left corner grows towards the top-left, bottom-right fixed"},
        {1, {100, 45, 200, 85}, "top edge"},
        {2, {100, 45, 190, 85}, "top-right corner"},
        {3, {100, 50, 190, 80}, "right edge"},
        {4, {100, 50, 190, 75}, "bottom-right corner"},
        {5, {100, 50, 200, 75}, "bottom edge"},
        {6, {90, 50, 210, 75}, "bottom-left corner keeps the right edge"},
        {7, {90, 50, 210, 80}, "left edge keeps the right edge"},
        {8, {90, 45, 200, 80}, "centre moves without resizing"},
    };
    for (const Case& c : cases) {
        handles::HandleSelection s;
        s.rememberStart(3, 3);
        // Button 1 alone drags. With the press at (3, 3) and the pointer at (−7, −2), dx is −10
        // and dy is −5; for handle 0 that gives left 90, top 45, width 210 and height 85.
        const auto changes = s.drag(c.index, 1, -7, -2, start);  // dx -10, dy -5
        EXPECT_TRUE(same(applyAll(start, changes), c.expected)) << c.name;
    }
}

TEST(NoteHandles, OnlyTheLeftButtonAloneDragsAndTheDeadZoneHolds)
{
    const Geometry start{10, 10, 100, 100};
    handles::HandleSelection s;
    s.rememberStart(0, 0);
    // Any other button state gives no change and leaves the remembered press point alone.
    EXPECT_TRUE(s.drag(4, 2, 20, 20, start).empty()) << "right button";
    EXPECT_TRUE(s.drag(4, 3, 20, 20, start).empty()) << "both buttons";
    EXPECT_TRUE(s.drag(4, 0, 20, 20, start).empty()) << "no button";
    EXPECT_EQ(s.startX(), 0) << "the press point stays";
    // Moves of under one pixel in both axes from the last position acted on are ignored. (5, 0)
    // acts; (5.5, 0.9) is then within a pixel of it.
    EXPECT_TRUE(s.drag(4, 1, 0.5, 0.5, start).empty()) << "under one pixel from the last (0, 0)";
    EXPECT_FALSE(s.drag(4, 1, 5, 0, start).empty());
    EXPECT_TRUE(s.drag(4, 1, 5.5, 0.9, start).empty()) << "within one pixel of the last acted-on";
    // A new press does not reset the last position: the same local point is ignored again.
    s.rememberStart(5, 0);
    EXPECT_TRUE(s.drag(4, 1, 5, 0, start).empty());
}

TEST(NoteHandles, NegativeSizesAreRefusedAndTheLeftEdgeStillShifts)
{
    const Geometry start{100, 100, 20, 20};
    handles::HandleSelection s;
    s.rememberStart(0, 0);
    // Width 20 − 30 = −10 is refused.
    EXPECT_TRUE(same(applyAll(start, s.drag(3, 1, -30, 0, start)), start))
        << "right edge past the left: refused";
    // Both the width and the height would become −10; the whole change is refused, so the left and
    // top do not move either.
    EXPECT_TRUE(same(applyAll(start, s.drag(0, 1, 30, 30, start)), start))
        << "top-left past the bottom-right: refused as one change";
    // Width 20 − 25 = −5 is refused, but the left still moves by 25, to 125.
    EXPECT_TRUE(same(applyAll(start, s.drag(7, 1, 25, 1, start)), Geometry{125, 100, 20, 20}))
        << "left edge past the right: the left moves, the width stays";
    // Height 20 − 20 = 0 is accepted.
    EXPECT_TRUE(same(applyAll(start, s.drag(5, 1, 0, -20, start)), Geometry{100, 100, 20, 0}))
        << "a zero height is allowed";
}

TEST(NoteHandles, OffsetsConvertIntoTheContainersUnits)
{
    handles::HandleSelection s;
    s.rememberStart(0, 0);
    // The two trailing factors multiply the offsets: dx 2 × 15 = 30 and dy 3 × 15 = 45 move the
    // centre handle's control to (30, 45).
    const auto changes = s.drag(8, 1, 2, 3, {0, 0, 100, 100}, 15, 15);
    EXPECT_TRUE(same(applyAll({0, 0, 100, 100}, changes), Geometry{30, 45, 100, 100}));
}
