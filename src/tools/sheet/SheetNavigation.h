#pragma once
// Where the grid's jumping keys go, as in every spreadsheet:
// - Ctrl+Arrow from a filled cell whose neighbour that way is filled goes to the last filled
//   cell of that block; otherwise to the next filled cell that way, or to the sheet's edge when
//   there is none.
// - Ctrl+Home goes to A1, Ctrl+End to the last filled row and last filled column (A1 on an
//   empty sheet).
// Each costs the cells of the block it crosses at most: a column's filled cells are kept in
// order, and a row has 256 columns (Sheet::nextFilled, Sheet::filledRunEnd).
#include "tools/sheet/SheetFormula.h"

class Sheet;

namespace sheet {

// Ctrl+Arrow from `from`: the step one of {1, 0} (down), {-1, 0} (up), {0, 1} (right),
// {0, -1} (left), as {rows, columns}.
CellPos jumpTarget(const Sheet& sheet, const CellPos& from, int rowStep, int columnStep);
// Ctrl+End: the last filled row and the last filled column.
CellPos lastFilledCorner(const Sheet& sheet);

} // namespace sheet
