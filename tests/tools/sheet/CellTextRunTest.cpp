// A text longer than its cell, as the spreadsheet window shows it on the screen: from its first
// character on one line, running on over the empty cells to its right and cut at the first
// filled one (or at its own cell's edge when it is set to the centre or the right), with the
// grid lines under it hidden, in each cell's colours when a selection lies over it, also from a
// cell scrolled out to the left, over 32 cells besides its own at most, and not while its own
// cell is edited; a number keeps its fitted form. The checks read what the window's backing
// store shows once the program is idle and compare it with the same cells without the text, the
// text drawn over them where it is to show. These tests run in the "," locale too, where a
// number past the largest is a text that must not read as another number.
#include "platform/Forms.h"
#include "platform/VbNumber.h"
#include "support/CommaLocale.h"
#include "support/PixelDifference.h"
#include "support/TestSupport.h"
#include "tools/sheet/Grid.h"
#include "tools/sheet/SheetCellText.h"
#include "tools/sheet/SheetModel.h"
#include "tools/sheet/SpreadsheetControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <vector>

using sheet::CellPos;

namespace {

constexpr int kLastRow = 21;  // 0-based: A22 is the lowest cell the tests look at

// The rule alone: how far a text that needs `needed` pixels runs on in a row of 40-pixel
// columns, the cells listed in `filled` holding something.
struct RunCase
{
    const char* name;
    int column;
    int needed;
    std::vector<int> filled;
    int last;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunOnEnd : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(RunOnEnd, RunsOverEmptyCellsUntilItHasRoom)
{
    const RunCase c = GetParam();
    const auto empty = [&c](int column) {
        return std::find(c.filled.begin(), c.filled.end(), column) == c.filled.end();
    };
    EXPECT_EQ(sheet::runOnEnd(c.column, c.needed, 256, [](int) { return 40; }, empty), c.last);
}

INSTANTIATE_TEST_SUITE_P(
    SheetCellText, RunOnEnd,
    ::testing::Values(RunCase{"fits its own cell", 3, 40, {}, 3},
                      RunCase{"one pixel more takes the next cell", 3, 41, {}, 4},
                      RunCase{"over two empty cells", 3, 120, {}, 5},
                      RunCase{"a filled neighbour keeps it in its cell", 3, 120, {4}, 3},
                      RunCase{"a filled cell further right stops it before that cell", 3, 200, {6}, 5},
                      RunCase{"the last column ends it", 254, 200, {}, 255},
                      RunCase{"no further than the bound, however long",
                              0, 40 * 200, {}, sheet::kMaxRunOnCells}),
    [](const ::testing::TestParamInfo<RunCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

// The spreadsheet window on the screen, column A in view and the grid focused, as a user who
// has scrolled to the left edge and clicked into it has it.
class SheetTextRun : public ::testing::Test
{
protected:
    void TearDown() override { testsupport::unloadAllWindows(); }

    void open()
    {
        grid = Forms::get<Grid>();
        grid->show();
        grid->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid));
        control = grid->Gridf();
        view = control->view();
        model = control->model();
        view->horizontalScrollBar()->setValue(0);
        view->setFocus();
        settle();
        // The rows these tests use are whole in view, above the horizontal scroll bar.
        ASSERT_GE(view->viewport()->height(), view->rowViewportPosition(kLastRow) + view->rowHeight(kLastRow));
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    QModelIndex index(int row, int column) const { return model->index(row, column); }
    // A cell's rectangle in the grid, its grid lines left out.
    QRect cell(int row, int column) const { return view->visualRect(index(row, column)); }

    // What the screen shows of a part of the grid once the program is idle: the window's
    // backing store, never a fresh repaint.
    QImage onScreen(const QRect& area) const
    {
        const QPoint at = view->viewport()->mapTo(grid, area.topLeft());
        return grid->screen()
            ->grabWindow(grid->winId(), at.x(), at.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // A row of the grid as far as it is in view, its bottom grid line included.
    QRect rowInView(int row) const
    {
        const QRect c = cell(row, 0);
        return QRect(0, c.top(), view->viewport()->width(), c.height() + 1);
    }

    QColor textColour(int row, int column) const
    {
        const QPalette::ColorGroup group = grid->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
        const bool selected = view->selectionModel()->isSelected(index(row, column));
        return view->palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    }

    // A cell's own colour, as it shows without the current cell's frame.
    QColor cellColour(int row, int column) const
    {
        const QPalette::ColorGroup group = grid->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
        const bool selected = view->selectionModel()->isSelected(index(row, column));
        return view->palette().color(group, selected ? QPalette::Highlight : QPalette::Base);
    }

    // `blank` (the row as it shows without the text) with `text` drawn on one line over the
    // cells owner..last in each cell's text colour, cut at the end of `last`: from the owner's
    // left margin, or aligned to `alignment` in the owner's cell when it fits there. The grid
    // lines between those cells are under the text, painted in the colour of the cell left of
    // them (the current cell's without its frame, which the style shades). In the current cell
    // the pixels under the text are taken from the screen, where the style draws the cell's
    // frame over the text; the frame around them must match the blank's.
    QImage expectedRow(const QImage& blank, const QImage& shown, int row, int owner, int last,
                       const QString& text, Qt::Alignment alignment) const
    {
        const QRect area = rowInView(row);
        QImage expected = blank.copy();
        QPainter painter(&expected);
        painter.translate(-area.topLeft());
        const QFont font = view->font();
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QRect ownCell = cell(row, owner);
        QRect room = ownCell.adjusted(margin, 0, -margin, 0);
        if (QFontMetrics(font).horizontalAdvance(text) > room.width()) {
            room.setWidth(100000);
            alignment = Qt::AlignLeft;
        }
        for (int column = owner; column <= last; ++column) {
            QRect piece = cell(row, column);
            const QPoint inside = piece.topRight() + QPoint(-2, piece.height() / 2) - area.topLeft();
            if (column < last)
                piece.setRight(piece.right() + 1);
            if (!piece.intersects(area))
                continue;
            if (column < last && blank.rect().contains(inside)) {
                const QColor line = index(row, column) == view->currentIndex() ? cellColour(row, column)
                                                                               : blank.pixelColor(inside);
                painter.fillRect(QRect(piece.right(), piece.top(), 1, piece.height()), line);
            }
            painter.save();
            painter.setClipRect(piece);
            painter.setFont(font);
            painter.setPen(textColour(row, column));
            painter.drawText(room, int(alignment | Qt::AlignBottom) | Qt::TextSingleLine, text);
            painter.restore();
        }
        painter.end();
        const QModelIndex current = view->currentIndex();
        if (current.row() == row && current.column() >= owner && current.column() <= last) {
            const QRect frame = cell(row, current.column()).translated(-area.topLeft());
            for (int y = frame.top(); y <= frame.bottom(); ++y) {
                for (int x = std::max(0, frame.left()); x <= std::min(frame.right(), area.width() - 1); ++x) {
                    if (expected.pixel(x, y) != blank.pixel(x, y))
                        expected.setPixel(x, y, shown.pixel(x, y));
                }
            }
        }
        return expected;
    }

    // Whether the screen shows the cell (row, owner)'s content as `text` over the cells
    // owner..last (see expectedRow), and the rest of the row in view as it shows without it.
    ::testing::AssertionResult showsText(int row, int owner, int last, const QString& text,
                                         Qt::Alignment alignment = Qt::AlignLeft)
    {
        const QString what = QStringLiteral("%1%2 over %3").arg(sheet::columnName(owner)).arg(row + 1).arg(
            sheet::columnName(last));
        settle();
        const QRect area = rowInView(row);
        const QImage shown = onScreen(area);
        // The same row without the text: the cell emptied for a moment.
        const QString input = model->sheet().input({row, owner});
        model->setInput({row, owner}, QString());
        settle();
        const QImage blank = onScreen(area);
        model->setInput({row, owner}, input);
        settle();
        if (onScreen(area) != shown)
            return ::testing::AssertionFailure() << what.toStdString() << ": not shown the same again";
        return testsupport::samePixels(shown, expectedRow(blank, shown, row, owner, last, text, alignment), what);
    }

    // Types into a cell with real keys: a click on it, the text, Enter.
    void typeInto(int row, int column, const QString& text)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(row, column).center());
        QTest::keyClicks(view, text.left(1));  // opens the cell's editor
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, view);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }

    ScriptedDialogs dialogs;
    Grid* grid = nullptr;
    SpreadsheetControl* control = nullptr;
    QTableView* view = nullptr;
    SheetModel* model = nullptr;
};

// Widths in the sheet's Arial 10 (cells of 72 pixels, 3 pixels of margin each side): "Hello
// world this is long" 129 pixels, two cells; the dotted and the formula's text three; the
// budget text 237 pixels, four.
const QString kHello = QStringLiteral("Hello world this is long");
const QString kBudget = QStringLiteral("Budget for the second quarter, all regions");
// As long as a cell's editor takes (32,767 characters).
const QString kLongest = kBudget.repeated(32767 / kBudget.size() + 1).left(32767);
// Narrow letters, 3 pixels each, then a wide end: 200 pixels, three cells, "END" in the third.
const QString kNarrow = QString(60, QLatin1Char('i')) + QStringLiteral("END");

struct ShownCase
{
    const char* name;
    std::vector<std::pair<const char*, QString>> inputs;  // address, typed
    Qt::Alignment format;                                  // of the first input's cell
    int last;                                              // the column the first input shows to
    QString shown;
    Qt::Alignment shownAt;
};

} // namespace

TEST_F(SheetTextRun, LongTextsShowFromTheirFirstCharacterOnOneLine)
{
    open();
    const QString number = vb::userNumberText(QStringLiteral("-123456789012.5"));
    const ShownCase cases[] = {
        {"a long text in an empty row runs on", {{"A2", kHello}}, {}, 1, kHello, Qt::AlignLeft},
        {"a dotted text runs on", {{"A3", QStringLiteral("1.2.3.4.5.6.7.8.9.10.11.12")}}, {}, 2,
         QStringLiteral("1.2.3.4.5.6.7.8.9.10.11.12"), Qt::AlignLeft},
        {"a filled neighbour cuts it at its cell's edge", {{"A4", kHello}, {"B4", QStringLiteral("x")}}, {}, 0,
         kHello, Qt::AlignLeft},
        {"a filled cell further right stops it", {{"A5", kBudget}, {"C5", QStringLiteral("x")}}, {}, 1, kBudget,
         Qt::AlignLeft},
        {"a formula's text runs on", {{"A6", QStringLiteral("=\"a\"&\"bcdefghijklmnopqrstuvwxyz\"")}}, {}, 2,
         QStringLiteral("abcdefghijklmnopqrstuvwxyz"), Qt::AlignLeft},
        {"a text set to the right stays in its cell", {{"A7", kHello}}, Qt::AlignRight, 0, kHello, Qt::AlignLeft},
        {"a centred text stays in its cell", {{"A8", kHello}}, Qt::AlignHCenter, 0, kHello, Qt::AlignLeft},
        {"a short text set to the right stands right", {{"A9", QStringLiteral("abc")}}, Qt::AlignRight, 0,
         QStringLiteral("abc"), Qt::AlignRight},
        {"a number keeps its fitted form", {{"A10", number}}, {}, 0,
         vb::userNumberText(QStringLiteral("-1.23E+11")), Qt::AlignRight},
        {"a number beside a text cuts it", {{"A11", kHello}, {"B11", QStringLiteral("5")}}, {}, 0, kHello,
         Qt::AlignLeft},
        {"a text near the view's right edge is cut there", {{"H12", kBudget}}, {}, 10, kBudget, Qt::AlignLeft},
        {"a text of the longest a cell takes runs to the view's edge", {{"A1", kLongest}}, {}, sheet::kMaxRunOnCells,
         kLongest, Qt::AlignLeft},
        {"a text that fits stays as it is", {{"A13", QStringLiteral("Hello")}}, {}, 0, QStringLiteral("Hello"),
         Qt::AlignLeft},
        {"a text of narrow letters shows to its end", {{"A14", kNarrow}}, {}, 2, kNarrow, Qt::AlignLeft},
    };
    for (const ShownCase& c : cases) {
        for (const auto& [address, typed] : c.inputs)
            model->setInput(*sheet::parseAddress(QString::fromLatin1(address)), typed);
        if (c.format != Qt::Alignment()) {
            const CellPos owner = *sheet::parseAddress(QString::fromLatin1(c.inputs.front().first));
            model->setFormat(owner, CellFormat{false, false, false, c.format});
        }
    }
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CellPos owner = *sheet::parseAddress(QString::fromLatin1(c.inputs.front().first));
        EXPECT_TRUE(showsText(owner.row, owner.column, c.last, c.shown, c.shownAt));
    }
}

// Typed with real keys: a text beside which the user then types is cut as soon as the typing
// starts, stays cut once the neighbour holds something, and runs on again once it is emptied.
TEST_F(SheetTextRun, TypingBesideALongTextCutsItAtOnce)
{
    open();
    typeInto(13, 0, kBudget);  // A14, four cells
    EXPECT_TRUE(showsText(13, 0, 3, kBudget));

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(13, 1).center());
    QTest::keyClicks(view, QStringLiteral("x"));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, view);
    settle();
    // While B14 is typed into (its editor reaching into C14), D14 shows what an empty cell shows.
    EXPECT_EQ(onScreen(cell(13, 3)), onScreen(cell(12, 3))) << "the text still shows beside the cell typed into";
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(model->sheet().input({13, 1}), QStringLiteral("x"));
    EXPECT_TRUE(showsText(13, 0, 0, kBudget));

    // The neighbour emptied in its editor: the text runs on again.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(13, 1).center());
    QTest::keyClick(view, Qt::Key_F2);
    editor = QApplication::focusWidget();
    ASSERT_NE(editor, view);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(model->sheet().kind({13, 1}), Sheet::Kind::Empty);
    EXPECT_TRUE(showsText(13, 0, 3, kBudget));
}

// A selection over the run: each cell shows its part of the text in its own colours (selected
// cells white on the highlight); the current cell keeps its frame; the parts drawn with the
// selection go when it goes.
TEST_F(SheetTextRun, ASelectionOverARunShowsTheTextInEachCellsColours)
{
    open();
    model->setInput({15, 0}, QStringLiteral("A long text typed with real keys"));  // A16, three cells
    const QString text = model->sheet().display(CellPos{15, 0});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(14, 1).center());                   // B15
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(16, 2).center());    // C17
    ASSERT_TRUE(view->selectionModel()->isSelected(index(15, 1)));
    ASSERT_FALSE(view->selectionModel()->isSelected(index(15, 0)));
    EXPECT_TRUE(showsText(15, 0, 2, text)) << "B15:C17 selected";

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(15, 2).center());  // C16 alone
    ASSERT_EQ(view->currentIndex(), index(15, 2));
    EXPECT_TRUE(showsText(15, 0, 2, text)) << "C16 current";
    // The frame shows along the top of C16 as it does on an empty current cell.
    const QRect top = cell(15, 2).adjusted(0, 0, 0, -(cell(15, 2).height() - 1));
    const QImage framed = onScreen(top);
    model->setInput({15, 0}, QString());
    settle();
    EXPECT_EQ(framed, onScreen(top)) << "the current cell's frame";
    model->setInput({15, 0}, text);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(21, 5).center());  // F22: away
    EXPECT_TRUE(showsText(15, 0, 2, text)) << "selection gone";
}

// A run whose own cell lies left of the view is drawn in the cells that come into view, and
// in a cell repainted alone.
TEST_F(SheetTextRun, TextFromACellScrolledOutToTheLeft)
{
    open();
    model->setInput({17, 0}, kBudget);  // A18, four cells
    EXPECT_TRUE(showsText(17, 0, 3, kBudget));
    view->horizontalScrollBar()->setValue(3);  // D leads
    settle();
    view->horizontalScrollBar()->setValue(1);  // B and C come into view from the left
    EXPECT_TRUE(showsText(17, 0, 3, kBudget)) << "scrolled back to B";
    view->viewport()->update(cell(17, 2));
    EXPECT_TRUE(showsText(17, 0, 3, kBudget)) << "C18 repainted alone";

    // The own cell two columns left of the view: C and D come into view from the left.
    view->horizontalScrollBar()->setValue(5);  // F leads: the run out of view
    settle();
    view->horizontalScrollBar()->setValue(2);
    ASSERT_EQ(view->columnAt(0), 2);
    EXPECT_TRUE(showsText(17, 0, 3, kBudget)) << "scrolled back to C";
    view->viewport()->update(cell(17, 3));
    EXPECT_TRUE(showsText(17, 0, 3, kBudget)) << "D18 repainted alone";
}

// However long, a text runs on over 32 cells besides its own and no further: with its own cell
// the farthest left a run is looked for from the first column in view, its last part shows in
// the 32nd cell and the 33rd shows what an empty cell shows.
TEST_F(SheetTextRun, TheLongestRunEndsInThe32ndCellAfterItsOwn)
{
    open();
    const int row = 1;  // A2
    const int lastCell = 32;  // AG: a text runs on over 32 cells besides its own
    model->setInput({row, 0}, kLongest);
    view->horizontalScrollBar()->setValue(lastCell);  // AG leads: A lies 32 columns left of it
    settle();
    ASSERT_EQ(view->columnAt(0), lastCell);

    const QRect area = rowInView(row);
    const QImage shown = onScreen(area);
    model->setInput({row, 0}, QString());
    settle();
    const QImage blank = onScreen(area);
    model->setInput({row, 0}, kLongest);
    settle();
    int lastDrawn = -1;  // the rightmost pixel the text changes, in viewport coordinates
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != blank.pixel(x, y))
                lastDrawn = std::max(lastDrawn, x + area.left());
        }
    }
    const QRect last = cell(row, lastCell);
    EXPECT_GE(lastDrawn, last.left()) << "nothing drawn in the 32nd cell after its own";
    EXPECT_LE(lastDrawn, last.right()) << "drawn past the 32nd cell after its own";
    EXPECT_TRUE(showsText(row, 0, lastCell, kLongest));
}

// While a long text's own cell is edited, its editor shows what is typed and nothing of the old
// text runs on beside it; given up with Escape, the text runs on again; committed, what was
// typed stays in its cell. Real keys: F2, Ctrl+A, "x".
TEST_F(SheetTextRun, ALongTextsOwnCellBeingEditedDoesNotRunOn)
{
    open();
    const int row = 19;  // A20; the row above it stays empty
    const QString text = kBudget + QLatin1Char(' ') + kBudget;  // seven cells
    model->setInput({row, 0}, text);
    EXPECT_TRUE(showsText(row, 0, 6, text));

    const auto editOwnCell = [&]() -> QLineEdit* {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(row, 0).center());
        QTest::keyClick(view, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            return nullptr;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("x"));
        settle();
        return editor;
    };
    QLineEdit* editor = editOwnCell();
    ASSERT_NE(editor, nullptr) << "F2 opened no editor";
    EXPECT_EQ(editor->text(), QStringLiteral("x"));
    // The row right of the editor, as far as the view shows it, against the empty row above.
    const QRect editorRect = editor->geometry();
    ASSERT_LT(editorRect.right(), cell(row, 6).left()) << "the editor covers the whole run";
    const int left = std::max(editorRect.right(), cell(row, 0).right()) + 1;
    const QRect beside(left, cell(row, 0).top(), view->viewport()->width() - left, cell(row, 0).height());
    const QImage empty = onScreen(beside.translated(0, cell(row - 1, 0).top() - cell(row, 0).top()));
    EXPECT_EQ(onScreen(beside), empty) << "the old text shows beside the editor";

    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(model->sheet().input({row, 0}), text);
    EXPECT_TRUE(showsText(row, 0, 6, text)) << "editing given up";

    editor = editOwnCell();
    ASSERT_NE(editor, nullptr) << "F2 opened no editor";
    EXPECT_EQ(onScreen(beside), empty) << "the old text shows beside the editor, second time";
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(model->sheet().input({row, 0}), QStringLiteral("x"));
    EXPECT_TRUE(showsText(row, 0, 0, QStringLiteral("x"))) << "committed";
}

// An alignment set on a text after it ran on keeps it in its cell at once; set back, it runs on.
TEST_F(SheetTextRun, AlignmentSetAfterwardsTakesTheRunBack)
{
    open();
    model->setInput({18, 0}, kBudget);  // A19
    EXPECT_TRUE(showsText(18, 0, 3, kBudget));
    model->setFormat({18, 0}, CellFormat{false, false, false, Qt::AlignRight});
    EXPECT_TRUE(showsText(18, 0, 0, kBudget)) << "set to the right";
    model->setFormat({18, 0}, CellFormat{});
    EXPECT_TRUE(showsText(18, 0, 3, kBudget)) << "set back to general";
}

// In the "," locale "1,79769313486232E308" is past the largest number: a text, typed with real
// keys, that shows whole from its "1," and never as digits from its middle.
TEST_F(SheetTextRun, CommaLocaleTextPastTheLargestNumberShowsFromItsStart)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    open();
    const QString typed = QStringLiteral("1,79769313486232E308");
    typeInto(20, 0, typed);  // A21: runs on over two cells
    typeInto(21, 0, typed);  // A22, B22 filled: cut at A's edge
    typeInto(21, 1, QStringLiteral("x"));
    for (const int row : {20, 21})
        EXPECT_EQ(model->sheet().kind({row, 0}), Sheet::Kind::Text) << "row " << row + 1;
    EXPECT_TRUE(showsText(20, 0, 2, typed));
    EXPECT_TRUE(showsText(21, 0, 0, typed));
}
