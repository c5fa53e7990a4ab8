#include "chart/RunEngine.h"

#include "chart/WorkspaceModel.h"
#include "platform/VbNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace runengine {
namespace {

const QString kResumeNext = QStringLiteral("On Error resume next: ");

QString subscriptError()
{
    return QStringLiteral("Subscript out of range");
}

bool answerPastLargest(const QString& typed)
{
    return vb::isPastLargest(typed) || vb::isPastLargest(typed, QLocale::c());
}

// The answer as the value it reads as: a number when the user's rule for typed numbers reads
// it as one (the locale's decimal point, no group separators, as every box reads a number),
// text when the script's own number form does not read it either ("abc", "4 2", nothing), and
// nothing when only that form does ("1.000" or "3.5" in a "," locale): stored as text, it
// would still be read as 1 or 3.5 by the chart's arithmetic, a number the user did not type.
// A number past the largest ("1e400") is not taken either, in the user's form or the script's:
// as text, every statement that used it would fail.
std::optional<script::Value> answerValue(const QString& typed)
{
    if (answerPastLargest(typed))
        return std::nullopt;
    if (const std::optional<double> d = vb::readUserNumber(typed)) {
        if (*d == std::trunc(*d) && std::fabs(*d) <= 2147483647.0)
            return script::Value::whole(static_cast<std::int64_t>(*d));
        return script::Value::number(*d);
    }
    double scriptNumber = 0;
    if (script::parseNumber(typed, &scriptNumber))
        return std::nullopt;
    return script::Value::text(typed.left(script::kMaxStringLength));
}

// Every statement runs as "On Error resume next: " + the assignment or the node's statement;
// the assignment of `Out` or `vIF` is the text's second statement.
constexpr int kAssignmentStatement = 2;

} // namespace

std::optional<int> RunEngine::GetNextControl(const workspacemodel::WorkspaceModel& chart,
                                             int current, int trueConditionCase)
{
    if (!chart.isNode(current) || (trueConditionCase != 0 && trueConditionCase != -1))
        return std::nullopt;
    return chart.nextShape(current, trueConditionCase == -1 ? 2 : 1);
}

int RunEngine::startNode(const workspacemodel::WorkspaceModel& chart)
{
    for (int i = 1; i <= chart.nodeCount(); ++i)
        if (chart.node(i).title == QLatin1String("Start"))
            return i;
    return 0;
}

void RunEngine::setWatches(const QString& answer)
{
    WatchNames = answer.isEmpty() ? QStringList() : answer.split(QLatin1Char(','));
}

void RunEngine::reset()
{
    VBS1.Reset();
    InputVariable.clear();
    m_inputNode = 0;
    m_skipped.clear();
}

QString RunEngine::failureLine(int node, const QString& title, const script::ScriptError& first, qsizetype more)
{
    QString line = QStringLiteral("Error at node %1 \"%2\": %3").arg(node).arg(title, first.message());
    if (more == 1)
        line += QStringLiteral(" (and 1 more error)");
    else if (more > 1)
        line += QStringLiteral(" (and %1 more errors)").arg(more);
    return line;
}

// Runs `prefix` + `text`; a syntax error (which "On Error resume next" cannot skip) fails the
// step, with its position counted within `text`. The run-time errors the statement skipped
// are kept for nameFailure, their positions counted the same way.
bool RunEngine::run(const QString& prefix, const QString& text, StepResult& result)
{
    const int shift = static_cast<int>(prefix.size());
    script::ScriptError e = VBS1.ExecuteStatement(prefix + text);
    m_skipped = VBS1.skippedErrors();
    for (script::SkippedError& s : m_skipped)
        s.error.position = std::max(1, s.error.position - shift);
    if (!e.isError())
        return true;
    e.position = std::max(1, e.position - shift);
    result.failed = true;
    result.error = e.message();
    return false;
}

// The line for the errors the last statement skipped, when it skipped any.
void RunEngine::nameFailure(RunConsole& console, int node, const QString& title, StepResult& result) const
{
    if (m_skipped.empty())
        return;
    console.printLine(failureLine(node, title, m_skipped.front().error, std::ssize(m_skipped) - 1));
    result.failures.add(node, title);
}

// True when the last statement's assignment of `Out` or `vIF` failed, so it keeps its old value.
bool RunEngine::assignmentSkipped() const
{
    return std::any_of(m_skipped.begin(), m_skipped.end(),
                       [](const script::SkippedError& s) { return s.statement == kAssignmentStatement; });
}

QString RunEngine::refusedAnswerNote(const QLocale& locale)
{
    // The calculator's boxes refuse such a number with the same first words.
    return QString::fromLatin1(vb::kNotANumber)
        + QStringLiteral(" Type numbers with \"%1\" as the decimal point and no thousands separators, then press Enter.")
              .arg(locale.decimalPoint());
}

QString RunEngine::pastLargestNote(const QLocale& locale)
{
    const QString largest = vb::userNumberText(vb::formatDouble(std::numeric_limits<double>::max()), locale);
    return QString::fromLatin1(vb::kNotANumber)
        + QStringLiteral(" Type a number from -%1 to %1, then press Enter.").arg(largest);
}

// False when the step goes no further: the answer was not taken (the input still waits) or
// cannot be stored (the run fails).
bool RunEngine::storeInput(RunConsole& console, StepResult& result)
{
    const QString typed = console.inputText();
    const std::optional<script::Value> answer = answerValue(typed);
    if (!answer) {
        // Nothing is stored or printed; the box keeps what was typed, selected, so the next
        // keys replace it and Enter gives the new answer.
        result.answerRefused = true;
        console.notice(answerPastLargest(typed) ? pastLargestNote() : refusedAnswerNote());
        console.showInput();
        return false;
    }
    console.takeInput(typed);
    // The answer goes in as a value, never as statement text, so nothing typed can run.
    if (!script::ScriptControl::isIdentifier(InputVariable)) {
        result.failed = true;
        result.error = QStringLiteral("The input cannot be stored: \"%1\" is not a variable name").arg(InputVariable);
        console.clearInput();
        return false;
    }
    // A full store skips the answer, as a statement would, and the line says so.
    const script::ScriptError e = VBS1.setVariable(InputVariable, *answer);
    if (e.isError()) {
        console.printLine(failureLine(m_inputNode, QStringLiteral("Input"), e, 0));
        result.failures.add(m_inputNode, QStringLiteral("Input"));
    }
    console.clearInput();
    return true;
}

void RunEngine::refreshWatches(RunConsole& console)
{
    QStringList lines;
    for (const QString& expression : WatchNames) {
        script::Value v;
        if (!VBS1.Eval(expression, &v).isError())
            lines << expression + QStringLiteral(" = ") + v.toText();
    }
    console.showWatches(lines);
}

StepResult RunEngine::takeAnswer(RunConsole& console)
{
    StepResult result;
    if (console.inputPending() && !storeInput(console, result))
        return result;
    refreshWatches(console);
    return result;
}

StepResult RunEngine::ExecuteStep(const workspacemodel::WorkspaceModel& chart, int step, RunConsole& console)
{
    StepResult result;
    if (console.inputPending() && !storeInput(console, result)) {
        if (result.answerRefused)
            result.next = step;
        return result;
    }
    if (!chart.isNode(step)) {
        result.failed = true;
        result.error = subscriptError();
        return result;
    }
    const workspacemodel::ChartNode& node = chart.node(step);
    bool outcome = false;
    if (node.title == QLatin1String("Output")) {
        if (!node.caption.isEmpty()) {
            if (!run(kResumeNext + QStringLiteral("Out = "), node.caption, result))
                return result;
            nameFailure(console, step, node.title, result);
            // A value that failed prints nothing but that line: `Out` still holds the last
            // output or prompt, which is no result of this node.
            if (!assignmentSkipped())
                console.printLine(VBS1.variable(QStringLiteral("Out")).toText());
        }
    } else if (node.title == QLatin1String("Process")) {
        if (!node.caption.isEmpty()) {
            if (!run(kResumeNext, node.caption, result))
                return result;
            nameFailure(console, step, node.title, result);
        }
    } else if (node.title == QLatin1String("Input")) {
        if (!node.caption.isEmpty()) {
            if (!run(kResumeNext + QStringLiteral("Out =  "), node.controlData, result))
                return result;
            nameFailure(console, step, node.title, result);   // the prompt is then the old `Out`
            const QString variable = node.caption.section(QLatin1Char('='), 0, 0).trimmed();
            if (!script::ScriptControl::isIdentifier(variable)) {
                result.failed = true;
                result.error = QStringLiteral("\"%1\" is not a variable name an input can be stored in").arg(variable);
                return result;
            }
            const QString prompt = VBS1.variable(QStringLiteral("Out")).toText();
            console.printPrompt(prompt);
            if (prompt.isEmpty())
                console.message(QStringLiteral("Error"));
            console.showInput();
            InputVariable = variable;
            m_inputNode = step;
        }
    } else if (node.title == QLatin1String("IF")) {
        if (!run(kResumeNext + QStringLiteral("vIF = "), node.caption, result))
            return result;
        nameFailure(console, step, node.title, result);   // the outcome is then the old `vIF`'s
        const script::ScriptError e = script::truthValue(VBS1.variable(QStringLiteral("vIF")), &outcome);
        if (e.isError()) {
            result.failed = true;
            result.error = e.message();
            return result;
        }
    }
    refreshWatches(console);
    const bool isIf = node.title == QLatin1String("IF");
    result.next = GetNextControl(chart, step, isIf && outcome ? -1 : 0).value_or(0);
    return result;
}

} // namespace runengine
