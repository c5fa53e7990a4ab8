#include "formula/FakeSheet.h"

#include "formula/Evaluate.h"
#include "formula/Program.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using formula::Arg;
using formula::CellPos;
using formula::CellRange;
using formula::Error;
using formula::Value;

namespace formulatest {

namespace {

// The literal of one argument.
Arg readArg(QStringView text)
{
    // Trimming lets " 2 " read as a number; an argument empty after trimming is a left-out one, as
    // in "SUM(1,,2)".
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return Arg::missing();
    // The size check keeps a lone quote from counting as both ends; inside, "" becomes one quote,
    // so "a""b" gives the text a"b.
    if (t.startsWith(u'"') && t.endsWith(u'"') && t.size() >= 2) {
        QString inner = t.mid(1, t.size() - 2).toString();
        return Arg::ofValue(Value::fromText(inner.replace(QStringLiteral("\"\""), QStringLiteral("\""))));
    }
    // Either spelling in any case; the length alone tells them apart, 4 for TRUE and 5 for FALSE.
    if (t.compare(u"TRUE", Qt::CaseInsensitive) == 0 || t.compare(u"FALSE", Qt::CaseInsensitive) == 0)
        return Arg::ofValue(Value::fromBoolean(t.size() == 4));
    if (const auto e = formula::errorNamed(t))
        return Arg::ofValue(Value::fromError(*e));
    bool ok = false;
    // The C locale reads "2.5" and "1E308" the same whatever locale the sheet uses.
    const double n = QLocale::c().toDouble(t, &ok);
    if (ok)
        return Arg::ofValue(Value::fromNumber(n));
    // Anything else must be a reference on Sheet1; if it is not, the test fails and the argument
    // counts as left out.
    const auto range = formula::parseRange(t, u"Sheet1");
    EXPECT_TRUE(range.has_value()) << "unreadable argument " << t.toString().toStdString();
    return range ? Arg::ofRange(*range) : Arg::missing();
}

// The arguments between the brackets, parted by commas outside quotes.
std::vector<Arg> readArgs(QStringView inner)
{
    std::vector<Arg> args;
    if (inner.trimmed().isEmpty())
        return args;
    bool quoted = false;
    qsizetype start = 0;
    // Running to i == size flushes the last argument without a trailing comma; a quote toggles the
    // state, so "a,b",1 gives two arguments and a doubled quote toggles twice.
    for (qsizetype i = 0; i <= inner.size(); ++i) {
        if (i < inner.size() && inner[i] == u'"')
            quoted = !quoted;
        if (i == inner.size() || (!quoted && inner[i] == u',')) {
            args.push_back(readArg(inner.mid(start, i - start)));
            start = i + 1;
        }
    }
    return args;
}

// Whether a call stands among the arguments (a bracket outside quotes).
bool hasCall(QStringView inner)
{
    bool quoted = false;
    for (const QChar c : inner) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'(' && !quoted)
            return true;
    }
    return false;
}

} // namespace

void FakeSheet::set(const char* address, const char* content)
{
    // ASSERT_TRUE returns from this void function, so an unreadable address stores nothing.
    const auto pos = formula::parseAddress(QString::fromLatin1(address));
    ASSERT_TRUE(pos.has_value()) << address;
    const QString c = QString::fromUtf8(content);
    bool ok = false;
    // Numbers are tried first; TRUE and FALSE match only in upper case here.
    const double n = QLocale::c().toDouble(c, &ok);
    Value v;
    if (ok)
        v = Value::fromNumber(n);
    else if (c == QLatin1String("TRUE") || c == QLatin1String("FALSE"))
        v = Value::fromBoolean(c == QLatin1String("TRUE"));
    else if (c == QLatin1String("=1/0"))
        v = Value::fromError(Error::Div0);
    else if (c == QLatin1String("=NA()"))
        v = Value::fromError(Error::NA);
    else if (c.startsWith(QLatin1String("=\"")) && c.endsWith(u'"'))
        v = Value::fromText(c.mid(2, c.size() - 3));
    else
        v = Value::fromText(c);
    setValue(*pos, v);
}

void FakeSheet::setValue(const CellPos& pos, const Value& value)
{
    // Setting a cell again replaces its value.
    m_cells.insert(formula::keyOf(pos), value);
}

Value FakeSheet::cell(const CellPos& pos) const
{
    ++cellReads;
    // A cell never set reads as a default-constructed Value.
    return m_cells.value(formula::keyOf(pos));
}

void FakeSheet::forEachFilled(const CellRange& range,
                              const std::function<bool(const CellPos&, const Value&)>& visit) const
{
    // Row by row: the keys (row << 16 | column) sort that way.
    std::vector<quint64> keys;
    // Every filled cell of the sheet is tested, so the work follows the filled cells, not the
    // range's area; the keys are collected first because hash order is unspecified.
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        if (range.contains(formula::posOf(it.key())))
            keys.push_back(it.key());
    }
    std::sort(keys.begin(), keys.end());
    for (const quint64 key : keys) {
        ++cellsVisited;
        // The cell is counted before visit runs, so a visit that stops the walk by returning false
        // still counts.
        if (!visit(formula::posOf(key), m_cells.value(key)))
            return;
    }
}

qint64 FakeSheet::filledCount(const CellRange& range) const
{
    // Counts keys only, so neither counter moves.
    return std::count_if(m_cells.keyBegin(), m_cells.keyEnd(),
                         [&](quint64 key) { return range.contains(formula::posOf(key)); });
}

Value call(const QString& text, const formula::Context& context)
{
    const qsizetype open = text.indexOf(u'(');
    EXPECT_TRUE(open > 0 && text.endsWith(u')')) << "not a call: " << text.toStdString();
    // The name must have at least one character before the first bracket.
    if (open <= 0 || !text.endsWith(u')'))
        return Value();
    const formula::FunctionInfo* f = formula::findFunction(QStringView(text).left(open));
    if (!f)
        return Value::fromError(Error::Name);
    const QStringView inner = QStringView(text).mid(open + 1, text.size() - open - 2);
    // Nested calls go through the compiler with the syntax of the context's locale.
    if (hasCall(inner)) {
        const formula::Program program = formula::compile(text, u"Sheet1", formula::syntaxOf(context.locale()));
        EXPECT_FALSE(program.error.has_value()) << "unreadable formula " << text.toStdString();
        return formula::evaluate(program, context);
    }
    // Argument counts outside the function's limits fail the test, but the function is still
    // called.
    const std::vector<Arg> args = readArgs(inner);
    EXPECT_GE(int(args.size()), f->minArgs) << text.toStdString();
    EXPECT_LE(int(args.size()), f->maxArgs) << text.toStdString();
    return f->call(args, context);
}

std::string describe(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Empty: return "(empty)";
    case Value::Type::Number: return QString::number(value.number(), 'g', 15).toStdString();
    // The leading apostrophe keeps the text "1" apart from the number 1.
    case Value::Type::Text: return "'" + value.text().toStdString();
    case Value::Type::Boolean: return value.boolean() ? "TRUE" : "FALSE";
    case Value::Type::Error: return formula::errorText(value.error()).toStdString();
    }
    return "?";
}

} // namespace formulatest
