// The chart editor on the main window: toolbars, size arrows, clicks, drags with the mouse,
// keys, connectors painted on the workspace, scrolling and File > New.
#include "workspace/ChartEditor.h"

#include "controls/CoolerBar.h"
#include "platform/Forms.h"
#include "support/MainWindowTest.h"
#include "support/TestSupport.h"
#include "workspace/FlowChart.h"
#include "app/Startup.h"
#include "workspace/WorkSpace.h"
#include "controls/FlowShape.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using workspacemodel::ConnectResult;
using workspacemodel::kPickedColour;
using workspacemodel::kWindowText;

namespace {

// Builds on testsupport::MainWindowTest for `editor`, `main`, `workSpace` and `dialogs`, and adds
// helpers that place nodes, click and type with real events and grab the workspace as drawn.
class ChartEditorTest : public testsupport::MainWindowTest
{
protected:
    // Returns the editor's own model by reference, so a test that edits it changes the state the
    // editor draws from; widgets follow such edits only after refreshFromModel().
    workspacemodel::WorkspaceModel& model() { return editor->model(); }

    // A Process node moved to (left, top) of the workspace; returns its index.
    int processAt(float left, float top)
    {
        // Toolbar button 3 adds a node of kind 1, the same kind
        // ToolbarClickPlacesANodeUnderItsButton checks, at the place the toolbar chooses.
        editor->CoolerBar1_Click(3);
        // lastShape is the index of the node just added; the new left and top reach its widget
        // only through the refreshFromModel() call below.
        const int i = model().lastShape;
        model().node(i).left = left;
        model().node(i).top = top;
        editor->refreshFromModel();
        return i;
    }

    // A real click on button `b` of the node toolbar.
    void clickNodeToolbar(int b)
    {
        // If coolerBar1 is not a CoolerBar the cast gives null, and the ASSERT_NE returns from
        // this helper only, so the calling test goes on without a click.
        auto* bar = qobject_cast<CoolerBar*>(main->ui().coolerBar1);
        ASSERT_NE(bar, nullptr);
        const coolerbar::BarGeometry g = bar->barGeometry();
        // The point is the middle of cell b (its start plus half the pitch), at a fixed height of
        // 12 inside the bar; the pointer is moved there before the click, as a real click would.
        const QPoint button(g.cellStart(b) + g.pitch() / 2, 12);
        QTest::mouseMove(bar, button);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, button);
    }

    // `text` typed with real keys over what the box held.
    static void type(QLineEdit* box, const char* text)
    {
        // Focus and select-all first, so the typed keys replace the box's old text instead of
        // being added to it.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }

    // A left click on node i at (x, y) inside it.
    void clickNode(int i, QPoint at = QPoint(20, 10))
    {
        // The default point (20, 10) is in the node's own pixels, not workspace pixels.
        QTest::mouseClick(editor->shape(i), Qt::LeftButton, Qt::NoModifier, at);
    }

    // A mouse move while the node holds the mouse (it was pressed): the pointer at `at` in
    // workspace pixels, reported relative to where the node stands now.
    void dragTo(FlowShape* node, QPoint at) { QTest::mouseMove(node, node->mapFrom(workSpace, at)); }

    // The workspace as it shows on screen (surface, connectors, frames and nodes).
    QImage screen() { return workSpace->grab().toImage(); }

};

// Each channel below 0x60 counts as dark, so the near-black edge pixels of a drawn line pass as
// well as pure black.
bool isDark(QRgb c) { return qRed(c) < 0x60 && qGreen(c) < 0x60 && qBlue(c) < 0x60; }

} // namespace

TEST_F(ChartEditorTest, ToolbarClickPlacesANodeUnderItsButton)
{
    // Goes through the bar's mouse handling, unlike a direct CoolerBar1_Click call, so the place
    // the button stands decides where the node lands.
    clickNodeToolbar(3);
    ASSERT_EQ(model().nodeCount(), 1);
    FlowShape* node = editor->shape(1);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->Shape(), 1);
    EXPECT_FLOAT_EQ(node->Left(), 116.5f);
    EXPECT_EQ(node->geometry(), QRect(116, 6, 71, 34));  // 116.5 to even
    EXPECT_EQ(node->FillColor(), main->fillSwatch());
    EXPECT_EQ(node->ForeColor(), main->borderSwatch());
    EXPECT_EQ(node->Font().family(), QStringLiteral("arial"));
    EXPECT_EQ(node->Index(), 1);
    EXPECT_TRUE(model().chartDirty);
}

TEST_F(ChartEditorTest, AllSixKindsAndTheConnectionDot)
{
    // Buttons 0 to 5 give kinds 0, 0, 2, 1, 2 and 3, and CoolerBar2_Click(0) adds the connection
    // dot as node 7.
    for (int b = 0; b < 6; ++b)
        editor->CoolerBar1_Click(b);
    editor->CoolerBar2_Click(0);
    ASSERT_EQ(model().nodeCount(), 7);
    const int kinds[] = {0, 0, 2, 1, 2, 3, 0};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(editor->shape(i)->Shape(), kinds[i - 1]) << i;
    FlowShape* dot = editor->shape(7);
    EXPECT_FLOAT_EQ(dot->Left(), 288);
    EXPECT_FLOAT_EQ(dot->Width(), 12);
    EXPECT_FLOAT_EQ(dot->Height(), 15);
    EXPECT_EQ(dot->FillColor(), 0xFFFFFFu);  // keeps the template's colours
    // Node 0 is the template node that New leaves behind; the dot takes its font family.
    EXPECT_EQ(dot->Font().family(), editor->shape(0)->Font().family());
    EXPECT_FLOAT_EQ(editor->shape(6)->Width(), 149.1f);
    EXPECT_FLOAT_EQ(editor->shape(6)->Height(), 51);
}

TEST_F(ChartEditorTest, DefaultSizeFromTheBoxes)
{
    // With check2 on, a new node's width comes from text1[0] and its height from text1[1].
    main->ui().check2->setChecked(true);
    main->ui().text1[0]->setText(QStringLiteral("100"));
    main->ui().text1[1]->setText(QStringLiteral("50"));
    editor->CoolerBar1_Click(2);
    FlowShape* input = editor->shape(1);
    EXPECT_FLOAT_EQ(input->Width(), 100);
    EXPECT_FLOAT_EQ(input->Height(), 50);
    EXPECT_NEAR(input->Left(), 48.975, 0.0005);
    // Button 6 adds nothing but resizes the current node.
    main->ui().text1[0]->setText(QStringLiteral("60"));
    editor->CoolerBar1_Click(6);
    EXPECT_EQ(model().nodeCount(), 1);
    EXPECT_FLOAT_EQ(input->Width(), 60);
}

// "Default" with a box that reads 0 (its text at start and after File > New) or a size past the
// largest a chart file holds: that size is refused with a message, the node keeps a size that
// shows and is saved as it is, and the box shows the size the node kept.
TEST_F(ChartEditorTest, DefaultSizeAChartCannotHoldIsRefusedAndSaid)
{
    const QString outOfRange = QStringLiteral("Error! Width and height go from 1 to 255. Try again.");
    // A real click on the box at (6, 7) rather than setChecked, so the checkbox's own click
    // handling runs.
    QTest::mouseClick(main->ui().check2, Qt::LeftButton, Qt::NoModifier, QPoint(6, 7));
    ASSERT_TRUE(main->ui().check2->isChecked());
    // Each dimension is judged on its own: an out-of-range one falls back to the Start node's 71
    // or 34, a valid one is kept, so "300" x "40" gives 71 x 40, and one message is shown even
    // when both are bad.
    const struct
    {
        const char* w;
        const char* h;
        float width, height;  // of the Start node placed
        bool refused;
    } rows[] = {
        {"0", "0", 71, 34, true},
        {"300", "40", 71, 40, true},
        {"255", "256", 255, 34, true},
        {"-5", "20", 71, 20, true},
        {"100", "50", 100, 50, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.w) + " x " + r.h);
        dialogs.calls.clear();
        type(main->ui().text1[0], r.w);
        type(main->ui().text1[1], r.h);
        clickNodeToolbar(0);
        const int i = model().lastShape;
        EXPECT_FLOAT_EQ(model().node(i).width, r.width);
        EXPECT_FLOAT_EQ(model().node(i).height, r.height);
        EXPECT_EQ(editor->shape(i)->geometry().size(), QSize(int(r.width), int(r.height)));
        EXPECT_EQ(dialogs.messages(), r.refused ? QStringList{outOfRange} : QStringList{});
        // After each placement the boxes are rewritten with the size the node kept, so a refused
        // "300" reads "71".
        EXPECT_EQ(main->ui().text1[0]->text(), QString::number(r.width));
        EXPECT_EQ(main->ui().text1[1]->text(), QString::number(r.height));
    }
}

TEST_F(ChartEditorTest, NewRemovesEveryNodeAndConnectorWithoutAsking)
{
    const int a = processAt(10, 10);
    const int b = processAt(200, 10);
    clickNode(a);
    clickNode(b);
    editor->CoolerBar2_Click(1);
    ASSERT_EQ(model().connectorCount, 1);
    main->ui().mnuNew->trigger();
    // Widgets removed by New may be deleted only later; delivering the posted DeferredDelete
    // events makes them gone before the children are counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogs.calls.isEmpty());
    EXPECT_EQ(model().nodeCount(), 0);
    EXPECT_EQ(model().connectorCount, 0);
    EXPECT_EQ(editor->shape(1), nullptr);
    EXPECT_EQ(workSpace->findChildren<FlowShape*>().size(), 1);  // the template
    EXPECT_TRUE(model().chartDirty);
    // The size boxes show no removed node's size; the size arrows do nothing now.
    EXPECT_EQ(main->ui().text1[0]->text(), QStringLiteral("0"));
    // With no current node left, the width arrow has nothing to resize and the box stays "0".
    main->ui().command3[0]->click();
    EXPECT_EQ(main->ui().text1[0]->text(), QStringLiteral("0"));
    editor->CoolerBar1_Click(0);
    // Node numbering starts again at 1 after New.
    EXPECT_EQ(model().lastShape, 1);
}

TEST_F(ChartEditorTest, SizeArrowsResizeTheCurrentNodeAboutItsCentre)
{
    // The node is 71 x 34 at (100, 100), so its centre is at x 135.5.
    const int i = processAt(100, 100);
    clickNode(i);
    // One click widens by 20, to 91, and moves the left edge back 10 to 90, keeping the centre at
    // 135.5.
    main->ui().command3[0]->click();
    EXPECT_FLOAT_EQ(editor->shape(i)->Width(), 91);
    EXPECT_FLOAT_EQ(editor->shape(i)->Left(), 90);
    EXPECT_EQ(main->ui().text1[0]->text(), QStringLiteral("91"));
    main->ui().command4[1]->click();  // 34 is not above 40: unchanged
    EXPECT_FLOAT_EQ(editor->shape(i)->Height(), 34);
    EXPECT_EQ(main->ui().text1[1]->text(), QStringLiteral("34"));
    // Height grows 34 + 20 = 54 and the top moves up 10 to 90.
    main->ui().command4[0]->click();
    EXPECT_FLOAT_EQ(editor->shape(i)->Height(), 54);
    EXPECT_FLOAT_EQ(editor->shape(i)->Top(), 90);
    // Clicked on and on, the width stops at the largest size a chart file holds, the last step
    // shorter and still about the centre.
    for (int k = 0; k < 12; ++k)
        QTest::mouseClick(main->ui().command3[0], Qt::LeftButton);
    // From 91, eight steps of 20 reach 251 and the ninth adds only 4 to stop at 255; the left edge
    // is then 135.5 - 127.5 = 8.
    EXPECT_FLOAT_EQ(editor->shape(i)->Width(), 255);
    EXPECT_FLOAT_EQ(editor->shape(i)->Left(), 8);
    EXPECT_EQ(main->ui().text1[0]->text(), QStringLiteral("255"));
}

TEST_F(ChartEditorTest, ClickShowsTheNodesTextInTheFillSwatch)
{
    const int i = processAt(100, 100);
    model().node(i).caption = QStringLiteral("x > 3");
    editor->refreshFromModel();
    model().node(i).controlData = QStringLiteral("units = 4: price = units * 25");
    editor->refreshFromModel();
    // The swatch text depends on the title as typed: "IF" shows the caption, "Start" shows
    // controlData, and "If" does not match, so the box keeps the text it had.
    const struct { const char* title; const char* swatch; bool longer = false; } rows[] = {
        {"If", "BackColor"}, {"IF", "x > 3"},
        {"Start", "units = 4: price = units * 25", true},  // longer than the box
    };
    for (const auto& r : rows) {
        // Reset every row so a row that changes nothing still shows "BackColor" and not the text
        // left by the row before.
        main->ui().text2->setText(QStringLiteral("BackColor"));
        // The title is set on both the widget and the model, since this test edits outside the
        // editor's own paths.
        editor->shape(i)->setTitle(QString::fromLatin1(r.title));
        model().node(i).title = QString::fromLatin1(r.title);
        clickNode(i);
        EXPECT_EQ(main->ui().text2->text(), QString::fromLatin1(r.swatch)) << r.title;
        if (r.longer) {
            EXPECT_EQ(main->ui().text2->cursorPosition(), 0) << "the swatch shows the text's end";
        }
    }
}

TEST_F(ChartEditorTest, DoubleClickRetitlesThroughTheInputBox)
{
    const int i = processAt(100, 100);
    // An optional with no value answers the input box with Cancel; an empty string is an accepted
    // answer.
    const struct { std::optional<QString> answer; const char* title; } rows[] = {
        {QStringLiteral("Start"), "Start"},
        {std::nullopt, "Start"},   // Cancel keeps the title
        {QString(), ""},           // an accepted empty answer clears it
    };
    for (const auto& r : rows) {
        dialogs.inputs.enqueue(r.answer);
        QTest::mouseDClick(editor->shape(i), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        EXPECT_EQ(editor->shape(i)->Title(), QString::fromLatin1(r.title));
        EXPECT_EQ(model().node(i).title, QString::fromLatin1(r.title));
    }
    ASSERT_EQ(dialogs.calls.size(), 3);
    EXPECT_EQ(dialogs.calls[0].kind, QStringLiteral("input"));
    EXPECT_EQ(dialogs.calls[0].text, QStringLiteral("Write something?"));
    EXPECT_EQ(dialogs.calls[0].title, QStringLiteral("For Brenlow"));
}

TEST_F(ChartEditorTest, PressAndMoveDragsANodeByGridSteps)
{
    const int i = processAt(100, 100);
    FlowShape* node = editor->shape(i);
    const QPoint grab(120, 110);  // workspace pixels: 20, 10 inside the node
    // Pressing makes the node current, which fills the width box with its 71.
    QTest::mousePress(node, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_EQ(main->ui().text1[0]->text(), QStringLiteral("71"));
    // Positions snap to steps of 10: the grab at x 20 inside the node plus dx 24 puts the left at
    // 124, which snaps to 120, and 117 snaps to 120 for the top; a drag past the left edge stops
    // at 1.
    const struct { int dx, dy; float left, top; } steps[] = {
        {5, 0, 100, 100},    // 105 snaps to 100
        {6, 0, 110, 100},    // 106 snaps to 110
        {24, 17, 120, 120},
        {-300, 17, 1, 120},  // past the left edge
    };
    for (const auto& s : steps) {
        dragTo(node, grab + QPoint(s.dx, s.dy));
        EXPECT_FLOAT_EQ(node->Left(), s.left) << s.dx;
        EXPECT_FLOAT_EQ(node->Top(), s.top) << s.dy;
    }
    // Releasing ends the drag, and the widget stays where the model's last position puts it.
    QTest::mouseRelease(node, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_FALSE(model().shapeDragging);
    EXPECT_EQ(node->geometry().topLeft(), QPoint(1, 120));
}

TEST_F(ChartEditorTest, RightDragDoesNotMove)
{
    const int i = processAt(100, 100);
    FlowShape* node = editor->shape(i);
    // A right press still makes the node current and shows its selection frame, but the moves that
    // follow do not drag it.
    QTest::mousePress(node, Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_EQ(model().currentShape, i);
    EXPECT_TRUE(model().sSelection.visible);
    dragTo(node, QPoint(170, 160));
    EXPECT_FLOAT_EQ(node->Left(), 100);
    EXPECT_FLOAT_EQ(node->Top(), 100);
    QTest::mouseRelease(node, Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
}

TEST_F(ChartEditorTest, JWithTwoPressedNodesConnectsThemAndTheLineShows)
{
    const int a = processAt(20, 100);
    // Node a ends at x 91 (20 + 71) and both middles lie at y 117 (100 + 34 / 2), which fixes the
    // pixels checked below.
    const int b = processAt(250, 100);
    clickNode(a);
    clickNode(b);
    // Node a was clicked first and b second, so J connects a's exit 1 to b, as the connect button
    // would.
    QTest::keyClick(editor->shape(b), Qt::Key_J);
    ASSERT_EQ(model().connectorCount, 1);
    EXPECT_EQ(model().nextShape(a, 1), b);
    EXPECT_TRUE(dialogs.calls.isEmpty());
    // From a's right middle (91, 117) to b's left middle (250, 117), arrow head at b.
    const QImage shown = screen();
    EXPECT_TRUE(isDark(shown.pixel(170, 117)));
    // Either of two rows counts for the arrow head, allowing for where its edge is rounded.
    EXPECT_TRUE(isDark(shown.pixel(240, 112)) || isDark(shown.pixel(240, 111)));
    EXPECT_FALSE(isDark(shown.pixel(170, 125)));
    // J again: a is not an If node.
    QTest::keyClick(editor->shape(b), Qt::Key_J);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("To make multiple connections, lay a smaller shape under the existing one.")});
}

TEST_F(ChartEditorTest, ConnectWithOneNodePressedShowsTheInvalidSelectionMessage)
{
    const int a = processAt(20, 100);
    clickNode(a);
    // Only one node picked, so the connect button has no destination and says so with an
    // information box.
    editor->CoolerBar2_Click(1);
    ASSERT_EQ(dialogs.calls.size(), 1);
    EXPECT_EQ(dialogs.calls[0].text,
              QStringLiteral("You have made an invalid selection\r\nSelect the source shape, then the "
                             "destination\r\nshape, and click this button again"));
    EXPECT_EQ(dialogs.calls[0].icon, Dialogs::Icon::Information);
    EXPECT_EQ(model().connectorCount, 0);
}

TEST_F(ChartEditorTest, DeleteOnANodeOrTheWorkspaceRefuses)
{
    const int a = processAt(20, 100);
    clickNode(a);
    QTest::keyClick(editor->shape(a), Qt::Key_Delete);
    // The click on empty workspace first moves the focus there, so the second Delete is handled by
    // the workspace and not by the node.
    QTest::mouseClick(workSpace, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    QTest::keyClick(workSpace, Qt::Key_Delete);
    EXPECT_EQ(dialogs.messages(), QStringList(2, QStringLiteral("Can Not Delete Anything")));
    EXPECT_EQ(dialogs.calls[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(model().nodeCount(), 1);
}

TEST_F(ChartEditorTest, PressOnAConnectorPicksItAndElsewhereDrawsTheRubberBand)
{
    const int a = processAt(20, 100);
    const int b = processAt(250, 100);
    clickNode(a);
    clickNode(b);
    editor->CoolerBar2_Click(1);
    // Three pixels below the line at y 117 still picks connector 1, and picking a connector shows
    // no node selection frame.
    QTest::mousePress(workSpace, Qt::LeftButton, Qt::NoModifier, QPoint(170, 120));
    EXPECT_EQ(model().selectedConnector, 1);
    EXPECT_EQ(model().connector(1).lineColor, kPickedColour);
    EXPECT_FALSE(model().sSelection.visible);
    QTest::mouseRelease(workSpace, Qt::LeftButton, Qt::NoModifier, QPoint(170, 120));
    EXPECT_EQ(screen().pixel(170, 117), qRgb(0, 0, 0xBB));

    // A press away from any line or node unpicks the connector, restoring its colour, and starts
    // the rubber band.
    QTest::mousePress(workSpace, Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    EXPECT_EQ(model().connector(1).lineColor, kWindowText);
    QTest::mouseMove(workSpace, QPoint(360, 290));
    EXPECT_TRUE(model().oSelection.visible);
    // The band spans from the press (300, 250) to the pointer (360, 290): 60 by 40.
    EXPECT_EQ(model().oSelection.rect(), QRectF(300, 250, 60, 40));
    QTest::mouseRelease(workSpace, Qt::LeftButton, Qt::NoModifier, QPoint(360, 290));
    EXPECT_FALSE(model().oSelection.visible);
}

TEST_F(ChartEditorTest, ScrollingMovesNodesAndConnectorsFollow)
{
    const int a = processAt(20, 100);
    const int b = processAt(250, 100);
    clickNode(a);
    clickNode(b);
    editor->CoolerBar2_Click(1);
    QScrollBar* bar = main->ui().hScroll1;
    // With the horizontal bar at 10, both nodes move 30 to the left (20 to -10, 250 to 220), so
    // one step of the bar is 3 pixels here.
    EXPECT_EQ(bar->maximum(), 500);
    bar->setValue(10);
    EXPECT_FLOAT_EQ(editor->shape(a)->Left(), -10);
    EXPECT_FLOAT_EQ(editor->shape(b)->Left(), 220);
    // The connector's end follows b's left edge, 220.
    EXPECT_FLOAT_EQ(model().connector(1).line.x2, 220);
    bar->setValue(0);
    EXPECT_FLOAT_EQ(editor->shape(a)->Left(), 20);
    main->ui().vScroll1->setValue(4);
    // Vertical value 4 moves b up 12, from 100 to 88, and the connector's end from y 117 to 105.
    EXPECT_FLOAT_EQ(editor->shape(b)->Top(), 88);
    EXPECT_FLOAT_EQ(model().connector(1).line.y2, 105);
}

TEST_F(ChartEditorTest, RefreshBuildsNodesFromAModelFilledOutside)
{
    auto& m = model();
    // Builds a chart by hand: nodes, next-shape link, connector index and laid line, with
    // connectorCount and lastShape set directly because no editor action keeps them up to date
    // here.
    m.clear();
    const int k1 = m.createNode();
    const int k2 = m.createNode();
    const struct { int k; float left; int shape; const char* title; VbColor fill; } rows[] = {
        {k1, 40, 0, "Start", 0xC0FFFF}, {k2, 300, 3, "IF", 0x00FF00},
    };
    for (const auto& r : rows) {
        auto& n = m.node(r.k);
        n.left = r.left;
        n.top = 50;
        n.shape = r.shape;
        n.title = QString::fromLatin1(r.title);
        n.fillColor = r.fill;
        n.fontName = QStringLiteral("arial");
        n.visible = true;
    }
    m.setNextShape(k1, 1, k2);
    const int j = m.createConnector();
    m.setConnectorIndex(k1, k2, j);
    // layConnector works out the line from the two nodes' places; without it the connector would
    // have no line to paint.
    m.layConnector(k1, k2, j);
    m.connector(j).lineVisible = m.connector(j).arrUpVisible = m.connector(j).arrDownVisible = true;
    m.connectorCount = j;
    m.lastShape = k2;
    // Creates and places the widgets from the model alone; nothing was shown before this call.
    editor->refreshFromModel();
    for (const auto& r : rows) {
        FlowShape* s = editor->shape(r.k);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->Shape(), r.shape);
        EXPECT_EQ(s->Title(), QString::fromLatin1(r.title));
        EXPECT_EQ(s->FillColor(), r.fill);
        EXPECT_FLOAT_EQ(s->Left(), r.left);
    }
    // A point on the line between the nodes' middles, at y 67 (top 50 plus half of 34).
    EXPECT_TRUE(isDark(screen().pixel(200, 67)));
    // Dragging the second node re-lays the connector.
    QTest::mousePress(editor->shape(k2), Qt::LeftButton, Qt::NoModifier, QPoint(30, 15));
    dragTo(editor->shape(k2), QPoint(330, 165));
    QTest::mouseRelease(editor->shape(k2), Qt::LeftButton, Qt::NoModifier, QPoint(30, 15));
    EXPECT_FLOAT_EQ(m.node(k2).top, 150);
    EXPECT_FLOAT_EQ(m.connector(j).line.y2, 167);  // still wholly right of k1: left middle
}
