#pragma once
// The parsed form of a script text: a flat array of expression nodes (children by index) and
// the statements that use them. A text is parsed once; the control keeps the result by text
// and runs it again while the text is unchanged.
#include "script/ScriptValue.h"

#include <vector>

namespace script {

// Bounds on what a text may hold.
constexpr int kMaxSourceLength = 65536;   // characters in one statement or expression text
constexpr int kMaxNesting = 64;           // parentheses, calls and unary operators inside each other
constexpr int kMaxTreeDepth = 512;        // operators on the longest path of an expression
constexpr int kMaxIdentifierLength = 255;

enum class Op : std::uint8_t {
    Literal, Variable, Call,
    Negate, Identity, Not,
    Power, Multiply, Divide, IntDivide, Modulo, Add, Subtract, Concat,
    Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
    And, Or, Xor, Eqv, Imp,
};

struct Expr
{
    Op op = Op::Literal;
    int position = 0;            // 1-based offset in the text
    int left = -1, right = -1;   // operands (unary: left)
    int function = -1;           // Call: the built-in function's id
    std::vector<int> args;       // Call: argument nodes
    Value literal;               // Literal
    QString name;                // Variable: lower-case name; Call: the name as written
    mutable int slot = -1;       // Variable: the control's variable slot, once known
};

struct Statement
{
    enum class Kind : std::uint8_t { OnErrorResumeNext, OnErrorGoto0, Assign, Dim };
    Kind kind = Kind::Assign;
    int position = 0;
    int expr = -1;                      // Assign: the value
    std::vector<QString> names;         // Assign: one target; Dim: the names (lower case)
    mutable std::vector<int> slotOf;    // the variable slots of `names`, once known
};

struct Program
{
    std::vector<Expr> exprs;
    std::vector<Statement> statements;  // a statement text
    int root = -1;                      // an expression text
    ScriptError error;                  // a syntax error: nothing of the text runs
};

// Parses a statement list (statements separated by ':' and line breaks).
Program parseStatements(const QString& text);
// Parses one expression.
Program parseExpression(const QString& text);

// True when `name` can name a variable: an ASCII letter, then letters, digits or '_', at most
// kMaxIdentifierLength characters, not a reserved word, built-in function or refused name.
bool isVariableName(const QString& name);

// Built-in functions (ScriptFunctions.cpp).
struct FunctionInfo
{
    const char* name;
    int minArgs, maxArgs;
};
int findFunction(const QString& lowerName);   // -1 when unknown
const FunctionInfo& functionInfo(int id);
// Names refused at parse time: they would reach objects, files or a nested interpreter.
bool isForbiddenName(const QString& lowerName);

// Counts the work of one call; past the budget the call fails with "Expression too complex".
class Budget
{
public:
    static constexpr long long kSteps = 4'000'000;
    // Characters of string work per step: a call makes at most 4 M characters of strings (the
    // slowest string functions need about 10 ns a character: some 50 ms), so a chart's run,
    // which yields between statements, can be stopped within a fraction of a second.
    static constexpr long long kCharactersPerStep = 1;
    void chargeText(qsizetype characters) { charge(characters / kCharactersPerStep); }
    void charge(long long units)
    {
        m_used += units;
        if (m_used > kSteps)
            raise(kTooComplex, QStringLiteral("Script too complex: evaluation step limit reached"));
    }
    void reset() { m_used = 0; }

private:
    long long m_used = 0;
};

Value callFunction(int id, const std::vector<Value>& args, Budget& budget);

} // namespace script
