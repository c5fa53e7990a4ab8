#pragma once
// The sheet as a table for the view: cell values to show (numbers with the decimal sign of the
// sheet's locale), inputs to edit (as typed, so they read back the same), and a per-cell format
// (bold, italic, underline, horizontal alignment) that the property toolbox changes. Every edit
// may change any formula's value, so each one refreshes the used part of the table: once for a
// whole paste or Delete (setInputs). The sheet knows which cells are filled, so that a command
// on a whole column or the whole sheet costs its filled cells, not its 262,144 rows.
//
// Every change of cells goes through setInputs, whatever made it (the grid's editor, the formula
// bar, a command), and is one step of the model's undo history (sheet::UndoHistory): undo() and
// redo() set the cells back, calculated once as a change is.
#include "tools/sheet/Sheet.h"
#include "tools/sheet/SheetUndo.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <optional>
#include <vector>

struct CellFormat
{
    bool bold = false, italic = false, underline = false;
    Qt::Alignment horizontal = {};  // none: numbers right, texts left, truth values and errors centred
};

class SheetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // `locale`: the sheet's (see Sheet), the user's unless a caller names another.
    SheetModel(const QString& sheetName, const QFont& font, QObject* parent = nullptr,
               const QLocale& locale = QLocale());

    Sheet& sheet() { return m_sheet; }
    const Sheet& sheet() const { return m_sheet; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // What the cell holds, a number at full precision in the sheet's locale's form (a typed
    // percent as one: "12,5%" where the decimal sign is ',').
    QString valueText(const sheet::CellPos& pos) const;

    // Sets a cell's input as typed and refreshes what may have changed: one undo step.
    void setInput(const sheet::CellPos& pos, const QString& text);
    // Sets many cells' inputs, in their order, with one calculation and one refresh for them
    // all: one undo step, of the cells whose input changes (none: no step). `area`: the cells
    // the step acted on, which an undo selects (a Delete's selection, a paste's block); the
    // cells changed when none is given.
    void setInputs(const std::vector<CellInput>& inputs, const std::optional<sheet::CellRange>& area = std::nullopt);

    // Takes the last change back, or makes the last change undone again: what was set, or none
    // when there is no step.
    std::optional<sheet::UndoHistory::Change> undo();
    std::optional<sheet::UndoHistory::Change> redo();
    const sheet::UndoHistory& undoHistory() const { return m_history; }
    // The cells of `range` that hold an input, row by row (costs the filled cells, not the area).
    std::vector<sheet::CellPos> filledCells(const sheet::CellRange& range) const;

    // Whether a cell holds nothing: a text from its left may run on over it. A formula that
    // gives an empty text is not empty.
    bool isEmpty(const sheet::CellPos& pos) const { return m_sheet.kind(pos) == Sheet::Kind::Empty; }
    // Whether a cell holds a text, typed or a formula's.
    bool isText(const sheet::CellPos& pos) const { return m_sheet.kind(pos) == Sheet::Kind::Text; }
    // Whether a cell's text may run on over the empty cells to its right: a text aligned left
    // (as texts are unless the cell is set otherwise). Numbers and texts set to the centre or
    // to the right stay in their cells.
    bool textRunsOn(const sheet::CellPos& pos) const;

    CellFormat format(const sheet::CellPos& pos) const;
    void setFormat(const sheet::CellPos& pos, const CellFormat& format);

signals:
    void cellsChanged();

private:
    static quint64 keyOf(const sheet::CellPos& p) { return (quint64(p.row) << 16) | quint64(p.column); }
    // Sets the inputs, calculated once, and refreshes: no undo step.
    void apply(const std::vector<CellInput>& inputs);
    void refreshUsedArea();

    Sheet m_sheet;
    QFont m_font;
    QHash<quint64, CellFormat> m_formats;
    int m_usedRows = 0, m_usedColumns = 0;
    sheet::UndoHistory m_history;
};
