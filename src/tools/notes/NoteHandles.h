#pragma once
// Nine sizing handles around one control, without widgets: where each handle sits, which pointer
// it shows, and how a mouse move on a handle reshapes the control. Handles 0 to 7 sit on the
// corners and edge midpoints (clockwise from the top-left corner) and resize; handle 8 sits on
// the centre and moves. Each host window keeps its own HandleSelection, so a drag in one window
// never reshapes a control of another.
//
// Units: the control's geometry is in its container's units; mouse positions are in the
// handle's own units (pixels); `unitsPerPixelX/Y` converts a pixel offset into container units.
#include <array>
#include <vector>

namespace handles {

constexpr int kCount = 9;

struct Geometry
{
    double left = 0, top = 0, width = 0, height = 0;
};

struct Point
{
    double x = 0, y = 0;
};

// Mouse pointer over handle i (the system's numbers: 6 NE-SW, 7 N-S, 8 NW-SE, 9 W-E, 15 all).
int pointerFor(int index);

// Top-left corner of each handle of size w x h around `control` (container units).
std::array<Point, kCount> handlePlaces(const Geometry& control, double w, double h);

// One geometry change as the window system applies it: a change that would make the width or
// height negative is refused and leaves the control as it was.
struct Change
{
    enum Kind { MoveResize, Width, Height, Left, Move };
    Kind kind = MoveResize;
    Geometry to;  // the fields the kind names are meaningful
};

// Applies one change the way the window system does (refusing negative sizes).
Geometry apply(const Geometry& current, const Change& change);

class HandleSelection
{
public:
    // A mouse button went down on a handle at (x, y) handle pixels, whatever the button.
    void rememberStart(double x, double y);
    // A mouse move on handle `index` with the button mask (1 left, 2 right, 4 middle) held, at
    // (x, y) handle pixels. Returns the changes to apply to the control, in order (none when the
    // move is ignored: not the left button alone, or less than one pixel from the last acted-on
    // position on both axes).
    std::vector<Change> drag(int index, int buttons, double x, double y, const Geometry& control,
                             double unitsPerPixelX = 1, double unitsPerPixelY = 1);

    double startX() const { return m_startX; }
    double startY() const { return m_startY; }

private:
    double m_startX = 0, m_startY = 0;
    double m_lastX = 0, m_lastY = 0;
};

} // namespace handles
