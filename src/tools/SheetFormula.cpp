/*
 * Scans formula text for the aggregate calls COUNT, MIN, MAX and AVERAGE and replaces each one
 * through caller hooks, keeping everything else as written. rewriteFormula walks the text, copies
 * string literals whole and reads name tokens. For an aggregate call it splits the arguments with
 * callArgs; each argument is either a cell range read by parseRange or a nested expression that is
 * rewritten recursively and handed to hooks.expression. hooks.aggregate then builds the
 * replacement text. It also flags calls to SUBTOTAL or WAIT anywhere in the text, while
 * columnName, addressText and parseAddress convert between 0-based cell positions and A1 text.
 */
#include "tools/SheetFormula.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace sheet {

namespace {

// '$' may start a name, and '.', '!' and ':' may continue one, so $A$1 and Sheet1!A1:B2 are each
// read as a single token.
bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$'); }
bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')
           || c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char(':');
}

// Index just past a string literal starting at `i` ("..." with "" for a quote); text.size()
// when it does not end.
qsizetype skipString(const QString& text, qsizetype i)
{
    // For "a""b"x, the doubled quote at 2 and 3 is skipped, and 6, the index of x, is returned.
    ++i;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('"')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// The argument texts of a call whose '(' is at `open`, and the index of its ')'; nullopt when
// the parenthesis is not closed.
std::optional<std::pair<QStringList, qsizetype>> callArgs(const QString& text, qsizetype open)
{
    QStringList args;
    // Parentheses nested inside an argument raise depth so that their commas do not split it;
    // strings are skipped whole.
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
                // An empty list, "()" or "( )", gives no arguments, but a trailing empty argument
                // after a comma is kept.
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

// Functions of the engine whose failure depends on cell values (SUBTOTAL's kind) or that stall
// (WAIT): a formula that calls them is not handed over.
bool isBlocked(const QString& upper)
{
    return upper == QLatin1String("SUBTOTAL") || upper == QLatin1String("WAIT");
}

} // namespace

QString columnName(int column)
{
    QString name;
    // This is bijective base 26 on the 1-based number: column 27 gives c = 28, so 'B', then c = 1,
    // so 'A', which makes "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

QString addressText(const CellPos& pos) { return columnName(pos.column) + QString::number(pos.row + 1); }

std::optional<CellPos> parseAddress(const QString& text)
{
    // An optional '$' may come before the letters and before the digits, and letters may be in
    // either case. Within kColumns and kRows, "$b$3" gives row 2, column 1.
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int column = 0;
    for (QChar c : m.captured(1).toUpper())
        column = column * 26 + (c.unicode() - u'A' + 1);
    const int row = m.captured(2).toInt();
    if (column < 1 || column > kColumns || row < 1 || row > kRows)
        return std::nullopt;
    return CellPos{row - 1, column - 1};
}

std::optional<CellRange> parseRange(const QString& text, const QString& sheetName)
{
    QString t = text.trimmed();
    // Only a leading sheet prefix is dropped, plain or quoted, compared without regard to case.
    for (const QString& prefix : {sheetName + QLatin1Char('!'),
                                  QLatin1Char('\'') + sheetName + QLatin1String("'!")}) {
        if (t.startsWith(prefix, Qt::CaseInsensitive)) {
            t = t.mid(prefix.size());
            break;
        }
    }
    const QStringList corners = t.split(QLatin1Char(':'));
    if (corners.size() > 2)
        return std::nullopt;
    const auto a = parseAddress(corners.front());
    // A single address is a one-cell range, and the corners are ordered so that B3:A1 gives the
    // same range as A1:B3.
    const auto b = corners.size() == 2 ? parseAddress(corners.back()) : a;
    if (!a || !b)
        return std::nullopt;
    return CellRange{{std::min(a->row, b->row), std::min(a->column, b->column)},
                     {std::max(a->row, b->row), std::max(a->column, b->column)}};
}

Rewritten rewriteFormula(const QString& formula, const QString& sheetName, const RewriteHooks& hooks)
{
    Rewritten out;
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
        while (end < formula.size() && isNamePart(formula[end]))
            ++end;
        const QString name = formula.mid(i, end - i);
        qsizetype open = end;
        // Spaces between a name and '(' still make it a call.
        while (open < formula.size() && formula[open] == QLatin1Char(' '))
            ++open;
        const bool call = open < formula.size() && formula[open] == QLatin1Char('(');
        const QString upper = name.toUpper();
        out.usesBlocked = out.usesBlocked || (call && isBlocked(upper));
        const auto function = call ? aggregateNamed(upper) : std::nullopt;
        const auto args = function ? callArgs(formula, open) : std::nullopt;
        // Names that are not aggregate calls, and aggregates whose ')' is missing, are copied as
        // they are. Scanning then continues into their parentheses, so aggregates nested inside
        // other calls are still replaced.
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
            // An empty argument is rewritten as 0.
            const Rewritten inner = rewriteFormula(trimmed.isEmpty() ? QStringLiteral("0") : trimmed,
                                                   sheetName, hooks);
            out.usesBlocked = out.usesBlocked || inner.usesBlocked;
            aggregate.args.push_back({std::nullopt, hooks.expression(inner.formula)});
        }
        out.formula += hooks.aggregate(aggregate);
        // Scanning resumes just past the call's closing ')'.
        i = args->second + 1;
    }
    return out;
}

} // namespace sheet
