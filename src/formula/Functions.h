#pragma once
// The spreadsheet's functions: what each takes and gives. A call gets its arguments already
// calculated, left to right: each a value, or a reference to cells ("A1:B9", "D:D", "A1") that
// the function reads through the context (SUM passes a reference's texts over, but counts a
// number typed as an argument). An argument left out ("IF(1,,2)") is an empty value marked
// missing. A call given as an argument of another call gives it one value, except MMULT, which
// gives its whole product as a matrix: SUM(MMULT(E1:E2,F1)) sums both of its numbers.
#include "formula/CellAddress.h"
#include "formula/Value.h"

#include <QLocale>
#include <QStringView>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace formula {

// The numbers a calculation gives as a block (MMULT's product): `rows` by `columns`, row by row.
struct Matrix
{
    int rows = 1;
    int columns = 1;
    std::vector<double> numbers;
    double at(int row, int column) const
    {
        return numbers[std::size_t(row) * std::size_t(columns) + std::size_t(column)];
    }
};
// The most numbers a matrix holds (8 MB): a product larger than this is #VALUE! where a function
// reads it whole. A whole column times one cell (262,144 numbers) fits.
constexpr qint64 kMaxMatrixSize = qint64(1) << 20;

class Arg
{
public:
    Arg() = default;
    static Arg ofValue(const Value& value) { Arg a; a.m_value = value; return a; }
    static Arg ofRange(const CellRange& range) { Arg a; a.m_range = range; a.m_isRange = true; return a; }
    // `matrix` holds at least one number.
    static Arg ofMatrix(std::shared_ptr<const Matrix> matrix)
    {
        Arg a;
        a.m_value = Value::fromNumber(matrix->numbers.front());
        a.m_matrix = std::move(matrix);
        return a;
    }
    static Arg missing() { Arg a; a.m_missing = true; return a; }

    bool isRange() const { return m_isRange; }
    bool isMatrix() const { return m_matrix != nullptr; }
    bool isMissing() const { return m_missing; }
    // When !isRange(); a matrix's is its top-left number, as a function that reads one value
    // takes it.
    const Value& value() const { return m_value; }
    const CellRange& range() const { return m_range; } // when isRange()
    const Matrix& matrix() const { return *m_matrix; } // when isMatrix()

private:
    Value m_value;
    CellRange m_range;
    std::shared_ptr<const Matrix> m_matrix;
    bool m_isRange = false;
    bool m_missing = false;
};

// What a function may read besides its arguments.
class Context
{
public:
    virtual ~Context() = default;
    // The user's locale: the decimal sign of numbers written as text and read from text.
    virtual const QLocale& locale() const = 0;
    // The formula's own cell.
    virtual CellPos at() const = 0;
    // A cell's value (empty for a cell that holds nothing).
    virtual Value cell(const CellPos& pos) const = 0;
    // Calls `visit` for every cell of `range` that holds something, row by row and left to
    // right in each row (the order in which the first error met is the one given), until it
    // returns false. Costs the filled cells of the range, not its area.
    virtual void forEachFilled(const CellRange& range,
                               const std::function<bool(const CellPos&, const Value&)>& visit) const = 0;
    // How many cells of `range` hold something.
    virtual qint64 filledCount(const CellRange& range) const = 0;
    // Now as a spreadsheet counts days: days since 1899-12-30 in local time, the time of day as
    // the fraction.
    virtual double now() const = 0;
};

// An argument as one value: a reference to one cell gives that cell; a reference to more than
// one cell gives the cell of its column (one column wide) or row (one row high) that lies in
// the formula's own row or column, and #VALUE! when there is none. A matrix gives its top-left
// number.
Value scalarOf(const Arg& arg, const Context& context);

using Function = Value (*)(std::span<const Arg> args, const Context& context);
// A function that may give a block of values, giving all of them (a matrix, or one value).
using WholeFunction = Arg (*)(std::span<const Arg> args, const Context& context);

struct FunctionInfo
{
    const char* name;  // upper case
    int minArgs;
    int maxArgs;       // kAnyCount: no bound
    Function call;     // the one value a cell shows
    // For a function that gives a block (MMULT): the whole block, called where its result is an
    // argument of another call as it stands.
    WholeFunction whole = nullptr;
};
constexpr int kAnyCount = 255;

// The function of a name in any case ("sum", "Sum"); nullptr for a name no function has.
const FunctionInfo* findFunction(QStringView name);

} // namespace formula
