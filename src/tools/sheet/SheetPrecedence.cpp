#include "tools/sheet/SheetPrecedence.h"
#include "tools/sheet/SheetTokens.h"

#include <vector>

namespace sheet {
namespace {

using tokens::isWordPart;

// How the engine reads a piece of a formula, from the tightest: a primary (a number, a text, a
// reference, a call, a bracket), a sign before a primary, a run of "*", "/", "^" and "&" (from
// the right, each operand on their left a primary or a signed one), a run of "+", "-" and
// comparisons (from the left, each operand on their right a run of the level before).
enum class Reading { Primary, Signed, Term, Expression };

// A piece read so far: where it stands in the formula and how the engine would read it there.
struct Operand
{
    qsizetype start = 0, end = 0;  // its first character, and just past its last
    Reading reading = Reading::Primary;
};

// Signs stand for one operator: the run of them before an operand ("- -+2").
enum class Op { Comparison, Join, Add, Multiply, Power, Signs, Bracket, Call };

// The usual order, from the loosest; 0 for a bracket or a call, which holds its operators in.
int precedence(Op op)
{
    switch (op) {
    case Op::Comparison: return 1;
    case Op::Join: return 2;
    case Op::Add: return 3;
    case Op::Multiply: return 4;
    case Op::Power: return 5;
    case Op::Signs: return 6;
    default: return 0;
    }
}

struct Pending
{
    Op op;
    qsizetype start = 0;   // the operator's, the first sign's, the bracket's or the name's first character
    qsizetype end = 0;     // signs: just past the last one
    std::size_t base = 0;  // a bracket's or a call's: the operands there were before it
    int arguments = 0;     // a call's, complete so far
};

class Reader
{
public:
    explicit Reader(const QString& text)
        : m_text(text)
        , m_opens(std::size_t(text.size()) + 1, 0)
        , m_closes(std::size_t(text.size()) + 1, 0)
        , m_dropped(std::size_t(text.size()), false)
    {
    }

    // Whether the formula reads to its end; what the engine needs is then noted.
    bool read()
    {
        const qsizetype n = m_text.size();
        bool operandNext = true;
        qsizetype i = 0;
        while (true) {
            while (i < n && m_text[i] == QLatin1Char(' '))
                ++i;
            if (i == n)
                break;
            if (!(operandNext ? readOperand(i, operandNext) : readOperator(i, operandNext)) || m_broken)
                return false;
        }
        if (operandNext)
            return false;
        while (!m_pending.empty()) {
            if (precedence(m_pending.back().op) == 0)
                return false;  // a bracket never closed
            reduce();
        }
        return !m_broken && m_operands.size() == 1;
    }

    QString bracketed() const
    {
        QString out;
        out.reserve(m_text.size() + m_added);
        for (qsizetype i = 0; i <= m_text.size(); ++i) {
            for (int k = m_closes[std::size_t(i)]; k > 0; --k)
                out += QLatin1Char(')');
            for (int k = m_opens[std::size_t(i)]; k > 0; --k)
                out += QLatin1Char('(');
            if (i < m_text.size() && !m_dropped[std::size_t(i)])
                out += m_text[i];
        }
        return out;
    }

private:
    // What may start an operand: a sign, a bracket, a text, a word (a name, a number, a
    // reference; a function's name when a bracket follows), or the bracket closing a call
    // without arguments ("PI()").
    bool readOperand(qsizetype& i, bool& operandNext)
    {
        const qsizetype n = m_text.size();
        const QChar c = m_text[i];
        if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            if (!m_pending.empty() && m_pending.back().op == Op::Signs)
                m_pending.back().end = i + 1;
            else
                m_pending.push_back({Op::Signs, i, i + 1});
            ++i;
            return true;
        }
        if (c == QLatin1Char('(')) {
            m_pending.push_back({Op::Bracket, i, 0, m_operands.size()});
            ++i;
            return true;
        }
        if (c == QLatin1Char(')')) {
            if (m_pending.empty() || m_pending.back().op != Op::Call || m_pending.back().arguments > 0
                || m_operands.size() != m_pending.back().base)
                return false;
            closeCall(++i);
            operandNext = false;
            return true;
        }
        if (c == QLatin1Char('"')) {
            const qsizetype end = tokens::skipString(m_text, i);
            m_operands.push_back({i, end, Reading::Primary});
            i = end;
            operandNext = false;
            return true;
        }
        if (c != QLatin1Char('\'') && !isWordPart(c))
            return false;
        qsizetype end = c == QLatin1Char('\'') ? tokens::skipQuotedName(m_text, i) : i;
        while (end < n && isWordPart(m_text[end]))
            ++end;
        qsizetype open = end;
        while (open < n && m_text[open] == QLatin1Char(' '))
            ++open;
        if (open < n && m_text[open] == QLatin1Char('(')) {
            m_pending.push_back({Op::Call, i, 0, m_operands.size()});
            i = open + 1;
            return true;
        }
        m_operands.push_back({i, end, Reading::Primary});
        i = end;
        operandNext = false;
        return true;
    }

    // What may follow an operand: a binary operator, a closing bracket, a comma between a
    // call's arguments.
    bool readOperator(qsizetype& i, bool& operandNext)
    {
        const QChar c = m_text[i];
        if (c == QLatin1Char(')')) {
            if (!settleBracket())
                return false;
            if (m_pending.back().op == Op::Call) {
                ++m_pending.back().arguments;
                closeCall(i + 1);
            } else {
                m_operands.back() = {m_pending.back().start, i + 1, Reading::Primary};
                m_pending.pop_back();
            }
            ++i;
            return true;
        }
        if (c == QLatin1Char(',')) {
            if (!settleBracket() || m_pending.back().op != Op::Call)
                return false;
            ++m_pending.back().arguments;
            ++i;
            operandNext = true;
            return true;
        }
        Op op;
        qsizetype length = 1;
        // The engine reads "<=", ">=" and "<>" with spaces inside too ("< =").
        qsizetype after = i + 1;
        while (after < m_text.size() && m_text[after] == QLatin1Char(' '))
            ++after;
        const QChar next = after < m_text.size() ? m_text[after] : QChar();
        if (c == QLatin1Char('+') || c == QLatin1Char('-'))
            op = Op::Add;
        else if (c == QLatin1Char('*') || c == QLatin1Char('/'))
            op = Op::Multiply;
        else if (c == QLatin1Char('^'))
            op = Op::Power;
        else if (c == QLatin1Char('&'))
            op = Op::Join;
        else if (c == QLatin1Char('='))
            op = Op::Comparison;
        else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            op = Op::Comparison;
            if (next == QLatin1Char('=') || (c == QLatin1Char('<') && next == QLatin1Char('>')))
                length = after + 1 - i;
        } else {
            return false;
        }
        // What stands before it binds tighter, or as tight and is read from the left: every
        // operator but "^", whose chain is read from the right (2^3^2 is 2^9).
        const int p = precedence(op);
        while (!m_pending.empty() && precedence(m_pending.back().op) > 0
               && (precedence(m_pending.back().op) > p || (op != Op::Power && precedence(m_pending.back().op) == p)))
            reduce();
        m_pending.push_back({op, i});
        i += length;
        operandNext = true;
        return true;
    }

    // The operators inside the innermost bracket or call are applied; false when there is none
    // or it does not hold one operand more than before (a call: one for each argument).
    bool settleBracket()
    {
        while (!m_pending.empty() && precedence(m_pending.back().op) > 0)
            reduce();
        if (m_broken || m_pending.empty())
            return false;
        const Pending& open = m_pending.back();
        const std::size_t held = open.op == Op::Call ? std::size_t(open.arguments) + 1 : 1;
        return m_operands.size() == open.base + held;
    }

    void closeCall(qsizetype end)
    {
        m_operands.resize(m_pending.back().base);
        m_operands.push_back({m_pending.back().start, end, Reading::Primary});
        m_pending.pop_back();
    }

    // A piece read looser than its place lets the engine read it there gets brackets.
    void fit(const Operand& operand, Reading loosest)
    {
        if (operand.reading <= loosest)
            return;
        ++m_opens[std::size_t(operand.start)];
        ++m_closes[std::size_t(operand.end)];
        m_added += 2;
    }

    // The signs before an operand. The engine takes one sign before a primary ("-" negates a
    // number, "+" leaves anything as it is): a run of them reaches it as what they come to, so
    // that it needs one bracket at most, however long the run. No "-": the last "+"; an odd
    // number of "-": the last "-"; an even number: the last two, as "-(-x)" (which, as the run,
    // refuses a text).
    void reduceSigns(const Pending& signs)
    {
        const Operand x = m_operands.back();
        m_operands.pop_back();
        qsizetype minus = 0, last = -1, lastMinus = -1, minusBefore = -1;
        for (qsizetype k = signs.start; k < signs.end; ++k) {
            if (m_text[k] == QLatin1Char(' '))
                continue;
            last = k;
            if (m_text[k] == QLatin1Char('-')) {
                ++minus;
                minusBefore = lastMinus;
                lastMinus = k;
            }
        }
        const qsizetype keptInner = minus == 0 ? last : lastMinus;
        const qsizetype keptOuter = minus > 0 && minus % 2 == 0 ? minusBefore : -1;
        for (qsizetype k = signs.start; k < signs.end; ++k)
            if (m_text[k] != QLatin1Char(' ') && k != keptInner && k != keptOuter)
                m_dropped[std::size_t(k)] = true;
        fit(x, Reading::Primary);
        if (keptOuter >= 0)
            fit({keptInner, x.end, Reading::Signed}, Reading::Primary);
        m_operands.push_back({signs.start, x.end, Reading::Signed});
    }

    // The operator last pending takes its operands. The engine reads "*", "/", "^" and "&" with
    // a primary or a signed one on their left, and on their right all of them that follow; it
    // reads "+", "-" and the comparisons from the left, with one run of the others on their
    // right.
    void reduce()
    {
        const Pending op = m_pending.back();
        m_pending.pop_back();
        // Each operator follows its operands in a formula read this far; a guard all the same.
        if (m_operands.size() < (op.op == Op::Signs ? 1u : 2u)) {
            m_broken = true;
            return;
        }
        if (op.op == Op::Signs) {
            reduceSigns(op);
            return;
        }
        const Operand right = m_operands.back();
        m_operands.pop_back();
        const Operand left = m_operands.back();
        m_operands.pop_back();
        const bool term = op.op == Op::Multiply || op.op == Op::Power || op.op == Op::Join;
        fit(left, term ? Reading::Signed : Reading::Expression);
        fit(right, Reading::Term);
        m_operands.push_back({left.start, right.end, term ? Reading::Term : Reading::Expression});
    }

    const QString& m_text;
    std::vector<Operand> m_operands;
    std::vector<Pending> m_pending;
    std::vector<int> m_opens, m_closes;  // brackets to add before each character (and at the end)
    std::vector<bool> m_dropped;         // signs the engine does not get
    qsizetype m_added = 0;
    bool m_broken = false;
};

} // namespace

QString withUsualOrder(const QString& formula)
{
    Reader reader(formula);
    if (!reader.read())
        return formula;
    return reader.bracketed();
}

} // namespace sheet
