// Formulas that cannot be read show "#NAME?"; a bare range in another row shows "#VALUE!"; what
// is well formed shows no "#NAME?" (the cells it reads are empty).
#include "tools/sheet/Sheet.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the formula typed into the sheet and the display it must get. A null error
// means the row asserts only that the display is not "#NAME?"; its value is not checked.
struct ShapeCase
{
    // The lambda at the end of the instantiation uses this as the generated test name. gtest
    // therefore requires it to be unique and made only of letters, digits and underscores.
    const char* name;
    const char* formula;
    const char* error;  // nullptr: well formed
};

// A failing case names itself and shows its formula as text, not as the struct's raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << c.name << ": " << ::testing::PrintToString(std::string(c.formula)) << " -> "
        << (c.error ? c.error : "well formed");
}

// An empty fixture: it only ties the ShapeCase parameter type to the TEST_P below.
class FormulaShape : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P(FormulaShape, IsCaughtOrPassed)
{
    const ShapeCase c = GetParam();
    // A new sheet per case keeps earlier formulas from leaking in. The C locale fixes ',' as the
    // argument separator, so the "semicolon" row fails the same way whatever the process locale
    // is.
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    // No case reads Z100; the widest reference, "1:3", covers rows 1 to 3 only. So no formula
    // reads its own cell and turns into a cycle, and the bare ranges sit in rows other than the
    // formula's, which gives "#VALUE!".
    s.setInput(QStringLiteral("Z100"), QString::fromUtf8(c.formula));
    const QString shown = s.display(QStringLiteral("Z100"));
    // An expected error must match exactly, while a null one only rules out "#NAME?". An
    // evaluation error such as "#VALUE!" therefore still passes a well-formed row.
    if (c.error)
        EXPECT_EQ(shown, QString::fromLatin1(c.error));
    else
        EXPECT_NE(shown, QStringLiteral("#NAME?"));
}

// Rows pair well-formed shapes with broken ones: unbalanced or misplaced parentheses, a "$" not
// followed by a column or row, a quoted sheet name that lacks its closing apostrophe or its "!"
// and reference, and two operands with no operator between them. Characters inside strings are not
// read as syntax. "(", "$", apostrophes and non-ASCII bytes there are ignored, and a doubled quote
// stays in the string. The final lambda names each test after its row.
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
                      ShapeCase{"empty_argument_end", "=SUM(1,)", nullptr},
                      ShapeCase{"unclosed_string", "=\"abc", "#NAME?"},
                      ShapeCase{"non_ascii_outside_strings", "=SUM(A1\xc2\xb3\xc2\xb3)", "#NAME?"},
                      ShapeCase{"dollar_without_a_reference", "=SUM(A MIN(1),$-4)", "#NAME?"},
                      // Strings must not hide what follows a "$".
                      ShapeCase{"dollar_before_a_string", "=\"a\"=\"a\"$\"b\"&LEN(\"x(\")", "#NAME?"},
                      ShapeCase{"dollar_before_an_error_literal", "=1+$#REF!", "#NAME?"},
                      ShapeCase{"dollar_before_a_space", "=$ A1", "#NAME?"},
                      ShapeCase{"dollar_inside_a_string", "=\"$\"&\"$\"\"\"&$A$1", nullptr},
                      ShapeCase{"absolute_references", "=$A$1+A$2+$B3", nullptr},
                      ShapeCase{"non_ascii_inside_a_string", "=LEN(\"\xc2\xb3\")", nullptr},
                      ShapeCase{"nothing", "=", "#NAME?"},
                      ShapeCase{"bare_range", "=B1:B3", "#VALUE!"},
                      ShapeCase{"bare_absolute_range", "= $B$1:$B$3 ", "#VALUE!"},
                      // A quoted name ends at its closing apostrophe, and needs one.
                      ShapeCase{"lone_apostrophe", "='", "#NAME?"},
                      ShapeCase{"apostrophe_after_a_sum", "=1+2+3+4+5+6+7+8+9+10'", "#NAME?"},
                      ShapeCase{"apostrophe_after_a_range", "=A1:B2+1'", "#NAME?"},
                      ShapeCase{"unclosed_sheet_name", "='Sheet1!A1", "#NAME?"},
                      ShapeCase{"apostrophe_inside_a_name", "=a'b'!A1", "#NAME?"},
                      ShapeCase{"quoted_name_without_reference", "='Sheet1'!", "#NAME?"},
                      ShapeCase{"quoted_name_alone", "='Sheet1'", "#NAME?"},
                      ShapeCase{"sheet_without_reference", "=Sheet1!", "#NAME?"},
                      ShapeCase{"quote_after_sheet", "=Sheet1!'A1", "#NAME?"},
                      ShapeCase{"quoted_sheet_name", "='My ''big'' sheet'!A1+Sheet1!$B$2", nullptr},
                      ShapeCase{"apostrophe_in_a_string", "=\"it's\"&'Sheet1'!A1", nullptr},
                      ShapeCase{"number_before_a_call", "=MAX(A,1 MIN(B1:C2) * 10, -4)", "#NAME?"},
                      ShapeCase{"number_after_a_call", "=MIN(B1:C1)1", "#NAME?"},
                      ShapeCase{"parentheses_side_by_side", "=(1)(2)", "#NAME?"},
                      ShapeCase{"references_side_by_side", "=A1 B2", "#NAME?"},
                      ShapeCase{"spaces_between_parts", "= SUM (A1 , 2 ) + 1", nullptr},
                      ShapeCase{"percent", "=5%", nullptr},
                      ShapeCase{"semicolon", "=SUM(A1;B1)", "#NAME?"},
                      ShapeCase{"bracket", "=ROWS[A1:A3]", "#NAME?"},
                      ShapeCase{"colon_without_a_corner", "=SUM(A1,:C1)", "#NAME?"},
                      ShapeCase{"rows_called_as_a_function", "=COUNT(1:3(A2:C1)=3)", "#NAME?"},
                      ShapeCase{"error_literals", "=IF(ISERROR(#DIV/0!),#N/A,#REF!)", nullptr}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

} // namespace
