#pragma once
// The grid's editing commands from the keyboard, as spreadsheets have them:
// - Delete empties every selected cell (formulas too); BackSpace opens the current cell's editor
//   empty (the cell is emptied when the editor commits, kept on Escape).
// - Ctrl+C puts the selection on the clipboard as text (sheet::clipboardText).
// - Ctrl+X does the same and empties the cells at once, as several spreadsheets do: nothing waits
//   half moved for a paste that may never come. Pasted, the cut cells move: their formulas and
//   every formula that reads them keep reading the same cells, where those now stand (a formula
//   that read a cut cell shows it empty until the paste). The clipboard then holds a copy of the
//   moved cells, for a second paste.
// - Ctrl+V writes the clipboard's text into the cells from the selection's first cell on and
//   selects them. When the clipboard still holds this sheet's own last copy, its formulas'
//   relative references move by the distance between the cells; text from elsewhere is pasted
//   as it comes. What falls past the sheet's last row or column is left out, and a box says so.
// - Ctrl+Z undoes the last change of cells (each of the above, and a cell typed into) and Ctrl+Y
//   or Ctrl+Shift+Z redoes it (SheetModel's history); the current cell and the selection go to
//   the cells the step changed: a paste's block, a Delete's selection, the typed cell. A cut
//   undone leaves its text on the clipboard as a copy: its cells are back, so a paste copies them.
// A selection of whole columns or rows (or the whole sheet) costs its filled cells: Delete
// empties those only, and a copy ends at the last filled row or column.
#include "tools/sheet/SheetClipboard.h"

#include <QObject>
#include <QString>
#include <optional>

#include <vector>

class QKeyEvent;
class SheetModel;
class SheetView;

class SheetCommands : public QObject
{
    Q_OBJECT

public:
    // Takes the commands' keys of `view`, a view of `model`.
    SheetCommands(SheetView* view, SheetModel* model);

    void deleteSelection();
    void emptyCurrentCellAndEdit();
    void copy();
    void cut();
    void paste();
    void undo();
    void redo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Command = void (SheetCommands::*)();
    // The command a key gives, or nullptr.
    Command commandFor(const QKeyEvent* key) const;
    // The selected ranges; the current cell when nothing is selected.
    std::vector<sheet::CellRange> selectedRanges() const;
    // The range that holds every selected cell.
    std::optional<sheet::CellRange> selectionBounds() const;
    // The selection as copied: cut at the last filled row where it spans the sheet's rows, and
    // at the last filled column where it spans its columns.
    sheet::CellRange copiedRange(const sheet::CellRange& selected) const;
    // Puts the inputs of `cells` on the clipboard as this sheet's own copy.
    void putOnClipboard(const sheet::CellRange& cells);
    void sayLeftOut(int rows, int columns) const;
    // Undoes (forward false) or redoes the model's last step, its cells then the selection.
    void stepThroughHistory(bool forward);
    // Makes `cells` the selection, the current cell its first.
    void selectCells(const sheet::CellRange& cells);

    SheetView* m_view;
    SheetModel* m_model;
    // What this sheet last put on the clipboard, and the cells it came from.
    QString m_copiedText;
    sheet::CopiedCells m_copied;
    // The undo step of the cut on the clipboard, until it is pasted or another copy is made.
    std::optional<quint64> m_cutStep;
};
