#include "formula/CellAddress.h"

#include <algorithm>

namespace formula {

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

} // namespace formula
