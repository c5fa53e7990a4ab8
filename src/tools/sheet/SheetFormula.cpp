#include "tools/sheet/SheetFormula.h"
#include "tools/sheet/SheetTokens.h"

#include "platform/VbNumber.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sheet {

namespace {

using tokens::isWordPart;
using tokens::skipString;

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// The argument texts of a call whose '(' is at `open`, and the index of its ')'; nullopt when
// the parenthesis is not closed.
std::optional<std::pair<QStringList, qsizetype>> callArgs(const QString& text, qsizetype open)
{
    QStringList args;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < text.size();) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            i = skipString(text, i);
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (depth == 0) {
                const QString last = text.mid(start, i - start);
                if (!args.isEmpty() || !last.trimmed().isEmpty())
                    args << last;
                return std::make_pair(args, i);
            }
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            args << text.mid(start, i - start);
            start = i + 1;
        }
        ++i;
    }
    return std::nullopt;
}

std::optional<Aggregate> aggregateNamed(const QString& upper)
{
    if (upper == QLatin1String("COUNT")) return Aggregate::Count;
    if (upper == QLatin1String("MIN")) return Aggregate::Min;
    if (upper == QLatin1String("MAX")) return Aggregate::Max;
    if (upper == QLatin1String("AVERAGE")) return Aggregate::Average;
    return std::nullopt;
}

// The functions a formula may call, with the numbers of arguments each takes: those the engine
// calculates and the aggregates the sheet calculates itself.
struct Arity
{
    const char* name;
    int least, most;
};
constexpr int kAny = 1 << 30;
constexpr Arity kFunctions[] = {
    {"AVERAGE", 1, kAny}, {"CONCATENATE", 0, kAny}, {"COUNT", 0, kAny}, {"COUNTA", 1, kAny},
    {"IF", 3, 3},         {"INT", 1, 1},           {"LEFT", 1, 2},      {"LEN", 1, 1},
    {"MAX", 1, kAny},     {"MIN", 1, kAny},        {"MMULT", 2, 2},     {"NOW", 0, 0},
    {"PI", 0, 0},         {"SUM", 1, kAny},
};

// Functions of the engine whose failure depends on cell values (SUBTOTAL's kind) or that stall
// (WAIT): a formula that calls them is not handed over.
bool isBlocked(const QString& upper)
{
    return upper == QLatin1String("SUBTOTAL") || upper == QLatin1String("WAIT");
}

} // namespace

// Addresses are read and written without building texts along the way: the sheet reads one
// for every cell of every aggregate and every reference of every formula.
namespace {

// The letters of a column into `out` (room for 3); their number.
int columnLetters(int column, char16_t* out)
{
    char16_t reversed[3];
    int n = 0;
    for (int c = column + 1; c > 0 && n < 3; c = (c - 1) / 26)
        reversed[n++] = char16_t(u'A' + (c - 1) % 26);
    for (int k = 0; k < n; ++k)
        out[k] = reversed[n - 1 - k];
    return n;
}

} // namespace

QString columnName(int column)
{
    char16_t name[3];
    return QString(reinterpret_cast<const QChar*>(name), columnLetters(column, name));
}

QString addressText(const CellPos& pos)
{
    if (pos.row < 0)
        return columnName(pos.column) + QString::number(qint64(pos.row) + 1);
    char16_t text[16];
    int n = columnLetters(pos.column, text);
    char16_t digits[11];
    int d = 0;
    for (quint32 row = quint32(pos.row) + 1; row > 0; row /= 10)
        digits[d++] = char16_t(u'0' + row % 10);
    while (d > 0)
        text[n++] = digits[--d];
    return QString(reinterpret_cast<const QChar*>(text), n);
}

std::optional<Corner> parseCorner(QStringView t)
{
    qsizetype i = 0;
    if (i < t.size() && t[i] == u'$')
        ++i;
    const qsizetype lettersStart = i;
    while (i < t.size() && i - lettersStart < 4 && t[i].isLetter() && t[i].unicode() < 128)
        ++i;
    const qsizetype letters = i - lettersStart;
    if (letters > 3)
        return std::nullopt;
    Corner c;
    for (qsizetype k = lettersStart; k < lettersStart + letters; ++k)
        c.column = c.column * 26 + (t[k].toUpper().unicode() - u'A' + 1);
    if (letters > 0 && i < t.size() && t[i] == u'$')
        ++i;
    const qsizetype digitsStart = i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
        if (i - digitsStart < 10)
            c.row = c.row * 10 + (t[i].unicode() - u'0');
        ++i;
    }
    c.digits = int(std::min<qsizetype>(i - digitsStart, 1 << 20));
    if (i != t.size() || (letters == 0 && c.digits == 0))
        return std::nullopt;
    if (c.digits > 0 && c.row == 0)
        c.row = -1;  // row 0: never a row of the sheet
    if (c.digits >= 10)
        c.row = qint64(kRows) + 1;
    return c;
}

std::optional<CellPos> parseAddress(QStringView text)
{
    // A cell of the sheet: letters and at most 7 digits, with nothing else around it but spaces.
    const auto c = parseCorner(text.trimmed());
    if (!c || c->column < 1 || c->column > kColumns || c->digits > 7 || c->row < 1 || c->row > kRows)
        return std::nullopt;
    return CellPos{int(c->row - 1), c->column - 1};
}

std::optional<CellRange> parseRange(QStringView text, QStringView sheetName)
{
    QStringView t = text.trimmed();
    // "Sheet1!" or "'Sheet1'!" before it names the sheet itself.
    if (t.size() > sheetName.size() && t[sheetName.size()] == u'!'
        && t.startsWith(sheetName, Qt::CaseInsensitive)) {
        t = t.mid(sheetName.size() + 1);
    } else if (t.size() > sheetName.size() + 2 && t[0] == u'\'' && t[sheetName.size() + 1] == u'\''
               && t[sheetName.size() + 2] == u'!' && t.mid(1).startsWith(sheetName, Qt::CaseInsensitive)) {
        t = t.mid(sheetName.size() + 3);
    }
    const qsizetype colon = t.indexOf(u':');
    if (colon >= 0 && t.indexOf(u':', colon + 1) >= 0)
        return std::nullopt;
    const auto a = parseAddress(colon < 0 ? t : t.left(colon));
    const auto b = colon < 0 ? a : parseAddress(t.mid(colon + 1));
    if (!a || !b)
        return std::nullopt;
    return CellRange{{std::min(a->row, b->row), std::min(a->column, b->column)},
                     {std::max(a->row, b->row), std::max(a->column, b->column)}};
}

namespace {

enum class RefKind { None, Cell, Range, Outside, Malformed };

struct Reference
{
    RefKind kind = RefKind::None;
    QString sheetPrefix;  // "Sheet1!" or empty
    CellRange range;
};

bool cornerInside(const Corner& c)
{
    return c.column <= kColumns && c.row >= 0 && c.row <= kRows;
}

Reference classify(const QString& word, const QString& sheetName)
{
    Reference ref;
    QStringView rest(word);
    const qsizetype bang = word.lastIndexOf(QLatin1Char('!'));
    if (bang >= 0) {
        ref.sheetPrefix = word.left(bang + 1);
        rest = rest.mid(bang + 1);
    }
    Q_UNUSED(sheetName);
    const qsizetype colon = rest.indexOf(u':');
    if (colon < 0) {
        const auto c = parseCorner(rest);
        if (c && (c->column == 0 || c->row == 0) && rest.contains(u'$')) {
            ref.kind = RefKind::Malformed;  // "$5", "$B": the engine takes a lone row or column
            return ref;                     // for a range it cannot track, and stops
        }
        if (!c || c->column == 0 || c->row == 0)
            return ref;  // a name, a number, a lone column or row: not a reference
        if (!cornerInside(*c) || c->row < 1) {
            ref.kind = RefKind::Outside;
            return ref;
        }
        ref.kind = RefKind::Cell;
        ref.range.first = ref.range.last = CellPos{int(c->row - 1), c->column - 1};
        return ref;
    }
    // A colon joins two corners of one kind (cells, columns or rows) and nothing else: the
    // engine takes "A:C5" or "A1:B2:C3" to places outside its sheet and stops.
    ref.kind = RefKind::Malformed;
    if (rest.mid(colon + 1).contains(u':'))
        return ref;
    const auto a = parseCorner(rest.left(colon));
    const auto b = parseCorner(rest.mid(colon + 1));
    if (!a || !b)
        return ref;
    const bool cells = a->column && a->row && b->column && b->row;
    const bool columns = a->column && !a->row && b->column && !b->row;
    const bool rows = !a->column && a->row && !b->column && b->row;
    if (!cells && !columns && !rows)
        return ref;
    if (!cornerInside(*a) || !cornerInside(*b) || a->row < 0 || b->row < 0) {
        ref.kind = RefKind::Outside;
        return ref;
    }
    const int r1 = columns ? 0 : int(a->row - 1), r2 = columns ? kRows - 1 : int(b->row - 1);
    const int c1 = rows ? 0 : a->column - 1, c2 = rows ? kColumns - 1 : b->column - 1;
    ref.kind = RefKind::Range;
    ref.range = CellRange{{std::min(r1, r2), std::min(c1, c2)}, {std::max(r1, r2), std::max(c1, c2)}};
    return ref;
}

// Functions whose value does not change when empty cells are left out of a range argument.
bool passesEmptyCellsOver(const QString& upper)
{
    static const QStringList names{QStringLiteral("SUM"),   QStringLiteral("COUNTA"),
                                   QStringLiteral("AND"),   QStringLiteral("OR"),
                                   QStringLiteral("COUNT"), QStringLiteral("MIN"),
                                   QStringLiteral("MAX"),   QStringLiteral("AVERAGE")};
    return names.contains(upper);
}

// Functions that look at a range's size only.
bool measuresOnly(const QString& upper)
{
    return upper == QLatin1String("ROWS") || upper == QLatin1String("COLUMNS")
           || upper == QLatin1String("ROW") || upper == QLatin1String("COLUMN");
}

bool isArithmetic(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*')
           || c == QLatin1Char('/') || c == QLatin1Char('^');
}

QChar previousNonSpace(const QString& text, qsizetype i)
{
    while (--i >= 0)
        if (text[i] != QLatin1Char(' '))
            return text[i];
    return QChar();
}

QChar nextNonSpace(const QString& text, qsizetype i)
{
    for (; i < text.size(); ++i)
        if (text[i] != QLatin1Char(' '))
            return text[i];
    return QChar();
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A number written in a formula: digits, then a '.' and digits or neither ("12", "1.25", "5."),
// then an exponent ('E' or 'e', a sign or none, digits) or none, with no name or reference
// going on before or after it. The engine takes no number that starts with '.'.
struct NumberLiteral
{
    qsizetype end = 0;            // just past it
    bool exponent = false;
    std::optional<double> value;  // the double it denotes; nullopt past the largest one
};

std::optional<NumberLiteral> numberLiteral(const QString& text, qsizetype i)
{
    if (!isDigit(text[i]) || (i > 0 && isWordPart(text[i - 1])))
        return std::nullopt;
    const qsizetype start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
    }
    NumberLiteral n;
    if (i < text.size() && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        qsizetype k = i + 1;
        if (k < text.size() && (text[k] == QLatin1Char('+') || text[k] == QLatin1Char('-')))
            ++k;
        if (k < text.size() && isDigit(text[k])) {
            while (k < text.size() && isDigit(text[k]))
                ++k;
            i = k;
            n.exponent = true;
        }
    }
    if (i < text.size() && isWordPart(text[i]))
        return std::nullopt;  // "1E3A", "1.5.3", "3:5", "1E": no number the engine reads
    n.end = i;
    // strtod, as the engine reads numbers: correctly rounded, 0 or a subnormal below the
    // smallest number, infinite past the largest.
    const vb::CNumericScope cNumbers;
    const double v = std::strtod(QStringView(text).mid(start, i - start).toLatin1().constData(), nullptr);
    if (!std::isinf(v))
        n.value = v;
    return n;
}

} // namespace

Prepared prepareFormula(const QString& formula, const QString& sheetName, const RangeCover& cover)
{
    Prepared out;
    if (formula.size() > kMaxFormulaLength) {
        out.error = QStringLiteral("#VALUE!");
        return out;
    }
    // Control characters (NUL included) are no part of a formula; the engine mishandles them.
    for (const QChar c : formula) {
        if (c.unicode() < 0x20) {
            out.error = QStringLiteral("#NAME?");
            return out;
        }
    }
    out.formula.reserve(formula.size());
    // References name their sheet, so the formula means the same in a helper cell of another.
    const QString ownPrefix = QLatin1Char('\'') + QString(sheetName).replace(QLatin1Char('\''), QLatin1String("''"))
                              + QLatin1String("'!");
    std::vector<QString> calls;  // per open parenthesis: the function it belongs to, or ""
    QString pendingCall;
    qsizetype i = 0;
    while (i < formula.size()) {
        const QChar c = formula[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = skipString(formula, i);
            // A text written in the formula is refused by arithmetic as a cell's text is.
            const bool operand = isArithmetic(previousNonSpace(formula, i)) || isArithmetic(nextNonSpace(formula, end));
            if (operand)
                out.formula += QLatin1Char('(');
            out.formula += QStringView(formula).mid(i, end - i);
            if (operand)
                out.formula += QLatin1String("+0)");
            i = end;
            continue;
        }
        if (c == QLatin1Char('(')) {
            calls.push_back(pendingCall);
            pendingCall.clear();
            if (calls.size() > std::size_t(kMaxNesting)) {
                out.error = QStringLiteral("#VALUE!");
                return out;
            }
        } else if (c == QLatin1Char(')')) {
            if (!calls.empty())
                calls.pop_back();
        }
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')
              || c == QLatin1Char('\''))) {
            if (c != QLatin1Char(' '))
                pendingCall.clear();
            out.formula += c;
            ++i;
            continue;
        }
        // The engine reads no exponent ("1E3" would be the number 1 and the reference E3):
        // such a number reaches it as the plain decimal of the same double, which it reads
        // exactly, however long ("1E-300"). A number past the largest the sheet holds is
        // "#NUM!", as a result past it is.
        if (const std::optional<NumberLiteral> number = numberLiteral(formula, i)) {
            if (!number->value) {
                out.error = QStringLiteral("#NUM!");
                return out;
            }
            pendingCall.clear();
            if (number->exponent)
                out.formula += QString::number(*number->value, 'f', QLocale::FloatingPointShortest);
            else
                out.formula += QStringView(formula).mid(i, number->end - i);
            i = number->end;
            continue;
        }
        qsizetype end = i;
        if (c == QLatin1Char('\''))
            end = tokens::skipQuotedName(formula, i);  // 'My sheet'!A1
        while (end < formula.size() && isWordPart(formula[end]))
            ++end;
        const QString word = formula.mid(i, end - i);
        const QChar after = nextNonSpace(formula, end);
        if (after == QLatin1Char('(')) {
            pendingCall = word.toUpper();
            out.formula += word;
            i = end;
            continue;
        }
        pendingCall.clear();
        const Reference ref = classify(word, sheetName);
        if (ref.kind == RefKind::Outside) {
            out.error = QStringLiteral("#REF!");
            return out;
        }
        if (ref.kind == RefKind::Malformed) {
            out.error = QStringLiteral("#NAME?");
            return out;
        }
        if (ref.kind == RefKind::Cell) {
            const QString cell = ref.sheetPrefix.isEmpty() ? ownPrefix + word : word;
            // The engine takes a text as 0 in some operators and as #VALUE! in others: a cell
            // that is an operand of arithmetic goes through "+", which refuses a text, so text
            // gives #VALUE! in every operator. Beside "&" or a comparison it stays as it is.
            if (isArithmetic(previousNonSpace(formula, i)) || isArithmetic(after))
                out.formula += QLatin1Char('(') + cell + QLatin1String("+0)");
            else
                out.formula += cell;
            i = end;
            continue;
        }
        if (ref.kind != RefKind::Range) {
            out.formula += word;
            i = end;
            continue;
        }
        const QChar before = previousNonSpace(formula, i);
        const bool wholeArgument = !calls.empty()
                                   && (before == QLatin1Char('(') || before == QLatin1Char(','))
                                   && (after == QLatin1Char(')') || after == QLatin1Char(','));
        const CellRange r = ref.range;
        // Only the sheet's own cells are known to be filled or not.
        const bool ownSheet = ref.sheetPrefix.isEmpty()
                              || ref.sheetPrefix.compare(sheetName + QLatin1Char('!'), Qt::CaseInsensitive) == 0
                              || ref.sheetPrefix.compare(QLatin1Char('\'') + sheetName + QLatin1String("'!"),
                                                         Qt::CaseInsensitive) == 0;
        if (ownSheet && wholeArgument && passesEmptyCellsOver(calls.back())) {
            out.covered.push_back(r);
            const std::vector<CellRange> pieces = cover(r);
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                if (k > 0)
                    out.formula += QLatin1Char(',');
                out.formula += (ref.sheetPrefix.isEmpty() ? ownPrefix : ref.sheetPrefix)
                               + addressText(pieces[k].first) + QLatin1Char(':')
                               + addressText(pieces[k].last);
            }
            i = end;
            continue;
        }
        if (!(wholeArgument && measuresOnly(calls.back()))) {
            const qint64 cells = qint64(r.last.row - r.first.row + 1)
                                 * qint64(r.last.column - r.first.column + 1);
            if (cells > kMaxUncoveredCells) {
                out.error = QStringLiteral("#VALUE!");
                return out;
            }
        }
        out.formula += (ref.sheetPrefix.isEmpty() ? ownPrefix : ref.sheetPrefix) + addressText(r.first)
                       + QLatin1Char(':') + addressText(r.last);
        i = end;
    }
    return out;
}

bool joinsTexts(const QString& formula)
{
    for (qsizetype i = 0; i < formula.size();) {
        if (formula[i] == QLatin1Char('"')) {
            i = skipString(formula, i);
            continue;
        }
        if (formula[i] == QLatin1Char('&')
            || QStringView(formula).mid(i).startsWith(QLatin1String("CONCATENATE"), Qt::CaseInsensitive))
            return true;
        ++i;
    }
    return false;
}

std::optional<QString> callError(const QString& formula)
{
    std::optional<QString> wrongCount;
    for (qsizetype i = 0; i < formula.size();) {
        if (formula[i] == QLatin1Char('"')) {
            i = skipString(formula, i);
            continue;
        }
        if (!isNameStart(formula[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < formula.size() && isWordPart(formula[end]))
            ++end;
        qsizetype open = end;
        while (open < formula.size() && formula[open] == QLatin1Char(' '))
            ++open;
        if (open < formula.size() && formula[open] == QLatin1Char('(')) {
            const QString upper = formula.mid(i, end - i).toUpper();
            const auto known = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                            [&](const Arity& f) { return upper == QLatin1String(f.name); });
            if (known == std::end(kFunctions))
                return QStringLiteral("#NAME?");
            const auto args = callArgs(formula, open);
            const qsizetype count = args ? args->first.size() : 0;
            if (!wrongCount && (count < known->least || count > known->most))
                wrongCount = QStringLiteral("#VALUE!");
        }
        i = end;
    }
    return wrongCount;
}

Rewritten rewriteFormula(const QString& formula, const QString& sheetName, const RewriteHooks& hooks)
{
    Rewritten out;
    QString lastAggregate;
    int aggregates = 0;
    qsizetype i = 0;
    while (i < formula.size()) {
        const QChar c = formula[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = skipString(formula, i);
            out.formula += formula.mid(i, end - i);
            i = end;
            continue;
        }
        if (!isNameStart(c)) {
            out.formula += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < formula.size() && isWordPart(formula[end]))
            ++end;
        const QString name = formula.mid(i, end - i);
        qsizetype open = end;
        while (open < formula.size() && formula[open] == QLatin1Char(' '))
            ++open;
        const bool call = open < formula.size() && formula[open] == QLatin1Char('(');
        const QString upper = name.toUpper();
        out.usesBlocked = out.usesBlocked || (call && isBlocked(upper));
        const auto function = call ? aggregateNamed(upper) : std::nullopt;
        const auto args = function ? callArgs(formula, open) : std::nullopt;
        if (!args) {
            out.formula += name;
            i = end;
            continue;
        }
        AggregateCall aggregate{*function, {}};
        for (const QString& arg : args->first) {
            if (const auto range = parseRange(arg, sheetName)) {
                aggregate.args.push_back({range, QString()});
                continue;
            }
            const QString trimmed = arg.trimmed();
            const Rewritten inner = rewriteFormula(trimmed.isEmpty() ? QStringLiteral("0") : trimmed,
                                                   sheetName, hooks);
            out.usesBlocked = out.usesBlocked || inner.usesBlocked;
            // An aggregate directly inside another is read from its own helper cell: no
            // helper formula between them, so a chain of them settles in one pass.
            aggregate.args.push_back({std::nullopt, inner.onlyAggregate
                                                        ? inner.formula
                                                        : hooks.expression(inner.formula)});
        }
        lastAggregate = hooks.aggregate(aggregate);
        out.formula += lastAggregate;
        ++aggregates;
        i = args->second + 1;
    }
    out.onlyAggregate = aggregates == 1 && out.formula == lastAggregate;
    return out;
}

} // namespace sheet
