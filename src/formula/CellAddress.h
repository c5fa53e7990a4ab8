#pragma once
// Cells of the spreadsheet and their A1 addresses: a sheet of 262,144 rows and 256 columns
// (A1 to IV262144). Positions are 0-based; the texts are the 1-based addresses users type.
#include <QString>
#include <QStringView>
#include <optional>

namespace formula {

constexpr int kRows = 262144;   // rows 1 to 262144
constexpr int kColumns = 256;   // columns A to IV

struct CellPos
{
    int row = 0, column = 0;  // 0-based
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

struct CellRange
{
    CellPos first, last;  // inclusive, first <= last on both axes
    bool contains(const CellPos& p) const
    {
        return p.row >= first.row && p.row <= last.row && p.column >= first.column
               && p.column <= last.column;
    }
    int rows() const { return last.row - first.row + 1; }
    int columns() const { return last.column - first.column + 1; }
    qint64 area() const { return qint64(rows()) * qint64(columns()); }
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

// A cell as one number: row << 16 | column.
inline quint64 keyOf(const CellPos& p) { return (quint64(p.row) << 16) | quint64(p.column); }
inline CellPos posOf(quint64 key) { return CellPos{int(key >> 16), int(key & 0xFFFF)}; }

// "A" for 0, "Z" for 25, "AA" for 26, ..., "IV" for 255.
QString columnName(int column);
// "J20" for row 19, column 9.
QString addressText(const CellPos& pos);
// One corner of a reference as typed: a cell ("$B$3"), a column ("B") or a row ("3"). Column
// and row are 1-based, 0 when absent; a row of 0 reads -1 and one of ten digits or more
// kRows + 1. `digits`: how many digits the row has. nullopt when the text is none of these.
struct Corner
{
    int column = 0;
    qint64 row = 0;
    int digits = 0;
};
std::optional<Corner> parseCorner(QStringView text);
// A1 reference with optional '$' markers ("J20", "$b$3"); nullopt outside the sheet.
std::optional<CellPos> parseAddress(QStringView text);
// "A1:B3" (either corner order) or a single reference, optionally "Sheet1!"-qualified.
std::optional<CellRange> parseRange(QStringView text, QStringView sheetName);

} // namespace formula
