// The "&Program" menu runs the chart in the run console, which it opens by form name.
#include "app/Startup.h"
#include "platform/Forms.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ChartRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings::useFolder(testsupport::freshFolder(QStringLiteral("chartrun-settings")));
        main.reset(startup::createMainWindow());
        // Start -> Process "n = n + 1" -> Output "n" -> Stop
        workspacemodel::WorkspaceModel& model = ChartEditor::of(main.get())->model();
        const char* const rows[4][2] = {{"Start", ""}, {"Process", "n = n + 1"}, {"Output", "n"}, {"Stop", ""}};
        for (int i = 0; i < 4; ++i) {
            const int k = model.createNode();
            model.node(k).title = QString::fromLatin1(rows[i][0]);
            model.node(k).caption = QString::fromLatin1(rows[i][1]);
            model.node(k).visible = true;
            model.setNextShape(k, 1, i < 3 ? k + 1 : 0);
        }
        ChartEditor::of(main.get())->refreshFromModel();
    }
    void TearDown() override
    {
        testsupport::unloadAllWindows();
        main.reset();
    }
    void trigger(const char* item) { main->findChild<QAction*>(QString::fromLatin1(item))->trigger(); }
    static QString output()
    {
        QWidget* console = Forms::find(QStringLiteral("RunConsole"));
        return console ? console->findChild<QPlainTextEdit*>(QStringLiteral("Picture1"))->toPlainText() : QString();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<FlowChart> main;
};

TEST_F(ChartRunTest, StepAndRunOpenTheConsoleAndVariablesLiveUntilReset)
{
    trigger("mnuStop");    // nothing to stop: the console stays closed
    EXPECT_EQ(Forms::find(QStringLiteral("RunConsole")), nullptr);
    trigger("mnuStep");    // opens the console and runs the Start node
    QWidget* console = Forms::find(QStringLiteral("RunConsole"));
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->isVisible());
    EXPECT_EQ(console->windowTitle(), QStringLiteral("Run Console"));
    trigger("mnuStep");
    trigger("mnuStep");
    EXPECT_EQ(output(), QStringLiteral("1"));
    trigger("mnuStep");    // the Stop node ends the run
    trigger("mnuRun");     // a new run keeps the variables
    ASSERT_TRUE(QTest::qWaitFor([] { return output() == QStringLiteral("1\n2"); }, 10000)) << output().toStdString();

    console->close();      // closing unloads it; the main window keeps the variables
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    trigger("mnuRun");
    ASSERT_TRUE(QTest::qWaitFor([] { return output() == QStringLiteral("3"); }, 10000)) << output().toStdString();
    Forms::find(QStringLiteral("RunConsole"))->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    trigger("mnuReset");   // with the console closed: the variables go
    trigger("mnuRun");
    ASSERT_TRUE(QTest::qWaitFor([] { return output() == QStringLiteral("1"); }, 10000)) << output().toStdString();
}

} // namespace
