#pragma once
// What the function files share: every function's declaration (Functions.cpp lists them in its
// table) and the ways a function reads its arguments. Internal to src/formula.
#include "formula/Functions.h"

#include <optional>

namespace formula::fn {

using Args = std::span<const Arg>;

// Numbers and aggregates (FunctionsMath.cpp).
Value sum(Args, const Context&);
Value average(Args, const Context&);
Value min(Args, const Context&);
Value max(Args, const Context&);
Value count(Args, const Context&);
Value counta(Args, const Context&);
Value product(Args, const Context&);
Value intPart(Args, const Context&);
Value abs(Args, const Context&);
Value round(Args, const Context&);
Value roundUp(Args, const Context&);
Value roundDown(Args, const Context&);
Value mod(Args, const Context&);
Value sqrt(Args, const Context&);
Value power(Args, const Context&);
Value pi(Args, const Context&);
Value mmult(Args, const Context&);
Arg mmultWhole(Args, const Context&);
// Texts (FunctionsText.cpp).
Value len(Args, const Context&);
Value left(Args, const Context&);
Value right(Args, const Context&);
Value mid(Args, const Context&);
Value upper(Args, const Context&);
Value lower(Args, const Context&);
Value trim(Args, const Context&);
Value concatenate(Args, const Context&);
Value value(Args, const Context&);
// Truth values, kinds and the clock (FunctionsLogic.cpp).
Value ifThen(Args, const Context&);
Value andAll(Args, const Context&);
Value orAny(Args, const Context&);
Value notValue(Args, const Context&);
Value trueValue(Args, const Context&);
Value falseValue(Args, const Context&);
Value ifError(Args, const Context&);
Value isBlank(Args, const Context&);
Value isNumber(Args, const Context&);
Value isText(Args, const Context&);
Value isError(Args, const Context&);
Value now(Args, const Context&);
Value today(Args, const Context&);
// Conditions over ranges and lookups (FunctionsLookup.cpp).
Value sumIf(Args, const Context&);
Value countIf(Args, const Context&);
Value countBlank(Args, const Context&);
Value vlookup(Args, const Context&);
// Money over time (FunctionsFinance.cpp).
Value npv(Args, const Context&);
Value irr(Args, const Context&);
Value pmt(Args, const Context&);

// A reference or a matrix read as a block of places, counted from its top-left corner: the
// cells of the sheet or the numbers of the matrix. Functions over ranges read both alike
// (COUNTIF(MMULT(A1:A3,B1),">5")).
class Block
{
public:
    // The block of an argument; nullopt for one that is neither a reference nor a matrix.
    static std::optional<Block> of(const Arg& arg)
    {
        if (arg.isRange())
            return Block(nullptr, arg.range());
        if (arg.isMatrix()) {
            const Matrix& m = arg.matrix();
            return Block(&m, CellRange{{0, 0}, {m.rows - 1, m.columns - 1}});
        }
        return std::nullopt;
    }

    int rows() const { return m_area.rows(); }
    int columns() const { return m_area.columns(); }
    qint64 area() const { return m_area.area(); }
    Block firstColumn() const
    {
        return Block(m_matrix, CellRange{m_area.first, CellPos{m_area.last.row, m_area.first.column}});
    }
    Value at(int row, int column, const Context& context) const
    {
        const CellPos p{m_area.first.row + row, m_area.first.column + column};
        return m_matrix ? Value::fromNumber(m_matrix->at(p.row, p.column)) : context.cell(p);
    }
    // Calls `visit(row, column, value)` for each place that holds something, row by row and
    // left to right, until it returns false: a reference's filled cells (costing those, not its
    // area), every number of a matrix.
    template <typename Visit>
    void forEachFilled(const Context& context, Visit&& visit) const
    {
        const CellPos corner = m_area.first;
        if (!m_matrix) {
            context.forEachFilled(m_area, [&](const CellPos& p, const Value& v) {
                return visit(p.row - corner.row, p.column - corner.column, v);
            });
            return;
        }
        for (int r = corner.row; r <= m_area.last.row; ++r) {
            for (int c = corner.column; c <= m_area.last.column; ++c) {
                if (!visit(r - corner.row, c - corner.column, Value::fromNumber(m_matrix->at(r, c))))
                    return;
            }
        }
    }

private:
    Block(const Matrix* matrix, const CellRange& area) : m_matrix(matrix), m_area(area) {}
    const Matrix* m_matrix;  // nullptr: cells of the sheet
    CellRange m_area;
};

// Calls `visit(value)` for each value of the arguments in order: a value given directly (a
// left-out argument is an empty one), each filled cell of a reference and each number of a
// matrix, row by row. The first error met ends the walk and is returned.
template <typename Visit>
std::optional<Error> forEachValue(Args args, const Context& context, Visit&& visit)
{
    for (const Arg& arg : args) {
        if (const std::optional<Block> block = Block::of(arg)) {
            std::optional<Error> error;
            block->forEachFilled(context, [&](int, int, const Value& v) {
                if (v.isError())
                    error = v.error();
                else
                    visit(v);
                return !error;
            });
            if (error)
                return error;
        } else if (arg.value().isError()) {
            return arg.value().error();
        } else {
            visit(arg.value());
        }
    }
    return std::nullopt;
}

// Calls `visit(number)` for each number of the arguments as the aggregates (SUM, AVERAGE, MIN,
// MAX, PRODUCT, NPV) read them: a number given directly, held by a referenced cell or in a
// matrix. Texts and truth values are passed over wherever they stand (SUM("3",TRUE,4) is 4), as
// are empty cells and left-out arguments. The first error met, in argument order and row by row
// inside a reference, ends the walk and is returned.
template <typename Visit>
std::optional<Error> forEachNumber(Args args, const Context& context, Visit&& visit)
{
    return forEachValue(args, context, [&visit](const Value& v) {
        if (v.isNumber())
            visit(v.number());
    });
}

// How many values of the arguments `counts` takes (COUNT, COUNTA): each given directly (a
// left-out argument is an empty one), each filled cell of a reference and each number of a
// matrix; an error is a value like any other here.
template <typename Counts>
qint64 countValues(Args args, const Context& context, Counts&& counts)
{
    qint64 n = 0;
    for (const Arg& arg : args) {
        if (const std::optional<Block> block = Block::of(arg)) {
            block->forEachFilled(context, [&](int, int, const Value& v) {
                n += counts(v);
                return true;
            });
        } else {
            n += counts(arg.value());
        }
    }
    return n;
}

// An argument read as one number: scalarOf, then toNumber (a text in the user's form is its
// number, an empty cell 0).
NumberOr numberArg(const Arg& arg, const Context& context);

// An argument read as text: scalarOf, then toText; an error stays an error.
struct TextOr
{
    QString value;
    std::optional<Error> error;
    bool ok() const { return !error; }
};
TextOr textArg(const Arg& arg, const Context& context);

// Whether an optional argument takes its default: left out, or a reference to one empty cell
// (LEFT("abc",E1) takes one character, as LEFT("abc") does).
bool takesDefault(const Arg& arg, const Context& context);

// A count or position read from a number: its whole part towards zero, held within +-2^53.
qint64 wholePart(double number);

// The number as a value; #NUM! past the largest number.
inline Value number(double n) { return Value::fromNumber(n); }
inline Value number(long double n) { return Value::fromNumber(static_cast<double>(n)); }
inline Value error(Error e) { return Value::fromError(e); }

} // namespace formula::fn
