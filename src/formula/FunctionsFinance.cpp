// Money over time: NPV, IRR, PMT, on the arithmetic the NPV/IRR calculator uses (Finance.h).
#include "formula/FunctionSupport.h"

#include "formula/Finance.h"

#include <algorithm>
#include <vector>

namespace formula::fn {

Value npv(Args args, const Context& context)
{
    // NPV(rate, values...): the rate is the first number of the arguments and the values the
    // numbers after it, read as SUM reads them; the first value is discounted by one period.
    std::vector<double> numbers;
    if (const auto e = forEachNumber(args, context, [&](double x) { numbers.push_back(x); }))
        return error(*e);
    if (numbers.empty() || numbers.front() == -1)
        return error(Error::Div0);
    const auto value = finance::npv(numbers.front(), std::span<const double>(numbers).subspan(1));
    return value ? number(*value) : error(Error::Num);
}

Value irr(Args args, const Context& context)
{
    // IRR(values, [guess = 0.1]): the numbers of the values in order (a range's or a matrix's);
    // texts are passed over, a truth value is #VALUE!, and so is the first error met.
    std::vector<double> flows;
    bool truth = false;
    const std::optional<Error> e = forEachValue(args.first(1), context, [&](const Value& v) {
        if (v.isNumber() && !truth)
            flows.push_back(v.number());
        truth = truth || v.isBoolean();
    });
    if (truth)
        return error(Error::Value);  // met before any error: the walk ends at the first error
    if (e)
        return error(*e);
    double guess = 0.1;
    if (args.size() > 1 && !takesDefault(args[1], context)) {
        const NumberOr g = numberArg(args[1], context);
        if (!g.ok())
            return error(*g.error);
        guess = g.value;
    }
    // No values, or only zeros: every rate is a root, and the guess is the one given.
    if (std::all_of(flows.begin(), flows.end(), [](double x) { return x == 0; }))
        return number(guess);
    const auto rate = finance::irr(flows, guess);
    return rate ? number(*rate) : error(Error::Num);
}

Value pmt(Args args, const Context& context)
{
    // PMT(rate, periods, present value, [future value = 0], [paid at the start = 0]).
    double n[5] = {0, 0, 0, 0, 0};
    for (std::size_t k = 0; k < std::min<std::size_t>(args.size(), 5); ++k) {
        const NumberOr x = numberArg(args[k], context);
        if (!x.ok())
            return error(*x.error);
        n[k] = x.value;
    }
    const auto payment = finance::pmt(n[0], n[1], n[2], n[3], n[4] != 0);
    return payment ? number(*payment) : error(Error::Num);
}

} // namespace formula::fn
