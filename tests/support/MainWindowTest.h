#pragma once
// A fixture with the program's main window made as start-up makes it, shown and exposed, its
// chart editor and workspace at hand, and scripted dialogs; taken down with every window it
// opened. A fixture that wants the window at a size of its own says so in windowSize(), and one
// that wants the dot grid start-up draws in dotGrid().
//
// screenShowsTheChart() is the check of what the user sees: what the screen shows of the
// workspace once the program is idle, against a fresh render of the same chart.
#include "app/Startup.h"
#include "chart/ChartFile.h"
#include "chart/ChartModelIO.h"
#include "controls/FlowShape.h"
#include "support/PixelDifference.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "windows/MainWindowServices.h"
#include "workspace/ChartCommands.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"
#include "workspace/WorkSpace.h"

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testsupport {

class MainWindowTest : public ::testing::Test
{
protected:
    // The size the window is given before it shows; empty: as start-up makes it.
    virtual QSize windowSize() const { return {}; }
    // Whether the workspace shows the dot grid start-up draws (10 pixels apart over the screen).
    virtual bool dotGrid() const { return false; }

    void SetUp() override
    {
        main.reset(startup::createMainWindow());
        if (!windowSize().isEmpty())
            main->resize(windowSize());
        if (dotGrid())
            main->drawDotGrid();
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        editor = ChartEditor::of(main.get());
        ASSERT_NE(editor, nullptr);
        workSpace = qobject_cast<WorkSpace*>(main->ui().workSpace);
        ASSERT_NE(workSpace, nullptr);
    }
    void TearDown() override
    {
        main.reset();
        // The windows start-up opens beside it (a test that calls load()) closed and deleted
        // too, not only forgotten.
        testsupport::unloadAllWindows();
    }

    // What the screen (the window's backing store) shows of the workspace.
    QImage onScreen() const
    {
        const QPoint at = workSpace->mapTo(main.get(), QPoint());
        return main->screen()->grabWindow(main->winId(), at.x(), at.y(), workSpace->width(), workSpace->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Every posted event and repaint handled, a few times over.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // A fresh render of the chart the main window holds now, as its workspace is to show it: a
    // second main window of the same size, made as start-up makes one but never put on the
    // screen, opens the chart's records written to a file (the nodes where scrolls and drags
    // took them, with the same selection frames) and renders its workspace once. It shares no
    // cache with the window under test (backdrop, frame, node pictures, layers), and nothing of
    // the scrolls, drags and opens that led there reaches it: its layers stand at the origin.
    // Its nodes stand in the order the window under test stacks them: nodes raised there (a
    // press raises a node) are raised there too, in the same order. Its connectors take the
    // colours they have there (a picked one is blue), which a chart file does not keep.
    QImage freshRender() const
    {
        QImage render;
        [&] {
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            // The window under test stays the one that serves the side windows.
            MainWindowServices& services = MainWindowServices::instance();
            std::unique_ptr<FlowChart> fresh(startup::createMainWindow());
            MainWindowServices::setInstance(&services);
            fresh->setAttribute(Qt::WA_DontShowOnScreen);
            fresh->resize(main->size());
            if (dotGrid())
                fresh->drawDotGrid();
            fresh->show();
            auto* freshWorkSpace = qobject_cast<WorkSpace*>(fresh->ui().workSpace);
            ASSERT_EQ(freshWorkSpace->size(), workSpace->size()) << "the fresh window's workspace";
            ChartEditor* freshEditor = ChartEditor::of(fresh.get());
            const workspacemodel::WorkspaceModel& model = editor->model();
            if (model.nodeCount() > 0) {
                const QString path = dir.filePath(QStringLiteral("shown.flc"));
                ASSERT_EQ(chartfile::writeChartFile(path, chartio::recordsOf(model)), QString());
                ASSERT_TRUE(chartcommands::OpenFlowChart(fresh.get(), freshEditor, path));
                ASSERT_EQ(freshEditor->model().nodeCount(), model.nodeCount());
            }
            for (const int i : raisedNodes())
                freshWorkSpace->nodeLayers().raise(freshEditor->shape(i));
            freshEditor->model().sSelection = model.sSelection;
            freshEditor->model().oSelection = model.oSelection;
            ASSERT_EQ(freshEditor->model().connectorElements(), model.connectorElements());
            for (int k = 1; k < model.connectorElements(); ++k) {
                const workspacemodel::ChartConnector& shown = model.connector(k);
                workspacemodel::ChartConnector& c = freshEditor->model().connector(k);
                ASSERT_TRUE(c.from == shown.from && c.to == shown.to) << "connector " << k << " joins other nodes";
                c.lineColor = shown.lineColor;
                c.arrUpColor = shown.arrUpColor;
                c.arrDownColor = shown.arrDownColor;
            }
            freshWorkSpace->chartChanged();
            QCoreApplication::sendPostedEvents();
            render = freshWorkSpace->grab().toImage().convertToFormat(QImage::Format_RGB32);
            fresh.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }();
        return render;
    }

    // The numbers of the nodes, bottom to top, as the layers stack them.
    std::vector<int> stackedNodes() const
    {
        std::vector<int> order;
        for (QWidget* layer : workSpace->nodeLayers().layers()) {
            for (QObject* child : layer->children()) {
                if (const auto* node = qobject_cast<FlowShape*>(child))
                    order.push_back(node->Index());
            }
        }
        return order;
    }

    // The nodes to raise, in turn, over a chart stacked in the order of the nodes' numbers for
    // it to stand as the window under test stacks it: all above the longest run from the bottom
    // whose numbers go up (the nodes left below then stand in the order of their numbers too).
    std::vector<int> raisedNodes() const
    {
        const std::vector<int> order = stackedNodes();
        size_t rising = 0;
        while (rising < order.size() && (rising == 0 || order[rising] > order[rising - 1]))
            ++rising;
        return std::vector<int>(order.begin() + static_cast<std::ptrdiff_t>(rising), order.end());
    }

    // What the screen shows of the workspace once the program is idle (settle(); no repaint is
    // forced) against a fresh render of the chart: every pixel the same. `what` names the step
    // in a failure, which says where the two differ.
    ::testing::AssertionResult screenShowsTheChart(const QString& what)
    {
        settle();
        const QImage screen = onScreen();
        const QImage expected = freshRender();
        if (expected.isNull())
            return ::testing::AssertionFailure() << what.toStdString() << ": no fresh render";
        return testsupport::samePixels(screen, expected, what);
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<FlowChart> main;
    ChartEditor* editor = nullptr;
    WorkSpace* workSpace = nullptr;
};

} // namespace testsupport
