/*
 * Classifies a press on a window's edges or inner area, picks the matching size pointer, and
 * drives move and resize passes in screen twips. press resets the session, classifies the grab,
 * moves the cursor onto the grabbed edges, reads the start point and runs a first pass. Each later
 * pass uses that start point and the grab, and end stops further passes. All rectangle changes go
 * through DragTarget, so the logic has no widget code.
 */
#include "windows/DragResize.h"

namespace dragresize {

DragGrab classifyPress(float cx, float cy, const TwipsRect& window, float zoneX, float zoneY)
{
    DragGrab g;
    g.gx = cx - window.left;
    g.gy = cy - window.top;
    // lw and th hold the size at the press; pass uses them as a base that grows as the cursor
    // moves outward.
    g.lw = g.gx < zoneX ? window.width : 0.0f;
    g.th = g.gy < zoneY ? window.height : 0.0f;
    // The differences are Singles before the comparison.
    const float rightLimit = window.width - zoneX;
    // For example, a width of 3000 and a zone of 75 put the right zone at gx above 2925.
    const float bottomLimit = window.height - zoneY;
    g.right = g.gx > rightLimit;
    g.bottom = g.gy > bottomLimit;
    return g;
}

int sizeCursorFor(float x, float y, float width, float height, float zoneX, float zoneY,
                  bool leftButtonDown, int current)
{
    const float rightLimit = width - zoneX;
    const float bottomLimit = height - zoneY;
    const bool west = x < zoneX, east = x > rightLimit;
    const bool north = y < zoneY, south = y > bottomLimit;
    // While the button is held the current shape stays unless an edge rule below applies;
    // otherwise the default applies.
    int shape = leftButtonDown ? current : kPointerDefault;
    if (west || east)
        shape = kPointerSizeWE;
    if (north || south)
        shape = kPointerSizeNS;
    // The corner rules come last, so they override a single edge's shape.
    if ((north && west) || (south && east))
        shape = kPointerSizeNWSE;
    if ((south && west) || (north && east))
        shape = kPointerSizeNESW;
    return shape;
}

bool DragResizeSession::press(int buttonMask, DragTarget& target)
{
    // An earlier drag ends even when this press is refused.
    m_active = false;
    if ((buttonMask & 1) == 0)
        return false;
    const TwipsBlock& tb = target.twipsBlock();
    float cx = 0, cy = 0;
    GetCursorTwips(tb, cx, cy);
    m_grab = classifyPress(cx, cy, target.outerTwips(), tb.ResizeZoneX, tb.ResizeZoneY);

    // Onto the grabbed edges, in this order; at a corner the later call decides.
    if (m_grab.lw != 0) {
        const TwipsRect r = target.outerTwips();
        SetCursorTwips(tb, r.left, r.top + m_grab.gy);
    }
    if (m_grab.th != 0) {
        const TwipsRect r = target.outerTwips();
        SetCursorTwips(tb, r.left + m_grab.gx, r.top);
    }
    if (m_grab.right) {
        const TwipsRect r = target.outerTwips();
        SetCursorTwips(tb, r.left + r.width, r.top + m_grab.gy);
    }
    if (m_grab.bottom) {
        const TwipsRect r = target.outerTwips();
        SetCursorTwips(tb, r.left + m_grab.gx, r.top + r.height);
    }
    // The start point is read after the cursor has been placed, so the first pass starts exactly
    // on the edge.
    GetCursorTwips(tb, m_sx, m_sy);
    m_active = true;
    pass(target, m_sx, m_sy);
    return true;
}

void DragResizeSession::pass(DragTarget& target, float px, float py)
{
    if (!m_active)
        return;
    const TwipsBlock& tb = target.twipsBlock();
    const DragGrab& g = m_grab;
    // A grab of the inner area moves the window and keeps its size, with the top-left corner
    // following the cursor less the grab offset.
    if (g.inner()) {
        target.setMousePointer(kPointerSizeAll);
        const TwipsRect r = target.outerTwips();
        target.moveTwips(px - g.gx, py - g.gy, r.width, r.height);
        return;
    }
    // Each step reads the rectangle the steps before it may have changed.
    const float w = g.lw + m_sx - px;
    // A new size must exceed two zones, which is 150 twips at a zone of 75; otherwise that edge
    // stays where it is.
    if (g.lw != 0 && w > 2 * tb.ResizeZoneX) {
        const TwipsRect r = target.outerTwips();
        target.moveTwips(px, r.top, w, r.height);
    }
    const float h = g.th + m_sy - py;
    if (g.th != 0 && h > 2 * tb.ResizeZoneY) {
        const TwipsRect r = target.outerTwips();
        target.moveTwips(r.left, py, r.width, h);
    }
    if (g.right) {
        const TwipsRect r = target.outerTwips();
        // The right edge follows the cursor: the new width is the cursor's x less the current left
        // edge.
        if (px - r.left > 2 * tb.ResizeZoneX)
            target.moveTwips(r.left, r.top, px - r.left, r.height);
    }
    if (g.bottom) {
        const TwipsRect r = target.outerTwips();
        if (py - r.top > 2 * tb.ResizeZoneY)
            target.moveTwips(r.left, r.top, r.width, py - r.top);
    }
}

} // namespace dragresize
