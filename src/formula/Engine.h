#pragma once
// The cells of one sheet and their calculation: each cell holds a constant or a formula read
// once (see Program.h), the engine knows which cells each formula reads, and a change
// calculates only the formulas that depend on it, each once, in the order of their
// dependencies (never by a recursion the stack bounds: a chain of 100,000 cells is a loop). The
// cells of a circle of references show #REF!; the rest of the sheet stays right.
#include "formula/CellAddress.h"
#include "formula/Functions.h"
#include "formula/Program.h"
#include "formula/Value.h"

#include <QHash>
#include <QSet>
#include <QLocale>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace formula {

class Engine
{
public:
    // `sheetName`: what "Sheet1!A1" names; `locale`: the user's, whose decimal sign and
    // argument separator formulas are written with (see Syntax) and numbers become text with.
    Engine(const QString& sheetName, const QLocale& locale);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    struct Change
    {
        enum class Kind { Constant, Formula, Erase };
        CellPos pos;
        Kind kind = Kind::Erase;
        Value constant;   // Kind::Constant
        QString formula;  // Kind::Formula: without its '='
    };
    // Makes the changes, then calculates what depends on them once.
    void apply(std::span<const Change> changes);
    void setConstant(const CellPos& pos, const Value& value);
    void setFormula(const CellPos& pos, const QString& formula);
    void erase(const CellPos& pos);
    // Empties every cell.
    void clear();

    // The cell's value: a constant, a formula's result, or empty.
    Value value(const CellPos& pos) const;
    // The references a cell's formula reads, as written (none for a constant).
    std::vector<CellRange> references(const CellPos& pos) const;
    // The cells that hold something, row by row (see Context::forEachFilled).
    void forEachFilled(const CellRange& range,
                       const std::function<bool(const CellPos&, const Value&)>& visit) const;
    qint64 filledCount(const CellRange& range) const;
    // Going from `from` along its column (rowStep 1 down, -1 up, columnStep 0) or its row
    // (rowStep 0, columnStep 1 right, -1 left): the nearest filled cell past `from`, or none.
    // `from` may stand one past the sheet's edge. A column's filled cells are found in its
    // ordered cells, a row's column by column.
    std::optional<CellPos> nextFilled(const CellPos& from, int rowStep, int columnStep) const;
    // Going so from the filled cell `from`: the last cell of the run of filled cells it starts
    // (`from` itself when the cell past it is empty). Costs the run's cells.
    CellPos filledRunEnd(const CellPos& from, int rowStep, int columnStep) const;
    qint64 cellCount() const { return m_cellCount; }
    // How many times a formula was calculated since the engine was made.
    qint64 calculationCount() const { return m_calculations; }

    const QLocale& locale() const { return m_locale; }
    // The clock NOW() and TODAY() read (days since 1899-12-30); the system's local time unless
    // set.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    double now() const;

private:
    struct Cell
    {
        Value value;
        std::unique_ptr<Program> program;
    };
    struct RangeReader
    {
        CellRange range;
        quint64 reader;
    };
    using Column = std::map<int, Cell>;
    class CellContext;

    Cell* find(const CellPos& pos);
    const Cell* find(const CellPos& pos) const;
    void place(const Change& change);
    void listen(const CellPos& reader, const Program& program);
    void forget(const CellPos& reader, const Program& program);
    // Appends the formulas that read the cell.
    void appendReaders(quint64 key, std::vector<quint64>& readers) const;
    void recalculate(const std::vector<quint64>& roots);
    void calculate(quint64 key);

    QString m_sheetName;
    QLocale m_locale;
    Syntax m_syntax;
    std::vector<Column> m_columns;
    qint64 m_cellCount = 0;
    qint64 m_calculations = 0;
    // Who reads a cell: formulas that name it alone, and formulas whose ranges cover it (by column).
    QHash<quint64, std::vector<quint64>> m_cellReaders;
    std::vector<std::vector<RangeReader>> m_rangeReaders;
    // Formulas that read the clock: calculated again with every change.
    QSet<quint64> m_clockReaders;
    std::function<double()> m_clock;
};

} // namespace formula
