// What a spreadsheet user expects of values: numbers joined to texts with all their digits,
// characters counted as characters, empty cells equal to "" and 0, texts compared without case,
// truth values shown as TRUE and FALSE, quotes inside texts, texts that read as numbers, and
// NOW() counted from 1899-12-30. Each row's value is Gnumeric's (SheetPeerTest asks it).
#include "support/CommaLocale.h"
#include "support/TestSupport.h"
#include "tools/sheet/Sheet.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

struct ValueCase
{
    const char* formula;  // UTF-8
    const char* shown;    // UTF-8
    Sheet::Kind kind;
};

constexpr auto kNumber = Sheet::Kind::Number, kText = Sheet::Kind::Text, kTruth = Sheet::Kind::Boolean,
               kError = Sheet::Kind::Error;

const ValueCase kCases[] = {
    {"=\"Total: \"&1234567", "Total: 1234567", kText},
    {"=1/3&\"\"", "0.333333333333333", kText},
    {"=\"x\"&1234567.89", "x1234567.89", kText},
    {"=LEN(1234567)", "7", kNumber},
    {"=LEFT(1234567,4)", "1234", kText},
    {"=LEN(\"Müller\")", "6", kNumber},
    {"=LEN(\"€\")", "1", kNumber},
    {"=LEN(\"a😀b\")", "3", kNumber},
    {"=LEFT(\"Ärger\",1)", "Ä", kText},
    {"=IF(Z99=\"\",\"empty\",\"full\")", "empty", kText},
    {"=Z99=0", "TRUE", kTruth},
    {"=\"abc\"=\"ABC\"", "TRUE", kTruth},
    {"=\"a\"<\"B\"", "TRUE", kTruth},
    {"=IF(1,2)", "2", kNumber},
    {"=IF(0,2)", "FALSE", kTruth},
    {"=\"say \"\"hi\"\"\"", "say \"hi\"", kText},
    {"=LEN(\"a\"\"b\")", "3", kNumber},
    {"=\"3\"+4", "7", kNumber},
    {"=\"x\"+4", "#VALUE!", kError},
    {"=TRUE+1", "2", kNumber},
    {"=1=TRUE", "FALSE", kTruth},
    {"=TRUE", "TRUE", kTruth},
    {"=NOT(1)", "FALSE", kTruth},
    {"=TRUE&\"\"", "TRUE", kText},
    {"=ROUND(2.675,2)", "2.68", kNumber},
    {"=ABS(-3)+MOD(7,-3)", "1", kNumber},
    {"=NPV(0.08,-1000,400,400,400)", "28.5544397214366", kNumber},
    {"=1E308*10", "#NUM!", kError},
};

} // namespace

TEST(SheetValues, AsEverySpreadsheetShowsThem)
{
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    for (const ValueCase& c : kCases) {
        const QString typed = QString::fromUtf8(c.formula);
        s.setInput(QStringLiteral("B2"), typed);
        EXPECT_EQ(s.display(QStringLiteral("B2")), QString::fromUtf8(c.shown)) << c.formula;
        EXPECT_EQ(s.kind({1, 1}), c.kind) << c.formula;
        EXPECT_EQ(s.input({1, 1}), typed);
    }
}

// Typed truth values and error names are values (the table of typed inputs, SheetTest.cpp):
// formulas read them as such.
TEST(SheetValues, TypedTruthValuesAndErrorsAreReadAsValues)
{
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    s.setInput(QStringLiteral("A1"), QStringLiteral("TRUE"));
    s.setInput(QStringLiteral("A2"), QStringLiteral("=A1*3"));
    EXPECT_EQ(s.display(QStringLiteral("A2")), QStringLiteral("3"));
    s.setInput(QStringLiteral("A1"), QStringLiteral("#N/A"));
    EXPECT_EQ(s.display(QStringLiteral("A2")), QStringLiteral("#N/A"));
}

// NOW() and TODAY() count days from 1899-12-30, NOW() in local time.
TEST(SheetValues, NowCountsDaysFrom1899)
{
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    auto serial = [](const QDateTime& t) {
        return double(QDate(1899, 12, 30).daysTo(t.date())) + t.time().msecsSinceStartOfDay() / 86400000.0;
    };
    const QDateTime before = QDateTime::currentDateTime();
    s.setInput(QStringLiteral("A1"), QStringLiteral("=NOW()"));
    s.setInput(QStringLiteral("A2"), QStringLiteral("=TODAY()"));
    const QDateTime after = QDateTime::currentDateTime();
    const double now = *s.number({0, 0});
    EXPECT_GE(now, serial(before) - 1e-9);
    EXPECT_LE(now, serial(after) + 1e-9);
    const double today = *s.number({1, 0});
    EXPECT_TRUE(today == double(QDate(1899, 12, 30).daysTo(before.date()))
                || today == double(QDate(1899, 12, 30).daysTo(after.date())));
    EXPECT_GT(today, 45000) << "not days since 1970";
}

// In the "," locale formulas are written with "," decimals and ";" between arguments, numbers
// become text with ",", and texts in the user's form count as numbers; function names and
// TRUE and FALSE stay English.
TEST(SheetValues, CommaLocaleFormulas)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    Sheet s;
    s.setInput(QStringLiteral("B1"), QStringLiteral("3,5"));
    const ValueCase cases[] = {
        {"=SUM(1,5;2)", "3.5", kNumber},
        {"=1,5+1", "2.5", kNumber},
        {"=SUM(1,5)", "1.5", kNumber},
        {"=B1&\" EUR\"", "3,5 EUR", kText},
        {"=1/3&\"\"", "0,333333333333333", kText},
        {"=\"2,5\"*2", "5", kNumber},
        {"=VALUE(\"1,5\")+LEN(1/4)", "5.5", kNumber},
        {"=IF(B1>3;TRUE;FALSE)", "TRUE", kTruth},
        {"=sum(B1;1)", "4.5", kNumber},
        {"=1.5+1", "#NAME?", kError},
    };
    for (const ValueCase& c : cases) {
        s.setInput(QStringLiteral("C3"), QString::fromUtf8(c.formula));
        EXPECT_EQ(s.display(QStringLiteral("C3")), QString::fromUtf8(c.shown)) << c.formula;
        EXPECT_EQ(s.kind({2, 2}), c.kind) << c.formula;
    }
}
