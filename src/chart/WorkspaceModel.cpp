/*
 * Keeps the flowchart's nodes and connectors in two vectors whose slot 0 is a hidden template,
 * with a hash map from a packed (source, destination) pair to the connector number. Each edit
 * (placing, sizing, pressing, dragging, connecting, picking, scrolling) updates those tables and
 * the interaction fields. It also gathers two kinds of bookkeeping: a damage rectangle covering
 * painted connectors and frames that changed, and a list of moved nodes. The view drains both
 * through takeDamage() and takeMovedNodes(). Connector lines are laid by connectorgeometry from
 * the current node boxes, so a moved node needs its connectors re-laid.
 */
#include "chart/WorkspaceModel.h"

#include "chart/ChartFile.h"
#include "platform/VbNumber.h"

#include <algorithm>
#include <cmath>

namespace workspacemodel {

using connectorgeometry::IsNearLine;
using connectorgeometry::Segment;

// Button, image, kind, width and height factors of the template's size.
const PlacementRow kPlacementRows[6] = {
    {"Start", kEllipse, 1.0, 1.0},
    {"Stop", kEllipse, 1.0, 1.0},
    {"Input", kParallelogram, 1.55, 1.0},
    {"Process", kRectangle, 1.0, 1.0},
    {"Output", kParallelogram, 1.55, 1.0},
    {"If", kDiamond, 2.1, 1.5},
};

namespace {

// A connector and a frame are drawn with pens up to 2 pixels wide; repaint a margin around.
constexpr qreal kPenMargin = 3;

// Grows the segment's own bounds by kPenMargin on every side, so a repaint also covers the pen's
// width.
QRectF segmentBounds(const Segment& s) { return s.bounds().adjusted(-kPenMargin, -kPenMargin, kPenMargin, kPenMargin); }

bool sameSegment(const Segment& a, const Segment& b)
{
    // Exact float comparison; layConnector uses it to skip repainting when a re-lay gives the same
    // strokes.
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

} // namespace

QRectF ChartConnector::bounds() const
{
    // Starts as a null rectangle, so the result stays empty when no part of the connector is
    // visible.
    QRectF r;
    if (lineVisible)
        r |= segmentBounds(line);
    if (arrUpVisible)
        r |= segmentBounds(arrUp);
    if (arrDownVisible)
        r |= segmentBounds(arrDown);
    return r;
}

// Seeds the two template slots, so a new model has nodeCount() 0 and connectorElements() 1.
WorkspaceModel::WorkspaceModel()
    : m_nodes(1)
    , m_connectors(1)
{
}

// ---- elements and tables -------------------------------------------------------------------

int WorkspaceModel::createNode()
{
    // A copy of the template carries its size, place, texts, colours and font; only visibility and
    // exits are reset. After the push, nodeCount() is the new node's index.
    ChartNode n = m_nodes.front();
    n.visible = false;
    n.next[0] = n.next[1] = 0;
    m_nodes.push_back(std::move(n));
    return nodeCount();
}

int WorkspaceModel::createConnector()
{
    ChartConnector c = m_connectors.front();
    c.lineVisible = c.arrUpVisible = c.arrDownVisible = false;
    c.from = c.to = 0;
    m_connectors.push_back(c);
    // After the push, the last slot's number is the new connector's number.
    return connectorElements() - 1;
}

int WorkspaceModel::nextShape(int s, int e) const
{
    // A non-node s or an exit other than 1 or 2 reads as "no exit" (0).
    if (!isNode(s) || (e != 1 && e != 2))
        return 0;
    return node(s).next[e - 1];
}

void WorkspaceModel::setNextShape(int s, int e, int d)
{
    if (isNode(s) && (e == 1 || e == 2))
        node(s).next[e - 1] = d;
}

std::uint64_t WorkspaceModel::key(int s, int d)
{
    // Puts s in the high 32 bits and d in the low 32. Casting each to uint32 first keeps a
    // negative value from sign-extending over the other half: s 2, d 5 gives 0x0000000200000005.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(s)) << 32)
           | static_cast<std::uint32_t>(d);
}

int WorkspaceModel::connectorIndex(int s, int d) const
{
    const auto it = m_connectorIndex.find(key(s, d));
    return it == m_connectorIndex.end() ? 0 : it->second;
}

void WorkspaceModel::setConnectorIndex(int s, int d, int k)
{
    // Storing 0 erases the pair instead, so the map holds only real connectors and a missing key
    // reads back as 0.
    if (k == 0)
        m_connectorIndex.erase(key(s, d));
    else
        m_connectorIndex[key(s, d)] = k;
}

// ---- bookkeeping ---------------------------------------------------------------------------

void WorkspaceModel::damage(const QRectF& r)
{
    // Empty rectangles are ignored, so a hidden connector's null bounds add nothing to the union.
    if (!r.isEmpty())
        m_damage |= r;
}

void WorkspaceModel::damageConnector(int k)
{
    damage(connector(k).bounds());
}

QRect WorkspaceModel::takeDamage()
{
    // Rounds out to whole pixels and empties the store, so the next call reports only newer
    // changes.
    const QRect r = m_damage.toAlignedRect();
    m_damage = QRectF();
    return r;
}

void WorkspaceModel::noteMoved(int index) { m_moved.push_back(index); }

std::vector<int> WorkspaceModel::takeMovedNodes()
{
    std::vector<int> out;
    out.swap(m_moved);
    // Drags and scrolls note the same node many times, so the list is sorted and made unique
    // before it is returned.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    // Nodes removed since (File > New) are left out.
    out.erase(std::remove_if(out.begin(), out.end(), [this](int i) { return !isNode(i); }),
              out.end());
    return out;
}

void WorkspaceModel::setFrame(Frame& frame, float left, float top, float width, float height)
{
    // An unchanged frame damages nothing.
    if (frame.left == left && frame.top == top && frame.width == width && frame.height == height)
        return;
    // The old area is damaged before the change and the new area after it, so the view erases the
    // old outline and paints the new one.
    if (frame.visible)
        damage(frame.rect().adjusted(-kPenMargin, -kPenMargin, kPenMargin, kPenMargin));
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    if (frame.visible)
        damage(frame.rect().adjusted(-kPenMargin, -kPenMargin, kPenMargin, kPenMargin));
}

void WorkspaceModel::setFrameVisible(Frame& frame, bool visible)
{
    if (frame.visible == visible)
        return;
    frame.visible = visible;
    damage(frame.rect().adjusted(-kPenMargin, -kPenMargin, kPenMargin, kPenMargin));
}

void WorkspaceModel::frameSelection(const ChartNode& n)
{
    // Node at (10, 20) sized 71 x 34 gives the frame (10, 18, 73, 39).
    setFrame(sSelection, n.left, n.top - 2, n.width + 2, n.height + 5);
}

void WorkspaceModel::setConnectorColour(int k, VbColor colour)
{
    ChartConnector& c = connector(k);
    // Damages only when at least one stroke actually changes colour.
    if (c.lineColor == colour && c.arrUpColor == colour && c.arrDownColor == colour)
        return;
    c.lineColor = c.arrUpColor = c.arrDownColor = colour;
    damageConnector(k);
}

// ---- File > New ----------------------------------------------------------------------------

void WorkspaceModel::clear()
{
    // Connectors are damaged before the resize because their bounds are read from the slots that
    // are about to go.
    for (int k = 1; k < connectorElements(); ++k)
        damageConnector(k);
    m_connectors.resize(1);
    m_nodes.resize(1);
    m_connectorIndex.clear();
    connectorCount = 0;
    lastShape = 0;
    // A new or replaced chart starts with nothing selected: no frame where a node of the old
    // chart stood, and no current node until one is pressed or placed.
    setFrameVisible(sSelection, false);
    setFrameVisible(oSelection, false);
    currentShape = kNoCurrentShape;
    selectedConnector = 0;
    // A changed generation tells views to rebuild every node rather than follow moves.
    ++m_generation;
}

void WorkspaceModel::reserve(int nodes, int connectors)
{
    // The + 1 makes room for the template slot. Negative counts count as 0.
    m_nodes.reserve(static_cast<size_t>(std::max(nodes, 0)) + 1);
    m_connectors.reserve(static_cast<size_t>(std::max(connectors, 0)) + 1);
    m_connectorIndex.reserve(static_cast<size_t>(std::max(connectors, 0)));
}

// ---- placement -----------------------------------------------------------------------------

int WorkspaceModel::placeNode(int buttonIndex)
{
    // Any other button adds nothing and leaves every field as it was.
    if (buttonIndex < 0 || buttonIndex > 5)
        return 0;
    const PlacementRow& row = kPlacementRows[buttonIndex];
    chartDirty = true;
    // The template sizes are copied into doubles before createNode, whose push_back may reallocate
    // the vector and so invalidate references into it.
    const double templateWidth = templateNode().width;
    const double templateHeight = templateNode().height;
    lastShape = createNode();
    ChartNode& n = node(lastShape);
    // A large template times its factor would make a node no chart record holds.
    constexpr double kLargest = chartfile::kMaxNodeSize;
    // Template width 71 times the If factor 2.1 gives 149.1, capped at kMaxNodeSize.
    n.width = static_cast<float>(std::min(templateWidth * row.widthFactor, kLargest));
    n.height = static_cast<float>(std::min(templateHeight * row.heightFactor, kLargest));
    n.shape = row.shape;
    n.title.clear();
    // Only the diamond drops the caption; the other kinds keep the template's.
    if (row.shape == kDiamond)
        n.caption.clear();
    // Roughly under its button; the first button's node at the very left.
    n.left = buttonIndex == 0 ? 3.0f
                              : static_cast<float>(48 * buttonIndex) - n.width / 2.0f + 8.0f;
    // The frame is placed before it is shown, so the damage from showing it covers the new area.
    frameSelection(n);
    currentShape = lastShape;
    n.visible = true;
    setFrameVisible(sSelection, true);
    return lastShape;
}

void WorkspaceModel::colourPlacedNode(int index, VbColor fill, VbColor fore)
{
    if (!isNode(index))
        return;
    ChartNode& n = node(index);
    n.fillColor = fill;
    n.foreColor = fore;
    n.fontName = QStringLiteral("arial");
}

bool WorkspaceModel::applyDefaultSize(const QString& widthText, const QString& heightText,
                                      SizeRefusals* refused, const QLocale& locale)
{
    // Reset first, so the caller sees only this call's refusals.
    if (refused)
        refused->fill(SizeRefusal::None);
    // hasElement accepts 0, the template; kNoCurrentShape (-1) fails here.
    if (!hasElement(currentShape))
        return false;
    ChartNode& n = node(currentShape);
    // A text that is not a number in the user's form, or a size no chart record holds (0 would
    // leave an invisible node), keeps that size and is reported refused.
    const auto sizeFrom = [&](const QString& text, float current, int axis) {
        const auto value = vb::readUserNumber(text, locale);
        const SizeRefusal why = !value ? SizeRefusal::NotANumber
            : *value >= chartfile::kMinNodeSize && *value <= chartfile::kMaxNodeSize
            ? SizeRefusal::None
            : SizeRefusal::OutOfRange;
        if (why == SizeRefusal::None)
            return static_cast<float>(*value);
        if (refused)
            (*refused)[static_cast<std::size_t>(axis)] = why;
        return current;
    };
    const float width = sizeFrom(widthText, n.width, 0);
    const float height = sizeFrom(heightText, n.height, 1);
    // Also the case when both texts were refused: nothing changes and the chart stays clean.
    if (width == n.width && height == n.height)
        return false;
    n.width = width;
    n.height = height;
    // Resizing the template (0) changes only what future nodes copy; it neither dirties the chart
    // nor notes a move.
    if (currentShape >= 1) {
        chartDirty = true;
        noteMoved(currentShape);
    }
    return true;
}

int WorkspaceModel::placeConnectionDot(float left)
{
    // The dot keeps the template's top, texts and colours.
    chartDirty = true;
    lastShape = createNode();
    ChartNode& n = node(lastShape);
    n.width = 12;
    n.height = 15;
    n.shape = kEllipse;
    n.left = left;
    frameSelection(n);
    currentShape = lastShape;
    n.visible = true;
    setFrameVisible(sSelection, true);
    return lastShape;
}

// ---- node editing --------------------------------------------------------------------------

int WorkspaceModel::sizeArrow(int axis, int index)
{
    if (!hasElement(currentShape))
        return -1;
    ChartNode& n = node(currentShape);
    // The references pick the axis, so one path serves both width and height.
    float& place = axis == 0 ? n.left : n.top;
    float& size = axis == 0 ? n.width : n.height;
    bool changed = false;
    // Width 71 grows to 91 and left moves back by 10, keeping the centre. Within 5 of the largest
    // size, it grows by 5 and moves by 2.5.
    if (index == 0 && size < chartfile::kMaxNodeSize) {
        // The last step up to the largest size is shorter, still about the centre.
        const float grown = std::min(size + 20, static_cast<float>(chartfile::kMaxNodeSize));
        place -= (grown - size) / 2;
        size = grown;
        changed = true;
    } else if (index == 1 && size > 40) {
        place += 10;
        size -= 20;
        changed = true;
    }
    // The frame is reset even when nothing changed, with offsets of -2 and +4 that differ from
    // frameSelection's.
    setFrame(sSelection, n.left - 2, n.top - 2, n.width + 4, n.height + 4);
    if (changed && currentShape >= 1) {
        chartDirty = true;
        noteMoved(currentShape);
    }
    return currentShape;
}

WorkspaceModel::SwatchText WorkspaceModel::swatchTextFor(const ChartNode& n)
{
    // Exact, case-sensitive matches; "IF" is upper case, unlike the toolbar's "If".
    static const QString captionTitles[] = {QStringLiteral("Process"), QStringLiteral("Input"),
                                            QStringLiteral("Output"), QStringLiteral("IF")};
    for (const QString& t : captionTitles) {
        if (n.title == t)
            return {true, n.caption};
    }
    if (n.title == QLatin1String("Start"))
        return {true, n.controlData};
    return {};
}

WorkspaceModel::SwatchText WorkspaceModel::clickNode(int index)
{
    if (!isNode(index))
        return {};
    currentShape = index;
    return swatchTextFor(node(index));
}

// Still true when the title was already the same.
bool WorkspaceModel::retitleCurrent(const QString& title)
{
    if (!isNode(currentShape))
        return false;
    ChartNode& n = node(currentShape);
    if (n.title != title) {
        n.title = title;
        chartDirty = true;
    }
    return true;
}

// ---- presses and drags ---------------------------------------------------------------------

bool WorkspaceModel::pressNode(int index, float x, float y)
{
    if (!isNode(index))
        return false;
    currentShape = index;
    // Keeps the last two distinct nodes pressed. Pressing 4 then 7 gives {7, 4}; pressing 7 again
    // leaves it unchanged. connect joins [1] to [0].
    if (index != clickedShapes[0]) {
        clickedShapes[1] = clickedShapes[0];
        clickedShapes[0] = index;
    }
    grabX = vbRound(x);
    grabY = vbRound(y);
    dragIndex = index;
    frameSelection(node(index));
    // Ends the highlight of a picked connector (a removed one is skipped).
    if (selectedConnector >= 0 && selectedConnector < connectorElements())
        setConnectorColour(selectedConnector, kWindowText);
    setFrameVisible(sSelection, true);
    // Together with dragIndex, this gates dragNode until releaseNode.
    shapeDragging = true;
    return true;
}

bool WorkspaceModel::dragNode(int index, int button, float x, float y, int workWidth,
                              int workHeight)
{
    // Only the left button held alone (mask 1) drags.
    if (!shapeDragging || index != dragIndex || button != 1 || !isNode(index))
        return false;
    ChartNode& n = node(index);
    // Where the node must go for the pointer to stay at the grab point.
    int l = vbRound(n.left + x - static_cast<float>(grabX));
    int t = vbRound(n.top + y - static_cast<float>(grabY));
    // A spacing below 1 counts as 1, so the division never divides by zero.
    const int grid = std::max(gridSpacing, 1);
    l = grid * vbRound(static_cast<double>(l) / grid);
    t = grid * vbRound(static_cast<double>(t) / grid);
    // Clamped to 1, so the node never reaches the top or left edge.
    if (l <= 0)
        l = 1;
    if (t <= 0)
        t = 1;
    // The right and bottom bounds are not snapped.
    const float maxLeft = static_cast<float>(workWidth) - n.width - 4.0f;
    const float maxTop = static_cast<float>(workHeight) - n.height - 4.0f;
    if (static_cast<float>(l) > maxLeft)
        l = vbRound(maxLeft);
    if (static_cast<float>(t) > maxTop)
        t = vbRound(maxTop);
    // Compared before the assignment, so a snap back to the same place reports no move.
    const bool moved = n.left != static_cast<float>(l) || n.top != static_cast<float>(t);
    n.left = static_cast<float>(l);
    n.top = static_cast<float>(t);

    // Its own exits, then every connector that ends at it.
    if (const int d = nextShape(index, 1))
        layConnector(index, d, connectorIndex(index, d));
    if (n.shape == kDiamond) {
        if (const int d = nextShape(index, 2))
            layConnector(index, d, connectorIndex(index, d));
    }
    const int count = nodeCount();
    for (int j = 1; j <= count; ++j) {
        const ChartNode& other = m_nodes[static_cast<size_t>(j)];
        if (other.next[1] == index || other.next[0] == index)
            layConnector(j, index, connectorIndex(j, index));
    }
    frameSelection(node(index));
    if (moved) {
        chartDirty = true;
        noteMoved(index);
    }
    return moved;
}

// Ends any drag, whatever node the release is over.
void WorkspaceModel::releaseNode(int /*index*/) { shapeDragging = false; }

// ---- connectors ----------------------------------------------------------------------------

ConnectResult WorkspaceModel::connect(bool arrowHead)
{
    const int s = clickedShapes[1];
    const int d = clickedShapes[0];
    // Needs two distinct pressed nodes. The initial -1 values fail here.
    if (d == s || d < 1 || s < 1)
        return ConnectResult::InvalidSelection;
    if (!isNode(s) || !isNode(d))
        return ConnectResult::Nothing;  // a node removed by New: nothing to join

    // Exit 1 is taken first, exit 2 only on a diamond. With neither free, nothing is made
    // (MultipleConnections).
    int exit = 0;
    if (nextShape(s, 1) == 0)
        exit = 1;
    else if (node(s).shape == kDiamond && nextShape(s, 2) == 0)
        exit = 2;

    ConnectResult result = ConnectResult::MultipleConnections;
    if (exit != 0) {
        const int k = createConnector();
        // connectorCount always names the connector made last.
        connectorCount = k;
        setNextShape(s, exit, d);
        setConnectorIndex(s, d, k);
        layConnector(s, d, k);
        chartDirty = true;
        result = ConnectResult::Connected;
    }
    // Shows the connector made last (after a refusal too, which may show its strokes now).
    if (isConnector(connectorCount)) {
        ChartConnector& c = connector(connectorCount);
        c.lineVisible = true;
        if (arrowHead)
            c.arrUpVisible = c.arrDownVisible = true;
        damageConnector(connectorCount);
    }
    return result;
}

void WorkspaceModel::layConnector(int s, int d, int k)
{
    if (!hasElement(s) || !hasElement(d) || !isConnector(k))
        return;
    // Laid from the nodes' current boxes, so it must be called again after any move.
    const connectorgeometry::Ends e = connectorgeometry::connectorEnds(node(s).box(), node(d).box());
    const connectorgeometry::ArrowHead head = connectorgeometry::arrowHead(e.x1, e.y1, e.x2, e.y2);
    ChartConnector& c = connector(k);
    c.from = s;
    c.to = d;
    const Segment line{static_cast<float>(e.x1), static_cast<float>(e.y1),
                       static_cast<float>(e.x2), static_cast<float>(e.y2)};
    // from and to are updated even when the strokes are unchanged and nothing is repainted.
    if (sameSegment(c.line, line) && sameSegment(c.arrUp, head.up) && sameSegment(c.arrDown, head.down))
        return;
    // Damaged before and after the new strokes, as with frames.
    damageConnector(k);
    c.line = line;
    c.arrUp = head.up;
    c.arrDown = head.down;
    damageConnector(k);
}

void WorkspaceModel::relayAllConnectors()
{
    // Connectors never laid (from and to both 0) are skipped.
    for (int k = 1; k < connectorElements(); ++k) {
        const ChartConnector& c = connector(k);
        if (c.from != 0 || c.to != 0)
            layConnector(c.from, c.to, k);
    }
}

bool WorkspaceModel::pressWorkspace(float x, float y)
{
    bool picked = false;
    // Limited to both connectorCount and the table. Every connector near the point turns the
    // picked colour, and selectedConnector ends at the highest one; every other connector turns
    // back.
    const int last = std::min(connectorCount, connectorElements() - 1);
    for (int k = 1; k <= last; ++k) {
        if (IsNearLine(connector(k).line, x, y, connectorgeometry::kPickTolerance)) {
            setConnectorColour(k, kPickedColour);
            setFrameVisible(sSelection, false);
            selectedConnector = k;
            picked = true;
        } else {
            setConnectorColour(k, kWindowText);
        }
    }
    if (picked)
        return true;
    // No pick: the rubber band starts as a zero-size frame that moveRubberBand grows.
    rubberStartX = x;
    rubberStartY = y;
    setFrame(oSelection, 0, 0, 0, 0);
    setFrameVisible(oSelection, true);
    return false;
}

void WorkspaceModel::moveRubberBand(int button, float x, float y)
{
    // No button held, or no band under way: nothing happens.
    if (button == 0 || !oSelection.visible)
        return;
    // Start (50, 40), pointer (20, 70) gives the frame (20, 40, 30, 30).
    setFrame(oSelection, static_cast<float>(vbRound(std::min(x, rubberStartX))),
             static_cast<float>(vbRound(std::min(y, rubberStartY))), std::fabs(x - rubberStartX),
             std::fabs(y - rubberStartY));
}

void WorkspaceModel::releaseWorkspace() { setFrameVisible(oSelection, false); }

// ---- scrolling -----------------------------------------------------------------------------

bool WorkspaceModel::scrollHorizontal(int value)
{
    // The value is stored even when the delta is 0. Going from 2 to 5 moves every node 9 pixels
    // left.
    const int delta = value - lastHScrollValue;
    lastHScrollValue = value;
    if (delta == 0)
        return false;
    const float shift = static_cast<float>(kScrollPixels * delta);
    for (int i = 1; i <= nodeCount(); ++i) {
        node(i).left -= shift;
        noteMoved(i);
    }
    setFrame(sSelection, sSelection.left - shift, sSelection.top, sSelection.width, sSelection.height);
    relayAllConnectors();
    return true;
}

bool WorkspaceModel::scrollVertical(int value)
{
    const int delta = value - lastVScrollValue;
    lastVScrollValue = value;
    if (delta == 0)
        return false;
    const float shift = static_cast<float>(kScrollPixels * delta);
    for (int i = 1; i <= nodeCount(); ++i) {
        node(i).top -= shift;
        noteMoved(i);
    }
    setFrame(sSelection, sSelection.left, sSelection.top - shift, sSelection.width, sSelection.height);
    relayAllConnectors();
    return true;
}

} // namespace workspacemodel
