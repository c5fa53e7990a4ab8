// The spreadsheet's recalculation and the usual order's brackets over a chain of divisions up to
// the formula length bound (which should grow with the length): a whole-sheet SUM over 1,000 filled cells after one edit
// inside its range, and chains of nested MIN/MAX (which should grow with the depth, not its
// square). And what a sheet costs to make and to empty: a new sheet with one formula (what
// opening the spreadsheet window costs it), and a dozen typical inputs typed into a sheet that
// is then cleared (what the formula fuzz target does with each input).
#include "tools/sheet/Sheet.h"
#include "tools/sheet/SheetPrecedence.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

void fill(Sheet& sheet, int cells)
{
    for (int k = 0; k < cells; ++k)
        sheet.setInput(sheet::CellPos{k / 10, 2 + k % 10}, QString::number(k));
}

void BM_WholeSheetSumAfterAnEdit(benchmark::State& state)
{
    Sheet sheet;
    fill(sheet, 1000);
    sheet.setInput(QStringLiteral("A1"), QStringLiteral("=SUM(C1:IV262144)"));
    int value = 0;
    for (auto _ : state) {
        sheet.setInput(sheet::CellPos{5, 5}, QString::number(++value));
        benchmark::DoNotOptimize(sheet.display(QStringLiteral("A1")));
    }
}
BENCHMARK(BM_WholeSheetSumAfterAnEdit)->Unit(benchmark::kMillisecond);

void BM_NestedMinMax(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    QString formula = QStringLiteral("=");
    for (int k = 0; k < depth; ++k)
        formula += k % 2 ? QStringLiteral("MIN(") : QStringLiteral("MAX(");
    formula += QStringLiteral("A1") + QString(depth, QLatin1Char(')'));
    for (auto _ : state) {
        Sheet sheet;
        sheet.setInput(QStringLiteral("A1"), QStringLiteral("3"));
        sheet.setInput(QStringLiteral("B1"), formula);
        benchmark::DoNotOptimize(sheet.display(QStringLiteral("B1")));
    }
    state.SetComplexityN(depth);
}
BENCHMARK(BM_NestedMinMax)->Arg(16)->Arg(32)->Arg(64)->Complexity()->Unit(benchmark::kMillisecond);

void BM_UsualOrderOfADivisionChain(benchmark::State& state)
{
    const int operands = static_cast<int>(state.range(0));
    QString formula = QStringLiteral("1");
    for (int k = 1; k < operands; ++k)
        formula += QStringLiteral("/1");
    for (auto _ : state)
        benchmark::DoNotOptimize(sheet::withUsualOrder(formula));
    state.SetComplexityN(operands);
}
BENCHMARK(BM_UsualOrderOfADivisionChain)->Arg(500)->Arg(1000)->Arg(4000)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_NewSheet(benchmark::State& state)
{
    for (auto _ : state) {
        Sheet sheet;
        sheet.setInput(QStringLiteral("A1"), QStringLiteral("=1+1"));
        benchmark::DoNotOptimize(sheet.display(QStringLiteral("A1")));
    }
}
BENCHMARK(BM_NewSheet)->Unit(benchmark::kMicrosecond);

void BM_TypeAndClear(benchmark::State& state)
{
    const QStringList inputs = {
        QStringLiteral("12"), QStringLiteral("3.5"), QStringLiteral("label"), QStringLiteral("=A1*B1"),
        QStringLiteral("=SUM(A1:D1)"), QStringLiteral("=MAX(A1:A9, 2)"), QStringLiteral("=A3&\"!\""),
        QStringLiteral("=IF(A1>B1,\"yes\",\"no\")"), QStringLiteral("=AVERAGE(A1:B1)"), QStringLiteral("=SUM("),
        QStringLiteral("=NOSUCH(1)"), QStringLiteral("=LEN(C1)+COUNT(A1:C3)")};
    Sheet sheet;
    for (auto _ : state) {
        for (int k = 0; k < inputs.size(); ++k)
            sheet.setInput(sheet::CellPos{k / 4, k % 4}, inputs[k]);
        benchmark::DoNotOptimize(sheet.display(QStringLiteral("D3")));
        sheet.clear();
    }
}
BENCHMARK(BM_TypeAndClear)->Unit(benchmark::kMicrosecond);

} // namespace
