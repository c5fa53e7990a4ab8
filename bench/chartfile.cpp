// Chart files: opening and showing, and saving, charts of 100 to 100,000 (the node bound)
// nodes through the main window's commands, plus the bare encoding and decoding for
// reference. Open and show covers reading the file, rebuilding nodes and connectors, creating
// the node widgets and painting the workspace once; x_decode is its ratio to decoding the same
// file alone (the floor). Reopen10x opens the same 10,000-node chart ten times in a row and
// reports the resident memory after the first and the tenth open, and the growth over the last
// five opens: it must not grow per open. OpenWorstChart opens the heaviest chart within both
// bounds: 100,000 nodes of 255 x 255 pixels whose captions fill the 256 MB file bound (2,600
// bytes each, as one line or as lines of 20 characters); a node shapes only the text it can
// show, so this stays within seconds. It reports the time and the peak resident memory.
#include "platform/Forms.h"
#include "tests/support/ScriptedDialogs.h"
#include "workspace/ChartCommands.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"
#include "app/Startup.h"
#include "chart/ChartFile.h"
#include "windows/WindowPresentation.h"
#include "support/ProcessMemory.h"

#include <QCoreApplication>
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// The median time (ms) of decoding the file at `path` alone.
double decodeMs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(chartfile::decodeChart(bytes));
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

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

void BM_OpenAndShow(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.flc"));
    chartfile::writeChartFile(path, chartOf(static_cast<int>(state.range(0))));
    Session s;
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        s.editor->mnuNewItm_Click();
        settle();
        deleteRemoved();
        QElapsedTimer t;
        const long faults = processmemory::minorFaults();
        t.start();
        state.ResumeTiming();
        chartcommands::OpenFlowChart(s.main, s.editor, path);
        settle();
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        state.counters["page_faults"] = static_cast<double>(processmemory::minorFaults() - faults);
    }
    state.SetComplexityN(state.range(0));
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["x_decode"] = times[times.size() / 2] / decodeMs(path);
}
BENCHMARK(BM_OpenAndShow)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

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

} // namespace
