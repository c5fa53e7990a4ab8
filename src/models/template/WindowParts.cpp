/*
 * Builds the parts of a model window: the window flags that follow from a catalogue frame, the
 * icon, the design fonts, and DiagramBox. DiagramBox paints a diagram and hands its mouse events
 * to the window through three callbacks that the window fills in.
 */
#include "models/template/WindowParts.h"

#include <QMouseEvent>
#include <QPainter>

namespace models {

using catalogue::Border;

Qt::WindowFlags windowFlagsFor(const catalogue::Frame& frame)
{
    // Windows kept out of the taskbar are tool windows to the window manager.
    Qt::WindowFlags flags = frame.inTaskbar ? Qt::Window : Qt::Tool;
    // Borderless frames stop here and get no title, close button, system menu or min/max buttons.
    if (frame.border == Border::None)
        return flags | Qt::FramelessWindowHint;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    // Sizable tool frames keep only the title and close button; other framed windows add the
    // system menu and the buttons the frame asks for.
    if (frame.border == Border::SizableTool)
        return flags;
    flags |= Qt::WindowSystemMenuHint;
    if (frame.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (frame.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

QIcon modelWindowIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/model16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/model32.png"), QSize(32, 32));
    return icon;
}

QFont designFont(const catalogue::Font& font)
{
    QString family = QString::fromLatin1(font.name);
    // The family match ignores case; any other name passes through unchanged.
    if (family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Sans");
    QFont f(family);
    // The size is in points and may be fractional, such as 8.25.
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    return f;
}

DiagramBox::DiagramBox(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hover moves stay here: the window's size cursor shows only over its own surface.
    setAttribute(Qt::WA_NoMousePropagation);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void DiagramBox::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void DiagramBox::setBackColor(const QColor& color)
{
    m_back = color;
    update();
}

void DiagramBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_back);
    // The image is inset by the border width, 1 with a border and 0 without, so it sits inside the
    // 1-pixel outline.
    const int b = borderWidth();
    if (!m_image.isNull())
        p.drawImage(QPoint(b, b), m_image);
    if (m_border) {
        p.setPen(m_flat ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
        p.setBrush(Qt::NoBrush);
        // A flat border is black and any other is grey. The rectangle shrinks by one so the right
        // and bottom lines fall inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void DiagramBox::mousePressEvent(QMouseEvent* event)
{
    if (onPress)
        onPress(event);
    // The event is accepted even when no callback is set.
    event->accept();
}

void DiagramBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click is a press like the first.
    mousePressEvent(event);
}

void DiagramBox::mouseMoveEvent(QMouseEvent* event)
{
    if (onMove)
        onMove(event);
    event->accept();
}

void DiagramBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (onRelease)
        onRelease(event);
    event->accept();
}

} // namespace models
