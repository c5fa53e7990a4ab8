/*
 * Implements the shared argument readers, each of which first reduces an argument to one value
 * through scalarOf; textArg passes an error on alongside an empty text.
 */
#include "formula/FunctionSupport.h"

#include <algorithm>
#include <cmath>

namespace formula::fn {

NumberOr numberArg(const Arg& arg, const Context& context)
{
    return toNumber(scalarOf(arg, context), context.locale());
}

TextOr textArg(const Arg& arg, const Context& context)
{
    const Value v = scalarOf(arg, context);
    if (v.isError())
        return {QString(), v.error()};
    return {toText(v, context.locale()), std::nullopt};
}

bool takesDefault(const Arg& arg, const Context& context)
{
    if (arg.isMissing())
        return true;
    // Only a reference to exactly one empty cell takes the default; a wider range never does.
    return arg.isRange() && arg.range().first == arg.range().last
           && context.cell(arg.range().first).isEmpty();
}

qint64 wholePart(double number)
{
    // Every whole number up to 2^53 is an exact double, and clamping to it keeps the cast within
    // qint64: 1e300 gives 2^53.
    constexpr double kLimit = 9007199254740992.0;  // 2^53
    return static_cast<qint64>(std::trunc(std::clamp(number, -kLimit, kLimit)));
}

} // namespace formula::fn
