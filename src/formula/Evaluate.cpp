/*
 * Runs a compiled formula's steps in order over one thread-local stack of arguments. Constants,
 * references and left-out arguments are pushed as they stand. Each operator pops its operands as
 * single values through scalarOf and pushes its result, and a function call replaces its arguments
 * on the stack with one result. The arithmetic, comparison and join helpers pass on the first
 * error of their operands, checking the left one first. A program read with an error gives that
 * error without running a step.
 */
#include "formula/Evaluate.h"

#include <cmath>

namespace formula {

namespace {

// Both operands become numbers before the operator is looked at, left first, so the left operand's
// error wins when both fail; of the five operators the evaluation loop sends here, Power is the
// one that reaches the default branch.
Value arithmetic(Op op, const Value& a, const Value& b, const QLocale& locale)
{
    const NumberOr x = toNumber(a, locale);
    if (!x.ok())
        return Value::fromError(*x.error);
    const NumberOr y = toNumber(b, locale);
    if (!y.ok())
        return Value::fromError(*y.error);
    switch (op) {
    case Op::Add: return Value::fromNumber(x.value + y.value);
    case Op::Subtract: return Value::fromNumber(x.value - y.value);
    case Op::Multiply: return Value::fromNumber(x.value * y.value);
    case Op::Divide:
        // A zero divisor gives #DIV/0! instead of an infinity or NaN: 5/0 is Error::Div0.
        if (y.value == 0)
            return Value::fromError(Error::Div0);
        return Value::fromNumber(x.value / y.value);
    default:
        // 0 to the power of 0 or of a negative number, and a negative number to a fraction,
        // have no value.
        if (x.value == 0 && y.value <= 0)
            return Value::fromError(Error::Num);
        // (-8)^(1/3): y is 0.333…, not whole, so #NUM!; (-8)^2 passes this test and gives 64.
        if (x.value < 0 && y.value != std::floor(y.value))
            return Value::fromError(Error::Num);
        return Value::fromNumber(std::pow(x.value, y.value));
    }
}

// Errors are returned before compare runs, left first, so compare never sees one; the default
// branch answers c >= 0 for the one comparison not listed.
Value comparison(Op op, const Value& a, const Value& b)
{
    if (a.isError())
        return a;
    if (b.isError())
        return b;
    const int c = compare(a, b);
    switch (op) {
    case Op::Equal: return Value::fromBoolean(c == 0);
    case Op::NotEqual: return Value::fromBoolean(c != 0);
    case Op::Less: return Value::fromBoolean(c < 0);
    case Op::Greater: return Value::fromBoolean(c > 0);
    case Op::LessOrEqual: return Value::fromBoolean(c <= 0);
    default: return Value::fromBoolean(c >= 0);
    }
}

// Each side is written as text in the locale, so a number's decimal sign follows it, and the two
// texts are concatenated.
Value join(const Value& a, const Value& b, const QLocale& locale)
{
    if (a.isError())
        return a;
    if (b.isError())
        return b;
    return Value::fromText(toText(a, locale) + toText(b, locale));
}

} // namespace

Value evaluate(const Program& program, const Context& context)
{
    if (program.error)
        return Value::fromError(*program.error);
    const QLocale& locale = context.locale();
    // One stack for every calculation of the thread: a formula calculates without allocating
    // once the stack has grown to the deepest formula met (but for MMULT's matrices, each of at
    // most kMaxMatrixSize numbers and held until the call that reads it returns). Functions
    // never calculate formulas, so calculations do not nest.
    static thread_local std::vector<Arg> stack;
    // Cleared on entry as well, so each calculation starts from an empty stack whatever a previous
    // one left on it.
    stack.clear();
    // Reads the top argument as one value through scalarOf before removing it: a reference operand
    // becomes the cell of the formula's row or column (or #VALUE!), and a matrix becomes its
    // top-left number.
    auto pop = [&context] {
        const Value v = scalarOf(stack.back(), context);
        stack.pop_back();
        return v;
    };
    for (const Step& s : program.steps) {
        switch (s.op) {
        case Op::Constant:
            stack.push_back(Arg::ofValue(program.constants[std::size_t(s.index)]));
            break;
        case Op::Reference:
            stack.push_back(Arg::ofRange(program.references[std::size_t(s.index)]));
            break;
        case Op::Missing:
            stack.push_back(Arg::missing());
            break;
        case Op::Call: {
            // The call's s.count arguments are the top of the stack in left-to-right order: with
            // stack [1, A1, 2] and count 2, first is 1 and args is [A1, 2].
            const std::size_t first = stack.size() - s.count;
            const FunctionInfo* f = program.functions[std::size_t(s.index)];
            const std::span<const Arg> args(stack.data() + first, s.count);
            // A null entry, a name no function has, gives #NAME?. The whole form runs only when
            // the step asks for it and the function has one, leaving a matrix on the stack;
            // otherwise the one-value form runs.
            Arg result = !f                  ? Arg::ofValue(Value::fromError(Error::Name))
                         : s.whole && f->whole ? f->whole(args, context)
                                               : Arg::ofValue(f->call(args, context));
            // The arguments are dropped only after the call has returned, because args points into
            // the stack's storage.
            stack.resize(first);
            stack.push_back(std::move(result));
            break;
        }
        case Op::Negate:
        case Op::Percent: {
            const Value a = pop();
            const NumberOr x = toNumber(a, locale);
            // Percent divides by 100, so 50% gives 0.5; a text operand written in the locale's
            // form is read as its number.
            stack.push_back(Arg::ofValue(!x.ok() ? Value::fromError(*x.error)
                                                 : Value::fromNumber(s.op == Op::Negate ? -x.value : x.value / 100)));
            break;
        }
        case Op::Plus:
            // Unary plus only reduces its operand to one value, so +A1:A3 gives the cell in the
            // formula's row, not the reference.
            stack.push_back(Arg::ofValue(pop()));
            break;
        case Op::Join: {
            // Popped right, then left, because the right operand was pushed last.
            const Value b = pop(), a = pop();
            stack.push_back(Arg::ofValue(join(a, b, locale)));
            break;
        }
        case Op::Add: case Op::Subtract: case Op::Multiply: case Op::Divide: case Op::Power: {
            const Value b = pop(), a = pop();
            stack.push_back(Arg::ofValue(arithmetic(s.op, a, b, locale)));
            break;
        }
        // Every operator not handled above is a comparison.
        default: {
            const Value b = pop(), a = pop();
            stack.push_back(Arg::ofValue(comparison(s.op, a, b)));
            break;
        }
        }
    }
    // A well-formed program leaves exactly one argument on the stack; any other count gives
    // #NAME?.
    const Value result = stack.size() == 1 ? scalarOf(stack.back(), context) : Value::fromError(Error::Name);
    stack.clear();  // no text of the sheet is held on to
    // An empty result shows as 0, so =A1 on an empty A1 gives 0.
    return result.isEmpty() ? Value::fromNumber(0) : result;
}

} // namespace formula
