// The workspace model: connecting, picking connectors, the rubber band and scrolling.
#include "chart/ModelFixtures.h"

#include <gtest/gtest.h>

using namespace modelfixtures;

// ---- connecting ------------------------------------------------------------------------------

TEST(Connect, JoinsTheNodePressedBeforeToTheNodePressedLast)
{
    WorkspaceModel m;
    const int a = addAt(m, 3, 6);
    const int b = addAt(m, 200, 100);
    // The flag is cleared first so that the check below shows that joining marks the chart as
    // changed.
    m.chartDirty = false;
    EXPECT_EQ(join(m, a, b), ConnectResult::Connected);
    EXPECT_EQ(m.connectorCount, 1);
    EXPECT_EQ(m.nextShape(a, 1), b);
    EXPECT_EQ(m.connectorIndex(a, b), 1);
    EXPECT_TRUE(m.chartDirty);
    const ChartConnector& c = m.connector(1);
    EXPECT_TRUE(c.lineVisible && c.arrUpVisible && c.arrDownVisible);
    // The line leaves a's right side at half its height (3 + 71 = 74, 6 + 17 = 23) and ends on b's
    // left edge at its middle height (100 + 17 = 117).
    EXPECT_FLOAT_EQ(c.line.x1, 74);
    EXPECT_FLOAT_EQ(c.line.y1, 23);
    EXPECT_FLOAT_EQ(c.line.x2, 200);
    EXPECT_FLOAT_EQ(c.line.y2, 117);
    EXPECT_EQ(c.lineColor, kWindowText);
}

// Connect needs two different nodes pressed; each row leaves it short of that, and no connector
// may be made.
TEST(Connect, InvalidSelectionsTable)
{
    const struct { const char* name; int pressFirst, pressSecond; } rows[] = {
        {"nothing pressed", 0, 0},
        {"one node pressed", 1, 0},
        {"the same node twice", 1, 1},
    };
    for (const auto& r : rows) {
        WorkspaceModel m;
        addAt(m, 10, 10);
        addAt(m, 200, 10);
        if (r.pressFirst)
            m.pressNode(r.pressFirst, 1, 1);
        if (r.pressSecond)
            m.pressNode(r.pressSecond, 1, 1);
        EXPECT_EQ(m.connect(true), ConnectResult::InvalidSelection) << r.name;
        EXPECT_EQ(m.connectorCount, 0) << r.name;
    }
}

TEST(Connect, SecondExitOnlyForIfNodes)
{
    WorkspaceModel m;
    const int process = addAt(m, 10, 10);
    // The node added with the extra argument 5 is the only one here that may take a second exit.
    const int decision = addAt(m, 10, 100, 5);
    const int target = addAt(m, 300, 10);
    EXPECT_EQ(join(m, process, target), ConnectResult::Connected);
    // The same pair is still pressed, and process already has its exit 1, so a second connect is
    // refused.
    EXPECT_EQ(m.connect(true), ConnectResult::MultipleConnections);
    EXPECT_EQ(m.connectorCount, 1);
    EXPECT_EQ(join(m, decision, target), ConnectResult::Connected);
    EXPECT_EQ(m.connect(true), ConnectResult::Connected);  // exit 2 to the same node
    EXPECT_EQ(m.nextShape(decision, 1), target);
    EXPECT_EQ(m.nextShape(decision, 2), target);
    // Connectors are numbered in the order they are made: 1 is process to target, 2 and 3 are the
    // decision's two exits.
    EXPECT_EQ(m.connectorIndex(decision, target), 3);      // the one made last
    EXPECT_EQ(m.connect(true), ConnectResult::MultipleConnections);
}

TEST(Connect, ArrowHeadBoxDecidesWhenTheConnectorIsMade)
{
    WorkspaceModel m;
    const int a = addAt(m, 10, 10);
    const int b = addAt(m, 300, 10);
    // Joining with the box unticked makes the line without its arrowhead strokes.
    ASSERT_EQ(join(m, a, b, false), ConnectResult::Connected);
    const ChartConnector& c = m.connector(1);
    EXPECT_TRUE(c.lineVisible);
    EXPECT_FALSE(c.arrUpVisible || c.arrDownVisible);
    // A refused connect with the box ticked shows the strokes of the connector made last.
    EXPECT_EQ(m.connect(true), ConnectResult::MultipleConnections);
    // c refers to connector 1, which is also the connector made last.
    EXPECT_TRUE(c.arrUpVisible && c.arrDownVisible);
}

TEST(Connect, RemovedNodesAfterNewJoinNothing)
{
    WorkspaceModel m;
    addAt(m, 10, 10);
    addAt(m, 300, 10);
    m.pressNode(1, 1, 1);
    m.pressNode(2, 1, 1);
    // Clearing forgets the pressed pair, so connect has nothing to join, and the connector store
    // keeps only its element 0, hidden.
    m.clear();
    EXPECT_EQ(m.connect(true), ConnectResult::Nothing);
    EXPECT_EQ(m.connectorElements(), 1);
    EXPECT_FALSE(m.connector(0).lineVisible);
}

TEST(Connect, NoCapOnNodesOrConnectors)
{
    // A chain of 400 nodes: past the 150 rows and the 255 connectors a byte could number.
    WorkspaceModel m;
    // Twenty nodes per row, 40 pixels apart in both directions.
    for (int i = 0; i < 400; ++i)
        addAt(m, 10.0f + (i % 20) * 40, 10.0f + (i / 20) * 40);
    for (int i = 1; i < 400; ++i)
        ASSERT_EQ(join(m, i, i + 1), ConnectResult::Connected) << i;
    EXPECT_EQ(m.connectorCount, 399);
    EXPECT_EQ(m.connectorIndex(399, 400), 399);
    EXPECT_EQ(m.nextShape(300, 1), 301);
    m.pressNode(400, 5, 5);
    EXPECT_TRUE(m.dragNode(400, 1, 5, 45, 2000, 2000));
    // After dragging node 400, the last connector still ends on it.
    EXPECT_EQ(m.connector(399).to, 400);
}

// ---- picking and the rubber band -------------------------------------------------------------

TEST(Pick, HighlightsConnectorsNearThePress)
{
    WorkspaceModel m;
    const int a = addAt(m, 10, 100);
    const int b = addAt(m, 300, 100);   // 1: horizontal from (81, 117) to (300, 117)
    const int c = addAt(m, 150, 10);
    const int d = addAt(m, 150, 300);   // 2: vertical from (186, 44) to (186, 300)
    join(m, a, b);
    join(m, c, d);
    m.pressNode(a, 1, 1);

    EXPECT_TRUE(m.pressWorkspace(120, 120));   // 3 pixels beside connector 1
    EXPECT_EQ(m.selectedConnector, 1);
    EXPECT_EQ(m.connector(1).lineColor, kPickedColour);
    EXPECT_EQ(m.connector(1).arrUpColor, kPickedColour);
    EXPECT_EQ(m.connector(2).lineColor, kWindowText);
    // Picking a connector hides both the frame round the pressed node and the rubber band.
    EXPECT_FALSE(m.sSelection.visible);
    EXPECT_FALSE(m.oSelection.visible);

    // The pick tolerance lies between 3 and 5 pixels: a press at 5 pixels starts the rubber band
    // and returns false.
    EXPECT_FALSE(m.pressWorkspace(120, 122));  // 5 pixels beside: the rubber band starts
    EXPECT_EQ(m.connector(1).lineColor, kWindowText);
    EXPECT_EQ(m.selectedConnector, 1);         // kept
    EXPECT_TRUE(m.oSelection.visible);

    EXPECT_TRUE(m.pressWorkspace(186, 117));   // the crossing: both, the higher named
    EXPECT_EQ(m.connector(1).lineColor, kPickedColour);
    EXPECT_EQ(m.connector(2).lineColor, kPickedColour);
    EXPECT_EQ(m.selectedConnector, 2);
    m.pressNode(a, 1, 1);                      // restores only the selected one
    EXPECT_EQ(m.connector(2).lineColor, kWindowText);
    EXPECT_EQ(m.connector(1).lineColor, kPickedColour);
    EXPECT_TRUE(m.sSelection.visible);
}

TEST(Pick, PressAfterNewSkipsTheRemovedConnector)
{
    WorkspaceModel m;
    const int a = addAt(m, 10, 10);
    const int b = addAt(m, 300, 10);
    join(m, a, b);
    ASSERT_TRUE(m.pressWorkspace(150, 27));
    m.clear();
    addAt(m, 10, 10);
    EXPECT_EQ(m.selectedConnector, 0) << "New clears the picked connector with the chart";
    EXPECT_TRUE(m.pressNode(1, 1, 1));
}

TEST(RubberBand, FollowsThePointerWhileAButtonIsHeld)
{
    WorkspaceModel m;
    m.pressWorkspace(100.4f, 80);
    EXPECT_TRUE(m.oSelection.visible);
    EXPECT_FLOAT_EQ(m.oSelection.width, 0);
    m.moveRubberBand(0, 300, 300);              // no button: nothing
    EXPECT_FLOAT_EQ(m.oSelection.width, 0);
    m.moveRubberBand(1, 40.5f, 150);
    // The left edge is rounded, while the width is measured from the unrounded values: 100.4 -
    // 40.5 = 59.9; the height is 150 - 80 = 70.
    EXPECT_FLOAT_EQ(m.oSelection.left, 40);     // 40.5 to even
    EXPECT_FLOAT_EQ(m.oSelection.top, 80);
    EXPECT_NEAR(m.oSelection.width, 59.9, 0.001);
    EXPECT_FLOAT_EQ(m.oSelection.height, 70);
    // Releasing hides the band, and moves made while it is hidden change nothing.
    m.releaseWorkspace();
    EXPECT_FALSE(m.oSelection.visible);
    m.moveRubberBand(1, 10, 10);                // hidden: nothing
    EXPECT_FLOAT_EQ(m.oSelection.left, 40);
}

// ---- scrolling -------------------------------------------------------------------------------

TEST(Scroll, NodesMoveThreePixelsPerStepAndConnectorsFollow)
{
    WorkspaceModel m;
    const int a = addAt(m, 10, 100);
    const int b = addAt(m, 300, 100);
    join(m, a, b);
    // The flag is cleared so the last check can show that scrolling is not counted as a change to
    // the chart.
    m.chartDirty = false;
    const float frameLeft = m.sSelection.left;

    // Each step is 3 pixels, so 10 steps move every node 30 to the left: a goes from 10 to -20 and
    // the connector starts at -20 + 71 = 51.
    EXPECT_TRUE(m.scrollHorizontal(10));
    EXPECT_FLOAT_EQ(m.node(a).left, -20);
    EXPECT_FLOAT_EQ(m.node(b).left, 270);
    EXPECT_FLOAT_EQ(m.sSelection.left, frameLeft - 30);
    EXPECT_FLOAT_EQ(m.connector(1).line.x1, 51);   // re-laid with its nodes
    EXPECT_FLOAT_EQ(m.connector(1).line.x2, 270);
    EXPECT_FLOAT_EQ(m.templateNode().left, 219);   // the template does not move
    // The scroll value is kept so the next call moves the nodes only by the difference from it.
    EXPECT_EQ(m.lastHScrollValue, 10);

    EXPECT_TRUE(m.scrollVertical(5));
    // Five steps move the nodes 15 up: 100 - 15 = 85, and the connector's y1 becomes 85 + 17 =
    // 102.
    EXPECT_FLOAT_EQ(m.node(a).top, 85);
    EXPECT_FLOAT_EQ(m.connector(1).line.y1, 102);

    EXPECT_TRUE(m.scrollHorizontal(0));
    EXPECT_TRUE(m.scrollVertical(0));
    EXPECT_FLOAT_EQ(m.node(a).left, 10);
    EXPECT_FLOAT_EQ(m.node(a).top, 100);
    EXPECT_FLOAT_EQ(m.connector(1).line.x1, 81);
    // The value is already 0, so nothing moves and the call returns false.
    EXPECT_FALSE(m.scrollHorizontal(0));
    EXPECT_FALSE(m.chartDirty);
}
