// Undo and redo of the spreadsheet's changes of cells: each change (a cell typed in the grid or
// the formula bar, Delete, BackSpace then Enter, a paste, a cut, a cut's paste) is one step that
// Ctrl+Z takes back and Ctrl+Y or Ctrl+Shift+Z makes again, with real keys on the grid. The
// step's cells become the selection, and the formulas that read them calculate anew, once. The
// history's bound on the memory its steps hold is checked on the history alone.
#include "SheetWindowTest.h"

#include <functional>

using sheet::CellPos;
using sheet::CellRange;
using sheet::UndoHistory;

namespace {

// ---- the history alone -------------------------------------------------------------------

std::vector<CellInput> cells(int count, const QString& text = QStringLiteral("x"))
{
    std::vector<CellInput> inputs;
    for (int row = 0; row < count; ++row)
        inputs.push_back({CellPos{row, 0}, text});
    return inputs;
}

const CellRange kA1{{0, 0}, {0, 0}};

QString noInput(const CellPos&) { return QString(); }

// The ids the history undoes, newest first, until it has nothing left.
std::vector<quint64> undoAll(UndoHistory& history)
{
    std::vector<quint64> ids;
    while (const auto change = history.undo(noInput))
        ids.push_back(change->id);
    return ids;
}

struct BoundCase
{
    const char* name;
    UndoHistory::Limits limits;
    std::vector<int> stepCells;  // the cells of each step recorded, in order
    int textLength;              // of each cell's text
    std::vector<int> keptSteps;  // the steps left, newest first (1: the first recorded)
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class UndoHistoryBound : public ::testing::TestWithParam<BoundCase>
{
};

TEST_P(UndoHistoryBound, DropsTheOldestStepsPastALimitAndKeepsTheNewest)
{
    const BoundCase& c = GetParam();
    UndoHistory history(c.limits);
    for (int n : c.stepCells)
        history.record(cells(n, QString(c.textLength, QLatin1Char('x'))), kA1);
    EXPECT_LE(history.heldCells(), std::max<qint64>(c.limits.cells, c.stepCells.back()));
    const std::vector<quint64> ids = undoAll(history);
    EXPECT_EQ(ids, std::vector<quint64>(c.keptSteps.begin(), c.keptSteps.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, UndoHistoryBound,
    ::testing::Values(BoundCase{"steps", {3, 1000, 1000}, {1, 1, 1, 1, 1}, 1, {5, 4, 3}},
                      BoundCase{"cells", {100, 10, 1000}, {4, 4, 4}, 1, {3, 2}},
                      BoundCase{"characters", {100, 1000, 30}, {2, 2, 2, 2}, 5, {4, 3, 2}},
                      BoundCase{"newest over every limit kept alone", {100, 10, 1000}, {4, 4, 50}, 1, {3}},
                      BoundCase{"within the limits all kept", {100, 1000, 1000}, {2, 3, 4}, 1, {3, 2, 1}}),
    [](const ::testing::TestParamInfo<BoundCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(UndoHistory, HoldsAThousandStepsAndAMillionCellsAtMostByDefault)
{
    UndoHistory history;
    for (int k = 0; k < 1001; ++k)
        history.record(cells(1), kA1);
    EXPECT_EQ(history.undoCount(), 1000) << "at least 100 steps, at most 1,000";
    EXPECT_EQ(history.limits().cells, 1'000'000);
    EXPECT_EQ(history.limits().characters, 16 << 20);
}

// An undo swaps what a step holds for the cells' present inputs, which its redo sets again; a
// new step drops the steps undone.
TEST(UndoHistory, AnUndoneStepHoldsThePresentInputsForItsRedo)
{
    UndoHistory history;
    history.record({{CellPos{0, 0}, QString()}}, kA1);  // A1 was empty, now "typed"
    const auto present = [](const CellPos&) { return QStringLiteral("typed"); };
    const auto undone = history.undo(present);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->inputs.front().text, QString());
    EXPECT_EQ(history.heldCharacters(), 5) << "now holds \"typed\" for the redo";
    const auto redone = history.redo(noInput);
    ASSERT_TRUE(redone);
    EXPECT_EQ(redone->inputs.front().text, QStringLiteral("typed"));
    EXPECT_EQ(history.heldCharacters(), 0);

    history.undo(present);
    history.record(cells(1), kA1);
    EXPECT_EQ(history.redoCount(), 0);
    EXPECT_FALSE(history.redo(noInput));
}

// ---- the sheet's window ------------------------------------------------------------------

class SheetUndoTest : public SheetWindowTest
{
protected:
    void fill()
    {
        set("A1", QStringLiteral("1"));
        set("A2", QStringLiteral("2"));
        set("A3", QStringLiteral("3"));
        set("C1", QStringLiteral("=SUM(A1:A3)"));
        set("C2", QStringLiteral("=A2*10"));
    }

    // Every filled cell of A1:F8 with its input and value, one a line.
    QString state() const
    {
        QString out;
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 6; ++column) {
                const CellPos pos{row, column};
                const QString typed = model->sheet().input(pos);
                if (!typed.isEmpty())
                    out += sheet::addressText(pos) + QStringLiteral(": ") + typed + QStringLiteral(" -> ")
                           + model->sheet().display(pos) + QLatin1Char('\n');
            }
        }
        return out;
    }

    // The selection as "A1:B2" (one range), the current cell after a '@'.
    QString selection() const
    {
        const QItemSelection s = view->selectionModel()->selection();
        QString out;
        for (const QItemSelectionRange& r : s)
            out += sheet::addressText({r.top(), r.left()}) + QLatin1Char(':') + sheet::addressText({r.bottom(), r.right()});
        const QModelIndex current = view->currentIndex();
        return out + QLatin1Char('@') + sheet::addressText({current.row(), current.column()});
    }

    void undoKey() { key(Qt::Key_Z, Qt::ControlModifier); }
    void redoKey() { key(Qt::Key_Y, Qt::ControlModifier); }
    void otherRedoKey() { key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    // Types `text` over the current cell's input in the grid's editor, then Enter.
    void typeInGrid(const QString& text)
    {
        key(Qt::Key_F2);
        QLineEdit* edit = editor();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        settle();
    }
};

class SheetUndoStep;

struct StepCase
{
    const char* name;
    std::function<void(SheetUndoStep&)> before;  // not part of the step (a cut before its paste)
    std::function<void(SheetUndoStep&)> step;
    const char* selection;  // what undo and redo select: the cells the step changed
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class SheetUndoStep : public SheetUndoTest, public ::testing::WithParamInterface<StepCase>
{
public:
    // What the tests may call of the fixture from a case's lambdas.
    using SheetUndoTest::clipboard;
    using SheetUndoTest::control;
    using SheetUndoTest::editor;
    using SheetUndoTest::key;
    using SheetUndoTest::select;
    using SheetUndoTest::settle;
    using SheetUndoTest::typeInGrid;
};

TEST_P(SheetUndoStep, IsUndoneAndRedoneWithItsCellsSelectedAndCalculatedAnew)
{
    const StepCase& c = GetParam();
    open();
    fill();
    if (c.before)
        c.before(*this);
    const QString before = state();
    c.step(*this);
    const QString after = state();
    ASSERT_NE(after, before) << "the step changed nothing";
    const QString current = QString::fromLatin1(c.selection).section(QLatin1Char('@'), 1);

    select("F8", "F8");
    undoKey();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(selection(), QString::fromLatin1(c.selection));
    EXPECT_EQ(control->formulaEdit()->text(), model->sheet().input(*sheet::parseAddress(current)))
        << "the formula bar shows the current cell";

    select("F8", "F8");
    redoKey();
    EXPECT_EQ(state(), after);
    EXPECT_EQ(selection(), QString::fromLatin1(c.selection));

    undoKey();
    EXPECT_EQ(state(), before);
    otherRedoKey();
    EXPECT_EQ(state(), after) << "Ctrl+Shift+Z redoes too";
}

// The sheet: A1 1, A2 2, A3 3, C1 =SUM(A1:A3) (6), C2 =A2*10 (20).
INSTANTIATE_TEST_SUITE_P(
    Steps, SheetUndoStep,
    ::testing::Values(
        StepCase{"TypedInTheGrid", nullptr,
                 [](SheetUndoStep& t) {
                     t.select("A2", "A2");
                     t.typeInGrid(QStringLiteral("7"));
                 },
                 "A2:A2@A2"},
        StepCase{"TypedInTheFormulaBar", nullptr,
                 [](SheetUndoStep& t) {
                     t.select("A2", "A2");
                     QLineEdit* bar = t.control->formulaEdit();
                     bar->setFocus();
                     bar->selectAll();
                     QTest::keyClicks(bar, QStringLiteral("=4*5"));
                     QTest::keyClick(bar, Qt::Key_Return);
                 },
                 "A2:A2@A2"},
        StepCase{"Delete", nullptr,
                 [](SheetUndoStep& t) {
                     t.select("A1", "A2");
                     t.key(Qt::Key_Delete);
                 },
                 "A1:A2@A1"},
        StepCase{"BackSpaceThenEnter", nullptr,
                 [](SheetUndoStep& t) {
                     t.select("A2", "A2");
                     t.key(Qt::Key_Backspace);
                     QLineEdit* edit = t.editor();
                     ASSERT_NE(edit, nullptr);
                     QTest::keyClick(edit, Qt::Key_Return);
                     t.settle();
                 },
                 "A2:A2@A2"},
        StepCase{"PasteOverFilledCells", nullptr,
                 [](SheetUndoStep& t) {
                     QGuiApplication::clipboard()->setText(QStringLiteral("8\n9\n"));
                     t.select("A2", "A2");
                     t.key(Qt::Key_V, Qt::ControlModifier);
                 },
                 "A2:A3@A2"},
        StepCase{"Cut", nullptr,
                 [](SheetUndoStep& t) {
                     t.select("A2", "A3");
                     t.key(Qt::Key_X, Qt::ControlModifier);
                 },
                 "A2:A3@A2"},
        // The paste of a cut moves the cells and rewrites the formula that reads them (C2).
        StepCase{"CutsPaste",
                 [](SheetUndoStep& t) {
                     t.select("A2", "A3");
                     t.key(Qt::Key_X, Qt::ControlModifier);
                 },
                 [](SheetUndoStep& t) {
                     t.select("E5", "E5");
                     t.key(Qt::Key_V, Qt::ControlModifier);
                 },
                 "E5:E6@E5"}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The cells undone and redone calculate once as a batch: the formula that reads them all once,
// each formula put back once.
TEST_F(SheetUndoTest, AnUndoneOrRedoneStepIsCalculatedOnceAsABatch)
{
    open();
    constexpr int kPasted = 300;
    prepareFormulasToPasteUnderASum(kPasted);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(value("C1"), QString::number(kPasted));

    qint64 before = model->sheet().calculationCount();
    undoKey();
    EXPECT_EQ(model->sheet().calculationCount() - before, 1) << "the sum alone: the pasted cells are empty";
    EXPECT_EQ(value("C1"), QStringLiteral("0"));
    before = model->sheet().calculationCount();
    redoKey();
    EXPECT_EQ(model->sheet().calculationCount() - before, kPasted + 1);
    EXPECT_EQ(value("C1"), QString::number(kPasted));
}

// Many steps, each taken back and made again in turn; past the first step Ctrl+Z does nothing,
// and past the last one Ctrl+Y does nothing.
TEST_F(SheetUndoTest, HundredsOfStepsAreUndoneAndRedoneInTurn)
{
    open();
    constexpr int kSteps = 150;
    for (int row = 0; row < kSteps; ++row)
        model->setInput({row, 0}, QString::number(row + 1));
    set("B1", QStringLiteral("=SUM(A:A)"));
    for (int k = 0; k < kSteps + 1; ++k)
        undoKey();
    EXPECT_EQ(model->sheet().inputCount(), 0);
    EXPECT_EQ(selection(), QStringLiteral("A1:A1@A1")) << "the first step's cell";
    undoKey();
    for (int k = 0; k < kSteps + 1; ++k)
        redoKey();
    EXPECT_EQ(input("A150"), QStringLiteral("150"));
    EXPECT_EQ(value("B1"), QString::number(kSteps * (kSteps + 1) / 2));
    EXPECT_EQ(selection(), QStringLiteral("B1:B1@B1"));
    redoKey();
    EXPECT_EQ(model->sheet().inputCount(), kSteps + 1);
}

// While a cell's editor is open, Ctrl+Z is the editor's: it takes back what was typed there,
// and the sheet's last step stays.
TEST_F(SheetUndoTest, CtrlZInAnOpenEditorIsTheEditors)
{
    open();
    set("A1", QStringLiteral("1"));
    set("B1", QStringLiteral("last step"));
    select("A1", "A1");
    key(Qt::Key_F2);
    QLineEdit* edit = editor();
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("23"));
    ASSERT_EQ(edit->text(), QStringLiteral("123"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(edit->text(), QStringLiteral("123")) << "the editor's own undo";
    EXPECT_EQ(editor(), edit) << "still open";
    EXPECT_EQ(input("B1"), QStringLiteral("last step"));
    QTest::keyClick(edit, Qt::Key_Escape);
    settle();
    EXPECT_EQ(input("A1"), QStringLiteral("1"));
    undoKey();
    EXPECT_EQ(input("B1"), QString()) << "the sheet's Ctrl+Z once the editor is closed";
}

// A cut taken back puts its cells back: its paste is then a copy of them, which moves nothing
// and rewrites no formula that reads them. Made again, the cut is pasted as a move.
TEST_F(SheetUndoTest, ACutUndoneIsPastedAsACopy)
{
    open();
    set("A1", QStringLiteral("=B1"));
    set("B1", QStringLiteral("4"));
    set("D1", QStringLiteral("=A1*2"));
    select("A1", "A1");
    key(Qt::Key_X, Qt::ControlModifier);
    undoKey();
    ASSERT_EQ(input("A1"), QStringLiteral("=B1"));
    select("A3", "A3");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input("A3"), QStringLiteral("=B3")) << "a copy's references move";
    EXPECT_EQ(input("A1"), QStringLiteral("=B1"));
    EXPECT_EQ(input("D1"), QStringLiteral("=A1*2")) << "reads the cell it read";

    undoKey();  // the paste
    redoKey();  // the paste again: the cut stays undone
    EXPECT_EQ(input("D1"), QStringLiteral("=A1*2"));
    set("E1", QStringLiteral("=B1"));
    select("E1", "E1");
    key(Qt::Key_X, Qt::ControlModifier);
    undoKey();
    redoKey();
    ASSERT_EQ(input("E1"), QString());
    select("E4", "E4");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input("E4"), QStringLiteral("=B1")) << "moved: reads the cell it read";
}

// A command that changes no cell (Delete on empty cells, a cell typed as it was) is no step:
// Ctrl+Z takes back the change before it.
TEST_F(SheetUndoTest, ACommandThatChangesNoCellIsNoStep)
{
    open();
    set("A1", QStringLiteral("1"));
    set("A2", QStringLiteral("2"));
    select("C3", "D4");
    key(Qt::Key_Delete);
    select("A2", "A2");
    typeInGrid(QStringLiteral("2"));
    undoKey();
    EXPECT_EQ(input("A2"), QString());
    EXPECT_EQ(input("A1"), QStringLiteral("1"));
}

} // namespace
