#include "workspace/NodeLayers.h"

#include "controls/FlowShape.h"
#include "workspace/NodeCoverage.h"
#include "workspace/RegionUnion.h"

#include <QChildEvent>
#include <QFont>
#include <QImage>
#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// The layers' area grows in steps of this many pixels (NodeLayers::area).
constexpr int kAreaStep = 1024;

// The widget the layers stand in: as large as the workspace, see-through, its updates off
// (and so its layers' and their nodes'). Qt paints none of them and takes nothing away for them
// from what it paints beneath: the workspace shows the nodes itself, top to bottom
// (NodeLayers::paintNodes), and a layer turns what its nodes would have asked Qt to repaint
// into repaints of the workspace. Qt's own painting of thousands of overlapping nodes went
// through region work that grows with every node in view times every layer; and Qt's own
// repaint requests for a layer stop here: a layer cut anew asks its parent to repaint all that
// the layer does not cover, nearly the whole workspace, at every step of a node's drag.
class NodeStage final : public QWidget
{
public:
    explicit NodeStage(QWidget* workspace) : QWidget(workspace)
    {
        setObjectName(QStringLiteral("NodeStage"));
        setGeometry(workspace->rect());
        setUpdatesEnabled(false);
        show();
    }

protected:
    bool event(QEvent* event) override
    {
        // A window's activation and deactivation go to every widget in it, one by one, and each
        // repaints itself where the palette's active and inactive colours differ. The stage and
        // its layers draw nothing and the nodes draw in colours of their own whatever the
        // window's state, so none needs them: they stop here instead of reaching each node.
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
            return true;
        return QWidget::event(event);
    }
};

// A layer is cut to the union of its nodes' outlines, so a press where no node of the layer is
// goes to what lies beneath, and a repaint passes by a layer whose cut it misses.
//
// Only nodes in view, or within kViewMargin of it, are in the cut: Qt works out what a new cut
// uncovers, and looks through every layer's cut for a press, at a cost that grows with their
// parts, and a chart of a hundred thousand diamonds mostly out of view would pay for all of
// them. A scroll that takes the view out of the area cut for cuts the layer again, and only
// when a node came into that area or left it.
//
// A layer stands at the layers' origin (NodeLayers::setOrigin) and reaches past the workspace's
// right and bottom edges by at least as much as the origin lies left of and above its top-left
// corner, so it always covers the workspace; its nodes stand at their places less the origin.
class NodeLayer final : public QWidget, public FlowShapeHost
{
public:
    NodeLayer(QWidget* stage, NodePictures& pictures, QRect area, bool shown, bool deferred)
        : QWidget(stage), m_pictures(pictures)
    {
        setObjectName(QStringLiteral("NodeLayer"));
        setGeometry(area);
        // A font of its own, set in full: a font given to the workspace (start-up gives every
        // control one) stops here instead of reaching every node, which draws with a font of
        // its own and would only be told of the change, one event and re-layout request each.
        QFont own = stage->font();
        own.setResolveMask(QFont::AllPropertiesResolved);
        setFont(own);
        setMask(kNothing);
        m_deferred = deferred ? 1 : 0;
        setVisible(shown);
    }

    ~NodeLayer() override
    {
        // The nodes go before the layer stops being their host (they tell it they go).
        dying = true;
        const QObjectList nodes = children();
        for (QObject* node : nodes)
            delete node;
    }

    QPoint placeOrigin() const override { return pos(); }

    void showAnew(const QWidget& node, const QRect& area) override
    {
        m_pictures.forget(&node);
        if (node.isVisible())
            showInWorkspace(area.translated(node.pos()));
    }

    void nodeLeaving(const QWidget& node) override
    {
        // A dying layer's nodes go with all the others (NodeLayers::dropAll), or with the
        // workspace, whose pictures are gone by then.
        if (dying)
            return;
        m_pictures.forget(&node);
        if (node.isVisible())
            showInWorkspace(node.geometry());
    }

    // `area` (the layer's pixels) to be shown anew.
    void showInWorkspace(const QRect& area)
    {
        QWidget* stage = parentWidget();
        if (QWidget* workspace = stage ? stage->parentWidget() : nullptr; workspace && isVisible())
            workspace->update(area.translated(pos() + stage->pos()));
    }

    // How far beyond the view a layer's cut reaches.
    static constexpr int kViewMargin = 512;

    // Emptied (its last node deleted or moved away): it goes, and takes no node meanwhile.
    bool dying = false;

    void leave()
    {
        dying = true;
        deleteLater();
    }

    // Whether a point of `area` (the layer's pixels, in view) may lie on one of its nodes: its
    // cut says so, when the cut follows its nodes now. A repaint of a few pixels then passes
    // over the layers instead of over every node of a big chart.
    bool mayShowIn(const QRect& area) const
    {
        return m_deferred > 0 || m_stale || mask().intersects(area);
    }

    // While deferred (deferrals nest), changes of the nodes only mark the outline for later:
    // for work on many nodes at once. The last end cuts the layer to its nodes once.
    void defer() { ++m_deferred; }
    void endDeferral()
    {
        if (m_deferred > 0 && --m_deferred == 0 && m_stale)
            cutToNodes();
    }

    // After the layer or the workspace moved or changed its size: where the view left the area
    // cut for, the cut is made again if a node came into the area or left it, else only the
    // area is taken as cut.
    void followView()
    {
        if (m_stale || m_cutArea.contains(view()))
            return;
        const QRect area = viewArea();
        for (QObject* child : children()) {
            if (child->isWidgetType()) {
                const auto* node = static_cast<QWidget*>(child);
                if (inCut(node, area) != inCut(node, m_cutArea)) {
                    nodesChanged();
                    return;
                }
            }
        }
        m_cutArea = area;
    }

protected:
    void childEvent(QChildEvent* event) override
    {
        QWidget::childEvent(event);
        if (event->added()) {
            event->child()->installEventFilter(this);
            nodesChanged();
        } else if (event->removed() && !dying) {
            // The child may be half gone: it is not touched (its filter goes with it).
            if (children().isEmpty())
                leave();
            else
                nodesChanged();
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->parent() != this)
            return false;  // moved to another layer
        const auto* node = static_cast<QWidget*>(watched);
        // Where the node showed before the change: that and where it shows now are shown anew.
        QRect before = node->geometry();
        switch (event->type()) {
        case QEvent::Move:
            before.moveTopLeft(static_cast<QMoveEvent*>(event)->oldPos());
            break;
        case QEvent::Resize:
            before.setSize(static_cast<QResizeEvent*>(event)->oldSize());
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            break;
        default:
            if (event->type() != FlowShape::outlineChangeEvent())
                return false;
            break;
        }
        showInWorkspace(before);
        if (before != node->geometry())
            showInWorkspace(node->geometry());
        nodesChanged();
        return false;
    }

private:
    // Outside the layer: a mask that shows nothing (an empty one would show all of it).
    static inline const QRegion kNothing{-1, -1, 1, 1};

    void nodesChanged()
    {
        if (m_deferred > 0)
            m_stale = true;
        else
            cutToNodes();
    }

    // The workspace (as large as the stage) in the layer's own pixels, and that grown by the
    // margin.
    QRect view() const
    {
        const QWidget* stage = parentWidget();
        return QRect(-pos(), stage ? stage->size() : size());
    }
    QRect viewArea() const { return view().adjusted(-kViewMargin, -kViewMargin, kViewMargin, kViewMargin); }

    static bool inCut(const QWidget* node, const QRect& area)
    {
        return !node->isHidden() && !node->size().isEmpty() && node->geometry().intersects(area);
    }

    void cutToNodes()
    {
        m_stale = false;
        m_cutArea = viewArea();
        RegionUnion nodes;
        for (QObject* child : children()) {
            if (!child->isWidgetType())
                continue;
            const auto* node = static_cast<QWidget*>(child);
            if (!inCut(node, m_cutArea))
                continue;
            const QRegion mask = node->mask();
            nodes.add(mask.isEmpty() ? QRegion(node->rect()) : mask, node->rect(), node->pos());
        }
        const QRegion cut = nodes.take();
        setMask(cut.isEmpty() ? kNothing : cut);
    }

    NodePictures& m_pictures;
    int m_deferred = 0;
    bool m_stale = false;
    QRect m_cutArea;  // in the layer's pixels: the nodes that meet it are in the cut
};

NodeLayer* asLayer(QObject* object) { return dynamic_cast<NodeLayer*>(object); }

// A layer still in use: not gone, nor going.
bool live(const QPointer<QWidget>& layer) { return layer && !asLayer(layer)->dying; }

// The layer `object` is, when it is shown and a node of it may show in `area` (workspace
// pixels); else null. `at` is set to where the layer stands in the workspace, its stage
// standing at `stageAt`.
const NodeLayer* showingIn(QObject* object, const QRect& area, QPoint stageAt, QPoint& at)
{
    const NodeLayer* l = asLayer(object);
    if (!l || l->dying || l->isHidden())
        return nullptr;
    at = l->pos() + stageAt;
    return l->mayShowIn(area.translated(-at)) ? l : nullptr;
}

int nodeCount(const QWidget* layer) { return static_cast<int>(layer->children().size()); }

// Moves `node` into `layer` as its top node, shown as it was shown, keeping the focus.
void moveInto(QWidget* node, QWidget* layer)
{
    const bool shown = !node->isHidden();
    const bool focused = node->hasFocus();
    if (QWidget* from = node->parentWidget())
        node->removeEventFilter(from);
    node->setParent(layer);
    if (shown)
        node->show();
    if (focused)
        node->setFocus();
}

} // namespace

NodeLayers::NodeLayers(QWidget* workspace) : m_workspace(workspace) {}

QWidget* NodeLayers::stage()
{
    if (!m_stage)
        m_stage = new NodeStage(m_workspace);
    return m_stage;
}

QRect NodeLayers::area() const
{
    // From the origin to at least the workspace's far edges (an origin inside the workspace is
    // not one a scroll gives: the layers then start there), in whole steps of kAreaStep: a
    // scroll step then moves the layers and seldom resizes them, and Qt works out what a resize
    // uncovers region by region through every layer's cut.
    const QSize size = m_workspace->size();
    const auto reach = [](int needed) { return needed <= 0 ? 0 : (needed + kAreaStep - 1) / kAreaStep * kAreaStep; };
    return QRect(m_origin, QSize(reach(size.width() - m_origin.x()), reach(size.height() - m_origin.y())));
}

void NodeLayers::setOrigin(QPoint origin)
{
    if (origin == m_origin)
        return;
    m_origin = origin;
    fitToWorkspace();
    m_workspace->update();  // every node moved on screen
}

bool NodeLayers::isLayer(const QObject* object)
{
    return dynamic_cast<const NodeLayer*>(object) != nullptr;
}

std::vector<QWidget*> NodeLayers::layers() const
{
    std::vector<QWidget*> out;
    for (const QPointer<QWidget>& layer : m_layers) {
        if (live(layer))
            out.push_back(layer);
    }
    return out;
}

QWidget* NodeLayers::makeLayer()
{
    auto* layer = new NodeLayer(stage(), m_pictures, area(), m_held == 0, m_held > 0);  // the stage's top child
    m_layers.emplace_back(layer);
    return layer;
}

void NodeLayers::prune()
{
    std::erase_if(m_layers, [](const QPointer<QWidget>& layer) {
        return !layer || asLayer(layer)->dying;
    });
}

int NodeLayers::capacity() const
{
    return static_cast<int>(m_layers.size()) < kSmallLayers ? kNodesPerLayer / 2 : kNodesPerLayer;
}

QWidget* NodeLayers::hostForNewNode()
{
    // Asked once for every node made: the list is tidied only when its top is no good.
    const auto usable = [this] {
        const NodeLayer* top = m_layers.empty() ? nullptr : asLayer(m_layers.back());
        return top && !top->dying && nodeCount(top) < capacity();
    };
    if (!usable()) {
        prune();
        if (!usable())
            return makeLayer();
    }
    return m_layers.back();
}

void NodeLayers::raise(QWidget* node)
{
    if (!node)
        return;
    prune();
    QWidget* layer = node->parentWidget();
    const auto at = std::find(m_layers.begin(), m_layers.end(), layer);
    if (NodeLayer* host = asLayer(layer))
        host->showInWorkspace(node->geometry());  // it now shows above every other node
    if (at == m_layers.end() || at + 1 == m_layers.end()) {
        node->raise();  // in the top layer, or in none
        return;
    }
    // The layer's other nodes keep their place in the order: they move, in order, to a new
    // layer standing where this one stood.
    const auto index = at - m_layers.begin();
    QList<QWidget*> others;
    for (QObject* other : layer->children()) {
        auto* w = qobject_cast<QWidget*>(other);
        if (w && w != node)
            others.append(w);
    }
    QPointer<NodeLayer> rest;
    if (!others.isEmpty()) {
        rest = new NodeLayer(stage(), m_pictures, area(), m_held == 0, true);
        rest->stackUnder(layer);
        asLayer(layer)->defer();
        for (QWidget* w : std::as_const(others))
            moveInto(w, rest);
        asLayer(layer)->endDeferral();
        rest->endDeferral();
    }
    layer->raise();
    m_layers.erase(m_layers.begin() + index);
    if (rest)
        m_layers.insert(m_layers.begin() + index, QPointer<QWidget>(rest.data()));
    m_layers.emplace_back(layer);
    mergeBelowTop();
}

void NodeLayers::mergeBelowTop()
{
    // Raising nodes one after another from the layers below leaves a layer of one node each on
    // top; the one below the top joins it while both fit in one, so the layers stay few.
    if (m_layers.size() < 2)
        return;
    QWidget* top = m_layers.back();
    QWidget* below = m_layers[m_layers.size() - 2];
    if (nodeCount(top) + nodeCount(below) > capacity() || top->children().isEmpty())
        return;
    auto* lowest = qobject_cast<QWidget*>(top->children().constFirst());
    const QObjectList nodes = below->children();
    asLayer(top)->defer();
    for (QObject* n : nodes) {
        if (auto* w = qobject_cast<QWidget*>(n)) {
            moveInto(w, top);
            w->stackUnder(lowest);  // under the top layer's nodes, above the one moved before
        }
    }
    asLayer(top)->endDeferral();
    prune();  // the emptied layer left as its last node did
}

void NodeLayers::hold()
{
    if (m_held++ > 0)
        return;
    prune();
    for (const QPointer<QWidget>& layer : m_layers) {
        asLayer(layer)->defer();
        layer->hide();
    }
    m_workspace->update();
}

void NodeLayers::release()
{
    if (m_held == 0 || --m_held > 0)
        return;
    prune();
    // Shown first: a node shown along with its layer reports the place it took meanwhile.
    for (const QPointer<QWidget>& layer : m_layers)
        layer->show();
    for (const QPointer<QWidget>& layer : m_layers)
        asLayer(layer)->endDeferral();
    m_workspace->update();
}

void NodeLayers::dropAll()
{
    for (const QPointer<QWidget>& layer : m_layers) {
        if (NodeLayer* l = asLayer(layer); l && !l->dying) {
            l->hide();
            l->leave();
        }
    }
    m_layers.clear();
    m_pictures.clear();
    m_workspace->update();
}

bool NodeLayers::any() const
{
    return std::any_of(m_layers.begin(), m_layers.end(), live);
}

bool NodeLayers::mayShowIn(const QRect& area) const
{
    if (!m_stage)
        return false;
    QPoint at;
    return std::any_of(m_stage->children().begin(), m_stage->children().end(),
                       [&](QObject* layer) { return showingIn(layer, area, m_stage->pos(), at) != nullptr; });
}

template <typename PaintNode>
void NodeLayers::forEachShownNode(const QRect& area, PaintNode&& paint) const
{
    if (!m_stage)
        return;
    NodeCoverage coverage(area);
    std::vector<NodeCoverage::Run> shown;
    // In the order Qt stacks the layers, which is the order a press looks through them in.
    const QObjectList& layers = m_stage->children();
    for (auto layer = layers.rbegin(); layer != layers.rend() && !coverage.full(); ++layer) {
        QPoint at;
        const NodeLayer* l = showingIn(*layer, area, m_stage->pos(), at);
        if (!l)
            continue;
        const QObjectList& nodes = l->children();
        for (auto n = nodes.rbegin(); n != nodes.rend() && !coverage.full(); ++n) {
            // The place first: a repaint of a small area passes over most nodes of a big chart.
            if (!(*n)->isWidgetType())
                continue;
            const auto* widget = static_cast<const QWidget*>(*n);
            const QRect place = widget->geometry().translated(at);
            if (!place.intersects(area) || widget->isHidden() || coverage.covers(place))
                continue;
            const auto* node = qobject_cast<const FlowShape*>(widget);
            if (!node)
                continue;
            const QRegion mask = node->mask();
            shown.clear();
            if (mask.isEmpty())
                coverage.cover(QRegion(place), QPoint(), shown);
            else
                coverage.cover(mask, place.topLeft(), shown);
            if (!shown.empty())
                paint(*node, place.topLeft(), shown);
        }
    }
}

int NodeLayers::paintNodes(QImage& frame, const QRect& area) const
{
    int painted = 0;
    const QRect within = area.intersected(frame.rect());
    if (frame.format() != QImage::Format_RGB32)
        return 0;
    m_pictures.beginPaint();
    forEachShownNode(within, [&](const FlowShape& node, QPoint at, const std::vector<NodeCoverage::Run>& shown) {
        QRect part;
        for (const NodeCoverage::Run& r : shown)
            part |= r.rect();
        const auto copy = [&](const QImage& from, QPoint origin) {
            for (const NodeCoverage::Run& r : shown) {
                const auto* pixel = reinterpret_cast<const QRgb*>(from.constScanLine(r.y - origin.y())) + (r.x0 - origin.x());
                std::copy(pixel, pixel + (r.x1 - r.x0), reinterpret_cast<QRgb*>(frame.scanLine(r.y)) + r.x0);
            }
            ++painted;
        };
        // The node's kept picture, else the node painted where it shows (its own pixels); then
        // the pixels that show copied.
        if (const QImage* picture = m_pictures.pictureOf(node, part.translated(-at))) {
            copy(*picture, at);
            return;
        }
        if (m_scratch.width() < part.width() || m_scratch.height() < part.height()) {
            m_scratch = QImage(std::max(part.width(), m_scratch.width()), std::max(part.height(), m_scratch.height()),
                               QImage::Format_RGB32);
            if (m_scratch.isNull())
                return;  // no room for it now: the node does not show until the next paint
        }
        {
            QPainter p(&m_scratch);
            p.translate(at - part.topLeft());
            node.paintOn(p, part.translated(-at));
        }
        copy(m_scratch, part.topLeft());
    });
    return painted;
}

int NodeLayers::paintNodes(QPainter& painter, const QRect& area) const
{
    int painted = 0;
    std::vector<QRect> rows;
    forEachShownNode(area, [&](const FlowShape& node, QPoint at, const std::vector<NodeCoverage::Run>& shown) {
        // The node painted clipped to where it shows: its runs, in the order a region's rows go.
        rows.clear();
        for (const NodeCoverage::Run& r : shown)
            rows.push_back(r.rect());
        std::sort(rows.begin(), rows.end(), [](const QRect& a, const QRect& b) {
            return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
        });
        QRegion clip;
        clip.setRects(rows.data(), static_cast<int>(rows.size()));
        painter.save();
        painter.setClipRegion(clip);
        painter.translate(at);
        node.paintOn(painter, clip.boundingRect().translated(-at));
        painter.restore();
        ++painted;
    });
    return painted;
}

void NodeLayers::fitToWorkspace()
{
    if (m_stage)
        m_stage->setGeometry(m_workspace->rect());
    const QRect to = area();
    for (const QPointer<QWidget>& layer : m_layers) {
        if (NodeLayer* l = asLayer(layer)) {
            l->setGeometry(to);
            l->followView();  // the workspace may have grown inside the same area
        }
    }
}

NodeLayers::Batch::Batch(NodeLayers& layers) : m_layers(layers)
{
    m_layers.prune();
    for (const QPointer<QWidget>& layer : m_layers.m_layers)
        asLayer(layer)->defer();
    m_deferred.assign(m_layers.m_layers.begin(), m_layers.m_layers.end());
}

NodeLayers::Batch::~Batch()
{
    for (const QPointer<QWidget>& layer : m_deferred) {
        if (NodeLayer* l = asLayer(layer))
            l->endDeferral();
    }
}
