// The spreadsheet window's commands on a column of 100,000 cells, each given as a user gives it
// (real keys on the grid, the real clipboard) and timed until the window is idle again (its
// repaint done): a column of numbers pasted as another spreadsheet copies it, the column copied,
// the column emptied with Delete on its whole-column selection, a column of formulas pasted from
// the sheet's own copy (every formula's references moved), and the same column cut and pasted;
// the pasted column undone (Ctrl+Z) and redone (Ctrl+Y), and the Delete of a column undone.
// Ctrl+Down and Ctrl+End over the column. And the reference moving alone over 100,000 formulas.
#include "formula/MoveReferences.h"
#include "tools/sheet/SheetModel.h"
#include "tools/sheet/SpreadsheetControl.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

constexpr int kCells = 100000;

// A column of numbers as another spreadsheet copies it: one a line, CR LF after each.
QString numberColumn()
{
    QString text;
    for (int k = 0; k < kCells; ++k)
        text += QString::number(k % 9973) + QStringLiteral(".25\r\n");
    return text;
}

std::unique_ptr<SpreadsheetControl> shownSheet()
{
    auto control = std::make_unique<SpreadsheetControl>();
    control->resize(900, 600);
    control->show();
    control->setCurrentCell({0, 0});
    QCoreApplication::processEvents();
    return control;
}

void fillColumn(SheetModel* model, int column, const QString& prefix)
{
    std::vector<CellInput> inputs;
    for (int row = 0; row < kCells; ++row)
        inputs.push_back({{row, column}, prefix + QString::number(row + 1)});
    model->setInputs(inputs);
}

// The whole column, as a click on its header selects it.
void selectColumn(SpreadsheetControl* control, int column)
{
    const SheetModel* model = control->model();
    control->view()->selectionModel()->select(
        QItemSelection(model->index(0, column), model->index(model->rowCount() - 1, column)),
        QItemSelectionModel::ClearAndSelect);
}

void keyAndIdle(SpreadsheetControl* control, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(control->view(), key, modifiers);
    QCoreApplication::processEvents();
}

// Rounds of one command on a new window each: `prepare` outside the timing, `act` timed until
// idle, then `done` says whether the command did its work (outside the timing again).
void timeCommand(benchmark::State& state, const std::function<void(SpreadsheetControl*)>& prepare,
                 const std::function<void(SpreadsheetControl*)>& act,
                 const std::function<bool(const SheetModel*)>& done, const char* failure)
{
    bool wrong = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto control = shownSheet();
        prepare(control.get());
        state.ResumeTiming();
        act(control.get());
        state.PauseTiming();
        wrong = wrong || !done(control->model());
        control.reset();
        state.ResumeTiming();
    }
    if (wrong)
        state.SkipWithError(failure);
}

void BM_PasteColumnOfNumbers(benchmark::State& state)
{
    const QString text = numberColumn();
    timeCommand(
        state, [&text](SpreadsheetControl*) { QGuiApplication::clipboard()->setText(text); },
        [](SpreadsheetControl* c) { keyAndIdle(c, Qt::Key_V, Qt::ControlModifier); },
        [](const SheetModel* m) { return m->sheet().inputCount() == kCells; }, "not every cell pasted");
}
BENCHMARK(BM_PasteColumnOfNumbers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyColumn(benchmark::State& state)
{
    auto control = shownSheet();
    fillColumn(control->model(), 0, QStringLiteral("text "));
    selectColumn(control.get(), 0);
    for (auto _ : state)
        keyAndIdle(control.get(), Qt::Key_C, Qt::ControlModifier);
    if (QGuiApplication::clipboard()->text().count(QLatin1Char('\n')) != kCells)
        state.SkipWithError("not every cell copied");
}
BENCHMARK(BM_CopyColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

// A column of texts, or of formulas each reading the cell one column right of it, selected whole.
void columnSelected(SpreadsheetControl* control, const QString& prefix)
{
    fillColumn(control->model(), 0, prefix);
    selectColumn(control, 0);
}

void BM_DeleteWholeColumn(benchmark::State& state)
{
    timeCommand(
        state, [](SpreadsheetControl* c) { columnSelected(c, QString()); },
        [](SpreadsheetControl* c) { keyAndIdle(c, Qt::Key_Delete); },
        [](const SheetModel* m) { return m->sheet().inputCount() == 0; }, "cells left");
}
BENCHMARK(BM_DeleteWholeColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteOwnFormulaColumn(benchmark::State& state)
{
    timeCommand(
        state,
        [](SpreadsheetControl* c) {
            columnSelected(c, QStringLiteral("=B"));
            keyAndIdle(c, Qt::Key_C, Qt::ControlModifier);
            c->setCurrentCell({0, 2});
        },
        [](SpreadsheetControl* c) { keyAndIdle(c, Qt::Key_V, Qt::ControlModifier); },
        [](const SheetModel* m) { return m->sheet().input({kCells - 1, 2}) == QStringLiteral("=D%1").arg(kCells); },
        "references not moved");
}
BENCHMARK(BM_PasteOwnFormulaColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

// Cut and pasted one column to the right: the formulas keep reading the cells they read.
void BM_CutAndPasteFormulaColumn(benchmark::State& state)
{
    timeCommand(
        state, [](SpreadsheetControl* c) { columnSelected(c, QStringLiteral("=B")); },
        [](SpreadsheetControl* c) {
            keyAndIdle(c, Qt::Key_X, Qt::ControlModifier);
            c->setCurrentCell({0, 2});
            keyAndIdle(c, Qt::Key_V, Qt::ControlModifier);
        },
        [](const SheetModel* m) { return m->sheet().input({kCells - 1, 2}) == QStringLiteral("=B%1").arg(kCells); },
        "the formulas do not read the same cells");
}
BENCHMARK(BM_CutAndPasteFormulaColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

// The column of numbers pasted (outside the timing), then taken back.
void BM_UndoPastedColumn(benchmark::State& state)
{
    const QString text = numberColumn();
    timeCommand(
        state,
        [&text](SpreadsheetControl* c) {
            QGuiApplication::clipboard()->setText(text);
            keyAndIdle(c, Qt::Key_V, Qt::ControlModifier);
        },
        [](SpreadsheetControl* c) { keyAndIdle(c, Qt::Key_Z, Qt::ControlModifier); },
        [](const SheetModel* m) { return m->sheet().inputCount() == 0; }, "cells left");
}
BENCHMARK(BM_UndoPastedColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RedoPastedColumn(benchmark::State& state)
{
    const QString text = numberColumn();
    timeCommand(
        state,
        [&text](SpreadsheetControl* c) {
            QGuiApplication::clipboard()->setText(text);
            keyAndIdle(c, Qt::Key_V, Qt::ControlModifier);
            keyAndIdle(c, Qt::Key_Z, Qt::ControlModifier);
        },
        [](SpreadsheetControl* c) { keyAndIdle(c, Qt::Key_Y, Qt::ControlModifier); },
        [](const SheetModel* m) { return m->sheet().inputCount() == kCells; }, "not every cell back");
}
BENCHMARK(BM_RedoPastedColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

// A column of formulas emptied with Delete (outside the timing), then taken back: every formula
// read and calculated again.
void BM_UndoDeleteOfFormulaColumn(benchmark::State& state)
{
    timeCommand(
        state,
        [](SpreadsheetControl* c) {
            columnSelected(c, QStringLiteral("=B"));
            keyAndIdle(c, Qt::Key_Delete);
        },
        [](SpreadsheetControl* c) { keyAndIdle(c, Qt::Key_Z, Qt::ControlModifier); },
        [](const SheetModel* m) { return m->sheet().inputCount() == kCells; }, "not every cell back");
}
BENCHMARK(BM_UndoDeleteOfFormulaColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

// Rounds of one key on the same window, each from A1 (put back outside the timing) and timed
// until the window is idle (the grid scrolled and repainted); the key has to reach `reached`.
void timeKeyFromA1(benchmark::State& state, SpreadsheetControl* control, Qt::Key key,
                   Qt::KeyboardModifiers modifiers, sheet::CellPos reached, const char* failure)
{
    QCoreApplication::processEvents();
    bool wrong = false;
    for (auto _ : state) {
        state.PauseTiming();
        control->setCurrentCell({0, 0});
        QCoreApplication::processEvents();
        state.ResumeTiming();
        keyAndIdle(control, key, modifiers);
        state.PauseTiming();
        wrong = wrong || !(control->currentCell() == reached);
        state.ResumeTiming();
    }
    if (wrong)
        state.SkipWithError(failure);
}

// Ctrl+Down over a filled column of 100,000 cells, from its first cell to its last: the press
// goes the length of the block.
void BM_CtrlDownOverFilledColumn(benchmark::State& state)
{
    auto control = shownSheet();
    fillColumn(control->model(), 0, QString());
    timeKeyFromA1(state, control.get(), Qt::Key_Down, Qt::ControlModifier, {kCells - 1, 0},
                  "not at the column's last cell");
}
BENCHMARK(BM_CtrlDownOverFilledColumn)->Unit(benchmark::kMillisecond)->Iterations(20);

// Ctrl+End on a sheet with a column of 100,000 cells and a few cells in other columns.
void BM_CtrlEndOverFilledColumn(benchmark::State& state)
{
    auto control = shownSheet();
    fillColumn(control->model(), 0, QString());
    control->model()->setInput({7, 5}, QStringLiteral("x"));
    timeKeyFromA1(state, control.get(), Qt::Key_End, Qt::ControlModifier, {kCells - 1, 5},
                  "not at the last filled row and column");
}
BENCHMARK(BM_CtrlEndOverFilledColumn)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MoveReferences(benchmark::State& state)
{
    QStringList formulas;
    for (int k = 1; k <= kCells; ++k)
        formulas << QStringLiteral("=A%1*$B$1+SUM(C%1:D%2)").arg(k).arg(k + 9);
    for (auto _ : state) {
        for (const QString& f : formulas)
            benchmark::DoNotOptimize(formula::moveReferences(f, 3, 1));
    }
}
BENCHMARK(BM_MoveReferences)->Unit(benchmark::kMillisecond);

} // namespace
