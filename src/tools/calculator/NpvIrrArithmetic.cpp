#include "tools/calculator/NpvIrrArithmetic.h"

#include "platform/VbNumber.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace npvirr {

namespace {

// Sum of flows[i] / (1 + r)^i and its derivative with respect to r.
struct Value
{
    double f = 0, df = 0, scale = 0;  // scale: sum of |terms|, to judge a zero relative to it
};

Value presentValue(std::span<const double> flows, double r)
{
    Value v;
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

bool settled(const Value& v) { return std::fabs(v.f) <= 1e-10 * std::max(v.scale, 1e-300); }

// Newton's method from `start`; nullopt when a step leaves r > -1, the slope vanishes or it does
// not settle.
std::optional<double> newton(std::span<const double> flows, double start)
{
    double r = start;
    for (int i = 0; i < 100; ++i) {
        const Value v = presentValue(flows, r);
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
    const Value v = presentValue(flows, r);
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

} // namespace

QString numberText(double value, const QLocale& locale)
{
    return vb::userNumberText(vb::formatDouble(value), locale);
}

QString calculateFailedMessage()
{
    QStringList lines;
    for (const char* line : kCalculateFailedLines)
        lines << QString::fromLatin1(line);
    return lines.join(QLatin1Char('\n'));
}

std::optional<double> npv(double rate, std::span<const double> flows)
{
    if (rate == -1.0)
        return std::nullopt;
    const double base = 1.0 + rate;
    double discount = base;  // (1 + rate)^(i + 1)
    double sum = 0;
    for (double flow : flows) {
        sum += flow / discount;
        discount *= base;
    }
    if (!std::isfinite(sum))
        return std::nullopt;
    return sum;
}

std::optional<double> irr(std::span<const double> flows, double guess)
{
    const bool anyPositive = std::any_of(flows.begin(), flows.end(), [](double v) { return v > 0; });
    const bool anyNegative = std::any_of(flows.begin(), flows.end(), [](double v) { return v < 0; });
    if (!anyPositive || !anyNegative)
        return std::nullopt;
    if (!std::all_of(flows.begin(), flows.end(), [](double v) { return std::isfinite(v); }))
        return std::nullopt;
    if (const auto r = newton(flows, guess))
        return r;
    return bracketed(flows, guess);
}

Entry classifyEntry(const QString& text, const QLocale& locale)
{
    if (toNumber(text, locale))
        return Entry::Number;
    // The first keys of a number in the user's form: a sign, the decimal point, or both.
    const QString t = text.trimmed();
    const QString point = locale.decimalPoint();
    for (const QString& minus : {QStringLiteral("-"), locale.negativeSign()}) {
        for (const QString& unfinished : {minus, point, minus + point}) {
            if (t == unfinished)
                return Entry::Unfinished;
        }
    }
    return Entry::NotANumber;
}

std::optional<double> toNumber(const QString& text, const QLocale& locale)
{
    return vb::readUserNumber(text, locale);
}

int gridIndex(int row, int year)
{
    if (row < 0 || row >= kGridRows || year < 1 || year > kYears)
        return -1;
    // Years 1, 3, 4 and 5 run top-down from their first box; year 2 runs bottom-up from 6.
    static constexpr int kFirst[kYears] = {0, 6, 12, 18, 24};
    if (year == 2)
        return kFirst[1] + (kGridRows - 1 - row);
    return kFirst[year - 1] + row;
}

double yearReturn(int year, const std::function<QString(int index)>& gridText,
                  const QLocale& locale)
{
    // A box is read by the rule that accepted it; one still on its way to a number ("-") is 0.
    const auto box = [&](int row) {
        return toNumber(gridText(gridIndex(row, year)), locale).value_or(0.0);
    };
    double costs = 0;
    for (int row = 0; row < kProfitRow; ++row)
        costs += box(row);
    return box(kProfitRow) - costs;
}

CalculateResult calculate(const std::array<QString, kPeriods>& cashFlowTexts,
                          const QString& costOfCapitalText, const QLocale& locale)
{
    CalculateResult result;
    std::array<double, kPeriods> flows{};
    for (int i = 0; i < kPeriods; ++i) {
        const auto v = toNumber(cashFlowTexts[static_cast<std::size_t>(i)], locale);
        if (!v) {
            result.failed = true;
            return result;
        }
        flows[static_cast<std::size_t>(i)] = *v;
    }
    const auto rate = irr(flows);
    if (!rate || !std::isfinite(*rate * 100)) {
        result.failed = true;
        return result;
    }
    // The rate is only determined to about 1e-15: 13 significant digits drop the noise (10 rather
    // than 9.99999999999998 for -100 and 110).
    result.irrText = numberText(QString::number(*rate * 100, 'g', 13).toDouble(), locale);
    const auto capital = toNumber(costOfCapitalText, locale);
    const auto value = capital ? npv(*capital / 100, flows) : std::nullopt;
    if (!value) {
        result.failed = true;
        return result;
    }
    result.npvText = numberText(*value, locale);
    return result;
}

} // namespace npvirr
