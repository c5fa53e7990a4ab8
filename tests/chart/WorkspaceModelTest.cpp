// The workspace model: placement, New, the size arrows, clicks, presses and drags on the
// snap grid.
#include "chart/ModelFixtures.h"

#include <gtest/gtest.h>

using namespace modelfixtures;

// ---- placement -------------------------------------------------------------------------------

TEST(Placement, SixKindsFromTheDesignTemplate)
{
    // Button 1 to 5 nodes are centred 48 apart, at 56, 104, 152, 200 and 248 (20.5 + 71 / 2 = 56,
    // 48.975 + 110.05 / 2 = 104). Parallelograms are 1.55 times the template's 71 width (110.05).
    // The diamond is 2.1 times as wide (149.1) and 1.5 times as high (34 to 51).
    const struct { int button; int kind; float left, width, height; } rows[] = {
        {0, kEllipse, 3, 71, 34},          {1, kEllipse, 20.5f, 71, 34},
        {2, kParallelogram, 48.975f, 110.05f, 34}, {3, kRectangle, 116.5f, 71, 34},
        {4, kParallelogram, 144.975f, 110.05f, 34}, {5, kDiamond, 173.45f, 149.1f, 51},
    };
    WorkspaceModel m;
    int expectedIndex = 0;
    for (const auto& r : rows) {
        // placeNode hands out indices from 1 in order of placement, so the n-th node placed gets
        // index n.
        const int i = m.placeNode(r.button);
        EXPECT_EQ(i, ++expectedIndex);
        const ChartNode& n = m.node(i);
        // The widths are products like 71 * 1.55 that a float does not hold exactly, so they are
        // compared to half a thousandth rather than for equality.
        EXPECT_NEAR(n.left, r.left, 0.0005) << "button " << r.button;
        EXPECT_FLOAT_EQ(n.top, 6) << "button " << r.button;
        EXPECT_NEAR(n.width, r.width, 0.0005) << "button " << r.button;
        EXPECT_NEAR(n.height, r.height, 0.0005) << "button " << r.button;
        EXPECT_EQ(n.shape, r.kind);
        EXPECT_TRUE(n.visible);
        EXPECT_TRUE(n.title.isEmpty());
        EXPECT_TRUE(n.caption.isEmpty());
        EXPECT_EQ(m.currentShape, i);
        EXPECT_EQ(m.lastShape, i);
        // The selection frame: left, top - 2, width + 2, height + 5.
        EXPECT_TRUE(m.sSelection.visible);
        EXPECT_FLOAT_EQ(m.sSelection.left, n.left);
        // The frame stands 2 above the node's top of 6.
        EXPECT_FLOAT_EQ(m.sSelection.top, 4);
        EXPECT_FLOAT_EQ(m.sSelection.width, n.width + 2);
        EXPECT_FLOAT_EQ(m.sSelection.height, n.height + 5);
    }
    EXPECT_TRUE(m.chartDirty);
}

// A repeated button stacks its node on the earlier one, with no offset, so both share left and
// top.
TEST(Placement, SecondStartLiesOnTheFirst)
{
    WorkspaceModel m;
    EXPECT_EQ(m.placeNode(0), 1);
    EXPECT_EQ(m.placeNode(0), 2);
    EXPECT_FLOAT_EQ(m.node(2).left, m.node(1).left);
    EXPECT_FLOAT_EQ(m.node(2).top, m.node(1).top);
}

// Buttons outside 0 to 5 return 0, the index of no node. They neither add a node nor mark the
// chart as changed.
TEST(Placement, ButtonsOutsideTheSixAddNothing)
{
    WorkspaceModel m;
    for (int b : {6, 7, -1, -2})
        EXPECT_EQ(m.placeNode(b), 0) << b;
    EXPECT_EQ(m.nodeCount(), 0);
    EXPECT_FALSE(m.chartDirty);
}

// colourPlacedNode sets both colours and the arial font on the node only. The template keeps its
// own font, so later nodes are not affected by this call.
TEST(Placement, PlacedNodeTakesSwatchColoursAndArial)
{
    WorkspaceModel m;
    const int i = m.placeNode(3);
    m.colourPlacedNode(i, 0xC0FFFF, 0x000080);
    EXPECT_EQ(m.node(i).fillColor, 0xC0FFFFu);
    EXPECT_EQ(m.node(i).foreColor, 0x000080u);
    EXPECT_EQ(m.node(i).fontName, QStringLiteral("arial"));
    EXPECT_EQ(m.templateNode().fontName, QStringLiteral("MS Sans Serif"));
}

// Each box text is parsed in the row's locale. A refused text leaves that side of the node as it
// was (110.05 by 34 for an Input) and reports why, width and height separately. The accepted range
// is 1 to 255: 0.5, -5, 256 and 255.5 are OutOfRange.
TEST(DefaultSize, TableOfBoxTexts)
{
    using R = WorkspaceModel::SizeRefusal;
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct
    {
        const char* name;
        const char* w;
        const char* h;
        float width, height;
        R refusedW, refusedH;
        const QLocale& locale;
    } rows[] = {
        {"numbers", "100", "50", 100, 50, R::None, R::None, QLocale::c()},
        {"fraction", "80.5", "40", 80.5f, 40, R::None, R::None, QLocale::c()},
        {"the sizes a chart record holds", "255", "1", 255, 1, R::None, R::None, QLocale::c()},
        {"text that is not a number keeps that size", "abc", "50", 110.05f, 50, R::NotANumber, R::None, QLocale::c()},
        {"empty keeps both", "", "", 110.05f, 34, R::NotANumber, R::NotANumber, QLocale::c()},
        {"the design text 0 would hide the node", "0", "0", 110.05f, 34, R::OutOfRange, R::OutOfRange, QLocale::c()},
        {"below one pixel", "0.5", "20", 110.05f, 20, R::OutOfRange, R::None, QLocale::c()},
        {"a negative size keeps that size", "-5", "20", 110.05f, 20, R::OutOfRange, R::None, QLocale::c()},
        {"wider than a chart record holds", "256", "255.5", 110.05f, 34, R::OutOfRange, R::OutOfRange, QLocale::c()},
        {"a comma in the C locale is refused", "80,5", "40", 110.05f, 40, R::NotANumber, R::None, QLocale::c()},
        {"the comma in a comma locale", "80,5", "40,25", 80.5f, 40.25f, R::None, R::None, german},
        {"a point in a comma locale is refused", "80.5", "1.000", 110.05f, 34, R::NotANumber, R::NotANumber, german},
    };
    for (const auto& r : rows) {
        WorkspaceModel m;
        const int i = m.placeNode(2);  // Input: left from the 1.55 width
        WorkspaceModel::SizeRefusals refused{};
        // The new size replaces the node's own width outright: an Input given "100" becomes 100
        // wide, not 1.55 x 100.
        m.applyDefaultSize(QString::fromLatin1(r.w), QString::fromLatin1(r.h), &refused, r.locale);
        EXPECT_NEAR(m.node(i).width, r.width, 0.0005) << r.name;
        EXPECT_NEAR(m.node(i).height, r.height, 0.0005) << r.name;
        // Resizing keeps the left edge, unlike placement and the size arrows, which keep the
        // centre.
        EXPECT_NEAR(m.node(i).left, 48.975, 0.0005) << r.name;
        EXPECT_EQ(refused, (WorkspaceModel::SizeRefusals{r.refusedW, r.refusedH})) << r.name;
    }
}

// Button 6 places nothing, so no node is current and applyDefaultSize resizes the template
// instead.
TEST(DefaultSize, BeforeAnyNodeResizesTheTemplate)
{
    WorkspaceModel m;
    EXPECT_EQ(m.placeNode(6), 0);
    EXPECT_TRUE(m.applyDefaultSize(QStringLiteral("60"), QStringLiteral("30")));
    EXPECT_FLOAT_EQ(m.templateNode().width, 60);
    EXPECT_FALSE(m.chartDirty);  // the template is not part of the chart
    const int process = m.placeNode(3);
    EXPECT_FLOAT_EQ(m.node(process).width, 60);
    EXPECT_FLOAT_EQ(m.node(process).height, 30);
    // The diamond scales the new template: 2.1 x 60 = 126 wide, 1.5 x 30 = 45 high.
    const int diamond = m.placeNode(5);
    EXPECT_FLOAT_EQ(m.node(diamond).width, 126);
    EXPECT_FLOAT_EQ(m.node(diamond).height, 45);
}

// A template made as large as a chart record holds: the wider kinds stop at that size too.
TEST(Placement, NoKindGrowsPastTheLargestSizeAChartHolds)
{
    // Each kind is capped at 255 on each side, yet keeps its button's centre of 152, 104 and 248.
    // The capped Input's left is therefore 104 - 127.5 = -23.5.
    WorkspaceModel m;
    ASSERT_TRUE(m.applyDefaultSize(QStringLiteral("255"), QStringLiteral("200")));
    const struct { int button; float left, width, height; } rows[] = {
        {3, 24.5f, 255, 200},   // Process: the template's size
        {2, -23.5f, 255, 200},  // Input: 1.55 x 255
        {5, 120.5f, 255, 255},  // If: 2.1 x 255 by 1.5 x 200
    };
    for (const auto& r : rows) {
        const ChartNode& n = m.node(m.placeNode(r.button));
        EXPECT_FLOAT_EQ(n.width, r.width) << r.button;
        EXPECT_FLOAT_EQ(n.height, r.height) << r.button;
        EXPECT_FLOAT_EQ(n.left, r.left) << r.button;
    }
}

// The dot takes the next index (3 after two nodes) and becomes both the current and the last
// shape.
TEST(ConnectionDot, SmallWhiteEllipseAtTheToolbar)
{
    WorkspaceModel m;
    m.placeNode(0);
    m.placeNode(3);
    const int dot = m.placeConnectionDot(288);
    EXPECT_EQ(dot, 3);
    const ChartNode& n = m.node(dot);
    EXPECT_FLOAT_EQ(n.left, 288);
    EXPECT_FLOAT_EQ(n.top, 6);
    EXPECT_FLOAT_EQ(n.width, 12);
    EXPECT_FLOAT_EQ(n.height, 15);
    EXPECT_EQ(n.shape, kEllipse);
    EXPECT_EQ(n.fillColor, kWhite);
    EXPECT_EQ(n.foreColor, kBlack);
    EXPECT_EQ(m.currentShape, dot);
    EXPECT_EQ(m.lastShape, dot);
}

TEST(New, ClearsNodesConnectorsTablesAndTheSelection)
{
    WorkspaceModel m;
    m.placeNode(0);
    m.placeNode(3);
    m.placeNode(3);
    ASSERT_EQ(join(m, 1, 2), ConnectResult::Connected);
    m.pressNode(3, 1, 1);
    ASSERT_TRUE(m.sSelection.visible);
    // This drains the damage collected by the placements and the press, so the damage read at the
    // end comes from clear alone.
    m.takeDamage();
    m.clear();
    EXPECT_EQ(m.nodeCount(), 0);
    EXPECT_EQ(m.connectorElements(), 1);  // the template stays
    EXPECT_EQ(m.connectorCount, 0);
    EXPECT_EQ(m.lastShape, 0);
    EXPECT_EQ(m.nextShape(1, 1), 0);
    EXPECT_EQ(m.connectorIndex(1, 2), 0);
    EXPECT_TRUE(m.chartDirty);
    // clear leaves clickedShapes as it was: the node pressed last is still recorded.
    EXPECT_EQ(m.clickedShapes[0], 3);
    // No frame where a node of the old chart stood, and its place is redrawn.
    EXPECT_FALSE(m.sSelection.visible);
    EXPECT_FALSE(m.oSelection.visible);
    EXPECT_EQ(m.currentShape, WorkspaceModel::kNoCurrentShape) << "no node is current";
    EXPECT_EQ(m.selectedConnector, 0);
    EXPECT_TRUE(m.takeDamage().intersects(m.sSelection.rect().toAlignedRect()));
}

// With no node current, an arrow resizes the template and returns 0: the template grows from 71 to
// 91, one step of 20. After New, the arrows return -1 and change nothing.
TEST(SizeArrows, TemplateWhileNothingIsCurrentAndNothingAfterNew)
{
    WorkspaceModel m;
    EXPECT_EQ(m.sizeArrow(0, 0), 0);
    EXPECT_FLOAT_EQ(m.templateNode().width, 91);
    EXPECT_FALSE(m.sSelection.visible);
    m.placeNode(3);
    m.placeNode(3);
    m.clear();
    EXPECT_EQ(m.sizeArrow(0, 0), -1);  // no node is current after New
    EXPECT_EQ(m.sizeArrow(1, 1), -1);
    EXPECT_FALSE(m.sSelection.visible);
}

// Enlarging stops at the largest size a chart record holds: the last step is shorter and keeps
// the centre, and a click at that size changes nothing (the chart stays as saved).
TEST(SizeArrows, EnlargingStopsAtTheLargestSizeAChartHolds)
{
    for (int axis : {0, 1}) {
        SCOPED_TRACE(axis);
        // Axis 0 works on width and left, axis 1 on height and top. The references follow the
        // node's fields as the arrows change them.
        WorkspaceModel m = withNodeAt(100, 100, 71, 71);
        float& place = axis == 0 ? m.node(1).left : m.node(1).top;
        float& size = axis == 0 ? m.node(1).width : m.node(1).height;
        // Nine enlarging steps of 20 give 71 + 180 = 251, and each step moves the edge back 10 to
        // keep the centre (100 - 90 = 10).
        for (int k = 0; k < 9; ++k)
            m.sizeArrow(axis, 0);
        EXPECT_FLOAT_EQ(size, 251);
        EXPECT_FLOAT_EQ(place, 10);
        // The tenth step has only 4 left before 255, so the edge moves 2, from 10 to 8.
        m.sizeArrow(axis, 0);
        EXPECT_FLOAT_EQ(size, 255);
        EXPECT_FLOAT_EQ(place, 8);
        m.chartDirty = false;
        // Draining the moved nodes here means the check below sees only what the click at the
        // limit did.
        m.takeMovedNodes();
        // At the limit the arrow returns 1 and touches nothing.
        EXPECT_EQ(m.sizeArrow(axis, 0), 1);
        EXPECT_FLOAT_EQ(size, 255);
        EXPECT_FLOAT_EQ(place, 8);
        EXPECT_FALSE(m.chartDirty);
        EXPECT_TRUE(m.takeMovedNodes().empty());
        // Direction 1 shrinks by 20 and moves the edge 10 inward: 255 to 235, 8 to 18.
        m.sizeArrow(axis, 1);
        EXPECT_FLOAT_EQ(size, 235);
        EXPECT_FLOAT_EQ(place, 18);
    }
}

TEST(NodeClick, TitleToSwatchTextTable)
{
    // The title match is case-sensitive and exact. Process, Input, Output and IF give the caption,
    // Start gives the control data, and any other title, "If" and "START" included, gives no text.
    const struct { const char* title; bool changed; const char* text; } rows[] = {
        {"Process", true, "the caption"}, {"Input", true, "the caption"},
        {"Output", true, "the caption"},  {"IF", true, "the caption"},
        {"Start", true, "the data"},      {"If", false, ""},
        {"process", false, ""},           {"Stop", false, ""},
        {"", false, ""},                  {"START", false, ""},
    };
    for (const auto& r : rows) {
        WorkspaceModel m;
        const int i = m.placeNode(3);
        m.node(i).title = QString::fromLatin1(r.title);
        m.node(i).caption = QStringLiteral("the caption");
        m.node(i).controlData = QStringLiteral("the data");
        // With nothing current before each click, the check below shows that clickNode makes the
        // node current whether or not it changed the text.
        m.currentShape = 0;
        const auto got = m.clickNode(i);
        EXPECT_EQ(got.changed, r.changed) << r.title;
        EXPECT_EQ(got.text, QString::fromLatin1(r.text)) << r.title;
        EXPECT_EQ(m.currentShape, i);
    }
}

TEST(Retitle, SetsTheCurrentNodesTitleAndDirtiesOnlyOnChange)
{
    WorkspaceModel m;
    const int i = m.placeNode(0);
    m.chartDirty = false;
    // A new node's title is already empty, so retitling it to empty succeeds without marking the
    // chart as changed. Once clear leaves no node current, retitling fails.
    EXPECT_TRUE(m.retitleCurrent(QString()));
    EXPECT_FALSE(m.chartDirty);
    EXPECT_TRUE(m.retitleCurrent(QStringLiteral("Start")));
    EXPECT_EQ(m.node(i).title, QStringLiteral("Start"));
    EXPECT_TRUE(m.chartDirty);
    m.clear();
    EXPECT_FALSE(m.retitleCurrent(QStringLiteral("x")));
}

// ---- presses and drags -----------------------------------------------------------------------

TEST(Press, ClickedShapesKeepsTheLastTwoDistinctNodes)
{
    WorkspaceModel m;
    for (int i = 0; i < 5; ++i)
        m.placeNode(3);
    EXPECT_EQ(m.clickedShapes[0], -1);
    // Pressing the node that is already first changes nothing (5 after 5). Pressing another node
    // pushes the first into the second place.
    const struct { int press; int first, second; } steps[] = {
        {2, 2, -1}, {5, 5, 2}, {5, 5, 2}, {2, 2, 5},
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(m.pressNode(s.press, 3.4f, 7.6f));
        EXPECT_EQ(m.clickedShapes[0], s.first);
        EXPECT_EQ(m.clickedShapes[1], s.second);
    }
    EXPECT_EQ(m.currentShape, 2);
    EXPECT_EQ(m.dragIndex, 2);
    // The grab point is rounded: 3.4 to 3 and 7.6 to 8.
    EXPECT_EQ(m.grabX, 3);
    EXPECT_EQ(m.grabY, 8);
    EXPECT_TRUE(m.shapeDragging);
    m.releaseNode(2);
    EXPECT_FALSE(m.shapeDragging);
    // Only five nodes exist, so index 9 is refused.
    EXPECT_FALSE(m.pressNode(9, 0, 0));  // no such node
}

TEST(Drag, SnapAndBoundsTable)
{
    const struct {
        const char* name;
        int grid;
        float left, width;      // the node before (top 100, height 34)
        float dx;               // pointer movement from the grab point
        int workWidth;
        float newLeft;
    } rows[] = {
        {"5 pixels right stays (105 snaps to 100)", 10, 100, 71, 5, 517, 100},
        {"6 pixels right jumps to 110", 10, 100, 71, 6, 517, 110},
        {"wanted 25 snaps to 20", 10, 100, 71, -75, 517, 20},
        {"wanted 35 snaps to 40", 10, 100, 71, -65, 517, 40},
        {"past the left edge gives 1", 10, 100, 71, -150, 517, 1},
        {"wanted 0 gives 1", 10, 100, 71, -100, 517, 1},
        {"right bound 517 - 71 - 4 = 442, unsnapped", 10, 100, 71, 500, 517, 442},
        {"right bound of a fractional width rounds", 10, 100, 110.05f, 500, 517, 403},
        {"node wider than the workspace goes to W - width - 4", 10, 10, 600, 20, 517, -87},
        {"grid 1 follows the pointer", 1, 100, 71, 7, 517, 107},
    };
    for (const auto& r : rows) {
        WorkspaceModel m = withNodeAt(r.left, 100, r.width);
        m.gridSpacing = r.grid;
        m.pressNode(1, 20, 10);
        // Pointer relative to the node as it is now.
        m.dragNode(1, 1, 20 + r.dx, 10, r.workWidth, 400);
        EXPECT_FLOAT_EQ(m.node(1).left, r.newLeft) << r.name;
        EXPECT_FLOAT_EQ(m.node(1).top, 100) << r.name;
    }
}

TEST(Drag, VerticalBoundsAndFrameFollows)
{
    WorkspaceModel m = withNodeAt(100, 100);
    m.pressNode(1, 10, 10);
    // The top is held between 1 and height - node - 4. The frame follows at top - 2: 322 gives
    // 320.
    m.dragNode(1, 1, 10, -200, 517, 360);
    EXPECT_FLOAT_EQ(m.node(1).top, 1);
    m.dragNode(1, 1, 10, 900, 517, 360);
    EXPECT_FLOAT_EQ(m.node(1).top, 322);  // 360 - 34 - 4
    EXPECT_FLOAT_EQ(m.sSelection.top, 320);
    EXPECT_FLOAT_EQ(m.sSelection.left, 100);
}

TEST(Drag, OnlyTheLeftButtonAloneOfThePressedNodeMoves)
{
    // dragNode moves a node only while it is the node pressed, the press has not been released,
    // and the button value is exactly 1. Any other case returns false.
    const struct { const char* name; int button; int index; bool pressed; } rows[] = {
        {"right button", 2, 1, true},
        {"left and right together", 3, 1, true},
        {"no button", 0, 1, true},
        {"another node than the one pressed", 1, 2, true},
        {"after the release", 1, 1, false},
    };
    for (const auto& r : rows) {
        WorkspaceModel m = withNodeAt(100, 100);
        addAt(m, 300, 100);
        m.pressNode(1, 10, 10);
        if (!r.pressed)
            m.releaseNode(1);
        // The flag is cleared first, so any change a refused drag made to it would show.
        m.chartDirty = false;
        EXPECT_FALSE(m.dragNode(r.index, r.button, 60, 60, 517, 360)) << r.name;
        EXPECT_FLOAT_EQ(m.node(1).left, 100) << r.name;
        EXPECT_FALSE(m.chartDirty) << r.name;
    }
}

TEST(Drag, MovingDirtiesTheChartAndStandingStillDoesNot)
{
    WorkspaceModel m = withNodeAt(100, 100);
    m.chartDirty = false;
    m.pressNode(1, 10, 10);
    // A 2-pixel move leaves the left where it was, so dragNode returns false and the chart stays
    // clean. A 20-pixel move returns true and lists node 1 as moved.
    EXPECT_FALSE(m.dragNode(1, 1, 12, 10, 517, 360));
    EXPECT_FALSE(m.chartDirty);
    EXPECT_TRUE(m.dragNode(1, 1, 30, 10, 517, 360));
    EXPECT_TRUE(m.chartDirty);
    EXPECT_EQ(m.takeMovedNodes(), std::vector<int>{1});
}

TEST(Drag, ConnectorsAtBothEndsFollowTheNode)
{
    WorkspaceModel m;
    const int a = addAt(m, 10, 10);
    const int b = addAt(m, 200, 10);
    const int c = addAt(m, 10, 130);
    ASSERT_EQ(join(m, a, b), ConnectResult::Connected);   // 1: a -> b
    ASSERT_EQ(join(m, b, c), ConnectResult::Connected);   // 2: b -> c
    // Earlier damage is drained here, so the check at the end sees the drag's own damage.
    m.takeDamage();
    m.pressNode(b, 10, 10);
    // b moves 100 down to top 110, so its left middle is at (200, 127), 17 under the top.
    // Connectors 1 and 2 both now meet b there: one ends at that point, the other starts at it.
    m.dragNode(b, 1, 10, 110, 800, 600);  // b to (200, 110)
    const ChartConnector& in = m.connector(1);
    const ChartConnector& out = m.connector(2);
    EXPECT_FLOAT_EQ(in.line.x2, 200);      // a's right middle to b's left middle
    EXPECT_FLOAT_EQ(in.line.y2, 127);
    EXPECT_FLOAT_EQ(out.line.x1, 200);     // b wholly right of c: its left middle
    EXPECT_FLOAT_EQ(out.line.y1, 127);
    EXPECT_FLOAT_EQ(in.arrUp.x1, 200);     // the strokes follow the end point
    EXPECT_FALSE(m.takeDamage().isEmpty());
}
