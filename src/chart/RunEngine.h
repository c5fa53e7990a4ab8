#pragma once
// The engine that runs a chart as a program, one node per call. A node's role is its title,
// compared exactly: "Output" prints the value of its caption, "Process" runs its caption as a
// statement, "Input" prints the value of its payload text as a prompt and takes the answer
// into the variable its caption names, "IF" evaluates its caption and goes on by exit 2 when
// it holds. "Start", "Stop" and any other title do nothing and go on by exit 1. Every statement
// goes through the script control `VBS1`, whose variables (the chart's own, `Out` and `vIF`)
// live as long as the engine.
//
// A statement runs under "On Error resume next": a run-time error skips the failing part, the
// run goes on, and the variables it would have set (`Out`, `vIF`, the chart's) keep what they
// held. The console then names the failure on a line of its own, before anything the node
// prints, so a value left from an earlier step or run never passes for a new result. An
// "Output" whose value failed prints only that line. A syntax error ends the run instead.
//
// An answer is a number when it reads as one by the rule of every box where the user types a
// number (the locale's decimal point, no thousands separators), and text when it reads as no
// number at all. An answer that only the script's own '.' form reads as a number ("1.000" or
// "3.5" where "," is the decimal point) is not taken: the chart's arithmetic would read it as
// a number the user did not mean, so the input waits for a new answer and says how numbers
// are typed.
#include "chart/RunConsole.h"
#include "script/ScriptControl.h"

#include <QLocale>

#include <optional>

namespace workspacemodel { class WorkspaceModel; }

namespace runengine {

// What one step did: the node to run next (0: none) or the failure that ends the run.
// Statements that failed at run time, each named on a line of the output: how many, and where
// the first of them stood.
struct FailedStatements
{
    int count = 0;
    int firstNode = 0;
    QString firstTitle;

    void add(int node, const QString& title)
    {
        if (count++ == 0) {
            firstNode = node;
            firstTitle = title;
        }
    }
    void add(const FailedStatements& later)
    {
        if (count == 0) {
            firstNode = later.firstNode;
            firstTitle = later.firstTitle;
        }
        count += later.count;
    }
};

struct StepResult
{
    int next = 0;
    bool failed = false;
    QString error;   // the interpreter's message, or why the step could not run
    // The pending answer was not taken: nothing ran, the input still waits (`next` is the
    // node asked to run, to be run once an answer is taken).
    bool answerRefused = false;
    // Statements of this step that failed at run time (the store of an answer included).
    FailedStatements failures;
};

class RunEngine
{
public:
    RunEngine() = default;

    // Node `current`'s exit 1 (`trueConditionCase` 0, False) or exit 2 (-1, True); 0 when the
    // exit leads nowhere. Nothing for a node index outside 1..node count or another
    // `trueConditionCase` (a subscript error).
    static std::optional<int> GetNextControl(const workspacemodel::WorkspaceModel& chart,
                                             int current, int trueConditionCase);

    // Runs node `step` of `chart` in `console`: a pending input first, then the node's
    // action, then the watch list; returns the node to run next.
    StepResult ExecuteStep(const workspacemodel::WorkspaceModel& chart, int step, RunConsole& console);

    // Stores the pending input's answer (an Input node that ended the chart asked for it) and
    // refreshes the watch list; `next` stays 0.
    StepResult takeAnswer(RunConsole& console);

    // What the console says when an answer is not taken: it is no number in the user's form,
    // though the script would read it as one.
    static QString refusedAnswerNote(const QLocale& locale = QLocale());
    // What it says when the answer is a number past the largest ("1e400"), which no
    // arithmetic could use.
    static QString pastLargestNote(const QLocale& locale = QLocale());

    // The lowest node index titled "Start"; 0 when there is none.
    static int startNode(const workspacemodel::WorkspaceModel& chart);

    // The watch list's answer ("a, b"): split at every comma, blanks kept; an empty answer
    // leaves no expression.
    void setWatches(const QString& answer);

    // Forgets the chart's variables and the pending input's variable (the watch expressions
    // stay).
    void reset();

    // The line that names a run-time failure of node `node` titled `title`: the first error
    // the statement skipped and how many more it skipped.
    static QString failureLine(int node, const QString& title, const script::ScriptError& first, qsizetype more);

    script::ScriptControl VBS1;
    QString InputVariable;
    QStringList WatchNames;

private:
    bool run(const QString& prefix, const QString& text, StepResult& result);
    void nameFailure(RunConsole& console, int node, const QString& title, StepResult& result) const;
    bool assignmentSkipped() const;
    bool storeInput(RunConsole& console, StepResult& result);
    void refreshWatches(RunConsole& console);

    std::vector<script::SkippedError> m_skipped;   // of the last statement, positions within its node's text
    int m_inputNode = 0;                           // the Input node whose answer is pending
};

} // namespace runengine
