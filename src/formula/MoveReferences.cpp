#include "formula/MoveReferences.h"

#include "formula/CellAddress.h"
#include "formula/FormulaText.h"
#include "formula/Value.h"

#include <algorithm>
#include <optional>

namespace formula {

namespace {

const QString kRefError = QStringLiteral("#REF!");

// A corner of a reference of the sheet: a cell's ("$B3"), a whole column's ("B") or a whole
// row's ("3"). Column and row 1-based.
struct RefCorner
{
    bool hasColumn = false, hasRow = false;
    qint64 column = 0, row = 0;
    bool columnFixed = false, rowFixed = false;  // marked with '$'

    bool sameShape(const RefCorner& o) const { return hasColumn == o.hasColumn && hasRow == o.hasRow; }
    bool isCell() const { return hasColumn && hasRow; }
};

// The corner a word of a formula writes, when it is one on the sheet.
std::optional<RefCorner> readCorner(QStringView word)
{
    const auto c = parseCorner(word);
    if (!c || c->column > kColumns || c->digits > 7 || c->row < 0 || c->row > kRows)
        return std::nullopt;
    RefCorner r;
    r.hasColumn = c->column > 0;
    r.hasRow = c->digits > 0;
    r.column = c->column;
    r.row = c->row;
    r.columnFixed = r.hasColumn && word.startsWith(u'$');
    r.rowFixed = r.hasRow && word.size() > c->digits && word[word.size() - c->digits - 1] == u'$';
    return r;
}

class Mover
{
public:
    Mover(QStringView text, int rows, int columns, std::optional<CellRange> block = std::nullopt)
        : m_text(text)
        , m_rows(rows)
        , m_columns(columns)
        , m_block(block)
    {
    }

    QString run()
    {
        m_out.reserve(m_text.size() + 8);
        qsizetype i = 0;
        while (i < m_text.size()) {
            const QChar c = m_text[i];
            qsizetype end = i + 1;
            if (c == u'"') {
                end = quotedEnd(i);
            } else if (c == u'#') {
                end = std::max(errorEnd(i), i + 1);
            } else if (c == u'\'' || isWordPart(c)) {
                end = reference(i);
                if (end > i) {
                    i = end;
                    continue;
                }
                // No reference: a word (a function's or another name, a number, TRUE, FALSE)
                // or a quoted name, copied whole.
                end = c == u'\'' ? quotedEnd(i) : wordEnd(i);
            }
            m_out += m_text.mid(i, end - i);
            i = end;
        }
        return m_out;
    }

private:
    qsizetype wordEnd(qsizetype from) const
    {
        while (from < m_text.size() && isWordPart(m_text[from]))
            ++from;
        return from;
    }

    // Past the quote that closes the one at `from`, or the end of the formula.
    qsizetype quotedEnd(qsizetype from) const { return closingQuote(m_text, from).value_or(m_text.size()); }

    // Past an error written at `from` ("#N/A", "#DIV/0!"), or `from`.
    qsizetype errorEnd(qsizetype from) const
    {
        const std::optional<Error> e = errorAtStart(m_text.mid(from));
        return e ? from + errorText(*e).size() : from;
    }

    // Past a sheet's name and its '!' at `from` ("Sheet1!", "'My sheet'!"), or `from`.
    qsizetype sheetEnd(qsizetype from) const
    {
        if (from >= m_text.size())
            return from;
        qsizetype end = from;
        if (m_text[from] == u'\'') {
            const std::optional<qsizetype> closed = closingQuote(m_text, from);
            if (!closed)
                return from;
            end = *closed;
        } else {
            end = wordEnd(from);
        }
        return end > from && end < m_text.size() && m_text[end] == u'!' ? end + 1 : from;
    }

    // Whether a bracket follows `from` (after spaces): the word before it names a function.
    bool bracketFollows(qsizetype from) const
    {
        while (from < m_text.size() && m_text[from] == u' ')
            ++from;
        return from < m_text.size() && m_text[from] == u'(';
    }

    // Whether a reference with these corners moves: always, unless only the references to the
    // cells of a moved block do; then when its cells lie inside the block.
    bool follows(const RefCorner& a, const RefCorner& b) const
    {
        if (!m_block)
            return true;
        const auto span = [](bool has, qint64 at, qint64 whole) {
            return has ? std::pair{at, at} : std::pair<qint64, qint64>{1, whole};
        };
        const auto rowsA = span(a.hasRow, a.row, kRows), rowsB = span(b.hasRow, b.row, kRows);
        const auto columnsA = span(a.hasColumn, a.column, kColumns), columnsB = span(b.hasColumn, b.column, kColumns);
        // 1-based here, 0-based in the block.
        return std::min(rowsA.first, rowsB.first) - 1 >= m_block->first.row
               && std::max(rowsA.second, rowsB.second) - 1 <= m_block->last.row
               && std::min(columnsA.first, columnsB.first) - 1 >= m_block->first.column
               && std::max(columnsA.second, columnsB.second) - 1 <= m_block->last.column;
    }

    // The corner moved, or nullopt when it leaves the sheet. A reference that follows a moved
    // block moves whole, '$' or not.
    std::optional<RefCorner> moved(RefCorner c) const
    {
        if (c.hasColumn && (!c.columnFixed || m_block))
            c.column += m_columns;
        if (c.hasRow && (!c.rowFixed || m_block))
            c.row += m_rows;
        if ((c.hasColumn && (c.column < 1 || c.column > kColumns)) || (c.hasRow && (c.row < 1 || c.row > kRows)))
            return std::nullopt;
        return c;
    }

    // A corner as written: unchanged as typed, moved in capitals.
    static QString cornerText(const RefCorner& before, const RefCorner& after, QStringView typed)
    {
        if (after.column == before.column && after.row == before.row)
            return typed.toString();
        QString text;
        if (after.hasColumn)
            text += (after.columnFixed ? QStringLiteral("$") : QString()) + columnName(int(after.column - 1));
        if (after.hasRow)
            text += (after.rowFixed ? QStringLiteral("$") : QString()) + QString::number(after.row);
        return text;
    }

    // The reference at `start` (a sheet's name before it, a cell or a range) written moved;
    // past it, or `start` when none is there.
    qsizetype reference(qsizetype start)
    {
        const qsizetype firstAt = sheetEnd(start);
        const qsizetype firstEnd = wordEnd(firstAt);
        if (firstEnd == firstAt || bracketFollows(firstEnd))
            return start;
        const QStringView firstWord = m_text.mid(firstAt, firstEnd - firstAt);
        const auto first = readCorner(firstWord);
        if (!first)
            return start;
        // A range: two corners of one shape ("A1:B2", "A:C", "2:5"), the second with or
        // without the sheet's name.
        std::optional<RefCorner> second;
        qsizetype secondAt = firstEnd, end = firstEnd;
        QStringView secondWord;
        if (firstEnd < m_text.size() && m_text[firstEnd] == u':') {
            secondAt = sheetEnd(firstEnd + 1);
            const qsizetype secondEnd = wordEnd(secondAt);
            secondWord = m_text.mid(secondAt, secondEnd - secondAt);
            second = readCorner(secondWord);
            if (second && (!second->sameShape(*first) || bracketFollows(secondEnd)))
                second.reset();
            if (second)
                end = secondEnd;
        }
        // A whole column or row stands only in a range: alone it is a name or a number.
        if (!second && !first->isCell())
            return start;
        if (!follows(*first, second.value_or(*first))) {
            m_out += m_text.mid(start, end - start);
            return end;
        }
        const auto a = moved(*first);
        const auto b = second ? moved(*second) : a;
        if (!a || !b) {
            m_out += kRefError;
            return end;
        }
        m_out += m_text.mid(start, firstAt - start);
        m_out += cornerText(*first, *a, firstWord);
        if (second) {
            m_out += m_text.mid(firstEnd, secondAt - firstEnd);
            m_out += cornerText(*second, *b, secondWord);
        }
        return end;
    }

    const QStringView m_text;
    const int m_rows, m_columns;
    const std::optional<CellRange> m_block;  // only references inside it move
    QString m_out;
};

} // namespace

QString moveReferences(const QString& formula, int rows, int columns)
{
    if (!formula.startsWith(u'=') || (rows == 0 && columns == 0))
        return formula;
    return Mover(formula, rows, columns).run();
}

QString followMovedBlock(const QString& formula, const CellRange& block, int rows, int columns)
{
    if (!formula.startsWith(u'=') || (rows == 0 && columns == 0))
        return formula;
    return Mover(formula, rows, columns, block).run();
}

} // namespace formula
