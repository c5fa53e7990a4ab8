#pragma once
// The spreadsheet component of the spreadsheet window: a title band, a formula bar (the active
// cell's address and input), the grid of one sheet, and a property toolbox beside the grid that
// the property DisplayPropertyToolbox shows. It starts from a GridWorkbookTemplate; the workbook
// lives as long as the component.
#include "tools/sheet/GridWorkbook.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;
class PropertyToolbox;
class SheetCommands;
class SheetModel;

class SpreadsheetControl : public QWidget
{
    Q_OBJECT

public:
    explicit SpreadsheetControl(const GridWorkbookTemplate& workbook = {}, QWidget* parent = nullptr);

    const GridWorkbookTemplate& workbook() const { return m_workbook; }
    SheetModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }
    QLabel* titleBar() const { return m_title; }
    QWidget* formulaBar() const { return m_formulaBar; }
    QLineEdit* formulaEdit() const { return m_formulaEdit; }
    PropertyToolbox* toolbox() const { return m_toolbox; }
    // The sheets shown as tabs: none while the workbook hides its tabs.
    bool workbookTabsVisible() const { return !m_workbook.hideWorkbookTabs; }

    bool DisplayPropertyToolbox() const;
    void setDisplayPropertyToolbox(bool shown);

    // The text the grid draws in a cell: a number in the form that fits its column.
    QString shownText(const sheet::CellPos& pos) const;

    sheet::CellPos currentCell() const;
    void setCurrentCell(const sheet::CellPos& pos);
    // Enters a text into the active cell as if typed there.
    void typeIntoCurrentCell(const QString& text);
    // Makes the cell below the active one active (Enter after typing into a cell).
    void moveDown();

    // Parts of the component the toolbox shows or hides.
    void setTitleBarVisible(bool shown);
    void setFormulaBarVisible(bool shown);
    void setColumnHeadersVisible(bool shown);
    void setRowHeadersVisible(bool shown);
    void setGridlinesVisible(bool shown);

signals:
    void currentCellChanged();

private:
    void createControls();
    void connectEvents();
    void applyWorkbook();
    void showCurrentInput();
    // The formula bar shows `text` from its first character.
    void showInFormulaBar(const QString& text);

    GridWorkbookTemplate m_workbook;
    SheetModel* m_model = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_formulaBar = nullptr;
    QLabel* m_address = nullptr;
    QLineEdit* m_formulaEdit = nullptr;
    QTableView* m_view = nullptr;
    PropertyToolbox* m_toolbox = nullptr;
    SheetCommands* m_commands = nullptr;
};
