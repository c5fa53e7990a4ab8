#include "workspace/WorkSpace.h"

#include "controls/ControlEvents.h"
#include "platform/KeyCodes.h"
#include "platform/VbColor.h"
#include "chart/WorkspaceModel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

using workspacemodel::ChartConnector;
using workspacemodel::Frame;

namespace {

// The selection frame's outline colour (2 pixels wide) and the rubber band's (dotted).
const QColor kSelectionColour(0x1F, 0x5F, 0xBF);
const QColor kRubberBandColour(0x20, 0x20, 0x20);

void drawSegment(QPainter& p, const connectorgeometry::Segment& s, VbColor colour)
{
    p.setPen(QPen(vb::toQColor(colour), 1));
    p.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
}

} // namespace

WorkSpace::WorkSpace(QWidget* parent)
    : QWidget(parent)
    , m_clicks(std::make_unique<ClickSequence>())
{
    setObjectName(QStringLiteral("WorkSpace"));
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);

    const QPointer<WorkSpace> self(this);
    ClickSequence::Handlers h;
    h.mouseDown = [self](int b, int s, float x, float y) { if (self) emit self->MouseDown(b, s, x, y); };
    h.mouseMove = [self](int b, int s, float x, float y) { if (self) emit self->MouseMove(b, s, x, y); };
    h.mouseUp = [self](int b, int s, float x, float y) { if (self) emit self->MouseUp(b, s, x, y); };
    m_clicks->setHandlers(std::move(h));
}

WorkSpace::~WorkSpace() = default;

void WorkSpace::setModel(const workspacemodel::WorkspaceModel* model)
{
    m_model = model;
    update();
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
    if (m_model)
        paintChart(p, event->rect());
}

void WorkSpace::paintChart(QPainter& p, const QRect& area) const
{
    const QRectF exposed(area.adjusted(-1, -1, 1, 1));
    // Connectors and their arrow heads, in the order made.
    for (int k = 1; k < m_model->connectorElements(); ++k) {
        const ChartConnector& c = m_model->connector(k);
        if (!c.bounds().intersects(exposed))
            continue;
        if (c.lineVisible)
            drawSegment(p, c.line, c.lineColor);
        if (c.arrUpVisible)
            drawSegment(p, c.arrUp, c.arrUpColor);
        if (c.arrDownVisible)
            drawSegment(p, c.arrDown, c.arrDownColor);
    }
    const Frame& s = m_model->sSelection;
    if (s.visible && s.width > 0 && s.height > 0) {
        p.setPen(QPen(kSelectionColour, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(s.rect().adjusted(1, 1, -1, -1));  // the 2-pixel outline inside the frame
    }
    const Frame& o = m_model->oSelection;
    if (o.visible) {
        p.setPen(QPen(kRubberBandColour, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(o.rect());
    }
}

void WorkSpace::mousePressEvent(QMouseEvent* event) { m_clicks->press(*event); }
void WorkSpace::mouseDoubleClickEvent(QMouseEvent* event) { m_clicks->doubleClick(*event); }
void WorkSpace::mouseMoveEvent(QMouseEvent* event) { m_clicks->move(*event); }

void WorkSpace::mouseReleaseEvent(QMouseEvent* event)
{
    m_clicks->release(*event, rect().contains(event->position().toPoint()));
}

void WorkSpace::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    emit KeyUp(keycodes::fromQtKey(event->key()), keycodes::shiftMask(event->modifiers()));
}
