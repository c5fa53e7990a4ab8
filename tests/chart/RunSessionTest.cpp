// A run through the session: an answer the engine does not take, whichever way it is given.
#include "RunFixtures.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <optional>

using namespace runfixtures;
using runengine::RunEngine;
using runengine::RunSession;
using script::Value;

namespace {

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

} // namespace
