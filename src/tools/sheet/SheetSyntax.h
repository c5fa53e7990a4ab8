#pragma once
// What the formula engine would take in silence but a spreadsheet user must be told: a formula
// that is not complete ("=SUM(", "=MIN(B1:B3", "==1", "=1+") or holds characters no formula
// has outside its strings, and a formula that is only a range ("=B1:B3"), which has no single
// value.
#include <QString>
#include <optional>

namespace sheet {

// The error a cell shows for the formula `formula` (with its leading '='), or nothing when the
// formula is well formed: "#NAME?" for a formula that cannot be read, "#VALUE!" for a bare range.
std::optional<QString> formulaShapeError(const QString& formula);

} // namespace sheet
