#pragma once
// The layers the nodes of a chart stand in.
//
// A node is a child widget, and Qt walks a widget's siblings for much of what it does with one:
// painting recurses once per sibling that overlaps the painted area (a chart of 40,000 nodes in
// view ran the 8 MB stack out), a widget repainted on its own is checked against every sibling
// above it, and a child is looked up by a linear search when it leaves. With a hundred thousand
// nodes as siblings, each of these is a crash or minutes.
//
// So the nodes stand in layers: see-through widgets over the workspace, each as large as it,
// each holding at most kNodesPerLayer nodes, stacked bottom to top in the order the nodes
// stand. Together the layers keep one stacking order of all nodes, as if the nodes were the
// workspace's own children, and no widget has more than a few hundred children.
//
// A layer takes no input of its own: a press where no node is goes on to the workspace (Qt
// hands an ignored mouse event to the parent), and its cursor is the workspace's.
//
// A scroll moves every node of the chart by the same whole pixels: the layers move instead
// (setOrigin), each node keeps its place in its layer, and no layer is cut to its nodes anew.
//
// Qt paints neither the layers nor the nodes: the workspace shows the nodes itself
// (paintNodes), each pixel once, from the top node there. Qt's own painting took away each
// node's outline from what it painted beneath, region by region, and with thousands of nodes
// in view that region work was most of every repaint.
#include "workspace/NodePictures.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QObject;
class QPainter;
class QWidget;

class NodeLayers
{
public:
    // A layer holds at most kNodesPerLayer nodes, and half as many while there are fewer than
    // kSmallLayers layers: the fewer nodes a layer holds, the less a new cut of it costs (a
    // node's drag step cuts its layer anew), and the more layers there are, the more a press
    // (which looks through every layer's cut) and a scroll (which moves every layer) cost.
    static constexpr int kNodesPerLayer = 256;
    static constexpr int kSmallLayers = 80;

    // The layers of `workspace`, none yet: the first is made for the first node.
    explicit NodeLayers(QWidget* workspace);

    // The parent for a node made now, to stand above every node there is: the top layer while
    // it has room, else a new layer on top.
    QWidget* hostForNewNode();

    // Puts `node` above every other node. The node is never taken out of its layer, so a node
    // being pressed keeps the mouse and the focus: a node of the top layer is raised in it;
    // otherwise the other nodes of its layer move to a new layer in that layer's place, and
    // its layer, now holding it alone, goes to the top (where the layer below is merged into
    // it when both fit in one). A node that stands in no layer is raised where it stands.
    void raise(QWidget* node);

    // Work on many nodes at once (a chart opened, every node's font): while held (holds nest),
    // every layer is hidden and a layer made meanwhile starts hidden, so that nodes shown,
    // placed and redrawn in them ask for no repaint each and their layers for no re-layout
    // each, which Qt does at a cost that grows with everything else waiting. The last release
    // shows the layers again, and Qt repaints the area they covered once. A node that has the
    // focus loses it.
    void hold();
    void release();
    class Hold
    {
    public:
        explicit Hold(NodeLayers& layers) : m_layers(layers) { m_layers.hold(); }
        ~Hold() { m_layers.release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        NodeLayers& m_layers;
    };

    // Changes of many nodes at once that leave the layers shown (every node following a
    // scroll): while a batch lasts, a layer is cut to its nodes once, at its end, however many
    // of its nodes moved.
    class Batch
    {
    public:
        explicit Batch(NodeLayers& layers);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        NodeLayers& m_layers;
        std::vector<QPointer<QWidget>> m_deferred;
    };

    // Takes every layer away at once, with its nodes: hidden now (one repaint of the area),
    // deleted when control returns to the event loop.
    void dropAll();

    // The layers' top-left corner in the workspace, (0, 0) at first: a node stands in its
    // layer at its place less the origin. Moving the origin by a scroll's whole pixels moves every layer, and so every node
    // on screen, without moving a node in its layer. Not positive in either axis (a positive
    // part would leave a strip of the workspace no layer covers).
    void setOrigin(QPoint origin);
    QPoint origin() const { return m_origin; }

    // Every layer takes the area from the origin to at least the workspace's far edges (after
    // the workspace's resize event, or a new origin).
    void fitToWorkspace();

    // Paints the nodes where they show in `area` (workspace pixels): each pixel that a node's
    // outline covers is the pixel of the top node there; a node wholly covered is not painted,
    // and one whose picture is kept (NodePictures) is copied from it.
    // Into `frame`, the workspace's pixels one for one (an RGB32 picture; other pictures take
    // nothing), or with `painter`, the node clipped to where it shows (for a painter that
    // scales). Gives the number of nodes painted.
    int paintNodes(QImage& frame, const QRect& area) const;
    int paintNodes(QPainter& painter, const QRect& area) const;
    // Whether a node may show in `area` (workspace pixels): false when no layer shown there
    // holds one, and the area is the backdrop's alone.
    bool mayShowIn(const QRect& area) const;
    // Whether any layer is left: none once a chart's nodes are all gone (or before the first).
    bool any() const;

    // The layers, bottom to top (tests).
    std::vector<QWidget*> layers() const;

    // Whether `object` is one of the layers (they are not controls: the start-up font step
    // passes them by).
    static bool isLayer(const QObject* object);

private:
    int capacity() const;  // of the top layer
    QRect area() const;
    QWidget* makeLayer();
    QWidget* stage();  // the layers' parent, a child of the workspace, made with the first layer
    void prune();
    void mergeBelowTop();
    // Calls `paint(node, its top-left corner in the workspace, the runs of it that show)` for
    // each node that shows in `area`, top to bottom.
    template <typename PaintNode>
    void forEachShownNode(const QRect& area, PaintNode&& paint) const;

    QWidget* m_workspace;
    QPointer<QWidget> m_stage;
    std::vector<QPointer<QWidget>> m_layers;  // bottom to top
    int m_held = 0;
    QPoint m_origin;
    mutable QImage m_scratch;  // a node painted before its pixels that show are copied
    mutable NodePictures m_pictures;
};
