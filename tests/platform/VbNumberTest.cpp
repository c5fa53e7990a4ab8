#include "platform/VbNumber.h"
#include "support/CommaLocale.h"
#include "support/TestSupport.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

TEST(VbRound, HalvesGoToTheEvenNeighbour)
{
    const struct { double in; int out; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2},
        {2.5001, 3}, {-0.4, 0}, {110.05, 110}, {20.5, 20}, {48.975, 49}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(vbRound(c.in), c.out) << c.in;
    EXPECT_EQ(vbRound(1e12), INT32_MAX) << "beyond the int range saturates";
    EXPECT_EQ(vbRound(-1e12), INT32_MIN);
}

TEST(FormatNumber, SignificantDigitsWithoutTrailingZeros)
{
    EXPECT_EQ(vb::formatDouble(38.50623067214452), QStringLiteral("38.5062306721445"));
    EXPECT_EQ(vb::formatDouble(1500), QStringLiteral("1500"));
    EXPECT_EQ(vb::formatDouble(-0.25), QStringLiteral("-0.25"));
    EXPECT_EQ(vb::formatDouble(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(vb::formatSingle(110.05f), QStringLiteral("110.05"));
    EXPECT_EQ(vb::formatSingle(1.0f / 3.0f), QStringLiteral("0.3333333"));
    EXPECT_EQ(vb::formatDouble(1e20), QStringLiteral("1E+20"));
}

TEST(VbVal, TakesTheLeadingNumber)
{
    const struct { const char* in; double out; } cases[] = {
        {"12abc", 12}, {"  -3.5x", -3.5}, {"abc", 0}, {"", 0}, {"1e3", 1000},
        {"&HFF", -1 + 256}, {"&HFFFF", -1}, {"1 2", 12}, {".5", 0.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vbVal(QString::fromLatin1(c.in)), c.out) << c.in;
}

// The number text keeps '.' whatever the C library's or Qt's locale; a caller that shows the
// user's separator puts it in. Val and IsNumeric read '.' only.
TEST(CommaLocale, NumberTextIgnoresTheLocale)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 2.5);
    EXPECT_STREQ(printed, "2,5") << "the C library itself writes the comma here";
    const struct { double in; bool single; const char* out; } cases[] = {
        {20.2719693943496, false, "20.2719693943496"}, {38.50623067214452, false, "38.5062306721445"},
        {-97.875, false, "-97.875"}, {2, false, "2"}, {71, true, "71"}, {110.05, true, "110.05"},
        {1.0 / 3.0, true, "0.3333333"}, {M_PI, true, "3.141593"}, {1.5e-20, false, "1.5E-20"},
        {-1e20, false, "-1E+20"}, {123456789, true, "1.234568E+08"}};
    for (const auto& c : cases) {
        const QString text = c.single ? vb::formatSingle(static_cast<float>(c.in))
                                      : vb::formatDouble(c.in);
        EXPECT_EQ(text, QString::fromLatin1(c.out)) << c.out;
    }
    EXPECT_DOUBLE_EQ(vbVal(QStringLiteral("2.5")), 2.5);
    EXPECT_DOUBLE_EQ(vbVal(QStringLiteral("2,5")), 2) << "Val stops at the comma";
    EXPECT_TRUE(vb::isNumeric(QStringLiteral("110.05")));
}

// The one rule of every box that takes a number, in a "." locale: the same function answers
// whether a text is a number and which one.
TEST(UserNumber, ReadWithTheLocalesPointAndNoGroups)
{
    // past*: a number in the locale's form whose value is past the largest double; the rule
    // refuses it as it refuses "abc", and isPastLargest tells it from a word.
    const struct {
        const char* text;
        std::optional<double> c, german;
        bool pastC = false, pastGerman = false;
    } cases[] = {
        {"2.5", 2.5, std::nullopt},       {"2,5", std::nullopt, 2.5},
        {"2.125", 2.125, std::nullopt},   {"1.000", 1.0, std::nullopt},
        {"1,000", std::nullopt, 1.0},     {"-100", -100.0, -100.0},
        {" 42 ", 42.0, 42.0},             {"1e3", 1000.0, 1000.0},
        {"&HFF", 255.0, 255.0},           {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt}, {"12a", std::nullopt, std::nullopt},
        {"1.000.000", std::nullopt, std::nullopt}, {"1,000,000", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt}, {"1e999", std::nullopt, std::nullopt, true, true},
        // The script's other exponent letter is no part of a typed number.
        {"1d3", std::nullopt, std::nullopt}, {"2,5D1", std::nullopt, std::nullopt},
        {"2.5D1", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt, true, true},
        {"-1e400", std::nullopt, std::nullopt, true, true},
        {" 1E4000000000000 ", std::nullopt, std::nullopt, true, true},
        {"1.8E308", std::nullopt, std::nullopt, true, false},
        {"1,8E308", std::nullopt, std::nullopt, false, true},
        {"-1,8e308", std::nullopt, std::nullopt, false, true},
        {"1.7976931348623157e308", 1.7976931348623157e308, std::nullopt},
        {"1.7976931348623159e308", std::nullopt, std::nullopt, true, false},
        {"1e400x", std::nullopt, std::nullopt},
        {"-inf", std::nullopt, std::nullopt},
        // Too small to hold is no number either, and not past the largest.
        {"1e-400", std::nullopt, std::nullopt},
        {"1e-320", 1e-320, 1e-320},
    };
    const QLocale german(QLocale::German, QLocale::Germany);
    for (const auto& c : cases) {
        EXPECT_EQ(vb::readUserNumber(QString::fromLatin1(c.text), QLocale::c()), c.c) << "C: " << c.text;
        EXPECT_EQ(vb::readUserNumber(QString::fromLatin1(c.text), german), c.german) << "de: " << c.text;
        EXPECT_EQ(vb::isPastLargest(QString::fromLatin1(c.text), QLocale::c()), c.pastC) << "C: " << c.text;
        EXPECT_EQ(vb::isPastLargest(QString::fromLatin1(c.text), german), c.pastGerman) << "de: " << c.text;
    }
    EXPECT_EQ(vb::userNumberText(QStringLiteral("-97.875"), german), QStringLiteral("-97,875"));
    EXPECT_EQ(vb::userNumberText(QStringLiteral("-97.875"), QLocale::c()), QStringLiteral("-97.875"));
}

// The same rule through the process's own locale (de_DE.UTF-8): the default QLocale reads "2,5"
// and refuses "2.125" and "1.000" rather than taking them as thousands.
TEST(CommaLocale, UserNumbersFollowTheProcessLocale)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    EXPECT_EQ(vb::readUserNumber(QStringLiteral("2,5")), 2.5);
    EXPECT_EQ(vb::readUserNumber(QStringLiteral("2.125")), std::nullopt);
    EXPECT_EQ(vb::readUserNumber(QStringLiteral("1.000")), std::nullopt);
    const auto shown = vb::readUserNumber(vb::userNumberText(vb::formatSingle(110.05f)));
    ASSERT_TRUE(shown.has_value()) << "a number the program shows reads back";
    EXPECT_EQ(static_cast<float>(*shown), 110.05f);
}
