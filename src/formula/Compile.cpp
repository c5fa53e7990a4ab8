// Reading a formula: one pass over its characters that puts operands out as they come and holds
// operators back until an operator that binds less tightly, a closing bracket or the end lets
// them go (the usual order: a sign binds tightest, then "^" from the right, "*" and "/", "+" and
// "-", "&", the comparisons; each from the left but "^").
#include "formula/Program.h"
#include "formula/FormulaText.h"

#include "platform/VbNumber.h"

#include <QByteArray>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace formula {

Syntax syntaxOf(const QLocale& locale)
{
    Syntax s;
    if (locale.decimalPoint() == QStringLiteral(",")) {
        s.decimal = QLatin1Char(',');
        s.separator = QLatin1Char(';');
    }
    return s;
}

namespace {

enum class Pending : quint8 { Operator, Bracket, Call };

struct Held
{
    Pending kind = Pending::Operator;
    Op op = Op::Add;
    int precedence = 0;
    int function = 0;      // a call's index into the program's functions
    int separators = 0;    // a call's separators so far
};

constexpr int kSignPrecedence = 6;

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$'); }


class Compiler
{
public:
    Compiler(QStringView text, QStringView sheetName, const Syntax& syntax)
        : m_text(text), m_sheet(sheetName), m_syntax(syntax)
    {
    }

    Program run()
    {
        if (m_text.size() > kMaxFormulaLength)
            return failed(Error::Value);
        bool expectOperand = true;
        while (!m_error) {
            skipSpaces();
            if (m_i >= m_text.size())
                break;
            expectOperand = expectOperand ? operand() : operatorAt();
        }
        if (!m_error && expectOperand)
            m_error = Error::Name;  // nothing after an operator, or nothing at all
        while (!m_error && !m_held.empty()) {
            if (m_held.back().kind != Pending::Operator)
                m_error = Error::Name;  // a bracket or call not closed
            else
                release();
        }
        if (m_error)
            return failed(*m_error);
        return std::move(m_program);
    }

private:
    Program failed(Error e)
    {
        Program p;
        p.error = e;
        return p;
    }

    void skipSpaces()
    {
        while (m_i < m_text.size() && isSpace(m_text[m_i]))
            ++m_i;
    }

    QChar at(qsizetype i) const { return i < m_text.size() ? m_text[i] : QChar(); }

    void put(Op op, int index = 0, int count = 0)
    {
        m_program.steps.push_back(Step{op, false, quint16(count), index});
    }

    void constant(const Value& v)
    {
        put(Op::Constant, int(m_program.constants.size()));
        m_program.constants.push_back(v);
    }

    void release()
    {
        put(m_held.back().op);
        m_held.pop_back();
    }

    bool open(Held h)
    {
        if (++m_depth > kMaxNesting) {
            m_error = Error::Value;
            return false;
        }
        m_held.push_back(h);
        return true;
    }

    // An operand, or what may stand before one; returns whether an operand is still expected.
    bool operand()
    {
        const QChar c = m_text[m_i];
        if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            ++m_i;
            m_held.push_back(Held{Pending::Operator, c == QLatin1Char('-') ? Op::Negate : Op::Plus, kSignPrecedence});
            return true;
        }
        if (c == QLatin1Char('(')) {
            ++m_i;
            open(Held{Pending::Bracket});
            return true;
        }
        if (c == QLatin1Char(')') || c == m_syntax.separator) {
            // An argument left out: only right inside a call.
            if (m_held.empty() || m_held.back().kind != Pending::Call) {
                m_error = Error::Name;
                return true;
            }
            if (c == QLatin1Char(')') && m_held.back().separators == 0) {
                ++m_i;
                closeCall(0);
                return false;
            }
            put(Op::Missing);
            return false;
        }
        if (isDigit(c) || (c == m_syntax.decimal && isDigit(at(m_i + 1))))
            number();
        else if (c == QLatin1Char('"'))
            text();
        else if (c == QLatin1Char('#'))
            errorLiteral();
        else if (c == QLatin1Char('\'') || isWordStart(c))
            return word();
        else
            m_error = Error::Name;
        return false;
    }

    // An operator, a closing bracket or a separator after an operand; returns whether an
    // operand is expected next.
    bool operatorAt()
    {
        const QChar c = m_text[m_i];
        // A call closed just before a separator or the bracket that ends the call around it is
        // that call's argument as it stands: it gives its whole block.
        const std::optional<std::size_t> closed = std::exchange(m_closedCall, std::nullopt);
        if (closed && (c == QLatin1Char(')') || c == m_syntax.separator) && !m_held.empty()
            && m_held.back().kind == Pending::Call)
            m_program.steps[*closed].whole = true;
        if (c == QLatin1Char('%')) {
            ++m_i;
            put(Op::Percent);
            return false;
        }
        if (c == QLatin1Char(')')) {
            ++m_i;
            while (!m_held.empty() && m_held.back().kind == Pending::Operator)
                release();
            if (m_held.empty()) {
                m_error = Error::Name;
                return false;
            }
            if (m_held.back().kind == Pending::Bracket) {
                m_held.pop_back();
                --m_depth;
            } else {
                closeCall(m_held.back().separators + 1);
            }
            return false;
        }
        if (c == m_syntax.separator) {
            ++m_i;
            while (!m_held.empty() && m_held.back().kind == Pending::Operator)
                release();
            if (m_held.empty() || m_held.back().kind != Pending::Call)
                m_error = Error::Name;
            else
                ++m_held.back().separators;
            return true;
        }
        Op op;
        int precedence = 0;
        ++m_i;
        switch (c.unicode()) {
        case '+': op = Op::Add; precedence = 3; break;
        case '-': op = Op::Subtract; precedence = 3; break;
        case '*': op = Op::Multiply; precedence = 4; break;
        case '/': op = Op::Divide; precedence = 4; break;
        case '^': op = Op::Power; precedence = 5; break;
        case '&': op = Op::Join; precedence = 2; break;
        case '=': op = Op::Equal; precedence = 1; break;
        case '<':
        case '>': {
            // "<=", "<>", ">=", also with spaces between their two signs.
            qsizetype j = m_i;
            while (j < m_text.size() && isSpace(m_text[j]))
                ++j;
            const bool less = c == QLatin1Char('<');
            if (at(j) == QLatin1Char('=')) {
                op = less ? Op::LessOrEqual : Op::GreaterOrEqual;
                m_i = j + 1;
            } else if (less && at(j) == QLatin1Char('>')) {
                op = Op::NotEqual;
                m_i = j + 1;
            } else {
                op = less ? Op::Less : Op::Greater;
            }
            precedence = 1;
            break;
        }
        default:
            m_error = Error::Name;  // two operands side by side, or a character no formula has
            return false;
        }
        const bool fromRight = op == Op::Power;
        while (!m_held.empty() && m_held.back().kind == Pending::Operator
               && (m_held.back().precedence > precedence || (m_held.back().precedence == precedence && !fromRight)))
            release();
        m_held.push_back(Held{Pending::Operator, op, precedence});
        return true;
    }

    void closeCall(int count)
    {
        const Held call = m_held.back();
        m_held.pop_back();
        --m_depth;
        const FunctionInfo* f = m_program.functions[std::size_t(call.function)];
        if (f && (count < f->minArgs || count > f->maxArgs)) {
            m_error = Error::Value;
            return;
        }
        put(Op::Call, call.function, count);
        m_closedCall = m_program.steps.size() - 1;
    }

    void number()
    {
        QByteArray c;
        bool whole = true;
        auto digits = [&] {
            while (m_i < m_text.size() && isDigit(m_text[m_i]))
                c += char(m_text[m_i++].unicode());
        };
        digits();
        if (at(m_i) == m_syntax.decimal) {
            whole = false;
            c += '.';
            ++m_i;
            digits();
        }
        if ((at(m_i) == QLatin1Char('e') || at(m_i) == QLatin1Char('E'))
            && (isDigit(at(m_i + 1))
                || ((at(m_i + 1) == QLatin1Char('+') || at(m_i + 1) == QLatin1Char('-')) && isDigit(at(m_i + 2))))) {
            whole = false;
            c += 'e';
            ++m_i;
            if (!isDigit(m_text[m_i]))
                c += char(m_text[m_i++].unicode());
            digits();
        }
        if (whole && at(m_i) == QLatin1Char(':')) {
            // A range of whole rows: "2:5".
            const QStringView first = m_text.mid(m_i - c.size(), c.size());
            ++m_i;
            const QStringView second = cornerWord();
            reference(QStringView(), first, second);
            return;
        }
        if (isWordPart(at(m_i))) {
            m_error = Error::Name;  // "1E3A", "12abc", "1E"
            return;
        }
        double value = 0;
        {
            const vb::CNumericScope cNumbers;
            value = std::strtod(c.constData(), nullptr);
        }
        if (!std::isfinite(value)) {
            m_error = Error::Num;  // a number past the largest, wherever it stands
            return;
        }
        constant(Value::fromNumber(value));
    }

    void text()
    {
        const std::optional<qsizetype> end = closingQuote(m_text, m_i);
        if (!end) {
            m_error = Error::Name;
            return;
        }
        constant(Value::fromText(unquoted(m_text.mid(m_i, *end - m_i))));
        m_i = *end;
    }

    void errorLiteral()
    {
        const std::optional<Error> e = errorAtStart(m_text.mid(m_i));
        if (!e) {
            m_error = Error::Name;
            return;
        }
        m_i += errorText(*e).size();
        constant(Value::fromError(*e));
    }

    // The letters, digits and '$' of one corner of a reference.
    QStringView cornerWord()
    {
        const qsizetype start = m_i;
        while (m_i < m_text.size()
               && (m_text[m_i].isLetterOrNumber() || m_text[m_i] == QLatin1Char('$')))
            ++m_i;
        return m_text.mid(start, m_i - start);
    }

    // A name, a call, a truth value or a reference; returns whether an operand is expected next
    // (after a call's opening bracket).
    bool word()
    {
        QStringView sheet;
        bool namedSheet = false;
        if (m_text[m_i] == QLatin1Char('\'')) {
            // 'My sheet'!A1: the quoted name of a sheet ('' for an apostrophe in it).
            const std::optional<qsizetype> end = closingQuote(m_text, m_i);
            if (!end || at(*end) != QLatin1Char('!')) {
                m_error = Error::Name;
                return false;
            }
            m_quotedSheet = unquoted(m_text.mid(m_i, *end - m_i));
            sheet = m_quotedSheet;
            namedSheet = true;
            m_i = *end + 1;
        }
        const qsizetype start = m_i;
        if (!namedSheet) {
            while (m_i < m_text.size() && isWordPart(m_text[m_i]))
                ++m_i;
            if (at(m_i) == QLatin1Char('!')) {
                sheet = m_text.mid(start, m_i - start);
                namedSheet = true;
                ++m_i;
            }
        }
        if (namedSheet) {
            const QStringView first = cornerWord();
            QStringView second;
            if (at(m_i) == QLatin1Char(':')) {
                ++m_i;
                second = cornerWord();
            }
            reference(sheet, first, second, true);
            return false;
        }
        const QStringView name = m_text.mid(start, m_i - start);
        qsizetype j = m_i;
        while (j < m_text.size() && isSpace(m_text[j]))
            ++j;
        if (at(j) == QLatin1Char('(')) {
            m_i = j + 1;
            const int index = int(m_program.functions.size());
            const FunctionInfo* f = findFunction(name);
            m_program.functions.push_back(f);
            if (f && (qstrcmp(f->name, "NOW") == 0 || qstrcmp(f->name, "TODAY") == 0))
                m_program.readsTheClock = true;
            Held call{Pending::Call};
            call.function = index;
            open(call);
            return true;
        }
        if (const std::optional<bool> truth = truthNamed(name)) {
            constant(Value::fromBoolean(*truth));
            return false;
        }
        if (at(m_i) == QLatin1Char(':')) {
            ++m_i;
            const QStringView second = cornerWord();
            reference(QStringView(), name, second);
            return false;
        }
        const auto corner = parseCorner(name);
        if (!corner || corner->column == 0 || corner->digits == 0) {
            constant(Value::fromError(Error::Name));  // a name no cell or function has
            return false;
        }
        reference(QStringView(), name, QStringView(), true);
        return false;
    }

    // A reference of one or two corners; `single`: no second corner was written.
    void reference(QStringView sheet, QStringView first, QStringView second, bool single = false)
    {
        const auto a = parseCorner(first);
        const auto b = single ? a : parseCorner(second);
        if (!a || !b) {
            m_error = Error::Name;
            return;
        }
        const bool cells = a->column > 0 && a->digits > 0 && b->column > 0 && b->digits > 0;
        const bool columns = a->digits == 0 && b->digits == 0 && !single;
        const bool rows = a->column == 0 && b->column == 0 && !single;
        if (!cells && !columns && !rows) {
            m_error = Error::Name;  // "A:C8576", a lone "$5"
            return;
        }
        auto inside = [](const Corner& c, bool cell) {
            const bool column = c.column == 0 || c.column <= kColumns;
            const bool row = c.digits == 0 || (c.digits <= 7 && c.row >= 1 && c.row <= kRows);
            return column && row && (!cell || (c.column > 0 && c.digits > 0));
        };
        if (!inside(*a, cells) || !inside(*b, cells)
            || (!sheet.isNull() && sheet.compare(m_sheet, Qt::CaseInsensitive) != 0)) {
            constant(Value::fromError(Error::Ref));  // outside the sheet, or of another sheet
            return;
        }
        CellRange r;
        if (cells) {
            r = CellRange{{int(std::min(a->row, b->row)) - 1, std::min(a->column, b->column) - 1},
                          {int(std::max(a->row, b->row)) - 1, std::max(a->column, b->column) - 1}};
        } else if (columns) {
            r = CellRange{{0, std::min(a->column, b->column) - 1}, {kRows - 1, std::max(a->column, b->column) - 1}};
        } else {
            r = CellRange{{int(std::min(a->row, b->row)) - 1, 0}, {int(std::max(a->row, b->row)) - 1, kColumns - 1}};
        }
        put(Op::Reference, int(m_program.references.size()));
        m_program.references.push_back(r);
    }

    QStringView m_text;
    QStringView m_sheet;
    Syntax m_syntax;
    qsizetype m_i = 0;
    int m_depth = 0;
    std::optional<Error> m_error;
    std::vector<Held> m_held;
    // The step of the call just closed, until the operator after it is read.
    std::optional<std::size_t> m_closedCall;
    Program m_program;
    QString m_quotedSheet;
};

} // namespace

Program compile(QStringView formula, QStringView sheetName, const Syntax& syntax)
{
    // A line break or blanks after a formula (as pasted from elsewhere) are not part of it.
    qsizetype end = formula.size();
    while (end > 0 && isSpace(formula[end - 1]))
        --end;
    return Compiler(formula.left(end), sheetName, syntax).run();
}

} // namespace formula
