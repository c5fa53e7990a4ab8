#include "controls/FlowShape.h"

#include "controls/ControlEvents.h"
#include "platform/KeyCodes.h"
#include "platform/VbNumber.h"
#include "controls/FlowShapeGeometry.h"
#include "platform/FontFamilies.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <array>
#include <limits>
#include <new>

FlowShape::FlowShape(QWidget* parent) : FlowShape(parent, QSize(kDesignWidth, kDesignHeight)) {}

FlowShape::FlowShape(QWidget* parent, QSize surfaceSize)
    : QWidget(parent), m_canvas(surfaceSize), m_host(dynamic_cast<FlowShapeHost*>(parent))
{
    // The surface's design values, in force until stored properties are read.
    m_canvas.setBackColor(0xE0E0E0);
    m_canvas.setFillStyle(Canvas::kFillSolid);
    m_canvas.setFillColor(0xFFFFFF);
    // A node shows at most 255 x 255 pixels: a longer caption is laid out only where it shows.
    m_canvas.setLayoutLimit(flowshape::kShapedTextCharacters);
    m_settingGeometry = true;
    resize(kDesignWidth, kDesignHeight);
    m_settingGeometry = false;
    setFocusPolicy(Qt::ClickFocus);
    // A host paints its nodes and shows their changes itself: Qt posts no request to repaint a
    // node it shows (one posted event, and one wake-up of the event loop, for each node of a
    // chart opening).
    if (m_host)
        setAttribute(Qt::WA_DontShowOnScreen);
    // Not WA_OpaquePaintEvent: Qt keeps the union of a widget's opaque children as one region
    // and rebuilds it whenever a child moves (a node in a host is painted by the host anyway).
}

FlowShape::~FlowShape()
{
    if (m_host)
        m_host->nodeLeaving(*this);
}

void FlowShape::showAnew(const QRect& area)
{
    if (m_host)
        m_host->showAnew(*this, area.isNull() ? rect() : area);
    else if (area.isNull())
        update();
    else
        update(area);
}

void FlowShape::reportChange(const char* name)
{
    // The name is made only for someone listening: a chart's open sets some thirty properties on
    // each of its nodes before the host connects to any.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&FlowShape::propertyChanged);
    if (isSignalConnected(signal))
        emit propertyChanged(QString::fromLatin1(name));
}

void FlowShape::changed(const char* name, bool print)
{
    reportChange(name);
    if (print)
        PrintCaptions();
}

void FlowShape::fontChanged(const char* name)
{
    // Texts printed in the former font are not printed over: the node is drawn again, each
    // text once, in the new font.
    reportChange(name);
    ShapeControl();
}

// ---- members, in order ----

void FlowShape::setBackColor(VbColor color)
{
    m_canvas.setBackColor(color);
    changed("BackColor", true);
}

void FlowShape::setForeColor(VbColor color)
{
    m_canvas.setForeColor(color);
    changed("ForeColor", true);
}

void FlowShape::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    changed("Enabled", false);
}

void FlowShape::setFont(const QFont& font)
{
    m_canvas.setFont(font);
    nameFont(font.family());
    fontChanged("Font");
}

void FlowShape::setBorderStyle(int style)
{
    m_borderStyle = style;
    showAnew();
    changed("BorderStyle", true);
}

void FlowShape::Refresh() { showAnew(); }

void FlowShape::setCaption(const QString& text)
{
    m_caption = text;
    ShapeControl();
    changed("Caption", false);
}

void FlowShape::setTitle(const QString& text)
{
    m_title = text;
    PrintCaptions();
    changed("Title", false);
}

void FlowShape::setFontBold(bool on)
{
    m_canvas.font().setBold(on);
    fontChanged("FontBold");
}

void FlowShape::setFontItalic(bool on)
{
    m_canvas.font().setItalic(on);
    fontChanged("FontItalic");
}

void FlowShape::setControlData(const QString& text)
{
    m_controlData = text;
    changed("ControlData", false);
}

QString FlowShape::FontName() const
{
    const QString family = m_canvas.font().family();
    return family == m_shownFamily ? m_fontName : family;
}

void FlowShape::nameFont(const QString& name)
{
    m_fontName = name;
    m_shownFamily = fontfamilies::shownFamily(name);
    if (m_canvas.font().family() != m_shownFamily)
        m_canvas.font().setFamily(m_shownFamily);
}

void FlowShape::setFontName(const QString& name)
{
    nameFont(name);
    fontChanged("FontName");
}

void FlowShape::setFontSize(float points)
{
    if (!(points > 0))
        return;  // not a font size: refused, nothing changes
    m_canvas.font().setPointSizeF(points);
    fontChanged("FontSize");
}

void FlowShape::setFontStrikethru(bool on)
{
    m_canvas.font().setStrikeOut(on);
    fontChanged("FontStrikethru");
}

void FlowShape::setFontTransparent(bool on)
{
    m_canvas.setFontTransparent(on);
    fontChanged("FontTransparent");
}

void FlowShape::setFontUnderline(bool on)
{
    m_canvas.font().setUnderline(on);
    fontChanged("FontUnderline");
}

void FlowShape::Cls()
{
    m_canvas.cls();
    showAnew();
}

void FlowShape::setCurrentX(float x)
{
    m_canvas.setCurrentX(x);
    changed("CurrentX", false);
}

void FlowShape::setCurrentY(float y)
{
    m_canvas.setCurrentY(y);
    changed("CurrentY", false);
}

void FlowShape::Circle_(float x, float y, float radius, VbColor color, float startPos, float endPos, float aspect)
{
    m_canvas.circle(QPointF(x, y), radius, color, startPos, endPos, aspect);
    showAnew();
}

void FlowShape::setDrawStyle(int style)
{
    m_canvas.setDrawStyle(style);
    changed("DrawStyle", true);
}

void FlowShape::setDrawWidth(int width)
{
    m_canvas.setDrawWidth(width);
    changed("DrawWidth", false);
}

void FlowShape::setDrawMode(int mode)
{
    m_canvas.setDrawMode(mode);
    changed("DrawMode", false);
}

void FlowShape::setFillColor(VbColor color)
{
    m_canvas.setFillColor(color);
    changed("FillColor", true);
}

void FlowShape::setFillStyle(int style)
{
    m_canvas.setFillStyle(style);
    changed("FillStyle", true);
}

void FlowShape::setMaskColor(VbColor color)
{
    m_maskColor = color;
    changed("MaskColor", true);
}

void FlowShape::setMaskPicture(const QImage& picture)
{
    m_maskPicture = picture;
    changed("MaskPicture", true);
}

void FlowShape::setMouseIcon(const QImage& icon)
{
    m_mouseIcon = icon;
    updateCursor();
    changed("MouseIcon", true);
}

void FlowShape::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    updateCursor();
    changed("MousePointer", true);
}

void FlowShape::updateCursor()
{
    if (const auto cursor = controlevents::cursorForPointer(m_mousePointer, m_mouseIcon))
        setCursor(*cursor);
    else
        unsetCursor();
}

void FlowShape::PaintPicture(const QImage& picture, float x1, float y1, std::optional<float> width1,
                             std::optional<float> height1, std::optional<float> x2, std::optional<float> y2,
                             std::optional<float> width2, std::optional<float> height2,
                             std::optional<unsigned> opcode)
{
    m_canvas.paintPicture(picture, x1, y1, width1, height1, x2, y2, width2, height2, opcode);
    PrintCaptions();
}

void FlowShape::setPalette(const QImage& palette)
{
    m_palette = palette;
    changed("Palette", true);
}

void FlowShape::setPaletteMode(int mode)
{
    m_paletteMode = mode;
    changed("PaletteMode", true);
}

void FlowShape::setPicture(const QImage& picture)
{
    m_canvas.setPicture(picture);
    if (!picture.isNull())
        m_canvas.paintPicture(picture, 0, 0);
    changed("Picture", true);
}

qint64 FlowShape::Point(float x, float y) const { return m_canvas.point(QPointF(x, y)); }

void FlowShape::PopupMenu(QMenu* menu, int /*flags*/, std::optional<float> x, std::optional<float> y,
                          QAction* defaultMenu)
{
    if (!menu)
        return;
    if (defaultMenu)
        menu->setDefaultAction(defaultMenu);
    const QPoint at = (x && y) ? mapToGlobal(QPoint(vbRound(*x), vbRound(*y))) : QCursor::pos();
    menu->popup(at);
}

void FlowShape::PSet_(float x, float y, VbColor color)
{
    m_canvas.pset(QPointF(m_canvas.currentX() + x, m_canvas.currentY() + y), color);
    showAnew();
}

bool FlowShape::setShape(qint64 shape)
{
    if (shape < std::numeric_limits<qint16>::min() || shape > std::numeric_limits<qint16>::max())
        return false;  // overflow: the node is left as it was
    m_shape = static_cast<int>(shape);
    emit propertyChanged(QStringLiteral("Shape"));
    ShapeControl();
    return true;
}

// ---- place and size ----

void FlowShape::applyGeometry(bool sizeChanged)
{
    // A node whose host moved with a scroll mostly stands where it stood: nothing is asked of
    // the widget then (a scroll passes every node of the chart through here).
    const QRect at = QRect(vbRound(m_left), vbRound(m_top), std::max(vbRound(m_width), 0),
                           std::max(vbRound(m_height), 0))
                         .translated(-placeOrigin());
    if (at != geometry()) {
        m_settingGeometry = true;
        setGeometry(at);
        m_settingGeometry = false;
    }
    if (!sizeChanged)
        return;
    // The node's own resize handling: redraw for the new size, print once more, tell the host.
    ShapeControl();
    PrintCaptions();
    emit Resize(Index());
}

void FlowShape::setLeft(float left) { Move(left, m_top); }
void FlowShape::setTop(float top) { Move(m_left, top); }
bool FlowShape::setWidth(float width) { return Move(m_left, m_top, width, m_height); }
bool FlowShape::setHeight(float height) { return Move(m_left, m_top, m_width, height); }

bool FlowShape::Move(float left, float top, std::optional<float> width, std::optional<float> height)
{
    if ((width && !(*width >= 0)) || (height && !(*height >= 0)))
        return false;
    const bool sizeChanged = (width && *width != m_width) || (height && *height != m_height);
    m_left = left;
    m_top = top;
    if (width)
        m_width = *width;
    if (height)
        m_height = *height;
    applyGeometry(sizeChanged);
    return true;
}

void FlowShape::sizeChangedByWindowSystem()
{
    // Someone resized the widget directly: take its whole-pixel size as the node's size.
    const QPoint at = pos() + placeOrigin();
    m_width = static_cast<float>(width());
    m_height = static_cast<float>(height());
    m_left = static_cast<float>(at.x());
    m_top = static_cast<float>(at.y());
    ShapeControl();
    PrintCaptions();
    emit Resize(Index());
}

int FlowShape::Index() const { return m_index; }
void FlowShape::setIndex(int index) { m_index = index; }

void FlowShape::bringToFront()
{
    QWidget* parent = parentWidget();
    if (!parent || isWindow() || testAttribute(Qt::WA_NativeWindow) || parent->children().size() < 2
        || parent->children().constLast() != this) {
        raise();
        return;
    }
    if (testAttribute(Qt::WA_WState_Created) || !parent->testAttribute(Qt::WA_WState_Created))
        return;
    create();
    QEvent changed(QEvent::ZOrderChange);
    QCoreApplication::sendEvent(this, &changed);
}

// ---- Qt events ----

bool FlowShape::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        m_host = dynamic_cast<FlowShapeHost*>(parentWidget());
    return QWidget::event(event);
}

void FlowShape::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    paintOn(p, event->rect());
}

void FlowShape::paintOn(QPainter& p, const QRect& area) const
{
    p.fillRect(area, vb::toQColor(m_canvas.backColor()));
    try {
        m_canvas.paint(p, area);
    } catch (const std::bad_alloc&) {
        // No memory for the node's picture now: it shows its background until the next paint.
    }
    if (m_borderStyle == 1) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void FlowShape::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_settingGeometry)
        return;
    if (vbRound(m_width) != width() || vbRound(m_height) != height())
        sizeChangedByWindowSystem();
}

ClickSequence& FlowShape::clicks()
{
    // Made at the node's first mouse event: most of a big chart's nodes are never clicked.
    if (m_clicks)
        return *m_clicks;
    m_clicks = std::make_unique<ClickSequence>();
    // A host handler may remove the node: each step checks that it is still there.
    ClickSequence::Handlers handlers;
    const QPointer<FlowShape> self(this);
    handlers.mouseDown = [self](int b, int s, float x, float y) {
        if (self)
            emit self->MouseDown(self->Index(), b, s, x, y);
    };
    handlers.mouseMove = [self](int b, int s, float x, float y) {
        if (self)
            emit self->MouseMove(self->Index(), b, s, x, y);
    };
    handlers.mouseUp = [self](int b, int s, float x, float y) {
        if (self)
            emit self->MouseUp(self->Index(), b, s, x, y);
    };
    handlers.click = [self] {
        if (self)
            emit self->Click(self->Index());
    };
    handlers.dblClick = [self] {
        if (self)
            emit self->DblClick(self->Index());
    };
    m_clicks->setHandlers(std::move(handlers));
    return *m_clicks;
}

void FlowShape::mousePressEvent(QMouseEvent* event) { clicks().press(*event); }

void FlowShape::mouseDoubleClickEvent(QMouseEvent* event) { clicks().doubleClick(*event); }

void FlowShape::mouseMoveEvent(QMouseEvent* event) { clicks().move(*event); }

void FlowShape::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const bool over = rect().contains(at) && (mask().isEmpty() || mask().contains(at));
    clicks().release(*event, over);
}

void FlowShape::keyPressEvent(QKeyEvent* event)
{
    QPointer<FlowShape> self(this);
    emit KeyDown(Index(), keycodes::fromQtKey(event->key()), keycodes::shiftMask(event->modifiers()));
    const int ascii = controlevents::keyAscii(*event);
    if (self && ascii != 0)
        emit KeyPress(Index(), ascii);
}

void FlowShape::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    emit KeyUp(Index(), keycodes::fromQtKey(event->key()), keycodes::shiftMask(event->modifiers()));
}
