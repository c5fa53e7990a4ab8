#pragma once
// The order in which a formula calculates. Spreadsheets read, from the tightest: brackets; a sign
// ("-", "+", one after another: "--2" is 2); "^" (a chain of them from the right: 2^3^2 is 512,
// and after a sign: -2^2 is 4); "*" and "/"; "+" and "-"; "&"; the comparisons
// "= <> < > <= >=" (the last four each from the left). The formula engine (libixion 0.17) reads
// "*", "/", "^" and "&" at one level from the right ("8/4/2" as 8/(4/2)), "+", "-" and the
// comparisons at one level from the left ("1=1+1" as (1=1)+1), and one sign before an operand
// (tighter than "^", "--2" it cannot read). So the sheet hands it each formula with the brackets
// that make it read the usual order; the cell keeps what the user typed.
#include <QString>

namespace sheet {

// `formula` (without its leading '=', as prepareFormula made it) with the brackets the engine
// needs to read it in the usual order ("(8/4)/2", "1=(1+1)"), and a run of signs as the one or
// two signs it comes to ("- -+2" as "- (-2)", "---2" as "-2"); nothing else changes. A formula it
// cannot read to the end (an unbalanced bracket, an operator without its operand, a character
// no formula has) comes back unchanged, for the engine to refuse as before. Linear in the
// formula's length. The brackets it adds are bounded by the formula's length, not by
// kMaxNesting: "1/2/3/.../n" gets n - 2 of them around "1/2", which the engine reads at some
// 1 KiB of stack each.
QString withUsualOrder(const QString& formula);

} // namespace sheet
