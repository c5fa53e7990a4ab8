// The chart as BASIC and Pascal text: the example chart line by line, the walk's edge cases as a
// table, and the helpers that go with the generator.
#include "chart/CodeGenerator.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>

using namespace codegen;
using workspacemodel::WorkspaceModel;

namespace {

struct NodeSpec
{
    QString title, caption, data;
    int exit1 = 0, exit2 = 0;
};

// Nodes 1..n from the specs, in order.
WorkspaceModel chart(const std::vector<NodeSpec>& nodes)
{
    WorkspaceModel m;
    for (const NodeSpec& spec : nodes) {
        const int i = m.createNode();
        m.node(i).title = spec.title;
        m.node(i).caption = spec.caption;
        m.node(i).controlData = spec.data;
    }
    for (size_t k = 0; k < nodes.size(); ++k) {
        m.setNextShape(static_cast<int>(k) + 1, 1, nodes[k].exit1);
        m.setNextShape(static_cast<int>(k) + 1, 2, nodes[k].exit2);
    }
    return m;
}

// The lines as the view holds them after writing (a later write of a line wins).
std::map<int, QString> written(const std::vector<Line>& lines)
{
    std::map<int, QString> out;
    for (const Line& l : lines)
        out[l.index] = l.text;
    return out;
}

const std::vector<NodeSpec> kExample = {
    {"Start", "", "Dim a, b", 2},
    {"Input", "a", "Number?", 3},
    {"Process", "b = a * 2", "", 4},
    {"Output", "b", "", 5},
    {"Stop", "", "", 0},
};

TEST(CodeGenerator, ExampleChartInBasic)
{
    const std::map<int, QString> expected = {
        {0, "Dim a, b\r\n"},
        {1, "Sub Main()\r\n"},
        {2, "   a = Inputbox(Number?)\r\n"},
        {3, "   b = a * 2\r\n"},
        {4, "   MsgBox b\r\n"},
        {5, "End Sub"},
    };
    EXPECT_EQ(written(generate(chart(kExample), Language::Basic)), expected);
}

TEST(CodeGenerator, ExampleChartInPascal)
{
    const std::map<int, QString> expected = {
        {0, "Program PascalFlow;"},
        {1, "Var a; b"},
        {2, "Begin \r\n"},
        {3, "    Write(Number?);"},
        {4, "    Readln(a);\r\n"},
        {5, "    b := a * 2;\r\n"},
        {6, "    Writeln(b);\r\n"},
        {7, "End."},
    };
    EXPECT_EQ(written(generate(chart(kExample), Language::Pascal)), expected);
}

struct WalkCase
{
    const char* name;
    std::vector<NodeSpec> nodes;
    Language language;
    std::map<int, QString> expected;
};

class CodeGeneratorWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(CodeGeneratorWalk, WritesTheLines)
{
    const WalkCase& c = GetParam();
    EXPECT_EQ(written(generate(chart(c.nodes), c.language)), c.expected);
}

const Language kB = Language::Basic, kP = Language::Pascal;
INSTANTIATE_TEST_SUITE_P(
    Table, CodeGeneratorWalk,
    ::testing::Values(
        WalkCase{"no_start_node", {{"Process", "x = 1", "", 0}}, kB,
                 {{0, "\r\n"}, {1, "Sub Main()\r\n"}, {2, "End Sub"}}},
        WalkCase{"start_without_exit", {{"Start", "", "Dim x", 0}}, kB,
                 {{0, "Dim x\r\n"}, {1, "Sub Main()\r\n"}, {3, "End Sub"}}},
        WalkCase{"lowest_start_counts", {{"Process", "", "", 0}, {"Start", "", "Dim late", 0}, {"Start", "", "Dim later", 0}},
                 kB, {{0, "Dim late\r\n"}, {1, "Sub Main()\r\n"}, {3, "End Sub"}}},
        WalkCase{"node_without_role_leaves_its_line", {{"Start", "", "", 2}, {"Note", "x", "", 3}, {"Start", "", "", 4},
                                                       {"Process", "y = 2", "", 5}, {"Stop", "", ""}},
                 kB, {{0, "\r\n"}, {1, "Sub Main()\r\n"}, {4, "   y = 2\r\n"}, {5, "End Sub"}}},
        WalkCase{"titles_compare_exactly", {{"Start", "", "", 2}, {"process", "y = 2", "", 3}, {"stop", "", ""}}, kB,
                 {{0, "\r\n"}, {1, "Sub Main()\r\n"}, {5, "End Sub"}}},
        WalkCase{"if_follows_exit_1_only", {{"Start", "", "", 2}, {"IF", "x > 1", "", 3, 4}, {"Output", "\"no\"", "", 5},
                                            {"Output", "\"yes\"", "", 5}, {"Stop", "", ""}},
                 kB, {{0, "\r\n"}, {1, "Sub Main()\r\n"}, {2, "   If x > 1 Then"}, {3, "   MsgBox \"no\"\r\n"}, {4, "End Sub"}}},
        WalkCase{"pascal_quotes_and_ampersands",
                 {{"Start", "", "DIM s, t", 2}, {"Output", "\"a\" & s", "", 3}, {"Process", "t = \"x\" & s", "", 4},
                  {"IF", "s = \"y\"", "", 5}, {"Input", "s more", "\"Name\" & t", 6}, {"Stop", "", ""}},
                 kP,
                 {{0, "Program PascalFlow;"}, {1, "Var s; t"}, {2, "Begin \r\n"}, {3, "    Writeln('a' , s);\r\n"},
                  {4, "    t := 'x' + s;\r\n"}, {5, "    If s = 'y' Then"}, {6, "    Write('Name' , t);"},
                  {7, "    Readln(s);\r\n"}, {8, "End."}}},
        WalkCase{"input_without_caption_writes_no_assignment", {{"Start", "", "", 2}, {"Input", "", "p", 3}, {"Stop", "", ""}}, kB,
                 {{0, "\r\n"}, {1, "Sub Main()\r\n"}, {3, "End Sub"}}},
        WalkCase{"pascal_input_without_caption_keeps_its_write",
                 {{"Start", "", "", 2}, {"Input", "", "p", 3}, {"Stop", "", ""}}, kP,
                 {{0, "Program PascalFlow;"}, {1, ""}, {2, "Begin \r\n"}, {3, "    Write(p);"}, {5, "End."}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodeGenerator, CyclicPathEndsAtTheLastLine)
{
    const auto lines = generate(chart({{"Start", "", "", 2}, {"Process", "x = x + 1", "", 3}, {"Process", "y = 1", "", 2}}),
                                Language::Basic);
    const auto view = written(lines);
    EXPECT_EQ(view.rbegin()->first, kLastLine);
    EXPECT_EQ(view.at(kLastLine), QStringLiteral("End Sub"));
    EXPECT_EQ(view.at(999), QStringLiteral("   y = 1\r\n"));
    EXPECT_EQ(view.size(), 1001u);
}

// The first nodes of a chart, then a chain along exit 1 from the node after them up to node 30,
// and node 31, which loops on itself: a path long enough for the If's 20 steps on either side.
WorkspaceModel withLongTail(std::vector<NodeSpec> nodes)
{
    for (int i = static_cast<int>(nodes.size()) + 1; i <= 30; ++i)
        nodes.push_back({"Process", "", "", i + 1});
    nodes.push_back({"Stop", "", "", 31});
    return chart(nodes);
}

// The step k of path A (exit 2, then exit 1 on) at which it first meets path B (exit 1, then
// exit 1 on) after both have left the If: the two exits themselves (A0, B0) are not compared.
TEST(CodeGenerator, EndOfIf)
{
    const struct
    {
        const char* name;
        WorkspaceModel chart;
        int ifIndex, end;
    } cases[] = {
        // 1 IF: exit 1 -> 2 -> 4, exit 2 -> 3 -> 4: A1 = 4 = B1.
        {"one node on either way",
         withLongTail({{"IF", "", "", 2, 3}, {"Process", "", "", 4}, {"Process", "", "", 4}}), 1, 1},
        // 1 IF: exit 1 -> 3, exit 2 -> 2 -> 3: A1 = 3 is B0, which is not compared; A2 = 4 = B1.
        {"exit 1 straight to the join", withLongTail({{"IF", "", "", 3, 2}, {"Process", "", "", 3}}), 1, 2},
        // 1 IF: exit 1 -> 2 -> 3, exit 2 -> 3: A0 = 3 = B1 is not compared; A1 = 4 = B2.
        {"exit 2 straight to the join", withLongTail({{"IF", "", "", 2, 3}, {"Process", "", "", 3}}), 1, 1},
        // Both exits to node 2: A1 = 3 = B1.
        {"both exits to one node", withLongTail({{"IF", "", "", 2, 2}}), 1, 1},
        // Paths that run out of nodes (an empty exit) give 0 instead of failing.
        {"paths that run out",
         chart({{"IF", "", "", 2, 3}, {"Process", "", "", 4}, {"Process", "", "", 4}, {"Stop", "", ""}}), 1, 0},
        {"the template", withLongTail({{"IF", "", "", 2, 3}}), 0, 0},
        {"no such node", withLongTail({{"IF", "", "", 2, 3}}), 99, 0},
        {"two loops that never meet",
         chart({{"IF", "", "", 2, 3}, {"Process", "", "", 2}, {"Process", "", "", 3}}), 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(endOfIf(c.chart, c.ifIndex), c.end) << c.name;
}

TEST(CodeGenerator, FirstPartAndLastPart)
{
    struct Case
    {
        QString text, delimiter, first, last;
    };
    const Case cases[] = {
        {"x = 5", "=", "x", "5"},
        {"abc", "=", "", "abc"},
        {"  abc  ", "=", "", "abc"},
        {"a := b", ":=", "a", "= b"},  // the rest of a longer delimiter stays
        {"a=b=c", "=", "a", "b=c"},
        {"", "=", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstPart(c.text, c.delimiter), c.first) << c.text.toStdString();
        EXPECT_EQ(lastPart(c.text, c.delimiter), c.last) << c.text.toStdString();
    }
}

TEST(CodeGenerator, DataString)
{
    WorkspaceModel m = chart({{"Start", "", ""}, {"IF", "", ""}});
    m.node(2).shape = workspacemodel::kDiamond;
    EXPECT_EQ(dataString(m, 2), QString(QChar(3)) + QChar(2));
    EXPECT_EQ(dataString(m, 0), QString(QChar(m.node(0).shape)) + QChar(0));
    EXPECT_EQ(dataString(m, 3), QString());
}

TEST(CodeGenerator, CountWordsIn)
{
    const std::pair<QString, int> cases[] = {
        {"one two\r\nthree", 2},
        {"one", 0},
        {"one   two", 2},  // three blanks shrink to two: an empty piece remains
        {"one  two", 1},
        {"one    two", 2},  // four blanks become two
        {"", -1},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(countWordsIn(text), count) << text.toStdString();
}

} // namespace
