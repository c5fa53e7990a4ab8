#pragma once
// The grid of the spreadsheet component: a table view over a SheetModel that shows a long text
// as spreadsheets do, from its first character on one line, running on over the empty cells to
// its right (sheet::runOnEnd).
//
// Each cell draws its own part of such a text (SheetDelegate asks runAt() whose text covers
// it), so a repaint of a covered cell alone, or of the part of a row scrolled into view while
// the text's own cell lies to the left of it, draws the text there too. The grid lines between
// the cells of a run are hidden under the text. A cell being edited counts as filled: typing
// beside a long text cuts it at once, and a text being edited stays in its cell.
//
// Where accessibility is on (a screen reader listens), a change of the selection is told as the
// table view tells it, one cell per change (the first cell selected, the first one left), but
// found from the selection's ranges: the sheet's 67 million cells selected by Ctrl+A are never
// listed one by one. The current cell is told as the table view tells it.
#include <QAccessible>
#include <QPersistentModelIndex>
#include <QTableView>

#include <QHash>
#include <vector>

class SheetModel;

class SheetView : public QTableView
{
    Q_OBJECT

public:
    // The cells of a row a cell's content shows in: from its own cell `owner` to `last`.
    // owner -1: none (an empty cell no text runs on over).
    struct TextRun
    {
        int owner = -1;
        int last = -1;
    };

    explicit SheetView(QWidget* parent = nullptr);

    // The run that covers a cell: the cell's own when it holds something (`last` past it when
    // its text runs on), another cell's when it is empty and a text from its left runs on over
    // it, else none.
    TextRun runAt(int row, int column) const;

    // The width in pixels of a cell's grid line (its right and bottom edge): 0 or 1.
    int gridLineWidth() const { return showGrid() ? 1 : 0; }

    // Whether a cell's editor is open.
    bool isEditing() const { return state() == EditingState; }

protected:
    // Ctrl+Arrow, Ctrl+Home and Ctrl+End jump as spreadsheets do (sheet::jumpTarget); with
    // Shift they extend the selection as far, without it they select the cell they reach.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void paintEvent(QPaintEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    const SheetModel* sheetModel() const;
    bool isFilled(int row, int column) const;
    // The run of a filled cell.
    TextRun runOf(int row, int column) const;
    // The runs over the columns [first, last] of a row.
    std::vector<TextRun> runsOfRow(int row, int first, int last) const;
    void updateRowsFrom(int firstRow, int lastRow, int column);
    void paintHiddenGridLines(const QRegion& region);
    // Tells a screen reader that the first cell of `cells` joined (SelectionAdd) or left
    // (SelectionRemove) the selection.
    void tellSelectionChange(QAccessible::Event change, const QItemSelection& cells);

    QPersistentModelIndex m_edited;  // the cell whose editor is open
    // While a paint lasts: the runs over the columns in view, by row, each row looked at once.
    bool m_painting = false;
    int m_firstColumn = 0, m_lastColumn = -1;
    mutable QHash<int, std::vector<TextRun>> m_paintRuns;
};
