#include "workspace/WorkSpace.h"

#include <QPaintEvent>
#include <QPainter>

WorkSpace::WorkSpace(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WorkSpace"));
    setAutoFillBackground(false);
}

void WorkSpace::ensureSurface(int width, int height)
{
    if (m_surface.width() >= width && m_surface.height() >= height)
        return;
    QImage grown(qMax(width, m_surface.width()), qMax(height, m_surface.height()),
                 QImage::Format_RGB32);
    grown.fill(Qt::white);
    if (!m_surface.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, m_surface);
    }
    m_surface = grown;
}

void WorkSpace::drawDotGrid(int spacing, int width, int height)
{
    if (spacing <= 1 || width <= 0 || height <= 0)
        return;
    ensureSurface(width + 1, height + 1);
    const QRgb dot = qRgb(0x70, 0x70, 0x70);
    for (int x = 0; x <= width; x += spacing) {
        for (int y = 0; y <= height; y += spacing)
            m_surface.setPixel(x, y, dot);
    }
    update();
}

void WorkSpace::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    if (!m_surface.isNull())
        p.drawImage(event->rect().topLeft(), m_surface, event->rect());
}
