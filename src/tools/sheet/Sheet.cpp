/*
 * Keeps a worksheet in two stores side by side. m_inputs holds each filled cell's text exactly as
 * typed, keyed by formula::keyOf. The formula engine holds what that text means and calculates the
 * values. Every write goes through setInputs, which updates both stores and hands the engine one
 * batch of changes. changeFor sorts each text into a formula, forced text, number, truth value,
 * error or plain text. Values are read from the engine, while input and the percent check read the
 * stored text.
 */
#include "tools/sheet/Sheet.h"

#include "platform/VbNumber.h"

using sheet::CellPos;
using formula::Engine;
using formula::Value;

// The engine gets the same name and locale, so formulas are read with that locale's separators.
Sheet::Sheet(const QString& name, const QLocale& locale)
    : m_name(name)
    , m_locale(locale)
    , m_engine(name, locale)
{
}

void Sheet::setInput(const QString& address, const QString& text)
{
    if (const auto pos = sheet::parseAddress(address))
        setInput(*pos, text);
}

void Sheet::setInput(const CellPos& pos, const QString& text)
{
    // A single input goes through the batch path as a one-element span, so both paths share the
    // bounds check and the engine call.
    const std::pair<CellPos, QString> one(pos, text);
    setInputs(std::span<const std::pair<CellPos, QString>>(&one, 1));
}

void Sheet::setInputs(std::span<const std::pair<CellPos, QString>> inputs)
{
    std::vector<Engine::Change> changes;
    changes.reserve(inputs.size());
    for (const auto& [pos, text] : inputs) {
        // Positions off the sheet are dropped without notice, from both the text store and the
        // engine batch.
        if (pos.row < 0 || pos.row >= sheet::kRows || pos.column < 0 || pos.column >= sheet::kColumns)
            continue;
        // An empty text removes the key instead of storing an empty string, so inputCount counts
        // only filled cells.
        if (text.isEmpty())
            m_inputs.remove(formula::keyOf(pos));
        else
            m_inputs.insert(formula::keyOf(pos), text);
        changes.push_back(changeFor(pos, text));
    }
    // Changes reach the engine in input order; for a position listed twice, m_inputs keeps the
    // later text.
    m_engine.apply(changes);
}

// What a typed text puts into the engine.
Engine::Change Sheet::changeFor(const CellPos& pos, const QString& text) const
{
    // Returned unchanged for an empty text, which is how a cleared cell reaches the engine.
    Engine::Change c;
    c.pos = pos;
    if (text.isEmpty())
        return c;
    if (text.startsWith(QLatin1Char('='))) {
        c.kind = Engine::Change::Kind::Formula;
        // The engine gets the formula without its '=': "=A1+1" becomes "A1+1".
        c.formula = text.mid(1);
        return c;
    }
    c.kind = Engine::Change::Kind::Constant;
    // "'12" stores the text "12", not the number 12.
    if (text.startsWith(QLatin1Char('\''))) {
        c.constant = Value::fromText(text.mid(1));
        return c;
    }
    // A spreadsheet's reading, not the number boxes' (which take "&H10"): a text it refuses (in
    // a "," locale "1.5"), or a number past the largest, is a text.
    if (const formula::NumberReading n = formula::readNumber(text, m_locale); n.ok()) {
        c.constant = Value::fromNumber(n.value);
        return c;
    }
    // Truth and error names are matched on the trimmed text, so " TRUE " is a boolean, while a
    // plain text keeps its spaces.
    const QString word = text.trimmed();
    if (const std::optional<bool> truth = formula::truthNamed(word))
        c.constant = Value::fromBoolean(*truth);
    else if (const std::optional<formula::Error> e = formula::errorNamed(word))
        c.constant = Value::fromError(*e);
    else
        c.constant = Value::fromText(text);
    return c;
}

QString Sheet::input(const CellPos& pos) const { return m_inputs.value(formula::keyOf(pos)); }

void Sheet::forEachInput(const sheet::CellRange& range, const std::function<bool(const CellPos&)>& visit) const
{
    m_engine.forEachFilled(range, [&visit](const CellPos& pos, const Value&) { return visit(pos); });
}

void Sheet::clear()
{
    m_inputs = {};
    m_engine.clear();
}

Sheet::Kind Sheet::kind(const CellPos& pos) const
{
    switch (m_engine.value(pos).type()) {
    case Value::Type::Empty: return Kind::Empty;
    case Value::Type::Number: return Kind::Number;
    case Value::Type::Text: return Kind::Text;
    case Value::Type::Boolean: return Kind::Boolean;
    case Value::Type::Error: return Kind::Error;
    }
    // Reached only for a type value outside the listed cases.
    return Kind::Empty;
}

QString Sheet::display(const QString& address) const
{
    const auto pos = sheet::parseAddress(address);
    return pos ? display(*pos) : QString();
}

QString Sheet::display(const CellPos& pos) const
{
    const Value v = m_engine.value(pos);
    // Numbers in the program's '.' form; everything else as the user's locale writes it.
    if (const std::optional<ShownNumber> n = shownNumber(pos))
        return n->written(vb::formatDouble(n->value));
    return formula::toText(v, m_locale);
}

std::optional<Sheet::ShownNumber> Sheet::shownNumber(const CellPos& pos) const
{
    const std::optional<double> n = number(pos);
    if (!n)
        return std::nullopt;
    const bool percent = isPercent(pos);
    // e.g. "8%" is held as 0.08 and shows as 8 with the percent sign.
    return ShownNumber{percent ? *n * 100 : *n, percent};
}

bool Sheet::isPercent(const CellPos& pos) const
{
    // A typed number that ends in '%' was read as a percent: nothing else has that ending.
    if (!m_engine.value(pos).isNumber())
        return false;
    const auto it = m_inputs.constFind(formula::keyOf(pos));
    // A formula's number result is never a percent, even when the formula text ends in '%'.
    if (it == m_inputs.cend() || it->startsWith(QLatin1Char('=')))
        return false;
    // Trailing spaces are skipped, so "8% " still counts as a percent.
    qsizetype last = it->size() - 1;
    while (last >= 0 && it->at(last).isSpace())
        --last;
    return last >= 0 && it->at(last) == QLatin1Char('%');
}

std::optional<double> Sheet::number(const CellPos& pos) const
{
    const Value v = m_engine.value(pos);
    if (!v.isNumber())
        return std::nullopt;
    return v.number();
}
