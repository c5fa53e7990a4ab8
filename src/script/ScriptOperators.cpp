#include "script/ScriptOperators.h"

#include <cmath>

namespace script {
namespace {

using Kind = Value::Kind;

// -1, 0 or 1. Two strings compare by character code; Empty takes the other side's kind; a
// number sorts before any string.
int compare(const Value& a, const Value& b)
{
    if (a.isString() || b.isString()) {
        if ((a.isString() || a.isEmpty()) && (b.isString() || b.isEmpty())) {
            const int c = QString::compare(a.string(), b.string(), Qt::CaseSensitive);
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        return a.isString() ? 1 : -1;
    }
    // Two wholes compare exactly in 64 bits, which doubles could not do above 2^53.
    if (a.isWhole() && b.isWhole())
        return a.wholeValue() < b.wholeValue() ? -1 : a.wholeValue() > b.wholeValue() ? 1 : 0;
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
}

Value arithmetic(Op op, const Value& a, const Value& b)
{
    if (a.isWhole() && b.isWhole()) {
        const std::int64_t x = a.wholeValue(), y = b.wholeValue();
        switch (op) {
        case Op::Add: return Value::whole(x + y);
        case Op::Subtract: return Value::whole(x - y);
        case Op::Multiply: return Value::whole(x * y);
        default: break;
        }
    }
    // Division always gives a number: 7 / 2 is 3.5 even for two wholes.
    const double x = a.toDouble(), y = b.toDouble();
    switch (op) {
    case Op::Add: return Value::number(x + y);
    case Op::Subtract: return Value::number(x - y);
    case Op::Multiply: return Value::number(x * y);
    case Op::Divide:
        if (y == 0)
            raise(x == 0 ? kOverflow : kDivisionByZero);
        return Value::number(x / y);
    case Op::Power:
        if (x == 0 && y < 0)
            raise(kDivisionByZero);
        return Value::number(std::pow(x, y));
    default:
        raise(kTypeMismatch);
    }
}

Value wholeDivision(Op op, const Value& a, const Value& b)
{
    const std::int64_t x = a.toLong(), y = b.toLong();
    if (y == 0)
        raise(kDivisionByZero);
    return Value::whole(op == Op::IntDivide ? x / y : x % y);
}

Value logical(Op op, const Value& a, const Value& b)
{
    const bool booleans = a.kind() == Kind::Boolean && b.kind() == Kind::Boolean;
    // Empty counts as 0. 12 And 10 gives 8 and 12 Or 10 gives 14; Eqv and Imp keep all 32 bits, so
    // 0 Eqv 0 is -1.
    const std::int32_t x = a.isEmpty() ? 0 : a.toLong();
    const std::int32_t y = b.isEmpty() ? 0 : b.toLong();
    std::int32_t r = 0;
    switch (op) {
    case Op::And: r = x & y; break;
    case Op::Or: r = x | y; break;
    case Op::Xor: r = x ^ y; break;
    case Op::Eqv: r = ~(x ^ y); break;
    case Op::Imp: r = ~x | y; break;
    default: raise(kTypeMismatch);
    }
    return booleans ? Value::boolean(r != 0) : Value::whole(r);
}

Value concatenate(const Value& a, const Value& b)
{
    // Both sides are converted to text, so 1 & 2 gives "12"; the length check comes before the
    // join.
    const QString x = a.toText(), y = b.toText();
    if (x.size() + y.size() > kMaxStringLength)
        raise(kOutOfStringSpace);
    return Value::text(x + y);
}

} // namespace

Value applyUnary(Op op, const Value& v)
{
    switch (op) {
    case Op::Identity: return v;
    case Op::Negate:
        if (v.isWhole())
            return Value::whole(-v.wholeValue());
        return Value::number(-v.toDouble());
    case Op::Not:
        if (v.kind() == Kind::Boolean)
            return Value::boolean(v.wholeValue() == 0);
        // Not on a non-Boolean is a bitwise complement: Not 0 is -1, and Not 5 is -6.
        return Value::whole(~(v.isEmpty() ? 0 : v.toLong()));
    default: raise(kTypeMismatch);
    }
}

Value applyBinary(Op op, const Value& a, const Value& b)
{
    switch (op) {
    case Op::Add:
        // + joins only two strings. A string with Empty returns the string, and "1" + 2 goes to
        // arithmetic through the number conversions.
        if (a.isString() && b.isString())
            return concatenate(a, b);
        if ((a.isString() && b.isEmpty()) || (a.isEmpty() && b.isString()))
            return a.isString() ? a : b;
        return arithmetic(op, a, b);
    case Op::Subtract:
    case Op::Multiply:
    case Op::Divide:
    case Op::Power: return arithmetic(op, a, b);
    case Op::IntDivide:
    case Op::Modulo: return wholeDivision(op, a, b);
    case Op::Concat: return concatenate(a, b);
    case Op::Equal: return Value::boolean(compare(a, b) == 0);
    case Op::NotEqual: return Value::boolean(compare(a, b) != 0);
    case Op::Less: return Value::boolean(compare(a, b) < 0);
    case Op::Greater: return Value::boolean(compare(a, b) > 0);
    case Op::LessEqual: return Value::boolean(compare(a, b) <= 0);
    case Op::GreaterEqual: return Value::boolean(compare(a, b) >= 0);
    case Op::And:
    case Op::Or:
    case Op::Xor:
    case Op::Eqv:
    case Op::Imp: return logical(op, a, b);
    default: raise(kTypeMismatch);
    }
}

} // namespace script
