#pragma once
// The operators of the script language over Value, with its conversions:
// + adds numbers (and numeric strings) and joins two strings; & always joins; Empty counts as
// 0 or ""; whole-number results leave the 32-bit range as doubles; comparisons of a number
// and a string put the number first; And/Or/Xor/Eqv/Imp/Not are logical on two Booleans and
// bitwise on whole numbers.
#include "script/ScriptSyntax.h"

namespace script {

Value applyUnary(Op op, const Value& v);
Value applyBinary(Op op, const Value& a, const Value& b);

} // namespace script
