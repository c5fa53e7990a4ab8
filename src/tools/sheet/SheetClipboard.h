#pragma once
// Cells on the clipboard as text, the form every spreadsheet copies and pastes: each cell's input
// as typed (a formula as its formula), a tab between the cells of a row and a line break after
// each row. A cell whose input holds a tab or a line break, or starts with a quote, is written in
// quotes with each quote in it doubled, as other spreadsheets write and read such a cell, so
// that it stays one cell.
#include "tools/sheet/SheetModel.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace sheet {

// The inputs of `range` as clipboard text.
QString clipboardText(const Sheet& sheet, const CellRange& range);

// A clipboard text as rows of cells: one line a row (a line break is LF, CR LF or CR), one
// tab-parted piece a cell. A line break at the end adds no row; an empty text has none. A piece
// that starts with a quote and whose closing quote ends it is read without its quotes (a doubled
// quote inside for one), and may then hold tabs and line breaks; any other piece is taken as it
// stands. A line break at the end of a piece is dropped: a formula copied with one reads as
// without it.
std::vector<QStringList> readClipboardText(const QString& text);

// What a paste writes into the sheet.
struct Paste
{
    std::vector<CellInput> inputs;  // row by row
    CellRange area;                 // the cells written: as wide as the widest row
    int rowsLeftOut = 0;            // rows and columns past the sheet's last row and column
    int columnsLeftOut = 0;
};

// The cells a paste's text was copied or cut from, when it is the sheet's own.
struct CopiedCells
{
    CellRange range;
    bool cut = false;
};

// A paste of `rows` whose first cell lands on `target`, each row as wide as its pieces, cut at
// the sheet's last row and column (the columns left out are counted in the rows kept). The
// formulas of the sheet's own copy have their relative references moved by the distance between
// the cells (formula::moveReferences); those of its own cut keep reading the cells they read,
// the cut cells where they have moved (formula::followMovedBlock). Text from elsewhere
// (`source` none) is pasted as it comes.
Paste planPaste(const std::vector<QStringList>& rows, const CellPos& target,
                const std::optional<CopiedCells>& source = std::nullopt);

// The formulas of the sheet that read cells of `cut`, rewritten to read them where a paste at
// `target` has moved them; formulas that read none are left out.
std::vector<CellInput> readersOfMovedCells(const SheetModel& model, const CellRange& cut, const CellPos& target);

} // namespace sheet
