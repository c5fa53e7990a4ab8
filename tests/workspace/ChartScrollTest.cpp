// Scrolling a chart on the main window: the layers the nodes stand in move, not the nodes in
// them, every node still shows at its place, and a scrolled chart looks exactly as the same
// chart read at the places the scroll took it to.
#include "chart/ChartFile.h"
#include "controls/FlowShape.h"
#include "platform/VbColor.h"
#include "platform/VbNumber.h"
#include "support/BigCharts.h"
#include "support/EventCounter.h"
#include "support/MainWindowTest.h"
#include "support/TestSupport.h"
#include "workspace/ChartCommands.h"
#include "workspace/ProgramMenu.h"
#include "platform/Canvas.h"

#include <QFile>
#include <QFrame>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ChartScrollTest : public testsupport::MainWindowTest
{
protected:
    QSize windowSize() const override { return {1280, 900}; }

    // Writes the random layout of `nodes` nodes, every place moved by `shift`.
    QString write(const QString& name, int nodes, QPoint shift = {})
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (int k = 1; k <= nodes; ++k) {
            chartfile::ShapeRecord r = bigcharts::nodeOf(bigcharts::Layout::Random, k, nodes);
            // Inside the window's workspace, so that every node shows.
            r.left = r.left % 900 + shift.x();
            r.top = r.top % 550 + shift.y();
            file.write(chartfile::encodeRecord(r));
        }
        return path;
    }

    void open(const QString& path)
    {
        ASSERT_TRUE(chartcommands::OpenFlowChart(main.get(), editor, path));
        QCoreApplication::sendPostedEvents();
    }

    QImage shown() const { return workSpace->grab().toImage(); }

    // What the workspace renders now, in the format of onScreen().
    QImage rendered() const { return shown().convertToFormat(QImage::Format_RGB32); }

    // Where node i shows in the workspace.
    QRect placeShown(int i) const
    {
        const FlowShape* node = editor->shape(i);
        return QRect(node->mapTo(workSpace, QPoint()), node->size());
    }

    QTemporaryDir dir;
};

TEST_F(ChartScrollTest, AScrollMovesTheLayersAndEveryNodeShowsAtItsPlace)
{
    constexpr int kNodes = 600;
    open(write(QStringLiteral("chart.flc"), kNodes));
    // A node half a pixel off the whole pixels: its rounded place (half to even) does not
    // follow the three pixels of a step, so it alone moves in its layer.
    constexpr int kHalf = 7;
    editor->model().node(kHalf).left = 100.5f;
    editor->refreshFromModel();
    QCoreApplication::sendPostedEvents();
    testsupport::EventCounter counter(QEvent::Move);  // the moves each node makes in its layer
    for (int i = 1; i <= kNodes; ++i)
        editor->shape(i)->installEventFilter(&counter);
    std::vector<QPointF> before;
    for (int i = 1; i <= kNodes; ++i)
        before.emplace_back(editor->model().node(i).left, editor->model().node(i).top);

    struct Step
    {
        const char* name;
        QScrollBar* bar;
        QAbstractSlider::SliderAction action;
        QPointF moved;  // of every node since the start
    };
    QScrollBar* h = main->ui().hScroll1;
    QScrollBar* v = main->ui().vScroll1;
    const Step steps[] = {
        {"arrow right", h, QAbstractSlider::SliderSingleStepAdd, {-3, 0}},
        {"page down", v, QAbstractSlider::SliderPageStepAdd, {-3, -30}},
        {"arrow left", h, QAbstractSlider::SliderSingleStepSub, {0, -30}},
        {"page up", v, QAbstractSlider::SliderPageStepSub, {0, 0}},
    };
    for (const Step& step : steps) {
        counter.seen.clear();
        step.bar->triggerAction(step.action);
        QCoreApplication::sendPostedEvents();
        for (int i = 1; i <= kNodes; ++i) {
            const workspacemodel::ChartNode& n = editor->model().node(i);
            const QPointF at = before[static_cast<size_t>(i - 1)] + step.moved;
            ASSERT_EQ(QPointF(n.left, n.top), at) << step.name << ", node " << i;
            ASSERT_EQ(placeShown(i).topLeft(), QPoint(vbRound(n.left), vbRound(n.top)))
                << step.name << ", node " << i;
        }
        // Across, the half-pixel node moves once in its layer; no other node moves in one.
        const size_t halfMoves = step.bar == h ? 1 : 0;
        EXPECT_EQ(counter.seen.size(), halfMoves) << step.name;
        EXPECT_EQ(counter.seen.count(editor->shape(kHalf)), halfMoves) << step.name;
    }
}

TEST_F(ChartScrollTest, AScrolledChartLooksAsTheSameChartReadWhereTheScrollTookIt)
{
    constexpr int kNodes = 400;
    open(write(QStringLiteral("chart.flc"), kNodes));
    workSpace->repaint();
    const QImage unscrolled = shown();

    // Five steps right and one page down: every node 15 pixels left and 30 up.
    for (int i = 0; i < 5; ++i)
        main->ui().hScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    main->ui().vScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCoreApplication::sendPostedEvents();
    const QImage scrolled = shown();
    EXPECT_NE(scrolled, unscrolled);

    // The same chart with its places moved so, read now.
    open(write(QStringLiteral("moved.flc"), kNodes, {-15, -30}));
    EXPECT_EQ(shown(), scrolled) << "read where the scroll took it";

    // Scrolled back, it stands where the first one stood before the scroll.
    main->ui().hScroll1->setValue(0);
    main->ui().vScroll1->setValue(0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(shown(), unscrolled) << "scrolled back";
}

// A layer holds in its cut only the nodes in view or near it: a node far out of view comes
// into the cut when a scroll brings it near, and then shows and takes a press, across and down.
TEST_F(ChartScrollTest, ANodeScrolledInFromFarOutOfViewShowsAndTakesAPress)
{
    const auto node = [](int left, int top, VbColor fill) {
        chartfile::ShapeRecord r;
        r.left = left;
        r.top = top;
        r.width = 80;
        r.height = 40;
        r.kind = 1;
        r.fillColor = chartfile::colorText(fill);
        r.foreColor = chartfile::colorText(0);
        return r;
    };
    constexpr VbColor kNear = 0x0000FF, kRight = 0x00FF00, kDown = 0xFF0000;
    // The bars reach 1,500 pixels: the far nodes come to 900 across and 600 down.
    const QString path = dir.filePath(QStringLiteral("far.flc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(chartfile::encodeChart({node(20, 20, kNear), node(2400, 100, kRight), node(100, 2100, kDown)}));
    file.close();
    open(path);
    workSpace->repaint();

    struct Case
    {
        const char* name;
        QScrollBar* bar;
        int farNode;
        VbColor fill;
    };
    const Case cases[] = {{"across", main->ui().hScroll1, 2, kRight}, {"down", main->ui().vScroll1, 3, kDown}};
    for (const Case& c : cases) {
        ASSERT_FALSE(workSpace->rect().intersects(placeShown(c.farNode))) << c.name;
        c.bar->setValue(c.bar->maximum());
        QCoreApplication::sendPostedEvents();
        const QPoint far = placeShown(c.farNode).center();
        ASSERT_TRUE(workSpace->rect().contains(far)) << c.name;
        EXPECT_EQ(workSpace->childAt(far), editor->shape(c.farNode)) << c.name;
        EXPECT_EQ(shown().pixelColor(far), vb::toQColor(c.fill)) << c.name;

        // Back at the start, the near node shows and takes a press again.
        c.bar->setValue(0);
        QCoreApplication::sendPostedEvents();
        const QPoint near = placeShown(1).center();
        EXPECT_EQ(workSpace->childAt(near), editor->shape(1)) << c.name;
        EXPECT_EQ(shown().pixelColor(near), vb::toQColor(kNear)) << c.name;
    }
}

// A node beyond what the layers were cut for shows and takes a press once the window grows to
// show it, with no scroll.
TEST_F(ChartScrollTest, ANodeAWiderWindowBringsIntoViewShowsAndTakesAPress)
{
    chartfile::ShapeRecord r;
    r.left = workSpace->width() + 600;  // past the view and the margin the layers are cut for
    r.top = 100;
    r.width = 80;
    r.height = 40;
    r.kind = 1;
    r.fillColor = chartfile::colorText(0x00FF00);
    r.foreColor = chartfile::colorText(0);
    const QString path = dir.filePath(QStringLiteral("wide.flc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(chartfile::encodeChart({r}));
    file.close();
    open(path);
    ASSERT_FALSE(workSpace->rect().intersects(placeShown(1)));

    main->resize(main->width() + 700, main->height());  // the layers keep their size
    QCoreApplication::sendPostedEvents();
    const QPoint centre = placeShown(1).center();
    ASSERT_TRUE(workSpace->rect().contains(centre)) << "the workspace did not grow";
    EXPECT_EQ(workSpace->childAt(centre), editor->shape(1));
    EXPECT_EQ(shown().pixelColor(centre), vb::toQColor(0x00FF00));
}

// What the screen shows of the workspace, after every node took another font (the nodes redrawn
// while their layers are held) and after F4 went through both code views and back: the chart,
// as the workspace renders it now. A layer asks for no repaint of its own when shown.
TEST_F(ChartScrollTest, TheScreenShowsTheChartAfterEveryNodesFontChangedAndAfterTheCodeViews)
{
    open(write(QStringLiteral("chart.flc"), 300));
    settle();
    ASSERT_EQ(onScreen(), rendered()) << "opened";

    const QImage before = rendered();
    editor->setAllNodeFonts(Canvas::makeFont(QStringLiteral("Courier New"), 14));
    settle();
    ASSERT_NE(rendered(), before) << "the font changed nothing";
    EXPECT_EQ(onScreen(), rendered()) << "after the font";

    for (int i = 0; i < 3; ++i) {
        main->programMenuHandlers().switchView();
        settle();
    }
    ASSERT_TRUE(main->ui().picture3->isVisible());
    EXPECT_EQ(onScreen(), rendered()) << "after F4 three times";
}

// Another window taking the activation and giving it back, through the platform: no node is
// told of it and none is painted again (they draw the same in either state), and the screen
// still shows the chart.
TEST_F(ChartScrollTest, AnotherWindowActivatedAndTheMainWindowAgainRepaintsNoNode)
{
    open(write(QStringLiteral("chart.flc"), 300));
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QCoreApplication::processEvents();
    testsupport::EventCounter painted(QEvent::Paint), told(QEvent::WindowActivate), untold(QEvent::WindowDeactivate);
    for (int i = 1; i <= editor->model().nodeCount(); ++i) {
        for (testsupport::EventCounter* counter : {&painted, &told, &untold})
            editor->shape(i)->installEventFilter(counter);
    }
    QWidget other;
    other.setGeometry(QRect(main->geometry().topLeft() + QPoint(40, 40), QSize(200, 100)));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    settle();
    EXPECT_EQ(painted.seen.size(), 0u);
    EXPECT_EQ(told.seen.size() + untold.seen.size(), 0u);
    EXPECT_EQ(onScreen(), rendered());
}

} // namespace
