// Selecting the whole sheet or a whole column where a screen reader listens: the accessibility
// bus running and Qt's accessibility on, on an X display (tests/wm.cmake runs these under
// tests/run-with-accessibility-bus). Ctrl+A and a click on a column's header, each with the
// click on a cell that ends the selection, given as a user gives them (real keys and clicks).
// The work the key or the click does must not grow with the cells selected: the model is asked
// about a few cells (flags()), never about each of the 67 million of the sheet. (The repaint that
// follows is left out: Qt's header asks each row of a column in view whether it is selected, to
// draw the column's header, with accessibility off too; bench-sheetaccessibility times it with
// the rest.) What a screen reader is told stays: the current cell, and the first cell that
// joined or left the selection.
#include "support/TestSupport.h"
#include "tools/sheet/Grid.h"
#include "tools/sheet/SheetModel.h"
#include "tools/sheet/SheetView.h"
#include "tools/sheet/SpreadsheetControl.h"
#include "platform/Forms.h"
#include "windows/WindowPresentation.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr qint64 kRows = 262144;
constexpr qint64 kColumns = 256;
// Far above what a key or a click asks about a few cells, far below a column's cells.
constexpr qint64 kBoundedCellQuestions = 1000;

// Fails unless Qt's accessibility is on, as it comes on once it has reached the bus.
void expectAccessibilityOn()
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs an X display";
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 10000)
        QTest::qWait(20);
    ASSERT_TRUE(QAccessible::isActive())
        << "accessibility is not on: no accessibility bus (tests/run-with-accessibility-bus)";
}

// The sheet's model, counting the questions about a cell that the view and Qt ask (a selection
// listed cell by cell asks about each).
class CountingSheetModel : public SheetModel
{
public:
    using SheetModel::SheetModel;
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        ++asked;
        return SheetModel::flags(index);
    }
    mutable qint64 asked = 0;
};

qint64 selectedCells(const QTableView* view)
{
    qint64 cells = 0;
    for (const QItemSelectionRange& range : view->selectionModel()->selection())
        cells += qint64(range.height()) * range.width();
    return cells;
}

// Each gives its key or click and returns once it is handled, its repaint still to come.
void clickCell(QTableView* view, int row, int column)
{
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

void clickColumnHeader(QTableView* view, int column)
{
    QHeaderView* header = view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void selectAll(QTableView* view) { QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier); }

TEST(AccessibleSelectionUnderWindowManagerWithScreenReader, SelectingTheWholeSheetOrAColumnAndEndingItAsksAboutAFewCellsOnly)
{
    expectAccessibilityOn();
    const struct
    {
        const char* name;
        std::function<void(QTableView*)> select;
        qint64 cells;
    } cases[] = {
        {"Ctrl+A", selectAll, kRows * kColumns},
        {"a click on column D's header", [](QTableView* v) { clickColumnHeader(v, 3); }, kRows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // As the spreadsheet component sets its grid up, but for its column headers' highlight:
        // Qt's header asks every row of a column in view whether it is selected to highlight it,
        // with accessibility off too (bench-sheetaccessibility times it with the rest).
        CountingSheetModel model(QStringLiteral("Sheet1"), QFont(QStringLiteral("Arial")));
        SheetView view;
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ContiguousSelection);
        view.horizontalHeader()->setHighlightSections(false);
        view.resize(900, 600);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
        view.setCurrentIndex(model.index(0, 0));
        QCoreApplication::processEvents();

        model.asked = 0;
        c.select(&view);
        EXPECT_EQ(selectedCells(&view), c.cells);
        EXPECT_LT(model.asked, kBoundedCellQuestions) << "cells asked about by the selection";
        QCoreApplication::processEvents();

        model.asked = 0;
        clickCell(&view, 2, 1);
        EXPECT_EQ(selectedCells(&view), 1);
        EXPECT_LT(model.asked, kBoundedCellQuestions) << "cells asked about by the click that ends it";
        QCoreApplication::processEvents();
    }
}

// What Qt sends towards the screen reader, as (event, cell).
struct Told
{
    QAccessible::Event event;
    int row, column;
    bool operator==(const Told&) const = default;
};
void PrintTo(const Told& t, std::ostream* os) { *os << "{" << int(t.event) << ", " << t.row << ", " << t.column << "}"; }

std::vector<Told>* told = nullptr;

void record(QAccessibleEvent* event)
{
    const QAccessible::Event type = event->type();
    if (type != QAccessible::Focus && type != QAccessible::SelectionAdd && type != QAccessible::SelectionRemove)
        return;
    QAccessibleInterface* iface = event->accessibleInterface();
    QAccessibleTableCellInterface* cell = iface ? iface->tableCellInterface() : nullptr;
    if (told && cell)
        told->push_back({type, cell->rowIndex(), cell->columnIndex()});
}

// On the spreadsheet window's own component.
TEST(AccessibleSelectionUnderWindowManagerWithScreenReader, AScreenReaderIsToldTheCurrentCellAndTheFirstCellThatJoinedOrLeftTheSelection)
{
    expectAccessibilityOn();
    Grid* grid = Forms::get<Grid>();
    grid->show();
    presentation::MakeFormTopmost(grid);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
    QTableView* view = grid->Gridf()->view();
    grid->Gridf()->setCurrentCell({1, 1});
    QCoreApplication::processEvents();

    std::vector<Told> events;
    told = &events;
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(record);

    selectAll(view);
    QCoreApplication::processEvents();
    const std::vector<Told> afterSelectAll = events;
    events.clear();
    clickCell(view, 2, 2);
    QCoreApplication::processEvents();
    const std::vector<Told> afterClick = events;
    events.clear();
    clickColumnHeader(view, 3);
    QCoreApplication::processEvents();
    const std::vector<Told> afterColumn = events;

    QAccessible::installUpdateHandler(previous);
    told = nullptr;
    testsupport::unloadAllWindows();

    // The whole sheet joins: its first cell is told.
    EXPECT_EQ(afterSelectAll, (std::vector<Told>{{QAccessible::SelectionAdd, 0, 0}}));
    // C3 becomes the current cell and stays selected; the sheet's first cell leaves.
    EXPECT_EQ(afterClick, (std::vector<Told>{{QAccessible::Focus, 2, 2}, {QAccessible::SelectionRemove, 0, 0}}));
    // Column D joins from its first cell, C3 leaves, and D1 is the current cell.
    ASSERT_EQ(afterColumn.size(), 3u);
    EXPECT_TRUE(std::find(afterColumn.begin(), afterColumn.end(), Told{QAccessible::SelectionAdd, 0, 3})
                != afterColumn.end());
    EXPECT_TRUE(std::find(afterColumn.begin(), afterColumn.end(), Told{QAccessible::SelectionRemove, 2, 2})
                != afterColumn.end());
    EXPECT_TRUE(std::find(afterColumn.begin(), afterColumn.end(), Told{QAccessible::Focus, 0, 3})
                != afterColumn.end());
}

} // namespace
