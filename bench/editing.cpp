// Chart editing: dragging one node of a chart of 1,000 connected nodes, per mouse move.
// Each move goes one grid step (alternately right and left), so every move really moves the
// node and re-lays its connectors. "handler" times the node's mouse-move handling alone;
// "with paint" also lets the window repaint what changed. After the moves the benchmark
// waits with the mouse still and counts the workspace repaints (idle_paints, expected 0).
#include "platform/Forms.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"
#include "app/Startup.h"
#include "workspace/WorkSpace.h"
#include "controls/FlowShape.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

constexpr int kNodes = 1000;
constexpr int kColumns = 40;     // 40 x 25 nodes, 44 pixels apart
constexpr int kPitch = 44;

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Chart
{
    std::unique_ptr<FlowChart> main;
    ChartEditor* editor = nullptr;
    WorkSpace* workSpace = nullptr;
    FlowShape* dragged = nullptr;
    QPoint grab;

    Chart()
    {
        main.reset(startup::createMainWindow());
        main->resize(1900, 1180);
        main->show();
        if (!QTest::qWaitForWindowExposed(main.get()))
            qWarning("the main window was not exposed");
        workSpace = qobject_cast<WorkSpace*>(main->ui().workSpace);
        workSpace->drawDotGrid(main->gridSpacing(), 1920, 1200);
        editor = ChartEditor::of(main.get());
        auto& m = editor->model();
        for (int i = 1; i <= kNodes; ++i) {
            const int k = m.createNode();
            auto& n = m.node(k);
            n.left = static_cast<float>(10 + ((i - 1) % kColumns) * kPitch);
            n.top = static_cast<float>(10 + ((i - 1) / kColumns) * kPitch);
            n.width = 30;
            n.height = 20;
            n.shape = (i % 6 == 0) ? 3 : 1;
            n.visible = true;
        }
        // A chain through every node.
        for (int i = 1; i < kNodes; ++i) {
            m.setNextShape(i, 1, i + 1);
            const int k = m.createConnector();
            m.setConnectorIndex(i, i + 1, k);
            m.layConnector(i, i + 1, k);
            auto& c = m.connector(k);
            c.lineVisible = c.arrUpVisible = c.arrDownVisible = true;
            m.connectorCount = k;
        }
        m.lastShape = kNodes;
        editor->refreshFromModel();
        settle();
        // Press the middle node, ready to drag it.
        dragged = editor->shape(kNodes / 2 + 10);
        grab = QPoint(10, 10);
        QTest::mousePress(dragged, Qt::LeftButton, Qt::NoModifier, grab);
        settle();
    }

    ~Chart()
    {
        QTest::mouseRelease(dragged, Qt::LeftButton, Qt::NoModifier, grab);
        main.reset();
        Forms::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One grid step right on even moves, left on odd ones.
    void move(int count)
    {
        const QPoint at = dragged->pos() + grab + QPoint(count % 2 == 0 ? 10 : -10, 0);
        QTest::mouseMove(dragged, dragged->mapFrom(workSpace, at));
    }

    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
};

void BM_DragMoveHandler(benchmark::State& state)
{
    Chart chart;
    int count = 0;
    for (auto _ : state) {
        chart.move(count++);
        state.PauseTiming();
        Chart::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DragMoveHandler)->Unit(benchmark::kMillisecond);

void BM_DragMoveWithPaint(benchmark::State& state)
{
    Chart chart;
    int count = 0;
    for (auto _ : state) {
        chart.move(count++);
        Chart::settle();
    }
    // The mouse stays still: nothing is repainted.
    PaintCounter counter;
    chart.workSpace->installEventFilter(&counter);
    QElapsedTimer still;
    still.start();
    while (still.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    state.counters["idle_paints"] = counter.paints;
}
BENCHMARK(BM_DragMoveWithPaint)->Unit(benchmark::kMillisecond);

} // namespace
