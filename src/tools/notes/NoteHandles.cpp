/*
 * Pure geometry for nine sizing handles, with no widgets involved. pointerFor picks each handle's
 * pointer number and handlePlaces lays the handles out around a control. A host calls
 * HandleSelection::rememberStart on a press and drag on each move. It then passes every returned
 * Change, in order, to apply against the control's geometry as it stands at that moment.
 */
#include "tools/notes/NoteHandles.h"

#include <cmath>

namespace handles {

int pointerFor(int index)
{
    // An index outside 0..8 gets pointer 0.
    static constexpr int kPointers[kCount] = {8, 7, 6, 9, 8, 7, 6, 9, 15};
    return index >= 0 && index < kCount ? kPointers[index] : 0;
}

std::array<Point, kCount> handlePlaces(const Geometry& c, double w, double h)
{
    // Handles sit outside the control: the left column ends at its left edge and the right column
    // starts at its right edge. For left 100, width 50 and w 6, the columns are at 94, 122 and
    // 150.
    const double left = c.left - w, centreX = c.left + c.width / 2 - w / 2, right = c.left + c.width;
    const double top = c.top - h, centreY = c.top + c.height / 2 - h / 2, bottom = c.top + c.height;
    return {{{left, top}, {centreX, top}, {right, top}, {right, centreY}, {right, bottom},
             {centreX, bottom}, {left, bottom}, {left, centreY}, {centreX, centreY}}};
}

// A negative width or height refuses the whole change and returns `current` unchanged. A zero size
// is accepted, and Left and Move are never refused.
Geometry apply(const Geometry& current, const Change& change)
{
    Geometry g = current;
    const Geometry& to = change.to;
    switch (change.kind) {
    case Change::MoveResize:
        if (to.width < 0 || to.height < 0)
            return current;
        g = to;
        break;
    case Change::Width:
        if (to.width < 0)
            return current;
        g.width = to.width;
        break;
    case Change::Height:
        if (to.height < 0)
            return current;
        g.height = to.height;
        break;
    case Change::Left:
        g.left = to.left;
        break;
    case Change::Move:
        g.left = to.left;
        g.top = to.top;
        break;
    }
    return g;
}

void HandleSelection::rememberStart(double x, double y)
{
    m_startX = x;
    m_startY = y;
}

// The offset is measured from the press point inside the handle, not from the last move. Because
// the host moves the handle along with the control, each call adds only the latest step. For
// example, with the press at (3,3) and a move to (8,3) on handle 4, a width of 100 becomes 105.
std::vector<Change> HandleSelection::drag(int index, int buttons, double x, double y,
                                          const Geometry& c, double unitsPerPixelX,
                                          double unitsPerPixelY)
{
    // Only the left button alone counts; left plus any other button gives mask 3 and is ignored.
    if (buttons != 1)
        return {};
    // The last position is updated only on moves that are acted on, so tiny moves accumulate until
    // they reach one pixel.
    if (std::fabs(x - m_lastX) < 1 && std::fabs(y - m_lastY) < 1)
        return {};
    m_lastY = y;
    m_lastX = x;
    const double dx = (x - m_startX) * unitsPerPixelX;
    const double dy = (y - m_startY) * unitsPerPixelY;
    const double L = c.left, T = c.top, W = c.width, H = c.height;
    auto moveResize = [](double l, double t, double w, double h) {
        return Change{Change::MoveResize, {l, t, w, h}};
    };
    switch (index) {
    case 0: return {moveResize(L + dx, T + dy, W - dx, H - dy)};
    case 1: return {moveResize(L, T + dy, W, H - dy)};
    case 2: return {moveResize(L, T + dy, W + dx, H - dy)};
    case 3: return {Change{Change::Width, {L, T, W + dx, H}}};
    case 4: return {moveResize(L, T, W + dx, H + dy)};
    case 5: return {Change{Change::Height, {L, T, W, H + dy}}};
    case 6: return {moveResize(L + dx, T, W - dx, H + dy)};
    // The left edge first, then the width, as two changes: a refused width leaves the shift.
    case 7: return {Change{Change::Left, {L + dx, T, W, H}}, Change{Change::Width, {L, T, W - dx, H}}};
    // The centre handle keeps the size and shifts both edges.
    case 8: return {Change{Change::Move, {L + dx, T + dy, W, H}}};
    default: return {};
    }
}

} // namespace handles
