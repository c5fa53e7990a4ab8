// Texts read as numbers as a spreadsheet reads what is typed into a cell (formula::readNumber):
// in the C locale, in the real "," locale (de_DE) and in one whose group separator is a space.
#include "formula/Value.h"
#include "support/CommaLocale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using formula::NumberReading;

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();    // no number
constexpr double kPast = std::numeric_limits<double>::infinity();     // past the largest

struct Case
{
    const char* text;
    double value;  // kNone, kPast or the number
    bool percent = false;
};

void check(const QLocale& locale, std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << locale.name().toStdString() << ": \"" << c.text << "\"");
        const NumberReading r = formula::readNumber(QString::fromUtf8(c.text), locale);
        if (std::isnan(c.value)) {
            EXPECT_EQ(r.kind, NumberReading::Kind::None) << r.value;
        } else if (std::isinf(c.value)) {
            EXPECT_EQ(r.kind, NumberReading::Kind::PastLargest);
        } else {
            ASSERT_EQ(r.kind, NumberReading::Kind::Number);
            EXPECT_EQ(r.value, c.value);  // the double nearest the written number, exactly
            EXPECT_EQ(r.percent, c.percent);
        }
    }
}

} // namespace

TEST(ReadNumber, TextsAsASpreadsheetReadsThemWhereTheDecimalSignIsAPoint)
{
    check(QLocale::c(), {
        {"12", 12}, {" 12 ", 12}, {"\t-3.25\n", -3.25}, {"+5", 5}, {".5", 0.5}, {"5.", 5}, {"-.5", -0.5},
        {"007", 7}, {"1e3", 1000}, {"2.5E-7", 2.5e-7}, {"1E+3", 1000}, {"0", 0}, {"-0", 0},
        // Percents: the hundredth, read in one step (0.07% is the double nearest 0.0007).
        {"8%", 0.08, true}, {"12.5%", 0.125, true}, {"8 %", 0.08, true}, {"-8%", -0.08, true},
        {"0.07%", 0.0007, true}, {"1e3%", 10, true}, {"1.5e3%", 15, true}, {" 12.5 % ", 0.125, true},
        // Thousands grouped with ','.
        {"1,000", 1000}, {"1,234.5", 1234.5}, {"1,000,000", 1e6}, {"-1,000", -1000}, {"999,999", 999999},
        {"1,000%", 10, true}, {"1,000.5%", 10.005, true}, {"1,000e3", 1e6},
        // Only groups of three after a first of one to three digits.
        {"1,00", kNone}, {"1,0000", kNone}, {"12,34", kNone}, {"1234,567", kNone}, {",100", kNone},
        {"1,,000", kNone}, {"1,000,00", kNone}, {"1,000.5,000", kNone}, {"1.000,5", kNone}, {"1 000", kNone},
        // The number boxes' forms and everything else a spreadsheet may read are texts here.
        {"&H10", kNone}, {"&h1f", kNone}, {"&O17", kNone}, {"0x10", kNone}, {"1/2", kNone}, {"1 1/2", kNone},
        {"12:30", kNone}, {"2020-01-02", kNone}, {"$5", kNone}, {"5$", kNone}, {"(5)", kNone},
        {"5%%", kNone}, {"%5", kNone}, {"5%5", kNone}, {"e3", kNone}, {"1e", kNone}, {"1e+", kNone},
        {".", kNone}, {"-", kNone}, {"+-5", kNone}, {"--5", kNone}, {"", kNone}, {"  ", kNone},
        {"inf", kNone}, {"nan", kNone}, {"1_000", kNone}, {"12a", kNone}, {"1.2.3", kNone},
        {"\xd9\xa1\xd9\xa2", kNone},  // Arabic-Indic digits
        // Past the largest number; too small to hold is 0.
        {"1e400", kPast}, {"-1e400", kPast}, {"1.8E308", kPast}, {"1,000e306", kPast},
        {"1e310%", 1e308, true}, {"1e-400", 0}, {"0.0001e-320", 0}, {"0e99999999999999", 0},
        {"1.7976931348623157e308", 1.7976931348623157e308}, {"5e-324", 5e-324},
    });
}

// Thousands grouped with a space where the locale groups with one: any space stands for it.
TEST(ReadNumber, GroupsOfALocaleThatGroupsWithASpace)
{
    const QLocale french(QLocale::French, QLocale::France);
    ASSERT_TRUE(french.groupSeparator().front().isSpace()) << french.groupSeparator().toStdString();
    check(french, {
        {"1 000", 1000}, {"1\u00a0000,5", 1000.5}, {"1\u202f000\u202f000", 1e6}, {"8 %", 0.08, true},
        {"12,5\u00a0%", 0.125, true}, {"1 00", kNone}, {"1.5", kNone},
    });
}

// In the real "," locale, as the process has it: ',' decimals, '.' between thousands.
TEST(CommaLocale, TextsReadAsNumbersInTheUsersForm)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    check(QLocale(), {
        {"1,5", 1.5}, {"-3,25", -3.25}, {",5", 0.5}, {"1,5e3", 1500}, {"2,5E-7", 2.5e-7},
        {"1.000", 1000}, {"1.234,5", 1234.5}, {"1.000.000", 1e6}, {"-1.000", -1000}, {"1.000,5e1", 10005},
        {"8,5%", 0.085, true}, {"12,5 %", 0.125, true}, {"8%", 0.08, true}, {"1.000%", 10, true},
        {"1.5", kNone}, {"1.00", kNone}, {"2.5", kNone}, {"1.0000", kNone}, {"1,000.5", kNone},
        {"12.5%", kNone}, {"1.5e3", kNone}, {"1234.567", kNone}, {"&H10", kNone}, {"1,8E308", kPast},
    });
}
