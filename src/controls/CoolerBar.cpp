/*
 * A toolbar widget that draws image buttons into an off-screen Canvas and copies the Canvas to the
 * screen in paintEvent. Qt mouse events pass through a ClickSequence whose handlers raise the
 * bar's signals. Presses and moves also run pointerMove, which locates the button under the
 * pointer, redraws every button at rest, then draws a hover or pressed look, raises MouseMove and
 * commits the result to the tracker. A short timer then polls pollLeave until the pointer is gone,
 * when the bar returns to rest and raises MouseOut. setButtonImages and setMaskColor rebuild the
 * three-band prepared bitmap that every button drawing blits from.
 */
#include "controls/CoolerBar.h"

#include "controls/AdvBitmap.h"
#include "controls/ControlEvents.h"
#include "platform/KeyCodes.h"
#include "platform/VbNumber.h"
#include "platform/WindowGeometry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

using coolerbar::BarGeometry;
using coolerbar::Located;

namespace {

// The light and dark edges of the Style 1 frame around a hovered or pressed button.
constexpr VbColor kFrameLight = 0xFFFFFF;
constexpr VbColor kFrameDark = 0x707070;
// The alpha used when blending the SelectionColor swatch: 90 for hover, 120 for pressed.
constexpr int kHoverTint = 90, kPressedTint = 120;

} // namespace

CoolerBar::CoolerBar(QWidget* parent)
    : QWidget(parent), m_canvas(QSize(kDesignWidth, kDesignHeight)), m_clicks(std::make_unique<ClickSequence>())
{
    resize(kDesignWidth, kDesignHeight);
    // Tracking lets moves with no button held reach pointerMove, which the hover look needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // The swatch is sized from the default fields: 32 + 8 gives 40 x 40.
    sizeSelection();
    // The timer is only configured here; pointerMove starts it.
    m_leaveTimer.setInterval(kLeavePollMs);
    connect(&m_leaveTimer, &QTimer::timeout, this, &CoolerBar::pollLeave);

    // A host handler may remove the bar: each step checks that it is still there.
    ClickSequence::Handlers handlers;
    // Every handler captures a QPointer and checks it before each step, because an emitted signal
    // may delete the bar.
    const QPointer<CoolerBar> self(this);
    // The press is reported first and then treated as a move with the button held, so a press also
    // draws the pressed look.
    handlers.mouseDown = [self](int button, int shift, float x, float y) {
        if (self)
            emit self->MouseDown(self->CurrentButton(), button, shift, x, y);
        if (self)
            self->pointerMove(button, shift, x, y);
    };
    handlers.mouseMove = [self](int button, int shift, float x, float y) {
        if (self)
            self->pointerMove(button, shift, x, y);
    };
    // MouseUp and Click only emit. The look is changed by the next move or by the leave poll.
    handlers.mouseUp = [self](int button, int shift, float x, float y) {
        if (self)
            emit self->MouseUp(self->CurrentButton(), button, shift, x, y);
    };
    handlers.click = [self] {
        if (self)
            emit self->Click(self->CurrentButton());
    };
    handlers.dblClick = [self] {
        if (self)
            emit self->DblClick(self->CurrentButton());
    };
    m_clicks->setHandlers(std::move(handlers));
}

CoolerBar::~CoolerBar() = default;

BarGeometry CoolerBar::barGeometry() const
{
    BarGeometry bar;
    bar.stripWidth = m_strip.width();
    bar.stripHeight = m_strip.height();
    bar.buttonWidth = m_buttonWidth;
    bar.buttonHeight = m_buttonHeight;
    bar.margin = m_margin;
    // Any nonzero Align lays the buttons out vertically.
    bar.vertical = m_align != 0;
    return bar;
}

// ---- properties ----

void CoolerBar::setBackColor(VbColor color)
{
    m_canvas.setBackColor(color);
    emit propertyChanged(QStringLiteral("BackColor"));
    RedrawButtons();
}

void CoolerBar::setForeColor(VbColor color)
{
    m_canvas.setForeColor(color);
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void CoolerBar::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    emit propertyChanged(QStringLiteral("Enabled"));
}

void CoolerBar::setFont(const QFont& font)
{
    m_canvas.setFont(font);
    emit propertyChanged(QStringLiteral("Font"));
}

void CoolerBar::setBackStyle(int style)
{
    m_backStyle = style;
    emit propertyChanged(QStringLiteral("BackStyle"));
}

void CoolerBar::setBorderStyle(int style)
{
    m_borderStyle = style;
    emit propertyChanged(QStringLiteral("BorderStyle"));
    update();
}

void CoolerBar::Refresh() { repaint(); }

void CoolerBar::setButtonHeight(int pixels)
{
    m_buttonHeight = pixels;
    emit propertyChanged(QStringLiteral("ButtonHeight"));
    RedrawButtons();
}

void CoolerBar::setButtonWidth(int pixels)
{
    m_buttonWidth = pixels;
    emit propertyChanged(QStringLiteral("ButtonWidth"));
    RedrawButtons();
}

void CoolerBar::prepareWidth()
{
    // The prepared bitmap is made as wide as the strip before the bands are drawn into it.
    if (m_prepared.width() != m_strip.width()) {
        // The bitmap is remade only when its width differs from the strip's. The new one keeps the
        // old height (at least 1) and is filled black; an empty strip leaves it null. Example: a
        // strip 320 wide and no bitmap yet give a 320 x 1 black image.
        m_prepared = m_strip.width() > 0 ? QImage(m_strip.width(), std::max(m_prepared.height(), 1), QImage::Format_RGB32)
                                         : QImage();
        if (!m_prepared.isNull())
            m_prepared.fill(Qt::black);
    }
}

void CoolerBar::setButtonImages(const QImage& strip)
{
    m_strip = strip.isNull() ? QImage() : strip.convertToFormat(QImage::Format_RGB32);
    prepareWidth();
    // VbColor holds red in the low byte, then green, then blue. The default 0xFF00FF splits into
    // 255, 0, 255.
    MakeAdvBitmap(m_maskColor & 0xFF, (m_maskColor >> 8) & 0xFF, (m_maskColor >> 16) & 0xFF);
    emit propertyChanged(QStringLiteral("ButtonImages"));
    emit propertyChanged(QStringLiteral("PTmp"));
    // Buttons become square at the strip's height, e.g. a strip 32 pixels high gives 32 x 32
    // buttons. This happens after the bands are built, because the bands do not depend on the
    // button size.
    m_buttonWidth = m_strip.height();
    m_buttonHeight = m_strip.height();
    RedrawButtons();
}

bool CoolerBar::setAlign(qint64 align)
{
    // The range is checked before anything changes, so a refused value leaves the size and the
    // field untouched.
    if (align < 0 || align > 255)
        return false;
    // Width and height swap only on a real change. Example: a 198 x 45 bar set from 0 to 1 becomes
    // 45 x 198, while 1 to 2 keeps its size.
    if (align != m_align)
        resize(height(), width());
    m_align = static_cast<int>(align);
    emit propertyChanged(QStringLiteral("Align"));
    RedrawButtons();
    return true;
}

void CoolerBar::MakeAdvBitmap(int maskRed, int maskGreen, int maskBlue)
{
    const int w = m_strip.width(), h = m_strip.height();
    const QImage bands = advbitmap::make(m_strip, maskRed, maskGreen, maskBlue);
    // The width comes from the bitmap made by prepareWidth when there is one, otherwise from the
    // strip.
    const int width = m_prepared.isNull() ? w : m_prepared.width();
    // If the bands cannot be made or the width is 0, the prepared bitmap ends up null.
    if (bands.isNull() || width <= 0) {
        m_prepared = QImage();
        return;
    }
    // The result is three strip-heights tall, on black, with the bands drawn from its top-left
    // corner. A 32-pixel strip gives a 96-pixel bitmap.
    QImage d(width, 3 * h, QImage::Format_RGB32);
    d.fill(Qt::black);
    QPainter p(&d);
    p.drawImage(0, 0, bands);
    p.end();
    m_prepared = d;
}

void CoolerBar::setMaskColor(VbColor color)
{
    m_maskColor = color;
    prepareWidth();
    MakeAdvBitmap(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    emit propertyChanged(QStringLiteral("MaskColor"));
    emit propertyChanged(QStringLiteral("PTmp"));
    RedrawButtons();
}

void CoolerBar::setStyle(int style)
{
    m_style = style;
    emit propertyChanged(QStringLiteral("Style"));
    RedrawButtons();
}

void CoolerBar::setPicture(const QImage& picture)
{
    m_canvas.setPicture(picture);
    emit propertyChanged(QStringLiteral("Picture"));
    RedrawButtons();
}

void CoolerBar::setSelectionColor(VbColor color)
{
    m_selectionColor = color;
    // The swatch is refilled in place and keeps its size.
    if (!m_selection.isNull())
        m_selection.fill(vb::toQColor(color));
    emit propertyChanged(QStringLiteral("SelectionColor"));
}

void CoolerBar::setMargin(int pixels)
{
    m_margin = pixels;
    emit propertyChanged(QStringLiteral("Margin"));
    sizeSelection();
    RedrawButtons();
}

void CoolerBar::sizeSelection()
{
    // Example: ButtonWidth 32, ButtonHeight 32 and Margin 8 give a 40 x 40 swatch. A zero or
    // negative side makes it null.
    const QSize size(m_buttonWidth + m_margin, m_buttonHeight + m_margin);
    if (size.isEmpty()) {
        m_selection = QImage();
        return;
    }
    m_selection = QImage(size, QImage::Format_RGB32);
    m_selection.fill(vb::toQColor(m_selectionColor));
}

void CoolerBar::PaintPicture(const QImage& picture, float x1, float y1, std::optional<float> width1,
                             std::optional<float> height1, std::optional<float> x2, std::optional<float> y2,
                             std::optional<float> width2, std::optional<float> height2,
                             std::optional<unsigned> opcode)
{
    m_canvas.paintPicture(picture, x1, y1, width1, height1, x2, y2, width2, height2, opcode);
    // Only the Canvas is changed; update() schedules the copy to the screen.
    update();
}

// ---- drawing ----

void CoolerBar::drawAtRest(int i)
{
    const BarGeometry bar = barGeometry();
    const QPoint at = bar.imagePosition(i);
    const QSize size(m_buttonWidth, m_buttonHeight);
    const int column = bar.stripColumn(i);
    const int h = bar.stripHeight;
    // Each button is drawn in two steps: the mask band combined with AND, then the grey or colour
    // band combined with XOR. The column is the button's column in the strip.
    m_canvas.bitBlt(at, size, m_prepared, QPoint(column, advbitmap::bandTop(advbitmap::Band::Mask, h)),
                    Canvas::RasterOp::SrcAnd);
    const auto band = m_style == 1 ? advbitmap::Band::Grey : advbitmap::Band::Colour;
    m_canvas.bitBlt(at, size, m_prepared, QPoint(column, advbitmap::bandTop(band, h)), Canvas::RasterOp::SrcInvert);
}

void CoolerBar::RedrawButtons()
{
    m_canvas.setSize(size());  // a hidden bar gets its resize event only when shown
    m_canvas.cls();
    // The count comes from the current geometry, so a change of size, strip or Align is picked up
    // on the next redraw.
    const int n = barGeometry().buttonCount();
    for (int i = 0; i < n; ++i)
        drawAtRest(i);
    update();
}

void CoolerBar::drawLook(const Located& where, Look look)
{
    const BarGeometry bar = barGeometry();
    const bool hover = look == Look::Hover;
    const int c = where.index;
    const QSize size(m_buttonWidth, m_buttonHeight);
    const int h = bar.stripHeight;
    // The strip column comes from imageColumn, while the position on the bar comes from index.
    const int column = bar.stripColumn(where.imageColumn);
    auto drawImage = [&](QPoint at) {
        m_canvas.bitBlt(at, size, m_prepared, QPoint(column, advbitmap::bandTop(advbitmap::Band::Mask, h)),
                        Canvas::RasterOp::SrcAnd);
        m_canvas.bitBlt(at, size, m_prepared, QPoint(column, advbitmap::bandTop(advbitmap::Band::Colour, h)),
                        Canvas::RasterOp::SrcInvert);
    };
    if (m_style == 1) {
        // In Style 1 the colour image moves up-left by one pixel for hover and down-right by one
        // for pressed.
        drawImage(hover ? bar.imagePosition(c, -1, -1) : bar.imagePosition(c, 1, 1));
        const auto lines = bar.frameLines(c);
        for (int k = 0; k < 4; ++k) {
            // An edge is white when its frameIsLight value equals hover, so the frame's light and
            // dark edges swap between hover and pressed.
            const bool white = BarGeometry::frameIsLight(k) == hover;
            m_canvas.line(lines[k].p1(), lines[k].p2(), white ? kFrameLight : kFrameDark);
        }
        return;
    }
    // In other styles hover moves the image up-left and pressed draws it at its rest position,
    // both tinted and outlined in SelectionColor.
    drawImage(hover ? bar.imagePosition(c, -1, -1) : bar.imagePosition(c));
    const QRect tint = bar.tintRect(c);
    // The source rectangle is cut from the swatch's top-left corner at the tint's size.
    m_canvas.alphaBlendConst(tint, m_selection, QRect(QPoint(0, 0), tint.size()), hover ? kHoverTint : kPressedTint);
    const QLine corners = bar.outlineCorners(c);
    m_canvas.box(corners.p1(), corners.p2(), m_selectionColor);
}

// ---- pointer tracking ----

bool CoolerBar::isMouseOver() const
{
    // An injected probe always wins. Otherwise the bar must be the widget under the cursor, so a
    // window lying over the bar counts as not over it.
    if (m_mouseOverProbe)
        return m_mouseOverProbe();
    return QApplication::widgetAt(geometry::cursorPos()) == this;
}

void CoolerBar::pointerMove(int button, int shift, float x, float y)
{
    const BarGeometry bar = barGeometry();
    const Located where = coolerbar::locate(bar, m_disabled, x, y);
    // An ignored position changes nothing and raises no MouseMove.
    if (where.ignored)
        return;
    // A disabled button keeps the current drawing, but MouseMove is still raised and the tracker
    // still updated.
    if (!where.disabled) {
        m_canvas.setSize(size());
        m_canvas.cls();
        const int n = bar.buttonCount();
        for (int i = 0; i < n; ++i) {
            // Without the skip, Style 1 would draw the grey rest image under the hover image.
            if (m_style == 1 && i == where.index && isMouseOver())
                continue;  // the highlighted button is drawn in colour below
            drawAtRest(i);
        }
        if (bar.hasCells()) {
            // No button held gives the hover look. A held button gives the pressed look only while
            // the pointer is over the bar; otherwise only the rest drawing stays.
            if (button == 0)
                drawLook(where, Look::Hover);
            else if (isMouseOver())
                drawLook(where, Look::Pressed);
        }
        update();
    }
    // The MouseMove handler may delete the bar, so nothing after the emit runs in that case.
    QPointer<CoolerBar> self(this);
    emit MouseMove(CurrentButton(), button, shift, x, y);
    if (!self)
        return;
    // The timer restarts on every move, so a pointer resting over the bar is polled every 3 ms.
    const bool backToRest = m_tracker.commit(where, m_disabled);
    m_leaveTimer.start();
    if (backToRest)
        RedrawButtons();
}

void CoolerBar::pollLeave()
{
    // tick returns true only when the pointer has left. Until then the timer keeps running while a
    // button is hovered.
    if (!m_tracker.tick(isMouseOver())) {
        if (!m_tracker.hovering())
            m_leaveTimer.stop();  // nothing to watch until the next move
        return;
    }
    // The timer stops and the bar returns to rest before MouseOut, so the signal is raised once
    // per leave.
    m_leaveTimer.stop();
    RedrawButtons();
    emit MouseOut();
}

// ---- Qt events ----

void CoolerBar::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    m_canvas.paint(p, event->rect());
    // BorderStyle 1 draws the one-pixel black frame over the copied Canvas.
    if (m_borderStyle == 1) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CoolerBar::resizeEvent(QResizeEvent* event)
{
    // The Canvas follows the widget's size before the base handler runs.
    m_canvas.setSize(size());
    QWidget::resizeEvent(event);
}

void CoolerBar::mousePressEvent(QMouseEvent* event) { m_clicks->press(*event); }

void CoolerBar::mouseDoubleClickEvent(QMouseEvent* event) { m_clicks->doubleClick(*event); }

void CoolerBar::mouseMoveEvent(QMouseEvent* event) { m_clicks->move(*event); }

void CoolerBar::mouseReleaseEvent(QMouseEvent* event)
{
    // The release clicks only when it lands inside the bar's rectangle.
    m_clicks->release(*event, rect().contains(event->position().toPoint()));
}

void CoolerBar::keyPressEvent(QKeyEvent* event)
{
    // A KeyDown handler may delete the bar. KeyPress is raised only if the bar survives and the
    // key types something.
    QPointer<CoolerBar> self(this);
    emit KeyDown(keycodes::fromQtKey(event->key()), keycodes::shiftMask(event->modifiers()));
    const int ascii = controlevents::keyAscii(*event);
    if (self && ascii != 0)
        emit KeyPress(ascii);
}

void CoolerBar::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeated releases are dropped while repeated presses are not, so a held key gives many
    // KeyDown signals and one KeyUp.
    if (event->isAutoRepeat())
        return;
    emit KeyUp(keycodes::fromQtKey(event->key()), keycodes::shiftMask(event->modifiers()));
}

void CoolerBar::leaveEvent(QEvent* event)
{
    // The leave is checked at once instead of waiting for the next timer tick.
    pollLeave();
    QWidget::leaveEvent(event);
}
