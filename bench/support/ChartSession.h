#pragma once
// The main window as the program shows it, for timing what a user does on a chart: made and
// loaded as start-up does (maximized, with the start-up side windows), offscreen on the tests'
// 1920 x 1200 screen (tests/support/offscreen.json), with scripted dialogs; and the clocks and
// the wait until the program is idle again that every timed action shares.
#include "app/Startup.h"
#include "platform/Forms.h"
#include "tests/support/ScriptedDialogs.h"
#include "windows/WindowPresentation.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTest>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace chartsession {

// The tests' offscreen screen, unless another platform is asked for. Called before the
// application is made.
inline void useTestScreen()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BRENLOW_SOURCE_DIR "/tests/support/offscreen.json");
}

// Drops what the offscreen platform says of every window it cannot raise or size by hints, and
// of the runtime folder, so that the tables stay readable; everything else goes on as Qt's own
// handler gives it.
inline void quietPlatformNotes()
{
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.startsWith(QLatin1String("This plugin does not support"))
            || text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
            return;
        if (previous)
            previous(type, context, text);
    });
}

// The processor time of the whole process (every thread) so far, in ms: unlike the time on the
// clock it hardly changes when other processes keep the machine busy.
inline double processorMs()
{
    timespec t = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double wallMs()
{
    timespec t = {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Cost
{
    double cpuMs = -1, wallMs = -1;
    bool known() const { return cpuMs >= 0; }
    // The better of two: the one of less processor time.
    void keepBest(const Cost& other)
    {
        if (!known() || other.cpuMs < cpuMs)
            *this = other;
    }
};

// Until the program is idle again, as its event loop would leave it: posted events sent (the
// nodes a clear removed deleted too), the window's pending repaint painted and flushed now
// instead of at the window system's next frame, and what came due meanwhile handled.
inline void untilIdle(QWidget* window)
{
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window) {
            QEvent paint(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(window, &paint);
        }
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The time `action` and the idle after it take.
template <class Action>
Cost timed(QWidget* window, Action&& action)
{
    const double cpu = processorMs(), wall = wallMs();
    action();
    untilIdle(window);
    return {processorMs() - cpu, wallMs() - wall};
}

// The main window made and loaded as start-up makes it: shown maximized, the side windows of
// start-up open, the main window active (so that its menu keys reach it).
class ShownMainWindow
{
public:
    ShownMainWindow()
    {
        m_main.reset(startup::createMainWindow());
        m_main->load(QString());
        m_main->activateWindow();
        (void)QTest::qWaitForWindowExposed(m_main.get());
        (void)QTest::qWaitForWindowActive(m_main.get());
        untilIdle(m_main.get());
    }
    ~ShownMainWindow() { close(); }

    // Takes the main window down with every window it opened.
    void close()
    {
        if (!m_main)
            return;
        presentation::UnloadFormsExcept(QString());
        Forms::reset();
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FlowChart* main() const { return m_main.get(); }
    ChartEditor* editor() const { return ChartEditor::of(m_main.get()); }
    // Makes the main window the active one again (a run console opened in front of it).
    void activate()
    {
        m_main->activateWindow();
        (void)QTest::qWaitForWindowActive(m_main.get(), 1000);
    }
    ScriptedDialogs dialogs;

private:
    std::unique_ptr<FlowChart> m_main;
};

} // namespace chartsession
