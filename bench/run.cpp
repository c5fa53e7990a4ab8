// Running a chart as a program, headless: steps per second for a chart of 1,000 Process nodes
// run to the end (every node's statement parsed once and reused), and the memory of a cyclic
// chart over 1,000,000 steps stepped through the engine directly (it stays flat: the parsed
// texts, variables and watch lines are bounded). How soon "Stop" is served: the heaviest single
// statement a chart can run (string work up to the bound of one call), and one step of an
// Output node printing a million characters into the run console (the line is cut).
#include "chart/RunConsole.h"
#include "chart/RunEngine.h"
#include "chart/RunSession.h"
#include "chart/WorkspaceModel.h"
#include "tests/support/RunSampleChart.h"
#include "tools/console/RunConsoleWindow.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// A console that shows nothing.
class SilentConsole : public RunConsole
{
public:
    bool inputPending() const override { return false; }
    QString inputText() const override { return {}; }
    void takeInput(const QString&) override {}
    void clearInput() override {}
    void printPrompt(const QString&) override {}
    void showInput() override {}
    void printLine(const QString&) override { ++printed; }
    void notice(const QString&) override {}
    void message(const QString&) override {}
    void showWatches(const QStringList& lines) override { watchLines = lines.size(); }
    long long printed = 0;
    qsizetype watchLines = 0;
};

// Start, `processes` Process nodes, Stop, each leading to the next.
workspacemodel::WorkspaceModel straightChart(int processes)
{
    workspacemodel::WorkspaceModel m;
    const int start = m.createNode();
    m.node(start).title = QStringLiteral("Start");
    for (int k = 1; k <= processes; ++k) {
        const int i = m.createNode();
        m.node(i).title = QStringLiteral("Process");
        m.node(i).caption = QStringLiteral("total = total + %1: last = \"node \" & %1").arg(k);
    }
    const int stop = m.createNode();
    m.node(stop).title = QStringLiteral("Stop");
    for (int i = 1; i < stop; ++i)
        m.setNextShape(i, 1, i + 1);
    return m;
}

void BM_RunThousandProcessNodes(benchmark::State& state)
{
    const workspacemodel::WorkspaceModel chart = straightChart(1000);
    runengine::RunEngine engine;
    runengine::RunSession session(engine);
    session.setChart(&chart);
    SilentConsole console;
    long long steps = 0;
    for (auto _ : state) {
        session.run(console);
        while (session.runSlice(console, 1000)) {
        }
        steps += session.stepsThisRun();
    }
    state.counters["steps_per_second"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunThousandProcessNodes)->Unit(benchmark::kMillisecond);

long residentKilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;   // pages of 4 KiB
}

// Start -> Input-free loop: Process, Output, IF back to the Process node; two watches.
void BM_CyclicMillionSteps(benchmark::State& state)
{
    workspacemodel::WorkspaceModel chart = runfixtures::chartOf({
        {"Start", "", "", 2, 0},
        {"Process", "n = n + 1: s = Right(\"000\" & n, 3)", "", 3, 0},
        {"Output", "\"step \" & s", "", 4, 0},
        {"IF", "n Mod 2 = 0", "", 2, 2},
    });
    constexpr int kSteps = 1000000;
    for (auto _ : state) {
        runengine::RunEngine engine;
        engine.setWatches(QStringLiteral("n, s"));
        SilentConsole console;
        int node = 1;
        long before = 0;
        for (int i = 0; i < kSteps; ++i) {
            if (i == 10000)
                before = residentKilobytes();   // after the first texts are parsed
            node = engine.ExecuteStep(chart, node, console).next;
        }
        state.counters["rss_growth_kb"] = static_cast<double>(residentKilobytes() - before);
        state.counters["steps_per_second"] = benchmark::Counter(kSteps, benchmark::Counter::kIsRate);
        benchmark::DoNotOptimize(console.printed);
    }
}
BENCHMARK(BM_CyclicMillionSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

// A run yields between steps: the heaviest statement bounds how long "Stop" can wait.
void BM_HeaviestStatement(benchmark::State& state)
{
    static const char* const kWork[] = {"u = UCase(s): ", "t = Replace(s, \"a\", \"b\"): ",
                                        "v = String(1000000, \"a\"): ", "n = InStr(s, \"b\"): "};
    script::ScriptControl vbs;
    vbs.ExecuteStatement(QStringLiteral("s = String(1000000, \"a\")"));
    QString text;
    for (int i = 0; i < 100; ++i)   // more than one call may do: it ends at the bound
        text += QString::fromLatin1(kWork[state.range(0)]);
    text += QStringLiteral("x = 1");
    state.SetLabel(kWork[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(vbs.ExecuteStatement(text));
}
BENCHMARK(BM_HeaviestStatement)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One step of an Output node that prints String(1000000, "a") in the real console window.
void BM_ConsoleMillionCharacterOutputStep(benchmark::State& state)
{
    workspacemodel::WorkspaceModel chart = runfixtures::chartOf({
        {"Start", "", "", 2, 0},
        {"Output", "String(1000000, \"a\")", "", 2, 0},
    });
    runengine::RunEngine engine;
    RunConsoleWindow console;
    console.attachRun(&engine, &chart);
    console.show();
    console.stepCommand();   // the Start node
    for (auto _ : state)
        console.stepCommand();
}
BENCHMARK(BM_ConsoleMillionCharacterOutputStep)->Unit(benchmark::kMillisecond);

} // namespace
