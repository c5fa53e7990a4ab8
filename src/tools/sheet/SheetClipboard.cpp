#include "tools/sheet/SheetClipboard.h"

#include "formula/MoveReferences.h"

#include <algorithm>

namespace sheet {

namespace {

bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

bool needsQuotes(const QString& input)
{
    return input.startsWith(u'"')
           || std::any_of(input.cbegin(), input.cend(), [](QChar c) { return c == u'\t' || isLineBreak(c); });
}

void appendQuoted(QString& out, const QString& input)
{
    out += u'"';
    for (QChar c : input) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
}

// The piece in quotes at `from` (t[from] is a quote) and past it, when its closing quote ends
// the piece.
std::optional<std::pair<QString, qsizetype>> quotedPiece(QStringView t, qsizetype from)
{
    QString piece;
    for (qsizetype i = from + 1; i < t.size(); ++i) {
        if (t[i] != u'"') {
            piece += t[i];
        } else if (i + 1 < t.size() && t[i + 1] == u'"') {
            piece += u'"';
            ++i;
        } else {
            const qsizetype end = i + 1;
            if (end == t.size() || t[end] == u'\t' || isLineBreak(t[end]))
                return std::pair{piece, end};
            return std::nullopt;
        }
    }
    return std::nullopt;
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
            if (needsQuotes(input))
                appendQuoted(out, input);
            else
                out += input;
        }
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
        i += t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n' ? 2 : 1;
        rows.push_back(std::move(row));
        row = QStringList();
        if (i == t.size())
            break;  // the last row's line break
    }
    return rows;
}

Paste planPaste(const std::vector<QStringList>& rows, const CellPos& target, const std::optional<CellPos>& copiedFrom)
{
    Paste paste;
    paste.area = {target, target};
    const qsizetype rowRoom = kRows - target.row, columnRoom = kColumns - target.column;
    const qsizetype shownRows = std::min(qsizetype(rows.size()), rowRoom);
    qsizetype widest = 0;
    for (qsizetype r = 0; r < shownRows; ++r)
        widest = std::max(widest, rows[std::size_t(r)].size());
    const qsizetype shownColumns = std::min(widest, columnRoom);
    paste.rowsLeftOut = int(qsizetype(rows.size()) - shownRows);
    paste.columnsLeftOut = int(widest - shownColumns);
    if (shownRows == 0 || shownColumns == 0)
        return paste;
    paste.area.last = {target.row + int(shownRows) - 1, target.column + int(shownColumns) - 1};

    const int down = copiedFrom ? target.row - copiedFrom->row : 0;
    const int right = copiedFrom ? target.column - copiedFrom->column : 0;
    paste.inputs.reserve(std::size_t(shownRows));
    for (qsizetype r = 0; r < shownRows; ++r) {
        const QStringList& row = rows[std::size_t(r)];
        for (qsizetype c = 0; c < std::min(row.size(), shownColumns); ++c) {
            const CellPos pos{target.row + int(r), target.column + int(c)};
            const QString& piece = row[c];
            paste.inputs.push_back({pos, copiedFrom ? formula::moveReferences(piece, down, right) : piece});
        }
    }
    return paste;
}

} // namespace sheet
