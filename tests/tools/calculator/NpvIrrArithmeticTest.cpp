// The calculator's arithmetic: IRR, NPV, the number test, the grid numbering and the returns.
#include "tools/calculator/NpvIrrArithmetic.h"

#include "content/DataFile.h"
#include "support/TestSupport.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A rate of nullopt means irr must report that no rate exists.
struct IrrCase
{
    const char* name;
    std::vector<double> flows;
    std::optional<double> rate;  // nullopt: no rate
};

// Worked roots: -100 + 110 / 1.1 = 0 gives 0.1, -100 + 50 / 0.5 = 0 gives -0.5, and 100 - 300 / 3
// = 0 gives 2.0. The last four rows either have no sign change or reach no root.
const IrrCase kIrrCases[] = {
    {"worked example", {-100, 50, 40, 30, 20, 10}, 0.202719693943496},
    {"one year at ten percent", {-100, 110, 0, 0, 0, 0}, 0.1},
    {"negative rate beyond a Newton step", {-100, 50, 0, 0, 0, 0}, -0.5},
    {"level returns", {-100, 30, 30, 30, 30, 30}, 0.152382371166307},
    {"borrowing first", {100, -300, 0, 0, 0, 0}, 2.0},
    {"all positive", {1, 2, 3, 4, 5, 6}, std::nullopt},
    {"all negative", {-1, -2, -3, -4, -5, -6}, std::nullopt},
    {"design values", {-100, 0, 0, 0, 0, 0}, std::nullopt},
    {"all zero", {0, 0, 0, 0, 0, 0}, std::nullopt},
};

} // namespace

TEST(NpvIrr, IrrTable)
{
    for (const IrrCase& c : kIrrCases) {
        const auto rate = npvirr::irr(c.flows);
        ASSERT_EQ(rate.has_value(), c.rate.has_value()) << c.name;
        if (rate) {
            // Each found rate must match the table to 1e-12 and be a real root: its discounted sum
            // must be within 1e-9 of zero.
            EXPECT_NEAR(*rate, *c.rate, 1e-12) << c.name;
            // It is a root: the present value vanishes there.
            double pv = 0;
            for (std::size_t i = 0; i < c.flows.size(); ++i)
                pv += c.flows[i] / std::pow(1 + *rate, double(i));
            EXPECT_NEAR(pv, 0, 1e-9) << c.name;
        }
    }
}

// npv discounts flow i by (1 + rate)^(i + 1), so the investment is discounted too. At -2, 1 + rate
// is -1, so the signs alternate: 100 + 50 - 40 + 30 - 20 + 10 = 130. At -1 the divisor is zero and
// npv gives no value.
TEST(NpvIrr, NpvDiscountsEveryValueIncludingTheInvestment)
{
    const std::vector<double> example{-100, 50, 40, 30, 20, 10};
    struct Case
    {
        const char* name;
        double rate;
        std::optional<double> value;
    } cases[] = {
        {"example at 3.125 %", 0.03125, 38.506230672144525},
        {"rate 0 is the plain sum", 0.0, 50.0},
        {"rate -100 % divides by zero", -1.0, std::nullopt},
        {"rate below -100 % still computes", -2.0, -(-100.0) + 50 - 40 + 30 - 20 + 10},
    };
    for (const Case& c : cases) {
        const auto v = npvirr::npv(c.rate, example);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.name;
        if (v) {
            EXPECT_NEAR(*v, *c.value, 1e-12) << c.name;
        }
    }
    // At -0.999999 each divisor is a power of 1e-6, so 1e308 overflows to infinity and npv must
    // report no value.
    const std::vector<double> huge{1e308, 1e308, 1e308, 1e308, 1e308, 1e308};
    EXPECT_FALSE(npvirr::npv(-0.999999, huge)) << "a non-finite result is an error";
}

// calculate writes the IRR text first and the NPV text second, and stops at the first step that
// fails. So a rate of -100 leaves the IRR written and the NPV empty. A lone "-" stops it before
// either is written.
TEST(NpvIrr, CalculateWritesTheTextsAndStopsAtTheFailingStep)
{
    struct Case
    {
        const char* name;
        std::array<const char*, 6> flows;
        const char* rate;
        std::optional<QString> irr, npv;
        bool failed;
    } cases[] = {
        {"worked example", {"-100", "50", "40", "30", "20", "10"}, "3.125",
         QStringLiteral("20.27196939435"), QStringLiteral("38.5062306721445"), false},
        {"ten percent", {"-100", "110", "0", "0", "0", "0"}, "0", QStringLiteral("10"),
         QStringLiteral("10"), false},
        {"design values: no rate", {"-100", "0", "0", "0", "0", "0"}, "0", std::nullopt,
         std::nullopt, true},
        {"cost of capital -100: IRR written, NPV not", {"-100", "50", "40", "30", "20", "10"},
         "-100", QStringLiteral("20.27196939435"), std::nullopt, true},
        {"an unfinished sign is no number", {"-", "50", "40", "30", "20", "10"}, "3", std::nullopt,
         std::nullopt, true},
        {"rate 0 gives the plain sum", {"-100", "50", "40", "30", "20", "10"}, "0",
         QStringLiteral("20.27196939435"), QStringLiteral("50"), false},
    };
    for (const Case& c : cases) {
        std::array<QString, 6> flows;
        for (int i = 0; i < 6; ++i)
            flows[std::size_t(i)] = QString::fromLatin1(c.flows[std::size_t(i)]);
        const auto r = npvirr::calculate(flows, QString::fromLatin1(c.rate), QLocale::c());
        EXPECT_EQ(r.irrText, c.irr) << c.name;
        EXPECT_EQ(r.npvText, c.npv) << c.name;
        EXPECT_EQ(r.failed, c.failed) << c.name;
    }
    // The brace lists convert to the six QString flows and the rate text.
    EXPECT_TRUE(npvirr::calculate({"-100", "50", "40", "30", "20", "10"}, "3.125", QLocale::c())
                    .irrText->startsWith(QStringLiteral("20.2719693943")));
}

// The Finance topic's Net Present Value example (an outlay of 1,000 paid today, then 400 a year
// for three years, at 8 %) counts the outlay undiscounted; the calculator discounts it too, as a
// spreadsheet's NPV does. The topic names both figures, and how a function that discounts every
// value gives the first: the NPV of the returns alone, less the outlay.
TEST(NpvIrr, TheFinanceTopicsExampleNamesTheCalculatorsFigureAndItsOwn)
{
    // At 8 % the returns alone are worth 1030.839, so the outlay less undiscounted gives 30.839.
    // Discounting the outlay as well divides that by 1.08, giving 28.554.
    const auto result = npvirr::calculate({"-1000", "400", "400", "400", "0", "0"}, "8", QLocale::c());
    EXPECT_EQ(result.npvText, QStringLiteral("28.5544397214366"));
    EXPECT_FALSE(result.failed);
    const std::vector<double> returns{400, 400, 400};
    // npv takes a fraction (0.08), while calculate takes the percentage text ("8").
    const double returnsValue = *npvirr::npv(0.08, returns);
    EXPECT_NEAR(returnsValue - 1000, 30.8387948991514, 1e-9);

    const datafile::FileTextResult file = datafile::FileText(testsupport::sourcePath("assets/DATAFILE.txt"));
    ASSERT_TRUE(file.ok()) << file.errorText.toStdString();
    const QString topic = datafile::topicText(file.text, QStringLiteral("Net Present Value"));
    const QLocale english(QLocale::English);
    // English formatting with two decimals gives texts such as "30.84", "28.55" and "1,030.84",
    // and each must appear in the topic.
    for (const double figure : {returnsValue - 1000, result.npvText->toDouble(), returnsValue}) {
        const QString shown = english.toString(figure, 'f', 2);
        EXPECT_TRUE(topic.contains(shown)) << shown.toStdString() << " is not in the topic's text";
    }
}

// A lone "-", "." or "-." is unfinished: the start of a number. Surrounding spaces, an exponent
// and a trailing point are accepted. A group separator, junk, or a value past the largest double
// is no number.
TEST(NpvIrr, NumberTest)
{
    using npvirr::Entry;
    struct Case
    {
        const char* text;
        Entry entry;
    } cases[] = {
        {"12", Entry::Number},         {"-100", Entry::Number},     {"3.125", Entry::Number},
        {" 5 ", Entry::Number},        {"1e3", Entry::Number},      {"-5.", Entry::Number},
        {"1,000", Entry::NotANumber},  {"-", Entry::Unfinished},    {".", Entry::Unfinished},
        {"-.", Entry::Unfinished},     {"", Entry::NotANumber},     {"abc", Entry::NotANumber},
        {"12a", Entry::NotANumber},    {"--", Entry::NotANumber},   {"+-", Entry::NotANumber},
        // Past the largest number: no number, though it has the form of one.
        {"1e400", Entry::NotANumber},  {"-1e400", Entry::NotANumber},
    };
    for (const Case& c : cases)
        EXPECT_EQ(npvirr::classifyEntry(QString::fromLatin1(c.text), QLocale::c()), c.entry) << c.text;
    EXPECT_EQ(npvirr::toNumber(QStringLiteral("1,000"), QLocale::c()), std::nullopt)
        << "a group separator is refused, never read as thousands";
    // In a "," locale the comma is the point and "." no number at all, not even the first key.
    const QLocale german(QLocale::German, QLocale::Germany);
    // In German "," is the point. "." refuses even alone, and "1,8E308" is past the largest
    // double.
    const struct { const char* text; Entry entry; } commaCases[] = {
        {"2,5", Entry::Number}, {"-0,5", Entry::Number}, {",", Entry::Unfinished},
        {"-,", Entry::Unfinished}, {"2.125", Entry::NotANumber}, {"1.000", Entry::NotANumber},
        {".", Entry::NotANumber}, {"1,8E308", Entry::NotANumber},
    };
    for (const auto& c : commaCases)
        EXPECT_EQ(npvirr::classifyEntry(QString::fromLatin1(c.text), german), c.entry) << c.text;
}

// Year 1 counts down the rows (0 to 5), year 2 counts back up (6 at the bottom to 11 at the top),
// and years 3 to 5 count down again. The seen flags show that the 30 indices are each used once.
TEST(NpvIrr, GridIndexTable)
{
    const int expected[npvirr::kGridRows][npvirr::kYears] = {
        {0, 11, 12, 18, 24}, {1, 10, 13, 19, 25}, {2, 9, 14, 20, 26},
        {3, 8, 15, 21, 27},  {4, 7, 16, 22, 28},  {5, 6, 17, 23, 29}};
    std::vector<bool> seen(npvirr::kGridBoxes, false);
    for (int row = 0; row < npvirr::kGridRows; ++row) {
        for (int year = 1; year <= npvirr::kYears; ++year) {
            const int index = npvirr::gridIndex(row, year);
            EXPECT_EQ(index, expected[row][year - 1]) << "row " << row << " year " << year;
            ASSERT_GE(index, 0);
            EXPECT_FALSE(seen[std::size_t(index)]) << index;
            seen[std::size_t(index)] = true;
        }
    }
    // A row or year outside the grid gives -1.
    EXPECT_EQ(npvirr::gridIndex(6, 1), -1);
    EXPECT_EQ(npvirr::gridIndex(0, 6), -1);
}

// A year's return is its profit less the five cost rows of that year. For example, 300 - 12.5 =
// 287.5. Boxes are read through the text callback by index.
TEST(NpvIrr, ReturnIsProfitLessTheFiveCostsReadAsTheBoxesReadNumbers)
{
    QStringList boxes(npvirr::kGridBoxes, QStringLiteral("0"));
    auto text = [&boxes](int i) { return boxes[i]; };
    boxes[npvirr::gridIndex(npvirr::kProfitRow, 1)] = QStringLiteral("2000");
    EXPECT_EQ(npvirr::yearReturn(1, text, QLocale::c()), 2000);
    boxes[npvirr::gridIndex(4, 1)] = QStringLiteral("500");
    EXPECT_EQ(npvirr::yearReturn(1, text, QLocale::c()), 1500) << "Service of year 1";
    boxes[npvirr::gridIndex(npvirr::kProfitRow, 2)] = QStringLiteral("300");
    boxes[npvirr::gridIndex(0, 2)] = QStringLiteral("12.5");
    EXPECT_EQ(npvirr::yearReturn(2, text, QLocale::c()), 287.5);
    // A box holding an unfinished entry such as "-" counts as 0, not as a failure.
    boxes[npvirr::gridIndex(1, 3)] = QStringLiteral("-");
    EXPECT_EQ(npvirr::yearReturn(3, text, QLocale::c()), 0) << "a box on its way to a number is 0";
    // In a comma locale the profit "2,5" is 2.5, the same rule that accepted it.
    const QLocale german(QLocale::German, QLocale::Germany);
    boxes[npvirr::gridIndex(npvirr::kProfitRow, 4)] = QStringLiteral("2,5");
    EXPECT_EQ(npvirr::yearReturn(4, text, german), 2.5);
}

TEST(NpvIrr, FailureMessageLines)
{
    // The message text must match exactly, including the blank lines made by "\n\n".
    EXPECT_EQ(npvirr::calculateFailedMessage(),
              QStringLiteral("Something went wrong. There are two possible causes:\n\n"
                             "a) Please check all your numbers and make sure that your first year "
                             "investment is a negative.\n\nb) Your IRR and NPV values are below 0."));
}
