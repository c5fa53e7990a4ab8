// The run engine and a run through it, with a console that records what it is shown.
#include "RunFixtures.h"
#include "chart/RunEngine.h"
#include "chart/RunSession.h"
#include "support/CommaLocale.h"

#include <QThread>
#include <gtest/gtest.h>

#include <functional>

using namespace runfixtures;
using runengine::RunEngine;
using runengine::RunSession;
using script::Value;

namespace {

TEST(RunEngine, GetNextControlTakesEveryNodeOfTheChart)
{
    workspacemodel::WorkspaceModel chart;
    for (int i = 1; i <= 200; ++i)
        chart.createNode();
    chart.setNextShape(200, 1, 7);
    chart.setNextShape(200, 2, 9);
    EXPECT_EQ(RunEngine::GetNextControl(chart, 200, 0), 7);    // past the old 150-node cap
    EXPECT_EQ(RunEngine::GetNextControl(chart, 200, -1), 9);
    EXPECT_EQ(RunEngine::GetNextControl(chart, 1, 0), 0);
    EXPECT_EQ(RunEngine::GetNextControl(chart, 0, 0), std::nullopt);
    EXPECT_EQ(RunEngine::GetNextControl(chart, 201, 0), std::nullopt);
    EXPECT_EQ(RunEngine::GetNextControl(chart, 1, 1), std::nullopt);
}

// An answer is a number by the rule of every box where a number is typed (the locale's decimal
// point, no group separators), and text when the script's own '.' form does not read it as a
// number either. An answer that only that form reads ("1.000" in a "," locale, which the
// chart's arithmetic would take for 1) is not taken: nothing is stored or printed, the input
// waits with the text typed and the console says how numbers are typed; the next answer is
// taken. Each case runs in the "C" locale and in the comma locale (nullopt: not taken).
struct AnswerCase
{
    const char* name;
    const char* typed;
    std::optional<Value> inC, inComma;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class StoresAnswer : public testing::TestWithParam<AnswerCase>
{
protected:
    static void storeIn(const char* locale, const std::optional<Value>& stored)
    {
        const auto chart = chartOf({{"Input", "x = 0", "\"x?\"", 2, 0}, {"Process", "y = x", "", 0, 0}});
        RunEngine engine;
        FakeConsole console;
        EXPECT_EQ(engine.ExecuteStep(chart, 1, console).next, 2);
        ASSERT_TRUE(console.pending);
        EXPECT_EQ(engine.InputVariable, QStringLiteral("x"));
        const QString typed = QString::fromUtf8(GetParam().typed);
        console.answer(typed);
        const auto r = engine.ExecuteStep(chart, 2, console);
        EXPECT_FALSE(r.failed) << locale;
        if (stored) {
            EXPECT_FALSE(r.answerRefused) << locale;
            EXPECT_EQ(r.next, 0) << locale;
            EXPECT_EQ(engine.VBS1.variable(QStringLiteral("x")), *stored) << locale;
            EXPECT_EQ(engine.VBS1.variable(QStringLiteral("y")), *stored) << locale;   // the node after it ran
            EXPECT_FALSE(console.pending);
            EXPECT_TRUE(console.typed.isEmpty());
            EXPECT_EQ(console.lines, QStringList{QStringLiteral("x?") + typed}) << locale;
            EXPECT_TRUE(console.notices.isEmpty()) << locale;
            return;
        }
        EXPECT_TRUE(r.answerRefused) << locale;
        EXPECT_EQ(r.next, 2) << locale;   // the node asked to run, once an answer is taken
        EXPECT_TRUE(engine.VBS1.variable(QStringLiteral("x")).isEmpty()) << locale;
        EXPECT_TRUE(engine.VBS1.variable(QStringLiteral("y")).isEmpty()) << locale;
        EXPECT_TRUE(console.pending) << locale;
        EXPECT_EQ(console.typed, typed) << locale;
        EXPECT_EQ(console.lines, QStringList{QStringLiteral("x?")}) << locale;
        EXPECT_EQ(console.notices, QStringList{QStringLiteral(
            "Error! Not a number. Try again. Type numbers with \"%1\" as the decimal point and no thousands "
            "separators, then press Enter.").arg(QLocale().decimalPoint())}) << locale;

        console.answer(QStringLiteral("7"));
        const auto next = engine.ExecuteStep(chart, 2, console);
        EXPECT_FALSE(next.answerRefused) << locale;
        EXPECT_EQ(engine.VBS1.variable(QStringLiteral("y")), Value::whole(7)) << locale;
        EXPECT_EQ(console.lines, QStringList{QStringLiteral("x?7")}) << locale;
    }
};

TEST_P(StoresAnswer, AsTheValueItReadsAs)
{
    QLocale::setDefault(QLocale::c());
    storeIn("C", GetParam().inC);
    QLocale::setDefault(QLocale::system());
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    storeIn(testsupport::CommaLocale::kName, GetParam().inComma);
}

Value text(const char* s) { return Value::text(QString::fromUtf8(s)); }
constexpr std::nullopt_t notTaken = std::nullopt;

INSTANTIATE_TEST_SUITE_P(RunEngine, StoresAnswer, testing::Values(
    AnswerCase{"number", "42", Value::whole(42), Value::whole(42)},
    AnswerCase{"blanks around a number", " 42 ", Value::whole(42), Value::whole(42)},
    AnswerCase{"point decimal", "50.5", Value::number(50.5), notTaken},
    AnswerCase{"point decimal, below one", "3.5", Value::number(3.5), notTaken},
    AnswerCase{"comma decimal", "50,5", text("50,5"), Value::number(50.5)},
    AnswerCase{"comma decimal, whole", "-3,0", text("-3,0"), Value::whole(-3)},
    AnswerCase{"a thousand in point groups", "1.000", Value::whole(1), notTaken},
    AnswerCase{"point groups or decimals", "1.234", Value::number(1.234), notTaken},
    AnswerCase{"a negative in point groups", "-100.000", Value::whole(-100), notTaken},
    AnswerCase{"exponent", "1e3", Value::whole(1000), Value::whole(1000)},
    AnswerCase{"the script's exponent letter D", "1d3", notTaken, notTaken},
    AnswerCase{"group separators", "1.234,5", text("1.234,5"), text("1.234,5")},
    AnswerCase{"point groups", "1,234.5", text("1,234.5"), text("1,234.5")},
    AnswerCase{"two decimal commas", "1,2,3", text("1,2,3"), text("1,2,3")},
    AnswerCase{"letters", "abc", text("abc"), text("abc")},
    AnswerCase{"a name with a point", "Dr. Smith", text("Dr. Smith"), text("Dr. Smith")},
    AnswerCase{"blank inside is text", "4 2", text("4 2"), text("4 2")},
    AnswerCase{"nothing is the empty string", "", text(""), text("")},
    AnswerCase{"quote round-trips", "a\"b", text("a\"b"), text("a\"b")},
    AnswerCase{"statement text stays text", "1: Out = 5", text("1: Out = 5"), text("1: Out = 5")}
));

TEST(RunEngine, InputCaptionNamesTheVariable)
{
    for (const char* caption : {"total", " total = 0 ", "Total=x"}) {
        const auto chart = chartOf({{"Input", caption, "\"?\"", 0, 0}});
        RunEngine engine;
        FakeConsole console;
        engine.ExecuteStep(chart, 1, console);
        EXPECT_EQ(engine.InputVariable.toLower(), QStringLiteral("total")) << caption;
    }
}

TEST(RunEngine, InputIntoSomethingNotAVariableStopsTheRun)
{
    const auto chart = chartOf({{"Input", "my total", "\"?\"", 0, 0}});
    RunEngine engine;
    FakeConsole console;
    const auto r = engine.ExecuteStep(chart, 1, console);
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(r.error.contains(QStringLiteral("my total")));
    EXPECT_FALSE(console.pending);
}

TEST(RunEngine, EmptyPromptSaysError)
{
    const auto chart = chartOf({{"Input", "x", "\"\"", 0, 0}});
    RunEngine engine;
    FakeConsole console;
    engine.ExecuteStep(chart, 1, console);
    EXPECT_EQ(console.messages, QStringList{QStringLiteral("Error")});
    EXPECT_TRUE(console.pending);
}

TEST(RunEngine, IfFallsBackToTheOldConditionValue)
{
    const auto chart = chartOf({{"IF", "1 / 0", "", 2, 3}, {"IF", "1 = 1", "", 2, 3}, {"Stop", "", "", 0, 0}});
    RunEngine engine;
    FakeConsole console;
    EXPECT_EQ(engine.ExecuteStep(chart, 1, console).next, 2);   // no condition yet: False, exit 1
    EXPECT_EQ(engine.ExecuteStep(chart, 2, console).next, 3);   // holds: exit 2
    EXPECT_EQ(engine.ExecuteStep(chart, 1, console).next, 3);   // fails: keeps the old True
}

TEST(RunEngine, IfWithEmptyCaptionOrTextConditionFails)
{
    const auto chart = chartOf({{"IF", "", "", 2, 3}, {"IF", "\"abc\"", "", 2, 3}});
    RunEngine engine;
    FakeConsole console;
    const auto empty = engine.ExecuteStep(chart, 1, console);
    EXPECT_TRUE(empty.failed);
    EXPECT_TRUE(empty.error.startsWith(QStringLiteral("Syntax error"))) << empty.error.toStdString();
    const auto text = engine.ExecuteStep(chart, 2, console);
    EXPECT_TRUE(text.failed);
    EXPECT_TRUE(text.error.contains(QStringLiteral("Type mismatch")));
}

TEST(RunEngine, EmptyCaptionsRunNothingAndMoveOn)
{
    const auto chart = chartOf({{"Output", "", "", 2, 0}, {"Process", "", "", 3, 0}, {"Banner", "x = 1", "", 0, 0}});
    RunEngine engine;
    FakeConsole console;
    EXPECT_EQ(engine.ExecuteStep(chart, 1, console).next, 2);
    EXPECT_EQ(engine.ExecuteStep(chart, 2, console).next, 3);
    EXPECT_EQ(engine.ExecuteStep(chart, 3, console).next, 0);
    EXPECT_TRUE(console.lines.isEmpty());
    EXPECT_TRUE(engine.VBS1.variable(QStringLiteral("x")).isEmpty());
}

// A statement that fails at run time skips its failing part and the run goes on with the
// variables as they were (`Out`, `vIF` and the chart's own); the console names the failure
// before anything the node prints, and an Output whose value failed prints nothing else.
TEST(RunEngine, ARunTimeFailureIsNamedBeforeAnythingTheNodePrints)
{
    const struct
    {
        const char* name;
        std::initializer_list<NodeRow> rows;
        QStringList lines;
        int last;   // the node the run ends at
    } cases[] = {
        {"a Process: the old value is printed after the line",
         {{"Process", "t = 50 * 25", "", 2, 0}, {"Process", "t = \"abc\" * 25", "", 3, 0}, {"Output", "\"t: \" & t", "", 0, 0}},
         {"Error at node 2 \"Process\": Run-time error 13 at 11: Type mismatch", "t: 1250"}, 3},
        {"an Output: its value's failure alone, the old output is not printed again",
         {{"Output", "\"a\" & 1", "", 2, 0}, {"Output", "1 / 0", "", 0, 0}},
         {"a1", "Error at node 2 \"Output\": Run-time error 11 at 3: Division by zero"}, 2},
        {"the first Output after a prompt: no second prompt",
         {{"Input", "x", "\"Number?\"", 2, 0}, {"Output", "100 / y", "", 0, 0}},
         {"Number?", "Error at node 2 \"Output\": Run-time error 11 at 5: Division by zero"}, 2},
        {"an Output whose value was made before a later statement failed",
         {{"Output", "\"new\": z = Foo()", "", 0, 0}},
         {"Error at node 1 \"Output\": Run-time error 501 at 12: Unknown function: 'Foo'", "new"}, 1},
        {"an IF: the old outcome is taken",
         {{"IF", "1 = 1", "", 0, 2}, {"IF", "\"a\" * 2 > 1", "", 0, 3}, {"Output", "\"yes\"", "", 0, 0}},
         {"Error at node 2 \"IF\": Run-time error 13 at 5: Type mismatch", "yes"}, 3},
        {"an Input's prompt: the old Out is the prompt",
         {{"Output", "\"old\"", "", 2, 0}, {"Input", "x", "1 / 0", 0, 0}},
         {"old", "Error at node 2 \"Input\": Run-time error 11 at 3: Division by zero", "old"}, 2},
        {"several failures in one statement",
         {{"Process", "a = 1 / 0: b = 2: c = \"x\" * 2: d = Sqr(-1)", "", 0, 0}},
         {"Error at node 1 \"Process\": Run-time error 11 at 7: Division by zero (and 2 more errors)"}, 1},
    };
    for (const auto& c : cases) {
        const auto chart = chartOf(c.rows);
        RunEngine engine;
        FakeConsole console;
        int node = 1, last = 0;
        for (int steps = 0; node != 0 && steps < 10; ++steps) {
            const auto r = engine.ExecuteStep(chart, node, console);
            EXPECT_FALSE(r.failed) << c.name << ": " << r.error.toStdString();
            last = node;
            node = r.next;
        }
        EXPECT_EQ(last, c.last) << c.name;
        EXPECT_EQ(console.lines, c.lines) << c.name;
    }
}

TEST(RunEngine, WatchesAreSplitAtCommasWithTheirBlanks)
{
    const auto chart = chartOf({{"Process", "a = 1: b = 2", "", 0, 0}});
    RunEngine engine;
    FakeConsole console;
    engine.setWatches(QStringLiteral("a, b,1/0"));
    EXPECT_EQ(engine.WatchNames, (QStringList{QStringLiteral("a"), QStringLiteral(" b"), QStringLiteral("1/0")}));
    engine.ExecuteStep(chart, 1, console);
    EXPECT_EQ(console.watches, (QStringList{QStringLiteral("a = 1"), QStringLiteral(" b = 2")}));
    engine.setWatches(QString());
    EXPECT_TRUE(engine.WatchNames.isEmpty());
}

TEST(RunSession, RunsTheSampleChartWithAnAnswer)
{
    const auto chart = sampleChart();
    RunEngine engine;
    RunSession session(engine);
    session.setChart(&chart);
    FakeConsole console;
    engine.setWatches(QStringLiteral("x,y"));
    ASSERT_TRUE(session.run(console));
    EXPECT_FALSE(session.runSlice(console, 100));   // waits at the Input node
    EXPECT_TRUE(console.pending);
    console.answer(QStringLiteral("21"));
    ASSERT_TRUE(session.answerEntered(console));     // Run was running: it goes on
    EXPECT_FALSE(session.runSlice(console, 100));
    EXPECT_EQ(session.state(), RunSession::State::Finished);
    EXPECT_EQ(console.lines, (QStringList{QStringLiteral("Number?21"), QStringLiteral("big 42")}));
    EXPECT_EQ(console.watches, (QStringList{QStringLiteral("x = 21"), QStringLiteral("y = 42")}));
    EXPECT_TRUE(console.notices.isEmpty());
}

// Start -> Process "n = n + 1", which leads to itself.
workspacemodel::WorkspaceModel countingLoop()
{
    return chartOf({{"Start", "", "", 2, 0}, {"Process", "n = n + 1", "", 2, 0}});
}

// A console that runs a hook after each printed line (the line counted as printed).
struct HookedConsole : FakeConsole
{
    void printLine(const QString& text) override
    {
        FakeConsole::printLine(text);
        if (afterLine)
            afterLine(lines.size());
    }
    std::function<void(qsizetype)> afterLine;
};

// A slice timed by the clock reads it after every step: it ends with the step in which its
// deadline passed, and an expired deadline still runs one step. The deadline passes inside a
// chosen step of a loop that never ends by itself, so no count of steps depends on the
// machine's speed: a fast machine would otherwise run the whole "Run" (its step limit) within
// a few milliseconds.
TEST(RunSession, ASliceByTheClockRunsAtLeastOneStepAndStopsAtItsDeadline)
{
    // Start -> Output n -> Process n = n + 1 -> back to the Output
    const auto chart = chartOf({{"Start", "", "", 2, 0}, {"Output", "n", "", 3, 0}, {"Process", "n = n + 1", "", 2, 0}});
    RunEngine engine;
    RunSession session(engine);
    session.setChart(&chart);
    HookedConsole console;
    ASSERT_TRUE(session.run(console));
    EXPECT_TRUE(session.runSlice(console, QDeadlineTimer(0)));
    EXPECT_EQ(session.stepsThisRun(), 1);   // Start

    // No time limit until the second line is printed, where the deadline passes.
    QDeadlineTimer until(QDeadlineTimer::Forever);
    console.afterLine = [&](qsizetype line) {
        if (line == 2)
            until = QDeadlineTimer(0);
    };
    EXPECT_TRUE(session.runSlice(console, until));
    EXPECT_EQ(session.stepsThisRun(), 4);   // Output, Process, Output
    EXPECT_EQ(console.lines, (QStringList{QString(), QStringLiteral("1")}));

    // A deadline on the clock, which the third line waits out: the slice ends with that step at
    // the latest.
    until = QDeadlineTimer(20);
    console.afterLine = [&](qsizetype line) {
        while (line == 3 && !until.hasExpired())
            QThread::msleep(1);
    };
    EXPECT_TRUE(session.runSlice(console, until));
    EXPECT_GE(session.stepsThisRun(), 5);
    EXPECT_LE(session.stepsThisRun(), 6);
    EXPECT_EQ(session.state(), RunSession::State::Running);

    session.stop();
    EXPECT_FALSE(session.runSlice(console, QDeadlineTimer(QDeadlineTimer::Forever)));
}

// While an answer is awaited and its box is empty, "Step" and "Run" keep waiting and say how to
// answer. Enter on the empty box gives the empty answer, and the run goes on as the last command
// said: one step after "Step", on to its end after "Run".
TEST(RunSession, StepOrRunOnAnEmptyAnswerBoxKeepsWaiting)
{
    enum class Command { Step, Run, StopThenRun };
    const struct
    {
        const char* name;
        bool askedWhileRunning;
        Command command;
        bool runsOn;
    } cases[] = {
        {"Step, asked while stepping", false, Command::Step, false},
        {"Run, asked while stepping", false, Command::Run, true},
        {"Step, asked while running", true, Command::Step, false},
        {"Run, asked while running", true, Command::Run, true},
        {"Stop then Run", true, Command::StopThenRun, true},
    };
    const auto chart = sampleChart();
    for (const auto& c : cases) {
        SessionRig rig(chart);
        auto& [engine, session, console] = rig;
        if (c.askedWhileRunning) {
            ASSERT_TRUE(session.run(console));
            EXPECT_FALSE(session.runSlice(console, 100));
        } else {
            EXPECT_TRUE(session.step(console));
            EXPECT_TRUE(session.step(console));
        }
        ASSERT_TRUE(console.pending) << c.name;
        switch (c.command) {
        case Command::Step: EXPECT_TRUE(session.step(console)) << c.name; break;
        case Command::StopThenRun: session.stop(); [[fallthrough]];
        case Command::Run: EXPECT_FALSE(session.run(console)) << c.name; break;
        }
        EXPECT_TRUE(console.pending) << c.name;
        EXPECT_EQ(session.state(), RunSession::State::Paused) << c.name;
        EXPECT_EQ(session.currentNode(), 3) << c.name;
        EXPECT_EQ(console.lines, QStringList{QStringLiteral("Number?")}) << c.name;
        EXPECT_EQ(console.notices, QStringList{QString::fromLatin1(RunSession::kTypeTheAnswer)}) << c.name;
        EXPECT_TRUE(engine.VBS1.variable(QStringLiteral("x")).isEmpty()) << c.name;

        EXPECT_EQ(session.answerEntered(console), c.runsOn) << c.name;
        if (c.runsOn) {
            EXPECT_FALSE(session.runSlice(console, 100)) << c.name;
            EXPECT_EQ(session.state(), RunSession::State::Finished) << c.name;
        } else {
            EXPECT_EQ(session.state(), RunSession::State::Paused) << c.name;
            EXPECT_EQ(session.currentNode(), 4) << c.name;   // the answer and the Process node
        }
        EXPECT_FALSE(console.pending) << c.name;
        EXPECT_EQ(engine.VBS1.variable(QStringLiteral("x")), Value::text(QString())) << c.name;
    }
}

// An Input node that ends the chart: stepping or running, the answer is taken and the run ends.
TEST(RunSession, AnInputThatEndsTheChartEndsTheRunWithItsAnswer)
{
    const auto chart = chartOf({{"Start", "", "", 2, 0}, {"Input", "x = 0", "\"Last?\"", 0, 0}});
    for (const bool running : {false, true}) {
        SessionRig rig(chart);
        auto& [engine, session, console] = rig;
        if (running) {
            ASSERT_TRUE(session.run(console));
            EXPECT_FALSE(session.runSlice(console, 100));
        } else {
            EXPECT_TRUE(session.step(console));
            EXPECT_FALSE(session.step(console));
        }
        ASSERT_TRUE(console.pending) << running;
        EXPECT_EQ(session.state(), RunSession::State::Paused) << running;
        console.answer(QStringLiteral("7"));
        EXPECT_FALSE(session.answerEntered(console)) << running;
        EXPECT_EQ(session.state(), RunSession::State::Finished) << running;
        EXPECT_FALSE(console.pending) << running;
        EXPECT_EQ(engine.VBS1.variable(QStringLiteral("x")), Value::whole(7)) << running;
        EXPECT_EQ(console.lines, QStringList{QStringLiteral("Last?7")}) << running;
    }
}

TEST(RunSession, StepsFromTheLowestStartNode)
{
    const auto chart = chartOf({{"Output", "\"not me\"", "", 0, 0}, {"Start", "", "", 4, 0},
                                {"Start", "", "", 1, 0}, {"Output", "\"first\"", "", 0, 0}});
    RunEngine engine;
    RunSession session(engine);
    session.setChart(&chart);
    FakeConsole console;
    EXPECT_TRUE(session.step(console));
    EXPECT_EQ(session.currentNode(), 4);
    EXPECT_FALSE(session.step(console));
    EXPECT_EQ(console.lines, QStringList{QStringLiteral("first")});
}

TEST(RunSession, NoStartNodeNoRun)
{
    const auto chart = chartOf({{"Output", "1", "", 0, 0}});
    RunEngine engine;
    RunSession session(engine);
    session.setChart(&chart);
    FakeConsole console;
    EXPECT_FALSE(session.run(console));
    EXPECT_FALSE(session.step(console));
    EXPECT_EQ(console.notices.size(), 2);
    EXPECT_TRUE(console.lines.isEmpty());
}

TEST(RunSession, AFailedStepIsShownWithItsNodeAndEndsTheRun)
{
    const auto chart = chartOf({{"Start", "", "", 2, 0}, {"IF", "", "", 3, 3}, {"Stop", "", "", 0, 0}});
    RunEngine engine;
    RunSession session(engine);
    session.setChart(&chart);
    FakeConsole console;
    ASSERT_TRUE(session.run(console));
    EXPECT_FALSE(session.runSlice(console, 10));
    EXPECT_EQ(session.state(), RunSession::State::Finished);
    ASSERT_EQ(console.notices.size(), 1);
    EXPECT_TRUE(console.notices[0].startsWith(QStringLiteral("Stopped at node 2 \"IF\": Syntax error")))
        << console.notices[0].toStdString();
}

TEST(RunSession, CyclicChartStopsAtTheStepLimitAndStopPauses)
{
    const auto chart = countingLoop();
    SessionRig rig(chart);
    auto& [engine, session, console] = rig;
    ASSERT_TRUE(session.run(console));
    EXPECT_TRUE(session.runSlice(console, 500));
    session.stop();
    EXPECT_EQ(session.state(), RunSession::State::Paused);
    EXPECT_FALSE(session.runSlice(console, 500));
    EXPECT_EQ(engine.VBS1.variable(QStringLiteral("n")), Value::whole(499));
    ASSERT_TRUE(session.run(console));
    while (session.runSlice(console, 5000)) {
    }
    EXPECT_EQ(session.stepsThisRun(), RunSession::kStepLimit);
    EXPECT_EQ(session.state(), RunSession::State::Paused);
    ASSERT_EQ(console.notices.size(), 1);
    EXPECT_TRUE(console.notices[0].contains(QStringLiteral("100,000")));
    EXPECT_EQ(engine.VBS1.variable(QStringLiteral("n")), Value::whole(499 + 100000));
    session.reset();
    EXPECT_TRUE(engine.VBS1.variable(QStringLiteral("n")).isEmpty());
    EXPECT_EQ(session.currentNode(), 0);
}

} // namespace
