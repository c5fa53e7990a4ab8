/*
 * Adapts the sheet to Qt's item views: data() turns each cell into the text the grid shows, the
 * input it edits, its alignment and its font, with the formats kept in a hash beside the sheet.
 * Every change of cells passes through setInputs, which records the earlier inputs as one undo
 * step and then hands the cells to apply; undo and redo also end in apply, without recording a
 * step. apply sets all the cells in one call on the sheet, widens the used area to cover them, and
 * refreshes that area with one dataChanged and one cellsChanged signal.
 */
#include "tools/sheet/SheetModel.h"

#include "platform/VbNumber.h"

#include <algorithm>

using sheet::CellPos;

SheetModel::SheetModel(const QString& sheetName, const QFont& font, QObject* parent, const QLocale& locale)
    : QAbstractTableModel(parent)
    , m_sheet(sheetName, locale)
    , m_font(font)
{
}

int SheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : sheet::kRows; }

int SheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : sheet::kColumns;
}

QVariant SheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const CellPos pos{index.row(), index.column()};
    switch (role) {
    // The value is printed with 10 significant digits and read back as a double, so formatDouble
    // gets the rounded number: 2/3 becomes 0.6666666667 before it is formatted for the locale.
    case Qt::DisplayRole:
        // Numbers in the grid's general form: at most 10 significant digits, so a value fits
        // its column; the formula bar and the toolbox show the full value. A typed percent
        // shows as one ("12.5%").
        if (const auto n = m_sheet.shownNumber(pos))
            return n->written(vb::userNumberText(vb::formatDouble(QString::number(n->value, 'g', 10).toDouble()),
                                                 m_sheet.locale()));
        return m_sheet.display(pos);
    case Qt::EditRole:
        return m_sheet.input(pos);
    // A horizontal alignment set in the cell's format wins and always gets AlignBottom added, so
    // every cell keeps the same vertical placement; otherwise the kind of value chooses.
    case Qt::TextAlignmentRole: {
        const Qt::Alignment set = format(pos).horizontal;
        if (set)
            return QVariant::fromValue(set | Qt::AlignBottom);
        switch (m_sheet.kind(pos)) {
        case Sheet::Kind::Number: return QVariant::fromValue(Qt::AlignRight | Qt::AlignBottom);
        case Sheet::Kind::Boolean:
        case Sheet::Kind::Error: return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignBottom);
        default: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignBottom);
        }
    }
    case Qt::FontRole: {
        const CellFormat f = format(pos);
        // With no style set, the shared font is returned as it is, without building a copy.
        if (!f.bold && !f.italic && !f.underline)
            return m_font;
        QFont font = m_font;
        font.setBold(f.bold);
        font.setItalic(f.italic);
        font.setUnderline(f.underline);
        return font;
    }
    default:
        return {};
    }
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only edits are taken, and they go through setInput, so an edit in the grid is an undo step
    // like any other change.
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setInput({index.row(), index.column()}, value.toString());
    return true;
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Section 0 shows as "A" across the top and "1" down the side.
    return orientation == Qt::Horizontal ? sheet::columnName(section) : QString::number(section + 1);
}

QString SheetModel::valueText(const CellPos& pos) const
{
    // Unlike data(), there is no rounding to 10 digits here, so the number keeps its full
    // precision.
    if (const auto n = m_sheet.shownNumber(pos))
        return n->written(vb::userNumberText(vb::formatDouble(n->value), m_sheet.locale()));
    return m_sheet.display(pos);
}

void SheetModel::setInput(const CellPos& pos, const QString& text)
{
    setInputs({CellInput{pos, text}});
}

void SheetModel::setInputs(const std::vector<CellInput>& inputs, const std::optional<sheet::CellRange>& area)
{
    // Each changed cell's input before the change, read before any is set (a cell set twice
    // keeps its first input).
    std::vector<CellInput> before;
    before.reserve(inputs.size());
    // The range starts inverted so that the first cell kept sets both corners through min and max:
    // cells B3 and D1 give rows 0 to 2 and columns 1 to 3.
    sheet::CellRange changed{{sheet::kRows, sheet::kColumns}, {-1, -1}};
    for (const CellInput& input : inputs) {
        const CellPos& pos = input.pos;
        if (pos.row < 0 || pos.row >= sheet::kRows || pos.column < 0 || pos.column >= sheet::kColumns)
            continue;
        QString old = m_sheet.input(pos);
        // Cells whose input is unchanged are left out of the step; if none change, no step is
        // recorded, but apply still runs.
        if (old == input.text)
            continue;
        before.push_back({pos, std::move(old)});
        changed.first = {std::min(changed.first.row, pos.row), std::min(changed.first.column, pos.column)};
        changed.last = {std::max(changed.last.row, pos.row), std::max(changed.last.column, pos.column)};
    }
    // The old inputs were all read before this call, so each is the input the cell had before any
    // cell of the batch was set.
    apply(inputs);
    if (!before.empty())
        m_history.record(std::move(before), area.value_or(changed));
}

std::optional<sheet::UndoHistory::Change> SheetModel::undo()
{
    // The lambda lets the history read the cells' current inputs; the change it returns is applied
    // directly, so it records no new step.
    auto change = m_history.undo([this](const CellPos& pos) { return m_sheet.input(pos); });
    if (change)
        apply(change->inputs);
    return change;
}

std::optional<sheet::UndoHistory::Change> SheetModel::redo()
{
    auto change = m_history.redo([this](const CellPos& pos) { return m_sheet.input(pos); });
    if (change)
        apply(change->inputs);
    return change;
}

void SheetModel::apply(const std::vector<CellInput>& inputs)
{
    // An empty list costs no calculation and emits no signal.
    if (inputs.empty())
        return;
    std::vector<std::pair<CellPos, QString>> typed;
    typed.reserve(inputs.size());
    for (const CellInput& input : inputs) {
        const CellPos& pos = input.pos;
        if (pos.row < 0 || pos.row >= sheet::kRows || pos.column < 0 || pos.column >= sheet::kColumns)
            continue;
        typed.emplace_back(pos, input.text);
        // The used area only grows: clearing cells does not shrink it, so later refreshes still
        // cover cells that once held input.
        m_usedRows = std::max(m_usedRows, pos.row + 1);
        m_usedColumns = std::max(m_usedColumns, pos.column + 1);
    }
    m_sheet.setInputs(typed);  // calculated once
    refreshUsedArea();
}

// Any formula of the used area may have changed with the cells set.
void SheetModel::refreshUsedArea()
{
    // Until some cell has been set, only cellsChanged is emitted.
    if (m_usedRows > 0 && m_usedColumns > 0)
        emit dataChanged(index(0, 0), index(m_usedRows - 1, m_usedColumns - 1));
    emit cellsChanged();
}

std::vector<CellPos> SheetModel::filledCells(const sheet::CellRange& range) const
{
    std::vector<CellPos> cells;
    m_sheet.forEachInput(range, [&cells](const CellPos& pos) {
        cells.push_back(pos);
        return true;
    });
    return cells;
}

bool SheetModel::textRunsOn(const CellPos& pos) const
{
    const Qt::Alignment set = format(pos).horizontal;
    // A text runs on when no horizontal alignment is set, or when the one set includes AlignLeft.
    return isText(pos) && (!set || set.testFlag(Qt::AlignLeft));
}

CellFormat SheetModel::format(const CellPos& pos) const { return m_formats.value(keyOf(pos)); }

void SheetModel::setFormat(const CellPos& pos, const CellFormat& format)
{
    // Inserting replaces any earlier format of the cell, and only that one cell is refreshed.
    m_formats.insert(keyOf(pos), format);
    const QModelIndex i = index(pos.row, pos.column);
    emit dataChanged(i, i);
}
