// A chart's run and its generated code in a "," decimal locale: an answer is typed with the
// locale's decimal comma; results, watches and code keep '.' numbers.
#include "RunFixtures.h"
#include "chart/CodeGenerator.h"
#include "chart/RunEngine.h"
#include "chart/RunSession.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

using namespace runfixtures;

TEST(CommaLocale, RunPrintsAndReadsPlainNumbers)
{
    // The test stops at once if the comma locale could not be put in force, since the run below
    // would then show nothing about it.
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    // Worked through: the answer 2,5 is read as 2.5, so y = 2.5 / 4 + 0.5 = 1.125; the second
    // output joins 1 / 3 with CDbl("1.5") * 3 = 4.5, and the "1.5" inside the string is still read
    // with its '.'.
    const auto chart = chartOf({
        {"Start", "", "Dim x", 2, 0},
        {"Input", "x = 0", "\"Number?\"", 3, 0},
        {"Process", "y = x / 4 + 0.5", "", 4, 0},
        {"Output", "y", "", 5, 0},
        {"Output", "1 / 3 & \" \" & CDbl(\"1.5\") * 3", "", 6, 0},
        {"Stop", "", "", 0, 0},
    });
    runengine::RunEngine engine;
    runengine::RunSession session(engine);
    session.setChart(&chart);
    FakeConsole console;
    engine.setWatches(QStringLiteral("x,y"));
    // The first slice stops at the Input with a question pending, so it returns false before any
    // answer is given.
    ASSERT_TRUE(session.run(console));
    EXPECT_FALSE(session.runSlice(console, 100));
    ASSERT_TRUE(console.pending);
    // The answer is typed with the locale's comma and is echoed after the prompt as "Number?2,5".
    console.answer(QStringLiteral("2,5"));
    ASSERT_TRUE(session.answerEntered(console));
    EXPECT_FALSE(session.runSlice(console, 100));
    EXPECT_EQ(session.state(), runengine::RunSession::State::Finished);
    EXPECT_EQ(console.lines, (QStringList{QStringLiteral("Number?2,5"), QStringLiteral("1.125"),
                                          QStringLiteral("0.333333333333333 4.5")}));
    // Both watches print with '.' even though the answer used a comma.
    EXPECT_EQ(console.watches, (QStringList{QStringLiteral("x = 2.5"), QStringLiteral("y = 1.125")}));
    EXPECT_TRUE(console.notices.isEmpty()) << console.notices.join(QLatin1Char('|')).toStdString();

    // The generated code carries the captions' numbers as written.
    QStringList code;
    for (const codegen::Line& line : codegen::generate(chart, codegen::Language::Basic))
        code << line.text;
    EXPECT_TRUE(code.contains(QStringLiteral("   y = x / 4 + 0.5\r\n"))) << code.join(QString()).toStdString();
}
