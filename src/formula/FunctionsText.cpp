// Texts: LEN, LEFT, RIGHT, MID, UPPER, LOWER, TRIM, CONCATENATE, VALUE. They count characters as
// characterCount does (a character past U+FFFF is one), and write a number as toText writes it
// (15 significant digits, the user's decimal sign).
#include "formula/FunctionSupport.h"

#include <algorithm>

namespace formula::fn {

namespace {

// A count argument of LEFT and RIGHT: 1 when left out or an empty cell; a negative one is
// #VALUE!; a fraction goes towards zero.
struct CountOr
{
    qint64 value = 0;
    std::optional<Error> error;
};

CountOr countArg(Args args, std::size_t index, const Context& context, qint64 fallback)
{
    if (args.size() <= index || takesDefault(args[index], context))
        return {fallback, std::nullopt};
    const NumberOr n = numberArg(args[index], context);
    if (!n.ok())
        return {0, n.error};
    if (n.value < 0)
        return {0, Error::Value};
    return {wholePart(n.value), std::nullopt};
}

// Spaces as TRIM takes them: tab, line feed, carriage return, form feed and the Unicode space,
// line and paragraph separators (the no-break space too).
bool isTrimSpace(QChar c)
{
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case u'\r':
    case u'\f':
        return true;
    default:
        break;
    }
    const QChar::Category k = c.category();
    return k == QChar::Separator_Space || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}

// A capital sigma lowered at the end of a word is the final sigma: "ΣΑΣ" becomes "σας".
QString lowered(const QString& text)
{
    QString out = text.toLower();
    if (out.size() != text.size())
        return out;  // a mapping changed the length; the positions no longer line up
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QChar(0x03A3))
            continue;
        const bool afterLetter = i > 0 && text[i - 1].isLetter();
        const bool beforeLetter = i + 1 < text.size() && text[i + 1].isLetter();
        if (afterLetter && !beforeLetter)
            out[i] = QChar(0x03C2);
    }
    return out;
}

} // namespace

Value len(Args args, const Context& context)
{
    const TextOr t = textArg(args[0], context);
    if (!t.ok())
        return error(*t.error);
    return number(double(characterCount(t.value)));
}

namespace {

// LEFT and RIGHT: the first or the last characters of the text, one unless counted.
Value endOf(Args args, const Context& context, bool last)
{
    const TextOr t = textArg(args[0], context);
    if (!t.ok())
        return error(*t.error);
    const CountOr n = countArg(args, 1, context, 1);
    if (n.error)
        return error(*n.error);
    const qsizetype total = characterCount(t.value);
    const qsizetype taken = qsizetype(std::min<qint64>(n.value, total));
    return Value::fromText(characters(t.value, last ? total - taken : 0, taken));
}

} // namespace

Value left(Args args, const Context& context) { return endOf(args, context, false); }

Value right(Args args, const Context& context) { return endOf(args, context, true); }

Value mid(Args args, const Context& context)
{
    const TextOr t = textArg(args[0], context);
    if (!t.ok())
        return error(*t.error);
    // The first character is 1; a start below it or a negative count is #VALUE!, before the
    // fractions go towards zero. A left-out or empty start or count is 0.
    const NumberOr start = numberArg(args[1], context);
    if (!start.ok())
        return error(*start.error);
    const NumberOr n = numberArg(args[2], context);
    if (!n.ok())
        return error(*n.error);
    if (start.value < 1 || n.value < 0)
        return error(Error::Value);
    const qint64 first = wholePart(start.value) - 1;
    if (first >= characterCount(t.value))
        return Value::fromText(QString());
    const qint64 taken = std::min<qint64>(wholePart(n.value), kMaxTextLength);
    return Value::fromText(characters(t.value, qsizetype(first), qsizetype(taken)));
}

Value upper(Args args, const Context& context)
{
    const TextOr t = textArg(args[0], context);
    if (!t.ok())
        return error(*t.error);
    return Value::fromText(t.value.toUpper());  // "straße" -> "STRASSE"
}

Value lower(Args args, const Context& context)
{
    const TextOr t = textArg(args[0], context);
    if (!t.ok())
        return error(*t.error);
    return Value::fromText(lowered(t.value));
}

Value trim(Args args, const Context& context)
{
    // Spaces go from both ends; inside, each run of them keeps its first.
    const TextOr t = textArg(args[0], context);
    if (!t.ok())
        return error(*t.error);
    QString out;
    out.reserve(t.value.size());
    bool inSpaces = false;
    for (const QChar c : t.value) {
        if (isTrimSpace(c)) {
            if (!inSpaces && !out.isEmpty())
                out += c;
            inSpaces = true;
        } else {
            out += c;
            inSpaces = false;
        }
    }
    if (inSpaces && !out.isEmpty())
        out.chop(1);
    return Value::fromText(out);
}

Value concatenate(Args args, const Context& context)
{
    // Every argument's text in order, a reference's cells row by row (empty ones add nothing).
    // The first error met is the result; a result past the longest text is #VALUE!, but an error
    // further on still comes first.
    QString out;
    bool tooLong = false;
    auto append = [&](const Value& v) {
        if (tooLong)
            return;
        const QString piece = toText(v, context.locale());
        if (out.size() + piece.size() > kMaxTextLength)
            tooLong = true;
        else
            out += piece;
    };
    if (const std::optional<Error> e = forEachValue(args, context, append))
        return error(*e);
    if (tooLong)
        return error(Error::Value);
    return Value::fromText(out);
}

Value value(Args args, const Context& context)
{
    // A text becomes the number it reads as (readNumber: "1,234.5", "50%", blanks around it
    // aside), or the truth value it names (blanks before it aside); any other value is itself
    // (VALUE(TRUE) is TRUE).
    const Value v = scalarOf(args[0], context);
    if (!v.isText())
        return v;
    QStringView named = v.text();
    while (!named.isEmpty() && named.front().isSpace())
        named = named.mid(1);
    if (const std::optional<bool> truth = truthNamed(named))
        return Value::fromBoolean(*truth);
    const NumberReading n = readNumber(v.text(), context.locale());
    if (n.ok())
        return number(n.value);
    // "1e400" is a number too large to hold.
    return error(n.kind == NumberReading::Kind::PastLargest ? Error::Num : Error::Value);
}

} // namespace formula::fn
