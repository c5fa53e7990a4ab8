/*
 * Runs a text by looking it up in one of two parse caches keyed by the exact text, then walking
 * the Program's expression nodes recursively with a Budget charged per node and per string
 * produced. Variables live in one vector indexed by slot, with a lower-case name to slot hash.
 * Each Program remembers the slots it resolved, so later runs of the same text skip the lookup.
 * Slots are only appended, and Reset clears caches and variables together, so a remembered slot
 * never points past the vector.
 */
#include "script/ScriptControl.h"

#include "script/ScriptOperators.h"
#include "script/ScriptSyntax.h"

namespace script {

ScriptControl::ScriptControl() = default;
ScriptControl::~ScriptControl() = default;

// A text that failed to parse is cached too, with its error, so it is refused again without
// reparsing. The returned reference stays usable until the caches are next cleared, here or by
// Reset.
const Program& ScriptControl::cached(QHash<QString, std::shared_ptr<const Program>>& cache,
                                     const QString& text, bool statements)
{
    const auto found = cache.constFind(text);
    if (found != cache.constEnd())
        return **found;
    // A chart with this many distinct texts starts the caches afresh.
    if (m_statements.size() + m_expressions.size() >= kCacheSize
        || m_cachedCharacters + text.size() > kCacheCharacters) {
        m_statements.clear();
        m_expressions.clear();
        m_cachedCharacters = 0;
    }
    m_cachedCharacters += text.size();
    auto program = std::make_shared<const Program>(statements ? parseStatements(text) : parseExpression(text));
    return **cache.insert(text, std::move(program));
}

int ScriptControl::findSlot(const QString& lowerName) const
{
    return m_slots.value(lowerName, -1);
}

// `slot` is read and written: a negative value is looked up by name, and a name still unknown gets
// the next index, which is stored back for the caller.
void ScriptControl::assign(int& slot, const QString& lowerName, const Value& value)
{
    if (slot < 0)
        slot = findSlot(lowerName);
    // The new name is registered before the text check below, so if that check fails the variable
    // remains, default-constructed.
    if (slot < 0) {
        if (static_cast<int>(m_values.size()) >= kMaxVariables)
            raise(kOutOfMemory, QStringLiteral("Out of memory: more than %1 variables").arg(kMaxVariables));
        slot = static_cast<int>(m_values.size());
        m_values.emplace_back();
        m_slots.insert(lowerName, slot);
    }
    Value& target = m_values[static_cast<size_t>(slot)];
    // Only the change in length is counted: replacing a 10-character string with a 4-character one
    // gives -6 and frees that room. Only growth is checked, and before anything changes, so a
    // failing assignment keeps the old value.
    const qsizetype grown = value.string().size() - target.string().size();
    if (grown > 0 && m_storedCharacters + grown > kMaxStoredCharacters)
        raise(kOutOfMemory, QStringLiteral("Out of memory: the variables hold too much text"));
    m_storedCharacters += grown;
    target = value;
}

Value ScriptControl::evaluate(const Program& p, int node, Budget& budget)
{
    budget.charge(1);
    const Expr& e = p.exprs[static_cast<size_t>(node)];
    switch (e.op) {
    case Op::Literal:
        return e.literal;
    case Op::Variable: {
        // An unknown name is not remembered, so once a later assignment creates it, this node
        // finds it.
        if (e.slot < 0) {
            e.slot = findSlot(e.name);
            if (e.slot < 0)
                return {};   // an unknown name reads as Empty
        }
        return m_values[static_cast<size_t>(e.slot)];
    }
    case Op::Call: {
        if (e.function < 0)
            throw ScriptException{ScriptError::runtime(
                kUnknownFunction, QStringLiteral("Unknown function: '%1'").arg(e.name), e.position)};
        std::vector<Value> args;
        args.reserve(e.args.size());
        // Arguments are evaluated left to right before the call. An error from an argument passes
        // out before the try and keeps its own position, while one from the function itself gets
        // the call's position.
        for (int a : e.args)
            args.push_back(evaluate(p, a, budget));
        try {
            return callFunction(e.function, args, budget);
        } catch (ScriptException& ex) {
            if (!ex.error.position)
                ex.error.position = e.position;
            throw;
        }
    }
    case Op::Negate:
    case Op::Identity:
    case Op::Not: {
        const Value v = evaluate(p, e.left, budget);
        try {
            return applyUnary(e.op, v);
        } catch (ScriptException& ex) {
            ex.error.position = e.position;
            throw;
        }
    }
    default:
        return binaryOp(p, node, budget);
    }
}

Value ScriptControl::binaryOp(const Program& p, int node, Budget& budget)
{
    const Expr& e = p.exprs[static_cast<size_t>(node)];
    // Both operands are always evaluated, left then right; there is no short-circuit for And or
    // Or.
    const Value a = evaluate(p, e.left, budget);
    const Value b = evaluate(p, e.right, budget);
    try {
        Value r = applyBinary(e.op, a, b);
        if (r.isString())
            budget.chargeText(r.string().size());
        return r;
    } catch (ScriptException& ex) {
        ex.error.position = e.position;
        throw;
    }
}

static ScriptError tooLong()
{
    return ScriptError::syntax(kTextTooLong,
        QStringLiteral("Script text too long (more than %1 characters)").arg(kMaxSourceLength), 1);
}

ScriptError ScriptControl::ExecuteStatement(const QString& text)
{
    // Cleared first, so a text refused for length or syntax also leaves no skipped errors.
    m_skipped.clear();
    if (text.size() > kMaxSourceLength)
        return tooLong();
    const Program& p = cached(m_statements, text, true);
    if (p.error.isError())
        return p.error;
    // Resume mode starts off on every call; it does not carry over from an earlier text.
    bool resumeNext = false;
    Budget budget;
    for (size_t i = 0; i < p.statements.size(); ++i) {
        const Statement& s = p.statements[i];
        try {
            switch (s.kind) {
            case Statement::Kind::OnErrorResumeNext: resumeNext = true; break;
            case Statement::Kind::OnErrorGoto0: resumeNext = false; break;
            case Statement::Kind::Assign: {
                const Value v = evaluate(p, s.expr, budget);
                assign(s.slotOf[0], s.names[0], v);
                break;
            }
            case Statement::Kind::Dim:
                for (size_t i = 0; i < s.names.size(); ++i)
                    if (findSlot(s.names[i]) < 0)
                        assign(s.slotOf[i], s.names[i], Value());
                break;
            }
        } catch (ScriptException& ex) {
            if (!ex.error.position)
                ex.error.position = s.position;
            // Without resume mode, the errors skipped earlier in this call are dropped along with
            // the one returned.
            if (!resumeNext) {
                m_skipped.clear();
                return ex.error;
            }
            m_skipped.push_back({static_cast<int>(i) + 1, ex.error});
        }
    }
    return {};
}

ScriptError ScriptControl::Eval(const QString& text, Value* result)
{
    if (text.size() > kMaxSourceLength)
        return tooLong();
    const Program& p = cached(m_expressions, text, false);
    if (p.error.isError())
        return p.error;
    Budget budget;
    // Written only after evaluation finishes, so an error leaves *result as it was.
    try {
        *result = evaluate(p, p.root, budget);
    } catch (ScriptException& ex) {
        return ex.error;
    }
    return {};
}

Value ScriptControl::variable(const QString& name) const
{
    const int slot = findSlot(name.toLower());
    return slot < 0 ? Value() : m_values[static_cast<size_t>(slot)];
}

bool ScriptControl::isIdentifier(const QString& name)
{
    return isVariableName(name);
}

ScriptError ScriptControl::setVariable(const QString& name, const Value& value)
{
    if (!isVariableName(name))
        return ScriptError::runtime(kInvalidCall, QStringLiteral("Not a variable name: '%1'").arg(name));
    try {
        int slot = -1;
        assign(slot, name.toLower(), value);
    } catch (ScriptException& ex) {
        return ex.error;
    }
    return {};
}

void ScriptControl::Reset()
{
    m_statements.clear();
    m_expressions.clear();
    m_cachedCharacters = 0;
    m_slots.clear();
    m_values.clear();
    m_storedCharacters = 0;
    m_skipped.clear();
}

} // namespace script
