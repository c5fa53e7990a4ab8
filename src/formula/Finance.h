#pragma once
// Money over time, one arithmetic for the NPV/IRR calculator and the spreadsheet's NPV, IRR and
// PMT: net present value, internal rate of return and the payment of a loan. Rates are per
// period as fractions (0.05 for 5 %).
#include <optional>
#include <span>

namespace finance {

// Net present value at `rate` with every value discounted, the first by one full period: sum of
// flows[i] / (1 + rate)^(i + 1). Fails (nullopt) at rate -1 and when the result is not finite.
std::optional<double> npv(double rate, std::span<const double> flows);

// The rate r > -1 at which sum of flows[i] / (1 + r)^i is zero, searched from `guess`: Newton's
// method, and a bracketing search around the guess when a step leaves the valid range or does not
// settle; the root found is polished with Newton steps in extended precision until it no longer
// changes; a guess at or below -1, where no rate lies, starts it from 0.1. Fails where no rate
// exists (all values of one sign or all zero) or none is found.
std::optional<double> irr(std::span<const double> flows, double guess = 0.1);

// The payment per period that pays `presentValue` off over `periods` periods at `rate` and leaves
// `futureValue`, paid at the end of each period or, `atStart`, at its start; negative for money
// paid out, as spreadsheets give it:
//   -(futureValue + presentValue * (1 + rate)^periods) * rate
//       / ((1 + rate * atStart) * ((1 + rate)^periods - 1)),
// and -(presentValue + futureValue) / periods at rate 0. Fails (nullopt) where that divides by
// zero or is not finite.
std::optional<double> pmt(double rate, double periods, double presentValue, double futureValue = 0,
                          bool atStart = false);

} // namespace finance
