// Formulas that cannot be read, and bare ranges, are caught before the formula engine.
#include "tools/SheetSyntax.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: name becomes the test's suffix, formula goes to formulaShapeError, and
// error is the exact text expected back.
struct ShapeCase
{
    const char* name;
    const char* formula;
    const char* error;  // nullptr: well formed
};

class FormulaShape : public ::testing::TestWithParam<ShapeCase>
{
};

// A formula wrongly passed reads as "none" in the failure message. The else branch only builds its
// streamed message when the expectation fails, which is when error holds a text.
TEST_P(FormulaShape, IsCaughtOrPassed)
{
    const ShapeCase c = GetParam();
    const auto error = sheet::formulaShapeError(QString::fromUtf8(c.formula));
    if (c.error)
        EXPECT_EQ(error.value_or(QStringLiteral("none")), QString::fromLatin1(c.error));
    else
        EXPECT_FALSE(error.has_value()) << error->toStdString();
}

// Two outcomes are tested. "#NAME?" is for shapes that cannot be read. "#VALUE!" is for a formula
// that is only a range, with or without $ signs and surrounding spaces. Brackets, operators and
// doubled quotes inside a string literal do not count toward the shape.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormulaShape,
    ::testing::Values(ShapeCase{"sum", "=SUM(A1:A3)", nullptr},
                      ShapeCase{"signs", "=-A1*-2+(+3)", nullptr},
                      ShapeCase{"comparisons", "=IF(A1<=2,\"a(\",A1<>3)", nullptr},
                      ShapeCase{"quote_in_string", "=\"say \"\"hi(\"\"\"", nullptr},
                      ShapeCase{"unclosed_call", "=SUM(", "#NAME?"},
                      ShapeCase{"unclosed_range_call", "=MIN(B1:B3", "#NAME?"},
                      ShapeCase{"double_equals", "==1", "#NAME?"},
                      ShapeCase{"trailing_operator", "=1+", "#NAME?"},
                      ShapeCase{"two_operators", "=2*/3", "#NAME?"},
                      ShapeCase{"closing_too_soon", "=(1))+(2", "#NAME?"},
                      ShapeCase{"empty_argument_end", "=SUM(1,)", "#NAME?"},
                      ShapeCase{"unclosed_string", "=\"abc", "#NAME?"},
                      ShapeCase{"non_ascii_outside_strings", "=SUM(A1\xc2\xb3\xc2\xb3)", "#NAME?"},
                      ShapeCase{"dollar_without_a_reference", "=SUM(A MIN(1),$-4)", "#NAME?"},
                      ShapeCase{"absolute_references", "=$A$1+A$2+$B3", nullptr},
                      ShapeCase{"non_ascii_inside_a_string", "=LEN(\"\xc2\xb3\")", nullptr},
                      ShapeCase{"nothing", "=", "#NAME?"},
                      ShapeCase{"bare_range", "=B1:B3", "#VALUE!"},
                      ShapeCase{"bare_absolute_range", "= $B$1:$B$3 ", "#VALUE!"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

} // namespace
