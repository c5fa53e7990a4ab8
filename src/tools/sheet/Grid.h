#pragma once
// The spreadsheet window: a black sizable tool window holding the spreadsheet component `Gridf`
// (started from the workbook template), the option button "Tools" that shows the component's
// property toolbox, and a hint label. Its controls follow its size in proportion, down to the
// height below which they would be cut.
#include <QWidget>

class QLabel;
class QRadioButton;
class SpreadsheetControl;

class Grid : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kFormName = "Grid";

    explicit Grid(QWidget* parent = nullptr);

    SpreadsheetControl* Gridf() const { return m_gridf; }
    QRadioButton* Option1() const { return m_option1; }
    QLabel* Label1() const { return m_label1; }

    void Option1_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void keepControlsWhole();
    void fitLabelFonts();

    SpreadsheetControl* m_gridf = nullptr;
    QRadioButton* m_option1 = nullptr;
    QLabel* m_label1 = nullptr;
};
