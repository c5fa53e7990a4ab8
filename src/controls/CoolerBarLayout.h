#pragma once
// The toolbar's pure parts: where its buttons lie, which button a pointer position names, the
// disabled-button table, and the pointer-tracking state (current button, hovering).
//
// A bar shows N = strip width \ ButtonWidth buttons cut from one image strip. Each button has
// a cell of pitch P = ButtonWidth + Margin along the bar (x in a row, y in a column) and
// strip height + Margin across it; its image sits Margin / 2 into the cell. Positions are
// computed in floating point and rounded half to even. Index -2 means "no button" (past the
// last button, a disabled button, or a bar without buttons).
#include <QLine>
#include <QPoint>
#include <QRect>
#include <array>
#include <vector>

namespace coolerbar {

constexpr int kNoButton = -2;

struct BarGeometry
{
    int stripWidth = 0;
    int stripHeight = 0;
    int buttonWidth = 32;
    int buttonHeight = 32;
    int margin = 8;
    bool vertical = false;  // Align other than 0

    int pitch() const { return buttonWidth + margin; }
    // Buttons on the bar; 0 when ButtonWidth or the pitch is not positive (no buttons at all).
    int buttonCount() const;
    bool hasCells() const { return buttonWidth > 0 && pitch() > 0; }
    // Top-left of button i's image, shifted by (dx, dy) before rounding.
    QPoint imagePosition(int i, double dx = 0, double dy = 0) const;
    // Where button i's image is taken from in the strip (and in each band of the prepared
    // bitmap, relative to the band's top).
    int stripColumn(int i) const { return i * buttonWidth; }
    // The cell of button i: P along the bar, strip height + Margin across it.
    int cellStart(int i) const { return i * pitch(); }
    int cellAcross() const { return stripHeight + margin; }
    // The four frame lines of a cell in drawing order (row: left, right, top, bottom; column:
    // top, bottom, left, right); each line leaves out its end point.
    std::array<QLine, 4> frameLines(int i) const;
    // Whether frame line k is drawn white in the raised look: the left and top edges (the
    // others are dark; the sunken look swaps the two colours).
    static bool frameIsLight(int k) { return k == 0 || k == 2; }
    // The tint's rectangle: (ButtonWidth + Margin) across and (ButtonHeight + Margin) along a
    // row's cell; in a column the same sizes at the cell's origin.
    QRect tintRect(int i) const;
    // The outline's two corners (a box with both corners included).
    QLine outlineCorners(int i) const;
};

// The ButtonDisabled flags, indices -2 to 100; lookups outside read as not disabled and
// writes outside are refused.
class DisabledTable
{
public:
    static constexpr int kFirst = -2, kLast = 100;
    static bool inRange(int index) { return index >= kFirst && index <= kLast; }
    bool get(int index) const { return inRange(index) && m_flags[index - kFirst]; }
    bool set(int index, bool value);

private:
    std::array<bool, kLast - kFirst + 1> m_flags{};
};

// What a pointer position means for the bar.
struct Located
{
    bool ignored = false;   // more than two cells before the bar: nothing happens at all
    bool disabled = false;  // over a disabled button: nothing is drawn
    int index = kNoButton;  // the cell looked at (-2 past the last button)
    int imageColumn = 0;    // the button whose image a look shows (position \ pitch)
};

Located locate(const BarGeometry& bar, const DisabledTable& disabled, double x, double y);

// Pointer tracking: the current button that events report, and whether the pointer hovers.
class Tracker
{
public:
    int currentButton() const { return m_currentButton; }
    bool hovering() const { return m_hovering; }
    // After the move's drawing and its MouseMove event: stores the button. Returns true when
    // the bar is to go back to rest (the button is disabled; -2 is stored and hovering kept).
    bool commit(const Located& where, const DisabledTable& disabled);
    // The leave poll: true when the pointer was hovering and is no longer over the bar (the
    // bar goes back to rest and MouseOut is raised once).
    bool tick(bool mouseOver);

private:
    int m_currentButton = 0;
    bool m_hovering = false;
};

} // namespace coolerbar
