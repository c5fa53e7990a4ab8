// Model windows: opening the launcher's largest bundle (13 windows with their diagrams) on a
// cold and a warm diagram cache, and rendering every diagram at its own size.
#include "models/Diagrams.h"
#include "models/Visuals.h"
#include "models/catalogue/Catalogue.h"
#include "platform/Forms.h"
#include "tests/support/FakeMainWindow.h"
#include "windows/WindowPresentation.h"

#include <QCoreApplication>
#include <QDir>
#include <QSvgRenderer>
#include <benchmark/benchmark.h>

namespace {

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void closeAll()
{
    presentation::UnloadFormsExcept(QString::fromLatin1(Visuals::kFormName));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
}

void openBundle(benchmark::State& state, bool cold)
{
    // Windows that take the main window's caption ask it; the tests' stand-in answers.
    testsupport::FakeMainWindow services;
    MainWindowServices::setInstance(&services);
    auto* launcher = Forms::get<Visuals>();
    launcher->show();
    int windows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold)
            diagrams::clearCache();
        state.ResumeTiming();
        launcher->Command1_Click(1);  // "Strategy Analysis", 13 windows
        settle();
        state.PauseTiming();
        windows = static_cast<int>(Forms::loaded().size()) - 1;
        closeAll();
        state.ResumeTiming();
    }
    state.counters["windows"] = windows;
    MainWindowServices::setInstance(nullptr);
}

void BM_OpenBundleOf13Cold(benchmark::State& state) { openBundle(state, true); }
BENCHMARK(BM_OpenBundleOf13Cold)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_OpenBundleOf13Warm(benchmark::State& state) { openBundle(state, false); }
BENCHMARK(BM_OpenBundleOf13Warm)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// Only the pictures of that bundle, rendered together as a click does before showing them.
void BM_PrefetchBundleDiagrams(benchmark::State& state)
{
    QList<QPair<QString, QSize>> pictures;
    for (const catalogue::CatalogueRow* row : catalogue::bundle(1)) {
        if (catalogue::hasDiagram(row->variant))
            pictures.append({QString::fromLatin1(row->name), {row->diagramWidth, row->diagramHeight}});
    }
    for (auto _ : state) {
        diagrams::clearCache();
        diagrams::prefetch(pictures);
    }
    state.counters["diagrams"] = static_cast<double>(pictures.size());
}
BENCHMARK(BM_PrefetchBundleDiagrams)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_RenderEveryDiagram(benchmark::State& state)
{
    const QStringList files = QDir(QStringLiteral(":/diagrams")).entryList({QStringLiteral("*.svg")});
    for (auto _ : state) {
        for (const QString& file : files) {
            const QString path = QStringLiteral(":/diagrams/") + file;
            const QSize size = QSvgRenderer(path).defaultSize();
            benchmark::DoNotOptimize(diagrams::renderFile(path, size));
        }
    }
    state.counters["diagrams"] = static_cast<double>(files.size());
}
BENCHMARK(BM_RenderEveryDiagram)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
