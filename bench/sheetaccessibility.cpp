// Selecting the whole sheet and a whole column of the spreadsheet component where a screen
// reader listens: on an X display of its own with the accessibility bus running and Qt's
// accessibility on (the program runs itself again under tests/run-under-window-manager and
// tests/run-with-accessibility-bus). Each timed until the window is idle again: Ctrl+A on the
// empty sheet, and the click on a cell that ends that selection; a click on a column's header,
// and the click on a cell that ends it.
#include "support/QtBenchmarkApp.h"
#include "tools/sheet/SpreadsheetControl.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kWrapped = "BRENLOW_BENCH_ACCESSIBILITY_BUS";

std::unique_ptr<SpreadsheetControl> shownSheet()
{
    auto control = std::make_unique<SpreadsheetControl>();
    control->resize(900, 600);
    control->show();
    QTest::qWaitForWindowExposed(control.get());
    control->setCurrentCell({0, 0});
    QCoreApplication::processEvents();
    return control;
}

void idle() { QCoreApplication::processEvents(); }

void clickCell(QTableView* view, int row, int column)
{
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    idle();
}

void clickColumnHeader(QTableView* view, int column)
{
    QHeaderView* header = view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    idle();
}

qsizetype selectedCells(const QTableView* view)
{
    qsizetype cells = 0;
    for (const QItemSelectionRange& range : view->selectionModel()->selection())
        cells += qsizetype(range.height()) * range.width();
    return cells;
}

// Rounds of `select` then the click that ends the selection, each timed on its own (manual
// time: the selection's figure, the ending click's as a counter).
void timeSelection(benchmark::State& state, void (*select)(QTableView*), qsizetype cells)
{
    auto control = shownSheet();
    QTableView* view = control->view();
    double ending = 0;
    bool wrong = false;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        select(view);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        wrong = wrong || selectedCells(view) != cells;
        timer.restart();
        clickCell(view, 2, 1);
        ending += double(timer.nsecsElapsed()) / 1e6;
        wrong = wrong || selectedCells(view) != 1;
    }
    state.counters["ending_click_ms"] = benchmark::Counter(ending / double(state.iterations()));
    if (wrong)
        state.SkipWithError("the selection is not what was selected");
}

void BM_SelectAllThenClick(benchmark::State& state)
{
    timeSelection(
        state,
        [](QTableView* view) {
            QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
            idle();
        },
        qsizetype(262144) * 256);
}
BENCHMARK(BM_SelectAllThenClick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_SelectColumnThenClick(benchmark::State& state)
{
    timeSelection(state, [](QTableView* view) { clickColumnHeader(view, 3); }, 262144);
}
BENCHMARK(BM_SelectColumnThenClick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // First run: once more, on a display of its own with the accessibility bus.
    if (qEnvironmentVariableIsEmpty(kWrapped)) {
        setenv(kWrapped, "1", 1);
        char self[4096] = {};
        if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
            return 1;
        std::vector<char*> args{const_cast<char*>(BRENLOW_SOURCE_DIR "/tests/run-under-window-manager"),
                                const_cast<char*>(BRENLOW_SOURCE_DIR "/tests/run-with-accessibility-bus"), self};
        for (int k = 1; k < argc; ++k)
            args.push_back(argv[k]);
        args.push_back(nullptr);
        execv(args[0], args.data());
        std::perror("bench-sheetaccessibility: the display could not be started");
        return 1;
    }
    QtBenchmarkApp app(argc, argv);
    // The platform's accessibility comes on once it has reached the accessibility bus.
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 10000)
        QTest::qWait(20);
    if (!QAccessible::isActive()) {
        std::fprintf(stderr, "bench-sheetaccessibility: accessibility is not on\n");
        return 1;
    }
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
