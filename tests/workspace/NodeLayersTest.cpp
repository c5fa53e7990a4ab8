// The layers a chart's nodes stand in, on the main window: one stacking order of all nodes with
// no widget holding more than a layer's worth of children, a node raised from a lower layer by a
// real press standing above all and keeping the mouse, the workspace taking presses where no
// node stands, nodes wholly covered left unpainted, the screen showing every node as its own
// painting stacked bottom to top after every change of one, and File > New taking every layer
// away.
#include "workspace/NodeLayers.h"

#include "app/Startup.h"
#include "controls/FlowShape.h"
#include "platform/Forms.h"
#include "support/BigCharts.h"
#include "support/EventCounter.h"
#include "support/MainWindowTest.h"
#include "support/TestSupport.h"
#include "workspace/ChartCommands.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"
#include "workspace/WorkSpace.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

class NodeLayersTest : public testsupport::MainWindowTest
{
protected:
    // Every node of the grid and the stairs in view.
    QSize windowSize() const override { return {1280, 900}; }

    // Opens a chart of `nodes` nodes in `layout` and lets it paint.
    void open(bigcharts::Layout layout, int nodes)
    {
        const QString path = dir.filePath(QStringLiteral("chart.flc"));
        ASSERT_TRUE(bigcharts::write(path, layout, nodes));
        ASSERT_TRUE(chartcommands::OpenFlowChart(main.get(), editor, path));
        QCoreApplication::sendPostedEvents();
        main->repaint();
    }

    // Every node, bottom to top, as the layers stack them.
    std::vector<QWidget*> stackingOrder() const
    {
        std::vector<QWidget*> order;
        for (QWidget* layer : workSpace->nodeLayers().layers()) {
            for (QObject* child : layer->children())
                order.push_back(qobject_cast<QWidget*>(child));
        }
        return order;
    }

    // Where node i stands in the main window (its top-left pixel plus `offset`).
    QPoint inWindow(int i, QPoint offset) const
    {
        return editor->shape(i)->mapTo(main.get(), offset);
    }

    // The widget a press at `at` (main window pixels) reaches.
    QWidget* hit(QPoint at) const { return main->childAt(at); }

    // What lies beneath the nodes: the workspace rendered with every layer hidden.
    QImage beneathTheNodes()
    {
        QImage beneath;
        {
            NodeLayers::Hold hold(workSpace->nodeLayers());
            beneath = workSpace->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
        settle();
        return beneath;
    }

    // The workspace as Qt paints it with each node a widget it paints itself: what lies
    // beneath the nodes, then every node shown, bottom to top, its own painting (the widget
    // grabbed) clipped to its outline.
    QImage paintedOneByOne()
    {
        QImage expected = beneathTheNodes();
        QPainter p(&expected);
        for (QWidget* node : stackingOrder()) {
            if (!node->isVisible())
                continue;
            const QPoint at = node->mapTo(workSpace, QPoint());
            p.setClipRegion((node->mask().isEmpty() ? QRegion(node->rect()) : node->mask()).translated(at));
            p.drawImage(at, node->grab().toImage());
        }
        return expected;
    }

    // How many pixels of `a` and `b` differ (all of them when the sizes do).
    static qint64 pixelsApart(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return qint64(a.width()) * a.height();
        qint64 apart = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x)
                apart += (ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF);
        }
        return apart;
    }

    // A point of the main window where a press reaches node i, if there is one.
    std::optional<QPoint> whereShown(int i) const
    {
        const FlowShape* node = editor->shape(i);
        for (int y = 0; y < node->height(); y += 2) {
            for (int x = 0; x < node->width(); x += 2) {
                if (hit(inWindow(i, {x, y})) == node)
                    return inWindow(i, {x, y});
            }
        }
        return std::nullopt;
    }

    QTemporaryDir dir;
};

TEST_F(NodeLayersTest, EveryNodeStandsInOneOrderAndNoWidgetHoldsMoreThanALayer)
{
    constexpr int kNodes = 1000;
    open(bigcharts::Layout::Grid, kNodes);
    const std::vector<QWidget*> order = stackingOrder();
    ASSERT_EQ(order.size(), static_cast<size_t>(kNodes));
    for (int i = 1; i <= kNodes; ++i)
        EXPECT_EQ(order[static_cast<size_t>(i - 1)], editor->shape(i)) << "node " << i;
    for (QWidget* layer : workSpace->nodeLayers().layers())
        EXPECT_LE(layer->children().size(), NodeLayers::kNodesPerLayer);
    // Nor does any other widget the nodes stand in (the layers' own parent included).
    QList<QWidget*> holders = workSpace->findChildren<QWidget*>();
    holders.append(workSpace);
    for (const QWidget* holder : std::as_const(holders))
        EXPECT_LE(holder->children().size(), NodeLayers::kNodesPerLayer) << holder->objectName().toStdString();
}

TEST_F(NodeLayersTest, ANodePressedInALowerLayerComesOnTopKeepsTheMouseAndTheOthersTheirOrder)
{
    // Stairs: every node shows its top-left corner, where a press reaches it.
    constexpr int kNodes = 600;
    open(bigcharts::Layout::Stairs, kNodes);
    constexpr int kPressed = 5;
    FlowShape* node = editor->shape(kPressed);
    const std::vector<QWidget*> before = stackingOrder();
    ASSERT_EQ(hit(inWindow(kPressed, {0, 0})), node);
    ASSERT_NE(hit(inWindow(kPressed, {30, 20})), node) << "covered by the nodes after it";

    QWindow* window = main->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(kPressed, {0, 0}));
    EXPECT_EQ(hit(inWindow(kPressed, {30, 20})), node) << "raised above every node";
    EXPECT_EQ(QApplication::focusWidget(), node) << "the press gave it the focus, and it kept it";
    std::vector<QWidget*> others = stackingOrder();
    ASSERT_EQ(others.back(), node);
    others.pop_back();
    std::vector<QWidget*> expected = before;
    std::erase(expected, node);
    EXPECT_EQ(others, expected) << "the other nodes keep their order";

    // The drag goes on in the node that was pressed, wherever the pointer goes.
    const QPointF start(editor->model().node(kPressed).left, editor->model().node(kPressed).top);
    QTest::mouseMove(window, inWindow(kPressed, {40, 30}));
    QTest::mouseMove(window, inWindow(kPressed, {200, 150}));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(kPressed, {200, 150}));
    const QPointF end(editor->model().node(kPressed).left, editor->model().node(kPressed).top);
    EXPECT_GT(end.x(), start.x() + 100) << "dragged";
    EXPECT_EQ(hit(inWindow(kPressed, {30, 20})), node) << "the press reaches it where it went";
    for (QWidget* layer : workSpace->nodeLayers().layers())
        EXPECT_LE(layer->children().size(), NodeLayers::kNodesPerLayer);
}

TEST_F(NodeLayersTest, NodesRaisedOneAfterAnotherKeepTheLayersFew)
{
    constexpr int kNodes = 1000;
    open(bigcharts::Layout::Stairs, kNodes);
    const size_t layers = workSpace->nodeLayers().layers().size();
    for (int i = 1; i <= 60; ++i)
        workSpace->nodeLayers().raise(editor->shape(i * 7));
    EXPECT_LE(workSpace->nodeLayers().layers().size(), layers + 2);
    const std::vector<QWidget*> order = stackingOrder();
    ASSERT_EQ(order.size(), static_cast<size_t>(kNodes));
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(order[order.size() - 61 + static_cast<size_t>(i)], editor->shape(i * 7))
            << "raised in turn, the last one on top";
}

TEST_F(NodeLayersTest, APressWhereNoNodeStandsReachesTheWorkspace)
{
    open(bigcharts::Layout::Grid, 600);
    QSignalSpy presses(workSpace, &WorkSpace::MouseDown);
    const QPoint empty = workSpace->mapTo(main.get(), QPoint(workSpace->width() - 20, workSpace->height() - 20));
    ASSERT_FALSE(qobject_cast<FlowShape*>(hit(empty))) << "no node stands there";
    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_EQ(presses.count(), 1);
}

TEST_F(NodeLayersTest, ANodeWhollyCoveredIsNotPaintedAndOneThatShowsIs)
{
    // Each of the grid's places holds several nodes, one over the other, from several layers.
    constexpr int kNodes = 48 * 28 * 3;
    open(bigcharts::Layout::Grid, kNodes);
    const QImage shown = workSpace->grab().toImage();
    // Node k, node k + 1344 and node k + 2688 share a place; the later stands above. Each
    // place shows in the window, and so does only the top node there.
    constexpr int kPlaces = 48 * 28;
    EXPECT_EQ(workSpace->nodesPainted(), kPlaces);
    EXPECT_EQ(hit(inWindow(kNodes, {30, 20})), editor->shape(kNodes));
    // What shows is the top node's drawing.
    const QRect top = editor->shape(kNodes)->geometry();
    const QImage node = editor->shape(kNodes)->grab().toImage();
    EXPECT_EQ(shown.copy(top), node.convertToFormat(shown.format()));
}

TEST_F(NodeLayersTest, TheScreenShowsEveryNodeAsItsOwnPaintingStackedBottomToTop)
{
    struct Case
    {
        bigcharts::Layout layout;
        int nodes;
    };
    // Random sizes and kinds; 255 x 255 in colours of their own; diamonds over a fan of
    // connectors; stairs, where every node shows a corner.
    for (const Case& c : {Case{bigcharts::Layout::Sizes, 400}, Case{bigcharts::Layout::Colours, 150},
                          Case{bigcharts::Layout::FanIn, 300}, Case{bigcharts::Layout::Stairs, 600}}) {
        SCOPED_TRACE(bigcharts::nameOf(c.layout));
        open(c.layout, c.nodes);
        settle();
        // The screen first: working out what it should show repaints the workspace.
        const QImage screen = onScreen();
        const QImage expected = paintedOneByOne();
        EXPECT_EQ(pixelsApart(screen, expected), 0);
        // The same with a painter that clips each node to where it shows (a screen that scales).
        QImage byPainter = beneathTheNodes();
        {
            QPainter p(&byPainter);
            EXPECT_GT(workSpace->nodeLayers().paintNodes(p, byPainter.rect()), 0);
        }
        EXPECT_EQ(pixelsApart(byPainter, expected), 0);
    }
}

TEST_F(NodeLayersTest, EachChangeOfANodeShowsOnTheScreen)
{
    constexpr int kNodes = 300;
    open(bigcharts::Layout::Sizes, kNodes);
    settle();
    // The top node of those wholly in view and not too small to draw on: each change shows,
    // and so does what it uncovers.
    int changed = kNodes;
    const auto fits = [&](int i) {
        const FlowShape* n = editor->shape(i);
        return n->width() >= 40 && n->height() >= 40
            && workSpace->rect().contains(QRect(n->mapTo(workSpace, QPoint()), n->size()));
    };
    while (changed > 1 && !fits(changed))
        --changed;
    ASSERT_TRUE(fits(changed));
    FlowShape* node = editor->shape(changed);
    struct Change
    {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"caption", [&] { node->setCaption(QStringLiteral("A caption of its own")); }},
        {"back colour", [&] { node->setBackColor(0x2040C0); }},
        {"fill colour", [&] { node->setFillColor(0x30C030); node->ShapeControl(); }},
        {"border", [&] { node->setBorderStyle(1); }},
        {"kind", [&] { node->setShape(3); node->ShapeControl(); }},
        {"drawn on", [&] { node->Circle_(node->Width() / 2, node->Height() / 2, 8, 0x0000FF, 0, 0, 1); }},
        {"moved", [&] { node->Move(node->Left() + 37, node->Top() + 21); }},
        {"resized", [&] { node->setWidth(200); node->setHeight(120); }},
        {"hidden", [&] { node->setVisible(false); }},
        {"shown", [&] { node->setVisible(true); }},
        {"another raised by a press", [&] {
             // The highest node beneath the changed one that shows somewhere.
             std::optional<QPoint> at;
             for (int i = changed - 1; i >= 1 && !at; --i)
                 at = whereShown(i);
             ASSERT_TRUE(at);
             QTest::mouseClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, *at);
         }},
        {"a chart of fewer nodes opened over it", [&] { open(bigcharts::Layout::Sizes, kNodes / 2); }},
        {"File > New", [&] { main->ui().mnuNew->trigger(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        // The screen first: working out what it should show repaints the workspace.
        const QImage screen = onScreen();
        EXPECT_EQ(pixelsApart(screen, paintedOneByOne()), 0);
    }
}

// Without a chart (at start-up, after File > New) the paper is drawn straight onto the screen,
// the same pixels the backdrop kept for a chart's steps shows, and no backdrop is kept.
TEST_F(NodeLayersTest, AWorkspaceWithoutAChartKeepsNoPixelsAndShowsThePaperAsWithOne)
{
    settle();
    const QImage paper = onScreen();
    EXPECT_EQ(workSpace->keptPixelBytes(), 0);
    open(bigcharts::Layout::Rows, 1);  // one node: no connector, beneath it lies the paper alone
    EXPECT_GT(workSpace->keptPixelBytes(), 0);
    EXPECT_EQ(pixelsApart(beneathTheNodes(), paper), 0) << "the paper through the backdrop";
    open(bigcharts::Layout::Rows, 700);
    main->ui().mnuNew->trigger();
    settle();
    main->repaint();
    EXPECT_EQ(workSpace->keptPixelBytes(), 0);
    EXPECT_EQ(pixelsApart(onScreen(), paper), 0) << "the paper after File > New";
}

TEST_F(NodeLayersTest, FileNewTakesEveryLayerAway)
{
    open(bigcharts::Layout::Rows, 700);
    ASSERT_FALSE(workSpace->nodeLayers().layers().empty());
    main->ui().mnuNew->trigger();
    EXPECT_TRUE(workSpace->nodeLayers().layers().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(workSpace->findChildren<FlowShape*>().size(), 1) << "the template alone";
    for (const QWidget* w : workSpace->findChildren<QWidget*>())
        EXPECT_FALSE(NodeLayers::isLayer(w));
}

} // namespace
