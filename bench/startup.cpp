// Start-up: from creating the main window to idle with the four start-up windows shown,
// against a bare Qt window on the same machine. Memory: resident-set growth per start.
#include "platform/AppPaths.h"
#include "platform/Forms.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SettingsStore.h"
#include "workspace/FlowChart.h"
#include "workspace/Startup.h"
#include "workspace/core/Module1.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void BM_BareQtWindow(benchmark::State& state)
{
    long grown = 0;
    for (auto _ : state) {
        const long before = residentKiB();
        auto* w = new QWidget;
        w->resize(860, 499);
        w->showMaximized();
        settle();
        grown = std::max(grown, residentKiB() - before);
        state.PauseTiming();
        delete w;
        settle();
        state.ResumeTiming();
    }
    state.counters["rss_growth_KiB"] = static_cast<double>(grown);
}
BENCHMARK(BM_BareQtWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MainWindowStartUp(benchmark::State& state)
{
    long grown = 0;
    for (auto _ : state) {
        const long before = residentKiB();
        FlowChart* main = startup::createMainWindow();
        main->load(QString());
        settle();
        grown = std::max(grown, residentKiB() - before);
        state.PauseTiming();
        module1::UnloadFormsExcept(QString());
        Forms::reset();
        delete main;
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rss_growth_KiB"] = static_cast<double>(grown);
}
BENCHMARK(BM_MainWindowStartUp)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The shipped data file, a throw-away settings store, and no modal box can block the run.
    apppaths::setProgramFolder(QStringLiteral(BRENLOW_SOURCE_DIR "/assets"));
    QTemporaryDir scratch;
    settings::useFolder(scratch.path());
    apppaths::setUserDataFolder(scratch.path());
    ScriptedDialogs dialogs;
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
