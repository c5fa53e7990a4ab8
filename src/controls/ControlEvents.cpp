/*
 * Turns Qt mouse and key events into the control event conventions described in the header.
 * ClickSequence is fed press, doubleClick, move and release by the owning widget and forwards each
 * one to the matching callback in its Handlers. A single flag, set by doubleClick and cleared by
 * press and release, keeps the release that ends a double-click from raising Click. keyAscii and
 * cursorForPointer are stateless mappings from a key press and from a MousePointer value.
 */
#include "controls/ControlEvents.h"

#include "platform/KeyCodes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// Qt reports the position as a floating-point QPointF; the handlers take it as float pixels.
float fx(const QMouseEvent& e) { return static_cast<float>(e.position().x()); }
float fy(const QMouseEvent& e) { return static_cast<float>(e.position().y()); }
int shiftOf(const QMouseEvent& e) { return keycodes::shiftMask(e.modifiers()); }

} // namespace

void ClickSequence::press(const QMouseEvent& event)
{
    // A fresh press ends any double-click state, so its release can click again.
    m_secondPressOfDouble = false;
    if (m_handlers.mouseDown)
        m_handlers.mouseDown(keycodes::buttonMask(event.button()), shiftOf(event), fx(event), fy(event));
}

void ClickSequence::doubleClick(const QMouseEvent& /*event*/)
{
    // No MouseDown is raised for this press. The flag makes the next release raise MouseUp only.
    // Sequence example: press, release (MouseUp, Click), doubleClick (DblClick), release
    // (MouseUp).
    m_secondPressOfDouble = true;
    if (m_handlers.dblClick)
        m_handlers.dblClick();
}

void ClickSequence::move(const QMouseEvent& event)
{
    if (m_handlers.mouseMove)
        m_handlers.mouseMove(keycodes::buttonMask(event.buttons()), shiftOf(event), fx(event), fy(event));
}

void ClickSequence::release(const QMouseEvent& event, bool overControl)
{
    // Whether to click is decided and the flag cleared before any handler runs, so a handler that
    // feeds a new event sees a clean state.
    const bool clicks = overControl && !m_secondPressOfDouble;
    m_secondPressOfDouble = false;
    // Local copies: a handler may delete the control that owns this sequence.
    const auto mouseUp = m_handlers.mouseUp;
    const auto click = m_handlers.click;
    // MouseUp is always raised before Click.
    if (mouseUp)
        mouseUp(keycodes::buttonMask(event.button()), shiftOf(event), fx(event), fy(event));
    if (clicks && click)
        click();
}

namespace controlevents {

int keyAscii(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Delete: return 0;   // X11 gives it the text "\x7f": it edits, it types nothing
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    const char16_t ch = text.at(0).unicode();
    // Text below 32 counts as a key that types nothing unless Ctrl is held; with Ctrl its code is
    // returned as is. DEL 127 always gives 0.
    if ((ch < 32 && !(event.modifiers() & Qt::ControlModifier)) || ch == 0x7F)
        return 0;
    // Latin-1 codes pass through unchanged. Anything higher becomes '?', e.g. U+20AC gives 63.
    return ch <= 0xFF ? ch : '?';
}

std::optional<QCursor> cursorForPointer(int mousePointer, const QImage& mouseIcon)
{
    switch (mousePointer) {
    case 1: return QCursor(Qt::ArrowCursor);
    case 2: return QCursor(Qt::CrossCursor);
    case 3: return QCursor(Qt::IBeamCursor);
    case 5:
    case 15: return QCursor(Qt::SizeAllCursor);
    case 6: return QCursor(Qt::SizeBDiagCursor);
    case 7: return QCursor(Qt::SizeVerCursor);
    case 8: return QCursor(Qt::SizeFDiagCursor);
    case 9: return QCursor(Qt::SizeHorCursor);
    case 10: return QCursor(Qt::UpArrowCursor);
    case 11: return QCursor(Qt::WaitCursor);
    case 12: return QCursor(Qt::ForbiddenCursor);
    case 13: return QCursor(Qt::BusyCursor);
    case 14: return QCursor(Qt::WhatsThisCursor);
    // 99 uses the MouseIcon, but only when one is set; with no icon it falls back to the default
    // cursor.
    case 99:
        if (!mouseIcon.isNull())
            return QCursor(QPixmap::fromImage(mouseIcon));
        return std::nullopt;
    // Every unlisted value, 0 and 4 among them, gives the default cursor.
    default: return std::nullopt;
    }
}

} // namespace controlevents
