// The spreadsheet window's keys that every spreadsheet has, given as key events to the widget
// that has the keyboard: Ctrl+Arrow to the edge of a block of filled cells or over a gap to the
// next one (to the sheet's edge past the last), Ctrl+Shift+Arrow selecting as far,
// Ctrl+Home and Ctrl+End, and BackSpace, which opens the cell's editor empty and empties the
// cell only when the editor commits.
#include "SheetWindowTest.h"

#include <QApplication>

#include <vector>

using sheet::CellPos;

namespace {

class SheetKeysTest : public SheetWindowTest
{
protected:
    void SetUp() override
    {
        SheetWindowTest::SetUp();
        openWithKeyboard();
    }

    void fill(const std::vector<const char*>& addresses)
    {
        for (const char* a : addresses)
            set(a, QStringLiteral("x"));
    }
    QString current() const { return sheet::addressText(control->currentCell()); }
    void goTo(const char* address) { view->setCurrentIndex(index(address)); }
    // The selected cells as "B2:D4" (one cell: "B2"), or several ranges joined by ",".
    QString selection() const
    {
        QStringList ranges;
        for (const QItemSelectionRange& r : view->selectionModel()->selection()) {
            const QString first = sheet::addressText({r.top(), r.left()});
            const QString last = sheet::addressText({r.bottom(), r.right()});
            ranges << (first == last ? first : first + QLatin1Char(':') + last);
        }
        return ranges.join(QLatin1Char(','));
    }
    // A key as the user presses it: to the widget that has the keyboard (the grid, or the cell's
    // editor while it is open).
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the keyboard";
        QTest::keyClick(focus, key, modifiers);
    }
    static void type(const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the keyboard";
        QTest::keyClicks(focus, text);
    }
};

struct Jump
{
    const char* from;
    Qt::Key key;
    const char* to;
};

void PrintTo(const Jump& j, std::ostream* os)
{
    const char* key = j.key == Qt::Key_Down ? "Down" : j.key == Qt::Key_Up ? "Up" : j.key == Qt::Key_Left ? "Left" : "Right";
    *os << j.from << " Ctrl+" << key << " -> " << j.to;
}

// Column B: a block B2:B4, a cell alone at B7, a block B10:B12. Row 3: a block B3:D3 and a cell
// alone at G3.
const std::vector<const char*> kFilled = {"B2", "B3", "B4", "B7", "B10", "B11", "B12", "C3", "D3", "G3"};

const Jump kJumps[] = {
    // Down a column.
    {"B1", Qt::Key_Down, "B2"},            // from an empty cell to the next filled one
    {"B2", Qt::Key_Down, "B4"},            // from a block's first cell to its last
    {"B3", Qt::Key_Down, "B4"},            // from inside a block to its last cell
    {"B4", Qt::Key_Down, "B7"},            // from a block's edge over the gap
    {"B5", Qt::Key_Down, "B7"},            // from inside a gap
    {"B7", Qt::Key_Down, "B10"},           // from a cell alone to the next block's first
    {"B10", Qt::Key_Down, "B12"},
    {"B12", Qt::Key_Down, "B262144"},      // past the last filled cell: to the sheet's edge
    {"B262144", Qt::Key_Down, "B262144"},  // at the edge: stays
    {"A1", Qt::Key_Down, "A262144"},       // an empty column
    // Up a column.
    {"B262144", Qt::Key_Up, "B12"},
    {"B12", Qt::Key_Up, "B10"},
    {"B11", Qt::Key_Up, "B10"},
    {"B10", Qt::Key_Up, "B7"},
    {"B8", Qt::Key_Up, "B7"},
    {"B7", Qt::Key_Up, "B4"},
    {"B4", Qt::Key_Up, "B2"},
    {"B2", Qt::Key_Up, "B1"},  // past the first filled cell: to row 1
    {"B1", Qt::Key_Up, "B1"},
    // Along a row.
    {"A3", Qt::Key_Right, "B3"},
    {"B3", Qt::Key_Right, "D3"},
    {"C3", Qt::Key_Right, "D3"},
    {"D3", Qt::Key_Right, "G3"},
    {"E3", Qt::Key_Right, "G3"},
    {"G3", Qt::Key_Right, "IV3"},
    {"IV3", Qt::Key_Right, "IV3"},
    {"IV3", Qt::Key_Left, "G3"},
    {"G3", Qt::Key_Left, "D3"},
    {"D3", Qt::Key_Left, "B3"},
    {"C3", Qt::Key_Left, "B3"},
    {"B3", Qt::Key_Left, "A3"},
    {"A3", Qt::Key_Left, "A3"},
    {"IV4", Qt::Key_Left, "B4"},  // the row's only filled cell
};

class SheetJumpTest : public SheetKeysTest, public ::testing::WithParamInterface<Jump>
{
};

} // namespace

TEST_P(SheetJumpTest, CtrlArrowGoesToTheBlocksEdgeTheNextFilledCellOrTheSheetsEdge)
{
    const Jump& jump = GetParam();
    fill(kFilled);
    goTo(jump.from);
    press(jump.key, Qt::ControlModifier);
    EXPECT_EQ(current(), QString::fromLatin1(jump.to));
    EXPECT_EQ(selection(), QString::fromLatin1(jump.to)) << "the cell reached is selected alone";
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetJumpTest, ::testing::ValuesIn(kJumps));

// A long column: its ends are found in its filled cells (a jump never looks at the cells of a
// column one by one), and what fills and empties it is seen at once.
TEST_F(SheetKeysTest, CtrlArrowOverALongColumnFollowsItsCellsAsTheyChange)
{
    std::vector<CellInput> column;
    for (int row = 0; row < 100000; ++row)
        column.push_back({CellPos{row, 2}, QString::number(row)});
    model->setInputs(column);
    goTo("C1");
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("C100000"));
    set("C200000", QStringLiteral("end"));
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("C200000"));
    press(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("C100000"));
    press(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("C1"));

    // A cell emptied in the middle splits the block; Delete on the current cell empties it.
    goTo("C50001");
    press(Qt::Key_Delete);
    ASSERT_EQ(input("C50001"), QString());
    goTo("C1");
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("C50000"));
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("C50002"));
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("C100000"));
}

// With Shift the selection reaches as far as the jump, from the cell it started at; Shift+Arrow
// without Ctrl then goes on from the same cell.
TEST_F(SheetKeysTest, CtrlShiftArrowSelectsToWhereCtrlArrowGoes)
{
    fill({"A1", "B1", "C1", "A2", "B2", "C2", "A3", "B3", "C3", "E2"});
    goTo("A1");
    press(Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(selection(), QStringLiteral("A1:C1"));
    EXPECT_EQ(current(), QStringLiteral("C1"));
    press(Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(selection(), QStringLiteral("A1:C3"));
    EXPECT_EQ(current(), QStringLiteral("C3"));
    press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(selection(), QStringLiteral("A1:C2"));
    press(Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(selection(), QStringLiteral("A1:E2")) << "over the gap to E2";
    press(Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(selection(), QStringLiteral("A1:IV2")) << "to the sheet's last column";
    press(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(selection(), QStringLiteral("A1:E2"));
    press(Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(selection(), QStringLiteral("A1:E1")) << "E2 to the sheet's first row";

    // Without Shift the selection is the cell reached.
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("E2"));
    EXPECT_EQ(selection(), QStringLiteral("E2"));

    press(Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(selection(), QStringLiteral("E2:E3")) << "from E2 to the last filled row (3) and column (E)";
    press(Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(selection(), QStringLiteral("A1:E2"));
    EXPECT_EQ(current(), QStringLiteral("A1"));
}

TEST_F(SheetKeysTest, CtrlHomeGoesToA1AndCtrlEndToTheLastFilledRowAndColumn)
{
    goTo("C5");
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("A1")) << "an empty sheet ends at A1";

    fill({"B7", "E3", "D10"});
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("E10"));
    EXPECT_EQ(selection(), QStringLiteral("E10"));
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("A1"));
    EXPECT_EQ(selection(), QStringLiteral("A1"));

    // Emptied cells no longer count.
    goTo("D10");
    press(Qt::Key_Delete);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("E7"));

    set("IV262144", QStringLiteral("last"));
    press(Qt::Key_Home, Qt::ControlModifier);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(current(), QStringLiteral("IV262144"));
}

// BackSpace opens the editor empty while the cell keeps its input; what the editor then does
// decides: Escape keeps the cell, Enter empties it, typed text replaces it. Each with the
// formula that reads the cell.
struct AfterBackSpace
{
    const char* name;
    QString typed;      // typed into the editor before the last key
    Qt::Key last;       // the key that ends the editing
    QString input;      // the cell's input afterwards
    QString readBy;     // =LEN(A1) afterwards
    QString formulaBar;
};

class BackSpaceTest : public SheetKeysTest, public ::testing::WithParamInterface<AfterBackSpace>
{
};

TEST_P(BackSpaceTest, OpensTheEditorEmptyAndTheEditorDecides)
{
    const AfterBackSpace& c = GetParam();
    set("A1", QStringLiteral("hello"));
    set("B1", QStringLiteral("=LEN(A1)"));
    goTo("A1");
    press(Qt::Key_Backspace);
    QLineEdit* edit = editor();
    ASSERT_NE(edit, nullptr) << "the editor is open";
    EXPECT_EQ(QApplication::focusWidget(), edit) << "the keys go to the editor";
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(control->formulaEdit()->text(), QString()) << "the formula bar shows the empty editor";
    EXPECT_EQ(input("A1"), QStringLiteral("hello")) << "the cell is kept while it is edited";
    EXPECT_EQ(value("B1"), QStringLiteral("5"));

    type(c.typed);
    press(c.last);
    settle();
    EXPECT_EQ(editor(), nullptr) << "the editor is closed";
    EXPECT_EQ(input("A1"), c.input);
    EXPECT_EQ(value("B1"), c.readBy);
    EXPECT_EQ(control->formulaEdit()->text(), c.formulaBar);
    EXPECT_EQ(QApplication::focusWidget(), view) << "the keys go back to the grid";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackSpaceTest,
    ::testing::Values(
        // Escape: the cell as it was (its input in the formula bar again).
        AfterBackSpace{"Escape", {}, Qt::Key_Escape, "hello", "5", "hello"},
        // Something typed, then Escape: still as it was.
        AfterBackSpace{"TypedThenEscape", "abc", Qt::Key_Escape, "hello", "5", "hello"},
        // Enter: emptied (the cell below becomes the current one: its input, none, shows).
        AfterBackSpace{"Enter", {}, Qt::Key_Return, {}, "0", {}},
        // Typed text and Enter: the text replaces the input.
        AfterBackSpace{"TypedThenEnter", "bye", Qt::Key_Return, "bye", "3", {}}),
    [](const ::testing::TestParamInfo<AfterBackSpace>& info) { return std::string(info.param.name); });
