// The layers a chart's nodes stand in, on the main window: one stacking order of all nodes with
// no widget holding more than a layer's worth of children, a node raised from a lower layer by a
// real press standing above all and keeping the mouse, the workspace taking presses where no
// node stands, nodes wholly covered left unpainted, and File > New taking every layer away.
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
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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
    EXPECT_LE(workSpace->children().size(), 8 + kNodes / NodeLayers::kNodesPerLayer)
        << "the nodes stand in layers, not in the workspace";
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
    ASSERT_EQ(hit(empty), workSpace);
    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_EQ(presses.count(), 1);
}

TEST_F(NodeLayersTest, ANodeWhollyCoveredIsNotPaintedAndOneThatShowsIs)
{
    // Each of the grid's places holds several nodes, one over the other, from several layers.
    constexpr int kNodes = 48 * 28 * 3;
    open(bigcharts::Layout::Grid, kNodes);
    testsupport::EventCounter counter(QEvent::Paint);
    for (int i = 1; i <= kNodes; ++i)
        editor->shape(i)->installEventFilter(&counter);
    const QImage shown = workSpace->grab().toImage();
    // Node k and node k + 1344 share a place; the later stands above.
    constexpr int kPlaces = 48 * 28;
    for (int i = 1; i <= kPlaces; ++i)
        EXPECT_FALSE(counter.seen.count(editor->shape(i))) << "node " << i << " lies under node " << i + 2 * kPlaces;
    EXPECT_TRUE(counter.seen.count(editor->shape(kNodes)));
    EXPECT_EQ(hit(inWindow(kNodes, {30, 20})), editor->shape(kNodes));
    // What shows is the top node's drawing.
    const QRect top = editor->shape(kNodes)->geometry();
    const QImage node = editor->shape(kNodes)->grab().toImage();
    EXPECT_EQ(shown.copy(top), node.convertToFormat(shown.format()));
}

TEST_F(NodeLayersTest, FileNewTakesEveryLayerAway)
{
    open(bigcharts::Layout::Rows, 700);
    ASSERT_FALSE(workSpace->nodeLayers().layers().empty());
    main->ui().mnuNew->trigger();
    EXPECT_TRUE(workSpace->nodeLayers().layers().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(workSpace->findChildren<FlowShape*>().size(), 1) << "the template alone";
    for (QObject* child : workSpace->children())
        EXPECT_FALSE(NodeLayers::isLayer(child));
}

} // namespace
