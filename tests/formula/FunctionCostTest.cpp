// A function over a range costs the range's filled cells, never its area: over the whole sheet
// (256 columns by 262,144 rows) each reads a few cells, and what it counts of the empty ones it
// counts without visiting them.
#include "formula/FakeSheet.h"

#include <gtest/gtest.h>

using formula::Value;
using formulatest::FakeSheet;

namespace {

struct CostCase
{
    const char* call;
    const char* expected;
};

const CostCase kWholeSheet[] = {
    {"SUM(A1:IV262144)", "1018"},
    {"COUNT(A1:IV262144)", "6"},
    {"COUNTA(A1:IV262144)", "10"},
    {"AVERAGE(A1:IV262144)", "169.666666666667"},
    {"MAX(A1:IV262144)", "1000"},
    {"PRODUCT(A1:IV262144)", "210000"},
    {"AND(A1:IV262144)", "TRUE"},
    {"CONCATENATE(A1:IV262144)", "'1253xx7TRUE1000"},
    {"COUNTBLANK(A1:IV262144)", "67108855"},  // 256 * 262144 less the 9 cells holding more than ""
    {"COUNTIF(A1:IV262144,\"\")", "67108855"},
    {"COUNTIF(A1:IV262144,\"<>\")", "10"},
    {"COUNTIF(A1:IV262144,\"<>x\")", "67108862"},
    {"COUNTIF(A1:IV262144,\">1\")", "5"},
    {"SUMIF(A1:A262144,\"\",B1:B262144)", "7"},
    {"SUMIF(A1:A262144,\">1\",B1:B262144)", "5"},
    {"SUMIF(A1:IV262144,\"<>x\")", "1018"},
    {"VLOOKUP(2.5,A1:B262144,2)", "5"},
    {"VLOOKUP(3,A1:B262144,2,FALSE)", "'x"},
    {"IRR(A1:B262144)", "#NUM!"},
    {"NPV(0,A1:IV262144)", "1018"},
    {"MMULT(A1:IV1,A1:A256)", "1"},
    {"MMULT(A1:A262144,A1:IV1)", "1"},
    // A product read whole costs the filled cells of its operands; past kMaxMatrixSize
    // numbers (a column times a row of the sheet: 67,108,864) it is #VALUE!.
    {"SUM(MMULT(A1:A262144,B2))", "30"},
    {"COUNT(MMULT(A1:A262144,B2))", "262144"},
    {"MAX(MMULT(A1:IV262144,A1:A256))", "14"},  // row 5: B5*A2
    {"COUNT(MMULT(A1:A262144,A1:IV1))", "0"},
    {"SUM(MMULT(A1:A262144,A1:IV1))", "#VALUE!"},
};

} // namespace

TEST(FunctionCost, WholeSheetRangesCostTheirFilledCells)
{
    FakeSheet sheet;
    for (const auto& [address, content] :
         {std::pair{"A1", "1"}, {"A2", "2"}, {"A3", "3"}, {"A4", "x"}, {"A5", "=\"\""},
          {"B2", "5"}, {"B3", "x"}, {"B5", "7"}, {"IV262144", "1000"}, {"C9", "TRUE"}})
        sheet.set(address, content);
    constexpr qint64 kFilled = 10;
    for (const CostCase& c : kWholeSheet) {
        sheet.cellReads = 0;
        sheet.cellsVisited = 0;
        const Value got = formulatest::call(QString::fromLatin1(c.call), sheet);
        EXPECT_EQ(formulatest::describe(got), std::string(c.expected)) << "=" << c.call;
        // Each filled cell visited once and perhaps its partner in a second range read, plus the
        // one cell a lookup gives; MMULT reads its row and column (at most 256 cells each), and
        // read whole the filled cells of both its operands twice (once for their errors).
        const bool matrix = QString::fromLatin1(c.call).contains(QLatin1String("MMULT"));
        const qint64 bound = matrix ? 512 + 4 * kFilled : 2 * kFilled + 1;
        EXPECT_LE(sheet.cellReads + sheet.cellsVisited, bound) << "=" << c.call;
    }
}
