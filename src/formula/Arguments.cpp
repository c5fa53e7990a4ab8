#include "formula/Functions.h"

namespace formula {

Value scalarOf(const Arg& arg, const Context& context)
{
    if (!arg.isRange())
        return arg.value();  // a matrix's top-left number
    const CellRange& r = arg.range();
    if (r.first == r.last)
        return context.cell(r.first);
    // The cell of the range in the formula's own row or column.
    const CellPos at = context.at();
    if (r.columns() == 1 && at.row >= r.first.row && at.row <= r.last.row)
        return context.cell(CellPos{at.row, r.first.column});
    if (r.rows() == 1 && at.column >= r.first.column && at.column <= r.last.column)
        return context.cell(CellPos{r.first.row, at.column});
    return Value::fromError(Error::Value);
}

} // namespace formula
