#include "workspace/WorkSpace.h"

#include "workspace/Hairlines.h"

#include "controls/ControlEvents.h"
#include "platform/KeyCodes.h"
#include "platform/VbColor.h"
#include "chart/WorkspaceModel.h"

#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <QResizeEvent>

#include <algorithm>
#include <functional>
#include <utility>

using workspacemodel::ChartConnector;
using workspacemodel::Frame;

namespace {

// The selection frame's outline colour (2 pixels wide) and the rubber band's (dotted).
const QColor kSelectionColour(0x1F, 0x5F, 0xBF);
const QColor kRubberBandColour(0x20, 0x20, 0x20);

// The strokes of the connectors, drawn in the order given: strokes of one colour that follow
// one another are drawn in one call (a chart may have hundreds of thousands), each stroke drawn
// as drawLine draws it alone.
class StrokeBatch
{
public:
    using Draw = std::function<void(const std::vector<QLineF>&, VbColor)>;

    StrokeBatch(std::vector<QLineF>& buffer, const Draw& draw) : m_lines(buffer), m_draw(draw)
    {
        m_lines.clear();
    }
    ~StrokeBatch() { flush(); }
    StrokeBatch(const StrokeBatch&) = delete;
    StrokeBatch& operator=(const StrokeBatch&) = delete;

    void add(const connectorgeometry::Segment& s, VbColor colour)
    {
        if (!m_lines.empty() && colour != m_colour)
            flush();
        m_colour = colour;
        m_lines.emplace_back(s.x1, s.y1, s.x2, s.y2);
    }

private:
    void flush()
    {
        if (m_lines.empty())
            return;
        m_draw(m_lines, m_colour);
        m_lines.clear();
    }

    std::vector<QLineF>& m_lines;
    const Draw& m_draw;
    VbColor m_colour = 0;
};

// Strokes of one colour drawn by `p`, a one-pixel pen.
StrokeBatch::Draw strokesOn(QPainter& p)
{
    return [&p](const std::vector<QLineF>& lines, VbColor colour) {
        p.setPen(QPen(vb::toQColor(colour), 1));
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
    };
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
    chartChanged();
}

void WorkSpace::chartChanged(const QRect& area)
{
    markStale(area);
    update(area);
}

void WorkSpace::chartChanged()
{
    markStale(rect());
    update();
}

void WorkSpace::markStale(const QRect& area)
{
    m_stale += area;
    // A few parts at most, so that the clip the backdrop is drawn with stays simple.
    if (m_stale.rectCount() > 8)
        m_stale = m_stale.boundingRect();
}

void WorkSpace::drawDotGrid(int spacing, int width, int height)
{
    if (spacing <= 1 || width <= 0 || height <= 0)
        return;
    for (const DotGrid& g : m_grids) {
        if (g.spacing == spacing && g.width >= width && g.height >= height)
            return;  // those dots are all there already
    }
    m_grids.push_back(DotGrid{spacing, width, height});
    chartChanged();
}

void WorkSpace::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect area = event->rect().intersected(rect());
    if (!m_layers.any()) {
        // No chart on the workspace (start-up, File > New): the paper is drawn straight onto the
        // screen. The backdrop and the frame pay off only for the steps of a chart's nodes and
        // connectors; kept for none, they cost a start-up their allocation and copies.
        m_backdrop = QImage();
        m_frame = QImage();
        paintBackdrop(p, event->region());
        m_nodesPainted = 0;
        return;
    }
    const bool backdrop = updateBackdrop(event->region());
    if (backdrop && !m_layers.mayShowIn(area)) {
        // No node there (an empty chart, a place beside the nodes): the backdrop alone, with
        // no frame to put together (nor its memory taken before a node is ever shown).
        p.drawImage(area, m_backdrop, area);
        m_nodesPainted = 0;
        return;
    }
    // The backdrop and the nodes over it put together in the frame, and the frame shown.
    if (backdrop && devicePixelRatioF() == 1.0) {
        if (m_frame.size() != m_backdrop.size())
            m_frame = QImage(m_backdrop.size(), QImage::Format_RGB32);
        if (!m_frame.isNull()) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                const auto* from = reinterpret_cast<const QRgb*>(m_backdrop.constScanLine(y)) + area.left();
                std::copy(from, from + area.width(), reinterpret_cast<QRgb*>(m_frame.scanLine(y)) + area.left());
            }
            m_nodesPainted = m_layers.paintNodes(m_frame, area);
            p.drawImage(area, m_frame, area);
            return;
        }
    }
    // No room for the frame, or a screen that scales: the nodes are painted over the backdrop,
    // each clipped to where it shows.
    if (backdrop)
        p.drawImage(area, m_backdrop, area);
    else
        paintBackdrop(p, event->region());
    m_nodesPainted = m_layers.paintNodes(p, area);
}

bool WorkSpace::updateBackdrop(const QRegion& shown)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_backdrop.size() != pixels || m_backdrop.devicePixelRatio() != ratio) {
        m_backdrop = QImage(pixels, QImage::Format_RGB32);
        if (m_backdrop.isNull())
            return false;  // no room for it: drawn straight onto the screen
        m_backdrop.setDevicePixelRatio(ratio);
        m_stale = rect();
    }
    const QRegion due = m_stale.intersected(shown.boundingRect());
    if (due.isEmpty())
        return true;
    const QRect bounds = due.boundingRect();
    {
        QPainter p(&m_backdrop);
        paintPaper(p, due);
    }
    // The connectors and frames over all the parts at once: drawn again where they were drawn
    // before, they draw the same pixels there. The connectors go straight into the pixels
    // where the picture takes them, before any painter is on it.
    const bool straight = hairlines::canDraw(m_backdrop);
    if (straight) {
        paintConnectors(bounds, [this, bounds](const std::vector<QLineF>& lines, VbColor colour) {
            hairlines::draw(m_backdrop, bounds, lines.data(), lines.size(), vb::toQColor(colour).rgb());
        });
    }
    QPainter p(&m_backdrop);
    p.setClipRect(bounds);
    if (straight)
        paintFrames(p);
    else
        paintChart(p, bounds);
    m_stale -= due;
    return true;
}

void WorkSpace::paintPaper(QPainter& p, const QRegion& area) const
{
    for (const QRect& part : area) {
        p.fillRect(part, Qt::white);
        paintDotGrid(p, part);
    }
}

void WorkSpace::paintBackdrop(QPainter& p, const QRegion& area) const
{
    paintPaper(p, area);
    // The connectors once for all the parts (the painter's clip keeps them to the parts).
    paintChart(p, area.boundingRect());
}

void WorkSpace::paintDotGrid(QPainter& p, const QRect& area) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    QPolygon row;  // one row of dots at a time, moved down the rows
    for (const DotGrid& g : m_grids) {
        const QRect part = area.intersected(QRect(0, 0, g.width + 1, g.height + 1));
        if (part.isEmpty())
            continue;
        // The first multiples of the spacing inside the part (its corner is never negative).
        const int x0 = (part.left() + g.spacing - 1) / g.spacing * g.spacing;
        const int y0 = (part.top() + g.spacing - 1) / g.spacing * g.spacing;
        row.clear();
        for (int x = x0; x <= part.right(); x += g.spacing)
            row << QPoint(x, 0);
        for (int y = y0; y <= part.bottom() && !row.isEmpty(); y += g.spacing) {
            for (QPoint& dot : row)
                dot.setY(y);
            p.drawPoints(row);
        }
    }
    p.restore();
}

void WorkSpace::paintChart(QPainter& p, const QRect& area) const
{
    paintConnectors(area, strokesOn(p));
    paintFrames(p);
}

void WorkSpace::paintConnectors(const QRect& area, const std::function<void(const std::vector<QLineF>&, VbColor)>& draw) const
{
    if (!m_model)
        return;
    const QRectF exposed(area.adjusted(-1, -1, 1, 1));
    // Connectors and their arrow heads, in the order made.
    StrokeBatch strokes(m_strokes, draw);
    for (int k = 1; k < m_model->connectorElements(); ++k) {
        const ChartConnector& c = m_model->connector(k);
        if (!c.bounds().intersects(exposed))
            continue;
        if (c.lineVisible)
            strokes.add(c.line, c.lineColor);
        if (c.arrUpVisible)
            strokes.add(c.arrUp, c.arrUpColor);
        if (c.arrDownVisible)
            strokes.add(c.arrDown, c.arrDownColor);
    }
}

void WorkSpace::paintFrames(QPainter& p) const
{
    if (!m_model)
        return;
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

void WorkSpace::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_layers.fitToWorkspace();  // the backdrop follows at the next paint
}
