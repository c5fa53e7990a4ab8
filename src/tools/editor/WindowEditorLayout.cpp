/*
 * Finds which palette cell a press falls on and bevels that cell, and moves the three handles that
 * size the frame. hitButton works each axis through hitAxis into a column or row and a start, then
 * combines the two into one index; DrawButtons draws only when that hit lies inside the grid.
 * FrameHandles keeps the frame and handle rectangles in twips; press stores a grab point, and each
 * later move measures the drag from it and re-places the dragged handle, the frame and the other
 * handles together.
 */
#include "tools/editor/WindowEditorLayout.h"

#include "platform/VbNumber.h"

#include <algorithm>

namespace windoweditor {

namespace {

// One axis: the cell number (integer division truncating toward zero, so the first cell also
// takes in a few pixels before the grid's offset) and the cell's start.
struct AxisHit
{
    std::int64_t cell = 0;
    std::int64_t start = 0;
};

AxisHit hitAxis(float at, int offset, int pitch)
{
    // Ties round to even before the division. With offset 10 and pitch 20, a press at 37.5 gives
    // 28, so cell 1 starting at 30. A press at 5 gives -5, which still truncates to cell 0, while
    // -25 gives cell -1, outside the grid.
    const std::int64_t from = vb::roundHalfEven(double(at) - offset);
    const std::int64_t cell = from / pitch;
    return {cell, pitch * cell + offset};
}

int toInt(std::int64_t v)
{
    // Cells and starts stay 64-bit until here and are clamped to the int range, so a far-off press
    // does not wrap around.
    return int(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

ButtonHit hitButton(float x, float y, int butWidth, int butHeight, int cols, int rows, int spaceH,
                    int spaceV, int indexCountType, int beginOffsetX, int beginOffsetY)
{
    ButtonHit hit;
    const int pitchX = spaceH + butWidth, pitchY = spaceV + butHeight;
    if (pitchX == 0 || pitchY == 0)
        return hit;  // no grid to hit
    const AxisHit across = hitAxis(x, beginOffsetX, pitchX);
    const AxisHit down = hitAxis(y, beginOffsetY, pitchY);
    // With cols 4, column 2 of row 1 counts across as 2 + 1*4 = 6; counting down with rows 3 it is
    // 1 + 2*3 = 7.
    const std::int64_t index = indexCountType != 0 ? across.cell + down.cell * cols
                                                   : down.cell + across.cell * rows;
    hit.col = toInt(across.cell);
    hit.row = toInt(down.cell);
    hit.left = toInt(across.start);
    hit.top = toInt(down.start);
    hit.index = std::int16_t(std::clamp<std::int64_t>(index, INT16_MIN, INT16_MAX));
    hit.inGrid = across.cell >= 0 && down.cell >= 0 && across.cell < cols && down.cell < rows;
    return hit;
}

std::int16_t DrawButtons(Canvas& drawDest, float x, float y, int butWidth, int butHeight, int cols,
                         int rows, int spaceH, int spaceV, int indexCountType, int beginOffsetX,
                         int beginOffsetY)
{
    const ButtonHit hit = hitButton(x, y, butWidth, butHeight, cols, rows, spaceH, spaceV,
                                    indexCountType, beginOffsetX, beginOffsetY);
    if (!hit.inGrid)
        return hit.index;
    // Clearing first removes the earlier bevel, so only one cell shows pressed at a time.
    drawDest.cls();
    const QPointF topLeft(hit.left, hit.top);
    const QPointF topRight(hit.left + butWidth, hit.top);
    const QPointF bottomLeft(hit.left, hit.top + butHeight);
    const QPointF bottomRight(hit.left + butWidth, hit.top + butHeight);
    drawDest.line(topLeft, topRight, kBevelDark);
    drawDest.line(topLeft, bottomLeft, kBevelDark);
    drawDest.line(bottomLeft, bottomRight, kBevelLight);
    drawDest.line(topRight, bottomRight, kBevelLight);
    return hit.index;
}

// ---- FrameHandles ---------------------------------------------------------------------------

FrameHandles::FrameHandles(double areaWidth, double areaHeight)
    : m_areaWidth(areaWidth)
    , m_areaHeight(areaHeight)
    , m_frame{15, 15, 3330, 3165}
    , m_handles{{{3345, 1530, kHandleTwips, kHandleTwips},
                 {3345, 3180, kHandleTwips, kHandleTwips},
                 {1605, 3180, kHandleTwips, kHandleTwips}}}
{
}

int FrameHandles::pointerFor(int index)
{
    static constexpr int kPointers[kCount] = {9, 8, 7};
    return index >= 0 && index < kCount ? kPointers[index] : 0;
}

double FrameHandles::clampLeft(double left) const
{
    // The upper bound is kept at 0 or more because std::clamp needs low not above high; an area
    // narrower than a handle pins the handle at 0.
    return std::clamp(left, 0.0, std::max(0.0, m_areaWidth - kHandleTwips));
}

double FrameHandles::clampTop(double top) const
{
    return std::clamp(top, 0.0, std::max(0.0, m_areaHeight - kHandleTwips));
}

void FrameHandles::placeFrame(double width, double height)
{
    m_frame.width = std::max(0.0, width);
    m_frame.height = std::max(0.0, height);
}

void FrameHandles::press(int index, double x, double y)
{
    if (index < 0 || index >= kCount)
        return;
    m_grab[std::size_t(index)] = {vbRound(x), vbRound(y)};
}

bool FrameHandles::move(int index, int buttons, double x, double y)
{
    if (buttons == 0 || index < 0 || index >= kCount)
        return false;
    // x and y are relative to the handle, which moves with every step of the drag, so their
    // distance from the grab point is how far the pointer went since the last move.
    const double dx = x - m_grab[std::size_t(index)][0];
    const double dy = y - m_grab[std::size_t(index)][1];
    TwipRect& right = m_handles[0];
    TwipRect& corner = m_handles[1];
    TwipRect& bottom = m_handles[2];
    switch (index) {
    case 0:
        right.left = clampLeft(right.left + dx);
        // Subtracting half a handle centres the bottom handle on the frame's new middle; a right
        // handle at 3345 puts it at 1672.5 - 50 = 1622.5.
        bottom.left = clampLeft(right.left / 2 - 50);
        // The frame ends one twip short of the handle and keeps its height.
        placeFrame(right.left - 1, m_frame.height);
        corner.left = right.left;
        corner.top = bottom.top;
        break;
    case 1:
        corner.left = clampLeft(corner.left + dx);
        corner.top = clampTop(corner.top + dy);
        m_frame.left = 0;
        m_frame.top = 0;
        placeFrame(corner.left - 1, corner.top - 1);
        right.left = corner.left;
        right.top = clampTop(corner.top / 2 - 50);
        bottom.left = clampLeft(corner.left / 2 - 50);
        bottom.top = corner.top;
        break;
    case 2:
        bottom.top = clampTop(bottom.top + dy);
        right.top = clampTop(bottom.top / 2 - 50);
        placeFrame(m_frame.width, bottom.top - 1);
        corner.left = right.left;
        corner.top = bottom.top;
        break;
    }
    return true;
}

} // namespace windoweditor
