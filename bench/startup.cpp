// Start-up, measured the way a user meets it: a fresh process, from exec until its windows are
// mapped and painted, against a floor measured in the same run on the same machine.
//   floor  a minimal Qt Widgets program (startup-floor, linked against QtWidgets alone): a main
//          window with a menu bar and a label showing painted text (so it pays for fonts too),
//          shown maximized,
//   floor4 the same program showing also three plain windows of the side windows' sizes
//          (505x202, 203x487, 923x619): the fair floor of the whole start-up,
//   main   the main window alone, shown maximized (against floor),
//   full   the whole start-up: main window, launcher, case-study bar and notebook (against
//          floor4).
// Each is run as a child process on the offscreen platform and on an X server (an Xvfb with
// openbox that the benchmark starts itself; those rows are skipped when Xvfb is missing).
// The kinds take turns, round after round, so a busy machine slows them alike.
// Reported per row: the median time to mapped (ms) and its ratio to the floor's (x_floor), the
// median processor time of the child until mapped (cpu_ms, all its threads; it grows far less
// than the time when other processes keep the machine busy) and its ratio (cpu_x_floor), and
// the median resident memory one second after exec (rss_MiB) and its ratio (rss_x_floor);
// a floor row's ratios are against the one-window floor.
// BRENLOW_STARTUP_ROUNDS sets the number of rounds (15); BRENLOW_STARTUP_PROGRAM names another
// bench-startup whose children stand in for the program's; BRENLOW_STARTUP_BEFORE names another
// build's bench-startup whose start-ups are measured in the same rounds (rows ".../before").
// BRENLOW_STARTUP_PHASES=1 makes every child print its steps' times and memory on stderr.
#include "platform/AppPaths.h"
#include "tests/support/ScriptedDialogs.h"
#include "platform/SettingsStore.h"
#include "platform/WindowPages.h"
#include "workspace/FlowChart.h"
#include "app/Startup.h"
#include "content/DataFileNotice.h"
#include "support/StartupProbe.h"

#include <QFont>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <map>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using startupprobe::monotonicNs;

// The floor each kind of start-up is measured against: the one that shows as many windows.
const char* floorOf(const std::string& mode)
{
    return mode.rfind("full", 0) == 0 ? "floor4" : "floor";
}

// The kinds of start-up; with BRENLOW_STARTUP_BEFORE set, its bench-startup's children run the
// program's start-ups too ("main@before", "full@before"), in the same rounds.
std::string s_before;

std::vector<std::string> modes()
{
    std::vector<std::string> out{"floor", "floor4", "main", "full"};
    if (!s_before.empty())
        out.insert(out.end(), {"main@before", "full@before"});
    return out;
}

// ---- the child ---------------------------------------------------------------------------

// One start-up of the program, "main" or "full", as its own main() does it.
int runChild(const char* mode, long long execNs, int argc, char** argv)
{
    startupprobe::phase("main", execNs);
    startup::tuneMemory();
    startup::limitPaintThreads();
    QApplication app(argc, argv);
    windowpages::populateBeforeFirstPaint();
    startupprobe::phase("application", execNs);
    const bool full = std::strcmp(mode, "full") == 0;
    startupprobe::MappedWatch watch(full ? 4 : 1, execNs);
    QApplication::setOrganizationName(QStringLiteral("Brenlow"));
    QApplication::setApplicationName(QStringLiteral("Brenlow"));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    QTemporaryDir scratch;
    apppaths::setProgramFolder(QStringLiteral(BRENLOW_SOURCE_DIR "/assets"));
    settings::useFolder(scratch.path());
    apppaths::setUserDataFolder(scratch.path());
    ScriptedDialogs dialogs;  // nothing may block
    if (full)
        datafilenotice::prefetch();  // as the program's start-up does
    const std::unique_ptr<FlowChart> main(startup::createMainWindow());
    startupprobe::phase("main-window-made", execNs);
    if (full)
        main->load(QString());
    else
        main->showMaximized();
    startupprobe::phase(full ? "loaded" : "shown", execNs);
    return startupprobe::reportWhenDone(watch, execNs);
}

// ---- the parent --------------------------------------------------------------------------

std::string s_self;
// The children's XDG_RUNTIME_DIR when none is set: a temporary folder of this run (mode 0700, as
// Qt wants it), removed at the end, so runs on one machine never share one.
std::string s_runtimeDir;

struct Sample
{
    double ms = 0;
    double rssMiB = 0;
    double cpuMs = 0;
};

std::vector<std::string> environmentWith(const std::string& display)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*e);
    }
    if (!display.empty())
        env.push_back("DISPLAY=" + display);
    if (!std::getenv("XDG_RUNTIME_DIR") && !s_runtimeDir.empty())
        env.push_back("XDG_RUNTIME_DIR=" + s_runtimeDir);
    return env;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int stdoutFd)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// One child start-up; false when it failed.
bool runOnce(const char* mode, const std::string& platform, const std::string& display, Sample& out)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const long long start = monotonicNs();
    const std::string kind(mode);
    const bool floor = kind.rfind("floor", 0) == 0;
    const size_t at = kind.find('@');
    const std::string& program = at == std::string::npos ? s_self : s_before;
    const std::vector<std::string> args = floor
        ? std::vector<std::string>{BRENLOW_STARTUP_FLOOR, kind == "floor4" ? "4" : "1", std::to_string(start), "-platform", platform}
        : std::vector<std::string>{program, "--child", kind.substr(0, at), std::to_string(start), "-platform", platform};
    const pid_t pid = spawn(args, environmentWith(display), fds[1]);
    close(fds[1]);
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    long long mapped = 0;
    long kib = 0;
    double cpu = 0;  // a child of an older build prints no processor time
    if (std::sscanf(text.c_str(), "%lld %ld %lf", &mapped, &kib, &cpu) < 2 || mapped <= start)
        return false;
    out.cpuMs = cpu;
    out.ms = static_cast<double>(mapped - start) / 1e6;
    out.rssMiB = static_cast<double>(kib) / 1024.0;
    return true;
}

// An X server of our own (Xvfb, with openbox when present) for the X rows.
struct XServer
{
    pid_t server = -1, windowManager = -1;
    std::string display;

    XServer()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        // -displayfd writes the display number to the given descriptor (dup'ed to 1 here).
        server = spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "1920x1200x24", "-nolisten", "tcp"},
                       environmentWith(std::string()), fds[1]);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (server > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return;
        display = ":" + number;
        windowManager = spawn({"openbox"}, environmentWith(display), open("/dev/null", O_WRONLY | O_CLOEXEC));
        usleep(500 * 1000);  // openbox takes the screen
    }
    ~XServer()
    {
        for (pid_t p : {windowManager, server}) {
            if (p > 0) {
                kill(p, SIGTERM);
                waitpid(p, nullptr, 0);
            }
        }
    }
};

int rounds()
{
    const int n = qEnvironmentVariableIntValue("BRENLOW_STARTUP_ROUNDS");
    return n > 0 ? n : 15;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Every mode's samples on one platform, measured once (rounds of floor, main, full in turn).
struct Run
{
    std::map<std::string, std::vector<Sample>> samples;
    std::string error;
};

const Run& measured(const std::string& platform)
{
    static std::map<std::string, Run> runs;
    auto found = runs.find(platform);
    if (found != runs.end())
        return found->second;
    Run& run = runs[platform];
    std::unique_ptr<XServer> x;
    if (platform == "xcb") {
        x = std::make_unique<XServer>();
        if (x->display.empty()) {
            run.error = "no X server (Xvfb) could be started";
            return run;
        }
    }
    const std::string display = x ? x->display : std::string();
    for (int r = 0; r < rounds(); ++r) {
        for (const std::string& mode : modes()) {
            Sample s;
            if (!runOnce(mode.c_str(), platform, display, s)) {
                run.error = "the " + mode + " child process failed";
                return run;
            }
            run.samples[mode].push_back(s);
        }
    }
    return run;
}

void startUp(benchmark::State& state, const char* platform, const char* mode)
{
    const Run& run = measured(platform);
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    const std::vector<Sample>& mine = run.samples.at(mode);
    const std::vector<Sample>& floor = run.samples.at(floorOf(mode));
    auto column = [](const std::vector<Sample>& v, double Sample::*field) {
        std::vector<double> out;
        for (const Sample& s : v)
            out.push_back(s.*field);
        return out;
    };
    size_t i = 0;
    for (auto _ : state)
        state.SetIterationTime(mine[i++ % mine.size()].ms / 1000.0);
    const double ms = median(column(mine, &Sample::ms));
    const double rss = median(column(mine, &Sample::rssMiB));
    state.counters["median_ms"] = ms;
    state.counters["x_floor"] = ms / median(column(floor, &Sample::ms));
    const double cpu = median(column(mine, &Sample::cpuMs));
    state.counters["cpu_ms"] = cpu;
    state.counters["cpu_x_floor"] = cpu / median(column(floor, &Sample::cpuMs));
    state.counters["rss_MiB"] = rss;
    state.counters["rss_x_floor"] = rss / median(column(floor, &Sample::rssMiB));
}

void registerRows()
{
    const int n = rounds();
    for (const char* platform : {"offscreen", "xcb"}) {
        const char* rows[][2] = {{"floor", "MinimalQtWindow"}, {"floor4", "FourPlainQtWindows"}, {"main", "MainWindowShown"},
                                 {"full", "AllFourWindowsShown"}, {"main@before", "MainWindowShown/before"},
                                 {"full@before", "AllFourWindowsShown/before"}};
        for (const auto& row : rows) {
            if (std::strchr(row[0], '@') && s_before.empty())
                continue;
            const std::string name = std::string("StartUp/") + (std::strcmp(platform, "xcb") == 0 ? "Xvfb/" : "Offscreen/") + row[1];
            const char* mode = row[0];
            benchmark::RegisterBenchmark(name.c_str(), [platform, mode](benchmark::State& s) { startUp(s, platform, mode); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(n);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argv[2], std::atoll(argv[3]), argc, argv);
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    s_self = length > 0 ? std::string(self, static_cast<size_t>(length)) : std::string(argv[0]);
    // Another build's bench-startup may stand in for the program (a before/after comparison in
    // one run against the same floor).
    if (const char* before = std::getenv("BRENLOW_STARTUP_BEFORE"))
        s_before = before;
    if (const char* program = std::getenv("BRENLOW_STARTUP_PROGRAM"))
        s_self = program;
    const QTemporaryDir runtime;
    if (!runtime.isValid()) {
        std::fprintf(stderr, "bench-startup: no temporary folder for XDG_RUNTIME_DIR\n");
        return 1;
    }
    s_runtimeDir = runtime.path().toStdString();
    registerRows();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
