// The spreadsheet's recalculation and what its cells cost, through the Sheet's own calls:
// - a chain of 10,000 and one of 100,000 cells (A2 is =A1+1, and so on) changed at its top:
//   the change and reading the foot, which must show the top's value plus the chain's length;
// - =SUM(D:D) over 100,000 numbers after an edit of one of them;
// - typing 10,000 formulas =A{k}*2+SUM(A1:A{k}) one by one into column B, beside the numbers
//   of A1:A10000 typed first (not timed): every formula sums a longer range;
// - typing 100,000 texts, then 100,000 others over the same cells, and clearing the sheet: its
//   time, and the heap the sheet still holds after the clear (kept_MB, from mallinfo2), beside
//   what the process's resident memory grew by (resident_MiB: freed memory that the heap keeps
//   for later counts there too);
// - a whole-sheet SUM over 1,000 filled cells after one edit inside its range, nested MIN/MAX
//   (which should grow with the depth, not its square), a chain of divisions typed up to the
//   formula length bound (which should grow with the length), a new sheet with one formula
//   (what opening the spreadsheet window costs it), and a dozen typical inputs typed into a
//   sheet that is then cleared (what the formula fuzz target does with each input);
// - typing 100,000 numbers one by one down a column, in the forms users type them ("1250",
//   "3.5", "-0.25", "8%", "12.5%", "1,000", "1,234.5", "1e3"), and 100,000 words that are no
//   number (each is read as a number first).
//
// Each case runs alone with --benchmark_filter. Without a filter the program runs each case in
// a process of its own and names a case that crashes (a recalculation that recurses past the
// stack), so that the others' figures still show.
#include "support/ProcessMemory.h"
#include "support/QtBenchmarkApp.h"
#include "tools/sheet/Sheet.h"

#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using sheet::CellPos;

namespace {

// Bytes of the heap in use: small blocks and mapped ones.
double heapInUseMB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1e6;
}

void chainChangedAtItsTop(benchmark::State& state, int length)
{
    Sheet sheet;
    sheet.setInput(CellPos{0, 0}, QStringLiteral("1"));
    for (int k = 1; k < length; ++k)
        sheet.setInput(CellPos{k, 0}, QStringLiteral("=A%1+1").arg(k));
    const CellPos foot{length - 1, 0};
    int top = 1;
    for (auto _ : state) {
        sheet.setInput(CellPos{0, 0}, QString::number(++top));
        const QString shown = sheet.display(foot);
        benchmark::DoNotOptimize(shown);
        if (shown != QString::number(top + length - 1)) {
            state.SkipWithError(qPrintable(QStringLiteral("the foot shows ") + shown));
            break;
        }
    }
}

void BM_Chain10000ChangedAtItsTop(benchmark::State& state) { chainChangedAtItsTop(state, 10000); }
BENCHMARK(BM_Chain10000ChangedAtItsTop)->Unit(benchmark::kMillisecond);

void BM_Chain100000ChangedAtItsTop(benchmark::State& state) { chainChangedAtItsTop(state, 100000); }
BENCHMARK(BM_Chain100000ChangedAtItsTop)->Unit(benchmark::kMillisecond);

void BM_ColumnSumAfterAnEdit(benchmark::State& state)
{
    constexpr int kNumbers = 100000;
    Sheet sheet;
    qint64 sum = 0;
    for (int k = 0; k < kNumbers; ++k) {
        sheet.setInput(CellPos{k, 3}, QString::number(k % 100));
        sum += k % 100;
    }
    sheet.setInput(QStringLiteral("E1"), QStringLiteral("=SUM(D:D)"));
    const CellPos edited{kNumbers / 2, 3};
    int value = (kNumbers / 2) % 100;
    for (auto _ : state) {
        sum -= value;
        value = (value + 1) % 100;
        sum += value;
        sheet.setInput(edited, QString::number(value));
        const QString shown = sheet.display(QStringLiteral("E1"));
        benchmark::DoNotOptimize(shown);
        if (shown != QString::number(sum)) {
            state.SkipWithError(qPrintable(QStringLiteral("the sum shows ") + shown));
            break;
        }
    }
}
BENCHMARK(BM_ColumnSumAfterAnEdit)->Unit(benchmark::kMillisecond);

void BM_TypingFormulasThatSumALongerRangeEach(benchmark::State& state)
{
    constexpr int kRows = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<Sheet>();
        for (int k = 0; k < kRows; ++k)
            sheet->setInput(CellPos{k, 0}, QString::number(k + 1));
        state.ResumeTiming();
        for (int k = 0; k < kRows; ++k)
            sheet->setInput(CellPos{k, 1}, QStringLiteral("=A%1*2+SUM(A1:A%1)").arg(k + 1));
        const QString shown = sheet->display(CellPos{kRows - 1, 1});
        benchmark::DoNotOptimize(shown);
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
        if (shown != QString::number(qint64(kRows) * 2 + qint64(kRows) * (kRows + 1) / 2)) {
            state.SkipWithError(qPrintable(QStringLiteral("the last formula shows ") + shown));
            break;
        }
    }
}
BENCHMARK(BM_TypingFormulasThatSumALongerRangeEach)->Unit(benchmark::kMillisecond);

void BM_TextsTypedTwiceThenCleared(benchmark::State& state)
{
    constexpr int kCells = 100000;
    // The texts exist before the sheet and after it: their own memory is not the sheet's.
    QStringList first, second;
    for (int k = 0; k < kCells; ++k) {
        first << QStringLiteral("item %1 of the first list").arg(k);
        second << QStringLiteral("item %1 of the second list").arg(k);
    }
    bool measured = false;
    for (auto _ : state) {
        const double heapBefore = heapInUseMB(), residentBefore = processmemory::residentMiB();
        Sheet sheet;
        for (int k = 0; k < kCells; ++k)
            sheet.setInput(CellPos{k, 0}, first[k]);
        for (int k = 0; k < kCells; ++k)
            sheet.setInput(CellPos{k, 0}, second[k]);
        sheet.clear();
        benchmark::DoNotOptimize(sheet.inputCount());
        if (!measured) {
            // The first round's: a later round finds the heap already grown.
            state.counters["kept_MB"] = heapInUseMB() - heapBefore;
            state.counters["resident_MiB"] = processmemory::residentMiB() - residentBefore;
            measured = true;
        }
    }
}
BENCHMARK(BM_TextsTypedTwiceThenCleared)->Unit(benchmark::kMillisecond);

void fill(Sheet& sheet, int cells)
{
    for (int k = 0; k < cells; ++k)
        sheet.setInput(CellPos{k / 10, 2 + k % 10}, QString::number(k));
}

void BM_WholeSheetSumAfterAnEdit(benchmark::State& state)
{
    Sheet sheet;
    fill(sheet, 1000);
    sheet.setInput(QStringLiteral("A1"), QStringLiteral("=SUM(C1:IV262144)"));
    int value = 0;
    for (auto _ : state) {
        sheet.setInput(CellPos{5, 5}, QString::number(++value));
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

void BM_DivisionChainTyped(benchmark::State& state)
{
    const int operands = static_cast<int>(state.range(0));
    const QString formula = QStringLiteral("=1") + QStringLiteral("/1").repeated(operands - 1);
    Sheet sheet;
    for (auto _ : state) {
        sheet.setInput(QStringLiteral("B2"), formula);
        benchmark::DoNotOptimize(sheet.display(QStringLiteral("B2")));
    }
    state.SetComplexityN(operands);
}
BENCHMARK(BM_DivisionChainTyped)->Arg(500)->Arg(1000)->Arg(4000)->Complexity()->Unit(benchmark::kMicrosecond);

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

void typeDownAColumn(benchmark::State& state, const QStringList& forms)
{
    constexpr int kCells = 100000;
    QStringList typed;
    for (int k = 0; k < kCells; ++k)
        typed << forms[k % forms.size()];
    for (auto _ : state) {
        Sheet sheet(QStringLiteral("Sheet1"), QLocale::c());
        for (int k = 0; k < kCells; ++k)
            sheet.setInput(CellPos{k, 0}, typed[k]);
        benchmark::DoNotOptimize(sheet.inputCount());
    }
}

void BM_NumbersTypedDownAColumn(benchmark::State& state)
{
    typeDownAColumn(state, {QStringLiteral("1250"), QStringLiteral("3.5"), QStringLiteral("-0.25"),
                            QStringLiteral("8%"), QStringLiteral("12.5%"), QStringLiteral("1,000"),
                            QStringLiteral("1,234.5"), QStringLiteral("1e3")});
}
BENCHMARK(BM_NumbersTypedDownAColumn)->Unit(benchmark::kMillisecond);

void BM_WordsTypedDownAColumn(benchmark::State& state)
{
    typeDownAColumn(state, {QStringLiteral("apple"), QStringLiteral("Net revenue"), QStringLiteral("12a"),
                            QStringLiteral("Q3 total"), QStringLiteral("n/a")});
}
BENCHMARK(BM_WordsTypedDownAColumn)->Unit(benchmark::kMillisecond);

// Runs this program (named argv0 to itself) with `args`; its output goes to `out` when given,
// else where this program's goes. Returns the wait status.
int runSelf(const char* argv0, const std::vector<std::string>& args, std::string* out)
{
    int pipeEnds[2] = {-1, -1};
    if (out && pipe(pipeEnds) != 0)
        return -1;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (out) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        }
        std::vector<char*> argv{const_cast<char*>(argv0)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    if (out) {
        close(pipeEnds[1]);
        char buffer[4096];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            out->append(buffer, std::size_t(n));
        close(pipeEnds[0]);
    }
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) < 0)
        return -1;
    return status;
}

// Each case (a family with its arguments) in a process of its own; 1 when one failed.
int runEachAlone(const char* argv0, const std::vector<std::string>& passed)
{
    std::string listing;
    if (runSelf(argv0, {"--benchmark_list_tests=true"}, &listing) != 0) {
        std::fprintf(stderr, "the cases could not be listed\n");
        return 1;
    }
    std::vector<std::string> families;
    for (std::size_t at = 0; at < listing.size();) {
        const std::size_t end = std::min(listing.find('\n', at), listing.size());
        const std::string name = listing.substr(at, end - at);
        const std::string family = name.substr(0, name.find('/'));
        if (!family.empty() && (families.empty() || families.back() != family))
            families.push_back(family);
        at = end + 1;
    }
    int result = 0;
    for (const std::string& family : families) {
        std::vector<std::string> args{"--benchmark_filter=^" + family + "(/|$)"};
        args.insert(args.end(), passed.begin(), passed.end());
        const int status = runSelf(argv0, args, nullptr);
        if (WIFSIGNALED(status)) {
            std::printf("%s: crash (signal %d)\n", family.c_str(), WTERMSIG(status));
            result = 1;
        } else if (status != 0) {
            std::printf("%s: failed (status %d)\n", family.c_str(), WIFEXITED(status) ? WEXITSTATUS(status) : status);
            result = 1;
        }
        std::fflush(stdout);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> passed;
    bool chosen = false;
    for (int k = 1; k < argc; ++k) {
        passed.emplace_back(argv[k]);
        chosen = chosen || std::strncmp(argv[k], "--benchmark_filter", 18) == 0
                 || std::strncmp(argv[k], "--benchmark_list_tests", 22) == 0;
    }
    if (!chosen)
        return runEachAlone(argv[0], passed);
    const QtBenchmarkApp app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
