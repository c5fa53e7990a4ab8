#include "controls/CodeBox.h"

#include "controls/ControlEvents.h"
#include "platform/KeyCodes.h"
#include "platform/VbNumber.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>
#include <cstring>

namespace {

constexpr VbColor kWhite = 0xFFFFFF;
// A row is cleared from x 0 to x 1000, or to the text area's right edge when it is wider, before
// it is copied: old text never shows beside a new line however wide the view.
constexpr int kFillRight = 1000;

// Copies `rect` of one retained image into the other (both 32-bit, same layout).
void copyRect(QImage& to, const QImage& from, const QRect& rect)
{
    const QRect r = rect.intersected(to.rect()).intersected(from.rect());
    if (r.isEmpty() || to.format() != from.format())
        return;
    const size_t bytes = static_cast<size_t>(r.width()) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(to.scanLine(y) + r.left() * 4, from.constScanLine(y) + r.left() * 4, bytes);
}

} // namespace

CodeBox::CodeBox(QWidget* parent)
    : QWidget(parent), m_model(*this), m_textArea(QSize(kDesignWidth, kDesignHeight)),
      m_textBuffer(QSize(kDesignWidth, kDesignHeight)), m_clicks(std::make_unique<ClickSequence>())
{
    // Design values of the four surfaces: white text area, clean copy and line buffer, a blue
    // selector, all in "Courier New" 9.75 points.
    for (Canvas* c : {&m_textArea, &m_textBuffer, &m_lineBuffer})
        c->setBackColor(kWhite);
    m_selector.setBackColor(codebox::kSelectorColour);
    setSurfaceFonts(Canvas::makeFont(QStringLiteral("Courier New"), 9.75));
    m_lineBuffer.setSize(QSize(kDesignWidth, 1));
    fitRowHeights();
    m_textArea.cls();
    m_textBuffer.cls();
    resize(kDesignWidth, kDesignHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    applyCursor();
    m_timer.setInterval(m_interval);
    // A hidden control has no caret to show: its ticks draw nothing, so the surfaces keep
    // their size until the control is shown or written to.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (isVisible())
            m_model.blink();
    });
    m_timer.start();
    connectClicks();
}

CodeBox::~CodeBox() = default;

void CodeBox::connectClicks()
{
    // A host handler may delete the control: each step checks that it is still there.
    ClickSequence::Handlers handlers;
    const QPointer<CodeBox> self(this);
    handlers.mouseDown = [self](int button, int shift, float x, float y) {
        if (self)
            emit self->MouseDown(button, shift, x, y);
        if (self)
            self->m_model.mousePress(button, x, y);
    };
    handlers.mouseMove = [self](int button, int shift, float x, float y) {
        if (self)
            emit self->MouseMove(button, shift, x, y);
        if (self)
            self->m_model.mouseMove(button, x, y);
    };
    handlers.mouseUp = [self](int button, int shift, float x, float y) {
        if (self)
            emit self->MouseUp(button, shift, x, y);
        if (self)
            self->m_model.mouseRelease();
    };
    handlers.click = [self] {
        if (self)
            emit self->Click();
    };
    handlers.dblClick = [self] {
        if (self)
            emit self->DblClick();
    };
    m_clicks->setHandlers(std::move(handlers));
}

// ---- drawing ----

float CodeBox::rowHeight() const { return m_lineBuffer.textHeight(QStringLiteral("|")); }

int CodeBox::visibleRows() const
{
    const int h = vbRound(m_textArea.textHeight(QStringLiteral("|")));
    return h > 0 ? vbRound(m_textArea.size().height()) / h : 0;
}

VbColor CodeBox::selectedBackColor() const
{
    const qint64 selectorPixel = m_selector.point(QPointF(1, 1));
    const VbColor pixel = selectorPixel < 0 ? codebox::kSelectorColour : static_cast<VbColor>(selectorPixel);
    return codebox::blendColors(pixel, vb::fromQColor(vb::toQColor(BackColor())), codebox::kSelectionAlpha, 0);
}

void CodeBox::RedrawLine(bool blinkSt, int lLine)
{
    syncSurfaces();
    if (lLine == -1)
        lLine = m_model.caretLine();
    if (!codebox::CodeBoxModel::isLineIndex(lLine))
        return;
    // A row below the bottom of the text area leaves nothing in the image: of its drawing only
    // the states it leaves behind are kept (line buffer colours, caret x, drawing position).
    const bool onImage = lLine * rowHeightPixels() < m_textArea.image().height();
    if (onImage)
        m_lineBuffer.cls();
    const codebox::LineLook look = m_model.look(lLine, BackColor(), selectedBackColor(), onImage);
    if (look.background) {
        m_lineBuffer.setBackColor(*look.background);
        if (onImage)
            m_lineBuffer.cls();
    }
    if (look.textColour)
        m_lineBuffer.setForeColor(*look.textColour);
    // Words stand at rounded positions, so the drawn line may end right of the whole line's
    // measured width: the copy reaches the end of the last word drawn.
    m_drawnWidth = 0;
    for (const codebox::Word& word : look.words) {
        if (look.textColour)
            m_lineBuffer.setForeColor(word.colour);
        m_lineBuffer.setCurrentX(static_cast<float>(word.x));
        m_lineBuffer.setCurrentY(0);
        m_lineBuffer.print(codebox::visibleText(word.text), false);
        m_drawnWidth = std::max(m_drawnWidth, static_cast<int>(std::ceil(m_lineBuffer.currentX())));
    }
    if (onImage)
        DrawBlinkingLine(blinkSt, look.selectedLook);
    else
        m_model.caretX();
    CopyBufferToTextbox(lLine);
}

void CodeBox::DrawBlinkingLine(bool lVisible, bool cSelection)
{
    const int x = m_model.caretX();
    const VbColor colour = cSelection ? codebox::kCaretOnSelection : lVisible ? codebox::kCaretShown : codebox::kCaretHidden;
    m_lineBuffer.line(QPointF(x, 0), QPointF(x, m_lineBuffer.size().height()), colour);
}

void CodeBox::CopyBufferToTextbox(int lLine)
{
    if (lLine == -1)
        lLine = m_model.caretLine();
    if (!codebox::CodeBoxModel::isLineIndex(lLine))
        return;
    const int h = rowHeightPixels();
    const int top = lLine * h;
    const QPointF rowEnd(std::max(kFillRight, m_textArea.image().width() - 1), top + h - 1);
    if (top >= m_textArea.image().height()) {
        // Nothing of the row reaches the image; the fill still leaves the drawing position at
        // its end, as it does for a row on screen.
        m_textArea.setCurrentX(static_cast<float>(rowEnd.x()));
        m_textArea.setCurrentY(static_cast<float>(rowEnd.y()));
        return;
    }
    const QRect row(0, top, static_cast<int>(rowEnd.x()) + 1, h);
    m_textArea.box(row.topLeft(), rowEnd, m_textArea.backColor(), true);
    const int measured = vbRound(m_lineBuffer.textWidth(codebox::visibleText(m_model.line(lLine))));
    const int width = std::max(measured, m_drawnWidth) + 1;
    m_textArea.bitBlt(QPoint(1, top), QSize(width, m_lineBuffer.size().height()), m_lineBuffer.image(), QPoint(0, 0));
    drewOnArea(row.united(QRect(1, top, width, h)));
}

void CodeBox::drewOnArea(const QRect& rect)
{
    const QRect r = rect.intersected(m_textArea.image().rect());
    if (r.isEmpty())
        return;
    m_areaDirty |= r;
    m_drawnRegion += r;
    update(r);
}

QRegion CodeBox::takeDrawnRegion()
{
    QRegion drawn = m_drawnRegion;
    m_drawnRegion = QRegion();
    return drawn;
}

// The text area and its clean copy differ only inside m_areaDirty, so the copies in either
// direction move that part alone.
void CodeBox::restoreClean()
{
    if (m_areaDirty.isEmpty())
        return;
    copyRect(m_textArea.image(), m_textBuffer.image(), m_areaDirty);
    m_drawnRegion += m_areaDirty;
    update(m_areaDirty);
    m_areaDirty = QRect();
}

void CodeBox::snapshot()
{
    if (m_areaDirty.isEmpty())
        return;
    copyRect(m_textBuffer.image(), m_textArea.image(), m_areaDirty);
    m_areaDirty = QRect();
}

void CodeBox::startBlink()
{
    if (m_interval > 0)
        m_timer.start(m_interval);
}

void CodeBox::blendSelection(int x, int y, int width)
{
    const int h = m_selectorSize.height();
    if (Alpha_Blend(m_textArea, m_selector.image(), x, y, 0, 0, width, h, width, h, codebox::kSelectionAlpha))
        drewOnArea(QRect(x, y, width, h));
}

bool CodeBox::Alpha_Blend(Canvas& destination, const QImage& source, int x, int y, int cropX, int cropY, int cropW,
                          int cropH, int width, int height, qint64 transparancyLevel)
{
    const qint64 parameter = transparancyLevel * 65536;
    if (parameter < INT32_MIN || parameter > INT32_MAX)
        return false;  // overflow
    const int alpha = static_cast<int>((parameter >> 16) & 0xFF);
    return destination.alphaBlendConst(QRect(x, y, width, height), source, QRect(cropX, cropY, cropW, cropH), alpha);
}

// ---- surfaces, fonts, sizes ----

void CodeBox::setSurfaceFonts(const QFont& font)
{
    for (Canvas* c : {&m_lineBuffer, &m_textArea, &m_textBuffer, &m_selector})
        c->setFont(font);
}

void CodeBox::fitRowHeights()
{
    const int h = std::max(rowHeightPixels(), 1);
    m_lineBuffer.setSize(QSize(std::max(m_lineBuffer.size().width(), 1), h));
    m_selectorSize.setHeight(h);
    // The selector's image reaches across the whole text area, so a highlight of any width
    // finds its colour.
    m_selector.setSize(QSize(std::max({m_selectorSize.width(), width(), 1}), h));
    m_selector.cls();
}

void CodeBox::syncSurfaces()
{
    // A hidden control gets its resize event only when shown; lines written meanwhile are
    // drawn at its new size all the same.
    if (m_textArea.size() == size())
        return;
    m_textArea.setSize(size());
    m_textBuffer.setSize(size());
    m_lineBuffer.setSize(QSize(std::max(width(), 1), m_lineBuffer.size().height()));
    fitRowHeights();
}

void CodeBox::resizeEvent(QResizeEvent* event)
{
    emit Resize();
    syncSurfaces();
    QWidget::resizeEvent(event);
}

void CodeBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), vb::toQColor(BackColor()));
    m_textArea.paint(p, event->rect());
    if (m_borderStyle == 1) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// ---- Qt events ----

void CodeBox::mousePressEvent(QMouseEvent* event) { m_clicks->press(*event); }

void CodeBox::mouseDoubleClickEvent(QMouseEvent* event) { m_clicks->doubleClick(*event); }

void CodeBox::mouseMoveEvent(QMouseEvent* event) { m_clicks->move(*event); }

void CodeBox::mouseReleaseEvent(QMouseEvent* event)
{
    m_clicks->release(*event, rect().contains(event->position().toPoint()));
}

void CodeBox::keyPressEvent(QKeyEvent* event)
{
    QPointer<CodeBox> self(this);
    const int code = keycodes::fromQtKey(event->key());
    emit KeyDown(code, keycodes::shiftMask(event->modifiers()));
    if (!self)
        return;
    m_model.keyDown(code);
    const int ascii = controlevents::keyAscii(*event);
    if (ascii == 0)
        return;
    emit KeyPress(ascii);
    if (self)
        m_model.keyPress(ascii);
}

void CodeBox::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    emit KeyUp(keycodes::fromQtKey(event->key()), keycodes::shiftMask(event->modifiers()));
}

bool CodeBox::focusNextPrevChild(bool /*next*/) { return false; }  // Tab is a key of the text

// ---- drawing members ----

void CodeBox::Cls()
{
    m_textArea.cls();
    drewOnArea(m_textArea.image().rect());
}

void CodeBox::Line(float x1, float y1, float x2, float y2, std::optional<VbColor> color)
{
    m_textArea.line(QPointF(x1, y1), QPointF(x2, y2), color);
    drewOnArea(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().toAlignedRect().adjusted(-DrawWidth(), -DrawWidth(),
                                                                                                 DrawWidth(), DrawWidth()));
}

void CodeBox::PSet_(float x, float y, std::optional<VbColor> color)
{
    m_textArea.pset(QPointF(x, y), color);
    const int w = DrawWidth();
    drewOnArea(QRect(static_cast<int>(x) - w, static_cast<int>(y) - w, 2 * w + 1, 2 * w + 1));
}

void CodeBox::PaintPicture(const QImage& picture, float x1, float y1, std::optional<float> width1,
                           std::optional<float> height1, std::optional<float> x2, std::optional<float> y2,
                           std::optional<float> width2, std::optional<float> height2, std::optional<unsigned> opcode)
{
    m_textArea.paintPicture(picture, x1, y1, width1, height1, x2, y2, width2, height2, opcode);
    drewOnArea(m_textArea.image().rect());
}

void CodeBox::PopupMenu(QMenu* menu, int /*flags*/, std::optional<float> x, std::optional<float> y,
                        QAction* defaultMenu)
{
    if (!menu)
        return;
    if (defaultMenu)
        menu->setDefaultAction(defaultMenu);
    const QPoint at = x && y ? mapToGlobal(QPoint(vbRound(*x), vbRound(*y))) : QCursor::pos();
    menu->popup(at);
}

void CodeBox::Refresh() { repaint(); }

void CodeBox::applyCursor()
{
    if (const auto cursor = controlevents::cursorForPointer(m_mousePointer, m_mouseIcon))
        setCursor(*cursor);
    else
        unsetCursor();
}
