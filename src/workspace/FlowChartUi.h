#pragma once
// The controls of the main window that its parts (commands, chart editing, files, topic menus)
// act on. Positions are pixels in the client area (or in the named container).
#include <QList>
#include <QPointer>

class CodeBox;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QPushButton;
class QScrollBar;
class QString;
class QToolButton;
class QWidget;

struct FlowChartUi
{
    QWidget* client = nullptr;        // the client area all controls stand in
    QWidget* coolerBar1 = nullptr;    // node toolbar
    QWidget* coolerBar2 = nullptr;    // tool toolbar
    QCheckBox* check1 = nullptr;      // "Include post-it note Scrollbars" (hidden)
    QCheckBox* check2 = nullptr;      // "Default"
    QCheckBox* check3 = nullptr;      // "Arrow Head"
    QCheckBox* check4 = nullptr;      // reset colours
    QCheckBox* check5 = nullptr;      // store colours
    QLineEdit* text2 = nullptr;       // fill-colour swatch
    QLineEdit* text3 = nullptr;       // border-colour swatch
    QLineEdit* text4 = nullptr;       // "Post-It Note"
    QPushButton* command1 = nullptr;  // "Visuals"
    QPushButton* command2 = nullptr;  // "Select image area, copy and paste" (no action)
    QPushButton* command5 = nullptr;  // "Grid"
    QPushButton* command8 = nullptr;  // "Studies"
    QPushButton* command9 = nullptr;  // "Import"
    QRadioButton* option1 = nullptr;  // "Instructions"
    QRadioButton* option2 = nullptr;  // "IRR / NPV / Value Chain"
    QLabel* label2[2] = {};           // "W:", "H:"
    QFrame* picture1[2] = {};         // width and height fields
    QLineEdit* text1[2] = {};         // width and height values
    QToolButton* command3[2] = {};    // width up / down
    QToolButton* command4[2] = {};    // height up / down
    QFrame* picture3 = nullptr;       // workspace frame
    QWidget* picture2 = nullptr;      // hidden code-view panel
    CodeBox* txtCode = nullptr;       // code view in Picture2, made when first needed (FlowChart::txtCode)
    QScrollBar* vScroll1 = nullptr;
    QScrollBar* hScroll1 = nullptr;
    QWidget* workSpace = nullptr;     // the diagram surface inside Picture3
    QWidget* picture4 = nullptr;      // hidden watch panel inside WorkSpace

    // File menu
    QAction* mnuNew = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuSaveAsItm = nullptr;
    QAction* manual = nullptr;
    QAction* importPerceptionMap = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* homepage = nullptr;
    QAction* appFolderLoc = nullptr;
    QAction* mnuExitItm = nullptr;
    // The ten topic menus, in menu-bar order.
    QList<QMenu*> topicMenus;
};

// The fill swatch's own text, shown while no node's statement is.
constexpr const char* kFillSwatchText = "BackColor";

// A text in a box that may be too narrow for it: the box shows its start.
void showStart(QLineEdit* box, const QString& text);
// A width or height in its box: in the user's decimal form, in the box's own font, with as many
// decimals as the box has room for (the whole number at least).
void showNumber(QLineEdit* box, double value);
