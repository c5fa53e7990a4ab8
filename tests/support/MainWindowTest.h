#pragma once
// A fixture with the program's main window made as start-up makes it, shown and exposed, its
// chart editor and workspace at hand, and scripted dialogs; taken down with every window it
// opened. A fixture that wants the window at a size of its own says so in windowSize().
#include "app/Startup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"
#include "workspace/WorkSpace.h"

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class MainWindowTest : public ::testing::Test
{
protected:
    // The size the window is given before it shows; empty: as start-up makes it.
    virtual QSize windowSize() const { return {}; }

    void SetUp() override
    {
        main.reset(startup::createMainWindow());
        if (!windowSize().isEmpty())
            main->resize(windowSize());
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

    ScriptedDialogs dialogs;
    std::unique_ptr<FlowChart> main;
    ChartEditor* editor = nullptr;
    WorkSpace* workSpace = nullptr;
};

} // namespace testsupport
