#pragma once
// The spreadsheet window (the Grid form) opened for a test, with helpers that name cells by
// address, select them, press real keys on the grid and find its open cell editor.
#include "platform/Forms.h"
#include "support/TestSupport.h"
#include "tools/sheet/Grid.h"
#include "tools/sheet/SheetModel.h"
#include "tools/sheet/SpreadsheetControl.h"
#include "windows/WindowPresentation.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

class SheetWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    void TearDown() override { testsupport::unloadAllWindows(); }

    // Opens the window as the program opens it: shown and made topmost.
    void open() { presentation::MakeFormTopmost(showGrid()); }
    // Opens the window active, the grid with the keyboard, as a user who clicked into it has it.
    void openWithKeyboard()
    {
        Grid* grid = showGrid();
        grid->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid));
        view->setFocus();
    }
    // Shows the window and takes its grid, model and control.
    Grid* showGrid()
    {
        Grid* grid = Forms::get<Grid>();
        grid->show();
        control = grid->Gridf();
        view = control->view();
        model = control->model();
        return grid;
    }

    static sheet::CellPos at(const char* address) { return *sheet::parseAddress(QString::fromLatin1(address)); }
    QModelIndex index(const char* address) const
    {
        const sheet::CellPos p = at(address);
        return model->index(p.row, p.column);
    }
    void set(const char* address, const QString& input) { model->setInput(at(address), input); }
    QString input(const char* address) const { return model->sheet().input(at(address)); }
    QString value(const char* address) const { return model->sheet().display(at(address)); }

    // Selects the cells from `first` to `last`, the current cell at `current` (`first` if none).
    void select(const char* first, const char* last, const char* current = nullptr)
    {
        view->setCurrentIndex(index(current ? current : first));
        view->selectionModel()->select(QItemSelection(index(first), index(last)),
                                       QItemSelectionModel::ClearAndSelect);
    }
    void key(int k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(view, Qt::Key(k), modifiers); }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    // `count` formulas on the clipboard, one a row, to be pasted from A1 (selected) into column
    // A, each reading the cell right of it; C1 sums the column they go to.
    void prepareFormulasToPasteUnderASum(int count)
    {
        set("C1", QStringLiteral("=SUM(A1:A%1)").arg(count));
        QString text;
        for (int row = 1; row <= count; ++row)
            text += QStringLiteral("=B%1+1\n").arg(row);
        QGuiApplication::clipboard()->setText(text);
        select("A1", "A1");
    }

    // The open cell editor (exactly one), or nullptr.
    QLineEdit* editor() const
    {
        QList<QLineEdit*> open;
        for (QLineEdit* e : view->findChildren<QLineEdit*>()) {
            if (e->isVisible())
                open << e;
        }
        return open.size() == 1 ? open.front() : nullptr;
    }
    static void settle()
    {
        QCoreApplication::processEvents();  // the delegate closes its editor later
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScriptedDialogs dialogs;
    SpreadsheetControl* control = nullptr;
    QTableView* view = nullptr;
    SheetModel* model = nullptr;
};
