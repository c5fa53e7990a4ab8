#include "chart/RunEngine.h"

#include "chart/WorkspaceModel.h"
#include "platform/VbNumber.h"

#include <cmath>

namespace runengine {
namespace {

const QString kResumeNext = QStringLiteral("On Error resume next: ");

QString subscriptError()
{
    return QStringLiteral("Subscript out of range");
}

// The number an answer reads as: in the script's own form ('.' decimals, as the console prints
// numbers) or as the user types numbers in every box (the locale's decimal point, no group
// separators); nothing for any other answer.
std::optional<double> answerNumber(const QString& typed)
{
    double d = 0;
    if (typed.isEmpty())
        return std::nullopt;
    if (script::parseNumber(typed, &d))
        return d;
    return vb::readUserNumber(typed);
}

// The answer as the value it reads as: a number when it is one, else the text itself.
script::Value answerValue(const QString& typed)
{
    if (const std::optional<double> d = answerNumber(typed)) {
        if (*d == std::trunc(*d) && std::fabs(*d) <= 2147483647.0)
            return script::Value::whole(static_cast<std::int64_t>(*d));
        return script::Value::number(*d);
    }
    return script::Value::text(typed.left(script::kMaxStringLength));
}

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
}

// Runs `prefix` + `text`; a syntax error (which "On Error resume next" cannot skip) fails the
// step, with its position counted within `text`.
bool RunEngine::run(const QString& prefix, const QString& text, StepResult& result)
{
    script::ScriptError e = VBS1.ExecuteStatement(prefix + text);
    if (!e.isError())
        return true;
    e.position = std::max(1, e.position - static_cast<int>(prefix.size()));
    result.failed = true;
    result.error = e.message();
    return false;
}

bool RunEngine::storeInput(RunConsole& console, StepResult& result)
{
    const QString typed = console.inputText();
    console.takeInput(typed);
    // The answer goes in as a value, never as statement text, so nothing typed can run.
    if (!script::ScriptControl::isIdentifier(InputVariable)) {
        result.failed = true;
        result.error = QStringLiteral("The input cannot be stored: \"%1\" is not a variable name").arg(InputVariable);
        console.clearInput();
        return false;
    }
    VBS1.setVariable(InputVariable, answerValue(typed));   // a full store skips it, as a statement would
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
    if (console.inputPending() && !storeInput(console, result))
        return result;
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
            console.printLine(VBS1.variable(QStringLiteral("Out")).toText());
        }
    } else if (node.title == QLatin1String("Process")) {
        if (!node.caption.isEmpty() && !run(kResumeNext, node.caption, result))
            return result;
    } else if (node.title == QLatin1String("Input")) {
        if (!node.caption.isEmpty()) {
            if (!run(kResumeNext + QStringLiteral("Out =  "), node.controlData, result))
                return result;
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
        }
    } else if (node.title == QLatin1String("IF")) {
        if (!run(kResumeNext + QStringLiteral("vIF = "), node.caption, result))
            return result;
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
