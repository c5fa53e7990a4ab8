#include "tools/sheet/SheetView.h"

#include "tools/sheet/SheetCellText.h"
#include "tools/sheet/SheetDelegate.h"
#include "tools/sheet/SheetModel.h"
#include "tools/sheet/SheetNavigation.h"

#include <QAccessibleInterface>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

SheetView::SheetView(QWidget* parent)
    : QTableView(parent)
{
    // One line per cell: a long text runs on to the right instead of wrapping.
    setWordWrap(false);
}

const SheetModel* SheetView::sheetModel() const { return qobject_cast<const SheetModel*>(model()); }

bool SheetView::isFilled(int row, int column) const
{
    if (m_edited.isValid() && m_edited.row() == row && m_edited.column() == column)
        return true;
    return !sheetModel()->isEmpty({row, column});
}

SheetView::TextRun SheetView::runOf(int row, int column) const
{
    const SheetModel* model = sheetModel();
    const QModelIndex index = model->index(row, column);
    if (index == m_edited || !model->textRunsOn({row, column}))
        return {column, column};
    const QFont font = SheetDelegate::cellFont(index, this->font());
    // Measured as far as the longest run could show it.
    int reach = 0;
    for (int c = column; c <= std::min(column + sheet::kMaxRunOnCells, model->columnCount() - 1); ++c)
        reach += columnWidth(c);
    const QString text = SheetDelegate::lineToShow(index.data(Qt::DisplayRole).toString(), reach);
    const int needed = 2 * SheetDelegate::textMargin(this) + QFontMetrics(font).horizontalAdvance(text)
                       + gridLineWidth();
    const int last = sheet::runOnEnd(
        column, needed, model->columnCount(), [this](int c) { return columnWidth(c); },
        [this, row](int c) { return !isFilled(row, c); });
    return {column, last};
}

std::vector<SheetView::TextRun> SheetView::runsOfRow(int row, int first, int last) const
{
    std::vector<TextRun> runs(static_cast<std::size_t>(last - first + 1));
    const auto cover = [&](const TextRun& run) {
        for (int c = std::max(run.owner, first); c <= std::min(run.last, last); ++c)
            runs[static_cast<std::size_t>(c - first)] = run;
    };
    // A text from the left of `first` reaches it only from the nearest filled cell, and only
    // from one at most kMaxRunOnCells away.
    for (int c = first - 1; c >= std::max(0, first - sheet::kMaxRunOnCells); --c) {
        if (isFilled(row, c)) {
            cover(runOf(row, c));
            break;
        }
    }
    for (int c = first; c <= last; ++c) {
        if (isFilled(row, c))
            cover(runOf(row, c));
    }
    return runs;
}

SheetView::TextRun SheetView::runAt(int row, int column) const
{
    const SheetModel* model = sheetModel();
    if (!model || row < 0 || row >= model->rowCount() || column < 0 || column >= model->columnCount())
        return {};
    if (m_painting && column >= m_firstColumn && column <= m_lastColumn) {
        auto it = m_paintRuns.find(row);
        if (it == m_paintRuns.end())
            it = m_paintRuns.insert(row, runsOfRow(row, m_firstColumn, m_lastColumn));
        return it->at(static_cast<std::size_t>(column - m_firstColumn));
    }
    return runsOfRow(row, column, column).front();
}

QModelIndex SheetView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const SheetModel* model = sheetModel();
    const QModelIndex current = currentIndex();
    if (!model || !current.isValid() || !(modifiers & Qt::ControlModifier))
        return QTableView::moveCursor(action, modifiers);
    if (isRightToLeft()) {
        if (action == MoveLeft)
            action = MoveRight;
        else if (action == MoveRight)
            action = MoveLeft;
    }
    const sheet::CellPos from{current.row(), current.column()};
    sheet::CellPos to;
    switch (action) {
    case MoveUp: to = sheet::jumpTarget(model->sheet(), from, -1, 0); break;
    case MoveDown: to = sheet::jumpTarget(model->sheet(), from, 1, 0); break;
    case MoveLeft: to = sheet::jumpTarget(model->sheet(), from, 0, -1); break;
    case MoveRight: to = sheet::jumpTarget(model->sheet(), from, 0, 1); break;
    case MoveHome: to = {0, 0}; break;
    case MoveEnd: to = sheet::lastFilledCorner(model->sheet()); break;
    default: return QTableView::moveCursor(action, modifiers);
    }
    return model->index(to.row, to.column);
}

// The table takes Ctrl with a moving key for "move the current cell, leave the selection", and
// its contiguous selection then selects the cell alone even with Shift: here Ctrl only makes
// the move a jump, so the selection follows as for the key without Ctrl.
QItemSelectionModel::SelectionFlags SheetView::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    if (event && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (key->modifiers() & Qt::ControlModifier) {
                const QKeyEvent withoutControl(QEvent::KeyPress, key->key(),
                                               key->modifiers() & ~Qt::ControlModifier, key->text(),
                                               key->isAutoRepeat(), key->count());
                return QTableView::selectionCommand(index, &withoutControl);
            }
            break;
        default: break;
        }
    }
    return QTableView::selectionCommand(index, event);
}

void SheetView::paintEvent(QPaintEvent* event)
{
    if (!sheetModel()) {
        QTableView::paintEvent(event);
        return;
    }
    m_painting = true;
    m_firstColumn = std::max(0, columnAt(0));
    m_lastColumn = columnAt(viewport()->width() - 1);
    if (m_lastColumn < 0)
        m_lastColumn = model()->columnCount() - 1;
    m_paintRuns.clear();
    QTableView::paintEvent(event);
    paintHiddenGridLines(event->region());
    m_painting = false;
    m_paintRuns.clear();
}

// The table draws a grid line right of every cell; inside a run the line lies under the text:
// the cell left of it is drawn again over the line, as if the cell reached to the next one.
void SheetView::paintHiddenGridLines(const QRegion& region)
{
    if (!showGrid())
        return;
    const QRect bounds = region.boundingRect() & viewport()->rect();
    const int top = rowAt(bounds.top());
    if (bounds.isEmpty() || top < 0)
        return;
    int bottom = rowAt(bounds.bottom());
    if (bottom < 0)
        bottom = model()->rowCount() - 1;

    QStyleOptionViewItem base;
    initViewItemOption(&base);
    const QBrush background = viewport()->palette().brush(viewport()->backgroundRole());
    QPainter painter(viewport());
    for (int row = top; row <= bottom; ++row) {
        if (isRowHidden(row))
            continue;
        const int y = rowViewportPosition(row);
        const int height = rowHeight(row) - gridLineWidth();
        for (int column = m_firstColumn; column <= m_lastColumn; ++column) {
            const TextRun run = runAt(row, column);
            if (run.owner < 0 || column >= run.last)
                continue;
            const int x = columnViewportPosition(column);
            const QRect line(x + columnWidth(column) - 1, y, 1, height);
            const QRegion shown = region.intersected(line);
            if (shown.isEmpty())
                continue;
            const QModelIndex index = model()->index(row, column);
            QStyleOptionViewItem option = base;
            option.rect = QRect(x, y, columnWidth(column), height);
            if (selectionModel() && selectionModel()->isSelected(index))
                option.state |= QStyle::State_Selected;
            if (option.state & QStyle::State_Enabled) {
                const bool enabled = model()->flags(index) & Qt::ItemIsEnabled;
                if (!enabled)
                    option.state &= ~QStyle::State_Enabled;
                option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
            }
            painter.save();
            painter.setClipRegion(shown);
            painter.fillRect(line, background);
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            itemDelegateForIndex(index)->paint(&painter, option, index);
            painter.restore();
        }
    }
}

// A cell's change may cut, lengthen or start a run that covers the cells right of it.
void SheetView::updateRowsFrom(int firstRow, int lastRow, int column)
{
    const int left = std::max(0, columnViewportPosition(column));
    const int top = rowViewportPosition(firstRow);
    const int bottom = rowViewportPosition(lastRow) + rowHeight(lastRow);
    const QRect rows(left, top, viewport()->width() - left, bottom - top);
    viewport()->update(rows & viewport()->rect());
}

void SheetView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QTableView::dataChanged(topLeft, bottomRight, roles);
    if (topLeft.isValid() && bottomRight.isValid())
        updateRowsFrom(topLeft.row(), bottomRight.row(), topLeft.column());
}

// The grid line right of a cell inside a run is drawn with the cell: selecting the cell or
// leaving it draws that line again too.
//
// The table view's own handling is passed over: where accessibility is on it lists every cell
// selected and every cell left (QItemSelection::indexes()) to tell the first of each, seconds
// and gigabytes for the whole sheet. The same is told here from the ranges.
void SheetView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (QAccessible::isActive()) {
        tellSelectionChange(QAccessible::SelectionAdd, selected);
        tellSelectionChange(QAccessible::SelectionRemove, deselected);
    }
    QAbstractItemView::selectionChanged(selected, deselected);
    const QRegion changed = visualRegionForSelection(selected) + visualRegionForSelection(deselected);
    viewport()->update(changed.translated(1, 0));
}

void SheetView::tellSelectionChange(QAccessible::Event change, const QItemSelection& cells)
{
    // The first cell of the first range: every cell of the sheet can be selected.
    const auto range = std::find_if(cells.cbegin(), cells.cend(),
                                    [](const QItemSelectionRange& r) { return r.isValid(); });
    if (range == cells.cend())
        return;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* table = grid ? grid->tableInterface() : nullptr;
    QAccessibleInterface* cell = table ? table->cellAt(range->top(), range->left()) : nullptr;
    if (!cell)
        return;
    QAccessibleEvent event(this, change);
    event.setChild(grid->indexOfChild(cell));
    QAccessible::updateAccessibility(&event);
}

bool SheetView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing && state() == EditingState && index.isValid() && m_edited != index) {
        m_edited = index;
        updateRowsFrom(index.row(), index.row(), index.column());
    }
    return editing;
}

void SheetView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QModelIndex closed = m_edited;
    // Cleared first: closing may open the next cell's editor.
    m_edited = QPersistentModelIndex();
    QTableView::closeEditor(editor, hint);
    if (closed.isValid())
        updateRowsFrom(closed.row(), closed.row(), closed.column());
}
