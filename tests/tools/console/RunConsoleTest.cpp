// The run console window: a chart run through the real window, with an answer typed into its
// input box, a watch list chosen by right click, "Stop" while a cyclic chart runs, the event
// loop's turns during slow steps, and the output's line bound.
#include "chart/RunFixtures.h"

#include "chart/RunEngine.h"
#include "chart/RunOutput.h"
#include "script/ScriptControl.h"
#include "support/CommaLocale.h"
#include "support/ScriptedDialogs.h"
#include "tools/console/RunConsoleWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

using runengine::RunSession;
using namespace runfixtures;

namespace {

using Ms = std::chrono::duration<double, std::milli>;

// This thread's CPU time: what the run and the event loop use, whatever else the machine runs.
Ms threadCpuTime()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// An expression that takes about `ms` of this thread's CPU time to evaluate in this build (with
// or without sanitizers): a sum of terms, each a string of 4,000 characters made and
// upper-cased, as many terms as a trial says. Small strings on purpose: the allocator serves
// them from memory it keeps, where large ones go to the system and back on every step, and on
// a busy machine unmapping memory can cost more CPU time than the step itself.
QString slowExpression(double ms)
{
    const auto expression = [](int terms) {
        QStringList sum;
        for (int i = 0; i < terms; ++i)
            sum << QStringLiteral("Len(UCase(Space(4000)))");
        return QStringLiteral("(%1)").arg(sum.join(QStringLiteral(" + ")));
    };
    constexpr int kTrial = 20;
    script::ScriptControl trial;
    script::Value value;
    double quickest = 1e9;
    for (int i = 0; i < 5; ++i) {
        const Ms before = threadCpuTime();
        trial.Eval(expression(kTrial), &value);
        quickest = std::min(quickest, (threadCpuTime() - before).count());
    }
    // The parser takes 512 operators on one path: a sum of 400 terms stays inside that.
    return expression(std::clamp(int(kTrial * ms / std::max(quickest, 0.001)), 1, 400));
}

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
    workspacemodel::WorkspaceModel chart = sampleChart();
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

// A run-time failure is named on a line of the output, which is read whole: a line longer than
// the area wraps at its width instead of running on past the edge.
TEST_F(RunConsoleTest, AFailureLineIsShownWholeInTheOutput)
{
    chart = chartOf({{"Start", "", "", 2, 0}, {"Output", "1 / 0", "", 3, 0}, {"Output", "\"on\"", "", 0, 0}});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button("cmdRun"), Qt::LeftButton);
    ASSERT_TRUE(waitWhileRunning());
    EXPECT_EQ(window.session()->state(), RunSession::State::Finished);
    const QString failure = QStringLiteral("Error at node 2 \"Output\": Run-time error 11 at 3: Division by zero");
    EXPECT_EQ(window.picture1()->toPlainText(), failure + QStringLiteral("\non"));
    const QFontMetrics metrics(window.picture1()->font());
    ASSERT_GT(metrics.horizontalAdvance(failure), window.picture1()->viewport()->width()) << "the line fits anyway";
    QCoreApplication::processEvents();   // the scroll bars follow the layout
    EXPECT_EQ(window.picture1()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(window.picture1()->document()->firstBlock().layout()->lineCount(), 1);
}

// A chart whose every output is a million characters long: each step is cheap for the console,
// the lines are cut with a marker, and "Stop" is served between steps.
TEST_F(RunConsoleTest, HeavyOutputIsCutAndStopIsServedBetweenSteps)
{
    chart = chartOf({
        {"Start", "", "", 2, 0},
        {"Output", "String(1000000, \"a\")", "", 3, 0},
        {"Process", "n = n + 1", "", 4, 0},
        {"IF", "n < 1000", "", 5, 2},
        {"Stop", "", "", 0, 0},
    });
    QTest::mouseClick(button("cmdRun"), Qt::LeftButton);
    // Only a hang gets near the bound: the run returns to the event loop after every slice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.picture1()->blockCount() >= 3; }, 60000));
    ASSERT_TRUE(window.session()->isRunning());
    QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
    EXPECT_EQ(window.session()->state(), RunSession::State::Paused);
    const QString marker = QStringLiteral(" [... 998,000 more characters]");
    const QStringList lines = window.picture1()->toPlainText().split(QLatin1Char('\n'));
    for (const QString& line : lines) {   // sizes and ends only: a failure prints no megabyte
        EXPECT_EQ(line.size(), runoutput::kMaxLineCharacters + marker.size());
        EXPECT_TRUE(line.endsWith(marker)) << line.right(40).toStdString();
    }
}

// Steps of a few milliseconds each: the run still hands the event loop a turn every 20 ms or
// so, not after a count of steps. The gaps between turns are measured in this thread's CPU
// time, which other processes cannot stretch. The allocator can: freeing what earlier tests of
// the program left in the sanitizer's quarantine now and then costs a few hundred
// milliseconds inside a step. So nine turns in ten must come within 50 ms; a count of 200
// steps between turns (half a second and more each) leaves hardly any turn within it.
TEST_F(RunConsoleTest, SlowStepsStillLeaveTheEventLoopATurnEveryFewMilliseconds)
{
    const QByteArray slow = slowExpression(2.5).toLatin1();
    const QByteArray count = "n = n + 1 + 0 * " + slow;
    const QByteArray loop = "n < 300 And " + slow + " > 0";
    chart = chartOf({
        {"Start", "", "", 2, 0},
        {"Process", count.constData(), "", 3, 0},
        {"IF", loop.constData(), "", 4, 2},
        {"Stop", "", "", 0, 0},
    });
    // The window's first paint (fonts loaded and all) and what earlier tests left to delete
    // happen before the run, not within it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    std::vector<double> gaps;
    Ms last = threadCpuTime();
    const Ms started = last;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const Ms now = threadCpuTime();
        gaps.push_back((now - last).count());
        last = now;
    });
    probe.start();
    QTest::mouseClick(button("cmdRun"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.session()->isRunning(); }, 120000));
    probe.stop();
    ASSERT_EQ(window.session()->state(), RunSession::State::Finished) << window.status()->text().toStdString();
    const int steps = window.session()->stepsThisRun();
    ASSERT_GE(steps, 600);
    const double perStep = (last - started).count() / steps;
    ASSERT_GT(perStep, 1.0) << "the steps are too quick to tell a time slice from a count of steps";
    const double longest = *std::max_element(gaps.begin(), gaps.end());
    const auto late = std::count_if(gaps.begin(), gaps.end(), [](double gap) { return gap > 50.0; });
    EXPECT_LE(late * 10, std::ssize(gaps)) << late << " of " << gaps.size() << " gaps over 50 ms, the longest "
                                            << longest << " ms of CPU time; " << perStep << " ms a step";
}

// A run that prints more lines than the output keeps: the oldest leave, the last stay.
TEST_F(RunConsoleTest, TheOutputKeepsTheLastLinesUpToItsBound)
{
    const int printed = runoutput::kMaxLines + 50;
    const QString last = QString::number(printed);
    const QByteArray loop = "n < " + last.toLatin1();
    chart = chartOf({
        {"Start", "", "", 2, 0},
        {"Process", "n = n + 1", "", 3, 0},
        {"Output", "n", "", 4, 0},
        {"IF", loop.constData(), "", 5, 2},
        {"Stop", "", "", 0, 0},
    });
    QTest::mouseClick(button("cmdRun"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.session()->isRunning(); }, 300000));
    ASSERT_EQ(window.session()->state(), RunSession::State::Finished) << window.status()->text().toStdString();
    const QTextDocument* output = window.picture1()->document();
    EXPECT_EQ(output->blockCount(), runoutput::kMaxLines);
    EXPECT_EQ(output->firstBlock().text(), QString::number(printed - runoutput::kMaxLines + 1));
    EXPECT_EQ(output->lastBlock().text(), last);
}

TEST_F(RunConsoleTest, EmptyLinesAtTheStartOfTheOutputAreKept)
{
    chart = chartOf({{"Start", "", "", 2, 0}, {"Output", "\"\"", "", 3, 0}, {"Output", "\"\"", "", 4, 0},
                     {"Output", "\"x\"", "", 0, 0}});
    QTest::mouseClick(button("cmdRun"), Qt::LeftButton);
    ASSERT_TRUE(waitWhileRunning());
    EXPECT_EQ(window.picture1()->toPlainText(), QStringLiteral("\n\nx"));
    EXPECT_EQ(window.picture1()->blockCount(), 3);
}

// An Input node with no node after it: Enter takes the answer and ends the run.
TEST_F(RunConsoleTest, AnInputThatEndsTheChartTakesItsAnswerAndEndsTheRun)
{
    chart = chartOf({{"Start", "", "", 2, 0}, {"Input", "x = 0", "\"Last?\"", 0, 0}});
    QTest::mouseClick(button("cmdRun"), Qt::LeftButton);
    ASSERT_TRUE(waitWhileRunning());
    ASSERT_TRUE(window.text1()->isVisible());
    QTest::keyClicks(window.text1(), QStringLiteral("5"));
    QTest::keyClick(window.text1(), Qt::Key_Return);
    ASSERT_TRUE(waitWhileRunning());
    EXPECT_EQ(window.session()->state(), RunSession::State::Finished);
    EXPECT_FALSE(window.text1()->isVisible());
    EXPECT_EQ(window.picture1()->toPlainText(), QStringLiteral("Last?5"));
    EXPECT_EQ(engine.VBS1.variable(QStringLiteral("x")), script::Value::whole(5));
    EXPECT_EQ(window.status()->text(), QStringLiteral("Finished."));
}

// In the comma locale, with real keys: "1.000" and Enter while the run waits is not taken. The
// box stays beside its prompt with the keyboard and the text selected, the status says how
// numbers are typed, and the next keys replace the text: 1000 and Enter run on to the end.
TEST_F(RunConsoleTest, AnAnswerInThePointFormWaitsSelectedInTheCommaLocale)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(button("cmdRun"), Qt::LeftButton);
    ASSERT_TRUE(waitWhileRunning());
    ASSERT_TRUE(window.text1()->isVisible());
    QTest::keyClicks(window.text1(), QStringLiteral("1.000"));
    QTest::keyClick(window.text1(), Qt::Key_Return);
    ASSERT_TRUE(waitWhileRunning());   // Enter resumes the run, whose first step takes the answer
    EXPECT_EQ(window.session()->state(), RunSession::State::Paused);
    EXPECT_EQ(window.status()->text(), QStringLiteral("Error! Not a number. Try again. Type numbers with \",\" as the "
                                                      "decimal point and no thousands separators, then press Enter."));
    EXPECT_EQ(window.picture1()->toPlainText(), QStringLiteral("Number?"));
    EXPECT_TRUE(window.text1()->isVisible());
    EXPECT_TRUE(window.text1()->hasFocus());
    EXPECT_EQ(window.text1()->selectedText(), QStringLiteral("1.000"));
    EXPECT_TRUE(engine.VBS1.variable(QStringLiteral("x")).isEmpty());

    QTest::keyClicks(window.text1(), QStringLiteral("1000"));
    QTest::keyClick(window.text1(), Qt::Key_Return);
    ASSERT_TRUE(waitWhileRunning());
    EXPECT_EQ(window.session()->state(), RunSession::State::Finished);
    EXPECT_EQ(window.picture1()->toPlainText(), QStringLiteral("Number?1000\nbig 2000"));
    EXPECT_EQ(window.status()->text(), QStringLiteral("Finished."));
    EXPECT_FALSE(window.text1()->isVisible());
}

// With real keys: a run answered "abc", whose doubling fails, finishes with errors; the status
// stays so until the next run starts ("Run" here) or "Reset", and a clean run says "Finished.".
TEST_F(RunConsoleTest, TheStatusSaysARunFinishedWithErrorsUntilTheNextRunStarts)
{
    chart = chartOf({{"Start", "", "", 2, 0}, {"Input", "x", "\"x?\"", 3, 0}, {"Process", "y = x * 2", "", 4, 0},
                     {"Output", "y", "", 0, 0}});
    const auto runAnswering = [&](const char* typed) {
        QTest::mouseClick(button("cmdRun"), Qt::LeftButton);
        ASSERT_TRUE(waitWhileRunning());
        ASSERT_TRUE(window.text1()->isVisible());
        QTest::keyClicks(window.text1(), QString::fromLatin1(typed));
        QTest::keyClick(window.text1(), Qt::Key_Return);
        ASSERT_TRUE(waitWhileRunning());
        ASSERT_EQ(window.session()->state(), RunSession::State::Finished);
    };
    const QString withErrors = QStringLiteral("Finished with errors: 1 statement failed, at node 3 \"Process\".");
    ASSERT_NO_FATAL_FAILURE(runAnswering("abc"));
    EXPECT_EQ(window.status()->text(), withErrors);
    EXPECT_EQ(window.picture1()->toPlainText(),
              QStringLiteral("x?abc\nError at node 3 \"Process\": Run-time error 13 at 7: Type mismatch\n"));
    QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
    EXPECT_EQ(window.status()->text(), withErrors);

    ASSERT_NO_FATAL_FAILURE(runAnswering("4"));
    EXPECT_EQ(window.status()->text(), QStringLiteral("Finished."));
    ASSERT_NO_FATAL_FAILURE(runAnswering("abc"));
    EXPECT_EQ(window.status()->text(), withErrors);
    EXPECT_EQ(engine.VBS1.variable(QStringLiteral("y")), script::Value::whole(8));   // the clean run's, kept
    QTest::mouseClick(button("cmdReset"), Qt::LeftButton);
    EXPECT_EQ(window.status()->text(), QStringLiteral("Ready: \"Step\" or \"Run\" starts at the Start node."));
}

TEST(RunOutput, LongLinesAreCutWithAMarker)
{
    const struct
    {
        const char* name;
        QString text;
        qsizetype room;
        QString shown;
    } cases[] = {
        {"fits", QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {"one too many", QStringLiteral("abcd"), 3, QStringLiteral("abc [... 1 more characters]")},
        {"no room", QStringLiteral("ab"), 0, QStringLiteral(" [... 2 more characters]")},
        {"less than no room", QStringLiteral("ab"), -5, QStringLiteral(" [... 2 more characters]")},
        {"never half a character", QStringLiteral("a\U0001F600b"), 2, QStringLiteral("a [... 3 more characters]")},
        {"thousands grouped", QString(1500, QLatin1Char('x')), 0, QStringLiteral(" [... 1,500 more characters]")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runoutput::cut(c.text, c.room), c.shown) << c.name;
}

} // namespace
