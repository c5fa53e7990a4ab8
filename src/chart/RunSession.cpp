#include "chart/RunSession.h"

#include "chart/WorkspaceModel.h"

#include <QLocale>

namespace runengine {

bool RunSession::begin(RunConsole& console)
{
    if (m_state == State::Paused || m_state == State::Running)
        return true;
    m_current = m_chart ? RunEngine::startNode(*m_chart) : 0;
    m_stepsThisRun = 0;
    m_failures = {};
    m_stoppedBecause.clear();
    if (m_current == 0) {
        m_state = State::Idle;
        console.notice(QStringLiteral("The chart has no node titled \"Start\": there is nothing to run."));
        return false;
    }
    m_state = State::Paused;
    return true;
}

void RunSession::finish(RunConsole& console, const QString& why)
{
    m_state = State::Finished;
    m_current = 0;
    m_stoppedBecause = why;
    if (!why.isEmpty())
        console.notice(why);
}

// The engine did not take the typed answer: the run waits at its input as before, and a run
// that was running goes on once an answer is taken. Always false: no step ran.
bool RunSession::keepWaiting()
{
    if (m_state == State::Running)
        m_resumeAfterAnswer = true;
    m_state = State::Paused;
    return false;
}

bool RunSession::stepOnce(RunConsole& console)
{
    const int node = m_current;
    if (node == 0) {
        // The Input node that ended the chart has its answer: the run ends with it.
        const StepResult r = m_engine.takeAnswer(console);
        if (r.answerRefused)
            return keepWaiting();
        m_failures.add(r.failures);
        finish(console, r.failed ? QStringLiteral("Stopped after the last input: %1").arg(r.error) : QString());
        return false;
    }
    const StepResult r = m_engine.ExecuteStep(*m_chart, node, console);
    if (r.answerRefused)
        return keepWaiting();
    ++m_stepsThisRun;
    m_failures.add(r.failures);
    if (r.failed) {
        const QString title = m_chart->isNode(node) ? m_chart->node(node).title : QString();
        finish(console, QStringLiteral("Stopped at node %1 \"%2\": %3").arg(node).arg(title, r.error));
        return false;
    }
    m_current = r.next;
    if (m_current == 0) {
        if (console.inputPending()) {
            m_state = State::Paused;   // the run ends once the answer is in
            return false;
        }
        finish(console, {});
        return false;
    }
    return true;
}

// An answer is awaited and its box is empty: "Step" and "Run" keep waiting and say how to
// answer, since only Enter gives the empty answer (the user may not have typed it yet). The
// box gets the keyboard back from a button that was clicked.
bool RunSession::awaitsTypedAnswer(RunConsole& console)
{
    if (!console.inputPending() || !console.inputText().isEmpty())
        return false;
    console.notice(QString::fromLatin1(kTypeTheAnswer));
    console.showInput();
    return true;
}

bool RunSession::step(RunConsole& console)
{
    m_resumeAfterAnswer = false;
    if (!m_chart || !begin(console))
        return false;
    m_state = State::Paused;
    if (awaitsTypedAnswer(console))
        return true;
    return stepOnce(console);
}

bool RunSession::run(RunConsole& console)
{
    if (!m_chart || !begin(console))
        return false;
    if (awaitsTypedAnswer(console)) {
        m_state = State::Paused;
        m_resumeAfterAnswer = true;   // Enter gives the answer and the run goes on
        return false;
    }
    m_state = State::Running;
    m_stepsThisRun = 0;
    m_resumeAfterAnswer = false;
    return true;
}

// One step of a running run; false when the run no longer runs after it.
bool RunSession::slicedStep(RunConsole& console)
{
    if (m_stepsThisRun >= kStepLimit) {
        m_state = State::Paused;
        console.notice(QStringLiteral("The run stopped itself after %1 steps; \"Run\" goes on, \"Reset\" starts again.")
                           .arg(QLocale(QLocale::English).toString(kStepLimit)));
        return false;
    }
    if (!stepOnce(console))
        return false;
    if (console.inputPending()) {
        m_state = State::Paused;
        m_resumeAfterAnswer = true;
        return false;
    }
    return true;
}

bool RunSession::runSlice(RunConsole& console, int steps)
{
    for (int i = 0; i < steps && m_state == State::Running; ++i)
        if (!slicedStep(console))
            return false;
    return m_state == State::Running;
}

bool RunSession::runSlice(RunConsole& console, const QDeadlineTimer& until)
{
    do {
        if (m_state != State::Running || !slicedStep(console))
            return false;
    } while (!until.hasExpired());
    return m_state == State::Running;
}

bool RunSession::answerEntered(RunConsole& console)
{
    if (m_state != State::Paused || !console.inputPending())
        return false;
    if (m_resumeAfterAnswer) {
        m_resumeAfterAnswer = false;
        m_state = State::Running;
        return true;
    }
    stepOnce(console);
    return false;
}

void RunSession::stop()
{
    m_resumeAfterAnswer = false;
    if (m_state == State::Running)
        m_state = State::Paused;
}

void RunSession::reset()
{
    m_state = State::Idle;
    m_current = 0;
    m_stepsThisRun = 0;
    m_resumeAfterAnswer = false;
    m_failures = {};
    m_stoppedBecause.clear();
    m_engine.reset();
}

QString RunSession::statusText(const RunConsole& console) const
{
    switch (m_state) {
    case State::Idle: return QStringLiteral("Ready: \"Step\" or \"Run\" starts at the Start node.");
    case State::Running: return QStringLiteral("Running...");
    case State::Paused:
        return console.inputPending() ? QStringLiteral("Waiting for your answer: type it and press Enter.")
                                      : QStringLiteral("Paused before node %1.").arg(m_current);
    case State::Finished: break;
    }
    if (!m_stoppedBecause.isEmpty())
        return m_stoppedBecause;
    // A run whose statements failed went on with the variables as they were: its results may
    // be old ones, so it does not finish as a clean run does.
    if (m_failures.count == 0)
        return QStringLiteral("Finished.");
    const QString where = QStringLiteral("node %1 \"%2\"").arg(m_failures.firstNode).arg(m_failures.firstTitle);
    if (m_failures.count == 1)
        return QStringLiteral("Finished with errors: 1 statement failed, at %1.").arg(where);
    return QStringLiteral("Finished with errors: %1 statements failed, the first at %2.")
        .arg(QLocale(QLocale::English).toString(m_failures.count), where);
}

} // namespace runengine
