#include "tools/sheet/SheetCommands.h"

#include "platform/Dialogs.h"
#include "tools/sheet/SheetClipboard.h"
#include "tools/sheet/SheetModel.h"
#include "tools/sheet/SheetView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

using sheet::CellPos;
using sheet::CellRange;

namespace {

QString counted(int n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace

SheetCommands::SheetCommands(SheetView* view, SheetModel* model)
    : QObject(view)
    , m_view(view)
    , m_model(model)
{
    view->installEventFilter(this);
}

namespace {

// Ctrl+Y and Ctrl+Shift+Z redo, whichever of them the platform names Redo.
bool isRedoKey(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Y && modifiers == Qt::ControlModifier)
           || (key->key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier));
}

} // namespace

SheetCommands::Command SheetCommands::commandFor(const QKeyEvent* key) const
{
    if (key->matches(QKeySequence::Redo) || isRedoKey(key))
        return &SheetCommands::redo;
    if (key->matches(QKeySequence::Undo))
        return &SheetCommands::undo;
    // Cut before Delete: Shift+Del is Cut.
    if (key->matches(QKeySequence::Cut))
        return &SheetCommands::cut;
    if (key->matches(QKeySequence::Copy))
        return &SheetCommands::copy;
    if (key->matches(QKeySequence::Paste))
        return &SheetCommands::paste;
    if (key->matches(QKeySequence::Delete))
        return &SheetCommands::deleteSelection;
    if (key->key() == Qt::Key_Backspace && !(key->modifiers() & ~Qt::KeypadModifier))
        return &SheetCommands::emptyCurrentCellAndEdit;
    return nullptr;
}

// The keys reach the grid's commands before the view's own handling (which would copy a cell's
// shown value, or open the editor for BackSpace) and before any shortcut of the program. While a
// cell's editor is open they are the editor's.
bool SheetCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view || m_view->isEditing()
        || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const Command command = commandFor(key);
    if (!command)
        return QObject::eventFilter(watched, event);
    key->accept();
    if (event->type() == QEvent::ShortcutOverride)
        return false;  // the key press follows
    (this->*command)();
    return true;
}

std::vector<CellRange> SheetCommands::selectedRanges() const
{
    std::vector<CellRange> ranges;
    for (const QItemSelectionRange& r : m_view->selectionModel()->selection())
        ranges.push_back({{r.top(), r.left()}, {r.bottom(), r.right()}});
    const QModelIndex current = m_view->currentIndex();
    if (ranges.empty() && current.isValid())
        ranges.push_back({{current.row(), current.column()}, {current.row(), current.column()}});
    return ranges;
}

std::optional<CellRange> SheetCommands::selectionBounds() const
{
    const std::vector<CellRange> ranges = selectedRanges();
    if (ranges.empty())
        return std::nullopt;
    CellRange bounds = ranges.front();
    for (const CellRange& r : ranges) {
        bounds.first = {std::min(bounds.first.row, r.first.row), std::min(bounds.first.column, r.first.column)};
        bounds.last = {std::max(bounds.last.row, r.last.row), std::max(bounds.last.column, r.last.column)};
    }
    return bounds;
}

CellRange SheetCommands::copiedRange(const CellRange& selected) const
{
    const bool allRows = selected.first.row == 0 && selected.last.row == m_model->rowCount() - 1;
    const bool allColumns = selected.first.column == 0 && selected.last.column == m_model->columnCount() - 1;
    if (!allRows && !allColumns)
        return selected;
    int lastRow = selected.first.row, lastColumn = selected.first.column;
    for (const CellPos& p : m_model->filledCells(selected)) {
        lastRow = std::max(lastRow, p.row);
        lastColumn = std::max(lastColumn, p.column);
    }
    CellRange copied = selected;
    if (allRows)
        copied.last.row = lastRow;
    if (allColumns)
        copied.last.column = lastColumn;
    return copied;
}

void SheetCommands::deleteSelection()
{
    std::vector<CellInput> empties;
    for (const CellRange& range : selectedRanges()) {
        for (const CellPos& pos : m_model->filledCells(range))
            empties.push_back({pos, QString()});
    }
    m_model->setInputs(empties, selectionBounds());
}

// The cell keeps its input until the editor commits: Escape leaves it as it was, Enter empties
// it (the editor's empty text written as any typed text is).
void SheetCommands::emptyCurrentCellAndEdit()
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return;
    static_cast<QAbstractItemView*>(m_view)->edit(current);
    if (auto* editor = qobject_cast<QLineEdit*>(m_view->indexWidget(current)))
        editor->clear();
}

void SheetCommands::copy()
{
    const auto selected = selectionBounds();
    if (!selected)
        return;
    const CellRange copied = copiedRange(*selected);
    putOnClipboard(copied);
}

void SheetCommands::putOnClipboard(const CellRange& cells)
{
    m_copiedText = sheet::clipboardText(m_model->sheet(), cells);
    m_copied = {cells, false};
    m_cutStep.reset();
    QGuiApplication::clipboard()->setText(m_copiedText);
}

// The cells are emptied at once, not when they are pasted.
void SheetCommands::cut()
{
    copy();
    m_copied.cut = true;
    const std::optional<quint64> before = m_model->undoHistory().lastDone();
    deleteSelection();
    if (const std::optional<quint64> step = m_model->undoHistory().lastDone(); step != before)
        m_cutStep = step;
}

void SheetCommands::paste()
{
    QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    // The selection's first cell; the current cell when it lies outside the selection.
    const QModelIndex current = m_view->currentIndex();
    CellPos target{std::max(0, current.row()), std::max(0, current.column())};
    if (const auto selected = selectionBounds(); selected && selected->contains(target))
        target = selected->first;
    // A system that keeps text with CR LF line breaks gives our copy back with them.
    if (text != m_copiedText && text.contains(QLatin1Char('\r')))
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    std::optional<sheet::CopiedCells> source;
    if (!m_copiedText.isEmpty() && text == m_copiedText)
        source = m_copied;
    const sheet::Paste paste = sheet::planPaste(sheet::readClipboardText(text), target, source);
    const bool moved = source && source->cut;
    // The formulas that read the cut cells first: the pasted cells are written over them.
    std::vector<CellInput> inputs =
        moved ? sheet::readersOfMovedCells(*m_model, source->range, target) : std::vector<CellInput>();
    inputs.insert(inputs.end(), paste.inputs.begin(), paste.inputs.end());
    m_model->setInputs(inputs, paste.area);  // one calculation, one undo step
    if (moved)
        putOnClipboard(paste.area);

    selectCells(paste.area);
    if (paste.rowsLeftOut > 0 || paste.columnsLeftOut > 0)
        sayLeftOut(paste.rowsLeftOut, paste.columnsLeftOut);
}

void SheetCommands::undo() { stepThroughHistory(false); }

void SheetCommands::redo() { stepThroughHistory(true); }

void SheetCommands::stepThroughHistory(bool forward)
{
    const auto change = forward ? m_model->redo() : m_model->undo();
    if (!change)
        return;
    // The cut on the clipboard, undone, has its cells back: its paste copies them. Made again,
    // its paste moves them.
    if (change->id == m_cutStep)
        m_copied.cut = forward;
    selectCells(change->area);
}

void SheetCommands::selectCells(const CellRange& cells)
{
    const QModelIndex first = m_model->index(cells.first.row, cells.first.column);
    const QModelIndex last = m_model->index(cells.last.row, cells.last.column);
    m_view->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    m_view->selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void SheetCommands::sayLeftOut(int rows, int columns) const
{
    QStringList edges, parts;
    if (rows > 0) {
        edges << QStringLiteral("last row (%1)").arg(sheet::kRows);
        parts << counted(rows, "row", "rows");
    }
    if (columns > 0) {
        edges << QStringLiteral("last column (%1)").arg(sheet::columnName(sheet::kColumns - 1));
        parts << counted(columns, "column", "columns");
    }
    const bool one = parts.size() == 1 && rows + columns == 1;
    Dialogs::instance().message(
        m_view->window(),
        QStringLiteral("The pasted cells reach past the sheet's %1: %2 %3 left out.")
            .arg(edges.join(QLatin1String(" and ")), parts.join(QLatin1String(" and ")),
                 one ? QStringLiteral("was") : QStringLiteral("were")),
        Dialogs::Buttons::Ok, Dialogs::Icon::Information);
    // As the box closes, the window manager gives the keyboard to another window of the program
    // (it passes over tool windows, as the sheet's is): the sheet takes it back.
    QWidget* window = m_view->window();
    if (window->isVisible()) {
        window->activateWindow();
        m_view->setFocus(Qt::ActiveWindowFocusReason);
    }
}
