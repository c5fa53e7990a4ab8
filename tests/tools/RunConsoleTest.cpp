// The run console window: a chart run through the real window, with an answer typed into its
// input box, a watch list chosen by right click, and "Stop" while a cyclic chart runs.
#include "chart/RunFixtures.h"

#include "chart/RunEngine.h"
#include "support/ScriptedDialogs.h"
#include "tools/RunConsoleWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using runengine::RunSession;
using namespace runfixtures;

namespace {

class RunConsoleTest : public testing::Test
{
protected:
    RunConsoleTest()
    {
        window.attachRun(&engine, &chart);
        window.show();
    }
    QPushButton* button(const char* name) { return window.findChild<QPushButton*>(QString::fromLatin1(name)); }
    // Lets the event loop run (the run's timer slices) until the run no longer runs.
    bool waitWhileRunning()
    {
        return QTest::qWaitFor([&] { return !window.session()->isRunning(); }, 20000);
    }
    QStringList watchItems() const
    {
        QStringList out;
        for (int i = 0; i < window.list1()->count(); ++i)
            out << window.list1()->item(i)->text();
        return out;
    }

    ScriptedDialogs dialogs;
    workspacemodel::WorkspaceModel chart = chartOf({
        {"Start", "", "", 2, 0},
        {"Input", "x = 0", "\"Number?\"", 3, 0},
        {"Process", "y = x * 2", "", 4, 0},
        {"IF", "x > 10", "", 5, 6},
        {"Output", "\"small \" & y", "", 7, 0},
        {"Output", "\"big \" & y", "", 7, 0},
        {"Stop", "", "", 0, 0},
    });
    runengine::RunEngine engine;
    RunConsoleWindow window;
};

TEST_F(RunConsoleTest, RunsAChartWithAnAnswerAndTwoWatches)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Run Console"));
    dialogs.inputs.enqueue(QStringLiteral("x,y"));
    QTest::mouseClick(window.list1()->viewport(), Qt::RightButton);
    ASSERT_EQ(dialogs.calls.size(), 1);
    EXPECT_EQ(dialogs.calls[0].text, QStringLiteral("Enter Variables to Watch\r\nSeperate by commas"));
    EXPECT_EQ(dialogs.calls[0].title, QStringLiteral("Watches"));
    EXPECT_EQ(engine.WatchNames, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));

    QTest::mouseClick(button("cmdRun"), Qt::LeftButton);
    ASSERT_TRUE(waitWhileRunning());
    ASSERT_TRUE(window.text1()->isVisible());   // waits beside the prompt
    EXPECT_EQ(window.picture1()->toPlainText(), QStringLiteral("Number?"));
    EXPECT_TRUE(window.text1()->hasFocus() || !window.isActiveWindow());

    QTest::keyClicks(window.text1(), QStringLiteral("21"));
    QTest::keyClick(window.text1(), Qt::Key_Return);
    ASSERT_TRUE(waitWhileRunning());
    EXPECT_EQ(window.session()->state(), RunSession::State::Finished);
    EXPECT_FALSE(window.text1()->isVisible());
    EXPECT_EQ(window.picture1()->toPlainText(), QStringLiteral("Number?21\nbig 42"));
    EXPECT_EQ(watchItems(), (QStringList{QStringLiteral("x = 21"), QStringLiteral("y = 42")}));
    EXPECT_TRUE(window.picture1()->isReadOnly());

    // Stepping: a new run starts at the Start node and keeps the variables until Reset.
    QTest::mouseClick(button("cmdStep"), Qt::LeftButton);
    QTest::mouseClick(button("cmdStep"), Qt::LeftButton);
    EXPECT_TRUE(window.text1()->isVisible());
    window.text1()->setText(QStringLiteral("3"));
    QTest::mouseClick(button("cmdStep"), Qt::LeftButton);   // takes the answer, runs the Process node
    EXPECT_EQ(engine.VBS1.variable(QStringLiteral("y")), script::Value::whole(6));
    QTest::mouseClick(button("cmdReset"), Qt::LeftButton);
    EXPECT_TRUE(window.picture1()->toPlainText().isEmpty());
    EXPECT_TRUE(engine.VBS1.variable(QStringLiteral("y")).isEmpty());
    EXPECT_EQ(engine.WatchNames.size(), 2);   // the watch expressions stay
}

TEST_F(RunConsoleTest, StopWorksWhileACyclicChartRuns)
{
    chart = chartOf({{"Start", "", "", 2, 0}, {"Process", "n = n + 1", "", 3, 0}, {"Output", "n", "", 2, 0}});
    QTest::mouseClick(button("cmdRun"), Qt::LeftButton);
    // The run gives the event loop its turns: events are handled while it still runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.picture1()->blockCount() > 50; }, 20000));
    ASSERT_TRUE(window.session()->isRunning());
    QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
    EXPECT_EQ(window.session()->state(), RunSession::State::Paused);
    const QString stoppedAt = window.picture1()->toPlainText();
    QTest::qWait(50);
    EXPECT_EQ(window.picture1()->toPlainText(), stoppedAt);
    EXPECT_FALSE(button("cmdStop")->isEnabled());
}

TEST_F(RunConsoleTest, AFailingNodeIsNamedInTheConsole)
{
    chart = chartOf({{"Start", "", "", 2, 0}, {"Output", "(1 +", "", 0, 0}});
    QTest::mouseClick(button("cmdRun"), Qt::LeftButton);
    ASSERT_TRUE(waitWhileRunning());
    EXPECT_TRUE(window.status()->text().startsWith(QStringLiteral("Stopped at node 2 \"Output\": Syntax error")))
        << window.status()->text().toStdString();
    EXPECT_EQ(window.session()->state(), RunSession::State::Finished);
}

} // namespace
