// Conditions over ranges and lookups: SUMIF, COUNTIF, COUNTBLANK, VLOOKUP. Each costs the filled
// cells of its ranges, never their area: the empty cells a condition takes are counted, not
// visited. A matrix (MMULT's product) stands where a range does.
#include "formula/FunctionSupport.h"

#include <vector>

namespace formula::fn {

namespace {

// A text pattern with the wildcards "*" (any characters, none too) and "?" (one character); "~"
// before "*", "?" or "~" stands for that character itself, before anything else for itself.
// Letters match without regard to case.
class Pattern
{
public:
    explicit Pattern(const QString& text)
    {
        const QList<uint> chars = text.toUcs4();
        for (qsizetype i = 0; i < chars.size(); ++i) {
            const uint c = chars[i];
            if (c == u'~' && i + 1 < chars.size()
                && (chars[i + 1] == u'*' || chars[i + 1] == u'?' || chars[i + 1] == u'~')) {
                addLiteral(chars[++i]);
            } else if (c == u'*') {
                m_items.push_back({0, Kind::AnyRun});
                m_wild = true;
            } else if (c == u'?') {
                m_items.push_back({0, Kind::AnyOne});
                m_wild = true;
            } else {
                addLiteral(c);
            }
        }
    }

    // Whether `text` matches, without regard to case; a pattern without wildcards as its
    // literal text ("a~*c" as "a*c").
    bool accepts(const QString& text) const
    {
        return m_wild ? matches(text) : compareTexts(text, m_literal) == 0;
    }

private:
    bool matches(const QString& text) const
    {
        QList<uint> chars = text.toUcs4();
        for (uint& c : chars)
            c = folded(c);
        // The usual walk with a return point after the last "*".
        qsizetype p = 0, t = 0, starP = -1, starT = 0;
        const qsizetype np = qsizetype(m_items.size()), nt = chars.size();
        while (t < nt) {
            if (p < np && m_items[std::size_t(p)].kind == Kind::AnyRun) {
                starP = p++;
                starT = t;
            } else if (p < np && (m_items[std::size_t(p)].kind == Kind::AnyOne
                                  || m_items[std::size_t(p)].code == chars[t])) {
                ++p;
                ++t;
            } else if (starP >= 0) {
                p = starP + 1;
                t = ++starT;
            } else {
                return false;
            }
        }
        while (p < np && m_items[std::size_t(p)].kind == Kind::AnyRun)
            ++p;
        return p == np;
    }

    enum class Kind { Literal, AnyOne, AnyRun };
    struct Item
    {
        uint code;
        Kind kind;
    };
    static uint folded(uint c) { return QChar::toCaseFolded(char32_t(c)); }
    void addLiteral(uint c)
    {
        const char32_t code = c;
        m_literal += QString::fromUcs4(&code, 1);
        m_items.push_back({folded(c), Kind::Literal});
    }

    std::vector<Item> m_items;
    QString m_literal;
    bool m_wild = false;
};

// The condition of SUMIF and COUNTIF: a value, or a text of an optional operator (=, <>, <, >,
// <=, >=) and a value, read as a number as a cell's text is (readNumber: ">5%" is above 0.05,
// "1,000" is 1000 where the decimal sign is '.'), TRUE or FALSE, or else a text (an error's name
// too: "<>#N/A" takes every cell but the text "#N/A", error cells included).
// A number equals a number cell and a text cell that reads as that number; the orders compare
// only cells of the value's kind (numbers with numbers, texts with texts, without regard to
// case); <> takes every cell the value does not equal, empty and error cells too. Without an
// operator a text may hold wildcards, and "" takes empty cells and empty texts; "=" alone takes
// empty cells only. A condition that is an empty cell takes nothing.
class Criterion
{
public:
    Criterion(const Value& condition, const QLocale& locale) : m_locale(locale)
    {
        if (condition.isEmpty()) {
            m_none = true;
            return;
        }
        if (!condition.isText()) {
            m_value = condition;
            return;
        }
        const QString& t = condition.text();
        static constexpr struct
        {
            const char16_t* text;
            Op op;
        } kOperators[] = {{u"<=", Op::LessEqual}, {u">=", Op::GreaterEqual}, {u"<>", Op::NotEqual},
                          {u"<", Op::Less},       {u">", Op::Greater},       {u"=", Op::Equal}};
        qsizetype skip = 0;
        for (const auto& o : kOperators) {
            if (t.startsWith(QStringView(o.text))) {
                m_op = o.op;
                skip = QStringView(o.text).size();
                break;
            }
        }
        const QString rest = t.mid(skip);
        if (rest.isEmpty()) {
            m_value = Value::fromText(QString());
        } else if (const NumberOr n = toNumber(Value::fromText(rest), locale); n.ok()) {
            m_value = Value::fromNumber(n.value);
        } else if (const std::optional<bool> truth = truthNamed(rest)) {
            m_value = Value::fromBoolean(*truth);
        } else {
            m_value = Value::fromText(rest);
            if (m_op == Op::Match)
                m_pattern.emplace(rest);
        }
    }

    bool matches(const Value& cell) const
    {
        if (m_none)
            return false;
        if (m_op == Op::NotEqual)
            return !equals(cell, false);
        if (m_op == Op::Match || m_op == Op::Equal)
            return equals(cell, m_op == Op::Match);
        // An order: cells of the value's kind only.
        int order = 0;
        if (m_value.isNumber() && cell.isNumber())
            order = cell.number() < m_value.number() ? -1 : cell.number() > m_value.number() ? 1 : 0;
        else if (m_value.isText() && cell.isText())
            order = compareTexts(cell.text(), m_value.text());
        else if (m_value.isBoolean() && cell.isBoolean())
            order = int(cell.boolean()) - int(m_value.boolean());
        else
            return false;
        switch (m_op) {
        case Op::Less: return order < 0;
        case Op::LessEqual: return order <= 0;
        case Op::Greater: return order > 0;
        case Op::GreaterEqual: return order >= 0;
        default: return false;
        }
    }

private:
    enum class Op { Match, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

    // Equality as = and no operator have it; <> is its opposite, except that a text that reads
    // as the number is not equal to it there (COUNTIF counts the text "2" under both "=2" and
    // "<>2", as Gnumeric does).
    bool equals(const Value& cell, bool match) const
    {
        if (m_value.isNumber()) {
            if (cell.isNumber())
                return cell.number() == m_value.number();
            if (!cell.isText() || m_op == Op::NotEqual)
                return false;
            const NumberOr n = toNumber(cell, m_locale);
            return n.ok() && n.value == m_value.number();
        }
        if (m_value.isBoolean())
            return cell.isBoolean() && cell.boolean() == m_value.boolean();
        if (m_value.text().isEmpty()) {
            if (m_op == Op::Equal || m_op == Op::NotEqual)
                return cell.isEmpty();
            return cell.isEmpty() || (cell.isText() && cell.text().isEmpty());
        }
        if (!cell.isText())
            return false;
        if (match && m_pattern)
            return m_pattern->accepts(cell.text());
        return compareTexts(cell.text(), m_value.text()) == 0;
    }

    const QLocale& m_locale;
    Op m_op = Op::Match;
    Value m_value;
    std::optional<Pattern> m_pattern;
    bool m_none = false;  // the condition is an empty cell
};

bool isBlankValue(const Value& v) { return v.isEmpty() || (v.isText() && v.text().isEmpty()); }

// Whether two values are of one kind for VLOOKUP: numbers, texts and truth values are found
// only among their own kind.
bool sameKind(const Value& a, const Value& b) { return a.type() == b.type(); }

// The error that is the result of COUNTIF and SUMIF before their range is read: a first
// argument that is no reference (nor matrix) is #VALUE!, a condition that is an error is that
// error.
std::optional<Value> conditionError(Args args, const Context& context)
{
    if (!Block::of(args[0]))
        return error(Error::Value);
    if (const Value condition = scalarOf(args[1], context); condition.isError())
        return condition;
    return std::nullopt;
}

} // namespace

Value countIf(Args args, const Context& context)
{
    if (const std::optional<Value> e = conditionError(args, context))
        return *e;
    const Block range = *Block::of(args[0]);
    const Criterion criterion(scalarOf(args[1], context), context.locale());
    // A cell the condition takes that holds an error makes the count that error.
    qint64 n = 0, filled = 0;
    std::optional<Error> e;
    range.forEachFilled(context, [&](int, int, const Value& v) {
        ++filled;
        if (criterion.matches(v)) {
            if (v.isError())
                e = v.error();
            ++n;
        }
        return !e;
    });
    if (e)
        return error(*e);
    if (criterion.matches(Value()))
        n += range.area() - filled;
    return number(double(n));
}

Value sumIf(Args args, const Context& context)
{
    if (const std::optional<Value> e = conditionError(args, context))
        return *e;
    const Block range = *Block::of(args[0]);
    const Criterion criterion(scalarOf(args[1], context), context.locale());
    // The cells summed: those of the sum range (of the same shape) in the places the condition
    // takes, or the taken cells themselves. Numbers only; the first error met is the result.
    Block summed = range;
    if (args.size() > 2) {
        const std::optional<Block> given = Block::of(args[2]);
        if (!given || given->rows() != range.rows() || given->columns() != range.columns())
            return error(Error::Value);
        summed = *given;
    }
    long double total = 0;
    std::optional<Error> e;
    auto add = [&](const Value& v) {
        if (v.isNumber())
            total += v.number();
        else if (v.isError())
            e = v.error();
        return !e;
    };
    if (args.size() <= 2) {
        range.forEachFilled(context, [&](int, int, const Value& v) {
            return !criterion.matches(v) || add(v);
        });
    } else if (criterion.matches(Value())) {
        // The condition takes empty cells: walk the filled cells of the sum range instead.
        summed.forEachFilled(context, [&](int row, int column, const Value& v) {
            return !criterion.matches(range.at(row, column, context)) || add(v);
        });
    } else {
        range.forEachFilled(context, [&](int row, int column, const Value& v) {
            return !criterion.matches(v) || add(summed.at(row, column, context));
        });
    }
    if (e)
        return error(*e);
    return number(total);
}

Value countBlank(Args args, const Context& context)
{
    // Empty cells and cells holding "": the area less the cells holding something else.
    const std::optional<Block> range = Block::of(args[0]);
    if (!range)
        return error(Error::Value);
    qint64 held = 0;
    range->forEachFilled(context, [&](int, int, const Value& v) {
        held += !isBlankValue(v);
        return true;
    });
    return number(double(range->area() - held));
}

Value vlookup(Args args, const Context& context)
{
    // VLOOKUP(value, table, column, [approximate = TRUE]).
    const Value key = scalarOf(args[0], context);
    if (key.isError() || key.isEmpty())
        return error(Error::NA);
    const std::optional<Block> table = Block::of(args[1]);
    if (!table)
        return error(Error::Ref);
    const NumberOr columnNumber = numberArg(args[2], context);
    if (!columnNumber.ok())
        return error(*columnNumber.error);
    bool approximate = true;
    if (args.size() > 3 && !takesDefault(args[3], context)) {
        const Value flag = scalarOf(args[3], context);
        if (flag.isError())
            return flag;
        const BooleanOr b = toBoolean(flag);
        if (!b.ok())
            return error(*b.error);
        approximate = b.value;
    }
    const qint64 column = wholePart(columnNumber.value);
    if (column < 1)
        return error(Error::Value);
    if (column > table->columns())
        return error(Error::Ref);

    std::optional<int> row;
    if (!approximate) {
        // The first cell of the first column equal to the value: a text without regard to case
        // and with the wildcards of SUMIF.
        const std::optional<Pattern> pattern = key.isText() ? std::optional<Pattern>(Pattern(key.text()))
                                                            : std::nullopt;
        table->firstColumn().forEachFilled(context, [&](int r, int, const Value& v) {
            if (!sameKind(v, key))
                return true;
            const bool equal = key.isText() ? pattern->accepts(v.text()) : compare(v, key) == 0;
            if (equal)
                row = r;
            return !equal;
        });
    } else {
        // The last cell not above the value in a column sorted upwards, found by halving among
        // the cells of the value's kind (others and empty cells are passed over). An equal cell
        // met on the way ends the search at the last of its run. On a column that is not sorted
        // this gives what the same halving gives, as Gnumeric's does.
        std::vector<std::pair<int, Value>> cells;
        table->firstColumn().forEachFilled(context, [&](int r, int, const Value& v) {
            if (sameKind(v, key))
                cells.emplace_back(r, v);
            return true;
        });
        qsizetype lo = 0, hi = qsizetype(cells.size()) - 1, found = -1;
        while (lo <= hi) {
            const qsizetype middle = lo + (hi - lo) / 2;
            const int order = compare(cells[std::size_t(middle)].second, key);
            if (order == 0) {
                found = middle;
                const qsizetype last = qsizetype(cells.size()) - 1;
                while (found < last && compare(cells[std::size_t(found + 1)].second, key) == 0)
                    ++found;
                break;
            }
            if (order < 0) {
                found = middle;
                lo = middle + 1;
            } else {
                hi = middle - 1;
            }
        }
        if (found >= 0)
            row = cells[std::size_t(found)].first;
    }
    if (!row)
        return error(Error::NA);
    return table->at(*row, int(column) - 1, context);
}

} // namespace formula::fn
