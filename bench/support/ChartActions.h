#pragma once
// What a user does on a chart, each action timed apart until the program is idle again, in one
// process for one chart (`bench-chartfile --action-case <layout> <nodes>`, started by the
// action table and the action check of ActionTable.h): File > Open, a step of the horizontal
// scroll bar by its arrow, by a page and by dragging its thumb, a step of a node's drag, a click
// on a node and on the empty workspace, F4 three times (the BASIC text, the Pascal text, the
// chart again), Ctrl+F5 with Stop and Reset after it, File > Save, File > New, the chart opened
// again and the main window closed. Mouse and keys are real events (QTest) on the shown main
// window; the menu items are triggered as a click on them does.
//
// Each action runs a few rounds (up to kMaxRounds while they take less than kRoundsBudgetMs
// of processor time together) and reports the round of least processor time. A round of more than kActionCapMs
// of processor time ends the case: the actions after it are reported as skipped.
//
// Printed on stdout, one line each, for the parent to read:
//   begin <action>
//   row <action> <processor ms> <wall ms> <peak MiB or -1> <rounds> <note>
//   done
#include "ChartSession.h"
#include "ProcessMemory.h"
#include "controls/FlowShape.h"
#include "tests/support/BigCharts.h"
#include "tests/support/ScrollBarParts.h"
#include "workspace/WorkSpace.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>

namespace chartactions {

constexpr double kActionCapMs = 60000;
constexpr double kRoundsBudgetMs = 3000;
constexpr int kMaxRounds = 5;

// One action: `act(round)` is what is timed; `prepare` and `check` run around it untimed
// (check returns what went wrong, empty when the round did what it should).
struct Action
{
    const char* name;
    int rounds = kMaxRounds;
    std::function<void(int)> prepare = [](int) {};
    std::function<void(int)> act;
    std::function<QString(int)> check = [](int) { return QString(); };
    std::function<void()> finish = [] {};
};

using testsupport::partOf;

class CaseRun
{
public:
    CaseRun(bigcharts::Layout layout, int nodes) : m_layout(layout), m_nodes(nodes) {}

    // Every action in turn; false when the chart could not be written.
    bool runAll(bool openOnly)
    {
        if (!writeChart())
            return false;
        open("open");
        if (!openOnly) {
            scrollSteps();
            nodeActions();
            switchViews();
            runAndStop();
            fileActions();
        }
        std::printf("done\n");
        std::fflush(stdout);
        return true;
    }

    // Removes the folder the chart is written to and saved in, for a process that ends without
    // its destructors.
    void removeFolder() { m_dir.remove(); }

    // The action check's part: the chart opened, then the floor and the steps of a scroll by
    // the arrow and of a drag, each up to `rounds` rounds but ended early once a round meets
    // `bound(floor)`, or takes more than ten times it (no round then will). The floor is what a
    // scroll step cannot do without: every node in view painted (a forced repaint of the whole
    // workspace).
    bool runCheck(int rounds, const std::function<double(double)>& bound)
    {
        if (!writeChart())
            return false;
        open("open");
        if (!m_skipped.isEmpty())
            return true;
        chartsession::Cost repaint;
        for (int r = 0; r < rounds; ++r)
            repaint.keepBest(chartsession::timed(main(), [this] { workSpace()->repaint(); }));
        row("floor-repaint", repaint, -1, rounds,
            QStringLiteral("workspace %1 x %2").arg(workSpace()->width()).arg(workSpace()->height()));
        const double limit = bound(repaint.cpuMs);
        m_stopWhen = [limit](const chartsession::Cost& round, const chartsession::Cost& best) {
            return best.cpuMs <= limit || round.cpuMs > 10 * limit;
        };
        scrollSteps(rounds, true);
        nodeActions(rounds, true);
        std::printf("done\n");
        std::fflush(stdout);
        return true;
    }

private:
    FlowChart* main() const { return m_window->main(); }
    WorkSpace* workSpace() const { return qobject_cast<WorkSpace*>(main()->ui().workSpace); }
    QWindow* window() const { return main()->windowHandle(); }
    int nodeCount() const { return m_window->editor()->model().nodeCount(); }

    bool writeChart()
    {
        m_chart = m_dir.filePath(QStringLiteral("chart.flc"));
        m_saved = m_dir.filePath(QStringLiteral("saved.flc"));
        return bigcharts::write(m_chart, m_layout, m_nodes);
    }

    static void line(const char* text)
    {
        std::fputs(text, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    static void row(const char* action, const chartsession::Cost& c, double mib, int rounds, const QString& note)
    {
        std::printf("row %s %.3f %.3f %.1f %d %s\n", action, c.cpuMs, c.wallMs, mib, rounds,
                    note.toLocal8Bit().constData());
        std::fflush(stdout);
    }

    // Runs the rounds of `a` and reports the best (with `reportPeak`, and the peak resident
    // memory of the last round).
    void measure(const Action& a, bool reportPeak = false)
    {
        if (!m_skipped.isEmpty()) {
            row(a.name, {}, -1, 0, m_skipped);
            return;
        }
        std::printf("begin %s\n", a.name);
        std::fflush(stdout);
        chartsession::Cost best;
        double spent = 0, peak = -1;
        int rounds = 0;
        QString note;
        for (int r = 0; r < a.rounds; ++r) {
            a.prepare(r);
            if (reportPeak) {
                processmemory::giveBackFreedMemory();
                processmemory::resetPeakResident();
            }
            // Timed until idle again in whatever main window there is after it (none after
            // the close).
            const double cpu = chartsession::processorMs(), wall = chartsession::wallMs();
            a.act(r);
            chartsession::untilIdle(m_window ? m_window->main() : nullptr);
            const chartsession::Cost c{chartsession::processorMs() - cpu, chartsession::wallMs() - wall};
            if (reportPeak)
                peak = processmemory::peakResidentMiB();
            ++rounds;
            best.keepBest(c);
            spent += c.cpuMs;
            note = a.check(r);
            if (!note.isEmpty())
                break;
            if (!m_stopWhen && c.cpuMs > kActionCapMs) {  // the check has rounds of its own
                note = QStringLiteral("over 60 s: the actions after it skipped");
                m_skipped = QStringLiteral("skipped: %1 took more than 60 s of processor time").arg(QString::fromLatin1(a.name));
                break;
            }
            if (m_stopWhen ? m_stopWhen(c, best) : spent > kRoundsBudgetMs)
                break;
        }
        a.finish();
        row(a.name, best, peak, rounds, note);
    }

    void open(const char* name)
    {
        if (!m_window)
            m_window = std::make_unique<chartsession::ShownMainWindow>();
        measure({.name = name,
                 .rounds = 1,
                 .act = [this](int) {
                     m_window->dialogs.files.enqueue(m_chart);
                     main()->ui().mnuOpen->trigger();
                 },
                 .check = [this](int) { return opened(); }},
                true);
    }

    QString opened()
    {
        if (nodeCount() == m_nodes)
            return QString();
        const QStringList said = m_window->dialogs.messages();
        m_skipped = QStringLiteral("skipped: the chart did not open");
        return QStringLiteral("opened %1 of %2 nodes%3").arg(nodeCount()).arg(m_nodes)
            .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said.last().simplified());
    }

    // The arrow that adds and the one that takes away in turn (a page likewise), so the bar
    // stays near its start.
    void scrollSteps(int rounds = kMaxRounds, bool arrowOnly = false)
    {
        QScrollBar* bar = main()->ui().hScroll1;
        auto value = std::make_shared<int>(0);
        const auto click = [this, bar, value](const char* name, QStyle::SubControl add, QStyle::SubControl sub, int step, int rounds) {
            measure({.name = name,
                     .rounds = rounds,
                     .prepare = [bar, value](int) { *value = bar->value(); },
                     .act = [bar, add, sub](int r) {
                         QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, partOf(bar, r % 2 == 0 ? add : sub));
                     },
                     .check = [bar, value, step](int r) {
                         const int moved = bar->value() - *value;
                         return moved == (r % 2 == 0 ? step : -step)
                             ? QString()
                             : QStringLiteral("the bar moved by %1, not %2").arg(moved).arg(step);
                     }});
        };
        click("scroll-arrow", QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine, bar->singleStep(), rounds);
        if (arrowOnly)
            return;
        click("scroll-page", QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarSubPage, bar->pageStep(), rounds);
        // The thumb pressed, then moved by a few pixels and back in turn, the bar tracking it.
        const QPoint thumb = partOf(bar, QStyle::SC_ScrollBarSlider);
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, thumb);
        measure({.name = "scroll-drag",
                 .rounds = rounds,
                 .prepare = [bar, value](int) { *value = bar->value(); },
                 .act = [bar, thumb](int r) { QTest::mouseMove(bar, thumb + QPoint(r % 2 == 0 ? 6 : 0, 0)); },
                 .check = [bar, value](int) {
                     return bar->value() != *value ? QString() : QStringLiteral("the thumb's move did not scroll");
                 },
                 .finish = [bar, thumb] { QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, thumb); }});
    }

    // The node a press at its middle reaches (the top one there, in view), in the main
    // window's pixels.
    std::optional<QPoint> reachableNode()
    {
        const QRect view(workSpace()->mapTo(main(), QPoint()), workSpace()->size());
        for (int i = nodeCount(), tries = 0; i >= 1 && tries < 500; --i) {
            FlowShape* s = m_window->editor()->shape(i);
            if (!s || !s->isVisible())
                continue;
            const QPoint middle = s->mapTo(main(), QPoint(s->width() / 2, s->height() / 2));
            if (!view.contains(middle))
                continue;
            ++tries;
            if (main()->childAt(middle) == s)
                return middle;
        }
        return std::nullopt;
    }

    std::optional<QPoint> emptyPlace()
    {
        WorkSpace* w = workSpace();
        for (int y = w->height() - 5; y > 0; y -= 7) {
            for (int x = w->width() - 5; x > 0; x -= 7) {
                // No node there: the widget a press meets is the workspace or one that hands
                // the press on to it (the nodes' stage).
                const QPoint at = w->mapTo(main(), QPoint(x, y));
                QWidget* hit = main()->childAt(at);
                if (hit && (hit == w || w->isAncestorOf(hit)) && !qobject_cast<FlowShape*>(hit))
                    return at;
            }
        }
        return std::nullopt;
    }

    void nodeActions(int rounds = kMaxRounds, bool dragOnly = false)
    {
        const std::optional<QPoint> node = reachableNode();
        if (!node) {
            row("node-drag", {}, -1, 0, m_skipped.isEmpty() ? QStringLiteral("no node that a press reaches") : m_skipped);
            return;
        }
        // Pressed at its middle, then moved two grid steps right and back in turn.
        const QPoint at = *node;
        auto placed = std::make_shared<float>(0);
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at);
        const int pressed = m_window->editor()->model().currentShape;
        measure({.name = "node-drag",
                 .rounds = rounds,
                 .prepare = [this, placed, pressed](int) { *placed = m_window->editor()->model().node(pressed).left; },
                 .act = [this, at](int r) { QTest::mouseMove(window(), at + QPoint(r % 2 == 0 ? 20 : 0, 0)); },
                 .check = [this, placed, pressed](int) {
                     return m_window->editor()->model().node(pressed).left != *placed
                         ? QString() : QStringLiteral("the node did not move");
                 },
                 .finish = [this, at] { QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at); }});
        if (dragOnly)
            return;
        untilIdle();
        measure({.name = "node-click", .rounds = rounds, .act = [this, at](int) {
                     QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at);
                 }});
        const std::optional<QPoint> empty = emptyPlace();
        if (!empty) {
            row("workspace-click", {}, -1, 0, m_skipped.isEmpty() ? QStringLiteral("no place without a node") : m_skipped);
            return;
        }
        measure({.name = "workspace-click", .rounds = rounds, .act = [this, empty](int) {
                     QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, *empty);
                 }});
    }

    void untilIdle() { chartsession::untilIdle(main()); }

    // F4 three times: the BASIC text, the Pascal text, the chart again; the whole turn a few
    // times while it is quick, the best of each step.
    void switchViews()
    {
        const char* const names[] = {"F4-basic", "F4-pascal", "F4-chart"};
        m_window->activate();
        for (int step = 0; step < 3; ++step) {
            measure({.name = names[step],
                     .rounds = 1,
                     .act = [this](int) { QTest::keyClick(main(), Qt::Key_F4); },
                     .check = [this, step](int) {
                         const bool code = main()->ui().picture2->isVisible();
                         return code == (step < 2) ? QString() : QStringLiteral("F4 did not switch the view");
                     }});
        }
    }

    QAction* item(const char* name) const { return main()->findChild<QAction*>(QString::fromLatin1(name)); }

    void runAndStop()
    {
        m_window->activate();
        measure({.name = "run", .rounds = 1, .act = [this](int) {
                     QTest::keyClick(main(), Qt::Key_F5, Qt::ControlModifier);
                 },
                 .check = [](int) {
                     return Forms::find(QStringLiteral("RunConsole")) ? QString() : QStringLiteral("no run console");
                 }});
        measure({.name = "stop-reset", .rounds = 1, .act = [this](int) {
                     item("mnuStop")->trigger();
                     item("mnuReset")->trigger();
                 }});
        if (QWidget* console = Forms::find(QStringLiteral("RunConsole")))
            Forms::unload(console);
        m_window->activate();
        untilIdle();
    }

    void fileActions()
    {
        measure({.name = "save", .rounds = 3, .act = [this](int) {
                     m_window->dialogs.files.enqueue(m_saved);
                     main()->ui().mnuSaveAsItm->trigger();
                 },
                 .check = [this](int) {
                     return QFileInfo(m_saved).size() > 0 ? QString() : QStringLiteral("nothing saved");
                 }});
        measure({.name = "new", .rounds = 1, .act = [this](int) { main()->ui().mnuNew->trigger(); },
                 .check = [this](int) {
                     return nodeCount() == 0 ? QString() : QStringLiteral("the chart was not cleared");
                 }});
        m_chart = m_saved;
        open("reopen");
        measure({.name = "close", .rounds = 1, .act = [this](int) { m_window->close(); }});
    }

    bigcharts::Layout m_layout;
    int m_nodes;
    QTemporaryDir m_dir;
    QString m_chart, m_saved;
    std::unique_ptr<chartsession::ShownMainWindow> m_window;
    QString m_skipped;  // why the actions left are skipped
    std::function<bool(const chartsession::Cost&, const chartsession::Cost&)> m_stopWhen;
};

} // namespace chartactions
