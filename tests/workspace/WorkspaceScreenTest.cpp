// What the screen shows of the workspace after each thing a user does to a chart, against a
// fresh render of the same chart in a window of its own: scroll steps both ways by the arrows,
// the pages and the thumb of both bars, a node dragged with the mouse, a node selected and a
// connector picked after it (the node's selection frame goes), a rubber band drawn and let go
// (its dotted box goes), a chart opened over another (one with connectors, one without, both
// ways round), File > New and F4 through the code views and back. The chart has connectors in
// one corner only and most nodes far from any, so a step that leaves a node where it stood on
// the screen, or a connector of a chart that is gone, or a frame or a band that was hidden,
// shows as pixels where the fresh render has others.
//
// The same table runs in the offscreen run, where the screen is the window's backing store,
// and in part under a window manager (tests/wm.cmake), where it is the X server's screen.
#include "controls/FlowShape.h"
#include "support/ChartRecords.h"
#include "support/MainWindowTest.h"
#include "support/ScrollBarParts.h"
#include "support/TestSupport.h"
#include "workspace/FlowChartUi.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cctype>
#include <string>
#include <vector>

namespace {

using chartfile::ShapeRecord;

enum class Chart { Linked, Loose };

// Linked: a chain of six nodes joined by connectors in the top-left corner (within 340 x 250
// pixels), and loose nodes, joined to none, in a grid from 400 pixels across to past the
// view's right and bottom edges; the bottom-left corner is left free for a dragged node.
QList<ShapeRecord> linkedChart()
{
    QList<ShapeRecord> records;
    const QPoint chain[] = {{20, 20}, {150, 30}, {260, 80}, {180, 150}, {40, 120}, {120, 210}};
    for (int k = 1; k <= 6; ++k) {
        const QPoint at = chain[k - 1];
        records << testsupport::nodeRecord(at.x(), at.y(), 1, QStringLiteral("Process"), k < 6 ? k + 1 : 0);
        records.back().caption = QStringLiteral("linked %1").arg(k);
    }
    for (int y = 30; y <= 1000; y += 60) {
        for (int x = 400; x <= 1900; x += 90) {
            records << testsupport::nodeRecord(x, y, 1, QStringLiteral("Process"));
            records.back().caption = QStringLiteral("loose %1").arg(records.size());
        }
    }
    return records;
}

// Loose: ellipses and hexagons of another colour, joined to none, over all the view and past
// its edges.
QList<ShapeRecord> looseChart()
{
    QList<ShapeRecord> records;
    for (int y = 50; y <= 1000; y += 70) {
        for (int x = 25; x <= 1900; x += 110) {
            const int kind = static_cast<int>(records.size()) % 3 == 0 ? 0 : 4;
            records << testsupport::nodeRecord(x, y, kind, QStringLiteral("Output"));
            records.back().fillColor = chartfile::colorText(0x80E0FF);
        }
    }
    return records;
}

// What the user does, with real mouse and key events where there are any; the menu items are
// triggered as a click on them does.
enum class Act {
    ArrowRight, ArrowLeft, ArrowDown, ArrowUp,  // a scroll bar's arrow, one step
    PageRight, PageLeft, PageDown, PageUp,      // a scroll bar's page area, one page
    ThumbRight, ThumbLeft,                      // the horizontal thumb dragged 30 pixels
    DragNode,                                   // a loose node dragged to the free corner
    SelectNode,                                 // a click on a loose node: its frame shows
    PickConnector,                              // a click on the first connector's line
    RubberBand,                                 // a rubber band drawn in the free corner
    RubberBandOverNodes,                        // one drawn from there over loose nodes
    OpenLinked, OpenLoose,                      // File > Open
    FileNew,                                    // File > New
    SwitchViewThrice,                           // F4: the two code views, then the chart
};

const char* nameOf(Act a)
{
    switch (a) {
    case Act::ArrowRight: return "the right arrow";
    case Act::ArrowLeft: return "the left arrow";
    case Act::ArrowDown: return "the down arrow";
    case Act::ArrowUp: return "the up arrow";
    case Act::PageRight: return "a page right";
    case Act::PageLeft: return "a page left";
    case Act::PageDown: return "a page down";
    case Act::PageUp: return "a page up";
    case Act::ThumbRight: return "the thumb dragged right";
    case Act::ThumbLeft: return "the thumb dragged left";
    case Act::DragNode: return "the node's drag";
    case Act::SelectNode: return "a click on a node";
    case Act::PickConnector: return "a click on a connector";
    case Act::RubberBand: return "a rubber band";
    case Act::RubberBandOverNodes: return "a rubber band over nodes";
    case Act::OpenLinked: return "File Open of the linked chart";
    case Act::OpenLoose: return "File Open of the loose chart";
    case Act::FileNew: return "File New";
    case Act::SwitchViewThrice: return "F4 three times";
    }
    return "";
}

struct Case
{
    const char* name;
    Chart first;
    std::vector<Act> steps;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The case's name as a test name: its words joined.
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    bool capital = true;
    for (const char* p = info.param.name; *p; ++p) {
        if (!std::isalnum(static_cast<unsigned char>(*p))) {
            capital = true;
            continue;
        }
        name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        capital = false;
    }
    return name;
}

const Case kCases[] = {
    {"arrow steps across both ways", Chart::Linked, {Act::ArrowRight, Act::ArrowRight, Act::ArrowLeft}},
    {"arrow steps down both ways", Chart::Linked, {Act::ArrowDown, Act::ArrowDown, Act::ArrowUp}},
    {"page steps across both ways", Chart::Linked, {Act::PageRight, Act::PageLeft}},
    {"page steps down both ways", Chart::Linked, {Act::PageDown, Act::PageUp}},
    {"the thumb dragged across both ways", Chart::Linked, {Act::ThumbRight, Act::ThumbLeft}},
    {"a node dragged with the mouse", Chart::Linked, {Act::DragNode}},
    {"a connector picked while a node is selected, then the node clicked again", Chart::Linked,
     {Act::SelectNode, Act::PickConnector, Act::SelectNode}},
    {"a rubber band drawn and let go", Chart::Linked, {Act::RubberBand}},
    {"a rubber band drawn over nodes and let go", Chart::Linked, {Act::RubberBandOverNodes}},
    {"a chart without connectors opened over one with", Chart::Linked, {Act::OpenLoose}},
    {"a chart with connectors opened over one without", Chart::Loose, {Act::OpenLinked}},
    {"File New then a chart opened", Chart::Linked, {Act::FileNew, Act::OpenLinked}},
    {"F4 through the code views and back, then a scroll", Chart::Linked, {Act::SwitchViewThrice, Act::ArrowDown}},
};

// The cases the window-manager run takes against the X screen: a scroll, a drag, a connector
// picked, a rubber band, an open.
const Case kCasesUnderWindowManager[] = {kCases[0], kCases[5], kCases[6], kCases[7], kCases[9]};

class WorkspaceScreenTest : public testsupport::MainWindowTest, public ::testing::WithParamInterface<Case>
{
protected:
    QSize windowSize() const override { return {1280, 900}; }
    bool dotGrid() const override { return true; }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        ASSERT_TRUE(dir.isValid());
        m_linked = dir.filePath(QStringLiteral("linked.flc"));
        m_loose = dir.filePath(QStringLiteral("loose.flc"));
        ASSERT_EQ(chartfile::writeChartFile(m_linked, linkedChart()), QString());
        ASSERT_EQ(chartfile::writeChartFile(m_loose, looseChart()), QString());
    }

    void runCase()
    {
        const Case& c = GetParam();
        ASSERT_NO_FATAL_FAILURE(open(c.first == Chart::Linked ? m_linked : m_loose));
        ASSERT_TRUE(workSpace->width() > 900 && workSpace->height() > 500)
            << "the loose nodes are to reach past the view: " << workSpace->width() << " x " << workSpace->height();
        EXPECT_TRUE(screenShowsTheChart(QStringLiteral("opened")));
        for (size_t k = 0; k < c.steps.size(); ++k) {
            const QString step = QStringLiteral("step %1, %2").arg(k + 1).arg(QLatin1String(nameOf(c.steps[k])));
            SCOPED_TRACE(step.toStdString());
            ASSERT_NO_FATAL_FAILURE(act(c.steps[k]));
            EXPECT_TRUE(screenShowsTheChart(QStringLiteral("after ") + step));
        }
    }

private:
    QScrollBar* across() const { return main->ui().hScroll1; }
    QScrollBar* down() const { return main->ui().vScroll1; }

    void open(const QString& path)
    {
        const int nodes = static_cast<int>(chartfile::readChartFile(path).records.size());
        dialogs.files.enqueue(path);
        main->ui().mnuOpen->trigger();
        ASSERT_EQ(editor->model().nodeCount(), nodes) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    }

    // A press on `part` of `bar`; the bar's value goes by `by`.
    void click(QScrollBar* bar, QStyle::SubControl part, int by)
    {
        const int before = bar->value();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, testsupport::partOf(bar, part));
        ASSERT_EQ(bar->value(), before + by) << "the press missed the bar's part";
    }

    // The horizontal thumb pressed, moved `pixels` and let go: the chart scrolls with it.
    void dragThumb(int pixels)
    {
        const int before = across()->value();
        const QPoint thumb = testsupport::partOf(across(), QStyle::SC_ScrollBarSlider);
        QTest::mousePress(across(), Qt::LeftButton, Qt::NoModifier, thumb);
        for (int moved = 10; moved <= std::abs(pixels); moved += 10)
            QTest::mouseMove(across(), thumb + QPoint(pixels < 0 ? -moved : moved, 0));
        QTest::mouseRelease(across(), Qt::LeftButton, Qt::NoModifier, thumb + QPoint(pixels, 0));
        ASSERT_NE(across()->value(), before) << "the thumb's drag did not scroll";
        ASSERT_EQ(across()->value() > before, pixels > 0);
    }

    // The loose node of the third column and sixth row (far from every connector), and the
    // middle of it in the main window.
    static constexpr int kLooseNode = 6 + 5 * 17 + 3;
    void middleOfLooseNode(FlowShape** node, QPoint* middle)
    {
        *node = editor->shape(kLooseNode);
        ASSERT_NE(*node, nullptr);
        ASSERT_EQ((*node)->Caption(), QStringLiteral("loose %1").arg(kLooseNode));
        *middle = (*node)->mapTo(main.get(), QPoint((*node)->width() / 2, (*node)->height() / 2));
        ASSERT_EQ(main->childAt(*middle), *node);
    }

    // The left button pressed at `from` (main window pixels), moved in 20 steps to `to`, with
    // the screen looked at halfway, the button still down, and let go.
    void drag(const QPoint& from, const QPoint& to, const QString& what)
    {
        QWindow* window = main->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        constexpr int kSteps = 20;
        for (int k = 1; k <= kSteps; ++k) {
            QTest::mouseMove(window, from + (to - from) * k / kSteps);
            if (k == kSteps / 2) {
                EXPECT_TRUE(screenShowsTheChart(QStringLiteral("halfway through ") + what));
            }
        }
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    }

    // The loose node dragged by its middle to the free bottom-left corner (it passes over other
    // loose nodes on the way).
    void dragNode()
    {
        FlowShape* node = nullptr;
        QPoint from;
        ASSERT_NO_FATAL_FAILURE(middleOfLooseNode(&node, &from));
        const QPoint to = workSpace->mapTo(main.get(), QPoint(150, 420));
        drag(from, to, QStringLiteral("the drag"));
        const QRect place(node->mapTo(workSpace, QPoint()), node->size());
        ASSERT_LT((place.center() - workSpace->mapFrom(main.get(), to)).manhattanLength(), 20)
            << "the node did not follow";
    }

    // A click on the loose node: it is current and framed.
    void selectNode()
    {
        FlowShape* node = nullptr;
        QPoint middle;
        ASSERT_NO_FATAL_FAILURE(middleOfLooseNode(&node, &middle));
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
        ASSERT_EQ(editor->model().currentShape, kLooseNode) << "the click missed the node";
        ASSERT_TRUE(editor->model().sSelection.visible) << "the node is not framed";
    }

    // A click on the middle of connector 1 (node 1 to node 2, away from both): it is picked, and
    // the selection frame is hidden.
    void pickConnector()
    {
        const workspacemodel::WorkspaceModel& model = editor->model();
        ASSERT_GE(model.connectorCount, 1);
        const connectorgeometry::Segment& line = model.connector(1).line;
        const QPoint middle(static_cast<int>((line.x1 + line.x2) / 2), static_cast<int>((line.y1 + line.y2) / 2));
        const QPoint at = workSpace->mapTo(main.get(), middle);
        ASSERT_FALSE(qobject_cast<FlowShape*>(main->childAt(at))) << "a node stands on the connector's middle";
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_EQ(model.selectedConnector, 1) << "the click did not pick the connector";
        ASSERT_EQ(model.connector(1).lineColor, workspacemodel::kPickedColour);
        ASSERT_FALSE(model.sSelection.visible);
    }

    // A rubber band from `from` to `to` (workspace pixels; `from` on no node nor connector),
    // drawn with the mouse and let go: the band stood where the mouse took it, and is hidden.
    void rubberBand(const QPoint& from, const QPoint& to)
    {
        const workspacemodel::WorkspaceModel& model = editor->model();
        ASSERT_FALSE(qobject_cast<FlowShape*>(main->childAt(workSpace->mapTo(main.get(), from))))
            << "the band is to start beside the nodes";
        drag(workSpace->mapTo(main.get(), from), workSpace->mapTo(main.get(), to), QStringLiteral("the rubber band"));
        ASSERT_FALSE(model.oSelection.visible);
        ASSERT_EQ(model.oSelection.rect().toRect(), QRect(from, QSize(to.x() - from.x(), to.y() - from.y())))
            << "the band did not follow the mouse";
    }

    void switchViewThrice()
    {
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        for (int k = 1; k <= 3; ++k) {
            QTest::keyClick(main.get(), Qt::Key_F4);
            ASSERT_EQ(main->ui().picture2->isVisible(), k < 3) << "F4 " << k << " did not switch the view";
            settle();
        }
    }

    void act(Act a)
    {
        switch (a) {
        case Act::ArrowRight: return click(across(), QStyle::SC_ScrollBarAddLine, 1);
        case Act::ArrowLeft: return click(across(), QStyle::SC_ScrollBarSubLine, -1);
        case Act::ArrowDown: return click(down(), QStyle::SC_ScrollBarAddLine, 1);
        case Act::ArrowUp: return click(down(), QStyle::SC_ScrollBarSubLine, -1);
        case Act::PageRight: return click(across(), QStyle::SC_ScrollBarAddPage, across()->pageStep());
        case Act::PageLeft: return click(across(), QStyle::SC_ScrollBarSubPage, -across()->pageStep());
        case Act::PageDown: return click(down(), QStyle::SC_ScrollBarAddPage, down()->pageStep());
        case Act::PageUp: return click(down(), QStyle::SC_ScrollBarSubPage, -down()->pageStep());
        case Act::ThumbRight: return dragThumb(30);
        case Act::ThumbLeft: return dragThumb(-30);
        case Act::DragNode: return dragNode();
        case Act::SelectNode: return selectNode();
        case Act::PickConnector: return pickConnector();
        case Act::RubberBand: return rubberBand(QPoint(30, 300), QPoint(330, 470));
        case Act::RubberBandOverNodes: return rubberBand(QPoint(250, 320), QPoint(765, 470));
        case Act::OpenLinked: return open(m_linked);
        case Act::OpenLoose: return open(m_loose);
        case Act::FileNew:
            main->ui().mnuNew->trigger();
            ASSERT_EQ(editor->model().nodeCount(), 0);
            return;
        case Act::SwitchViewThrice: return switchViewThrice();
        }
    }

    QTemporaryDir dir;
    QString m_linked, m_loose;
};

TEST_P(WorkspaceScreenTest, TheScreenShowsTheChartAsAFreshRenderDoes) { runCase(); }

INSTANTIATE_TEST_SUITE_P(Actions, WorkspaceScreenTest, ::testing::ValuesIn(kCases), caseName);

// Under Xvfb and openbox (tests/wm.cmake): the screen is the X server's.
class WorkspaceScreenUnderWindowManager : public WorkspaceScreenTest
{};

TEST_P(WorkspaceScreenUnderWindowManager, TheScreenShowsTheChartAsAFreshRenderDoes)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on X with a window manager: ctest -R window-manager";
    runCase();
}

INSTANTIATE_TEST_SUITE_P(Actions, WorkspaceScreenUnderWindowManager, ::testing::ValuesIn(kCasesUnderWindowManager),
                         caseName);

} // namespace
