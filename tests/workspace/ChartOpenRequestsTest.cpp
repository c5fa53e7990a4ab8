// Opening a chart does per layer, not per node, what costs a whole layer. While a chart's nodes
// are made, placed, drawn and shown, their layers are held: hidden, their outlines (the masks
// that cut each layer to its nodes) left alone until the release cuts each once. A layer shown
// meanwhile would be cut again for every node added, moved, shown or redrawn in it, each cut
// going over all the layer's nodes and asking for a repaint of what it uncovers, and asked for
// a re-layout for every node shown.
//
// Counted with an application-wide event filter, from the command until the program is idle:
// the times a layer's outline changes (looked at on every event delivered) and the repaint and
// re-layout requests that reach the layers, and those that reach the nodes: Qt paints no node,
// so a node shown must not cost a posted request (and a wake-up of the event loop) of its own.
// Each count must stay within a few per layer: a chart of twice the nodes may take twice the
// layers, never one more cut or request per node.
#include "workspace/NodeLayers.h"

#include "controls/FlowShape.h"
#include "support/BigCharts.h"
#include "support/MainWindowTest.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"
#include "workspace/WorkSpace.h"

#include <QAction>
#include <QApplication>
#include <QRegion>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

class LayerWorkCounter : public QObject
{
public:
    explicit LayerWorkCounter(WorkSpace* workspace) : m_workspace(workspace) { qApp->installEventFilter(this); }
    ~LayerWorkCounter() override { qApp->removeEventFilter(this); }

    int cuts = 0;
    std::map<std::string, int> requests;      // to layers, by kind
    std::map<std::string, int> nodeRequests;  // to nodes, by kind

    static int countOf(const std::map<std::string, int>& byKind)
    {
        int n = 0;
        for (const auto& [kind, count] : byKind)
            n += count;
        return n;
    }
    static std::string kindsOf(const std::map<std::string, int>& byKind)
    {
        std::string out;
        for (const auto& [kind, count] : byKind)
            out += kind + " " + std::to_string(count) + "; ";
        return out;
    }

    // A layer whose outline is not the one seen last was cut again since (a region keeps its
    // rectangles until it is replaced).
    void lookAtOutlines()
    {
        for (QWidget* child : m_workspace->nodeLayers().layers()) {
            const QRegion mask = child->mask();
            const std::pair<const QRect*, int> outline{mask.begin(), mask.rectCount()};
            const auto seen = m_outlines.find(child);
            if (seen != m_outlines.end() && seen->second != outline)
                ++cuts;
            m_outlines[child] = outline;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        lookAtOutlines();
        const char* kind = event->type() == QEvent::UpdateRequest ? "UpdateRequest"
            : event->type() == QEvent::UpdateLater                ? "UpdateLater"
            : event->type() == QEvent::LayoutRequest              ? "LayoutRequest"
                                                                  : nullptr;
        if (kind && NodeLayers::isLayer(watched))
            ++requests[kind];
        if (kind && qobject_cast<FlowShape*>(watched))
            ++nodeRequests[kind];
        return false;
    }

private:
    WorkSpace* m_workspace;
    std::map<QObject*, std::pair<const QRect*, int>> m_outlines;
};

enum class Way { FileOpen, CommandLine };

struct Case
{
    const char* name;
    Way way;
    int nodes;
};

class ChartOpenRequestsTest : public testsupport::MainWindowTest, public ::testing::WithParamInterface<Case>
{
protected:
    QSize windowSize() const override { return {1280, 900}; }
    QTemporaryDir dir;
};

// A layer is cut when it is made (to show nothing) and once at each release, which also
// repaints it (a release for the chart and, at start-up, one for the font step); a little
// more for the window's own steps.
constexpr int kPerLayer = 3, kForTheWindow = 8;

TEST_P(ChartOpenRequestsTest, LayersAreCutAndAskedOncePerLayerNotPerNode)
{
    const Case c = GetParam();
    const QString path = dir.filePath(QStringLiteral("chart.flc"));
    // Random places in the first screen: every node in view, most over others.
    ASSERT_TRUE(bigcharts::write(path, bigcharts::Layout::Random, c.nodes));
    LayerWorkCounter counter(workSpace);
    if (c.way == Way::FileOpen) {
        dialogs.files.enqueue(path);
        main->ui().mnuOpen->trigger();
    } else {
        main->load(QStringLiteral("/o ") + path);  // start-up: the chart, then every node's font
    }
    QCoreApplication::sendPostedEvents();
    counter.lookAtOutlines();
    ASSERT_EQ(editor->model().nodeCount(), c.nodes);
    ASSERT_TRUE(editor->shape(c.nodes)->isVisible());
    const int layers = static_cast<int>(workSpace->nodeLayers().layers().size());
    ASSERT_GE(layers, c.nodes / NodeLayers::kNodesPerLayer);
    const int bound = kPerLayer * layers + kForTheWindow;
    EXPECT_LE(counter.cuts, bound) << "layer outlines cut for " << c.nodes << " nodes in " << layers << " layers";
    EXPECT_LE(LayerWorkCounter::countOf(counter.requests), bound)
        << LayerWorkCounter::kindsOf(counter.requests) << "for " << layers << " layers";
    EXPECT_LE(LayerWorkCounter::countOf(counter.nodeRequests), bound)
        << "to nodes: " << LayerWorkCounter::kindsOf(counter.nodeRequests) << "for " << layers << " layers";
}

INSTANTIATE_TEST_SUITE_P(Ways, ChartOpenRequestsTest,
                         ::testing::Values(Case{"FileOpen1000", Way::FileOpen, 1000},
                                           Case{"FileOpen2000", Way::FileOpen, 2000},
                                           Case{"CommandLine1000", Way::CommandLine, 1000}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
