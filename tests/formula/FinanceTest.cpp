// The arithmetic of money over time that the calculator and the sheet share: its results agree
// with Gnumeric's (computed in extended precision) to 15 significant digits.
#include "formula/Finance.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Comparing at 15 significant digits ignores differences in the last bits: 0.20271969394349636071
// and the computed rate both print as "0.202719693943496".
std::string digits15(double x) { return QString::number(x, 'g', 15).toStdString(); }

struct IrrCase
{
    // Names the case in failure messages.
    const char* name;
    std::vector<double> flows;
    // Expected rates are given to about 20 digits, more than a double holds; only their 15-digit
    // form is compared.
    std::optional<double> rate;  // Gnumeric's IRR; nullopt: none
    // Most cases start Newton-style search from 0.1; the rows that set it test far or invalid
    // starting points.
    double guess = 0.1;
};

// The row {-100, 230, -132} has two roots, 0.1 and 0.2 (-100 + 230/1.2 - 132/1.44 = 0), so the
// guess 0.5 must lead to 0.2.
const IrrCase kIrr[] = {
    {"worked example", {-100, 50, 40, 30, 20, 10}, 0.20271969394349636071},
    {"level returns", {-100, 30, 30, 30, 30, 30}, 0.1523823711663065431},
    {"returns that change sign", {-3271, 1500, 89, 1737, -296, 348, 464}, 0.06445068862777562941},
    {"a small first return", {-3586, 42, 813, 1472, -228, 1388, 1704}, 0.09223280886522999752},
    {"a late repayment", {-3825, 1777, -260, 410, 421, 1836, 397}, 0.055638001432998932966},
    {"a rate near zero", {-2754, 227, -40, 1633, 983}, 0.0055241951007718775239},
    {"a last outflow", {-3991, 1336, 1072, -297, 1096, 1703, -80}, 0.065258109941352076126},
    {"a loss", {-4712, 1564, 241, 920}, -0.2513779754259365001},
    {"a loss with two outflows", {-2172, -141, 821, 182}, -0.32332039929070553042},
    {"a year without flow", {-1000, 0, 1100}, 0.048808848170151546944},
    {"nearly all lost", {-1000, 1, 1, 1}, -0.8963226743705059444},
    {"from a guess far above", {-100, 30, 30, 30, 30, 30}, 0.1523823711663065431, 1e10},
    {"from a guess below -1", {-100, 50, 40, 30, 20, 10}, 0.20271969394349636071, -2},
    {"two roots, the one near the guess", {-100, 230, -132}, 0.2, 0.5},
    {"no change of sign", {1, 2}, std::nullopt},
    {"all zero", {0, 0, 0}, std::nullopt},
    {"one value", {-100}, std::nullopt},
};

} // namespace

TEST(Finance, IrrAgreesWithGnumericTo15Digits)
{
    for (const IrrCase& c : kIrr) {
        const auto rate = finance::irr(c.flows, c.guess);
        // ASSERT stops at a disagreement on presence, before *c.rate could be read from an empty
        // optional.
        ASSERT_EQ(rate.has_value(), c.rate.has_value()) << c.name;
        if (rate) {
            EXPECT_EQ(digits15(*rate), digits15(*c.rate)) << c.name;
        }
    }
}

TEST(Finance, NpvDiscountsTheFirstValueToo)
{
    // The calculator's and the sheet's NPV: Gnumeric's NPV(0.08,-1000,400,400,400).
    const std::vector<double> flows{-1000, 400, 400, 400};
    ASSERT_TRUE(finance::npv(0.08, flows).has_value());
    EXPECT_EQ(digits15(*finance::npv(0.08, flows)), "28.5544397214366");
    // The first value is discounted too: with rate -2 the divisor 1 + rate is -1, giving 100 + 50
    // - 40 + 30 - 20 + 10 = 130.
    EXPECT_EQ(digits15(*finance::npv(-2, std::vector<double>{-100, 50, 40, 30, 20, 10})), "130");
    // Rate -1 makes 1 + rate zero, so there is no result.
    EXPECT_FALSE(finance::npv(-1, flows).has_value());
    // No flows give 0, not an absent value.
    EXPECT_EQ(finance::npv(0.1, std::vector<double>{}), 0.0);
    const std::vector<double> huge{1e308, 1e308, 1e308};
    // Three terms near 1e308 overflow the sum, so no value is given.
    EXPECT_FALSE(finance::npv(0.1, huge).has_value()) << "past the largest number";
}

TEST(Finance, PmtAsGnumeric)
{
    const struct
    {
        double rate, periods, presentValue, futureValue;
        bool atStart;
        // nullopt where pmt gives no result, as with zero periods; a rate of 0 divides evenly,
        // 1000 over 10 periods being -100.
        std::optional<double> payment;
    } cases[] = {
        {0.05, 10, 1000, 0, false, -129.50457496545669552},
        {0, 10, 1000, 0, false, -100},
        {0.05, 10, 1000, 100, false, -137.45503246200236507},
        {0.05, 10, 1000, 100, true, -130.90955472571653816},
        {0.05, 10, 1000, 0, true, -123.33769044329209097},
        {0.05, -10, 1000, 0, false, 79.504574965456695494},
        {0.05, 10.5, 1000, 0, false, -124.72497796698544585},
        {1e-10, 10, 1000, 0, false, -100.00000005500000004},  // 1 + rate would lose the rate
        {0.0206, 91, -309.38779987574, 6, true, 7.3797567169960448996},
        {-1, 10, 1000, 100, false, -100},
        {-1.5, 10, 1000, 0, false, -1.4662756598240469209},
        {-2, 9, 1000, 0, false, 1000},
        {0, 10, 1000, 100, true, -110},
        {1e300, 2, 1, 0, false, -1e300},  // (1 + rate)^2 is past the largest double, not the result
        {-2, 10, 1000, 0, false, std::nullopt},
        {-1, 10, 1000, 0, true, std::nullopt},
        {0.05, 0, 1000, 0, false, std::nullopt},
        {0, 0, 1000, 0, false, std::nullopt},
        {0.05, 1e10, 1000, 0, false, std::nullopt},
        {-1.5, 10.5, 1000, 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto payment = finance::pmt(c.rate, c.periods, c.presentValue, c.futureValue, c.atStart);
        // As in the IRR test, presence is checked before either optional is dereferenced.
        ASSERT_EQ(payment.has_value(), c.payment.has_value()) << c.rate << " " << c.periods;
        if (payment) {
            EXPECT_EQ(digits15(*payment), digits15(*c.payment)) << c.rate << " " << c.periods;
        }
    }
}
