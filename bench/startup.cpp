// Start-up, measured the way a user meets it: a fresh process from creating the application to
// idle. Three child processes are timed against each other:
//   bare  a bare Qt window shown maximized (the floor on this machine),
//   main  the main window alone, shown maximized,
//   full  the whole start-up: main window, launcher, case-study bar and notebook.
// Counters: the child's peak resident memory (MiB).
#include "platform/AppPaths.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SettingsStore.h"
#include "workspace/FlowChart.h"
#include "app/Startup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstring>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

std::string s_self;

int runChild(const char* mode, int argc, char** argv)
{
    QApplication app(argc, argv);
    apppaths::setProgramFolder(QStringLiteral(BRENLOW_SOURCE_DIR "/assets"));
    QTemporaryDir scratch;
    settings::useFolder(scratch.path());
    apppaths::setUserDataFolder(scratch.path());
    ScriptedDialogs dialogs;  // nothing may block
    std::unique_ptr<QWidget> bare;
    std::unique_ptr<FlowChart> main;
    if (std::strcmp(mode, "bare") == 0) {
        bare = std::make_unique<QWidget>();
        bare->resize(860, 499);
        bare->showMaximized();
    } else {
        main.reset(startup::createMainWindow());
        if (std::strcmp(mode, "full") == 0)
            main->load(QString());
        else
            main->showMaximized();
    }
    // Idle: the first pass of the event loop after everything queued has run.
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}

// Runs this program as a child in `mode`; returns its peak resident set in KiB.
long spawnChild(const char* mode)
{
    const char* args[] = {s_self.c_str(), "--child", mode, "-platform", "offscreen", nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, s_self.c_str(), nullptr, nullptr, const_cast<char**>(args), environ) != 0)
        return -1;
    int status = 0;
    struct rusage usage = {};
    if (wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void startUp(benchmark::State& state, const char* mode)
{
    long peak = 0;
    for (auto _ : state) {
        const long kib = spawnChild(mode);
        if (kib < 0) {
            state.SkipWithError("the child process failed");
            return;
        }
        peak = std::max(peak, kib);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
}

void BM_StartUp_BareQtWindow(benchmark::State& state) { startUp(state, "bare"); }
void BM_StartUp_MainWindow(benchmark::State& state) { startUp(state, "main"); }
void BM_StartUp_AllFourWindows(benchmark::State& state) { startUp(state, "full"); }

BENCHMARK(BM_StartUp_BareQtWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_StartUp_MainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_StartUp_AllFourWindows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argv[2], argc, argv);
    s_self = argv[0];
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
