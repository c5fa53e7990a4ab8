// Chart files: opening and showing, and saving, charts of 100, 1,000 and 10,000 connected
// nodes through the main window's commands, plus the bare encoding and decoding for
// reference. Open and show covers reading the file, rebuilding nodes and connectors, creating
// the node widgets and painting the workspace once.
#include "platform/Forms.h"
#include "platform/ScriptedDialogs.h"
#include "workspace/ChartCommands.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"
#include "app/Startup.h"
#include "chart/ChartFile.h"
#include "windows/Module1.h"

#include <QCoreApplication>
#include <QAction>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Nodes in rows of 100, 90 pixels apart; each leads to the next, and every fifth node is an
// If node whose second exit skips ahead.
QList<chartfile::ShapeRecord> chartOf(int nodes)
{
    QList<chartfile::ShapeRecord> records;
    for (int k = 1; k <= nodes; ++k) {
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
        records << r;
    }
    return records;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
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
        module1::UnloadFormsExcept(QString());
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
    for (auto _ : state) {
        state.PauseTiming();
        s.editor->mnuNewItm_Click();
        settle();
        state.ResumeTiming();
        chartcommands::OpenFlowChart(s.main, s.editor, path);
        settle();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenAndShow)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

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
