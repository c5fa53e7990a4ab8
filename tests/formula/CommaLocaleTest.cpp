// The functions in a "," decimal locale (de_DE), through the process's own locale as the user
// has it: a text reads as a number in the user's form ("1,5", "1.234,5", "8,5%"), a number
// becomes text with the user's decimal sign ("0,25"), and neither the C library's locale nor
// Qt's default reaches the arithmetic. The values are Gnumeric's in de_DE.
#include "formula/FakeSheet.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

using formulatest::FakeSheet;

TEST(CommaLocale, FunctionsReadAndWriteNumbersInTheUsersForm)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    FakeSheet sheet{QLocale()};
    // A1 1,5 and A2 2,5 are numbers; A3 "1,5" and A4 "1.5" texts.
    for (const auto& [address, content] : {std::pair{"A1", "1.5"}, {"A2", "2.5"}, {"A3", "=\"1,5\""},
                                           {"A4", "=\"1.5\""}, {"A5", "abc"}})
        sheet.set(address, content);
    const struct
    {
        const char* call;
        const char* expected;
    } cases[] = {
        {"VALUE(\"1,5\")", "1.5"},
        {"VALUE(\"1.5\")", "#VALUE!"},
        {"VALUE(A3)", "1.5"},
        {"VALUE(\"1.234,5\")", "1234.5"},  // thousands grouped with "."
        {"VALUE(\"1.000\")", "1000"},
        {"VALUE(\"1,234.5\")", "#VALUE!"},
        {"VALUE(\"8,5%\")", "0.085"},
        {"VALUE(\"12.5%\")", "#VALUE!"},
        {"INT(\"1.000,5\")", "1000"},
        {"SUMIF(A1:A5,\"<250%\")", "1.5"},
        {"COUNTIF(A1:A5,\"<1.000\")", "2"},
        {"LEN(0.25)", "4"},  // "0,25"
        {"LEFT(0.25,3)", "'0,2"},
        {"MID(1234.5,5,2)", "',5"},
        {"CONCATENATE(1.5,\"x\")", "'1,5x"},
        {"UPPER(1.5)", "'1,5"},
        {"TRIM(1.25)", "'1,25"},
        {"SUM(\"1,5\",2)", "2"},
        {"SUM(A1:A5)", "4"},
        {"INT(\"3,7\")", "3"},
        {"ROUND(2.675,2)", "2.68"},
        {"MOD(10,0.1)", "0.1"},
        {"NPV(0.08,-1000,400,400,400)", "28.5544397214366"},
        {"COUNTIF(A1:A5,\"1,5\")", "2"},  // the number and the text that reads as it
        {"COUNTIF(A1:A5,1.5)", "2"},
        {"COUNTIF(A1:A5,\">1,5\")", "1"},
        {"COUNTIF(A1:A5,\"=1.5\")", "1"},  // not a number here: the text "1.5"
        {"SUMIF(A1:A5,\"<2\")", "1.5"},
        {"VLOOKUP(2.5,A1:A5,1)", "2.5"},
        {"VLOOKUP(\"1,5\",A1:A5,1,0)", "'1,5"},
    };
    for (const auto& c : cases) {
        const formula::Value got = formulatest::call(QString::fromUtf8(c.call), sheet);
        const formula::Value want = [&] {
            const QString e = QString::fromUtf8(c.expected);
            if (e.startsWith(u'\''))
                return formula::Value::fromText(e.mid(1));
            if (const auto error = formula::errorNamed(e))
                return formula::Value::fromError(*error);
            return formula::Value::fromNumber(QLocale::c().toDouble(e));
        }();
        EXPECT_EQ(formulatest::describe(got), formulatest::describe(want)) << "=" << c.call;
    }
}
