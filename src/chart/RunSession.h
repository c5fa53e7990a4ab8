#pragma once
// One run of a chart through the engine, as the run console drives it: where the run stands,
// stepping, running in slices (so the window stays responsive), the step limit of a run, how
// a run ends and what the console's status line says about it. No widgets: the console calls
// it from its buttons and a timer.
#include "chart/RunEngine.h"

#include <QDeadlineTimer>

namespace runengine {

class RunSession
{
public:
    static constexpr int kStepLimit = 100000;   // steps of one "Run" before it stops itself

    enum class State {
        Idle,       // no run under way: the next step starts at the Start node
        Paused,     // between steps of a run
        Running,    // "Run" is stepping
        Finished,   // the last step returned 0 or the run was stopped by a failure or a limit
    };

    explicit RunSession(RunEngine& engine) : m_engine(engine) {}

    void setChart(const workspacemodel::WorkspaceModel* chart) { m_chart = chart; }
    const workspacemodel::WorkspaceModel* chart() const { return m_chart; }
    RunEngine& engine() { return m_engine; }

    // What "Step" and "Run" say while an answer is awaited and its box is empty: they keep
    // waiting, and Enter (on the empty box too) gives the answer.
    static constexpr const char* kTypeTheAnswer = "Type the answer, then press Enter.";

    // "Step": one step (a run starts at the Start node when none is under way; a running run
    // pauses). False when the run has ended with it or could not start. While an answer is
    // awaited, the step takes the typed answer first; with the box empty, or an answer the
    // engine does not take, it runs nothing and the run keeps waiting (Enter then takes the
    // answer with one step).
    bool step(RunConsole& console);
    // "Run": the run (started when none is under way) goes on in slices. False when it could
    // not start, or when an answer is awaited and its box is empty: the run keeps waiting, and
    // Enter gives the answer and runs on.
    bool run(RunConsole& console);
    // Up to `steps` steps of a running run. True while it wants more: false once it ends,
    // waits for an answer (a new one, when the typed one was not taken), is stopped or
    // reaches the step limit (it then pauses there, with a message, and "Run" goes on for as
    // many steps again).
    bool runSlice(RunConsole& console, int steps);
    // The same for as many steps as `until` allows: the clock is read after every step, so a
    // slice never runs longer than its time and one step, however heavy the chart's steps.
    // At least one step runs.
    bool runSlice(RunConsole& console, const QDeadlineTimer& until);
    // The user entered an answer in the input box. True when a run was running before it
    // asked, so the caller goes on running it; otherwise the answer is taken by one step. An
    // answer that is not taken leaves the run waiting as it was, running on after the next.
    bool answerEntered(RunConsole& console);
    // "Stop": a running run pauses where it stands.
    void stop();
    // "Reset": the run is forgotten and the chart's variables with it.
    void reset();

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Running; }
    // A run is under way: paused between steps, waiting for an answer or running.
    bool isUnderWay() const { return m_state == State::Paused || m_state == State::Running; }
    // The node the next step runs (0 before a run starts and after it ends, and while the
    // answer of an Input node that ended the chart is pending: taking it ends the run).
    int currentNode() const { return m_current; }
    int stepsThisRun() const { return m_stepsThisRun; }
    // Statements of this run that failed at run time (each named on a line of the output),
    // counted from the start of the run until the next run starts or "Reset".
    int failedStatements() const { return m_failures.count; }

    // The console's status line for where the run stands: ready, running, waiting for an
    // answer, paused, finished, finished with the statements that failed, or why it stopped.
    QString statusText(const RunConsole& console) const;

private:
    bool begin(RunConsole& console);
    bool awaitsTypedAnswer(RunConsole& console);
    bool stepOnce(RunConsole& console);
    bool slicedStep(RunConsole& console);
    bool keepWaiting();
    void finish(RunConsole& console, const QString& why);

    RunEngine& m_engine;
    const workspacemodel::WorkspaceModel* m_chart = nullptr;
    State m_state = State::Idle;
    int m_current = 0;
    int m_stepsThisRun = 0;
    bool m_resumeAfterAnswer = false;   // the run was running when its Input node asked
    FailedStatements m_failures;   // of this run
    QString m_stoppedBecause;   // why a run that failed or could not go on ended
};

} // namespace runengine
