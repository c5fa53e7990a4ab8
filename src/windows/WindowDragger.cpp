/*
 * Converts between the window's pixels and screen twips with the factors in its TwipsBlock, and
 * implements DragTarget so a DragResizeSession can read and set the outer rectangle and the
 * cursor. Each mouse event refreshes m_leftDown from the button state. moved runs a drag pass
 * while the button is held and ends the session otherwise; released ends it once the left button
 * is up. The factors are read from the screen at construction and can be changed through twips().
 */
#include "windows/WindowDragger.h"

#include "platform/VbNumber.h"
#include "platform/WindowGeometry.h"

#include <QMouseEvent>
#include <QWidget>

namespace dragresize {

namespace {

Qt::CursorShape cursorShapeFor(int pointer)
{
    switch (pointer) {
    case kPointerSizeNESW: return Qt::SizeBDiagCursor;
    case kPointerSizeNS: return Qt::SizeVerCursor;
    case kPointerSizeNWSE: return Qt::SizeFDiagCursor;
    case kPointerSizeWE: return Qt::SizeHorCursor;
    case kPointerSizeAll: return Qt::SizeAllCursor;
    // Any code outside the five size pointers gives the arrow.
    default: return Qt::ArrowCursor;
    }
}

} // namespace

WindowDragger::WindowDragger(QWidget* window)
    : m_window(window)
    , m_twips(TwipsBlock::fromScreen())
{
}

int WindowDragger::pixelsX(double twipsValue) const
{
    // For example, 1500 twips at 15 twips per pixel gives 100 pixels, rounded by vbRound.
    return vbRound(twipsValue / m_twips.TwipsPerPixelX);
}

int WindowDragger::pixelsY(double twipsValue) const
{
    return vbRound(twipsValue / m_twips.TwipsPerPixelY);
}

TwipsRect WindowDragger::outerTwips() const
{
    const QRect r = geometry::outerRect(m_window);
    const double tx = m_twips.TwipsPerPixelX, ty = m_twips.TwipsPerPixelY;
    // The outer rectangle includes the frame, so the session works on the same rectangle it passes
    // back to moveTwips.
    return {static_cast<float>(r.x() * tx), static_cast<float>(r.y() * ty),
            static_cast<float>(r.width() * tx), static_cast<float>(r.height() * ty)};
}

void WindowDragger::moveTwips(float left, float top, float width, float height)
{
    geometry::moveOuter(m_window, QPoint(pixelsX(left), pixelsY(top)));
    // The width and height given are outer sizes; the frame is taken off to get the client size,
    // at least 1×1. For example, 300×200 outer with an 8×30 frame gives 292×170.
    const QSize client = (QSize(pixelsX(width), pixelsY(height)) - geometry::frameExtra(m_window))
                             .expandedTo(QSize(1, 1));
    // A fixed frame makes the given size the only size, so the window system cannot resize it.
    if (m_fixedFrame)
        m_window->setFixedSize(client);
    else
        m_window->resize(client);
}

void WindowDragger::setMousePointer(int shape)
{
    // An unchanged shape skips setCursor.
    if (shape == m_mousePointer)
        return;
    m_mousePointer = shape;
    m_window->setCursor(cursorShapeFor(shape));
}

QPointF WindowDragger::clientTwips(QPointF pixels) const
{
    return {pixels.x() * m_twips.TwipsPerPixelX, pixels.y() * m_twips.TwipsPerPixelY};
}

QPointF WindowDragger::pressed(const QMouseEvent* event)
{
    m_leftDown = event->buttons().testFlag(Qt::LeftButton);
    return clientTwips(event->position());
}

QPointF WindowDragger::moved(const QMouseEvent* event)
{
    m_leftDown = event->buttons().testFlag(Qt::LeftButton);
    const QPoint global = event->globalPosition().toPoint();
    if (m_session.active()) {
        if (m_leftDown)
            dragTo(global);
        else
            m_session.end();  // the release went elsewhere: the drag is over
    }
    // Mapping the global point again after dragTo gives the cursor's position in the window as it
    // now stands.
    return clientTwips(m_window->mapFromGlobal(QPointF(global)));  // after the pass moved it
}

void WindowDragger::released(const QMouseEvent* event)
{
    m_leftDown = event->buttons().testFlag(Qt::LeftButton);
    if (!m_leftDown)
        m_session.end();
}

void WindowDragger::dragTo(QPoint globalPixels)
{
    // Each axis is multiplied by its own factor as a double and then narrowed to float.
    m_session.pass(*this,
                   static_cast<float>(static_cast<double>(m_twips.TwipsPerPixelX) * globalPixels.x()),
                   static_cast<float>(static_cast<double>(m_twips.TwipsPerPixelY) * globalPixels.y()));
}

void WindowDragger::updateSizeCursor(float x, float y)
{
    const TwipsRect r = outerTwips();
    // sizeCursorFor receives the current pointer and the button state, so it can keep a shape
    // while a drag runs.
    setMousePointer(sizeCursorFor(x, y, r.width, r.height, m_twips.ResizeZoneX,
                                  m_twips.ResizeZoneY, m_leftDown, m_mousePointer));
}

} // namespace dragresize
