#pragma once
// The spreadsheet's property toolbox: a panel beside the grid with three sections, "Format"
// (bold, italic, underline and alignment of the active cell), "Formula" (the active cell's
// address, input and value) and "Show/Hide" (title bar, formula bar, headers, gridlines). Its
// close button hides it again.
#include <QFrame>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBox;
class QToolButton;
class SpreadsheetControl;

class PropertyToolbox : public QFrame
{
    Q_OBJECT

public:
    explicit PropertyToolbox(SpreadsheetControl* control);

    QToolBox* sections() const { return m_sections; }
    QToolButton* closeButton() const { return m_close; }
    QLineEdit* formulaEdit() const { return m_formula; }
    QLabel* valueLabel() const { return m_value; }
    // Shows the active cell's properties.
    void refresh();

private:
    QWidget* createFormatSection();
    QWidget* createFormulaSection();
    QWidget* createShowHideSection();
    void applyFormat();

    SpreadsheetControl* m_control;
    QToolBox* m_sections = nullptr;
    QToolButton* m_close = nullptr;
    std::vector<QToolButton*> m_styleButtons;  // bold, italic, underline
    QComboBox* m_alignment = nullptr;
    QLabel* m_address = nullptr;
    QLineEdit* m_formula = nullptr;
    QLabel* m_value = nullptr;
    bool m_refreshing = false;
};
