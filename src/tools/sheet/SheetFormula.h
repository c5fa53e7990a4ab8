#pragma once
// The spreadsheet's cells and addresses, as the sheet's window and tests name them: the formula
// engine's (src/formula/CellAddress.h) under the sheet's namespace.
#include "formula/CellAddress.h"
#include "formula/Program.h"
#include "formula/Value.h"

namespace sheet {

using formula::CellPos;
using formula::CellRange;
using formula::Corner;
using formula::kColumns;
using formula::kRows;
using formula::columnName;
using formula::addressText;
using formula::parseAddress;
using formula::parseCorner;
using formula::parseRange;
using formula::kMaxFormulaLength;
using formula::kMaxNesting;
using formula::kMaxTextLength;

} // namespace sheet
