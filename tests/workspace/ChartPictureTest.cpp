// A whole chart built the way a user builds it: six kinds and a connection dot from the two
// toolbars, titled by double-click, placed by dragging, joined with J, one node selected.
// With BRENLOW_SCREENSHOT_DIR set, the main window is saved there as chart-editing.png.
#include "workspace/ChartEditor.h"

#include "platform/Forms.h"
#include "support/TestSupport.h"
#include "workspace/FlowChart.h"
#include "app/Startup.h"
#include "workspace/WorkSpace.h"
#include "controls/FlowShape.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Step
{
    int toolbar;      // 1 node toolbar, 2 tool toolbar
    int button;
    const char* title;
    QPoint place;     // workspace pixels, on the grid
};

// Start, Input, Process, If, Output, Stop and a dot, top to bottom and left to right.
const Step kChart[] = {
    {1, 0, "Start", {40, 20}},    {1, 2, "Input", {20, 90}},   {1, 3, "Process", {40, 170}},
    {1, 5, "IF", {210, 160}},     {1, 4, "Output", {440, 170}}, {1, 1, "Stop", {460, 300}},
    {2, 0, nullptr, {280, 300}},
};

// Exits: pairs of node indices, source first (the If node's second exit goes to the dot).
const int kLinks[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {4, 7}, {5, 6}, {7, 6}};

} // namespace

TEST(ChartPicture, SixKindsAndADotConnectedWithArrowsOneSelected)
{
    ScriptedDialogs dialogs;
    std::unique_ptr<FlowChart> main(startup::createMainWindow());
    main->resize(1000, 700);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    auto* workSpace = qobject_cast<WorkSpace*>(main->ui().workSpace);
    workSpace->drawDotGrid(main->gridSpacing(), 1000, 700);
    ChartEditor* editor = ChartEditor::of(main.get());

    for (const Step& s : kChart) {
        if (s.toolbar == 1)
            editor->CoolerBar1_Click(s.button);
        else
            editor->CoolerBar2_Click(s.button);
        FlowShape* node = editor->shape(editor->model().lastShape);
        const QPoint grab(5, node->height() / 2);
        if (s.title) {
            dialogs.inputs.enqueue(QString::fromLatin1(s.title));
            QTest::mouseDClick(node, Qt::LeftButton, Qt::NoModifier, grab);
        }
        // Drag it from its toolbar place to its own.
        QTest::mousePress(node, Qt::LeftButton, Qt::NoModifier, grab);
        const QPoint to = s.place + grab;
        QTest::mouseMove(node, node->mapFrom(workSpace, to));
        QTest::mouseRelease(node, Qt::LeftButton, Qt::NoModifier, node->mapFrom(workSpace, to));
        EXPECT_EQ(node->geometry().topLeft(), s.place) << (s.title ? s.title : "dot");
    }
    for (const auto& link : kLinks) {
        QTest::mouseClick(editor->shape(link[0]), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
        QTest::mouseClick(editor->shape(link[1]), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
        QTest::keyClick(editor->shape(link[1]), Qt::Key_J);
    }
    // The If node selected.
    QTest::mouseClick(editor->shape(4), Qt::LeftButton, Qt::NoModifier, QPoint(74, 25));

    const auto& model = editor->model();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(model.connectorCount, 7);
    EXPECT_EQ(model.nextShape(4, 1), 5);
    EXPECT_EQ(model.nextShape(4, 2), 7);
    EXPECT_EQ(model.currentShape, 4);
    EXPECT_TRUE(model.sSelection.visible);
    EXPECT_EQ(editor->shape(4)->Title(), QStringLiteral("IF"));

    const QByteArray dir = qgetenv("BRENLOW_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        const QString path = QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("chart-editing.png"));
        EXPECT_TRUE(main->grab().save(path));
    }
    main.reset();
    Forms::reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
