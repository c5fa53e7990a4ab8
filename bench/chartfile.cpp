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
// each, the sizes in turn) and fails when four times the nodes take more than six times as
// long, or on a busy machine more than 1.5 times the growth of a floor measured around the
// same runs (at most ten times), which a path that grows with the square of the nodes does; a
// layout over its bound is measured once more before it fails, so that a moment of load fails
// nothing. .ci/run runs it.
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

// The growth check's floor: the processor time, in ms, of making as many plain widgets as a
// chart of `nodes` nodes in `layout` has nodes, each placed where its node stands, named as its
// node is captioned and shown, in a window that is never shown, and of taking them down again.
// Qt makes, polishes and deletes the children of a hidden window in time linear in their count,
// and they come from the same heap as the nodes do, so this work grows with the nodes by
// construction and loses to a busy machine's caches and memory as an open of the chart does.
// No code of the program runs in it: a fault of the program cannot make the floor grow too.
// (Children of a window on screen would not do: Qt's paint walk through siblings goes deeper
// with each one.)
double plainWidgetsMs(bigcharts::Layout layout, int nodes)
{
    const double cpu = chartsession::processorMs();
    {
        QWidget window;
        window.resize(1280, 900);
        for (int k = 1; k <= nodes; ++k) {
            auto* widget = new QWidget(&window);
            const QPoint at = bigcharts::placeOf(layout, k);
            widget->setGeometry(at.x(), at.y(), 71, 34);
            widget->setObjectName(QStringLiteral("step %1").arg(k));
            widget->show();
        }
        settle();
    }
    settle();
    return chartsession::processorMs() - cpu;
}

// The growth check's sizes and what it measures at each: the best processor time in ms of the
// chart's open and close, and of the floor, at kGrowthSizes[0] and kGrowthSizes[1] nodes.
constexpr std::array<int, 2> kGrowthSizes{25000, 100000};
struct GrowthMeasure
{
    std::array<double, 2> chartMs{-1, -1}, floorMs{-1, -1};

    static void keepBest(double& best, double ms)
    {
        if (best < 0 || ms < best)
            best = ms;
    }
    double chartRatio() const { return chartMs[1] / chartMs[0]; }
    double floorRatio() const { return floorMs[1] / floorMs[0]; }
};

// Opens and closes the charts at `paths` (of kGrowthSizes nodes) small, large, small, large,
// small, so that both sizes see the same load, each run between two runs of the floor at its
// size, so that the floor sees the load the chart saw; the best of each is kept in `m`.
void measureGrowth(bigcharts::Layout layout, const std::array<QString, 2>& paths, GrowthMeasure& m)
{
    for (const int size : {0, 1, 0, 1, 0}) {
        GrowthMeasure::keepBest(m.floorMs[size], plainWidgetsMs(layout, kGrowthSizes[size]));
        const OpenClose run = openAndClose(paths[size]);
        GrowthMeasure::keepBest(m.chartMs[size], run.openCpuMs + run.closeCpuMs);
        GrowthMeasure::keepBest(m.floorMs[size], plainWidgetsMs(layout, kGrowthSizes[size]));
    }
}

// Four times the nodes may take six times the processor time when the floor of the same run
// takes four times its own, and as much more as the floor takes more: kMaxRatio / 4 times the
// floor's ratio, never less than kMaxRatio. A ratio of processor times of one process does not
// depend on how fast the build or the machine is, but a busy machine (other builds on the same
// cores) takes more from a 100,000-node run than from a 25,000-node one, whose memory fits the
// caches better; the floor loses the same way at the same moments, so judged against it
// a path that only grows with the nodes passes however busy the machine is, while one that
// grows with their square (sixteen times, four times the floor's growth) fails. The bound is
// never above kMostRatio, so that a floor that grew oddly cannot let such a path through.
constexpr double kMaxRatio = 6.0, kMostRatio = 10.0;
double growthBound(double floorRatio) { return std::clamp(kMaxRatio / 4 * floorRatio, kMaxRatio, kMostRatio); }

// Each layout checked is measured (measureGrowth), and a layout over its bound once more, with
// the best of both measurements kept, so that a moment of load fails nothing; one over
// kMostRatio is not measured again (a path that grows with the square of the nodes can take
// minutes a run). A run of 100,000 nodes of less than kShortestMs is too short for a ratio to
// mean anything and passes.
int growthCheck(bool all)
{
    constexpr double kShortestMs = 300;
    int failures = 0;
    std::printf("Processor ms of an open and close (best of 3 and 2 runs) and of the floor, as many plain widgets\n"
                "made and taken down around each run (best of 6 and 4); a layout may take %.1f times the floor's\n"
                "ratio, no less than %.0f and no more than %.0f.\n",
                kMaxRatio / 4, kMaxRatio, kMostRatio);
    std::printf("%-10s %9s %9s %6s   %13s %9s %6s   %6s\n", "layout", "25,000", "100,000", "ratio", "floor 25,000",
                "100,000", "ratio", "bound");
    std::fflush(stdout);
    for (const GrowthLayout& l : kGrowthLayouts) {
        const char* name = bigcharts::nameOf(l.layout);
        if (!l.checked && !all) {
            std::printf("%-10s not checked: waits for %s\n", name, l.waitsFor);
            continue;
        }
        QTemporaryDir dir;
        const std::array<QString, 2> paths{dir.filePath(QStringLiteral("small.flc")),
                                           dir.filePath(QStringLiteral("large.flc"))};
        if (!bigcharts::write(paths[0], l.layout, kGrowthSizes[0])
            || !bigcharts::write(paths[1], l.layout, kGrowthSizes[1])) {
            std::printf("%-10s the chart could not be written\n", name);
            ++failures;
            continue;
        }
        GrowthMeasure m;
        bool ok = false;
        int measured = 0;
        do {
            measureGrowth(l.layout, paths, m);
            ++measured;
            ok = m.chartMs[1] < kShortestMs || m.chartRatio() <= growthBound(m.floorRatio());
            // Far over, no load did that to runs of both sizes in turn: not measured again.
        } while (!ok && measured < 2 && m.chartRatio() <= kMostRatio);
        std::printf("%-10s %9.1f %9.1f %6.2f   %13.1f %9.1f %6.2f   %6.2f%s\n", name, m.chartMs[0],
                    m.chartMs[1], m.chartRatio(), m.floorMs[0], m.floorMs[1], m.floorRatio(),
                    growthBound(m.floorRatio()),
                    ok              ? ""
                    : measured == 2 ? "  over the bound, twice: the open or close grows faster than the nodes"
                                    : "  far over the bound: the open or close grows faster than the nodes");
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
    if (actions)
        chartsession::useTestScreen();
    if (actions || is(1, "--growth-check"))
        chartsession::quietPlatformNotes();
    QtBenchmarkApp app(argc, argv);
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
        // What is left is the process's to give back: no taking down of 100,000 widgets. Only
        // the folders on disk would outlive it.
        run.removeFolder();
        app.removeScratch();
        std::fflush(stdout);
        std::_Exit(ok ? 0 : 1);
    }
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
