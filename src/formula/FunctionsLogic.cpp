// Truth values, kinds and the clock: IF, AND, OR, NOT, TRUE, FALSE, IFERROR, ISBLANK, ISNUMBER,
// ISTEXT, ISERROR, NOW, TODAY.
#include "formula/FunctionSupport.h"

#include <cmath>

namespace formula::fn {

namespace {

// AND and OR: each truth value of the arguments, read as numbers and truth values. Texts are
// passed over wherever they stand (AND("x",1) is TRUE) and so are empty cells, but a left-out
// argument is FALSE. With nothing to read the result is #VALUE!; the first error met is the
// result, whatever the others hold (AND(0,1/0) is #DIV/0!).
template <typename Combine>
Value combineTruths(Args args, const Context& context, bool start, Combine&& combine)
{
    bool result = start;
    bool any = false;
    auto take = [&](const Value& v) {
        if (v.isNumber() || v.isBoolean() || v.isEmpty()) {
            result = combine(result, v.isNumber() ? v.number() != 0 : v.boolean());
            any = true;
        }
    };
    if (const std::optional<Error> e = forEachValue(args, context, take))
        return error(*e);
    if (!any)
        return error(Error::Value);
    return Value::fromBoolean(result);
}

// The one value of an argument, through a test of its kind.
template <typename Test>
Value kindTest(Args args, const Context& context, Test&& test)
{
    return Value::fromBoolean(test(scalarOf(args[0], context)));
}

} // namespace

Value ifThen(Args args, const Context& context)
{
    // The condition: a number is TRUE unless 0, an empty cell FALSE, the texts "TRUE" and "FALSE"
    // (any case) themselves; any other text is FALSE here, not an error.
    const Value condition = scalarOf(args[0], context);
    if (condition.isError())
        return condition;
    const BooleanOr truth = toBoolean(condition);
    const std::size_t chosen = truth.ok() && truth.value ? 1 : 2;
    // A branch not written gives the condition's truth value (IF(0,2) is FALSE); one written
    // empty gives 0 (IF(1,,2) is 0).
    if (args.size() <= chosen)
        return Value::fromBoolean(truth.ok() && truth.value);
    if (args[chosen].isMissing())
        return number(0.0);
    return scalarOf(args[chosen], context);
}

Value andAll(Args args, const Context& context)
{
    return combineTruths(args, context, true, [](bool a, bool b) { return a && b; });
}

Value orAny(Args args, const Context& context)
{
    return combineTruths(args, context, false, [](bool a, bool b) { return a || b; });
}

Value notValue(Args args, const Context& context)
{
    const BooleanOr truth = toBoolean(scalarOf(args[0], context));
    if (!truth.ok())
        return error(*truth.error);
    return Value::fromBoolean(!truth.value);
}

Value trueValue(Args, const Context&) { return Value::fromBoolean(true); }

Value falseValue(Args, const Context&) { return Value::fromBoolean(false); }

Value ifError(Args args, const Context& context)
{
    const Value v = scalarOf(args[0], context);
    if (!v.isError())
        return v;
    return scalarOf(args[1], context);  // left out: empty
}

Value isBlank(Args args, const Context& context)
{
    return kindTest(args, context, [](const Value& v) { return v.isEmpty(); });
}

Value isNumber(Args args, const Context& context)
{
    return kindTest(args, context, [](const Value& v) { return v.isNumber(); });
}

Value isText(Args args, const Context& context)
{
    return kindTest(args, context, [](const Value& v) { return v.isText(); });
}

Value isError(Args args, const Context& context)
{
    return kindTest(args, context, [](const Value& v) { return v.isError(); });
}

Value now(Args, const Context& context) { return number(context.now()); }

Value today(Args, const Context& context) { return number(std::floor(context.now())); }

} // namespace formula::fn
