#include "formula/Finance.h"

#include "formula/Extended.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace finance {

namespace {

// Sum of flows[i] / (1 + r)^i and its derivative with respect to r.
struct Present
{
    double f = 0, df = 0, scale = 0;  // scale: sum of |terms|, to judge a zero relative to it
};

Present presentValue(std::span<const double> flows, double r)
{
    Present v;
    const double base = 1.0 + r;
    double discount = 1.0;  // (1 + r)^i
    for (std::size_t i = 0; i < flows.size(); ++i) {
        const double term = flows[i] / discount;
        v.f += term;
        v.scale += std::fabs(term);
        v.df -= static_cast<double>(i) * term / base;
        discount *= base;
    }
    return v;
}

bool settled(const Present& v) { return std::fabs(v.f) <= 1e-10 * std::max(v.scale, 1e-300); }

// Newton's method from `start`; nullopt when a step leaves r > -1, the slope vanishes or it does
// not settle.
std::optional<double> newton(std::span<const double> flows, double start)
{
    double r = start;
    for (int i = 0; i < 100; ++i) {
        const Present v = presentValue(flows, r);
        if (!std::isfinite(v.f) || !std::isfinite(v.df) || v.df == 0)
            return std::nullopt;
        const double next = r - v.f / v.df;
        if (!std::isfinite(next) || next <= -1.0)
            return std::nullopt;
        if (std::fabs(next - r) <= 1e-15 * std::max(1.0, std::fabs(r))) {
            if (settled(presentValue(flows, next)))
                return next;
            return std::nullopt;
        }
        r = next;
    }
    const Present v = presentValue(flows, r);
    return settled(v) ? std::optional<double>(r) : std::nullopt;
}

// Bisection inside [lo, hi] where the present value changes sign.
double bisect(std::span<const double> flows, double lo, double hi)
{
    double flo = presentValue(flows, lo).f;
    for (int i = 0; i < 200 && hi - lo > 1e-16 * std::max(1.0, std::fabs(lo)); ++i) {
        const double mid = lo + (hi - lo) / 2;
        const double fmid = presentValue(flows, mid).f;
        if (fmid == 0)
            return mid;
        if ((fmid < 0) == (flo < 0)) {
            lo = mid;
            flo = fmid;
        } else {
            hi = mid;
        }
    }
    return lo + (hi - lo) / 2;
}

// Rates around the guess, nearest first on each side: towards -1 by halving the distance, and
// upwards by doubling the step.
std::optional<double> bracketed(std::span<const double> flows, double guess)
{
    std::vector<double> below{guess}, above{guess};
    for (int k = 1; k <= 60; ++k) {
        below.push_back(-1.0 + (guess + 1.0) / std::ldexp(1.0, k));
        above.push_back(guess + std::ldexp(0.1, k));
    }
    std::optional<std::pair<double, double>> best;
    double bestDistance = 0;
    auto consider = [&](const std::vector<double>& side) {
        for (std::size_t k = 1; k < side.size(); ++k) {
            const double a = std::min(side[k - 1], side[k]), b = std::max(side[k - 1], side[k]);
            const double fa = presentValue(flows, a).f, fb = presentValue(flows, b).f;
            if (!std::isfinite(fa) || !std::isfinite(fb))
                break;
            if ((fa < 0) != (fb < 0) || fa == 0 || fb == 0) {
                const double distance = std::min(std::fabs(a - guess), std::fabs(b - guess));
                if (!best || distance < bestDistance) {
                    best = std::make_pair(a, b);
                    bestDistance = distance;
                }
                return;
            }
        }
    };
    consider(below);
    consider(above);
    if (!best)
        return std::nullopt;
    const double root = bisect(flows, best->first, best->second);
    // A few Newton steps polish the last digits where they stay inside the bracket.
    if (const auto polished = newton(flows, root);
        polished && *polished >= best->first && *polished <= best->second)
        return polished;
    return settled(presentValue(flows, root)) ? std::optional<double>(root) : std::nullopt;
}

// The last digits of a root found in double precision: Newton steps with the sum and its slope in
// extended precision over the flows as typed (formula/Extended.h), until the rate as a double no
// longer changes. A step that would move the rate by more than rounding noise is refused: the
// root is the one already found.
double polish(std::span<const double> flows, double root)
{
    std::vector<long double> typed(flows.size());
    for (std::size_t k = 0; k < flows.size(); ++k)
        typed[k] = formula::extendedOf(flows[k]);
    long double r = root;
    for (int i = 0; i < 8; ++i) {
        const long double base = 1.0L + r;
        long double discount = 1.0L, f = 0, df = 0;
        for (std::size_t k = 0; k < typed.size(); ++k) {
            const long double term = typed[k] / discount;
            f += term;
            df -= static_cast<long double>(k) * term / base;
            discount *= base;
        }
        if (!std::isfinite(f) || !std::isfinite(df) || df == 0)
            break;
        const long double next = r - f / df;
        const double moved = std::fabs(static_cast<double>(next) - root);
        if (!(next > -1.0L) || moved > 1e-9 * std::max(1.0, std::fabs(root)))
            break;
        const bool same = static_cast<double>(next) == static_cast<double>(r);
        r = next;
        if (same)
            break;
    }
    return static_cast<double>(r);
}

} // namespace

std::optional<double> npv(double rate, std::span<const double> flows)
{
    if (rate == -1.0)
        return std::nullopt;
    // In extended precision over the numbers as typed (formula/Extended.h): long rows of flows
    // keep their last digits.
    const long double base = 1.0L + formula::extendedOf(rate);
    long double discount = base;  // (1 + rate)^(i + 1)
    long double sum = 0;
    for (double flow : flows) {
        sum += formula::extendedOf(flow) / discount;
        discount *= base;
    }
    const double value = static_cast<double>(sum);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> irr(std::span<const double> flows, double guess)
{
    const bool anyPositive = std::any_of(flows.begin(), flows.end(), [](double v) { return v > 0; });
    const bool anyNegative = std::any_of(flows.begin(), flows.end(), [](double v) { return v < 0; });
    if (!anyPositive || !anyNegative)
        return std::nullopt;
    if (!std::all_of(flows.begin(), flows.end(), [](double v) { return std::isfinite(v); }))
        return std::nullopt;
    // No rate lies at or below -1: a guess there starts the search from 0.1.
    if (!(guess > -1.0))
        guess = 0.1;
    std::optional<double> root = newton(flows, guess);
    if (!root)
        root = bracketed(flows, guess);
    if (!root)
        return std::nullopt;
    return polish(flows, *root);
}

std::optional<double> pmt(double rate, double periods, double presentValue, double futureValue,
                          bool atStart)
{
    // In extended precision over the numbers as typed (formula/Extended.h), and
    // (1 + rate)^periods - 1 without the loss of 1 + rate for small rates.
    const long double r = formula::extendedOf(rate), n = formula::extendedOf(periods);
    const long double pv = formula::extendedOf(presentValue), fv = formula::extendedOf(futureValue);
    long double payment = 0;
    if (rate == 0) {
        if (periods == 0)
            return std::nullopt;
        payment = -(pv + fv) / n;
    } else {
        long double growth = 0, growthLess1 = 0;  // (1 + r)^n and (1 + r)^n - 1
        if (rate > -1) {
            const long double exponent = n * std::log1p(r);
            growth = std::exp(exponent);
            growthLess1 = std::expm1(exponent);
        } else {
            growth = std::pow(1.0L + r, n);
            growthLess1 = growth - 1.0L;
        }
        const long double divisor = (1.0L + (atStart ? r : 0.0L)) * growthLess1;
        if (divisor == 0 || !std::isfinite(divisor))
            return std::nullopt;
        payment = -(fv + pv * growth) * r / divisor;
    }
    const double value = static_cast<double>(payment);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace finance
