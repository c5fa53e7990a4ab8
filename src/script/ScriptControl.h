#pragma once
// The script control a chart runs through: it runs statements (`ExecuteStatement`) and
// evaluates expressions (`Eval`) of a small, sandboxed BASIC-like language, and keeps its
// variables from one call to the next for as long as it lives.
//
// What a script can do: assign variables, compute with numbers and strings, call the built-in
// string, conversion and arithmetic functions. What it cannot do: reach objects, files or
// processes, run text as code (Execute, Eval), loop or define procedures. Every text, string,
// nesting depth, evaluation and the variable store is bounded; past a bound the call fails with
// a clear error and never crashes or hangs.
//
// Errors. A syntax error refuses the whole text before any statement of it runs, whatever
// "On Error Resume Next" says. A run-time error (type mismatch, division by zero, overflow,
// unknown function, ...) ends the call, unless the text has run "On Error Resume Next", which
// skips the failing statement and goes on with the next; the errors it skipped are kept until
// the next call (skippedErrors), so a host can tell that a statement did not act. `Eval`
// always reports its error.
//
// Each text is parsed once and kept (a bounded cache), so a chart that runs the same node
// again and again parses it only the first time.
#include "script/ScriptValue.h"

#include <QHash>
#include <memory>
#include <vector>

namespace script {

struct Program;
class Budget;

// A run-time error that "On Error Resume Next" skipped, and the statement it ended (1 for the
// text's first statement, counted as the text runs them, "On Error Resume Next" included).
struct SkippedError
{
    int statement = 0;
    ScriptError error;
};

class ScriptControl
{
public:
    static constexpr int kMaxVariables = 10000;
    static constexpr qsizetype kMaxStoredCharacters = 16 * 1024 * 1024;   // all variables' strings
    static constexpr int kCacheSize = 4096;   // texts kept parsed
    static constexpr qsizetype kCacheCharacters = 1 << 20;   // their characters, all together

    ScriptControl();
    ~ScriptControl();
    ScriptControl(const ScriptControl&) = delete;
    ScriptControl& operator=(const ScriptControl&) = delete;

    // Runs a statement list. Returns the error that ended it (none: isError() false).
    ScriptError ExecuteStatement(const QString& text);
    // The run-time errors that "On Error Resume Next" skipped in the last ExecuteStatement, in
    // the order they happened (none after a call that failed or skipped nothing).
    const std::vector<SkippedError>& skippedErrors() const { return m_skipped; }
    // Evaluates an expression into `result` (left unchanged on an error).
    ScriptError Eval(const QString& text, Value* result);

    // The value of a variable (Empty when it does not exist) and a direct assignment, for a
    // host that hands values over without writing them into a statement. setVariable fails
    // for a name that is not an identifier, or when the store is full.
    Value variable(const QString& name) const;
    ScriptError setVariable(const QString& name, const Value& value);
    // True when `name` can name a variable (a letter, then letters, digits or '_'; no
    // reserved word or function name).
    static bool isIdentifier(const QString& name);

    // Forgets every variable and every parsed text.
    void Reset();

    int variableCount() const { return static_cast<int>(m_values.size()); }
    int cachedTexts() const { return static_cast<int>(m_statements.size() + m_expressions.size()); }

private:
    const Program& cached(QHash<QString, std::shared_ptr<const Program>>& cache, const QString& text,
                          bool statements);
    Value evaluate(const Program& p, int node, Budget& budget);
    Value binaryOp(const Program& p, int node, Budget& budget);
    int findSlot(const QString& lowerName) const;
    void assign(int& slot, const QString& lowerName, const Value& value);

    QHash<QString, std::shared_ptr<const Program>> m_statements, m_expressions;
    QHash<QString, int> m_slots;          // lower-case name -> index into m_values
    std::vector<Value> m_values;
    std::vector<SkippedError> m_skipped;
    qsizetype m_storedCharacters = 0;
    qsizetype m_cachedCharacters = 0;
};

} // namespace script
