// Numbers and aggregates: SUM, AVERAGE, MIN, MAX, COUNT, COUNTA, PRODUCT, INT, ABS, ROUND,
// ROUNDUP, ROUNDDOWN, MOD, SQRT, POWER, PI, MMULT.
//
// MMULT alone in a cell shows the top-left element of the product, computed alone; given to
// another function as an argument it gives the whole product (mmultWhole), which functions that
// read ranges read as one (SUM(MMULT(E1:E2,F1)) sums both elements).
//
// Sums and products run in extended precision (long double), as Gnumeric computes:
// SUM(1E308,1E308,-1E308) is 1E308 and long columns keep their last digits.
#include "formula/FunctionSupport.h"

#include "formula/Extended.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace formula::fn {

namespace {

enum class Rounding { HalfAwayFromZero, AwayFromZero, TowardZero };

// The decimal digits of |x| and the power of ten of the first: 15 significant digits, or all of
// the shortest decimal that reads back as x.
struct Decimal
{
    std::string digits;
    int exponent = 0;
};

Decimal decimalOf(double x, bool shortest)
{
    char text[40];
    char* const end = text + sizeof text;
    const auto form = std::chars_format::scientific;
    const auto written = shortest ? std::to_chars(text, end, std::fabs(x), form)
                                  : std::to_chars(text, end, std::fabs(x), form, 14);
    *written.ptr = '\0';  // "d.ddde+XX", or "de+XX" for one digit
    const char* e = std::strchr(text, 'e');
    Decimal d;
    d.digits.assign(1, text[0]);
    if (text[1] == '.')
        d.digits.append(text + 2, std::size_t(e - (text + 2)));
    d.exponent = std::atoi(e + 1);
    return d;
}

// `x` rounded to `digits` decimals (negative: to tens, hundreds, ...), taken from the decimal it
// shows, that is its 15 significant digits: ROUND(2.675,2) is 2.68 although the nearest double
// to 2.675 lies below it, and ROUNDDOWN(0.7*3,1) is 2.1 although 0.7*3 lies below 2.1. Where
// the place rounded to lies past the 15th digit, the digits of the double itself are rounded
// (INT(1234567890123456.75) is 1234567890123456).
double roundDecimal(double x, double digitsArg, Rounding mode)
{
    if (x == 0 || !std::isfinite(x))
        return x;
    const qint64 digits = std::clamp<qint64>(wholePart(digitsArg), -1000, 1000);
    Decimal d = decimalOf(x, false);
    // How many of the digits stand at or above the place rounded to.
    qint64 kept = d.exponent + digits + 1;
    if (kept >= qint64(d.digits.size())) {
        d = decimalOf(x, true);
        kept = d.exponent + digits + 1;
        if (kept >= qint64(d.digits.size()))
            return x;  // no digit below the place
    }
    std::string result;
    qint64 power = 0;  // the result is `result` * 10^power
    if (kept <= 0) {
        // Every digit lies below the place: 0, or one unit of it.
        const bool up = mode == Rounding::AwayFromZero
                        || (mode == Rounding::HalfAwayFromZero && kept == 0 && d.digits[0] >= '5');
        if (!up)
            return 0;
        result = "1";
        power = -digits;
    } else {
        result = d.digits.substr(0, std::size_t(kept));
        const std::string rest = d.digits.substr(std::size_t(kept));
        bool up = false;
        if (mode == Rounding::HalfAwayFromZero)
            up = rest[0] >= '5';
        else if (mode == Rounding::AwayFromZero)
            up = rest.find_first_not_of('0') != std::string::npos;
        power = d.exponent - kept + 1;
        if (up) {
            std::size_t k = result.size();
            while (k > 0 && result[k - 1] == '9')
                result[--k] = '0';
            if (k > 0) {
                ++result[k - 1];
            } else {
                result[0] = '1';  // 999 -> 1000, written as 100 at one power higher
                ++power;
            }
        }
    }
    const std::string decimal = result + "e" + std::to_string(power);
    double rounded = 0;
    const auto read = std::from_chars(decimal.data(), decimal.data() + decimal.size(), rounded);
    if (read.ec == std::errc::result_out_of_range)
        rounded = power > 0 ? HUGE_VAL : 0.0;
    return x < 0 ? -rounded : rounded;
}

Value roundWith(Args args, const Context& context, Rounding mode)
{
    const NumberOr x = numberArg(args[0], context);
    if (!x.ok())
        return error(*x.error);
    double digits = 0;
    if (args.size() > 1) {
        const NumberOr d = numberArg(args[1], context);
        if (!d.ok())
            return error(*d.error);
        digits = d.value;
    }
    return number(roundDecimal(x.value, digits, mode));
}

// One argument as a number, through `f`.
template <typename F>
Value unary(Args args, const Context& context, F&& f)
{
    const NumberOr x = numberArg(args[0], context);
    if (!x.ok())
        return error(*x.error);
    return f(x.value);
}

// A function of two numbers, its arguments' errors first.
template <typename F>
Value binary(Args args, const Context& context, F&& f)
{
    const NumberOr x = numberArg(args[0], context);
    if (!x.ok())
        return error(*x.error);
    const NumberOr y = numberArg(args[1], context);
    if (!y.ok())
        return error(*y.error);
    return f(x.value, y.value);
}

// An argument of MMULT: a range, a matrix, or one value as a 1x1 matrix.
struct Operand
{
    explicit Operand(const Arg& a) : arg(a), block(Block::of(a)) {}
    const Arg& arg;
    std::optional<Block> block;
    int rows() const { return block ? block->rows() : 1; }
    int columns() const { return block ? block->columns() : 1; }
    Value at(int row, int column, const Context& context) const
    {
        return block ? block->at(row, column, context) : arg.value();
    }
    // Calls `visit(row, column, value)` for each element that holds something, row by row, until
    // it returns false: a range's filled cells, every number of a matrix, a value unless empty.
    template <typename Visit>
    void forEachFilled(const Context& context, Visit&& visit) const
    {
        if (block)
            block->forEachFilled(context, visit);
        else if (!arg.value().isEmpty())
            visit(0, 0, arg.value());
    }
};

// An element of a matrix as a number: a text that is no number and an empty cell are 0.
double elementOf(const Value& v, const QLocale& locale)
{
    const NumberOr n = toNumber(v, locale);
    return n.ok() ? n.value : 0.0;
}

// What MMULT gives instead of a product: the first error in either operand (before the shapes
// are compared), or #VALUE! for shapes that do not multiply.
std::optional<Error> mmultError(Args args, const Context& context)
{
    std::optional<Error> e;
    for (const Arg& arg : args.first(2)) {
        Operand(arg).forEachFilled(context, [&](int, int, const Value& v) {
            if (v.isError())
                e = v.error();
            return !e;
        });
        if (e)
            return e;
    }
    if (Operand(args[0]).columns() != Operand(args[1]).rows())
        return Error::Value;
    return std::nullopt;
}

} // namespace

Value sum(Args args, const Context& context)
{
    long double total = 0;
    if (const auto e = forEachNumber(args, context, [&](double n) { total += n; }))
        return error(*e);
    return number(total);
}

Value average(Args args, const Context& context)
{
    long double total = 0;
    qint64 n = 0;
    if (const auto e = forEachNumber(args, context, [&](double x) { total += x; ++n; }))
        return error(*e);
    if (n == 0)
        return error(Error::Div0);
    return number(total / n);
}

Value min(Args args, const Context& context)
{
    std::optional<double> least;
    if (const auto e = forEachNumber(args, context, [&](double x) {
            if (!least || x < *least)
                least = x;
        }))
        return error(*e);
    return number(least.value_or(0.0));
}

Value max(Args args, const Context& context)
{
    std::optional<double> most;
    if (const auto e = forEachNumber(args, context, [&](double x) {
            if (!most || x > *most)
                most = x;
        }))
        return error(*e);
    return number(most.value_or(0.0));
}

Value count(Args args, const Context& context)
{
    // Numbers only; an error is passed over like a text.
    return number(double(countValues(args, context, [](const Value& v) { return v.isNumber(); })));
}

Value counta(Args args, const Context& context)
{
    // Every value but an empty one: texts ("" too), truth values and errors count.
    return number(double(countValues(args, context, [](const Value& v) { return !v.isEmpty(); })));
}

Value product(Args args, const Context& context)
{
    long double total = 1;
    bool any = false;
    if (const auto e = forEachNumber(args, context, [&](double x) { total *= x; any = true; }))
        return error(*e);
    return number(any ? total : 0.0L);  // no number at all: 0
}

Value intPart(Args args, const Context& context)
{
    return unary(args, context, [](double x) {
        return number(roundDecimal(x, 0, x < 0 ? Rounding::AwayFromZero : Rounding::TowardZero));
    });
}

Value abs(Args args, const Context& context)
{
    return unary(args, context, [](double x) { return number(std::fabs(x)); });
}

Value round(Args args, const Context& context)
{
    return roundWith(args, context, Rounding::HalfAwayFromZero);
}

Value roundUp(Args args, const Context& context)
{
    return roundWith(args, context, Rounding::AwayFromZero);
}

Value roundDown(Args args, const Context& context)
{
    return roundWith(args, context, Rounding::TowardZero);
}

Value mod(Args args, const Context& context)
{
    return binary(args, context, [](double a, double b) {
        if (b == 0)
            return error(Error::Div0);
        // The remainder takes the divisor's sign (MOD(-7,3) is 2, MOD(7,-3) is -2). Computed on
        // the extended values of the decimals, as Gnumeric does, so that MOD(10,0.1) and
        // MOD(-0.3,0.1) give its 0.1 rather than the 0.09999999999999945 and 2.8E-17 of doubles.
        const long double x = extendedOf(a), y = extendedOf(b);
        long double r = std::fmod(x, y);
        if (r != 0 && (r < 0) != (y < 0))
            r += y;
        return number(r);
    });
}

Value sqrt(Args args, const Context& context)
{
    return unary(args, context, [](double x) {
        return x < 0 ? error(Error::Num) : number(std::sqrt(x));
    });
}

Value power(Args args, const Context& context)
{
    return binary(args, context, [](double x, double y) {
        if (x == 0 && y == 0)
            return error(Error::Num);
        if (x == 0 && y < 0)
            return error(Error::Div0);
        // A negative base takes whole exponents only; NaN and overflow are #NUM!. In extended
        // precision: a large exponent magnifies the last digits of both.
        return number(std::pow(extendedOf(x), extendedOf(y)));
    });
}

Value pi(Args, const Context&) { return number(std::numbers::pi); }

Value mmult(Args args, const Context& context)
{
    if (const std::optional<Error> e = mmultError(args, context))
        return error(*e);
    // In one cell, the product's top-left element: the first row of a times the first column of b.
    const Operand a(args[0]), b(args[1]);
    long double total = 0;
    for (int k = 0; k < a.columns(); ++k)
        total += static_cast<long double>(elementOf(a.at(0, k, context), context.locale()))
                 * elementOf(b.at(k, 0, context), context.locale());
    return number(total);
}

Arg mmultWhole(Args args, const Context& context)
{
    if (const std::optional<Error> e = mmultError(args, context))
        return Arg::ofValue(error(*e));
    const Operand a(args[0]), b(args[1]);
    const qint64 size = qint64(a.rows()) * b.columns();
    if (size > kMaxMatrixSize)
        return Arg::ofValue(error(Error::Value));
    const QLocale& locale = context.locale();
    // From the filled elements only, so that a whole column costs its filled cells: b's by row
    // (b has as many rows as a has columns, at most the sheet's 256), then each filled element
    // a(i,k) adds a(i,k) * b(k,j) to row i of the product, in extended precision and in the
    // order of k, as the top-left element alone is summed.
    std::vector<std::vector<std::pair<int, double>>> rowsOfB(std::size_t(b.rows()));
    b.forEachFilled(context, [&](int row, int column, const Value& v) {
        if (const double y = elementOf(v, locale); y != 0)
            rowsOfB[std::size_t(row)].emplace_back(column, y);
        return true;
    });
    auto product = std::make_shared<Matrix>();
    product->rows = a.rows();
    product->columns = b.columns();
    product->numbers.assign(std::size_t(size), 0.0);
    std::vector<long double> row(std::size_t(b.columns()), 0.0L);
    int current = -1;
    bool finite = true;
    auto finish = [&] {
        if (current < 0)
            return;
        double* out = product->numbers.data() + std::size_t(current) * std::size_t(b.columns());
        for (std::size_t j = 0; j < row.size(); ++j) {
            out[j] = static_cast<double>(row[j]);
            finite = finite && std::isfinite(out[j]);
            row[j] = 0;
        }
    };
    a.forEachFilled(context, [&](int i, int k, const Value& v) {
        if (i != current) {
            finish();
            current = i;
        }
        const long double x = elementOf(v, locale);
        for (const auto& [j, y] : rowsOfB[std::size_t(k)])
            row[std::size_t(j)] += x * y;
        return true;
    });
    finish();
    if (!finite)
        return Arg::ofValue(error(Error::Num));  // an element past the largest number
    return Arg::ofMatrix(std::move(product));
}

} // namespace formula::fn
