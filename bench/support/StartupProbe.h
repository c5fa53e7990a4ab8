#pragma once
// What a start-up child of bench-startup reports: the moment its windows are mapped and
// painted, and its resident memory one second after exec. Shared by the program's own child
// and the floor (startup-floor, a minimal Qt Widgets program linked against QtWidgets alone).
#include "ProcessMemory.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace startupprobe {

inline long long monotonicNs()
{
    timespec t = {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

inline long residentKiB() { return processmemory::statusKiB("VmRSS:"); }

// The processor time of the whole process (every thread) so far, in ms: unlike the time since
// exec it hardly grows when other processes keep the machine busy.
inline double processorMs()
{
    timespec t = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// With BRENLOW_STARTUP_PHASES set, a child prints
// "phase <name> <ms since exec> <resident KiB> <processor ms>" on stderr at each step of its
// start-up (where the time and memory go).
inline void phase(const char* name, long long execNs)
{
    static const bool on = std::getenv("BRENLOW_STARTUP_PHASES") != nullptr;
    if (on)
        std::fprintf(stderr, "phase %s %.1f %ld %.1f\n", name, double(monotonicNs() - execNs) / 1e6, residentKiB(), processorMs());
}

// Waits for `expected` top-level windows to be exposed; the first event-loop pass after that
// (their exposure has been painted) is the moment they are mapped.
class MappedWatch : public QObject
{
public:
    explicit MappedWatch(int expected, long long execNs = 0) : m_expected(expected), m_execNs(execNs)
    {
        qApp->installEventFilter(this);
    }
    long long mappedAt = 0;
    double processorMsAtMapped = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && mappedAt == 0 && qobject_cast<QWindow*>(watched))
            QTimer::singleShot(0, this, [this] { check(); });
        return false;
    }

private:
    void check()
    {
        if (mappedAt != 0)
            return;
        int exposed = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed())
                ++exposed;
        }
        if (exposed >= m_expected) {
            mappedAt = monotonicNs();
            processorMsAtMapped = processorMs();
        }
        if (mappedAt != 0)
            phase("mapped", m_execNs);
    }
    int m_expected;
    long long m_execNs;
};

// Runs the event loop until one second after `execNs`, then prints
// "<mapped ns> <resident KiB> <processor ms until mapped>" on stdout. Exit status 0, or 2 when the windows were never mapped.
inline int reportWhenDone(const MappedWatch& watch, long long execNs)
{
    const long long sinceExecMs = (monotonicNs() - execNs) / 1000000;
    QTimer::singleShot(static_cast<int>(std::max(0LL, 1000 - sinceExecMs)), qApp, [] { QCoreApplication::exit(0); });
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(3); });
    int status = QApplication::exec();
    while (status == 0 && watch.mappedAt == 0) {  // mapped later than a second: wait for it
        QTimer::singleShot(50, qApp, [] { QCoreApplication::exit(0); });
        status = QApplication::exec();
        if ((monotonicNs() - execNs) / 1000000 > 20000)
            status = 3;
    }
    phase("one-second", execNs);
    std::printf("%lld %ld %.2f\n", watch.mappedAt, residentKiB(), watch.processorMsAtMapped);
    std::fflush(stdout);
    return status != 0 ? status : (watch.mappedAt == 0 ? 2 : 0);
}

} // namespace startupprobe
