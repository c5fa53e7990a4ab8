#include "tools/sheet/SheetNavigation.h"

#include "tools/sheet/Sheet.h"

#include <algorithm>

namespace sheet {

namespace {

bool isFilled(const Sheet& sheet, const CellPos& pos) { return !sheet.input(pos).isEmpty(); }

bool onSheet(const CellPos& pos)
{
    return pos.row >= 0 && pos.row < kRows && pos.column >= 0 && pos.column < kColumns;
}

} // namespace

CellPos jumpTarget(const Sheet& sheet, const CellPos& from, int rowStep, int columnStep)
{
    const CellPos next{from.row + rowStep, from.column + columnStep};
    if ((rowStep == 0 && columnStep == 0) || !onSheet(from) || !onSheet(next))
        return from;
    // Inside a block, or at its first cell: to its last.
    if (isFilled(sheet, from) && isFilled(sheet, next))
        return sheet.filledRunEnd(from, rowStep, columnStep);
    // At a block's last cell, or on an empty cell: over the gap to the next filled cell.
    if (const std::optional<CellPos> filled = sheet.nextFilled(from, rowStep, columnStep))
        return *filled;
    const int row = rowStep > 0 ? kRows - 1 : rowStep < 0 ? 0 : from.row;
    const int column = columnStep > 0 ? kColumns - 1 : columnStep < 0 ? 0 : from.column;
    return {row, column};
}

CellPos lastFilledCorner(const Sheet& sheet)
{
    CellPos corner{0, 0};
    for (int column = 0; column < kColumns; ++column) {
        // Upwards from just below the last row: the column's last filled cell.
        if (const std::optional<CellPos> last = sheet.nextFilled({kRows, column}, -1, 0)) {
            corner.row = std::max(corner.row, last->row);
            corner.column = column;
        }
    }
    return corner;
}

} // namespace sheet
