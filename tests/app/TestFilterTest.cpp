// The test programs fail when their gtest filter selects nothing, or when one pattern of it
// selects nothing: a renamed suite must turn its ctest entry red, not leave it green and empty.
#include "support/FilterCheck.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

using testsupport::matchesFilterPattern;
using testsupport::patternsSelectingNothing;

TEST(TestFilter, PatternsMatchAsGtestMatchesThem)
{
    const struct
    {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"Suite.Test", "Suite.Test", true},
        {"Suite.Test", "Suite.*", true},
        {"Suite.Test", "*", true},
        {"Suite.Test", "*Test", true},
        {"Suite.Test", "S?ite.T*t", true},
        {"Suite.Test", "*ui*es*", true},
        {"Suite.Test", "Suite", false},
        {"Suite.Test", "Suite.Tes", false},
        {"Suite.Test", "?Suite.Test", false},
        {"Suite.Test", "suite.test", false},  // gtest filters know letter case
        {"A.B", "A.B*", true},
        {"A.B", "**B", true},
        {"", "*", true},
        {"", "?", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesFilterPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(TestFilter, NamesEachPositivePatternThatSelectsNothing)
{
    const std::vector<std::string> tests = {"Chart.Open", "Chart.Save", "WindowUnderWindowManager.Raise"};
    using Idle = std::vector<std::string>;
    EXPECT_EQ(patternsSelectingNothing("Chart.*", tests), Idle{});
    EXPECT_EQ(patternsSelectingNothing("", tests), Idle{});
    EXPECT_EQ(patternsSelectingNothing("-*UnderWindowManager*", tests), Idle{});
    EXPECT_EQ(patternsSelectingNothing("Chart.*:Renamed*", tests), Idle{"Renamed*"});
    EXPECT_EQ(patternsSelectingNothing("*UnderWindowManager*-*Raise", tests),
              Idle{"*UnderWindowManager*"});
    EXPECT_EQ(patternsSelectingNothing("-*", tests), Idle{"*"});
    EXPECT_EQ(patternsSelectingNothing("Chart.*", {}), Idle{"Chart.*"});
}

// This test program run as a process with a filter, to its exit status, as ctest runs it.
TEST(TestFilter, AProgramWhoseFilterSelectsNothingFails)
{
    const struct
    {
        const char* filter;
        int status;
        const char* says;  // on stderr; nullptr: nothing asked
    } cases[] = {
        {"TestFilter.PatternsMatch*", 0, nullptr},
        {"NoSuchSuite.*", 1, "the filter pattern \"NoSuchSuite.*\" selects no test"},
        {"TestFilter.PatternsMatch*:Renamed.*", 1, "the filter pattern \"Renamed.*\" selects no test"},
        {"TestFilter.PatternsMatch*-TestFilter.*", 1, "nothing ran"},
    };
    for (const auto& c : cases) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_color=no"),
                     QStringLiteral("--gtest_filter=") + QString::fromLatin1(c.filter)});
        ASSERT_TRUE(child.waitForFinished(120000)) << c.filter;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << c.filter;
        EXPECT_EQ(child.exitCode(), c.status) << c.filter;
        const QByteArray errors = child.readAllStandardError();
        if (c.says) {
            EXPECT_TRUE(errors.contains(c.says)) << c.filter << ":\n" << errors.toStdString();
        }
    }
}
