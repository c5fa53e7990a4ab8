#pragma once
// Calculating a read formula: a loop over its steps with a stack of arguments.
#include "formula/Functions.h"
#include "formula/Program.h"

namespace formula {

// The formula's value in `context` (its cell, the cells it reads, the locale). A reference as
// the whole result gives the cell of its row or column (scalarOf); an empty result is 0.
Value evaluate(const Program& program, const Context& context);

} // namespace formula
