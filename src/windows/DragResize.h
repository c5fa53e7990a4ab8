#pragma once
// Dragging a model window and resizing it from its edges, without widgets. A press classifies
// the grab (which edges, or the inner area), places the cursor onto the grabbed edges and reads
// the start point; every later cursor position is one pass that moves or resizes the window.
// The window wires its press, move and release events to a DragResizeSession (no polling).
// All values are Single screen twips; the window's rectangle is its outer one.
#include "windows/CursorTwips.h"

namespace dragresize {

struct TwipsRect
{
    float left = 0, top = 0, width = 0, height = 0;
};

// The grab of one press.
struct DragGrab
{
    float gx = 0, gy = 0;  // press point relative to the outer top-left corner
    float lw = 0;          // width at the press when the press lies in the left zone, else 0
    float th = 0;          // height at the press when the press lies in the top zone, else 0
    bool right = false;    // the press lies in the right zone
    bool bottom = false;   // the press lies in the bottom zone

    bool inner() const { return lw == 0 && th == 0 && !right && !bottom; }
};

// Classifies a press at cursor (cx, cy) against the window's outer rectangle. Strict tests:
// at 15 twips per pixel the left and top zones are 5 pixels deep, the right and bottom 4.
DragGrab classifyPress(float cx, float cy, const TwipsRect& window, float zoneX, float zoneY);

// Pointer shapes (MousePointer values).
enum MousePointer { kPointerDefault = 0, kPointerSizeNESW = 6, kPointerSizeNS = 7,
                    kPointerSizeNWSE = 8, kPointerSizeWE = 9, kPointerSizeAll = 15 };

// The pointer over the window's own surface at client twips (x, y) of a window with the
// outer size width x height; `current` stays where no rule applies (button down, inner area).
int sizeCursorFor(float x, float y, float width, float height, float zoneX, float zoneY,
                  bool leftButtonDown, int current);

// What a drag reads and changes of its window.
class DragTarget
{
public:
    virtual ~DragTarget() = default;
    virtual TwipsRect outerTwips() const = 0;
    virtual void moveTwips(float left, float top, float width, float height) = 0;
    virtual void setMousePointer(int shape) = 0;
    virtual const TwipsBlock& twipsBlock() const = 0;
};

class DragResizeSession
{
public:
    // A press with its button mask (1 left, 2 right, 4 middle). Without the left
    // bit nothing happens (returns false). Otherwise grabs, places the cursor onto the grabbed
    // edges, reads the start point and runs the first pass (the button is down at a press).
    bool press(int buttonMask, DragTarget& target);
    // One pass with the cursor at (px, py) screen twips; nothing when no drag is running.
    void pass(DragTarget& target, float px, float py);
    // The button was released, or the window went away or lost the mouse.
    void end() { m_active = false; }
    bool active() const { return m_active; }
    const DragGrab& grab() const { return m_grab; }
    float startX() const { return m_sx; }
    float startY() const { return m_sy; }

private:
    bool m_active = false;
    DragGrab m_grab;
    float m_sx = 0, m_sy = 0;
};

} // namespace dragresize
