// A run through the session: an answer the engine does not take, whichever way it is given,
// the shipped example chart on either side of its target, and what the status line says when a
// run finishes after statements failed.
#include "RunFixtures.h"
#include "chart/ChartFile.h"
#include "chart/ChartModelIO.h"
#include "support/CommaLocale.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace runfixtures;
using runengine::RunEngine;
using runengine::RunSession;
using script::Value;

namespace {

const QString kWaiting = QStringLiteral("Waiting for your answer: type it and press Enter.");

// Runs a running run on until it no longer runs (the charts here end well within the bound).
void runOn(RunSession& session, RunConsole& console)
{
    session.runSlice(console, 10000);
}

// An answer that only the script's '.' form reads as a number is not taken, whether Enter,
// "Step" or "Run" gives it and whether the run was stepping or running when its Input asked:
// the run waits at that Input as it was (twice in a row here), and the next answer that is a
// number goes on as the command said. The Input stands inside the chart, or ends it (the run
// then waits with no node to run next). In the "C" locale the refused answer is "1d3" (the
// script's exponent letter), in the comma locale "1.000".
TEST(RunSession, AnAnswerThatIsNotTakenKeepsTheRunWaitingAtItsInput)
{
    enum class Give { Enter, Step, Run };
    const struct
    {
        const char* name;
        bool askedWhileRunning;
        Give give;
        bool runsOn;   // after the answer that is taken, the run goes on to its end
    } paths[] = {
        {"Enter, asked while stepping", false, Give::Enter, false},
        {"Step, asked while stepping", false, Give::Step, false},
        {"Run, asked while stepping", false, Give::Run, true},
        {"Enter, asked while running", true, Give::Enter, true},
        {"Step, asked while running", true, Give::Step, false},
        {"Run, asked while running", true, Give::Run, true},
    };
    const struct
    {
        const char* name;
        workspacemodel::WorkspaceModel chart;
        int waitsAt;   // the node the run is to go on with
        QString prompt;
    } charts[] = {
        {"an Input inside the chart", sampleChart(), 3, QStringLiteral("Number?")},
        {"an Input that ends the chart",
         chartOf({{"Start", "", "", 2, 0}, {"Input", "x = 0", "\"Last?\"", 0, 0}}), 0, QStringLiteral("Last?")},
    };
    const auto give = [](Give how, RunSession& session, RunConsole& console) {
        switch (how) {
        case Give::Enter:
            if (session.answerEntered(console))
                runOn(session, console);
            break;
        case Give::Step: session.step(console); break;
        case Give::Run:
            if (session.run(console))
                runOn(session, console);
            break;
        }
    };
    const auto tryEach = [&](const char* locale, const QString& refused, const QString& taken, const Value& stored) {
        for (const auto& c : charts) {
            for (const auto& p : paths) {
                const std::string name = std::string(locale) + ", " + c.name + ", " + p.name;
                SessionRig rig(c.chart);
                auto& [engine, session, console] = rig;
                if (p.askedWhileRunning) {
                    ASSERT_TRUE(session.run(console));
                    EXPECT_FALSE(session.runSlice(console, 100));
                } else {
                    EXPECT_TRUE(session.step(console));
                    session.step(console);
                }
                ASSERT_TRUE(console.pending) << name;
                for (int attempt = 1; attempt <= 2; ++attempt) {
                    console.answer(refused);
                    give(p.give, session, console);
                    EXPECT_TRUE(console.pending) << name << ", attempt " << attempt;
                    EXPECT_EQ(console.typed, refused) << name;
                    EXPECT_EQ(session.state(), RunSession::State::Paused) << name;
                    EXPECT_EQ(session.currentNode(), c.waitsAt) << name;
                    EXPECT_EQ(session.statusText(console), kWaiting) << name;
                    EXPECT_TRUE(engine.VBS1.variable(QStringLiteral("x")).isEmpty()) << name;
                    EXPECT_EQ(console.lines, QStringList{c.prompt}) << name;
                    EXPECT_EQ(console.notices.size(), attempt) << name;
                    EXPECT_EQ(console.notices.value(attempt - 1), RunEngine::refusedAnswerNote()) << name;
                }
                console.answer(taken);
                give(p.give, session, console);
                EXPECT_FALSE(console.pending) << name;
                EXPECT_EQ(engine.VBS1.variable(QStringLiteral("x")), stored) << name;
                EXPECT_EQ(console.lines.value(0), c.prompt + taken) << name;
                if (p.runsOn || c.waitsAt == 0) {
                    EXPECT_EQ(session.state(), RunSession::State::Finished) << name;
                    EXPECT_EQ(console.lines.size(), c.waitsAt == 0 ? 1 : 2) << name;
                } else {
                    EXPECT_EQ(session.state(), RunSession::State::Paused) << name;
                    EXPECT_EQ(session.currentNode(), c.waitsAt + 1) << name;
                }
            }
        }
    };
    QLocale::setDefault(QLocale::c());
    tryEach("C", QStringLiteral("1d3"), QStringLiteral("2.5"), Value::number(2.5));
    QLocale::setDefault(QLocale::system());
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    tryEach(testsupport::CommaLocale::kName, QStringLiteral("1.000"), QStringLiteral("1000"), Value::whole(1000));
    EXPECT_EQ(RunEngine::refusedAnswerNote(), QStringLiteral("Error! Not a number. Try again. Type numbers with \",\" "
                                                             "as the decimal point and no thousands separators, then "
                                                             "press Enter."));
}

// A number past the largest double is no answer, in the user's form or the script's: taken as
// text, every statement that used it would fail. The run waits at its Input and says which
// numbers there are. A number too small to hold, a word and the largest number are taken.
TEST(RunSession, AnAnswerPastTheLargestNumberIsNotTaken)
{
    const workspacemodel::WorkspaceModel chart =
        chartOf({{"Start", "", "", 2, 0}, {"Input", "x = 0", "\"Number?\"", 3, 0}, {"Stop", "", "", 0, 0}});
    const std::optional<Value> refused;
    const struct
    {
        const char* text;
        std::optional<Value> stored;   // nullopt: refused
    } inC[] = {
        {"1e400", refused},
        {"-1e400", refused},
        {" 1E999 ", refused},
        {"1.7976931348623159e308", refused},
        {"1.7976931348623157e308", Value::number(1.7976931348623157e308)},
        {"1e-400", Value::text(QStringLiteral("1e-400"))},
        {"inf", Value::text(QStringLiteral("inf"))},
    }, inGerman[] = {
        {"1,8E308", refused},
        {"-1,8e308", refused},
        {"1.8E308", refused},   // the script's '.' form
        {"1e400", refused},
        {"1,5", Value::number(1.5)},
    };
    const auto tryEach = [&](const char* locale, const auto& rows) {
        for (const auto& row : rows) {
            const std::string name = std::string(locale) + ": " + row.text;
            SessionRig rig(chart);
            auto& [engine, session, console] = rig;
            EXPECT_TRUE(session.step(console));
            session.step(console);
            ASSERT_TRUE(console.pending) << name;
            console.answer(QString::fromLatin1(row.text));
            session.step(console);
            if (!row.stored) {
                EXPECT_TRUE(console.pending) << name;
                EXPECT_EQ(session.currentNode(), 3) << name;
                EXPECT_EQ(console.notices, QStringList{RunEngine::pastLargestNote()}) << name;
                EXPECT_TRUE(engine.VBS1.variable(QStringLiteral("x")).isEmpty()) << name;
            } else {
                EXPECT_FALSE(console.pending) << name;
                EXPECT_EQ(console.notices, QStringList()) << name;
                EXPECT_EQ(engine.VBS1.variable(QStringLiteral("x")), *row.stored) << name;
            }
        }
    };
    QLocale::setDefault(QLocale::c());
    tryEach("C", inC);
    EXPECT_EQ(RunEngine::pastLargestNote(), QStringLiteral("Error! Not a number. Try again. Type a number from "
                                                           "-1.79769313486232E+308 to 1.79769313486232E+308, then "
                                                           "press Enter."));
    QLocale::setDefault(QLocale::system());
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    tryEach(testsupport::CommaLocale::kName, inGerman);
    EXPECT_EQ(RunEngine::pastLargestNote(), QStringLiteral("Error! Not a number. Try again. Type a number from "
                                                           "-1,79769313486232E+308 to 1,79769313486232E+308, then "
                                                           "press Enter."));
}

// 16 strings of 1,048,568 characters: the variables' text bound (16 MiB characters) has room
// for 128 characters more, a prompt's but not an answer of 1,000.
constexpr const char* kFillsTheTextBound =
    "s = Space(1048568): t1 = s: t2 = s: t3 = s: t4 = s: t5 = s: t6 = s: t7 = s: t8 = s: "
    "t9 = s: t10 = s: t11 = s: t12 = s: t13 = s: t14 = s: t15 = s";

// A run whose statements failed at run time went on with the variables as they were, so its
// results may be old ones: it finishes "with errors", counting the statements named on an
// "Error at node" line (an answer that could not be stored included) and naming the first.
TEST(RunSession, ARunWhoseStatementsFailedFinishesWithErrors)
{
    const struct
    {
        const char* name;
        std::initializer_list<NodeRow> rows;
        QString status;
    } cases[] = {
        {"a clean run",
         {{"Start", "", "", 2, 0}, {"Process", "a = 1", "", 3, 0}, {"Stop", "", "", 0, 0}},
         QStringLiteral("Finished.")},
        {"a Process that failed",
         {{"Start", "", "", 2, 0}, {"Process", "t = \"abc\" * 2", "", 3, 0}, {"Stop", "", "", 0, 0}},
         QStringLiteral("Finished with errors: 1 statement failed, at node 2 \"Process\".")},
        {"several errors of one statement are one statement",
         {{"Start", "", "", 2, 0}, {"Process", "a = 1 / 0: b = \"x\" * 2", "", 3, 0}, {"Stop", "", "", 0, 0}},
         QStringLiteral("Finished with errors: 1 statement failed, at node 2 \"Process\".")},
        {"an Output and an IF",
         {{"Start", "", "", 2, 0}, {"Output", "1 / 0", "", 3, 0}, {"IF", "\"a\" * 2 > 1", "", 4, 4}, {"Stop", "", "", 0, 0}},
         QStringLiteral("Finished with errors: 2 statements failed, the first at node 2 \"Output\".")},
        {"a loop that fails on every turn",
         {{"Start", "", "", 2, 0}, {"Process", "n = n + 1: d = 1 / 0", "", 3, 0}, {"IF", "n < 1000", "", 4, 2},
          {"Stop", "", "", 0, 0}},
         QStringLiteral("Finished with errors: 1,000 statements failed, the first at node 2 \"Process\".")},
        {"an answer that could not be stored",
         {{"Start", "", "", 2, 0}, {"Process", kFillsTheTextBound, "", 3, 0}, {"Input", "x", "\"x?\"", 4, 0},
          {"Output", "\"done\"", "", 0, 0}},
         QStringLiteral("Finished with errors: 1 statement failed, at node 3 \"Input\".")},
        {"the last answer, which could not be stored",
         {{"Start", "", "", 2, 0}, {"Process", kFillsTheTextBound, "", 3, 0}, {"Input", "x", "\"x?\"", 0, 0}},
         QStringLiteral("Finished with errors: 1 statement failed, at node 3 \"Input\".")},
        {"a syntax error, which stops the run",
         {{"Start", "", "", 2, 0}, {"Process", "a = 1 / 0", "", 3, 0}, {"Output", "(1 +", "", 0, 0}},
         QStringLiteral("Stopped at node 3 \"Output\": Syntax error 1015 at 5: Expected expression")},
    };
    for (const auto& c : cases) {
        const auto chart = chartOf(c.rows);
        SessionRig rig(chart);
        auto& [engine, session, console] = rig;
        ASSERT_TRUE(session.run(console)) << c.name;
        runOn(session, console);
        if (console.pending) {
            console.answer(QString(1000, QLatin1Char('a')));
            if (session.answerEntered(console))
                runOn(session, console);
        }
        EXPECT_EQ(session.state(), RunSession::State::Finished) << c.name;
        EXPECT_EQ(session.statusText(console), c.status) << c.name;
        const auto failureLines = std::count_if(console.lines.begin(), console.lines.end(), [](const QString& line) {
            return line.startsWith(QStringLiteral("Error at node "));
        });
        EXPECT_EQ(session.failedStatements(), failureLines) << c.name;
    }
}

// The example program shipped with the program (assets/ProgramExample.flc): Start -> Input
// units -> Process turnover = units * 25 -> IF turnover >= 1000 -> (no) Output "Below target: "
// & turnover / (yes) Output "Target met: " & turnover -> Stop
workspacemodel::WorkspaceModel programExample()
{
    workspacemodel::WorkspaceModel chart;
    const chartfile::ReadResult read =
        chartfile::readChartFile(testsupport::sourcePath(QStringLiteral("assets/ProgramExample.flc")));
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    chartio::loadChart(chart, read.records);
    return chart;
}

// The example's IF asks "turnover >= 1000": a turnover of exactly 1,000 (40 units) meets the
// target, one just below it does not. Each answer is a run of its own, one after another on the
// same session, as the user runs the chart again.
TEST(RunSession, TheExampleMeetsItsTargetAtExactlyOneThousand)
{
    const struct
    {
        const char* units;
        const char* output;
    } runs[] = {
        {"40", "Target met: 1000"},
        {"39", "Below target: 975"},
        {"41", "Target met: 1025"},
    };
    const auto chart = programExample();
    SessionRig rig(chart);
    auto& [engine, session, console] = rig;
    for (const auto& r : runs) {
        console.lines.clear();
        ASSERT_TRUE(session.run(console)) << r.units;
        runOn(session, console);
        ASSERT_TRUE(console.pending) << r.units;
        console.answer(QString::fromLatin1(r.units));
        ASSERT_TRUE(session.answerEntered(console)) << r.units;
        runOn(session, console);
        EXPECT_EQ(session.state(), RunSession::State::Finished) << r.units;
        EXPECT_EQ(session.statusText(console), QStringLiteral("Finished.")) << r.units;
        EXPECT_EQ(console.lines, (QStringList{QStringLiteral("Units sold? ") + QLatin1String(r.units),
                                              QLatin1String(r.output)}));
    }
}

// A run answered 3, then one answered "abc", whose turnover keeps the first run's 75: that run
// finishes with errors, its variables and output as they are, until the next run starts
// ("Step" or "Run") or "Reset".
TEST(RunSession, FinishedWithErrorsLastsUntilTheNextRunStarts)
{
    const auto chart = programExample();
    SessionRig rig(chart);
    auto& [engine, session, console] = rig;
    const auto runAnswering = [&](const char* typed) {
        ASSERT_TRUE(session.run(console));
        runOn(session, console);
        ASSERT_TRUE(console.pending);
        console.answer(QString::fromLatin1(typed));
        ASSERT_TRUE(session.answerEntered(console));
        runOn(session, console);
        ASSERT_EQ(session.state(), RunSession::State::Finished);
    };
    const QString withErrors = QStringLiteral("Finished with errors: 1 statement failed, at node 3 \"Process\".");
    ASSERT_NO_FATAL_FAILURE(runAnswering("3"));
    EXPECT_EQ(session.statusText(console), QStringLiteral("Finished."));
    ASSERT_NO_FATAL_FAILURE(runAnswering("abc"));
    EXPECT_EQ(session.statusText(console), withErrors);
    EXPECT_EQ(console.lines.mid(2), (QStringList{QStringLiteral("Units sold? abc"),
                                                 QStringLiteral("Error at node 3 \"Process\": Run-time error 13 at 18: Type mismatch"),
                                                 QStringLiteral("Below target: 75")}));
    EXPECT_EQ(engine.VBS1.variable(QStringLiteral("turnover")), Value::whole(75));
    EXPECT_EQ(engine.VBS1.variable(QStringLiteral("Out")), Value::text(QStringLiteral("Below target: 75")));
    session.stop();   // nothing runs: the status stays
    EXPECT_EQ(session.statusText(console), withErrors);

    EXPECT_TRUE(session.step(console));   // a new run: Start
    EXPECT_EQ(session.failedStatements(), 0);
    EXPECT_EQ(session.statusText(console), QStringLiteral("Paused before node 2."));
    session.reset();
    ASSERT_NO_FATAL_FAILURE(runAnswering("abc"));
    EXPECT_EQ(session.statusText(console), withErrors);
    ASSERT_NO_FATAL_FAILURE(runAnswering("40"));   // a new run that "Run" starts
    EXPECT_EQ(session.statusText(console), QStringLiteral("Finished."));
    ASSERT_NO_FATAL_FAILURE(runAnswering("abc"));
    session.reset();
    EXPECT_EQ(session.failedStatements(), 0);
    EXPECT_EQ(session.statusText(console), QStringLiteral("Ready: \"Step\" or \"Run\" starts at the Start node."));
}

} // namespace
