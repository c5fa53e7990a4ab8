#include "tools/sheet/SheetSyntax.h"
#include "tools/sheet/SheetFormula.h"

#include <QStringList>

#include <algorithm>

namespace sheet {
namespace {

bool isBinaryOperator(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*')
           || c == QLatin1Char('/') || c == QLatin1Char('^') || c == QLatin1Char('&')
           || c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>');
}

// The formula with every string literal replaced by a plain operand, so that parentheses and
// operators inside quotes do not count; nullopt for an unclosed string.
std::optional<QString> withoutStrings(const QString& body)
{
    QString out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] != QLatin1Char('"')) {
            out += body[i];
            continue;
        }
        // A string runs to the next quote that is not doubled.
        qsizetype j = i + 1;
        for (;; ++j) {
            if (j >= body.size())
                return std::nullopt;
            if (body[j] == QLatin1Char('"')) {
                if (j + 1 < body.size() && body[j + 1] == QLatin1Char('"')) {
                    ++j;
                    continue;
                }
                break;
            }
        }
        out += QLatin1Char('0');
        i = j;
    }
    return out;
}

bool startsReference(const QString& body, qsizetype i)
{
    return i < body.size() && (body[i].isLetter() || body[i] == QLatin1Char('$'));
}

// The formula with every quoted sheet name ('My sheet'!A1) replaced by a plain name; nullopt
// when an apostrophe or a '!' is anything else. The engine reads a quoted name up to its
// closing apostrophe wherever that is, past the end of the formula's text if there is none,
// and reads on past a '!' that nothing follows: neither may reach it.
std::optional<QString> withoutSheetNames(const QString& body)
{
    QString out;
    out.reserve(body.size());
    static const QStringList errorLiterals{QStringLiteral("#NULL!"), QStringLiteral("#DIV/0!"),
                                           QStringLiteral("#VALUE!"), QStringLiteral("#REF!"),
                                           QStringLiteral("#NAME?"), QStringLiteral("#NUM!"),
                                           QStringLiteral("#N/A")};
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('#')) {
            const auto literal = std::find_if(errorLiterals.cbegin(), errorLiterals.cend(),
                                              [&](const QString& e) {
                                                  return QStringView(body).mid(i).startsWith(e, Qt::CaseInsensitive);
                                              });
            if (literal != errorLiterals.cend()) {
                out += QLatin1String("0");  // an operand like any other
                i += literal->size() - 1;
                continue;
            }
        }
        if (c == QLatin1Char('!')) {
            // "Sheet1!A1": a name before it, a reference after it.
            const bool named = i > 0 && (body[i - 1].isLetterOrNumber() || body[i - 1] == QLatin1Char('_')
                                         || body[i - 1] == QLatin1Char('.'));
            if (!named || !startsReference(body, i + 1))
                return std::nullopt;
        }
        if (c != QLatin1Char('\'')) {
            out += c;
            continue;
        }
        // A quoted name starts a reference: nothing of a name or number stands before it.
        if (i > 0 && (body[i - 1].isLetterOrNumber() || body[i - 1] == QLatin1Char('_')
                      || body[i - 1] == QLatin1Char('.') || body[i - 1] == QLatin1Char('$')))
            return std::nullopt;
        qsizetype j = i + 1;
        for (;; ++j) {
            if (j >= body.size())
                return std::nullopt;  // never closed
            if (body[j] == QLatin1Char('\'')) {
                if (j + 1 < body.size() && body[j + 1] == QLatin1Char('\'')) {
                    ++j;
                    continue;
                }
                break;
            }
        }
        if (j == i + 1 || j + 1 >= body.size() || body[j + 1] != QLatin1Char('!')
            || !startsReference(body, j + 2))
            return std::nullopt;
        out += QLatin1String("S!");
        i = j + 1;
    }
    return out;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('$')
           || c == QLatin1Char('!') || c == QLatin1Char(':');
}

// "$" fixes the column or row of a reference ($A$1): a letter or a digit follows it at once.
// Read before strings and spaces are set aside: the engine reads on past the end of the
// formula's text after a "$" that a string follows ($"b").
bool strayDollar(const QString& formula)
{
    for (qsizetype i = 0; i < formula.size(); ++i) {
        if (formula[i] == QLatin1Char('"')) {
            for (++i; i < formula.size() && formula[i] != QLatin1Char('"'); ++i) {
            }
            continue;  // a doubled quote inside a string reads as two strings: the same here
        }
        if (formula[i] == QLatin1Char('$')
            && (i + 1 == formula.size() || !formula[i + 1].isLetterOrNumber()))
            return true;
    }
    return false;
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A function's name: a letter, then letters, digits, '_' and '.'.
bool isFunctionName(QStringView word)
{
    if (word.isEmpty() || !isAsciiLetter(word[0]))
        return false;
    return std::all_of(word.begin() + 1, word.end(), [](QChar c) {
        return isAsciiLetter(c) || isAsciiDigit(c) || c == QLatin1Char('_') || c == QLatin1Char('.');
    });
}

// Two operands with no operator between them ("1 MIN(B1)", "(1)2", "A1 B2"): the engine has no
// meaning for them and fails in its calculation.
bool joinsOperands(const QString& body)
{
    QChar previous;
    bool spaceBetween = false;
    // The name or reference just before: a run of word characters, spaces after it allowed.
    qsizetype wordStart = 0, wordLength = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('(') && wordLength > 0
            && !isFunctionName(QStringView(body).mid(wordStart, wordLength)))
            return true;  // "1:3(", "A1(": only a function takes arguments
        if (isWordChar(c) && !spaceBetween) {
            if (wordLength == 0)
                wordStart = i;
            ++wordLength;
        } else if (c != QLatin1Char(' ')) {
            wordStart = i;
            wordLength = isWordChar(c) ? 1 : 0;
        }
        if (c == QLatin1Char(' ')) {
            spaceBetween = true;
            continue;
        }
        const bool startsOperand = isWordChar(c) || c == QLatin1Char('(');
        if (previous == QLatin1Char(')') && startsOperand)
            return true;
        if (spaceBetween && isWordChar(previous)
            && (isWordChar(c) || (c == QLatin1Char('(') && !previous.isLetter())))
            return true;
        previous = c;
        spaceBetween = false;
    }
    return false;
}

} // namespace

std::optional<QString> formulaShapeError(const QString& formula)
{
    const QString name = QStringLiteral("#NAME?");
    if (!formula.startsWith(QLatin1Char('=')))
        return std::nullopt;
    if (strayDollar(formula))
        return name;
    const std::optional<QString> plain = withoutStrings(formula.mid(1));
    if (!plain)
        return name;
    const std::optional<QString> named = withoutSheetNames(plain->simplified());
    if (!named || joinsOperands(*named))
        return name;
    QString body = *named;
    body.remove(QLatin1Char(' '));
    if (body.isEmpty())
        return name;
    // Outside its strings a formula holds names, references, numbers and operators: the
    // engine takes any other character ('%', ';', '[', '?' ...) into a name it cannot resolve,
    // and stops.
    static const QString punctuation = QStringLiteral("_.$:!'\"(),+-*/^&=<>");
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c.unicode() > 0x7E || (!c.isLetterOrNumber() && !punctuation.contains(c)))
            return name;
        // A colon joins two corners of a range.
        if (c == QLatin1Char(':')
            && (i == 0 || i + 1 == body.size() || !(body[i - 1].isLetterOrNumber() || body[i - 1] == QLatin1Char('$'))
                || !(body[i + 1].isLetterOrNumber() || body[i + 1] == QLatin1Char('$'))))
            return name;
    }
    // A bare range has no single value.
    const qsizetype colon = body.indexOf(QLatin1Char(':'));
    auto cellCorner = [](QStringView t) {
        const auto c = parseCorner(t);
        return c && c->column > 0 && c->digits > 0;
    };
    if (colon >= 0 && cellCorner(QStringView(body).left(colon)) && cellCorner(QStringView(body).mid(colon + 1)))
        return QStringLiteral("#VALUE!");
    int depth = 0;
    QChar previous;  // the last character that is not a space
    for (const QChar c : body) {
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (--depth < 0 || previous == QLatin1Char(',') || isBinaryOperator(previous))
                return name;
        } else if (isBinaryOperator(c)) {
            // Two operators in a row: only a sign may follow another operator, and only
            // "<=", ">=" and "<>" join two comparison characters.
            const bool comparison = (previous == QLatin1Char('<') && (c == QLatin1Char('=') || c == QLatin1Char('>')))
                                    || (previous == QLatin1Char('>') && c == QLatin1Char('='));
            const bool sign = c == QLatin1Char('+') || c == QLatin1Char('-');
            const bool afterOperator = previous.isNull() || isBinaryOperator(previous)
                                       || previous == QLatin1Char('(') || previous == QLatin1Char(',');
            if (afterOperator && !sign && !comparison)
                return name;
        }
        previous = c;
    }
    if (depth != 0 || isBinaryOperator(previous) || previous == QLatin1Char(',')
        || previous == QLatin1Char('('))
        return name;
    return std::nullopt;
}

} // namespace sheet
