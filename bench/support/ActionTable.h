#pragma once
// The table of what each action costs on each chart, and the action check, built from child
// processes of bench-chartfile, one per chart (ChartActions.h): each starts afresh, so a
// chart's peak memory is its own, and a chart that takes too much memory or time ends only
// its own process. A child is held within an address-space bound (setrlimit) and is ended when
// its resident memory passes the memory bound, or when an action gives no sign for more than
// the silence bound of processor time (or the hang bound on the clock); what it reported until
// then stays in the table.
#include "tests/support/BigCharts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace actiontable {

struct Bounds
{
    double memoryMiB = 3072;      // resident memory at which a child is ended
    double addressSpaceMiB = 4096;
    double silenceS = 180;        // an action that gives no sign for this much processor time is ended
    double hangS = 900;           // or for this long on the clock
};

struct Row
{
    QString action;
    double cpuMs = -1, wallMs = -1, peakMiB = -1;
    int rounds = 0;
    QString note;
};

struct CaseResult
{
    std::vector<Row> rows;
    QString ended;  // why the child ended before it was done (empty: it was done)
    const Row* find(const QString& action) const
    {
        for (const Row& r : rows) {
            if (r.action == action)
                return &r;
        }
        return nullptr;
    }
};

inline double residentMiBOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

// The processor time the process `pid` has taken so far (all its threads), in seconds.
inline double processorSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // After the name in parentheses: state, then fields 4 on; utime and stime are 14 and 15.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> f = text.mid(text.lastIndexOf(')') + 2).split(' ');
    static const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return f.size() > 12 ? (f[11].toDouble() + f[12].toDouble()) / ticks : -1;
}

// Runs this program with `arguments` (an --action-case) and reads its rows; `onRow` sees each
// as it comes.
template <class OnRow>
CaseResult runChild(const QStringList& arguments, const Bounds& bounds, OnRow&& onRow)
{
    CaseResult result;
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(arguments);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const rlim_t space = static_cast<rlim_t>(bounds.addressSpaceMiB * 1024 * 1024);
    child.setChildProcessModifier([space] {
        const rlimit limit{space, space};
        setrlimit(RLIMIT_AS, &limit);
    });
    child.start();
    if (!child.waitForStarted()) {
        result.ended = QStringLiteral("could not start");
        return result;
    }
    QString current = QStringLiteral("the start");
    bool done = false;
    double peakSeen = 0;
    QElapsedTimer quiet;
    quiet.start();
    double quietSince = 0;  // the child's processor time at its last sign
    while (child.state() != QProcess::NotRunning) {
        if (child.waitForReadyRead(50)) {
            quiet.restart();
            quietSince = processorSecondsOf(child.processId());
        }
        while (child.canReadLine()) {
            const QString line = QString::fromLocal8Bit(child.readLine()).trimmed();
            if (line.startsWith(QLatin1String("begin "))) {
                current = line.mid(6);
            } else if (line.startsWith(QLatin1String("row "))) {
                const QStringList f = line.split(QLatin1Char(' '));
                Row r{f.value(1), f.value(2).toDouble(), f.value(3).toDouble(), f.value(4).toDouble(),
                      f.value(5).toInt(), f.mid(6).join(QLatin1Char(' '))};
                if (r.action == current)
                    current = QStringLiteral("the step after ") + r.action;
                result.rows.push_back(r);
                onRow(result.rows.back());
            } else if (line == QLatin1String("done")) {
                done = true;
            }
        }
        const double resident = residentMiBOf(child.processId());
        peakSeen = std::max(peakSeen, resident);
        QString stop;
        if (resident > bounds.memoryMiB)
            stop = QStringLiteral("more than %1 MiB resident in %2: ended").arg(bounds.memoryMiB).arg(current);
        else if (processorSecondsOf(child.processId()) - quietSince > bounds.silenceS)
            stop = QStringLiteral("more than %1 s of processor time in %2: ended").arg(bounds.silenceS).arg(current);
        else if (quiet.elapsed() > bounds.hangS * 1000)
            stop = QStringLiteral("more than %1 s in %2: ended").arg(bounds.hangS).arg(current);
        if (!stop.isEmpty()) {
            child.kill();
            child.waitForFinished();
            result.ended = stop;
            return result;
        }
    }
    if (!done) {
        result.ended = child.exitStatus() == QProcess::CrashExit
            ? QStringLiteral("crashed in %1 (peak %2 MiB seen)").arg(current).arg(peakSeen, 0, 'f', 0)
            : QStringLiteral("ended with status %1 in %2").arg(child.exitCode()).arg(current);
    }
    return result;
}

inline void printHeader()
{
    std::printf("%-9s %7s  %-16s %10s %10s %8s %6s  %s\n", "layout", "nodes", "action", "cpu ms", "wall ms",
                "peak MiB", "rounds", "note");
    std::fflush(stdout);
}

inline void printRow(const char* layout, int nodes, const Row& r)
{
    const auto number = [](double v, int decimals) {
        return v < 0 ? QStringLiteral("-") : QString::number(v, 'f', decimals);
    };
    std::printf("%-9s %7d  %-16s %10s %10s %8s %6d  %s\n", layout, nodes, qPrintable(r.action),
                qPrintable(number(r.cpuMs, 2)), qPrintable(number(r.wallMs, 2)), qPrintable(number(r.peakMiB, 0)),
                r.rounds, qPrintable(r.note));
    std::fflush(stdout);
}

// --actions [layout,...] [nodes,...]: every action on every chart asked for, a row each.
inline int actionTable(const QStringList& layouts, const QList<int>& sizes, const Bounds& bounds)
{
    printHeader();
    for (const bigcharts::LayoutName& l : bigcharts::kLayouts) {
        if (!layouts.isEmpty() && !layouts.contains(QLatin1String(l.name)))
            continue;
        for (int nodes : sizes) {
            const CaseResult r = runChild({QStringLiteral("--action-case"), QLatin1String(l.name), QString::number(nodes)},
                                          bounds, [&](const Row& row) { printRow(l.name, nodes, row); });
            if (!r.ended.isEmpty())
                printRow(l.name, nodes, Row{QStringLiteral("(ended)"), -1, -1, -1, 0, r.ended});
        }
    }
    return 0;
}

// The action check. On the random chart of 10,000 nodes, every one in view, a step of the
// scroll bar's arrow and a step of a node's drag may each cost at most kFloorTimes the floor
// plus kSlackMs of processor time. The floor, measured in the same run, is what a scroll step
// cannot do without: a forced repaint of the whole workspace with the chart shown (every node
// in view painted). A scroll step takes two to four times the floor, a drag step less than
// one. A path that does per node what it could do once per step (a layer's outline cut again
// for each node moved: some ten times a scroll step) fails. And the chart of 100,000 nodes of
// 255 x 255 with a fill colour each may take at most kMaxOpenMiB of resident memory at its
// open's peak.
constexpr int kCheckNodes = 10000;
constexpr int kCheckRounds = 7;
constexpr double kFloorTimes = 8, kSlackMs = 10;
constexpr double kMaxOpenMiB = 1024;
inline double stepBound(double floorMs) { return kFloorTimes * floorMs + kSlackMs; }

inline int actionCheck(const Bounds& bounds)
{
    int failures = 0;
    const CaseResult steps = runChild({QStringLiteral("--action-check-case"), QStringLiteral("random"),
                                       QString::number(kCheckNodes)},
                                      bounds, [](const Row&) {});
    const Row* repaint = steps.find(QStringLiteral("floor-repaint"));
    const bool floor = repaint && repaint->cpuMs > 0;
    const double bound = floor ? stepBound(repaint->cpuMs) : -1;
    if (floor)
        std::printf("floor (%d nodes in view): a forced repaint of the workspace %.2f ms; a step may take %.2f ms\n",
                    kCheckNodes, repaint->cpuMs, bound);
    const Row* opened = steps.find(QStringLiteral("open"));
    const QString why = !steps.ended.isEmpty() ? steps.ended : opened ? opened->note : QString();
    for (const char* action : {"scroll-arrow", "node-drag"}) {
        const Row* r = steps.find(QLatin1String(action));
        const bool ok = floor && r && r->rounds > 0 && r->note.isEmpty() && r->cpuMs <= bound;
        std::printf("%-14s %10s ms  %s\n", action, r && r->cpuMs >= 0 ? qPrintable(QString::number(r->cpuMs, 'f', 2)) : "-",
                    ok ? "ok"
                       : qPrintable(QStringLiteral("FAILED: %1").arg(
                             !floor ? QStringLiteral("no floor: ") + why
                             : !r   ? QStringLiteral("not measured: ") + why
                             : !r->note.isEmpty() ? r->note
                                                  : QStringLiteral("more than %1 times the floor plus %2 ms (best of %3)")
                                                        .arg(kFloorTimes).arg(kSlackMs).arg(r->rounds))));
        failures += ok ? 0 : 1;
    }
    // Ended soon after it passes the bound: the check needs to know no more.
    Bounds memory = bounds;
    memory.memoryMiB = kMaxOpenMiB + 64;
    const CaseResult colours = runChild({QStringLiteral("--action-case"), QStringLiteral("colours"),
                                         QString::number(100000), QStringLiteral("--open-only")},
                                        memory, [](const Row&) {});
    const Row* open = colours.find(QStringLiteral("open"));
    const bool ok = open && open->note.isEmpty() && open->peakMiB > 0 && open->peakMiB <= kMaxOpenMiB;
    std::printf("%-14s %10s MiB %s\n", "colours-open", open ? qPrintable(QString::number(open->peakMiB, 'f', 0)) : "-",
                ok ? "ok"
                   : qPrintable(QStringLiteral("FAILED: the peak must stay within %1 MiB%2").arg(kMaxOpenMiB)
                                    .arg(open && !open->note.isEmpty() ? QStringLiteral(": ") + open->note
                                         : colours.ended.isEmpty() ? QString() : QStringLiteral(": ") + colours.ended)));
    failures += ok ? 0 : 1;
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}

} // namespace actiontable
