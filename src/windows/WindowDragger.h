#pragma once
// A top-level window that the left button drags and the edge zones resize, in screen twips:
// the window forwards its press, move and release events here; the dragger runs the drag
// session, moves and sizes the window, and keeps the size cursor. Model windows and post-it
// notes share it.
#include "windows/DragResize.h"

#include <QPointF>

class QMouseEvent;
class QWidget;

namespace dragresize {

class WindowDragger : public DragTarget
{
public:
    explicit WindowDragger(QWidget* window);

    // The window's twips factors and resize zones (set by its load handler).
    TwipsBlock& twips() { return m_twips; }
    const TwipsBlock& twipsBlock() const override { return m_twips; }
    int pixelsX(double twipsValue) const;
    int pixelsY(double twipsValue) const;

    // DragTarget: the window's outer rectangle in screen twips.
    TwipsRect outerTwips() const override;
    void moveTwips(float left, float top, float width, float height) override;
    void setMousePointer(int shape) override;
    int mousePointer() const { return m_mousePointer; }
    // A fixed frame keeps the size it is given as its only size.
    void setFixedFrame(bool fixed) { m_fixedFrame = fixed; }

    // Events. pressed() and moved() return the event's point in client twips for the window's
    // own handler; moved() runs one pass of a running drag first (or ends it when the button
    // went up elsewhere) and reads the point after the pass.
    QPointF pressed(const QMouseEvent* event);
    QPointF moved(const QMouseEvent* event);
    void released(const QMouseEvent* event);

    // Starts a drag for a press with its button mask (1 left, 2 right, 4 middle); false without
    // the left button.
    bool grab(int buttonMask) { return m_session.press(buttonMask, *this); }
    // One pass with the cursor at `globalPixels`.
    void dragTo(QPoint globalPixels);
    // The size cursor for client twips (x, y) (kept while a drag runs or inside the window).
    void updateSizeCursor(float x, float y);
    void end() { m_session.end(); }
    bool active() const { return m_session.active(); }
    bool leftDown() const { return m_leftDown; }

private:
    QPointF clientTwips(QPointF pixels) const;

    QWidget* m_window;
    TwipsBlock m_twips;
    DragResizeSession m_session;
    int m_mousePointer = kPointerDefault;
    bool m_leftDown = false;
    bool m_fixedFrame = false;
};

} // namespace dragresize
