#pragma once
// The event conventions shared by the custom controls (toolbar, node, code view) and the
// picture boxes that host them.
//
// Mouse: a click raises MouseDown, MouseUp, Click; the second press of a double-click raises
// DblClick (no MouseDown) and its release MouseUp (no Click). Any mouse button clicks. Button
// masks are 1 left, 2 right, 4 middle; for MouseDown and MouseUp the button that changed, for
// MouseMove every button held. Shift masks are 1 Shift, 2 Ctrl, 4 Alt. X and Y are pixels
// from the control's top-left corner.
#include <QCursor>
#include <QImage>
#include <functional>
#include <optional>

class QKeyEvent;
class QMouseEvent;

class ClickSequence
{
public:
    using MouseHandler = std::function<void(int button, int shift, float x, float y)>;
    struct Handlers
    {
        MouseHandler mouseDown;
        MouseHandler mouseMove;
        MouseHandler mouseUp;
        std::function<void()> click;
        std::function<void()> dblClick;
    };

    ClickSequence() = default;
    explicit ClickSequence(Handlers handlers) : m_handlers(std::move(handlers)) {}
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

    // Feed the widget's events in.
    void press(const QMouseEvent& event);
    void doubleClick(const QMouseEvent& event);
    void move(const QMouseEvent& event);
    // `overControl`: the release happened over the control (only then does it click).
    void release(const QMouseEvent& event, bool overControl);

private:
    Handlers m_handlers;
    bool m_secondPressOfDouble = false;
};

namespace controlevents {

// The KeyAscii of a key press (13 for Enter, 8 for Backspace, 27 for Escape, the character
// code for text, '?' for characters outside Latin-1); 0 when the press types nothing (Delete
// and every other key whose text is a control character, DEL 127 included).
int keyAscii(const QKeyEvent& event);

// The cursor for a MousePointer value (0 default, 1 arrow, 2 cross, 3 I-beam, 5 and 15 size
// all, 6 NE-SW, 7 N-S, 8 NW-SE, 9 W-E, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and
// hourglass, 14 arrow and question, 99 the MouseIcon); nullopt means the default cursor.
std::optional<QCursor> cursorForPointer(int mousePointer, const QImage& mouseIcon);

} // namespace controlevents
