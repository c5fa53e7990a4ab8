// Chart files: opening, showing and closing charts up to the node bound (100,000) through the
// main window's commands, saving, plus the bare encoding and decoding for reference.
//
// OpenAndShow opens a chart in each of the layouts of tests/support/BigCharts.h that open
// within the bounds of kGrowthLayouts and reports the open (reading the file, rebuilding nodes
// and connectors, creating the node widgets and painting the workspace once) and the close (the
// main window and everything in it taken down) apart. Reopen10x opens the same 10,000-node chart
// ten times in a row and reports the resident memory after the first and the tenth open, and
// the growth over the last five opens: it must not grow per open. OpenWorstChart opens the
// heaviest chart within both bounds: 100,000 nodes of 255 x 255 pixels whose captions fill the
// 256 MB file bound (2,600 bytes each, as one line or as lines of 20 characters); a node shapes
// only the text it can show, so this stays within seconds. It reports the time and the peak
// resident memory.
//
// `bench-chartfile --growth-check [--all]` runs no benchmark: it opens and closes each layout
// of kGrowthLayouts at 25,000 and at 100,000 nodes (the best processor time of several runs
// each) and fails when four times the nodes take more than six times as long, which a path that
// grows with the square of the nodes does; a layout over the ratio is measured once more before
// it fails, so that a moment of load fails nothing. .ci/run runs it.
//
// `bench-chartfile --actions [layout,...] [nodes,...]` prints what each thing a user does on a
// chart costs (support/ChartActions.h: scroll steps, a drag step, clicks, F4, Ctrl+F5, Save,
// New, the open again, the close) with each open's peak memory, a row per layout, size and
// action, each chart in a process of its own within memory and time bounds
// (support/ActionTable.h). `bench-chartfile --action-check` (`make action-check`, run by
// .ci/run) fails when a scroll step or a drag step on 10,000 nodes in view costs more than a
// floor measured in the same run allows, or when 100,000 nodes of their own colour take more
// than 1 GiB at the open's peak.
#include "platform/Forms.h"
#include "tests/support/ScriptedDialogs.h"
#include "workspace/ChartCommands.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"
#include "app/Startup.h"
#include "chart/ChartFile.h"
#include "windows/WindowPresentation.h"
#include "support/ActionTable.h"
#include "support/ChartActions.h"
#include "support/ChartSession.h"
#include "support/ProcessMemory.h"
#include "support/QtBenchmarkApp.h"
#include "tests/support/BigCharts.h"

#include <QApplication>
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Nodes in rows of 100, 90 pixels apart; each leads to the next, and every fifth node is an
// If node whose second exit skips ahead.
// Node k (from 1) of a chart of `nodes` nodes in rows of a hundred: Process nodes, every fifth
// an IF whose second exit skips two nodes.
chartfile::ShapeRecord nodeOf(int k, int nodes)
{
    chartfile::ShapeRecord r;
    r.left = ((k - 1) % 100) * 90 + 10;
    r.top = ((k - 1) / 100) * 70 + 10;
    const bool isIf = k % 5 == 0;
    r.kind = isIf ? 3 : 1;
    r.width = 71;
    r.height = isIf ? 51 : 34;
    r.title = isIf ? QStringLiteral("IF") : QStringLiteral("Process");
    r.caption = QStringLiteral("step %1").arg(k);
    r.fillColor = chartfile::colorText(0xC0FFFF);
    r.foreColor = chartfile::colorText(0);
    r.fontName = QStringLiteral("arial");
    r.next1 = k < nodes ? k + 1 : 0;
    r.next2 = isIf && k + 3 <= nodes ? k + 3 : 0;
    return r;
}

QList<chartfile::ShapeRecord> chartOf(int nodes)
{
    QList<chartfile::ShapeRecord> records;
    for (int k = 1; k <= nodes; ++k)
        records << nodeOf(k, nodes);
    return records;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// As the event loop does once it is idle again: nodes removed by a clear are deleted.
void deleteRemoved() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

struct Session
{
    Session()
    {
        main = startup::createMainWindow();
        main->resize(1280, 900);
        main->show();
        editor = ChartEditor::of(main);
        settle();
    }
    ~Session()
    {
        presentation::UnloadFormsExcept(QString());
        Forms::reset();
        delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    FlowChart* main = nullptr;
    ChartEditor* editor = nullptr;
    ScriptedDialogs dialogs;
};

struct OpenClose
{
    double openMs = 0, closeMs = 0;        // on the clock
    double openCpuMs = 0, closeCpuMs = 0;  // processor time
    long openFaults = 0;
};

// Opens the chart at `path` in a main window made for it, shows it, and closes the window.
OpenClose openAndClose(const QString& path)
{
    OpenClose out;
    auto session = std::make_unique<Session>();
    QElapsedTimer t;
    const long faults = processmemory::minorFaults();
    double cpu = chartsession::processorMs();
    t.start();
    chartcommands::OpenFlowChart(session->main, session->editor, path);
    settle();
    out.openMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
    out.openCpuMs = chartsession::processorMs() - cpu;
    out.openFaults = processmemory::minorFaults() - faults;
    cpu = chartsession::processorMs();
    t.restart();
    session.reset();
    out.closeMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
    out.closeCpuMs = chartsession::processorMs() - cpu;
    return out;
}

// The layouts that the growth check and OpenAndShow take. One that waits for a fix (what for
// is said) is left out, as it would take too much time or memory at 100,000 nodes; `--all`
// takes it all the same (in a shell bounded with `ulimit -v`).
struct GrowthLayout
{
    bigcharts::Layout layout;
    bool checked;
    const char* waitsFor;
};
constexpr std::array<GrowthLayout, 10> kGrowthLayouts{{
    {bigcharts::Layout::Rows, true, ""},
    {bigcharts::Layout::Captions, true, ""},
    {bigcharts::Layout::Grid, true, ""},
    {bigcharts::Layout::Point, true, ""},
    {bigcharts::Layout::Stairs, true, ""},
    {bigcharts::Layout::Random, true, ""},
    {bigcharts::Layout::Colours, true, ""},
    {bigcharts::Layout::Sizes, true, ""},
    {bigcharts::Layout::Fonts, true, ""},
    {bigcharts::Layout::FanIn, true, ""},
}};

void BM_OpenAndShow(benchmark::State& state)
{
    const auto layout = static_cast<bigcharts::Layout>(state.range(0));
    const int nodes = static_cast<int>(state.range(1));
    state.SetLabel(bigcharts::nameOf(layout));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.flc"));
    if (!bigcharts::write(path, layout, nodes)) {
        state.SkipWithError("the chart could not be written");
        return;
    }
    std::vector<double> opens, closes;
    long faults = 0;
    for (auto _ : state) {
        const OpenClose run = openAndClose(path);
        opens.push_back(run.openMs);
        closes.push_back(run.closeMs);
        faults = run.openFaults;
        state.SetIterationTime((run.openMs + run.closeMs) / 1e3);
    }
    std::sort(opens.begin(), opens.end());
    std::sort(closes.begin(), closes.end());
    state.counters["open_ms"] = opens[opens.size() / 2];
    state.counters["close_ms"] = closes[closes.size() / 2];
    state.counters["open_page_faults"] = static_cast<double>(faults);
    state.counters["rss_peak_MiB"] = processmemory::peakResidentMiB();
}

void openAndShowArguments(benchmark::internal::Benchmark* b)
{
    for (const GrowthLayout& l : kGrowthLayouts) {
        for (int nodes : {1000, 10000, 100000}) {
            if (l.checked || nodes <= 1000)
                b->Args({static_cast<int>(l.layout), nodes});
        }
    }
}
BENCHMARK(BM_OpenAndShow)->Apply(openAndShowArguments)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Writes the chart of 100,000 nodes whose captions take all the room the file bound leaves:
// `lineLength` 0 gives one line per caption, else lines of that many characters. Each caption
// starts with its node's number, so that no two are alike and none is shared. Written record by
// record, so that the benchmark's heap holds none of it when the chart is opened.
bool writeWorstChart(const QString& path, int lineLength)
{
    QString caption;
    for (int k = 0; caption.size() < 2600; ++k) {
        if (lineLength > 0 && k > 0 && k % lineLength == 0)
            caption += QStringLiteral("\r\n");
        caption += QLatin1Char(static_cast<char>('a' + k % 26));
    }
    caption.truncate(2600);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int k = 1; k <= chartfile::kMaxNodes; ++k) {
        chartfile::ShapeRecord r = nodeOf(k, chartfile::kMaxNodes);
        r.width = 255;
        r.height = 255;
        const QString number = QString::number(k);
        r.caption = number + caption.mid(number.size());
        if (file.write(chartfile::encodeRecord(r)) < 0)
            return false;
    }
    return file.flush();
}

void BM_OpenWorstChart(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("worst.flc"));
    if (!writeWorstChart(path, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the chart could not be written");
        return;
    }
    // What the writing freed, the heap would keep: given back, so that the open touches fresh
    // memory as it does in a program that has just started.
    processmemory::giveBackFreedMemory();
    Session s;
    double ms = 0;
    long faults = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        faults = processmemory::minorFaults();
        t.start();
        chartcommands::OpenFlowChart(s.main, s.editor, path);
        settle();
        ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        faults = processmemory::minorFaults() - faults;
    }
    state.counters["page_faults"] = static_cast<double>(faults);
    state.counters["nodes"] = s.editor->model().nodeCount();
    state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / (1 << 20);
    state.counters["open_ms"] = ms;
    state.counters["rss_peak_MiB"] = processmemory::peakResidentMiB();
}
BENCHMARK(BM_OpenWorstChart)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Reopen10x(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.flc"));
    chartfile::writeChartFile(path, chartOf(static_cast<int>(state.range(0))));
    Session s;
    double first = 0, fifth = 0, last = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            s.editor->mnuNewItm_Click();
            settle();
            deleteRemoved();
            chartcommands::OpenFlowChart(s.main, s.editor, path);
            settle();
            deleteRemoved();
            (i == 0 ? first : last) = processmemory::residentMiB();
            if (i == 4)
                fifth = last;
        }
    }
    state.counters["rss_first_MiB"] = first;
    state.counters["rss_tenth_MiB"] = last;
    state.counters["rss_growth_MiB"] = last - first;
    // Growth over the last five opens alone: what settles in the first few opens (the heap's
    // layout) apart from what every open would add.
    state.counters["rss_growth_last5_MiB"] = last - fifth;
}
BENCHMARK(BM_Reopen10x)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Save(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.flc"));
    const QString target = dir.filePath(QStringLiteral("saved.flc"));
    chartfile::writeChartFile(source, chartOf(static_cast<int>(state.range(0))));
    Session s;
    chartcommands::OpenFlowChart(s.main, s.editor, source);
    settle();
    for (auto _ : state) {
        s.dialogs.files.enqueue(target);
        s.main->ui().mnuSaveAsItm->trigger();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Save)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_DecodeOnly(benchmark::State& state)
{
    const QByteArray bytes = chartfile::encodeChart(chartOf(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(chartfile::decodeChart(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EncodeOnly(benchmark::State& state)
{
    const QList<chartfile::ShapeRecord> records = chartOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(chartfile::encodeChart(records));
}
BENCHMARK(BM_EncodeOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The processor time of one open and close of `layout` at `nodes` nodes: the best of `runs`,
// in ms; -1 when the chart could not be written.
double bestOpenAndClose(bigcharts::Layout layout, int nodes, int runs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.flc"));
    if (!bigcharts::write(path, layout, nodes))
        return -1;
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        const OpenClose run = openAndClose(path);
        const double ms = run.openCpuMs + run.closeCpuMs;
        if (best < 0 || ms < best)
            best = ms;
    }
    return best;
}

// Four times the nodes may take at most six times as long, in every layout checked. A ratio
// of processor times of one process: it does not depend on how fast the build or the machine
// is, and hardly on what else the machine runs; the best of several runs, and a layout over the
// ratio measured once more, with the best of both measurements kept. A run of 100,000 nodes of
// less than kFloorMs is too short for a ratio to mean anything and passes.
int growthCheck(bool all)
{
    constexpr int kSmall = 25000, kLarge = 100000, kSmallRuns = 3, kLargeRuns = 2;
    constexpr double kMaxRatio = 6.0, kFloorMs = 300;
    int failures = 0;
    std::printf("%-10s %12s %12s %8s   (processor ms, best of %d and %d runs)\n", "layout", "25,000",
                "100,000", "ratio", kSmallRuns, kLargeRuns);
    for (const GrowthLayout& l : kGrowthLayouts) {
        const char* name = bigcharts::nameOf(l.layout);
        if (!l.checked && !all) {
            std::printf("%-10s not checked: waits for %s\n", name, l.waitsFor);
            continue;
        }
        double small = -1, large = -1;
        bool ok = false;
        for (int attempt = 0; attempt < 2 && !ok; ++attempt) {
            const double s = bestOpenAndClose(l.layout, kSmall, kSmallRuns);
            const double b = bestOpenAndClose(l.layout, kLarge, kLargeRuns);
            if (s <= 0 || b <= 0)
                break;
            small = small < 0 ? s : std::min(small, s);
            large = large < 0 ? b : std::min(large, b);
            ok = large < kFloorMs || large <= kMaxRatio * small;
        }
        if (small <= 0 || large <= 0) {
            std::printf("%-10s the chart could not be written\n", name);
            ++failures;
            continue;
        }
        std::printf("%-10s %12.1f %12.1f %8.2f%s\n", name, small, large, large / small,
                    ok ? "" : "  more than 6 times as long, twice: the open or close grows faster than the nodes");
        std::fflush(stdout);
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}

// "a,b,c" as a list; empty for "".
QStringList listOf(const char* text) { return QString::fromLocal8Bit(text).split(QLatin1Char(','), Qt::SkipEmptyParts); }

} // namespace

int main(int argc, char** argv)
{
    const auto is = [&](int i, const char* option) { return argc > i && std::strcmp(argv[i], option) == 0; };
    // The actions run on the tests' screen, where the main window shows maximized.
    const bool actions = is(1, "--actions") || is(1, "--action-case") || is(1, "--action-check")
        || is(1, "--action-check-case");
    if (actions) {
        chartsession::useTestScreen();
        chartsession::quietPlatformNotes();
    }
    const QtBenchmarkApp app(argc, argv);
    if (is(1, "--growth-check"))
        return growthCheck(is(2, "--all"));
    if (is(1, "--actions")) {
        QList<int> sizes;
        for (const QString& n : listOf(argc > 3 ? argv[3] : "1000,10000,100000"))
            sizes << n.toInt();
        return actiontable::actionTable(listOf(argc > 2 ? argv[2] : ""), sizes, {});
    }
    if (is(1, "--action-check"))
        return actiontable::actionCheck({});
    if ((is(1, "--action-case") || is(1, "--action-check-case")) && argc > 3) {
        const std::optional<bigcharts::Layout> layout = bigcharts::layoutNamed(QString::fromLocal8Bit(argv[2]));
        if (!layout)
            return 2;
        chartactions::CaseRun run(*layout, std::atoi(argv[3]));
        const bool ok = is(1, "--action-case")
            ? run.runAll(is(4, "--open-only"))
            : run.runCheck(actiontable::kCheckRounds, actiontable::stepBound);
        // What is left is the process's to give back: no taking down of 100,000 widgets.
        std::fflush(stdout);
        std::_Exit(ok ? 0 : 1);
    }
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
