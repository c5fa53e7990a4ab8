// The spreadsheet window's editing commands with real keys and the real clipboard: Delete
// empties cells, BackSpace opens a cell's editor empty, Ctrl+C, Ctrl+X and Ctrl+V copy, cut and
// paste them as text, and the formula bar shows what is typed into a cell as it is typed. These
// tests run in the "," locale too (their numbers are whole), and one of them pastes numbers in
// the user's form there.
#include "SheetWindowTest.h"
#include "platform/Forms.h"
#include "support/CommaLocale.h"

#include <QAbstractButton>
#include <QHeaderView>

using sheet::CellPos;

namespace {

class SheetCommandsTest : public SheetWindowTest
{
};

TEST_F(SheetCommandsTest, DeleteEmptiesTheSelectionAndWhatReadsItCalculatesAnew)
{
    open();
    set("A1", QStringLiteral("2"));
    set("A2", QStringLiteral("3"));
    set("B1", QStringLiteral("=A1*10"));
    set("B2", QStringLiteral("=A2*10"));
    set("C1", QStringLiteral("=SUM(A1:B2)"));
    ASSERT_EQ(value("C1"), QStringLiteral("55"));
    select("A1", "B1");
    key(Qt::Key_Delete);
    EXPECT_EQ(input("A1"), QString());
    EXPECT_EQ(input("B1"), QString()) << "a formula is emptied too";
    EXPECT_EQ(input("A2"), QStringLiteral("3"));
    EXPECT_EQ(input("B2"), QStringLiteral("=A2*10"));
    EXPECT_EQ(value("C1"), QStringLiteral("33"));
    EXPECT_EQ(control->formulaEdit()->text(), QString()) << "the formula bar shows the emptied cell";
}

// A column selected by its header, and the sheet by the corner: the commands take their filled
// cells (looking at each of the 262,144 x 256 cells would not end in the test's time).
TEST_F(SheetCommandsTest, AWholeColumnOrTheWholeSheetTakesItsFilledCells)
{
    open();
    std::vector<CellInput> column;
    for (int row = 0; row < 1000; ++row)
        column.push_back({CellPos{row, 3}, QStringLiteral("1")});
    model->setInputs(column);
    set("E5", QStringLiteral("5"));
    set("F1", QStringLiteral("=SUM(D:D)"));
    ASSERT_EQ(value("F1"), QStringLiteral("1000"));

    QHeaderView* header = view->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + header->sectionSize(3) / 2, header->height() / 2));
    ASSERT_TRUE(view->selectionModel()->isColumnSelected(3));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("1\n").repeated(1000)) << "the copy ends at the last filled row";
    key(Qt::Key_Delete);
    EXPECT_EQ(model->sheet().inputCount(), 2);
    EXPECT_EQ(input("E5"), QStringLiteral("5"));
    EXPECT_EQ(value("F1"), QStringLiteral("0"));

    auto* corner = view->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    QTest::mouseClick(corner, Qt::LeftButton);
    key(Qt::Key_Delete);
    EXPECT_EQ(model->sheet().inputCount(), 0);
}

TEST_F(SheetCommandsTest, BackSpaceOpensTheCurrentCellsEditorEmpty)
{
    open();
    set("A1", QStringLiteral("hello"));
    set("B1", QStringLiteral("=LEN(A1)"));
    select("A1", "A1");
    key(Qt::Key_Backspace);
    EXPECT_EQ(input("A1"), QStringLiteral("hello")) << "emptied only when the editor commits";
    EXPECT_EQ(value("B1"), QStringLiteral("5"));
    QLineEdit* edit = editor();
    ASSERT_NE(edit, nullptr) << "the editor is open";
    EXPECT_EQ(edit->text(), QString());
    QTest::keyClicks(edit, QStringLiteral("byes"));
    // Keys in the editor are the editor's: BackSpace takes a letter, not the cell.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
    EXPECT_EQ(input("A1"), QStringLiteral("bye"));
    EXPECT_EQ(value("B1"), QStringLiteral("3"));
}

TEST_F(SheetCommandsTest, CopyPutsEachCellAsTypedWithTabsAndLineBreaks)
{
    open();
    set("A1", QStringLiteral("12"));
    set("B1", QStringLiteral("=SUM(D1:D262144)*2"));
    set("A2", QStringLiteral("'007"));
    set("D1", QStringLiteral("7"));
    ASSERT_EQ(value("B1"), QStringLiteral("14"));
    select("A1", "B2");
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("12\t=SUM(D1:D262144)*2\n'007\t\n"));
    EXPECT_EQ(input("A1"), QStringLiteral("12")) << "a copy leaves the cells";
}

// A cut and its paste move cells: their formulas and the formulas that read them keep reading
// the same cells; a second paste is a copy of the moved cells.
TEST_F(SheetCommandsTest, CutEmptiesAtOnceAndItsPasteMovesTheCells)
{
    open();
    set("A1", QStringLiteral("=B1*2"));
    set("A2", QStringLiteral("=A1+1"));
    set("B1", QStringLiteral("4"));
    set("D1", QStringLiteral("=A2*10"));
    ASSERT_EQ(value("D1"), QStringLiteral("90"));
    select("A1", "A2");
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("=B1*2\n=A1+1\n"));
    EXPECT_EQ(input("A1"), QString()) << "emptied at once";
    EXPECT_EQ(input("A2"), QString());
    EXPECT_EQ(value("D1"), QStringLiteral("0")) << "reads the emptied cell until the paste";

    select("C5", "C5");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input("C5"), QStringLiteral("=B1*2")) << "a cell outside the cut stays";
    EXPECT_EQ(input("C6"), QStringLiteral("=C5+1")) << "a cut cell is read where it moved";
    EXPECT_EQ(input("D1"), QStringLiteral("=C6*10"));
    EXPECT_EQ(value("D1"), QStringLiteral("90"));
    EXPECT_EQ(clipboard(), QStringLiteral("=B1*2\n=C5+1\n")) << "the moved cells, copied";

    select("E5", "E5");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input("E5"), QStringLiteral("=D1*2"));
    EXPECT_EQ(input("E6"), QStringLiteral("=E5+1"));
    EXPECT_EQ(input("C5"), QStringLiteral("=B1*2")) << "a second paste moves nothing";
}

TEST_F(SheetCommandsTest, PasteWritesOneRowALineAndOneCellAPieceFromTheSelectionsFirstCell)
{
    open();
    set("C5", QStringLiteral("kept"));
    set("E3", QStringLiteral("kept too"));
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t=C3+D3+C4\r\n"));
    select("C3", "E6", "E6");  // selected upwards: the current cell is the last one
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input("C3"), QStringLiteral("1"));
    EXPECT_EQ(input("D3"), QStringLiteral("2"));
    EXPECT_EQ(input("C4"), QStringLiteral("3"));
    EXPECT_EQ(input("D4"), QStringLiteral("=C3+D3+C4")) << "text from outside comes as it is";
    EXPECT_EQ(value("D4"), QStringLiteral("6"));
    EXPECT_EQ(input("C5"), QStringLiteral("kept")) << "the line break at the end adds no row";
    EXPECT_EQ(input("E3"), QStringLiteral("kept too"));
    EXPECT_EQ(view->currentIndex(), index("C3"));
    const QItemSelection selected = view->selectionModel()->selection();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().topLeft(), index("C3"));
    EXPECT_EQ(selected.front().bottomRight(), index("D4"));
    EXPECT_TRUE(dialogs.calls.isEmpty());
}

TEST_F(SheetCommandsTest, ACopiedFormulaPastedElsewhereHasItsRelativeReferencesMoved)
{
    open();
    set("A3", QStringLiteral("5"));
    set("B1", QStringLiteral("10"));
    set("C1", QStringLiteral("=A1+$B$1"));
    select("C1", "C1");
    key(Qt::Key_C, Qt::ControlModifier);
    select("C3", "C3");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input("C3"), QStringLiteral("=A3+$B$1"));
    EXPECT_EQ(value("C3"), QStringLiteral("15"));
    // Pasted again, elsewhere: still the copy of C1.
    select("D1", "D1");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input("D1"), QStringLiteral("=B1+$B$1"));

    set("C2", QStringLiteral("=A1"));
    select("C2", "C2");
    key(Qt::Key_C, Qt::ControlModifier);
    select("C1", "C1");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input("C1"), QStringLiteral("=#REF!")) << "moved above row 1";

    // The same formula put on the clipboard by another program is pasted as it comes.
    QGuiApplication::clipboard()->setText(QStringLiteral("=A1+$B$1\n"));
    select("C7", "C7");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input("C7"), QStringLiteral("=A1+$B$1"));
}

// A system that keeps text with CR LF line breaks gives the sheet's copy back with them: it is
// still the sheet's own copy, whose references move, a cell with a line break in it included.
TEST_F(SheetCommandsTest, TheSheetsOwnCopyBackWithCrLfLineBreaksIsStillItsOwn)
{
    open();
    set("A3", QStringLiteral("5"));
    set("B1", QStringLiteral("10"));
    set("C1", QStringLiteral("=A1+$B$1"));
    set("D1", QStringLiteral("two\nlines"));
    select("C1", "D1");
    key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(clipboard(), QStringLiteral("=A1+$B$1\t\"two\nlines\"\n"));
    QGuiApplication::clipboard()->setText(clipboard().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    select("C3", "C3");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input("C3"), QStringLiteral("=A3+$B$1")) << "the references moved";
    EXPECT_EQ(value("C3"), QStringLiteral("15"));
    EXPECT_EQ(input("D3"), QStringLiteral("two\nlines"));
}

// A paste is one change of the sheet, calculated once: each pasted formula once and the
// formula that reads them all once, not once a pasted cell.
TEST_F(SheetCommandsTest, APasteIsCalculatedOnceAsABatch)
{
    open();
    constexpr int kPasted = 300;
    prepareFormulasToPasteUnderASum(kPasted);
    const qint64 before = model->sheet().calculationCount();
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(model->sheet().calculationCount() - before, kPasted + 1);
    EXPECT_EQ(value("C1"), QString::number(kPasted));
}

TEST_F(SheetCommandsTest, WhatFallsPastTheSheetsEdgeIsLeftOutAndSaid)
{
    open();
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\tc\nd\te\tf\ng\th\ti\n"));
    select("IU262143", "IU262143");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input("IU262143"), QStringLiteral("a"));
    EXPECT_EQ(input("IV262143"), QStringLiteral("b"));
    EXPECT_EQ(input("IU262144"), QStringLiteral("d"));
    EXPECT_EQ(input("IV262144"), QStringLiteral("e"));
    EXPECT_EQ(model->sheet().inputCount(), 4);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("The pasted cells reach past the sheet's last row (262144) and last "
                                         "column (IV): 1 row and 1 column were left out.")});

    dialogs.calls.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3\n"));
    select("A262144", "A262144");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input("A262144"), QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("The pasted cells reach past the sheet's last row (262144): 2 rows "
                                         "were left out.")});
}

TEST_F(SheetCommandsTest, TheFormulaBarShowsWhatIsTypedFromItsStart)
{
    open();
    EXPECT_EQ(view->window()->focusWidget(), view) << "what is typed at the window's open goes into a cell";
    select("A1", "A1");
    key(Qt::Key_Equal);
    QLineEdit* edit = editor();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("1+2"));
    EXPECT_EQ(control->formulaEdit()->text(), QStringLiteral("=1+2"));
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
    EXPECT_EQ(value("A1"), QStringLiteral("3"));

    const QString longText = QStringLiteral("a long text from its start ").repeated(20);
    set("B1", longText);
    select("B1", "B1");
    EXPECT_EQ(control->formulaEdit()->text(), longText);
    EXPECT_EQ(control->formulaEdit()->cursorPosition(), 0) << "the start in view";
    key(Qt::Key_F2);
    edit = editor();
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Exclam);
    EXPECT_EQ(control->formulaEdit()->text(), longText + QLatin1Char('!'));
    EXPECT_EQ(control->formulaEdit()->cursorPosition(), 0);
    // Escape keeps the cell as it was, and so does the formula bar.
    QTest::keyClick(edit, Qt::Key_Escape);
    settle();
    EXPECT_EQ(input("B1"), longText);
    EXPECT_EQ(control->formulaEdit()->text(), longText);
}

// In a "," locale pasted numbers are read in the user's form, as typed ones are, and copied
// ones are put as they were typed.
TEST_F(SheetCommandsTest, CommaLocalePastesNumbersInTheUsersForm)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    open();
    QGuiApplication::clipboard()->setText(QStringLiteral("1,5\t2,25\n=A1+B1\t1.000\n"));
    select("A1", "A1");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(model->sheet().number(at("A1")), 1.5);
    EXPECT_EQ(model->sheet().number(at("B1")), 2.25);
    EXPECT_EQ(model->data(index("A2"), Qt::DisplayRole).toString(), QStringLiteral("3,75"));
    EXPECT_EQ(model->sheet().number(at("B2")), 1000) << "thousands grouped in the user's form";
    select("A1", "B1");
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("1,5\t2,25\n"));
}

} // namespace
