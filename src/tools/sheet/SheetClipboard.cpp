/*
 * Converts between sheet cells and tab-separated clipboard text, and plans where a paste lands.
 * clipboardText writes each row's inputs separated by tabs. It quotes an input that starts with a
 * quote or holds a tab or line break. readClipboardText splits such text back into rows of pieces,
 * honoring those quotes. planPaste clips the rows to the sheet from the target cell. When the text
 * came from a copy or cut in the program, it moves formula references by the target's offset.
 * readersOfMovedCells finds formulas that must follow a cut block.
 */
#include "tools/sheet/SheetClipboard.h"

#include "formula/FormulaText.h"
#include "formula/MoveReferences.h"

#include <algorithm>

namespace sheet {

namespace {

bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

// An input starting with a quote is quoted as well, since reading it back would otherwise take
// that quote as the start of a quoted piece.
bool needsQuotes(const QString& input)
{
    return input.startsWith(u'"')
           || std::any_of(input.cbegin(), input.cend(), [](QChar c) { return c == u'\t' || isLineBreak(c); });
}

// The piece in quotes at `from` (t[from] is a quote) and past it, when its closing quote ends
// the piece.
std::optional<std::pair<QString, qsizetype>> quotedPiece(QStringView t, qsizetype from)
{
    const std::optional<qsizetype> end = formula::closingQuote(t, from);
    // A quoted piece counts only when the position after it is the text's end, a tab or a line
    // break; otherwise, as in "\"a\"b", the piece is read as plain text with its quotes.
    if (!end || (*end < t.size() && t[*end] != u'\t' && !isLineBreak(t[*end])))
        return std::nullopt;
    return std::pair{formula::unquoted(t.mid(from, *end - from)), *end};
}

} // namespace

QString clipboardText(const Sheet& sheet, const CellRange& range)
{
    QString out;
    for (int row = range.first.row; row <= range.last.row; ++row) {
        for (int column = range.first.column; column <= range.last.column; ++column) {
            if (column > range.first.column)
                out += u'\t';
            const QString input = sheet.input({row, column});
            // A doubled quote for each inside, as in a formula's texts.
            if (needsQuotes(input))
                out += QLatin1Char('"') + QString(input).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            else
                out += input;
        }
        // Every row ends in '\n', the last one included; readClipboardText drops that final break
        // instead of adding an empty row.
        out += u'\n';
    }
    return out;
}

std::vector<QStringList> readClipboardText(const QString& text)
{
    std::vector<QStringList> rows;
    if (text.isEmpty())
        return rows;
    const QStringView t(text);
    QStringList row;
    qsizetype i = 0;
    while (true) {
        std::optional<std::pair<QString, qsizetype>> quoted;
        // A quote counts only at the start of a piece; one inside a piece is plain text.
        if (i < t.size() && t[i] == u'"')
            quoted = quotedPiece(t, i);
        QString piece;
        if (quoted) {
            piece = std::move(quoted->first);
            i = quoted->second;
        } else {
            qsizetype end = i;
            while (end < t.size() && t[end] != u'\t' && !isLineBreak(t[end]))
                ++end;
            piece = t.mid(i, end - i).toString();
            i = end;
        }
        // Only a quoted piece can hold line breaks; those at its end are dropped, so "\"a\n\""
        // reads as "a".
        while (!piece.isEmpty() && isLineBreak(piece.back()))
            piece.chop(1);
        row.append(std::move(piece));
        if (i == t.size()) {
            rows.push_back(std::move(row));
            break;
        }
        if (t[i] == u'\t') {
            ++i;
            continue;
        }
        // "\r\n" counts as one break, so CRLF text gives no empty rows between lines.
        i += t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n' ? 2 : 1;
        rows.push_back(std::move(row));
        row = QStringList();
        // Text ending in a break stops here; e.g. "a\tb\nc\n" gives rows [a, b] and [c].
        if (i == t.size())
            break;  // the last row's line break
    }
    return rows;
}

Paste planPaste(const std::vector<QStringList>& rows, const CellPos& target, const std::optional<CopiedCells>& source)
{
    Paste paste;
    paste.area = {target, target};
    // e.g. a target two rows above the last with 5 rows to paste: rowRoom is 2, so 2 rows land and
    // rowsLeftOut is 3.
    const qsizetype rowRoom = kRows - target.row, columnRoom = kColumns - target.column;
    const qsizetype shownRows = std::min(qsizetype(rows.size()), rowRoom);
    qsizetype widest = 0;
    // The width is taken only over the rows that land, so a long row cut off below does not widen
    // the area.
    for (qsizetype r = 0; r < shownRows; ++r)
        widest = std::max(widest, rows[std::size_t(r)].size());
    const qsizetype shownColumns = std::min(widest, columnRoom);
    paste.rowsLeftOut = int(qsizetype(rows.size()) - shownRows);
    paste.columnsLeftOut = int(widest - shownColumns);
    // With nothing to place, the area stays the single target cell and inputs stays empty.
    if (shownRows == 0 || shownColumns == 0)
        return paste;
    paste.area.last = {target.row + int(shownRows) - 1, target.column + int(shownColumns) - 1};

    // The offset from the copied block's top-left to the target; it is 0 when the text came from
    // outside.
    const int down = source ? target.row - source->range.first.row : 0;
    const int right = source ? target.column - source->range.first.column : 0;
    // Outside text is pasted as it is; a copied piece has its references moved by the offset,
    // while a cut piece follows the moved block through followMovedBlock.
    const auto moved = [&](const QString& piece) {
        if (!source)
            return piece;
        if (source->cut)
            return formula::followMovedBlock(piece, source->range, down, right);
        return formula::moveReferences(piece, down, right);
    };
    paste.inputs.reserve(std::size_t(shownRows));
    for (qsizetype r = 0; r < shownRows; ++r) {
        const QStringList& row = rows[std::size_t(r)];
        // Cells past the end of a short row get no entry in inputs.
        for (qsizetype c = 0; c < std::min(row.size(), shownColumns); ++c)
            paste.inputs.push_back({CellPos{target.row + int(r), target.column + int(c)}, moved(row[c])});
    }
    return paste;
}

std::vector<CellInput> readersOfMovedCells(const SheetModel& model, const CellRange& cut, const CellPos& target)
{
    std::vector<CellInput> readers;
    const CellRange sheet{{0, 0}, {kRows - 1, kColumns - 1}};
    // Scans every filled cell of the sheet; only formulas whose text changes when following the
    // cut block are returned.
    for (const CellPos& pos : model.filledCells(sheet)) {
        const QString input = model.sheet().input(pos);
        if (!input.startsWith(u'='))
            continue;
        QString moved = formula::followMovedBlock(input, cut, target.row - cut.first.row,
                                                  target.column - cut.first.column);
        if (moved != input)
            readers.push_back({pos, std::move(moved)});
    }
    return readers;
}

} // namespace sheet
