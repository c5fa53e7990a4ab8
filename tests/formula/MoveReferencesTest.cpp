// A formula copied from one cell to another: its relative references move by the distance, its
// fixed parts, texts, names, numbers and errors stay, and a reference moved off the sheet is
// #REF!. And cells moved: the references wholly inside them follow them, every other one stays.
#include "formula/MoveReferences.h"

#include <gtest/gtest.h>

namespace {

// One row of the moveReferences table. The formula moved by rows and columns must give the moved
// text exactly, including letter case.
struct MoveCase
{
    const char* name;
    const char* formula;
    int rows, columns;
    const char* moved;
};

// GoogleTest finds this overload through argument-dependent lookup. It uses it to print a failing
// case as its name, the quoted formula, the distance and the expected text, instead of raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name << ": " << ::testing::PrintToString(std::string(c.formula)) << " by " << c.rows
        << " rows, " << c.columns << " columns -> " << ::testing::PrintToString(std::string(c.moved));
}

class MoveReferences : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(MoveReferences, MovesTheRelativeParts)
{
    // GetParam returns the current kCases entry. The struct holds only pointers to literals and
    // ints, so copying it is cheap.
    const MoveCase c = GetParam();
    // Both sides are compared as std::string so a mismatch prints as readable text.
    // QString::fromUtf8 keeps any non-ASCII sheet names intact.
    EXPECT_EQ(formula::moveReferences(QString::fromUtf8(c.formula), c.rows, c.columns).toStdString(),
              std::string(c.moved));
}

// Each name becomes part of the test's name, so names must be unique and use only letters, digits
// and underscores. The edge cases here set the sheet's limits: IU moved one column gives IV, while
// IV moved one column is #REF!. A262144 is the last row and A262145 is left alone. When a range or
// a sheet-qualified reference leaves the sheet, the whole reference becomes a single #REF!.
const MoveCase kCases[] = {
    // Cells.
    {"relative_row_moves_fixed_cell_stays", "=A1+$B$1", 2, 0, "=A3+$B$1"},
    {"relative_column_moves", "=A1*2", 0, 2, "=C1*2"},
    {"fixed_column_keeps_its_letters", "=$A1", 3, 3, "=$A4"},
    {"fixed_row_keeps_its_number", "=A$1", 3, 3, "=D$1"},
    {"up_and_left", "=D10-C9", -2, -1, "=C8-B7"},
    {"small_letters_moved_become_capitals", "=a1+b$2", 1, 1, "=B2+C$2"},
    {"no_distance_keeps_the_text", "=a1+B2", 0, 0, "=a1+B2"},
    {"two_letter_columns", "=AZ5+IU1", 0, 1, "=BA5+IV1"},
    // Ranges, whole columns and whole rows.
    {"range_both_corners", "=SUM(A1:B2)", 1, 1, "=SUM(B2:C3)"},
    {"range_one_corner_fixed", "=SUM($A$1:B2)", 4, 0, "=SUM($A$1:B6)"},
    {"range_corners_in_either_order", "=SUM(B2:A1)", 1, 0, "=SUM(B3:A2)"},
    {"whole_columns", "=SUM(A:C)", 5, 1, "=SUM(B:D)"},
    {"whole_column_fixed_corner", "=SUM($A:C)", 0, 1, "=SUM($A:D)"},
    {"whole_rows", "=SUM(2:5)", 3, 7, "=SUM(5:8)"},
    {"whole_rows_fixed_corner", "=SUM($2:5)", 1, 0, "=SUM($2:6)"},
    {"mixed_corners_are_no_range", "=A1:2", 1, 0, "=A2:2"},
    // Sheets before a reference.
    {"sheet_name_stays", "=Sheet1!A1+Sheet1!B1:B3", 1, 0, "=Sheet1!A2+Sheet1!B2:B4"},
    {"quoted_sheet_name_stays", "='My sheet'!A1", 1, 0, "='My sheet'!A2"},
    {"quote_inside_a_sheet_name", "='It''s A1'!A1", 0, 1, "='It''s A1'!B1"},
    {"sheet_name_on_both_corners", "=SUM(Sheet1!A1:Sheet1!A3)", 2, 0, "=SUM(Sheet1!A3:Sheet1!A5)"},
    // What is no reference stays.
    {"texts_in_quotes", "=\"A1\"&A1", 1, 0, "=\"A1\"&A2"},
    {"doubled_quote_inside_a_text", "=\"say \"\"B2\"\" \"&B2", 1, 0, "=\"say \"\"B2\"\" \"&B3"},
    {"unclosed_text", "=B2&\"B2", 1, 0, "=B3&\"B2"},
    {"function_names", "=LOG10(A1)+ROUND(A1,0)", 1, 0, "=LOG10(A2)+ROUND(A2,0)"},
    {"name_that_reads_as_a_cell_before_a_bracket", "=AB12(C3)", 1, 0, "=AB12(C4)"},
    {"space_before_the_bracket", "=SUM (B1)", 1, 0, "=SUM (B2)"},
    {"truth_values", "=IF(TRUE,A1,FALSE)", 1, 0, "=IF(TRUE,A2,FALSE)"},
    {"numbers_with_exponents", "=1E3+2.5E+3*A1-1e-2", 1, 0, "=1E3+2.5E+3*A2-1e-2"},
    {"comma_decimals_and_semicolons", "=SUM(1,5;A1)", 1, 0, "=SUM(1,5;A2)"},
    {"numbers_alone_are_no_rows", "=2+5*A1", 1, 0, "=2+5*A2"},
    {"errors", "=IFERROR(A1,#DIV/0!)+#N/A+#REF!", 1, 0, "=IFERROR(A2,#DIV/0!)+#N/A+#REF!"},
    {"other_names", "=rate*A1", 1, 0, "=rate*A2"},
    {"column_letters_past_the_sheet", "=IW1+A1", 1, 0, "=IW1+A2"},
    {"row_zero", "=A0+A1", 1, 0, "=A0+A2"},
    {"row_past_the_sheet", "=A262145+A1", 1, 0, "=A262145+A2"},
    {"not_a_formula", "A1+B1", 1, 1, "A1+B1"},
    // Moved off the sheet.
    {"above_row_1", "=A1+B2", -1, 0, "=#REF!+B1"},
    {"left_of_column_A", "=B1+A1", 0, -1, "=A1+#REF!"},
    {"past_the_last_row", "=A262144", 1, 0, "=#REF!"},
    {"past_column_IV", "=IV1", 0, 1, "=#REF!"},
    {"fixed_parts_never_leave", "=$A$1+$A1", 0, -5, "=$A$1+$A1"},
    {"range_with_one_corner_off", "=SUM(A1:A262144)", 1, 0, "=SUM(#REF!)"},
    {"range_with_its_sheet_off", "=SUM(Sheet1!A1:B2)", -1, 0, "=SUM(#REF!)"},
    {"whole_column_off", "=SUM(A:A)", 0, -1, "=SUM(#REF!)"},
    {"whole_row_off", "=SUM(1:1)", -1, 0, "=SUM(#REF!)"},
    {"cell_with_its_sheet_off", "='My sheet'!A1*2", 0, -1, "=#REF!*2"},
};

// The lambda names each instance after its case, giving names such as
// Cases/MoveReferences.MovesTheRelativeParts/up_and_left.
INSTANTIATE_TEST_SUITE_P(Cases, MoveReferences, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                             return std::string(info.param.name);
                         });

// Unlike MoveCase, this has no distance, because the block and the distance are fixed in the test
// body.
struct FollowCase
{
    const char* name;
    const char* formula;
    const char* moved;
};

void PrintTo(const FollowCase& c, std::ostream* os)
{
    *os << c.name << ": " << ::testing::PrintToString(std::string(c.formula)) << " -> "
        << ::testing::PrintToString(std::string(c.moved));
}

class FollowMovedBlock : public ::testing::TestWithParam<FollowCase>
{
};

// The block B2:C4 moved 10 rows down and 1 column right (to C12:D14).
TEST_P(FollowMovedBlock, MovesTheReferencesInsideTheBlock)
{
    const FollowCase c = GetParam();
    // The corners are zero-based {row, column} pairs: {1, 1} is B2 and {3, 2} is C4, the block the
    // comment above names.
    const formula::CellRange block{{1, 1}, {3, 2}};
    // A distance of 10 rows and 1 column takes B2 to C12 and C4 to D14. Every case in kFollowCases
    // is checked against this one block and distance.
    EXPECT_EQ(formula::followMovedBlock(QString::fromUtf8(c.formula), block, 10, 1).toStdString(),
              std::string(c.moved));
}

// These cases contrast with moveReferences. References inside the block move even where they are
// fixed with '$'. References outside it, ranges only partly inside it, and whole columns stay
// exactly as written.
const FollowCase kFollowCases[] = {
    {"cell_inside", "=B2*2", "=C12*2"},
    {"fixed_cell_inside_moves_too", "=$B$2+B$3+$C4", "=$C$12+C$13+$D14"},
    {"cell_outside_stays", "=A1+D2+B5", "=A1+D2+B5"},
    {"range_inside", "=SUM(B2:C4)", "=SUM(C12:D14)"},
    {"range_partly_inside_stays", "=SUM(B2:B5)", "=SUM(B2:B5)"},
    {"whole_column_stays", "=SUM(B:B)", "=SUM(B:B)"},
    {"sheet_name_kept", "=Sheet1!C3", "=Sheet1!D13"},
    {"texts_and_names_stay", "=\"B2\"&B2&LOG10(B2)", "=\"B2\"&C12&LOG10(C12)"},
    {"corner_of_the_block", "=C4-B2", "=D14-C12"},
    {"not_a_formula", "B2", "B2"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FollowMovedBlock, ::testing::ValuesIn(kFollowCases),
                         [](const ::testing::TestParamInfo<FollowCase>& info) {
                             return std::string(info.param.name);
                         });

// This needs its own block, so it lies outside the parameterized table. A262143:A262144 moved one
// row down sends A262144 off the sheet as #REF!, while A262143 becomes A262144 and B1, being
// outside the block, stays.
TEST(FollowMovedBlockOffTheSheet, IsRefError)
{
    // This relies on kRows being the sheet's row count, so kRows - 2 and kRows - 1 are the
    // zero-based rows of A262143 and A262144.
    const formula::CellRange block{{formula::kRows - 2, 0}, {formula::kRows - 1, 0}};
    EXPECT_EQ(formula::followMovedBlock(QStringLiteral("=A262144+A262143+B1"), block, 1, 0),
              QStringLiteral("=#REF!+A262144+B1"));
}

} // namespace
