// Cells as clipboard text and back, what a paste writes, and the model's filled cells and batch
// of inputs that Delete and paste stand on. Without widgets.
#include "support/TestSupport.h"
#include "tools/sheet/SheetClipboard.h"
#include "tools/sheet/SheetModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <tuple>

using sheet::CellPos;
using sheet::CellRange;

namespace {

// A range as its corners' rows and columns, to compare.
std::tuple<int, int, int, int> corners(const CellRange& r)
{
    // Comparing the four numbers as a tuple lets EXPECT_EQ print both sides of a mismatch.
    return {r.first.row, r.first.column, r.last.row, r.last.column};
}

// A clipboard text and the rows of cells readClipboardText should make of it, kept as C strings so
// the table below stays short.
struct ReadCase
{
    const char* name;
    const char* text;
    std::vector<std::vector<const char*>> rows;
};

// Quoting the text through PrintToString shows its tabs, CRs and line breaks escaped in a failure,
// where raw they would be invisible.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name << ": " << ::testing::PrintToString(std::string(c.text));
}

class ReadClipboardText : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadClipboardText, GivesRowsOfCells)
{
    const ReadCase c = GetParam();
    std::vector<QStringList> expected;
    for (const auto& row : c.rows) {
        QStringList cells;
        for (const char* cell : row)
            cells << QString::fromUtf8(cell);
        expected.push_back(cells);
    }
    EXPECT_EQ(sheet::readClipboardText(QString::fromUtf8(c.text)), expected);
}

// A single LF, CR LF or CR at the end closes the last row without opening another, while a second
// one adds an empty row: "a\n\n" gives two rows. A quote counts only when it opens a piece and
// closes it just before a tab, a line break or the end; otherwise it stays as typed.
const ReadCase kReadCases[] = {
    {"nothing", "", {}},
    {"one_cell", "12", {{"12"}}},
    {"line_break_at_the_end_adds_no_row", "12\n", {{"12"}}},
    {"cr_lf_at_the_end_adds_no_row", "12\r\n", {{"12"}}},
    {"cr_at_the_end_adds_no_row", "12\r", {{"12"}}},
    {"tabs_and_lines", "a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},
    {"cr_lf_between_rows", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
    {"ragged_rows", "a\tb\tc\nd\n", {{"a", "b", "c"}, {"d"}}},
    {"empty_cells", "\tb\t\n\t\n", {{"", "b", ""}, {"", ""}}},
    {"an_empty_line_is_a_row", "a\n\nb", {{"a"}, {""}, {"b"}}},
    {"two_line_breaks_at_the_end", "a\n\n", {{"a"}, {""}}},
    {"blanks_kept", " a \t b", {{" a ", " b"}}},
    {"formula_with_its_line_break", "=SUM(A1:A3)\r\n", {{"=SUM(A1:A3)"}}},
    // Quotes: a cell that holds tabs, line breaks or starts with a quote.
    {"quoted_tab", "\"x\ty\"\tz", {{"x\ty", "z"}}},
    {"quoted_line_break", "\"line 1\nline 2\"\tz\nw", {{"line 1\nline 2", "z"}, {"w"}}},
    {"doubled_quote_inside", "\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
    {"quoted_empty", "\"\"\tb", {{"", "b"}}},
    {"quoted_piece_loses_its_trailing_line_break", "\"=A1+1\r\n\"", {{"=A1+1"}}},
    {"quotes_not_closing_the_piece_stay", "\"a\" and \"b\"\tc", {{"\"a\" and \"b\"", "c"}}},
    {"unclosed_quote_stays", "\"abc\tdef", {{"\"abc", "def"}}},
    {"quote_inside_a_piece_stays", "5\" pipe\tx", {{"5\" pipe", "x"}}},
    {"formula_with_a_text", "=\"a\"&B1\t=B1", {{"=\"a\"&B1", "=B1"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadClipboardText, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

// The range is B2:C3. Every row, the last one included, ends in a line break, and the empty C3
// leaves nothing after its tab. Inputs go out as typed: the formula's text, not its value, and the
// apostrophe of '007.
TEST(SheetClipboard, WritesInputsAsTypedATabBetweenCellsALineBreakAfterRows)
{
    Sheet sheet;
    sheet.setInput(QStringLiteral("B2"), QStringLiteral("12"));
    sheet.setInput(QStringLiteral("C2"), QStringLiteral("=SUM(D1:D262144)*2"));
    sheet.setInput(QStringLiteral("B3"), QStringLiteral("'007"));
    // C3 empty; D2 outside the range.
    sheet.setInput(QStringLiteral("D2"), QStringLiteral("outside"));
    EXPECT_EQ(sheet::clipboardText(sheet, CellRange{{1, 1}, {2, 2}}),
              QStringLiteral("12\t=SUM(D1:D262144)*2\n'007\t\n"));
}

// Whatever a cell holds comes back as the same cell.
TEST(SheetClipboard, EveryInputReadsBackAsTyped)
{
    // Tabs, line breaks, CRs, leading quotes and an empty input each force the writer to quote or
    // keep the text so that it reads back as one cell.
    const QStringList inputs = {QStringLiteral("tab\tinside"),     QStringLiteral("two\nlines"),
                                QStringLiteral("cr\rinside"),      QStringLiteral("\"quoted\""),
                                QStringLiteral("\"half"),          QStringLiteral("a \"b\" c"),
                                QStringLiteral("=\"x\"&\"\t\"&A1"), QStringLiteral(" blanks "),
                                QStringLiteral(""),                QStringLiteral("plain")};
    Sheet sheet;
    // k / 2 and k % 2 lay the ten inputs out two to a row over A1:B5, so input 7 lands in B4.
    for (int k = 0; k < inputs.size(); ++k)
        sheet.setInput(CellPos{k / 2, k % 2}, inputs[k]);
    // The last row is 10 / 2 - 1 = 4, so the range covers exactly A1:B5.
    const auto rows = sheet::readClipboardText(
        sheet::clipboardText(sheet, CellRange{{0, 0}, {int(inputs.size()) / 2 - 1, 1}}));
    ASSERT_EQ(rows.size(), std::size_t(inputs.size() / 2));
    for (int k = 0; k < inputs.size(); ++k)
        EXPECT_EQ(rows[std::size_t(k / 2)].value(k % 2), inputs[k]) << "cell " << k;
}

TEST(SheetClipboard, PasteOfOwnCopyMovesReferencesOtherTextComesAsItIs)
{
    const std::vector<QStringList> rows = {{QStringLiteral("=A1+$B$1"), QStringLiteral("=C1*2")}};
    // Marking the rows as the sheet's own copy of C1:D1 makes planPaste move relative references
    // by the distance from C1 to the target.
    const sheet::CopiedCells fromC1{CellRange{{0, 2}, {0, 3}}};
    // C1 to C3 is two rows down and no columns across: A1 becomes A3 and C1 becomes C3, while $B$1
    // is absolute and stays.
    const auto own = sheet::planPaste(rows, CellPos{2, 2}, fromC1);
    ASSERT_EQ(own.inputs.size(), 2u);
    EXPECT_EQ(own.inputs[0].text, QStringLiteral("=A3+$B$1"));
    EXPECT_EQ(own.inputs[1].text, QStringLiteral("=C3*2"));
    EXPECT_EQ(corners(own.area), corners(CellRange{{2, 2}, {2, 3}}));

    // Without a CopiedCells the rows are text from elsewhere and are written unchanged.
    const auto outside = sheet::planPaste(rows, CellPos{2, 2});
    EXPECT_EQ(outside.inputs[0].text, QStringLiteral("=A1+$B$1"));
    EXPECT_EQ(outside.inputs[1].text, QStringLiteral("=C1*2"));
}

// Cut cells move: what they read outside stays, what they read among themselves moves along.
TEST(SheetClipboard, PasteOfOwnCutKeepsReadingTheSameCells)
{
    const std::vector<QStringList> rows = {{QStringLiteral("=A1+$B$1"), QStringLiteral("=C1*2")}};
    // With the cut flag, A1 and $B$1 lie outside the cut C1:D1 and keep their cells; only C1,
    // inside it, follows the move to C3.
    const auto cut = sheet::planPaste(rows, CellPos{2, 2}, sheet::CopiedCells{CellRange{{0, 2}, {0, 3}}, true});
    ASSERT_EQ(cut.inputs.size(), 2u);
    EXPECT_EQ(cut.inputs[0].text, QStringLiteral("=A1+$B$1"));
    EXPECT_EQ(cut.inputs[1].text, QStringLiteral("=C3*2"));
}

TEST(SheetClipboard, TheReadersOfCutCellsReadThemWhereTheyMoved)
{
    SheetModel model(QStringLiteral("Sheet1"), QFont());
    model.setInput({0, 5}, QStringLiteral("=SUM(A1:A2)+A2"));   // F1: reads the cut cells
    model.setInput({1, 5}, QStringLiteral("=SUM(A1:A3)+B1"));   // F2: a range partly outside, B1
    model.setInput({2, 5}, QStringLiteral("text A1"));
    // A1:A2 is cut and moved to C5. F1 reads only cut cells and is rewritten (A1:A2 becomes C5:C6,
    // A2 becomes C6). F2's range reaches A3 outside the cut, and F3 is plain text, so neither is
    // listed.
    const auto readers = sheet::readersOfMovedCells(model, CellRange{{0, 0}, {1, 0}}, CellPos{4, 2});
    ASSERT_EQ(readers.size(), 1u);
    EXPECT_EQ(readers[0].pos, (CellPos{0, 5}));
    EXPECT_EQ(readers[0].text, QStringLiteral("=SUM(C5:C6)+C6"));
}

// The target is the paste's top-left cell; area and written give the expected covered range and
// the number of inputs inside the sheet.
struct EdgeCase
{
    const char* name;
    CellPos target;
    int rowsLeftOut, columnsLeftOut;
    CellRange area;
    std::size_t written;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class PasteAtTheEdge : public ::testing::TestWithParam<EdgeCase>
{
};

// Three rows, the second four cells wide, the others two.
TEST_P(PasteAtTheEdge, LeavesOutWhatFallsPastTheSheet)
{
    const EdgeCase c = GetParam();
    // The widest row has four cells, so the area runs four columns even where a row has only two.
    const std::vector<QStringList> rows = {{"a", "b"}, {"c", "d", "e", "f"}, {"g", "h"}};
    const sheet::Paste paste = sheet::planPaste(rows, c.target);
    EXPECT_EQ(paste.rowsLeftOut, c.rowsLeftOut);
    EXPECT_EQ(paste.columnsLeftOut, c.columnsLeftOut);
    EXPECT_EQ(corners(paste.area), corners(c.area));
    EXPECT_EQ(paste.inputs.size(), c.written);
    // No input may fall outside the area the paste reports.
    for (const CellInput& input : paste.inputs)
        EXPECT_TRUE(paste.area.contains(input.pos)) << input.pos.row << "," << input.pos.column;
}

constexpr int kLastRow = sheet::kRows - 1, kLastColumn = sheet::kColumns - 1;
// Worked counts: "inside" writes all 2 + 4 + 2 = 8 cells. "two_rows_from_the_end" keeps rows 0 and
// 1, 2 + 4 = 6. "three_columns_room" has three columns for the widest row's four, so 1 is left out
// and 2 + 3 + 2 = 7 are written. "last_column" keeps only each row's first cell, 3.
const EdgeCase kEdgeCases[] = {
    {"inside", {0, 0}, 0, 0, {{0, 0}, {2, 3}}, 8},
    {"last_row", {kLastRow, 0}, 2, 0, {{kLastRow, 0}, {kLastRow, 1}}, 2},
    {"two_rows_from_the_end", {kLastRow - 1, 0}, 1, 0, {{kLastRow - 1, 0}, {kLastRow, 3}}, 6},
    {"last_column", {0, kLastColumn}, 0, 3, {{0, kLastColumn}, {2, kLastColumn}}, 3},
    {"three_columns_room", {0, kLastColumn - 2}, 0, 1, {{0, kLastColumn - 2}, {2, kLastColumn}}, 7},
    {"last_cell", {kLastRow, kLastColumn}, 2, 1, {{kLastRow, kLastColumn}, {kLastRow, kLastColumn}}, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, PasteAtTheEdge, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

// A whole column's filled cells are found without looking at its 262,144 rows, and an emptied
// cell is no longer one.
TEST(SheetModelFilledCells, ListsTheFilledCellsOfARange)
{
    SheetModel model(QStringLiteral("Sheet1"), QFont());
    // (9, 3) is set and then emptied in the same batch; the later input wins, so that cell is not
    // filled.
    model.setInputs({{{5, 3}, QStringLiteral("x")},
                     {{100000, 3}, QStringLiteral("=1+1")},
                     {{2, 3}, QStringLiteral("7")},
                     {{0, 4}, QStringLiteral("next column")},
                     {{9, 3}, QStringLiteral("emptied")},
                     {{9, 3}, QString()}});
    const CellRange columnD{{0, 3}, {sheet::kRows - 1, 3}};
    // The cells come sorted by row, whatever the order of the inputs.
    EXPECT_EQ(model.filledCells(columnD), (std::vector<CellPos>{{2, 3}, {5, 3}, {100000, 3}}));
    // Rows 3 to 99999 over D:E leave out D3, D100001 and E1, so only D6 remains.
    EXPECT_EQ(model.filledCells(CellRange{{3, 3}, {99999, 4}}), (std::vector<CellPos>{{5, 3}}));
    const CellRange sheetRange{{0, 0}, {sheet::kRows - 1, sheet::kColumns - 1}};
    // The three cells in column D plus E1.
    EXPECT_EQ(model.filledCells(sheetRange).size(), 4u);
    model.setInput({5, 3}, QString());
    EXPECT_EQ(model.filledCells(columnD), (std::vector<CellPos>{{2, 3}, {100000, 3}}));
}

TEST(SheetModelFilledCells, ABatchOfInputsRefreshesOnce)
{
    SheetModel model(QStringLiteral("Sheet1"), QFont());
    model.setInput({0, 0}, QStringLiteral("1"));
    model.setInput({0, 1}, QStringLiteral("=A1+A2+A3"));
    QSignalSpy refreshed(&model, &SheetModel::dataChanged);
    QSignalSpy changed(&model, &SheetModel::cellsChanged);
    std::vector<CellInput> inputs;
    // 999 inputs fill A2:A1000, so B1's A1 + A2 + A3 reads 1 + 1 + 1 = 3.
    for (int row = 1; row < 1000; ++row)
        inputs.push_back({{row, 0}, QStringLiteral("1")});
    model.setInputs(inputs);
    // The 999 inputs must yield one dataChanged and one cellsChanged in all, not one per cell.
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.sheet().display(QStringLiteral("B1")), QStringLiteral("3"));
    // The refresh covers every cell that may have changed: the used area.
    const auto bottomRight = refreshed.front().at(1).value<QModelIndex>();
    EXPECT_EQ(bottomRight.row(), 999);
    EXPECT_EQ(bottomRight.column(), 1);
}

} // namespace
