#pragma once
// The window editor without widgets: the palette's cell arithmetic and bevel (DrawButtons), and
// the three handles that size the frame `PicFrm` inside the editing area `Picture1`.
#include "platform/Canvas.h"

#include <array>
#include <cstdint>

namespace windoweditor {

// Bevel colours: dark grey for the top and left edges, white for the bottom and right.
constexpr VbColor kBevelDark = 0x606060;
constexpr VbColor kBevelLight = 0xFFFFFF;

// Where a press falls in a grid of cells. Each cell's hit area takes in the gap to its right
// and below it.
struct ButtonHit
{
    int col = 0;
    int row = 0;
    int left = 0;  // the cell's top-left corner in the surface's units
    int top = 0;
    std::int16_t index = 0;
    bool inGrid = false;  // column and row both within 0..Cols-1 and 0..Rows-1
};

// The cell under (x, y). indexCountType non-zero numbers across rows first, 0 down columns.
ButtonHit hitButton(float x, float y, int butWidth, int butHeight, int cols, int rows, int spaceH,
                    int spaceV, int indexCountType, int beginOffsetX, int beginOffsetY);

// Clears `drawDest` (its background picture stays) and bevels the cell under (x, y); a press
// outside the grid, left of or above it included, draws nothing and keeps the earlier bevel.
// Returns the cell index either way.
std::int16_t DrawButtons(Canvas& drawDest, float x, float y, int butWidth, int butHeight, int cols,
                         int rows, int spaceH, int spaceV, int indexCountType, int beginOffsetX,
                         int beginOffsetY);

// Geometry in twips of `Picture1`'s inner area.
struct TwipRect
{
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipRect&) const = default;
};

// The frame and its three handles: 0 on the right edge, 1 on the bottom-right corner, 2 on the
// bottom edge. A drag keeps each handle inside the area and the frame's size at 0 or more.
class FrameHandles
{
public:
    static constexpr int kCount = 3;
    static constexpr double kHandleTwips = 100;

    // `areaWidth` x `areaHeight`: the inner size of the editing area in twips.
    FrameHandles(double areaWidth, double areaHeight);

    const TwipRect& frame() const { return m_frame; }
    const TwipRect& handle(int index) const { return m_handles[std::size_t(index)]; }

    // A press on handle `index` at (x, y) twips within the handle: its grab point.
    void press(int index, double x, double y);
    // A move on handle `index` at (x, y) twips within the handle with the button mask held.
    // Returns false when nothing changed (no button held, or an index out of range).
    bool move(int index, int buttons, double x, double y);

    // The mouse pointer over each handle (the system's numbers: 9 W-E, 8 NW-SE, 7 N-S).
    static int pointerFor(int index);

private:
    double clampLeft(double left) const;
    double clampTop(double top) const;
    void placeFrame(double width, double height);

    double m_areaWidth, m_areaHeight;
    TwipRect m_frame;
    std::array<TwipRect, kCount> m_handles;
    std::array<std::array<std::int32_t, 2>, kCount> m_grab{};
};

} // namespace windoweditor
